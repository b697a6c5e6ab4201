#pragma once
// Engine events for physics, animation and named inputs. Fields marked
// "stored" are serialised after the sender, in declaration order.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/events/Event.h"

namespace ZOK {

class EventAddForce : public Event {
    ZOK_DECLARE_CLASS_CRC(EventAddForce, Event)
    ZOK_DECLARE_CREATE_NEW(EventAddForce, MemoryId::mId_Factory)

public:
    EventAddForce() : m_force(), m_scaled(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec2d m_force; // 0,0, stored
    int m_scaled;  // 0: 1 multiplies the force by the receiver's force factor
};

class EventSetSpeed : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetSpeed, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetSpeed, MemoryId::mId_Factory)

public:
    EventSetSpeed() : m_speed() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec2d m_speed; // 0,0, stored
};

class EventUnstick : public Event {
    ZOK_DECLARE_CLASS_CRC(EventUnstick, Event)
    ZOK_DECLARE_CREATE_NEW(EventUnstick, MemoryId::mId_Factory)
};

class EventAnimChanged : public Event {
    ZOK_DECLARE_CLASS_CRC(EventAnimChanged, Event)
    ZOK_DECLARE_CREATE_NEW(EventAnimChanged, MemoryId::mId_Factory)

public:
    EventAnimChanged() : m_animation() {}

    StringID m_animation; // invalid
};

class EventSetFloatInput : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetFloatInput, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetFloatInput, MemoryId::mId_Factory)

public:
    EventSetFloatInput() : m_input(), m_value(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_input; // invalid, stored
    f32 m_value;      // 0, stored
};

class EventSetUintInput : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetUintInput, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetUintInput, MemoryId::mId_Factory)

public:
    EventSetUintInput() : m_input(), m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_input; // invalid, stored
    u32 m_value;      // 0, stored
};

class EventResetAfterFxAlpha : public Event {
    ZOK_DECLARE_CLASS_CRC(EventResetAfterFxAlpha, Event)
    ZOK_DECLARE_CREATE_NEW(EventResetAfterFxAlpha, MemoryId::mId_Factory)
};

} // namespace ZOK
