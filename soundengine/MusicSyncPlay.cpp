#include "soundengine/MusicSyncPlay.h"

#include "core/Assert.h"
#include "engine/sound/MusicPart.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/SornMemory.h"
#include "soundengine/Voice.h"

namespace ZOK {

MusicSyncPlay::MusicSyncPlay()
    : m_ring(static_cast<Record*>(sorn::Memory::malloc(sizeof(Record) * RingCapacity, sorn::Memory::TypeObject))) {
    ZOK_ASSERT_MSG(m_ring, "no memory for the sync player's ring");
}

MusicSyncPlay::~MusicSyncPlay() {
    if (m_ring)
        sorn::Memory::free(m_ring);
}

bool MusicSyncPlay::registerForPlayAtNextDivision(sorn::VoiceBase* voice, u32 division, f32 volume) {
    if (!voice)
        return false;
    voice->setLinearVolume(volume);
    voice->updateVolume(true);
    if (!(m_samplesPerTick.load(std::memory_order_acquire) > 0.f))
        return false;
    // A division of 0 would reach a modulo in the callback; one above the
    // wrap never divides a tick.
    if (division == 0 || division > MaxDivision || !m_ring)
        return false;
    // The table holds 95: the ring (of 96, so 95 at once) never fills
    // either.
    if (m_queued.load(std::memory_order_acquire) >= TableCapacity)
        return false;
    const u32 at = m_ringWrite.load(std::memory_order_relaxed);
    const u32 next = (at + 1) % RingCapacity;
    if (next == m_ringRead.load(std::memory_order_acquire))
        return false;
    voice->setStartPending(true);
    voice->setSyncOwner(this);
    m_ring[at] = {voice, division};
    m_queued.fetch_add(1, std::memory_order_acq_rel);
    m_ringWrite.store(next, std::memory_order_release);
    return true;
}

bool MusicSyncPlay::registerForPlayAtNextDivision(u32 handle, u32 division, f32 volume) {
    if (!m_pool)
        return false;
    const i32 index = m_pool->findVoiceIndex(handle);
    if (index < 0 || u32(index) >= m_pool->getVoiceCount())
        return false;
    return registerForPlayAtNextDivision(m_pool->getVoiceAt(u32(index)), division, volume);
}

void MusicSyncPlay::release(sorn::VoiceBase* voice) {
    voice->setStartPending(false);
    voice->setSyncOwner(nullptr);
    m_queued.fetch_sub(1, std::memory_order_acq_rel);
}

void MusicSyncPlay::recordGridStart(u32 tick, f32 perTick, u32 samplePosition) {
    // The tick counted from the part's start: the grid's index wraps at 96,
    // the frame's position does not.
    const u32 frameTick = u32(f32(samplePosition) / perTick);
    const u32 behind = (frameTick % TickWrap + TickWrap - tick) % TickWrap;
    const u32 fromStart = frameTick >= behind ? frameTick - behind : tick;
    m_gridSequence.fetch_add(1, std::memory_order_acq_rel);
    m_gridPart.store(m_currentPart, std::memory_order_relaxed);
    m_gridTick.store(fromStart, std::memory_order_relaxed);
    m_gridTickSample.store(u32(f64(fromStart) * f64(perTick) + 0.5), std::memory_order_relaxed);
    m_gridFrameSample.store(samplePosition, std::memory_order_relaxed);
    m_gridSequence.fetch_add(1, std::memory_order_acq_rel);
    m_gridStarts.fetch_add(1, std::memory_order_acq_rel);
}

MusicSyncPlay::GridStart MusicSyncPlay::getLastGridStart() const {
    GridStart g;
    for (;;) {
        const u32 before = m_gridSequence.load(std::memory_order_acquire);
        g.part = m_gridPart.load(std::memory_order_relaxed);
        g.tick = m_gridTick.load(std::memory_order_relaxed);
        g.tickSample = m_gridTickSample.load(std::memory_order_relaxed);
        g.frameSample = m_gridFrameSample.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1) == 0 && m_gridSequence.load(std::memory_order_relaxed) == before)
            return g;
    }
}

void MusicSyncPlay::drainRing() {
    if (!m_ring)
        return;
    u32 read = m_ringRead.load(std::memory_order_relaxed);
    const u32 write = m_ringWrite.load(std::memory_order_acquire);
    // Registration keeps ring and table together under the table's size.
    while (read != write && m_waitingCount < TableCapacity) {
        m_waiting[m_waitingCount++] = m_ring[read];
        read = (read + 1) % RingCapacity;
    }
    m_ringRead.store(read, std::memory_order_release);
}

void MusicSyncPlay::audioCallback(const MusicPart* part, u32 samplePosition) {
    if (part != m_currentPart) {
        m_currentPart = part;
        f32 perTick = 0.f;
        if (part) {
            const MusicPart_Template& t = part->getTemplate();
            // Either count at 0 means no tempo.
            const u64 ticks = t.getSizeInTicks();
            if (ticks)
                perTick = f32(part->getSamplesPerChannel()) / f32(ticks);
        }
        m_samplesPerTick.store(perTick, std::memory_order_release);
    }
    drainRing();
    const f32 perTick = m_samplesPerTick.load(std::memory_order_relaxed);
    if (m_currentPart && perTick > 0.f) {
        const u32 t = u32(f32(samplePosition) / perTick) % TickWrap;
        if (t == m_lastTick)
            return;
        // The grid moves on while nothing waits: a sound registered later
        // waits for the next division after its registration.
        if (m_waitingCount == 0) {
            m_lastTick = t;
            return;
        }
        while (m_lastTick != t) {
            m_lastTick = (m_lastTick + 1) % TickWrap;
            for (u32 i = 0; i < m_waitingCount;) {
                if (m_lastTick % m_waiting[i].division != 0) {
                    ++i;
                    continue;
                }
                // Started before it is released: the main thread must not
                // see it neither pending nor playing.
                sorn::VoiceBase* voice = m_waiting[i].voice;
                voice->startFromAudioCallback();
                recordGridStart(m_lastTick, perTick, samplePosition);
                release(voice);
                m_waiting[i] = m_waiting[--m_waitingCount];
            }
        }
        return;
    }
    // No part or no tempo: nothing to wait for. Inside the callback the
    // voices start directly (the command ring is the main thread's).
    for (u32 i = 0; i < m_waitingCount; ++i) {
        m_waiting[i].voice->startFromAudioCallback();
        release(m_waiting[i].voice);
    }
    m_waitingCount = 0;
}

void MusicSyncPlay::resetMusicAndForceSyncPlays() {
    // The callback is held off: its side of the ring is ours.
    drainRing();
    // Released first: start() marks its own start as pending until the
    // callback runs it.
    for (u32 i = 0; i < m_waitingCount; ++i) {
        release(m_waiting[i].voice);
        m_waiting[i].voice->start();
    }
    m_waitingCount = 0;
    m_samplesPerTick.store(0.f, std::memory_order_release);
    m_currentPart = nullptr;
}

} // namespace ZOK
