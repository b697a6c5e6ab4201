// The video stand-in. Under the real clock a host thread runs each retrace
// when its time comes; under the virtual clock the retraces that the clock
// has passed run in VIWaitForRetrace and VIHostRunDueRetraces, on the
// calling thread. State and callbacks are under the interrupts-off lock.
#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>
#include <sdk/vi/vi.h>

#include <atomic>
#include <thread>

namespace {

// The video state is kept under the interrupts-off lock, the one the
// retrace callbacks run under.
struct State {
    bool init = false;
    OSTime period = OS_TIMER_CLOCK / 60;
    OSTime next = 0;
    uint32_t count = 0;
    void* pending = nullptr;
    void* flushed = nullptr;
    void* shown = nullptr;
    BOOL black = 1;
    BOOL dimming = 0;
    uint32_t field = 0;
    uint32_t vsyncTest = 0;
    uint32_t mode = 0;
    uint32_t fbWidth = 0, xfbHeight = 0;
    VIRetraceCallback pre = nullptr;
    VIRetraceCallback post = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
};

State& S() {
    static State s;
    return s;
}

// Ticks between retraces: the television format's, or a millisecond for a
// display that keeps up with the frames (HostConfig::unpacedVideo, real
// clock only: the virtual clock runs its retraces on the clock's own steps).
OSTime retracePeriod(uint32_t mode) {
    const HostConfig* host = HostGetConfig();
    if (host->unpacedVideo && !host->virtualClock)
        return OS_TIMER_CLOCK / 1000;
    return ((mode >> 2) == VI_PAL) ? OS_TIMER_CLOCK / 50 : OS_TIMER_CLOCK / 60;
}

void retrace() {
    State& s = S();
    const BOOL level = OSDisableInterrupts();
    ++s.count;
    if (s.pre)
        s.pre(s.count);
    if (s.flushed) {
        s.shown = s.flushed;
        s.flushed = nullptr;
    }
    s.field ^= 1u;
    if (s.post)
        s.post(s.count);
    OSRestoreInterrupts(level);
}

uint32_t runDue() {
    State& s = S();
    OSInterruptsOff g;
    if (!s.init)
        return 0;
    uint32_t n = 0;
    const OSTime now = OSGetTime();
    while (now >= s.next) {
        s.next += s.period;
        retrace();
        ++n;
    }
    return n;
}

void threadMain() {
    State& s = S();
    while (!s.stop.load()) {
        OSTime next;
        {
            OSInterruptsOff g;
            next = s.next;
        }
        OSHostWaitUntil(next);
        if (!s.stop.load() && !HostIsVirtualClock())
            runDue();
    }
}

} // namespace

extern "C" {

void VIInit(void) {
    State& s = S();
    OSInterruptsOff g;
    if (s.init)
        return;
    s.init = true;
    s.period = retracePeriod(s.mode);
    s.next = OSGetTime() + s.period;
    if (!HostIsVirtualClock()) {
        s.stop = false;
        s.thread = std::thread(threadMain);
    }
}

void VIConfigure(const GXRenderModeObj* mode) {
    State& s = S();
    OSInterruptsOff g;
    s.mode = mode ? mode->viTVmode : 0;
    s.fbWidth = mode ? mode->fbWidth : 0;
    s.xfbHeight = mode ? mode->xfbHeight : 0;
    // The rasteriser decodes external frame buffers of this size.
    gxraster::setVideoFrameSize(s.fbWidth, s.xfbHeight);
    s.period = retracePeriod(s.mode);
}

void VIFlush(void) {
    State& s = S();
    OSInterruptsOff g;
    if (s.pending) {
        s.flushed = s.pending;
        s.pending = nullptr;
    }
}

void VIWaitForRetrace(void) {
    State& s = S();
    uint32_t start;
    {
        OSInterruptsOff g;
        if (!s.init)
            return;
        start = s.count;
    }
    if (HostIsVirtualClock()) {
        // Moves the clock to the next retrace and runs it here.
        OSTime next;
        {
            OSInterruptsOff g;
            next = s.next;
        }
        const OSTime now = OSGetTime();
        if (next > now)
            HostAdvanceTime(next - now);
        runDue();
        return;
    }
    while (VIGetRetraceCount() == start) {
        OSTime next;
        {
            OSInterruptsOff g;
            next = s.next;
        }
        OSHostWaitUntil(next + 1);
        runDue();
    }
}

void VISetBlack(BOOL black) { S().black = black; }

void VISetNextFrameBuffer(void* fb) {
    OSInterruptsOff g;
    S().pending = fb;
    if (fb && S().fbWidth && S().xfbHeight)
        GXHostRegisterFrameBuffer(fb, uint32_t(S().fbWidth) * S().xfbHeight * 2u, S().fbWidth);
}

void* VIGetCurrentFrameBuffer(void) { return S().shown; }

VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback cb) {
    const BOOL level = OSDisableInterrupts();
    const VIRetraceCallback old = S().pre;
    S().pre = cb;
    OSRestoreInterrupts(level);
    return old;
}

VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback cb) {
    const BOOL level = OSDisableInterrupts();
    const VIRetraceCallback old = S().post;
    S().post = cb;
    OSRestoreInterrupts(level);
    return old;
}

uint32_t VIGetTvFormat(void) { return HostGetConfig()->tvFormat; }
uint32_t VIGetDTVStatus(void) { return HostGetConfig()->componentCable ? 1u : 0u; }
uint32_t VIGetNextField(void) { return S().field ^ 1u; }

uint32_t VIGetRetraceCount(void) {
    OSInterruptsOff g;
    return S().count;
}

BOOL VIEnableDimming(BOOL enable) {
    const BOOL old = S().dimming;
    S().dimming = enable ? 1 : 0;
    return old;
}

void VISetVSyncTimingTest(uint32_t value) { S().vsyncTest = value; }
uint32_t VIGetVSyncTimingTest(void) { return S().vsyncTest; }

uint32_t VIHostRunDueRetraces(void) { return runDue(); }
uint32_t VIHostRetraceCount(void) { return VIGetRetraceCount(); }
void* VIHostShownFrameBuffer(void) { return S().shown; }
OSTime VIHostRetracePeriod(void) { return S().period; }

BOOL VIHostIsBlack(void) { return S().black; }
void VIHostSetTvFormat(uint32_t format) { HostGetConfig()->tvFormat = format; }
void VIHostSetDTVStatus(uint32_t status) { HostGetConfig()->componentCable = status ? 1 : 0; }

void VIHostReset(void) {
    State& s = S();
    if (s.thread.joinable()) {
        s.stop = true;
        OSHostWakeSleepers();
        s.thread.join();
    }
    OSInterruptsOff g;
    s.init = false;
    s.period = OS_TIMER_CLOCK / 60;
    s.count = 0;
    s.pending = s.flushed = s.shown = nullptr;
    s.black = 1;
    s.dimming = 0;
    s.field = 0;
    s.pre = s.post = nullptr;
    s.fbWidth = s.xfbHeight = 0;
    gxraster::setVideoFrameSize(0, 0);
}

} // extern "C"
