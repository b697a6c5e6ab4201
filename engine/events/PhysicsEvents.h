/*
 * Small message types built on Event: a sender fills public fields and a receiver reads them or,
 * for the physics query, writes its answers into them. Constructors start the fields at neutral
 * values such as zero or an invalid id. Types that override SerializeImpl add fields to the
 * stream; the others add none, so what they carry lasts only as long as the object.
 */
#pragma once
// Engine events for physics, animation and named inputs. Fields marked
// "stored" are serialised after the sender, in declaration order.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/events/Event.h"

namespace ZOK {

// Carries a force and a switch for scaling it. A new event holds no force and no scaling, so the
// sender fills in what it needs before sending.
class EventAddForce : public Event {
    ZOK_DECLARE_CLASS_CRC(EventAddForce, Event)
    ZOK_DECLARE_CREATE_NEW(EventAddForce, MemoryId::mId_Factory)

public:
    EventAddForce() : m_force(), m_scaled(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec2d m_force; // 0,0, stored
    int m_scaled;  // 0: 1 multiplies the force by the receiver's force factor
};

// Query: the receiver's physics data (physics components answer speed,
// weight and radius; the character mover adds what it stands on).
class EventQueryPhysicsData : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryPhysicsData, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryPhysicsData, MemoryId::mId_Factory)

public:
    // The starting values mean "not answered". Nothing here resets them later, so a query object
    // used twice still holds the first receiver's answers wherever the second sets nothing.
    EventQueryPhysicsData()
        : m_radius(0.f), m_speed(), m_worldSpeed(), m_weight(0.f), m_stuckPolyline(), m_stuckEdgeIndex(0xFFFFFFFFu),
          m_value1(0.f), m_value2(0.f) {}

    f32 getRadius() const { return m_radius; }
    void setRadius(f32 v) { m_radius = v; }
    // The getters that return references point into the event itself; copy the value if it has to
    // outlive the event or a later set call.
    const Vec2d& getSpeed() const { return m_speed; }
    void setSpeed(const Vec2d& v) { m_speed = v; }
    const Vec2d& getWorldSpeed() const { return m_worldSpeed; }
    void setWorldSpeed(const Vec2d& v) { m_worldSpeed = v; }
    f32 getWeight() const { return m_weight; }
    void setWeight(f32 v) { m_weight = v; }
    const ObjectRef& getStuckPolyline() const { return m_stuckPolyline; }
    void setStuckPolyline(const ObjectRef& v) { m_stuckPolyline = v; }
    u32 getStuckEdgeIndex() const { return m_stuckEdgeIndex; }
    void setStuckEdgeIndex(u32 v) { m_stuckEdgeIndex = v; }
    f32 getValue1() const { return m_value1; }
    void setValue1(f32 v) { m_value1 = v; }
    f32 getValue2() const { return m_value2; }
    void setValue2(f32 v) { m_value2 = v; }

    f32 m_radius;
    Vec2d m_speed;
    Vec2d m_worldSpeed;
    f32 m_weight;
    ObjectRef m_stuckPolyline;
    // Starts at 0xFFFFFFFF rather than 0, so that index 0 can be told from no edge. Check for it
    // before using the number as an index.
    u32 m_stuckEdgeIndex;
    f32 m_value1;
    f32 m_value2;
};

class EventSetSpeed : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetSpeed, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetSpeed, MemoryId::mId_Factory)

public:
    EventSetSpeed() : m_speed() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec2d m_speed; // 0,0, stored
};

// Has no fields of its own: the class is the whole message.
class EventUnstick : public Event {
    ZOK_DECLARE_CLASS_CRC(EventUnstick, Event)
    ZOK_DECLARE_CREATE_NEW(EventUnstick, MemoryId::mId_Factory)
};

// Tells which animation is meant by id. The id is not serialised, so it reaches only receivers
// that get this very object or a copy.
class EventAnimChanged : public Event {
    ZOK_DECLARE_CLASS_CRC(EventAnimChanged, Event)
    ZOK_DECLARE_CREATE_NEW(EventAnimChanged, MemoryId::mId_Factory)

public:
    EventAnimChanged() : m_animation() {}

    StringID m_animation; // invalid
};

// Pairs an input's name with its new value. Both have to be set, as a new event names no input.
class EventSetFloatInput : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetFloatInput, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetFloatInput, MemoryId::mId_Factory)

public:
    EventSetFloatInput() : m_input(), m_value(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_input; // invalid, stored
    f32 m_value;      // 0, stored
};

// The integer counterpart of EventSetFloatInput. Keeping the value as u32 holds large numbers
// exactly: 16777217 survives here, while a 32-bit float would round it to 16777216.
class EventSetUintInput : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetUintInput, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetUintInput, MemoryId::mId_Factory)

public:
    EventSetUintInput() : m_input(), m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_input; // invalid, stored
    u32 m_value;      // 0, stored
};

// Another message without a payload; receivers act on its class alone.
class EventResetAfterFxAlpha : public Event {
    ZOK_DECLARE_CLASS_CRC(EventResetAfterFxAlpha, Event)
    ZOK_DECLARE_CREATE_NEW(EventResetAfterFxAlpha, MemoryId::mId_Factory)
};

} // namespace ZOK
