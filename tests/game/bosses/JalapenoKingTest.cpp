// The jalapeno king on the puzzles' world: the king with a light component
// whose hit sub-animation the test ends at will, two fire emitters linked
// to it, attackers of an enemy faction, and a log of the "Open" / "Close"
// events, the collision switches and the hit answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "game/bosses/Bor_JalapenoKingAiComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace {

using namespace ZOK;
using Jalapeno = Bor_JalapenoKingAiComponent;

// Sends markers, hits, crushes and queries to a jalapeno king and checks its state, its requested
// animation and the events it sent. king() builds an actor with linked emitters, an optional light
// and the king component, then points m_king, m_kingActor and m_light at them, so hit(), marker()
// and probe() act on the latest king. Three FireLog objects record what reaches the emitters, the
// king itself and the attackers. A second king() call in a test does not clear these logs. Time
// passes for the king just through the Update() calls a test makes.
constexpr u32 KingFaction = 1;
// Both faction numbers are indices into the 4 by 4 relation table filled in SetUp().
constexpr u32 AttackerFaction = 2;
constexpr f32 JalapenoTestPi = 3.14159265359f;

// The generic events, collision switches and hit answers an actor gets.
class FireLog final : public IEventListener {
public:
    // Registers for the classes in classes() and remembers the actor, so that unwatch() can undo
    // exactly the same registrations.
    void watch(Actor& a) {
        for (u32 crc : classes())
            a.registerEvent(crc, this);
        m_watched.push_back(&a);
    }
    // Calls back into the watched actors, so it has to run while they still exist.
    void unwatch() {
        for (Actor* a : m_watched)
            for (u32 crc : classes())
                a->unregisterEvent(crc, this);
        m_watched.clear();
    }
    void onEvent(Event* e) override {
        if (auto* g = DynamicCast<EventGeneric>(e))
            generics.push_back(g->m_id == StringID("Open") ? "Open" : g->m_id == StringID("Close") ? "Close" : "?");
        else if (auto* d = DynamicCast<EventDisableCollision>(e))
            collisionOff += d->getDisable();
        else if (DynamicCast<EventHitSuccessful>(e))
            ++hitAnswers;
    }
    std::vector<std::string> generics;
    int collisionOff = 0;
    int hitAnswers = 0;

private:
    static std::vector<u32> classes() {
        return {EventGeneric::GetClassCRCStatic(), EventDisableCollision::GetClassCRCStatic(),
                EventHitSuccessful::GetClassCRCStatic()};
    }
    std::vector<Actor*> m_watched;
};

class JalapenoFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        if (!FactionManager::instance())
            m_factions.reset(new FactionManager());
        // Relations are indexed by faction, so the table needs its full 16 zero entries before one
        // of them can be set.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(4);
        for (u32 a = 0; a < 4; ++a)
            for (u32 b = 0; b < 4; ++b)
                rows[a].m_relations.push_back(0);
        // Row 1, column 2: how the king sees the attackers. The entry [1][1] stays 0, which is why
        // hits of its own faction are ignored.
        rows[KingFaction].m_relations[AttackerFaction] = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        FactionManager::instance()->setRelations(rows);
        if (!AIManager::instance())
            m_ai.reset(new AIManager());
        m_tpl.m_faction = KingFaction;
        m_tpl.m_health = 3;
        // Cleared first so that entry 0 is the 1 pushed next. hit() sends level 0, so one hit
        // takes 1 health and three hits take the 3 set above.
        m_tpl.m_damageLevels.clear();
        m_tpl.m_damageLevels.push_back(1);
        m_hitAnim.m_name = StringID(Jalapeno::HitSubAnim);
        m_hitAnim.m_stop = 10.f;
        m_done.m_name = StringID("done");
        m_tpl.m_rewardEvent = new Bor_EventSpawnReward();
    }
    void TearDown() override {
        // The logs let go of the actors before the base TearDown() ends the world; the managers
        // follow last. Each reset does nothing if the manager was not made here.
        for (FireLog* log : {&m_emitters, &m_self, &m_attackers})
            log->unwatch();
        PuzzleFixture::TearDown();
        m_ai.reset();
        m_factions.reset();
    }
    // The king at (3, 4) with its two emitters linked, with or without a
    // light component and its hit sub-animation.
    Jalapeno& king(bool light = true, bool hitAnim = true) {
        Actor& k = actorAt(Vec2d(3.f, 4.f));
        m_kingActor = &k;
        // The emitters stand at (5, 4) and (6, 4) and share one log, so one "Open" from the king
        // shows up there twice.
        for (int i = 0; i < 2; ++i) {
            Actor& e = actorAt(Vec2d(5.f + f32(i), 4.f));
            m_emitters.watch(e);
            link(k, e);
        }
        m_self.watch(k);
        // Forgets the light of an earlier king, so that requested() and probe() see none when this
        // one is built without.
        m_light = nullptr;
        if (light) {
            m_light = zoktest::addLoadedComponent<AnimLightComponent>(k, m_lightTpl);
            if (hitAnim)
                m_light->getSubAnimSet().addSubAnim(&m_hitAnim);
            // Added even without the hit sub-animation: hitAnimEnded() needs another one to play
            // in its place.
            m_light->getSubAnimSet().addSubAnim(&m_done);
        }
        // Comes last, so the light, its sub-animations and the links are in place when the king
        // loads and asks for its first animation.
        m_king = zoktest::addLoadedComponent<Jalapeno>(k, m_tpl);
        return *m_king;
    }
    Actor& attacker(const Vec2d& at = Vec2d(0.f, 4.f)) {
        Actor& a = actorAt(at);
        m_attackers.watch(a);
        return a;
    }
    // Goes straight to the king component, not through its actor. With the default empty
    // instigator, the reward is credited to the sender.
    void hit(Actor& from, const ObjectRef& instigator = ObjectRef()) {
        HitStim stim;
        stim.setSender(from.getRef());
        stim.setFaction(AttackerFaction);
        stim.setLevel(0);
        stim.setInstigator(instigator);
        m_king->onEvent(&stim);
    }
    void marker(const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_king->onEvent(&e);
    }
    // Gives an empty id when the king has no light component.
    StringID requested() const { return m_light ? m_light->getRequestedAnim() : StringID(); }
    // Overwrites the requested animation with a name the king does not use. If "hit" is requested
    // afterwards, the king restarted it; without the probe, the old request would look the same.
    void probe() {
        if (m_light)
            m_light->setAnim(StringID("probe"), 0);
    }
    // The hit sub-animation has played out.
    void hitAnimEnded() {
        // Swaps what is playing for m_done, so the king's next Update() finds the hit
        // sub-animation gone.
        m_light->resetSubAnimsToPlay();
        m_light->addSubAnimToPlay(m_done.m_name, 1.f, 0);
    }

    std::unique_ptr<FactionManager> m_factions;
    std::unique_ptr<AIManager> m_ai;
    // The light component and its set are given these templates by reference or address, so they
    // live in the fixture and outlast the world ended in TearDown().
    AnimLightComponent_Template m_lightTpl;
    SubAnim_Template m_hitAnim;
    SubAnim_Template m_done;
    Bor_JalapenoKingAiComponent_Template m_tpl;
    AnimLightComponent* m_light = nullptr;
    Actor* m_kingActor = nullptr;
    Jalapeno* m_king = nullptr;
    FireLog m_emitters;
    FireLog m_self;
    FireLog m_attackers;
};

TEST_F(JalapenoFixture, ItFiresBetweenItsMarkersThroughItsLinkedEmittersAndItself) {
    Jalapeno& k = king();
    EXPECT_EQ(requested(), StringID("idle")) << "idle at load";
    marker("MRK_Start");
    EXPECT_TRUE(k.isFiring());
    EXPECT_EQ(m_emitters.generics, std::vector<std::string>({"Open", "Open"}));
    // The king gets the event too, once, apart from the two for its emitters.
    EXPECT_EQ(m_self.generics, std::vector<std::string>({"Open"}));
    marker("MRK_Stop");
    EXPECT_FALSE(k.isFiring());
    EXPECT_EQ(m_emitters.generics, std::vector<std::string>({"Open", "Open", "Close", "Close"}));
    // A start and a stop together count as one fire.
    EXPECT_EQ(k.getFires(), 1u);
}

TEST_F(JalapenoFixture, HitsFollowTheCooldownAndTheFire) {
    Jalapeno& k = king();
    Actor& a = attacker();
    Actor& b = attacker(Vec2d(0.f, 6.f));

    // A hit while firing: the fire stops and the hit animation plays.
    marker("MRK_Start");
    hit(a);
    EXPECT_EQ(k.getHealth(), 2);
    EXPECT_EQ(requested(), StringID(Jalapeno::HitSubAnim));
    EXPECT_TRUE(k.isHitReaction());
    EXPECT_FALSE(k.isFiring());
    EXPECT_EQ(m_emitters.generics.back(), "Close");
    EXPECT_EQ(m_attackers.hitAnswers, 1);
    EXPECT_FLOAT_EQ(k.getHitCooldown(), 0.2f);

    // The same attacker within 0.2 s: health goes, the answer comes, the
    // animation is not restarted.
    k.Update(0.1f);
    probe();
    hit(a);
    EXPECT_EQ(k.getHealth(), 1);
    EXPECT_EQ(m_attackers.hitAnswers, 2);
    EXPECT_EQ(requested(), StringID("probe"));
    // 0.2 less the 0.1 that passed: a repeated hit from the same attacker leaves the cooldown
    // running and does not set it back to 0.2.
    EXPECT_NEAR(k.getHitCooldown(), 0.1f, 1e-6f);

    // Another attacker within it restarts it.
    hit(b);
    EXPECT_EQ(k.getHealth(), 0);
    EXPECT_TRUE(k.isDefeated()) << "the third hit takes the last health";
    EXPECT_EQ(requested(), StringID("hit"));
    // The defeat uses the same "hit" animation but is not a hit reaction, so the two states must
    // be told apart by the flags.
    EXPECT_FALSE(k.isHitReaction());
    EXPECT_EQ(m_self.collisionOff, 1);
    EXPECT_EQ(k.getRewardsSent(), 1u);
}

TEST_F(JalapenoFixture, AnotherAttackerOrTheSameOneLaterRestartsTheHitAnimation) {
    Jalapeno& k = king();
    // Together with setHealth() below, this leaves room for the five hits of this test: 10 - 5 =
    // 5, so no defeat gets in the way.
    m_tpl.m_health = 10;
    Actor& a = attacker();
    Actor& b = attacker(Vec2d(0.f, 6.f));
    struct Row {
        const char* name;
        Actor* from;
        f32 wait;
        bool restarts;
    };
    // The rows run in order on one king and build on each other. Row two makes b the last attacker
    // with a cooldown of 0.2; row three waits it down to 0, so b restarts the animation; row four
    // waits 0.19, leaving 0.01, so b does not.
    const Row rows[] = {
        {"the same attacker at once", &a, 0.f, false},
        {"another attacker at once", &b, 0.f, true},
        {"the same attacker 0.2 s later", &b, 0.2f, true},
        {"the same attacker just within 0.2 s", &b, 0.19f, false},
    };
    k.setHealth(10);
    hit(a);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        k.Update(r.wait);
        probe();
        hit(*r.from);
        EXPECT_EQ(requested() == StringID(Jalapeno::HitSubAnim), r.restarts);
        if (r.restarts) {
            EXPECT_FLOAT_EQ(k.getHitCooldown(), 0.2f);
        }
    }
    // Ended, the hit animation gives way to idle.
    hitAnimEnded();
    // A step of no time is enough: the king looks at what is playing, not at a timer.
    k.Update(0.f);
    EXPECT_FALSE(k.isHitReaction());
    EXPECT_EQ(requested(), StringID("idle"));
}

TEST_F(JalapenoFixture, CrushingDefeatsItWithoutAReward) {
    Jalapeno& k = king();
    marker("MRK_Start");
    EventCrushed crush;
    // Sent through the actor, so this also covers the king's registration for the event.
    m_kingActor->onEvent(&crush);
    EXPECT_TRUE(k.isDefeated());
    EXPECT_EQ(requested(), StringID("hit"));
    EXPECT_EQ(m_emitters.generics.back(), "Close") << "crushed while firing: the fire is closed";
    EXPECT_EQ(m_self.collisionOff, 1);
    EXPECT_EQ(k.getRewardsSent(), 0u);
}

TEST_F(JalapenoFixture, ItIsCrushableOnlyWhileRoughlyUpright) {
    struct Row {
        const char* name;
        f32 angle;
        i32 answer;
    };
    // The limits are pi/4 and 7 pi/4, and the limits themselves answer 0. Angles are brought into
    // one turn first: -0.1 becomes about 6.18, above 7 pi/4 (about 5.50), and 2 pi + 0.1 becomes
    // 0.1, below pi/4 (about 0.79).
    const Row rows[] = {
        {"upright", 0.f, 1},
        {"just inside the low limit", JalapenoTestPi / 4.f - 0.0101f, 1},
        {"exactly pi/4", JalapenoTestPi / 4.f, 0},
        {"on its side", JalapenoTestPi / 2.f, 0},
        {"upside down", JalapenoTestPi, 0},
        {"exactly 7 pi/4", 7.f * JalapenoTestPi / 4.f, 0},
        {"just inside the high limit", 7.f * JalapenoTestPi / 4.f + 0.0101f, 1},
        {"a little below 0, wrapped", -0.1f, 1},
        {"a turn and a little, wrapped", 2.f * JalapenoTestPi + 0.1f, 1},
    };
    king();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_kingActor->setAngle(r.angle);
        // A new query per row, so an answer from the row before cannot pass for this one.
        EventInteractionQuery q;
        m_kingActor->onEvent(&q);
        EXPECT_EQ(q.getAnswer(), r.answer);
    }
}

TEST_F(JalapenoFixture, WithoutTheHitSubAnimationOrAnyAnimationTheFirstEnemyHitDefeats) {
    for (bool light : {true, false}) {
        SCOPED_TRACE(light ? "no hit sub-animation" : "no light component");
        Jalapeno& k = king(light, false);
        Actor& a = attacker();
        marker("MRK_Start");
        hit(a);
        EXPECT_TRUE(k.isDefeated());
        // The hit still takes its 1 from 3, but the defeat does not wait for 0.
        EXPECT_EQ(k.getHealth(), 2) << "whatever its health";
        EXPECT_FALSE(k.isFiring());
        EXPECT_EQ(k.getRewardsSent(), 1u);
        // Steps the king once after its defeat, on the second pass with no light component at all.
        k.Update(0.1f);
    }
}

TEST_F(JalapenoFixture, HitsOfItsOwnFactionAreIgnored) {
    Jalapeno& k = king();
    Actor& a = attacker();
    // Built by hand because hit() fixes the faction to the attackers'.
    HitStim stim;
    stim.setSender(a.getRef());
    stim.setFaction(KingFaction);
    m_king->onEvent(&stim);
    EXPECT_EQ(k.getHealth(), 3);
    EXPECT_EQ(m_attackers.hitAnswers, 0);
}

TEST_F(JalapenoFixture, TheRewardIsPlacedOnTheKingAndCreditsTheInstigatorElseTheSender) {
    // Set before king() loads the template, so a single hit defeats and sends the reward.
    m_tpl.m_health = 1;
    for (bool withInstigator : {true, false}) {
        SCOPED_TRACE(withInstigator ? "an instigator" : "none");
        Jalapeno& k = king();
        m_kingActor->setAngle(0.7f);
        Actor& a = attacker();
        // The owner stands far from both the king and the attacker, so a reward placed at the
        // wrong actor would miss (3, 4).
        Actor& owner = actorAt(Vec2d(-8.f, 0.f));
        hit(a, withInstigator ? owner.getRef() : ObjectRef());
        ASSERT_NE(k.getRewardEvent(), nullptr);
        EXPECT_EQ(k.getRewardsSent(), 1u);
        EXPECT_FLOAT_EQ(k.getRewardEvent()->m_spawnPos.x, 3.f);
        EXPECT_FLOAT_EQ(k.getRewardEvent()->m_spawnPos.y, 4.f);
        EXPECT_EQ(k.getRewardEvent()->m_scene, m_kingActor->getScene());
        EXPECT_EQ(k.getRewardEvent()->m_earner, withInstigator ? owner.getRef() : a.getRef());
        EXPECT_EQ(k.getRewardEvent()->m_spawnedRewards.size(), 0u);
    }
}

TEST_F(JalapenoFixture, TheDefeatedFlagTravelsInCheckpointDataAndDisablesTheKingOnReload) {
    Jalapeno& k = king();
    EventCrushed crush;
    m_kingActor->onEvent(&crush);
    ASSERT_TRUE(k.isDefeated());
    const testsupport::Bytes saved = testsupport::writeRecord(k, ESerializeFlag_CheckpointWrite);
    const testsupport::Bytes scene = testsupport::writeRecord(k, ESerializeFlag_DataWrite);
    // 8 bytes more is two values of four bytes each.
    EXPECT_EQ(saved.size(), scene.size() + 8u) << "the health and the flag, in checkpoints only";

    // From here m_kingActor is the new king's actor; the record was taken from the first.
    Jalapeno& fresh = king();
    EXPECT_FALSE(fresh.isDefeated());
    const testsupport::ReadResult r = testsupport::readRecord(fresh, saved, ESerializeFlag_CheckpointRead);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_TRUE(fresh.isDefeated());
    // Reading the flag does not disable the actor yet. That happens in onCheckpointLoaded(), which
    // therefore has to come after the read.
    ASSERT_TRUE(m_kingActor->isEnabled());
    fresh.onCheckpointLoaded();
    EXPECT_FALSE(m_kingActor->isEnabled()) << "a defeated king stays defeated";

    // Cut inside the flag, the read fails.
    Jalapeno& cut = king();
    // Two bytes short leaves half of the last four-byte value.
    EXPECT_TRUE(testsupport::readRecord(cut, saved.data(), saved.size() - 2, ESerializeFlag_CheckpointRead).failed);
}

} // namespace
