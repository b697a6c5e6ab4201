/*
 * Tests the clock behind the OS time calls, virtual and real, together with the host configuration
 * that selects between them. That configuration is one object shared by the whole process, so a
 * test that changes its fields copies it first and restores it at the end. On the VirtualClock
 * fixture, time moves only by HostAdvanceTime or by the sleep of the thread that is the clock
 * driver. The thread tests hand a stack object to a worker thread and join it before reading the
 * result. Calendar conversion is checked from a table of day counts.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>

#include "sdk/host/HostConfig.h"
#include "sdk/os/OS.h"

namespace {

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { HostSetVirtualClock(1); }
    void TearDown() override { HostSetVirtualClock(0); }
};

TEST(HostConfig, Defaults) {
    // This is the live object, not a fresh one, so the defaults show only while earlier tests in
    // the process have put back what they changed.
    const HostConfig* config = HostGetConfig();
    EXPECT_EQ(config->mem1ArenaSize, 64u * 1024u * 1024u);
    EXPECT_EQ(config->mem2ArenaSize, 128u * 1024u * 1024u);
    EXPECT_EQ(config->virtualClock, 0);
    EXPECT_EQ(config->systemAllocator, 0);
}

// The settings needed before main come from the environment; a malformed or
// out-of-range value leaves its field alone.
TEST(HostConfig, EnvironmentSetsArenasAndTheAllocatorSwitch) {
    HostConfig* config = HostGetConfig();
    const HostConfig saved = *config;
    struct Row {
        const char* mem1;
        const char* mem2;
        const char* system;
        uint32_t wantMem1, wantMem2;
        int32_t wantSystem;
    };
    const uint32_t d1 = saved.mem1ArenaSize, d2 = saved.mem2ArenaSize;
    // A value of 40 gives 40 << 20 = 41943040 bytes. The rows touch the limits on both sides: 1
    // and 128 are taken, 0 and 129 are refused. "12x" is refused whole rather than read as 12, and
    // an allocator switch of "2" is not treated as on.
    const Row rows[] = {
        {"40", "100", "1", 40u << 20, 100u << 20, 1},
        {"128", "1", "0", 128u << 20, 1u << 20, 0},
        {"0", "129", "2", d1, d2, 0},
        {"12x", "", "yes", d1, d2, 0},
        {nullptr, nullptr, nullptr, d1, d2, 0},
    };
    for (const Row& r : rows) {
        // Each row starts from the saved values. Without this, the row with "0" and "129" would
        // find the 128 MB and 1 MB of the row before it, and a refused value could not be told
        // from a kept one.
        HostRestoreConfig(&saved);
        const char* names[3] = {"ZOK_MEM1_MB", "ZOK_MEM2_MB", "ZOK_SYSTEM_ALLOCATOR"};
        const char* values[3] = {r.mem1, r.mem2, r.system};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        HostReadEnvironment();
        EXPECT_EQ(config->mem1ArenaSize, r.wantMem1) << (r.mem1 ? r.mem1 : "unset");
        EXPECT_EQ(config->mem2ArenaSize, r.wantMem2) << (r.mem2 ? r.mem2 : "unset");
        EXPECT_EQ(config->systemAllocator, r.wantSystem) << (r.system ? r.system : "unset");
    }
    // The environment belongs to the process too, so the variables are removed as well as the
    // fields restored.
    unsetenv("ZOK_MEM1_MB");
    unsetenv("ZOK_MEM2_MB");
    unsetenv("ZOK_SYSTEM_ALLOCATOR");
    HostRestoreConfig(&saved);
}

// Tests put the configuration back with HostRestoreConfig: every field comes
// back, the clock mode through HostSetVirtualClock (threads read it at any
// time).
TEST(HostConfigTest, RestorePutsEveryFieldAndTheClockModeBack) {
    HostConfig* config = HostGetConfig();
    const HostConfig saved = *config;
    // Offsets from the saved values make sure the fields really differ before the restore,
    // whatever they held.
    config->language = saved.language + 3;
    config->frameEvery = saved.frameEvery + 5;
    config->discRoot = "elsewhere";
    HostSetVirtualClock(!saved.virtualClock);
    HostRestoreConfig(&saved);
    EXPECT_EQ(config->language, saved.language);
    EXPECT_EQ(config->frameEvery, saved.frameEvery);
    EXPECT_EQ(config->discRoot, saved.discRoot);
    EXPECT_EQ(HostIsVirtualClock(), saved.virtualClock != 0);
    EXPECT_EQ(std::memcmp(config, &saved, sizeof(saved)), 0);
}

TEST_F(VirtualClock, MovesOnlyWhenAdvanced) {
    const OSTime start = OSGetTime();
    EXPECT_EQ(OSGetTime(), start);
    HostAdvanceTime(OSSecondsToTicks(2));
    EXPECT_EQ(OSGetTime() - start, 2 * OS_TIMER_CLOCK);
    // The tick is the time narrowed to OSTick. The two reads can be compared exactly because the
    // virtual clock stands still between them.
    EXPECT_EQ(OSGetTick(), OSTick(uint64_t(OSGetTime())));
    HostAdvanceTime(-5); // never goes back
    EXPECT_EQ(OSGetTime() - start, 2 * OS_TIMER_CLOCK);
}

// Shared between a test and its worker: the deadline is set before the thread is resumed, and
// wokeAt is read after the join.
struct Sleeper {
    OSTime deadline;
    OSTime wokeAt = 0;
};

void* waitForDeadline(void* arg) {
    Sleeper* s = static_cast<Sleeper*>(arg);
    // A false return means the wait ended before the deadline, so the thread has to wait again.
    while (!OSHostWaitUntil(s->deadline)) {
    }
    s->wokeAt = OSGetTime();
    return nullptr;
}

TEST_F(VirtualClock, SleeperWakesWhenTheClockReachesItsDeadline) {
    Sleeper s;
    s.deadline = OSGetTime() + 1000;
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, waitForDeadline, &s, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    // 600 of the 1000 ticks leave the deadline 400 away; the second advance reaches it exactly.
    HostAdvanceTime(600);
    OSHostWakeSleepers(); // an early wake does not end the wait loop above
    HostAdvanceTime(400);
    // The thread and the Sleeper live on this stack frame, so the worker must have finished before
    // the test returns.
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_GE(s.wokeAt, s.deadline);
}

void* sleepTicks(void* arg) {
    OSSleepTicks(OSTick(OSSecondsToTicks(10)));
    *static_cast<OSTime*>(arg) = OSGetTime();
    return nullptr;
}

TEST_F(VirtualClock, CancelEndsAVirtualSleep) {
    // A value no clock read here gives, so a worker that never got past its sleep would show up.
    OSTime endedAt = -1;
    const OSTime start = OSGetTime();
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, sleepTicks, &endedAt, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    OSCancelThread(&thread);
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    // Nothing moves the clock in this test. An end time equal to the start shows that the cancel
    // ended the ten-second sleep, and that the worker still ran on to store its result.
    EXPECT_EQ(endedAt, start);
}

// The driving thread's sleep moves the clock itself; another thread's sleep
// still waits for the clock to be moved.
TEST_F(VirtualClock, TheClockDriversSleepMovesTheClock) {
    const OSTime start = OSGetTime();
    static int moves = 0;
    // The initializer of a static runs once per process, so a repeated run of the test needs this
    // reset.
    moves = 0;
    HostSetClockDriver([] { ++moves; });
    OSSleepTicks(OSTick(OSMillisecondsToTicks(10)));
    EXPECT_EQ(OSGetTime() - start, OSTime(OSMillisecondsToTicks(10)));
    // The driver is called once for the whole sleep, not once per tick.
    EXPECT_EQ(moves, 1);

    Sleeper other;
    other.deadline = OSGetTime() + OSSecondsToTicks(10);
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, waitForDeadline, &other, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    OSSleepTicks(OSTick(OSSecondsToTicks(11))); // moves the clock past the other's deadline
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    HostClearClockDriver();
    EXPECT_GE(other.wokeAt, other.deadline);
}

TEST(RealClock, NeverGoesBackAndCarriesTheDate) {
    const OSTime a = OSGetTime();
    const OSTime b = OSGetTime();
    // Two quick reads may fall on the same tick, so equal values are allowed.
    EXPECT_LE(a, b);
    OSCalendarTime date;
    OSTicksToCalendarTime(b, &date);
    EXPECT_GE(date.year, 2020);
    // A deadline already passed returns at once.
    EXPECT_TRUE(OSHostWaitUntil(a));
}

TEST(CalendarTime, FromTicks) {
    struct Case {
        int64_t days, seconds, usec;
        int32_t year, mon, mday, hour, min, sec, msec, usecPart, wday, yday;
    };
    // Days count from 1 January 2000, a Saturday (wday 6, with Sunday as 0); mon and yday start at
    // 0. Day 4442 is 4383 days for twelve years plus 59, which is 29 February 2012. Day 36584 is
    // 36525 plus 59 and falls on 1 March, as 2100 is no leap year. Day -1 with 86399 seconds is
    // the last second of 1999.
    const Case cases[] = {
        {0, 0, 0, 2000, 0, 1, 0, 0, 0, 0, 0, 6, 0},
        {4442, 45296, 789012, 2012, 1, 29, 12, 34, 56, 789, 12, 3, 59},
        {425, 0, 0, 2001, 2, 1, 0, 0, 0, 0, 0, 4, 59},
        {36584, 0, 0, 2100, 2, 1, 0, 0, 0, 0, 0, 1, 59},
        {-1, 86399, 0, 1999, 11, 31, 23, 59, 59, 0, 0, 5, 364},
    };
    for (const Case& c : cases) {
        // Microseconds are added apart from the whole seconds. 789012 of them come back as msec
        // 789 and usec 12: usec holds the rest below a millisecond, not the total.
        const OSTime ticks = (c.days * 86400 + c.seconds) * OS_TIMER_CLOCK + OSMicrosecondsToTicks(c.usec);
        OSCalendarTime t;
        OSTicksToCalendarTime(ticks, &t);
        SCOPED_TRACE(c.year);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.mon, c.mon);
        EXPECT_EQ(t.mday, c.mday);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.min, c.min);
        EXPECT_EQ(t.sec, c.sec);
        EXPECT_EQ(t.msec, c.msec);
        EXPECT_EQ(t.usec, c.usecPart);
        EXPECT_EQ(t.wday, c.wday);
        EXPECT_EQ(t.yday, c.yday);
    }
}

} // namespace
