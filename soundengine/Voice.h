#pragma once
// Voices: one playing sound on the audio hardware. Main-thread operations
// post numbered commands into the audio-callback ring; the commands run
// inside the frame callback, the only code that touches the hardware
// voices. A buffer sound plays DSP-ADPCM sample blocks already in memory.
//
// A sound's format: the "fmt " body, and per channel the DSP-ADPCM header
// ("dspL"/"dspR", big-endian, read field by field) and the sample data
// ("datL"/"datR", a 32-byte aligned MEM2 block).
#include <sdk/ax/ax.h>

#include <atomic>

#include "core/types.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/Routing.h"

namespace sorn {

class FormatNative {
public:
    struct Channel {
        const void* header = nullptr;
        u32 headerSize = 0;
        const void* data = nullptr;
        u32 dataSize = 0;
    };

    void setFormatHeader(const void* fmt, u32 size) {
        m_fmt = fmt;
        m_fmtSize = size;
    }
    // Sizes are those of the chunks; a voice checks the header's addresses
    // against the data before it plays.
    void setDataL(const void* adpcmHeader, const void* data, u32 headerSize = 0, u32 dataSize = 0);
    void setDataR(const void* adpcmHeader, const void* data, u32 headerSize = 0, u32 dataSize = 0);
    const void* getFormatHeader() const { return m_fmt; }
    u32 getFormatHeaderSize() const { return m_fmtSize; }
    const Channel& getLeft() const { return m_left; }
    const Channel& getRight() const { return m_right; }

protected:
    const void* m_fmt = nullptr;
    u32 m_fmtSize = 0;
    Channel m_left;
    Channel m_right;
};

class Format : public FormatNative {
public:
    // The first flag is not read by the voices; the second loops the sound.
    Format(bool first, bool loop) : m_first(first), m_loop(loop) {}
    virtual ~Format() {}
    bool isLooping() const { return m_loop; }
    bool getFirstFlag() const { return m_first; }

private:
    bool m_first;
    bool m_loop;
};

// The DSP-ADPCM header of one channel, decoded from its big-endian bytes.
struct DspAdpcmHeader {
    enum : u32 { Size = 74 }; // bytes read; a file may pad it
    u32 sampleCount;
    u32 nibbleCount;
    u32 sampleRate;
    u16 loopFlag;
    u16 format;
    u32 loopStart;
    u32 endAddress;
    u32 currentAddress;
    i16 coefs[16];
    u16 gain;
    u16 predScale;
    i16 yn1;
    i16 yn2;
    u16 loopPredScale;
    i16 loopYn1;
    i16 loopYn2;

    // False when fewer than Size bytes are given.
    bool read(const void* bytes, u32 size);
    // Size bytes, big-endian.
    void write(u8* out) const;
};

class VoiceBase : public RoutingChild, public AudioCallbackCommandObject {
public:
    virtual void destroyVoice() = 0;
    virtual void start() = 0;
    virtual void startFromAudioCallback() { start(); }
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPlaying() const = 0;
    virtual void setPitch(float pitch) = 0;
    virtual void setPan(float pan) = 0;

    // A start asked for and not yet made: by start (until the audio callback
    // runs its command) or by a sync player that holds the voice until a
    // division of the music (the voice then points back to it). A voice
    // whose start is pending counts as playing.
    bool isStartPending() const { return m_startPending.load(std::memory_order_acquire); }
    void setStartPending(bool pending) { m_startPending.store(pending, std::memory_order_release); }
    void* getSyncOwner() const { return m_syncOwner; }
    void setSyncOwner(void* owner) { m_syncOwner = owner; }

protected:
    // Set by start on the main thread, cleared inside the audio callback.
    std::atomic<bool> m_startPending{false};
    void* m_syncOwner = nullptr;
};

class VoiceNative : public VoiceBase {
public:
    enum : u32 {
        CmdCreate = 1001,
        CmdDestroy = 1002,
        CmdStart = 1003,
        CmdStop = 1004,
        CmdPause = 1005,
        CmdResume = 1006,
        CmdSetVolumes = 1007,
        CmdSetPitch = 1008
    };

    VoiceNative();
    ~VoiceNative() override;

    void internalSetDecibelVolume(float dB) override;
    void destroyVoice() override;
    void start() override;
    void startFromAudioCallback() override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isPlaying() const override;
    void setPitch(float pitch) override;
    void setPan(float pan) override;
    virtual bool createVoice(const Format* format) = 0;
    void processCommand(u32 command, void** args) override;
    virtual void voiceIsReacquiredByAX() = 0;

    // Posts the creation of one or two hardware voices.
    void createVoice(bool mono, bool highPriority);

    // The output is mono (the engine initializer's flag, from the console's
    // sound mode); stereo without an engine initializer.
    static bool isMonoOutput();

    // Inside the callback (the disc-error table).
    bool hasHardwareVoice() const { return m_left != nullptr; }
    bool isHardwareRunning() const;
    void startHardware();
    void stopHardware();
    void setPlayingFlag(bool playing) { m_playing.store(playing, std::memory_order_release); }

    // Only with the callback held off (AudioCallbackDisabler): forgets the
    // voice's pending commands and gives its hardware voices back at once.
    void releaseNow();
    // start() was called since the voice was created.
    bool wasStarted() const { return m_everStarted; }

    bool isCreated() const { return m_created; }
    u32 getChannelCount() const { return m_channels; }
    float getLinearVolume() const { return m_linearVolume; }
    float getPitch() const { return m_pitch; }
    float getPan() const { return m_pan; }
    AXVPB* getLeftVoice() const { return m_left; }
    AXVPB* getRightVoice() const { return m_right; }

    // Streamed voices keep their data provider and current buffer here;
    // null for a buffer sound. Cleared by the adapter's stop.
    bool hasStreamingState() const { return m_streamProvider || m_streamBuffer; }
    void setStreamingState(void* provider, void* buffer) {
        m_streamProvider = provider;
        m_streamBuffer = buffer;
    }
    void clearStreamingState() { setStreamingState(nullptr, nullptr); }

protected:
    // The mixer took `taken` for a voice of higher priority: only its
    // partner is freed (the taken one is its new owner's now).
    static void onReacquired(AXVPB* taken, void* context);
    void freeHardware();

    u32 m_sampleRate = 32000;
    i32 m_lastVolume = -1;
    i32 m_lastPitch = -1;
    i32 m_lastPan = -1;
    // Written inside the audio callback, read by the main thread.
    std::atomic<bool> m_playing{false};
    AXVPB* m_left = nullptr;
    AXVPB* m_right = nullptr;
    u32 m_channels = 1;
    float m_linearVolume = 1.f;
    float m_pitch = 1.f;
    float m_pan = 0.f;
    i32 m_pauseCount = 0;
    std::atomic<i32> m_pausedInCallback{0};
    bool m_created = false;
    bool m_started = false;
    bool m_everStarted = false;
    void* m_streamProvider = nullptr;
    void* m_streamBuffer = nullptr;
};

class BufferSoundNative : public VoiceNative {
public:
    enum : u32 { CmdPrepareAdpcm = 2001 };
    using VoiceNative::createVoice;

    // False without a left header and data, or when a header does not fit
    // its data (addresses past the block, a short header, a block outside
    // MEM2). Stereo when the right header and data are both there.
    bool createVoice(const Format* format) override;
    void processCommand(u32 command, void** args) override;
    void voiceIsReacquiredByAX() override;

private:
    struct ChannelSetup {
        DspAdpcmHeader header;
        u32 dataPhysical = 0;
    };
    static bool prepareChannel(const FormatNative::Channel& channel, ChannelSetup& out);
    void programVoice(AXVPB* voice, const ChannelSetup& setup, bool loop);

    ChannelSetup m_setup[2];
};

} // namespace sorn
