#pragma once
// Sounds started on the music's beat. A sound registered to play at the next
// division stays silent (its start pending) until the playing music reaches
// the next multiple of that many ticks (24 ticks per beat; the tick index
// wraps at 96, so 96 is a 4-beat bar's start, 48 a half bar, 24 a beat, 12
// an eighth), and is then started inside the audio frame callback, exact to
// the audio frame. With no music playing a registration is refused and the
// caller plays the sound at once.
//
// Threads: the main thread registers through a ring of 96 records (written
// before its write index advances) that the audio callback drains into its
// waiting table; the table, the part and the last tick belong to the
// callback, except in resetMusicAndForceSyncPlays, which runs with the
// callback held off. The main thread reads the samples per tick (is music
// playing) and counts what it has queued, so that nothing it was promised is
// dropped.
#include <atomic>

#include "core/types.h"

namespace sorn {
class VoiceBase;
}

namespace ZOK {

class InstanceManager;
class MusicPart;

class MusicSyncPlay {
public:
    enum : u32 {
        RingCapacity = 96,
        TableCapacity = 95,
        TickWrap = 96,   // the tick index counts modulo this
        MaxDivision = 96 // a division beyond the wrap would never come
    };
    struct Record {
        sorn::VoiceBase* voice;
        u32 division;
    };

    // The ring is allocated here (sound engine memory, type 0); nothing is
    // allocated later.
    MusicSyncPlay();
    ~MusicSyncPlay();
    MusicSyncPlay(const MusicSyncPlay&) = delete;
    MusicSyncPlay& operator=(const MusicSyncPlay&) = delete;

    // Main thread. False for a null voice. Otherwise the voice takes the
    // volume (applied at once); then false when no music plays, when the
    // division is 0 or above 96 (it has no place on the grid), or when 95
    // sounds already wait (nothing more would fit). Otherwise the voice's
    // start is pending, it points back to this object, it is queued, and
    // true. On false the caller starts the voice itself.
    bool registerForPlayAtNextDivision(sorn::VoiceBase* voice, u32 division, f32 volume);
    // The playing voice of a handle of the voice pool (setVoicePool); false
    // when there is none.
    bool registerForPlayAtNextDivision(u32 handle, u32 division, f32 volume);
    void setVoicePool(const InstanceManager* pool) { m_pool = pool; }

    // Audio callback, every frame while music streams: the part playing and
    // the sample of it reached. Starts each waiting voice at the first tick
    // stepped through that its division divides; without a part or a tempo,
    // every waiting voice at once.
    void audioCallback(const MusicPart* part, u32 samplePosition);
    // Main thread, the callback held off (the music stops its voice): every
    // waiting or queued voice starts at once; no music plays from then on
    // until a part is reported again.
    void resetMusicAndForceSyncPlays();

    // The callback's state, for tests (callback held off or not running).
    f32 getSamplesPerTick() const { return m_samplesPerTick.load(std::memory_order_acquire); }
    u32 getLastTick() const { return m_lastTick; }
    u32 getWaitingCount() const { return m_waitingCount; }
    u32 getQueuedCount() const { return m_queued.load(std::memory_order_acquire); }
    const MusicPart* getCurrentPart() const { return m_currentPart; }

    // The last voice started on a division: the part, the tick it fell on
    // (from the part's start), that tick's sample, and the sample the
    // audio frame that started it had reached (at most a frame later).
    // Written by the callback, read on the main thread at any time.
    struct GridStart {
        const MusicPart* part = nullptr;
        u32 tick = 0;
        u32 tickSample = 0;
        u32 frameSample = 0;
    };
    // Voices started on a division so far.
    u32 getGridStartCount() const { return m_gridStarts.load(std::memory_order_acquire); }
    GridStart getLastGridStart() const;

private:
    void drainRing();
    // Clears what the voice holds for this object.
    void release(sorn::VoiceBase* voice);
    void recordGridStart(u32 tick, f32 perTick, u32 samplePosition);

    Record* m_ring; // RingCapacity records
    std::atomic<u32> m_ringRead{0};
    std::atomic<u32> m_ringWrite{0};
    Record m_waiting[TableCapacity];
    u32 m_waitingCount = 0;
    const MusicPart* m_currentPart = nullptr;
    std::atomic<f32> m_samplesPerTick{0.f};
    u32 m_lastTick = 0;
    // Registered and not started yet (ring and table).
    std::atomic<u32> m_queued{0};
    const InstanceManager* m_pool = nullptr;
    // The last grid start, under a sequence word: odd while the callback
    // writes it, so a reader that saw it change reads again.
    std::atomic<u32> m_gridSequence{0};
    std::atomic<u32> m_gridStarts{0};
    std::atomic<const MusicPart*> m_gridPart{nullptr};
    std::atomic<u32> m_gridTick{0};
    std::atomic<u32> m_gridTickSample{0};
    std::atomic<u32> m_gridFrameSample{0};
};

} // namespace ZOK
