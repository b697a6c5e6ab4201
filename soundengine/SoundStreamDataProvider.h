#pragma once
// Where a streamed voice takes its data: a provider hands out the bytes of
// its current source piece by piece and, near the source's end, prefetches
// the next source and switches to it. The Wii provider also gives the
// DSP-ADPCM headers of its current source (the music data provider derives
// from it).
//
// Main thread, except the headers, which the audio callback reads when a
// buffer of a new source starts playing.
#include <atomic>

#include "core/types.h"

namespace sorn {

struct DspAdpcmHeader;

class SoundStreamDataProvider {
public:
    enum SwitchState : u32 { SwitchPlaying = 1, SwitchPrefetched = 2, SwitchSwitched = 3 };
    enum : u64 {
        PrefetchSamples = 32000, // before the source's end: the next is prefetched
        SwitchSamples = 8000     // before the source's end: the next becomes current
    };

    virtual ~SoundStreamDataProvider() {}
    virtual void update(bool) {}
    // Copies up to `size` bytes of the current source; the bytes copied.
    virtual u64 pullData(void* dst, u64 size) = 0;
    virtual u64 getRemainingByteSize() = 0;
    virtual u64 getEntireByteSize() = 0;
    virtual u64 getEntireSampleSize() = 0;
    // The sample of the current source that the next pull starts at.
    virtual u64 getCurrentSamplePosition() = 0;
    // The object the current source belongs to (the music part).
    virtual const void* getCurrentUserObject() = 0;
    virtual void prefetchNextStream() = 0;
    virtual void setNextStreamNow() = 0;

    // At the playing position of the current source: prefetches the next
    // source once within PrefetchSamples of its end, and switches to it once
    // within SwitchSamples (true then).
    bool udpateAndChangeSourceWhenPossible(u64 position);
    void resetSwitchState() { m_switchState = SwitchPlaying; }
    u32 getSwitchState() const { return m_switchState; }
    u32 getChannelCount() const { return m_channelCount; }

protected:
    u32 m_switchState = SwitchPlaying;
    u32 m_channelCount = 1;
};

class WiiAdpcmSoundStreamDataProvider : public SoundStreamDataProvider {
public:
    // The current source's headers; null when it has none (the right one of
    // a mono source).
    virtual const DspAdpcmHeader* getDspadpcmL() = 0;
    virtual const DspAdpcmHeader* getDspadpcmR() = 0;
};

// The stream's buffers as the audio callback meets them: the main thread
// writes an Info when it submits a buffer, the callback reads it when the
// buffer starts playing. Single producer, single consumer; four records.
class StreamBufferInfo {
public:
    struct Info {
        u64 switchCount = 0; // the voice's part-switch count at submission
        u64 startSample = 0; // of the source
        const void* data = nullptr;
        u32 sampleCount = 0;
        const void* part = nullptr; // the provider's user object
        void* owner = nullptr;
        bool last = false; // the source had no bytes left after it
    };
    // Told the playing position inside the audio callback.
    class Listener {
    public:
        virtual ~Listener() {}
        virtual void updateStreamPosition(const void* part, u64 position) = 0;
    };
    enum : u32 { Count = 4 };

    // The record at the write index, to fill; publishWriteInfo advances the
    // index once it is filled (so the reader never sees half a record).
    Info& getNextWriteInfo() { return m_infos[m_write.load(std::memory_order_relaxed)]; }
    void publishWriteInfo() {
        m_write.store((m_write.load(std::memory_order_relaxed) + 1) % Count, std::memory_order_release);
    }
    // A record was written and not read yet.
    bool hasReadInfo() const {
        return m_read.load(std::memory_order_relaxed) != m_write.load(std::memory_order_acquire);
    }
    // The record at the read index; the index advances.
    const Info& getNextReadInfo() {
        const u32 at = m_read.load(std::memory_order_relaxed);
        m_read.store((at + 1) % Count, std::memory_order_release);
        return m_infos[at];
    }
    // Both indexes back to 0 (the callback held off).
    void reinit() {
        m_read.store(0, std::memory_order_relaxed);
        m_write.store(0, std::memory_order_release);
    }

    void setListener(Listener* listener) { m_listener = listener; }
    Listener* getListener() const { return m_listener; }

private:
    Info m_infos[Count];
    std::atomic<u32> m_read{0};
    std::atomic<u32> m_write{0};
    Listener* m_listener = nullptr;
};

} // namespace sorn
