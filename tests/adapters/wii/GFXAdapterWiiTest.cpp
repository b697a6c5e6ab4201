// The Wii renderer: its frame queues, the video mode chosen from the console
// settings, the logical resolution's scales, start-up and its failures, and
// the frame protocol with the graphics processor held and stepped.
#include <sdk/gx/GXFrame.h>
#include <sdk/sc/sc.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::InitialisedWii;
using wiitest::RendererAllocFaults;
using wiitest::WiiGraphicsTest;

struct PanicRecord {
    static inline std::vector<std::string> seen;
    static void handler(const char* file, int line, const char* message) {
        seen.push_back(std::string(file) + ":" + std::to_string(line) + ":" + message);
    }
};

TEST(WiiFrameQueue, CountsWrapsAndStopsOnMisuse) {
    PanicRecord::seen.clear();
    const OSHostPanicHandler previous = OSHostSetPanicHandler(&PanicRecord::handler);
    FrameQueue q;
    q.clear();
    EXPECT_EQ(q.count(), 0u);
    EXPECT_EQ(q.top(), nullptr);
    q.pop();
    int tags[8];
    for (int round = 0; round < 3; ++round) { // moves head and tail round the ring
        FrameQueueEntry e;
        e.xfb = &tags[round];
        q.push(e);
        e.xfb = &tags[round + 1];
        q.push(e);
        EXPECT_EQ(q.count(), 2u);
        EXPECT_EQ(q.top()->xfb, &tags[round]);
        q.pop();
        EXPECT_EQ(q.count(), 1u);
        EXPECT_EQ(q.top()->xfb, &tags[round + 1]);
        q.pop();
        EXPECT_TRUE(q.empty());
        EXPECT_EQ(q.tail, FrameQueue::EmptyTail);
    }
    for (int i = 0; i < 5; ++i) {
        FrameQueueEntry e;
        e.xfb = &tags[i];
        q.push(e);
    }
    EXPECT_EQ(q.count(), 5u);
    FrameQueueEntry extra;
    extra.xfb = &tags[7];
    q.push(extra); // refused: the queue keeps its five frames
    EXPECT_EQ(q.count(), 5u);
    EXPECT_EQ(q.top()->xfb, &tags[0]);
    OSHostSetPanicHandler(previous);
    EXPECT_EQ(PanicRecord::seen,
              (std::vector<std::string>{"GFXAdapter_WII:310:queue_top: queue empty",
                                        "GFXAdapter_WII:291:queue underflow", "GFXAdapter_WII:278:queue overflow"}));
}

// ---- video mode

struct ModeCase {
    const char* what;
    uint32_t tvFormat;
    int cable, progressive, euRgb60, aspect;
    f32 refresh;
    uint32_t viTVmode;
    uint16_t xfbHeight, viWidth, viXOrigin, viYOrigin;
    u32 fakeAA;
    u8 copyVF;
    u8 vfilterCentre;
};

TEST_F(WiiGraphicsTest, VideoModeFromTheConsoleSettings) {
    const ModeCase cases[] = {
        {"NTSC progressive, component cable", VI_NTSC, 1, 1, 0, 1, 60.f, 2, 456, 686, 17, 12, 0, 0, 20},
        {"NTSC progressive setting, no cable", VI_NTSC, 0, 1, 0, 1, 60.f, 0, 456, 686, 17, 12, 0xFFFF, 1, 16},
        {"NTSC interlaced 4:3", VI_NTSC, 0, 0, 0, 0, 60.f, 0, 456, 670, 25, 12, 0xFFFF, 1, 16},
        {"MPAL interlaced", VI_MPAL, 0, 0, 0, 1, 60.f, 8, 456, 686, 17, 12, 0xFFFF, 1, 16},
        {"MPAL progressive", VI_MPAL, 1, 1, 0, 1, 60.f, 10, 456, 686, 17, 12, 0, 0, 20},
        {"EURGB60 interlaced", VI_EURGB60, 0, 0, 0, 0, 60.f, 20, 456, 670, 25, 12, 0xFFFF, 1, 16},
        {"PAL progressive", VI_PAL, 1, 1, 0, 1, 60.f, 22, 456, 686, 17, 12, 0, 0, 20},
        {"PAL 60 Hz", VI_PAL, 0, 0, 1, 1, 60.f, 20, 456, 686, 17, 12, 0xFFFF, 1, 16},
        {"PAL 50 Hz 4:3", VI_PAL, 0, 0, 0, 0, 50.f, 4, 542, 666, 27, 16, 0xFFFF, 1, 16},
        {"PAL 50 Hz 16:9", VI_PAL, 0, 0, 0, 1, 50.f, 4, 542, 682, 19, 16, 0xFFFF, 1, 16},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        setConsole(c.tvFormat, c.cable, c.progressive, c.euRgb60, c.aspect);
        GFXAdapter_WII gfx;
        gfx.setResolution(812, 456);
        gfx.setRenderMode(nullptr);
        const GXRenderModeObj& m = gfx.getRenderModeData();
        EXPECT_EQ(gfx.getRenderMode(), &m);
        EXPECT_EQ(gfx.getRefreshRate(), c.refresh);
        EXPECT_EQ(m.viTVmode, c.viTVmode);
        EXPECT_EQ(m.fbWidth, 640);
        EXPECT_EQ(m.efbHeight, 456);
        EXPECT_EQ(m.xfbHeight, c.xfbHeight);
        EXPECT_EQ(m.viHeight, c.xfbHeight);
        EXPECT_EQ(m.viWidth, c.viWidth);
        EXPECT_EQ(m.viXOrigin, c.viXOrigin);
        EXPECT_EQ(m.viYOrigin, c.viYOrigin);
        EXPECT_EQ(gfx.getFakeAAState(), c.fakeAA);
        EXPECT_EQ(gfx.getCopyVerticalFilter(), c.copyVF);
        EXPECT_EQ(m.vfilter[3], c.vfilterCentre);
        EXPECT_EQ(m.aa, 0);
        EXPECT_FLOAT_EQ(gfx.getEfbScale().x, 640.f / 812.f);
        EXPECT_FLOAT_EQ(gfx.getEfbScale().y, c.aspect ? 1.f : 0.75f);
        EXPECT_FLOAT_EQ(gfx.getEfbSize().y, c.aspect ? 456.f : 342.f);
    }
}

TEST_F(WiiGraphicsTest, UnknownTvFormatFirstGivesNtscInterlacedLaterKeepsTheMode) {
    setConsole(3, 0, 0, 0, 1); // a debug format
    GFXAdapter_WII gfx;
    gfx.setResolution(812, 456);
    gfx.setRenderMode(nullptr);
    EXPECT_EQ(gfx.getRenderModeData().viTVmode, GXNtsc480IntDf.viTVmode);
    EXPECT_EQ(gfx.getRenderModeData().xfbHeight, 456);
    EXPECT_EQ(gfx.getRefreshRate(), 60.f);

    setConsole(VI_PAL, 0, 0, 0, 1);
    gfx.setRenderMode(nullptr);
    ASSERT_EQ(gfx.getRefreshRate(), 50.f);
    setConsole(4, 0, 0, 0, 0);
    gfx.setRenderMode(nullptr); // keeps the 50 Hz record; the aspect follows the console
    EXPECT_EQ(gfx.getRefreshRate(), 50.f);
    EXPECT_EQ(gfx.getRenderModeData().xfbHeight, 542);
    EXPECT_FLOAT_EQ(gfx.getEfbScale().y, 0.75f);

    GXRenderModeObj own = GXNtsc480ProgSoft;
    own.xfbHeight = 300;
    gfx.setRenderMode(&own); // copied unchanged
    EXPECT_EQ(gfx.getRenderModeData().xfbHeight, 300);
    EXPECT_EQ(gfx.getRenderModeData().efbHeight, 480);
}

TEST_F(WiiGraphicsTest, SetResolutionScales) {
    struct Case {
        int console;
        u32 width, height, aspect;
        f32 sx, sy;
    } const cases[] = {
        {1, 812, 456, 1, 640.f / 812.f, 1.f}, {1, 608, 456, 0, 640.f / 608.f, 4.f / 3.f},
        {0, 608, 456, 0, 640.f / 608.f, 1.f}, {0, 812, 456, 1, 640.f / 812.f, 0.75f},
        {1, 640, 480, 1, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        setConsole(VI_NTSC, 0, 0, 0, c.console);
        GFXAdapter_WII gfx;
        gfx.setResolution(812, 456);
        gfx.setRenderMode(nullptr);
        gfx.setResolution_WII(c.width, c.height, c.aspect);
        EXPECT_FLOAT_EQ(gfx.getEfbScale().x, c.sx);
        EXPECT_FLOAT_EQ(gfx.getEfbScale().y, c.sy);
        EXPECT_EQ(gfx.getWiiScreenSize().x, f32(c.width));
        EXPECT_EQ(gfx.getWiiScreenSize().y, f32(c.height));
    }
}

// ---- start-up

TEST_F(WiiGraphicsTest, InitSetsMemoryThreadAndDefaults) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    EXPECT_FALSE(gfx.hasInitFailed());
    EXPECT_STREQ(gfx.getRenderName(), "WII");
    EXPECT_EQ(gfx.getRefreshRate(), 60.f);
    EXPECT_EQ(gfx.getXfbSize(), 640u * 456u * 2u);
    const GFXAdapter_WII::ProtocolState s = GFXAdapter_WII::getProtocolState();
    ASSERT_NE(s.xfb1, nullptr);
    ASSERT_NE(s.xfb2, nullptr);
    EXPECT_EQ(s.dispXFB, s.xfb1);
    EXPECT_EQ(s.copyXFB, s.xfb2);
    EXPECT_TRUE(s.cleanupRunning);
    EXPECT_EQ(s.renderQueued + s.doneQueued + s.doneCount + s.bpSet + s.bpWait + s.bpGo, 0u);
    const u8* black = static_cast<const u8*>(s.xfb2); // Y0 U Y1 V of black
    EXPECT_EQ(black[0], 0x10);
    EXPECT_EQ(black[1], 0x80);
    EXPECT_EQ(black[2], 0x10);
    EXPECT_EQ(black[3], 0x80);
    ASSERT_NE(GFXAdapter_WII::FontData, nullptr);
    const OSFontHeader* font = static_cast<const OSFontHeader*>(GFXAdapter_WII::FontData);
    EXPECT_EQ(font->firstChar, 0x20);
    EXPECT_EQ(gfx.getVertexBufferManager().getDynamicRingSize(), GFXAdapter_WII::DynamicRingSize);
    EXPECT_EQ(gfx.getAFXBufferSize(), 2u * 640u * 456u * 4u);
    EXPECT_EQ(gfx.getDepthFunc(), 7u); // "always" (8) on the GX scale
    uint8_t swap[4];
    GXHostGetSwapTable(2, swap);
    EXPECT_EQ(swap[0], GX_CH_GREEN);
    EXPECT_EQ(swap[3], GX_CH_BLUE);
}

TEST_F(WiiGraphicsTest, AFailedStartUpAllocationStopsInit) {
    // The FIFO, each frame buffer and the font, in turn.
    for (unsigned n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        RendererAllocFaults::seen = 0;
        RendererAllocFaults::failAt = n;
        GFXAdapter_WII gfx;
        gfx.setResolution(812, 456);
        gfx.init();
        EXPECT_TRUE(gfx.hasInitFailed());
        EXPECT_FALSE(GFXAdapter_WII::getProtocolState().cleanupRunning);
    }
    RendererAllocFaults::failAt = 0;
}

TEST_F(WiiGraphicsTest, RerunningInitGXKeepsOneCleanupStack) {
    RendererAllocFaults::countSize = GFXAdapter_WII::CleanupStackSize;
    InitialisedWii w;
    EXPECT_EQ(RendererAllocFaults::sizeSeen, 1u);
    w.gfx.initGX();
    w.gfx.initGX();
    EXPECT_EQ(RendererAllocFaults::sizeSeen, 1u);
    EXPECT_TRUE(GFXAdapter_WII::getProtocolState().cleanupRunning);
}

// The engine's teardown calls destroy, then deletes the renderer: the grid
// buffers made at start-up go with destroy, before their tables do (the
// sanitizer's leak check sees them otherwise).
TEST_F(WiiGraphicsTest, DestroyReleasesTheGridBuffersBeforeTheirTables) {
    InitialisedWii w;
    GFXAdapter_VertexBufferManager& buffers = w.gfx.getVertexBufferManager();
    EXPECT_GE(buffers.getVertexBuffers().size(), GFXAdapter::BufferTypeCount);
    EXPECT_GE(buffers.getIndexBuffers().size(), GFXAdapter::BufferTypeCount);
    u32 columns = 2, rows = 2;
    EXPECT_NE(w.gfx.getVertexBuffer(columns, rows), nullptr);
    w.gfx.destroy();
    EXPECT_TRUE(buffers.getVertexBuffers().empty());
    EXPECT_TRUE(buffers.getIndexBuffers().empty());
    EXPECT_EQ(w.gfx.getVertexBuffer(columns, rows), nullptr);
}

// ---- the frame protocol, processor held and stepped

TEST_F(WiiGraphicsTest, HeldProcessorQueuesArmsAndReleasesFrames) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    const GXHostShadow* shadow = GXHostGetShadow();
    GXHostSetGpuMode(GXHOST_GPU_HOLD);
    GXHostStepGpu(~size_t(0) >> 1); // what start-up wrote

    // Frame 1 with an empty queue: armed for it.
    gfx.startRendering();
    gfx.drawScreenQuad(0.f, 0.f, 10.f, 10.f, 0.f, 0xFF0000FFu, 1);
    gfx.endRendering();
    gfx.present();
    GFXAdapter_WII::ProtocolState s = GFXAdapter_WII::getProtocolState();
    EXPECT_EQ(s.renderQueued, 1u);
    EXPECT_EQ(s.bpSet, 1);
    ASSERT_TRUE(shadow->breakPtEnabled);
    void* const bp1 = shadow->breakPtAddr;
    EXPECT_EQ(s.copyXFB, s.xfb1); // switched after the copy into xfb2

    // Frame 2 queued behind it: its present waits until frame 1 is done.
    // It records under the render lock, as after startRendering (which
    // would wait for frame 1 here): present lets go of it, and the steps
    // below take it, so the processor never reads what is being written.
    std::thread second([&] {
        gfx.LockRendering();
        gfx.endRendering();
        gfx.present();
    });
    for (int i = 0; i < 200000 && GFXAdapter_WII::getProtocolState().renderQueued < 2; ++i)
        OSYieldThread();
    s = GFXAdapter_WII::getProtocolState();
    EXPECT_EQ(s.renderQueued, 2u);
    EXPECT_EQ(shadow->breakPtAddr, bp1); // still frame 1's
    // Stepping under the render lock: the processor runs when the recording
    // thread has let go of it.
    gfx.LockRendering();
    GXHostStepGpu(~size_t(0) >> 1); // frame 1 reaches its breakpoint, then frame 2 its own
    gfx.UnlockRendering();
    second.join(); // at most one frame left queued
    s = GFXAdapter_WII::getProtocolState();
    EXPECT_EQ(s.renderQueued, 1u);
    EXPECT_NE(shadow->breakPtAddr, bp1); // armed for frame 2 when frame 1 completed
    // Frame 2 copies into the buffer on screen: held at its breakpoint.
    EXPECT_EQ(s.bpWait, 1);
    EXPECT_EQ(s.bpGo, 0);
    EXPECT_TRUE(GXHostAtBreakpoint());
    EXPECT_EQ(s.doneCount, 2u);
    gfx.LockRendering();
    GXHostStepGpu(~size_t(0) >> 1); // stays held
    gfx.UnlockRendering();
    EXPECT_EQ(GFXAdapter_WII::getProtocolState().renderQueued, 1u);

    // A retrace shows frame 1's buffer, and frame 2 goes on.
    retrace();
    s = GFXAdapter_WII::getProtocolState();
    EXPECT_EQ(s.dispXFB, s.xfb2);
    EXPECT_EQ(s.renderQueued, 0u);
    EXPECT_EQ(s.bpWait + s.bpGo + s.bpSet, 0);
    EXPECT_FALSE(shadow->breakPtEnabled);
    EXPECT_EQ(s.doneCount, 1u);
    EXPECT_TRUE(waitFramesDrawn(gfx, 2));
    EXPECT_EQ(gfx.getVertexBufferManager().getDynamicRingFramesDrawn(), 2u);
    EXPECT_EQ(gfx.getVertexBufferManager().getDynamicRingFramesEnded(), 2u);
    retrace();
    EXPECT_EQ(VIHostShownFrameBuffer(), s.xfb1);
}

TEST_F(WiiGraphicsTest, DisplayCopyCentredAndNeverBelowTheBuffer) {
    struct Case {
        int console;
        u32 width, aspect;
        u32 band; // lines above the picture
    } const cases[] = {
        {1, 812, 1, 0},
        {0, 608, 0, 0},
        {0, 812, 1, (456 - 342) / 2}, // 16:9 picture on a 4:3 console
        {1, 608, 0, 0},               // 4/3 scale: the copy is clamped to the buffer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        setConsole(VI_NTSC, 0, 0, 0, c.console);
        InitialisedWii w;
        w.gfx.setResolution_WII(c.width, 456, c.aspect);
        retraceUntilIdle();
        w.gfx.startRendering();
        w.gfx.endRendering();
        void* const target = GFXAdapter_WII::getProtocolState().copyXFB;
        GXHostClearStream();
        w.gfx.present();
        const uint8_t* data = GXHostStreamData();
        const size_t size = GXHostStreamSize();
        size_t off = 0;
        GXHostRecord r;
        uintptr_t copied = 0;
        while (GXHostNextRecord(data, size, &off, &r))
            if (r.type == GXREC_COPY && r.data[0] == 0)
                copied = uintptr_t(r.data[1]) | (uintptr_t(r.data[2]) << 32);
        EXPECT_EQ(copied, uintptr_t(target) + 640u * 2u * c.band);
        retraceUntilIdle();
    }
}

TEST_F(WiiGraphicsTest, ClearFillsOnceForANewColourAndNeverWithFlag8) {
    InitialisedWii w;
    auto batches = [] {
        size_t off = 0, n = 0;
        GXHostRecord r;
        while (GXHostNextRecord(GXHostStreamData(), GXHostStreamSize(), &off, &r))
            n += r.type == GXREC_BATCH;
        return n;
    };
    GXHostClearStream();
    w.gfx.clear(1, 0x11223344u);
    EXPECT_EQ(batches(), 1u);
    EXPECT_EQ(GXHostGetShadow()->copyClear.r, 0x11);
    EXPECT_EQ(GXHostGetShadow()->copyClearDepth, 0xFFFFFFu);
    w.gfx.clear(1, 0x11223344u);
    EXPECT_EQ(batches(), 1u);
    w.gfx.clear(9, 0x55667788u);
    EXPECT_EQ(batches(), 1u);
    EXPECT_EQ(w.gfx.getLastClearColor(), 0x55667788u);
    EXPECT_EQ(GXHostGetShadow()->copyClear.a, 0x88);
    w.gfx.clear(1, 1.5f, 0.f, 0.5f, -1.f); // clamped, scaled, truncated
    EXPECT_EQ(w.gfx.getLastClearColor(), 0xFF007F00u);
    EXPECT_EQ(batches(), 2u);
}

// The fill of a new colour goes through the 2D view; the main view's
// camera is applied again from where it stands, so what the frame queued
// before its clear still draws through it (the first frame after the
// home-button menu, whose reset recorded black, clears with a new colour).
TEST_F(WiiGraphicsTest, AClearOfANewColourAppliesTheMainCameraAgainFromItsPlace) {
    InitialisedWii w;
    View* view = View::createView("clear_camera", 1, 0);
    ASSERT_TRUE(view->createCamera());
    Camera* camera = view->getCamera();
    camera->setNearPlaneDistance(1.f);
    camera->setFarPlaneDistance(500.f);
    camera->forcePosition(Vec3d(-12.f, 2.f, 20.f));
    w.gfx.setCamera(-12.f, 2.f, 20.f, camera);
    const GMatrix44 projection = w.gfx.getProjectionMatrix();
    w.gfx.clear(9, 0u); // what the menu's reset records
    w.gfx.clear(1, 0x204080FFu);
    const GMatrix44& v = w.gfx.getViewMatrixState();
    EXPECT_FLOAT_EQ(v.m[3][0], 12.f);
    EXPECT_FLOAT_EQ(v.m[3][1], -2.f);
    EXPECT_FLOAT_EQ(v.m[3][2], -20.f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(w.gfx.getProjectionMatrix().m[r][c], projection.m[r][c]) << r << "," << c;
    EXPECT_EQ(camera->getPosition(), Vec3d(-12.f, 2.f, 20.f));
    View::deleteView(view);
}

TEST_F(WiiGraphicsTest, SyncAnswersWhetherTheTokenArrived) {
    InitialisedWii w;
    retraceUntilIdle();
    EXPECT_TRUE(w.gfx.syncGPU());
    GXHostSetGpuMode(GXHOST_GPU_STALL);
    const OSTime start = OSGetTime();
    EXPECT_FALSE(w.gfx.syncGPU());
    const OSTime spent = OSGetTime() - start;
    EXPECT_GE(spent, OSMillisecondsToTicks(500));
    EXPECT_LT(spent, OSMillisecondsToTicks(600));
    // The after-effect memory is not lent while the processor may use it.
    EXPECT_EQ(w.gfx.lockAFXBuffer(16), nullptr);
    EXPECT_FALSE(w.gfx.isAFXBufferLocked());
    GXHostSetGpuMode(GXHOST_GPU_RUN);
    EXPECT_EQ(w.gfx.lockAFXBuffer(w.gfx.getAFXBufferSize() + 1), nullptr);
    void* block = w.gfx.lockAFXBuffer(w.gfx.getAFXBufferSize());
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(w.gfx.lockAFXBuffer(16), nullptr); // already lent
    w.gfx.unlockAFXBuffer();
    EXPECT_EQ(w.gfx.lockAFXBuffer(16), block);
    w.gfx.unlockAFXBuffer();
}

TEST_F(WiiGraphicsTest, JitterOnlyInProgressiveModesAtAFastSteadyRate) {
    struct Case {
        int progressive;
        f32 fps;
        bool flips;
    } const cases[] = {{1, 59.f, true}, {1, 58.1f, true}, {1, 57.f, false}, {0, 60.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        setConsole(VI_NTSC, 1, c.progressive, 0, 1);
        InitialisedWii w;
        w.gfx.setFPS(c.fps);
        const u32 before = w.gfx.getFakeAAState();
        retraceUntilIdle();
        w.gfx.startRendering();
        w.gfx.endRendering();
        w.gfx.present();
        EXPECT_EQ((w.gfx.getFakeAAState() ^ before) & 1u, c.flips ? 1u : 0u);
        retraceUntilIdle();
    }
}

// A system message on screen holds the jitter as the other system screens do.
TEST_F(WiiGraphicsTest, JitterStandsWhileASystemMessageShows) {
    struct ShowingMessage : TRCManagerAdapter {
        i32 isDisplayingError() override { return showing; }
        i32 showing = 0;
    } trc;
    Singletons::m_this.m_trcAdapter = &trc;
    setConsole(VI_NTSC, 1, 1, 0, 1);
    InitialisedWii w;
    w.gfx.setFPS(59.f);
    for (const i32 showing : {1, 0}) {
        trc.showing = showing;
        const u32 before = w.gfx.getFakeAAState();
        retraceUntilIdle();
        w.gfx.startRendering();
        w.gfx.endRendering();
        w.gfx.present();
        EXPECT_EQ((w.gfx.getFakeAAState() ^ before) & 1u, showing ? 0u : 1u) << showing;
        retraceUntilIdle();
    }
    Singletons::m_this.m_trcAdapter = nullptr;
}

TEST_F(WiiGraphicsTest, ForceDisableFakeAADropsAndRestoresTheHalfPixel) {
    setConsole(VI_NTSC, 1, 1, 0, 1);
    InitialisedWii w;
    w.gfx.setFakeAAState(1 | 2); // odd frame, perspective camera
    GFX_RECT rect;
    rect.left = 0;
    rect.top = 10;
    rect.right = 812;
    rect.bottom = 400;
    w.gfx.setupViewport(&rect);
    const GXHostShadow* shadow = GXHostGetShadow();
    EXPECT_FLOAT_EQ(shadow->viewport[1], 10.5f);
    GFX_RECT back;
    w.gfx.getViewport(&back);
    EXPECT_EQ(back.top, 10);
    EXPECT_EQ(back.bottom, 400);
    w.gfx.forceDisableFakeAA(true);
    EXPECT_FLOAT_EQ(shadow->viewport[1], 10.f);
    EXPECT_EQ(w.gfx.getFakeAAState(), 1u | 2u | 4u);
    w.gfx.forceDisableFakeAA(false);
    EXPECT_FLOAT_EQ(shadow->viewport[1], 10.5f);
    EXPECT_EQ(w.gfx.getFakeAAState(), 3u);
}

TEST_F(WiiGraphicsTest, ScreenProtectionAnswersThePreviousSetting) {
    InitialisedWii w;
    EXPECT_EQ(w.gfx.setScreenProtection(1), 0);
    EXPECT_EQ(w.gfx.setScreenProtection(0), 1);
    EXPECT_EQ(w.gfx.setScreenProtection(0), 0);
}

} // namespace
} // namespace ZOK
