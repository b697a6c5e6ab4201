// The hero's input: what Receive records and ignores, the listener's
// clearing, the count-down timers, the one-frame expiry flags, the idle
// timer and the acrobatic stages.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/actors/Actor.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/GameStartupManagers.h"

namespace {

using namespace ZOK;
namespace ids = Bor_PlayerInputIds;

// Builds one hero on a bare actor for each test. Members are destroyed in reverse order, so the
// actor goes before the template its hero was given and before the start-up managers; keep m_actor
// declared after both. m_hero is a plain pointer that the fixture does not delete.
class HeroInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_actor = std::make_unique<Actor>();
        m_hero = static_cast<Bor_PlayerControllerComponent*>(m_tpl.createComponent());
        m_hero->setTemplate(&m_tpl);
        m_actor->addComponent(m_hero);
        // Gives the hero player index 1. The tests send controller 1 for input that should count
        // and 0 for another player's.
        EventPlayerIndexChange index(1);
        m_hero->processPlayerIndexChange(&index);
    }

    // What start-up makes for the hero; it outlives the hero's actor.
    gametest::GameStartupManagers m_startup{gametest::GameStartupManagers::Hero, testsupport::StartupManagers::Physics};
    Bor_PlayerControllerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    Bor_PlayerControllerComponent* m_hero = nullptr;
};

TEST_F(HeroInputTest, ReceiveRecordsThisPlayersActionsOnly) {
    struct Case {
        const char* name;
        u32 controller;
        bool blocked;
        bool disabled;
        const char* action;
        f32 value;
        f32 moveX;
        u32 jump;
    };
    const Case cases[] = {
        {"an axis value is kept", 1, false, false, ids::ActionMoveX, -0.5f, -0.5f, 0},
        {"a button above 0 is held", 1, false, false, ids::ActionJump, 0.3f, 0.f, 1},
        {"a button at 0 is released", 1, false, false, ids::ActionJump, 0.f, 0.f, 0},
        {"a button below 0 is released", 1, false, false, ids::ActionJump, -1.f, 0.f, 0},
        {"another controller", 0, false, false, ids::ActionJump, 1.f, 0.f, 0},
        {"blocked input", 1, true, false, ids::ActionJump, 1.f, 0.f, 0},
        {"a disabled actor", 1, false, true, ids::ActionMoveX, 1.f, 0.f, 0},
        {"an unknown action", 1, false, false, "WAVE", 1.f, 0.f, 0},
    };
    for (const Case& k : cases) {
        // Rows share one hero. Without cleaning, the -0.5 of the first row would still be in
        // m_inputMoveX when the second row expects 0.
        m_hero->cleanListener();
        m_hero->m_inputBlocked = k.blocked ? 1 : 0;
        // The enabled state outlasts a row, so it is set both ways; otherwise the unknown action
        // would be tried on the actor disabled by the row before it.
        if (k.disabled)
            m_actor->disable();
        else
            m_actor->enable();
        m_hero->Receive(k.controller, k.value, StringID(k.action));
        EXPECT_EQ(m_hero->m_inputMoveX, k.moveX) << k.name;
        EXPECT_EQ(m_hero->m_inputJumpPressed, k.jump) << k.name;
    }
    m_actor->enable();
    m_hero->m_inputBlocked = 0;

    // Each button action reaches its own flag; cleaning clears them all.
    const struct {
        const char* action;
        u32 Bor_PlayerControllerComponent::*flag;
    } buttons[] = {
        {ids::ActionAttack, &Bor_PlayerControllerComponent::m_inputAttackPressed},
        {ids::ActionAttackHold, &Bor_PlayerControllerComponent::m_inputAttackHeld},
        {ids::ActionJump, &Bor_PlayerControllerComponent::m_inputJumpPressed},
        {ids::ActionJumpHold, &Bor_PlayerControllerComponent::m_inputJumpHeld},
        {ids::ActionWhirlwing, &Bor_PlayerControllerComponent::m_inputWhirlwingPressed},
        {ids::ActionWhirlwingHold, &Bor_PlayerControllerComponent::m_inputWhirlwingHeld},
        {ids::ActionSprintHold, &Bor_PlayerControllerComponent::m_inputSprintHeld},
        {ids::ActionGiveUp, &Bor_PlayerControllerComponent::m_inputGiveUpPressed},
        {ids::ActionSprint, &Bor_PlayerControllerComponent::m_inputSprintPressed},
    };
    for (const auto& b : buttons) {
        m_hero->cleanListener();
        m_hero->Receive(1, 1.f, StringID(b.action));
        // The flags of all the buttons are summed. With the button's own flag at 1 and a sum of 1
        // the others must be 0; a press stored in two flags would give 2.
        u32 set = 0;
        for (const auto& other : buttons)
            set += m_hero->*other.flag;
        EXPECT_EQ(m_hero->*b.flag, 1u) << b.action;
        EXPECT_EQ(set, 1u) << b.action;
    }
    // Nothing was cleaned since the last loop pass, so the sprint press, last in the table, is
    // still recorded when the axis value joins it. One cleanListener call must then clear both an
    // axis and a button.
    m_hero->Receive(1, 0.25f, StringID(ids::ActionMoveY));
    m_hero->cleanListener();
    EXPECT_EQ(m_hero->m_inputMoveY, 0.f);
    EXPECT_EQ(m_hero->m_inputSprintPressed, 0u);
}

TEST_F(HeroInputTest, TheCountDownsStopAtZeroAndTheDashTimeAt100) {
    Bor_PlayerControllerComponent& h = *m_hero;
    f32 Bor_PlayerControllerComponent::*const countDowns[] = {
        &Bor_PlayerControllerComponent::m_sprintTimer,         &Bor_PlayerControllerComponent::m_climbLockTimer,
        &Bor_PlayerControllerComponent::m_hangLockTimer,       &Bor_PlayerControllerComponent::m_jumpBufferTimer,
        &Bor_PlayerControllerComponent::m_lateJumpTimer,       &Bor_PlayerControllerComponent::m_hitBufferTimer,
        &Bor_PlayerControllerComponent::m_bounceHitDelayTimer, &Bor_PlayerControllerComponent::m_crouchLockTimer,
        &Bor_PlayerControllerComponent::m_bounceWaitTimer,     &Bor_PlayerControllerComponent::m_bounceRepeatTimer,
        &Bor_PlayerControllerComponent::m_uTurnTime,           &Bor_PlayerControllerComponent::m_crushCooldownTimer,
        &Bor_PlayerControllerComponent::m_wallSlideLockTimer,  &Bor_PlayerControllerComponent::m_immunityTimer,
        &Bor_PlayerControllerComponent::m_hitImmunityTimer,    &Bor_PlayerControllerComponent::m_pedestalLockTimer,
        &Bor_PlayerControllerComponent::m_swimBoostTimer,      &Bor_PlayerControllerComponent::m_wallJumpLockTimer,
    };
    for (auto t : countDowns)
        h.*t = 0.25f;
    // 0.25 less 0.1 leaves 0.15, compared with float tolerance. The next step of 0.5 is longer
    // than what is left, so plain subtraction would give -0.35; the exact check against 0 shows
    // the clamp.
    h.updateTimers(0.1f);
    for (auto t : countDowns)
        EXPECT_FLOAT_EQ(h.*t, 0.15f);
    h.updateTimers(0.5f);
    for (auto t : countDowns)
        EXPECT_EQ(h.*t, 0.f);
    EXPECT_FLOAT_EQ(h.m_timeSinceJump, 0.6f);

    // 0.2 outlasts the 0.1 step, so the dash hit is still running after the update and the 5
    // seconds must drop to 0 instead of growing to 5.1.
    h.m_dashHitTimer = 0.2f;
    h.m_timeSinceDashHit = 5.f;
    h.updateTimers(0.1f);
    EXPECT_EQ(h.m_timeSinceDashHit, 0.f) << "a running dash holds it at 0";
    h.m_dashHitTimer = 0.f;
    // With no dash hit running the time grows: 99.5 + 1 would be 100.5 and is held at 100. The
    // second step starts at the limit and must stay there.
    h.m_timeSinceDashHit = 99.5f;
    h.updateTimers(1.f);
    EXPECT_EQ(h.m_timeSinceDashHit, 100.f);
    h.updateTimers(1.f);
    EXPECT_EQ(h.m_timeSinceDashHit, 100.f);
}

TEST_F(HeroInputTest, TheExpiryFlagsLastTheFrameTheirTimerRunsOut) {
    Bor_PlayerControllerComponent& h = *m_hero;
    // The two timers end one update apart: steps of 0.1 take 0.15 to 0.05 and then to 0, while
    // 0.05 ends in the first step. A flag is back to 0 after the following update, so code that
    // wants the expiry has to read it in between.
    h.m_whirlwingExitTimer = 0.15f;
    h.m_airControlTimer = 0.05f;
    h.updateTimers(0.1f);
    EXPECT_EQ(h.m_whirlwingExitExpired, 0u);
    EXPECT_EQ(h.m_airControlExpired, 1u);
    EXPECT_EQ(h.m_airControlTimer, 0.f);
    h.updateTimers(0.1f);
    EXPECT_EQ(h.m_whirlwingExitExpired, 1u);
    EXPECT_EQ(h.m_airControlExpired, 0u);
    h.updateTimers(0.1f);
    EXPECT_EQ(h.m_whirlwingExitExpired, 0u);

    // The soft-collision recovery: 1 without a pending time, then the part
    // of the time gone.
    h.m_softCollisionRecoveryTime = 0.5f;
    h.updateTimers(0.1f);
    // The share is taken from the 0.5 set above, not from the 0.4 that would be left after this
    // step.
    EXPECT_FLOAT_EQ(h.m_softCollisionRecovery, 1.f - 0.5f / m_tpl.m_softCollisionTime);
    h.m_softCollisionRecoveryTime = 0.f;
    h.updateTimers(0.1f);
    EXPECT_EQ(h.m_softCollisionRecovery, 1.f);
}

TEST_F(HeroInputTest, TheIdleTimerRestartsOnAnyActivity) {
    struct Case {
        const char* name;
        void (*set)(Bor_PlayerControllerComponent&);
        // Second argument of updateIdleTimer: the raw axes count as activity when it is 1.
        int raw;
        bool active;
    };
    const Case cases[] = {
        {"nothing", [](Bor_PlayerControllerComponent&) {}, 0, false},
        {"a buffered hit", [](Bor_PlayerControllerComponent& c) { c.m_hitBufferTimer = 0.1f; }, 0, true},
        {"a buffered hit held back by the bounce delay",
         [](Bor_PlayerControllerComponent& c) {
             // The buffered hit alone would reset the timer, as in the row above; a running bounce
             // delay must cancel that.
             c.m_hitBufferTimer = 0.1f;
             c.m_bounceHitDelayTimer = 0.1f;
         },
         0, false},
        {"a buffered jump", [](Bor_PlayerControllerComponent& c) { c.m_jumpBufferTimer = 0.1f; }, 0, true},
        {"sprinting",
         [](Bor_PlayerControllerComponent& c) { c.m_moveFlags = Bor_PlayerControllerComponent::MoveFlag_Sprinting; }, 0,
         true},
        {"raw axes with raw input", [](Bor_PlayerControllerComponent& c) { c.m_inputMoveX = 0.5f; }, 1, true},
        {"raw axes without it", [](Bor_PlayerControllerComponent& c) { c.m_inputMoveX = 0.5f; }, 0, false},
        {"the analog vector",
         [](Bor_PlayerControllerComponent& c) { c.m_analogMoveData.m_appliedVector = Vec2d(0.f, 1.f); }, 0, true},
    };
    for (const Case& k : cases) {
        // A new hero for each row keeps the fields set by one row out of the next. It has a
        // template but no actor, so updateIdleTimer has to work without one. An idle row grows
        // from 1 to 1.25, which is exact in binary and needs no tolerance.
        Bor_PlayerControllerComponent fresh;
        fresh.setTemplate(&m_tpl);
        fresh.m_idleTimer = 1.f;
        k.set(fresh);
        fresh.updateIdleTimer(0.25f, k.raw);
        EXPECT_EQ(fresh.m_idleTimer, k.active ? 0.f : 1.25f) << k.name;
    }
}

TEST_F(HeroInputTest, TheAcrobaticStageIsFrozenWhileJumping) {
    Bor_PlayerControllerComponent& h = *m_hero;
    h.addAccrobaticStage();
    h.addAccrobaticStage();
    EXPECT_EQ(h.m_acrobaticStageCount, 2u);
    EXPECT_EQ(h.m_acrobaticStageTimer, m_tpl.m_acrobaticStageTime);
    h.m_stateJump.init(&h, nullptr, nullptr, nullptr);
    // A rolling jump is acrobatic: it adds its stage.
    h.m_moveFlags |= Bor_PlayerControllerComponent::MoveFlag_Rolling;
    // The rolling flag has to be set before the state changes, because entering the jump is what
    // adds the stage and takes the count from 2 to 3.
    h.changeState(&h.m_stateJump);
    EXPECT_EQ(h.m_acrobaticStageCount, 3u);
    h.m_moveFlags &= ~Bor_PlayerControllerComponent::MoveFlag_Rolling;
    // One second is enough to run this timer out, as the last update of the test shows, so an
    // unchanged timer here proves the freeze.
    h.updateAccrobaticStage(1.f);
    EXPECT_EQ(h.m_acrobaticStageTimer, m_tpl.m_acrobaticStageTime) << "frozen in the jump state";
    h.changeState(&h.m_stateIdle);
    h.m_uTurning = 1;
    h.updateAccrobaticStage(1.f);
    EXPECT_EQ(h.m_acrobaticStageCount, 3u) << "frozen while turning";
    h.m_uTurning = 0;
    // Nothing holds the stages now. When the timer runs out all 3 go at once, not one for each
    // period.
    h.updateAccrobaticStage(1.f);
    EXPECT_EQ(h.m_acrobaticStageTimer, 0.f);
    EXPECT_EQ(h.m_acrobaticStageCount, 0u);
}

} // namespace
