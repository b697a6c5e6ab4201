/*
 * Declares the events that register camera subjects, choose or ignore a camera shake, and start or
 * stop pad rumble. A sender constructs one, changes the public fields that should differ from
 * their defaults, and sends it. Shakes and rumbles are named by StringID, so the events carry no
 * shake or rumble data themselves.
 */
#pragma once
// Engine events for the camera controllers and pad rumble. Fields marked
// "stored" are serialised after the sender, in declaration order.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/events/Event.h"

namespace ZOK {

// The activator and its children have separate actions, so one event can register the one and
// leave the others alone. As constructed it asks for neither.
class EventRegisterCameraSubject : public Event {
    ZOK_DECLARE_CLASS_CRC(EventRegisterCameraSubject, Event)
    ZOK_DECLARE_CREATE_NEW(EventRegisterCameraSubject, MemoryId::mId_Factory)

public:
    // Each value needs its entry in the Actions table of CameraEvents.cpp, which serialises both
    // fields.
    enum Action : int {
        Action_None = 0,
        Action_Register = 1,
        Action_Unregister = 2,
    };

    EventRegisterCameraSubject()
        : m_activatorAction(Action_None), m_childrenAction(Action_None), m_activator(), m_weight(1.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // These override Event's accessors, so code that holds a plain Event can set or read the
    // activator.
    ObjectRef getActivator() const override { return m_activator; }
    void setActivator(ObjectRef activator) override { m_activator = activator; }

    Action m_activatorAction; // none, stored
    Action m_childrenAction;  // none, stored
    ObjectRef m_activator;    // invalid
    f32 m_weight;             // 1.0, stored
};

class EventCameraShake : public Event {
    ZOK_DECLARE_CLASS_CRC(EventCameraShake, Event)
    ZOK_DECLARE_CREATE_NEW(EventCameraShake, MemoryId::mId_Factory)

public:
    EventCameraShake() : m_shake() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // Must be set by the sender, as the default names no shake.
    StringID m_shake; // invalid, stored
};

class EventCameraIgnoreShake : public Event {
    ZOK_DECLARE_CLASS_CRC(EventCameraIgnoreShake, Event)
    ZOK_DECLARE_CREATE_NEW(EventCameraIgnoreShake, MemoryId::mId_Factory)

public:
    EventCameraIgnoreShake() : m_ignore(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // An event sent as constructed asks to ignore shakes; 0 asks for the opposite.
    int m_ignore; // 1, stored
};

class EventPadRumbleStart : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPadRumbleStart, Event)
    ZOK_DECLARE_CREATE_NEW(EventPadRumbleStart, MemoryId::mId_Factory)

public:
    EventPadRumbleStart() : m_rumble() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_rumble; // invalid, stored
};

// Adds no field, so unlike the start event it cannot say which rumble is meant.
class EventPadRumbleStop : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPadRumbleStop, Event)
    ZOK_DECLARE_CREATE_NEW(EventPadRumbleStop, MemoryId::mId_Factory)
};

} // namespace ZOK
