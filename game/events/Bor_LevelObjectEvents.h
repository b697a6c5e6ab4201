#pragma once
// Level objects: breakables and page doors, open queries, bullet and child
// launchers, string waves, and the two musical-score events. The pattern
// is in Bor_GameplayEvents.h.
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"

namespace ZOK {

// A page exit to its page doors: break now.
class Bor_EventBreakableBreak : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBreakableBreak, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBreakableBreak, MemoryId::mId_Factory)

public:
    Bor_EventBreakableBreak() : m_value(0) {}

    i32 m_value; // 0
};

// Asked of page doors: breakables and breakable stacks answer their state.
class Bor_EventBreakableQuery : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBreakableQuery, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBreakableQuery, MemoryId::mId_Factory)

public:
    Bor_EventBreakableQuery() : m_value0(0), m_value1(0), m_value2(0) {}

    i32 m_value0; // answer: 0
    i32 m_value1; // answer: 0
    i32 m_value2; // answer: 0
};

// Asked by conditional triggers and cage-map ambiance.
class Bor_EventQueryOpen : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryOpen, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryOpen, MemoryId::mId_Factory)

public:
    Bor_EventQueryOpen() : m_open(0) {}

    i32 m_open; // answer: 0
};

// A bullet launcher launches a bullet.
class Bor_EventBulletLaunch : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBulletLaunch, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBulletLaunch, MemoryId::mId_Factory)
};

// To a launchable child (a collectible dropped by a dead hero): leave from
// this origin (x, y, depth).
class Bor_EventChildLaunch : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventChildLaunch, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventChildLaunch, MemoryId::mId_Factory)

public:
    Bor_EventChildLaunch() : m_launchOrigin(0.f, 0.f, 0.f) {}

    Vec3d m_launchOrigin;
};

// To a child-launch component: launch all its children.
class Bor_EventChildLaunchAll : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventChildLaunchAll, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventChildLaunchAll, MemoryId::mId_Factory)
};

// Asked of each child of a child-launch component: can it be launched.
class Bor_EventQueryChildLaunch : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryChildLaunch, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryChildLaunch, MemoryId::mId_Factory)

public:
    Bor_EventQueryChildLaunch() : m_value(0) {}

    i32 m_value; // answer: 0
};

// To a string-wave generator: a new wave. Stored: wave type, the two
// floats, value.
class Bor_EventSpawnWave : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSpawnWave, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSpawnWave, MemoryId::mId_Factory)

public:
    Bor_EventSpawnWave() : m_waveType(0), m_float0(0.f), m_float1(0.f), m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_waveType; // 0
    f32 m_float0;   // 0
    f32 m_float1;   // 0
    i32 m_value;    // 0
};

// A music-score component while it opens (kept by note creatures).
class Bor_MusicScoreOpenEvent : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicScoreOpenEvent, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicScoreOpenEvent, MemoryId::mId_Factory)

public:
    Bor_MusicScoreOpenEvent() : m_value0(0), m_value1(0), m_float0(0.f), m_float1(0.f), m_value2(0) {}

    i32 m_value0; // 0
    i32 m_value1; // 0
    f32 m_float0; // 0
    f32 m_float1; // 0
    i32 m_value2; // 0
};

// A music-score component while it closes.
class Bor_MusicScoreCloseEvent : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicScoreCloseEvent, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicScoreCloseEvent, MemoryId::mId_Factory)
};

// A bounce trigger to its own actor each time it bounces one off: flag is
// set when the bounced actor answered hit type 1. Stores only Event's
// record.
class Bor_EventTriggerBounce : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTriggerBounce, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTriggerBounce, MemoryId::mId_Factory)

public:
    u32 m_flag = 0;
};

// A bubble-prize hub to its drum-skin frieze: the sender is the hub to
// notify.
class Bor_EventRegisterBubblePrizeHub : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventRegisterBubblePrizeHub, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventRegisterBubblePrizeHub, MemoryId::mId_Factory)
};

// A drum-skin frieze to its hub on a contact: the sender is the frieze; flag
// is set when the contacting actor answered hit type 1. Stores only Event's
// record.
class Bor_EventNotifyBubblePrizeHub : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventNotifyBubblePrizeHub, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventNotifyBubblePrizeHub, MemoryId::mId_Factory)

public:
    u32 m_flag = 0;
};

// A string-wave generator to its own actor each frame: the newest wave.
// Stores only Event's record.
class Bor_EventWaveGeneratorNotification : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWaveGeneratorNotification, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWaveGeneratorNotification, MemoryId::mId_Factory)

public:
    u32 m_waveType = 0;
    f32 m_fade = 1.f;
    u32 m_excite = 0;
    u32 m_preparing = 0;
};

} // namespace ZOK
