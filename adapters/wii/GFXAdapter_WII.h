#pragma once
// The console back-end of the renderer: video mode, graphics memory and the
// frame protocol that lets the CPU record frame N+1 while the graphics
// processor still draws frame N, without ever copying into the frame buffer
// on screen.
//
// Protocol: `present` queues the frame on RenderQ with a GPU breakpoint at
// the end of its commands (before its display copy). When the processor
// reaches it, the frame is done unless its copy would write the buffer on
// screen; then the processor is held until a retrace has switched buffers.
// Done frames go to DoneQ, where the clean-up thread frees their dynamic
// vertices. `startRendering` waits until RenderQ is empty, `present` until at
// most one frame is queued. The queues, the flags and the retrace and
// breakpoint callbacks are guarded by disabling interrupts.
#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>

#include "core/math/Vec2d.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

class String;

// One frame of a frame queue.
struct FrameQueueEntry {
    void* breakPt = nullptr;  // FIFO write position where the frame's drawing ends
    void* reserved = nullptr; // always null
    void* xfb = nullptr;      // frame buffer the frame's display copy writes
};

// Five frames in a ring. `tail` is the newest entry (5: empty), `head` the
// oldest. Overflow, underflow and peeking at an empty queue stop the
// program (OSPanic, "GFXAdapter_WII", lines 278, 291, 310); when a host panic
// handler returns instead, the queue is left unchanged.
class FrameQueue {
public:
    static constexpr u16 Capacity = 5;
    static constexpr u16 EmptyTail = 5;

    void clear() {
        tail = EmptyTail;
        head = 0;
    }
    bool empty() const { return tail == EmptyTail; }
    u32 count() const;
    void push(const FrameQueueEntry& entry);
    void pop();
    // The oldest entry; null (after the stop) when empty.
    const FrameQueueEntry* top() const;

    FrameQueueEntry entries[Capacity];
    u16 tail = EmptyTail;
    u16 head = 0;
};

class GFXAdapter_WII : public GFXAdapter {
public:
    static constexpr u32 FifoSize = 327680;
    static constexpr u32 DynamicRingSize = 1560576;
    static constexpr u32 CleanupStackSize = 8192;
    static constexpr u32 SyncTimeoutMs = 500;

    GFXAdapter_WII();
    ~GFXAdapter_WII() override;

    // ---- renderer slots
    void drawScreenQuad(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, int flag) override;
    // Mode, memory, graphics processor, clean-up thread and callbacks; under
    // the render lock. A failed allocation stops it (hasInitFailed).
    void init() override;
    // Marks a perspective camera (jitter bit 1); the camera's matrices come
    // with the camera code.
    void setCamera(f32 x, f32 y, f32 z, Camera* camera) override;
    void init2DRender() override;
    void setAlphaBlend(GFX_BLENDMODE mode) override;
    void setCullMode(GFX_CULLMODE mode) override;
    void depthMask(u32 on) override;
    void depthFunc(u32 func) override;
    void depthTest(u32 on) override;
    void setupViewport(GFX_RECT* rect) override;
    void getViewport(GFX_RECT* rect) override;
    int query41() override { return 1; }
    int query43() override { return 1; }
    void clear(u32 flags, f32 r, f32 g, f32 b, f32 a) override;
    void present() override;
    void startRendering() override;
    void endRendering() override;
    // Sleeps until RenderQ is empty; 1 when it had to sleep.
    int waitPreviousGPUframeEnd() override;
    // Waits until the processor has run everything issued so far, at most
    // 500 ms of the clock; true when it has. A caller that means to free or
    // lend memory the processor may read keeps it on false.
    bool syncGPU() override;
    // Dimming on or off; answers whether it was on.
    int setScreenProtection(int on) override;
    const char* getRenderName() override { return "WII"; }
    void AFTERFX_startRenderTarget(Color color) override;
    void renderContext_Set() override;
    void renderContext_SetDefault() override;
    void setGlobalColor(Color color) override { m_globalColor = color; }
    void setFogColor(Color color) override;

    // ---- the console's own
    // A packed 0xRRGGBBAA colour: the next display copy clears to it; a new
    // colour also fills the frame at once unless flag 8 is set.
    void clear(u32 flags, u32 packedColor);
    // A whole screen of text in the console's system font, centred on
    // black, presented at once; needs nothing from the disc (the disc-error
    // screen). Nothing while no video mode is set.
    void DisplayMessageBox(String const& text, u32 count);
    // The render lock (recursive for its owner); the locking thread becomes
    // the one that owns the FIFO.
    void LockRendering();
    void UnlockRendering();
    // The clean-up thread's report: the oldest frame is drawn.
    void OnGPUFrameEnd();
    // Suspends (true) or resumes the half-pixel jitter for this frame.
    void forceDisableFakeAA(bool disable);

    // Null chooses from the console's settings; another mode is copied.
    void setRenderMode(const GXRenderModeObj* mode);
    // The logical resolution and aspect (SC_ASPECT_RATIO_*) a caller draws in.
    void setResolution_WII(u32 width, u32 height, u32 aspect);
    // FIFO, frame buffers and system font; false when an allocation fails.
    bool configureMem();
    void initGX();
    void resetGX();

    // The after-effect memory: its size (also before it exists); lending it
    // (null when it does not exist, is lent, is too small or the processor
    // did not finish with it); giving it back.
    u32 getAFXBufferSize() const;
    void* lockAFXBuffer(u32 size);
    void unlockAFXBuffer();
    bool isAFXBufferLocked() const { return m_afxLocked != 0; }

    const GXRenderModeObj& getRenderModeData() const { return m_renderModeData; }
    const GXRenderModeObj* getRenderMode() const { return m_renderMode; }
    const Vec2d& getEfbScale() const { return m_efbScale; }
    const Vec2d& getEfbSize() const { return m_efbSize; }
    const Vec2d& getWiiScreenSize() const { return m_wiiScreenSize; }
    u32 getFakeAAState() const { return m_fakeAAState; }
    void setFakeAAState(u32 state) { m_fakeAAState = state; }
    u8 getCopyVerticalFilter() const { return m_copyVerticalFilter; }
    u32 getXfbSize() const { return m_xfbSize; }
    u32 getLastClearColor() const { return m_lastClearColor; }
    u32 getDepthFunc() const { return m_depthFunc; }

    // The frame protocol as the callbacks left it, read with interrupts
    // disabled (tests).
    struct ProtocolState {
        void* xfb1;
        void* xfb2;
        void* copyXFB;
        void* dispXFB;
        u8 bpSet, bpWait, bpGo;
        u32 doneCount;
        u32 renderQueued;
        u32 doneQueued;
        bool cleanupRunning;
    };
    static ProtocolState getProtocolState();

    // The system font buffer.
    static void* FontData;

    // The callbacks of the protocol (interrupt context).
    static void BPCallback();
    static void VIPreCallback(u32 retraceCount);
    static void VIPostCallback(u32 retraceCount);

private:
    bool isJitterOddFrame() const { return m_fakeAAState != 0xFFFFu && (m_fakeAAState & ~2u) == 1u; }
    void sendZMode();
    void stopCleanupThread();

    OSMutex m_renderMutex;
    void* m_gxFifoMemory = nullptr;
    GXFifoObj* m_gxFifo = nullptr;
    GXRenderModeObj* m_renderMode = nullptr;
    GXRenderModeObj m_renderModeData;
    u8 m_copyVerticalFilter = 1;
    u32 m_xfbSize = 0;
    Vec2d m_efbSize;
    Vec2d m_wiiScreenSize;
    Vec2d m_efbScale = Vec2d(1.f, 1.f);
    u32 m_lastClearColor = 0;
    u32 m_fakeAAState = 0;
    u32 m_depthFunc = 7;
    u32 m_depthTest = 0;
    u32 m_depthWrite = 0;
    u32 m_cullMode = 0;
    GFX_BLENDMODE m_blendMode = GFX_BLEND_UNKNOWN;
    void* m_afxBuffer = nullptr;
    u32 m_afxLocked = 0;
    u32 m_clearAfterCopy = 1;
    u32 m_currentAfxImage = 1;
};

} // namespace ZOK
