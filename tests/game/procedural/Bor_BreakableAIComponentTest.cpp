// The breakable: the stages its lost health earns, the side and angle
// tests, the damage it takes by side and punch kind, the walk through its
// stage animations, break and rebuild requests, its checkpoint data, its
// answers, and its template as the game loads it.
#include "game/procedural/Bor_BreakableAIComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace breakabletest {
namespace {

using namespace ZOK;
typedef Bor_BreakableAIComponent B;
typedef Bor_BreakableAIComponent_Template T;

// These names serve twice: SetUp gives each one a sub-animation, and played() uses the list to
// turn logged ids back into text. A name a test expects to see must be in here, or it shows up as
// "?".
const char* const AnimNames[] = {"idle", "repair", "dead", "deadF", "hit0", "d0",  "d0F", "b0",   "hit1",
                                 "d1",   "d1F",    "b1",   "hit2",  "d2",   "d2F", "b2",  "hit3", "d3"};

// Plays each request at once and keeps the names asked for.
class PlayingLight final : public AnimLightComponent {
public:
    // The request is logged before the base class sees it, so a name counts as asked for whatever
    // the animation set makes of it. processAnim() then applies it without waiting for an
    // animation update, which these tests do not run.
    void setAnim(const StringID& name, u32 blend) override {
        log.push_back(name);
        AnimLightComponent::setAnim(name, blend);
        processAnim();
    }
    std::vector<StringID> log;
};

// Counts the deaths announced to the crate's actor and the successes to the hero.
class Listener final : public IEventListener {
public:
    // One instance listens on the crate for EventDead and another on the hero for
    // EventHitSuccessful, so in practice each moves its own counters. The reference of the success
    // is read as a plain number: 0 while the crate survives the hit, 1 when that hit destroys it.
    void onEvent(Event* event) override {
        if (DynamicCast<EventDead>(event))
            ++deaths;
        if (const EventHitSuccessful* success = DynamicCast<EventHitSuccessful>(event)) {
            ++successes;
            lastDestroyed = success->getReference().getValue();
            lastFlag = success->getFlag();
        }
    }
    u32 deaths = 0;
    u32 successes = 0;
    // The start value is neither 0 nor 1, so a check for 0 also proves that the event arrived. The
    // -1 of lastFlag works the same way.
    u32 lastDestroyed = 0xFFFFFFFFu; // the success's first word
    i32 lastFlag = -1;
};

// A null name becomes a default StringID, which is not valid. That is how a test describes a stage
// without an animation; a stage whose destruction animation is not valid is passed over by the
// stage walk.
T::DestructionStage stage(const char* hit, const char* destruction, const char* fromFront, const char* broken) {
    T::DestructionStage s;
    s.m_hitAnim = hit ? StringID(hit) : StringID();
    s.m_destructionAnim = destruction ? StringID(destruction) : StringID();
    s.m_destructionAnimFromFront = fromFront ? StringID(fromFront) : StringID();
    s.m_brokenAnim = broken ? StringID(broken) : StringID();
    return s;
}

TEST(Bor_BreakableEarnedStagesTest, TheShareOfLostHealthClampedToTheStages) {
    const struct {
        const char* name;
        i32 maxHealth, health;
        u32 stages, earned;
    } rows[] = {
        {"80 of 100, 4 stages", 100, 80, 4, 0},
        {"75 of 100", 100, 75, 4, 1},
        {"1 of 100", 100, 1, 4, 3},
        {"0 of 100", 100, 0, 4, 4},
        {"55 of 90, 3 stages: 35 / 30", 90, 55, 3, 1},
        {"0 of 90", 90, 0, 3, 3},
        {"no health to lose: every stage", 0, 0, 4, 4},
        {"a negative maximum: every stage", -5, -5, 2, 2},
        {"over-healed: none, never negative", 100, 150, 4, 0},
        {"below zero: no more than the stages", 100, -300, 4, 4},
        {"no stages", 100, 0, 0, 0},
    };
    // The result is the lost health divided by one stage's share, rounded down, then held between
    // 0 and the stage count. With 90 health and 3 stages a share is 30, so 35 lost earns 1. At
    // -300 of 100 the loss is 400, or 16 shares of 25, held to 4. A maximum of 0 has no share to
    // divide by and earns every stage.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(B::computeEarnedStages(row.maxHealth, row.health, row.stages), row.earned);
    }
}

class BreakableTest : public creaturetest::CreatureFixture {
protected:
    // With 100 health and four stages, a stage costs 25: a level 0 hit earns one stage and a level
    // 1 hit two. The attacker side test is on by default and is switched off here, so that tests
    // about other rules may punch from either direction.
    void SetUp() override {
        CreatureFixture::SetUp();
        for (const char* name : AnimNames) {
            SubAnim_Template sub;
            sub.m_name = StringID(name);
            sub.m_start = 0.f;
            sub.m_stop = 1.f;
            sub.m_loop = 0;
            m_set.m_subAnims.push_back(sub);
        }
        m_set.postSerialize(String());
        m_animTpl.m_defaultAnim = StringID("idle");
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_health = 100;
        m_tpl.m_damageLevels.clear();
        m_tpl.m_damageLevels.push_back(25);
        m_tpl.m_damageLevels.push_back(50);
        m_tpl.m_repairAnim = StringID("repair");
        m_tpl.m_destroyedAnim = StringID("dead");
        m_tpl.m_destroyedAnimFromFront = StringID("deadF");
        m_tpl.m_checkAttackerSide = 0;
        m_tpl.m_stages.push_back(stage("hit0", "d0", "d0F", "b0"));
        m_tpl.m_stages.push_back(stage("hit1", "d1", "d1F", "b1"));
        m_tpl.m_stages.push_back(stage("hit2", "d2", "d2F", "b2"));
        m_tpl.m_stages.push_back(stage("hit3", "d3", nullptr, nullptr));
        m_hero->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &m_heroListener);
    }
    // The crate is deleted before the base fixture takes down its own objects, the reverse of the
    // order in which they were set up.
    void TearDown() override {
        delete m_actor;
        m_actor = nullptr;
        CreatureFixture::TearDown();
    }
    // The crate at the origin, looking right, active.
    B& make(Vec2d at = Vec2d(0.f, 0.5f)) {
        // Tables call make() once per row, so the previous crate goes first and each row starts
        // with full health and zero counters. The two listeners belong to the fixture and keep
        // their counts, which is why tests reset those by hand.
        delete m_actor;
        m_actor = new Actor();
        m_actor->setPos(Vec3d(at.x, at.y, 0.f));
        m_light = new PlayingLight();
        m_light->setTemplate(&m_animTpl);
        m_light->getSubAnimSet().setTemplate(&m_set);
        m_actor->addComponent(m_light);
        m_phantom = new PhantomComponent();
        m_actor->addComponent(m_phantom);
        // The breakable is added last, so the light and the phantom are already on the actor when
        // it loads.
        m_b = zoktest::addLoadedComponent<B>(*m_actor, m_tpl);
        m_actor->registerEvent(EventDead::GetClassCRCStatic(), &m_crateListener);
        m_actor->onBecomeActive();
        // Whatever activation itself asked for is dropped, so played() starts empty and shows what
        // the test caused.
        m_light->log.clear();
        return *m_b;
    }
    // Sends one punch, from the hero unless another sender is given, and returns whether it was
    // accepted. An accepted punch changes the health and the earned stages at once, but its
    // animation starts at the next frame(). Two hits with no frame between them can therefore both
    // land.
    bool hit(u32 level = 0, Vec2d dir = Vec2d(1.f, 0.f), i32 type = 0, const Actor* from = nullptr) {
        PunchStim p = punch(from ? from : m_hero, level, dir, type);
        return m_b->processStim(&p);
    }
    // Each sub-animation runs from 0 to 1, so time 1 is its end. The breakable notices at its next
    // update: a stage is completed by frame(), finish(), frame().
    void finish() { m_light->setCurTime(1.f, 0); }
    void frame() { m_b->Update(1.f / 60.f); }
    // Joins the logged names with single spaces, in the order asked for, so that a whole sequence
    // compares as one string such as "d0 d1 hit2".
    std::string played() const {
        std::string out;
        for (const StringID& id : m_light->log) {
            std::string name = "?";
            for (const char* n : AnimNames)
                if (id == StringID(n))
                    name = n;
            out += (out.empty() ? "" : " ") + name;
        }
        return out;
    }

    SubAnimSet_Template m_set;
    AnimLightComponent_Template m_animTpl;
    // The crate reads this template while it runs, so a change made after make() applies to the
    // crate already standing. Several tests raise a damage level that way just before they hit.
    T m_tpl;
    Actor* m_actor = nullptr;
    PlayingLight* m_light = nullptr;
    PhantomComponent* m_phantom = nullptr;
    B* m_b = nullptr;
    Listener m_crateListener, m_heroListener;
};

// The hit's direction is compared with the way from the attacker to the crate. A hero at x -2 and
// a crate at 0 give a way to the right: a punch of x 1 agrees with it, x -1 does not, and a
// straight downward punch gives 0, which still passes.
TEST_F(BreakableTest, TheSideTestWantsTheHitToPointAwayFromTheAttacker) {
    m_tpl.m_checkAttackerSide = 1;
    const struct {
        const char* name;
        Vec2d heroAt;
        Vec2d dir;
        bool accepted;
    } rows[] = {
        {"attacker behind (left), punching along the look", Vec2d(-2.f, 0.5f), Vec2d(1.f, 0.f), true},
        {"attacker behind, punching against the look", Vec2d(-2.f, 0.5f), Vec2d(-1.f, 0.f), false},
        {"attacker in front (right), punching against the look", Vec2d(2.f, 0.5f), Vec2d(-1.f, 0.f), true},
        {"attacker in front, punching along the look", Vec2d(2.f, 0.5f), Vec2d(1.f, 0.f), false},
        {"straight down from behind counts (d = 0)", Vec2d(-2.f, 0.5f), Vec2d(0.f, -1.f), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_hero->setPos(Vec3d(row.heroAt.x, row.heroAt.y, 0.f));
        // The crate is rebuilt for every row because an accepted hit takes 25 health and would
        // spoil the next row's 100.
        make();
        m_heroListener.successes = 0;
        EXPECT_EQ(hit(0, row.dir), row.accepted);
        EXPECT_EQ(m_b->getHealth(), row.accepted ? 75 : 100);
        EXPECT_EQ(m_heroListener.successes, row.accepted ? 1u : 0u) << "only an accepted hit is answered";
    }
}

// The look is (1, 0), so the cosine is the x of the normalised direction, without its sign. (0.6,
// 0.8) gives 0.6 and passes 0.5; (0.4, 0.9165) gives 0.4 and fails; (-3, 0) gives 1. A limit of 0,
// the default, tests nothing: the side test's straight downward punch is accepted under it.
TEST_F(BreakableTest, TheAngleLimitIsTestedAtItsCosine) {
    m_tpl.m_hitAngleLimit = Angle(MTH_PI / 3.f); // cos 0.5
    const struct {
        const char* name;
        Vec2d dir;
        bool accepted;
    } rows[] = {
        {"along the look", Vec2d(1.f, 0.f), true},
        {"against it: the absolute value", Vec2d(-3.f, 0.f), true},
        {"inside the limit", Vec2d(0.6f, 0.8f), true},
        {"outside the limit (not normalised)", Vec2d(0.4f, 0.9165f), false},
        {"straight up", Vec2d(0.f, 2.f), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        make();
        EXPECT_EQ(hit(0, row.dir), row.accepted);
    }
    // The offset turns the look: a quarter turn makes up the look.
    m_tpl.m_lookAngleOffset = Angle(MTH_PI / 2.f);
    // The limit of 60 degrees still holds. With the look now at (0, 1), a punch along x has a
    // cosine of 0 and is refused. No frame runs between the two hits, so that refusal comes from
    // the angle and not from a destruction in progress.
    make();
    EXPECT_TRUE(hit(0, Vec2d(0.f, 1.f)));
    EXPECT_FALSE(hit(0, Vec2d(1.f, 0.f)));
}

// The special damage goes before the side values: type 6 from behind takes 60, not 10, and leaves
// 40. LevelDamage hands the choice back to the hit's level, here 50, while a side value of 0 is a
// real amount: the hit is accepted and costs nothing. A rehit uses its level's damage even where
// the side has a value.
TEST_F(BreakableTest, TheDamageBySideAndPunchKind) {
    m_tpl.m_damageFromBehind = 10;
    m_tpl.m_specialHitDamage = 60;
    const struct {
        const char* name;
        u32 behind, front;
        Vec2d dir;
        i32 type;
        bool rehit;
        i32 health;
        int side;
    } rows[] = {
        {"from behind: its own value", 10, T::LevelDamage, Vec2d(1.f, 0.f), 0, false, 90, 1},
        {"from the front: the level's", 10, T::LevelDamage, Vec2d(-1.f, 0.f), 0, false, 50, -1},
        {"from the front: its own value", 10, 30, Vec2d(-1.f, 0.f), 0, false, 70, -1},
        {"from the front: a value of 0 is 0", 10, 0, Vec2d(-1.f, 0.f), 0, false, 100, -1},
        {"punch type 6 takes the special damage", 10, 30, Vec2d(1.f, 0.f), 6, false, 40, 1},
        {"a rehit takes its level's", 10, 30, Vec2d(1.f, 0.f), 0, true, 50, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_damageFromBehind = row.behind;
        m_tpl.m_damageFromFront = row.front;
        make();
        // hit() builds punches, so a rehit is put together by hand, with the same sender and level
        // as the other rows.
        if (row.rehit) {
            RehitStim r;
            r.setSender(m_hero->getRef());
            r.setLevel(1);
            r.setDirection(row.dir);
            EXPECT_TRUE(m_b->processStim(&r));
        } else {
            EXPECT_TRUE(hit(1, row.dir, row.type));
        }
        EXPECT_EQ(m_b->getHealth(), row.health);
        // The side is 1 from behind and -1 from the front. It has to be read before an update,
        // which handles the pending hit and sets it back to 0.
        EXPECT_EQ(m_b->getHitSide(), row.side);
    }
}

TEST_F(BreakableTest, OwnFriendlyAndLateHitsAreIgnored) {
    make();
    Actor* friendly = other(CreatureFaction);
    EXPECT_FALSE(hit(0, Vec2d(1.f, 0.f), 0, m_actor)) << "its own";
    EXPECT_FALSE(hit(0, Vec2d(1.f, 0.f), 0, friendly)) << "a friend";
    EXPECT_TRUE(hit(1));
    // The update matters: until it runs, the two earned stages are only pending and a further hit
    // would still be accepted.
    frame(); // d0, d1 earned: d0 plays
    EXPECT_TRUE(m_b->isPlayingDestruction());
    EXPECT_FALSE(hit(1)) << "during a destruction";
    EXPECT_EQ(m_b->getHealth(), 50);
    // With no stages the crate counts as broken from the start, since zero stages played is
    // already all of them. It refuses hits, lets others pass and answers the broken query with 1.
    m_tpl.m_stages.clear();
    make();
    EXPECT_FALSE(hit(1)) << "no stages";
    EventQueryCanStickOrCollide query;
    m_actor->onEvent(&query);
    EXPECT_EQ(query.getMayCollide(), 0);
    Bor_EventBreakableQuery broken;
    m_actor->onEvent(&broken);
    EXPECT_EQ(broken.m_value0, 1);
}

TEST_F(BreakableTest, TheStageWalkPlaysEarnedStagesOneAfterTheOtherAndSkipsThoseWithoutAnimation) {
    // The side is the pending hit's: only what starts on the hit's own
    // update takes a front variant.
    const struct {
        const char* name;
        bool skipFirst, skipLast;
        Vec2d dir; // along the look: from behind
        const char* played;
    } rows[] = {
        {"from behind", false, false, Vec2d(1.f, 0.f), "d0 d1 d2 d3"},
        {"from the front: the first stage's front variant", false, false, Vec2d(-1.f, 0.f), "d0F d1 d2 d3"},
        {"a skipped first stage", true, false, Vec2d(1.f, 0.f), "d1 d2 d3"},
        {"skipped last stages: the destroyed pose", false, true, Vec2d(-1.f, 0.f), "d0F d1 dead"},
        {"every stage skipped, from the front: at once", true, true, Vec2d(-1.f, 0.f), "deadF"},
        {"every stage skipped, from behind", true, true, Vec2d(1.f, 0.f), "dead"},
    };
    // Whether a stage is skipped depends on its plain destruction animation alone: the first stage
    // keeps "d0F" in every row, yet is passed over when "d0" is absent. If the walk runs off the
    // end by skipping, the destroyed pose plays. "deadF" needs that to happen in the hit's own
    // update; after "d0F d1" the side is already cleared, so the pose is "dead".
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_stages.clear();
        m_tpl.m_stages.push_back(stage("hit0", row.skipFirst ? nullptr : "d0", "d0F", "b0"));
        const bool skipAll = row.skipFirst && row.skipLast;
        m_tpl.m_stages.push_back(stage("hit1", skipAll ? nullptr : "d1", "d1F", "b1"));
        m_tpl.m_stages.push_back(stage("hit2", row.skipLast ? nullptr : "d2", "d2F", "b2"));
        m_tpl.m_stages.push_back(stage("hit3", row.skipLast ? nullptr : "d3", nullptr, nullptr));
        make();
        m_crateListener.deaths = 0;
        // One level 1 hit now takes all 100 health and earns the four stages together. The level
        // is put back to 50 at the end of the row.
        m_tpl.m_damageLevels[1] = 100;
        ASSERT_TRUE(hit(1, row.dir));
        EXPECT_EQ(m_b->getEarnedStages(), 4u);
        // The death is announced and the phantom paused by the hit itself, before any update has
        // played a stage.
        EXPECT_EQ(m_crateListener.deaths, 1u);
        EXPECT_TRUE(m_phantom->isPaused()) << "no more collision";
        // Four animations are the longest walk, so six rounds leave room to show that nothing
        // follows the last one.
        for (int i = 0; i < 6; ++i) {
            frame();
            finish();
        }
        EXPECT_EQ(played(), row.played);
        EXPECT_EQ(m_b->getCurrentStage(), 4u);
        EXPECT_FALSE(m_b->isPlayingDestruction());
        m_tpl.m_damageLevels[1] = 50;
    }
}

TEST_F(BreakableTest, AHitThatEarnsNothingNewPlaysTheHitAnimation) {
    make();
    ASSERT_TRUE(hit(0)); // 75 left: one stage
    frame();
    finish();
    frame();
    ASSERT_TRUE(hit(0)); // 50 left: two
    frame();
    finish();
    frame();
    EXPECT_EQ(m_b->getCurrentStage(), 2u);
    // From 60 the hit leaves 35: 65 lost is still two shares of 25. No stage is due, so the hit
    // animation of the current stage, index 2, plays instead.
    m_b->setHealth(60);
    ASSERT_TRUE(hit(0)); // 35 left: still two
    frame();
    EXPECT_EQ(played(), "d0 d1 hit2");
    EXPECT_EQ(m_b->getHitSide(), 0) << "the pending hit is handled";
}

TEST_F(BreakableTest, AHitThatEarnsFewerStagesThanPlayedStartsNoStageAgain) {
    make();
    m_tpl.m_damageLevels[1] = 50;
    ASSERT_TRUE(hit(1)); // 50 left: two stages
    for (int i = 0; i < 3; ++i) {
        frame();
        finish();
    }
    ASSERT_EQ(m_b->getCurrentStage(), 2u);
    // Setting the health moves neither counter. The next hit earns one stage from its 25 lost
    // while two are already played, so the walk must stop when the current stage is at or past the
    // earned ones, not just when they are equal.
    m_b->setHealth(100); // healed whole (a revive)
    ASSERT_TRUE(hit(0)); // 75 left: one stage earned, two played
    frame();
    EXPECT_EQ(played(), "d0 d1 hit2") << "no stage played past the earned ones, no unearned one either";
    EXPECT_EQ(m_b->getCurrentStage(), 2u);
    EXPECT_FALSE(m_b->isPlayingDestruction());
}

TEST_F(BreakableTest, TheLastHitSendsTheRewardToItsAttackerThroughTheGameManager) {
    Bor_EventSpawnRewardGlet* reward = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    reward->m_numRewards = 3;
    m_tpl.m_breakReward = reward;
    // The crate stands away from the origin so that the position handed to the game manager can be
    // told from a default one.
    make(Vec2d(1.f, 2.f));
    ASSERT_NE(m_b->getBreakReward(), nullptr);
    EXPECT_NE(m_b->getBreakReward(), reward) << "its own copy";
    ASSERT_TRUE(hit(1));
    EXPECT_FALSE(m_game->lastEarner.isValid()) << "not destroyed yet";
    EXPECT_EQ(m_heroListener.lastDestroyed, 0u);
    EXPECT_EQ(m_heroListener.lastFlag, 1);
    ASSERT_TRUE(hit(1));
    EXPECT_EQ(m_heroListener.lastDestroyed, 1u) << "the hit that destroyed it says so";
    EXPECT_EQ(m_heroListener.lastFlag, 1);
    EXPECT_EQ(m_game->lastEarner, m_hero->getRef());
    EXPECT_EQ(m_game->lastNumRewards, 3u);
    EXPECT_EQ(m_game->lastPos, Vec3d(1.f, 2.f, 0.f));

    // Another kind of event gives no reward.
    delete m_tpl.m_breakReward;
    // The template accepts any event here, but the breakable keeps a reward only if it is a
    // Bor_EventSpawnRewardGlet.
    m_tpl.m_breakReward = EventDead::CreateNewObjectStatic();
    make();
    EXPECT_EQ(m_b->getBreakReward(), nullptr);
}

TEST_F(BreakableTest, BreakAndRebuildRequests) {
    // Inactive, then active: one broken pose, one stage done.
    make();
    // A request made while inactive is carried out on activation, without an update: the crate
    // takes the broken pose of one stage and skips its destruction animation.
    m_actor->onBecomeInactive();
    Bor_EventBreakableBreak breakIt;
    breakIt.m_value = 1;
    m_actor->onEvent(&breakIt);
    m_actor->onBecomeActive();
    EXPECT_EQ(played(), "b0");
    EXPECT_EQ(m_b->getCurrentStage(), 1u);
    EXPECT_EQ(m_b->getEarnedStages(), 1u);
    EXPECT_FALSE(m_b->isBreakRequested());

    // Active: every stage's destruction, no death, no reward, still colliding.
    make();
    m_crateListener.deaths = 0;
    // A break by request earns every stage but does not go through a hit, so the health stays and
    // there is neither a death nor an attacker to reward. The phantom keeps running too, although
    // the crate answers 0 to the collide query once all stages are played.
    m_actor->onEvent(&breakIt);
    Bor_EventBreakableQuery pending;
    m_actor->onEvent(&pending);
    EXPECT_EQ(pending.m_value0, 0) << "not played yet";
    for (int i = 0; i < 6; ++i) {
        frame();
        finish();
    }
    EXPECT_EQ(played(), "d0 d1 d2 d3");
    EXPECT_EQ(m_crateListener.deaths, 0u);
    EXPECT_FALSE(m_phantom->isPaused());
    EXPECT_FALSE(m_game->lastEarner.isValid());
    Bor_EventBreakableQuery broken;
    m_actor->onEvent(&broken);
    EXPECT_EQ(broken.m_value0, 1);
    EXPECT_EQ(broken.m_value1, 1) << "answered";
    EventQueryCanStickOrCollide query;
    // The stick answer is set to 0 beforehand, so a handler that wrote 1 into it would be caught.
    query.setMayStick(0);
    m_actor->onEvent(&query);
    EXPECT_EQ(query.getMayCollide(), 0);
    EXPECT_EQ(query.getMayStick(), 0) << "untouched";

    // A rebuild: counters back, the repair, then the default animation; the
    // health stays as it was.
    m_b->setHealth(20);
    // The value is left at its default, which asks for a rebuild; 1 asks for a break. The broken
    // query answers 0 as soon as the request is pending, while the counters go back at the next
    // update.
    Bor_EventBreakableBreak rebuild;
    m_actor->onEvent(&rebuild);
    Bor_EventBreakableQuery asked;
    m_actor->onEvent(&asked);
    EXPECT_EQ(asked.m_value0, 0) << "a rebuild is pending";
    m_light->log.clear();
    frame();
    EXPECT_EQ(m_b->getCurrentStage(), 0u);
    EXPECT_EQ(m_b->getEarnedStages(), 0u);
    EXPECT_TRUE(m_b->isPlayingRepair());
    finish();
    frame();
    EXPECT_EQ(played(), "repair idle");
    // At 20 of 100 the lost health would be worth three stages, yet the rebuilt crate has earned
    // none: a rebuild resets the counters without looking at the health.
    EXPECT_EQ(m_b->getHealth(), 20);
    EventQueryCanStickOrCollide whole;
    m_actor->onEvent(&whole);
    EXPECT_EQ(whole.getMayCollide(), 1);
}

TEST_F(BreakableTest, TheCountersGoThroughACheckpointUnlessTheTemplateResetsIt) {
    m_tpl.m_reviveOnCheckpoint = 0;
    make();
    m_tpl.m_damageLevels[1] = 100;
    ASSERT_TRUE(hit(1));
    // The record is written straight after the hit, before any update, so it holds four earned
    // stages with none played. It is three big-endian words, 12 bytes in all.
    const testsupport::Bytes saved = testsupport::writeRecord(*m_b, ESerializeFlag_CheckpointWrite);
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0); // health
    testsupport::putBE32(expected, 0); // current stage
    testsupport::putBE32(expected, 4); // earned stages
    EXPECT_EQ(saved, expected);
    EXPECT_TRUE(testsupport::writeRecord(*m_b, ESerializeFlag_DataWrite).empty()) << "nothing in scene data";

    for (i32 reset : {0, 1}) {
        SCOPED_TRACE(reset);
        m_tpl.m_resetOnCheckpoint = reset;
        make();
        ASSERT_FALSE(testsupport::readRecord(*m_b, saved, ESerializeFlag_CheckpointRead).failed);
        // The counters are read first and acted on here. With four stages earned the crate goes
        // straight to the destroyed pose without walking through the stages, and pauses its
        // phantom. The hit's side is not in the record, so the pose is the plain one. With the
        // reset on, the earned stages return to 0 and no animation is asked for.
        m_b->onCheckpointLoaded();
        EXPECT_EQ(m_b->getEarnedStages(), reset ? 0u : 4u);
        EXPECT_EQ(m_phantom->isPaused(), !reset);
        EXPECT_EQ(played(), reset ? "" : "dead");
    }
    // Not destroyed: the default animation.
    m_tpl.m_resetOnCheckpoint = 0;
    make();
    m_b->onCheckpointLoaded();
    EXPECT_EQ(played(), "idle");
}

// The template as the game loads it.
class BreakableTemplateTest : public gametemplates::GameTemplateDatabaseFixture {
protected:
    // The reward is stored in the template as an event object, so its class must be known to the
    // events factory before a template is loaded.
    void SetUp() override {
        GameTemplateDatabaseFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
    }
    const T* load(const char* file, const std::vector<u8>& bytes) {
        return GameTemplateDatabaseFixture::load<T>(file, bytes);
    }
    // Neighbouring fields get different values (7, 8, 9, then 0.5 and 0.25) and the flags differ
    // from their defaults, so a swapped or unread field shows up. The second stage has a
    // destruction animation alone, to carry empty names through as well.
    static T* written() {
        T* t = T::CreateNewObjectStatic();
        t->m_health = 90;
        Bor_EventSpawnRewardGlet* reward = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        reward->m_numRewards = 3;
        t->m_breakReward = reward;
        t->m_specialHitDamage = 7;
        t->m_damageFromBehind = 8;
        t->m_damageFromFront = 9;
        t->m_lookAngleOffset = Angle(0.5f);
        t->m_hitAngleLimit = Angle(0.25f);
        t->m_repairAnim = StringID("repair");
        t->m_checkAttackerSide = 0;
        t->m_stages.push_back(stage("h", "d", "f", "b"));
        t->m_stages.push_back(stage(nullptr, "d2", nullptr, nullptr));
        t->m_destroyedAnim = StringID("dead");
        t->m_destroyedAnimFromFront = StringID("deadF");
        t->m_resetOnCheckpoint = 1;
        return t;
    }
    ActorsManager m_actors;
};

TEST_F(BreakableTemplateTest, ItLoadsWhatOurWriterWroteWithItsDefaults) {
    const T defaults;
    EXPECT_EQ(defaults.m_breakReward, nullptr);
    EXPECT_EQ(defaults.m_specialHitDamage, 100u);
    // This value for either side means the damage of the hit's level, which is why the crates
    // above lose 25 or 50 without setting it.
    EXPECT_EQ(defaults.m_damageFromBehind, 0xFFFFFFFFu);
    EXPECT_EQ(defaults.m_damageFromFront, 0xFFFFFFFFu);
    EXPECT_EQ(defaults.m_lookAngleOffset.ToRadians(), 0.f);
    EXPECT_EQ(defaults.m_hitAngleLimit.ToRadians(), 0.f);
    EXPECT_FALSE(defaults.m_repairAnim.isValid());
    EXPECT_EQ(defaults.m_checkAttackerSide, 1);
    EXPECT_TRUE(defaults.m_stages.empty());
    EXPECT_FALSE(defaults.m_destroyedAnim.isValid());
    EXPECT_EQ(defaults.m_resetOnCheckpoint, 0);

    const T* back = load("world/objects/crate.act", gametest::templateBytes(written()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_health, 90);
    const Bor_EventSpawnRewardGlet* reward = DynamicCast<Bor_EventSpawnRewardGlet>(back->m_breakReward);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->m_numRewards, 3u);
    EXPECT_EQ(back->m_specialHitDamage, 7u);
    EXPECT_EQ(back->m_damageFromBehind, 8u);
    EXPECT_EQ(back->m_damageFromFront, 9u);
    EXPECT_FLOAT_EQ(back->m_lookAngleOffset.ToRadians(), 0.5f);
    EXPECT_FLOAT_EQ(back->m_hitAngleLimit.ToRadians(), 0.25f);
    EXPECT_EQ(back->m_repairAnim, StringID("repair"));
    EXPECT_EQ(back->m_checkAttackerSide, 0);
    ASSERT_EQ(back->getStageCount(), 2u);
    EXPECT_EQ(back->m_stages[0].m_hitAnim, StringID("h"));
    EXPECT_EQ(back->m_stages[0].m_destructionAnim, StringID("d"));
    EXPECT_EQ(back->m_stages[0].m_destructionAnimFromFront, StringID("f"));
    EXPECT_EQ(back->m_stages[0].m_brokenAnim, StringID("b"));
    EXPECT_FALSE(back->m_stages[1].m_hitAnim.isValid());
    EXPECT_EQ(back->m_stages[1].m_destructionAnim, StringID("d2"));
    EXPECT_EQ(back->m_destroyedAnim, StringID("dead"));
    EXPECT_EQ(back->m_destroyedAnimFromFront, StringID("deadF"));
    EXPECT_EQ(back->m_resetOnCheckpoint, 1);
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
}

TEST_F(BreakableTemplateTest, DamagedDataFailsItsLoadNamingTheFile) {
    const std::vector<u8> bytes = gametest::templateBytes(written());
    // The stage count: find it (2) just before the first stage's names.
    const u32 first = StringID("h").getId();
    size_t countAt = 0;
    // The first stage begins with its hit animation's id, and the count is the word just before
    // it. Starting at 4 keeps i - 4 from wrapping below zero, and the two asserts that follow
    // confirm that the place was found and really holds 2.
    for (size_t i = 4; i + 4 <= bytes.size(); ++i)
        if (testsupport::be32At(bytes, i) == first)
            countAt = i - 4;
    ASSERT_NE(countAt, 0u);
    ASSERT_EQ(testsupport::be32At(bytes, countAt), 2u);
    std::vector<u8> tooMany = bytes;
    // The words are big-endian, so the first byte is the highest: 2 becomes 0x10000002, far more
    // stages than the remaining bytes could hold. The load has to refuse the count itself. Each
    // damage is done to its own copy, so no failure hides another.
    tooMany[countAt] = 0x10; // 0x10000002 stages
    expectLoadFails("world/objects/many.act", tooMany, ReadFailureCause::BadCount);
    std::vector<u8> unknown = bytes;
    ASSERT_TRUE(gametest::renameClass(unknown, Bor_EventSpawnRewardGlet::GetClassCRCStatic()));
    expectLoadFails("world/objects/unknown.act", unknown, ReadFailureCause::UnknownClass);
    // The cuts are counted from the end, so the data breaks off at four different depths, and each
    // shortened file must fail under its own name.
    for (size_t cut : {size_t(4), size_t(20), size_t(36), size_t(60)})
        expectLoadFails(("world/objects/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace breakabletest
