#include "engine/display/SoundComponent.h"

#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"

namespace ZOK {

static_assert(SoundComponent::GetClassCRCStatic() == 0x7DD8643Cu, "class CRC of SoundComponent");

namespace {

u32 slotOf(u32 handle) { return handle >> 16; }
u16 counterOf(u32 handle) { return u16(handle & 0xFFFF); }

} // namespace

SoundComponent::~SoundComponent() {
    SoundManager* manager = SoundManager::instance();
    for (InstanceSlot& slot : m_slots) {
        if (!slot.m_instance)
            continue;
        const u32 handle = (u32(&slot - m_slots) << 16) | slot.m_counter;
        if (slot.m_instance->m_globalLimiter)
            slot.m_instance->m_globalLimiter->remove(ActorRef(m_actor), handle);
        if (slot.m_instance->m_descriptorLimiter)
            slot.m_instance->m_descriptorLimiter->remove(ActorRef(m_actor), handle);
        if (manager)
            manager->releaseInstance(slot.m_instance);
        slot.m_instance = nullptr;
    }
}

SoundInstance* SoundComponent::getInstanceFromHandle(u32 handle) const {
    if (handle == InvalidSoundHandle)
        return nullptr;
    const u32 slot = slotOf(handle);
    if (slot >= MaxInstances || m_slots[slot].m_counter != counterOf(handle))
        return nullptr;
    return m_slots[slot].m_instance;
}

u32 SoundComponent::registerInstance(SoundInstance* instance) {
    if (!instance)
        return InvalidSoundHandle;
    for (u32 i = 0; i < MaxInstances; ++i) {
        InstanceSlot& slot = m_slots[i];
        if (slot.m_instance)
            continue;
        slot.m_instance = instance;
        ++slot.m_counter;
        return (i << 16) | slot.m_counter;
    }
    return InvalidSoundHandle;
}

void SoundComponent::unregisterHandle(u32 handle) {
    if (getInstanceFromHandle(handle))
        m_slots[slotOf(handle)].m_instance = nullptr;
}

void SoundComponent::releaseFinishedInstances() {
    SoundManager* manager = SoundManager::instance();
    for (u32 i = 0; i < MaxInstances; ++i) {
        InstanceSlot& slot = m_slots[i];
        if (!slot.m_instance || slot.m_instance->isPlaying())
            continue;
        const u32 handle = (i << 16) | slot.m_counter;
        const ActorRef owner(m_actor);
        if (slot.m_instance->m_globalLimiter)
            slot.m_instance->m_globalLimiter->remove(owner, handle);
        if (slot.m_instance->m_descriptorLimiter)
            slot.m_instance->m_descriptorLimiter->remove(owner, handle);
        if (manager)
            manager->releaseInstance(slot.m_instance);
        slot.m_instance = nullptr;
    }
}

f32 SoundComponent::getVolume(u32 handle) const {
    const SoundInstance* instance = getInstanceFromHandle(handle);
    return instance ? instance->getCurrentVolume() : 0.f;
}

void SoundComponent::stopSound(u32 handle, int onlyLooping) {
    SoundInstance* instance = getInstanceFromHandle(handle);
    if (!instance || (onlyLooping && !instance->m_loop))
        return;
    if (SoundManager* manager = SoundManager::instance())
        manager->stop(instance);
}

i32 SoundComponent::findInputIndex(StringID name) const { return ZOK::findInputIndex(m_inputs, name); }

} // namespace ZOK
