/*
 * Flies the actor to a target without the mover's own motion. A setter stores the target before
 * entry; checkStateChange works out the current point from it and decides on landing, and update
 * steers towards that point. The mover is disabled from onEnter to onExit but still holds the
 * speed between steps. Leaving the state clears the target, so each flight needs a new one.
 */
#include "game/player/states/Bor_PCStateJumpToPos.h"

#include <algorithm>
#include <cmath>

#include "engine/events/ActorEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// The point (0, 0) stands for no target throughout this state, so a position set exactly at the
// origin counts as none.
bool jumpTargetIsZero(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

} // namespace

// The falling state's action.
StringID StateJumpToPos::getAnimAction() const { return StringID("FALL"); }

// The kind of target is read from whichever member is set, so every setter clears them all first;
// a leftover position would win over a new object or polyline.
void StateJumpToPos::resetTarget() {
    m_targetPos = Vec2d(0.f, 0.f);
    m_targetObj = ObjectRef();
    m_targetPoly = ObjectRef();
    m_targetEdge = NoEdge;
    m_targetEdgeDist = 0.f;
}

void StateJumpToPos::setTargetPos(const Vec2d& pos) {
    resetTarget();
    m_targetPos = pos;
}

void StateJumpToPos::setTargetObj(ObjectRef obj) {
    resetTarget();
    m_targetObj = obj;
}

void StateJumpToPos::setTargetPoly(ObjectRef polyline, u32 edge, f32 dist) {
    resetTarget();
    m_targetPoly = polyline;
    m_targetEdge = edge;
    m_targetEdgeDist = dist;
}

// Tests in the same order as getTargetPos, so the kind reported is the one flown to.
u32 StateJumpToPos::getTargetKind() const {
    if (!jumpTargetIsZero(m_targetPos))
        return Target_Pos;
    if (m_targetObj.isValid())
        return Target_Obj;
    if (m_targetPoly.isValid())
        return Target_Poly;
    return Target_None;
}

bool StateJumpToPos::pointOnPolyline(const PolyLine& poly, const Vec2d& pos, Vec2d& out) {
    const Vec2d centre = poly.updateWorldAABB().getCenter();
    bool haveFallback = false;
    Vec2d fallback(0.f, 0.f);
    const u32 count = AIUtils::getEdgeCount(&poly);
    for (u32 i = 0; i < count; ++i) {
        const PolyLineEdge& edge = poly.getEdgeAt(i);
        const f32 length = edge.getLength();
        // A point repeated gives an edge without a direction: no projection.
        if (!(length > 0.f))
            continue;
        const Vec2d& start = edge.getPos();
        const Vec2d& vector = edge.getVector();
        if (!haveFallback) {
            // A length along the edge, since the vector is as long as the edge. With vector (4, 0)
            // and a point 3 to the right of the start, 12 / 4 = 3, which lies within 0 to 4.
            const f32 along = (centre - start).dot(vector) / length;
            if (along >= 0.f && along <= length) {
                fallback = start + vector * (along / length);
                haveFallback = true;
            }
        }
        const f32 along = (pos - start).dot(vector) / length;
        if (along < 0.f || along > length)
            continue;
        // A vertical edge has no single height at a given x, and the slope below would divide by
        // zero.
        if (vector.x == 0.f) {
            out = start;
            return true;
        }
        const f32 lo = std::min(start.x, start.x + vector.x);
        const f32 hi = std::max(start.x, start.x + vector.x);
        // A point can project onto a sloped edge yet lie beside it: for an edge from (0, 0) to (1,
        // 1), the point (1.5, 0) projects inside, but its x is clamped to 1.
        const f32 x = std::clamp(pos.x, lo, hi);
        // The height of the edge at x, not the nearest point: on an edge from (0, 0) to (4, 2),
        // the point (3, 1) gives (3, 1.5).
        out = Vec2d(x, start.y + vector.y * (x - start.x) / vector.x);
        return true;
    }
    out = fallback;
    return haveFallback;
}

Vec2d StateJumpToPos::getTargetPos() const {
    Vec2d result(0.f, 0.f);
    if (!jumpTargetIsZero(m_targetPos)) {
        result = m_targetPos;
    } else if (m_targetObj.isValid()) {
        if (const Pickable* object = DynamicCast<Pickable>(m_targetObj.getObject()))
            result = object->get2DPos();
    } else if (m_targetPoly.isValid()) {
        if (m_targetEdge != NoEdge) {
            PolyLine* poly = nullptr;
            const PolyLineEdge* edge = nullptr;
            AIUtils::getPolyLine(m_targetPoly, m_targetEdge, poly, edge);
            // m_targetEdgeDist is a fraction of the edge here, not a length: 0.5 is its middle.
            if (poly && edge)
                result = edge->getPos() + edge->getVector() * m_targetEdgeDist;
        } else if (const PolyLine* poly = AIUtils::getPolyLine(m_targetPoly)) {
            const Vec2d at = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
            pointOnPolyline(*poly, at, result);
        }
    }
    // Returned before the lift, which would turn zero into a real point and hide that the target
    // is lost.
    if (jumpTargetIsZero(result))
        return result;
    const StickToPolylinePhysComponent* mover = m_owner ? m_owner->getCharacterPhys() : nullptr;
    const f32 radius = mover ? mover->getRadius() : 0.f;
    const Vec2d gravity = m_owner ? m_owner->m_currentGravityDir : Vec2d(0.f, 0.f);
    // With gravity (0, -1) and a radius of 0.5 the target rises by 0.45.
    return result - gravity * (TargetLift * radius);
}

void StateJumpToPos::onEnter() {
    Bor_State::onEnter();
    if (StickToPolylinePhysComponent* mover = m_owner ? m_owner->getCharacterPhys() : nullptr)
        mover->setDisabled(1);
    m_currentTarget = getTargetPos();
}

void StateJumpToPos::onExit() {
    resetTarget();
    if (StickToPolylinePhysComponent* mover = m_owner ? m_owner->getCharacterPhys() : nullptr)
        mover->setDisabled(0);
}

// Searches for an edge only when the mover has none, then lets the result choose between idle and
// falling.
void StateJumpToPos::exitState() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (mover && !mover->getStickedEdge())
        mover->forceFindStickEdge();
    if (mover && mover->getStickedEdge())
        c->changeState(&c->m_stateIdle);
    else
        c->changeState(&c->m_stateFalling);
}

bool StateJumpToPos::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !m_actor)
        return false;
    // 1. The target lost.
    m_currentTarget = getTargetPos();
    if (jumpTargetIsZero(m_currentTarget)) {
        exitState();
        return true;
    }
    // 2. Close enough, and not above the landing point: land on an edge.
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (mover) {
        const Vec2d pos = m_actor->get2DPos();
        const f32 radius = mover->getRadius();
        const Vec2d& gravity = c->m_currentGravityDir;
        // With gravity (0, -1), radius 0.5 and a target at y = 2, the landing point is at 1.6. A
        // hero at 1.7 passes both tests; at 1.55 it is still within the radius but already below
        // the landing point and flies on.
        const Vec2d landing = m_currentTarget + gravity * (LandingTolerance * radius);
        if ((pos - m_currentTarget).sqrnorm() < radius * radius && gravity.dot(landing - pos) >= 0.f) {
            mover->forceFindStickEdge();
            // Without an edge nearby the flight continues and the landing is not counted.
            if (mover->getStickedEdge()) {
                ++m_landCount;
                exitState();
                return true;
            }
        }
    }
    // 3, 4. A bounce, an air punch.
    if (checkBounce())
        return true;
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f && c->setAirPunch())
        return true;
    return false;
}

void StateJumpToPos::updateX(f32 dt, f32& x) {
    StickToPolylinePhysComponent* mover = m_owner ? m_owner->getCharacterPhys() : nullptr;
    const Vec2d speed = mover ? mover->getSpeed() : Vec2d(0.f, 0.f);
    const f32 dx = m_currentTarget.x - x;
    f32 v = speed.x;
    const f32 s = v >= 0.f ? 1.f : -1.f;
    // The speed's own way: braking keeps a floor of s (s x 5), in either way.
    auto brakeTo = [&](f32 floor) {
        // At speed 6 with a step of 0.02 s, braking takes off 2 and would give 4; the floor of 5
        // holds it at the maximum speed.
        v = s > 0.f ? std::max(v - DecelX * dt, floor) : std::min(v + DecelX * dt, floor);
    };
    // A hero at rest counts as moving towards a target on either side, so it speeds up from 0. A
    // dx of exactly 0 counts as not towards and brakes.
    const bool towards = (dx > 0.f && v >= 0.f) || (dx < 0.f && v <= 0.f);
    if (towards) {
        if (std::fabs(dx) < Closeness) {
            if (std::fabs(v) > NearSpeedX)
                brakeTo(s * NearSpeedX);
            else
                v = s > 0.f ? std::min(v + AccelX * dt, NearSpeedX) : std::max(v - AccelX * dt, -NearSpeedX);
        } else if (std::fabs(v) > MaxSpeedX) {
            brakeTo(s * MaxSpeedX);
        } else if (dx < 0.f) {
            v = std::max(v - AccelX * dt, -MaxSpeedX);
        } else {
            v = std::min(v + AccelX * dt, MaxSpeedX);
        }
    } else {
        // No floor here, so the speed can turn round within a step: 1 becomes -1 after 0.02 s.
        v -= s * DecelX * dt;
    }
    x += v * dt;
    // Replaces the horizontal part alone; updateY reads the vertical part afterwards.
    if (mover)
        mover->setSpeed(Vec2d(v, speed.y));
}

// Rises under its own acceleration when the target is higher, brakes when level with it, and
// otherwise falls by the controller's gravity, with no limit on the falling speed.
void StateJumpToPos::updateY(f32 dt, f32, f32& y) {
    StickToPolylinePhysComponent* mover = m_owner ? m_owner->getCharacterPhys() : nullptr;
    const Vec2d speed = mover ? mover->getSpeed() : Vec2d(0.f, 0.f);
    const f32 dy = m_currentTarget.y - y;
    f32 w = speed.y;
    if (dy > 0.f) {
        if (w < 0.f)
            w += DecelY * dt;
        else if (w > MaxSpeedUp)
            w = std::max(w - DecelY * dt, MaxSpeedUp);
        else
            w = std::min(w + AccelUp * dt, MaxSpeedUp);
    } else if (std::fabs(dy) < Closeness) {
        // Reached with the target level or slightly lower; one slightly higher is handled by the
        // branch above.
        w -= (w >= 0.f ? 1.f : -1.f) * DecelY * dt;
    } else {
        w += (m_owner ? m_owner->m_currentGravity.y : 0.f) * dt;
    }
    y += w * dt;
    if (mover)
        mover->setSpeed(Vec2d(speed.x, w));
}

// Moves the actor by a teleport event, since the mover is disabled during the flight. The depth is
// kept, and both steps start from the actor's present position.
void StateJumpToPos::update(f32 dt) {
    if (!m_actor)
        return;
    Vec2d pos = m_actor->get2DPos();
    updateX(dt, pos.x);
    updateY(dt, pos.x, pos.y);
    EventTeleport teleport;
    teleport.m_position = Vec3d(pos.x, pos.y, m_actor->getDepth());
    teleport.m_angle = 0.f;
    teleport.m_apply = 1;
    teleport.m_forceMove = 0;
    teleport.m_flip = 0;
    teleport.m_setFlip = 0;
    m_actor->onEvent(&teleport);
}

} // namespace ZOK
