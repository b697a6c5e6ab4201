/*
 * Hands out pooled voices under numeric handles and takes them back. createSource moves a voice
 * index from the free ring to the playing list and enters its handle in the lookup table; update
 * and destroySource undo all three steps together. An index is therefore either in the ring or in
 * one playing entry, which keeps the table at most half full, so that its probes reach an empty
 * slot.
 */
#include "soundengine/InstanceManager.h"

#include "core/container/SafeArray.h"
#include "core/memory/Memory.h"
#include "engine/sound/SoundAdapter.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/Voice.h"

namespace ZOK {

InstanceManager::InstanceManager(u32 instanceCount)
    : m_voices(), m_handles(), m_free(), m_freeHead(0), m_freeCount(0), m_lookup(), m_nextHandle(1) {
    m_voices.reserve(instanceCount);
    // One entry even for an empty pool, since the ring positions are taken modulo this size.
    m_free.resize(instanceCount ? instanceCount : 1);
    for (u32 i = 0; i < instanceCount; ++i) {
        m_voices.push_back(new (MemoryId::mId_SoundManager) sorn::BufferSoundNative());
        pushFree(i);
    }
    m_handles.reserve(instanceCount);
    u32 size = 4;
    // Ten voices give 4, 8, 16, then 32 slots. A power of two lets a mask stand in for the modulo.
    while (size < 2 * instanceCount)
        size *= 2;
    m_lookup.resize(size, LookupSlot{InvalidHandle, 0});
}

InstanceManager::~InstanceManager() {
    // Each voice gives its hardware back and its pending commands are
    // dropped as it goes.
    for (sorn::BufferSoundNative* v : m_voices)
        delete v;
    m_voices.clear();
    m_handles.clear();
}

void InstanceManager::pushFree(u32 index) {
    if (m_freeCount >= m_free.size())
        return;
    m_free[(m_freeHead + m_freeCount) % u32(m_free.size())] = index;
    ++m_freeCount;
}

u32 InstanceManager::findSlot(u32 handle) const {
    const u32 mask = u32(m_lookup.size()) - 1;
    for (u32 i = handle & mask, n = 0; n < m_lookup.size(); i = (i + 1) & mask, ++n) {
        if (m_lookup[i].handle == handle)
            return i;
        if (m_lookup[i].handle == InvalidHandle)
            break;
    }
    return u32(m_lookup.size());
}

void InstanceManager::insertLookup(u32 handle, u32 voiceIndex) {
    const u32 mask = u32(m_lookup.size()) - 1;
    u32 i = handle & mask;
    // Ends because at least half the slots are empty.
    while (m_lookup[i].handle != InvalidHandle)
        i = (i + 1) & mask;
    m_lookup[i] = {handle, voiceIndex};
}

void InstanceManager::eraseLookup(u32 handle) {
    const u32 mask = u32(m_lookup.size()) - 1;
    u32 hole = findSlot(handle);
    if (hole >= m_lookup.size())
        return;
    m_lookup[hole].handle = InvalidHandle;
    // Backward shift: later entries of the same run move into the hole when
    // their home slot does not lie between the hole and themselves.
    for (u32 j = (hole + 1) & mask; m_lookup[j].handle != InvalidHandle; j = (j + 1) & mask) {
        const u32 home = m_lookup[j].handle & mask;
        // The first form is for a run that has not wrapped. With 8 slots, a hole at 6 and an entry
        // at 0, home 7 stays, as its probe starts past the hole; home 6 moves, or a search would
        // stop at the hole and miss it.
        const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (between)
            continue;
        m_lookup[hole] = m_lookup[j];
        m_lookup[j].handle = InvalidHandle;
        hole = j;
    }
}

u32 InstanceManager::takeHandle() {
    for (;;) {
        const u32 h = m_nextHandle;
        m_nextHandle = h >= LastHandle ? 1 : h + 1;
        if (findSlot(h) >= m_lookup.size())
            return h;
    }
}

u32 InstanceManager::createSource(const sorn::Format* format, const StringID& bus) {
    if (!format || m_freeCount == 0)
        return InvalidHandle;
    const u32 index = m_free[m_freeHead];
    sorn::BufferSoundNative* voice = m_voices[index];
    // The head moves only after this succeeds, so a format that cannot play leaves the voice next
    // in line.
    if (!voice->createVoice(format))
        return InvalidHandle;
    m_freeHead = (m_freeHead + 1) % u32(m_free.size());
    --m_freeCount;
    SoftwareBus* group = nullptr;
    // The sound engine's tests play voices without the sound adapter (no bus then).
    if (SoundAdapter* adapter = SoundAdapter::instance())
        group = adapter->getBus(bus);
    voice->setRoutingGroup(group);
    const u32 handle = takeHandle();
    // Without a bus the flag is 1, so the source is listed among those that pause with the game.
    m_handles.push_back({handle, i32(index), group ? u32(group->pausesWithGame()) : 1u});
    insertLookup(handle, index);
    return handle;
}

void InstanceManager::releaseEntry(u32 position) {
    const HandleEntry e = m_handles[position];
    if (sorn::VoiceNative* voice = getVoiceAt(u32(e.voiceIndex)))
        voice->destroyVoice();
    eraseLookup(e.handle);
    pushFree(u32(e.voiceIndex));
    m_handles.erase(m_handles.begin() + position);
}

void InstanceManager::update() {
    u32 kept = 0;
    for (u32 i = 0; i < m_handles.size(); ++i) {
        const HandleEntry e = m_handles[i];
        sorn::VoiceNative* voice = getVoiceAt(u32(e.voiceIndex));
        if (voice) {
            voice->updateVolume(false);
            if (voice->isPlaying()) {
                // Entries that stay are packed towards the front in order. kept never passes i, so
                // no unread entry is overwritten.
                m_handles[kept++] = e;
                continue;
            }
            voice->destroyVoice();
        }
        eraseLookup(e.handle);
        pushFree(u32(e.voiceIndex));
    }
    m_handles.resize(kept);
}

void InstanceManager::getPauseSensitivePlayingVoices(SafeArray<u32>& out) const {
    for (const HandleEntry& e : m_handles)
        if (e.pauseFlag)
            out.push_back(e.handle);
}

i32 InstanceManager::findVoiceIndex(u32 handle) const {
    // Empty slots hold this same value, so the search would match one and return its leftover
    // index.
    if (handle == InvalidHandle)
        return -1;
    const u32 slot = findSlot(handle);
    return slot < m_lookup.size() ? i32(m_lookup[slot].voiceIndex) : -1;
}

sorn::VoiceNative* InstanceManager::getVoiceAt(u32 index) const {
    return index < m_voices.size() ? m_voices[index] : nullptr;
}

sorn::VoiceNative* InstanceManager::getVoice(u32 handle) const {
    const i32 index = findVoiceIndex(handle);
    return index >= 0 ? getVoiceAt(u32(index)) : nullptr;
}

void InstanceManager::destroySource(u32 handle) {
    // The table rules out unknown handles before the list is walked.
    if (findVoiceIndex(handle) < 0)
        return;
    for (u32 i = 0; i < m_handles.size(); ++i)
        if (m_handles[i].handle == handle) {
            releaseEntry(i);
            return;
        }
}

} // namespace ZOK
