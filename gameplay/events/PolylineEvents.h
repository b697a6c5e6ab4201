/*
 * Carries news, commands and questions about characters, collision polylines, shapes and forces
 * from one object to another, as small events that hold data and no logic. The sender sets itself
 * on the Event base and fills the rest through setters or a constructor; the receiver reads it
 * back through the getters. A query runs both ways: the receiver writes its answer into the same
 * object, and the sender reads it after the send. References start invalid and edge indices start
 * at 0xFFFFFFFF, so an event that was not filled points at no edge. The setters check nothing.
 */
#pragma once
// The physics and polyline events: standing, hanging and climbing on
// collision polylines, blocking and bouncing, physics queries, forces and
// water. Only EventStickOnPolyline (stuck) and EventPushForce (force) store
// a field after the sender.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"
#include "engine/events/FluidEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/PhysicsEvents.h"

namespace ZOK {

// The name is enough here, because the events only hold pointers to shapes. Code that looks into a
// shape has to include the full type itself.
class PhysShape;

// A character standing on the polyline moved to another of its edges.
class EventStickOnPolylineChangeEdge : public Event {
    // The class CRC of each event in this header is compared with a fixed number in
    // PolylineEvents.cpp, so a change that alters one stops the build.
    ZOK_DECLARE_CLASS_CRC(EventStickOnPolylineChangeEdge, Event)
    ZOK_DECLARE_CREATE_NEW(EventStickOnPolylineChangeEdge, MemoryId::mId_Factory)

public:
    // The edge starts at 0xFFFFFFFF and not at 0, since 0 can be the index of a real edge.
    // PolylineStickPlace::NoEdge is the same number, and the two must stay equal.
    EventStickOnPolylineChangeEdge()
        : m_polyline(), m_actor(), m_edgeIndex(0xFFFFFFFFu), m_weight(0.f), m_position(), m_speed() {}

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

    ObjectRef m_polyline;
    // notifyPolylineStickChange puts the same actor here as in the event's sender.
    ObjectRef m_actor;
    // The edge the character is on now. The one it left is not carried, so a receiver that has to
    // undo something there must remember it from an earlier event.
    u32 m_edgeIndex;
    f32 m_weight;
    Vec2d m_position;
    Vec2d m_speed;
};

// To the mover's own actor: its current polyline and edge.
class EventStickOnPolylineUpdate : public Event {
    // Also covers the case of standing on nothing: the polyline is then invalid and the edge
    // 0xFFFFFFFF, so a receiver checks the polyline before it uses the edge as an index.
    ZOK_DECLARE_CLASS_CRC(EventStickOnPolylineUpdate, Event)
    ZOK_DECLARE_CREATE_NEW(EventStickOnPolylineUpdate, MemoryId::mId_Factory)

public:
    EventStickOnPolylineUpdate() : m_polyline(), m_edgeIndex(0xFFFFFFFFu), m_vector() {}

    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    const Vec2d& getVector() const { return m_vector; }
    void setVector(const Vec2d& v) { m_vector = v; }

    ObjectRef m_polyline;
    u32 m_edgeIndex;
    // The mover's speed, when the event comes from notifyPolylineStickChange.
    Vec2d m_vector;
};

// A character takes hold of (1) or lets go of (0) a polyline; actor before polyline.
class EventHanging : public Event {
    ZOK_DECLARE_CLASS_CRC(EventHanging, Event)
    ZOK_DECLARE_CREATE_NEW(EventHanging, MemoryId::mId_Factory)

public:
    // An event left as built reads as letting go, because m_hanging starts at 0; a sender that
    // reports a new hold has to set it to 1. The character size starts at 1, not 0.
    EventHanging()
        : m_actor(), m_polyline(), m_edgeIndex(0xFFFFFFFFu), m_weight(0.f), m_position(), m_end(0.f),
          m_characterSize(1), m_hanging(0) {}

    const ObjectRef& getActor() const { return m_actor; }
    void setActor(const ObjectRef& v) { m_actor = v; }
    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    f32 getWeight() const { return m_weight; }
    void setWeight(f32 v) { m_weight = v; }
    const Vec2d& getPosition() const { return m_position; }
    void setPosition(const Vec2d& v) { m_position = v; }
    f32 getEnd() const { return m_end; }
    void setEnd(f32 v) { m_end = v; }
    u32 getCharacterSize() const { return m_characterSize; }
    void setCharacterSize(u32 v) { m_characterSize = v; }
    i32 getHanging() const { return m_hanging; }
    void setHanging(i32 v) { m_hanging = v; }

    ObjectRef m_actor;
    ObjectRef m_polyline;
    u32 m_edgeIndex;
    f32 m_weight;
    Vec2d m_position;
    f32 m_end;
    u32 m_characterSize;
    // A flag kept as an i32. One class serves both the start and the end of a hang, so a receiver
    // must read this before it acts on the other fields.
    i32 m_hanging;
};

// Each frame while a character climbs along an edge.
class EventHangUpdate : public Event {
    // Has neither the hanging flag nor the character size of EventHanging. A receiver that needs
    // the size during the climb has to keep it from there.
    ZOK_DECLARE_CLASS_CRC(EventHangUpdate, Event)
    ZOK_DECLARE_CREATE_NEW(EventHangUpdate, MemoryId::mId_Factory)

public:
    EventHangUpdate()
        : m_actor(), m_polyline(), m_edgeIndex(0xFFFFFFFFu), m_weight(0.f), m_speed(), m_positionOnEdge(0.f) {}

    const ObjectRef& getActor() const { return m_actor; }
    void setActor(const ObjectRef& v) { m_actor = v; }
    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    f32 getWeight() const { return m_weight; }
    void setWeight(f32 v) { m_weight = v; }
    const Vec2d& getSpeed() const { return m_speed; }
    void setSpeed(const Vec2d& v) { m_speed = v; }
    f32 getPositionOnEdge() const { return m_positionOnEdge; }
    void setPositionOnEdge(f32 v) { m_positionOnEdge = v; }

    ObjectRef m_actor;
    ObjectRef m_polyline;
    u32 m_edgeIndex;
    f32 m_weight;
    Vec2d m_speed;
    // A place along the edge m_edgeIndex, so the two are set together: a position left over from
    // the previous edge would point to the wrong spot on the new one.
    f32 m_positionOnEdge;
};

// A climbing character pushes a rope or swinging polyline.
class EventRopeSwingImpulse : public Event {
    ZOK_DECLARE_CLASS_CRC(EventRopeSwingImpulse, Event)
    ZOK_DECLARE_CREATE_NEW(EventRopeSwingImpulse, MemoryId::mId_Factory)

public:
    // There is no actor field here, unlike in the hanging events. Of the character itself the
    // receiver gets the weight, the size and whatever the event's sender tells it.
    EventRopeSwingImpulse()
        : m_polyline(), m_edgeIndex(0xFFFFFFFFu), m_positionOnEdge(0.f), m_weight(0.f), m_impulse(),
          m_characterSize(1) {}

    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    f32 getPositionOnEdge() const { return m_positionOnEdge; }
    void setPositionOnEdge(f32 v) { m_positionOnEdge = v; }
    f32 getWeight() const { return m_weight; }
    void setWeight(f32 v) { m_weight = v; }
    const Vec2d& getImpulse() const { return m_impulse; }
    void setImpulse(const Vec2d& v) { m_impulse = v; }
    u32 getCharacterSize() const { return m_characterSize; }
    void setCharacterSize(u32 v) { m_characterSize = v; }

    ObjectRef m_polyline;
    u32 m_edgeIndex;
    f32 m_positionOnEdge;
    f32 m_weight;
    // One vector gives both the direction and the strength of the push; m_edgeIndex and
    // m_positionOnEdge say where on the polyline it acts.
    Vec2d m_impulse;
    u32 m_characterSize;
};

// A character jumped off the receiver's wall.
class EventWallJump : public Event {
    // No fields: the class itself is the message, and anything more, such as the sender, comes
    // from the Event base.
    ZOK_DECLARE_CLASS_CRC(EventWallJump, Event)
    ZOK_DECLARE_CREATE_NEW(EventWallJump, MemoryId::mId_Factory)

public:
};

// What both blocking events carry: the edge that blocked the mover, the
// movement it stopped and the blocking point.
struct PolylineBlockFields {
    // Not an Event itself, so the classes that add it still have a single Event base. They write
    // no constructor of their own; their implicit one runs this one, which is how their edge index
    // gets its starting value.
    PolylineBlockFields() : m_polyline(), m_edgeIndex(0xFFFFFFFFu), m_movement(), m_contact() {}

    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    const Vec2d& getMovement() const { return m_movement; }
    void setMovement(const Vec2d& v) { m_movement = v; }
    const Vec2d& getContact() const { return m_contact; }
    void setContact(const Vec2d& v) { m_contact = v; }

    ObjectRef m_polyline;
    u32 m_edgeIndex;
    Vec2d m_movement;
    Vec2d m_contact;
};

// The mover was blocked by an edge: its movement and the blocking point.
class EventBlockedByPolyline : public Event, public PolylineBlockFields {
    // The block fields come from the second base, so code that holds only an Event reference has
    // to reach the concrete class before it can read them.
    ZOK_DECLARE_CLASS_CRC(EventBlockedByPolyline, Event)
    ZOK_DECLARE_CREATE_NEW(EventBlockedByPolyline, MemoryId::mId_Factory)
};

// The same block, to the polyline's owner actor.
class EventPolylineBlockingContact : public Event, public PolylineBlockFields {
    // A separate class with the same fields lets an actor that both moves and owns polylines tell
    // the two cases apart: it was stopped itself, or something was stopped by its polyline.
    ZOK_DECLARE_CLASS_CRC(EventPolylineBlockingContact, Event)
    ZOK_DECLARE_CREATE_NEW(EventPolylineBlockingContact, MemoryId::mId_Factory)
};

// A bounce on an edge with its impulse.
class EventBouncedOnPolyline : public Event {
    ZOK_DECLARE_CLASS_CRC(EventBouncedOnPolyline, Event)
    ZOK_DECLARE_CREATE_NEW(EventBouncedOnPolyline, MemoryId::mId_Factory)

public:
    EventBouncedOnPolyline() : m_polyline(), m_edgeIndex(0xFFFFFFFFu), m_impulse() {}
    // Fills all the fields declared here but not the sender, which still has to be set on the
    // event.
    EventBouncedOnPolyline(const ObjectRef& polyline, u32 edgeIndex, const Vec2d& impulse)
        : m_polyline(polyline), m_edgeIndex(edgeIndex), m_impulse(impulse) {}

    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    const Vec2d& getImpulse() const { return m_impulse; }
    void setImpulse(const Vec2d& v) { m_impulse = v; }

    ObjectRef m_polyline;
    u32 m_edgeIndex;
    // No contact point comes with the impulse; the edge is all that says where the bounce took
    // place.
    Vec2d m_impulse;
};

// Move the receiver to the position and stick it to that edge at once.
class EventForceStickOnEdge : public Event {
    ZOK_DECLARE_CLASS_CRC(EventForceStickOnEdge, Event)
    ZOK_DECLARE_CREATE_NEW(EventForceStickOnEdge, MemoryId::mId_Factory)

public:
    // This is a command and not a report, so the sender chooses the place. Position, polyline and
    // edge must belong together, and an event sent with the starting edge 0xFFFFFFFF names no edge
    // to stick to.
    EventForceStickOnEdge() : m_position(), m_polyline(), m_edgeIndex(0xFFFFFFFFu) {}

    const Vec2d& getPosition() const { return m_position; }
    void setPosition(const Vec2d& v) { m_position = v; }
    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }

    Vec2d m_position;
    ObjectRef m_polyline;
    u32 m_edgeIndex;
};

// Query: where a swinging platform holds the sender.
class EventGetPolylineConstrainedPosition : public Event {
    ZOK_DECLARE_CLASS_CRC(EventGetPolylineConstrainedPosition, Event)
    ZOK_DECLARE_CREATE_NEW(EventGetPolylineConstrainedPosition, MemoryId::mId_Factory)

public:
    // The place is expressed as a polyline, an edge and a position along that edge; the event has
    // no field for a world position.
    EventGetPolylineConstrainedPosition() : m_polyline(), m_edgeIndex(0xFFFFFFFFu), m_positionOnEdge(0.f) {}

    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }
    f32 getPositionOnEdge() const { return m_positionOnEdge; }
    void setPositionOnEdge(f32 v) { m_positionOnEdge = v; }

    ObjectRef m_polyline;
    u32 m_edgeIndex;
    f32 m_positionOnEdge;
};

// After each physics update of the mover.
class EventPhysicsUpdated : public Event {
    // Only says that the update has happened. A receiver that wants the mover's new position or
    // speed has to get it elsewhere.
    ZOK_DECLARE_CLASS_CRC(EventPhysicsUpdated, Event)
    ZOK_DECLARE_CREATE_NEW(EventPhysicsUpdated, MemoryId::mId_Factory)

public:
};

// Query: does the receiver's shape touch that shape there.
class EventCollide : public Event {
    ZOK_DECLARE_CLASS_CRC(EventCollide, Event)
    ZOK_DECLARE_CREATE_NEW(EventCollide, MemoryId::mId_Factory)

public:
    // The answer starts at 0, so a sender that gets no answer reads "not touched". When one event
    // object is used for several queries, m_collided has to go back to 0 before each, or an
    // earlier 1 could be taken for the new answer.
    EventCollide() : m_position(), m_angle(0.f), m_shape(nullptr), m_collided(0) {}

    const Vec2d& getPosition() const { return m_position; }
    void setPosition(const Vec2d& v) { m_position = v; }
    f32 getAngle() const { return m_angle; }
    void setAngle(f32 v) { m_angle = v; }
    PhysShape* getShape() const { return m_shape; }
    void setShape(PhysShape* v) { m_shape = v; }
    i32 getCollided() const { return m_collided; }
    void setCollided(i32 v) { m_collided = v; }

    Vec2d m_position;
    f32 m_angle;
    // Lent by the asker and not freed by the event, so the shape must stay alive until the query
    // has been answered.
    PhysShape* m_shape;
    i32 m_collided;
};

// Query: the receiver's phantom shape and placement.
class EventQueryPhysShape : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryPhysShape, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryPhysShape, MemoryId::mId_Factory)

public:
    // Shape, position and angle are all answers. A shape that is still null after the send means
    // that none was given, so the asker tests it before it relies on the position and angle.
    EventQueryPhysShape() : m_shape(nullptr), m_position(), m_angle(0.f) {}

    PhysShape* getShape() const { return m_shape; }
    void setShape(PhysShape* v) { m_shape = v; }
    const Vec2d& getPosition() const { return m_position; }
    void setPosition(const Vec2d& v) { m_position = v; }
    f32 getAngle() const { return m_angle; }
    void setAngle(f32 v) { m_angle = v; }

    // The event stores the bare pointer and does not free it: the shape stays with its owner, and
    // the event does nothing to keep it alive.
    PhysShape* m_shape;
    Vec2d m_position;
    f32 m_angle;
};

// Query: where another character may snap to the receiver.
class EventQuerySnapData : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQuerySnapData, Event)
    ZOK_DECLARE_CREATE_NEW(EventQuerySnapData, MemoryId::mId_Factory)

public:
    // Angle 0 and facing 0 are also what the asker reads when no receiver has answered.
    EventQuerySnapData() : m_angle(0.f), m_position(), m_facing(0) {}

    f32 getAngle() const { return m_angle; }
    void setAngle(f32 v) { m_angle = v; }
    const Vec3d& getPosition() const { return m_position; }
    void setPosition(const Vec3d& v) { m_position = v; }
    i32 getFacing() const { return m_facing; }
    void setFacing(i32 v) { m_facing = v; }

    f32 m_angle;
    // Has three coordinates, where the positions in the other events of this header are Vec2d.
    Vec3d m_position;
    i32 m_facing;
};

// A force on an actor at a point.
class EventForceOnActor : public Event {
    ZOK_DECLARE_CLASS_CRC(EventForceOnActor, Event)
    ZOK_DECLARE_CREATE_NEW(EventForceOnActor, MemoryId::mId_Factory)

public:
    EventForceOnActor() : m_target(), m_force(), m_applicationPoint() {}
    // Force and application point have the same type, so swapping them still compiles; the force
    // comes first. The sender is not set here.
    EventForceOnActor(const ObjectRef& target, const Vec2d& force, const Vec2d& applicationPoint)
        : m_target(target), m_force(force), m_applicationPoint(applicationPoint) {}

    const ObjectRef& getTarget() const { return m_target; }
    void setTarget(const ObjectRef& v) { m_target = v; }
    const Vec2d& getForce() const { return m_force; }
    void setForce(const Vec2d& v) { m_force = v; }
    const Vec2d& getApplicationPoint() const { return m_applicationPoint; }
    void setApplicationPoint(const Vec2d& v) { m_applicationPoint = v; }

    // The target travels as a field of its own, apart from the event's sender.
    ObjectRef m_target;
    Vec2d m_force;
    // Belongs with the force: the same force has a different turning effect when it acts at
    // another point.
    Vec2d m_applicationPoint;
};

// A force passed on to a polyline point.
class EventForceTransfer : public Event {
    ZOK_DECLARE_CLASS_CRC(EventForceTransfer, Event)
    ZOK_DECLARE_CREATE_NEW(EventForceTransfer, MemoryId::mId_Factory)

public:
    EventForceTransfer() : m_polylineId(), m_pointId(), m_force(), m_applicationPoint() {}
    // Two pairs of arguments share a type, so the order matters and the compiler cannot check it:
    // polyline before point, force before application point.
    EventForceTransfer(const StringID& polylineId, const StringID& pointId, const Vec2d& force,
                       const Vec2d& applicationPoint)
        : m_polylineId(polylineId), m_pointId(pointId), m_force(force), m_applicationPoint(applicationPoint) {}

    const StringID& getPolylineId() const { return m_polylineId; }
    void setPolylineId(const StringID& v) { m_polylineId = v; }
    const StringID& getPointId() const { return m_pointId; }
    void setPointId(const StringID& v) { m_pointId = v; }
    const Vec2d& getForce() const { return m_force; }
    void setForce(const Vec2d& v) { m_force = v; }
    const Vec2d& getApplicationPoint() const { return m_applicationPoint; }
    void setApplicationPoint(const Vec2d& v) { m_applicationPoint = v; }

    // Polyline and point are named by StringID, where the other events here refer to a polyline by
    // ObjectRef. The ids help only a receiver that knows its polylines by those names.
    StringID m_polylineId;
    StringID m_pointId;
    Vec2d m_force;
    Vec2d m_applicationPoint;
};

// A character pushes an object.
// Stored after the sender: force.
class EventPushForce : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPushForce, Event)
    ZOK_DECLARE_CREATE_NEW(EventPushForce, MemoryId::mId_Factory)

public:
    EventPushForce() : m_force() {}
    // This override is what lets the force be stored with the event; the other events declared
    // here have none, and their fields live only at run time.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const Vec2d& getForce() const { return m_force; }
    void setForce(const Vec2d& v) { m_force = v; }

    Vec2d m_force;
};

// Game contact notification with a blocked movement vector.
class EventOrangeContact : public Event {
    ZOK_DECLARE_CLASS_CRC(EventOrangeContact, Event)
    ZOK_DECLARE_CREATE_NEW(EventOrangeContact, MemoryId::mId_Factory)

public:
    EventOrangeContact() : m_vector() {}

    const Vec2d& getVector() const { return m_vector; }
    void setVector(const Vec2d& v) { m_vector = v; }

    // The movement that was blocked. Unlike EventBlockedByPolyline, this event does not say which
    // polyline or edge was involved.
    Vec2d m_vector;
};

} // namespace ZOK
