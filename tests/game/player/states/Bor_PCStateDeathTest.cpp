// The hero's death, dead soul and revive flight on the real mover, game
// manager and camera director: the screen box with its margins, the off-screen
// slide, the soul and restore markers, the final death; the soul's steering,
// spring, tilt, idle time-out and revivers; the revive flight's curve, its
// end and what it gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/managers/RewardManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// A hero whose water test is scripted: trySwim puts it in the swim stance.
class SoulWaterHero final : public Hero {
public:
    bool trySwim(int) override {
        if (inWater)
            m_stance = Stance_Swim;
        return inWater;
    }
    bool inWater = false;
};

// A sequence that only stands in the game manager's running list.
class StandingSequence final : public Bor_GameManagerSequenceBase {
public:
    bool isPlayerInSequence(ObjectRef) const override { return false; }
};

// 2 * atan(0.5): a camera 10 units in front of depth 0 sees 5 units each way.
const f32 FocaleHalfFive = 2.f * std::atan(0.5f);

class HeroDeathTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        if (!RewardManager::instance()) {
            m_rewards.reset(new RewardManager());
            m_rewards->setTagCount(20);
            m_rewards->setTimerCount(4);
            m_rewards->computeRewardManager();
        }
        gameManager().initPlayers();
        for (u32 i = 0; i < 2; ++i) {
            Bor_Player* p = gameManager().getBorPlayer(i);
            p->setActive(1);
            p->m_hitPoints = 5;
        }
        m_partner = std::make_unique<Actor>();
        m_partner->setWorldInitialScale(Vec2d(1.f, 1.f));
        m_partner->setScale(Vec2d(1.f, 1.f));
        m_partner->forceMove(Vec3d(3.f, 0.f, 0.f));
        gameManager().getBorPlayer(1)->registerActor(m_partner->getRef(), 0, 1, 1);
        gameManager().getBorPlayer(1)->setCurrentActor(m_partner->getRef());
        // Factions: 1 the players, 2 their souls. A player's hit is an enemy
        // hit on a soul that does no damage; faction 3 hits damage it.
        m_heroTpl.m_deadSoulFaction = 2;
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(4);
        rows[2].m_relations = {0u, Interaction_Enemy, 0u, Interaction_Enemy | Interaction_Damage};
        FactionManager::instance()->setRelations(rows);
        camera(Vec2d(0.f, 0.f));
    }
    void TearDown() override {
        HeroGroundFixture::TearDown();
        m_partner.reset();
        m_rewards.reset();
    }
    void camera(const Vec2d& at, const Vec2d& speed = Vec2d(0.f, 0.f)) {
        CameraControllerManager::instance()->setCameraView(Vec3d(at.x, at.y, 10.f), FocaleHalfFive,
                                                           Vec3d(speed.x, speed.y, 0.f));
    }
    void own(Hero& h, u32 index = 0) {
        EventPlayerIndexChange change(index);
        m_moverActor->onEvent(&change);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
    }
    // A hero in the air at pos, owned by player index.
    Hero& hero0(const Vec2d& pos = Vec2d(0.f, 2.f), u32 index = 0) {
        Hero& h = hero(pos);
        own(h, index);
        h.changeState(&h.m_stateFalling);
        return h;
    }
    void marker(Hero& h, u32 id) {
        AnimGameplayEvent e;
        e.m_name = StringID(id);
        h.getCurrentState()->onEvent(&e);
    }
    Bor_Player& player(u32 i) { return *gameManager().getBorPlayer(i); }
    void partnerDead() { player(1).m_hitPoints = 0; }
    // A soul of player index, as the death state makes it.
    Hero& soul(u32 index = 1, const Vec2d& pos = Vec2d(0.f, 0.f)) {
        Hero& h = hero0(pos, index);
        h.changeState(&h.m_stateDeadSoul);
        m_mover->setForce(Vec2d(0.f, 0.f));
        return h;
    }

    std::unique_ptr<RewardManager> m_rewards;
    std::unique_ptr<Actor> m_partner;
};

// --- death ---------------------------------------------------------------------------------------------

TEST_F(HeroDeathTest, TheScreenBoxWidenedByAMarginAndCollapsedWhenInverted) {
    Hero& h = hero0();
    camera(Vec2d(10.f, 2.f)); // the box: (5, -3) to (15, 7)
    struct Row {
        const char* name;
        Margin margin;
        Vec2d min, max;
    };
    const Row rows[] = {
        {"none", Margin(0.f, 0.f, 0.f, 0.f), Vec2d(5.f, -3.f), Vec2d(15.f, 7.f)},
        {"left, right, top, bottom", Margin(1.f, 2.f, 3.f, 4.f), Vec2d(4.f, -7.f), Vec2d(17.f, 10.f)},
        {"shrunk", Margin(-1.f, -1.f, -2.f, -2.f), Vec2d(6.f, -1.f), Vec2d(14.f, 5.f)},
        {"x inverted: both at the centre", Margin(-6.f, -6.f, 0.f, 0.f), Vec2d(10.f, -3.f), Vec2d(10.f, 7.f)},
        {"y exactly empty", Margin(0.f, 0.f, -5.f, -5.f), Vec2d(5.f, 2.f), Vec2d(15.f, 2.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AABB box;
        ASSERT_TRUE(h.m_stateDeath.getScreenAABBCropped(row.margin, box));
        EXPECT_NEAR(box.getMin().x, row.min.x, 1e-4f);
        EXPECT_NEAR(box.getMin().y, row.min.y, 1e-4f);
        EXPECT_NEAR(box.getMax().x, row.max.x, 1e-4f);
        EXPECT_NEAR(box.getMax().y, row.max.y, 1e-4f);
    }
    // A camera behind the hero's depth sees nothing.
    CameraControllerManager::instance()->setCameraView(Vec3d(0.f, 0.f, -1.f), FocaleHalfFive, Vec3d());
    AABB box;
    EXPECT_FALSE(h.m_stateDeath.getScreenAABBCropped(Margin(), box));
}

TEST_F(HeroDeathTest, AnOffScreenDeathSlidesATenthOfTheWayPerFrameAndAnOnScreenOneStays) {
    // The marker given by hand (the spawner is the program's): the hero at
    // x 20 slides toward the box widened by margin A (right side at 5 + 1).
    m_heroTpl.m_screenMarginA = Margin(1.f, 1.f, 1.f, 1.f);
    m_heroTpl.m_screenMarginB = Margin(2.f, 2.f, 2.f, 2.f);
    Hero& h = hero0(Vec2d(20.f, 0.f));
    h.triggerDeath(Hero::DeathType_Instant);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_FALSE(h.m_stateDeath.m_offscreenFx.isValid()) << "no spawner: no marker";
    Actor marker;
    marker.setWorldInitialPos(Vec3d(20.f, 9.f, 0.f));
    h.m_stateDeath.m_offscreenFx = ActorRef(&marker);
    h.m_stateDeath.update(1.f / 60.f);
    EXPECT_NEAR(m_moverActor->get2DPos().x, 20.f + (6.f - 20.f) * 0.1f, 1e-4f);
    h.m_stateDeath.update(1.f / 60.f);
    const f32 once = 20.f + (6.f - 20.f) * 0.1f;
    EXPECT_NEAR(m_moverActor->get2DPos().x, once + (6.f - once) * 0.1f, 1e-4f);
    EXPECT_NEAR(marker.get2DPos().x, 7.f, 1e-4f) << "the marker keeps to the box widened by margin B";
    EXPECT_NEAR(marker.get2DPos().y, 7.f, 1e-4f);

    // On screen: no marker and no slide.
    clearAll();
    Hero& on = hero0(Vec2d(1.f, 0.f));
    on.triggerDeath(Hero::DeathType_Instant);
    EXPECT_FALSE(on.m_stateDeath.m_offscreenFx.isValid());
    on.m_stateDeath.update(1.f / 60.f);
    EXPECT_FLOAT_EQ(m_moverActor->get2DPos().x, 1.f);
}

TEST_F(HeroDeathTest, WithAPartnerAliveTheSoulMarkerMakesASoul) {
    Hero& h = hero0();
    h.m_cameraLimiterActive = 0; // without camera limits a partner anywhere counts
    h.triggerDeath(Hero::DeathType_Instant);
    EXPECT_EQ(player(0).m_hitPoints, 0);
    EXPECT_FALSE(h.m_stateDeath.checkStateChange(0.f)) << "no marker, the animation not over";
    marker(h, StateDeath::RestoreMarker);
    h.m_stateDeath.update(0.f);
    EXPECT_EQ(gameManager().getActiveSequenceCount(), 0u) << "a partner lives: no restore";
    EXPECT_TRUE(h.m_stateDeath.m_restoreMarker) << "the marker stays set";
    marker(h, StateDeath::SoulMarker);
    EXPECT_TRUE(h.m_stateDeath.checkStateChange(0.f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeadSoul);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_None) << "leaving the death resets its kind";
}

TEST_F(HeroDeathTest, UnderTheCameraLimitsOnlyAPartnerOnScreenCounts) {
    // The camera looks at (0, 0); the partner stands at x 3 or far away.
    CameraSubjectComponent_Template subjectTpl;
    struct Case {
        const char* name;
        u32 limiterActive;
        bool subject; // the partner is a camera subject
        f32 partnerX;
        i32 others;
    };
    const Case cases[] = {
        {"no limits, a partner anywhere", 0, false, 300.f, 1},
        {"limits, a partner on screen", 1, true, 3.f, 1},
        {"limits, a partner off screen", 1, true, 300.f, 0},
        {"limits, a partner who is no camera subject", 1, false, 3.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        gameManager().stopAllSequences();
        gameManager().m_seqRestoreDeath.m_startCount = 0;
        m_partner = std::make_unique<Actor>();
        m_partner->forceMove(Vec3d(c.partnerX, 0.f, 0.f));
        if (c.subject)
            zoktest::addLoadedComponent<CameraSubjectComponent>(*m_partner, subjectTpl);
        player(1).registerActor(m_partner->getRef(), 0, 1, 1);
        player(1).setCurrentActor(m_partner->getRef());
        Hero& h = hero0();
        h.m_cameraLimiterActive = c.limiterActive;
        h.triggerDeath(Hero::DeathType_Instant);
        marker(h, StateDeath::RestoreMarker);
        h.m_stateDeath.update(0.f);
        EXPECT_EQ(h.m_stateDeath.m_otherLivePlayers, c.others);
        EXPECT_EQ(gameManager().m_seqRestoreDeath.m_startCount, c.others ? 0u : 1u);
    }
}

TEST_F(HeroDeathTest, AloneTheRestoreMarkerStartsTheRestoreOnceNoSequenceRuns) {
    partnerDead();
    Hero& h = hero0();
    h.triggerDeath(Hero::DeathType_Other);
    marker(h, StateDeath::SoulMarker);
    EXPECT_FALSE(h.m_stateDeath.checkStateChange(0.f)) << "nobody to be a soul for";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_EQ(h.m_stateDeath.m_otherLivePlayers, 0) << "the answer is kept";
    // Another sequence runs: the marker waits.
    StandingSequence other;
    gameManager().setSequence(&other);
    marker(h, StateDeath::RestoreMarker);
    h.m_stateDeath.update(0.f);
    EXPECT_EQ(gameManager().m_seqRestoreDeath.m_startCount, 0u);
    EXPECT_TRUE(h.m_stateDeath.m_restoreMarker);
    gameManager().stopAllSequences();
    h.m_stateDeath.update(0.f);
    EXPECT_EQ(gameManager().m_seqRestoreDeath.m_startCount, 1u);
    EXPECT_FALSE(h.m_stateDeath.m_restoreMarker);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath) << "the state waits for the restore";
}

TEST_F(HeroDeathTest, ASoulsFinalDeathPlaysItsOwnActionAndWaitsForTheAnimation) {
    Hero& h = soul(1);
    h.m_stateDeadSoul.triggerDeath();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_TRUE(h.m_stateDeath.m_finalDeath);
    EXPECT_EQ(h.m_stateDeath.getAnimAction(), StringID(StateDeath::SoulDeathAction));
    EXPECT_EQ(player(1).m_dying, 1);
    // The soul's death ignores the soul marker; without an animation the
    // end never comes, and the player stays active.
    marker(h, StateDeath::SoulMarker);
    EXPECT_FALSE(h.m_stateDeath.m_soulMarker);
    EXPECT_FALSE(h.m_stateDeath.checkStateChange(0.f));
    EXPECT_TRUE(player(1).isActive());
    // Out of the state both flags go.
    h.changeState(&h.m_stateIdle);
    EXPECT_FALSE(h.m_stateDeath.m_finalDeath);
    EXPECT_FALSE(h.m_stateDeath.m_fromDeadSoul);
    EXPECT_EQ(h.m_stateDeath.getAnimAction(), StringID("DEATH"));
    EXPECT_EQ(StringID("DEATH").getId(), 0x7FB201E3u);
    EXPECT_EQ(StringID("DeadSoul").getId(), StateDeadSoul::AnimAction);
}

// --- dead soul -----------------------------------------------------------------------------------------

TEST_F(HeroDeathTest, TheSoulFloatsWithoutGravityAndItsExitGivesBackWhatItTook) {
    Hero& h = soul(1);
    EXPECT_EQ(h.getFaction(), h.getControllerTemplate()->m_deadSoulFaction);
    EXPECT_EQ(h.m_gravityMode, 6u);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_EQ(m_mover->isRotationEnabled(), 0);
    EXPECT_TRUE(h.isLookingRight());
    EXPECT_TRUE(h.isDead()) << "a soul is dead";

    // Brought back by the game: the configured revive points and the camera.
    player(1).m_hitPoints = 0;
    const u32 subjects = CameraControllerManager::instance()->getSubjectListCount();
    h.changeState(&h.m_stateIdle);
    EXPECT_EQ(player(1).m_hitPoints, 3) << "the configured revive points";
    EXPECT_EQ(h.getFaction(), h.getControllerTemplate()->m_faction);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f);
    EXPECT_EQ(m_mover->isRotationEnabled(), 1);
    EXPECT_EQ(h.m_gravityMode, 0u);
    (void)subjects;

    // To the death or the revive: nothing given back.
    h.changeState(&h.m_stateDeadSoul);
    player(1).m_hitPoints = 0;
    h.m_stateDeadSoul.triggerDeath();
    EXPECT_EQ(player(1).m_hitPoints, 0);
}

TEST_F(HeroDeathTest, TheSoulSteersTowardTheSmoothedStickWithSprintAndCameraMovement) {
    struct Row {
        const char* name;
        Vec2d stick;
        bool sprint;
        Vec2d cameraSpeed;
        Vec2d force; // from rest
    };
    // One update: smoothed = stick x 0.03; m = |smoothed|; v = d (m (top -
    // min) + min) + c m 0.5; force = v top.
    const Row rows[] = {
        {"at rest", Vec2d(0.f, 0.f), false, Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
        {"right", Vec2d(1.f, 0.f), false, Vec2d(0.f, 0.f), Vec2d(0.03f * 10.f * 10.f, 0.f)},
        {"right, sprinting", Vec2d(1.f, 0.f), true, Vec2d(0.f, 0.f), Vec2d(0.03f * 15.f * 15.f, 0.f)},
        {"up, the camera moving right", Vec2d(0.f, 1.f), false, Vec2d(4.f, 0.f),
         Vec2d(4.f * 0.03f * 0.5f * 10.f, 0.03f * 10.f * 10.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hero& h = soul(1);
        camera(Vec2d(0.f, 0.f), row.cameraSpeed);
        h.m_soulStickInput = row.stick;
        h.m_inputSprintHeld = row.sprint ? 1u : 0u;
        h.m_stateDeadSoul.move(1.f / 60.f);
        EXPECT_NEAR(m_mover->getForce().x, row.force.x, 1e-3f);
        EXPECT_NEAR(m_mover->getForce().y, row.force.y, 1e-3f);
        clearAll();
    }
    // The smoothing moves 3 % of the way each update, whatever the frame time.
    Hero& h = soul(1);
    h.m_soulStickInput = Vec2d(1.f, 0.f);
    h.m_stateDeadSoul.move(1.f);
    h.m_stateDeadSoul.move(0.f);
    EXPECT_NEAR(h.m_stateDeadSoul.m_smoothedInput.x, 0.03f + 0.97f * 0.03f, 1e-6f);
}

TEST_F(HeroDeathTest, TheScreenSpringPullsOnlyOutsideTheShrunkBox) {
    struct Row {
        const char* name;
        Vec2d pos;
        Vec2d force;
    };
    // The box (-5, -5) to (5, 5) shrunk by (1, 1); stiffness 100.
    const Row rows[] = {
        {"inside", Vec2d(3.9f, -3.9f), Vec2d(0.f, 0.f)},
        {"past the right", Vec2d(4.5f, 0.f), Vec2d(-50.f, 0.f)},
        {"below and left", Vec2d(-6.f, -7.f), Vec2d(200.f, 300.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hero& h = soul(1, row.pos);
        h.m_stateDeadSoul.clamp(1.f / 60.f);
        EXPECT_NEAR(m_mover->getForce().x, row.force.x, 1e-3f);
        EXPECT_NEAR(m_mover->getForce().y, row.force.y, 1e-3f);
        clearAll();
    }
}

TEST_F(HeroDeathTest, TheTiltRateAndTheTilt) {
    StateDeadSoul_Template tpl;
    EXPECT_FLOAT_EQ(StateDeadSoul::tiltRate(tpl, 0.f), 0.1f);
    EXPECT_FLOAT_EQ(StateDeadSoul::tiltRate(tpl, 5.f), 0.25f);
    EXPECT_FLOAT_EQ(StateDeadSoul::tiltRate(tpl, 50.f), 0.4f);
    // An empty range gives the high rate, never a division by zero.
    tpl.m_tiltSpeedLow = tpl.m_tiltSpeedHigh = 3.f;
    EXPECT_FLOAT_EQ(StateDeadSoul::tiltRate(tpl, 3.f), 0.4f);
    EXPECT_FLOAT_EQ(StateDeadSoul::tiltRate(tpl, 0.f), 0.4f);

    // Steering right tilts the soul toward -maxTilt; at rest it straightens.
    Hero& h = soul(1);
    StateDeadSoul& s = h.m_stateDeadSoul;
    s.m_smoothedInput = Vec2d(1.f, 0.f);
    h.m_soulStickInput = Vec2d(1.f, 0.f);
    s.move(1.f / 60.f); // speed 0: rate 0.1
    EXPECT_NEAR(s.m_tilt, 0.1f * -0.5235988f, 1e-5f);
    EXPECT_NEAR(s.m_angle, 0.1f * s.m_tilt, 1e-5f);
    EXPECT_NEAR(m_moverActor->getAngle(), s.m_angle, 1e-6f);
    s.m_smoothedInput = Vec2d(0.f, 0.f);
    h.m_soulStickInput = Vec2d(0.f, 0.f);
    const f32 tilt = s.m_tilt;
    s.move(1.f / 60.f);
    EXPECT_NEAR(s.m_tilt, tilt * 0.9f, 1e-5f);
}

TEST_F(HeroDeathTest, TheIdleSoulTimesOutAtTheLimitUnlessHeldOrTheMainPlayers) {
    m_heroTpl.m_deadSoulTimeLimit = 0.5f;
    Hero& h = soul(1);
    StateDeadSoul& s = h.m_stateDeadSoul;
    h.m_soulStickInput = Vec2d(0.f, 0.3f);
    s.m_timer = 0.4f;
    s.move(1.f / 60.f);
    EXPECT_EQ(s.m_timer, 0.f) << "a held stick restarts the count";
    h.m_soulStickInput = Vec2d(0.f, 0.f);
    s.move(1.f / 60.f);
    EXPECT_GT(s.m_timer, 0.f) << "released, it counts";

    s.m_timer = 0.5f;
    {
        StandingSequence other;
        gameManager().setSequence(&other);
        EXPECT_FALSE(s.checkStateChange(0.f)) << "a sequence holds it";
        gameManager().stopAllSequences();
    }
    CinematicManager::instance()->setPlaying(1);
    EXPECT_FALSE(s.checkStateChange(0.f)) << "a cinematic holds it";
    CinematicManager::instance()->setPlaying(0);
    s.m_timer = 0.49f;
    EXPECT_FALSE(s.checkStateChange(0.f));
    s.m_timer = 0.5f;
    EXPECT_TRUE(s.checkStateChange(0.f)) << "exactly at the limit";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_TRUE(h.m_stateDeath.m_finalDeath);

    // The main player's soul never counts.
    clearAll();
    Hero& mainSoul = soul(0);
    mainSoul.m_stateDeadSoul.m_timer = 3.f;
    mainSoul.m_stateDeadSoul.move(1.f / 60.f);
    EXPECT_EQ(mainSoul.m_stateDeadSoul.m_timer, 0.f);
    EXPECT_EQ(player(0).m_dead, 1) << "the main player's record knows";
}

TEST_F(HeroDeathTest, OnlyANormalOrHalfSizeReviverRevives) {
    Hero& h = soul(1);
    struct Row {
        f32 scale;
        bool good;
    };
    const Row rows[] = {{1.f, true}, {0.5f, true}, {0.75f, false}, {2.f, false}};
    Actor other;
    other.setWorldInitialScale(Vec2d(2.f, 2.f));
    for (const Row& row : rows) {
        other.setScale(Vec2d(2.f * row.scale, 2.f * row.scale));
        EXPECT_EQ(h.m_stateDeadSoul.isActorGoodForRevive(&other), row.good) << row.scale;
    }
    EXPECT_FALSE(h.m_stateDeadSoul.isActorGoodForRevive(nullptr));
}

TEST_F(HeroDeathTest, APunchRevivesInTheThrowersNameAndPushesByItsLevel) {
    Hero& h = soul(1);
    Actor thrower;
    thrower.forceMove(Vec3d(-2.f, 1.f, 0.f));
    PunchStim stim;
    stim.setSender(m_partner->getRef());
    stim.setInstigator(thrower.getRef());
    stim.setDirection(Vec2d(0.f, 1.f));
    stim.setLevel(2);
    stim.setFaction(h.getControllerTemplate()->m_faction);
    StateDeadSoul& s = h.m_stateDeadSoul;
    // A hit that damages souls, and a shrunk sender's, revive nothing.
    stim.setFaction(3);
    h.onEvent(&stim);
    EXPECT_FALSE(s.m_reviver.isValid()) << "a damaging hit";
    stim.setFaction(h.getControllerTemplate()->m_faction);
    m_partner->setScale(Vec2d(0.75f, 0.75f));
    h.onEvent(&stim);
    EXPECT_FALSE(s.m_reviver.isValid()) << "a sender at three quarters";
    m_partner->setScale(Vec2d(1.f, 1.f));
    h.onEvent(&stim);
    ASSERT_TRUE(s.m_reviver.isValid());
    EXPECT_EQ(s.m_reviver.getActor(), &thrower);
    EXPECT_NEAR(s.m_reviveDir.y, 3.f, 1e-6f) << "level 2 pushes three times";
    EXPECT_NEAR(s.m_reviverPos.x, -2.f, 1e-6f);
    EXPECT_TRUE(s.checkStateChange(0.f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateRevive);
}

TEST_F(HeroDeathTest, ACrushAndTheFirstLivePlayerRevive) {
    Hero& h = soul(1);
    EventCrushed crush;
    crush.setSender(m_partner->getRef());
    crush.setFallVector(Vec2d(0.f, -1.f));
    Actor big;
    big.setWorldInitialScale(Vec2d(1.f, 1.f));
    big.setScale(Vec2d(1.5f, 1.5f));
    EventCrushed bigCrush;
    bigCrush.setSender(big.getRef());
    h.m_stateDeadSoul.processCrush(&bigCrush);
    EXPECT_FALSE(h.m_stateDeadSoul.m_reviver.isValid()) << "an enlarged crusher does not revive";
    h.m_stateDeadSoul.processCrush(&crush);
    EXPECT_EQ(h.m_stateDeadSoul.m_reviver.getActor(), m_partner.get());
    EXPECT_EQ(h.m_stateDeadSoul.m_reviveDir.y, -1.f);

    // The first live player but the hero's own, below the count only.
    clearAll();
    Hero& first = soul(0);
    player(1).m_hitPoints = 3;
    first.m_stateDeadSoul.reviveOnFirstLivePlayer();
    EXPECT_EQ(first.m_stateDeadSoul.m_reviver.getActor(), m_partner.get());
    EXPECT_EQ(first.m_stateDeadSoul.m_reviveDir.x, 1.f);
    EXPECT_EQ(first.m_stateDeadSoul.m_reviverPos.x, 3.f);
    first.m_stateDeadSoul.m_reviver = ActorRef();
    partnerDead();
    first.m_stateDeadSoul.reviveOnFirstLivePlayer();
    EXPECT_FALSE(first.m_stateDeadSoul.m_reviver.isValid()) << "nobody alive";
}

TEST_F(HeroDeathTest, MovingToAPointAsASoul) {
    Hero& h = soul(1, Vec2d(0.f, 0.f));
    h.m_moveToPointActive = 1;
    h.m_moveToPointTarget = Vec2d(10.f, 0.f);
    h.m_stateDeadSoul.update(1.f / 60.f);
    // The chase point went 1 unit, the actor a tenth of that.
    EXPECT_NEAR(m_moverActor->get2DPos().x, 0.1f, 1e-5f);
    EXPECT_EQ(h.m_moveToPointReached, 0u);
    for (int i = 0; i < 200; ++i)
        h.m_stateDeadSoul.update(1.f / 60.f);
    EXPECT_EQ(h.m_moveToPointReached, 1u);
}

// --- revive --------------------------------------------------------------------------------------------

class HeroReviveTest : public HeroDeathTest {
protected:
    // A soul of player 1 at the origin revived toward the partner at (6, 0).
    Hero& reviving(const Vec2d& tangent = Vec2d(1.f, 0.f)) {
        Hero& h = soul(1);
        m_partner->forceMove(Vec3d(6.f, 0.f, 0.f));
        h.m_stateDeadSoul.startRevive(ActorRef(m_partner.get()), tangent);
        EXPECT_TRUE(h.m_stateDeadSoul.checkStateChange(0.f));
        EXPECT_EQ(h.getCurrentState(), &h.m_stateRevive);
        return h;
    }
};

TEST_F(HeroReviveTest, TheFlightPassesTheApexBesideTheReviverAtHalfTimeAndEndsOnIt) {
    Hero& h = reviving();
    StateRevive& r = h.m_stateRevive;
    EXPECT_EQ(m_mover->isDisabled(), 1);
    // A second setData is ignored.
    r.setData(ActorRef(m_moverActor), Vec2d(0.f, 5.f), Vec2d(-9.f, 0.f));
    EXPECT_EQ(r.m_reviver.getActor(), m_partner.get());
    r.update(0.25f);
    EXPECT_FALSE(r.m_finished);
    r.update(0.25f);
    // Half time: the apex, 3 units across the flight beside the reviver.
    EXPECT_NEAR(m_moverActor->get2DPos().x, 6.f, 1e-4f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 3.f, 1e-4f);
    EXPECT_NEAR(m_moverActor->getAngle(), 0.f, 1e-4f) << "the tangent at the apex is along the flight";
    // A moving reviver: the end follows it.
    m_partner->forceMove(Vec3d(8.f, 1.f, 0.f));
    r.update(0.5f);
    EXPECT_TRUE(r.m_finished);
    EXPECT_NEAR(m_moverActor->get2DPos().x, 8.f, 1e-4f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 1.f, 1e-4f);
    player(1).m_hitPoints = 0;
    EXPECT_TRUE(r.checkStateChange(0.f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_EQ(player(1).m_hitPoints, 3) << "the configured revive points";
    EXPECT_FLOAT_EQ(h.m_immunityTimer, m_heroTpl.m_reviveImmunityTime);
    EXPECT_FLOAT_EQ(h.m_hitImmunityTimer, m_heroTpl.m_reviveHitIgnoreTime);
    EXPECT_EQ(m_mover->isDisabled(), 0);
    EXPECT_EQ(m_moverActor->getAngle(), 0.f);
    EXPECT_FALSE(r.m_reviver.isValid());
}

TEST_F(HeroReviveTest, AZeroDurationEndsOnTheFirstUpdateAtTheReviver) {
    m_heroTpl.m_reviveState.m_reviveDuration = 0.f;
    Hero& h = reviving();
    StateRevive& r = h.m_stateRevive;
    r.update(1.f / 60.f);
    EXPECT_TRUE(r.m_finished);
    EXPECT_FALSE(std::isnan(m_moverActor->get2DPos().x));
    EXPECT_NEAR(m_moverActor->get2DPos().x, 6.f, 1e-5f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 0.f, 1e-5f);
    EXPECT_EQ(r.getFraction(), 1.f);
}

TEST_F(HeroReviveTest, ARevivalEndingInWaterSwimsAndOneEndingInDeathGivesNothing) {
    SoulWaterHero& w = heroOf<SoulWaterHero>(Vec2d(0.f, 0.f));
    own(w, 1);
    w.changeState(&w.m_stateDeadSoul);
    w.m_stateDeadSoul.startRevive(ActorRef(m_partner.get()), Vec2d(1.f, 0.f));
    ASSERT_TRUE(w.m_stateDeadSoul.checkStateChange(0.f));
    w.inWater = true;
    w.m_stateRevive.update(2.f);
    ASSERT_TRUE(w.m_stateRevive.checkStateChange(0.f));
    EXPECT_EQ(w.getCurrentState(), &w.m_stateSwimIdle);

    clearAll();
    Hero& h = reviving();
    player(1).m_hitPoints = 0;
    h.triggerDeath(Hero::DeathType_Instant);
    EXPECT_EQ(player(1).m_hitPoints, 0) << "a revive ending in death gives no points";
}

// --- end to end ------------------------------------------------------------------------------------------

// The hero's whole frame on the floor: a hurting bounce costs a point, a
// death region kills it, and player 1 (alive) punches the soul it becomes,
// which flies back to him and falls with the revive points; alone, the
// death asks the game manager for the restore at the checkpoint.
class HeroDeathRoadTest : public HeroDeathTest {
protected:
    void SetUp() override {
        HeroDeathTest::SetUp();
        if (!RegionsManager::instance())
            m_regions.reset(new RegionsManager());
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        // Player 1 is a camera subject on screen, as every hero of the game:
        // under the camera limits only a partner on screen counts.
        zoktest::addLoadedComponent<CameraSubjectComponent>(*m_partner, m_subjectTpl);
        // The pit's death region: a closed box above the floor at x 8 to 12,
        // a region only (no collision).
        m_pit.reset(new PolyLine());
        for (const Vec2d& p :
             {Vec2d(8.f, -1.f), Vec2d(12.f, -1.f), Vec2d(12.f, 3.f), Vec2d(8.f, 3.f), Vec2d(8.f, -1.f)})
            m_pit->addPoint(p);
        m_pit->setLoop(1);
        m_pit->forceRecomputeData();
        RegionsManager::instance()->addRegion(m_pit->getRef(), Hero::deathRegionType(), DepthRange(0.f));
    }
    void TearDown() override {
        RegionsManager::instance()->removeRegion(m_pit->getRef());
        m_pit.reset();
        m_regions.reset();
        HeroDeathTest::TearDown();
    }
    Hero& standing() {
        Hero& h = hero(Vec2d(0.f, 0.5f), m_floor, 0);
        own(h, 0);
        h.changeState(&h.m_stateIdle);
        return h;
    }
    // Frames until the state is reached (at most n).
    bool until(Hero& h, const PlayerControllerState* state, int n = 240) {
        for (int i = 0; i < n && h.getCurrentState() != state; ++i)
            frame();
        return h.getCurrentState() == state;
    }

    CameraSubjectComponent_Template m_subjectTpl;
    std::unique_ptr<RegionsManager> m_regions;
    std::unique_ptr<PolyLine> m_pit;
    PolyLine* m_floor = nullptr;
};

TEST_F(HeroDeathRoadTest, HurtKilledInThePitRevivedByPlayerOneAndFallingWithTheRevivePoints) {
    Hero& h = standing();
    land();
    // A hurting bounce (hurt level 1) from the floor.
    h.processBounce(1, Vec2d(0.f, 1.f), 1, Vec2d(0.f, 0.f), StringID());
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceive);
    EXPECT_EQ(player(0).m_hitPoints, 4) << "one point";
    EXPECT_GT(h.m_immunityTimer, 0.f);
    frames(20);

    // Into the pit: the frame's region test kills it at once.
    m_moverActor->forceMove(Vec3d(10.f, 0.5f, 0.f));
    frame();
    ASSERT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_Instant);
    EXPECT_EQ(player(0).m_hitPoints, 0);
    // The soul marker with player 1 alive: a soul.
    marker(h, StateDeath::SoulMarker);
    frame();
    ASSERT_EQ(h.getCurrentState(), &h.m_stateDeadSoul);
    EXPECT_EQ(h.getFaction(), 2u);

    // Player 1's punch revives it; it flies to him and falls.
    m_partner->forceMove(Vec3d(3.f, 0.5f, 0.f));
    PunchStim punch;
    punch.setSender(m_partner->getRef());
    punch.setFaction(1);
    punch.setDirection(Vec2d(-1.f, 0.f));
    h.onEvent(&punch);
    frame();
    ASSERT_EQ(h.getCurrentState(), &h.m_stateRevive);
    ASSERT_TRUE(until(h, &h.m_stateFalling, 90)) << "the flight takes its second";
    EXPECT_NEAR(m_moverActor->get2DPos().x, 3.f, 0.2f) << "beside player 1";
    EXPECT_EQ(player(0).m_hitPoints, 3);
    EXPECT_GT(h.m_immunityTimer, 0.f) << "a short protection";
    EXPECT_EQ(h.getFaction(), 1u);
}

TEST_F(HeroDeathRoadTest, AloneTheDeathInThePitAsksForTheRestoreAtTheCheckpoint) {
    partnerDead();
    Hero& h = standing();
    land();
    m_moverActor->forceMove(Vec3d(10.f, 0.5f, 0.f));
    frame();
    ASSERT_EQ(h.getCurrentState(), &h.m_stateDeath);
    marker(h, StateDeath::SoulMarker);
    marker(h, StateDeath::RestoreMarker);
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath) << "no soul without a live partner";
    EXPECT_EQ(gameManager().m_seqRestoreDeath.m_startCount, 1u);
    frames(30);
    EXPECT_EQ(gameManager().m_seqRestoreDeath.m_startCount, 1u) << "asked once";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath) << "waiting for the restore";
}

} // namespace
