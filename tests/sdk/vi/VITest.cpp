// The video stand-in: retraces follow the virtual clock; the callbacks and
// the frame-buffer switch come in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>
#include <sdk/vi/vi.h>

namespace {

std::vector<std::string> g_events;
int g_fb[2];

void pre(uint32_t) {
    g_events.push_back("pre");
    // What the renderer does: the next buffer from this retrace.
    VISetNextFrameBuffer(&g_fb[1]);
    VIFlush();
}
void post(uint32_t) { g_events.push_back(VIGetCurrentFrameBuffer() == &g_fb[1] ? "post:fb1" : "post:other"); }

// Each test leaves the host configuration as it found it (the TV format
// set here would otherwise carry over to the next test of the process).
class VITest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedConfig = *HostGetConfig();
        HostSetVirtualClock(1);
        g_events.clear();
        VIInit();
    }
    void TearDown() override {
        VIHostReset();
        HostSetVirtualClock(0);
        // The TV format a test sets is the host configuration's: later tests
        // of the program read the default.
        HostRestoreConfig(&m_savedConfig);
    }
    HostConfig m_savedConfig{};
};

TEST_F(VITest, RetracesFollowTheClock) {
    VISetPreRetraceCallback(pre);
    VISetPostRetraceCallback(post);
    EXPECT_EQ(VIHostRunDueRetraces(), 0u);
    HostAdvanceTime(VIHostRetracePeriod() * 3);
    EXPECT_EQ(VIHostRunDueRetraces(), 3u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"pre", "post:fb1", "pre", "post:fb1", "pre", "post:fb1"}));
    const OSTime before = OSGetTime();
    VIWaitForRetrace(); // moves the clock to the next retrace
    EXPECT_EQ(VIGetRetraceCount(), 4u);
    EXPECT_LE(OSGetTime() - before, VIHostRetracePeriod());
}

TEST_F(VITest, FrameBufferShownFromTheNextRetraceAndSettings) {
    VISetNextFrameBuffer(&g_fb[0]);
    VIFlush();
    EXPECT_EQ(VIGetCurrentFrameBuffer(), nullptr);
    VIWaitForRetrace();
    EXPECT_EQ(VIGetCurrentFrameBuffer(), &g_fb[0]);
    VISetNextFrameBuffer(&g_fb[1]); // not flushed: stays
    VIWaitForRetrace();
    EXPECT_EQ(VIGetCurrentFrameBuffer(), &g_fb[0]);

    EXPECT_EQ(VIEnableDimming(1), 0);
    EXPECT_EQ(VIEnableDimming(0), 1);
    VIHostSetTvFormat(VI_EURGB60);
    EXPECT_EQ(VIGetTvFormat(), uint32_t(VI_EURGB60));
    GXRenderModeObj pal = GXPal528IntDf;
    VIConfigure(&pal);
    EXPECT_EQ(VIHostRetracePeriod(), OS_TIMER_CLOCK / 50);
}

} // namespace
