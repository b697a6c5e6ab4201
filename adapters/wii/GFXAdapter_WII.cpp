/*
 * Drives the Wii's GX processor for the engine: video mode and memory, the double-buffered frame
 * protocol, render states, texture environment programs and vertex submission. init sets all this
 * up before the first frame; startRendering then takes the render lock and present gives it back.
 * present queues each frame with a FIFO breakpoint, the breakpoint and retrace callbacks release
 * it, and a clean-up thread reports it to the dynamic vertex ring. The protocol's state is shared
 * by threads and interrupts through g_wiiFrames. State setters mostly record and send at once,
 * while finalizeTevSetting settles the stage counts just before the vertices go out.
 */
#include "adapters/wii/GFXAdapter_WII.h"

#include <math.h>
#include <string.h>

#include <cmath>

#include <sdk/gx/GXFrame.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/vi.h>

#include "adapters/wii/WiiVertexIndex.h"
#include "core/TemplateSingleton.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

namespace {

// Values of the graphics library used here that its header does not name.
constexpr u32 TexCoordNull = 0xFF;
constexpr u32 TexMapNull = 0xFF;
constexpr u32 Color0A0 = 4;
constexpr u32 PixelRGB8Z24 = 0;
constexpr u32 PixelRGB565Z16 = 2;
constexpr u32 ZLinear = 0;
constexpr u32 Gamma1_0 = 0;
constexpr u32 BlendNone = 0;
constexpr u32 BlendBlend = 1;
constexpr u32 BlendSrcAlpha = 4;
constexpr u32 BlendInvSrcAlpha = 5;
constexpr u32 BlendZero = 0;
constexpr u32 BlendOne = 1;
constexpr u32 LogicCopy = 3;
constexpr u32 AlwaysCompare = 7;
// The largest 24-bit depth, so a cleared pixel lies at the far end of the range.
constexpr u32 CopyClearDepth = 0xFFFFFF;
// Black in the frame buffers' YUV 4:2:2 pairs (Y0 U Y1 V): Y 16, U and V
// 128, as the bytes the video hardware reads (the word 0x10801080 in the
// console's byte order).
constexpr u8 XfbBlack[4] = {0x10, 0x80, 0x10, 0x80};

// The frame protocol's module-level state; every field is touched with
// interrupts disabled, except copyXFB (main thread only).
struct WiiFrameProtocol {
    void* myXFB1 = nullptr;
    void* myXFB2 = nullptr;
    // The buffer that the next present copies into. It and dispXFB start on different buffers, and
    // each then alternates between the two: this one in present, dispXFB in VIPreCallback.
    void* copyXFB = nullptr;
    void* dispXFB = nullptr;
    // 1 while a breakpoint is armed. present arms one itself only when this is 0; otherwise
    // SetNextBreakPt moves the breakpoint on from frame to frame.
    u8 BPSet = 0;
    // 1 while the processor is held at a breakpoint because the frame's copy would land in the
    // buffer on screen.
    u8 BPWait = 0;
    // Set when a retrace has switched the shown buffer; VIPostCallback needs it together with
    // BPWait to let the held frame go on.
    u8 BPGo = 0;
    // Frames that have reached their breakpoint but whose buffer switch is still to come;
    // VIPreCallback takes off one per retrace.
    u32 DoneCount = 0;
    // Frames handed over by present and not yet released at their breakpoint. From here they pass
    // to DoneQ, where they wait for the clean-up thread's report.
    FrameQueue RenderQ;
    FrameQueue DoneQ;
    OSThread CUThread{};
    void* CUThreadStack = nullptr;
    bool cleanupStarted = false;
    // One sleep queue for the clean-up thread, startRendering, present and
    // waitPreviousGPUframeEnd. A wake therefore says only that something changed, and each sleeper
    // tests its own condition again in a loop.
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
    // 32 bytes is the processor's cache line and the alignment that the FIFO and the frame buffers
    // need.
    void* block = Memory::alignedMallocCategory(size, 32, MemoryId::mId_GfxAdapter);
    MEM_Manager::PopThreadFlags();
    return block;
}

u32 clampChannel(f32 v) {
    // Written as a negated comparison so that NaN also gives 0. The conversion below cuts off the
    // fraction: 0.5 gives 127, and 1 or more gives 255.
    if (!(v > 0.f))
        return 0;
    if (v > 1.f)
        v = 1.f;
    return u32(v * 255.f);
}

// Red sits in the top byte: 0xFF800040 becomes red 255, green 128, blue 0, alpha 64.
GXColor unpackGX(u32 c) { return GXColor{u8(c >> 24), u8(c >> 16), u8(c >> 8), u8(c)}; }

// Pop the oldest queued frame onto DoneQ, wake the sleepers and move the
// breakpoint to the next frame (or disarm it). Interrupts are off.
void SetNextBreakPt() {
    WiiFrameProtocol& g = g_wiiFrames;
    const FrameQueueEntry* top = g.RenderQ.top();
    if (!top)
        return;
    // Copied out first, because top points into the queue's own storage and pop gives that slot
    // back.
    const FrameQueueEntry done = *top;
    g.RenderQ.pop();
    g.DoneQ.push(done);
    OSWakeupThread(&g.waitingDoneRender);
    if (g.RenderQ.empty()) {
        // Tells the next present to arm a breakpoint of its own. If this stayed 1 with nothing
        // armed, the next frame would never stop at its breakpoint and never leave RenderQ.
        g.BPSet = 0;
        GXDisableBreakPt();
    } else {
        GXEnableBreakPt(g.RenderQ.top()->breakPt);
    }
}

// Handles one done frame per turn until it is cancelled. The mark and the adapter pointer are
// copied with interrupts off, and the report is made with them on again, so the vertex ring's work
// does not hold up the retrace and breakpoint callbacks.
void* CleanupThread(void*) {
    WiiFrameProtocol& g = g_wiiFrames;
    for (;;) {
        const BOOL level = OSDisableInterrupts();
        // Every done frame gets its report, however the wakes bunch up.
        while (g.DoneQ.empty() && !OSTestThreadCancel())
            OSSleepThread(&g.waitingDoneRender);
        // Tested before the queue is read: the wake from stopCleanupThread can find DoneQ empty,
        // and top would then panic.
        if (OSTestThreadCancel()) {
            OSRestoreInterrupts(level);
            return nullptr;
        }
        const u32 frameMark = g.DoneQ.top()->frameMark;
        g.DoneQ.pop();
        // The main thread may wait for room in DoneQ (startRendering).
        OSWakeupThread(&g.waitingDoneRender);
        GFXAdapter_WII* adapter = g.adapter;
        OSRestoreInterrupts(level);
        if (adapter)
            adapter->OnGPUFrameEnd(frameMark);
    }
}

} // namespace

// One font block for the whole class: configureMem replaces it and the destructor frees it.
void* GFXAdapter_WII::FontData = nullptr;

// ---- FrameQueue

u32 FrameQueue::count() const {
    // head and tail both name occupied slots, so head == tail means one entry and emptiness needs
    // the EmptyTail mark.
    if (tail == EmptyTail)
        return 0;
    // A wrapped queue adds the capacity. With a capacity of 8, head 6 and tail 1 give 1 - 6 + 1 +
    // 8 = 4 entries, in slots 6, 7, 0 and 1; the unsigned steps in between wrap and cancel out.
    return u32(tail) - u32(head) + 1 + (tail < head ? Capacity : 0);
}

void FrameQueue::push(const FrameQueueEntry& entry) {
    if (tail == EmptyTail) {
        head = tail = 0;
    } else {
        const u16 next = u16((tail + 1) % Capacity);
        // The queue is full when the slot after tail is head, so all slots can be used. Should the
        // panic return, the new entry is dropped and the queued ones stay.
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
    // Taking the last entry only marks the queue empty; the next push starts again at slot 0.
    if (head == tail)
        tail = EmptyTail;
    else
        head = u16((head + 1) % Capacity);
}

// The pointer leads to the slot itself, so a caller that pops must copy what it needs first. An
// empty queue panics before null is returned.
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
    // Stand at the screen's size until setRenderMode knows the frame buffer's width and the
    // console's aspect.
    m_efbSize = Vec2d(f32(getScreenWidth()), f32(getScreenHeight()));
    m_wiiScreenSize = m_efbSize;
}

void GFXAdapter_WII::destroy() {
    removeInternalBuffers();
    GFXAdapter::destroy();
}

GFXAdapter_WII::~GFXAdapter_WII() {
    destroyResources(); // the render targets' texels while the renderer still frees them
    WiiFrameProtocol& g = g_wiiFrames;
    {
        // No retrace or breakpoint may reach a renderer that is going.
        OSInterruptsOff off;
        // Only the adapter that initGX made current takes the callbacks down; another one may be
        // using them.
        if (g.adapter == this) {
            VISetPreRetraceCallback(nullptr);
            VISetPostRetraceCallback(nullptr);
            GXSetBreakPtCallback(nullptr);
        }
    }
    // Nothing draws after this: the shared buffers go without waiting.
    m_tearingDown = true;
    removeInternalBuffers();
    // The ring's memory is this back-end's: released while it exists, and
    // freed anyway when the processor did not answer (nothing draws after).
    if (void* kept = m_vertexBufferManager.deleteDynamicRingVB())
        Memory::alignedFree(kept);
    if (g.adapter == this) {
        // The thread ends before its stack is freed and before the adapter pointer is cleared,
        // because it runs on the one and calls OnGPUFrameEnd through the other.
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

// Cancels first and wakes second, so that the sleeper sees the request when it tests again.
// Waiting for its end lets the caller free the stack or create the thread anew. Without a running
// thread it does nothing, which is what a first initGX relies on.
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
    // A mode given by the caller is copied as it stands. The trimming, the filters and the refresh
    // rate below apply to a mode chosen from the console's settings.
    if (mode) {
        m_renderModeData = *mode;
    } else {
        const BOOL level = OSDisableInterrupts();
        // Takes both the video connection's ability, as VI reports it, and the user's setting.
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
            // Progressive output on a PAL console uses the 60 Hz mode. Interlaced output follows
            // the console's 60 Hz setting and otherwise takes the 50 Hz mode built below.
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
            static const GXRenderModeObj Pal = {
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
            m_renderModeData = Pal;
            // Shows 542 of the 574 lines, centred, which leaves 16 above. Across, a width of 666
            // starts at (720 - 666) / 2 = 27 and the wide 682 at 19.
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
        // 0xFFFF turns the half-pixel jitter off for interlaced output, and each user of the field
        // tests for it first. Otherwise bit 0 marks the odd frame (flipped in present), bit 1 a
        // perspective view (set in setCamera, cleared in setOrthoView) and bit 2 a suspension by
        // forceDisableFakeAA.
        m_fakeAAState = progressive ? 0u : 0xFFFFu;
        // Both sets of weights add up to 64, the copy filter's unit gain, so filtering keeps the
        // brightness. The interlaced set spreads more weight to the neighbouring lines.
        static const u8 ProgressiveFilter[7] = {4, 4, 14, 20, 14, 4, 4};
        static const u8 InterlacedFilter[7] = {6, 6, 12, 16, 12, 6, 6};
        memcpy(m_renderModeData.vfilter, progressive ? ProgressiveFilter : InterlacedFilter, 7);
        m_renderModeData.fbWidth = 640;
        // The embedded buffer holds 640 by 456 pixels in each of these modes; for the 50 Hz mode
        // the display copy stretches 456 lines to 542.
        m_renderModeData.efbHeight = 456;
        if (progressive) {
            m_renderModeData.aa = 0;
            m_copyVerticalFilter = 0;
        }
        OSRestoreInterrupts(level);
    }
    m_renderMode = &m_renderModeData;
    // Factors from screen units to embedded buffer pixels: a screen 1280 wide, say, gives 640 /
    // 1280 = 0.5. On a 4:3 console y shrinks to 0.75, and present centres the shorter picture
    // between bands.
    m_efbScale.x = width ? f32(m_renderModeData.fbWidth) / f32(width) : 1.f;
    m_efbScale.y = wide ? 1.f : 0.75f;
    m_wiiScreenSize = Vec2d(f32(width), f32(height));
    m_efbSize = Vec2d(m_efbScale.x * f32(width), m_efbScale.y * f32(height));
}

void GFXAdapter_WII::setResolution_WII(u32 width, u32 height, u32 aspect) {
    const u32 console = SCGetAspectRatio();
    m_efbScale.x = width ? f32(m_renderModeData.fbWidth) / f32(width) : 1.f;
    // With the console's own aspect the height stays whole. Otherwise a 16:9 console stretches by
    // 4/3, and present cuts what exceeds the embedded buffer, while a 4:3 console squeezes to
    // 0.75.
    if (aspect == console)
        m_efbScale.y = 1.f;
    else
        m_efbScale.y = console == SC_ASPECT_RATIO_16x9 ? 4.f / 3.f : 0.75f;
    m_wiiScreenSize = Vec2d(f32(width), f32(height));
}

bool GFXAdapter_WII::configureMem() {
    WiiFrameProtocol& g = g_wiiFrames;
    // The FIFO's block is kept when this runs again, while the frame buffers and the font are
    // freed and allocated anew.
    if (!m_gxFifoMemory)
        m_gxFifoMemory = allocWithFlags(FifoSize, 5);
    if (!m_gxFifoMemory)
        return false;
    m_gxFifo = GXInit(m_gxFifoMemory, FifoSize);

    // Rows are rounded up to whole groups of 16 pixels at 2 bytes each: 640 x 456 x 2 = 583680
    // bytes.
    const u32 width = (u32(m_renderModeData.fbWidth) + 15u) & ~15u;
    m_xfbSize = width * m_renderModeData.xfbHeight * 2;
    void** xfbs[2] = {&g.myXFB1, &g.myXFB2};
    for (void** xfb : xfbs) {
        // Freed and nulled before the new allocation, so a failure leaves no stale pointer for the
        // destructor to free again.
        freeWiiBlock(*xfb);
        *xfb = allocWithFlags(m_xfbSize, 6);
        if (!*xfb)
            return false;
        u8* bytes = static_cast<u8*>(*xfb);
        for (u32 i = 0; i + 4 <= m_xfbSize; i += 4)
            memcpy(bytes + i, XfbBlack, 4);
        // The video hardware reads main memory, not the CPU's cache; without the store it could
        // show what the memory held before the black fill.
        DCStoreRange(*xfb, m_xfbSize);
    }
    {
        OSInterruptsOff off;
        // The two roles must start on different buffers, or BPCallback would hold the first frame
        // as aimed at the shown one.
        g.dispXFB = g.myXFB1;
        g.copyXFB = g.myXFB2;
    }
    VISetNextFrameBuffer(g.myXFB1);

    // The Shift-JIS font needs a bigger block than the ANSI one.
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
    // Returns the number of lines that the copy will write at this scale; the destination is then
    // sized with it.
    const u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(m.efbHeight, m.xfbHeight));
    GXSetDispCopyDst(m.fbWidth, u16(lines));
    GXSetCopyFilter(m.aa, m.sample_pattern, m_copyVerticalFilter, m.vfilter);
    GXSetDispCopyGamma(Gamma1_0);
    GXSetPixelFmt(m.aa ? PixelRGB565Z16 : PixelRGB8Z24, ZLinear);
    GXSetFieldMode(m.field_rendering, m.xfbHeight < m.viHeight ? 1 : 0);
    // 9 contains flag 8, so this call records the colour for the copy's clear and draws no quad.
    clear(9, 0u);
    WiiFrameProtocol& g = g_wiiFrames;
    if (g.myXFB1 && g.myXFB2) {
        // The first copy takes whatever the embedded buffer held and clears it afterwards (second
        // argument 1). The two copies that follow then put the cleared picture into both frame
        // buffers, overwriting the first result.
        GXCopyDisp(g.myXFB1, 1);
        GXCopyDisp(g.myXFB1, 0);
        GXCopyDisp(g.myXFB2, 0);
    }
    // Table 0 changes nothing. Table 1 delivers green as alpha, for an alpha channel kept in a
    // texture of its own, and table 2 delivers blue as alpha for the last refraction stage.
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
        // Done with interrupts off, because on a second start the earlier callbacks may still be
        // installed and read these fields.
        g.BPSet = g.BPWait = g.BPGo = 0;
        g.RenderQ.clear();
        g.DoneQ.clear();
        g.DoneCount = 0;
        g.adapter = this;
    }
    OSInitThreadQueue(&g.waitingDoneRender);
    if (!g.CUThreadStack)
        g.CUThreadStack = allocWithFlags(CleanupStackSize, 1);
    // Stacks grow downwards, so the thread is given the end of the block and not its beginning. If
    // either step fails, cleanupStarted stays false and init reports the failure.
    if (g.CUThreadStack &&
        OSCreateThread(&g.CUThread, &CleanupThread, nullptr, static_cast<u8*>(g.CUThreadStack) + CleanupStackSize,
                       CleanupStackSize, 0, OS_THREAD_ATTR_DETACH)) {
        OSResumeThread(&g.CUThread);
        g.cleanupStarted = true;
    }
    // The callbacks go in last, since they work on the queues, flags and buffers prepared above.
    VISetPreRetraceCallback(&VIPreCallback);
    VISetPostRetraceCallback(&VIPostCallback);
    GXSetBreakPtCallback(&BPCallback);
}

void GFXAdapter_WII::init() {
    LockRendering();
    // The only sign of failure, as init returns nothing. The ways out that set it also give the
    // render lock back.
    m_initFailed = false;
    VIInit();
    setRenderMode(nullptr);
    VISetVSyncTimingTest(1);
    VIConfigure(m_renderMode);
    // VIFlush only hands the new settings over; they take effect at a retrace, hence the waits.
    VIFlush();
    VIWaitForRetrace();
    VIWaitForRetrace();
    VIGetVSyncTimingTest();

    bool ok = configureMem();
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
    GXSetTevOrder(0, TexCoordNull, TexMapNull, Color0A0);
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
    // Unblanked only after configureMem has filled both frame buffers with black, so no stray
    // memory reaches the screen.
    VISetBlack(0);
    createInternalBuffers();
    UnlockRendering();
}

// ---- the frame protocol

void GFXAdapter_WII::LockRendering() {
    // The system's mutex may be taken again by the thread that holds it, which lets setupViewport
    // and syncGPU lock in the middle of a frame. GX accepts commands from one thread at a time, so
    // the new holder makes itself that thread after it has the lock.
    OSLockMutex(&m_renderMutex);
    GXSetCurrentGXThread();
}

void GFXAdapter_WII::UnlockRendering() { OSUnlockMutex(&m_renderMutex); }

// Called on the clean-up thread with the mark that present read from the same ring when it queued
// the frame.
void GFXAdapter_WII::OnGPUFrameEnd(u32 frameMark) { m_vertexBufferManager.DynamicRingVBendDraw(frameMark); }

// Runs when the processor stops at a frame's breakpoint, with the frame drawn but not yet copied
// out. Say buffer 1 is on screen and two frames arrive before a retrace: the first aims at buffer
// 2 and goes on at once, while the second aims at buffer 1 and is held, since its copy would
// overwrite the visible picture.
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

// Switches the shown buffer at most once per retrace, and only for a frame that has reached its
// breakpoint. If two are done, the second waits for the next retrace; if none is, the old picture
// stays.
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
    // Runs after the retrace, when the switch from VIPreCallback has taken effect and the held
    // frame's target is off the screen. A retrace without a switch leaves BPGo 0 and the frame
    // held.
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
    // Held for the whole frame: present unlocks.
    LockRendering();
    cleanBufferEndOfFrame();
    CheckDeprecatedDL();
    // The CPU may have rewritten vertices and textures since the last frame; without these two
    // calls the processor could draw from stale copies in its own caches.
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
    GXSetNumChans(1);
    GXSetNumTexGens(0);
    GXSetTevOrder(0, TexCoordNull, TexMapNull, Color0A0);
    GXSetTevOp(0, GX_PASSCLR);
    renderContext_SetDefault();
}

void GFXAdapter_WII::endRendering() {
    m_vertexBufferManager.DynamicRingVBendFrame();
    m_screenCopied = 0; // the next refraction copies the screen again
}

// Returns 1 if it had to sleep and 0 if nothing was queued. Interrupts are off between the test
// and the sleep, so a wake cannot slip in between and be lost; while the thread sleeps, others run
// with interrupts on and the callbacks can empty the queue.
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
    // a fast display and no system screen (the home-button menu, the logo
    // screen, a system message) is up.
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    const bool systemScreen =
        (system && (system->isInHomeMenu() || system->isInSplashScreen())) || (trc && trc->isDisplayingError());
    // At 60 Hz the frame rate must be above 58 for the flip; a 50 Hz display never passes the 55
    // Hz test. When the flip stops, bit 0 keeps its last value.
    if (!systemScreen && m_fakeAAState != 0xFFFFu && m_refreshRate > 55.f && m_refreshRate - m_fps < 2.f)
        m_fakeAAState ^= 1u;

    // b.
    GXSetZMode(1, AlwaysCompare, 1);
    // The copy's clear obeys these write masks. With depth, colour or alpha writes left off by the
    // last draw, parts of this frame would remain in the embedded buffer for the next one.
    GXSetColorUpdate(1);
    GXSetAlphaUpdate(1);

    // c. The copy takes the picture's part of the embedded buffer, never more
    // than there is.
    u32 srcHeight = u32(f32(m.efbHeight) * m_efbScale.y);
    // 456 lines at a scale of 0.75 make 342. At 4/3 they would make 608 and are cut to 456.
    if (srcHeight > m.efbHeight)
        srcHeight = m.efbHeight;
    GXSetDispCopySrc(0, 0, m.fbWidth, u16(srcHeight));
    // The line count depends on the source height set just before, so the order matters: 342
    // source lines at factor 1 give 342 lines.
    u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(m.efbHeight, m.xfbHeight));
    if (lines > m.xfbHeight)
        lines = m.xfbHeight;
    GXSetDispCopyDst(m.fbWidth, u16(lines));
    GXSetCopyFilter(m.aa, m.sample_pattern, m_copyVerticalFilter, m.vfilter);
    // Sends out the drawing commands still being gathered, so that the write pointer read next
    // lies behind all of them.
    GXFlush();

    // d.
    void* writePtr = nullptr;
    // Read after the drawing and before the copy. The processor thus stops with the picture
    // complete in the embedded buffer, and BPCallback decides when the copy may start.
    GXGetFifoPtrs(GXGetCPUFifo(), nullptr, &writePtr);

    // e.
    {
        const BOOL level = OSDisableInterrupts();
        FrameQueueEntry entry;
        entry.breakPt = writePtr;
        entry.xfb = g.copyXFB;
        entry.frameMark = m_vertexBufferManager.getDynamicRingFrameMark();
        g.RenderQ.push(entry);
        // If an earlier frame's breakpoint is still armed it must stay; SetNextBreakPt moves on to
        // this frame when that one is released. Arming comes before the copy commands are sent, so
        // the processor cannot run into them first.
        if (!g.BPSet) {
            g.BPSet = 1;
            GXEnableBreakPt(writePtr);
        }
        OSRestoreInterrupts(level);
    }

    // f. Centred vertically: a 4:3 console shows the 16:9 picture between
    // equal bands.
    const u32 band = (m.xfbHeight - lines) / 2;
    // With 456 buffer lines and a picture of 342, the band is (456 - 342) / 2 = 57 lines, and the
    // copy starts 640 x 2 x 57 = 72960 bytes into the buffer. The second argument clears the
    // embedded buffer for the next frame.
    if (g.copyXFB)
        GXCopyDisp(static_cast<u8*>(g.copyXFB) + u32(m.fbWidth) * 2 * band, 1);
    // Pushes the copy itself out to the processor.
    GXFlush();

    // g. Under the interrupts lock, as every other access to the protocol's
    // buffers and queues (getProtocolState reads them from another thread).
    {
        OSInterruptsOff off;
        g.copyXFB = g.copyXFB == g.myXFB1 ? g.myXFB2 : g.myXFB1;
    }
    // Released before the wait below, so another thread can take the render lock while this one
    // sleeps.
    UnlockRendering();
    OSYieldThread();

    // h.
    const BOOL level = OSDisableInterrupts();
    // Returns with one frame at most still queued, so the CPU runs no more than a frame ahead;
    // startRendering later waits for that one too.
    while (g.RenderQ.count() > 1)
        OSSleepThread(&g.waitingDoneRender);
    OSRestoreInterrupts(level);
}

// True once the processor has worked through everything sent before the call, false after
// SyncTimeoutMs. The release methods read false as still in use and keep their memory. It polls
// and holds the render lock all the while.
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
    // This value lies outside the range used above, so once it has arrived the register holds
    // nothing that a later sync could be waiting for.
    GXSetDrawSync(0xCAFF);
    UnlockRendering();
    return arrived;
}

GFXAdapter_WII::ProtocolState GFXAdapter_WII::getProtocolState() {
    WiiFrameProtocol& g = g_wiiFrames;
    // The callbacks change several of these fields together; with interrupts off the copy shows
    // them all at one moment.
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
    GXSetCopyClear(unpackGX(packedColor), CopyClearDepth);
    // The copy's clear colour is renewed by each call, but it works only from the next display
    // copy on. A quad is needed just when the colour changes, because the embedded buffer was
    // already cleared to the old one.
    if (packedColor == m_lastClearColor)
        return;
    m_lastClearColor = packedColor;
    // Flag 8 asks for the record alone. The new colour is already stored, so a later call with the
    // same colour draws nothing either.
    if (flags & 8)
        return;
    init2DRender();
    setAlphaBlend(GFX_BLEND_COPY);
    drawScreenQuad(0.f, 0.f, f32(getScreenWidth()), f32(getScreenHeight()), 0.f, packedColor, 1);
    // The fill left the 2D view: the main view's camera is applied again,
    // from where it stands, so that what the frame queued before its clear
    // draws through it. (The first frame after the home-button menu, whose
    // reset recorded black, fills with the level's colour here.)
    if (View::m_mainView)
        if (Camera* camera = View::m_mainView->getCamera()) {
            const Vec3d eye = camera->getPosition();
            setCamera(eye.x, eye.y, eye.z, camera);
        }
}

void GFXAdapter_WII::clear(u32 flags, f32 r, f32 g, f32 b, f32 a) {
    // Red goes into the top byte, the order that unpackGX takes apart: (1, 0.5, 0, 1) becomes
    // 0xFF7F00FF.
    clear(flags, (clampChannel(r) << 24) | (clampChannel(g) << 16) | (clampChannel(b) << 8) | clampChannel(a));
}

int GFXAdapter_WII::setScreenProtection(int on) { return VIEnableDimming(on != 0 ? 1 : 0); }

void GFXAdapter_WII::forceDisableFakeAA(bool disable) {
    if (m_fakeAAState == 0xFFFFu)
        return;
    GFX_RECT rect;
    if (disable) {
        // With the view bit masked out, only a value of 1 is an odd frame that is not suspended
        // yet, so states 1 and 3 go on. On an even frame the viewport carries no half pixel to
        // take out.
        if ((m_fakeAAState & ~2u) != 1u)
            return;
        // The rectangle is read while the jitter still counts, so getViewport takes the half pixel
        // off; after the flag changes, setupViewport applies the rectangle without it. Changing
        // the flag first would leave the offset in the rectangle.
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

void GFXAdapter_WII::drawScreenQuad(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, int noTexture) {
    drawScreenQuadInternal(x, y, w, h, z, color, noTexture, Tev_VertexColorTex);
}

void GFXAdapter_WII::setAlphaBlend(GFX_BLENDMODE mode) {
    // Recorded even for a mode that leaves the blend unit alone, because finalizeTevSetting looks
    // here to see whether source alpha matters.
    m_blendMode = mode;
    GXPokeBlendMode(GX_BM_NONE, GX_BL_ZERO, GX_BL_ONE, GX_LO_SET);
    GXSetZCompLoc(0);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_OR, GX_ALWAYS, 0);
    // Source and destination factors per mode; 0 and 8 keep the blend unit.
    struct Factors {
        u8 src, dst;
    };
    // Indexed by the mode's number. Row 2 is the usual transparency, source x alpha + target x (1
    // - alpha), and row 6 is plain addition.
    static const Factors BlendFactors[20] = {
        {0, 0},
        {GX_BL_ONE, GX_BL_ZERO},
        {GX_BL_SRCALPHA, GX_BL_INVSRCALPHA},
        {GX_BL_ONE, GX_BL_INVSRCALPHA},
        {GX_BL_DSTALPHA, GX_BL_INVDSTALPHA},
        {GX_BL_DSTALPHA, GX_BL_ONE},
        {GX_BL_ONE, GX_BL_ONE},
        {GX_BL_SRCALPHA, GX_BL_ONE},
        {0, 0},
        {GX_BL_ZERO, GX_BL_INVSRCCLR},
        {GX_BL_ZERO, GX_BL_SRCCLR},
        {GX_BL_ZERO, GX_BL_SRCALPHA},
        {GX_BL_ZERO, GX_BL_INVSRCALPHA},
        {GX_BL_INVSRCALPHA, GX_BL_SRCALPHA},
        {GX_BL_ONE, GX_BL_SRCALPHA},
        {GX_BL_INVDSTALPHA, GX_BL_DSTALPHA},
        {GX_BL_INVDSTALPHA, GX_BL_ONE},
        {GX_BL_DSTCLR, GX_BL_SRCCLR},
        {GX_BL_DSTALPHA, GX_BL_ZERO},
        {GX_BL_INVDSTALPHA, GX_BL_ZERO},
    };
    const u32 m = u32(mode);
    if (m == 0 || m == 8 || m > 19)
        return;
    // Opaque drawing needs no blending, and depth can be tested before texturing, which spares the
    // work for hidden pixels. The other modes keep the late test set above.
    if (m == 1) {
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
        GXSetZCompLoc(1);
        return;
    }
    GXSetBlendMode(GX_BM_BLEND, BlendFactors[m].src, BlendFactors[m].dst, GX_LO_COPY);
}

// The modes whose row in BlendFactors uses source alpha or its inverse. Only for these does
// finalizeTevSetting spend a stage on a separate alpha texture, so the list must change along with
// the table.
bool GFXAdapter_WII::useSrcAlphaForBlend(u32 mode) {
    switch (mode) {
    case 2:
    case 3:
    case 7:
    case 11:
    case 12:
    case 13:
    case 14:
        return true;
    default:
        return false;
    }
}

void GFXAdapter_WII::setCullMode(GFX_CULLMODE mode) {
    // A value outside 0 to 2 is ignored and the previous mode stays.
    if (u32(mode) > 2)
        return;
    m_cullMode = mode;
    GXSetCullMode(mode);
}

// GX takes the test, the comparison and the write mask in one call, so each setter records its own
// value and sends all three again.
void GFXAdapter_WII::sendZMode() { GXSetZMode(m_depthTest ? 1 : 0, m_depthFunc, m_depthWrite ? 1 : 0); }

void GFXAdapter_WII::depthMask(u32 on) {
    m_depthWrite = on;
    sendZMode();
}

void GFXAdapter_WII::depthFunc(u32 func) {
    // The engine counts its comparisons from 1 and GX from 0: 8 becomes 7, which always passes.
    // Any other number keeps the previous comparison.
    if (func >= 1 && func <= 8)
        m_depthFunc = func - 1;
    sendZMode();
}

void GFXAdapter_WII::depthTest(u32 on) {
    m_depthTest = on;
    sendZMode();
}

namespace {

// A scissor value as the processor takes it: a negative size or place (a
// rectangle given inside out) or NaN becomes 0 and a value past the
// unsigned range its largest float below, so the conversion is defined.
u32 wiiScissorValue(f32 v) {
    if (!(v > 0.f))
        return 0;
    return v < 4294967040.f ? u32(v) : 4294967040u;
}

} // namespace

void GFXAdapter_WII::setupViewport(GFX_RECT* rect) {
    if (!rect)
        return;
    const f32 x = f32(rect->left) * m_efbScale.x;
    f32 y = f32(rect->top) * m_efbScale.y;
    const f32 w = f32(rect->right - rect->left) * m_efbScale.x;
    const f32 h = f32(rect->bottom - rect->top) * m_efbScale.y;
    // On an odd jittered frame the picture moves down by half a pixel; alternating frames then
    // blend to the eye as smoother edges.
    if (isJitterOddFrame())
        y += 0.5f;
    LockRendering();
    // With field rendering the two fields show different lines, so the viewport is also shifted to
    // suit the field that comes next.
    if (m_renderModeData.field_rendering)
        GXSetViewportJitter(x, y, w, h, -1.f, 1.f, VIGetNextField());
    else
        GXSetViewport(x, y, w, h, -1.f, 1.f);
    GXSetScissor(wiiScissorValue(x), wiiScissorValue(y), wiiScissorValue(w), wiiScissorValue(h));
    UnlockRendering();
}

void GFXAdapter_WII::getViewport(GFX_RECT* rect) {
    if (!rect)
        return;
    f32 v[6];
    GXGetViewportv(v);
    // The scale is a divisor here, so an unset 0 counts as 1.
    const f32 sx = m_efbScale.x != 0.f ? m_efbScale.x : 1.f;
    const f32 sy = m_efbScale.y != 0.f ? m_efbScale.y : 1.f;
    rect->left = i32(v[0] / sx);
    rect->top = isJitterOddFrame() ? i32((v[1] - 0.5f) / sy) : i32(v[1] / sy);
    // GX reports a width, not a right edge. At a scale of 0.5, a viewport at x 100 with width 200
    // gives left 200 and right 200 / 0.5 + 200 = 600.
    rect->right = i32(v[2] / sx + f32(rect->left));
    rect->bottom = i32(v[3] / sy + f32(rect->top));
}

void GFXAdapter_WII::setScissorRect(GFX_RECT* rect) {
    if (!rect)
        return;
    const f32 sx = m_efbScale.x, sy = m_efbScale.y;
    GXSetScissor(wiiScissorValue(f32(rect->left) * sx), wiiScissorValue(f32(rect->top) * sy),
                 wiiScissorValue(f32(rect->right - rect->left) * sx),
                 wiiScissorValue(f32(rect->bottom - rect->top) * sy));
}

void GFXAdapter_WII::renderContext_Set() {
    if (m_depthRendering) {
        depthMask(1);
        depthTest(1);
    }
}

void GFXAdapter_WII::renderContext_SetDefault() {
    // Already in GX's numbering, as the fields are written directly; one sendZMode then replaces
    // the three that the setters would make.
    m_depthFunc = 7;
    m_depthTest = 0;
    m_depthWrite = 0;
    sendZMode();
    GXSetZTexture(GX_ZT_DISABLE, 0, 0);
    m_fogColor = Color::zero();
    m_fogEnabled = 0;
}

void GFXAdapter_WII::restoreDefaultShader() {
    setGlobalColor(Color::white());
    setFogColor(Color::zero());
    setTev(Tev_Tex);
    setAlphaBlend(GFX_BLEND_ALPHA);
    setTextureAdressingMode(0, GFXTADDRESS_WRAP, GFXTADDRESS_WRAP);
}

void GFXAdapter_WII::setGfxMaterial(GFX_MATERIAL material) {
    switch (material.m_matType) {
    case 1:
        setGfxMatRefraction(material);
        break;
    case 3:
        for (int i = 0; i < 4; ++i)
            m_materialParams[i] = material.m_params[i];
        break;
    case 5:
        setGfxMatAlphaFade(material);
        break;
    default:
        break;
    }
    // Comes after the type's own set-up, so the material's blend mode is the one left in force.
    setAlphaBlend(GFX_BLENDMODE(material.m_blendMode));
    setTextureAdressingMode(0, GFX_TEXADRESSMODE(material.m_texAddressU), GFX_TEXADRESSMODE(material.m_texAddressV));
    SetTextureResource(0, material.m_textureId, 0);
}

void GFXAdapter_WII::unsetGfxMaterial(const GFX_MATERIAL& material, u32 tevType) {
    // Only type 1 leaves anything to undo here: the indirect stage, the offsets on stage 2 and the
    // swap on stage 3. Left in place, they would distort the next program that uses those stages.
    if (material.m_matType != 1)
        return;
    GXSetNumIndStages(0);
    GXSetTevDirect(GX_TEVSTAGE2);
    GXSetTevSwapMode(GX_TEVSTAGE3, GX_TEV_SWAP0, GX_TEV_SWAP0);
    setTev(tevType);
    // Lifts a jitter suspension, reading the viewport before the flag changes as
    // forceDisableFakeAA does.
    if (m_fakeAAState != 0xFFFFu && (m_fakeAAState & 4u)) {
        GFX_RECT rect;
        getViewport(&rect);
        m_fakeAAState &= ~4u;
        setupViewport(&rect);
    }
}

void GFXAdapter_WII::setFogColor(Color color) {
    m_fogColor = color;
    // Alpha is the amount of fog, so 0 means none and saves finalizeTevSetting a stage.
    m_fogEnabled = color.m_a != 0.f ? 1 : 0;
}

// ---- camera, matrices and viewport

namespace {

// The first three columns of a row-vector matrix, transposed: the
// processor's 3 x 4 column-vector form.
void wiiTo3x4(const GMatrix44& m, Mtx out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = m.m[c][r];
}

void wiiTranspose(const GMatrix44& m, Mtx44 out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = m.m[c][r];
}

} // namespace

void GFXAdapter_WII::setCamera(f32 x, f32 y, f32 z, Camera* camera) {
    const Vec3d eye(x, y, z);
    // The camera looks straight along negative z; only the roll below can turn the view.
    const Vec3d target = eye - Vec3d(0.f, 0.f, 1.f);
    GMatrix44 view, projection;
    bool nearOne = false;
    f32 zFar = 0.f;
    if (camera) {
        // A forced near plane lies at 1, and it also rules out the roll further down.
        nearOne = camera->isNearPlaneForced() != 0;
        const f32 zNear = nearOne ? 1.f : camera->getNearPlaneDistance();
        zFar = camera->getFarPlaneDistance();
        // Numbers that give no projection are refused before anything
        // changes: the camera's position, the viewport and the previous
        // matrices stay.
        if (!GFX_computeMatrixLookAtRH(view, eye, target, Vec3d(0.f, 1.f, 0.f)) ||
            !GFX_computeMatrixPerspectiveFovRH(projection, camera->getFocale(), camera->getAspectRatio(), zNear,
                                               zFar) ||
            zFar == 0.f)
            return;
    }
    // Marks a perspective view for the jitter logic; setOrthoView takes the mark away.
    if (m_fakeAAState != 0xFFFFu)
        m_fakeAAState |= 2u;
    GFXAdapter::setCamera(x, y, z, camera);
    if (!camera)
        return;
    camera->forcePosition(eye);
    m_world.setIdentity();
    m_view = view;
    // The rolled view is kept beside the plain one. m_viewFlag tells setObjectMatrix which to use,
    // so m_view itself stays unrolled.
    if (camera->isRotated() && !nearOne && camera->getMode() == Camera::Mode_Game) {
        const f32 a = camera->getRollAngle();
        const f32 c = std::cos(a), s = std::sin(a);
        const GMatrix44 roll = {{{c, s, 0.f, 0.f}, {-s, c, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}}};
        GFX_multiplyMatrix(m_viewRotated, m_view, roll);
        m_viewFlag = 1;
    } else {
        m_viewFlag = 0;
    }
    m_projection = projection;
    camera->setLookAt(eye, target);
    // The matrices are combined before the planes are taken, because updateCameraFrustumPlanes
    // reads m_worldViewProj.
    computeRenderMatrix();
    updateCameraFrustumPlanes(camera);

    Mtx44 p;
    wiiTranspose(m_projection, p);
    // GX wants depth from -w to 0, where the engine's projection gives 0 to w. With near 1 and far
    // 101, a depth offset of -1.01 becomes a factor of -1.01 / 101 = -0.01, and depth runs from -1
    // at the near plane to 0 at the far one. zFar cannot be 0 here: that was refused above.
    p[2][2] = m_projection.m[3][2] / zFar;
    GXSetProjection(p, GX_PERSPECTIVE);
}

void GFXAdapter_WII::init2DRender() {
    const f32 w = m_wiiScreenSize.x > 0.f ? m_wiiScreenSize.x : f32(getScreenWidth());
    const f32 h = m_wiiScreenSize.y > 0.f ? m_wiiScreenSize.y : f32(getScreenHeight());
    setOrthoView(0.f, w, 0.f, h);
}

void GFXAdapter_WII::setOrthoView(f32 left, f32 right, f32 bottom, f32 top) {
    // Flat views drop the perspective mark, even if the box below turns out to be empty.
    if (m_fakeAAState != 0xFFFFu)
        m_fakeAAState &= ~2u;
    GMatrix44 projection;
    if (!GFX_computeMatrixOrthoOffCenterRH(projection, left, right, bottom, top, -1.f, 1.f))
        return; // an empty box: the previous view stays
    m_viewFlag = 0;
    m_world.setIdentity();
    m_view.setIdentity();
    m_projection = projection;
    computeRenderMatrix();
    if (View::m_mainView)
        updateCameraFrustumPlanes(View::m_mainView->getCamera());
    // Follows the change of m_view, since it multiplies by the view and loads the result as the
    // position matrix.
    setObjectMatrix(GMatrixIdentity);
    Mtx44 p;
    wiiTranspose(m_projection, p);
    // Moves depth from 0 to 1 into GX's -1 to 0. The sign change alone is enough because near and
    // far are -1 and 1: the offset 0.5 becomes -0.5. An unsymmetrical range would need a different
    // term.
    p[2][3] = -p[2][3];
    GXSetProjection(p, GX_ORTHOGRAPHIC);
}

void GFXAdapter_WII::setMatrixTransform(MATRIXMODE mode, const GMatrix44* matrix) {
    if (!matrix)
        return;
    switch (u32(mode)) {
    case GFX_MVIEW:
    case GFX_MVIEW_ALT:
        m_view = *matrix;
        computeRenderMatrix();
        break;
    case GFX_MPROJECTION:
        m_projection = *matrix;
        computeRenderMatrix();
        break;
    case GFX_MTEXTURE: {
        m_textureMatrix = *matrix;
        Mtx t;
        wiiTo3x4(*matrix, t);
        GXLoadTexMtxImm(t, GX_TEXMTX0, GX_MTX3x4);
        // Both coordinates are made from the first texture coordinate by the same matrix, so a
        // separate alpha texture moves together with its colour texture.
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX3x4, GX_TG_TEX0, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
        GXSetTexCoordGen2(GX_TEXCOORD1, GX_TG_MTX3x4, GX_TG_TEX0, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
        break;
    }
    default:
        setObjectMatrix(*matrix);
        break;
    }
}

void GFXAdapter_WII::setObjectMatrix(const GMatrix44& m) {
    // Vectors are rows here, so the object's matrix comes first and the view second.
    GFX_multiplyMatrix(m_modelView, m, m_viewFlag ? m_viewRotated : m_view);
    m_objectMatrix = m;
    Mtx out;
    wiiTo3x4(m_modelView, out);
    GXLoadPosMtxImm(out, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

// Loads one more position matrix without touching m_modelView or the current matrix. The slot is
// in GX's numbering, which goes up in threes (GX_PNMTX1 is 3), matching the index that
// wiiDirectVertex sends times 3.
void GFXAdapter_WII::setObjectMatrix(const GMatrix44& m, u32 slot) {
    GMatrix44 mv;
    GFX_multiplyMatrix(mv, m, m_viewFlag ? m_viewRotated : m_view);
    Mtx out;
    wiiTo3x4(mv, out);
    GXLoadPosMtxImm(out, slot);
}

void GFXAdapter_WII::resetUVAnim() {
    m_textureMatrix.setIdentity();
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
    GXSetTexCoordGen2(GX_TEXCOORD1, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
}

void GFXAdapter_WII::getBufferValue(void* out, u32, u32) {
    if (out)
        *static_cast<Color*>(out) = Color(0.f, 0.f, 0.f, 1.f);
}

void GFXAdapter_WII::normalizePlane(f32 p[4]) {
    const f32 len2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    // A zero normal has no direction; the plane stays as it is and no division by 0 happens.
    if (len2 == 0.f)
        return;
    const f32 e = 1.f / std::sqrt(len2);
    // One Newton step that sharpens the estimate of the inverse root; an exact estimate passes
    // unchanged. The fourth value is scaled too, which keeps the plane in place: (0, 3, 4, 10) has
    // length 5 and becomes (0, 0.6, 0.8, 2).
    const f32 r = e * 0.5f * (3.f - len2 * e * e);
    for (int i = 0; i < 4; ++i)
        p[i] *= r;
}

void GFXAdapter_WII::extractFrustumPlanes(const GMatrix44& m, f32 left[4], f32 right[4], f32 top[4], f32 bottom[4],
                                          f32 nearPlane[4]) {
    // With row vectors, the matrix columns give a point's clip x, y, z and w. A point inside has x
    // - w <= 0, -(w + x) <= 0, the same for y, and -z <= 0, so the normals point outwards and
    // inner points give negative values.
    for (int r = 0; r < 4; ++r) {
        const f32 c0 = m.m[r][0], c1 = m.m[r][1], c2 = m.m[r][2], c3 = m.m[r][3];
        left[r] = -(c3 + c0);
        right[r] = c0 - c3;
        top[r] = c1 - c3;
        bottom[r] = -(c3 + c1);
        nearPlane[r] = -c2;
    }
    normalizePlane(left);
    normalizePlane(right);
    normalizePlane(top);
    normalizePlane(bottom);
    normalizePlane(nearPlane);
}

void GFXAdapter_WII::updateCameraFrustumPlanes(Camera* camera) {
    if (!camera)
        return;
    f32 planes[Camera::FrustumPlaneCount][4];
    extractFrustumPlanes(m_worldViewProj, planes[Camera::Side_Left], planes[Camera::Side_Right],
                         planes[Camera::Side_Top], planes[Camera::Side_Bottom], planes[Camera::Plane_Near]);
    for (u32 i = 0; i < Camera::FrustumPlaneCount; ++i) {
        const Vec3d n(planes[i][0], planes[i][1], planes[i][2]);
        // The near plane is laid through the camera's position instead of the distance found in
        // the matrix. The others change sign, because the form n.p + w = 0 turns into n.p = d.
        const f32 d = i == Camera::Plane_Near ? n.dot(camera->getPosition()) : -planes[i][3];
        camera->setFrustumPlane(i, Plane(n, d));
    }
}

// ---- texture environment programs

namespace {

// One stage: its order, inputs (a, b, c, d of d + (1 - c) a + c b), add with
// no bias, clamped, into the previous-colour register.
struct WiiTevIn {
    u32 a, b, c, d;
};

void wiiTevStage(u32 stage, u32 coord, u32 map, u32 chan, WiiTevIn colour, WiiTevIn alpha,
                 u32 colourScale = GX_CS_SCALE_1) {
    GXSetTevOrder(stage, coord, map, chan);
    GXSetTevColorIn(stage, colour.a, colour.b, colour.c, colour.d);
    GXSetTevAlphaIn(stage, alpha.a, alpha.b, alpha.c, alpha.d);
    GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, colourScale, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

// Channel 0 lit with no lights: ambient from its register (the global
// colour), material from the vertex or from its register (white).
void wiiChannel(bool on, bool materialFromVertex) {
    GXSetNumChans(on ? 1 : 0);
    // With lighting on and no lights, the channel yields material times ambient, so a vertex
    // colour comes out tinted by the global colour.
    if (on)
        GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, materialFromVertex ? GX_SRC_VTX : GX_SRC_REG, GX_LIGHT_NULL,
                      GX_DF_NONE, GX_AF_NONE);
}

// Puts the raster colour at b and the texture at c with zeros elsewhere, which makes the product
// of the two.
constexpr WiiTevIn ColourRasTex = {GX_CC_ZERO, GX_CC_RASC, GX_CC_TEXC, GX_CC_ZERO};
constexpr WiiTevIn AlphaRasTex = {GX_CA_ZERO, GX_CA_RASA, GX_CA_TEXA, GX_CA_ZERO};
// Mixes towards the fog colour by the fog's alpha: an alpha of 0.25 keeps three quarters of the
// input and adds a quarter of fog. The next two do the same for a texture or raster input.
constexpr WiiTevIn ColourFogPrev = {GX_CC_CPREV, GX_CC_C0, GX_CC_A0, GX_CC_ZERO};
constexpr WiiTevIn ColourFogTex = {GX_CC_TEXC, GX_CC_C0, GX_CC_A0, GX_CC_ZERO};
constexpr WiiTevIn ColourFogRas = {GX_CC_RASC, GX_CC_C0, GX_CC_A0, GX_CC_ZERO};
constexpr WiiTevIn ColourPrev = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV};
constexpr WiiTevIn ColourTex = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC};
constexpr WiiTevIn ColourPrevAlpha = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_APREV};
// This alone is the plain product; the doubling comes from the GX_CS_SCALE_2 passed with it.
constexpr WiiTevIn ColourTwicePrevTex = {GX_CC_ZERO, GX_CC_CPREV, GX_CC_TEXC, GX_CC_ZERO};
constexpr WiiTevIn AlphaTex = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA};
constexpr WiiTevIn AlphaRas = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA};
constexpr WiiTevIn AlphaZero = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO};
constexpr WiiTevIn AlphaPrev = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV};
constexpr WiiTevIn AlphaKonst = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST};

GXColor wiiColor(const Color& c) {
    return GXColor{u8(clampChannel(c.m_r)), u8(clampChannel(c.m_g)), u8(clampChannel(c.m_b)), u8(clampChannel(c.m_a))};
}

} // namespace

void GFXAdapter_WII::setTev(u32 type) {
    // Stages are prepared here, but how many of them run is settled in finalizeTevSetting, when
    // the texture, the blend mode and the fog are known.
    m_currentTevType = type;
    switch (type) {
    case Tev_VertexColorTex:
    case Tev_GlobalColorTex:
        wiiChannel(true, type == Tev_VertexColorTex);
        wiiTevStage(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0, ColourRasTex, AlphaRasTex);
        // Prepared for two uses: the separate alpha texture on map 1, whose green arrives as alpha
        // through swap table 1, and the fog, for which finalizeTevSetting points the stage back at
        // map 0.
        wiiTevStage(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR0A0, ColourFogPrev, AlphaRasTex);
        GXSetTevSwapMode(GX_TEVSTAGE1, GX_TEV_SWAP0, GX_TEV_SWAP1);
        break;
    case Tev_Tex:
        wiiChannel(false, false);
        wiiTevStage(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL, ColourFogTex, AlphaTex);
        wiiTevStage(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR_NULL, ColourPrev, AlphaTex);
        GXSetTevSwapMode(GX_TEVSTAGE1, GX_TEV_SWAP0, GX_TEV_SWAP1);
        break;
    case Tev_Color:
        wiiChannel(true, true);
        wiiTevStage(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0, ColourFogRas, AlphaRas);
        break;
    case Tev_TexAdd2:
        wiiChannel(false, false);
        // The second texture has its own coordinates in the vertex. Its colour multiplies the
        // first one, doubled, so a mid-grey leaves the first texture about as it was.
        GXSetTexCoordGen2(GX_TEXCOORD1, GX_TG_MTX2x4, GX_TG_TEX1, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        wiiTevStage(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL, ColourTex, AlphaZero);
        wiiTevStage(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP2, GX_COLOR_NULL, ColourTwicePrevTex, AlphaZero,
                    GX_CS_SCALE_2);
        break;
    case Tev_Blur4: {
        wiiChannel(false, false);
        // Each later stage mixes its sample into the result so far by 1/2, 3/8 and 1/4. Worked
        // through, the four samples weigh 15/64, 15/64, 18/64 and 16/64, which add up to 1, so the
        // blur neither brightens nor darkens.
        static const u32 MixSelections[4] = {0, GX_TEV_KCSEL_1_2, GX_TEV_KCSEL_3_8, GX_TEV_KCSEL_1_4};
        for (u32 i = 0; i < 4; ++i) {
            // Texture matrices are numbered in threes, so the factor 3 gives each sample a matrix,
            // and with it an offset, of its own.
            GXSetTexCoordGen2(GX_TEXCOORD0 + i, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0 + 3 * i, GX_FALSE, GX_PTIDENTITY);
            const WiiTevIn colour = i == 0 ? ColourTex : WiiTevIn{GX_CC_CPREV, GX_CC_TEXC, GX_CC_KONST, GX_CC_ZERO};
            wiiTevStage(GX_TEVSTAGE0 + i, GX_TEXCOORD0 + i, GX_TEXMAP0 + i, GX_COLOR_NULL, colour, AlphaKonst);
            if (i)
                GXSetTevKColorSel(GX_TEVSTAGE0 + i, MixSelections[i]);
            GXSetTevKAlphaSel(GX_TEVSTAGE0 + i, i == 2 ? GX_TEV_KASEL_3_8 : GX_TEV_KASEL_1);
        }
        break;
    }
    case Tev_TexAddAlpha:
    case Tev_TexAddAlphaMul:
        wiiChannel(true, true);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        GXSetTexCoordGen2(GX_TEXCOORD1, GX_TG_MTX2x4, GX_TG_TEX1, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        wiiTevStage(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0, ColourTex, AlphaRas);
        // Adds the second texture, weighted by the alpha that stage 0 left, which is the raster
        // alpha: at 0 the first texture stays alone.
        wiiTevStage(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP2, GX_COLOR0A0,
                    WiiTevIn{GX_CC_ZERO, GX_CC_TEXC, GX_CC_APREV, GX_CC_CPREV}, AlphaZero);
        if (type == Tev_TexAddAlphaMul)
            wiiTevStage(GX_TEVSTAGE2, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0, ColourTwicePrevTex, AlphaZero,
                        GX_CS_SCALE_2);
        break;
    case Tev_Refraction: {
        wiiChannel(false, false);
        // Coordinate 3 places the distortion texture of map 4, and coordinate 2 is made from the
        // vertex position, so map 2 is looked up by where the surface lies. The indirect stage
        // then bends that lookup by what it reads from map 4.
        GXSetTexCoordGen2(GX_TEXCOORD3, GX_TG_MTX2x4, GX_TG_TEX1, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
        GXSetTexCoordGen2(GX_TEXCOORD2, GX_TG_MTX3x4, GX_TG_POS, GX_TEXMTX1, GX_FALSE, GX_PTIDENTITY);
        GXSetIndTexOrder(GX_INDTEXSTAGE0, GX_TEXCOORD3, GX_TEXMAP4);
        wiiTevStage(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL, ColourTex, AlphaTex);
        wiiTevStage(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR_NULL, ColourPrev, AlphaTex);
        // The alpha so far decides between surface and background: 0.25 shows a quarter of the
        // surface's own colour and three quarters of the bent map 2.
        wiiTevStage(GX_TEVSTAGE2, GX_TEXCOORD2, GX_TEXMAP2, GX_COLOR_NULL,
                    WiiTevIn{GX_CC_TEXC, GX_CC_CPREV, GX_CC_APREV, GX_CC_ZERO}, AlphaPrev);
        GXSetTevIndirect(GX_TEVSTAGE2, GX_INDTEXSTAGE0, GX_ITF_8, GX_ITB_ST, GX_ITM_0, GX_ITW_OFF, GX_ITW_OFF, GX_FALSE,
                         GX_FALSE, GX_ITBA_OFF);
        wiiTevStage(GX_TEVSTAGE3, GX_TEXCOORD3, GX_TEXMAP3, GX_COLOR_NULL, ColourPrev, AlphaTex);
        break;
    }
    default:
        break;
    }
}

void GFXAdapter_WII::finalizeTevSetting() {
    // Loaded at the draw, so a colour changed after setTev still counts.
    GXSetChanAmbColor(GX_COLOR0A0, wiiColor(m_globalColor));
    GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
    GXSetTevColor(GX_TEVREG0, wiiColor(m_fogColor));

    u32 stages = 1, coords = 0;
    const bool textured = m_currentTexture != nullptr;
    // The second stage is worth its cost only if the texture keeps its alpha apart and the blend
    // mode reads source alpha.
    const bool separateAlpha =
        textured && m_currentTextureFormat == TexFormatSeparateAlpha && useSrcAlphaForBlend(u32(m_blendMode));
    switch (m_currentTevType) {
    case Tev_VertexColorTex:
    case Tev_GlobalColorTex:
        if (textured)
            coords = 1;
        if (separateAlpha) {
            stages = coords = 2;
            GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR0A0);
            GXSetTevSwapMode(GX_TEVSTAGE1, GX_TEV_SWAP0, GX_TEV_SWAP1);
        }
        // The separate alpha stage already mixes in the fog. Only without it does fog need a stage
        // of its own, which reads map 0 again with the plain swap table so that alpha comes from
        // the texture itself.
        if (stages == 1 && m_fogEnabled) {
            stages = 2;
            GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
            GXSetTevSwapMode(GX_TEVSTAGE1, GX_TEV_SWAP0, GX_TEV_SWAP0);
        }
        break;
    case Tev_Tex:
        if (textured)
            coords = 1;
        if (separateAlpha)
            stages = coords = 2;
        break;
    case Tev_Color:
        break;
    case Tev_TexAdd2:
    case Tev_TexAddAlpha:
        stages = coords = 2;
        break;
    case Tev_Blur4:
        stages = coords = 4;
        break;
    case Tev_TexAddAlphaMul:
        stages = 3;
        coords = 2;
        break;
    case Tev_Refraction:
        GXSetNumIndStages(1);
        stages = coords = 4;
        if (textured) {
            // Without a separate alpha texture, stage 1 takes its alpha from the base texture, as
            // the later stages need one in either case.
            if (m_currentTextureFormat == TexFormatSeparateAlpha) {
                GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR_NULL);
                GXSetTevSwapMode(GX_TEVSTAGE1, GX_TEV_SWAP0, GX_TEV_SWAP1);
            } else {
                GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
                GXSetTevSwapMode(GX_TEVSTAGE1, GX_TEV_SWAP0, GX_TEV_SWAP0);
            }
        }
        GXSetTevSwapMode(GX_TEVSTAGE3, GX_TEV_SWAP0, GX_TEV_SWAP2);
        break;
    default:
        break;
    }
    // Appends a stage that writes the alpha as colour. It takes the number just past the stages
    // counted so far, so it must come after the switch.
    if (m_impostorAlphaPass == 1) {
        wiiTevStage(GX_TEVSTAGE0 + stages, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL, ColourPrevAlpha, AlphaPrev);
        GXSetTevSwapMode(GX_TEVSTAGE0 + stages, GX_TEV_SWAP0, GX_TEV_SWAP0);
        ++stages;
    }
    // The processor runs the first stages up to this count; those prepared beyond it have no
    // effect.
    GXSetNumTevStages(u8(stages));
    GXSetNumTexGens(u8(coords));
}

// ---- vertex formats, buffers and vertex submission

namespace {

enum : u32 {
    FmtPC = 3,
    FmtPT = 5,
    // The same 20-byte layout as FmtPT; the difference is the program, which setVertexFormat picks
    // by this value.
    FmtPTGlobal = 0x4005,
    FmtPCT = 7,
    FmtPCBT = 0x17,
    FmtPNC3T = 0x8187,
};

// GXBegin carries its vertex count in 16 bits.
constexpr u32 MaxBatchVertices = 65535;

bool wiiHasColour(u32 f) { return f == FmtPC || f == FmtPCT || f == FmtPCBT || f == FmtPNC3T; }
bool wiiHasTexture(u32 f) { return f != FmtPC; }

// Byte offset of texture 0 in a vertex of the format.
u32 wiiTexOffset(u32 f) {
    switch (f) {
    case FmtPT:
    case FmtPTGlobal:
        return 12;
    // Colour lies at byte 12 and the matrix index at 16, which pushes the texture coordinate to
    // 20.
    case FmtPCBT:
        return 20;
    default:
        return 16;
    }
}

f32 wiiReadF32(const u8* p) {
    f32 v;
    // Copying the bytes avoids any demand on the pointer's alignment or type.
    memcpy(&v, p, 4);
    return v;
}

u32 wiiReadU32(const u8* p) {
    u32 v;
    memcpy(&v, p, 4);
    return v;
}

// Vertices per whole primitive of a list; 0 for strips and fans, which
// cannot be cut.
u32 wiiListUnit(u32 gxPrimitive) {
    switch (gxPrimitive) {
    case GX_POINTS:
        return 1;
    case GX_LINES:
        return 2;
    case GX_TRIANGLES:
        return 3;
    case GX_QUADS:
        return 4;
    default:
        return 0;
    }
}

// One vertex of the direct path: x and y only (2D), colour, u and v.
void wiiDirectVertex(u32 f, const u8* p, bool secondUV) {
    // GX expects a vertex's attributes in a fixed order: matrix index, position, colour, texture
    // coordinates. The factor 3 turns a matrix count into GX's numbering, so index 2 selects
    // matrix 6.
    if (f == FmtPCBT)
        GXMatrixIndex1x8(u8(wiiReadU32(p + 16) * 3));
    GXPosition2f32(wiiReadF32(p), wiiReadF32(p + 4));
    if (wiiHasColour(f))
        GXColor1u32(wiiReadU32(p + 12));
    if (wiiHasTexture(f)) {
        const u32 t = wiiTexOffset(f);
        GXTexCoord2f32(wiiReadF32(p + t), wiiReadF32(p + t + 4));
        // Sends the same pair again, because the refraction program makes a coordinate from the
        // second set.
        if (secondUV)
            GXTexCoord2f32(wiiReadF32(p + t), wiiReadF32(p + t + 4));
    }
}

} // namespace

u32 GFXAdapter_WII::getVertexStride(u32 format) {
    switch (format) {
    case FmtPC:
        return 16;
    case FmtPT:
    case FmtPTGlobal:
        return 20;
    case FmtPCT:
        return 24;
    case FmtPCBT:
        return 28;
    case FmtPNC3T:
        return 64;
    default:
        // 0 marks a format that cannot be drawn; setVertexFormat and drawChecked refuse by it.
        return 0;
    }
}

u32 GFXAdapter_WII::getPrimitive(u32 type) {
    switch (type) {
    case GFX_POINTS:
        return GX_POINTS;
    case GFX_LINES:
        return GX_LINES;
    case GFX_LINE_STRIP:
        return GX_LINESTRIP;
    case GFX_TRIANGLE_STRIP:
        return GX_TRIANGLESTRIP;
    case GFX_TRIANGLE_FAN:
        return GX_TRIANGLEFAN;
    case GFX_QUADS:
        return GX_QUADS;
    default:
        return GX_TRIANGLES;
    }
}

void GFXAdapter_WII::createVertexBuffer(ZOK_VertexBuffer* vb) {
    if (!vb)
        return;
    // Whole cache lines from the start, which suits the flush in UnlockVertexBuffer. A failed
    // allocation leaves null, and the lock and draw methods refuse such a buffer.
    vb->m_data = Memory::alignedMallocCategory(
        vb->m_byteSize, 32, vb->m_dynamic ? MemoryId::mId_VertexBuffer : MemoryId::mId_VertexBufferStatic);
    vb->m_lockedSize = 0;
}

void GFXAdapter_WII::releaseVertexBuffer(ZOK_VertexBuffer* vb) {
    if (!vb || !vb->m_data)
        return;
    if (!m_tearingDown && !syncGPU())
        return; // the processor may still read it: kept
    Memory::alignedFree(vb->m_data);
    vb->m_data = nullptr;
}

void GFXAdapter_WII::LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32 size, u32) {
    *out = nullptr;
    // Added in 64 bits: an offset of 0xFFFFFFF0 and a size of 0x20 would wrap to 0x10 in 32 bits
    // and pass the test.
    if (!vb || !vb->m_data || u64(offset) + size > vb->m_byteSize)
        return;
    *out = static_cast<u8*>(vb->m_data) + offset;
    // Outlives the unlock: setVertexDesc and the draw methods start from this offset, except for
    // FmtPNC3T.
    vb->m_lockedOffset = offset;
    vb->m_lockedSize = size;
}

void GFXAdapter_WII::UnlockVertexBuffer(ZOK_VertexBuffer* vb) {
    if (!vb)
        return;
    if (!vb->m_streamed && vb->m_data && vb->m_lockedSize) {
        const uPtr from = uPtr(vb->m_data) + vb->m_lockedOffset;
        // The flush works on lines of 32 bytes, so the start is rounded down and the length grows
        // to match: a lock at offset 40 for 8 bytes flushes 16 bytes from offset 32. Without it
        // the processor could read old vertices from main memory.
        const uPtr start = from & ~uPtr(31);
        DCFlushRange(reinterpret_cast<void*>(start), u32(from + vb->m_lockedSize - start));
    }
    // 0 means nothing is locked, so a second unlock flushes nothing.
    vb->m_lockedSize = 0;
}

void GFXAdapter_WII::createIndexBuffer(ZOK_IndexBuffer* ib) {
    if (ib)
        ib->m_data = Memory::alignedMallocCategory(u64(ib->m_indexCount) * 2, 32, MemoryId::mId_IndexBuffer);
}

void GFXAdapter_WII::releaseIndexBuffer(ZOK_IndexBuffer* ib) {
    if (!ib || !ib->m_data)
        return;
    if (!m_tearingDown && !syncGPU())
        return;
    Memory::alignedFree(ib->m_data);
    ib->m_data = nullptr;
}

// No flush has to follow a write here: DrawIndexedVertexBuffer reads the indices with the CPU and
// sends them through the FIFO.
void GFXAdapter_WII::LockIndexBuffer(ZOK_IndexBuffer* ib, void** out) { *out = ib ? ib->m_data : nullptr; }

void GFXAdapter_WII::setDirectDesc(u32 format) {
    GXClearVtxDesc();
    if (format == FmtPCBT)
        GXSetVtxDesc(GX_VA_PNMTXIDX, GX_DIRECT);
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    // Two floats, just what wiiDirectVertex sends. Description and vertex code must agree
    // attribute by attribute, or the processor misreads the stream from there on.
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_F32, 0);
    if (wiiHasColour(format)) {
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    }
    if (wiiHasTexture(format) && getVertexStride(format)) {
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        if (m_currentTevType == Tev_Refraction) {
            GXSetVtxDesc(GX_VA_TEX1, GX_DIRECT);
            GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX1, GX_TEX_ST, GX_F32, 0);
        }
    }
    // Lets DrawPrimitive skip the set-up while the description still fits.
    m_directFormat = format;
}

void GFXAdapter_WII::setVertexFormat(u32 format) {
    m_currentVertexFormat = format;
    if (!getVertexStride(format))
        return; // no vertices to send: refused at the draw
    setDirectDesc(format);
    switch (format) {
    case FmtPC:
        setTev(Tev_Color);
        break;
    case FmtPT:
        setTev(Tev_Tex);
        break;
    case FmtPTGlobal:
        setTev(Tev_GlobalColorTex);
        break;
    default:
        setTev(Tev_VertexColorTex);
        break;
    }
    // The program may have changed the second coordinate's need.
    setDirectDesc(format);
}

void GFXAdapter_WII::setVertexBuffer(ZOK_VertexBuffer* vb) {
    setVertexDesc(vb, true, m_currentTevType == Tev_Refraction);
}

void GFXAdapter_WII::setVertexDesc(ZOK_VertexBuffer* vb, bool index16, bool secondUV) {
    // Matches no format, so the next DrawPrimitive describes its direct vertices again instead of
    // sending them under this indexed description.
    m_directFormat = 0xFFFFFFFFu;
    GXClearVtxDesc();
    if (!vb || !vb->m_data)
        return;
    const u32 f = vb->m_vertexFormat;
    const u32 stride = getVertexStride(f);
    const u32 type = index16 ? GX_INDEX16 : GX_INDEX8;
    // The draw methods compute their data pointer by the same rule; the two must stay alike.
    const u8* base = static_cast<const u8*>(vb->m_data) + (f == FmtPNC3T ? 0 : vb->m_lockedOffset);
    // GX has no indexed form for the matrix number, so it goes directly in the stream even here.
    if (f == FmtPCBT)
        GXSetVtxDesc(GX_VA_PNMTXIDX, GX_DIRECT);
    GXSetVtxDesc(GX_VA_POS, type);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, base, u8(stride));
    if (wiiHasColour(f)) {
        GXSetVtxDesc(GX_VA_CLR0, type);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        GXSetArray(GX_VA_CLR0, base + 12, u8(stride));
    }
    if (wiiHasTexture(f)) {
        const u8* tex = base + wiiTexOffset(f);
        GXSetVtxDesc(GX_VA_TEX0, type);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        GXSetArray(GX_VA_TEX0, tex, u8(stride));
        if (secondUV) {
            GXSetVtxDesc(GX_VA_TEX1, type);
            GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX1, GX_TEX_ST, GX_F32, 0);
            GXSetArray(GX_VA_TEX1, tex, u8(stride));
        }
    }
}

// The count is cut to 16 bits, which is why the callers draw in batches of at most
// MaxBatchVertices.
void GFXAdapter_WII::DrawBegin(u32 type, u32 count) { GXBegin(getPrimitive(type), GX_VTXFMT0, u16(count)); }

bool GFXAdapter_WII::drawChecked(u32 type, ZOK_VertexBuffer* vb, u32 first, u32 count, const u16* indices) {
    if (!vb || !vb->m_data || !getVertexStride(vb->m_vertexFormat) || count == 0) {
        ++m_refusedDraws;
        return false;
    }
    // Each index is checked, as the processor would otherwise fetch from beyond the buffer. One
    // bad index refuses the whole draw.
    if (indices) {
        for (u32 i = 0; i < count; ++i)
            if (indices[i] >= vb->m_vertexCount) {
                ++m_refusedDraws;
                return false;
            }
    } else if (u64(first) + count > vb->m_vertexCount) {
        ++m_refusedDraws;
        return false;
    }
    if (count > MaxBatchVertices && !wiiListUnit(getPrimitive(type))) {
        ++m_refusedDraws; // a strip or a fan cannot be cut into batches
        return false;
    }
    return true;
}

void GFXAdapter_WII::DrawPrimitive(PRIMITIVETYPE type, void* vertices, u32 count) {
    const u32 f = m_currentVertexFormat;
    const u32 stride = getVertexStride(f);
    // Wraps the caller's vertices in a temporary buffer, so that the one check serves this path
    // too. The pointer is taken out again before any return.
    ZOK_VertexBuffer tmp;
    tmp.m_vertexFormat = f;
    tmp.m_vertexCount = count;
    tmp.m_stride = stride;
    tmp.m_data = vertices;
    tmp.m_byteSize = count * stride;
    const bool ok = drawChecked(type, &tmp, 0, count, nullptr);
    tmp.m_data = nullptr; // the caller's memory
    if (!ok)
        return;
    finalizeTevSetting();
    // An indexed draw in between may have replaced the direct description.
    if (m_directFormat != f)
        setDirectDesc(f);
    const bool secondUV = m_currentTevType == Tev_Refraction;
    const u32 unit = wiiListUnit(getPrimitive(type));
    // Batches end on whole primitives: 65535 for triangles, 65534 for lines, 65532 for quads.
    // Strips and fans longer than one batch were refused by drawChecked.
    const u32 batch = unit ? MaxBatchVertices - MaxBatchVertices % unit : MaxBatchVertices;
    const u8* p = static_cast<const u8*>(vertices);
    for (u32 done = 0; done < count;) {
        // 70000 quad vertices go out as 65532 and then 4468, or 1117 quads.
        const u32 n = count - done < batch ? count - done : batch;
        DrawBegin(type, n);
        for (u32 i = 0; i < n; ++i)
            wiiDirectVertex(f, p + uPtr(done + i) * stride, secondUV);
        GXEnd();
        done += n;
    }
}

void GFXAdapter_WII::DrawVertexBuffer(u32 type, ZOK_VertexBuffer* vb, u32 first, u32 count) {
    if (!drawChecked(type, vb, first, count, nullptr))
        return;
    // The last vertex number may be 65535: first 65530 with count 6 passes, and count 7 is
    // refused.
    if (u64(first) + count > 0x10000u) {
        ++m_refusedDraws; // a vertex number that 16 bits cannot carry
        return;
    }
    finalizeTevSetting();
    setVertexBuffer(vb);
    const u32 f = vb->m_vertexFormat;
    const bool secondUV = m_currentTevType == Tev_Refraction;
    const u8* data = static_cast<const u8*>(vb->m_data) + (f == FmtPNC3T ? 0 : vb->m_lockedOffset);
    const u32 stride = getVertexStride(f);
    const u32 unit = wiiListUnit(getPrimitive(type));
    const u32 batch = unit ? MaxBatchVertices - MaxBatchVertices % unit : MaxBatchVertices;
    for (u32 done = 0; done < count;) {
        const u32 n = count - done < batch ? count - done : batch;
        DrawBegin(type, n);
        for (u32 i = 0; i < n; ++i) {
            // Counted across batches, so a later batch goes on where the one before stopped.
            const u32 v = first + done + i;
            wiiIndexedVertex(f, data, stride, v, v, true, secondUV);
        }
        GXEnd();
        done += n;
    }
}

void GFXAdapter_WII::DrawIndexedVertexBuffer(u32 type, ZOK_VertexBuffer* vb, ZOK_IndexBuffer* ib, u32 count) {
    if (!ib || !ib->m_data)
        return;
    if (count > ib->m_indexCount) {
        ++m_refusedDraws;
        return;
    }
    // Read here by the CPU, which lets drawChecked compare each one with the vertex count before
    // anything is sent.
    const u16* indices = static_cast<const u16*>(ib->m_data);
    if (!drawChecked(type, vb, 0, count, indices))
        return;
    // 0x8187 sends the running number as its position index.
    if (vb->m_vertexFormat == FmtPNC3T && (count > vb->m_vertexCount || count > 0x10000u)) {
        // The running number goes up to count - 1, so the count must fit both the buffer and 16
        // bits, whatever the indices say.
        ++m_refusedDraws;
        return;
    }
    finalizeTevSetting();
    setVertexBuffer(vb);
    const u32 f = vb->m_vertexFormat;
    const bool secondUV = m_currentTevType == Tev_Refraction;
    const u8* data = static_cast<const u8*>(vb->m_data) + (f == FmtPNC3T ? 0 : vb->m_lockedOffset);
    const u32 stride = getVertexStride(f);
    const u32 unit = wiiListUnit(getPrimitive(type));
    const u32 batch = unit ? MaxBatchVertices - MaxBatchVertices % unit : MaxBatchVertices;
    for (u32 done = 0; done < count;) {
        const u32 n = count - done < batch ? count - done : batch;
        DrawBegin(type, n);
        for (u32 i = 0; i < n; ++i) {
            const u32 k = done + i;
            wiiIndexedVertex(f, data, stride, indices[k], f == FmtPNC3T ? k : indices[k], true, secondUV);
        }
        GXEnd();
        done += n;
    }
}

} // namespace ZOK
