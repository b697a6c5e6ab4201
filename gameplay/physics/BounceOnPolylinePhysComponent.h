#pragma once
// A circular body (a ball, a bouncing creature) that flies freely under
// gravity and wind and bounces off collision polylines instead of sticking
// to them. Each frame the forces become speed and the actor moves; the
// circle is swept from the previous to the new position and the most
// head-on contact with a polyline edge sets the body back onto the edge and
// stores a bounce impulse (restitution plus a boost that tops up the speed
// off surfaces facing up), which replaces the motion at the next frame.
//
// The body carries a phantom (its circle, group 2) so that hits find it; a
// hit pushes it for one frame. Characters standing on the actor's own
// polylines are its users: their summed weight is the load, and the heavier
// the load, the weaker the boost. The body turns slowly upright against
// gravity.
//
// A frame with dt 0 (the game paused) moves nothing: the pending impulse
// and hit wait for the next frame with time in it. Main thread only;
// nothing is allocated per frame except growth of the users' list.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class BounceOnPolylinePhysComponent_Template;
class EventStickOnPolyline;
class HitStim;
class PhysPhantom;

class BounceOnPolylinePhysComponent : public PhysComponent {
    ZOK_DECLARE_CLASS_CRC(BounceOnPolylinePhysComponent, PhysComponent)
    ZOK_DECLARE_CREATE_NEW(BounceOnPolylinePhysComponent, MemoryId::mId_Factory)

public:
    typedef SafeArray<ObjectRef, 4, MemoryId::mId_SafeArray> UserList;

    // What the sweep looks for: collision polylines.
    static constexpr ECollisionFilter QueryFilter = CollisionGroup_Environment;
    // Below this load factor the body gets no boost at all.
    static constexpr f32 MinLoadFactor = 0.17f;

    BounceOnPolylinePhysComponent();
    // Releases the phantom.
    ~BounceOnPolylinePhysComponent() override;

    // --- ActorComponent ---
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Nothing while disabled: forces, move, upright turn, contacts.
    void Update(f32 dt) override;
    // The speed back to (0, 0).
    void onForceMove() override;
    // The base loading, a fresh phantom, and the hit and stick events.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The phantom into the world at the actor's depth (once).
    void onBecomeActive() override;
    // The phantom out of the world (once).
    void onBecomeInactive() override;
    // Hits and users, then the base's handling.
    void onEvent(Event* event) override;

    const BounceOnPolylinePhysComponent_Template* getBounceTemplate() const;
    // The template, or one holding every default when there is none.
    const BounceOnPolylinePhysComponent_Template& getBounceTemplateOrDefaults() const;

    // --- the frame's steps ---
    void computeForces(f32 dt);
    void applyForces(f32 dt);
    void alignWithGravity();
    void checkContacts();
    // Has an edge, is not on one of the actor's own polylines, and the body
    // moves into the edge's front side.
    bool isAValidContact(const SCollidableContact& contact, const Vec2d& speed) const;
    void processContact(const SCollidableContact& contact);
    // The top-up of the bounce along dir (the contact normal); (0, 0) when
    // there is none.
    Vec2d computeBoostVector(const Vec2d& bounce, const Vec2d& dir) const;
    // loadDecay ^ (load / loadUnit); with a load unit of 0, 1 without load
    // and 0 with any.
    f32 getLoadFactor() const;
    void storeHitInfo(const HitStim* stim);
    void processNewUser(const EventStickOnPolyline* event);

    // --- phantom ---
    // The circle's radius from getRadius(); a phantom when there is none.
    void initPhantom();
    // Out of the world and back to it; the users' list stays.
    void clear();

    // --- state ---
    const UserList& getUsers() const { return m_users; }
    f32 getLoad() const { return m_load; }
    const Vec2d& getBounceImpulse() const { return m_bounceImpulse; }
    const Vec2d& getHitDirection() const { return m_hitDirection; }
    i32 getHitLevel() const { return m_hitLevel; }
    const Vec2d& getPreviousPos() const { return m_previousPos; }
    const PhysPhantom* getPhantom() const { return m_phantom; }
    const PhysShapeCircle& getShape() const { return m_shape; }
    i32 isPhantomInserted() const { return m_phantomInserted; }

private:
    UserList m_users;
    PhysPhantom* m_phantom; // from the world's pool, or null
    PhysShapeCircle m_shape;
    ECollisionFilter m_filter;
    Vec2d m_bounceImpulse; // a speed that replaces the motion at the next frame
    Vec2d m_hitDirection;  // (0, 0): no hit pending
    i32 m_hitLevel;
    Vec2d m_previousPos;
    f32 m_load; // summed weight of the users
    i32 m_phantomInserted;
};

// The nine floats of the physics template, then six of its own.
class BounceOnPolylinePhysComponent_Template : public PhysComponent_Template {
    ZOK_DECLARE_CLASS_CRC(BounceOnPolylinePhysComponent_Template, PhysComponent_Template)
    ZOK_DECLARE_CREATE_NEW(BounceOnPolylinePhysComponent_Template, MemoryId::mId_Factory)

public:
    BounceOnPolylinePhysComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return BounceOnPolylinePhysComponent::GetClassCRCStatic(); }

    f32 m_restitution;    // 0.7: fraction of the speed a bounce keeps
    f32 m_minBounceSpeed; // 15: speed along the normal the boost tops up to, before the load factor
    f32 m_loadDecay;      // 0.82: base of the load factor
    f32 m_loadUnit;       // 1: weight unit of the load; the weight of a user without a mover
    f32 m_hitForce;       // 160: force of a hit per (1 + hit level)
    f32 m_alignFactor;    // 0.2: fraction of the gap to upright closed each frame
};

} // namespace ZOK
