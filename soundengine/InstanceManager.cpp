#include "soundengine/InstanceManager.h"

#include "core/container/SafeArray.h"
#include "core/memory/Memory.h"
#include "engine/adapters/SoundAdapter.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/Voice.h"

namespace ZOK {

InstanceManager::InstanceManager(u32 instanceCount) : m_voices(), m_handles(), m_nextHandle(1) {
    m_voices.reserve(instanceCount);
    for (u32 i = 0; i < instanceCount; ++i)
        m_voices.push_back(new (MemoryId::mId_SoundManager) sorn::BufferSoundNative());
    m_handles.reserve(instanceCount);
}

InstanceManager::~InstanceManager() {
    // Each voice gives its hardware back and its pending commands are
    // dropped as it goes.
    for (sorn::BufferSoundNative* v : m_voices)
        delete v;
    m_voices.clear();
    m_handles.clear();
}

bool InstanceManager::isHandleUsed(u32 handle) const {
    for (const HandleEntry& e : m_handles)
        if (e.handle == handle)
            return true;
    return false;
}

bool InstanceManager::isVoiceUsed(i32 index) const {
    for (const HandleEntry& e : m_handles)
        if (e.voiceIndex == index)
            return true;
    return false;
}

u32 InstanceManager::takeHandle() {
    for (;;) {
        const u32 h = m_nextHandle;
        m_nextHandle = h >= LastHandle ? 1 : h + 1;
        if (!isHandleUsed(h))
            return h;
    }
}

u32 InstanceManager::createSource(const sorn::Format* format, const StringID& bus) {
    if (!format)
        return InvalidHandle;
    i32 index = -1;
    for (u32 i = 0; i < m_voices.size() && index < 0; ++i)
        if (!isVoiceUsed(i32(i)))
            index = i32(i);
    if (index < 0)
        return InvalidHandle;
    sorn::BufferSoundNative* voice = m_voices[u32(index)];
    if (!voice->createVoice(format))
        return InvalidHandle;
    SoftwareBus* group = nullptr;
    // The sound engine's tests play voices without the sound adapter (no bus then).
    if (SoundAdapter* adapter = SoundAdapter::instance())
        group = adapter->getBus(bus);
    voice->setRoutingGroup(group);
    const u32 handle = takeHandle();
    m_handles.push_back({handle, index, group ? u32(group->pausesWithGame()) : 1u});
    return handle;
}

void InstanceManager::update() {
    for (u32 i = 0; i < m_handles.size();) {
        sorn::VoiceNative* voice = getVoiceAt(u32(m_handles[i].voiceIndex));
        if (!voice) {
            m_handles.erase(m_handles.begin() + i);
            continue;
        }
        voice->updateVolume(false);
        if (voice->wasStarted() && !voice->isPlaying()) {
            voice->destroyVoice();
            m_handles.erase(m_handles.begin() + i);
            continue;
        }
        ++i;
    }
}

void InstanceManager::getPauseSensitivePlayingVoices(SafeArray<u32>& out) const {
    for (const HandleEntry& e : m_handles)
        if (e.pauseFlag)
            out.push_back(e.handle);
}

i32 InstanceManager::findVoiceIndex(u32 handle) const {
    for (const HandleEntry& e : m_handles)
        if (e.handle == handle)
            return e.voiceIndex;
    return -1;
}

sorn::VoiceNative* InstanceManager::getVoiceAt(u32 index) const {
    return index < m_voices.size() ? m_voices[index] : nullptr;
}

sorn::VoiceNative* InstanceManager::getVoice(u32 handle) const {
    const i32 index = findVoiceIndex(handle);
    return index >= 0 ? getVoiceAt(u32(index)) : nullptr;
}

void InstanceManager::destroySource(u32 handle) {
    for (u32 i = 0; i < m_handles.size(); ++i)
        if (m_handles[i].handle == handle) {
            if (sorn::VoiceNative* voice = getVoiceAt(u32(m_handles[i].voiceIndex)))
                voice->destroyVoice();
            m_handles.erase(m_handles.begin() + i);
            return;
        }
}

} // namespace ZOK
