#include "adapters/wii/GFXAdapter_WII.h"

#include <string.h>

#include <sdk/gx/GXFrame.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/vi.h>

#include "core/TemplateSingleton.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/camera/View.h"

namespace ZOK {

namespace {

// Values of the graphics library used here that its header does not name.
constexpr u32 kTexCoordNull = 0xFF;
constexpr u32 kTexMapNull = 0xFF;
constexpr u32 kColor0A0 = 4;
constexpr u32 kPixelRGB8Z24 = 0;
constexpr u32 kPixelRGB565Z16 = 2;
constexpr u32 kZLinear = 0;
constexpr u32 kGamma1_0 = 0;
constexpr u32 kBlendNone = 0;
constexpr u32 kBlendBlend = 1;
constexpr u32 kBlendSrcAlpha = 4;
constexpr u32 kBlendInvSrcAlpha = 5;
constexpr u32 kBlendZero = 0;
constexpr u32 kBlendOne = 1;
constexpr u32 kLogicCopy = 3;
constexpr u32 kAlwaysCompare = 7;
constexpr u32 kCopyClearDepth = 0xFFFFFF;
// Black in the frame buffers' YUV 4:2:2 pairs (Y0 U Y1 V): Y 16, U and V
// 128, as the bytes the video hardware reads (the word 0x10801080 in the
// console's byte order).
constexpr u8 kXfbBlack[4] = {0x10, 0x80, 0x10, 0x80};

// The frame protocol's module-level state; every field is touched with
// interrupts disabled, except copyXFB (main thread only).
struct WiiFrameProtocol {
    void* myXFB1 = nullptr;
    void* myXFB2 = nullptr;
    void* copyXFB = nullptr;
    void* dispXFB = nullptr;
    u8 BPSet = 0;
    u8 BPWait = 0;
    u8 BPGo = 0;
    u32 DoneCount = 0;
    FrameQueue RenderQ;
    FrameQueue DoneQ;
    OSThread CUThread{};
    void* CUThreadStack = nullptr;
    bool cleanupStarted = false;
    OSThreadQueue waitingDoneRender{};
    GFXAdapter_WII* adapter = nullptr;
};

WiiFrameProtocol g_wiiFrames;

// Frees a block from alignedMallocCategory and nulls the pointer.
void freeWiiBlock(void*& block) {
    Memory::alignedFree(block);
    block = nullptr;
}

// One allocation with the thread's forced memory flags.
void* allocWithFlags(u32 size, u32 flags) {
    MEM_Manager::PushThreadFlags(flags);
    void* block = Memory::alignedMallocCategory(size, 32, MemoryId::mId_GfxAdapter);
    MEM_Manager::PopThreadFlags();
    return block;
}

u32 clampChannel(f32 v) {
    if (!(v > 0.f))
        return 0;
    if (v > 1.f)
        v = 1.f;
    return u32(v * 255.f);
}

GXColor unpackGX(u32 c) { return GXColor{u8(c >> 24), u8(c >> 16), u8(c >> 8), u8(c)}; }

// RGBA8 texel memory of a w x h image: 4 x 4 tiles of 64 bytes.
u32 rgba8TexSize(u32 w, u32 h) { return ((w + 3) / 4) * ((h + 3) / 4) * 64; }

// Pop the oldest queued frame onto DoneQ, wake the sleepers and move the
// breakpoint to the next frame (or disarm it). Interrupts are off.
void SetNextBreakPt() {
    WiiFrameProtocol& g = g_wiiFrames;
    const FrameQueueEntry* top = g.RenderQ.top();
    if (!top)
        return;
    const FrameQueueEntry done = *top;
    g.RenderQ.pop();
    g.DoneQ.push(done);
    OSWakeupThread(&g.waitingDoneRender);
    if (g.RenderQ.empty()) {
        g.BPSet = 0;
        GXDisableBreakPt();
    } else {
        GXEnableBreakPt(g.RenderQ.top()->breakPt);
    }
}

void* CleanupThread(void*) {
    WiiFrameProtocol& g = g_wiiFrames;
    for (;;) {
        const BOOL level = OSDisableInterrupts();
        // Every done frame gets its report, however the wakes bunch up.
        while (g.DoneQ.empty() && !OSTestThreadCancel())
            OSSleepThread(&g.waitingDoneRender);
        if (OSTestThreadCancel()) {
            OSRestoreInterrupts(level);
            return nullptr;
        }
        g.DoneQ.pop();
        // The main thread may wait for room in DoneQ (startRendering).
        OSWakeupThread(&g.waitingDoneRender);
        GFXAdapter_WII* adapter = g.adapter;
        OSRestoreInterrupts(level);
        if (adapter)
            adapter->OnGPUFrameEnd();
    }
}

} // namespace

void* GFXAdapter_WII::FontData = nullptr;

// ---- FrameQueue

u32 FrameQueue::count() const {
    if (tail == EmptyTail)
        return 0;
    return u32(tail) - u32(head) + 1 + (tail < head ? Capacity : 0);
}

void FrameQueue::push(const FrameQueueEntry& entry) {
    if (tail == EmptyTail) {
        head = tail = 0;
    } else {
        const u16 next = u16((tail + 1) % Capacity);
        if (next == head) {
            OSPanic("GFXAdapter_WII", 278, "queue overflow");
            return;
        }
        tail = next;
    }
    entries[tail] = entry;
}

void FrameQueue::pop() {
    if (tail == EmptyTail) {
        OSPanic("GFXAdapter_WII", 291, "queue underflow");
        return;
    }
    if (head == tail)
        tail = EmptyTail;
    else
        head = u16((head + 1) % Capacity);
}

const FrameQueueEntry* FrameQueue::top() const {
    if (tail == EmptyTail) {
        OSPanic("GFXAdapter_WII", 310, "queue_top: queue empty");
        return nullptr;
    }
    return &entries[head];
}

// ---- construction

GFXAdapter_WII::GFXAdapter_WII() {
    OSInitMutex(&m_renderMutex);
    memset(&m_renderModeData, 0, sizeof m_renderModeData);
    m_efbSize = Vec2d(f32(getScreenWidth()), f32(getScreenHeight()));
    m_wiiScreenSize = m_efbSize;
}

GFXAdapter_WII::~GFXAdapter_WII() {
    WiiFrameProtocol& g = g_wiiFrames;
    {
        // No retrace or breakpoint may reach a renderer that is going.
        OSInterruptsOff off;
        if (g.adapter == this) {
            VISetPreRetraceCallback(nullptr);
            VISetPostRetraceCallback(nullptr);
            GXSetBreakPtCallback(nullptr);
        }
    }
    if (g.adapter == this) {
        stopCleanupThread();
        freeWiiBlock(g.myXFB1);
        freeWiiBlock(g.myXFB2);
        freeWiiBlock(g.CUThreadStack);
        OSInterruptsOff off;
        g.copyXFB = g.dispXFB = nullptr;
        g.RenderQ.clear();
        g.DoneQ.clear();
        g.adapter = nullptr;
    }
    freeWiiBlock(m_gxFifoMemory);
    freeWiiBlock(FontData);
    freeWiiBlock(m_afxBuffer);
    m_gxFifo = nullptr;
    OSDestroyMutex(&m_renderMutex);
}

void GFXAdapter_WII::stopCleanupThread() {
    WiiFrameProtocol& g = g_wiiFrames;
    if (!g.cleanupStarted)
        return;
    OSCancelThread(&g.CUThread);
    OSWakeupThread(&g.waitingDoneRender);
    OSHostWaitThreadEnd(&g.CUThread);
    g.cleanupStarted = false;
}

// ---- video mode and memory

void GFXAdapter_WII::setRenderMode(const GXRenderModeObj* mode) {
    const u32 width = getScreenWidth();
    const u32 height = getScreenHeight();
    const bool wide = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    if (mode) {
        m_renderModeData = *mode;
    } else {
        const BOOL level = OSDisableInterrupts();
        const bool progressive = VIGetDTVStatus() && SCGetProgressiveMode();
        const GXRenderModeObj* chosen = nullptr;
        bool pal50 = false;
        switch (VIGetTvFormat()) {
        case VI_NTSC:
            chosen = progressive ? &GXNtsc480ProgSoft : &GXNtsc480IntDf;
            break;
        case VI_MPAL:
            chosen = progressive ? &GXMpal480ProgSoft : &GXMpal480IntDf;
            break;
        case VI_EURGB60:
            chosen = progressive ? &GXEurgb60Hz480ProgSoft : &GXEurgb60Hz480IntDf;
            break;
        case VI_PAL:
            if (progressive)
                chosen = &GXEurgb60Hz480ProgSoft;
            else if (SCGetEuRgb60Mode() == 1)
                chosen = &GXEurgb60Hz480IntDf;
            else
                pal50 = true;
            break;
        default:
            // No mode to keep on the first choice: NTSC interlaced then.
            if (!m_renderMode)
                chosen = &GXNtsc480IntDf;
            break;
        }
        if (pal50) {
            static const GXRenderModeObj kPal = {
                VI_TVMODE(VI_PAL, 0),
                640,
                480,
                574,
                40,
                0,
                640,
                574,
                1,
                0,
                0,
                {{6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}},
                {8, 8, 10, 12, 10, 8, 8}};
            m_renderModeData = kPal;
            m_renderModeData.xfbHeight = 542;
            m_renderModeData.viHeight = 542;
            m_renderModeData.viWidth = wide ? 682 : 666;
            m_renderModeData.viXOrigin = u16((720 - m_renderModeData.viWidth) / 2);
            m_renderModeData.viYOrigin = (574 - 542) / 2;
            m_refreshRate = 50.f;
        } else if (chosen) {
            m_renderModeData = *chosen;
            m_renderModeData.xfbHeight = 456;
            m_renderModeData.viHeight = 456;
            m_renderModeData.viWidth = wide ? 686 : 670;
            m_renderModeData.viXOrigin = u16((720 - m_renderModeData.viWidth) / 2);
            m_renderModeData.viYOrigin = (480 - 456) / 2;
            m_refreshRate = 60.f;
        }
        m_fakeAAState = progressive ? 0u : 0xFFFFu;
        static const u8 kProgressiveFilter[7] = {4, 4, 14, 20, 14, 4, 4};
        static const u8 kInterlacedFilter[7] = {6, 6, 12, 16, 12, 6, 6};
        memcpy(m_renderModeData.vfilter, progressive ? kProgressiveFilter : kInterlacedFilter, 7);
        m_renderModeData.fbWidth = 640;
        m_renderModeData.efbHeight = 456;
        if (progressive) {
            m_renderModeData.aa = 0;
            m_copyVerticalFilter = 0;
        }
        OSRestoreInterrupts(level);
    }
    m_renderMode = &m_renderModeData;
    m_efbScale.x = width ? f32(m_renderModeData.fbWidth) / f32(width) : 1.f;
    m_efbScale.y = wide ? 1.f : 0.75f;
    m_wiiScreenSize = Vec2d(f32(width), f32(height));
    m_efbSize = Vec2d(m_efbScale.x * f32(width), m_efbScale.y * f32(height));
}

void GFXAdapter_WII::setResolution_WII(u32 width, u32 height, u32 aspect) {
    const u32 console = SCGetAspectRatio();
    m_efbScale.x = width ? f32(m_renderModeData.fbWidth) / f32(width) : 1.f;
    if (aspect == console)
        m_efbScale.y = 1.f;
    else
        m_efbScale.y = console == SC_ASPECT_RATIO_16x9 ? 4.f / 3.f : 0.75f;
    m_wiiScreenSize = Vec2d(f32(width), f32(height));
}

bool GFXAdapter_WII::configureMem() {
    WiiFrameProtocol& g = g_wiiFrames;
    if (!m_gxFifoMemory)
        m_gxFifoMemory = allocWithFlags(FifoSize, 5);
    if (!m_gxFifoMemory)
        return false;
    m_gxFifo = GXInit(m_gxFifoMemory, FifoSize);

    const u32 width = (u32(m_renderModeData.fbWidth) + 15u) & ~15u;
    m_xfbSize = width * m_renderModeData.xfbHeight * 2;
    void** xfbs[2] = {&g.myXFB1, &g.myXFB2};
    for (void** xfb : xfbs) {
        freeWiiBlock(*xfb);
        *xfb = allocWithFlags(m_xfbSize, 6);
        if (!*xfb)
            return false;
        u8* bytes = static_cast<u8*>(*xfb);
        for (u32 i = 0; i + 4 <= m_xfbSize; i += 4)
            memcpy(bytes + i, kXfbBlack, 4);
        DCStoreRange(*xfb, m_xfbSize);
    }
    {
        OSInterruptsOff off;
        g.dispXFB = g.myXFB1;
        g.copyXFB = g.myXFB2;
    }
    VISetNextFrameBuffer(g.myXFB1);

    const u32 fontSize = OSGetFontEncode() == OS_FONT_ENCODE_SJIS ? OS_FONT_SIZE_SJIS : OS_FONT_SIZE_ANSI;
    freeWiiBlock(FontData);
    FontData = Memory::alignedMallocCategory(fontSize, 32, MemoryId::mId_GfxAdapter);
    if (!FontData)
        return false;
    OSInitFont(static_cast<OSFontHeader*>(FontData));
    return true;
}

void GFXAdapter_WII::resetGX() {
    const GXRenderModeObj& m = m_renderModeData;
    GXSetViewport(0.f, 0.f, f32(m.fbWidth), f32(m.efbHeight), -1.f, 1.f);
    GXSetScissor(0, 0, m.fbWidth, m.efbHeight);
    GXSetDispCopySrc(0, 0, m.fbWidth, m.efbHeight);
    const u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(m.efbHeight, m.xfbHeight));
    GXSetDispCopyDst(m.fbWidth, u16(lines));
    GXSetCopyFilter(m.aa, m.sample_pattern, m_copyVerticalFilter, m.vfilter);
    GXSetDispCopyGamma(kGamma1_0);
    GXSetPixelFmt(m.aa ? kPixelRGB565Z16 : kPixelRGB8Z24, kZLinear);
    GXSetFieldMode(m.field_rendering, m.xfbHeight < m.viHeight ? 1 : 0);
    clear(9, 0u);
    WiiFrameProtocol& g = g_wiiFrames;
    if (g.myXFB1 && g.myXFB2) {
        GXCopyDisp(g.myXFB1, 1);
        GXCopyDisp(g.myXFB1, 0);
        GXCopyDisp(g.myXFB2, 0);
    }
    GXSetTevSwapModeTable(0, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
    GXSetTevSwapModeTable(1, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_GREEN);
    GXSetTevSwapModeTable(2, GX_CH_GREEN, GX_CH_RED, GX_CH_BLUE, GX_CH_BLUE);
    for (u32 stage = 0; stage < 4; ++stage)
        GXSetTevSwapMode(stage, 0, 0);
}

void GFXAdapter_WII::initGX() {
    WiiFrameProtocol& g = g_wiiFrames;
    resetGX();
    GXDisableBreakPt();
    // A second start replaces the clean-up thread rather than adding one.
    stopCleanupThread();
    {
        OSInterruptsOff off;
        g.BPSet = g.BPWait = g.BPGo = 0;
        g.RenderQ.clear();
        g.DoneQ.clear();
        g.DoneCount = 0;
        g.adapter = this;
    }
    OSInitThreadQueue(&g.waitingDoneRender);
    if (!g.CUThreadStack)
        g.CUThreadStack = allocWithFlags(CleanupStackSize, 1);
    if (g.CUThreadStack &&
        OSCreateThread(&g.CUThread, &CleanupThread, nullptr, static_cast<u8*>(g.CUThreadStack) + CleanupStackSize,
                       CleanupStackSize, 0, OS_THREAD_ATTR_DETACH)) {
        OSResumeThread(&g.CUThread);
        g.cleanupStarted = true;
    }
    VISetPreRetraceCallback(&VIPreCallback);
    VISetPostRetraceCallback(&VIPostCallback);
    GXSetBreakPtCallback(&BPCallback);
}

void GFXAdapter_WII::init() {
    LockRendering();
    m_initFailed = false;
    VIInit();
    setRenderMode(nullptr);
    VISetVSyncTimingTest(1);
    VIConfigure(m_renderMode);
    VIFlush();
    VIWaitForRetrace();
    VIWaitForRetrace();
    VIGetVSyncTimingTest();

    bool ok = configureMem();
    // The base's shared grid buffers come with the mesh code.
    if (ok) {
        MEM_Manager::PushThreadFlags(2);
        ok = m_vertexBufferManager.createDynamicRingVB(DynamicRingSize, 32);
        MEM_Manager::PopThreadFlags();
    }
    if (!ok) {
        m_initFailed = true;
        UnlockRendering();
        return;
    }
    AFTERFX_startRenderTarget(Color::zero());
    initGX();
    if (!g_wiiFrames.cleanupStarted) {
        // Without the clean-up thread no frame would ever be released.
        m_initFailed = true;
        UnlockRendering();
        return;
    }

    GXSetNumChans(1);
    GXSetNumTexGens(0);
    GXSetTevOrder(0, kTexCoordNull, kTexMapNull, kColor0A0);
    GXSetTevOp(0, GX_PASSCLR);
    GXSetColorUpdate(1);
    GXSetAlphaUpdate(1);
    renderContext_SetDefault();

    setCamera(0.f, 0.f, 1.f, View::m_mainView ? View::m_mainView->getCamera() : nullptr);
    setGlobalColor(Color::white());
    depthMask(0);
    depthTest(0);
    depthFunc(8);
    setCullMode(GFX_CULL_NONE);
    VISetBlack(0);
    UnlockRendering();
}

// ---- the frame protocol

void GFXAdapter_WII::LockRendering() {
    OSLockMutex(&m_renderMutex);
    GXSetCurrentGXThread();
}

void GFXAdapter_WII::UnlockRendering() { OSUnlockMutex(&m_renderMutex); }

void GFXAdapter_WII::OnGPUFrameEnd() { m_vertexBufferManager.DynamicRingVBendDraw(); }

void GFXAdapter_WII::BPCallback() {
    WiiFrameProtocol& g = g_wiiFrames;
    const FrameQueueEntry* top = g.RenderQ.top();
    if (!top)
        return;
    ++g.DoneCount;
    if (top->xfb == g.dispXFB)
        g.BPWait = 1; // held until a retrace has switched the shown buffer
    else
        SetNextBreakPt();
}

void GFXAdapter_WII::VIPreCallback(u32) {
    WiiFrameProtocol& g = g_wiiFrames;
    if (g.DoneCount == 0)
        return;
    --g.DoneCount;
    g.dispXFB = g.dispXFB == g.myXFB1 ? g.myXFB2 : g.myXFB1;
    VISetNextFrameBuffer(g.dispXFB);
    VIFlush();
    g.BPGo = 1;
}

void GFXAdapter_WII::VIPostCallback(u32) {
    WiiFrameProtocol& g = g_wiiFrames;
    if (g.BPWait && g.BPGo) {
        g.BPWait = 0;
        g.BPGo = 0;
        SetNextBreakPt();
    }
}

void GFXAdapter_WII::startRendering() {
    WiiFrameProtocol& g = g_wiiFrames;
    {
        // Every earlier frame drawn. On the host the clean-up thread has no
        // priority over this one, so it also waits until the clean-up has
        // room for two more frames rather than let DoneQ overflow.
        const BOOL level = OSDisableInterrupts();
        while (!g.RenderQ.empty() || g.DoneQ.count() + 2 > FrameQueue::Capacity)
            OSSleepThread(&g.waitingDoneRender);
        OSRestoreInterrupts(level);
    }
    LockRendering();
    cleanBufferEndOfFrame();
    // The display-list cache's eviction pass comes with the mesh code.
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
    GXSetNumChans(1);
    GXSetNumTexGens(0);
    GXSetTevOrder(0, kTexCoordNull, kTexMapNull, kColor0A0);
    GXSetTevOp(0, GX_PASSCLR);
    renderContext_SetDefault();
}

void GFXAdapter_WII::endRendering() { m_vertexBufferManager.DynamicRingVBendFrame(); }

int GFXAdapter_WII::waitPreviousGPUframeEnd() {
    WiiFrameProtocol& g = g_wiiFrames;
    int slept = 0;
    const BOOL level = OSDisableInterrupts();
    while (!g.RenderQ.empty()) {
        OSSleepThread(&g.waitingDoneRender);
        slept = 1;
    }
    OSRestoreInterrupts(level);
    return slept;
}

void GFXAdapter_WII::present() {
    WiiFrameProtocol& g = g_wiiFrames;
    const GXRenderModeObj& m = m_renderModeData;

    // a. The half-pixel jitter flips each frame while the game keeps up with
    // a fast display and no system screen is up.
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    const bool systemScreen = system && (system->isInHomeMenu() || system->isInSplashScreen());
    if (!systemScreen && m_fakeAAState != 0xFFFFu && m_refreshRate > 55.f && m_refreshRate - m_fps < 2.f)
        m_fakeAAState ^= 1u;

    // b.
    GXSetZMode(1, kAlwaysCompare, 1);
    GXSetColorUpdate(1);
    GXSetAlphaUpdate(1);

    // c. The copy takes the picture's part of the embedded buffer, never more
    // than there is.
    u32 srcHeight = u32(f32(m.efbHeight) * m_efbScale.y);
    if (srcHeight > m.efbHeight)
        srcHeight = m.efbHeight;
    GXSetDispCopySrc(0, 0, m.fbWidth, u16(srcHeight));
    u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(m.efbHeight, m.xfbHeight));
    if (lines > m.xfbHeight)
        lines = m.xfbHeight;
    GXSetDispCopyDst(m.fbWidth, u16(lines));
    GXSetCopyFilter(m.aa, m.sample_pattern, m_copyVerticalFilter, m.vfilter);
    GXFlush();

    // d.
    void* writePtr = nullptr;
    GXGetFifoPtrs(GXGetCPUFifo(), nullptr, &writePtr);

    // e.
    {
        const BOOL level = OSDisableInterrupts();
        FrameQueueEntry entry;
        entry.breakPt = writePtr;
        entry.xfb = g.copyXFB;
        g.RenderQ.push(entry);
        if (!g.BPSet) {
            g.BPSet = 1;
            GXEnableBreakPt(writePtr);
        }
        OSRestoreInterrupts(level);
    }

    // f. Centred vertically: a 4:3 console shows the 16:9 picture between
    // equal bands.
    const u32 band = (m.xfbHeight - lines) / 2;
    if (g.copyXFB)
        GXCopyDisp(static_cast<u8*>(g.copyXFB) + u32(m.fbWidth) * 2 * band, 1);
    GXFlush();

    // g.
    g.copyXFB = g.copyXFB == g.myXFB1 ? g.myXFB2 : g.myXFB1;
    UnlockRendering();
    OSYieldThread();

    // h.
    const BOOL level = OSDisableInterrupts();
    while (g.RenderQ.count() > 1)
        OSSleepThread(&g.waitingDoneRender);
    OSRestoreInterrupts(level);
}

bool GFXAdapter_WII::syncGPU() {
    LockRendering();
    const OSTime start = OSGetTime();
    auto timedOut = [start] { return OSTicksToMilliseconds(OSGetTime() - start) > SyncTimeoutMs; };
    // Each sync waits for a token of its own (0xCA00 to 0xCAFE in turn): a
    // token left by an earlier sync that the processor has not passed yet
    // never reads as this one's arrival.
    static u16 s_token = 0xCAFE;
    s_token = s_token >= 0xCAFE ? 0xCA00 : u16(s_token + 1);
    const u16 token = s_token;
    GXSetDrawSync(token);
    GXFlush();
    bool arrived = false;
    while (!timedOut()) {
        if ((GXReadDrawSync() & 0xFFFF) == token) {
            arrived = true;
            break;
        }
    }
    GXSetDrawSync(0xCAFF);
    UnlockRendering();
    return arrived;
}

GFXAdapter_WII::ProtocolState GFXAdapter_WII::getProtocolState() {
    WiiFrameProtocol& g = g_wiiFrames;
    OSInterruptsOff off;
    ProtocolState s;
    s.xfb1 = g.myXFB1;
    s.xfb2 = g.myXFB2;
    s.copyXFB = g.copyXFB;
    s.dispXFB = g.dispXFB;
    s.bpSet = g.BPSet;
    s.bpWait = g.BPWait;
    s.bpGo = g.BPGo;
    s.doneCount = g.DoneCount;
    s.renderQueued = g.RenderQ.count();
    s.doneQueued = g.DoneQ.count();
    s.cleanupRunning = g.cleanupStarted;
    return s;
}

// ---- clearing, dimming, jitter

void GFXAdapter_WII::clear(u32 flags, u32 packedColor) {
    GXSetCopyClear(unpackGX(packedColor), kCopyClearDepth);
    if (packedColor == m_lastClearColor)
        return;
    m_lastClearColor = packedColor;
    if (flags & 8)
        return;
    init2DRender();
    setAlphaBlend(GFX_BLEND_COPY);
    drawScreenQuad(0.f, 0.f, f32(getScreenWidth()), f32(getScreenHeight()), 0.f, packedColor, 0);
    if (View::m_mainView)
        setCamera(0.f, 0.f, 1.f, View::m_mainView->getCamera());
}

void GFXAdapter_WII::clear(u32 flags, f32 r, f32 g, f32 b, f32 a) {
    clear(flags, (clampChannel(r) << 24) | (clampChannel(g) << 16) | (clampChannel(b) << 8) | clampChannel(a));
}

int GFXAdapter_WII::setScreenProtection(int on) { return VIEnableDimming(on != 0 ? 1 : 0); }

void GFXAdapter_WII::forceDisableFakeAA(bool disable) {
    if (m_fakeAAState == 0xFFFFu)
        return;
    GFX_RECT rect;
    if (disable) {
        if ((m_fakeAAState & ~2u) != 1u)
            return;
        getViewport(&rect);
        m_fakeAAState |= 4u;
        setupViewport(&rect);
    } else if (m_fakeAAState & 4u) {
        getViewport(&rect);
        m_fakeAAState &= ~4u;
        setupViewport(&rect);
    }
}

// ---- the render states init and the frame use

void GFXAdapter_WII::drawScreenQuad(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, int) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetNumTexGens(0);
    GXSetTevOrder(0, kTexCoordNull, kTexMapNull, kColor0A0);
    GXSetTevOp(0, GX_PASSCLR);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(x, y, z);
    GXColor1u32(color);
    GXPosition3f32(x + w, y, z);
    GXColor1u32(color);
    GXPosition3f32(x + w, y + h, z);
    GXColor1u32(color);
    GXPosition3f32(x, y + h, z);
    GXColor1u32(color);
    GXEnd();
}

void GFXAdapter_WII::setCamera(f32, f32, f32, Camera*) {
    if (m_fakeAAState != 0xFFFFu)
        m_fakeAAState |= 2u;
}

void GFXAdapter_WII::init2DRender() {
    // A screen-space projection: x right, y down, in logical pixels.
    const f32 w = m_wiiScreenSize.x > 0.f ? m_wiiScreenSize.x : f32(getScreenWidth());
    const f32 h = m_wiiScreenSize.y > 0.f ? m_wiiScreenSize.y : f32(getScreenHeight());
    Mtx44 ortho = {};
    if (w > 0.f && h > 0.f) {
        ortho[0][0] = 2.f / w;
        ortho[0][3] = -1.f;
        ortho[1][1] = -2.f / h;
        ortho[1][3] = 1.f;
        ortho[2][2] = -1.f;
        ortho[3][3] = 1.f;
    }
    GXSetProjection(ortho, GX_ORTHOGRAPHIC);
    Mtx identity = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    if (m_fakeAAState != 0xFFFFu)
        m_fakeAAState &= ~2u;
}

void GFXAdapter_WII::setAlphaBlend(GFX_BLENDMODE mode) {
    m_blendMode = mode;
    GXSetZCompLoc(0);
    GXSetAlphaCompare(kAlwaysCompare, 0, 1, kAlwaysCompare, 0);
    switch (u32(mode)) {
    case 1:
        GXSetBlendMode(kBlendNone, kBlendOne, kBlendZero, kLogicCopy);
        GXSetZCompLoc(1);
        break;
    case 2:
        GXSetBlendMode(kBlendBlend, kBlendSrcAlpha, kBlendInvSrcAlpha, kLogicCopy);
        break;
    default:
        // The other modes come with the render-state code.
        break;
    }
}

void GFXAdapter_WII::setCullMode(GFX_CULLMODE mode) {
    if (u32(mode) > 2)
        return;
    m_cullMode = mode;
    GXSetCullMode(mode);
}

void GFXAdapter_WII::sendZMode() { GXSetZMode(m_depthTest ? 1 : 0, m_depthFunc, m_depthWrite ? 1 : 0); }

void GFXAdapter_WII::depthMask(u32 on) {
    m_depthWrite = on;
    sendZMode();
}

void GFXAdapter_WII::depthFunc(u32 func) {
    if (func >= 1 && func <= 8)
        m_depthFunc = func - 1;
    sendZMode();
}

void GFXAdapter_WII::depthTest(u32 on) {
    m_depthTest = on;
    sendZMode();
}

void GFXAdapter_WII::setupViewport(GFX_RECT* rect) {
    if (!rect)
        return;
    const f32 x = f32(rect->left) * m_efbScale.x;
    f32 y = f32(rect->top) * m_efbScale.y;
    const f32 w = f32(rect->right - rect->left) * m_efbScale.x;
    const f32 h = f32(rect->bottom - rect->top) * m_efbScale.y;
    if (isJitterOddFrame())
        y += 0.5f;
    LockRendering();
    if (m_renderModeData.field_rendering)
        GXSetViewportJitter(x, y, w, h, -1.f, 1.f, VIGetNextField());
    else
        GXSetViewport(x, y, w, h, -1.f, 1.f);
    GXSetScissor(u32(x), u32(y), u32(w), u32(h));
    UnlockRendering();
}

void GFXAdapter_WII::getViewport(GFX_RECT* rect) {
    if (!rect)
        return;
    f32 v[6];
    GXGetViewportv(v);
    const f32 sx = m_efbScale.x != 0.f ? m_efbScale.x : 1.f;
    const f32 sy = m_efbScale.y != 0.f ? m_efbScale.y : 1.f;
    rect->left = i32(v[0] / sx);
    rect->top = isJitterOddFrame() ? i32((v[1] - 0.5f) / sy) : i32(v[1] / sy);
    rect->right = i32(v[2] / sx + f32(rect->left));
    rect->bottom = i32(v[3] / sy + f32(rect->top));
}

void GFXAdapter_WII::renderContext_Set() {}

void GFXAdapter_WII::renderContext_SetDefault() {
    m_depthFunc = 7;
    m_depthTest = 0;
    m_depthWrite = 0;
    sendZMode();
    m_fogColor = Color::zero();
    m_fogEnabled = 0;
}

void GFXAdapter_WII::setFogColor(Color color) {
    m_fogColor = color;
    m_fogEnabled = color.m_a != 0.f ? 1 : 0;
}

// ---- after-effect memory

u32 GFXAdapter_WII::getAFXBufferSize() const {
    return 2 * rgba8TexSize(m_renderModeData.fbWidth, m_renderModeData.efbHeight);
}

void GFXAdapter_WII::AFTERFX_startRenderTarget(Color color) {
    if (m_afxLocked)
        return;
    if (!m_afxBuffer) {
        m_afxBuffer = Memory::alignedMallocCategory(getAFXBufferSize(), 32, MemoryId::mId_GfxAdapter);
        // The four targets over this block come with the after-effect code.
    }
    GXSetCopyClear(GXColor{u8(clampChannel(color.m_r)), u8(clampChannel(color.m_g)), u8(clampChannel(color.m_b)),
                           u8(clampChannel(color.m_a))},
                   kCopyClearDepth);
}

void* GFXAdapter_WII::lockAFXBuffer(u32 size) {
    if (!m_afxBuffer || m_afxLocked || size > getAFXBufferSize())
        return nullptr;
    m_afxLocked = 1;
    // Memory the processor may still use is not lent out.
    if (!syncGPU()) {
        m_afxLocked = 0;
        return nullptr;
    }
    return m_afxBuffer;
}

void GFXAdapter_WII::unlockAFXBuffer() {
    if (!m_afxLocked)
        return;
    DCFlushRange(m_afxBuffer, getAFXBufferSize());
    m_afxLocked = 0;
}

} // namespace ZOK
