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

struct State {
    GXFifoObj fifo{};
    std::vector<uint8_t> stream;
    uint64_t streamBase = 0; // bytes dropped by clears before the stream's start
    uint64_t readPos = 0;
    Target main;
    Target list;
    bool inList = false;
    // batch
    bool batchOpen = false;
    size_t batchHeader = 0;
    uint32_t batchVerts = 0;
    Slot slots[GX_VA_MAX_ATTR];
    uint32_t slotCount = 0;
    uint8_t slotCodes[GX_VA_MAX_ATTR] = {};
    uint32_t header[6 + 4 * GX_VA_MAX_ATTR] = {};
    uint32_t perVertex = 0;
    uint32_t expectedWords = 0;
    bool layoutDirty = true;
    uint8_t* batchData = nullptr; // where the batch's vertex data starts
    uint32_t slowWords = 0;       // expected words that found no room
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

Target& target() { return S().inList ? S().list : S().main; }

// The codes of no batch: no write matches them.
const uint8_t NoCodes[1] = {0};

// The stream grows (its vector doubles); a display list is cut at its
// buffer's end and remembers the bytes it wanted.
bool reserve(Target& t, uint32_t bytes) {
    if (t.vec) {
        if (t.used + bytes > t.cap) {
            size_t cap = t.vec->size() ? t.vec->size() * 2 : 65536;
            while (cap < t.used + bytes)
                cap *= 2;
            t.vec->resize(cap);
            t.buf = t.vec->data();
            t.cap = uint32_t(cap < 0xFFFFFFFFu ? cap : 0xFFFFFFFFu);
        }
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

size_t position(Target& t) { return t.used; }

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
    putWord(t, type);
    putWord(t, n);
    for (uint32_t i = 0; i < n; ++i)
        putWord(t, words[i]);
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
    Target& t = target();
    const uint32_t fastWords = s.inList ? 0u : uint32_t((x.cur - s.batchData) / 4);
    if (!s.inList) {
        if (!t.overflow)
            t.used = uint32_t(x.cur - t.buf);
        const size_t end = position(t);
        patchWord(t, s.batchHeader + 4, uint32_t((end - s.batchHeader - 8) / 4));
    }
    x.cur = x.end = nullptr;
    x.codes = NoCodes;
    x.slot = 0;
    x.slotCount = 1;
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

GXHostVertexWriter __GXHostWriter = {nullptr, nullptr, NoCodes, 0, 1};

namespace {

void stopFastPath() { __GXHostWriter.end = __GXHostWriter.cur; }

} // namespace

// A write the fast path did not take: outside a batch, not the expected
// one, one too many, or a display list that has no room left.
extern "C" void __GXHostVertexSlow(uint32_t code, const uint32_t* w, uint32_t n) {
    State& s = S();
    GXHostVertexWriter& x = __GXHostWriter;
    if (!s.batchOpen) {
        recordError(GXERR_VERTEX_OUTSIDE, code >> 4, 0, 0);
        return;
    }
    if (s.batchBad)
        return;
    const uint32_t fastWords = uint32_t((x.cur - s.batchData) / 4);
    const uint32_t written = fastWords + s.slowWords;
    const uint32_t vertexNo = s.perVertex ? written / s.perVertex : 0;
    const bool inRange = vertexNo < s.batchVerts && s.slotCount;
    if (!inRange || s.slotCodes[x.slot] != code) {
        s.batchBad = true;
        s.badInfo[0] = code >> 4;
        s.badInfo[1] = inRange ? s.slots[x.slot].attr : 0xFFFFFFFFu;
        s.badInfo[2] = vertexNo;
        stopFastPath();
        return;
    }
    if (s.inList) {
        // A display list takes every write here, in the processor's encoding.
        const Slot& sl = s.slots[x.slot];
        uint8_t bytes[16];
        const uint32_t nb = gxraster::encodeListAttr(sl.attr, sl.type, sl.cnt, sl.compType, w, n, bytes);
        putBytes(s.list, bytes, nb);
        s.slowWords += n;
        if (++x.slot == x.slotCount)
            x.slot = 0;
        return;
    }
    // The expected write with no room: a display list that is full.
    Target& t = target();
    t.wanted += 4 * n;
    t.overflow = true;
    s.slowWords += n;
    if (++x.slot == x.slotCount)
        x.slot = 0;
}

namespace {

uint64_t writePos() { return S().streamBase + S().main.used; }

uintptr_t addrOf(uint64_t pos) {
    const GXFifoObj& f = S().fifo;
    const uint64_t size = f.size ? f.size : (1ull << 30);
    return uintptr_t(f.base) + uintptr_t(pos % size);
}

// The stream position at which an armed breakpoint stops the processor, or
// ~0 when it lies beyond what was written.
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
    return p <= writePos() ? p : ~0ull;
}

// Executes whole records from the read position up to `limit`.
void execute(uint64_t limit) {
    State& s = S();
    while (s.readPos < limit) {
        size_t off = size_t(s.readPos - s.streamBase);
        GXHostRecord r;
        if (!GXHostNextRecord(s.stream.data(), s.main.used, &off, &r))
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
}

// Once the stream holds this many bytes, the records the processor has
// executed are dropped, so a long run keeps a bounded stream; positions
// (read, write, breakpoints) count from start and do not move.
constexpr uint32_t StreamKeepBytes = 8u << 20;

void dropExecuted() {
    State& s = S();
    const uint64_t executed = s.readPos - s.streamBase;
    if (s.main.used < StreamKeepBytes || executed == 0 || executed > s.main.used)
        return;
    memmove(s.main.buf, s.main.buf + executed, s.main.used - size_t(executed));
    s.streamBase += executed;
    s.main.used -= uint32_t(executed);
}

void run(bool stepping = false, uint64_t stepLimit = 0) {
    State& s = S();
    closeBatch(); // the processor sees whole records only
    if (s.running || (s.mode != GXHOST_GPU_RUN && !stepping))
        return;
    s.running = true;
    const BOOL level = OSDisableInterrupts();
    for (;;) {
        uint64_t limit = stepping ? stepLimit : writePos();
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
    dropExecuted();
    OSRestoreInterrupts(level);
    s.running = false;
}

// Waiting under the virtual clock moves the clock so nothing hangs.
void waitTick() {
    if (HostGetConfig()->virtualClock) {
        HostAdvanceTime(OSMillisecondsToTicks(1));
        VIHostRunDueRetraces();
    } else {
        OSHostWaitUntil(OSGetTime() + OSMicrosecondsToTicks(200));
    }
}

void resetAll(void* base, uint32_t size) {
    State& s = S();
    s.stream.clear();
    s.stream.shrink_to_fit();
    s.streamBase = 0;
    s.readPos = 0;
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
    resetAll(nullptr, 0);
    S().mode = GXHOST_GPU_RUN;
}

GXFifoObj* GXGetCPUFifo(void) { return &S().fifo; }

void GXGetFifoPtrs(GXFifoObj* fifo, void** readPtr, void** writePtr) {
    closeBatch();
    if (readPtr)
        *readPtr = reinterpret_cast<void*>(addrOf(S().readPos));
    if (writePtr)
        *writePtr = reinterpret_cast<void*>(addrOf(writePos()));
}

void GXFlush(void) {
    closeBatch();
    run();
}

GXBreakPtCallback GXSetBreakPtCallback(GXBreakPtCallback cb) {
    const GXBreakPtCallback old = S().bpCb;
    S().bpCb = cb;
    return old;
}

void GXEnableBreakPt(void* writePtr) {
    closeBatch();
    S().shadow.breakPtEnabled = 1;
    S().shadow.breakPtAddr = writePtr;
    S().bpSignalled = false;
    run();
}

void GXDisableBreakPt(void) {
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
    if (S().mode != GXHOST_GPU_RUN || S().atBp)
        waitTick(); // a caller polling for a token lets time pass
    return S().shadow.lastToken;
}

GXDrawDoneCallback GXSetDrawDoneCallback(GXDrawDoneCallback cb) {
    const GXDrawDoneCallback old = S().ddCb;
    S().ddCb = cb;
    return old;
}

void GXSetDrawDone(void) {
    closeBatch();
    S().shadow.drawDone = 0;
    record(GXREC_DRAWDONE, nullptr, 0);
    run();
}

void GXWaitDrawDone(void) {
    // Gives up after one second when the processor is held or stalled.
    const OSTime deadline = OSGetTime() + OSSecondsToTicks(1);
    for (;;) {
        run();
        if (S().shadow.drawDone || OSGetTime() >= deadline)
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
    s.layoutDirty = false;
}

void GXBegin(uint32_t primitive, uint32_t fmt, uint16_t count) {
    closeBatch();
    State& s = S();
    if (s.layoutDirty)
        buildLayout();
    if (s.inList) {
        // The processor's encoding: command byte (primitive | format), the
        // vertex count (16 bits, big-endian), then the vertices.
        const uint8_t h[3] = {uint8_t(primitive | (fmt & 7u)), uint8_t(count >> 8), uint8_t(count)};
        putBytes(s.list, h, 3);
        s.batchOpen = true;
        s.batchVerts = count;
        s.slowWords = 0;
        s.batchBad = false;
        s.expectedWords = s.perVertex * count;
        GXHostVertexWriter& x = __GXHostWriter;
        x.codes = s.slotCount ? s.slotCodes : NoCodes;
        x.slot = 0;
        x.slotCount = s.slotCount ? s.slotCount : 1;
        static uint8_t none[4];
        x.cur = x.end = none; // every write takes the encoding path
        s.batchData = x.cur;
        return;
    }
    Target& t = target();
    s.batchHeader = position(t);
    s.header[1] = 0; // payload words, patched when the batch closes
    s.header[2] = primitive;
    s.header[3] = fmt;
    s.header[4] = count;
    putWords(t, s.header, 6 + 4 * s.slotCount);
    s.batchOpen = true;
    s.batchVerts = count;
    s.slowWords = 0;
    s.batchBad = false;
    s.expectedWords = s.perVertex * count;
    // The space of every expected vertex, written by the inline fast path.
    const uint32_t bytes = 4u * s.expectedWords;
    GXHostVertexWriter& x = __GXHostWriter;
    x.codes = s.slotCount ? s.slotCodes : NoCodes;
    x.slot = 0;
    x.slotCount = s.slotCount ? s.slotCount : 1;
    if (!t.overflow && reserve(t, bytes)) {
        if (!t.vec)
            t.wanted -= bytes; // counted again as the vertices come
        x.cur = t.buf + t.used;
        x.end = x.cur + bytes;
    } else {
        static uint8_t none[4];
        x.cur = x.end = none;
    }
    s.batchData = x.cur;
}

void GXEnd(void) { closeBatch(); }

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
    s.streamBase += s.main.used;
    if (s.readPos < s.streamBase)
        s.readPos = s.streamBase; // what was not executed is dropped with it
    s.main.used = 0;              // the storage stays for the next records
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

uint32_t GXHostErrorCount(void) { return S().errors; }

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
    S().mode = mode;
    run();
}

size_t GXHostStepGpu(size_t bytes) {
    State& s = S();
    closeBatch();
    const uint64_t before = s.readPos;
    uint64_t limit = s.readPos + bytes;
    if (limit > writePos())
        limit = writePos();
    run(true, limit);
    return size_t(s.readPos - before);
}

uint64_t GXHostWritePos(void) {
    closeBatch();
    return writePos();
}
uint64_t GXHostReadPos(void) { return S().readPos; }
int GXHostAtBreakpoint(void) { return S().atBp ? 1 : 0; }
const GXHostShadow* GXHostGetShadow(void) { return &S().shadow; }

} // extern "C"
