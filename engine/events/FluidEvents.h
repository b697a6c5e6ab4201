#pragma once
// The events a liquid frieze reads and sends: swimmers entering and
// leaving, splashes, the point a swimmer acts through, the moved string
// collision and the string-wave generators linked to the frieze. None
// stores a field after the sender.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/events/Event.h"

namespace ZOK {

// A swimmer enters (inWater) or leaves a frieze's fluid. Not made from data.
class EventSwiming : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSwiming, Event)
    ZOK_DECLARE_CREATE_NEW(EventSwiming, MemoryId::mId_Factory)

public:
    EventSwiming() : m_actor(), m_inWater(0), m_vector(), m_value1(0.f), m_value2(1.f), m_value3(1.f), m_value(0) {}

    const ObjectRef& getActor() const { return m_actor; }
    void setActor(const ObjectRef& v) { m_actor = v; }
    i32 getInWater() const { return m_inWater; }
    void setInWater(i32 v) { m_inWater = v; }
    const Vec2d& getVector() const { return m_vector; }
    void setVector(const Vec2d& v) { m_vector = v; }
    f32 getValue1() const { return m_value1; }
    void setValue1(f32 v) { m_value1 = v; }
    f32 getValue2() const { return m_value2; }
    void setValue2(f32 v) { m_value2 = v; }
    f32 getValue3() const { return m_value3; }
    void setValue3(f32 v) { m_value3 = v; }
    u32 getValue() const { return m_value; }
    void setValue(u32 v) { m_value = v; }

    ObjectRef m_actor;
    i32 m_inWater;
    Vec2d m_vector; // speed
    f32 m_value1;   // radius
    f32 m_value2;   // speed factor
    f32 m_value3;   // weight
    u32 m_value;    // the fluid asks the swimmer where it acts
};

// A splash in a frieze's fluid. Not made from data.
class EventSwimingPlouf : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSwimingPlouf, Event)
    ZOK_DECLARE_CREATE_NEW(EventSwimingPlouf, MemoryId::mId_Factory)

public:
    EventSwimingPlouf() : m_position(), m_value1(0.f), m_value2(1.f), m_value(0) {}

    const Vec2d& getPosition() const { return m_position; }
    void setPosition(const Vec2d& v) { m_position = v; }
    f32 getValue1() const { return m_value1; }
    void setValue1(f32 v) { m_value1 = v; }
    f32 getValue2() const { return m_value2; }
    void setValue2(f32 v) { m_value2 = v; }
    u32 getValue() const { return m_value; }
    void setValue(u32 v) { m_value = v; }

    Vec2d m_position;
    f32 m_value1; // strength
    f32 m_value2; // radius
    u32 m_value;  // mode: 0 smooth, else random
};

// Query: the point through which the receiver influences the water.
class EventQueryWaterInfluence : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryWaterInfluence, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryWaterInfluence, MemoryId::mId_Factory)

public:
    EventQueryWaterInfluence() : m_position() {}

    const Vec2d& getPosition() const { return m_position; }
    void setPosition(const Vec2d& v) { m_position = v; }

    Vec2d m_position;
};

// A fluid's collision polyline changed: the frieze whose string moved.
class EventFluidCollisionPolylineChanged : public Event {
    ZOK_DECLARE_CLASS_CRC(EventFluidCollisionPolylineChanged, Event)
    ZOK_DECLARE_CREATE_NEW(EventFluidCollisionPolylineChanged, MemoryId::mId_Factory)

public:
    EventFluidCollisionPolylineChanged() : m_frieze() {}

    const ObjectRef& getFrieze() const { return m_frieze; }
    void setFrieze(const ObjectRef& v) { m_frieze = v; }

    ObjectRef m_frieze;
};

// A string-wave generator links itself to (linked 1) or leaves (0) a
// string frieze. Made only by the generator that sends it.
class EventOnLinkedToWaveGenerator : public Event {
    ZOK_DECLARE_CLASS_CRC(EventOnLinkedToWaveGenerator, Event)
    ZOK_DECLARE_CREATE_NEW(EventOnLinkedToWaveGenerator, MemoryId::mId_Factory)

public:
    EventOnLinkedToWaveGenerator() : m_linked(1), m_generator() {}

    i32 getLinked() const { return m_linked; }
    void setLinked(i32 v) { m_linked = v; }
    const ObjectRef& getGenerator() const { return m_generator; }
    void setGenerator(const ObjectRef& v) { m_generator = v; }

    i32 m_linked;
    ObjectRef m_generator;
};

} // namespace ZOK
