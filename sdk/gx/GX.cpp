// The graphics stand-in: a recorder of typed commands, a shadow state read by
// the getters and an emulated processor that executes tokens, breakpoints and
// draw-done as it reaches them.
#include <sdk/gx/GXFrame.h>
#include <sdk/gx/GXHost.h>
#include <sdk/gx/GXRasterInternal.h>
#include <sdk/host/HostConfig.h>
#include <sdk/host/HostMemory.h>
#include <sdk/vi/VIHost.h>

#include <string.h>
#include <time.h>

#include <vector>

namespace {

struct Slot {
    uint32_t attr, type, cnt, compType, words;
};

struct Target {
    std::vector<uint8_t>* vec = nullptr; // the stream, or null for a display list
    uint8_t* buf = nullptr;
    uint32_t cap = 0;
    uint32_t used = 0;
    bool overflow = false;
    uint32_t wanted = 0;
};

constexpr uint32_t RunWrites = 240;
// The writer's positions in __GXHostExpected.
constexpr uint32_t NoWrite = 0, Ended = 1, RunStart = 2;
// A batch header (6 + 4 words per attribute), copied 4 words at a time.
constexpr uint32_t HeaderRoom = (6 + 4 * GX_VA_MAX_ATTR + 3) / 4 * 4;

struct State {
    GXFifoObj fifo{};
    std::vector<uint8_t> stream;
    uint64_t streamBase = 0; // bytes dropped by clears before the stream's start
    // The processor's side, under the interrupts-off lock: records up to
    // `published` (a position, like readPos) are whole and may be executed,
    // by whichever thread runs the processor; the writing thread publishes
    // them when it flushes.
    uint64_t readPos = 0;
    uint64_t published = 0;
    Target main;
    Target list;
    bool inList = false;
    // batch
    bool batchOpen = false;
    uint32_t batchVerts = 0;
    Slot slots[GX_VA_MAX_ATTR];
    uint32_t slotCount = 0;
    uint8_t slotCodes[GX_VA_MAX_ATTR] = {};
    uint32_t header[HeaderRoom] = {}; // the batch header of the layout
    uint32_t perVertex = 0;
    uint32_t expectedWords = 0;
    bool layoutDirty = true;
    uint32_t slowWords = 0; // words a display list took
    // The inline writes follow the expected codes from RunStart in
    // __GXHostExpected: the slot codes of runWrites writes (whole
    // vertices), then 0. A batch shorter than that has its end marked with a
    // 0 at sentinelAt (from RunStart); a longer one goes back to the start
    // of the run (`runs` times) through the checking path.
    uint32_t runWrites = 0;
    uint32_t sentinelAt = 0;
    uint32_t runs = 0;
    uint32_t totalWrites = 0; // writes the open batch expects
    uint32_t listWrites = 0;  // writes a display list's batch took
    bool batchBad = false;
    uint32_t badInfo[3] = {};
    uint32_t errors = 0;
    // processor
    int mode = GXHOST_GPU_RUN;
    bool running = false;
    bool bpSignalled = false;
    bool atBp = false;
    GXBreakPtCallback bpCb = nullptr;
    GXDrawDoneCallback ddCb = nullptr;
    uint32_t copySrcHeight = 0;
    uint32_t arrayLimit[GX_VA_MAX_ATTR] = {};
    GXHostShadow shadow{};
};

State& S() {
    static State s;
    return s;
}

// The run of expected codes.
uint16_t* expected() { return __GXHostExpected + RunStart; }

__attribute__((noinline)) void grow(Target& t, uint32_t bytes) {
    size_t cap = t.vec->size() ? t.vec->size() * 2 : 65536;
    while (cap < t.used + bytes)
        cap *= 2;
    // The processor may be reading the stream on another thread.
    OSInterruptsOff off;
    t.vec->resize(cap);
    t.buf = t.vec->data();
    t.cap = uint32_t(cap < 0xFFFFFFFFu ? cap : 0xFFFFFFFFu);
}

// The stream grows (its vector doubles); a display list is cut at its
// buffer's end and remembers the bytes it wanted.
inline bool reserve(Target& t, uint32_t bytes) {
    if (t.vec) {
        if (t.used + bytes > t.cap)
            grow(t, bytes);
        return true;
    }
    t.wanted += bytes;
    if (t.overflow || t.used + bytes > t.cap) {
        t.overflow = true;
        return false;
    }
    return true;
}

inline void putWords(Target& t, const uint32_t* w, uint32_t n) {
    if (!reserve(t, 4 * n))
        return;
    memcpy(t.buf + t.used, w, 4 * size_t(n));
    t.used += 4 * n;
}

inline void putWord(Target& t, uint32_t w) { putWords(t, &w, 1); }

inline void putBytes(Target& t, const uint8_t* b, uint32_t n) {
    if (!reserve(t, n))
        return;
    memcpy(t.buf + t.used, b, n);
    t.used += n;
}

void patchWord(Target& t, size_t at, uint32_t w) {
    if (!t.overflow && at + 4 <= t.used)
        memcpy(t.buf + at, &w, 4);
}

uint32_t fbits(float f) {
    uint32_t w;
    memcpy(&w, &f, 4);
    return w;
}

uint32_t packColor(GXColor c) { return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a; }

// Records go to the stream, also while a display list is captured: a list
// holds primitives only (the processor's own encoding), so a call made
// during the capture takes effect when the stream reaches it.
void record(uint32_t type, const uint32_t* words, uint32_t n) {
    Target& t = S().main;
    // The header and the payload in one reservation (the stream grows, so
    // it never refuses one).
    if (!reserve(t, 4 * (2 + n)))
        return;
    uint8_t* at = t.buf + t.used;
    memcpy(at, &type, 4);
    memcpy(at + 4, &n, 4);
    if (n)
        memcpy(at + 8, words, 4 * size_t(n));
    t.used += 4 * (2 + n);
}

void recordError(uint32_t code, uint32_t a, uint32_t b, uint32_t c) {
    const uint32_t w[4] = {code, a, b, c};
    ++S().errors;
    // Errors always go to the stream, also while a display list is captured.
    Target& t = S().main;
    putWord(t, GXREC_ERROR);
    putWord(t, 4);
    for (uint32_t x : w)
        putWord(t, x);
}

void closeBatch() {
    State& s = S();
    if (!s.batchOpen)
        return;
    s.batchOpen = false;
    GXHostVertexWriter& x = __GXHostWriter;
    uint32_t fastWords = 0;
    if (!s.inList) {
        Target& t = s.main;
        fastWords = uint32_t(x.cur - (x.header + x.headerWords));
        t.used = uint32_t(reinterpret_cast<uint8_t*>(x.cur) - t.buf);
        // The header holds the payload of a whole batch: a short one is
        // patched.
        const size_t header = size_t(reinterpret_cast<uint8_t*>(x.header) - t.buf);
        const uint32_t payload = uint32_t((t.used - header - 8) / 4);
        if (payload != s.header[1])
            patchWord(t, header + 4, payload);
        if (s.sentinelAt < s.runWrites)
            expected()[s.sentinelAt] = s.slotCodes[s.sentinelAt % s.slotCount];
    }
    x.cur = x.done = nullptr;
    x.at = NoWrite;
    const uint32_t expected = s.expectedWords;
    const uint32_t written = fastWords + s.slowWords;
    if (s.batchBad)
        recordError(GXERR_VERTEX_UNEXPECTED, s.badInfo[0], s.badInfo[1], s.badInfo[2]);
    else if (written != expected)
        recordError(GXERR_VERTEX_COUNT, expected, written, 0);
}

// Any call but a vertex write ends the open batch.
void state(uint32_t id, std::initializer_list<uint32_t> args) {
    closeBatch();
    uint32_t w[24];
    uint32_t n = 0;
    w[n++] = id;
    for (uint32_t a : args)
        if (n < 24)
            w[n++] = a;
    record(GXREC_STATE, w, n);
}

uint32_t wordsOf(uint32_t attr, uint32_t type, uint32_t cnt) {
    if (type == GX_INDEX8 || type == GX_INDEX16)
        return 1;
    if (attr == GX_VA_POS)
        return cnt == GX_POS_XY ? 2 : 3;
    if (attr == GX_VA_NRM)
        return 3;
    if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1)
        return 1;
    if (attr >= GX_VA_TEX0)
        return cnt == GX_TEX_S ? 1 : 2;
    return 1; // matrix indices
}

uint8_t codeOf(const Slot& sl) {
    uint32_t cls = 5;
    if (sl.attr == GX_VA_POS)
        cls = 1;
    else if (sl.attr == GX_VA_NRM)
        cls = 2;
    else if (sl.attr == GX_VA_CLR0 || sl.attr == GX_VA_CLR1)
        cls = 3;
    else if (sl.attr >= GX_VA_TEX0)
        cls = 4;
    const uint32_t kind = sl.type == GX_INDEX8 ? 1 : (sl.type == GX_INDEX16 ? 2 : 0);
    return uint8_t(cls * 16 + kind * 4 + sl.words);
}

} // namespace

GXHostVertexWriter __GXHostWriter = {};
uint16_t __GXHostExpected[RunStart + RunWrites + 1];

namespace {

// Every later write of the batch takes the checking path.
void stopFastPath() { __GXHostWriter.at = NoWrite; }

void markBad(uint32_t code, uint32_t done) {
    State& s = S();
    const uint32_t vertexNo = s.slotCount ? done / s.slotCount : 0;
    const bool inRange = vertexNo < s.batchVerts && s.slotCount;
    s.batchBad = true;
    s.badInfo[0] = code >> 4;
    s.badInfo[1] = inRange ? s.slots[done % s.slotCount].attr : 0xFFFFFFFFu;
    s.badInfo[2] = vertexNo;
    stopFastPath();
}

void vertexSlow(uint32_t code, uint32_t n, uint32_t a, uint32_t b, uint32_t c) {
    State& s = S();
    GXHostVertexWriter& x = __GXHostWriter;
    if (x.at == Ended)
        closeBatch(); // a write after GXEnd
    if (!s.batchOpen) {
        recordError(GXERR_VERTEX_OUTSIDE, code >> 4, 0, 0);
        return;
    }
    const uint32_t w[3] = {a, b, c};
    if (s.batchBad)
        return;
    if (s.inList) {
        // A display list takes every write here, in the processor's encoding.
        const uint32_t done = s.listWrites;
        if (done >= s.totalWrites || s.slotCodes[done % s.slotCount] != code) {
            markBad(code, done);
            return;
        }
        const Slot& sl = s.slots[done % s.slotCount];
        uint8_t bytes[16];
        const uint32_t nb = gxraster::encodeListAttr(sl.attr, sl.type, sl.cnt, sl.compType, w, n, bytes);
        putBytes(s.list, bytes, nb);
        s.slowWords += n;
        ++s.listWrites;
        return;
    }
    const uint32_t done = s.runs * s.runWrites + (x.at - RunStart);
    if (__GXHostExpected[x.at] == 0 && done < s.totalWrites) {
        // The end of the run in a longer batch: back to its start, which is
        // the start of a vertex.
        x.at = RunStart;
        ++s.runs;
        const uint32_t left = s.totalWrites - done;
        if (left < s.runWrites) {
            // The batch ends inside this pass: its end is marked there.
            if (s.sentinelAt < s.runWrites)
                expected()[s.sentinelAt] = s.slotCodes[s.sentinelAt % s.slotCount];
            s.sentinelAt = left;
            expected()[left] = 0;
        }
        if (__GXHostExpected[x.at] == code) {
            for (uint32_t i = 0; i < n; ++i)
                x.cur[i] = w[i];
            x.cur += n;
            ++x.at;
            return;
        }
    }
    markBad(code, done);
}

} // namespace

// A write the inline path did not take: outside a batch, not the expected
// one, one too many, the end of the run of expected codes, or any write into
// a display list.
extern "C" GXHostWritePlace __GXHostVertexSlow(uint32_t* cur, uint32_t at, uint32_t code, uint32_t n, uint32_t a,
                                               uint32_t b, uint32_t c) {
    GXHostVertexWriter& x = __GXHostWriter;
    x.cur = cur;
    x.at = at;
    vertexSlow(code, n, a, b, c);
    return GXHostWritePlace{x.cur, x.at};
}

namespace {

uint64_t writePos() { return S().streamBase + S().main.used; }

uintptr_t addrOf(uint64_t pos) {
    const GXFifoObj& f = S().fifo;
    const uint64_t size = f.size ? f.size : (1ull << 30);
    return uintptr_t(f.base) + uintptr_t(pos % size);
}

// The stream position at which an armed breakpoint stops the processor, or
// ~0 when it lies beyond what was published.
uint64_t breakPos() {
    State& s = S();
    if (!s.shadow.breakPtEnabled)
        return ~0ull;
    const uint64_t size = s.fifo.size ? s.fifo.size : (1ull << 30);
    // Forward distance on the ring; the size need not be a power of two.
    const uint64_t at = (uintptr_t(s.shadow.breakPtAddr) - uintptr_t(s.fifo.base)) % size;
    const uint64_t from = s.readPos % size;
    const uint64_t delta = at >= from ? at - from : at + size - from;
    const uint64_t p = s.readPos + delta;
    return p <= s.published ? p : ~0ull;
}

// The CPU time the rasteriser has taken on each thread that ran the
// processor (the program reports its main thread's frame without it).
thread_local uint64_t t_rasterNs = 0;

uint64_t threadCpuNs() {
    timespec t;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return uint64_t(t.tv_sec) * 1000000000ull + uint64_t(t.tv_nsec);
}

// Executes whole records from the read position up to `limit`.
void execute(uint64_t limit) {
    State& s = S();
    const bool timed = HostGetConfig()->rasterise;
    const uint64_t started = timed ? threadCpuNs() : 0;
    struct Timed {
        bool on;
        uint64_t started;
        ~Timed() {
            if (on)
                t_rasterNs += threadCpuNs() - started;
        }
    } timing{timed, started};
    while (s.readPos < limit) {
        size_t off = size_t(s.readPos - s.streamBase);
        GXHostRecord r;
        if (!GXHostNextRecord(s.stream.data(), size_t(s.published - s.streamBase), &off, &r))
            break;
        const uint64_t next = s.streamBase + off;
        if (next > limit)
            break;
        s.readPos = next;
        if (HostGetConfig()->rasterise) {
            // The rasteriser's memory is the device's (sdk/host/HostMemory.h).
            HostDeviceMemoryScope device;
            gxraster::execute(r);
        }
        if (r.type == GXREC_TOKEN && r.words >= 1) {
            s.shadow.lastToken = uint16_t(r.data[0]);
        } else if (r.type == GXREC_DRAWDONE) {
            s.shadow.drawDone = 1;
            if (s.ddCb)
                s.ddCb();
        }
    }
    // The program may read what the records wrote (a texture copy's texels)
    // once the processor stops, and the frame buffer is whole.
    gxraster::settleBands();
}

// Once the stream holds this many bytes, the records the processor has
// executed are dropped, so a long run keeps a bounded stream; positions
// (read, write, breakpoints) count from start and do not move.
constexpr uint32_t StreamKeepBytes = GXHOST_STREAM_KEEP_BYTES;

// The writing thread drops, under the lock, between records.
void dropExecuted() {
    State& s = S();
    const uint64_t executed = s.readPos - s.streamBase;
    if (s.main.used < StreamKeepBytes || executed == 0 || executed > s.main.used)
        return;
    memmove(s.main.buf, s.main.buf + executed, s.main.used - size_t(executed));
    s.streamBase += executed;
    s.main.used -= uint32_t(executed);
}

// Makes every record written so far executable. Only the writing thread
// publishes (it closes its open batch).
void publish() {
    State& s = S();
    closeBatch();
    OSInterruptsOff off;
    s.published = writePos();
}

// Executes published records, on the calling thread, up to a breakpoint (or
// `stepLimit` when stepping); false when the processor does not run.
bool run(bool stepping = false, uint64_t stepLimit = 0) {
    State& s = S();
    OSInterruptsOff off;
    if (s.running || (s.mode != GXHOST_GPU_RUN && !stepping))
        return false;
    s.running = true;
    for (;;) {
        uint64_t limit = stepping && stepLimit < s.published ? stepLimit : s.published;
        const uint64_t bp = breakPos();
        if (bp < limit)
            limit = bp;
        execute(limit);
        s.atBp = s.shadow.breakPtEnabled && s.readPos == breakPos();
        if (s.atBp && !s.bpSignalled) {
            s.bpSignalled = true;
            if (s.bpCb)
                s.bpCb(); // may move or disable the breakpoint
            continue;
        }
        break;
    }
    s.running = false;
    return true;
}

// The writing thread's flush: publish, execute, drop what was executed.
void flushAndRun() {
    publish();
    if (!run())
        return;
    OSInterruptsOff off;
    dropExecuted();
}

// Waiting under the virtual clock moves the clock so nothing hangs.
void waitTick() {
    if (HostIsVirtualClock()) {
        HostAdvanceTime(OSMillisecondsToTicks(1));
        VIHostRunDueRetraces();
    } else {
        OSHostWaitUntil(OSGetTime() + OSMicrosecondsToTicks(200));
    }
}

void resetAll(void* base, uint32_t size) {
    State& s = S();
    OSInterruptsOff off;
    s.stream.clear();
    s.stream.shrink_to_fit();
    s.streamBase = 0;
    s.readPos = 0;
    s.published = 0;
    s.main = Target();
    s.main.vec = &s.stream;
    s.main.buf = nullptr;
    s.inList = false;
    s.batchOpen = false;
    s.errors = 0;
    s.running = false;
    s.bpSignalled = false;
    s.atBp = false;
    s.bpCb = nullptr;
    s.ddCb = nullptr;
    s.shadow = GXHostShadow();
    s.layoutDirty = true;
    s.fifo.base = base;
    s.fifo.size = size;
    memset(s.arrayLimit, 0, sizeof(s.arrayLimit));
    {
        HostDeviceMemoryScope device;
        gxraster::reset();
    }
}

} // namespace

extern "C" {

GXRenderModeObj GXNtsc480IntDf = {0, 640, 480, 480, 40, 0, 640, 480, 1, 0, 0, {}, {7, 7, 12, 12, 12, 7, 7}};
GXRenderModeObj GXNtsc480ProgSoft = {2, 640, 480, 480, 40, 0, 640, 480, 0, 0, 0, {}, {8, 8, 10, 12, 10, 8, 8}};
GXRenderModeObj GXMpal480IntDf = {8, 640, 480, 480, 40, 0, 640, 480, 1, 0, 0, {}, {7, 7, 12, 12, 12, 7, 7}};
GXRenderModeObj GXMpal480ProgSoft = {10, 640, 480, 480, 40, 0, 640, 480, 0, 0, 0, {}, {8, 8, 10, 12, 10, 8, 8}};
GXRenderModeObj GXEurgb60Hz480IntDf = {20, 640, 480, 480, 40, 0, 640, 480, 1, 0, 0, {}, {7, 7, 12, 12, 12, 7, 7}};
GXRenderModeObj GXEurgb60Hz480ProgSoft = {22, 640, 480, 480, 40, 0, 640, 480, 0, 0, 0, {}, {8, 8, 10, 12, 10, 8, 8}};
GXRenderModeObj GXPal528IntDf = {4, 640, 528, 574, 40, 0, 640, 574, 1, 0, 0, {}, {7, 7, 12, 12, 12, 7, 7}};

GXFifoObj* GXInit(void* base, uint32_t size) {
    resetAll(base, size);
    return &S().fifo;
}

void GXHostReset(void) {
    gxraster::finishFrameFiles();
    resetAll(nullptr, 0);
    OSInterruptsOff off;
    S().mode = GXHOST_GPU_RUN;
}

GXFifoObj* GXGetCPUFifo(void) { return &S().fifo; }

void GXGetFifoPtrs(GXFifoObj* fifo, void** readPtr, void** writePtr) {
    closeBatch();
    if (readPtr) {
        OSInterruptsOff off;
        *readPtr = reinterpret_cast<void*>(addrOf(S().readPos));
    }
    if (writePtr)
        *writePtr = reinterpret_cast<void*>(addrOf(writePos()));
}

void GXFlush(void) { flushAndRun(); }

GXBreakPtCallback GXSetBreakPtCallback(GXBreakPtCallback cb) {
    OSInterruptsOff off;
    const GXBreakPtCallback old = S().bpCb;
    S().bpCb = cb;
    return old;
}

// The breakpoint is the processor's: it may move from an interrupt (the
// retrace) while the writing thread has a batch open, so it neither closes
// the batch nor publishes.
void GXEnableBreakPt(void* writePtr) {
    OSInterruptsOff off;
    S().shadow.breakPtEnabled = 1;
    S().shadow.breakPtAddr = writePtr;
    S().bpSignalled = false;
    run();
}

void GXDisableBreakPt(void) {
    OSInterruptsOff off;
    S().shadow.breakPtEnabled = 0;
    S().bpSignalled = false;
    S().atBp = false;
    run();
}

void GXSetDrawSync(uint16_t token) {
    closeBatch();
    const uint32_t w = token;
    record(GXREC_TOKEN, &w, 1);
}

uint16_t GXReadDrawSync(void) {
    run();
    bool waiting;
    {
        OSInterruptsOff off;
        waiting = S().mode != GXHOST_GPU_RUN || S().atBp;
    }
    if (waiting)
        waitTick(); // a caller polling for a token lets time pass
    OSInterruptsOff off;
    return S().shadow.lastToken;
}

GXDrawDoneCallback GXSetDrawDoneCallback(GXDrawDoneCallback cb) {
    OSInterruptsOff off;
    const GXDrawDoneCallback old = S().ddCb;
    S().ddCb = cb;
    return old;
}

void GXSetDrawDone(void) {
    closeBatch();
    {
        OSInterruptsOff off;
        S().shadow.drawDone = 0;
    }
    record(GXREC_DRAWDONE, nullptr, 0);
    flushAndRun();
}

void GXWaitDrawDone(void) {
    // Gives up after one second when the processor is held or stalled.
    const OSTime deadline = OSGetTime() + OSSecondsToTicks(1);
    for (;;) {
        run();
        bool done;
        {
            OSInterruptsOff off;
            done = S().shadow.drawDone != 0;
        }
        if (done || OSGetTime() >= deadline)
            return;
        waitTick();
    }
}

void GXDrawDone(void) {
    GXSetDrawDone();
    GXWaitDrawDone();
}

OSThread* GXSetCurrentGXThread(void) {
    OSThread* old = S().shadow.gxThread;
    S().shadow.gxThread = OSGetCurrentThread();
    return old;
}

OSThread* GXGetCurrentGXThread(void) { return S().shadow.gxThread; }

void GXSetDispCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
    S().copySrcHeight = height;
    state(GXCALL_SetDispCopySrc, {left, top, width, height});
}

float GXGetYScaleFactor(uint16_t efbHeight, uint16_t xfbHeight) {
    return efbHeight ? float(xfbHeight) / float(efbHeight) : 1.f;
}

uint32_t GXSetDispCopyYScale(float scale) {
    state(GXCALL_SetDispCopyYScale, {fbits(scale)});
    const float lines = float(S().copySrcHeight) * scale;
    return lines > 0.f ? uint32_t(lines) : 0u;
}

void GXSetDispCopyDst(uint16_t width, uint16_t height) { state(GXCALL_SetDispCopyDst, {width, height}); }

void GXSetCopyFilter(GXBool aa, const uint8_t pattern[12][2], GXBool vf, const uint8_t vfilter[7]) {
    // Words: aa, vf, filter taps 0-3 and 4-6 (a byte each, low first).
    uint32_t v = 0, v2 = 0;
    if (vfilter) {
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(vfilter[i]) << (8 * i);
        for (int i = 4; i < 7; ++i)
            v2 |= uint32_t(vfilter[i]) << (8 * (i - 4));
    }
    if (!vf)
        v = v2 = 0;
    state(GXCALL_SetCopyFilter, {aa, vf, v, v2});
}

void GXSetDispCopyGamma(uint32_t gamma) { state(GXCALL_SetDispCopyGamma, {gamma}); }

void GXSetCopyClear(GXColor color, uint32_t depth) {
    S().shadow.copyClear = color;
    S().shadow.copyClearDepth = depth;
    state(GXCALL_SetCopyClear, {packColor(color), depth});
}

void GXSetPixelFmt(uint32_t pixelFmt, uint32_t zFmt) { state(GXCALL_SetPixelFmt, {pixelFmt, zFmt}); }
void GXSetFieldMode(GXBool fieldMode, GXBool halfAspect) { state(GXCALL_SetFieldMode, {fieldMode, halfAspect}); }

void GXCopyDisp(void* dest, GXBool clear) {
    closeBatch();
    const uint64_t a = uintptr_t(dest);
    const uint32_t w[4] = {0, uint32_t(a), uint32_t(a >> 32), clear};
    record(GXREC_COPY, w, 4);
}

void GXCopyTex(void* dest, GXBool clear) {
    closeBatch();
    const uint64_t a = uintptr_t(dest);
    const uint32_t w[4] = {1, uint32_t(a), uint32_t(a >> 32), clear};
    record(GXREC_COPY, w, 4);
}

void GXSetTexCopySrc(uint16_t l, uint16_t t, uint16_t w, uint16_t h) { state(GXCALL_SetTexCopySrc, {l, t, w, h}); }
void GXSetTexCopyDst(uint16_t w, uint16_t h, uint32_t f, GXBool m) { state(GXCALL_SetTexCopyDst, {w, h, f, m}); }

void GXClearVtxDesc(void) {
    memset(S().shadow.vtxDesc, 0, sizeof(S().shadow.vtxDesc));
    S().layoutDirty = true;
    state(GXCALL_ClearVtxDesc, {});
}

void GXSetVtxDesc(uint32_t attr, uint32_t type) {
    if (attr < GX_VA_MAX_ATTR)
        S().shadow.vtxDesc[attr] = type;
    S().layoutDirty = true;
    state(GXCALL_SetVtxDesc, {attr, type});
}

void GXGetVtxDesc(uint32_t attr, uint32_t* type) { *type = attr < GX_VA_MAX_ATTR ? S().shadow.vtxDesc[attr] : 0; }

void GXSetVtxAttrFmt(uint32_t fmt, uint32_t attr, uint32_t cnt, uint32_t type, uint8_t frac) {
    if (attr < GX_VA_MAX_ATTR) {
        S().shadow.vtxFmt[attr][0] = cnt;
        S().shadow.vtxFmt[attr][1] = type;
        S().shadow.vtxFmt[attr][2] = frac;
    }
    S().layoutDirty = true;
    state(GXCALL_SetVtxAttrFmt, {fmt, attr, cnt, type, frac});
}

void GXSetArray(uint32_t attr, const void* base, uint8_t stride) {
    if (attr < GX_VA_MAX_ATTR) {
        S().shadow.arrayBase[attr] = base;
        S().shadow.arrayStride[attr] = stride;
    }
    const uint64_t a = uintptr_t(base);
    uint32_t limit = 0;
    if (attr < GX_VA_MAX_ATTR) {
        limit = S().arrayLimit[attr];
        S().arrayLimit[attr] = 0;
    }
    state(GXCALL_SetArray, {attr, uint32_t(a), uint32_t(a >> 32), stride, limit});
}

void GXInvalidateVtxCache(void) { state(GXCALL_InvalidateVtxCache, {}); }

// The attribute slots of the current descriptors, built again only after
// a descriptor or format changed.
void buildLayout() {
    State& s = S();
    s.slotCount = 0;
    s.perVertex = 0;
    for (uint32_t a = 0; a < GX_VA_MAX_ATTR; ++a) {
        const uint32_t type = s.shadow.vtxDesc[a];
        if (type == GX_NONE)
            continue;
        Slot& sl = s.slots[s.slotCount];
        sl.attr = a;
        sl.type = type;
        sl.cnt = s.shadow.vtxFmt[a][0];
        sl.compType = s.shadow.vtxFmt[a][1];
        sl.words = wordsOf(a, type, sl.cnt);
        s.slotCodes[s.slotCount] = codeOf(sl);
        s.perVertex += sl.words;
        uint32_t* h = s.header + 6 + 4 * s.slotCount;
        h[0] = sl.attr;
        h[1] = sl.type;
        h[2] = sl.cnt;
        h[3] = sl.compType;
        ++s.slotCount;
    }
    s.header[0] = GXREC_BATCH;
    s.header[5] = s.slotCount;
    const uint32_t vertices = s.slotCount ? RunWrites / s.slotCount : 0;
    s.runWrites = vertices * s.slotCount;
    for (uint32_t i = 0; i < s.runWrites; ++i)
        expected()[i] = s.slotCodes[i % s.slotCount];
    expected()[s.runWrites] = 0;
    s.layoutDirty = false;
}

// The start of a batch that gx.h's inline GXBegin does not take.
void __GXHostBegin(uint32_t primitive, uint32_t fmt, uint16_t count) {
    State& s = S();
    GXHostVertexWriter& x = __GXHostWriter;
    Target& t = s.main;
    if (s.batchOpen && !s.inList && !s.batchBad && x.cur == x.header + x.headerWords + s.expectedWords) {
        // The last batch ended whole: nothing to check or patch.
        s.batchOpen = false;
        t.used = uint32_t(reinterpret_cast<uint8_t*>(x.cur) - t.buf);
        if (s.sentinelAt < s.runWrites)
            expected()[s.sentinelAt] = s.slotCodes[s.sentinelAt % s.slotCount];
    } else {
        closeBatch();
    }
    if (s.layoutDirty)
        buildLayout();
    s.batchOpen = true;
    s.batchVerts = count;
    s.slowWords = 0;
    s.batchBad = false;
    s.expectedWords = s.perVertex * count;
    s.totalWrites = s.slotCount * count;
    if (s.inList) {
        // The processor's encoding: command byte (primitive | format), the
        // vertex count (16 bits, big-endian), then the vertices, every one
        // through the checking path.
        const uint8_t h[3] = {uint8_t(primitive | (fmt & 7u)), uint8_t(count >> 8), uint8_t(count)};
        putBytes(s.list, h, 3);
        s.listWrites = 0;
        x.cur = x.done = nullptr;
        x.at = NoWrite;
        return;
    }
    const uint32_t headerWords = 6 + 4 * s.slotCount;
    // The header is copied in 16-byte pieces, the last one into the
    // vertices' space (or the slack after it).
    // The stream grows, so there is always room once GXInit has made it;
    // before that nothing is recorded (and nothing is written through a
    // stream that has no buffer).
    if (!reserve(t, 4 * (headerWords + s.expectedWords) + 16)) {
        s.batchOpen = false;
        x.cur = x.done = nullptr;
        x.at = NoWrite;
        return;
    }
    s.header[1] = 4 + 4 * s.slotCount + s.expectedWords; // the payload of the whole batch
    s.header[2] = primitive;
    s.header[3] = fmt;
    s.header[4] = count;
    uint8_t* at = t.buf + t.used;
    for (uint32_t i = 0; i < headerWords; i += 4)
        memcpy(at + 4 * i, s.header + i, 16);
    t.used += 4 * headerWords;
    // The space of every expected vertex, written by the inline path.
    x.header = reinterpret_cast<uint32_t*>(at);
    x.cur = x.header + headerWords;
    s.runs = 0;
    s.sentinelAt = s.totalWrites < s.runWrites ? s.totalWrites : s.runWrites;
    expected()[s.sentinelAt] = 0;
    x.at = RunStart;
    // A batch that fits the run of expected codes can be followed by one of
    // the same shape inline (the same sentinel, nothing to close).
    x.count = count;
    x.primitive = primitive;
    x.format = fmt;
    x.headerWords = headerWords;
    x.vertexWords = s.expectedWords;
    x.done = s.totalWrites <= s.runWrites && s.totalWrites ? x.cur + s.expectedWords : nullptr;
    x.room = reinterpret_cast<uint32_t*>(t.buf + t.cap);
}

void GXBeginDisplayList(void* list, uint32_t size) {
    closeBatch();
    State& s = S();
    s.list = Target();
    s.list.buf = static_cast<uint8_t*>(list);
    s.list.cap = list ? size : 0;
    s.inList = true;
}

uint32_t GXEndDisplayList(void) {
    State& s = S();
    if (!s.inList)
        return 0;
    closeBatch();
    static const uint8_t Nop[32] = {};
    if (!s.list.overflow && (s.list.used & 31u))
        putBytes(s.list, Nop, 32u - (s.list.used & 31u)); // no-op commands
    s.inList = false;
    if (s.list.overflow) {
        recordError(GXERR_DISPLAY_LIST_FULL, s.list.cap, s.list.wanted, 0);
        return 0;
    }
    return s.list.used;
}

void GXCallDisplayList(const void* list, uint32_t size) {
    closeBatch();
    const uint64_t a = uintptr_t(list);
    const uint32_t w[3] = {uint32_t(a), uint32_t(a >> 32), size};
    record(GXREC_DLCALL, w, 3);
}

void GXRedirectWriteGatherPipe(void* to) {
    const uint64_t a = uintptr_t(to);
    state(GXCALL_RedirectWriteGatherPipe, {uint32_t(a), uint32_t(a >> 32)});
}
void GXRestoreWriteGatherPipe(void) { state(GXCALL_RestoreWriteGatherPipe, {}); }

void GXSetProjection(const Mtx44 m, uint32_t type) {
    closeBatch();
    GXHostShadow& sh = S().shadow;
    sh.projection[0] = float(type);
    sh.projection[1] = m[0][0];
    sh.projection[2] = m[0][type == GX_PERSPECTIVE ? 2 : 3];
    sh.projection[3] = m[1][1];
    sh.projection[4] = m[1][type == GX_PERSPECTIVE ? 2 : 3];
    sh.projection[5] = m[2][2];
    sh.projection[6] = m[2][3];
    uint32_t w[18] = {2, type};
    for (int i = 0; i < 16; ++i)
        w[2 + i] = fbits(m[i / 4][i % 4]);
    record(GXREC_MATRIX, w, 18);
}

// Rebuilds the projection from the seven values GXGetProjectionv gives.
void GXSetProjectionv(const float* p) {
    const uint32_t type = p[0] == float(GX_PERSPECTIVE) ? GX_PERSPECTIVE : GX_ORTHOGRAPHIC;
    Mtx44 m = {};
    m[0][0] = p[1];
    m[0][type == GX_PERSPECTIVE ? 2 : 3] = p[2];
    m[1][1] = p[3];
    m[1][type == GX_PERSPECTIVE ? 2 : 3] = p[4];
    m[2][2] = p[5];
    m[2][3] = p[6];
    if (type == GX_PERSPECTIVE)
        m[3][2] = -1.f;
    else
        m[3][3] = 1.f;
    GXSetProjection(m, type);
}

void GXGetProjectionv(float* p) { memcpy(p, S().shadow.projection, sizeof(S().shadow.projection)); }

void GXLoadPosMtxImm(const Mtx m, uint32_t id) {
    closeBatch();
    uint32_t w[14] = {0, id};
    for (int i = 0; i < 12; ++i)
        w[2 + i] = fbits(m[i / 4][i % 4]);
    record(GXREC_MATRIX, w, 14);
}

void GXSetCurrentMtx(uint32_t id) {
    S().shadow.currentMtx = id;
    state(GXCALL_SetCurrentMtx, {id});
}

void GXLoadTexMtxImm(const Mtx m, uint32_t id, uint32_t type) {
    closeBatch();
    uint32_t w[15] = {1, id};
    for (int i = 0; i < 12; ++i)
        w[2 + i] = fbits(m[i / 4][i % 4]);
    w[14] = type;
    record(GXREC_MATRIX, w, 15);
}

void GXSetTexCoordGen2(uint32_t dst, uint32_t func, uint32_t src, uint32_t mtx, GXBool normalize, uint32_t pt) {
    state(GXCALL_SetTexCoordGen2, {dst, func, src, mtx, normalize, pt});
}

void GXSetViewport(float l, float t, float w, float h, float n, float f) {
    const float v[6] = {l, t, w, h, n, f};
    memcpy(S().shadow.viewport, v, sizeof(v));
    state(GXCALL_SetViewport, {fbits(l), fbits(t), fbits(w), fbits(h), fbits(n), fbits(f)});
}

void GXSetViewportJitter(float l, float t, float w, float h, float n, float f, uint32_t field) {
    const float v[6] = {l, t, w, h, n, f};
    memcpy(S().shadow.viewport, v, sizeof(v));
    state(GXCALL_SetViewportJitter, {fbits(l), fbits(t), fbits(w), fbits(h), fbits(n), fbits(f), field});
}

void GXGetViewportv(float* viewport) { memcpy(viewport, S().shadow.viewport, sizeof(S().shadow.viewport)); }

void GXSetScissor(uint32_t l, uint32_t t, uint32_t w, uint32_t h) {
    const uint32_t v[4] = {l, t, w, h};
    memcpy(S().shadow.scissor, v, sizeof(v));
    state(GXCALL_SetScissor, {l, t, w, h});
}

void GXGetScissor(uint32_t* l, uint32_t* t, uint32_t* w, uint32_t* h) {
    *l = S().shadow.scissor[0];
    *t = S().shadow.scissor[1];
    *w = S().shadow.scissor[2];
    *h = S().shadow.scissor[3];
}

void GXSetNumChans(uint8_t n) { state(GXCALL_SetNumChans, {n}); }
void GXSetChanCtrl(uint32_t c, GXBool e, uint32_t a, uint32_t m, uint32_t l, uint32_t d, uint32_t at) {
    state(GXCALL_SetChanCtrl, {c, e, a, m, l, d, at});
}
void GXSetChanMatColor(uint32_t c, GXColor col) { state(GXCALL_SetChanMatColor, {c, packColor(col)}); }
void GXSetChanAmbColor(uint32_t c, GXColor col) { state(GXCALL_SetChanAmbColor, {c, packColor(col)}); }
void GXSetNumTexGens(uint8_t n) { state(GXCALL_SetNumTexGens, {n}); }
void GXSetNumTevStages(uint8_t n) { state(GXCALL_SetNumTevStages, {n}); }
void GXSetTevOp(uint32_t s, uint32_t m) { state(GXCALL_SetTevOp, {s, m}); }
void GXSetTevOrder(uint32_t s, uint32_t c, uint32_t m, uint32_t col) { state(GXCALL_SetTevOrder, {s, c, m, col}); }
void GXSetTevColor(uint32_t r, GXColor c) { state(GXCALL_SetTevColor, {r, packColor(c)}); }
void GXSetTevColorS10(uint32_t r, GXColorS10 c) {
    state(GXCALL_SetTevColorS10,
          {r, uint32_t(int32_t(c.r)), uint32_t(int32_t(c.g)), uint32_t(int32_t(c.b)), uint32_t(int32_t(c.a))});
}
void GXSetTevColorIn(uint32_t s, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    state(GXCALL_SetTevColorIn, {s, a, b, c, d});
}
void GXSetTevAlphaIn(uint32_t s, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    state(GXCALL_SetTevAlphaIn, {s, a, b, c, d});
}
void GXSetTevColorOp(uint32_t s, uint32_t o, uint32_t b, uint32_t sc, GXBool c, uint32_t r) {
    state(GXCALL_SetTevColorOp, {s, o, b, sc, c, r});
}
void GXSetTevAlphaOp(uint32_t s, uint32_t o, uint32_t b, uint32_t sc, GXBool c, uint32_t r) {
    state(GXCALL_SetTevAlphaOp, {s, o, b, sc, c, r});
}
void GXSetTevKColor(uint32_t r, GXColor c) { state(GXCALL_SetTevKColor, {r, packColor(c)}); }
void GXSetTevKColorSel(uint32_t s, uint32_t sel) { state(GXCALL_SetTevKColorSel, {s, sel}); }
void GXSetTevKAlphaSel(uint32_t s, uint32_t sel) { state(GXCALL_SetTevKAlphaSel, {s, sel}); }
void GXSetTevDirect(uint32_t s) { state(GXCALL_SetTevDirect, {s}); }
void GXSetNumIndStages(uint8_t n) { state(GXCALL_SetNumIndStages, {n}); }
void GXSetTevIndirect(uint32_t s, uint32_t i, uint32_t f, uint32_t b, uint32_t m, uint32_t ws, uint32_t wt, GXBool ap,
                      GXBool ul, uint32_t as) {
    state(GXCALL_SetTevIndirect, {s, i, f, b, m, ws, wt, ap, ul, as});
}
void GXSetIndTexOrder(uint32_t i, uint32_t c, uint32_t m) { state(GXCALL_SetIndTexOrder, {i, c, m}); }
void GXSetIndTexMtx(uint32_t id, const float o[2][3], int8_t e) {
    state(GXCALL_SetIndTexMtx, {id, fbits(o[0][0]), fbits(o[0][1]), fbits(o[0][2]), fbits(o[1][0]), fbits(o[1][1]),
                                fbits(o[1][2]), uint32_t(int32_t(e))});
}
void GXSetBlendMode(uint32_t t, uint32_t s, uint32_t d, uint32_t o) { state(GXCALL_SetBlendMode, {t, s, d, o}); }
void GXSetZMode(GXBool c, uint32_t f, GXBool u) { state(GXCALL_SetZMode, {c, f, u}); }
void GXSetZCompLoc(GXBool b) { state(GXCALL_SetZCompLoc, {b}); }
void GXSetAlphaCompare(uint32_t c0, uint8_t r0, uint32_t op, uint32_t c1, uint8_t r1) {
    state(GXCALL_SetAlphaCompare, {c0, r0, op, c1, r1});
}
void GXSetColorUpdate(GXBool u) { state(GXCALL_SetColorUpdate, {u}); }
void GXSetAlphaUpdate(GXBool u) { state(GXCALL_SetAlphaUpdate, {u}); }
void GXSetCullMode(uint32_t m) {
    S().shadow.cullMode = m;
    state(GXCALL_SetCullMode, {m});
}
void GXGetCullMode(uint32_t* mode) { *mode = S().shadow.cullMode; }
void GXSetDither(GXBool d) { state(GXCALL_SetDither, {d}); }
void GXSetFog(uint32_t t, float s, float e, float n, float f, GXColor c) {
    state(GXCALL_SetFog, {t, fbits(s), fbits(e), fbits(n), fbits(f), packColor(c)});
}
void GXInvalidateTexAll(void) { state(GXCALL_InvalidateTexAll, {}); }

void GXInitTexObj(GXTexObj* obj, void* texels, uint16_t width, uint16_t height, uint32_t format, uint32_t wrapS,
                  uint32_t wrapT, GXBool mipmap) {
    memset(obj, 0, sizeof(*obj));
    obj->texels = texels;
    obj->width = width;
    obj->height = height;
    obj->format = format;
    obj->wrapS = wrapS;
    obj->wrapT = wrapT;
    obj->mipmap = mipmap;
    obj->lodParams[0] = mipmap ? GX_LIN_MIP_LIN : GX_LINEAR;
    obj->lodParams[1] = GX_LINEAR;
    obj->lodParams[2] = fbits(0.f);
    obj->lodParams[3] = fbits(mipmap ? 10.f : 0.f);
    obj->edgeLod = 0;
    obj->maxAniso = GX_ANISO_1;
}

void GXInitTexObjWrapMode(GXTexObj* obj, uint32_t wrapS, uint32_t wrapT) {
    obj->wrapS = wrapS;
    obj->wrapT = wrapT;
}

void GXInitTexObjLOD(GXTexObj* obj, uint32_t minFilt, uint32_t magFilt, float minLod, float maxLod, float lodBias,
                     GXBool biasClamp, GXBool edgeLod, uint32_t maxAniso) {
    obj->lodParams[0] = minFilt;
    obj->lodParams[1] = magFilt;
    obj->lodParams[2] = fbits(minLod);
    obj->lodParams[3] = fbits(maxLod);
    obj->lodBias = lodBias;
    obj->biasClamp = biasClamp;
    obj->edgeLod = edgeLod;
    obj->maxAniso = uint8_t(maxAniso);
}

void GXLoadTexObj(const GXTexObj* obj, uint32_t map) {
    closeBatch();
    const uint64_t a = uintptr_t(obj->texels);
    const uint32_t w[16] = {map,
                            obj->format,
                            obj->width,
                            obj->height,
                            uint32_t(a),
                            uint32_t(a >> 32),
                            obj->wrapS,
                            obj->wrapT,
                            obj->mipmap,
                            obj->lodParams[0],
                            obj->lodParams[1],
                            obj->lodParams[2],
                            obj->lodParams[3],
                            fbits(obj->lodBias),
                            obj->edgeLod,
                            obj->maxAniso};
    record(GXREC_TEXLOAD, w, 16);
}

void GXSetTevSwapMode(uint32_t s, uint32_t r, uint32_t t) {
    state(GXCALL_SetTevSwapMode, {s, r, t});
    GXHostNoteSwapMode(s, r, t);
}
void GXSetTevSwapModeTable(uint32_t t, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    state(GXCALL_SetTevSwapModeTable, {t, r, g, b, a});
    GXHostNoteSwapModeTable(t, r, g, b, a);
}
void GXPokeBlendMode(uint32_t type, uint32_t src, uint32_t dst, uint32_t op) {
    S().shadow.pokeBlend[0] = type;
    S().shadow.pokeBlend[1] = src;
    S().shadow.pokeBlend[2] = dst;
    S().shadow.pokeBlend[3] = op;
}
void GXSetZTexture(uint32_t op, uint32_t f, uint32_t b) { state(GXCALL_SetZTexture, {op, f, b}); }
void GXPixModeSync(void) { closeBatch(); }

uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, uint32_t format, GXBool mipmap, uint8_t maxLod) {
    return gxraster::texBufferSize(width, height, format, mipmap ? uint32_t(maxLod) + 1u : 1u);
}

void GXHostSetArrayLimit(uint32_t attr, uint32_t bytes) {
    if (attr < GX_VA_MAX_ATTR)
        S().arrayLimit[attr] = bytes;
}

// ---- host side

const uint8_t* GXHostStreamData(void) {
    closeBatch();
    return S().stream.data();
}

size_t GXHostStreamSize(void) {
    closeBatch();
    return S().main.used;
}

void GXHostClearStream(void) {
    State& s = S();
    closeBatch();
    OSInterruptsOff off;
    s.streamBase += s.main.used;
    if (s.readPos < s.streamBase)
        s.readPos = s.streamBase; // what was not executed is dropped with it
    s.published = s.streamBase;
    s.main.used = 0; // the storage stays for the next records
    s.errors = 0;
}

int GXHostNextRecord(const uint8_t* data, size_t size, size_t* offset, GXHostRecord* out) {
    const size_t off = *offset;
    if (off > size || size - off < 8)
        return 0;
    uint32_t type, words;
    memcpy(&type, data + off, 4);
    memcpy(&words, data + off + 4, 4);
    if (type == 0 || (size - off - 8) / 4 < words)
        return 0;
    out->type = type;
    out->words = words;
    out->data = reinterpret_cast<const uint32_t*>(data + off + 8);
    *offset = off + 8 + size_t(words) * 4;
    return 1;
}

uint64_t GXHostRasterThreadNs(void) { return t_rasterNs; }

uint32_t GXHostErrorCount(void) {
    closeBatch();
    return S().errors;
}

uint32_t GXHostBatchVertexWords(const GXHostRecord* b) {
    if (b->type != GXREC_BATCH || b->words < 4)
        return 0;
    const uint32_t n = b->data[3];
    if (n > GX_VA_MAX_ATTR || b->words < 4 + 4 * n)
        return 0;
    uint32_t per = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t* d = b->data + 4 + 4 * i;
        per += wordsOf(d[0], d[1], d[2]);
    }
    return per;
}

uint32_t GXHostBatchWord(const GXHostRecord* b, uint32_t vertex, uint32_t slot, uint32_t component) {
    const uint32_t per = GXHostBatchVertexWords(b);
    const uint32_t n = per ? b->data[3] : 0;
    if (slot >= n)
        return 0;
    uint32_t at = 4 + 4 * n + vertex * per;
    for (uint32_t i = 0; i < slot; ++i) {
        const uint32_t* d = b->data + 4 + 4 * i;
        at += wordsOf(d[0], d[1], d[2]);
    }
    const uint32_t* d = b->data + 4 + 4 * slot;
    if (component >= wordsOf(d[0], d[1], d[2]) || at + component >= b->words)
        return 0;
    return b->data[at + component];
}

void GXHostSetGpuMode(int mode) {
    {
        OSInterruptsOff off;
        S().mode = mode;
    }
    flushAndRun();
}

size_t GXHostStepGpu(size_t bytes) {
    State& s = S();
    publish();
    OSInterruptsOff off;
    const uint64_t before = s.readPos;
    run(true, s.readPos + bytes);
    return size_t(s.readPos - before);
}

uint64_t GXHostWritePos(void) {
    closeBatch();
    return writePos();
}
uint64_t GXHostReadPos(void) {
    OSInterruptsOff off;
    return S().readPos;
}
int GXHostAtBreakpoint(void) {
    OSInterruptsOff off;
    return S().atBp ? 1 : 0;
}
const GXHostShadow* GXHostGetShadow(void) { return &S().shadow; }

} // extern "C"
