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

TEST_F(SystemAdapterClock, SecondsFollowTheConsoleClock) {
    SystemAdapter_WII wii;
    SystemAdapter& adapter = wii;
    OSTime const t0 = OSGetTime();
    EXPECT_DOUBLE_EQ(adapter.getTime(), double(t0) / double(OS_TIMER_CLOCK));
    HostAdvanceTime(OS_TIMER_CLOCK / 100); // one slice of actor finishing
    EXPECT_DOUBLE_EQ(adapter.getTime(), double(t0 + OS_TIMER_CLOCK / 100) / double(OS_TIMER_CLOCK));
    EXPECT_NEAR(adapter.getTime() - double(t0) / double(OS_TIMER_CLOCK), 0.01, 1e-9);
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
