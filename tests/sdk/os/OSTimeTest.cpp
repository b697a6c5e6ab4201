#include <gtest/gtest.h>

#include "sdk/host/HostConfig.h"
#include "sdk/os/OS.h"

namespace {

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { HostSetVirtualClock(1); }
    void TearDown() override { HostSetVirtualClock(0); }
};

TEST(HostConfig, Defaults)
{
    const HostConfig* config = HostGetConfig();
    EXPECT_EQ(config->mem1ArenaSize, 24u * 1024u * 1024u);
    EXPECT_EQ(config->mem2ArenaSize, 64u * 1024u * 1024u);
    EXPECT_EQ(config->virtualClock, 0);
}

TEST_F(VirtualClock, MovesOnlyWhenAdvanced)
{
    const OSTime start = OSGetTime();
    EXPECT_EQ(OSGetTime(), start);
    HostAdvanceTime(OSSecondsToTicks(2));
    EXPECT_EQ(OSGetTime() - start, 2 * OS_TIMER_CLOCK);
    EXPECT_EQ(OSGetTick(), OSTick(uint64_t(OSGetTime())));
    HostAdvanceTime(-5);   // never goes back
    EXPECT_EQ(OSGetTime() - start, 2 * OS_TIMER_CLOCK);
}

struct Sleeper {
    OSTime deadline;
    OSTime wokeAt = 0;
};

void* waitForDeadline(void* arg)
{
    Sleeper* s = static_cast<Sleeper*>(arg);
    while (!OSHostWaitUntil(s->deadline)) {
    }
    s->wokeAt = OSGetTime();
    return nullptr;
}

TEST_F(VirtualClock, SleeperWakesWhenTheClockReachesItsDeadline)
{
    Sleeper s;
    s.deadline = OSGetTime() + 1000;
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, waitForDeadline, &s, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    HostAdvanceTime(600);
    OSHostWakeSleepers();   // an early wake does not end the wait loop above
    HostAdvanceTime(400);
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_GE(s.wokeAt, s.deadline);
}

void* sleepTicks(void* arg)
{
    OSSleepTicks(OSTick(OSSecondsToTicks(10)));
    *static_cast<OSTime*>(arg) = OSGetTime();
    return nullptr;
}

TEST_F(VirtualClock, CancelEndsAVirtualSleep)
{
    OSTime endedAt = -1;
    const OSTime start = OSGetTime();
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, sleepTicks, &endedAt, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    OSCancelThread(&thread);
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_EQ(endedAt, start);
}

TEST(RealClock, NeverGoesBackAndCarriesTheDate)
{
    const OSTime a = OSGetTime();
    const OSTime b = OSGetTime();
    EXPECT_LE(a, b);
    OSCalendarTime date;
    OSTicksToCalendarTime(b, &date);
    EXPECT_GE(date.year, 2020);
    // A deadline already passed returns at once.
    EXPECT_TRUE(OSHostWaitUntil(a));
}

TEST(CalendarTime, FromTicks)
{
    struct Case {
        int64_t days, seconds, usec;
        int32_t year, mon, mday, hour, min, sec, msec, usecPart, wday, yday;
    };
    const Case cases[] = {
        {0, 0, 0, 2000, 0, 1, 0, 0, 0, 0, 0, 6, 0},
        {4442, 45296, 789012, 2012, 1, 29, 12, 34, 56, 789, 12, 3, 59},
        {425, 0, 0, 2001, 2, 1, 0, 0, 0, 0, 0, 4, 59},
        {36584, 0, 0, 2100, 2, 1, 0, 0, 0, 0, 0, 1, 59},
        {-1, 86399, 0, 1999, 11, 31, 23, 59, 59, 0, 0, 5, 364},
    };
    for (const Case& c : cases) {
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
