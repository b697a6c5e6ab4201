/*
 * Lends sound instances out of two fixed pools, keeps the list of those being played and advances
 * it once a frame, and turns bus events and named mixes into bus levels for the sound adapter. An
 * instance goes through acquireInstance, then play, which lists it, then releaseInstance, which
 * puts it back in its pool when the last holder lets go. Bus levels combine m_baseMix with
 * m_slots, and a single m_mixTimer serves the mix on top. init must run before a mix can be heard,
 * since m_slots is empty until then and setBusVolumes returns at once.
 */
#include "engine/sound/SoundManager.h"

#include <cmath>

#include "core/Assert.h"
#include "engine/events/EventManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundEvents.h"
#include "engine/sound/SoundModifier.h"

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

// The mix timer starts at -1 because 0 means that a mix has just run out, which updateBusMix would
// act on.
SoundManager::SoundManager()
    : m_playing(), m_limiters(), m_modifierFactory(), m_slots(), m_baseMix(), m_mixTimer(-1.f) {
    setInstance(this);
    m_playing.reserve(RegularInstanceCount + StreamInstanceCount);
    m_modifierFactory.RegisterObject<ScreenRollOff>();
    m_modifierFactory.RegisterObject<ScreenRollOffXY>();
    m_modifierFactory.RegisterObject<ZRollOff>();
    m_modifierFactory.RegisterObject<ControlVolume>();
    m_modifierFactory.RegisterObject<SpatializedPanning>();
    m_modifierFactory.RegisterObject<Doppler>();
    m_modifierFactory.RegisterObject<ControlPitch>();
    m_modifierFactory.RegisterObject<ControlFilter>();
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
    for (auto& entry : m_limiters)
        delete entry.second;
    m_limiters.clear();
    clearInstance(this);
}

void SoundManager::init() {
    const SoundAdapter* adapter = SoundAdapter::instance();
    const SoundConfig_Template* config = adapter ? adapter->getConfig() : nullptr;
    if (config) {
        for (const LimiterDef& def : config->m_limiters) {
            InstanceLimiter* limiter = new (MemoryId::mId_SoundManager) InstanceLimiter();
            limiter->init(def);
            // The first group of a name wins. Storing a second pointer under the same name would
            // lose the first one, which the destructor could then no longer delete.
            if (!def.m_name.isValid() || m_limiters.find(def.m_name) != m_limiters.end()) {
                delete limiter;
                continue;
            }
            m_limiters[def.m_name] = limiter;
        }
    }
    m_slots.resize(BusMixSlotCount);
    for (u32 i = 0; i < BusMixSlotCount; ++i)
        m_slots[i].m_priority = i;
    // Slot 0 is the floor that getTopSlot falls back to, with no owner needed. The base mix also
    // decides which buses setBusVolumes handles: without a configuration it stays empty and no
    // level is sent.
    if (config) {
        m_slots[0].m_buses = config->m_buses;
        m_baseMix.m_buses = config->m_buses;
    }
}

InstanceLimiter* SoundManager::getLimiter(StringID name) const {
    auto found = m_limiters.find(name);
    return found != m_limiters.end() ? found->second : nullptr;
}

SoundInstance* SoundManager::acquireInstance(Sound* sound, SoundDescriptor* descriptor) {
    const SoundDescriptor_Template* t = descriptor ? descriptor->getTemplate() : nullptr;
    if (!t)
        return nullptr;
    SoundInstance* instance = nullptr;
    if (t->isStream()) {
        // A stream is matched by template name, not by descriptor, so two descriptors of the same
        // name share one instance. The match comes before the music manager's check because a
        // further holder needs no new music.
        for (SoundInstance& s : m_stream) {
            const SoundDescriptor_Template* other = s.m_descriptor ? s.m_descriptor->getTemplate() : nullptr;
            if (s.m_state != SoundInstance::State_Free && other && other->m_name == t->m_name) {
                // A second holder of the same ambiance: the last release frees it.
                ++s.m_holders;
                return &s;
            }
        }
        const MusicManager* music = MusicManager::instance();
        if (!music || !music->canCreateMusicInstanceSimple(t->getParams().m_channels))
            return nullptr;
        for (SoundInstance& s : m_stream)
            if (s.m_state == SoundInstance::State_Free) {
                instance = &s;
                break;
            }
    } else {
        for (SoundInstance& s : m_regular)
            if (s.m_state == SoundInstance::State_Free) {
                instance = &s;
                break;
            }
    }
    if (!instance)
        return nullptr;
    instance->m_channels = t->getParams().m_channels;
    instance->m_descriptor = descriptor;
    instance->m_stream = t->isStream();
    instance->m_sound = sound;
    SourceInfo info;
    instance->fillSourceInfo(info, sound, false);
    i32 handle = SoundInstance::NoHandle;
    // An unloaded or missing sound keeps NoHandle until acquireAndPlay creates its voice. A stream
    // gets 0, merely a value other than NoHandle, as it has no voice. A loaded sound with a delay
    // also leaves here with NoHandle, so NoHandle in a returned instance does not mean failure.
    if (!t->isStream() && (!sound || !sound->isPhysicallyLoaded())) {
        instance->m_waitingForSound = true;
    } else if (t->isStream()) {
        handle = 0;
    } else if (t->getParams().m_delay <= 0.f) {
        SoundAdapter* adapter = SoundAdapter::instance();
        handle = adapter ? i32(adapter->createSource(&info)) : SoundInstance::NoHandle;
        if (handle == SoundInstance::NoHandle) {
            instance->clear();
            return nullptr;
        }
    }
    instance->m_handle = handle;
    // Taken: the pools skip it until it is released.
    instance->m_state = SoundInstance::State_Playing;
    instance->m_holders = 1;
    return instance;
}

bool SoundManager::acquireAndPlay(SoundInstance* instance) {
    const SoundDescriptor_Template* t =
        instance && instance->m_descriptor ? instance->m_descriptor->getTemplate() : nullptr;
    if (!t)
        return false;
    SourceInfo info;
    instance->fillSourceInfo(info, instance->m_sound, true);
    SoundAdapter* adapter = SoundAdapter::instance();
    const i32 handle = adapter ? i32(adapter->createSource(&info)) : SoundInstance::NoHandle;
    // On failure the instance is unchanged: m_waitingForSound stays set and the instance is still
    // held, so the caller can try again or release it.
    if (handle == SoundInstance::NoHandle)
        return false;
    instance->m_handle = handle;
    instance->m_waitingForSound = false;
    play(instance);
    return true;
}

void SoundManager::play(SoundInstance* instance) {
    if (!instance)
        return;
    instance->play();
    // A restart of a listed instance must not add it again, or update would advance its delay and
    // fades twice a frame.
    if (!instance->m_listed) {
        instance->m_listed = true;
        m_playing.push_back(instance);
    }
}

void SoundManager::stop(SoundInstance* instance) {
    if (instance)
        instance->stop();
}

void SoundManager::releaseInstance(SoundInstance* instance) {
    if (!instance)
        return;
    // Each acquireInstance that returned this instance needs one release. With two holders, the
    // first call takes the count from 2 to 1 and the sound goes on; the second finds 1 and frees
    // it.
    if (instance->m_holders > 1) {
        --instance->m_holders;
        return;
    }
    instance->stopVoice();
    instance->clear();
    if (instance->m_listed) {
        instance->m_listed = false;
        for (u32 i = 0; i < m_playing.size(); ++i)
            if (m_playing[i] == instance) {
                m_playing[i] = m_playing.back();
                m_playing.pop_back();
                break;
            }
    }
}

void SoundManager::update(f32 dt) {
    for (u32 i = 0; i < m_playing.size(); ++i)
        m_playing[i]->update(dt);
    updateBusMix(dt);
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
        // The event may set just some of the three values, so the current ones are read first and
        // written back: an event that sets only m_first leaves the kind and the second value as
        // they were.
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
        // getTopSlot tells a taken slot by its owner, so the sender is written into the mix before
        // playBusMix copies it. A mix without a sender could not become the top one and is refused
        // above.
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

void SoundManager::stopBusMix(StringID mix, int asBase) {
    // Without a configuration no name is known, and nothing happens; an
    // unknown name with asBase still puts the base levels back.
    const SoundAdapter* adapter = SoundAdapter::instance();
    if (!adapter || !adapter->getConfig())
        return;
    stopBusMix(findConfigBusMix(mix), asBase);
}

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
            // Adding decibels multiplies the gains: a base and a mix at -6 dB each give -12 dB,
            // and 10^(0.05 * -12) is about 0.25.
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
    // There is one timer for all slots, so a timed mix is not resumed after an interruption: if a
    // 5-second mix of priority 3 is followed by one of priority 5, slot 3 has no owner any more
    // and does not become the top when slot 5 stops.
    if (m_slots[top].m_duration > 0.f) {
        // The timed top loses its owner, and its timer ends with it.
        m_slots[top].m_owner.invalidate();
        m_mixTimer = -1.f;
    }
    // The copy has to come before setBusVolumes, which reads the levels from the slot and not from
    // the mix passed in. The test avoids assigning a slot to itself.
    if (&m_slots[priority] != mix)
        m_slots[priority] = *mix;
    // A mix below the top is only stored, and this step leaves levels and timer alone. Equal
    // priority passes, so replaying the top mix applies its levels again and restarts its timer.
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
    // Decided before the owner is dropped, because afterwards getTopSlot would already give a
    // lower slot and the new levels would not be applied.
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
    SoundManager* manager = SoundManager::instance();
    // A platform without sound has no adapter.
    SoundAdapter* adapter = SoundAdapter::instance();
    if (!manager || !adapter)
        return;
    manager->update(dt);
    // Every adapter reports itself running here: the console's always does.
    adapter->update(dt);
    if (MusicManager* music = MusicManager::instance())
        music->update(dt);
}

void SoundManager::updateBusMix(f32 dt) {
    // The exact comparison works because the countdown below clamps to 0. With 0.05 left and a dt
    // of 0.1, the timer becomes 0 in this frame and the mix is stopped in the next. A negative
    // duration never counts down, so such a mix lasts until it is stopped or replaced.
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
