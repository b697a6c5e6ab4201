// The window mode under SDL's dummy video and sound drivers: keys and
// gamepads as the remotes, the script's remotes left to it, and the frames
// shown being the frames the rasteriser writes.
#include "tests/sdk/gx/GXRasterSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <sdk/host/HostWindow.h>
#include <sdk/kpad/kpad.h>
#include <sdk/wpad/WPADHost.h>
#include <sdk/wpad/wpad.h>

namespace {

// The connect callback gets only a channel and a result, so it has nowhere but a global to leave
// its events; SetUp empties it for each test.
std::vector<std::string> g_windowConnects;
void onWindowConnect(int32_t chan, int32_t result) {
    g_windowConnects.push_back(std::to_string(chan) + (result == KPAD_CONNECT ? " connect" : " disconnect"));
}

// A window on the dummy drivers, the virtual clock, the controllers'
// timeline started (with a script when a test gives one).
class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drivers are named before the window opens, because SDL looks at these variables when
        // its subsystems start. The last argument replaces a value already set.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Time then moves by the steps of frame(), so the samples do not depend on how fast the
        // machine runs.
        HostSetVirtualClock(1);
        g_windowConnects.clear();
        char error[256] = "";
#if defined(ZOK_WINDOW_BUILD)
        ASSERT_EQ(HostWindowOpen(error, sizeof(error)), 1) << error;
#else
        // A skip in SetUp keeps the test body from running, but TearDown is still called.
        GTEST_SKIP() << "built without SDL2";
#endif
    }
    // Also runs after a skipped or failed SetUp, so these calls are made even when no window was
    // opened and no timeline started.
    void TearDown() override {
        KPADShutdown();
        HostWindowClose();
        WPADHostReset();
        HostSetVirtualClock(0);
    }
    // The script and the callbacks go in before KPADInitEx, since remotes connected at time 0 are
    // announced when the timeline starts; a callback set later would miss "0 connect".
    void start(const char* script = nullptr) {
        if (script) {
            char error[128] = "";
            // A failed assertion leaves only this helper, not the calling test, which would go on
            // without a started timeline.
            ASSERT_EQ(WPADHostSetScript(script, strlen(script), error, sizeof(error)), 1) << error;
        }
        for (int32_t chan = 0; chan < WPAD_MAX_CONTROLLERS; ++chan)
            KPADSetConnectCallback(chan, onWindowConnect);
        KPADInitEx(nullptr, 64);
    }
    // A sixtieth of a second, about 16.7 ms. With a sample every 5 ms, that is three or so per
    // frame.
    static void frame() { HostAdvanceTime(OS_TIMER_CLOCK / 60); }
    // The samples of a channel since the last read, oldest first.
    static std::vector<KPADStatus> read(int32_t chan, int32_t* error = nullptr) {
        // KPADReadEx fills the array newest first, 32 samples at most; the loop below turns them
        // round, so that back() is the latest state.
        KPADStatus s[32];
        int32_t err = 0;
        const int32_t n = KPADReadEx(chan, s, 32, &err);
        if (error)
            *error = err;
        std::vector<KPADStatus> out;
        for (int32_t i = n - 1; i >= 0; --i)
            out.push_back(s[i]);
        return out;
    }
    // A sample's trig holds only the buttons that went down in it. Joining them finds a tap that
    // the last sample's hold no longer shows.
    static uint32_t trigs(const std::vector<KPADStatus>& samples) {
        uint32_t t = 0;
        for (const KPADStatus& s : samples)
            t |= s.trig;
        return t;
    }
};

TEST_F(HostWindowTest, TheKeyboardIsRemoteZeroWithANunchuk) {
    start();
    frame();
    std::vector<KPADStatus> s = read(0);
    ASSERT_FALSE(s.empty()) << "remote 0 is connected from the start";
    EXPECT_EQ(s.back().devType, WPAD_DEV_FREESTYLE);
    EXPECT_EQ(s.back().hold, 0u);

    // The stick right, and a tap of Space that is over before the next sample.
    ASSERT_EQ(HostWindowInjectKey("Right", 1), 1);
    ASSERT_EQ(HostWindowInjectKey("Space", 1), 1);
    ASSERT_EQ(HostWindowInjectKey("Space", 0), 1);
    frame();
    s = read(0);
    ASSERT_FALSE(s.empty());
    // Right is still down, so the stick stays at its end while hold is 0: the arrows move the
    // stick and press no button.
    EXPECT_EQ(s.back().nunchukStick.x, 1.f);
    EXPECT_EQ(s.back().nunchukStick.y, 0.f);
    EXPECT_EQ(trigs(s), 0x0800u) << "A was pressed and let go between two samples";
    EXPECT_EQ(s.back().hold, 0u);

    // Keys of the table: their buttons held together; an up arrow as well.
    struct Case {
        const char* key;
        uint32_t button;
    };
    // Several keys may share one button: H and Escape both give 0x8000, B and Left Ctrl both give
    // 0x0400.
    const Case cases[] = {{"B", 0x0400},      {"Z", 0x2000}, {"C", 0x4000}, {"1", 0x0200},      {"2", 0x0100},
                          {"Return", 0x0010}, {"-", 0x1000}, {"H", 0x8000}, {"Escape", 0x8000}, {"I", 0x0008},
                          {"J", 0x0001},      {"K", 0x0004}, {"L", 0x0002}, {"A", 0x0800},      {"Left Ctrl", 0x0400}};
    for (const Case& c : cases) {
        ASSERT_EQ(HostWindowInjectKey(c.key, 1), 1) << c.key;
        frame();
        s = read(0);
        ASSERT_FALSE(s.empty()) << c.key;
        EXPECT_EQ(s.back().hold, c.button) << c.key;
        // No frame follows the release, so it falls in the same frame as the next key's press. The
        // last sample must then show the new button alone: after B comes Z, and hold is 0x2000,
        // not 0x2400.
        ASSERT_EQ(HostWindowInjectKey(c.key, 0), 1) << c.key;
    }
    // Right has been held through the whole table; until it is let go, x could not return to 0.
    ASSERT_EQ(HostWindowInjectKey("Right", 0), 1);
    ASSERT_EQ(HostWindowInjectKey("Up", 1), 1);
    frame();
    s = read(0);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().nunchukStick.x, 0.f);
    EXPECT_EQ(s.back().nunchukStick.y, 1.f);
    EXPECT_EQ(s.back().hold, 0u);
    EXPECT_EQ(HostWindowInjectKey("NoSuchKey", 1), 0);
}

TEST_F(HostWindowTest, AGamepadPluggedInIsRemoteOneAndPulledOutDisconnectsIt) {
    start();
    frame();
    read(0);
    // The returned number names the pad in the later calls and is not its remote's channel; a
    // negative one means that no pad was attached.
    const int pad = HostWindowAttachPad();
    ASSERT_GE(pad, 0);
    frame();
    EXPECT_EQ(g_windowConnects, (std::vector<std::string>{"0 connect", "1 connect"}));
    ASSERT_EQ(HostWindowPadButton(pad, "a", 1), 1);
    frame();
    std::vector<KPADStatus> s = read(1);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().hold, 0x0800u);
    EXPECT_EQ(s.back().devType, WPAD_DEV_FREESTYLE);
    // Letting go of a and pressing start fall in one frame, so the last sample must read 0x0010
    // and not 0x0810.
    ASSERT_EQ(HostWindowPadButton(pad, "a", 0), 1);
    ASSERT_EQ(HostWindowPadButton(pad, "start", 1), 1);
    frame();
    s = read(1);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().hold, 0x0010u);

    // A second pad is remote 2; pulling the first out leaves it there.
    const int second = HostWindowAttachPad();
    ASSERT_GE(second, 0);
    ASSERT_EQ(HostWindowDetachPad(pad), 1);
    frame();
    EXPECT_EQ(g_windowConnects, (std::vector<std::string>{"0 connect", "1 connect", "2 connect", "1 disconnect"}));
    int32_t error = 0;
    EXPECT_TRUE(read(1, &error).empty());
    // The error tells a missing controller from a connected one that merely has no new samples.
    EXPECT_EQ(error, KPAD_READ_ERR_NO_CONTROLLER);
    ASSERT_EQ(HostWindowPadButton(second, "b", 1), 1);
    frame();
    s = read(2);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().hold, 0x0400u);
}

TEST_F(HostWindowTest, TheScriptsRemotesStayScripted) {
    start("0 0 connect\n0 0 buttons B\n0 1 connect\n");
    frame();
    ASSERT_EQ(HostWindowInjectKey("Space", 1), 1);
    frame();
    std::vector<KPADStatus> s = read(0);
    ASSERT_FALSE(s.empty());
    // Had Space got through, its 0x0800 would have joined the script's B and made 0x0C00.
    EXPECT_EQ(s.back().hold, 0x0400u) << "the keyboard does not reach a scripted remote";
    // The script names remote 1: the pad is remote 2.
    const int pad = HostWindowAttachPad();
    ASSERT_GE(pad, 0);
    ASSERT_EQ(HostWindowPadButton(pad, "a", 1), 1);
    frame();
    s = read(2);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().hold, 0x0800u);
    // Remote 1 is only connected by the script, so a hold of 0 shows that the pad's button did not
    // land there as well.
    s = read(1);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().hold, 0u);
    EXPECT_EQ(g_windowConnects, (std::vector<std::string>{"0 connect", "1 connect", "2 connect"}));
}

// Without a display the window is refused with its reason, rather than
// opened on a driver that shows nothing.
TEST(HostWindowNoDisplay, IsRefusedSayingSo) {
#if !defined(ZOK_WINDOW_BUILD)
    GTEST_SKIP() << "built without SDL2";
#endif
    if (access("/dev/dri", F_OK) == 0)
        GTEST_SKIP() << "a machine with a display device may open the window without a display server";
    // The values are copied because getenv's pointer may not outlive the unsetenv below. The flag
    // keeps a variable that was set but empty apart from one that was not set.
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    } saved[] = {{"DISPLAY", "", false}, {"WAYLAND_DISPLAY", "", false}, {"SDL_VIDEODRIVER", "", false}};
    for (Saved& v : saved) {
        if (const char* value = getenv(v.name)) {
            v.value = value;
            v.set = true;
        }
        // SDL_VIDEODRIVER goes too: the fixtures set it to dummy for the whole process, and with
        // it the window could open without a display.
        unsetenv(v.name);
    }
    char error[256] = "";
    // These checks are EXPECTs, so a failure still reaches the loop that puts the environment
    // back.
    EXPECT_EQ(HostWindowOpen(error, sizeof(error)), 0);
    EXPECT_EQ(HostWindowIsOpen(), 0);
    EXPECT_NE(strstr(error, "no display for the window"), nullptr) << error;
    for (const Saved& v : saved)
        if (v.set)
            setenv(v.name, v.value.c_str(), 1);
}

// The frames the window shows are the frames --frames-out writes: their
// hashes, frame by frame.
class HostWindowFrameTest : public gxtest::RasterTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RasterTest::SetUp();
    }
};

TEST_F(HostWindowFrameTest, TheFramesShownAreTheFramesWritten) {
#if !defined(ZOK_WINDOW_BUILD)
    GTEST_SKIP() << "built without SDL2";
#endif
    char error[256] = "";
    ASSERT_EQ(HostWindowOpen(error, sizeof(error)), 1) << error;
    // Static, like xfb below: the graphics calls are given the addresses of both, which stay valid
    // after the test returns.
    static GXRenderModeObj mode = GXNtsc480ProgSoft;
    mode.fbWidth = 640;
    mode.efbHeight = 456;
    mode.xfbHeight = 456;
    VIConfigure(&mode);
    // Two bytes a pixel: 640 * 456 * 2 = 583,680 bytes.
    static std::vector<uint8_t> xfb(640 * 456 * 2);
    GXHostRegisterFrameBuffer(xfb.data(), uint32_t(xfb.size()), 640);
    GXSetDispCopySrc(0, 0, 640, 456);
    GXSetDispCopyDst(640, 456);
    // Copying with GX_TRUE clears to this black and farthest depth, so each frame starts without
    // the quad of the one before.
    GXSetCopyClear(GXColor{0, 0, 0, 0}, 0xFFFFFF);
    char folder[] = "/tmp/zok_window_frames_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    HostConfig* host = HostGetConfig();
    // The configuration outlives this local array, so the pointer is taken back below before any
    // assertion can end the test early.
    host->frameFolder = folder;
    host->frameEvery = 1;
    // More frames than the window queues, each of its own.
    const uint32_t colours[6] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu, 0x00FFFFFFu, 0xFF00FFFFu};
    // The count may already include earlier frames, so only the difference is checked.
    const uint32_t before = HostWindowPresentedFrames();
    for (uint32_t k = 0; k < 6; ++k) {
        // Each quad lies 40 further right and has its own colour: k = 2 spans 80 to 280 in blue. A
        // frame dropped, repeated or out of order would therefore give a wrong hash.
        gxtest::quad(float(40 * k), 0, float(40 * k + 200), 300, 0, colours[k]);
        GXCopyDisp(xfb.data(), GX_TRUE);
        GXFlush();
    }
    // Drawing is finished first and the window's queue flushed next, so that all six frames are
    // counted before the totals and hashes are read.
    GXDrawDone();
    HostWindowFlush();
    GXHostReset(); // the frame files written whole
    host->frameFolder = nullptr;
    host->frameEvery = 0;
    ASSERT_EQ(HostWindowPresentedFrames() - before, 6u);
    uint64_t shown[6] = {};
    ASSERT_EQ(HostWindowPresentedHashes(shown, 6), 6u);
    for (uint32_t k = 1; k <= 6; ++k) {
        // File numbers start at 1 while the hashes start at 0, hence k - 1 below. The five fixed
        // zeros give six digits only while k is a single digit.
        const std::string path = std::string(folder) + "/frame_00000" + std::to_string(k) + ".png";
        uint8_t* rgba = nullptr;
        uint32_t w = 0, h = 0;
        ASSERT_EQ(GXHostReadPng(path.c_str(), &rgba, &w, &h), 1) << path;
        EXPECT_EQ(GXHostFrameHash(rgba, w, h), shown[k - 1]) << path;
        // The pixels read from the file belong to the caller, so each pass frees its own.
        free(rgba);
        unlink(path.c_str());
    }
    // Without this, a hash that came out the same for every picture would pass the loop above.
    EXPECT_NE(shown[0], shown[1]);
    // rmdir removes only an empty folder, which is why each picture was unlinked after its check.
    rmdir(folder);
    // The test body opened the window, not this fixture's SetUp, so the body closes it.
    HostWindowClose();
}

} // namespace
