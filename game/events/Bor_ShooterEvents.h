#pragma once
// The flying shooter levels: the vacuum skill sucking, swallowing and
// spitting enemies, the enemies' answers, new data for spawners and the
// guardian boss, and the dynamic fog. The vacuum itself is VacuumStim
// (Bor_GameplayStims.h). The pattern is in Bor_GameplayEvents.h.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/events/Event.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

// A shooter enemy that is vacuumed, or the shooter controller colliding.
class Bor_EventShooterVacuumed : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterVacuumed, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterVacuumed, MemoryId::mId_Factory)

public:
    Bor_EventShooterVacuumed() : m_value(0) {}

    i32 m_value; // 0
};

// The vacuum skill swallows the vacuumed actor.
class Bor_EventShooterSwallow : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterSwallow, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterSwallow, MemoryId::mId_Factory)
};

// A swallowed actor is spat out.
class Bor_EventShooterEjectActor : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterEjectActor, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterEjectActor, MemoryId::mId_Factory)

public:
    Bor_EventShooterEjectActor() : m_value0(0.f), m_value1(0.f), m_value2(0.f), m_value3(0.f) {}

    f32 m_value0; // 0
    f32 m_value1; // 0
    f32 m_value2; // 0
    f32 m_value3; // 0
};

// Asked by the vacuum gauge; yes unless a receiver says no. Stored: the
// answer.
class Bor_EventCanBeVacuum : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventCanBeVacuum, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventCanBeVacuum, MemoryId::mId_Factory)

public:
    Bor_EventCanBeVacuum() : m_canBeVacuumed(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_canBeVacuumed; // answer: 1
};

// Asked while a VacuumStim is processed; yes unless a receiver says no.
// Stored: the answer.
class Bor_EventIsInfluencedByVacuum : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventIsInfluencedByVacuum, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventIsInfluencedByVacuum, MemoryId::mId_Factory)

public:
    Bor_EventIsInfluencedByVacuum() : m_influenced(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_influenced; // answer: 1
};

// Asked by force fields and shooter spawners of their enemies. Stored: the
// answer.
class Bor_EventQueryHasBeenVacuumed : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryHasBeenVacuumed, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryHasBeenVacuumed, MemoryId::mId_Factory)

public:
    Bor_EventQueryHasBeenVacuumed() : m_vacuumed(0), m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_vacuumed; // answer: 0
    i32 m_value;    // 0
};

// A shooter enemy's parameter component: it has been vacuumed.
class Bor_EventHasBeenVacuumed : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHasBeenVacuumed, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHasBeenVacuumed, MemoryId::mId_Factory)
};

// Switch the vacuum behaviour to a state (3 and above are ignored by the
// receiver). Stored: state.
class Bor_EventShooterVacuumBhvChangeState : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterVacuumBhvChangeState, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterVacuumBhvChangeState, MemoryId::mId_Factory)

public:
    Bor_EventShooterVacuumBhvChangeState() : m_state(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_state; // 0
};

// To the shooter guardian: invulnerable or not. Stored: invulnerable.
class Bor_EventShooterInvulnerableActor : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterInvulnerableActor, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterInvulnerableActor, MemoryId::mId_Factory)

public:
    Bor_EventShooterInvulnerableActor() : m_invulnerable(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_invulnerable; // 1
};

// A shooter spawner modifier to its child spawners: new spawner data (the
// base's, and all it stores) and the spawner id, which is run time.
class Bor_EventShooterSpawnerDataSet : public EventTimedSpawnerDataSet {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterSpawnerDataSet, EventTimedSpawnerDataSet)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterSpawnerDataSet, MemoryId::mId_Factory)

public:
    Bor_EventShooterSpawnerDataSet() : m_spawnerId() {}

    StringID m_spawnerId; // run time, invalid
};

// New data for the shooter guardian moray. Stored: value, float.
class Bor_EventShooterBossDataSet : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterBossDataSet, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterBossDataSet, MemoryId::mId_Factory)

public:
    Bor_EventShooterBossDataSet() : m_value(0), m_float(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_value; // 0
    f32 m_float; // 0
};

// To a dynamic fog component: the four bytes of the colour become its four
// channels.
class Bor_EventDynamicFogParamSet : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventDynamicFogParamSet, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventDynamicFogParamSet, MemoryId::mId_Factory)

public:
    Bor_EventDynamicFogParamSet() : m_fogColor(0), m_float(30.f) {}

    u32 m_fogColor; // packed colour, 0
    f32 m_float;    // 30
};

// Asked of an actor with dynamic fog: it fills the packed colour and the
// distance and sets answered. Stores only Event's record. Its class CRC is
// the one the data names, not the hash of the name.
class Bor_EventDynamicFogParamQuery : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventDynamicFogParamQuery, Event, 0x89F9D426u)
    ZOK_DECLARE_CREATE_NEW(Bor_EventDynamicFogParamQuery, MemoryId::mId_Factory)

public:
    u32 m_fogColor = 0; // answer: packed colour
    f32 m_float = 30.f; // answer: distance
    u32 m_answered = 0; // answer
};

// A flying player's checkpoint to his shooter-mode actor: land at the
// position. Stores only Event's record.
class Bor_EventShooterLandingRequested : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterLandingRequested, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterLandingRequested, MemoryId::mId_Factory)

public:
    Vec2d m_position; // zero
};

// A vacuum let its actor go without swallowing it.
class Bor_EventShooterVacuumReleased : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterVacuumReleased, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterVacuumReleased, MemoryId::mId_Factory)
};

} // namespace ZOK
