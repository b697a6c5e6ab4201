// The movie codec stand-in over fake movie files.
#include <sdk/movie/bink.h>
#include <sdk/os/OS.h>

#include <atomic>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// Plays fake movies: BinkOpen checks a header and makes a BINK with this private record, its bytes
// coming from a preloaded file in memory or through a stream's reading hooks. The caller then asks
// for the buffer sizes, registers its buffers, and goes round BinkWait, BinkDoFrame and
// BinkNextFrame, with BinkShouldSkip telling it when it is late. FrameNum and the start time
// together decide when a frame is due, so BinkPause and BinkGoto work by moving the start time.
// The allocator, creation hook, sound system and error text are shared by the whole process.
struct BINKPRIVATE {
    int fromMemory;
    const uint8_t* memory; // the swapped file
    uint32_t memorySize;
    BINKIO io;
    uint8_t* readBuffer; // a streamed movie's last frame read
    uint32_t readBufferSize;
    uint32_t nextRead;      // the next frame the stream holds
    uint32_t bufferedFrame; // the frame in readBuffer, 0: none
    uint32_t plane;         // bytes of a frame
    int32_t loop;
    BINKFRAMEBUFFERS* buffers; // the caller's, told which buffer is current
    int registered;
    uint32_t decoded;
    uint32_t skipped;
    uint32_t lastDecoded; // the frame decoded last
    OSTime start;         // when frame 1 was due
    OSTime pausedAt;      // 0: running
    int paused;
};

namespace {

BINKMEMALLOC g_binkAlloc = nullptr;
BINKMEMFREE g_binkFree = nullptr;
BINKIOOPEN g_binkIoOpen = nullptr;
BINKSNDSYSOPEN g_soundSystem = nullptr;
std::atomic<uint32_t> g_soundSystemCount{0};
std::atomic<uint32_t> g_binkOpen{0};
std::atomic<int32_t> g_liveBlocks{0};
char g_error[128] = "";

// A big-endian file word as the codec holds it (word-swapped).
uint32_t loadSwapped(const uint8_t* p) {
    // The bytes of each word are reversed, so the lowest comes first: a frame count of 30, stored
    // in the file as 00 00 00 1E, arrives as 1E 00 00 00 and is put together again as 30.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

// The longest span of frames in ticks: a quarter of the clock's range, so
// that a time of the clock plus or minus two spans stays in it (a header's
// rate of 1 frame in 2^32 seconds is about 2^58 ticks a frame).
constexpr OSTime MaxSpan = INT64_MAX / 4;

OSTime frameTicks(const BINK* b, uint32_t frames) {
    // frames / (rate / div) seconds; 0 without a rate.
    if (!b->FrameRate || !b->FrameRateDiv)
        return 0;
    // 128 bits, because frames times divisor can fill 64 bits before the clock rate is multiplied
    // in. With a rate of 30000 and a divisor of 1001, 30 frames give 30 * 1001 / 30000 = 1.001
    // seconds of ticks, rounded down.
    const unsigned __int128 ticks =
        (unsigned __int128)frames * b->FrameRateDiv * uint64_t(OS_TIMER_CLOCK) / b->FrameRate;
    return ticks > (unsigned __int128)MaxSpan ? MaxSpan : OSTime(ticks);
}

// a + b, kept inside the clock's range.
OSTime addTicks(OSTime a, OSTime b) {
    OSTime sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// a - b, kept inside the clock's range.
OSTime subTicks(OSTime a, OSTime b) {
    OSTime difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? INT64_MAX : INT64_MIN;
    return difference;
}

// While paused the clock stands at the moment of the pause, so BinkGoto places its frame relative
// to that moment and the resume then shifts it with the rest.
OSTime now(const BINK* b) { return b->Private->paused ? b->Private->pausedAt : OSGetTime(); }

// When the current frame is due.
OSTime dueOf(const BINK* b) { return addTicks(b->Private->start, frameTicks(b, b->FrameNum - 1)); }

// The swapped bytes of frame `frame` (from 1), or null when they cannot be
// had: out of the memory, a failed read, a stream that ended early.
const uint8_t* frameBytes(BINK* b, uint32_t frame) {
    BINKPRIVATE* p = b->Private;
    if (p->fromMemory)
        return p->memory + BINK_FAKE_HEADER_SIZE + uint64_t(frame - 1) * p->plane;
    if (p->bufferedFrame == frame)
        return p->readBuffer;
    // The stream goes forward only: frames before the wanted one are read
    // and dropped.
    if (frame < p->nextRead || !p->io.ReadFrame)
        return nullptr;
    // With nextRead 3 and frame 5 wanted, frames 3, 4 and 5 are read over one another in
    // readBuffer and the last remains. nextRead moves on only after a full read, so a read that
    // failed is tried again for the same frame.
    while (p->nextRead <= frame) {
        const uint32_t got = p->io.ReadFrame(&p->io, p->nextRead, -1, p->readBuffer, p->plane);
        if (got != p->plane) {
            // A short read may have overwritten part of the buffer, so the frame it held can no
            // longer be handed out.
            p->bufferedFrame = 0;
            if (!b->ReadError) {
                // Not a read error: the file ends before its frames do. The
                // movie ends with the frames it had.
                b->Frames = p->nextRead > 1 ? p->nextRead - 1 : 1;
                if (b->FrameNum > b->Frames)
                    b->FrameNum = b->Frames;
            }
            return nullptr;
        }
        p->bufferedFrame = p->nextRead;
        ++p->nextRead;
    }
    return p->readBuffer;
}

void freeMovie(BINK* b) {
    if (b->Private->readBuffer)
        radfree(b->Private->readBuffer);
    radfree(b->Private);
    radfree(b);
}

} // namespace

extern "C" {

// radfree gives a block back through the function set at that time, so the pair may be changed
// only while no block is live.
void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE freeFunction) {
    g_binkAlloc = alloc;
    g_binkFree = freeFunction;
}

void* radmalloc(uint32_t bytes) {
    void* p = g_binkAlloc ? g_binkAlloc(bytes) : malloc(bytes);
    if (p)
        ++g_liveBlocks;
    return p;
}

void radfree(void* p) {
    if (!p)
        return;
    --g_liveBlocks;
    if (g_binkFree)
        g_binkFree(p);
    else
        free(p);
}

int32_t BinkSetSoundSystem(BINKSNDSYSOPEN open, uintptr_t param) {
    g_soundSystem = open;
    ++g_soundSystemCount;
    return open ? open(param) != nullptr : 0;
}

void* BinkOpenAX(uintptr_t) {
    static int s_axSoundSystem = 1;
    return &s_axSoundSystem;
}

void BinkSetIO(BINKIOOPEN open) { g_binkIoOpen = open; }

void BinkSetError(const char* text) {
    strncpy(g_error, text ? text : "", sizeof(g_error) - 1);
    g_error[sizeof(g_error) - 1] = 0;
}

const char* BinkGetError(void) { return g_error; }

HBINK BinkOpen(const char* name, uint32_t flags) {
    if (!name)
        return nullptr;
    BINK* b = static_cast<BINK*>(radmalloc(sizeof(BINK)));
    BINKPRIVATE* p = static_cast<BINKPRIVATE*>(radmalloc(sizeof(BINKPRIVATE)));
    if (!b || !p) {
        radfree(b);
        radfree(p);
        return nullptr;
    }
    memset(b, 0, sizeof(*b));
    memset(p, 0, sizeof(*p));
    b->Private = p;
    uint8_t header[BINK_FAKE_HEADER_SIZE];
    bool ok = false;
    if (flags & BINKFROMMEMORY) {
        const BINKMEMORYSOURCE* source = reinterpret_cast<const BINKMEMORYSOURCE*>(name);
        p->fromMemory = 1;
        p->memory = static_cast<const uint8_t*>(source->data);
        p->memorySize = source->data ? source->size : 0;
        ok = p->memorySize >= BINK_FAKE_HEADER_SIZE;
        if (ok)
            memcpy(header, p->memory, sizeof(header));
    } else {
        // The record was zeroed, so a hook that the creation hook leaves out is null, which is
        // what the checks before the calls look for.
        p->io.bink = b;
        ok = g_binkIoOpen && g_binkIoOpen(&p->io, name, flags) && p->io.ReadHeader &&
             p->io.ReadHeader(&p->io, 0, header, sizeof(header)) == sizeof(header);
    }
    if (ok) {
        ok = loadSwapped(header) == BINK_FAKE_MAGIC;
        b->Frames = loadSwapped(header + 4);
        b->Width = loadSwapped(header + 8);
        b->Height = loadSwapped(header + 12);
        b->FrameRate = loadSwapped(header + 16);
        b->FrameRateDiv = loadSwapped(header + 20);
        // 64-bit, so that two large header values cannot wrap round to a small plane. A multiple
        // of 4 keeps a frame a whole number of swapped words, and the size limit keeps the cast to
        // 32 bits exact.
        const uint64_t plane = uint64_t(b->Width) * b->Height;
        ok = ok && b->Frames > 0 && plane > 0 && (plane & 3) == 0 && plane <= BINK_FAKE_MAX_PLANE;
        p->plane = uint32_t(plane);
        // A preloaded movie must hold the frames its header promises, since frameBytes later
        // points into it without a further check.
        if (ok && p->fromMemory)
            ok = BINK_FAKE_HEADER_SIZE + plane * b->Frames <= p->memorySize;
    }
    if (ok && !p->fromMemory) {
        // The hook may ask for a larger buffer but not get one smaller than a frame, since
        // ReadFrame is told to write a whole plane.
        p->readBufferSize = p->io.GetBufferSize ? p->io.GetBufferSize(&p->io, p->plane) : p->plane;
        if (p->readBufferSize < p->plane)
            p->readBufferSize = p->plane;
        p->readBuffer = static_cast<uint8_t*>(radmalloc(p->readBufferSize));
        ok = p->readBuffer != nullptr;
        p->nextRead = 1;
    }
    if (!ok) {
        // Close is called even when the creation hook answered 0, if it had filled that hook in,
        // so a Close hook must cope with a file that did not open.
        if (!p->fromMemory && p->io.Close)
            p->io.Close(&p->io);
        freeMovie(b);
        return nullptr;
    }
    b->FrameNum = 1;
    p->start = OSGetTime();
    ++g_binkOpen;
    return b;
}

void BinkClose(HBINK b) {
    if (!b)
        return;
    if (!b->Private->fromMemory && b->Private->io.Close)
        b->Private->io.Close(&b->Private->io);
    freeMovie(b);
    --g_binkOpen;
}

void BinkGoto(HBINK b, uint32_t frame, int32_t) {
    if (!b || frame < 1 || frame > b->Frames)
        return;
    b->FrameNum = frame;
    // The frame is due now.
    b->Private->start = subTicks(now(b), frameTicks(b, frame - 1));
}

void BinkSetWillLoop(HBINK b, int32_t loop) {
    if (b)
        b->Private->loop = loop;
}

void BinkGetFrameBuffersInfo(HBINK b, BINKFRAMEBUFFERS* info) {
    if (!b || !info)
        return;
    memset(info, 0, sizeof(*info));
    info->TotalFrames = BINK_MAX_FRAMEBUFFERS;
    // Pitches in whole 8-pixel columns and rows in whole 4-pixel bands: the
    // texture unit's tiles.
    info->YABufferWidth = (b->Width + 7) & ~7u;
    info->YABufferHeight = (b->Height + 3) & ~3u;
    // Chroma has half the size, rounded up before the alignment: a 100 x 50 movie gets 104 x 52
    // for luma, and its 50 x 25 chroma samples become 56 x 28.
    info->cRcBBufferWidth = ((b->Width + 1) / 2 + 7) & ~7u;
    info->cRcBBufferHeight = ((b->Height + 1) / 2 + 3) & ~3u;
    for (uint32_t i = 0; i < BINK_MAX_FRAMEBUFFERS; ++i) {
        BINKFRAMEPLANESET& set = info->Frames[i];
        set.YPlane.Allocate = set.cRPlane.Allocate = set.cBPlane.Allocate = 1;
        set.YPlane.BufferPitch = info->YABufferWidth;
        set.cRPlane.BufferPitch = set.cBPlane.BufferPitch = info->cRcBBufferWidth;
    }
}

void BinkRegisterFrameBuffers(HBINK b, const BINKFRAMEBUFFERS* info) {
    if (!b || !info)
        return;
    BINKPRIVATE* p = b->Private;
    // The caller's record is kept by pointer and BinkDoFrame writes to it, hence the cast. It and
    // its buffers must stay alive as long as frames are decoded.
    p->buffers = const_cast<BINKFRAMEBUFFERS*>(info);
    // A failed check below clears this again, and BinkDoFrame then decodes nothing. A TotalFrames
    // of 0 is refused too, which keeps the remainder taken there from dividing by zero.
    p->registered = 1;
    for (uint32_t i = 0; i < info->TotalFrames && i < BINK_MAX_FRAMEBUFFERS; ++i) {
        const BINKFRAMEPLANESET& set = info->Frames[i];
        if (!set.YPlane.Buffer || !set.cRPlane.Buffer || !set.cBPlane.Buffer || set.YPlane.BufferPitch < b->Width ||
            set.cRPlane.BufferPitch < (b->Width + 1) / 2 || set.cBPlane.BufferPitch < (b->Width + 1) / 2)
            p->registered = 0;
    }
    if (info->TotalFrames < 1 || info->TotalFrames > BINK_MAX_FRAMEBUFFERS || info->YABufferHeight < b->Height ||
        info->cRcBBufferHeight < (b->Height + 1) / 2)
        p->registered = 0;
}

int32_t BinkDoFrame(HBINK b) {
    if (!b || !b->Private->registered || b->ReadError || b->Private->paused)
        return 0;
    BINKPRIVATE* p = b->Private;
    const uint8_t* src = frameBytes(b, b->FrameNum);
    if (!src)
        return 0;
    BINKFRAMEBUFFERS& fb = *p->buffers;
    // Buffers take turns by the count of decoded frames: with two of them the target goes 0, 1, 0,
    // 1, whatever the frame numbers are.
    const uint32_t target = p->decoded % fb.TotalFrames;
    BINKFRAMEPLANESET& set = fb.Frames[target];
    uint8_t* y = static_cast<uint8_t*>(set.YPlane.Buffer);
    const uint32_t pitch = set.YPlane.BufferPitch;
    uint32_t i = 0;
    for (uint32_t row = 0; row < b->Height; ++row) {
        uint8_t* out = y + size_t(row) * pitch;
        // Undoes the word swap: byte i is found at the mirrored place in its group of four, so i =
        // 5 reads src[4 + 3 - 1] = src[6]. i runs on across rows because the source is packed,
        // while the target steps by its pitch.
        for (uint32_t column = 0; column < b->Width; ++column, ++i)
            out[column] = src[(i & ~3u) + 3 - (i & 3)];
    }
    const size_t chroma = size_t(set.cRPlane.BufferPitch) * fb.cRcBBufferHeight;
    memset(set.cRPlane.Buffer, 128, chroma);
    memset(set.cBPlane.Buffer, 128, size_t(set.cBPlane.BufferPitch) * fb.cRcBBufferHeight);
    fb.FrameNum = target;
    ++p->decoded;
    p->lastDecoded = b->FrameNum;
    return 1;
}

void BinkNextFrame(HBINK b) {
    if (!b)
        return;
    if (b->FrameNum < b->Frames)
        ++b->FrameNum;
    else if (b->Private->loop)
        b->FrameNum = 1;
}

int32_t BinkWait(HBINK b) {
    if (!b)
        return 1;
    if (b->Private->paused || !b->FrameRate || !b->FrameRateDiv || now(b) < dueOf(b)) {
        if (!b->Private->fromMemory && b->Private->io.Idle)
            b->Private->io.Idle(&b->Private->io);
        return 1;
    }
    return 0;
}

int32_t BinkShouldSkip(HBINK b) {
    if (!b || b->Private->paused || b->FrameNum >= b->Frames || !b->FrameRate || !b->FrameRateDiv)
        return 0;
    // Up to one frame time late is still shown: at 30 frames a second, a frame due at 2.000 s is
    // skipped once the clock is past about 2.033 s. This counts and answers; moving on is left to
    // the caller's BinkNextFrame.
    if (subTicks(now(b), dueOf(b)) > frameTicks(b, 1)) {
        ++b->Private->skipped;
        return 1;
    }
    return 0;
}

void BinkPause(HBINK b, int32_t pause) {
    if (!b)
        return;
    BINKPRIVATE* p = b->Private;
    if (pause && !p->paused) {
        p->pausedAt = OSGetTime();
        p->paused = 1;
    } else if (!pause && p->paused) {
        // The time paused does not count: the frame is due where it was.
        p->start = addTicks(p->start, subTicks(OSGetTime(), p->pausedAt));
        p->paused = 0;
        b->ReadError = 0;
    }
}

void BinkGetRealtime(HBINK b, BINKREALTIME* out, uint32_t) {
    if (!b || !out)
        return;
    out->FrameNum = b->Private->lastDecoded ? b->Private->lastDecoded : b->FrameNum;
    out->FrameRate = b->FrameRate;
    out->FrameRateDiv = b->FrameRateDiv;
    out->Frames = b->Frames;
}

void BinkGetSummary(HBINK b, BINKSUMMARY* s) {
    if (!b || !s)
        return;
    s->Width = b->Width;
    s->Height = b->Height;
    s->TotalFrames = b->Frames;
    s->FrameRate = b->FrameRate;
    s->FrameRateDiv = b->FrameRateDiv;
    s->FramesDecoded = b->Private->decoded;
    s->SkippedFrames = b->Private->skipped;
}

uint32_t BinkHostOpenCount(void) { return g_binkOpen; }
uint32_t BinkHostSoundSystemCount(void) { return g_soundSystemCount; }
BINKSNDSYSOPEN BinkHostSoundSystem(void) { return g_soundSystem; }
int32_t BinkHostLiveBlocks(void) { return g_liveBlocks; }

} // extern "C"
