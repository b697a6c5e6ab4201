#pragma once
// The movie codec stand-in: the operations the movie player calls, over a
// fake movie file of this layout (big-endian 32-bit words):
//   magic "FMOV", frame count, width, height, frames per second numerator,
//   denominator, then each frame as width x height luma bytes.
// width x height is a multiple of 4 and at most 16 MiB.
//
// The codec sees the file's bytes with every 32-bit word byte-reversed: a
// preloaded movie was swapped by the player before the open, a streamed
// one is swapped by the player's reading hooks as it is read. A streamed
// movie is read in order (header, then frame after frame) through the
// hooks the creation hook (BinkSetIO) puts into the movie's I/O record.
//
// Decoding copies a frame's luma bytes into the registered frame buffer
// (two buffers, used in turn) row by row at the plane's pitch, and fills
// both chroma planes with 128 (the stand-in decodes no colour).
//
// Timing runs on OSGetTime: frame n (from 1) is due (n - 1) / rate seconds
// after the open, later by the time spent paused.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    BINK_FAKE_MAGIC = 0x464D4F56, // "FMOV"
    BINK_FAKE_HEADER_SIZE = 24,
    BINK_FAKE_MAX_PLANE = 1u << 24,
    // Open flags: the name is a BINKMEMORYSOURCE of a preloaded file; the
    // file is read through the I/O record of the creation hook; the sound
    // track is opened; the caller registers its own frame buffers.
    BINKFROMMEMORY = 0x04000000,
    BINKIOPROCESSOR = 0x02000000,
    BINKSNDTRACK = 0x00100000,
    BINKNOFRAMEBUFFERS = 0x00000400,
    BINKGOTOQUICK = 2,
    BINK_MAX_FRAMEBUFFERS = 2
};

struct BINKIO;

// The public head of a movie; the rest is the codec's own.
typedef struct BINK {
    uint32_t Width;
    uint32_t Height;
    uint32_t Frames;   // total frames
    uint32_t FrameNum; // the current frame, from 1
    uint32_t FrameRate;
    uint32_t FrameRateDiv;
    // Set by the reading hooks when a read failed; cleared when the movie
    // is resumed (BinkPause(bink, 0)), and the failed read is then retried.
    uint32_t ReadError;
    struct BINKPRIVATE* Private;
} BINK;
typedef BINK* HBINK;

typedef void* (*BINKMEMALLOC)(uint32_t bytes);
typedef void (*BINKMEMFREE)(void* p);
typedef void* (*BINKSNDSYSOPEN)(uintptr_t param);

// The reading hooks of a streamed movie, filled by the creation hook.
// ReadHeader and ReadFrame read `size` bytes at the file's current place
// and answer the bytes read (0 on failure); GetBufferSize answers the read
// buffer the codec takes for reads of `size` bytes; Idle is called while
// the codec waits for a frame's time; Close when the movie closes. SetInfo
// is not called by this codec.
typedef struct BINKIO {
    uint32_t (*ReadHeader)(struct BINKIO* io, int32_t offset, void* dest, uint32_t size);
    uint32_t (*ReadFrame)(struct BINKIO* io, uint32_t frame, int32_t offset, void* dest, uint32_t size);
    uint32_t (*GetBufferSize)(struct BINKIO* io, uint32_t size);
    void (*SetInfo)(struct BINKIO* io, void* buffer, uint32_t size, uint32_t fileSize, uint32_t simulate);
    uint32_t (*Idle)(struct BINKIO* io);
    void (*Close)(struct BINKIO* io);
    HBINK bink;
} BINKIO;
// Fills the record and opens the file; 0 when it cannot.
typedef int32_t (*BINKIOOPEN)(BINKIO* io, const char* name, uint32_t flags);

// What BinkOpen reads with BINKFROMMEMORY: the name points to this.
typedef struct BINKMEMORYSOURCE {
    const void* data;
    uint32_t size;
} BINKMEMORYSOURCE;

typedef struct BINKPLANE {
    int32_t Allocate; // the plane is used
    void* Buffer;
    uint32_t BufferPitch;
} BINKPLANE;

typedef struct BINKFRAMEPLANESET {
    BINKPLANE YPlane;
    BINKPLANE cRPlane;
    BINKPLANE cBPlane;
    BINKPLANE APlane; // never allocated: the fake movies have no alpha
} BINKFRAMEPLANESET;

// The frame buffers: the codec fills the sizes and pitches
// (BinkGetFrameBuffersInfo), the caller the buffers; FrameNum is the buffer
// holding the last decoded frame. The record registered stays the caller's
// while the movie is open: the codec writes FrameNum into it.
typedef struct BINKFRAMEBUFFERS {
    uint32_t TotalFrames;
    uint32_t YABufferWidth; // luma plane rows and pitch, in pixels
    uint32_t YABufferHeight;
    uint32_t cRcBBufferWidth;
    uint32_t cRcBBufferHeight;
    uint32_t FrameNum;
    BINKFRAMEPLANESET Frames[BINK_MAX_FRAMEBUFFERS];
} BINKFRAMEBUFFERS;

typedef struct BINKSUMMARY {
    uint32_t Width;
    uint32_t Height;
    uint32_t TotalFrames;
    uint32_t FrameRate;
    uint32_t FrameRateDiv;
    uint32_t FramesDecoded;
    uint32_t SkippedFrames;
} BINKSUMMARY;

void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE free);
// Blocks of the allocator set by BinkSetMemory (the C library's without).
void* radmalloc(uint32_t bytes);
void radfree(void* p);
// Recorded: the sound system of the next opens (its open is called once).
int32_t BinkSetSoundSystem(BINKSNDSYSOPEN open, uintptr_t param);
void* BinkOpenAX(uintptr_t param);
// The creation hook of the next streamed opens.
void BinkSetIO(BINKIOOPEN open);
// Recorded: the last error text given.
void BinkSetError(const char* text);
const char* BinkGetError(void);
// Null when the movie does not open or its header is bad.
HBINK BinkOpen(const char* name, uint32_t flags);
void BinkClose(HBINK bink);
void BinkGoto(HBINK bink, uint32_t frame, int32_t flags); // frames count from 1
void BinkSetWillLoop(HBINK bink, int32_t loop);
void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* info);
void BinkRegisterFrameBuffers(HBINK bink, const BINKFRAMEBUFFERS* info);
// Decodes the current frame into the next frame buffer; 0 when it could
// not be read (a read error, the stream ending early) or nothing is
// registered.
int32_t BinkDoFrame(HBINK bink);
// Moves to the next frame (back to the first when looping).
void BinkNextFrame(HBINK bink);
// Nonzero until the current frame's time has come.
int32_t BinkWait(HBINK bink);
// Nonzero when the current frame is more than one frame late (and not the
// last one).
int32_t BinkShouldSkip(HBINK bink);
void BinkPause(HBINK bink, int32_t pause);
typedef struct BINKREALTIME {
    uint32_t FrameNum;
    uint32_t FrameRate;
    uint32_t FrameRateDiv;
    uint32_t Frames;
} BINKREALTIME;
void BinkGetRealtime(HBINK bink, BINKREALTIME* out, uint32_t frames);
void BinkGetSummary(HBINK bink, BINKSUMMARY* summary);

// Host side: movies open now, the sound-system opens recorded, and the
// codec's allocations live now.
uint32_t BinkHostOpenCount(void);
uint32_t BinkHostSoundSystemCount(void);
BINKSNDSYSOPEN BinkHostSoundSystem(void);
int32_t BinkHostLiveBlocks(void);

#ifdef __cplusplus
}
#endif
