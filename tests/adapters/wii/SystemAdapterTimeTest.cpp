#include "adapters/wii/SystemAdapter_WII.h"

#include <gtest/gtest.h>

#include <chrono>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/string/String.h"
#include "core/system/Time.h"

using namespace ZOK;

namespace {

// Runs each test on the virtual clock and puts the previous mode back.
class SystemAdapterClock : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = HostGetConfig()->virtualClock;
        HostSetVirtualClock(1);
    }
    void TearDown() override { HostSetVirtualClock(m_previous); }

    int m_previous = 0;
};

TEST_F(SystemAdapterClock, GameClockStopsAndRestarts) {
    SystemAdapter_WII wii;
    SystemAdapter& adapter = wii;
    const f64 tick = 1.0 / f64(OS_TIMER_CLOCK);
    // The game clock counts from construction; the console clock from its origin.
    EXPECT_DOUBLE_EQ(adapter.getTime(), 0.0);
    EXPECT_DOUBLE_EQ(adapter.getEllaspedFromStart(), f64(OSGetTime()) * tick);
    struct Step {
        const char* what;
        int op; // 0 advance, 1 stop, 2 start
        OSTime ticks;
        f64 time; // getTime afterwards, seconds
    } const steps[] = {
        {"runs", 0, OS_TIMER_CLOCK / 2, 0.5},     {"stopped", 1, 0, 0.5},
        {"stands still", 0, OS_TIMER_CLOCK, 0.5}, {"a second stop changes nothing", 1, 0, 0.5},
        {"restarts from there", 2, 0, 0.5},       {"runs again", 0, OS_TIMER_CLOCK / 4, 0.75},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.op == 0)
            HostAdvanceTime(s.ticks);
        else if (s.op == 1)
            adapter.timerStop();
        else
            adapter.timerStart();
        EXPECT_NEAR(adapter.getTime(), s.time, 1e-9);
    }
}

TEST_F(SystemAdapterClock, ElapsedTimeAndFrameRate) {
    SystemAdapter_WII wii;
    HostAdvanceTime(OS_TIMER_CLOCK / 10);
    EXPECT_NEAR(wii.getElapsedTime(), 0.1, 1e-9);
    EXPECT_EQ(wii.getElapsedTime(), 0.0);
    wii.timerStop();
    HostAdvanceTime(OS_TIMER_CLOCK);
    EXPECT_EQ(wii.getElapsedTime(), 0.0);
    wii.timerStart();
    HostAdvanceTime(OS_TIMER_CLOCK / 20);
    EXPECT_NEAR(wii.getElapsedTime(), 0.05, 1e-9);

    // Frames are counted by present (no renderer here: only the count).
    // Game time is 0.15 s: no measure yet.
    EXPECT_EQ(wii.getfPs(), 0.f);
    HostAdvanceTime(OS_TIMER_CLOCK * 2 / 5);
    EXPECT_EQ(wii.getfPs(), 0.f); // measured at 0.55 s: no frames
    for (int i = 0; i < 30; ++i) {
        wii.present();
        if (i < 29)
            HostAdvanceTime(OS_TIMER_CLOCK / 60);
    }
    EXPECT_EQ(wii.getfPs(), 0.f); // 29/60 s: not yet
    HostAdvanceTime(OS_TIMER_CLOCK / 60 + 1);
    EXPECT_NEAR(wii.getfPs(), 60.f, 1e-3);
    const f32 measured = wii.getfPs();
    wii.present();
    HostAdvanceTime(OS_TIMER_CLOCK / 4);
    EXPECT_EQ(wii.getfPs(), measured); // under half a second since the measure
    HostAdvanceTime(OS_TIMER_CLOCK / 4 + 1);
    EXPECT_NEAR(wii.getfPs(), 2.f, 1e-3); // one frame in half a second
}

TEST_F(SystemAdapterClock, PackedTimeWord) {
    using namespace std::chrono;
    // 2011-11-15 13:45:30, counted from the console epoch 2000-01-01.
    auto const days = sys_days{year{2011} / 11 / 15} - sys_days{year{2000} / 1 / 1};
    OSTime const target = OSTime(days.count()) * 86400 * OS_TIMER_CLOCK + OSSecondsToTicks(13 * 3600 + 45 * 60 + 30);
    OSTime const now = OSGetTime();
    ASSERT_LE(now, target) << "the virtual clock is already past the test date";
    HostAdvanceTime(target - now);

    SystemAdapter_WII wii;
    SystemAdapter const& adapter = wii;
    Time t;
    adapter.getTime(t);
    // Month 11 keeps its low 3 bits (3), minute 45 its low 5 bits (13).
    u32 const expected = 2011u | (3u << 11) | (15u << 14) | (13u << 18) | (13u << 22) | (30u << 27);
    EXPECT_EQ(t.getValue(), expected);
    EXPECT_EQ(t.getYear(), 2011u);
    EXPECT_EQ(t.getDay(), 15u);
    EXPECT_EQ(t.getSecond(), 30u);
}

TEST(SystemAdapter_WII, UserMessageBoxAndInstance) {
    EXPECT_EQ(TemplateSingleton<SystemAdapter>::instance(), nullptr);
    {
        SystemAdapter_WII wii;
        SystemAdapter* adapter = TemplateSingleton<SystemAdapter>::instance();
        ASSERT_EQ(adapter, &wii);
        EXPECT_TRUE(adapter->userName() == "user");
        EXPECT_EQ(adapter->messageBox(String("ERROR"), String("Duplicate components in :\nactor/x.act"), 1, 0), 2);
    }
    EXPECT_EQ(TemplateSingleton<SystemAdapter>::instance(), nullptr);
}

} // namespace
