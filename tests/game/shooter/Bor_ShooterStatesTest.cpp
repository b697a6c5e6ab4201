// The shooter player's normal, vacuum, spit and attack states: which state
// an action leads to from a given stack and cool-down, the vacuum's stop and
// its timed states, the base shot's restart and the outline with durations
// of 0.
#include "game/shooter/Bor_ShooterControllerComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/shooter/ShooterTestSupport.h"

namespace shooterstatestest {
namespace {

using namespace ZOK;
using C = Bor_ShooterControllerComponent;

// The tests count time in updates of this length: 0.25 s is 15 of them.
constexpr f32 Dt = 1.f / 60.f;
constexpr u32 VacuumA = 0xC081A149u;
constexpr u32 VacuumB = 0x55EAB3CBu;
constexpr u32 Primary = 0xD99FC56Cu;

class ShooterStatesTest : public shootertest::VacuumFixture {
protected:
    void TearDown() override {
        m_controller = nullptr;
        VacuumFixture::TearDown();
    }
    // Puts the mover at the origin and adds the component built from m_ctlTpl. A test that changes
    // the template does so before this call, and makes the call before press, enter or step, which
    // use m_controller unchecked.
    C* controller() {
        mover(Vec2d(0.f, 0.f));
        m_controller = zoktest::addLoadedComponent<C>(*m_moverActor, m_ctlTpl);
        return m_controller;
    }
    // An action lasts for one step, because step clears the listener after its update. To hold a
    // button, a test presses it again before each step.
    void press(u32 action) { m_controller->Receive(m_controller->getPlayerIndex(), 1.f, StringID(action)); }
    // A failed assertion returns from this helper, not from the test, which then goes on. It
    // checks that the change was accepted, not which state came of it: a redirected request passes
    // too.
    void enter(u32 id) { ASSERT_TRUE(m_controller->getStateMachine().changeState(id)); }
    // One machine update; the actions are released after it, as the
    // controller's frame does.
    void step(f32 dt = Dt) {
        m_controller->getStateMachine().update(dt);
        m_controller->cleanListener();
    }
    u32 state() const { return m_controller->getStateId(); }
    // One unit on the stack.
    void stackOne() {
        // The entry is pushed directly, so no pull or swallow has to run first. The actor is
        // parked far from the mover at the origin and disabled by hand, since no swallow does it
        // here.
        Actor* parked = vacuumable(Vec2d(50.f, 50.f), sized(1));
        parked->disable();
        VacuumSkill::StackEntry entry;
        m_controller->getVacuumSkill().pushEntryForTest(entry, parked);
    }

    Bor_ShooterControllerComponent_Template m_ctlTpl;
    C* m_controller = nullptr;
};

// An action of 0 marks an unused place. The two actions are pressed in the same frame, so a row
// can ask which one wins.
struct ChoiceRow {
    const char* what;
    u32 actions[2];
    bool stacked;
    f32 coolDown;
    u32 expected;
};

TEST_F(ShooterStatesTest, FromNormalFlightAnActionLeadsByTheStackAndTheCoolDown) {
    // The rows with a swallowed actor come last: the stack is filled once.
    const ChoiceRow rows[] = {
        {"vacuum in the cool-down", {VacuumA, 0}, false, 1.f, C::STATE_NORMAL_CANTVACCUM},
        {"the second vacuum action in the cool-down", {VacuumB, 0}, false, 1.f, C::STATE_NORMAL},
        {"vacuum", {VacuumA, 0}, false, 0.f, C::STATE_VACCUM_START},
        {"the second vacuum action", {VacuumB, 0}, false, 0.f, C::STATE_VACCUM_START},
        {"attack over vacuum, nothing to shoot: the punch", {VacuumA, Primary}, false, 0.f, C::STATE_ATTACK_START},
        {"nothing pressed", {0, 0}, false, 0.f, C::STATE_NORMAL},
        {"vacuum with a full stack", {VacuumA, 0}, true, 0.f, C::STATE_NORMAL_CANTVACCUM},
        {"the second vacuum action with a full stack", {VacuumB, 0}, true, 0.f, C::STATE_NORMAL},
        {"attack with a swallowed actor: the spit", {Primary, 0}, true, 0.f, C::STATE_SPIT_START},
    };
    // One entry is enough to make the stack full, so the single stackOne call below turns the
    // later rows into the full case.
    m_ctlTpl.m_vacuum.m_fullThreshold = 1;
    C* c = controller();
    bool stacked = false;
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.stacked && !stacked) {
            stackOne();
            stacked = true;
        }
        // Each row starts again from normal flight, as the row before may have left another state.
        // The cool-down is set after the change, so entering the state cannot disturb the row's
        // value.
        enter(C::STATE_NORMAL);
        c->setVacuumCoolDown(row.coolDown);
        for (u32 action : row.actions)
            if (action)
                press(action);
        step();
        EXPECT_EQ(state(), row.expected);
    }
}

TEST_F(ShooterStatesTest, TheCantVacuumStateReturnsToNormalFlightAtItsEnd) {
    controller();
    enter(C::STATE_NORMAL_CANTVACCUM);
    // The end of the state is forced here instead of being waited for; the update after it makes
    // the transition.
    m_controller->getStateMachine().setCurStateFinished();
    step();
    EXPECT_EQ(state(), u32(C::STATE_NORMAL));
}

TEST_F(ShooterStatesTest, ReleaseToStopEndsTheStartAndOnlyTheFirstActionKeepsTheLoop) {
    m_ctlTpl.m_releaseToStop = 1;
    C* c = controller();
    enter(C::STATE_NORMAL);
    press(VacuumA);
    step();
    ASSERT_EQ(state(), u32(C::STATE_VACCUM_START));
    EXPECT_EQ(c->getVacuumSkill().isVacuumOn(), 1);
    // Released during the start: stopped, not full, so from the start.
    step();
    EXPECT_EQ(state(), u32(C::STATE_VACCUM_FINISHED_FROM_START));
    // Nothing being pulled: back to normal flight once the outline is shut.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(state(), u32(C::STATE_NORMAL));
    EXPECT_EQ(c->getVacuumSkill().isVacuumOn(), 0);
    // The loop sets the cool-down: the second action alone lets go.
    enter(C::STATE_NORMAL);
    // The loop is entered directly, without the start, and entering it is enough to set the
    // cool-down.
    enter(C::STATE_VACCUM_LOOP);
    EXPECT_EQ(c->getVacuumCoolDown(), m_ctlTpl.m_vacuum.m_coolDownTime);
    press(VacuumA);
    step();
    EXPECT_EQ(state(), u32(C::STATE_VACCUM_LOOP));
    press(VacuumB);
    step();
    // The stop from the loop also ends in the state named for the start, because the stack is not
    // full.
    EXPECT_EQ(state(), u32(C::STATE_VACCUM_FINISHED_FROM_START));
}

TEST_F(ShooterStatesTest, AStopRequestFromOutsideTheVacuumGroupIsNotRedirected) {
    controller();
    enter(C::STATE_NORMAL);
    // A stop from the start or the loop becomes the from-start state when the stack is not full.
    // Coming from normal flight, the same request is left as it is.
    enter(C::STATE_VACCUM_FINISHED);
    EXPECT_EQ(state(), u32(C::STATE_VACCUM_FINISHED));
}

TEST_F(ShooterStatesTest, TheStartEndsAfterTheOpeningTimeWithoutAMarker) {
    m_ctlTpl.m_vacuum.m_openingTime = 0.25f;
    C* c = controller();
    enter(C::STATE_NORMAL);
    press(VacuumA);
    step();
    ASSERT_EQ(state(), u32(C::STATE_VACCUM_START));
    // The update that entered the start already counted, so 13 more make 14 of the 15 that 0.25 s
    // needs. The scale is then 14 / 15, about 0.933. The three further updates below pass the end
    // with room for rounding.
    for (int i = 0; i < 13; ++i) {
        press(VacuumA);
        step();
    }
    EXPECT_EQ(state(), u32(C::STATE_VACCUM_START)) << "0.25 s not yet over";
    EXPECT_NEAR(c->getVacuumSkill().getOutlineScale(), 14.f * Dt / 0.25f, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        press(VacuumA);
        step();
    }
    EXPECT_EQ(state(), u32(C::STATE_VACCUM_LOOP));
    EXPECT_EQ(c->getVacuumSkill().getOutlineScale(), 1.f);
}

TEST_F(ShooterStatesTest, TheStopFromTheStartWaitsForTheAspirationList) {
    m_ctlTpl.m_releaseToStop = 1;
    m_ctlTpl.m_vacuum.m_closingTime = 0.05f;
    // The pull lasts far longer than the 30 updates below, which are half a second, while the
    // outline needs about three updates to shut. The list alone can then hold the state.
    m_ctlTpl.m_vacuum.m_aspirationTime = 100.f;
    C* c = controller();
    enter(C::STATE_NORMAL);
    enter(C::STATE_VACCUM_LOOP);
    Actor* a = vacuumable(Vec2d(2.f, 0.f), sized(1));
    Bor_EventShooterVacuumed ask;
    ask.setSender(a->getRef());
    m_moverActor->onEvent(&ask);
    ASSERT_EQ(c->getVacuumSkill().getAspirationList().size(), 1u);
    press(VacuumB);
    step();
    ASSERT_EQ(state(), u32(C::STATE_VACCUM_FINISHED_FROM_START));
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_EQ(state(), u32(C::STATE_VACCUM_FINISHED_FROM_START)) << "an actor is still being pulled";
    // The state has finished its own part and still stays: being finished is not enough to leave
    // while the list has an actor.
    EXPECT_EQ(m_controller->getStateMachine().getCurState()->m_finished, 1u);
}

TEST_F(ShooterStatesTest, OutlineDurationsOfZeroOpenAtOnceAndShutAtOnce) {
    m_ctlTpl.m_releaseToStop = 1;
    m_ctlTpl.m_vacuum.m_openingTime = 0.f;
    // The scale is elapsed time over duration, so a duration of 0 could give 0 / 0. The NaN checks
    // below catch that case by name.
    m_ctlTpl.m_vacuum.m_closingTime = 0.f;
    C* c = controller();
    enter(C::STATE_NORMAL);
    press(VacuumA);
    step();
    press(VacuumA);
    step();
    const f32 open = c->getVacuumSkill().getOutlineScale();
    EXPECT_FALSE(std::isnan(open));
    EXPECT_EQ(open, 1.f);
    step(); // released: the stop
    const f32 shut = c->getVacuumSkill().getOutlineScale();
    EXPECT_FALSE(std::isnan(shut));
    EXPECT_EQ(shut, 0.f);
}

TEST_F(ShooterStatesTest, TheBaseShotRestartReturnsInTheSameUpdate) {
    C* c = controller();
    enter(C::STATE_NORMAL);
    enter(C::STATE_SPIT_BASESHOOT);
    step(); // the frame that entered it
    // The window is opened by hand. It is set after the first step, since an action is not taken
    // in the frame that entered the shot.
    c->setMarkerFlags(C::Marker_ReshootWindow);
    press(Primary);
    step();
    EXPECT_EQ(state(), u32(C::STATE_SPIT_BASESHOOT));
    // The update goes through the restart state and back, so the current state looks unchanged.
    // The previous state is what proves the restart, and the cleared flag means another restart
    // needs a new window.
    EXPECT_EQ(c->getStateMachine().getPrevStateId(), u32(C::STATE_SPIT_BASESHOOT_RESTART));
    EXPECT_EQ(c->getMarkerFlags() & C::Marker_ReshootWindow, 0u);
}

TEST_F(ShooterStatesTest, ASpitRequestWithNothingSwallowedIsTheBaseShot) {
    C* c = controller();
    enter(C::STATE_NORMAL);
    // The change succeeds but lands in the base shot, because the stack is empty. The same request
    // is kept once stackOne has supplied an actor.
    enter(C::STATE_SPIT_START);
    EXPECT_EQ(state(), u32(C::STATE_SPIT_BASESHOOT));
    stackOne();
    enter(C::STATE_NORMAL);
    enter(C::STATE_SPIT_START);
    EXPECT_EQ(state(), u32(C::STATE_SPIT_START));
    // The spit's end spits the stack's actor out.
    enter(C::STATE_SPIT_END);
    EXPECT_FALSE(c->hasAmmo());
}

TEST_F(ShooterStatesTest, ThePunchLocksMovementAndAComboInTheReshootWindowAlternates) {
    C* c = controller();
    enter(C::STATE_NORMAL);
    enter(C::STATE_ATTACK_START);
    EXPECT_EQ(c->getMarkerFlags(), u32(C::Marker_MovementLocked));
    step(); // the punch was entered this frame: nothing yet
    c->setMarkerFlags(C::Marker_ReshootWindow);
    press(Primary);
    step();
    EXPECT_EQ(state(), u32(C::STATE_ATTACK_COMBO));
    c->setMarkerFlags(C::Marker_ReshootWindow);
    // The combo was entered inside an update, so the next one already takes the action. The punch
    // above was entered from outside and needed an idle step first.
    press(Primary);
    step();
    EXPECT_EQ(state(), u32(C::STATE_ATTACK_START));
}

} // namespace
} // namespace shooterstatestest
