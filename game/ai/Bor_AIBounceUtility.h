#pragma once
// The bounce mix-in of bouncing creatures' roaming behaviours, inherited
// next to AIBehavior: a move blocked by a wall becomes a mirrored bounce
// (applied at the next jump-or-fall update), the jump and fall animations
// follow the vertical speed, ground contact and the top of a jump are
// reported to the owner's hooks, and it computes the bounce and steering
// forces. The owner fills the parameters (m_tangentSpeedFactor to
// m_edgeBlend) and implements the hooks.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"

namespace ZOK {

class Actor;
class AIComponent;
class Event;
class StickToPolylinePhysComponent;

class Bor_AIBounceUtility {
public:
    // The smallest horizontal speed a wall bounce sends back with.
    static constexpr f32 MinWallBounceSpeed = 0.05f;

    Bor_AIBounceUtility() { bounceUtility_reset(); }
    virtual ~Bor_AIBounceUtility() {}

    // --- the owner's hooks, in table order ---
    virtual Vec2d bounceUtility_getBounceForce(Vec2d edgeDir) = 0;
    virtual void bounceUtility_UpdateJumpOrFall_onIsOnGround(const Vec2d& edgeDir, int owned) = 0;
    virtual void bounceUtility_UpdateJumpOrFall_onNearTopOfJump() = 0;
    virtual void bounceUtility_UpdateBounceOnWall_onBouncingOnWall(const Vec2d& wallSide, const Vec2d& speed) {}
    virtual void setCurrentAnim(const StringID& anim) = 0;
    virtual StringID getCurrentAnim() const = 0;
    // The bounce force along the (blended) edge, then the speed split into
    // its kept parts along and across the edge.
    virtual void bounceUtility_bounceOnEdge_applyBouncePhysics(StickToPolylinePhysComponent* mover,
                                                               const Vec2d& edgeDir);

    // --- operations the owner calls ---
    void bounceUtility_registerEvents(Actor* actor, AIComponent* component);
    void bounceUtility_reset();
    // EventBlockedByPolyline: a wall bounce to come, or the last blocking
    // edge; other events are ignored.
    void bounceUtility_processEvent(Event* event, StickToPolylinePhysComponent* mover);
    // Applies a pending wall bounce; true when there was one.
    bool bounceUtility_updateBounceOnWall(StickToPolylinePhysComponent* mover);
    void bounceUtility_UpdateJumpOrFall(StickToPolylinePhysComponent* mover, const StringID& jumpAnim,
                                        const StringID& fallAnim, f32 topSpeed, const Vec2d& previousSpeed);
    // On an edge (the mover's, or the last blocking edge when it is ground).
    bool bounceUtility_isOnGroundEdge(StickToPolylinePhysComponent* mover, Vec2d& outEdgeDir, int& outOwned) const;
    Vec2d bounceUtility_getBounceOnlyForce(const Vec2d& edgeDir, f32 scale) const;
    // The force that takes a body of weight from `from` at speed v to `to`
    // in time seconds, at most maxForce long. With a frame time not above
    // 0 (paused) no force; with a time of one frame or less, the force that
    // gets there in one frame.
    static Vec2d bounceUtility_getForceToReach(f32 weight, const Vec2d& v, const Vec2d& from, const Vec2d& to, f32 time,
                                               f32 maxForce);
    // The same with the frame time given.
    static Vec2d forceToReach(f32 weight, const Vec2d& v, const Vec2d& from, const Vec2d& to, f32 time, f32 maxForce,
                              f32 frameTime);
    Vec2d bounceUtility_mayBlendEdgeDirWhenGround(StickToPolylinePhysComponent* mover, const Vec2d& dir) const;

    i32 m_wallBouncePending;
    Vec2d m_wallBounceSpeed;
    Vec2d m_wallSide;
    i32 m_wallOwned;
    Vec2d m_lastBlockingEdgeDir;
    f32 m_tangentSpeedFactor = 1.f;
    f32 m_normalSpeedFactor = 1.f;
    f32 m_bounceStrength = 0.f;
    f32 m_maxBounceAngle = 0.f;  // radians from straight up
    f32 m_snapBounceAngle = 0.f; // radians
    i32 m_wallBounceStopsTopCheck = 0;
    i32 m_horizontalWallBounce = 0;
    f32 m_edgeBlend = 0.f; // 0..1
};

} // namespace ZOK
