#pragma once
// A collision polyline: the ground, wall, ceiling or platform that movers
// stand on and collide with. An ordered point list (PolyPointList), its
// bounds and centre, a depth choosing its physics island, the objects bound
// to it (ObjBinding, owner = the polyline), and a connection record that
// chains it after another polyline: its first point is pinned onto a point
// of the previous one so that a mover walking off one end continues on the
// next.
//
// The record in data is the object id, a point count and the point records;
// loop flag, depth, bounds and materials are set by the owner. Who creates a
// polyline destroys it. Main thread only, except the reading of a record.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/memory/MemoryId.h"
#include "core/object/BaseObject.h"
#include "engine/actors/ActorBind.h"
#include "engine/physics/PolyPointList.h"

namespace ZOK {

class Actor;
class Frise;
class PhysBody;
class PhysPhantom;
class PhysShapePolyline;
class Scene;

class PolyLine : public BaseObject {
    ZOK_DECLARE_CLASS_CRC(PolyLine, BaseObject)
    ZOK_DECLARE_CREATE_NEW(PolyLine, MemoryId::mId_Factory)

public:
    // The chaining of a polyline after another one. When A's next is B, B's
    // previous is A; the polyline whose first point moves is the chained
    // one (B).
    class Connection {
    public:
        explicit Connection(PolyLine* owner)
            : m_previous(nullptr), m_next(nullptr), m_owner(owner), m_savedFirstPos() {}

        // Links prev before the owner, saves the owner's first point and
        // pins it onto pos; the owner's first edge is recomputed at once.
        void setPrevious(PolyLine* prev, const Vec2d& pos);
        // Links only: previous = prev, prev's next = the owner.
        void setPrevious_DontConnectPoints(PolyLine* prev);
        // Gives next its saved first point back (and recomputes its first
        // edge) when it has points.
        void disconnectPoints(PolyLine* next);
        // Unlinks both sides; the next polyline gets its first point back.
        void reset();

        PolyLine* getPrevious() const { return m_previous; }
        PolyLine* getNext() const { return m_next; }
        PolyLine* getOwner() const { return m_owner; }
        const Vec2d& getSavedFirstPos() const { return m_savedFirstPos; }

    private:
        PolyLine* m_previous;  // the polyline this one's first point is pinned to
        PolyLine* m_next;      // the polyline pinned after this one
        PolyLine* m_owner;     // the polyline holding this record
        Vec2d m_savedFirstPos; // the owner's first point before setPrevious
    };

    // No points, bounds (0,0)-(0,0), loop off, recompute needed, object
    // type 0; the binding's owner and the connection's owner are this.
    PolyLine();
    // The physics body goes back to the world (a frieze's polyline is first
    // unregistered) and the shape is deleted; then clear() (a chained
    // neighbour gets its first point back), the binding and the points go.
    ~PolyLine() override;

    // --- record ---
    // Object id, then the point count and the points (flags 0xF3). A write
    // with the save flag, unless the serializer skips rebuilds
    // (SerializerProperty_NoLoadFixups), stores the points made relative
    // (startSavePolyLine); the live points are left as they are, since
    // loading never converts them back. A count that does not fit the bytes
    // left fails the stream and leaves the polyline without points.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // --- added virtual operations, in slot order ---
    // With points: clears the recompute flag, applies a pending loop switch,
    // recomputes the point list; the position becomes the first point (an
    // owner actor gives its depth), then the centre of the bounds, the
    // relative and absolute bounds follow.
    virtual void executeRecomputeData();
    virtual void setAngle(f32 angle) { m_angle = angle; }
    // Removes every point and resets the connection; bounds, loop flag and
    // length keep their values.
    virtual void clear();
    // Sets the recompute flag and recomputes.
    virtual void forceRecomputeData();

    // --- points ---
    PolyPointList& getPointList() { return m_pointList; }
    const PolyPointList& getPointList() const { return m_pointList; }
    u32 getPosCount() const { return m_pointList.getPosCount(); }
    const Vec2d& getPosAt(u32 i) const { return m_pointList.getPosAt(i); }
    // No bounds check: i is below the point count.
    PolyLineEdge& getEdgeAt(u32 i) { return m_pointList.getEdgeAt(i); }
    const PolyLineEdge& getEdgeAt(u32 i) const { return m_pointList.getEdgeAt(i); }
    bool addPoint(const Vec2d& pos, i32 index = -1);
    void setPosAt(const Vec2d& pos, u32 i);
    void setLoop(i32 flag) { m_pointList.setLoop(flag); }
    i32 isLooping() const { return m_pointList.isLooping(); }

    // Copies position, depth, points (unless other is this), loop flag,
    // bounds, pending loop switch, total length, absolute and relative
    // bounds. Angle, owners, connection, body and binding stay.
    void copyFrom(const PolyLine& other);
    // Moves every point by delta (setPosAt rules) and asks for a recompute.
    void offsetData(const Vec2d& delta);
    // After reading a record: with points, the position becomes the first
    // point and the relative bounds (0,0)-(0,0); then forceRecomputeData.
    void onLoaded();
    // Before a save: the points as they are written, in `out`
    // (changeEdgeDataToRelative on a copy of the point list).
    void startSavePolyLine(PolyPointList& out) const;
    // Points 1 to count - 1 of the list become relative to point 0 (point
    // 0 read afresh each time; a loop's last index also sets point 0).
    static void changeEdgeDataToRelative(PolyPointList& points);

    // --- inside tests (the polyline read as a closed outline) ---
    // Rejects by the absolute bounds, then casts a ray toward the nearest
    // side of the bounds.
    bool isPointInside(const Vec2d& p);
    bool isPointInside_up(const Vec2d& p) const;
    bool isPointInside_down(const Vec2d& p) const;
    bool isPointInside_left(const Vec2d& p) const;
    bool isPointInside_right(const Vec2d& p) const;

    // --- placement ---
    // Stores nothing when z equals the current depth exactly.
    void setDepth(f32 z);
    f32 getDepth() const { return m_depth; }
    f32 getAngle() const { return m_angle; }
    const Vec2d& getPos() const { return m_pos; }
    const AABB& getRelativeAABB() const { return m_relativeAABB; }
    const AABB& getAABB() const { return m_worldAABB; }
    // The absolute bounds refreshed from the relative bounds and the
    // position (the polyline shape's bounds).
    const AABB& updateWorldAABB() const;

    // --- physics: one static body of the environment group ---
    // Once, for a polyline without body: makes its shape and its body, and
    // inserts the body at once (bounds computed) when the polyline has no
    // owner actor and the scene is active.
    void onAddedToScene(Scene* scene);
    // Once, for a polyline with a shape and without body: allocates its
    // static body of the environment group (not inserted).
    void allocPhysBody();
    // A phantom over the polyline's shape at its place, of the environment
    // group and owned by the polyline, its bounds set (not inserted); null
    // without shape or physics world. The caller gives it back.
    PhysPhantom* allocShapePhantom() const;
    // Inserts the body at the polyline's depth when it is not registered.
    void registerPhysic();
    // Takes the body out of the world when it is registered.
    void unregisterPhysic();
    // A polyline without owner actor takes its body out of the world; the
    // body stays allocated.
    void onRemovedFromScene(Scene* scene, i32 flag);

    // --- owners, links ---
    void setOwnerActor(Actor* actor) { m_ownerActor = actor; }
    Actor* getOwnerActor() const { return m_ownerActor; }
    void setOwnerFrise(Frise* frieze) { m_ownerFrise = frieze; }
    Frise* getOwnerFrise() const { return m_ownerFrise; }
    Connection& getConnection() { return m_connection; }
    const Connection& getConnection() const { return m_connection; }
    ObjBinding* getBinding() { return &m_binding; }
    const ObjBinding* getBinding() const { return &m_binding; }
    PhysBody* getPhysBody() const { return m_physBody; }
    PhysShapePolyline* getPhysShape() const { return m_physShape; }
    // The registration sets both; the polyline owns them.
    void setPhysBody(PhysBody* body) { m_physBody = body; }
    void setPhysShape(PhysShapePolyline* shape) { m_physShape = shape; }
    void setPhysicWanted(i32 on) { m_physicWanted = on; }
    void setPhysRegistered(i32 on) { m_physRegistered = on; }

    // A second actor told when movers stick to or are blocked by the
    // polyline, or null.
    void setListenerActor(Actor* actor) { m_listenerActor = actor; }
    Actor* getListenerActor() const { return m_listenerActor; }
    // Fraction of its speed that a character loses when it lands on the
    // polyline (0: none).
    void setLandingSpeedLoss(f32 loss) { m_landingSpeedLoss = loss; }
    f32 getLandingSpeedLoss() const { return m_landingSpeedLoss; }
    // 1 for a polyline that stands on its own; procedural polylines, whose
    // component drives them, clear it.
    void setStandalone(i32 on) { m_standalone = on; }
    i32 isStandalone() const { return m_standalone; }

    i32 needsRecompute() const { return m_needRecompute; }
    void setNeedRecompute() { m_needRecompute = 1; }
    i32 isPhysicWanted() const { return m_physicWanted; }
    i32 isPhysRegistered() const { return m_physRegistered; }

private:
    // Inserts the body at m_depth and computes its bounds at once, so that
    // queries find it before the next physics frame.
    void insertPhysBody();
    // Returned to the world with the shape (destruction).
    void releasePhysic();

    // The first edge after its first point moved (connections): the bounds
    // grow to contain points 0 and 1, point 0's vector, length and
    // direction are recomputed. Needs 2 points.
    void recomputeFirstEdge();

    PolyPointList m_pointList;
    ObjBinding m_binding; // owner: this polyline
    i32 m_needRecompute;
    Actor* m_ownerActor; // procedural polylines, or null
    Vec2d m_pos;         // centre of the bounds after a recompute
    f32 m_depth;
    f32 m_angle;
    AABB m_relativeAABB;      // bounds relative to m_pos
    mutable AABB m_worldAABB; // refreshed by the bounds queries
    Frise* m_ownerFrise;      // set by the frieze, or null
    PhysBody* m_physBody;     // the static body, null until registered
    PhysShapePolyline* m_physShape;
    i32 m_physicWanted; // last registration request
    Connection m_connection;
    i32 m_physRegistered;
    i32 m_standalone;       // 1 on construction
    Actor* m_listenerActor; // null on construction
    f32 m_landingSpeedLoss; // 0 on construction
};

} // namespace ZOK
