// The hero's stances, punch choice, punch reception and action pose, on the
// real mover and physics world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/RewardManager.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Keeps the hurt notifications and successful hits it is given.
class HitLog final : public IEventListener {
public:
    // Counts and keeps no pointer to the event. Other event types are ignored, so one class serves
    // both as the world's listener and as the attacker's.
    void onEvent(Event* e) override {
        if (DynamicCast<EventHurtNotification>(e))
            ++hurts;
        else if (DynamicCast<EventHitSuccessful>(e))
            ++successes;
    }
    int hurts = 0;
    int successes = 0;
};

// Runs the punch and stance code on a hero that standing() or airborne() has put into a known
// state with the stick already read. Tests that loop over rows call clearAll() after each row and
// draw the floor again, so a row starts with a new hero.
class HeroPunchTest : public HeroGroundFixture {
protected:
    // The hero at its full size (the fixture's actor has no initial scale of its own).
    Hero& hero(const Vec2d& pos, PolyLine* ground = nullptr, u32 edge = 0) {
        Hero& h = HeroGroundFixture::hero(pos, ground, edge);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        return h;
    }
    void SetUp() override {
        HeroGroundFixture::SetUp();
        // A manager that already exists is used as it is and m_rewards stays empty, so TearDown
        // destroys only a manager made here. The tag count of 20 leaves room for the action 3 that
        // the reception test reads.
        if (!RewardManager::instance()) {
            m_rewards.reset(new RewardManager());
            m_rewards->setTagCount(20);
            m_rewards->computeRewardManager();
        }
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override {
        // The hero and the world go first and the reward manager last, so that it outlives
        // whatever could still use it during the teardown.
        clearAll();
        HeroGroundFixture::TearDown();
        m_rewards.reset();
    }
    // Standing on the floor, the stick read at (x, y).
    Hero& standing(f32 x = 0.f, f32 y = 0.f) {
        Hero& h = hero(Vec2d(0.f, 0.5f), m_floor, 0);
        h.changeState(&h.m_stateIdle);
        stick(h, x, y);
        return h;
    }
    Hero& airborne(f32 x = 0.f, f32 y = 0.f) {
        Hero& h = hero(Vec2d(0.f, 5.f));
        // There is no edge under this hero, and the gravity direction is given by hand before the
        // falling state is entered.
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.changeState(&h.m_stateFalling);
        stick(h, x, y);
        return h;
    }
    // Writes the raw input and m_moveInput, then has UpdateMoveDir work out the directions from
    // the reading. The punch choices depend on it, so it has to run again whenever a test changes
    // the stick.
    void stick(Hero& h, f32 x, f32 y) {
        h.m_inputMoveX = x;
        h.m_inputMoveY = y;
        h.m_moveInput = Vec2d(x, y);
        h.UpdateMoveDir();
    }
    std::unique_ptr<RewardManager> m_rewards;
    PolyLine* m_floor = nullptr;
};

// --- stances ------------------------------------------------------------------------------------

TEST_F(HeroPunchTest, StanceHooksOnEnteringAndLeaving) {
    struct Case {
        const char* name;
        u32 from, to;
        // A std::function, not a plain function pointer, because some rows capture the fixture to
        // reach m_mover or m_heroTpl.
        std::function<void(Hero&)> arrange;
        std::function<void(Hero&)> check;
    };
    const Case cases[] = {
        {"the whirlwing sets the mover's drag and no gravity", Hero::Stance_Stand, Hero::Stance_Whirlwing, [](Hero&) {},
         [this](Hero& h) {
             EXPECT_FLOAT_EQ(m_mover->getAirFrictionMultiplier(), m_heroTpl.m_whirlwingAirDrag);
             EXPECT_FLOAT_EQ(h.m_whirlwingLiftTimer, m_heroTpl.m_whirlwingLiftTime);
         }},
        {"leaving the whirlwing gives them back", Hero::Stance_Whirlwing, Hero::Stance_Stand, [](Hero&) {},
         [this](Hero&) {
             EXPECT_FLOAT_EQ(m_mover->getAirFrictionMultiplier(), 0.f);
             EXPECT_FLOAT_EQ(m_mover->getUnstickForceMultiplier(), 1.f);
         }},
        {"a hang switches crouch, roll and sprint off", Hero::Stance_Stand, Hero::Stance_Hang,
         [](Hero& h) { h.m_moveFlags = Hero::MoveFlag_Crouching | Hero::MoveFlag_Rolling | Hero::MoveFlag_Sprinting; },
         [](Hero& h) { EXPECT_EQ(h.m_moveFlags & 0x7u, 0u); }},
        {"swimming keeps the sprint", Hero::Stance_Stand, Hero::Stance_Swim,
         [](Hero& h) { h.m_moveFlags = Hero::MoveFlag_Crouching | Hero::MoveFlag_Sprinting; },
         [this](Hero& h) {
             EXPECT_EQ(h.m_moveFlags & 0x7u, u32(Hero::MoveFlag_Sprinting));
             EXPECT_EQ(h.m_gravityMode, 4u);
             // The hero starts on the floor's edge, so being unstuck is the work of the swim
             // stance and not of the setup.
             EXPECT_FALSE(m_mover->isStuck()) << "the mover is unstuck";
             EXPECT_FALSE(h.m_swimPlungeBrake) << "walking in from the idle state brakes no plunge";
         }},
        {"leaving the water resets the swim gravity", Hero::Stance_Swim, Hero::Stance_Stand, [](Hero&) {},
         [](Hero& h) { EXPECT_NE(h.m_gravityMode, 4u); }},
        {"the wall slide cancels the air punch physics", Hero::Stance_Stand, Hero::Stance_WallSlide,
         [](Hero& h) {
             h.preparePhysicAirHit();
             // Checked before the stance change, so that the 0 afterwards is known to come from
             // the wall slide. The slide also allows the next air punch again.
             EXPECT_EQ(h.m_airHitActive, 1u);
         },
         [](Hero& h) {
             EXPECT_EQ(h.m_airHitActive, 0u);
             EXPECT_EQ(h.m_airHitAllowed, 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = standing();
        // Written directly so that the hooks for entering this stance do not run. What the row
        // sees is one change: leaving the first stance and entering the second.
        h.m_stance = Hero::EStance(c.from);
        c.arrange(h);
        h.setStance(c.to);
        EXPECT_EQ(h.m_stance, c.to);
        EXPECT_EQ(h.m_previousStance, c.from);
        c.check(h);
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

// Records which hold a stance change released.
class PunchHoldHero final : public Hero {
public:
    // Both overrides only count and do not call the base, so nothing is really released. The hero
    // never has to hang or climb for the test.
    void clearHanging() override { ++hangCleared; }
    void clearClimbing() override { ++climbCleared; }
    int hangCleared = 0;
    int climbCleared = 0;
};

TEST_F(HeroPunchTest, LeavingAHangOrAClimbReleasesItAndResetStanceForgetsThePrevious) {
    PunchHoldHero& h = heroOf<PunchHoldHero>(Vec2d(0.f, 0.5f), m_floor, 0);
    h.m_stance = Hero::Stance_Hang;
    // Going from one hold to another releases just the one that is left: the hang count goes to 1
    // and the climb count stays 0 until resetStance leaves the climb.
    h.setStance(Hero::Stance_Climb);
    EXPECT_EQ(h.hangCleared, 1);
    EXPECT_EQ(h.climbCleared, 0);
    h.resetStance(Hero::Stance_Stand);
    EXPECT_EQ(h.climbCleared, 1);
    EXPECT_EQ(h.m_previousStance, Hero::Stance_Stand) << "resetStance forgets where it came from";
    EXPECT_EQ(h.m_whirlwingFx, Hero::NoHandle) << "and the glide effect is stopped";
    h.setStance(Hero::Stance_Stand);
    EXPECT_EQ(h.hangCleared + h.climbCleared, 2) << "the same stance runs no hook";
}

// --- the punch choice ------------------------------------------------------------------------------

TEST_F(HeroPunchTest, GroundPunchChoiceAsATable) {
    struct Case {
        const char* name;
        std::function<void(Hero&)> arrange;
        bool result;
        // The type and level are compared only in rows that end in the release state. The zeros in
        // the charging rows are fillers.
        u32 type;
        u32 level;
        const char* state; // "prepare", "release", "jump", "idle"
    };
    const Case cases[] = {
        {"a plain press charges", [](Hero&) {}, true, 0, 0, "prepare"},
        {"rolling", [](Hero& h) { h.m_moveFlags |= Hero::MoveFlag_Rolling; }, true, 5, 1, "release"},
        {"crouching", [](Hero& h) { h.m_moveFlags |= Hero::MoveFlag_Crouching; }, true, 2, 1, "release"},
        {"under a low roof", [](Hero& h) { h.m_moveFlags |= Hero::MoveFlag_LowRoof; }, true, 2, 1, "release"},
        {"during a u-turn the crouch punch waits: the charge",
         [](Hero& h) {
             h.m_moveFlags |= Hero::MoveFlag_Crouching;
             h.startUTurn(1);
             // Time left on the turn makes it a running one, and the crouch punch is passed over
             // for the charge. With 0 left, as in the next row, the turn is completed first and
             // the punch is then chosen as usual.
             h.m_uTurnTime = 0.1f;
         },
         true, 0, 0, "prepare"},
        {"an expired u-turn is completed first",
         [](Hero& h) {
             h.startUTurn(1);
             h.m_uTurnTime = 0.f;
             // Set after startUTurn, which clears the slide and roll flags. Set before it, the
             // roll would be lost and the row would not get punch type 5.
             h.m_moveFlags |= Hero::MoveFlag_Rolling;
         },
         true, 5, 1, "release"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = standing();
        // 99 is a value no row expects, so a choice that forgot to write the type or level would
        // show.
        h.m_currentPunchType = 99;
        h.m_currentPunchLevel = 99;
        c.arrange(h);
        EXPECT_EQ(h.setIdlePunch(), c.result);
        const std::string state = c.state;
        const PlayerControllerState* want = &h.m_stateIdle;
        if (state == "prepare")
            want = &h.m_stateHitPrepare;
        else if (state == "release")
            want = &h.m_stateHitRelease;
        else if (state == "jump")
            want = &h.m_stateJump;
        EXPECT_EQ(h.getCurrentState(), want);
        if (state == "release") {
            EXPECT_EQ(h.m_currentPunchType, c.type);
            EXPECT_EQ(h.m_currentPunchLevel, c.level);
        }
        // Holds for the charge row too, where the turn still had 0.1 left: the punch ends a
        // running turn as well as an expired one.
        EXPECT_EQ(h.m_uTurning, 0u) << "no turn is left running";
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroPunchTest, ASizeReducedHeroPushingDownBouncesAndADashRefusesPunches) {
    Hero& h = standing(0.f, -1.f);
    m_moverActor->setScale(Vec2d(0.3f, 0.3f));
    ASSERT_TRUE(h.isSizeReduced());
    // False here does not mean that nothing happened. The hero is already in the jump state, and a
    // caller that needs to know must look at the state and not only at the answer.
    EXPECT_FALSE(h.setIdlePunch()) << "the bounce jump answers false";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_FLOAT_EQ(h.m_stateJump.m_punchDelay, m_heroTpl.m_jumpPunchDelay) << "the jump throws the punch";
    EXPECT_FLOAT_EQ(h.m_stateJump.m_airTime, m_heroTpl.m_downPunchJumpAirTime);

    h.changeState(&h.m_stateIdle);
    // The stick is still down and the hero still small, so the cooldown is the one thing that
    // stops the bounce. No other punch takes its place: the state stays idle.
    h.m_crushCooldownTimer = 0.5f;
    EXPECT_FALSE(h.setIdlePunch()) << "no bounce while the crush cools down";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);

    // With the stick released the bounce is out of the question, and the crush cooldown still set
    // no longer matters. Only the dash timer refuses the punch; at 0 the small hero gets type 11
    // at once, without a charge.
    stick(h, 0.f, 0.f);
    h.m_dashHitTimer = 0.3f;
    EXPECT_FALSE(h.setIdlePunch()) << "refused while a dash's timer runs";
    h.m_dashHitTimer = 0.f;
    EXPECT_TRUE(h.setIdlePunch());
    EXPECT_EQ(h.m_currentPunchType, 11u);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitRelease);
}

TEST_F(HeroPunchTest, AirPunchChoiceAsATable) {
    struct Case {
        const char* name;
        f32 x, y;
        std::function<void(Hero&)> arrange;
        bool result;
        u32 type;
        bool combo;
    };
    const Case cases[] = {
        {"down: the crush", 0.f, -1.f, [](Hero&) {}, true, 1, false},
        {"down while the crush cools down: refused", 0.f, -1.f, [](Hero& h) { h.m_crushCooldownTimer = 0.2f; }, false,
         99, false},
        {"up: the upward punch", 0.f, 1.f, [](Hero&) {}, true, 9, false},
        {"during a u-turn: the kick", 0.f, 0.f, [](Hero& h) { h.startUTurn(2); }, true, 7, false},
        {"otherwise the combo", 0.f, 0.f, [](Hero&) {}, true, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = airborne(c.x, c.y);
        // A refused punch must leave this untouched, which is why the cooldown row expects 99 as
        // its type.
        h.m_currentPunchType = 99;
        c.arrange(h);
        EXPECT_EQ(h.setAirPunch(), c.result);
        EXPECT_EQ(h.m_currentPunchType, c.type);
        if (c.result) {
            // The combo has a state of its own, the other air punches share the release state. The
            // cast gives both branches of the conditional one pointer type, which the language
            // requires.
            EXPECT_EQ(h.getCurrentState(), c.combo ? static_cast<PlayerControllerState*>(&h.m_statePunchComboMitraille)
                                                   : &h.m_stateHitRelease);
        }
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroPunchTest, WaterPunchAndTheOrientationRule) {
    Hero& h = standing();
    h.m_dashHitTimer = 0.1f;
    EXPECT_FALSE(h.setWaterPunch());
    h.m_dashHitTimer = 0.f;
    EXPECT_TRUE(h.setWaterPunch());
    EXPECT_EQ(h.m_currentPunchType, 3u);

    struct Case {
        u32 type;
        f32 y;
        bool onEdge;
        f32 orientation;
    };
    // The punch points up, 90 degrees, only for types 0 and 4, on an edge, with the stick's y
    // above 0.5. Exactly 0.5 is not enough, type 2 stays level even at 0.9, and off the edge type
    // 0 does too.
    const Case cases[] = {{0, 0.6f, true, 90.f},
                          {4, 0.6f, true, 90.f},
                          {0, 0.5f, true, 0.f},
                          {2, 0.9f, true, 0.f},
                          {0, 0.9f, false, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        h.m_moveInput = Vec2d(0.f, c.y);
        // The rows share one hero and nothing sticks it to the floor again, so the row off the
        // edge has to stay last.
        if (!c.onEdge)
            m_mover->unstick(1);
        h.setCurrentPunch(c.type, 1);
        EXPECT_EQ(h.m_punchOrientation, c.orientation);
    }
}

// --- a punch received ---------------------------------------------------------------------------

TEST_F(HeroPunchTest, ReceivingAPunchRefusalsAndTheAcceptedHit) {
    Actor attacker;
    HitLog attackerLog, world;
    attacker.registerEvent(EventHitSuccessful::GetClassCRCStatic(), &attackerLog);
    // Registered with the global manager while the log lives on this test's stack, so it has to be
    // unregistered before the test returns.
    EventManager::instance()->registerEvent(EventHurtNotification::GetClassCRCStatic(), &world);
    struct Case {
        const char* name;
        std::function<void(Hero&, PunchStim&)> arrange;
    };
    const Case refusals[] = {
        {"its own stim", [this](Hero&, PunchStim& s) { s.setSender(m_moverActor->getRef()); }},
        {"immune", [](Hero& h, PunchStim&) { h.m_immunityTimer = 0.5f; }},
        {"ignoring hits", [](Hero& h, PunchStim&) { h.m_hitImmunityTimer = 0.1f; }},
        {"moving to a point", [](Hero& h, PunchStim&) { h.m_moveToPointActive = 1; }},
        {"bouncing to a layer", [](Hero& h, PunchStim&) { h.changeState(&h.m_stateBounceToLayer); }},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        Hero& h = standing();
        PunchStim stim;
        stim.setSender(attacker.getRef());
        // Runs after the sender is set, so the first row can replace the attacker with the hero
        // itself. The state is read after this call, because the last row changes it.
        c.arrange(h, stim);
        const PlayerControllerState* before = h.getCurrentState();
        h.receivePunch(&stim);
        EXPECT_EQ(h.getCurrentState(), before);
        // The count runs on over all the rows and into the accepted hit below, where exactly 1 is
        // expected.
        EXPECT_EQ(world.hurts, 0);
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    Hero& h = standing();
    RewardManager* rewards = RewardManager::instance();
    // The session total may already hold something if the manager was there before this test, so
    // the hit is checked as a rise of 1 and not as a fixed value.
    const f32 before = rewards->getTagValue(&rewards->getTotalSession(), 0, 3);
    PunchStim stim;
    stim.setSender(attacker.getRef());
    stim.setLevel(2);
    stim.m_receiveHitType = 6;
    stim.setDirection(Vec2d(1.f, 0.f));
    h.receivePunch(&stim);
    EXPECT_EQ(world.hurts, 1) << "the hurt is broadcast";
    EXPECT_EQ(attackerLog.successes, 1) << "the attacker hears of its success";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceive);
    EXPECT_EQ(h.m_receivedHitLevel, 2u);
    EXPECT_EQ(h.m_receivedHitType, 6u);
    EXPECT_EQ(h.m_receivedHitSender, attacker.getRef());
    EXPECT_EQ(rewards->getTagValue(&rewards->getTotalSession(), 0, 3), before + 1.f) << "reward action 3";
    EventManager::instance()->unregisterEvent(EventHurtNotification::GetClassCRCStatic(), &world);
    attacker.unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), &attackerLog);
}

// --- the action pose ------------------------------------------------------------------------------

TEST_F(HeroPunchTest, TheActionPoseIsTimedInterruptedAndHeldByTheMoodZone) {
    Hero& h = standing();
    h.setActionPose(Hero::ActionPose_Timed);
    EXPECT_FLOAT_EQ(h.m_actionPoseTimer, m_heroTpl.m_actionPoseTime);
    // One second more than the pose lasts, so a single update ends it. Ending by time pushes the
    // idle timer to 100.
    h.updateActionPose(m_heroTpl.m_actionPoseTime + 1.f);
    EXPECT_EQ(h.m_actionPose, 0u);
    EXPECT_FLOAT_EQ(h.m_idleTimer, 100.f) << "the idle animations start at once";

    // Cleared so that the 0 expected after the interruption shows that this way of ending leaves
    // the timer alone.
    h.m_idleTimer = 0.f;
    h.setActionPose(Hero::ActionPose_Timed);
    h.m_moveInput = Vec2d(1.f, 0.f);
    h.updateActionPose(0.1f);
    EXPECT_EQ(h.m_actionPose, 0u) << "movement ends it at once";
    EXPECT_FLOAT_EQ(h.m_idleTimer, 0.f) << "without the idle animations";

    h.m_moveInput = Vec2d(0.f, 0.f);
    h.m_moodValue = 1;
    // No setActionPose call is needed: the update itself takes up pose 2 when it sees a mood
    // value. Ten seconds do not end it, and the first update after the value returns to 0 does.
    h.updateActionPose(0.1f);
    EXPECT_EQ(h.m_actionPose, 2u);
    h.updateActionPose(10.f);
    EXPECT_EQ(h.m_actionPose, 2u) << "held while the mood zone lasts";
    h.m_moodValue = 0;
    h.updateActionPose(0.1f);
    EXPECT_EQ(h.m_actionPose, 0u);
}

} // namespace
