/*
 * Gives bouncing actors their reaction to walls, ground and the top of a jump, plus the forces for
 * a bounce or for reaching a point. A blocking event does not change the speed at once:
 * bounceUtility_processEvent stores the rebound, and the next bounceUtility_UpdateJumpOrFall
 * applies it, chooses the animation and calls the hooks. The direction of the last blocking edge
 * is shared too, standing in for the ground when the mover is stuck to no edge.
 */
#include "game/ai/Bor_AIBounceUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// Falls back to straight down without a mover or gravity, so the orientation tests have a
// direction to compare with.
Vec2d moverGravityDir(const StickToPolylinePhysComponent* mover) {
    const Vec2d g = mover ? mover->getCurrentGravityDir() : Vec2d(0.f, 0.f);
    return g.sqrnorm() > 0.f ? g : Vec2d(0.f, -1.f);
}

// getEdgeOrientationType's classes.
constexpr u32 OrientationGround = 0;
constexpr u32 OrientationWall = 1;

} // namespace

void Bor_AIBounceUtility::bounceUtility_registerEvents(Actor* actor, AIComponent* component) {
    if (actor)
        actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), component);
}

void Bor_AIBounceUtility::bounceUtility_reset() {
    m_wallBouncePending = 0;
    m_wallBounceSpeed = Vec2d(0.f, 0.f);
    m_wallSide = Vec2d(1.f, 0.f);
    m_wallOwned = 0;
    // Zero stands for no remembered edge, which bounceUtility_isOnGroundEdge tests for.
    m_lastBlockingEdgeDir = Vec2d(0.f, 0.f);
}

void Bor_AIBounceUtility::bounceUtility_processEvent(Event* event, StickToPolylinePhysComponent* mover) {
    const EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event);
    if (!blocked)
        return;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(blocked->getPolyline(), blocked->getEdgeIndex(), polyline, edge);
    if (!polyline || !edge)
        return;
    const int owned = polyline->getOwnerActor() ? 1 : 0;
    const Vec2d& dir = edge->getDirection();
    // The edge direction turned a quarter anticlockwise: (1, 0) gives (0, 1). Movement along this
    // normal is leaving the edge, and such an event is dropped before the edge is remembered.
    const Vec2d n(-dir.y, dir.x);
    const Vec2d s = blocked->getMovement();
    if (s.dot(n) > 0.f)
        return; // moving away
    // Edges that are not walls cause no rebound here; they are remembered for the ground test.
    if (AIUtils::getEdgeOrientationType(dir, moverGravityDir(mover)) != OrientationWall) {
        m_lastBlockingEdgeDir = dir;
        return;
    }
    const Vec2d h = n.x > 0.f ? Vec2d(1.f, 0.f) : Vec2d(-1.f, 0.f);
    // The wall is treated as upright, and the movement is mirrored sideways. A movement of (-3, 2)
    // against h = (1, 0) has d = -3 and becomes (3, 2). A positive d is set to 0, which leaves no
    // bounce pending.
    f32 d = s.dot(h);
    Vec2d b = s;
    if (d > 0.f)
        d = 0.f;
    else
        b = s - h * (2.f * d);
    if (mover) {
        mover->unstick(0);
        mover->resetTorque();
    }
    if (d != 0.f) {
        // A weak rebound is raised to the minimum sideways speed with its sign kept; the vertical
        // part is untouched.
        if (b.x != 0.f && std::fabs(b.x) < MinWallBounceSpeed)
            b.x = b.x > 0.f ? MinWallBounceSpeed : -MinWallBounceSpeed;
        m_wallSide = h;
        m_wallOwned = owned;
        m_wallBouncePending = 1;
        m_wallBounceSpeed = b;
    }
    // Keeps just the part along the wall side: (3, 2) becomes (3, 0).
    if (m_horizontalWallBounce)
        m_wallBounceSpeed = h * h.dot(m_wallBounceSpeed);
    m_lastBlockingEdgeDir = dir;
}

bool Bor_AIBounceUtility::bounceUtility_updateBounceOnWall(StickToPolylinePhysComponent* mover) {
    if (!m_wallBouncePending)
        return false;
    if (mover)
        mover->setSpeed(m_wallBounceSpeed);
    // Called after the mover has its new speed, so a speed set by the hook stands. The request is
    // cleared afterwards, so one stored rebound is applied once.
    bounceUtility_UpdateBounceOnWall_onBouncingOnWall(m_wallSide, m_wallBounceSpeed);
    m_wallBouncePending = 0;
    return true;
}

void Bor_AIBounceUtility::bounceUtility_UpdateJumpOrFall(StickToPolylinePhysComponent* mover, const StringID& jumpAnim,
                                                         const StringID& fallAnim, f32 topSpeed,
                                                         const Vec2d& previousSpeed) {
    // Has to come before the speed is read, so that the animation and the top test see the
    // rebound.
    const bool bounced = bounceUtility_updateBounceOnWall(mover);
    if (!mover)
        return;
    const f32 vy = mover->getSpeed().y;
    // At exactly 0 the current animation is kept.
    if (vy != 0.f) {
        const StringID& wanted = vy > 0.f ? jumpAnim : fallAnim;
        if (getCurrentAnim() != wanted)
            setCurrentAnim(wanted);
    }
    Vec2d edgeDir;
    int owned = 0;
    if (bounceUtility_isOnGroundEdge(mover, edgeDir, owned)) {
        bounceUtility_UpdateJumpOrFall_onIsOnGround(edgeDir, owned);
    } else if (!(bounced && m_wallBounceStopsTopCheck)) {
        // True just on the update that crosses the threshold: with topSpeed 1, going from 1.5 to
        // 0.8 calls the hook, and going on from 0.8 to 0.5 does not.
        if (vy <= topSpeed && previousSpeed.y > topSpeed)
            bounceUtility_UpdateJumpOrFall_onNearTopOfJump();
    }
}

bool Bor_AIBounceUtility::bounceUtility_isOnGroundEdge(StickToPolylinePhysComponent* mover, Vec2d& outEdgeDir,
                                                       int& outOwned) const {
    outEdgeDir = Vec2d(0.f, 0.f);
    outOwned = 0;
    if (!mover)
        return false;
    if (const PolyLineEdge* edge = mover->getStickedEdge()) {
        const PolyLine* polyline = mover->getStickedPolyline();
        outOwned = polyline && polyline->getOwnerActor() ? 1 : 0;
        outEdgeDir = edge->getDirection();
        return true;
    }
    // Without a stuck edge, the last blocking edge counts if it is ground. Its owner is not
    // remembered, so outOwned stays 0.
    if ((m_lastBlockingEdgeDir.x != 0.f || m_lastBlockingEdgeDir.y != 0.f) &&
        AIUtils::getEdgeOrientationType(m_lastBlockingEdgeDir, moverGravityDir(mover)) == OrientationGround) {
        outEdgeDir = m_lastBlockingEdgeDir;
        return true;
    }
    return false;
}

Vec2d Bor_AIBounceUtility::bounceUtility_mayBlendEdgeDirWhenGround(StickToPolylinePhysComponent* mover,
                                                                   const Vec2d& dir) const {
    if (AIUtils::getEdgeOrientationType(dir, moverGravityDir(mover)) != OrientationGround || !(m_edgeBlend > 0.f))
        return dir;
    // Leans the edge towards (1, 0) to flatten slopes: (0.8, 0.6) at blend 0.5 gives (0.9, 0.3),
    // then about (0.95, 0.32) as a unit vector. An edge of (-1, 0) at 0.5 cancels out and returns
    // zero.
    const Vec2d blended = dir * (1.f - m_edgeBlend) + Vec2d(1.f, 0.f) * m_edgeBlend;
    const f32 sq = blended.sqrnorm();
    return sq <= 1e-10f ? Vec2d(0.f, 0.f) : blended * (1.f / std::sqrt(sq));
}

void Bor_AIBounceUtility::bounceUtility_bounceOnEdge_applyBouncePhysics(StickToPolylinePhysComponent* mover,
                                                                        const Vec2d& edgeDir) {
    if (!mover)
        return;
    const Vec2d d = bounceUtility_mayBlendEdgeDirWhenGround(mover, edgeDir);
    mover->setForce(mover->getForce() + bounceUtility_getBounceForce(d));
    const Vec2d v = mover->getSpeed();
    const Vec2d n(-d.y, d.x);
    // Splits the speed along and across the edge and scales the parts separately. On a flat edge,
    // (4, -6) with factors 0.5 and 0 becomes (2, 0).
    mover->setSpeed(d * (v.dot(d) * m_tangentSpeedFactor) + n * (v.dot(n) * m_normalSpeedFactor));
}

Vec2d Bor_AIBounceUtility::bounceUtility_getBounceOnlyForce(const Vec2d& edgeDir, f32 scale) const {
    Vec2d u(-edgeDir.y, edgeDir.x);
    // An edge running left has its normal pointing down; reversing it makes the bounce go up
    // whichever way the edge was drawn.
    if (edgeDir.x < 0.f)
        u = Vec2d(-u.x, -u.y);
    // Measured from straight up, positive to the right. A 45 degree rise to the right gives about
    // -0.785; with a maximum of 0.5 it becomes -0.5, a direction of about (-0.48, 0.88). The
    // maximum must not be negative, or std::clamp has reversed bounds.
    f32 a = std::atan2(u.x, u.y);
    if (std::fabs(a) < m_snapBounceAngle)
        a = 0.f;
    a = std::clamp(a, -m_maxBounceAngle, m_maxBounceAngle);
    return Vec2d(std::sin(a), std::cos(a)) * (m_bounceStrength * scale);
}

Vec2d Bor_AIBounceUtility::bounceUtility_getForceToReach(f32 weight, const Vec2d& v, const Vec2d& from, const Vec2d& to,
                                                         f32 time, f32 maxForce) {
    return forceToReach(weight, v, from, to, time, maxForce, Singletons::m_this.getFrameTime());
}

Vec2d Bor_AIBounceUtility::forceToReach(f32 weight, const Vec2d& v, const Vec2d& from, const Vec2d& to, f32 time,
                                        f32 maxForce, f32 frameTime) {
    if (!(frameTime > 0.f))
        return Vec2d(0.f, 0.f); // paused: no frame to reach it in
    const f32 n = time / frameTime;
    Vec2d force;
    // Kept apart because the divisor below is 0 at n = 1. With a frame of 0.1, a distance of 1 and
    // a speed of 4, the change needed is 10 - 4 = 6, giving a force of 60 at weight 1.
    if (n <= 1.f) {
        // One frame: the speed that covers the distance, reached at once.
        force = ((to - from) / frameTime - v) * (weight / frameTime);
    } else {
        // The distance a unit acceleration covers in n whole frames, with the position moved
        // before the speed grows. A frame of 0.1 and a time of 1 give 0.5 * 10 * 9 * 0.01 = 0.45,
        // so 9 units from rest need a force of 20 at weight 1.
        const f32 divisor = 0.5f * n * (n - 1.f) * frameTime * frameTime;
        force = ((to - from) - v * time) * (weight / divisor);
    }
    const f32 len = force.norm();
    // Shortens the force without turning it: length 50 under a limit of 20 is scaled by 0.4. The
    // capped force may then fall short of the target.
    if (len > maxForce && len > 0.f)
        force = force * (maxForce / len);
    return force;
}

} // namespace ZOK
