// Alarms: one-shot and periodic firing on the virtual clock, cancelling,
// replacing, catching up and handlers that re-arm; the real clock fires on
// its own.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OSAlarm.h>

namespace {

std::vector<int> g_alarmFired; // under the interrupts-off lock
std::atomic<int> g_alarmRealFires{0};

void recordAlarmTag(OSAlarm* alarm, OSContext*) { g_alarmFired.push_back(int(alarm->tag)); }
void countRealAlarm(OSAlarm*, OSContext*) { ++g_alarmRealFires; }
void cancelSelf(OSAlarm* alarm, OSContext*) {
    g_alarmFired.push_back(int(alarm->tag));
    OSCancelAlarm(alarm);
}
void rearmOnce(OSAlarm* alarm, OSContext*) {
    g_alarmFired.push_back(int(alarm->tag));
    if (alarm->tag == 1) {
        alarm->tag = 2;
        OSSetAlarm(alarm, 100, rearmOnce);
    }
}

class OSAlarmTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostSetVirtualClock(1);
        OSInterruptsOff off;
        g_alarmFired.clear();
    }
    void TearDown() override { HostSetVirtualClock(0); }
    // Moves the clock and waits for whatever it made due.
    static void advance(OSTime ticks) {
        HostAdvanceTime(ticks);
        OSHostFireDueAlarms();
    }
    static std::vector<int> fired() {
        OSInterruptsOff off;
        std::vector<int> out = g_alarmFired;
        g_alarmFired.clear();
        return out;
    }
};

TEST_F(OSAlarmTest, OneShotAlarmsFireInTimeOrderOnce) {
    OSAlarm a, b, c;
    OSCreateAlarm(&a);
    OSCreateAlarm(&b);
    OSCreateAlarm(&c);
    OSSetAlarmTag(&a, 1);
    OSSetAlarmTag(&b, 2);
    OSSetAlarmTag(&c, 3);
    OSSetAlarm(&a, 300, recordAlarmTag);
    OSSetAlarm(&b, 100, recordAlarmTag);
    OSSetAlarm(&c, 100, recordAlarmTag); // same time: after b
    EXPECT_TRUE(OSHostIsAlarmSet(&a));
    advance(99);
    EXPECT_TRUE(fired().empty());
    advance(1);
    EXPECT_EQ(fired(), (std::vector<int>{2, 3}));
    advance(500);
    EXPECT_EQ(fired(), (std::vector<int>{1}));
    advance(500);
    EXPECT_TRUE(fired().empty());
    EXPECT_FALSE(OSHostIsAlarmSet(&a));
}

TEST_F(OSAlarmTest, CancelAndReplaceBeforeTheTime) {
    OSAlarm a, b;
    OSCreateAlarm(&a);
    OSCreateAlarm(&b);
    OSSetAlarmTag(&a, 1);
    OSSetAlarmTag(&b, 2);
    OSSetAlarm(&a, 100, recordAlarmTag);
    OSSetAlarm(&b, 100, recordAlarmTag);
    OSCancelAlarm(&a);
    OSSetAlarm(&b, 1000, recordAlarmTag); // replaces the earlier time
    advance(500);
    EXPECT_TRUE(fired().empty());
    advance(500);
    EXPECT_EQ(fired(), (std::vector<int>{2}));
    OSCancelAlarm(&b); // not set: nothing
    int data = 0;
    OSSetAlarmUserData(&b, &data);
    EXPECT_EQ(OSGetAlarmUserData(&b), &data);
}

TEST_F(OSAlarmTest, PeriodicAlarmKeepsItsGridAndCatchesUpWithinTheBound) {
    OSAlarm p;
    OSCreateAlarm(&p);
    OSSetAlarmTag(&p, 7);
    const OSTime start = OSGetTime() + 10;
    OSSetPeriodicAlarm(&p, start, 100, recordAlarmTag);
    EXPECT_EQ(p.period, 100);
    advance(10); // start
    EXPECT_EQ(fired().size(), 1u);
    advance(99);
    EXPECT_TRUE(fired().empty());
    advance(1);
    EXPECT_EQ(fired().size(), 1u);
    // Three periods at once: three calls, and the grid is kept. (The
    // calls may run on the timer thread or on this one: count them all.)
    advance(300);
    EXPECT_EQ(fired().size(), 3u);
    EXPECT_EQ(p.fire, start + 500);
    // Far behind: only the latest periods, never more than the bound.
    advance(100 * 1000);
    EXPECT_EQ(fired().size(), size_t(OS_ALARM_MAX_CATCH_UP));
    EXPECT_EQ((p.fire - start) % 100, 0);
    EXPECT_GT(p.fire, OSGetTime());
    OSCancelAlarm(&p);
    advance(1000);
    EXPECT_TRUE(fired().empty());
}

TEST_F(OSAlarmTest, APeriodicStartInThePastFiresOnTheNextGridTime) {
    HostAdvanceTime(1000);
    OSAlarm p;
    OSCreateAlarm(&p);
    OSSetPeriodicAlarm(&p, OSGetTime() - 250, 100, recordAlarmTag);
    EXPECT_EQ(p.fire, OSGetTime() + 50);
    OSSetPeriodicAlarm(&p, OSGetTime(), 0, recordAlarmTag); // no period: refused, the old one stays
    EXPECT_EQ(p.period, 100);
    OSCancelAlarm(&p);
}

TEST_F(OSAlarmTest, HandlersMayCancelOrReArmThemselves) {
    OSAlarm p, q;
    OSCreateAlarm(&p);
    OSCreateAlarm(&q);
    OSSetAlarmTag(&p, 5);
    OSSetAlarmTag(&q, 1);
    OSSetPeriodicAlarm(&p, OSGetTime() + 100, 100, cancelSelf);
    OSSetAlarm(&q, 100, rearmOnce);
    advance(1000);
    EXPECT_EQ(fired(), (std::vector<int>{5, 1}));
    advance(100);
    EXPECT_EQ(fired(), (std::vector<int>{2}));
    EXPECT_FALSE(OSHostIsAlarmSet(&p));
    EXPECT_FALSE(OSHostIsAlarmSet(&q));
}

TEST(OSAlarmRealClock, TheTimerThreadFiresWithoutHelp) {
    HostSetVirtualClock(0);
    g_alarmRealFires = 0;
    OSAlarm a;
    OSCreateAlarm(&a);
    OSSetPeriodicAlarm(&a, OSGetTime(), OSMillisecondsToTicks(1), countRealAlarm);
    const OSTime giveUp = OSGetTime() + OSSecondsToTicks(5);
    while (g_alarmRealFires < 3 && OSGetTime() < giveUp)
        OSSleepTicks(OSMillisecondsToTicks(1));
    OSCancelAlarm(&a);
    EXPECT_GE(g_alarmRealFires.load(), 3);
    const int after = g_alarmRealFires.load();
    OSSleepTicks(OSMillisecondsToTicks(5));
    EXPECT_EQ(g_alarmRealFires.load(), after);
}

} // namespace
