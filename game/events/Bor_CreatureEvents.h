#pragma once
// Creatures, fruit and bouncing: spawning, turning about, fruit sticking to
// bounce triggers, and spiky balls. The pattern is in Bor_GameplayEvents.h.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/events/Event.h"

namespace ZOK {

// A spawner to the actor it has just spawned: ground AIs start their spawn
// behaviour.
class Bor_EventSpawn : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSpawn, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSpawn, MemoryId::mId_Factory)
};

// The ground movement behaviour turned about at once.
class Bor_EventUturn : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventUturn, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventUturn, MemoryId::mId_Factory)
};

// Data only: received by fruit creatures.
class Bor_EventReleaseChild : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventReleaseChild, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventReleaseChild, MemoryId::mId_Factory)
};

// Asked by a fruit of a bounce trigger when it sticks or is hit.
class Bor_EventFruitAttachQuery : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventFruitAttachQuery, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventFruitAttachQuery, MemoryId::mId_Factory)

public:
    Bor_EventFruitAttachQuery() : m_reference(), m_firstPos(), m_secondPos(), m_answer0(0), m_answer1(0) {}

    ObjectRef m_reference; // none
    Vec2d m_firstPos;      // zero
    Vec2d m_secondPos;     // zero
    i32 m_answer0;         // answer: 0
    i32 m_answer1;         // answer: 0
};

// A fruit that unsticks, to its bounce trigger.
class Bor_EventFruitDetach : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventFruitDetach, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventFruitDetach, MemoryId::mId_Factory)

public:
    Bor_EventFruitDetach() : m_value(0) {}

    i32 m_value; // 0
};

// Data only: received by the large bouncing creature that ejects players.
class Bor_EventBouncePropagate : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBouncePropagate, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBouncePropagate, MemoryId::mId_Factory)
};

// Data only: received by spiky balls. Stored: value.
class Bor_EventSetSpikyFlower : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSetSpikyFlower, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSetSpikyFlower, MemoryId::mId_Factory)

public:
    Bor_EventSetSpikyFlower() : m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_value; // 0
};

// The fight manager to an attacker that asked to attack: the sender is the
// victim; an attacker that takes the grant sets accepted. Stores only
// Event's record.
class Bor_EventAttackGranted : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAttackGranted, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAttackGranted, MemoryId::mId_Factory)

public:
    u32 m_accepted = 0; // answer
};

// A stone man, at the end of each of its hit reactions, to the boulders it
// threw: it is dying.
class Bor_EventDyingStoneMan : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventDyingStoneMan, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventDyingStoneMan, MemoryId::mId_Factory)
};

} // namespace ZOK
