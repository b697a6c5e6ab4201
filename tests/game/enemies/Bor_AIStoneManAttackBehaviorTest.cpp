// The stone man's throwing cycle, as steps over frames: taking a boulder,
// holding, winding up and throwing on a trigger or a launch command, a
// request outside the hold served at the next one, an index outside the
// launches ignored, sleeping and waking on EventActivate, even mid-throw;
// and the template's record with its list of launches.
#include <gtest/gtest.h>

#include <string>

#include "support/Bytes.h"
#include "tests/game/enemies/StoneManTestSupport.h"

namespace {

using namespace ZOK;
using namespace stonemantest;
using State = Bor_AIStoneManAttackBehavior::State;

// Drives a stone man's throwing behavior by hand: the tests send triggers, commands and
// activations, call onActionFinished() where an action would end, run frames with step(), then
// read back the state, the boulder and the pending launch. Requests are served from the hold,
// State_Idle; one that comes in another state is remembered until a frame finds the stone man
// holding. Activation picks the first state, so some tests deactivate and reactivate the same
// behavior. The last test writes and reads the template, then checks what the behavior takes from
// it.
class StoneManAttackTest : public StoneManFixture {};

TEST_F(StoneManAttackTest, TheCycleServesTriggersAndCommandsAtTheHold) {
    ASSERT_NE(stoneMan(), nullptr);
    Bor_AIStoneManAttackBehavior* b = thrower();
    ASSERT_NE(b, nullptr);
    // Two launches make 0 and 1 the valid indices, so index 2 in the steps below is the first one
    // out of range.
    ASSERT_EQ(b->getLaunchActionCount(), 2u);
    ASSERT_EQ(m_stoneMan->getCurrentBehavior(), static_cast<AIBehavior*>(b));
    enum Do { Frame, Finish, Trigger, Launch };
    struct Step {
        const char* what;
        Do act;
        u32 index;
        State state;
        // Stays 1 through the wind-up and falls to 0 as the launch state begins.
        i32 hasBoulder;
        bool pending;
        i32 launchAction; // -1: none expected
    };
    // The rows are one run on the same behavior: each starts where the one before it ended, so
    // none can be moved or dropped alone. The pending column follows a waiting request: a trigger
    // during the wind-up sets it, it lasts through the throw and the new boulder, and the first
    // frame in the hold clears it as the next wind-up starts.
    const Step steps[] = {
        {"no boulder at first: it takes one", Frame, 0, State::State_RespawnBoulder, 0, false, -1},
        {"taken: it holds it", Finish, 0, State::State_Idle, 1, false, -1},
        {"a trigger winds up at once", Trigger, 0, State::State_Anticipation, 1, false, -1},
        {"a trigger while winding up waits", Trigger, 0, State::State_Anticipation, 1, true, -1},
        {"the wind-up ends: launch 0", Finish, 0, State::State_Launch, 0, true, 0},
        {"a command during the throw waits, its index kept", Launch, 1, State::State_Launch, 0, true, 0},
        {"the throw ends: a new boulder", Finish, 0, State::State_RespawnBoulder, 0, true, -1},
        {"taken: held", Finish, 0, State::State_Idle, 1, true, -1},
        {"the next frame serves the waiting launch", Frame, 0, State::State_Anticipation, 1, false, -1},
        {"launch 1 as commanded", Finish, 0, State::State_Launch, 0, false, 1},
        {"a new boulder", Finish, 0, State::State_RespawnBoulder, 0, false, -1},
        {"held", Finish, 0, State::State_Idle, 1, false, -1},
        {"an index past the launches is ignored", Launch, 2, State::State_Idle, 1, false, -1},
        {"and does not wait either", Frame, 0, State::State_Idle, 1, false, -1},
        {"a huge index too", Launch, 0xFFFFFFFFu, State::State_Idle, 1, false, -1},
        {"holding, a frame alone changes nothing", Frame, 0, State::State_Idle, 1, false, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        switch (s.act) {
        case Frame:
            step();
            break;
        case Finish:
            b->onActionFinished();
            break;
        case Trigger:
            trigger();
            break;
        case Launch:
            launchCommand(s.index);
            break;
        }
        EXPECT_EQ(b->getState(), s.state);
        EXPECT_EQ(m_stoneMan->hasBoulder(), s.hasBoulder);
        EXPECT_EQ(b->isLaunchPending(), s.pending);
        // The -1 is ruled out before the index becomes unsigned. The command for launch 1 leaves
        // the running throw on action 0; action 1 appears only in the next throw.
        if (s.launchAction >= 0) {
            EXPECT_EQ(b->getCurrentAction(), b->getLaunchAction(u32(s.launchAction)));
        }
    }
    // The refused indices 2 and 0xFFFFFFFF must not have been stored, since this index picks from
    // the launch list.
    EXPECT_LT(b->getLaunchIndex(), b->getLaunchActionCount());
    // A trigger without its activation flag does nothing.
    EventTrigger plain;
    send(plain);
    EXPECT_EQ(b->getState(), State::State_Idle);
}

TEST_F(StoneManAttackTest, EventActivateSleepsItEvenMidThrowAndWakesIt) {
    ASSERT_NE(stoneMan(), nullptr);
    Bor_AIStoneManAttackBehavior* b = thrower();
    ASSERT_NE(b, nullptr);
    b->onActionFinished(); // held
    trigger();
    ASSERT_EQ(b->getState(), State::State_Anticipation);
    activate(0);
    step();
    EXPECT_EQ(b->getState(), State::State_Sleep);
    EXPECT_EQ(b->getCurrentAction(), b->getSleepAction());
    // The boulder held during the wind-up is lost on falling asleep, so after waking the cycle
    // passes through State_RespawnBoulder before it can hold again.
    EXPECT_EQ(m_stoneMan->hasBoulder(), 0);
    // Asleep it stays so, and a trigger waits.
    trigger();
    step();
    EXPECT_EQ(b->getState(), State::State_Sleep);
    EXPECT_TRUE(b->isLaunchPending());
    activate(1);
    step();
    EXPECT_EQ(b->getState(), State::State_WakeUp);
    EXPECT_EQ(b->getCurrentAction(), b->getWakeUpAction());
    // Waking does not serve the waiting trigger directly: the wake-up action ends, then the
    // boulder is taken, and only the next frame in the hold starts the wind-up.
    b->onActionFinished();
    EXPECT_EQ(b->getState(), State::State_RespawnBoulder);
    b->onActionFinished();
    EXPECT_EQ(b->getState(), State::State_Idle);
    step();
    EXPECT_EQ(b->getState(), State::State_Anticipation);
    // Activated again after an EventActivate: it starts asleep.
    b->onDeactivate();
    b->onActivate();
    EXPECT_EQ(b->getState(), State::State_Sleep);
}

TEST_F(StoneManAttackTest, AStoneManHoldingItsBoulderStartsTheCycleHolding) {
    ASSERT_NE(stoneMan(), nullptr);
    Bor_AIStoneManAttackBehavior* b = thrower();
    ASSERT_NE(b, nullptr);
    // No EventActivate is sent in this test, so the boulder alone decides the first state on
    // activation: 1 gives the hold, 0 gives a new boulder.
    b->onActionFinished();
    ASSERT_EQ(m_stoneMan->hasBoulder(), 1);
    b->onDeactivate();
    b->onActivate();
    EXPECT_EQ(b->getState(), State::State_Idle);
    m_stoneMan->setHasBoulder(0);
    b->onDeactivate();
    b->onActivate();
    EXPECT_EQ(b->getState(), State::State_RespawnBoulder);
}

TEST_F(StoneManAttackTest, TheRecordReadsBackAndEmptyLaunchesAreSkipped) {
    m_throwTpl->setName(StringID(0x51515151u));
    // Set to null after the delete, so that the record carries an absent action, which has to come
    // back as null while the others come back set.
    delete m_throwTpl->m_wakeUpAction;
    m_throwTpl->m_wakeUpAction = nullptr;
    m_throwTpl->m_launchActions.push_back(nullptr);
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_throwTpl);
    Bor_AIStoneManAttackBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getName().getId(), 0x51515151u);
    EXPECT_NE(back.m_respawnBoulderAction, nullptr);
    EXPECT_NE(back.m_sleepAction, nullptr);
    EXPECT_EQ(back.m_wakeUpAction, nullptr);
    ASSERT_EQ(back.m_launchActions.size(), 3u);
    EXPECT_NE(back.m_launchActions[1], nullptr);
    EXPECT_EQ(back.m_launchActions[2], nullptr);
    // Prefixes of 0, 4, 8 and so on bytes must each report a failure. The full length is left out,
    // as it reads correctly.
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIStoneManAttackBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    // A launch count beyond the bytes left fails before anything is made.
    Bor_AIStoneManAttackBehavior_Template noLaunches;
    noLaunches.setName(StringID(0x51515151u));
    const testsupport::Bytes head = testsupport::writeRecord(noLaunches);
    ASSERT_GE(head.size(), 4u);
    // Without launches the record ends in its four-byte count, so swapping the last four bytes
    // changes the count alone. 0x40000000 entries of four bytes make 2^32 bytes, which is 0 in
    // 32-bit arithmetic, so a size check done that way would let the count through.
    testsupport::Bytes huge(head.begin(), head.end() - 4);
    testsupport::putBE32(huge, 0x40000000u);
    Bor_AIStoneManAttackBehavior_Template h;
    EXPECT_TRUE(testsupport::readRecord(h, huge).failed);
    EXPECT_EQ(h.m_launchActions.size(), 0u);
    // The stone man's cycle skips the empty launch slot.
    ASSERT_NE(stoneMan(), nullptr);
    EXPECT_EQ(thrower()->getLaunchActionCount(), 3u - 1u);
}

} // namespace
