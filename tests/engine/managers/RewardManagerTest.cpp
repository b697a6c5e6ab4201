/*
 * Checks the reward manager's bookkeeping: sessions, player timers, tag values, one-frame events
 * and the save record. The tests move a clock by hand and compare what the manager keeps for the
 * current session with what it adds to a running total. A player has to be added to a session
 * before timers start or tag values count there, although tag values reach the total even without
 * that. postUpdate closes a frame by clearing the change flags and events.
 */
#include "engine/managers/RewardManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "engine/adapters/SystemAdapter.h"

using namespace ZOK;

namespace {

// Time moves only when a test sets now, so elapsed times come out exactly.
class RewardClockAdapter : public SystemAdapter {
public:
    f64 getTime() override { return now; }
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    f64 now = 100.0;
};

class RewardManagerTest : public ::testing::Test {
protected:
    // The clock is created before the manager and released after it, so the manager has a time
    // source for its whole life.
    void SetUp() override {
        m_clock.reset(new RewardClockAdapter());
        m_rewards.reset(new RewardManager());
        m_rewards->setTagCount(3);
        m_rewards->setTimerCount(2);
        // This call sizes the arrays, so both counts have to be set first.
        m_rewards->computeRewardManager();
    }
    void TearDown() override {
        m_rewards.reset();
        m_clock.reset();
    }
    void at(f64 t) { m_clock->now = t; }
    std::unique_ptr<RewardClockAdapter> m_clock;
    std::unique_ptr<RewardManager> m_rewards;
};

TEST_F(RewardManagerTest, SessionDurationsCountOnlyRunningTime) {
    struct Case {
        f64 run;
        u32 duration;
    };
    // With 2.5, the session runs from 100 to 101 and from 150 to 151.5, and the sum is rounded up
    // to 3. With 2.4 it is rounded down to 2.
    for (const Case& c : {Case{2.5, 3}, Case{2.4, 2}}) {
        at(100.0);
        m_rewards->Session_New();
        at(101.0);
        m_rewards->Session_Pause();
        at(150.0); // paused time does not count
        m_rewards->Session_Resume();
        at(150.0 + c.run - 1.0);
        m_rewards->Session_Stop();
        EXPECT_EQ(m_rewards->getLastSession().duration, c.duration) << c.run;
        EXPECT_FALSE(m_rewards->getCurrentSession().running);
    }
    // The two passes share one manager, so the total is 3 + 2.
    EXPECT_EQ(m_rewards->getTotalSession().duration, 5u);
    EXPECT_EQ(m_rewards->getTotalSession().startTime, 100.0);
}

TEST_F(RewardManagerTest, TimersOfActivePlayersReachTheTotal) {
    at(10.0);
    m_rewards->Session_New();
    m_rewards->Action_AddPlayer(1);
    // An inactive player's timer does not start.
    m_rewards->Action_TimerStart(0, 2);
    EXPECT_FALSE(m_rewards->getTimer(0, 2).started);
    m_rewards->Action_TimerStart(0, 1);
    at(12.0);
    m_rewards->Session_Pause();
    // Pausing the session also pauses its timers: 10 to 12 gives 2 s, and the 8 s of pause are
    // left out.
    EXPECT_FLOAT_EQ(m_rewards->getTimer(0, 1).elapsed, 2.f);
    at(20.0);
    m_rewards->Session_Resume();
    EXPECT_TRUE(m_rewards->getTimer(0, 1).running);
    at(21.0);
    // The timer ran one more second from 20 to 21, so 2 + 1 = 3 s move to the total and its own
    // count returns to 0.
    m_rewards->Action_TimerPause(0, 1, 1); // to the total
    EXPECT_FLOAT_EQ(m_rewards->getTimerFromTotalSession(0, 1).elapsed, 3.f);
    EXPECT_FLOAT_EQ(m_rewards->getTimer(0, 1).elapsed, 0.f);
    m_rewards->Action_TimerResume(0, 1, 0);
    m_rewards->Action_TimerResume(1, 1, 1); // starts the new timer
    at(23.0);
    // The session's end stops every timer into the total.
    m_rewards->Session_Stop();
    // The 3 s already in the total plus the run from 21 to 23.
    EXPECT_FLOAT_EQ(m_rewards->getTimerFromTotalSession(0, 1).elapsed, 5.f);
    EXPECT_FLOAT_EQ(m_rewards->getTimerFromTotalSession(1, 1).elapsed, 2.f);
    EXPECT_FLOAT_EQ(m_rewards->GetTimeElapsedTimer(&m_rewards->getLastSession(), 1, 1), 2.f);
    EXPECT_TRUE(m_rewards->GetIsPlayerActif(&m_rewards->getLastSession(), 1));
    EXPECT_EQ(m_rewards->GetIsPlayerActif(nullptr, 1), 0u);
}

TEST_F(RewardManagerTest, ARestartedTimerRunsAgainFromZero) {
    at(10.0);
    m_rewards->Session_New();
    m_rewards->Action_AddPlayer(0);
    m_rewards->Action_TimerRestart(0, 3); // an inactive player's timer stays
    EXPECT_FALSE(m_rewards->getTimer(0, 3).started);
    // Never started, paused with time on it, or running: each runs from 0.
    m_rewards->Action_TimerRestart(1, 0);
    m_rewards->Action_TimerStart(0, 0);
    at(14.0);
    // A last argument of 0 keeps the 4 s in the timer instead of moving them to the total.
    m_rewards->Action_TimerPause(0, 0, 0);
    EXPECT_FLOAT_EQ(m_rewards->getTimer(0, 0).elapsed, 4.f);
    // Timer 0 is paused and timer 1 has been running since 10; both must come out the same,
    // running from 14 with nothing elapsed.
    m_rewards->Action_TimerRestart(0, 0);
    m_rewards->Action_TimerRestart(1, 0);
    for (u32 timer : {0u, 1u}) {
        const RewardManager::TimerEntry e = m_rewards->getTimer(timer, 0);
        EXPECT_TRUE(e.running && e.started) << timer;
        EXPECT_EQ(e.elapsed, 0.f) << timer;
        EXPECT_EQ(e.start, 14.f) << timer;
    }
    at(15.0);
    m_rewards->Action_TimerStop(0, 0);
    // Only the second from 14 to 15 arrives: the 4 s dropped by the restart never reach the total.
    EXPECT_FLOAT_EQ(m_rewards->getTimerFromTotalSession(0, 0).elapsed, 1.f);
}

TEST_F(RewardManagerTest, TagsAndIndicesOutOfRange) {
    m_rewards->Session_New();
    m_rewards->Action_AddPlayer(0);
    // Actions take the tag or timer first and then the player, while getTagValue takes the player
    // first and then the tag.
    m_rewards->Action_New(1, 0, 2.f);
    m_rewards->Action_New(1, 3, 5.f); // inactive: the total only
    m_rewards->Action_New(1, 7, 1.f); // player 7 is player 0
    const RewardManager::GameSession* cur = &m_rewards->getCurrentSession();
    const RewardManager::GameSession* total = &m_rewards->getTotalSession();
    // 2 + 1, since both actions land on player 0.
    EXPECT_EQ(m_rewards->getTagValue(cur, 0, 1), 3.f);
    EXPECT_EQ(m_rewards->getTagValue(cur, 3, 1), 0.f);
    EXPECT_EQ(m_rewards->getTagValue(total, 3, 1), 5.f);
    EXPECT_TRUE(m_rewards->IsTagValueUpdated(total, 0, 1));
    // At or past the declared counts nothing changes and queries answer 0.
    m_rewards->Action_New(3, 0, 1.f);
    // With two timers declared, index 2 is the first one out of range, as tag 3 is for three tags.
    m_rewards->Action_TimerStart(2, 0);
    EXPECT_EQ(m_rewards->getTagValue(cur, 0, 3), 0.f);
    EXPECT_FALSE(m_rewards->getTimer(2, 0).started);
    EXPECT_EQ(m_rewards->IsTimerUpdated(cur, 0, 2), 0u);
    EXPECT_TRUE(m_rewards->IsTagValueUpdated(cur, 0, 1));
    m_rewards->postUpdate();
    EXPECT_FALSE(m_rewards->isChanged());
    EXPECT_FALSE(m_rewards->IsTagValueUpdated(total, 0, 1));
    EXPECT_FALSE(m_rewards->IsTagValueUpdated(cur, 0, 1)) << "the current session's flags last one frame too";
    // Before the arrays are sized, every index is out of range.
    RewardManager fresh;
    fresh.setTagCount(3);
    fresh.Action_New(0, 0, 1.f);
    fresh.Action_TimerStart(0, 0);
    EXPECT_EQ(fresh.getTagValue(&fresh.getTotalSession(), 0, 0), 0.f);
}

TEST_F(RewardManagerTest, GlobalEventsLastOneFrame) {
    for (u32 i = 0; i < 20; ++i)
        m_rewards->Action_GlobalEvent(i % 5, StringID(1000 + i));
    EXPECT_TRUE(m_rewards->IsGlobalEventTriggered(4));
    // Event 3 is raised with the ids 1003, 1008, 1013 and 1018, and the query answers with the
    // first of them.
    EXPECT_EQ(m_rewards->GetGlobalEventID(3), StringID(1003u));
    EXPECT_FALSE(m_rewards->IsGlobalEventTriggered(9));
    EXPECT_FALSE(m_rewards->GetGlobalEventID(9).isValid());
    m_rewards->postUpdate();
    EXPECT_FALSE(m_rewards->IsGlobalEventTriggered(4));
}

TEST_F(RewardManagerTest, SaveRecordsRoundTripAndCheckTheirCounts) {
    m_rewards->Session_New();
    m_rewards->Action_AddPlayer(2);
    m_rewards->Action_New(0, 2, 4.f);
    m_rewards->Action_New(2, 2, 1.5f);
    m_rewards->Action_TimerStart(1, 2);
    at(103.0);
    // The timer started at the clock's initial 100, so it stops with 3 s.
    m_rewards->Action_TimerStop(1, 2);
    RewardManager::SaveSession saved;
    m_rewards->backupSaveSession(&saved, 2);
    ASSERT_EQ(saved.m_tagValues.size(), 3u);
    EXPECT_EQ(saved.m_tagValues[2], 1.5f);
    EXPECT_EQ(saved.m_timerValues[1], 3.f);
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        saved.Serialize(&s, ESerializeFlag_DataWrite);
    }
    // Two counts and five floats, big-endian.
    ASSERT_EQ(out.getSize(), 28u);
    // The last byte of the first count, which is the number of tags.
    EXPECT_EQ(out.getData()[3], 3);
    RewardManager::SaveSession back;
    {
        ArchiveMemory in(out.getData(), out.getSize());
        CSerializerObjectBinary s(&in);
        back.Serialize(&s, ESerializeFlag_DataRead);
        ASSERT_FALSE(s.hasFailed());
    }
    // Emptied first, so the values checked next can only come from the record.
    m_rewards->Reset();
    ASSERT_EQ(m_rewards->setSaveSessionFromSave(&back, 2), 1);
    EXPECT_EQ(m_rewards->getTagValue(&m_rewards->getTotalSession(), 2, 0), 4.f);
    EXPECT_EQ(m_rewards->getTimerFromTotalSession(1, 2).elapsed, 3.f);
    // Restored values are not flagged as updated.
    EXPECT_EQ(m_rewards->IsTagValueUpdated(&m_rewards->getTotalSession(), 2, 0), 0u);
    // A record of other counts changes nothing.
    RewardManager::SaveSession wrong = back;
    // Four tags against the three declared.
    wrong.m_tagValues.push_back(9.f);
    EXPECT_EQ(m_rewards->setSaveSessionFromSave(&wrong, 2), 0);
    EXPECT_EQ(m_rewards->setSaveSessionFromSave(nullptr, 2), 0);
    EXPECT_EQ(m_rewards->getTagValue(&m_rewards->getTotalSession(), 2, 0), 4.f);
    // A count that the bytes cannot hold is refused by the reader.
    std::vector<u8> bad(out.getData(), out.getData() + out.getSize());
    // The first count becomes 0x7F000003, far more values than the remaining 24 bytes can hold.
    bad[0] = 0x7F;
    RewardManager::SaveSession refused;
    ArchiveMemory in(bad.data(), u32(bad.size()));
    CSerializerObjectBinary s(&in);
    refused.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed());
    // After the refusal both lists stay empty, with no partly read values left behind.
    EXPECT_TRUE(refused.m_tagValues.empty() && refused.m_timerValues.empty());
}

} // namespace
