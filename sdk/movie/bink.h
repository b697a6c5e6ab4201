#pragma once
// The movie codec stand-in: the operations the movie player calls, over a
// fake movie file of this layout (big-endian 32-bit words):
//   magic "FMOV", frame count, width, height, frames per second numerator,
//   denominator, then each frame as width x height luma bytes.
// width x height is a multiple of 4. A movie opened from memory was read
// whole and had the byte order of every 32-bit word swapped by the player;
// one opened as a stream is read through the player's reading callbacks.
// Decoding a frame copies its luma bytes into the registered plane.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    BINK_FAKE_MAGIC = 0x464D4F56, // "FMOV"
    BINK_FAKE_HEADER_SIZE = 24,
    BINKFROMMEMORY = 0x04000000,
    BINKGOTOQUICK = 1
};

typedef struct BINK* HBINK;

typedef void* (*BINKMEMALLOC)(uint32_t bytes);
typedef void (*BINKMEMFREE)(void* p);
typedef void* (*BINKSNDSYSOPEN)(uintptr_t param);

// The player's reading callbacks for a streamed movie.
typedef struct BINKIOCALLBACKS {
    void* (*open)(const char* name, void* user); // null: cannot open
    uint32_t (*read)(void* file, uint32_t offset, void* dst, uint32_t size);
    uint32_t (*size)(void* file);
    void (*close)(void* file);
    void* user;
} BINKIOCALLBACKS;

// What BinkOpen reads with BINKFROMMEMORY: the name points to this.
typedef struct BINKMEMORYSOURCE {
    const void* data;
    uint32_t size;
} BINKMEMORYSOURCE;

typedef struct BINKFRAMEBUFFERS {
    uint32_t width;
    uint32_t height;
    uint32_t planeSize;
    uint8_t* plane; // registered by the player, planeSize bytes
} BINKFRAMEBUFFERS;

typedef struct BINKSUMMARY {
    uint32_t width;
    uint32_t height;
    uint32_t totalFrames;
    uint32_t frameRate;
    uint32_t frameRateDiv;
    uint32_t framesDecoded;
} BINKSUMMARY;

void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE free);
int BinkSetSoundSystem(BINKSNDSYSOPEN open, uintptr_t param);
// The audio library as the movies' sound system.
void* BinkOpenAX(uintptr_t param);
// The callbacks of the next streamed BinkOpen (copied).
void BinkSetIO(const BINKIOCALLBACKS* callbacks);
// Null when the movie does not open or its header is bad.
HBINK BinkOpen(const char* name, uint32_t flags);
void BinkClose(HBINK bink);
void BinkGoto(HBINK bink, uint32_t frame, int32_t flags); // frames count from 1
void BinkSetWillLoop(HBINK bink, int32_t loop);
void BinkGetFrameBuffersInfo(HBINK bink, BINKFRAMEBUFFERS* info);
void BinkRegisterFrameBuffers(HBINK bink, const BINKFRAMEBUFFERS* info);
// Decodes the current frame into the plane; 0 when it could not be read.
int32_t BinkDoFrame(HBINK bink);
// Moves to the next frame (back to the first when looping).
void BinkNextFrame(HBINK bink);
uint32_t BinkCurrentFrame(HBINK bink); // from 1
void BinkGetSummary(HBINK bink, BINKSUMMARY* summary);

// Host side: movies open now.
uint32_t BinkHostOpenCount(void);

#ifdef __cplusplus
}
#endif
