#pragma once
// A deformable walkable or hangable structure: a chain or net of small
// physics bodies joined by constraints, with a collision polyline whose
// point i follows body i (so edge i joins body i to body i + 1 and an edge
// index reported by a mover is a body index). Standing and hanging
// characters press it with their weight, movers running on it drag it,
// landings, grabs, hits, rope impulses and bounces push it. The physics
// world moves the bodies; the platform only adds forces to them and keeps
// the polyline and its phantom in step.
//
// Not a component: a component owns it, calls setOwner, init, and update
// once per frame. Bodies, constraints and the phantom come from the physics
// world's pools. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "engine/events/IEventListener.h"

namespace ZOK {

class Actor;
class Event;
class EventBouncedOnPolyline;
class EventHangUpdate;
class EventHanging;
class EventRopeSwingImpulse;
class EventStickOnPolyline;
class EventStickOnPolylineChangeEdge;
class HitStim;
class PhysBody;
class PhysConstraint;
class PhysPhantom;
class PhysShapeCircle;
class PhysWorld;
class PolyLine;

class SoftPlatform : public IEventListener {
public:
    static constexpr u32 NoIndex = 0xFFFFFFFFu;
    // Users and hangers told to let go when the platform goes away.
    static constexpr u32 MaxDetached = 32;

    struct User {
        ObjectRef m_actor;
        u32 m_edgeIndex = NoIndex; // edge i runs from body i to body i + 1
        f32 m_weight = 0.f;
    };
    struct Hanging {
        ObjectRef m_actor;
        u32 m_edgeIndex = NoIndex;
        f32 m_weight = 0.f;
        f32 m_edgePos = 0.f; // 0 at the edge's first point, 1 at its second
    };
    struct BodyInfo {
        u32 m_firstConstraint = NoIndex; // first constraint whose body A is this body
        PhysBody* m_body = nullptr;
        PhysShapeCircle* m_shape = nullptr; // radius 0, owned
    };
    struct ConstraintInfo {
        u32 m_bodyA = NoIndex;
        u32 m_bodyB = NoIndex;
        PhysConstraint* m_constraint = nullptr; // null when an index was out of range
    };
    struct BodyInitData {
        Vec2d m_pos;
        i32 m_static = 0;
        f32 m_gravityMultiplier = 1.f;
        f32 m_windMultiplier = 1.f;
    };
    struct ConstraintInitData {
        u32 m_bodyA = 0;
        u32 m_bodyB = 0;
        f32 m_minAngle = 0.f; // radians
        f32 m_maxAngle = 0.f;
        f32 m_minLengthOffset = 0.f;
        f32 m_maxLengthOffset = 0.f;
        f32 m_stiffness = 1.f;
        f32 m_damping = 0.f;
        i32 m_limitAngle = 0;
        i32 m_limitLength = 0;
    };
    typedef SafeArray<BodyInitData, 8, MemoryId::mId_Gameplay> BodyInitArray;
    typedef SafeArray<ConstraintInitData, 8, MemoryId::mId_Gameplay> ConstraintInitArray;
    struct SoftPlatformInitData {
        f32 m_depth = 0.f;
        f32 m_movingPolylineForceFactor = 0.f;
        f32 m_weightFactor = 1.f;
        f32 m_landForceFactor = 1.f;
        f32 m_hitForceFactor = 1.f;
        f32 m_impulseFactor = 1.f;
        StringID m_gameMaterial;
        BodyInitArray m_bodies;
        ConstraintInitArray m_constraints;
        i32 m_usePolyline = 0;
    };

    typedef SafeArray<User, 8, MemoryId::mId_Gameplay> UserList;
    typedef SafeArray<Hanging, 8, MemoryId::mId_Gameplay> HangerList;
    typedef SafeArray<BodyInfo, 8, MemoryId::mId_Gameplay> BodyList;
    typedef SafeArray<ConstraintInfo, 8, MemoryId::mId_Gameplay> ConstraintList;

    SoftPlatform();
    // clear, then setOwner(null).
    virtual ~SoftPlatform();
    SoftPlatform(const SoftPlatform&) = delete;
    SoftPlatform& operator=(const SoftPlatform&) = delete;

    // --- virtual operations, in slot order ---
    // The seven handled classes, first match.
    void onEvent(Event* event) override;
    // Unregisters from the old owner, registers with the new one.
    virtual void setOwner(Actor* actor);
    // clear, then bodies, constraints, polyline and phantom. The user and
    // hanger lists of an earlier build are kept; forces and handlers skip
    // edge indices not below the body count.
    virtual void init(const SoftPlatformInitData& data);
    // Gravity refresh, polyline, addForces.
    virtual void update(f32 dt);
    virtual void addForces(f32 dt);
    virtual void processNewUser(EventStickOnPolyline* event);
    virtual void processUserEdgeChange(EventStickOnPolylineChangeEdge* event);
    virtual void processHangingNew(EventHanging* event);
    virtual void processHangingUpdate(EventHangUpdate* event);
    virtual void processHitStim(HitStim* stim);
    virtual void processRopeSwingImpulse(EventRopeSwingImpulse* event);
    virtual void processBounceEvent(EventBouncedOnPolyline* event);

    // Users and hangers (at most 32) told to let go; everything init built
    // given back.
    void clear();
    void registerPhysics(bool on);
    void setDepth(f32 depth, bool moveBodies);
    // Force onto body i at point P; the part of it across the edge goes to
    // the next body; a bound parent actor is told.
    void applyForce(u32 bodyIndex, const Vec2d& force, const Vec2d& point);

    Actor* getOwner() const { return m_owner; }
    const UserList& getUsers() const { return m_users; }
    const HangerList& getHangers() const { return m_hangers; }
    const BodyList& getBodies() const { return m_bodies; }
    const ConstraintList& getConstraints() const { return m_constraints; }
    u32 getBodyCount() const { return m_bodies.size(); }
    // Null for an index not below the body count.
    PhysBody* getBody(u32 i) const { return i < m_bodies.size() ? m_bodies[i].m_body : nullptr; }
    // The body B of the body's first constraint, or null.
    PhysBody* getNextBody(u32 i) const;
    PhysPhantom* getPhantom() const { return m_phantom; }
    PolyLine* getPolyline() const { return m_polyline; }
    f32 getDepth() const { return m_depth; }
    const Vec2d& getGravity() const { return m_gravity; }
    i32 isPhysicsRegistered() const { return m_physicsRegistered; }
    f32 getMovingPolylineForceFactor() const { return m_movingPolylineForceFactor; }
    f32 getWeightFactor() const { return m_weightFactor; }
    f32 getLandForceFactor() const { return m_landForceFactor; }
    f32 getHitForceFactor() const { return m_hitForceFactor; }
    f32 getImpulseFactor() const { return m_impulseFactor; }

    // The normalisation of the soft platforms: (0, 0) at squared length
    // 1e-10 or less.
    static Vec2d normalizeVec(const Vec2d& v);
    static f32 lengthOf(const Vec2d& v);

protected:
    void updatePolyline(f32 dt);
    void addUserForces();
    void addHangingForces(f32 dt);
    void addMovingPolylineForces(f32 dt);
    // Body i's position A and that of its next body B; false without one.
    bool getEdgeSegment(u32 i, Vec2d& a, Vec2d& b) const;
    // The event names this platform's polyline.
    bool isForMe(const ObjectRef& polyline) const;
    // An EventForceOnActor to the owner's bound parent actor, if any.
    void notifyParent(const Vec2d& point, const Vec2d& force) const;
    void detachUsersAndHangers();
    // The polyline's static body in or out of the world.
    void setPolylineBodyRegistered(PhysWorld* world, bool on, f32 depth);

    UserList m_users;
    HangerList m_hangers;
    Actor* m_owner;
    BodyList m_bodies;
    ConstraintList m_constraints;
    f32 m_depth;
    Vec2d m_gravity;
    PhysPhantom* m_phantom;
    PolyLine* m_polyline; // owned, with its PhysShapePolyline
    f32 m_movingPolylineForceFactor;
    f32 m_weightFactor;
    f32 m_landForceFactor;
    f32 m_hitForceFactor;
    f32 m_impulseFactor;
    i32 m_physicsRegistered;

public:
    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
