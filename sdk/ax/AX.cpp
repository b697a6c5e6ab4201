// The audio mixer: voices decode DSP-ADPCM from the MEM2 arena through its
// physical addresses, resample linearly and mix into the stereo output.
#include <sdk/ax/ax.h>
#include <sdk/ax/axrmt.h>
#include <sdk/os/OS.h>

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <initializer_list>

// A voice is freed by clearing it to zeros, so AX_PRIORITY_FREE has to be 0 and the fields have to
// stay plain data.
struct _AXVPB {
    uint32_t priority; // AX_PRIORITY_FREE: not acquired
    AXVoiceCallback callback;
    void* context;
    uint16_t state;
    uint16_t type;
    AXPBADDR addr;
    AXPBADPCM adpcm;
    AXPBADPCMLOOP loop;
    uint32_t srcType;
    uint32_t ratio; // 16.16 input samples per output sample
    uint32_t frac;  // 16.16 position between prev and cur
    AXPBMIX mix;
    AXPBVE ve;
    int16_t prev;
    int16_t cur;
    int primed; // prev and cur hold decoded samples
    // Set while the last sample is still in cur; the voice keeps running until zeros have pushed
    // it out.
    int ended;  // the last sample was decoded and no loop follows
};

namespace {

// The most output frames kept for the host to take; older ones are dropped.
const uint32_t AxMaxOutputFrames = 1u << 20;
const uint32_t AxOutputSamples = 2 * AxMaxOutputFrames;

// One instance, made by axMixer() on first use. Callbacks run while AXHostTick or AXAcquireVoice
// holds the interrupts lock and call back into these functions, so the lock has to nest.
struct AxMixer {
    int initialized = 0;
    uint32_t voiceCount = 0;
    _AXVPB voices[AX_MAX_VOICES];
    AXFrameCallback callback = nullptr;
    AXAuxCallback aux[3] = {nullptr, nullptr, nullptr};
    void* auxContext[3] = {nullptr, nullptr, nullptr};
    uint32_t compressor = 0;
    uint32_t frames = 0;
    uint32_t remotePhase = 0;
    _AXVPB* reacquiring = nullptr; // the voice whose old owner is being told
    uint32_t freedInReacquisition = 0;
    // The output not taken yet, left, right, left, right ..., oldest first:
    // a ring of AxOutputSamples (its storage is static, so that mixing never
    // allocates) from outputHead, outputCount samples long.
    int16_t output[AxOutputSamples];
    uint32_t outputHead = 0;
    uint32_t outputCount = 0;

    // Samples are dropped singly but pushed in left, right pairs into a ring of even size, so each
    // pair pushed into a full ring drops a pair and the head stays on a left sample.
    void pushOutput(int16_t sample) {
        if (outputCount == AxOutputSamples) {
            // Full: the oldest sample goes.
            outputHead = (outputHead + 1) % AxOutputSamples;
            --outputCount;
        }
        output[(outputHead + outputCount) % AxOutputSamples] = sample;
        ++outputCount;
    }
    // The ring must not be empty, or outputCount would wrap; AXHostTakeOutput limits its loop to
    // the samples held.
    int16_t popOutput() {
        const int16_t sample = output[outputHead];
        outputHead = (outputHead + 1) % AxOutputSamples;
        --outputCount;
        return sample;
    }
    double pendingSeconds = 0.0; // time AXHostRunFor has not run yet
    // The levels.
    uint64_t levelFrames = 0;
    // Measured on the sums before clamping, so it can exceed 32767; sumSquares is taken from the
    // clamped samples.
    int32_t peak = 0;
    uint64_t clipped = 0;
    double sumSquares = 0.0;
};

// The WAV file the mix is recorded into, under the interrupts lock (a
// console exit's AXQuit finishes it from the reset thread).
struct AxRecording {
    // Null while nothing is recorded; the other two fields count only while it is set.
    FILE* file = nullptr;
    uint64_t frames = 0;
    int failed = 0; // errno of the first failed write
};

AxRecording& axRecording() {
    static AxRecording r;
    return r;
}

constexpr uint32_t AxWavHeaderSize = 44;
// A RIFF file's sizes are 32-bit: the recording stops growing before them.
constexpr uint64_t AxWavMaxFrames = (0xFFFFFFFFull - AxWavHeaderSize) / 4;

// Little-endian whatever the host's byte order, and only the low 16 bits of v count: axPut32 of
// 0x12345678 stores 78 56 34 12.
void axPut16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void axPut32(uint8_t* p, uint32_t v) {
    axPut16(p, v);
    axPut16(p + 2, v >> 16);
}

// The 44-byte header of a 16-bit stereo PCM file of `frames` samples.
void axWavHeader(uint8_t* h, uint64_t frames) {
    // Four bytes a frame. At AxWavMaxFrames, 1073741812 frames, this is 4294967248 and the RIFF
    // size below 4294967284, so both still fit 32 bits.
    const uint32_t data = uint32_t(frames * 4);
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes, then the data.
    axPut32(h + 4, 36 + data);
    memcpy(h + 8, "WAVEfmt ", 8);
    axPut32(h + 16, 16);
    axPut16(h + 20, 1); // PCM
    // Channels, then sample rate, bytes a second, bytes a frame and bits a sample; the 4s all come
    // from two 16-bit channels and change together.
    axPut16(h + 22, 2);
    axPut32(h + 24, AX_SAMPLE_RATE);
    axPut32(h + 28, AX_SAMPLE_RATE * 4);
    axPut16(h + 32, 4);
    axPut16(h + 34, 16);
    memcpy(h + 36, "data", 4);
    axPut32(h + 40, data);
}

void axError(char* error, size_t size, const char* what, int code) {
    if (error && size)
        snprintf(error, size, "%s (%s)", what, strerror(code));
}

// Takes at most AX_FRAME_SAMPLES frames, the size of the stack buffer. The first failure sticks:
// later frames are ignored, the file stays open, and AXHostStopRecording reports the error.
void axRecord(const int16_t* leftRight, uint32_t frames) {
    AxRecording& r = axRecording();
    if (!r.file || r.failed)
        return;
    if (r.frames + frames > AxWavMaxFrames) {
        r.failed = EFBIG;
        return;
    }
    uint8_t bytes[AX_FRAME_SAMPLES * 4];
    for (uint32_t i = 0; i < 2 * frames; ++i)
        axPut16(bytes + 2 * i, uint16_t(leftRight[i]));
    // Cleared so that an old error is not reported for this write; EIO stands in when the library
    // sets none.
    errno = 0;
    if (fwrite(bytes, 4, frames, r.file) != frames) {
        r.failed = errno ? errno : EIO;
        return;
    }
    r.frames += frames;
}

AxMixer& axMixer() {
    static AxMixer m;
    return m;
}

// A ratio of 0x10000 is one input sample per output sample. The mix volumes are zero, so a new
// voice is silent until AXSetVoiceMix.
void axClearVoice(_AXVPB& v) {
    memset(&v, 0, sizeof(v));
    v.ratio = 0x10000;
    v.ve.currentVolume = AX_UNITY_GAIN;
}

// Maps physical addresses from 0x10000000 up onto host memory: 0x10000010 is base + 16. Null for a
// missing base, a lower address, or one at or past the end, which makes the decoder end the voice.
struct AxMem2View {
    const uint8_t* base;
    const uint8_t* end;
    const uint8_t* byteAt(uint32_t physical) const {
        if (!base || physical < 0x10000000u)
            return nullptr;
        const uint8_t* p = base + (physical - 0x10000000u);
        return p < end ? p : nullptr;
    }
};

int16_t axClamp16(int32_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : int16_t(v)); }

// A voice's ADPCM decoder over one audio frame: the address, the predictor
// state and the frame header's scale and coefficients kept in locals, and
// written back by store() (the voice's fields are read between frames:
// AXGetVoiceCurrentAddr, AXGetVoiceAdpcm). Nothing else touches the voice
// while the frame mixes.
struct AxDecoder {
    // Derives at once because a voice may start or resume in the middle of an ADPCM frame, where
    // no header is read and the voice's own predScale has to serve.
    AxDecoder(_AXVPB& voice, const AxMem2View& view)
        : v(voice), mem(view), a(voice.addr.currentAddress), predScale(voice.adpcm.predScale), yn1(voice.adpcm.yn1),
          yn2(voice.adpcm.yn2) {
        derive();
    }
    // The ended flag is not here: next() and pull() set it in the voice directly.
    void store() {
        v.addr.currentAddress = a;
        v.adpcm.predScale = predScale;
        v.adpcm.yn1 = yn1;
        v.adpcm.yn2 = yn2;
    }

    // Decodes the sample at the current address and moves to the next one;
    // false when the data cannot be read (the voice then ends).
    bool next(int16_t& out) {
        // Addresses count nibbles. An ADPCM frame is 16 of them, the first two its header, so an
        // address on the header moves to the first sample. 0x20000000 becomes 0x20000002: header
        // byte at 0x10000000, sample in the high half of 0x10000001.
        uint32_t x = a;
        if ((x & 15) < 2)
            x = (x & ~15u) + 2;
        // The header is read only on the way into a frame; its other 13 samples reuse the derived
        // values.
        if ((x & 15) == 2) {
            const uint8_t* header = mem.byteAt((x >> 1) - 1);
            if (!header)
                return false;
            predScale = *header;
            derive();
        }
        const uint8_t* byte = mem.byteAt(x >> 1);
        if (!byte)
            return false;
        // An even address is the high half of the byte. The nibble is signed: 7 stays 7, 8 becomes
        // -8, 15 becomes -1.
        int32_t nibble = (x & 1) ? (*byte & 15) : (*byte >> 4);
        if (nibble >= 8)
            nibble -= 16;
        // In 64 bits: coefficients and a history at the ends of their ranges
        // (a header from a file may hold any) sum past an int32.
        const int64_t value = (int64_t(nibble * scale) << 11) + 1024 + int64_t(c1) * yn1 + int64_t(c2) * yn2;
        // Coefficients are fixed point with 2048 as one, and the 1024 rounds to nearest. Nibble 3
        // at scale 2 with no history: (6 << 11) + 1024 = 13312, and 13312 >> 11 = 6.
        out = axClamp16(int32_t(value >> 11));
        yn2 = yn1;
        yn1 = out;
        // The end is inclusive and matched by equality, so it has to be a sample's address; a
        // header nibble would never match.
        if (x == v.addr.endAddress) {
            if (v.addr.loopFlag) {
                x = v.addr.loopAddress;
                // A stream's data runs on across the jump, so it keeps its history; other loops go
                // back to a known point and need the history stored for it.
                if (v.type != AX_PB_TYPE_STREAM) {
                    yn1 = v.loop.loopYn1;
                    yn2 = v.loop.loopYn2;
                }
            } else {
                // The sample just decoded is still returned and played; only the next pull() gives
                // 0.
                v.ended = 1;
            }
        } else {
            // May step onto the next frame's header, which the next call skips: an address ending
            // in F goes to 0, then to 2.
            ++x;
        }
        a = x;
        return true;
    }

    // The next input sample, or 0 once the voice ended.
    int16_t pull() {
        int16_t s = 0;
        if (v.ended || !next(s)) {
            v.ended = 1;
            return 0;
        }
        return s;
    }

private:
    // The scale and the coefficients the header's predictor selects.
    void derive() {
        // Bits 4 to 6 pick one of eight coefficient pairs, the low four bits are a shift. 0x23
        // gives pair 2, coefs[4] and coefs[5], and scale 8.
        const uint32_t index = (predScale >> 4) & 7;
        scale = 1 << (predScale & 15);
        c1 = v.adpcm.coefs[index * 2];
        c2 = v.adpcm.coefs[index * 2 + 1];
    }

    _AXVPB& v;
    const AxMem2View& mem;
    uint32_t a;
    uint16_t predScale;
    int16_t yn1, yn2;
    int32_t scale = 1, c1 = 0, c2 = 0;
};

// Adds one frame of the voice onto left and right without clamping, so the caller zeroes the
// buffers first and clamps after the last voice.
void axMixVoice(_AXVPB& v, const AxMem2View& mem, int32_t* left, int32_t* right) {
    AxDecoder decoder(v, mem);
    // Interpolation needs two samples before the first output. AXSetVoiceAddr clears primed, so a
    // new address starts here again; a one-sample sound gets 0 as its second.
    if (!v.primed) {
        v.prev = decoder.pull();
        v.cur = v.ended ? 0 : decoder.pull();
        v.frac = 0;
        v.primed = 1;
    }
    // The product of two volumes is brought back by the shift of 30 below: 0x8000 * 0x8000 is gain
    // one, and with 0x4000 for one of them a sample of 1000 comes out as 500.
    const int64_t gainL = int64_t(v.mix.vL) * v.ve.currentVolume;
    const int64_t gainR = int64_t(v.mix.vR) * v.ve.currentVolume;
    // The resampler's state in locals for the frame (the mix buffers could
    // alias the voice's fields otherwise, and every sample would reload
    // them); written back after it.
    const bool linear = v.srcType == AX_SRC_TYPE_LINEAR;
    const uint32_t ratio = v.ratio;
    int32_t prev = v.prev, cur = v.cur;
    uint32_t frac = v.frac;
    for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i) {
        int32_t s = prev;
        // Other source types hold prev until the next step. Between 100 and 200 a frac of 0x8000
        // gives 150. The product is 64-bit because a difference of up to 65535 times frac passes
        // an int32.
        if (linear)
            s = prev + int32_t((int64_t(cur - prev) * frac) >> 16);
        left[i] += int32_t((s * gainL) >> 30);
        right[i] += int32_t((s * gainR) >> 30);
        frac += ratio;
        // One input sample per whole step. At ratio 0x18000 from 0, frac reaches 0x18000, one
        // step, leaving 0x8000; then 0x20000, two steps, leaving 0.
        while (frac >= 0x10000) {
            frac -= 0x10000;
            // Played out: further steps would only pull more zeros.
            if (v.ended && prev == 0 && cur == 0)
                break;
            prev = cur;
            cur = decoder.pull();
        }
    }
    decoder.store();
    v.prev = decltype(v.prev)(prev);
    v.cur = decltype(v.cur)(cur);
    v.frac = decltype(v.frac)(frac);
    // The voice stops once its last sample has been played out.
    if (v.ended && v.prev == 0 && v.cur == 0)
        v.state = AX_VOICE_STOP;
}

} // namespace

extern "C" {

// The voices live in the mixer, so the caller's memory is not used. Every voice is cleared, even
// beyond voiceCount, and earlier owners are not told.
void AXInitSpecifyMem(uint32_t voices, void* memory) {
    OSInterruptsOff g;
    AxMixer& m = axMixer();
    m.voiceCount = voices > uint32_t(AX_MAX_VOICES) ? uint32_t(AX_MAX_VOICES) : voices;
    for (_AXVPB& v : m.voices)
        axClearVoice(v);
    m.initialized = 1;
}

// Kept outside AxMixer because AXQuit calls AXHostReset, which would wipe the count.
static std::atomic<uint32_t> g_axQuits{0};

void AXQuit(void) {
    g_axQuits.fetch_add(1);
    AXHostReset();
}

AXFrameCallback AXRegisterCallback(AXFrameCallback callback) {
    OSInterruptsOff g;
    AXFrameCallback old = axMixer().callback;
    axMixer().callback = callback;
    return old;
}

void AXRegisterAuxACallback(AXAuxCallback callback, void* context) {
    axMixer().aux[0] = callback;
    axMixer().auxContext[0] = context;
}
void AXRegisterAuxBCallback(AXAuxCallback callback, void* context) {
    axMixer().aux[1] = callback;
    axMixer().auxContext[1] = context;
}
void AXRegisterAuxCCallback(AXAuxCallback callback, void* context) {
    axMixer().aux[2] = callback;
    axMixer().auxContext[2] = context;
}

void AXSetCompressor(uint32_t on) { axMixer().compressor = on; }

// Null before AXInitSpecifyMem, for a request at AX_PRIORITY_FREE, which would leave the voice
// looking free, and when no voice can be had.
AXVPB* AXAcquireVoice(uint32_t priority, AXVoiceCallback callback, void* context) {
    OSInterruptsOff g;
    AxMixer& m = axMixer();
    if (!m.initialized || priority == AX_PRIORITY_FREE)
        return nullptr;
    _AXVPB* chosen = nullptr;
    for (uint32_t i = 0; i < m.voiceCount && !chosen; ++i)
        if (m.voices[i].priority == AX_PRIORITY_FREE)
            chosen = &m.voices[i];
    if (!chosen) {
        // No free voice: the lowest priority strictly below the request loses its voice, the
        // lowest index on a tie. With 5, 3, 3 in use a request at 4 takes the second voice, and
        // one at 3 gets null.
        for (uint32_t i = 0; i < m.voiceCount; ++i)
            if (m.voices[i].priority < priority && (!chosen || m.voices[i].priority < chosen->priority))
                chosen = &m.voices[i];
        if (!chosen)
            return nullptr;
    }
    // Read before axClearVoice wipes them; a free voice has nobody to tell.
    const AXVoiceCallback oldCallback = chosen->priority != AX_PRIORITY_FREE ? chosen->callback : nullptr;
    void* const oldContext = chosen->context;
    // Handed over first, then the old owner is told.
    axClearVoice(*chosen);
    chosen->priority = priority;
    chosen->callback = callback;
    chosen->context = context;
    if (oldCallback) {
        // While this is set, AXFreeVoice on the same voice is only counted. An old owner that
        // frees it from its callback would otherwise free the new owner's voice.
        m.reacquiring = chosen;
        oldCallback(chosen, oldContext);
        m.reacquiring = nullptr;
    }
    return chosen;
}

// The owner's callback is not called.
void AXFreeVoice(AXVPB* voice) {
    if (!voice)
        return;
    OSInterruptsOff g;
    if (voice == axMixer().reacquiring) {
        ++axMixer().freedInReacquisition;
        return;
    }
    axClearVoice(*voice);
}

void AXSetVoiceState(AXVPB* voice, uint16_t state) {
    if (voice)
        voice->state = state;
}

uint16_t AXGetVoiceState(const AXVPB* voice) { return voice ? voice->state : 0; }

void AXSetVoiceType(AXVPB* voice, uint16_t type) {
    if (voice)
        voice->type = type;
}

// Restarts the resampler but leaves the decoder's history alone, so a new sound also needs
// AXSetVoiceAdpcm before the next frame is mixed.
void AXSetVoiceAddr(AXVPB* voice, const AXPBADDR* addr) {
    if (!voice || !addr)
        return;
    voice->addr = *addr;
    voice->primed = 0;
    voice->ended = 0;
}

void AXSetVoiceEndAddr(AXVPB* voice, uint32_t address) {
    if (voice)
        voice->addr.endAddress = address;
}

void AXSetVoiceLoopAddr(AXVPB* voice, uint32_t address) {
    if (voice)
        voice->addr.loopAddress = address;
}

// Clearing the flag lets a looping voice play on to its end address and stop; setting it after the
// last sample was decoded does not revive the voice.
void AXSetVoiceLoop(AXVPB* voice, uint16_t loop) {
    if (voice)
        voice->addr.loopFlag = loop;
}

// The nibble address of the next sample to decode, as of the last mixed frame. It runs ahead of
// what is heard, since prev and cur are already decoded.
uint32_t AXGetVoiceCurrentAddr(const AXVPB* voice) { return voice ? voice->addr.currentAddress : 0; }

void AXSetVoiceAdpcm(AXVPB* voice, const AXPBADPCM* adpcm) {
    if (voice && adpcm)
        voice->adpcm = *adpcm;
}

void AXGetVoiceAdpcm(const AXVPB* voice, AXPBADPCM* adpcm) {
    if (voice && adpcm)
        *adpcm = voice->adpcm;
}

void AXSetVoiceAdpcmLoop(AXVPB* voice, const AXPBADPCMLOOP* loop) {
    if (voice && loop)
        voice->loop = *loop;
}

void AXSetVoiceSrcType(AXVPB* voice, uint32_t type) {
    if (voice)
        voice->srcType = type;
}

void AXSetVoiceSrcRatio(AXVPB* voice, float ratio) {
    if (!voice)
        return;
    // Written so that NaN becomes 0 too. At 0 the voice never advances and holds its position.
    if (!(ratio > 0.f))
        ratio = 0.f;
    if (ratio > 4.f)
        ratio = 4.f;
    // Rounded to 16.16: 1.5 gives 98304, 0x18000. The limit of 4 keeps frac plus ratio far inside
    // 32 bits.
    voice->ratio = uint32_t(ratio * 65536.f + 0.5f);
}

float AXGetVoiceSrcRatio(const AXVPB* voice) { return voice ? float(voice->ratio) / 65536.f : 0.f; }

void AXSetVoiceMix(AXVPB* voice, const AXPBMIX* mix) {
    if (voice && mix)
        voice->mix = *mix;
}

void AXGetVoiceMix(const AXVPB* voice, AXPBMIX* mix) {
    if (voice && mix)
        *mix = voice->mix;
}

void AXSetVoiceVe(AXVPB* voice, const AXPBVE* ve) {
    if (voice && ve)
        voice->ve = *ve;
}

uint32_t AXGetVoiceCount(void) { return axMixer().voiceCount; }

// Runs one audio frame: frame callback, mix, output ring, levels and recording under the lock,
// then the remote speakers' samples after it is released, from the local buffers.
void AXHostTick(void) {
    AxMixer& m = axMixer();
    int32_t left[AX_FRAME_SAMPLES];
    int32_t right[AX_FRAME_SAMPLES];
    int16_t mixed[2 * AX_FRAME_SAMPLES];
    memset(left, 0, sizeof(left));
    memset(right, 0, sizeof(right));
    {
        OSInterruptsOff g;
        if (!m.initialized)
            return;
        ++m.frames;
        // Called before mixing, so what it changes on the voices is heard in this same frame.
        if (m.callback)
            m.callback();
        AxMem2View mem;
        mem.base = static_cast<const uint8_t*>(OSPhysicalToCached(0x10000000u));
        mem.end = static_cast<const uint8_t*>(OSGetMEM2ArenaHi());
        for (uint32_t i = 0; i < m.voiceCount; ++i) {
            _AXVPB& v = m.voices[i];
            if (v.priority != AX_PRIORITY_FREE && v.state == AX_VOICE_RUN)
                axMixVoice(v, mem, left, right);
        }
        for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i) {
            // Clamped only after all voices are summed, so 40000 from one and -20000 from another
            // come out as 20000, unclipped.
            mixed[2 * i] = axClamp16(left[i]);
            mixed[2 * i + 1] = axClamp16(right[i]);
            m.pushOutput(mixed[2 * i]);
            m.pushOutput(mixed[2 * i + 1]);
            for (const int32_t v : {left[i], right[i]}) {
                const int32_t magnitude = v < 0 ? -v : v;
                m.peak = magnitude > m.peak ? magnitude : m.peak;
                m.clipped += v < -32768 || v > 32767;
            }
            m.sumSquares += double(mixed[2 * i]) * mixed[2 * i] + double(mixed[2 * i + 1]) * mixed[2 * i + 1];
        }
        m.levelFrames += AX_FRAME_SAMPLES;
        axRecord(mixed, AX_FRAME_SAMPLES);
    }
    for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i) {
        // Thins the mix to 6000 samples a second: one passes each time the phase reaches
        // AX_SAMPLE_RATE, and the remainder carries into the next frame, so the average rate
        // holds.
        m.remotePhase += 6000;
        if (m.remotePhase < AX_SAMPLE_RATE)
            continue;
        m.remotePhase -= AX_SAMPLE_RATE;
        const int16_t mono = axClamp16((left[i] + right[i]) / 2);
        for (int32_t chan = 0; chan < 4; ++chan)
            AXHostRmtPush(chan, &mono, 1);
    }
}

// leftRight has to hold 2 * frames samples. Answers the frames given, fewer than asked when the
// ring runs short.
uint32_t AXHostTakeOutput(int16_t* leftRight, uint32_t frames) {
    OSInterruptsOff g;
    AxMixer& m = axMixer();
    uint32_t n = m.outputCount / 2;
    if (n > frames)
        n = frames;
    for (uint32_t i = 0; i < 2 * n; ++i)
        leftRight[i] = m.popOutput();
    return n;
}

uint32_t AXHostOutputAvailable(void) {
    OSInterruptsOff g;
    return axMixer().outputCount / 2;
}

// Runs whole frames and keeps the remainder: time worth 2.5 frames runs 2 and leaves 0.5 for the
// next call. At most 64 run per call, so 100 frames' worth runs 64 and drops the rest. Negative
// time and NaN add nothing.
void AXHostRunFor(double seconds) {
    const double frameSeconds = double(AX_FRAME_SAMPLES) / double(AX_SAMPLE_RATE);
    AxMixer& m = axMixer();
    m.pendingSeconds += seconds > 0.0 ? seconds : 0.0;
    for (uint32_t n = 0; m.pendingSeconds >= frameSeconds && n < 64; ++n) {
        AXHostTick();
        m.pendingSeconds -= frameSeconds;
    }
    if (m.pendingSeconds > frameSeconds)
        m.pendingSeconds = 0.0; // a long stall is not made up
}

void AXHostGetLevels(AXHostLevels* levels) {
    if (!levels)
        return;
    OSInterruptsOff g;
    const AxMixer& m = axMixer();
    levels->frames = m.levelFrames;
    levels->peak = m.peak;
    levels->clipped = m.clipped;
    // Each frame adds two squares, left and right, hence the 2; before the first frame the answer
    // is 0 rather than a division by zero.
    levels->rms = m.levelFrames ? sqrt(m.sumSquares / (2.0 * double(m.levelFrames))) : 0.0;
}

void AXHostResetLevels(void) {
    OSInterruptsOff g;
    AxMixer& m = axMixer();
    m.levelFrames = 0;
    m.peak = 0;
    m.clipped = 0;
    m.sumSquares = 0.0;
}

// A running recording is finished first, even when the new path then fails, and its own errors are
// not reported.
int AXHostStartRecording(const char* path, char* error, size_t errorSize) {
    OSInterruptsOff g;
    AXHostStopRecording(nullptr, 0);
    if (!path || !*path) {
        axError(error, errorSize, "no file named", EINVAL);
        return 0;
    }
    errno = 0;
    FILE* f = fopen(path, "wb");
    if (!f) {
        axError(error, errorSize, "cannot make the file", errno ? errno : EIO);
        return 0;
    }
    // Holds the place of the header until AXHostStopRecording writes it again with the real sizes.
    uint8_t header[AxWavHeaderSize];
    axWavHeader(header, 0);
    if (fwrite(header, 1, sizeof(header), f) != sizeof(header)) {
        // Saved first, because fclose may change errno.
        const int code = errno ? errno : EIO;
        fclose(f);
        axError(error, errorSize, "cannot write the file", code);
        return 0;
    }
    // Set only once the header is written, so axRecord appends right behind it.
    AxRecording& r = axRecording();
    r.file = f;
    r.frames = 0;
    r.failed = 0;
    return 1;
}

// Without a recording this succeeds. The file is closed and forgotten even after a failure, so
// that a new recording can start.
int AXHostStopRecording(char* error, size_t errorSize) {
    OSInterruptsOff g;
    AxRecording& r = axRecording();
    if (!r.file)
        return 1;
    int failed = r.failed;
    uint8_t header[AxWavHeaderSize];
    axWavHeader(header, r.frames);
    errno = 0;
    // After a failed write the header is left as it was; the first error is the one reported.
    if (!failed && (fseek(r.file, 0, SEEK_SET) != 0 || fwrite(header, 1, sizeof(header), r.file) != sizeof(header)))
        failed = errno ? errno : EIO;
    errno = 0;
    // Closing flushes buffered data, so a write error may show only here.
    if (fclose(r.file) != 0 && !failed)
        failed = errno ? errno : EIO;
    r.file = nullptr;
    r.failed = 0;
    if (failed) {
        axError(error, errorSize, "cannot write the file", failed);
        return 0;
    }
    return 1;
}

uint64_t AXHostRecordedFrames(void) {
    OSInterruptsOff g;
    return axRecording().file ? axRecording().frames : 0;
}

uint32_t AXHostVoicesInUse(void) {
    OSInterruptsOff g;
    uint32_t n = 0;
    for (const _AXVPB& v : axMixer().voices)
        n += v.priority != AX_PRIORITY_FREE;
    return n;
}

// Takes a voice from its owner as AXAcquireVoice would, with the owner told the same way. The
// voice then has no callback, and only a request above 31 can take it over.
AXVPB* AXHostTakeVoice(AXVPB* voice) {
    OSInterruptsOff g;
    AxMixer& m = axMixer();
    if (!voice || voice->priority == AX_PRIORITY_FREE)
        return nullptr;
    const AXVoiceCallback oldCallback = voice->callback;
    void* const oldContext = voice->context;
    axClearVoice(*voice);
    voice->priority = 31;
    if (oldCallback) {
        m.reacquiring = voice;
        oldCallback(voice, oldContext);
        m.reacquiring = nullptr;
    }
    return voice;
}

uint32_t AXHostFreedInReacquisition(void) {
    OSInterruptsOff g;
    return axMixer().freedInReacquisition;
}

int AXHostIsInitialized(void) { return axMixer().initialized; }
uint32_t AXHostGetCompressor(void) { return axMixer().compressor; }
uint32_t AXHostFrameCount(void) { return axMixer().frames; }
uint32_t AXHostQuitCount(void) { return g_axQuits.load(); }
void AXHostQuitReset(void) { g_axQuits.store(0); }
int AXHostHasFrameCallback(void) { return axMixer().callback != nullptr; }
int AXHostHasAuxCallback(int bus) { return bus >= 0 && bus < 3 && axMixer().aux[bus] != nullptr; }

// Owners of voices are not told, and AXHostTick does nothing until AXInitSpecifyMem runs again.
// Emptying the ring resets only its indices.
void AXHostReset(void) {
    OSInterruptsOff g;
    AxMixer& m = axMixer();
    for (_AXVPB& v : m.voices)
        axClearVoice(v);
    m.initialized = 0;
    m.voiceCount = 0;
    m.callback = nullptr;
    for (int i = 0; i < 3; ++i) {
        m.aux[i] = nullptr;
        m.auxContext[i] = nullptr;
    }
    m.compressor = 0;
    m.frames = 0;
    m.remotePhase = 0;
    m.reacquiring = nullptr;
    m.freedInReacquisition = 0;
    m.outputHead = 0;
    m.outputCount = 0;
    m.pendingSeconds = 0.0;
    m.levelFrames = 0;
    m.peak = 0;
    m.clipped = 0;
    m.sumSquares = 0.0;
    // Finishes a running recording so that its file gets its sizes; an error is dropped.
    AXHostStopRecording(nullptr, 0);
}

} // extern "C"
