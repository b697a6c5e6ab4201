// The hero's jump and falling states on the real mover: entry, the order of
// their checks, the sustain of the rise, the bounce's start motion, the
// wall-run jump, the late and surf jumps, the fall modes and the animation
// inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/actors/ActorBind.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Drives the hero's jump and falling states by calling their checkStateChange, update and set-up
// methods directly, with no game loop. airborne() makes a hero 5 above a floor under gravity. The
// test then writes the state's fields, runs one or more steps and reads back the current state,
// timers and mover. The table tests build a new hero for each row and end it with closeHero(),
// while the floor, hero template and power-ups stay shared between rows. Entering a state resets
// its fields, so a test writes its own values after changeState, except those that the entry
// itself must read.
constexpr f32 AirStateDt = 1.f / 60.f;

// Answers the surf query with yes.
class SurfWind final : public IEventListener {
public:
    // The answer is written for a no as well as a yes, and both count in asked. A test can
    // therefore flip allows between two calls without registering the listener again.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryCanJumpFromCurrent>(e)) {
            q->m_canJump = allows ? 1 : 0;
            ++asked;
        }
    }
    bool allows = true;
    int asked = 0;
};

// Holds one hero at a time: m_mover and m_moverActor refer to the hero made last, so a test that
// needs another calls closeHero() first.
class HeroAirStateTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        m_game = &gameManager();
        // glide() switches a power-up on this manager, so its power-ups are initialised before a
        // test body runs.
        m_game->getPowerUpManager().init(nullptr);
    }
    void TearDown() override {
        clearAll();
        HeroGroundFixture::TearDown();
    }
    // In the air at (0, 5) above a floor, under gravity 40 along (0, -1).
    Hero& airborne(const Vec2d& speed = Vec2d(0.f, 0.f)) {
        // The floor is made once per test and outlives closeHero(), so every row of a table lands
        // on the same line.
        if (!m_floor)
            m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        Hero& h = hero(Vec2d(0.f, 5.f));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_currentGravity = Vec2d(0.f, -40.f);
        // Direction and gravity go to the hero and the mover alike, so a check that reads either
        // one sees the same way down.
        m_mover->setCurrentGravityDir(h.m_currentGravityDir);
        m_mover->setCurrentGravity(h.m_currentGravity);
        m_mover->setSpeed(speed);
        return h;
    }
    // Puts the mover on the floor's edge 0 at once, with no fall simulated. Call airborne() first,
    // since m_floor is null until then.
    void land() { StickToPolylineMoverAccess::setStickedEdge(*m_mover, m_floor, 0); }
    void glide(bool on) { m_game->getPowerUpManager().setEnabled(Bor_PowerUpManager::Glide, on ? 1 : 0); }
    // Ends the current hero by deleting its actor. The Hero reference and m_mover obtained before
    // must not be used until airborne() has set up the next one. The pointer is nulled so that it
    // doesn't dangle, and a test's last hero may be left to the teardown.
    void closeHero() {
        delete m_moverActor;
        m_moverActor = nullptr;
    }
    Bor_GameManager* m_game = nullptr;
    PolyLine* m_floor = nullptr;
};

// --- the jump state ------------------------------------------------------------------------

TEST_F(HeroAirStateTest, JumpEntryGivesTheTurnItsFlipAndDelaysThePunch) {
    Hero& h = airborne();
    // A turn still in progress, with 0.2 s left. It is set before changeState because the jump's
    // entry reads it.
    h.m_uTurning = 1;
    h.m_uTurnTime = 0.2f;
    h.m_punchAfterJump = 1;
    h.changeState(&h.m_stateJump);
    EXPECT_EQ(h.m_lookRightPending, 1u) << "the turn may flip at its marker";
    EXPECT_FLOAT_EQ(h.m_stateJump.m_punchDelay, m_heroTpl.m_jumpPunchDelay);
    EXPECT_EQ(h.m_punchAfterJump, 0u) << "used by the take-off";
    EXPECT_TRUE(h.m_stateJump.m_sustaining);
    EXPECT_TRUE(h.m_stateJump.m_firstFrame);
    EXPECT_FLOAT_EQ(h.m_stateJump.m_sustainMinTime, m_heroTpl.m_jumpMinTime);
    // The punch comes 0.1 s later, inside the check.
    int checks = 0;
    // The limit of 20 makes a punch that never comes fail the test instead of hanging it.
    while (h.getCurrentState() == &h.m_stateJump && checks < 20) {
        // The result is false even on the call that starts the punch and leaves the jump, so the
        // return value alone doesn't tell that the state has changed.
        EXPECT_FALSE(h.m_stateJump.checkStateChange(AirStateDt)) << "the check goes on after the punch";
        ++checks;
    }
    // 0.1 s in steps of 1/60 s is 6 checks; one either way allows for rounding as the delay counts
    // down.
    EXPECT_NEAR(checks, 6, 1);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitRelease);
    EXPECT_EQ(h.m_currentPunchType, 1u) << "the crush";
    closeHero();
    // From a hang the turn gets no flip.
    Hero& hang = airborne();
    hang.m_uTurning = 1;
    hang.m_uTurnTime = 0.2f;
    // Set before the change because the entry looks at the stance it comes from, then replaces it
    // with Stance_Stand.
    hang.m_stance = Hero::Stance_Hang;
    hang.changeState(&hang.m_stateJump);
    EXPECT_EQ(hang.m_lookRightPending, 0u);
    EXPECT_EQ(hang.m_stance, Hero::Stance_Stand);
    EXPECT_EQ(hang.m_stateJump.m_punchDelay, 0.f);
}

TEST_F(HeroAirStateTest, AcrobaticJumpsAndCarryingAPlayer) {
    // stages and turning are the acrobatic count and the turn flag expected after the take-off.
    struct Case {
        const char* name;
        std::function<void(Hero&)> arrange;
        u32 stages;
        u32 turning;
    };
    // The count starts at 1, so 2 means the jump was counted as acrobatic and 0 that the count was
    // reset. The row with a spent turn expects 2 and a cleared flag: that turn still counts,
    // though it is not kept.
    const Case cases[] = {
        {"a plain jump", [](Hero&) {}, 0, 0},
        {"a rolling jump", [](Hero& h) { h.m_moveFlags = Hero::MoveFlag_Rolling; }, 2, 0},
        {"a turning jump", [](Hero& h) { h.m_uTurning = 1, h.m_uTurnTime = 0.2f; }, 2, 1},
        {"a turn run out is reset", [](Hero& h) { h.m_uTurning = 1, h.m_uTurnTime = 0.f; }, 2, 0},
        {"carrying a player never counts",
         [](Hero& h) {
             // The turn and the roll would each count on their own, as the rows above show. Here
             // both are present and the result is still 0, so carrying wins over them.
             h.m_uTurning = 1, h.m_uTurnTime = 0.2f;
             h.m_moveFlags = Hero::MoveFlag_Supporting | Hero::MoveFlag_Rolling;
             h.m_supportedPlayers.push_back(ObjectRef(7));
         },
         0, 0},
    };
    for (const Case& k : cases) {
        Hero& h = airborne();
        h.m_acrobaticStageCount = 1;
        k.arrange(h);
        // The state is given its hero and mover by hand so that setupJump runs without a state
        // change, and the count shows its effect alone.
        h.m_stateJump.init(&h, nullptr, m_mover, nullptr);
        h.m_stateJump.setupJump();
        EXPECT_EQ(h.m_acrobaticStageCount, k.stages) << k.name;
        EXPECT_EQ(h.m_uTurning, k.turning) << k.name;
        closeHero();
    }
}

TEST_F(HeroAirStateTest, TheJumpChecksRunInOrder) {
    // firstFrame is written into the state before the check, changed is the value checkStateChange
    // should return, and state names the state the hero should be in afterwards.
    struct Case {
        const char* name;
        std::function<void(Hero&)> arrange;
        bool firstFrame;
        bool changed;
        const char* state;
    };
    const Case cases[] = {
        {"landing waits for the first frame", [this](Hero&) { land(); }, true, false, "jump"},
        {"then lands", [this](Hero&) { land(); }, false, true, "idle"},
        {"the late jump restarts in place",
         [this](Hero& h) {
             // The hero stands on the floor and also has a late jump waiting. Staying in the jump
             // instead of going idle shows that the late jump is tried before the landing.
             land();
             h.m_jumpBufferTimer = h.m_lateJumpTimer = 0.1f;
         },
         false, false, "jump"},
        {"no late jump on the first frame", [](Hero& h) { h.m_jumpBufferTimer = h.m_lateJumpTimer = 0.1f; }, true,
         false, "jump"},
        {"the glide after a release, falling",
         [this](Hero& h) {
             // This glide has its power-up, a downward speed, a release and a press. The next
             // three rows each take away one of the first three, and each then stays in the jump.
             // firstFrame is true here, so the first frame does not hold the glide back.
             glide(true);
             m_mover->setSpeed(Vec2d(0.f, -1.f));
             h.m_stateJump.m_jumpReleased = true;
             h.m_inputWhirlwingPressed = 1;
         },
         true, true, "helicopter"},
        {"no glide while rising",
         [this](Hero& h) {
             glide(true);
             m_mover->setSpeed(Vec2d(0.f, 1.f));
             h.m_stateJump.m_jumpReleased = true;
             h.m_inputWhirlwingPressed = 1;
         },
         false, false, "jump"},
        {"no glide before a release",
         [this](Hero& h) {
             glide(true);
             m_mover->setSpeed(Vec2d(0.f, -1.f));
             h.m_inputWhirlwingPressed = 1;
         },
         false, false, "jump"},
        {"no glide without its power-up",
         [this](Hero& h) {
             // Switched off explicitly, because the rows before left the power-up on and the
             // manager is shared by all rows.
             glide(false);
             m_mover->setSpeed(Vec2d(0.f, -1.f));
             h.m_stateJump.m_jumpReleased = true;
             h.m_inputWhirlwingPressed = 1;
         },
         false, false, "jump"},
        {"an updraft takes over a rise",
         [this](Hero& h) {
             m_mover->setSpeed(Vec2d(0.f, 1.f));
             h.m_windForces.push_back({ObjectRef(), Vec2d(0.f, 30.f), Vec2d(1.f, 1.f)});
         },
         false, true, "falling"},
        {"but not a fall",
         [this](Hero& h) {
             m_mover->setSpeed(Vec2d(0.f, -1.f));
             h.m_windForces.push_back({ObjectRef(), Vec2d(0.f, 30.f), Vec2d(1.f, 1.f)});
         },
         false, false, "jump"},
        {"nor a surf",
         [this](Hero& h) {
             m_mover->setSpeed(Vec2d(0.f, 1.f));
             // The rise and the wind are those of the row where the updraft takes over, so the
             // surfing timer alone keeps the jump going here.
             h.m_surfingTimer = 0.1f;
             h.m_windForces.push_back({ObjectRef(), Vec2d(0.f, 30.f), Vec2d(1.f, 1.f)});
         },
         false, false, "jump"},
        {"the wall-run jump's time runs out", [](Hero& h) { h.m_stateJump.m_wallRunJumpTimer = 0.01f; }, false, false,
         "falling"},
    };
    for (const Case& k : cases) {
        Hero& h = airborne(Vec2d(0.f, 1.f));
        h.changeState(&h.m_stateJump);
        // Set again after the entry so that each row starts from a rise of 1 whatever the take-off
        // did to the speed. Rows that need a fall override it in arrange.
        m_mover->setSpeed(Vec2d(0.f, 1.f));
        h.m_stateJump.m_jumpReleased = false;
        // The entry sets this flag to true, so the row's value has to be written after
        // changeState.
        h.m_stateJump.m_firstFrame = k.firstFrame;
        // Runs last, so that a row can override the speed and the release flag set just above.
        k.arrange(h);
        // The result and the state are checked separately because they can differ. When the
        // wall-run timer of 0.01 s runs out within one step of about 0.0167 s, the hero is already
        // falling, yet the check returns false.
        EXPECT_EQ(h.m_stateJump.checkStateChange(AirStateDt), k.changed) << k.name;
        const std::string state = k.state;
        const PlayerControllerState* expected = &h.m_stateJump;
        // Any name other than the three tested here stands for the jump state.
        if (state == "idle")
            expected = &h.m_stateIdle;
        else if (state == "helicopter")
            expected = &h.m_stateHelicopter;
        else if (state == "falling")
            expected = &h.m_stateFalling;
        EXPECT_EQ(h.getCurrentState(), expected) << k.name;
        // The restarted jump is the same state object, so only its fields tell a restart from
        // nothing happening: the buffer drops from 0.1 to 0 and firstFrame is true again. The row
        // is found by its name, so renaming it means changing this string too.
        if (std::string(k.name) == "the late jump restarts in place") {
            EXPECT_EQ(h.m_jumpBufferTimer, 0.f) << "the take-off used it";
            EXPECT_TRUE(h.m_stateJump.m_firstFrame);
        }
        closeHero();
    }
}

TEST_F(HeroAirStateTest, ATapSustainsTheMinimumAndAHoldUntilTheFall) {
    // A tap: released at once, sustained jumpMinTime.
    Hero& h = airborne();
    h.changeState(&h.m_stateJump);
    // A steady rise, so that the sustain ends by its time and not because the hero moves down.
    m_mover->setSpeed(Vec2d(0.f, 5.f));
    int sustained = 0;
    for (int i = 0; i < 20 && h.m_stateJump.m_sustaining; ++i) {
        h.m_stateJump.update(AirStateDt);
        sustained += h.m_stateJump.m_sustaining ? 1 : 0;
    }
    // The sustain is tested once per step, so it may end up to one step past the minimum.
    EXPECT_NEAR(h.m_stateJump.m_sustainElapsed, m_heroTpl.m_jumpMinTime, AirStateDt + 1e-4f);
    EXPECT_FALSE(h.m_stateJump.m_sustaining);
    closeHero();
    // A hold: sustained until the hero moves down.
    Hero& held = airborne();
    held.changeState(&held.m_stateJump);
    for (int i = 0; i < 30; ++i) {
        // The speed drops by 1 a frame: 5 on frame 0, 0 on frame 5, -1 on frame 6. The sustain
        // therefore still holds at a speed of exactly 0, ends on frame 6 and does not come back.
        m_mover->setSpeed(Vec2d(0.f, 5.f - f32(i)));
        held.m_inputJumpHeld = 1;
        held.m_stateJump.update(AirStateDt);
        EXPECT_EQ(held.m_stateJump.m_sustaining, 5.f - f32(i) >= 0.f) << "frame " << i;
    }
    EXPECT_FALSE(held.m_stateJump.m_jumpReleased);
}

TEST_F(HeroAirStateTest, TheBounceStartMotionEasesOut) {
    Hero& h = airborne();
    h.changeState(&h.m_stateJump);
    StateJump& jump = h.m_stateJump;
    jump.m_bounced = true;
    h.m_bounceMoveOffset = Vec2d(1.f, 2.f);
    h.m_bounceMoveDuration = 0.2f;
    h.m_bounceMoveTime = 0.f;
    h.m_bounceEndSpeed = Vec2d(3.f, 4.f);
    // A value other than 1, so that the end of the motion can be seen to restore the multiplier.
    m_mover->setGravityMultiplier(0.f);
    const Vec2d start = pos();
    jump.update(0.1f);
    // (1 - 0)^2 - (1 - 0.5)^2 = 0.75 of the offset after half the time.
    EXPECT_NEAR(pos().x - start.x, 0.75f, 1e-4f);
    EXPECT_NEAR(pos().y - start.y, 1.5f, 1e-4f);
    // 0.1 + 0.2 s runs past the 0.2 s duration, so the progress must stop at 1. The last 0.25 of
    // the offset is added and the total is exact. Unclamped, a progress of 1.5 would give 1 - (1 -
    // 1.5)^2 = 0.75 and leave the hero short.
    jump.update(0.2f);
    EXPECT_NEAR(pos().x - start.x, 1.f, 1e-4f);
    EXPECT_NEAR(pos().y - start.y, 2.f, 1e-4f);
    // Offset and time are both cleared at the end, so a later update adds no more motion and the
    // next bounce starts from 0.
    EXPECT_EQ(h.m_bounceMoveOffset, Vec2d(0.f, 0.f));
    EXPECT_EQ(h.m_bounceMoveTime, 0.f);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(3.f, 4.f));
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f);
    closeHero();
    // A zero duration moves the whole offset at once and ends the motion.
    Hero& at = airborne();
    at.changeState(&at.m_stateJump);
    at.m_stateJump.m_bounced = true;
    at.m_bounceMoveOffset = Vec2d(1.f, 0.f);
    // A time of 0 divided by this duration would be NaN, which must not reach the position.
    at.m_bounceMoveDuration = 0.f;
    at.m_bounceEndSpeed = Vec2d(0.f, 6.f);
    const Vec2d from = pos();
    at.m_stateJump.update(AirStateDt);
    EXPECT_NEAR(pos().x - from.x, 1.f, 1e-5f);
    EXPECT_FALSE(std::isnan(pos().x));
    EXPECT_EQ(at.m_bounceMoveOffset, Vec2d(0.f, 0.f));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 6.f));
}

TEST_F(HeroAirStateTest, AWallRunJumpHoldsGravityMode7WithoutRotationUntilItsExit) {
    Hero& h = airborne();
    // Flag and wall direction are set before the change, since the entry decides from them whether
    // this is a wall-run jump.
    h.m_wallRunJumpActive = 1;
    h.m_wallJumpWallDir = Vec2d(0.f, 1.f);
    h.changeState(&h.m_stateJump);
    EXPECT_FLOAT_EQ(h.m_stateJump.m_wallRunJumpTimer, m_heroTpl.m_jumpSetupFactor);
    EXPECT_FALSE(h.m_stateJump.m_sustaining);
    EXPECT_EQ(h.m_gravityMode, 7u);
    EXPECT_EQ(h.m_gravityModeMultiplier, 1.f) << "the mode only marks its owner";
    // Leaving the state has to undo all that the entry set: the flag, the gravity mode and the
    // timer. A mode left at 7 would follow the hero into the fall.
    h.changeState(&h.m_stateFalling);
    EXPECT_EQ(h.m_wallRunJumpActive, 0u);
    EXPECT_EQ(h.m_gravityMode, 0u);
    EXPECT_EQ(h.m_stateJump.m_wallRunJumpTimer, 0.f);
    closeHero();
    // With no time set the jump is no wall-run jump.
    m_heroTpl.m_jumpSetupFactor = 0.f;
    Hero& none = airborne();
    none.m_wallRunJumpActive = 1;
    none.m_wallJumpWallDir = Vec2d(0.f, 1.f);
    none.changeState(&none.m_stateJump);
    // The entry itself drops the flag when the template gives no time, and the gravity mode is not
    // taken at all.
    EXPECT_EQ(none.m_wallRunJumpActive, 0u);
    EXPECT_EQ(none.m_gravityMode, 0u);
}

TEST_F(HeroAirStateTest, JumpExitToIdleSetsTheLandingTimerAndClearsTheSetting) {
    Hero& h = airborne();
    h.changeState(&h.m_stateJump);
    // Neither this scale nor the zero crouch timer is the value expected after the exit, so the
    // checks below can't pass by leaving them alone.
    h.m_jumpMoveScale = 3.f;
    h.m_crouchValueTimer = 0.f;
    h.m_uTurning = 1;
    h.m_uTurnDone = 1; // the body has turned: the reset flips nothing back
    h.changeState(&h.m_stateIdle);
    EXPECT_EQ(h.m_jumpMoveScale, 1.f);
    EXPECT_EQ(h.m_jumpSidePush, 0.f);
    EXPECT_FLOAT_EQ(h.m_crouchValueTimer, m_heroTpl.m_landingCrouchTime);
    EXPECT_EQ(h.m_uTurning, 0u);
}

// --- the falling state ---------------------------------------------------------------------

TEST_F(HeroAirStateTest, TheFallingChecksRunInOrder) {
    // The same layout as the jump's table, with the falling state for any name not matched below.
    struct Case {
        const char* name;
        std::function<void(Hero&)> arrange;
        bool firstFrame;
        bool changed;
        const char* state;
    };
    const Case cases[] = {
        {"landing waits for the first frame", [this](Hero&) { land(); }, true, false, "falling"},
        {"then lands", [this](Hero&) { land(); }, false, true, "idle"},
        {"a late jump inside its window", [](Hero& h) { h.m_jumpBufferTimer = h.m_lateJumpTimer = 0.1f; }, false, true,
         "jump"},
        {"no jump on the first frame", [](Hero& h) { h.m_jumpBufferTimer = h.m_lateJumpTimer = 0.1f; }, true, false,
         "falling"},
        {"outside the window only a wall jump, and no wall", [](Hero& h) { h.m_jumpBufferTimer = 0.1f; }, false, false,
         "falling"},
        {"a surf jump",
         [](Hero& h) {
             // Only the buffered press is set, as in the row above that stays falling. The surfing
             // mode takes the place of the late-jump window.
             h.m_jumpBufferTimer = 0.1f;
             h.m_stateFalling.m_fallMode = StateFalling::FallSurfing;
         },
         false, true, "jump"},
        {"the glide once not rising",
         [this](Hero& h) {
             glide(true);
             m_mover->setSpeed(Vec2d(0.f, -1.f));
             // A fresh press needs no release first, unlike the held button in the next two rows.
             h.m_inputWhirlwingPressed = 1;
         },
         false, true, "helicopter"},
        {"the glide from a hold after a release",
         [this](Hero& h) {
             glide(true);
             m_mover->setSpeed(Vec2d(0.f, -1.f));
             // The release flag is the only difference from the next row. Without it, a button
             // held since before the fall would open the glide by itself.
             h.m_stateFalling.m_jumpReleased = true;
             h.m_inputWhirlwingHeld = 1;
         },
         false, true, "helicopter"},
        {"no glide from a hold before a release",
         [this](Hero& h) {
             glide(true);
             m_mover->setSpeed(Vec2d(0.f, -1.f));
             h.m_inputWhirlwingHeld = 1;
         },
         false, false, "falling"},
        {"no glide while rising",
         [this](Hero& h) {
             glide(true);
             m_mover->setSpeed(Vec2d(0.f, 2.f));
             h.m_inputWhirlwingPressed = 1;
         },
         false, false, "falling"},
    };
    for (const Case& k : cases) {
        Hero& h = airborne();
        h.changeState(&h.m_stateFalling);
        h.m_stateFalling.m_firstFrame = k.firstFrame;
        k.arrange(h);
        // In this table the result is true exactly where the state changes. The late jump returns
        // true here, while the jump state's own restart in place returns false.
        EXPECT_EQ(h.m_stateFalling.checkStateChange(AirStateDt), k.changed) << k.name;
        const std::string state = k.state;
        const PlayerControllerState* expected = &h.m_stateFalling;
        if (state == "idle")
            expected = &h.m_stateIdle;
        else if (state == "helicopter")
            expected = &h.m_stateHelicopter;
        else if (state == "jump")
            expected = &h.m_stateJump;
        EXPECT_EQ(h.getCurrentState(), expected) << k.name;
        // The state is the same as for an ordinary late jump, so the surfing timer, the mover's
        // flag and the hold timer are what show that it was a surf jump.
        if (std::string(k.name) == "a surf jump") {
            EXPECT_FLOAT_EQ(h.m_surfingTimer, m_heroTpl.m_surfingTime) << k.name;
            EXPECT_TRUE(m_mover->isSurfing()) << k.name;
            EXPECT_EQ(h.m_surfingHoldTimer, -1.f) << k.name;
        }
        if (state == "idle") {
            EXPECT_FLOAT_EQ(h.m_crouchValueTimer, m_heroTpl.m_landingCrouchTime) << k.name;
        }
        closeHero();
    }
}

TEST_F(HeroAirStateTest, ALateJumpAfterAWallSlideJumpsAwayWithATurn) {
    Hero& h = airborne();
    // Set before the change because the falling entry copies it to m_previousStance, which lets
    // the late jump know it left a wall.
    h.m_stance = Hero::Stance_WallSlide;
    h.changeState(&h.m_stateFalling);
    EXPECT_EQ(h.m_previousStance, Hero::Stance_WallSlide);
    // The wall on the hero's left: the direction along it points down.
    h.m_previousGroundDir = Vec2d(0.f, -1.f);
    h.m_stateFalling.m_firstFrame = false;
    h.m_jumpBufferTimer = h.m_lateJumpTimer = 0.1f;
    // Clears what has built up so far, so that the force read at the end comes from the take-off
    // alone.
    m_mover->resetForces();
    EXPECT_TRUE(h.m_stateFalling.checkStateChange(AirStateDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_EQ(h.m_wallJumpWallDir, Vec2d(0.f, -1.f));
    EXPECT_EQ(h.m_uTurning, 1u) << "the turn runs on";
    EXPECT_EQ(h.m_forceWallSlideStance, 0u) << "used by the take-off";
    // The wall is on the left, so a push away from it is positive in x.
    EXPECT_NEAR(m_mover->getForce().x, m_heroTpl.m_wallSlideJumpImpulse, 1e-3f) << "away from the wall";
}

TEST_F(HeroAirStateTest, TheWindsSetTheFallMode) {
    Hero& h = airborne(Vec2d(0.f, -1.f));
    h.changeState(&h.m_stateFalling);
    StateFalling& fall = h.m_stateFalling;
    Actor source;
    SurfWind answers;
    source.registerEvent(Bor_EventQueryCanJumpFromCurrent::GetClassCRCStatic(), &answers);
    // A wind whose actor allows a jump: surfing.
    h.m_windForces.push_back({source.getRef(), Vec2d(5.f, 0.f), Vec2d(1.f, 1.f)});
    // The wind blows sideways, so it is the actor's yes that gives the surfing mode, not any lift.
    fall.updateSurfing();
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallSurfing));
    EXPECT_EQ(answers.asked, 1);
    // An updraft from an actor that does not: held while not rising fast.
    answers.allows = false;
    h.m_windForces.clear();
    h.m_windForces.push_back({source.getRef(), Vec2d(0.f, 30.f), Vec2d(1.f, 1.f)});
    fall.updateSurfing();
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallUpdraft));
    // Just above the limit with the wind unchanged, so the speed alone ends the hold.
    m_mover->setSpeed(Vec2d(0.f, m_heroTpl.m_surfMaxRiseSpeed + 1.f));
    fall.updateSurfing();
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallNeutral)) << "rising fast: no hold";
    // No wind: back to neutral, and the stick sets it again.
    m_mover->setSpeed(Vec2d(0.f, -1.f));
    fall.updateSurfing();
    // The hold returns once the hero is no longer rising fast. This also leaves a mode other than
    // neutral for the next step to clear.
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallUpdraft));
    h.m_windForces.clear();
    // While this flag is set the stick has no effect on the fall mode, so FallStickDown could not
    // appear in the single update below.
    fall.m_fellOff = false;
    h.m_moveDir = Hero::MoveDir_Down;
    fall.update(AirStateDt);
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallStickDown));
    // A wind carried by the hero's own child is not its own actor's to ask.
    answers.allows = true;
    // Allowing the jump and zeroing the count make the next check strict: a query sent by mistake
    // would both be counted and turn the mode to surfing.
    answers.asked = 0;
    m_moverActor->getBinding()->bindChild(source.getRef());
    h.m_windForces.push_back({source.getRef(), Vec2d(0.f, 30.f), Vec2d(1.f, 1.f)});
    fall.updateSurfing();
    EXPECT_EQ(answers.asked, 0);
    EXPECT_NE(fall.m_fallMode, u32(StateFalling::FallSurfing));
    // The source is a local that is destroyed at the end of the test, before the teardown deletes
    // the hero's actor, so the link between them is undone first.
    m_moverActor->getBinding()->unbindAllChildren();
}

TEST_F(HeroAirStateTest, FallingOffHoldsTheStickAndEndsTheSlide) {
    Hero& h = airborne();
    // Entering the fall from idle is what marks it as a fall-off; the jump at the end of the test
    // is the contrary case.
    h.changeState(&h.m_stateIdle);
    h.setSlide(1);
    h.changeState(&h.m_stateFalling);
    StateFalling& fall = h.m_stateFalling;
    EXPECT_TRUE(fall.m_fellOff) << "from the idle state";
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallNeutral));
    h.m_moveInput = Vec2d(1.f, 0.f);
    h.m_moveDir = Hero::MoveDir_Up;
    fall.update(AirStateDt);
    EXPECT_EQ(h.m_moveInput, Vec2d(0.f, 0.f)) << "the stick does not steer the fall-off animation";
    EXPECT_TRUE(fall.m_fellOff) << "not on the first frame";
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallNeutral));
    // The flag lasts through the first update and clears in the second. The stick sets the mode
    // only in the third, from m_moveDir, which was not zeroed along with m_moveInput.
    fall.update(AirStateDt);
    EXPECT_FALSE(fall.m_fellOff) << "no animation request pending";
    fall.update(AirStateDt);
    EXPECT_EQ(fall.m_fallMode, u32(StateFalling::FallStickUp));
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_Sliding);
    // Three updates, 0.05 s, have left the slide on. These 20 bring the total to 23 steps, about
    // 0.38 s, which must exceed the clear time in the template.
    for (int i = 0; i < 20; ++i)
        fall.update(AirStateDt);
    EXPECT_FALSE(h.m_moveFlags & Hero::MoveFlag_Sliding) << "after fallSlideClearTime";
    closeHero();
    // From a jump it did not fall off.
    Hero& j = airborne();
    j.changeState(&j.m_stateJump);
    j.changeState(&j.m_stateFalling);
    EXPECT_FALSE(j.m_stateFalling.m_fellOff);
}

TEST_F(HeroAirStateTest, TheUprightCursorRunsFromEntryToUpright) {
    Hero& h = airborne();
    // The tilt is set before the change because the entry records it as the start of the cursor's
    // range.
    m_moverActor->setAngle(1.f);
    h.changeState(&h.m_stateFalling);
    StateFalling& fall = h.m_stateFalling;
    EXPECT_NEAR(fall.m_startAngleDelta, 1.f, 1e-5f);
    m_moverActor->setAngle(0.25f);
    fall.updateAnimInputs();
    // The cursor is the part of the starting tilt already undone: (1 - 0.25) / 1 = 0.75.
    EXPECT_NEAR(fall.m_uprightCursor, 0.75f, 1e-5f);
    closeHero();
    Hero& upright = airborne();
    upright.changeState(&upright.m_stateFalling);
    upright.m_stateFalling.updateAnimInputs();
    // The starting tilt is 0 here, so that division has no meaning and the cursor goes straight to
    // its end value.
    EXPECT_EQ(upright.m_stateFalling.m_uprightCursor, 1.f) << "upright at entry";
    EXPECT_EQ(upright.m_stateFalling.getAnimAction().getId(), 0x05FF3E45u);
}

} // namespace
