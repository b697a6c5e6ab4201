#pragma once
// Streamed voices: DSP-ADPCM data pulled from a data provider into two
// alternating buffers while the voice plays. The hardware voice plays one
// buffer and loops into the other; inside the audio frame callback the voice
// follows the playing address, and when the other buffer starts playing it
// programs that buffer's end, marks the finished one for refill and reports
// the playing position to the listener. On the main thread update() refills
// the marked buffer from the provider and, at the end of a source, lets the
// provider switch to the next one (the new source's coefficients are set
// when its first buffer starts playing).
//
// Channel modes: 1, one channel in two left buffers; 2, stereo pulled
// interleaved by 8-byte frames into one buffer and split into a left and a
// right buffer (bytes 0-7 of each 16 to the left, 8-15 to the right).
//
// Threads: the main thread runs every call but postCallback and the
// commands; the refill flags, stopping, the buffer playing in the callback
// and the playing position are shared with the callback (atomics).
#include <atomic>

#include "core/types.h"
#include "soundengine/MemoryBlock.h"
#include "soundengine/SoundStreamDataProvider.h"
#include "soundengine/Voice.h"

namespace sorn {

class StreamSoundNative : public VoiceNative, public AudioCallbackManager::PostCallback {
public:
    enum State : u32 { StateRunning = 0, StateWaiting = 1, StatePausedWaiting = 2 };
    enum ChannelMode : u32 { ModeMono = 1, ModeInterleaved = 2 };
    struct Buffer {
        MemoryBlock block;
        u64 filled = 0; // bytes
    };

    // Registers the voice as a post callback of the audio callback.
    explicit StreamSoundNative(u32 channelMode);
    // Unregisters it, frees the buffers.
    ~StreamSoundNative() override;

    // Two buffers of `size` bytes per channel (mode 2: and two interleaved
    // ones of twice that), 32-byte aligned MEM2 blocks; false when one
    // cannot be had (none is kept then).
    virtual bool allocateBuffers(u64 size);
    virtual void freeBuffers();
    virtual bool isStopping() const = 0;
    void postCallback() override = 0;

    // Resets the playing position; starts the voice only when it runs
    // (a waiting stream starts in its update once data came).
    void start() override;
    void pause() override;
    void resume() override;
    bool isPlaying() const override;
    void destroyVoice() override;

    u32 getState() const { return m_state; }
    u32 getChannelMode() const { return m_channelMode; }
    u64 getBufferSize() const { return m_bufferSize; }
    // The sample of the source playing, as the callback last saw it.
    u64 getPlayingSamplePosition() const { return m_playingPosition.load(std::memory_order_acquire); }
    StreamBufferInfo& getBufferInfo() { return m_bufferInfo; }
    // The buffer whose samples the voice plays (mode 1 and 2: the left one).
    const Buffer& getLeftBuffer(u32 i) const { return m_leftBuffers[i & 1]; }
    const Buffer& getRightBuffer(u32 i) const { return m_rightBuffers[i & 1]; }

protected:
    StreamBufferInfo m_bufferInfo;
    StreamBufferInfo::Info m_readInfo; // the info of the buffer playing (callback)
    Buffer m_interleavedBuffers[2];
    Buffer m_leftBuffers[2];
    Buffer m_rightBuffers[2];
    u64 m_bufferSize = 0; // both channels
    std::atomic<u64> m_playingPosition{0};
    u64 m_lastSeenPosition = 0;
    u32 m_channelMode;
    u32 m_state = StateRunning;
};

class ADPCMStreamSoundNative : public StreamSoundNative {
public:
    enum : u32 {
        CmdSetBufferAddresses = 3001,
        CmdSetLoopAddressOnBuffer = 3002,
        CmdSetVoiceAdpcm = 3003,
        CmdEmptySecondRead = 3004
    };
    using VoiceNative::createVoice;

    explicit ADPCMStreamSoundNative(u32 channelMode) : StreamSoundNative(channelMode) {}

    // Channel count and sample rate from the "fmt " body (checked against
    // its size); false without one, for a rate outside 1..96000 Hz, or for a
    // channel count other than the voice's mode gives.
    bool createVoice(const Format* format) override;
    void processCommand(u32 command, void** args) override;
    void voiceIsReacquiredByAX() override;
    void stop() override;
    bool isStopping() const override { return m_stopping.load(std::memory_order_acquire); }
    void postCallback() override;

    // Takes the provider and fills the first buffer when it has data (the
    // stream runs then); otherwise the stream waits for data (state 1).
    virtual void prepare(WiiAdpcmSoundStreamDataProvider* provider);
    // Every frame: starts a waiting stream once data comes, refills the
    // buffer that finished, switches sources at their end.
    virtual void update();
    virtual bool isStopped() const { return !isPlaying(); }

    u64 getPartSwitchCount() const { return m_switchCount; }
    // Buffers that started playing with nothing new submitted, and buffers
    // that played again (the data came too late).
    u32 getUnderrunCount() const { return m_underruns.load(std::memory_order_acquire); }
    bool needsRefill(u32 i) const { return m_refill[i & 1].load(std::memory_order_acquire); }
    u32 getCurrentBuffer() const { return m_currentBuffer; }

    // Nibble addresses of buffer i's first sample and of its last of n.
    u32 firstSampleAddress(u32 i, bool right = false) const;
    u32 lastSampleAddress(u32 i, u32 samples, bool right = false) const;

private:
    bool pullDataToBuffer(u32 i);
    void submitData(u32 i, bool last, u64 startSample, bool setLoop);
    void createWithData(u32 i, bool last, u64 startSample);
    // Command 3003's work: streaming voices with the current source's
    // coefficients and, withHistory, its predictor state (else the voice's
    // own goes on).
    void setVoiceAdpcm(bool withHistory);
    // The current source's header of channel 0 or 1 (the left one for a
    // source without a right), or null.
    const DspAdpcmHeader* channelHeader(u32 channel) const;
    void markRefill(u32 i, bool on) { m_refill[i & 1].store(on, std::memory_order_release); }

    WiiAdpcmSoundStreamDataProvider* m_provider = nullptr;
    u32 m_currentBuffer = 0;              // the next to fill (main thread)
    std::atomic<u32> m_callbackBuffer{0}; // the buffer playing (callback)
    u64 m_callbackOffset = 0;             // samples reached in it (callback)
    bool m_replaying = false;             // the playing buffer wrapped (callback)
    std::atomic<bool> m_refill[2] = {false, false};
    std::atomic<bool> m_stopping{false};
    std::atomic<u32> m_underruns{0};
    u64 m_switchCount = 0;
};

} // namespace sorn
