// The hero's frame: the order of its steps, its branches, the input kept
// across a paused frame; the state step's disabled player, request buffers,
// give-up rule and bounce to layer; the sprint latch on the system clock;
// the crouch timer and the move cursor.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/Singletons.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;

// A system clock the test moves.
class TestClock : public SystemAdapter {
public:
    // Time stands still until a test assigns m_now, so the elapsed times in the sprint test are
    // exact and owe nothing to the machine's speed.
    f64 getTime() override { return m_now; }
    String userName() const override { return String(); }
    void getTime(Time& out) const override { out = Time(); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    // The sprint test counts from this start value: it expects a release time of 10.0, then sets
    // the clock to 10.2 and 10.25.
    f64 m_now = 10.0;
};

// A hero whose later operations log their calls.
class RecordingHero : public Bor_PlayerControllerComponent {
public:
    // The overrides below write their name here and do not call the base version, so a frame shows
    // which steps it took and in what order, without those steps' own effects.
    void log(const char* what) { calls.push_back(what); }
    void checkBounceEdge() override { log("bounce edge"); }
    void startLandFx(const StringID&) override { log("land fx"); }
    void updateBaseInfo(f32) override { log("base info"); }
    void updateMoodZone() override { log("mood zone"); }
    void updateRegionCurrent(f32) override { log("region current"); }
    void updateActionPose(f32) override { log("action pose"); }
    void processPendingEvents() override { log("pending events"); }
    void processDeadPendingEvents() override { log("dead pending events"); }
    void resetPendingEvents() override { log("reset pending events"); }
    void UpdateSupport(f32) override { log("support"); }
    void UpdateSupported(f32) override { log("supported"); }
    void updateFx(f32) override { log("fx"); }
    void updateSquadData(f32) override { log("squad"); }
    void updateGravityMode(f32) override { log("gravity mode"); }
    void updateCameraLimiter(f32) override { log("camera limiter"); }
    void updateIceCompensate() override { log("ice"); }
    void UpdateMoveInput(f32) override { log("move input"); }
    // Answers no, so the hero does not start to swim and the expected order can show the sprint
    // attempt straight after this one.
    bool trySwim(int) override {
        log("try swim");
        return false;
    }
    // The overridden method is const while log() appends to calls. The cast is legal because the
    // heroes in these tests are created as non-const objects.
    bool trySprint() const override {
        const_cast<RecordingHero*>(this)->log("try sprint");
        return false;
    }
    void removeAllHealth() override { log("remove health"); }
    // The type becomes part of the text, so a table row can tell "death 1" from "death 2".
    void triggerDeath(u32 type) override { calls.push_back("death " + std::to_string(type)); }
    std::vector<std::string> calls;
};

// Holds one hero on one actor, with the game manager and the system clock replaced. fresh() swaps
// in a new pair, so a test can run many cases without carrying state over.
class HeroFrameTest : public gamemanagertest::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game = &make();
        // The clock is a global shared by the whole process, so the one found here is kept and put
        // back in TearDown.
        m_previousClock = Singletons::m_this.m_systemAdapter;
        Singletons::m_this.m_systemAdapter = &m_clock;
        fresh();
    }
    // A new actor and hero of player 1, idle.
    void fresh() {
        // Assigning here destroys the previous actor, so pointers to the old hero or its states
        // must not be used after fresh().
        m_actor = std::make_unique<Actor>();
        m_hero = new RecordingHero();
        m_hero->setTemplate(&m_tpl);
        m_actor->addComponent(m_hero);
        for (PlayerControllerState* s : states())
            s->init(m_hero, nullptr, nullptr, nullptr);
        // The states are bound to the hero above before one of them is made current.
        m_hero->changeState(&m_hero->m_stateIdle);
        // Player 1 rather than 0, because the give-up rule treats player 0, the main player,
        // differently.
        index(1);
        // Comes last, so that calls made while setting up do not show in a test's log.
        m_hero->calls.clear();
    }
    void TearDown() override {
        // The actor goes while the test clock is still installed. The old clock must be back
        // before this fixture ends, since m_clock is a member and the global pointer would dangle.
        m_actor.reset();
        Singletons::m_this.m_systemAdapter = m_previousClock;
        GameManagerFixture::TearDown();
    }
    void index(u32 i) {
        EventPlayerIndexChange change(i);
        m_hero->processPlayerIndexChange(&change);
    }
    std::vector<PlayerControllerState*> states() {
        RecordingHero& h = *m_hero;
        // Built again on each call, because the states are members of the hero and a new hero
        // brings new ones.
        return {&h.m_stateIdle,          &h.m_stateJump,       &h.m_stateDeath,
                &h.m_stateDeadSoul,      &h.m_stateSwing,      &h.m_stateHitRelease,
                &h.m_stateBounceToLayer, &h.m_stateHitReceive, &h.m_stateWallSlide};
    }
    // The logged calls, without the ones every frame makes.
    std::vector<std::string> branchCalls() const {
        // Keeps the order of the calls it lets through, so the table still checks order among the
        // branches.
        std::vector<std::string> out;
        for (const std::string& c : m_hero->calls)
            if (c == "death 1" || c == "death 2" || c == "bounce edge" || c == "pending events" ||
                c == "dead pending events")
                out.push_back(c);
        return out;
    }

    gamemanagertest::RecordingGameManager* m_game = nullptr;
    TestClock m_clock;
    SystemAdapter* m_previousClock = nullptr;
    Bor_PlayerControllerComponent_Template m_tpl;
    // Declared after the template the hero uses, so even without the reset in TearDown it would be
    // destroyed first.
    std::unique_ptr<Actor> m_actor;
    RecordingHero* m_hero = nullptr;
};

TEST_F(HeroFrameTest, TheFrameRunsItsStepsInOrder) {
    // With this flag the frame is expected to log "support" and not "supported".
    m_hero->m_moveFlags = Bor_PlayerControllerComponent::MoveFlag_Supporting;
    m_hero->Update(0.1f);
    // The whole log is compared, so this also proves what an idle frame leaves out: no death, no
    // bounce edge, no dead pending events.
    const std::vector<std::string> expected = {
        "base info",
        "mood zone",
        "region current",
        "action pose",
        "pending events",
        "reset pending events",
        "support",
        "move input",
        "try swim",
        "try sprint",
        "fx",
        "squad",
        "gravity mode",
        "camera limiter",
        "ice",
    };
    EXPECT_EQ(m_hero->calls, expected);
}

TEST_F(HeroFrameTest, TheFramesBranches) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing and
        // work on the hero they are given.
        void (*set)(RecordingHero&);
        f32 dt;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a paused frame does nothing", [](RecordingHero& h) { h.m_instantKillRequest = 1; }, 0.f, {}},
        {"an instant kill", [](RecordingHero& h) { h.m_instantKillRequest = 1; }, 0.1f, {"death 1", "pending events"}},
        {"an instant kill in the death state",
         [](RecordingHero& h) {
             // Raised together with the death state: the row expects the dead branch alone, with
             // no second "death 1".
             h.m_instantKillRequest = 1;
             h.changeState(&h.m_stateDeath);
         },
         0.1f,
         {"dead pending events"}},
        {"an armed bounce edge",
         [](RecordingHero& h) { h.m_bounceEdgeCheckDir = Vec2d(0.f, -1.f); },
         0.1f,
         {"bounce edge", "pending events"}},
        {"the swing latch", [](RecordingHero& h) { h.m_swingLatchActor = ObjectRef(9u); }, 0.1f, {}},
        {"dead", [](RecordingHero& h) { h.changeState(&h.m_stateDeadSoul); }, 0.1f, {"dead pending events"}},
    };
    for (const Case& k : cases) {
        // Each row starts from a new hero, as several rows leave him dying, dead or with a latch
        // set.
        fresh();
        k.set(*m_hero);
        // A state change made by the row's setup may log too, so only what Update calls is
        // compared.
        m_hero->calls.clear();
        m_hero->Update(k.dt);
        EXPECT_EQ(branchCalls(), k.calls) << k.name;
        // The name is turned into a string because comparing two char pointers would compare
        // addresses. This row expects no logged branch, so its effect is read from the states.
        if (std::string(k.name) == "the swing latch") {
            // Entered, then left in the same frame: no swing actor resolves.
            EXPECT_EQ(m_hero->m_stateSwing.m_swingCount, 1u);
            EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateFalling);
        }
        if (k.dt == 0.f) {
            EXPECT_EQ(m_hero->m_instantKillRequest, 1u) << "kept for the next frame";
        }
    }
}

TEST_F(HeroFrameTest, ADeathRegionCountsUnlessDisabledOrMovingToAPoint) {
    EXPECT_FALSE(m_hero->isInDeadRegion());
    // A region of another type is added first, to show that the type decides and not the mere
    // presence of a region.
    m_hero->m_polylineRegions.push_back({ObjectRef(3u), StringID("Swim")});
    EXPECT_FALSE(m_hero->isInDeadRegion());
    m_hero->m_polylineRegions.push_back({ObjectRef(4u), Bor_PlayerControllerComponent::deathRegionType()});
    EXPECT_TRUE(m_hero->isInDeadRegion());
    m_hero->m_moveToPointActive = 1;
    EXPECT_FALSE(m_hero->isInDeadRegion());
    // Switched off again, so that the next answer depends on the disabled flag alone.
    m_hero->m_moveToPointActive = 0;
    m_hero->m_playerDisabled = 1;
    EXPECT_FALSE(m_hero->isInDeadRegion());
}

TEST_F(HeroFrameTest, TheInputIsClearedOnlyAfterAFrameThatRan) {
    m_actor->setPos(Vec3d(2.f, 3.f, 0.f));
    m_hero->m_inputJumpPressed = 1;
    m_hero->m_inputMoveX = 0.5f;
    // A step of zero stands for the pause. The press must outlive it, or a jump pressed while
    // paused would be lost.
    m_hero->Update(0.f);
    EXPECT_EQ(m_hero->m_inputJumpPressed, 1u);
    EXPECT_EQ(m_hero->m_inputMoveX, 0.5f);
    EXPECT_EQ(m_actor->getWorldInitialPos(), Vec3d(2.f, 3.f, 0.f)) << "a paused frame still moves the start";
    m_hero->Update(0.1f);
    EXPECT_EQ(m_hero->m_inputJumpPressed, 0u);
    EXPECT_EQ(m_hero->m_inputMoveX, 0.f);
    // Taken by the frame that ran, and kept in two dimensions: (2, 3, 0) becomes (2, 3).
    EXPECT_EQ(m_hero->m_previousPosition, Vec2d(2.f, 3.f));
}

TEST_F(HeroFrameTest, TheStateStepBuffersRequestsUnlessThePlayerIsDisabled) {
    m_hero->m_inputJumpPressed = 1;
    m_hero->updateStates(0.1f);
    // The full buffer time is expected, so the step that takes the request does not already
    // subtract its own 0.1 s.
    EXPECT_EQ(m_hero->m_jumpBufferTimer, m_tpl.m_jumpBufferTime);
    m_hero->m_inputAttackPressed = 1;
    m_hero->updateStates(0.1f);
    EXPECT_EQ(m_hero->m_hitBufferTimer, 0.f) << "no attack without its power-up";

    // Emptied by hand, so that a refill by the disabled player would be noticed.
    m_hero->m_jumpBufferTimer = 0.f;
    m_hero->m_playerDisabled = 1;
    m_hero->calls.clear();
    m_hero->updateStates(0.1f);
    EXPECT_EQ(m_hero->m_jumpBufferTimer, 0.f);
    EXPECT_TRUE(m_hero->calls.empty());
    // Dying still runs.
    m_hero->changeState(&m_hero->m_stateDeath);
    // The jump press from the start of the test is still set: the step is called directly, without
    // the input clearing that Update does, so the buffer fills again with no new press.
    m_hero->updateStates(0.1f);
    EXPECT_EQ(m_hero->m_jumpBufferTimer, m_tpl.m_jumpBufferTime);
}

TEST_F(HeroFrameTest, GivingUp) {
    struct Case {
        const char* name;
        u32 player;
        bool inDeadSoul;
        bool blocked;
        bool activationChanged;
        // Empty in all rows: a soul's final death is a change of state, seen below, and not a call
        // of triggerDeath or removeAllHealth.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"the main player may not", 0, false, false, false, {}},
        {"a dead soul dies for good (the soul's own death, not a new one)", 1, true, false, false, {}},
        {"blocked by the game", 1, true, true, false, {}},
        {"not on an activation frame", 1, true, false, true, {}},
        {"alone the hero stays", 1, false, false, false, {}},
    };
    for (const Case& k : cases) {
        // One hero serves all the rows, so each round sets the player, state, block, activation
        // flag and press anew.
        index(k.player);
        // The cast gives both arms of the conditional a common base pointer type; the two state
        // classes differ.
        m_hero->changeState(k.inDeadSoul ? static_cast<PlayerControllerState*>(&m_hero->m_stateDeadSoul)
                                         : &m_hero->m_stateIdle);
        m_game->setGiveUpBlocked(k.blocked ? 1 : 0);
        m_hero->m_activationChangedThisFrame = k.activationChanged ? 1 : 0;
        m_hero->m_inputGiveUpPressed = 1;
        m_hero->calls.clear();
        m_hero->updateStates(0.1f);
        std::vector<std::string> deaths;
        // Finding "death" at position 0 means the call starts with it. "dead pending events" does
        // not match, so the dead branch is not mistaken for a death.
        for (const std::string& c : m_hero->calls)
            if (c.rfind("death", 0) == 0 || c == "remove health")
                deaths.push_back(c);
        EXPECT_EQ(deaths, k.calls) << k.name;
        // True for the second row alone: player 1, in the dead soul, neither blocked nor on an
        // activation frame.
        const bool soulDied = k.inDeadSoul && !k.blocked && !k.activationChanged && k.player != 0;
        EXPECT_EQ(m_hero->getCurrentState() == &m_hero->m_stateDeath, soulDied) << k.name;
        if (soulDied) {
            EXPECT_TRUE(m_hero->m_stateDeath.m_finalDeath) << k.name;
        }
    }
}

TEST_F(HeroFrameTest, APendingBounceToLayerTakesOverAndDropsTheBounce) {
    // The flight goes on while its target is there.
    Actor target;
    // Placed 30 units away so that the flight is still under way after one step of 0.1 s.
    target.setPos(Vec3d(30.f, 0.f, 0.f));
    m_hero->m_stateBounceToLayer.setData(target.getRef(), Vec2d(0.f, 0.f), 0);
    m_hero->m_pendingBounceToLayer = 1;
    // An ordinary bounce is armed as well, to show that the bounce to layer wins and clears it.
    m_hero->m_bounceDir = Vec2d(1.f, 0.f);
    m_hero->m_bounceHurtLevel = 3;
    m_hero->updateStates(0.1f);
    EXPECT_EQ(m_hero->m_pendingBounceToLayer, 0u);
    EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateBounceToLayer);
    EXPECT_EQ(m_hero->m_bounceDir, Vec2d(0.f, 0.f));
    EXPECT_EQ(m_hero->m_bounceHurtLevel, 0u);
    // The step ends with the takeover: the usual swim attempt is not made.
    EXPECT_EQ(std::count(m_hero->calls.begin(), m_hero->calls.end(), "try swim"), 0);
    // The target lives on this test's stack while the hero lives until TearDown, so the flight is
    // left before the target goes.
    m_hero->changeState(&m_hero->m_stateIdle);
}

TEST_F(HeroFrameTest, TheSprintLatchSurvivesTwoTenthsOfTheClock) {
    m_hero->m_inputSprintPressed = 1;
    m_hero->m_inputMoveX = 1.f;
    m_hero->updateSprint();
    EXPECT_EQ(m_hero->m_sprintLatched, 1u);
    // Clears both the stick and the sprint press. The next update finds the stick released and
    // notes the time, but keeps the latch.
    m_hero->cleanListener(); // stick released
    m_hero->updateSprint();
    EXPECT_EQ(m_hero->m_sprintReleaseTime, 10.0);
    // As f64, 10.2 - 10.0 comes out just below 0.2, so rounding does not push this check over the
    // limit.
    m_clock.m_now = 10.2;
    m_hero->updateSprint();
    EXPECT_EQ(m_hero->m_sprintLatched, 1u) << "0.2 s is not more than 0.2 s";
    // 0.25 s after the release the limit is passed and the latch drops.
    m_clock.m_now = 10.25;
    m_hero->updateSprint();
    EXPECT_EQ(m_hero->m_sprintLatched, 0u);
}

TEST_F(HeroFrameTest, TheCrouchTimerGrowsToTheLandingCrouchTime) {
    m_hero->setCrouch(1);
    m_hero->setRolling(1);
    // Starts above zero so that the reset made while crouching can be seen.
    m_hero->m_crouchValueTimer = 0.2f;
    m_hero->updateCrouch(0.1f);
    EXPECT_EQ(m_hero->m_crouchValueTimer, 0.f) << "while crouching";
    // Rolling ends before up is pressed, so the step below tests standing up on its own.
    m_hero->setRolling(0);
    m_hero->m_moveDir = Bor_PlayerControllerComponent::MoveDir_Up;
    m_hero->updateCrouch(0.1f);
    EXPECT_EQ(m_hero->m_moveFlags & Bor_PlayerControllerComponent::MoveFlag_Crouching, 0u) << "up stands";
    EXPECT_FLOAT_EQ(m_hero->m_crouchValueTimer, 0.1f);
    // 0.1 plus 1.0 would make 1.1; the timer is held at the template's landing crouch time
    // instead.
    m_hero->updateCrouch(1.f);
    EXPECT_EQ(m_hero->m_crouchValueTimer, m_tpl.m_landingCrouchTime);
}

} // namespace

namespace {

// A state whose check always asks for another change.
class RestlessState : public PlayerControllerState {
public:
    PlayerControllerState* CreateNewObject() const override { return new RestlessState(); }
    // Answers yes but leaves the hero in this same state, so the step finds it again each time it
    // asks. The counter shows how often.
    bool checkStateChange(f32) override {
        ++checks;
        return true;
    }
    void update(f32) override { ++updates; }
    StringID getAnimAction() const override { return StringID("restless"); }
    int checks = 0;
    int updates = 0;
};

// The hero's state step stops a state machine that never settles after its
// 1000th answer, runs the state's update still, and reports it once per run.
TEST_F(HeroFrameTest, TheEndlessLoopGuardStopsTheStateStepAndReportsOnce) {
    // The flag that limits the report outlives a single test, so one set earlier would hide the
    // report expected here.
    PlayerControllerComponent::resetRunawayReport();
    RestlessState restless;
    restless.init(m_hero, nullptr, nullptr, nullptr);
    m_hero->changeState(&restless);
    m_hero->updateStates(0.1f);
    EXPECT_EQ(restless.checks, 1000);
    EXPECT_EQ(restless.updates, 1);
    m_hero->updateStates(0.1f);
    // The limit counts afresh in each step: 1000 more answers, not a stop at the first.
    EXPECT_EQ(restless.checks, 2000);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(m_adapter->m_titles.size(), 1u) << "reported once per run";
    EXPECT_EQ(m_adapter->m_titles[0], "Prevent Crash");
    // The restless state is a local, so the hero must leave it before this test returns.
    m_hero->changeState(&m_hero->m_stateIdle);
    // Lets a later test in the same run get its own report.
    PlayerControllerComponent::resetRunawayReport();
}

} // namespace
