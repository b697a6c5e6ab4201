#pragma once
// Engine events about triggers, teleports and the state of an actor. Each
// class derives Event directly; public fields are set by the sender before
// the event is sent. The fields marked "stored" are serialised after the
// sender, in declaration order; the others keep their defaults in a copy
// made through serialisation.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"

namespace ZOK {

// Sent by triggers. Gameplay and game events derive from it.
class EventTrigger : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTrigger, Event)
    ZOK_DECLARE_CREATE_NEW(EventTrigger, MemoryId::mId_Factory)

public:
    EventTrigger();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ObjectRef getActivator() const override { return m_activator; }
    void setActivator(ObjectRef activator) override { m_activator = activator; }
    void setFromCheckpoint(int fromCheckpoint) override { m_fromCheckpoint = fromCheckpoint; }

    int m_activated;       // 0, stored
    ObjectRef m_activator; // invalid, stored as unsigned int
    // 0: receivers that keep an on/off state flip it when this is set.
    int m_toggle;
    Vec2d m_position;     // 0,0: the activator in the trigger's detector frame
    int m_fromCheckpoint; // 0: set by a trigger replaying its firing at checkpoint load
};

class EventTeleport : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTeleport, Event)
    ZOK_DECLARE_CREATE_NEW(EventTeleport, MemoryId::mId_Factory)

public:
    EventTeleport();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_apply;      // 1, stored
    Vec3d m_position; // 0,0,0
    f32 m_angle;      // 0
    int m_forceMove;  // 0
    int m_flip;       // 0
    int m_setFlip;    // 0
};

class EventActivateCheckpoint : public Event {
    ZOK_DECLARE_CLASS_CRC(EventActivateCheckpoint, Event)
    ZOK_DECLARE_CREATE_NEW(EventActivateCheckpoint, MemoryId::mId_Factory)

public:
    EventActivateCheckpoint() : m_active(1) {}

    int m_active; // 1
};

class EventOnLink : public Event {
    ZOK_DECLARE_CLASS_CRC(EventOnLink, Event)
    ZOK_DECLARE_CREATE_NEW(EventOnLink, MemoryId::mId_Factory)

public:
    EventOnLink() : m_linkedObject(), m_flag(0) {}

    ObjectRef m_linkedObject; // invalid
    int m_flag;               // 0
};

class EventPause : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPause, Event)
    ZOK_DECLARE_CREATE_NEW(EventPause, MemoryId::mId_Factory)

public:
    EventPause() : m_pause(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_pause; // 1, stored
};

class EventDie : public Event {
    ZOK_DECLARE_CLASS_CRC(EventDie, Event)
    ZOK_DECLARE_CREATE_NEW(EventDie, MemoryId::mId_Factory)

public:
    EventDie() : m_disableOnly(0) {}

    int m_disableOnly; // 0: destroy the actor; 1: only disable it
};

class EventReset : public Event {
    ZOK_DECLARE_CLASS_CRC(EventReset, Event)
    ZOK_DECLARE_CREATE_NEW(EventReset, MemoryId::mId_Factory)
};

class EventScaleChanged : public Event {
    ZOK_DECLARE_CLASS_CRC(EventScaleChanged, Event)
    ZOK_DECLARE_CREATE_NEW(EventScaleChanged, MemoryId::mId_Factory)
};

class EventChildActorDestroyed : public Event {
    ZOK_DECLARE_CLASS_CRC(EventChildActorDestroyed, Event)
    ZOK_DECLARE_CREATE_NEW(EventChildActorDestroyed, MemoryId::mId_Factory)
};

class EventGeneric : public Event {
    ZOK_DECLARE_CLASS_CRC(EventGeneric, Event)
    ZOK_DECLARE_CREATE_NEW(EventGeneric, MemoryId::mId_Factory)

public:
    EventGeneric() : m_id() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_id; // invalid, stored
};

// Its class CRC is fixed by the data (0x3CB045D4), not by the hash of its
// name.
class EventBossTobbonHit : public Event {
    ZOK_DECLARE_CLASS_CRC(EventBossTobbonHit, Event, 0x3CB045D4u)
    ZOK_DECLARE_CREATE_NEW(EventBossTobbonHit, MemoryId::mId_Factory)
};

} // namespace ZOK
