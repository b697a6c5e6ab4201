#pragma once
// Engine events for sound buses, music and the metronome, handled by global
// listeners through the event manager. Every field is stored after the
// sender, in declaration order.
#include "core/id/StringID.h"
#include "core/sound/Volume.h"
#include "engine/events/Event.h"
#include "engine/sound/BusEnums.h"
#include "engine/sound/BusMix.h"

namespace ZOK {

class EventSetBusVolume : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetBusVolume, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetBusVolume, MemoryId::mId_Factory)

public:
    EventSetBusVolume() : m_bus(), m_volume(), m_time(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_bus;  // invalid
    Volume m_volume; // 1.0
    f32 m_time;      // 0: seconds to reach the volume
};

class EventSetBusReverb : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetBusReverb, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetBusReverb, MemoryId::mId_Factory)

public:
    EventSetBusReverb() : m_bus(), m_setActive(0), m_active(0), m_setPreset(0), m_preset(BusReverbPreset_32) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_bus;           // invalid
    int m_setActive;          // 0: 1 applies m_active
    int m_active;             // 0
    int m_setPreset;          // 0: 1 applies m_preset
    BusReverbPreset m_preset; // 32
};

class EventSetBusFilter : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetBusFilter, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetBusFilter, MemoryId::mId_Factory)

public:
    EventSetBusFilter()
        : m_bus(), m_setFirst(0), m_first(1.f), m_setKind(0), m_kind(BusFilterKind_4), m_setSecond(0), m_second(1.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_bus;       // invalid
    int m_setFirst;       // 0: 1 applies m_first
    f32 m_first;          // 1.0
    int m_setKind;        // 0: 1 applies m_kind
    BusFilterKind m_kind; // 4
    int m_setSecond;      // 0: 1 applies m_second
    f32 m_second;         // 1.0
};

class EventBusMix : public Event {
    ZOK_DECLARE_CLASS_CRC(EventBusMix, Event)
    ZOK_DECLARE_CREATE_NEW(EventBusMix, MemoryId::mId_Factory)

public:
    EventBusMix() : m_play(1), m_mix() {}
    // The play flag, then the mix in an object group of its own.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_play;   // 1: play the mix; 0: stop it
    BusMix m_mix; // invalid name, priority 1, duration -1, fades 1 and 1, no bus
};

class EventPlayMusic : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPlayMusic, Event)
    ZOK_DECLARE_CREATE_NEW(EventPlayMusic, MemoryId::mId_Factory)

public:
    EventPlayMusic() : m_music(0xFFFFFFFFu), m_node(), m_time(0.2f), m_volume(), m_instance(0xFFFFFFFFu), m_play(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_music;     // 0xFFFFFFFF (none): the music's StringID value
    StringID m_node; // invalid
    f32 m_time;      // 0.2
    Volume m_volume; // 1.0
    u32 m_instance;  // 0xFFFFFFFF
    int m_play;      // 1
};

class EventStopMusic : public Event {
    ZOK_DECLARE_CLASS_CRC(EventStopMusic, Event)
    ZOK_DECLARE_CREATE_NEW(EventStopMusic, MemoryId::mId_Factory)

public:
    EventStopMusic() : m_music(0xFFFFFFFFu), m_fade(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_music; // 0xFFFFFFFF (none)
    f32 m_fade;  // 0
};

class EventMetronomeSetBPM : public Event {
    ZOK_DECLARE_CLASS_CRC(EventMetronomeSetBPM, Event)
    ZOK_DECLARE_CREATE_NEW(EventMetronomeSetBPM, MemoryId::mId_Factory)

public:
    EventMetronomeSetBPM() : m_bpm(120) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_bpm; // 120
};

} // namespace ZOK
