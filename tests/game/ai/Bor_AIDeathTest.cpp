// How creatures end: the death (rewards by the killing blow's level, at
// once or on the marker, the receiver credited) and the prize bubble
// (floating, popping by each trigger, the band rule, riders' answers), on
// the real mover, physics world and AI registry of the creature fixture.
#include <gtest/gtest.h>

#include <cmath>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace deathtest {

using namespace ZOK;

// The caller hands the raw pointer to a template's reward field; nothing in these tests deletes
// the event itself.
Bor_EventSpawnRewardGlet* glets(u32 count) {
    Bor_EventSpawnRewardGlet* g = new Bor_EventSpawnRewardGlet();
    g->m_numRewards = count;
    return g;
}

// Written by one template and read into another.
template <class T>
bool readBackInto(T& source, T& target) {
    ArchiveMemory out;
    CSerializerObjectBinary writer(&out);
    source.Serialize(&writer, ESerializeFlag_DataWrite);
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary reader(&in);
    target.Serialize(&reader, ESerializeFlag_DataRead);
    // Only the reader's failure is reported. A value that was written wrongly shows up in the
    // caller's comparisons instead.
    return !reader.hasFailed();
}

// Equal minimum and maximum leave one possible duration, so a test can count frames: at 60 frames
// a second, 0.2 s is 12 frames.
AIIdleAction_Template* idleFor(f32 seconds) {
    AIIdleAction_Template* t = new AIIdleAction_Template();
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// Order matters in these tests: the death template goes into m_creatureTpl first, then creature()
// builds from it, and only then can death() or marker() be used.
class DeathTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // Levels 0 to 5 keep their level (a hit's level is clamped to the table).
        m_creatureTpl.m_damageLevels.clear();
        // Six entries let a level 4 hit arrive as 4, one past the default reward list. With four
        // entries it would be clamped to 3 and pay like level 3.
        for (u32 i = 0; i < 6; ++i)
            m_creatureTpl.m_damageLevels.push_back(40);
        m_actors.getAIActionsFactory().RegisterObject<AIIdleAction_Template>();
    }
    // The default reward list is left in place, and the tests rely on it: levels 0, 1, 2 and 3 pay
    // 0, 1, 2 and 4 Glets. m_creatureTpl keeps the new template; the returned pointer is only for
    // further settings before creature() is called.
    Bor_AIDeathBehavior_Template* deathTemplate(i32 onMarker) {
        Bor_AIDeathBehavior_Template* t = new Bor_AIDeathBehavior_Template();
        t->m_rewardEvent = glets(1);
        t->m_rewardOnMarker = onMarker;
        delete m_creatureTpl.m_deathBehavior;
        m_creatureTpl.m_deathBehavior = t;
        return t;
    }
    Bor_AIDeathBehavior* death() const { return DynamicCast<Bor_AIDeathBehavior>(m_creature->getDeathBehavior()); }
    // The event goes straight to the actor, so the marker tests need no animation to be playing.
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_moverActor->onEvent(&e);
    }
};

TEST_F(DeathTest, TheRewardIsSizedByTheKillingBlowsLevel) {
    struct {
        const char* name;
        i32 level; // -1: never hit
        // Requests and Glets are counted apart because level 0 and level 4 differ only there:
        // level 0 still sends one request, for 0 Glets, while level 4 sends none.
        u32 expectedRequests;
        u32 expectedCount;
    } rows[] = {
        {"level 0", 0, 1, 0},    {"level 1", 1, 1, 1}, {"level 3", 3, 1, 4}, {"level 4: past the list", 4, 0, 0},
        {"never hit", -1, 0, 0},
    };
    for (const auto& row : rows) {
        // The old creature goes before deathTemplate() deletes the template it was built from, and
        // m_creature is emptied so that no stale pointer outlives it.
        clearAll();
        m_creature = nullptr;
        deathTemplate(0);
        creature();
        if (row.level >= 0)
            m_creature->receiveHit(ActorRef(m_hero), u32(row.level), Vec2d(1.f, 0.f), Vec3d(), 0, 0);
        // A marker value no row expects. Level 0 expects a count of 0, which a leftover 0 would
        // satisfy even if no request had written it.
        m_game->lastNumRewards = 99;
        m_creature->startDeath();
        ASSERT_EQ(m_creature->getCurrentBehavior(), m_creature->getDeathBehavior()) << row.name;
        EXPECT_EQ(death()->getRewardsSent(), row.expectedRequests) << row.name;
        // Without a request the 99 is still there, so the row's expected count means nothing and
        // is not compared.
        if (row.expectedRequests) {
            EXPECT_EQ(m_game->lastNumRewards, row.expectedCount) << row.name;
        }
        // The mover is frozen at once.
        EXPECT_TRUE(m_mover->isDisabled()) << row.name;
    }
}

TEST_F(DeathTest, OnTheMarkerEachMarkerSendsTheRewardAgain) {
    deathTemplate(1);
    creature();
    // The level and direction of this hit must be remembered until the marker comes: level 2 gives
    // the 2 Glets checked below, and the direction gives the axis of -1.
    m_creature->receiveHit(ActorRef(m_hero), 2, Vec2d(-1.f, 0.f), Vec3d(), 0, 0);
    m_creature->startDeath();
    EXPECT_EQ(death()->getRewardsSent(), 0u);
    // A marker with another name must not release the reward.
    marker(0x12345678u);
    EXPECT_EQ(death()->getRewardsSent(), 0u);
    marker(Bor_AIDeathBehavior::DeathMarker);
    EXPECT_EQ(death()->getRewardsSent(), 1u);
    EXPECT_EQ(m_game->lastNumRewards, 2u);
    EXPECT_EQ(m_game->lastAxis.x, -1.f);
    // Sending does not latch, so a death animation that carries the marker twice pays twice.
    marker(Bor_AIDeathBehavior::DeathMarker);
    EXPECT_EQ(death()->getRewardsSent(), 2u);
}

TEST_F(DeathTest, APunchKillsTheCreatureOnTheGroundAndItsPuncherEarnsTheReward) {
    Bor_AIDeathBehavior_Template* tpl = deathTemplate(0);
    // The idle lasts 12 frames, well inside the 30 frames run at the end before the actor must be
    // disabled.
    tpl->addAction(idleFor(0.2f));
    creature();
    ASSERT_TRUE(m_mover->isStuck());
    Actor* ally = other(HeroFaction, Vec2d(-3.f, 0.5f));
    // Two punches of 40 take its 60; the second one's instigator is credited.
    PunchStim first = punch(m_hero, 1);
    // Health goes from 60 to 20 here, so the creature survives this punch; the next 40 takes the
    // rest.
    hit(first);
    for (int i = 0; i < 90; ++i)
        frame();
    PunchStim killing = punch(m_hero, 1);
    // The hero stays the sender while the ally becomes the instigator. The two differ so that the
    // earner check can tell which of them is credited.
    killing.setInstigator(ally->getRef());
    hit(killing);
    // Death does not have to follow in the frame of the hit, so up to 2 s are allowed. The loop
    // stops at the first frame of the death behaviour, before its short action can finish.
    for (int i = 0; i < 120 && m_creature->getCurrentBehavior() != m_creature->getDeathBehavior(); ++i)
        frame();
    ASSERT_EQ(m_creature->getCurrentBehavior(), m_creature->getDeathBehavior());
    EXPECT_EQ(death()->getRewardsSent(), 1u);
    EXPECT_EQ(m_game->lastNumRewards, 1u);
    EXPECT_EQ(m_game->lastEarner, ally->getRef());
    // The death's action ends and the creature is disabled.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_FALSE(m_moverActor->isEnabled());
}

TEST_F(DeathTest, TheTemplatesReadBackWhatTheyWrite) {
    Bor_AIDeathBehavior_Template death;
    death.m_rewardEvent = glets(3);
    death.m_deathFxPath = Path("world/fx/puff.act");
    // The template read into starts with its own default list. Finding exactly one entry
    // afterwards shows that reading replaces the list and does not append to it.
    death.m_rewardCounts.clear();
    death.m_rewardCounts.push_back(7);
    death.m_rewardOnMarker = 0;
    Bor_AIDeathBehavior_Template back;
    ASSERT_TRUE(readBackInto(death, back));
    ASSERT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(back.m_rewardEvent), nullptr);
    EXPECT_EQ(back.m_rewardEvent->m_numRewards, 3u);
    EXPECT_EQ(back.m_deathFxPath, death.m_deathFxPath);
    ASSERT_EQ(back.m_rewardCounts.size(), 1u);
    EXPECT_EQ(back.m_rewardCounts[0], 7u);
    EXPECT_EQ(back.m_rewardOnMarker, 0);

    Bor_AIBubbleDeathBehavior_Template bubble;
    bubble.m_popReward = glets(2);
    bubble.m_popAction = idleFor(0.5f);
    bubble.m_lifeTime = 3.f;
    bubble.m_riderSlots = 2;
    bubble.m_punchImmunity = 0.25f;
    Bor_AIBubbleDeathBehavior_Template bubbleBack;
    ASSERT_TRUE(readBackInto(bubble, bubbleBack));
    EXPECT_EQ(bubbleBack.m_popReward->m_numRewards, 2u);
    // This reward was never set on the source, so a null pointer has to survive the round trip as
    // null.
    EXPECT_EQ(bubbleBack.m_bubbleReward, nullptr);
    ASSERT_NE(DynamicCast<AIIdleAction_Template>(bubbleBack.m_popAction), nullptr);
    EXPECT_EQ(bubbleBack.m_lifeTime, 3.f);
    EXPECT_EQ(bubbleBack.m_riderSlots, 2u);
    EXPECT_EQ(bubbleBack.m_punchImmunity, 0.25f);
}

// --- the prize bubble ------------------------------------------------------------

class BubbleTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getAIActionsFactory().RegisterObject<AIIdleAction_Template>();
    }
    // The two rewards have different counts, 1 for the pop and 2 for the bubble, so the last count
    // seen tells which one was sent. Life time and punch immunity keep their defaults unless a
    // test changes them before creature().
    Bor_AIBubbleDeathBehavior_Template* bubbleTemplate() {
        Bor_AIBubbleDeathBehavior_Template* t = new Bor_AIBubbleDeathBehavior_Template();
        t->m_popReward = glets(1);
        t->m_bubbleReward = glets(2);
        t->m_enterAction = idleFor(0.2f);
        t->m_floatAction = new AIIdleAction_Template();
        t->m_popAction = idleFor(0.3f);
        delete m_creatureTpl.m_deathBehavior;
        m_creatureTpl.m_deathBehavior = t;
        return t;
    }
    Bor_AIBubbleDeathBehavior* bubble() const {
        return DynamicCast<Bor_AIBubbleDeathBehavior>(m_creature->getDeathBehavior());
    }
    // Kills the creature and runs frames until it floats.
    void bubbleUp() {
        PunchStim killing = punch(m_hero, 1);
        // The hit is recorded before the death starts, because the bubble reward is paid to
        // whoever dealt it.
        m_creature->receiveHit(&killing, 0, 0);
        m_creature->startDeath();
        // The enter action takes about 12 frames; the cap of 60 keeps a bubble that never floats
        // from hanging the test.
        for (int i = 0; i < 60 && bubble()->getPhase() != Bor_AIBubbleDeathBehavior::Phase_Float; ++i)
            frame();
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_EQ(bubble()->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Float);
    }
};

TEST_F(BubbleTest, ItFloatsUpAndPopsByItselfWhenItsLifeIsOver) {
    bubbleTemplate();
    creature();
    bubbleUp();
    // The bubble reward went to the killer at once, straight up.
    EXPECT_EQ(bubble()->getBubbleRewardsSent(), 1u);
    EXPECT_EQ(m_game->lastNumRewards, 2u);
    const f32 startY = m_moverActor->get2DPos().y;
    int frames = 0;
    // A life of 5 s is about 300 frames. The cap of 600 ends the loop if the bubble never pops,
    // and the tolerance below allows 3 frames either way.
    while (bubble()->getPhase() == Bor_AIBubbleDeathBehavior::Phase_Float && frames < 600) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.f, 5.f, 0.05f);
    EXPECT_GT(m_moverActor->get2DPos().y, startY + 1.f);
    EXPECT_EQ(bubble()->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Pop);
    // The pop action ends: the placed creature is disabled; no one popped it.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(bubble()->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Done);
    EXPECT_FALSE(m_moverActor->isEnabled());
    // Running out of life pops the bubble without a pop reward, since there is nobody to credit.
    EXPECT_EQ(bubble()->getPopRewardsSent(), 0u);
}

TEST_F(BubbleTest, APunchPopsItOnceAndThePuncherGetsThePopReward) {
    bubbleTemplate();
    creature();
    bubbleUp();
    PunchStim p = punch(m_hero, 0, Vec2d(0.f, 1.f));
    PunchStim second = punch(m_hero, 0, Vec2d(0.f, 1.f));
    hit(p);
    // No frame runs between the two hits, so it is the change of phase made by the first that must
    // turn the second away.
    hit(second); // the same frame: the pop is already playing
    EXPECT_EQ(bubble()->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Pop);
    EXPECT_EQ(bubble()->getPopRewardsSent(), 1u);
    EXPECT_EQ(m_game->lastEarner, m_hero->getRef());
    // One Glet is the pop reward; the bubble reward sent earlier was two.
    EXPECT_EQ(m_game->lastNumRewards, 1u);
}

TEST_F(BubbleTest, EachPopTriggerPopsItWithItsReward) {
    struct {
        const char* name;
        int trigger; // 0 crush, 1 vacuum, 2 non-enemy punch, 3 punch during immunity
        bool pops;
        u32 rewards;
    } rows[] = {
        {"crushed", 0, true, 1},
        {"vacuumed", 1, true, 1},
        {"punched by a friend", 2, false, 0},
        {"punched while immune", 3, false, 0},
    };
    for (const auto& row : rows) {
        clearAll();
        m_creature = nullptr;
        Bor_AIBubbleDeathBehavior_Template* tpl = bubbleTemplate();
        // Ten seconds outlast the whole default life of the bubble, so the punch below is sure to
        // fall within the immunity. It must be set before creature() builds the behaviour.
        if (row.trigger == 3)
            tpl->m_punchImmunity = 10.f;
        creature();
        bubbleUp();
        Actor* friendly = other(CreatureFaction, Vec2d(3.f, 0.5f));
        if (row.trigger == 0) {
            EventCrushed crush;
            crush.setSender(m_hero->getRef());
            m_moverActor->onEvent(&crush);
        } else if (row.trigger == 1) {
            VacuumStim vacuum;
            vacuum.setSender(m_hero->getRef());
            m_moverActor->onEvent(&vacuum);
        } else {
            // The friendly actor shares the creature's faction, so its punch is refused for who
            // threw it; the hero's is refused only for its timing.
            PunchStim p = punch(row.trigger == 2 ? friendly : m_hero);
            hit(p);
        }
        EXPECT_EQ(bubble()->getPhase() == Bor_AIBubbleDeathBehavior::Phase_Pop, row.pops) << row.name;
        EXPECT_EQ(bubble()->getPopRewardsSent(), row.rewards) << row.name;
        if (row.rewards) {
            EXPECT_EQ(m_game->lastEarner, m_hero->getRef()) << row.name;
        }
    }
}

TEST_F(BubbleTest, TheFloatForceFollowsItsBands) {
    Bor_AIBubbleDeathBehavior_Template* tpl = bubbleTemplate();
    // A negative drift pushes left, so the rows can tell speed along the drift from speed against
    // it.
    tpl->m_driftForce = -0.5f;
    creature();
    struct {
        const char* name;
        Vec2d speed;
        Vec2d expected;
    } rows[] = {
        {"at rest", Vec2d(0.f, 0.f), Vec2d(-0.5f, 25.f)},
        {"rising at 2: half", Vec2d(0.f, 2.f), Vec2d(-0.5f, 12.5f)},
        {"rising at 3: none", Vec2d(0.f, 3.f), Vec2d(-0.5f, 0.f)},
        {"drifting its way at 2: half the drift", Vec2d(-2.f, 0.f), Vec2d(-0.25f, 25.f)},
        {"drifting the other way: the whole drift", Vec2d(2.f, 0.f), Vec2d(-0.5f, 25.f)},
    };
    for (const auto& row : rows) {
        // The force depends on the speed passed in, so the creature need not die or float first.
        // Both axes fade between speeds 1 and 3: rising at 2 leaves 25 * 0.5 = 12.5, and drifting
        // left at 2 leaves -0.5 * 0.5 = -0.25.
        const Vec2d f = bubble()->computeFloatForce(row.speed);
        EXPECT_NEAR(f.x, row.expected.x, 1e-5f) << row.name;
        EXPECT_NEAR(f.y, row.expected.y, 1e-5f) << row.name;
    }
    // Equal limits make a step instead of dividing by zero.
    EXPECT_EQ(Bor_AIBubbleDeathBehavior::ramp(0.5f, 1.f, 1.f), 1.f);
    // The step falls at the limit itself: below it the ramp is 1, and at it already 0.
    EXPECT_EQ(Bor_AIBubbleDeathBehavior::ramp(1.f, 1.f, 1.f), 0.f);
    // Halfway between the limits: (3 - 2) / (3 - 1) = 0.5.
    EXPECT_EQ(Bor_AIBubbleDeathBehavior::ramp(2.f, 1.f, 3.f), 0.5f);
}

TEST_F(BubbleTest, APlayerAsksWhetherItCollidesByWhereItStands) {
    Bor_AIBubbleDeathBehavior_Template* tpl = bubbleTemplate();
    tpl->m_riderSlots = 1u << 31; // reduced to the game's players
    creature();
    bubbleUp();
    EXPECT_LE(bubble()->getRiderSlotCount(), 4u);
    // It asks from below the bubble, where a player is answered 0, so its answer of 1 comes from
    // not being a player and not from its place.
    Actor* creatureLike = other(CreatureFaction, Vec2d(0.f, -3.f));
    struct {
        const char* name;
        Actor* sender;
        Vec2d at;
        i32 expected;
    } rows[] = {
        {"not a player", creatureLike, Vec2d(0.f, -3.f), 1},
        {"a player above its centre", m_hero, Vec2d(0.f, 10.f), 1},
        {"a player below its centre", m_hero, Vec2d(0.f, -10.f), 0},
    };
    for (const auto& row : rows) {
        // The sender is moved just before it asks, with no frame between, so the answer must come
        // from its position at that moment. Ten units up or down is far beyond what the bubble has
        // risen.
        row.sender->setPos(Vec3d(row.at.x, row.at.y, 0.f));
        EventInteractionQuery q;
        q.setSender(row.sender->getRef());
        m_moverActor->onEvent(&q);
        EXPECT_EQ(q.getAnswer(), row.expected) << row.name;
    }
    // Its Glets are counted for the level.
    Bor_EventQueryGletCount count;
    m_moverActor->onEvent(&count);
    // Both rewards count, 1 for the pop and 2 for the bubble, although the bubble's has already
    // been paid out.
    EXPECT_EQ(count.m_firstCount, 3u);
}

TEST_F(BubbleTest, WithoutAMoverItStillPopsAndNeverTouchesOne) {
    bubbleTemplate();
    // This actor gets an AI component and nothing else, so the behaviour finds no mover to push or
    // freeze.
    Actor* bare = new Actor();
    bare->setPos(Vec3d(0.f, 3.f, 0.f));
    bare->onBecomeActive();
    m_owners.push_back(bare);
    Bor_SimpleAIComponent* mind = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*bare, m_creatureTpl);
    mind->receiveHit(ActorRef(m_hero), 1, Vec2d(1.f, 0.f), Vec3d(), 0, 0);
    mind->startDeath();
    auto* b = DynamicCast<Bor_AIBubbleDeathBehavior>(mind->getDeathBehavior());
    ASSERT_NE(b, nullptr);
    // Entering, floating and popping take 0.2 + 5 + 0.3 = 5.5 s, about 330 updates, so 400 reach
    // the end with some to spare.
    for (int i = 0; i < 400; ++i)
        mind->Update(1.f / 60.f);
    EXPECT_EQ(b->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Done);
    // The height is compared exactly: with no mover, the float phase must not shift the actor at
    // all.
    EXPECT_EQ(bare->get2DPos().y, 3.f);
}

} // namespace deathtest
