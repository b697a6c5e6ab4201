#pragma once
// The events a frieze reads: a character standing on one of its collision
// polylines, and the switch of its collision. Gameplay sends them; the
// frieze (an engine class) answers them.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/events/Event.h"

namespace ZOK {

// A character starts (stuck 1) or stops (0) standing on a polyline.
// Stored after the sender: stuck.
class EventStickOnPolyline : public Event {
    ZOK_DECLARE_CLASS_CRC(EventStickOnPolyline, Event)
    ZOK_DECLARE_CREATE_NEW(EventStickOnPolyline, MemoryId::mId_Factory)

public:
    EventStickOnPolyline()
        : m_polyline(), m_actor(), m_edgeIndex(0xFFFFFFFFu), m_weight(0.f), m_position(), m_speed(), m_stuck(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    const ObjectRef& getActor() const { return m_actor; }
    void setActor(const ObjectRef& v) { m_actor = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    f32 getWeight() const { return m_weight; }
    void setWeight(f32 v) { m_weight = v; }
    const Vec2d& getPosition() const { return m_position; }
    void setPosition(const Vec2d& v) { m_position = v; }
    const Vec2d& getSpeed() const { return m_speed; }
    void setSpeed(const Vec2d& v) { m_speed = v; }
    i32 getStuck() const { return m_stuck; }
    void setStuck(i32 v) { m_stuck = v; }

    ObjectRef m_polyline;
    ObjectRef m_actor;
    u32 m_edgeIndex;
    f32 m_weight;
    Vec2d m_position;
    Vec2d m_speed;
    i32 m_stuck;
};

// Collision of the receiver's phantoms, detectors and triggers off (non-zero) or on.
// Stored after the sender: disable.
class EventDisableCollision : public Event {
    ZOK_DECLARE_CLASS_CRC(EventDisableCollision, Event)
    ZOK_DECLARE_CREATE_NEW(EventDisableCollision, MemoryId::mId_Factory)

public:
    EventDisableCollision() : m_disable(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 getDisable() const { return m_disable; }
    void setDisable(i32 v) { m_disable = v; }

    i32 m_disable;
};

} // namespace ZOK
