// The id-keyed state machine: changes and their validation, next-on-finish,
// the bounded loops and the animation layer's restart rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/AnimatedComponent.h"
#include "game/shooter/BasicStateMachine.h"

namespace {

using namespace ZOK;

// Notes every call with the id current at the time; answers what the test
// sets.
class RecImplement : public WithAnimStateImplement {
public:
    // Both implements write to the same log, so their calls appear in one sequence; the tag tells
    // them apart.
    explicit RecImplement(std::vector<std::string>* log, const char* tag) : m_log(log), m_tag(tag) {}
    void onEnter() override { note("enter"); }
    void onExit() override { note("exit"); }
    // Bouncing comes first, then refusal, then redirection. With every setting at NoState a real
    // id is returned unchanged, which accepts the change.
    u32 onValidateStateChange(u32 current, u32 requested) override {
        note("validate " + std::to_string(requested));
        // Never returns the id it was given: with A = 1 and B = 2, a request for 1 answers 2 and a
        // request for 2 answers 1, so no answer is ever stable.
        if (m_bounce)
            return requested == m_bounceA ? m_bounceB : m_bounceA;
        return requested == m_refuse ? BasicState::NoState : (requested == m_redirectFrom ? m_redirectTo : requested);
    }
    void changeStateCheck(f32) override {
        note("check");
        // The test against the current id matters: a change to the current id is a full change, so
        // without it the implement would re-enter its own state at every check.
        if (m_checkTo != BasicState::NoState && m_machine->getCurStateId() != m_checkTo)
            m_machine->changeState(m_checkTo);
    }
    void update(f32) override { note("update"); }
    u32 onEvaluateNextStateConditions(u32 id) override { return id == m_questionId ? m_answer : BasicState::NoState; }
    void changeStateCheckAnimFinished() override { note("animFinished"); }

    void note(const std::string& what) {
        // The id is read when the call arrives, so "a exit @1" shows which state was current at
        // that moment; the order tests rely on it.
        m_log->push_back(std::string(m_tag) + " " + what + " @" + std::to_string(m_machine->getCurStateId()));
    }

    std::vector<std::string>* m_log;
    const char* m_tag;
    u32 m_refuse = BasicState::NoState;
    u32 m_redirectFrom = BasicState::NoState, m_redirectTo = BasicState::NoState;
    u32 m_checkTo = BasicState::NoState;
    u32 m_questionId = BasicState::NoState, m_answer = BasicState::NoState;
    bool m_bounce = false;
    u32 m_bounceA = 0, m_bounceB = 0;
};

class BasicStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Six slots but only four records: ids 4 and 5 stay empty, which lets the tests tell an
        // empty slot from an id past the end.
        m_machine.setStateCount(6);
        m_a = new RecImplement(&m_log, "a");
        m_b = new RecImplement(&m_log, "b");
        // One implement serves states 0 and 1, so a change between them runs exit and enter on the
        // same object. State 3 has none.
        m_machine.addState(0, StringID("S0"), m_a);
        m_machine.addState(1, StringID("S1"), m_a);
        m_machine.addState(2, StringID("S2"), m_b);
        m_machine.addState(3, StringID("S3"), nullptr);
    }
    WithAnimState* state(u32 id) { return DynamicCast<WithAnimState>(m_machine.getState(id)); }

    std::vector<std::string> m_log;
    PlayerStateMachine m_machine;
    RecImplement* m_a = nullptr; // owned by the machine
    RecImplement* m_b = nullptr;
};

TEST_F(BasicStateMachineTest, RecordsAndImplementsAreKeptOnceAndOwned) {
    // Two, although three records were added with an implement: the shared one is listed once,
    // which matters as the machine owns it.
    EXPECT_EQ(m_machine.getImplements().size(), 2u);
    EXPECT_EQ(m_a->getStateMachine(), &m_machine);
    ASSERT_NE(state(0), nullptr);
    EXPECT_EQ(state(0)->m_owned, 1u);
    EXPECT_EQ(state(0)->m_machine, &m_machine);
    EXPECT_TRUE(state(0)->IsClassCRC(BasicState::GetClassCRCStatic()));
    EXPECT_FALSE(WithAnimState::IsClassCRCStatic(BasicStateMachine::GetClassCRCStatic()));
    // Id 4 is inside the count but has no record, 40 is past the count; both give null.
    EXPECT_EQ(m_machine.getState(4), nullptr);
    EXPECT_EQ(m_machine.getState(40), nullptr);
    EXPECT_TRUE(m_machine.IsClassCRC(BasicStateMachine::GetClassCRCStatic()));
    EXPECT_TRUE(PlayerStateImplement().IsClassCRC(BasicStateImplement::GetClassCRCStatic()));
}

TEST_F(BasicStateMachineTest, ChangingToTheCurrentIdIsAFullChange) {
    ASSERT_TRUE(m_machine.changeState(1));
    // Set by hand so that the check below proves that entering again resets the record, even when
    // it is the same one.
    state(1)->m_finished = 1;
    m_log.clear();
    ASSERT_TRUE(m_machine.changeState(1));
    // exit runs while the old state is current, enter once the new one is.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a validate 1 @1", "a exit @1", "a enter @1"}));
    EXPECT_EQ(m_machine.getPrevStateId(), 1u);
    EXPECT_EQ(state(1)->m_finished, 0u);
    EXPECT_EQ(m_machine.getTimeInState(), 0.f);
    EXPECT_EQ(m_machine.getPendingStateId(), BasicState::NoState);
    EXPECT_TRUE(m_machine.hasChangedThisFrame());
}

TEST_F(BasicStateMachineTest, RefusedOrMissingIdsLeaveTheMachineAsItWas) {
    ASSERT_TRUE(m_machine.changeState(0));
    // Set on b because the implement of the requested state validates the change, not that of the
    // current state, which is a here.
    m_b->m_refuse = 2;
    EXPECT_FALSE(m_machine.changeState(2));
    // Asked again to show that the first refusal left nothing behind that changes the answer.
    EXPECT_FALSE(m_machine.changeState(2));
    EXPECT_FALSE(m_machine.changeState(4));
    EXPECT_FALSE(m_machine.changeState(99));
    EXPECT_EQ(m_machine.getCurStateId(), 0u);
    EXPECT_EQ(m_machine.getPendingStateId(), BasicState::NoState);
    // A state without an implement is entered and does nothing.
    EXPECT_TRUE(m_machine.changeState(3));
    EXPECT_EQ(m_machine.getCurImplement(), nullptr);
    // No expectation follows: the update only has to get through without an implement to call.
    m_machine.update(0.1f);
}

TEST_F(BasicStateMachineTest, AValidatorRedirectsAndTheLastStableAnswerIsEntered) {
    ASSERT_TRUE(m_machine.changeState(0));
    // The first pass asks a about 1 and gets 2, the second asks b about 2 and gets 2 again; an
    // answer equal to the question ends the passes.
    m_a->m_redirectFrom = 1;
    m_a->m_redirectTo = 2; // 2's own validator keeps 2
    ASSERT_TRUE(m_machine.changeState(1));
    EXPECT_EQ(m_machine.getCurStateId(), 2u);
    EXPECT_EQ(m_machine.getCurImplement(), m_b);
}

TEST_F(BasicStateMachineTest, TwoBouncingValidatorsStopAfterAHundredPasses) {
    ASSERT_TRUE(m_machine.changeState(3));
    // Both must bounce, as each pass asks the implement of the last answer: odd passes ask a about
    // 1 and get 2, even passes ask b about 2 and get 1.
    m_a->m_bounce = m_b->m_bounce = true;
    m_a->m_bounceA = m_b->m_bounceA = 1;
    m_a->m_bounceB = m_b->m_bounceB = 2;
    m_log.clear();
    ASSERT_TRUE(m_machine.changeState(1));
    int validations = 0;
    for (const std::string& l : m_log)
        validations += l.find("validate") != std::string::npos ? 1 : 0;
    // Without the bound this change would never return.
    EXPECT_EQ(validations, 100);
    // The 100th pass looked up id 2 (its answer: 1): record 2 is entered
    // under the last answer.
    EXPECT_EQ(m_machine.getCurState(), m_machine.getState(2));
    EXPECT_EQ(m_machine.getCurStateId(), 1u);
}

TEST_F(BasicStateMachineTest, CheckLoopsAreBoundedAndFinishedStatesMoveOnAtTheNextUpdate) {
    ASSERT_TRUE(m_machine.changeState(0));
    state(0)->m_nextStateOnFinish = 2;
    // This only marks the state; the update below reads the mark and follows m_nextStateOnFinish.
    m_machine.setCurStateFinished();
    EXPECT_EQ(m_machine.getCurStateId(), 0u) << "nothing before the update";
    m_log.clear();
    m_machine.update(0.1f);
    ASSERT_GE(m_log.size(), 3u);
    // The old implement hears of the finish while its state is still current, ahead of the move to
    // 2.
    EXPECT_EQ(m_log[0], "a animFinished @0");
    EXPECT_EQ(m_machine.getCurStateId(), 2u);
    // The update made a change itself, yet the flag is already clear when it returns.
    EXPECT_FALSE(m_machine.hasChangedThisFrame());
    // Two implements sending each other away: 100 checks in the frame.
    m_a->m_checkTo = 2;
    // State 2 is current, so b asks for 0, then a asks for 2, and so on. Each check causes a
    // change that calls for another check, so only the bound ends the update.
    m_b->m_checkTo = 0;
    m_log.clear();
    m_machine.update(0.1f);
    int checks = 0;
    for (const std::string& l : m_log)
        checks += l.find("check") != std::string::npos ? 1 : 0;
    EXPECT_EQ(checks, 100);
}

TEST_F(BasicStateMachineTest, QuestionsOnlyAskUnlessApplied) {
    ASSERT_TRUE(m_machine.changeState(0));
    m_a->m_questionId = 1;
    m_a->m_answer = 2;
    // The first argument is the state asked about, which need not be the current one: here 1 is
    // asked about while 0 is current. The second says whether to apply the answer.
    EXPECT_EQ(m_machine.evaluateNextStateConditions(1, 0), 2u);
    EXPECT_EQ(m_machine.getCurStateId(), 0u);
    EXPECT_EQ(m_machine.evaluateNextStateConditions(3, 1), BasicState::NoState) << "no implement";
    EXPECT_EQ(m_machine.evaluateNextStateConditions(1, 1), 2u);
    EXPECT_EQ(m_machine.getCurStateId(), 2u);
    // The lower bound itself counts as inside; 17 is one past the upper bound.
    EXPECT_TRUE(BasicStateMachine::isStateInGroupRange(7, 7, 16));
    EXPECT_FALSE(BasicStateMachine::isStateInGroupRange(17, 7, 16));
}

// The same-animation rule: a state that keeps its predecessor's animation
// running unless a change already happened in the frame or a restart was
// asked.
TEST(BasicStateMachineAnimTest, TheSameAnimationKeepsRunningOnlyOnAFirstChangeWithoutRestart) {
    struct Row {
        const char* name;
        bool restartSame;
        bool sameAnim;
        bool earlierChange;
        bool restartCall;
        bool expectRestart;
    } rows[] = {
        {"same animation, flag clear", false, true, false, false, false},
        {"same animation, flag set", true, true, false, false, true},
        {"another animation", false, false, false, false, true},
        {"a change earlier in the frame", false, true, true, false, true},
        {"changeStateRestartAnim", false, true, false, true, true},
    };
    for (const Row& row : rows) {
        // Declared before the machine that keeps its address, so it is destroyed after it.
        AnimatedComponent anim;
        PlayerStateMachine machine;
        machine.setAnimComponent(&anim);
        machine.setStateCount(3);
        machine.addState(0, StringID("A"), nullptr);
        machine.addState(1, StringID("B"), nullptr);
        machine.addState(2, StringID("C"), nullptr);
        auto* a = DynamicCast<WithAnimState>(machine.getState(0));
        auto* b = DynamicCast<WithAnimState>(machine.getState(1));
        auto* c = DynamicCast<WithAnimState>(machine.getState(2));
        // A and C share an animation, so whichever state came first, the row's sameAnim alone
        // decides whether B's differs from its predecessor's.
        a->m_animation = StringID("RUN");
        c->m_animation = StringID("RUN");
        b->m_animation = StringID(row.sameAnim ? "RUN" : "JUMP");
        b->m_restartSameAnim = row.restartSame;
        // With an earlier change the path is 2, then 0, then 1 with no update between, so the
        // changed flag is still set when 1 is entered. Otherwise the update clears it first.
        ASSERT_TRUE(machine.changeState(row.earlierChange ? 2 : 0));
        if (row.earlierChange)
            ASSERT_TRUE(machine.changeState(0));
        else
            machine.update(0.f); // ends the frame of the first change
        const bool done = row.restartCall ? machine.changeStateRestartAnim(1) : machine.changeState(1);
        ASSERT_TRUE(done) << row.name;
        // The change only records the request on the new state; playing it is left to the update
        // below.
        EXPECT_EQ(b->m_requestedAnimation, b->m_animation) << row.name;
        EXPECT_EQ(b->m_restartRequest, row.expectRestart) << row.name;
        // The restart asked for by changeStateRestartAnim holds for that one change and must not
        // carry over to the next.
        EXPECT_FALSE(machine.isRestartRequested()) << row.name;
        // The next pass starts the request: the playing animation follows.
        machine.update(0.f);
        EXPECT_EQ(b->m_playingAnimation, b->m_animation) << row.name;
        EXPECT_FALSE(b->m_restartRequest) << row.name;
    }
}

TEST(BasicStateMachineAnimTest, AnEndMarkerEndsOnlyTheStatesThatAskForIt) {
    AnimatedComponent anim;
    PlayerStateMachine machine;
    machine.setAnimComponent(&anim);
    machine.setStateCount(2);
    machine.addState(0, StringID("A"), nullptr);
    machine.addState(1, StringID("B"), nullptr);
    auto* a = DynamicCast<WithAnimState>(machine.getState(0));
    auto* b = DynamicCast<WithAnimState>(machine.getState(1));
    // Switched off on both states so that the marker is the only thing left that can finish one.
    a->m_finishOnAnimEnd = b->m_finishOnAnimEnd = false;
    a->m_finishOnEndMarker = true;
    a->m_nextStateOnFinish = 1;
    // B goes first as the counterexample: it didn't ask for the marker, so a reached marker leaves
    // it unfinished.
    ASSERT_TRUE(machine.changeState(1));
    machine.setEndMarkerReached(true);
    machine.update(0.1f);
    EXPECT_EQ(b->m_finished, 0u);
    ASSERT_TRUE(machine.changeState(0));
    EXPECT_FALSE(machine.isEndMarkerReached()) << "every change clears the marker";
    // Needed again, since entering state 0 has just cleared the marker.
    machine.setEndMarkerReached(true);
    // One update does both steps: the marker finishes state 0, and the same pass moves on to 1.
    machine.update(0.1f);
    EXPECT_EQ(machine.getCurStateId(), 1u) << "finished by the marker, then on to its next state";
}

} // namespace
