#include "engine/sound/SoundManager.h"

#include <cmath>

#include "core/Assert.h"
#include "engine/adapters/SoundAdapter.h"
#include "engine/events/EventManager.h"
#include "engine/events/SoundEvents.h"
#include "engine/sound/SoundConfig_Template.h"

namespace ZOK {

namespace {

const u32 BusEvents[] = {
    EventSetBusVolume::GetClassCRCStatic(),
    EventSetBusReverb::GetClassCRCStatic(),
    EventSetBusFilter::GetClassCRCStatic(),
    EventBusMix::GetClassCRCStatic(),
};

const BusDef* findBus(const BusMix& mix, StringID name) {
    for (const BusDef& d : mix.m_buses)
        if (d.m_name == name)
            return &d;
    return nullptr;
}

} // namespace

SoundManager::SoundManager() : m_modifierFactory(), m_slots(), m_baseMix(), m_mixTimer(-1.f) {
    setInstance(this);
    // A sound manager made before the event manager (a test's) hears no events.
    if (EventManager* events = EventManager::instance())
        for (u32 crc : BusEvents)
            events->registerEvent(crc, this);
}

SoundManager::~SoundManager() {
    // No event manager: see the constructor.
    if (EventManager* events = EventManager::instance())
        for (u32 crc : BusEvents)
            events->unregisterEvent(crc, this);
    clearInstance(this);
}

void SoundManager::init() {
    m_slots.resize(BusMixSlotCount);
    for (u32 i = 0; i < BusMixSlotCount; ++i)
        m_slots[i].m_priority = i;
}

void SoundManager::onEvent(Event* event) {
    SoundAdapter* adapter = SoundAdapter::instance();
    if (EventSetBusVolume* e = DynamicCast<EventSetBusVolume>(event)) {
        if (adapter)
            adapter->setBusVolume(e->m_bus, e->m_volume, e->m_time);
    } else if (EventSetBusReverb* e = DynamicCast<EventSetBusReverb>(event)) {
        if (!adapter)
            return;
        if (e->m_setActive)
            adapter->setBusReverb(e->m_bus, e->m_active);
        if (e->m_setPreset)
            adapter->setBusPreset(e->m_bus, e->m_preset);
    } else if (EventSetBusFilter* e = DynamicCast<EventSetBusFilter>(event)) {
        if (!adapter)
            return;
        int kind = BusFilterKind_4;
        f32 first = 1.f;
        f32 second = 1.f;
        adapter->getBusFilter(e->m_bus, kind, first, second);
        if (e->m_setKind)
            kind = e->m_kind;
        if (e->m_setFirst)
            first = e->m_first;
        if (e->m_setSecond)
            second = e->m_second;
        adapter->setBusFilter(e->m_bus, kind, first, second);
    } else if (EventBusMix* e = DynamicCast<EventBusMix>(event)) {
        if (!e->getSender().isValid())
            return;
        e->m_mix.m_owner = e->getSender();
        if (e->m_play)
            playBusMix(&e->m_mix, 0);
        else
            stopBusMix(&e->m_mix, 0);
    }
}

const BusMix* SoundManager::findConfigBusMix(StringID mix) {
    const SoundAdapter* adapter = SoundAdapter::instance();
    const SoundConfig_Template* config = adapter ? adapter->getConfig() : nullptr;
    return config ? config->findBusMix(mix) : nullptr;
}

void SoundManager::playBusMix(StringID mix, int asBase) { playBusMix(findConfigBusMix(mix), asBase); }

void SoundManager::stopBusMix(StringID mix, int asBase) { stopBusMix(findConfigBusMix(mix), asBase); }

u32 SoundManager::getTopSlot() const {
    for (u32 i = u32(m_slots.size()); i-- > 1;)
        if (m_slots[i].m_owner.isValid())
            return i;
    return 0;
}

void SoundManager::setBusVolumes(u32 top, f32 fadeTime) {
    SoundAdapter* adapter = SoundAdapter::instance();
    if (!adapter || m_slots.empty())
        return;
    if (top >= m_slots.size())
        top = u32(m_slots.size()) - 1;
    for (const BusDef& base : m_baseMix.m_buses) {
        for (u32 s = top + 1; s-- > 0;) {
            const BusDef* def = findBus(m_slots[s], base.m_name);
            if (!def)
                continue;
            const f32 dB = SoundAdapter::linearToDecibels(base.m_volume.getValue()) +
                           SoundAdapter::linearToDecibels(def->m_volume.getValue());
            adapter->setBusVolume(base.m_name, Volume(std::pow(10.f, 0.05f * dB)), fadeTime);
            if (def->m_preset != BusReverbPreset_None)
                adapter->setBusPreset(base.m_name, def->m_preset);
            break;
        }
    }
}

void SoundManager::playBusMix(const BusMix* mix, int asBase) {
    if (!mix)
        return;
    if (asBase) {
        for (BusDef& base : m_baseMix.m_buses) {
            const BusDef* def = findBus(*mix, base.m_name);
            base.m_volume = def ? def->m_volume : Volume(1.f);
        }
        setBusVolumes(getTopSlot(), mix->m_fadeInTime);
        return;
    }
    const u32 priority = mix->m_priority;
    if (priority == 0 || priority >= BusMixSlotCount || priority >= m_slots.size())
        return;
    const u32 top = getTopSlot();
    if (m_slots[top].m_duration > 0.f)
        m_slots[top].m_owner.invalidate();
    if (&m_slots[priority] != mix)
        m_slots[priority] = *mix;
    if (priority >= top) {
        setBusVolumes(priority, mix->m_fadeInTime);
        m_mixTimer = mix->m_duration;
    }
}

void SoundManager::stopBusMix(const BusMix* mix, int asBase) {
    if (asBase) {
        for (BusDef& base : m_baseMix.m_buses)
            base.m_volume = Volume(1.f);
        // The base levels are heard again at once, or with the mix's fade-out.
        setBusVolumes(getTopSlot(), mix ? mix->m_fadeOutTime : 0.f);
        return;
    }
    if (!mix)
        return;
    const u32 priority = mix->m_priority;
    if (priority == 0 || priority >= BusMixSlotCount || priority >= m_slots.size())
        return;
    const f32 fadeOut = mix->m_fadeOutTime;
    const bool wasTop = priority == getTopSlot();
    if (wasTop)
        m_mixTimer = -1.f;
    m_slots[priority].m_owner.invalidate();
    // The stopped mix ends: the levels of the new top are applied over the
    // stopped mix's fade-out time.
    if (wasTop)
        setBusVolumes(getTopSlot(), fadeOut);
}

void SoundManager::staticUpdate(f32 dt) {
    ZOK_ASSERT_MSG(SoundManager::instance(), "the record makes the sound manager");
    if (SoundManager* manager = SoundManager::instance())
        manager->updateBusMix(dt);
    // A platform without sound has no adapter.
    if (SoundAdapter* adapter = SoundAdapter::instance())
        adapter->update(dt);
}

void SoundManager::updateBusMix(f32 dt) {
    if (m_mixTimer == 0.f) {
        if (!m_slots.empty())
            stopBusMix(&m_slots[getTopSlot()], 0);
        // The timer has run out whichever slot was on top.
        m_mixTimer = -1.f;
    }
    if (m_mixTimer > 0.f) {
        m_mixTimer -= dt;
        if (m_mixTimer < 0.f)
            m_mixTimer = 0.f;
    }
}

} // namespace ZOK
