#pragma once
// The audio mixer: a fixed set of hardware voices that play DSP-ADPCM data
// from MEM2, resampled by each voice's ratio and mixed into a stereo output
// at 32000 Hz, one audio frame of 96 samples at a time. The registered frame
// callback runs at the start of every frame with interrupts off.
//
// Addresses given to a voice are nibble addresses: twice the physical
// address of the byte (OSCachedToPhysical). A DSP-ADPCM frame is 8 bytes:
// one header byte (predictor index in the high nibble, scale exponent in the
// low one), then 14 four-bit samples in the 7 bytes after it.
// The first sample of a block at byte address A is at nibble 2A + 2.
//
// Host side: AXHostTick runs one audio frame (the tests' clock tick), and
// AXHostRunFor the frames a span of time holds (the program's frames); the
// mixed stereo output and the remote outputs are kept for the tests, the
// mix's levels are measured, and the mix can be recorded into a WAV file.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    AX_MAX_VOICES = 96,
    AX_FRAME_SAMPLES = 96, // per audio frame, at 32000 Hz
    AX_SAMPLE_RATE = 32000,
    AX_UNITY_GAIN = 32768,
    AX_PRIORITY_FREE = 0,
    AX_VOICE_STOP = 0,
    AX_VOICE_RUN = 1,
    AX_PB_FORMAT_ADPCM = 0,
    AX_SRC_TYPE_NONE = 0,
    AX_SRC_TYPE_LINEAR = 1,
    AX_PB_TYPE_NORMAL = 0,
    AX_PB_TYPE_STREAM = 1
};

typedef struct AXPBADDR {
    uint16_t loopFlag;
    uint16_t format;
    uint32_t loopAddress;    // nibbles
    uint32_t endAddress;     // nibble of the last sample
    uint32_t currentAddress; // nibble of the next sample
} AXPBADDR;

typedef struct AXPBADPCM {
    int16_t coefs[16]; // eight predictor pairs
    uint16_t gain;
    uint16_t predScale;
    int16_t yn1;
    int16_t yn2;
} AXPBADPCM;

typedef struct AXPBADPCMLOOP {
    uint16_t loopPredScale;
    int16_t loopYn1;
    int16_t loopYn2;
} AXPBADPCMLOOP;

// Gains of the main output, AX_UNITY_GAIN being unity.
typedef struct AXPBMIX {
    uint16_t vL;
    uint16_t vR;
} AXPBMIX;

// Volume envelope: the voice's overall gain (AX_UNITY_GAIN is unity).
typedef struct AXPBVE {
    uint16_t currentVolume;
    int16_t currentDelta;
} AXPBVE;

typedef struct _AXVPB AXVPB;

typedef void (*AXFrameCallback)(void);
// Called when a voice is taken away for a voice of higher priority: the
// voice already belongs to its new owner (its old owner must not free it).
typedef void (*AXVoiceCallback)(AXVPB* voice, void* context);
typedef void (*AXAuxCallback)(void* data, void* context);

// Starts the mixer with `voices` hardware voices (at most AX_MAX_VOICES)
// and the library's memory block.
void AXInitSpecifyMem(uint32_t voices, void* memory);
void AXQuit(void);
// Answers the previous frame callback.
AXFrameCallback AXRegisterCallback(AXFrameCallback callback);
void AXRegisterAuxACallback(AXAuxCallback callback, void* context);
void AXRegisterAuxBCallback(AXAuxCallback callback, void* context);
void AXRegisterAuxCCallback(AXAuxCallback callback, void* context);
void AXSetCompressor(uint32_t on);

// A free voice at this priority (1 to 31), or the voice of lowest priority
// below it (its owner's callback is told); null when none can be had.
AXVPB* AXAcquireVoice(uint32_t priority, AXVoiceCallback callback, void* context);
void AXFreeVoice(AXVPB* voice);
void AXSetVoiceState(AXVPB* voice, uint16_t state);
uint16_t AXGetVoiceState(const AXVPB* voice);
void AXSetVoiceType(AXVPB* voice, uint16_t type);
void AXSetVoiceAddr(AXVPB* voice, const AXPBADDR* addr);
void AXSetVoiceEndAddr(AXVPB* voice, uint32_t address);
void AXSetVoiceLoopAddr(AXVPB* voice, uint32_t address);
void AXSetVoiceLoop(AXVPB* voice, uint16_t loop);
uint32_t AXGetVoiceCurrentAddr(const AXVPB* voice);
void AXSetVoiceAdpcm(AXVPB* voice, const AXPBADPCM* adpcm);
void AXGetVoiceAdpcm(const AXVPB* voice, AXPBADPCM* adpcm);
void AXSetVoiceAdpcmLoop(AXVPB* voice, const AXPBADPCMLOOP* loop);
void AXSetVoiceSrcType(AXVPB* voice, uint32_t type);
// Input samples per output sample (1.0: the voice plays at 32000 Hz).
void AXSetVoiceSrcRatio(AXVPB* voice, float ratio);
float AXGetVoiceSrcRatio(const AXVPB* voice);
void AXSetVoiceMix(AXVPB* voice, const AXPBMIX* mix);
void AXGetVoiceMix(const AXVPB* voice, AXPBMIX* mix);
void AXSetVoiceVe(AXVPB* voice, const AXPBVE* ve);
uint32_t AXGetVoiceCount(void);

// --- host side ---
// One audio frame: the frame callback with interrupts off, then the mix of
// AX_FRAME_SAMPLES stereo samples (and their mono sum to every remote
// output, one sample in every 16/3: the remotes run at 6000 Hz).
void AXHostTick(void);
// Copies up to `frames` stereo sample pairs (left, right) of the mixed
// output, oldest first, and removes them; the number copied.
uint32_t AXHostTakeOutput(int16_t* leftRight, uint32_t frames);
uint32_t AXHostOutputAvailable(void);
// Runs the audio frames that `seconds` more of the host's time hold, with
// what earlier calls left over (3 ms a frame); at most 64 in one call, and a
// longer stall is not made up. A negative or zero span runs nothing.
void AXHostRunFor(double seconds);

// The mix's levels since AXHostReset or AXHostResetLevels: the stereo
// samples mixed, the largest magnitude of the mix before it is limited to
// 16 bits (above 32767 the output clipped), the samples of either channel
// that clipped, and the root mean square of the 16-bit output over both
// channels.
typedef struct AXHostLevels {
    uint64_t frames; // stereo samples
    int32_t peak;
    uint64_t clipped;
    double rms;
} AXHostLevels;
void AXHostGetLevels(AXHostLevels* levels);
void AXHostResetLevels(void);

// Records every frame mixed from now on into a 16-bit stereo PCM WAV file
// at AX_SAMPLE_RATE (little-endian, as the format is), replacing the file.
// 0, with the host's message in `error`, when it cannot be made; a
// recording already running is finished first.
int AXHostStartRecording(const char* path, char* error, size_t errorSize);
// Finishes the file (its header's sizes) and closes it; answers 0, with the
// message in `error`, when a write failed on the way (nothing is recorded
// any more either way). Nothing to finish: 1.
int AXHostStopRecording(char* error, size_t errorSize);
// The stereo samples written to the recording running, 0 without one.
uint64_t AXHostRecordedFrames(void);
// Voices currently acquired.
uint32_t AXHostVoicesInUse(void);
// AXFreeVoice calls on a voice from inside its own reacquisition callback
// (a fault of the old owner: the call is ignored), since AXHostReset.
uint32_t AXHostFreedInReacquisition(void);
// Whether the mixer was started, and the compressor switch.
int AXHostIsInitialized(void);
uint32_t AXHostGetCompressor(void);
uint32_t AXHostFrameCount(void);
// AXQuit calls since AXHostQuitReset, and whether each callback is set.
uint32_t AXHostQuitCount(void);
void AXHostQuitReset(void);
int AXHostHasFrameCallback(void);
int AXHostHasAuxCallback(int bus); // 0 A, 1 B, 2 C
// Takes an acquired voice away from its owner as a voice of higher
// priority would (the owner's callback is told); the host then holds it at
// priority 31 until AXFreeVoice. Null when the voice is not acquired.
AXVPB* AXHostTakeVoice(AXVPB* voice);
// Frees every voice, forgets the callbacks, the output and the levels, and
// finishes a recording.
void AXHostReset(void);

#ifdef __cplusplus
}
#endif
