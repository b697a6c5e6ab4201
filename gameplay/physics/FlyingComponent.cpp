/*
 * Turns a target point into a force on the actor's StickToPolylinePhysComponent. Update may first
 * replace the target from the debug settings, then reads the mover's contacts to choose between
 * flying and landing, and last computes a direction and applies the force. Both modes smooth their
 * heading through blendAngle and leave the result in m_moveDir, which the force step reads.
 * onActorLoaded has to find the mover first: without it no contact is evaluated and no steering
 * force is computed.
 */
#include "gameplay/physics/FlyingComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/WaypointsManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

static_assert(FlyingComponent::GetClassCRCStatic() == 0x360FBDE1u, "class CRC of FlyingComponent");
static_assert(FlyingComponent_Template::GetClassCRCStatic() == 0x7E676187u, "class CRC of FlyingComponent_Template");

namespace {

// Returns the zero vector for lengths up to about 1e-5 instead of dividing by almost nothing.
// Callers therefore get no push or pull when two points coincide.
Vec2d flyUnit(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 1e-10f ? v / std::sqrt(sq) : Vec2d();
}

// Zero counts as positive, so a direction multiplied by this sign never collapses to the zero
// vector.
f32 flySign(f32 v) { return v >= 0.f ? 1.f : -1.f; }

f32 flyLength(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 0.f ? std::sqrt(sq) : 0.f;
}

} // namespace

FlyingComponent::FlyingComponent()
    : m_mover(nullptr), m_angle(0.f), m_angleTarget(0.f), m_target(), m_moveDir(), m_force(), m_extraForce(),
      m_heading(0.f), m_headingTarget(0.f), m_aimPoint(), m_aimDistance(0.f), m_moveMode(MoveMode_Fly), m_contactPos(),
      m_groundDir(), m_edgeIndex(0xFFFFFFFFu), m_polyline(), m_onPolyline(0), m_aroundCorner(0), m_cornerPoint(),
      m_detourPoint(), m_detour(0), m_landDir() {}

const FlyingComponent_Template* FlyingComponent::getFlyingTemplate() const {
    return DynamicCast<FlyingComponent_Template>(m_template);
}

// Expects a unit vector; the x tests catch rounding just beyond 1 or -1, where acos would give
// NaN. The result lies in [-pi, pi]: (0, 1) gives pi/2, (0, -1) gives -pi/2 and (-1, 0) gives -pi.
// The zero vector gives -pi/2.
f32 FlyingComponent::angleOf(const Vec2d& d) {
    f32 a;
    if (d.x > 1.f)
        a = 0.f;
    else if (d.x < -1.f)
        a = MTH_PI;
    else
        a = std::acos(d.x);
    return d.y > 0.f ? a : -a;
}

f32 FlyingComponent::wrapAngle(f32 angle) {
    if (!std::isfinite(angle))
        return 0.f;
    f32 a = std::fmod(angle, MTH_2PI);
    if (a < 0.f)
        a += MTH_2PI;
    // Adding 2pi to a tiny negative remainder can round up to 2pi itself, which would break the
    // half-open range.
    return a >= MTH_2PI ? 0.f : a;
}

void FlyingComponent::blendAngle(f32& a, f32 w, f32& p, f32 dt) const {
    const FlyingComponent_Template* tpl = getFlyingTemplate();
    const f32 turnTime = tpl ? tpl->m_turnTime : 1.f;
    // Averages the previous and the current wanted angle as vectors, so that 0.1 and 6.2 average
    // close to 0 and not to about 3.15.
    f32 phi = std::atan2(0.5f * (std::sin(p) + std::sin(w)), 0.5f * (std::cos(p) + std::cos(w)));
    // Shifts one of the two angles by a full turn so that the blend takes the short way round.
    // With a = 6.2 and phi = 0.1 the difference is 6.1, so phi becomes about 6.383 and the angle
    // moves on through 2pi.
    if (a - phi > MTH_PI)
        phi += MTH_2PI;
    else if (a - phi < -MTH_PI)
        a += MTH_2PI;
    // The step is the fraction dt / turnTime of the remaining difference: 0.1 s with a turn time
    // of 1 s covers a tenth of it. Using the larger of the two caps the fraction at 1, so a long
    // frame lands on phi without overshooting. If both are 0 the angle is only wrapped.
    const f32 span = dt > turnTime ? dt : turnTime;
    if (span > 0.f)
        a = a + (phi - a) * dt / span;
    a = wrapAngle(a);
    p = w;
}

void FlyingComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_actor->registerEvent(EventCollide::GetClassCRCStatic(), this);
    m_mover = m_actor->GetComponent<StickToPolylinePhysComponent>();
    if (m_mover) {
        // Sticking is switched off on the mover because this component handles surface contact
        // itself, in EnvironmentEvaluation and the land mode.
        m_mover->setStickDisabled(1);
        m_mover->setAirFrictionMultiplier(1.f);
    }
    MoveModeChange(MoveMode_Fly);
}

// Landing derives its walking direction from m_groundDir, so the caller must store the contact
// normal before asking for MoveMode_Land.
void FlyingComponent::MoveModeChange(i32 mode) {
    m_moveMode = mode;
    m_extraForce = Vec2d();
    if (mode != 0)
        FlyModeInitialize();
    else
        LandModeInitialize();
}

void FlyingComponent::onEvent(Event* event) {
    EventCollide* collide = DynamicCast<EventCollide>(event);
    if (!collide || !m_mover || !m_actor)
        return;
    const FlyingComponent_Template* tpl = getFlyingTemplate();
    const Vec2d d = flyUnit(m_actor->get2DPos() - collide->getPosition());
    // The template's collision force counts only while its debug block is enabled; otherwise the
    // push is 10. It is added to the mover's present force, so several collisions add up.
    const f32 strength = tpl && tpl->m_debug.m_enabled ? tpl->m_debug.m_collisionForce : 10.f;
    m_mover->setForce(m_mover->getForce() + d * strength);
}

void FlyingComponent::Update(f32 dt) {
    if (!m_actor)
        return;
    const FlyingComponent_Template* tpl = getFlyingTemplate();
    if (tpl && tpl->m_debug.m_enabled) {
        // Following the player takes precedence: with the option set, the waypoint is not tried
        // even when there is no active player. If nothing is found, the last target stays.
        if (tpl->m_debug.m_followPlayer) {
            if (const GameManager* game = GameManager::instance())
                if (const Actor* player = game->getActivePlayer(0))
                    MoveTo(player->get2DPos());
        } else if (const WaypointsManager* waypoints = WaypointsManager::instance()) {
            if (const Actor* waypoint = waypoints->getWaypoint(tpl->m_debug.m_waypoint))
                MoveTo(waypoint->get2DPos());
        }
    }
    // The evaluation must come first, since it sets the mode and the ground direction that
    // MoveUpdate works with.
    EnvironmentEvaluation();
    MoveUpdate(dt);
}

void FlyingComponent::EnvironmentEvaluation() {
    if (!m_mover || !m_actor)
        return;
    // Cleared on every evaluation, while the contact position, normal, edge and polyline keep
    // their last values. The corner search below needs them after contact is lost.
    m_onPolyline = 0;
    const PhysContactsContainer& contacts = m_mover->getContacts();
    const bool contact = contacts.size() > 0;
    if (contact) {
        // Only the first contact is used, even when the mover reports several.
        const SCollidableContact& c = contacts[0];
        m_contactPos = c.m_contactPoint;
        m_groundDir = c.m_normal;
        m_edgeIndex = c.m_edgeIndex;
        m_polyline = c.m_owner;
        m_onPolyline = 1;
    }
    const Vec2d pos = m_actor->get2DPos();
    if (m_moveMode == MoveMode_Land) {
        if (!contact && !m_aroundCorner) {
            // The polyline may be gone since the contact: resolved now, and
            // an edge it no longer has takes off as a missing one does.
            const PolyLine* poly = AIUtils::getPolyLine(m_polyline);
            const u32 count = poly ? poly->getPosCount() : 0u;
            // A negative dot product means the target lies behind the walking direction, so the
            // actor rounds the edge end instead of taking off. The index test also rules out a
            // count of 0 before the modulo below.
            if ((m_target - pos).dot(m_moveDir) < 0.f && poly && m_edgeIndex < count) {
                // Neighbours wrap around the polyline. With 4 positions and edge 0, the previous
                // edge is (0 + 4 - 1) % 4 = 3 and the next is 1. Adding count first keeps the
                // unsigned subtraction from wrapping below zero.
                const PolyLineEdge& prev = poly->getEdgeAt((m_edgeIndex + count - 1) % count);
                const PolyLineEdge& next = poly->getEdgeAt((m_edgeIndex + 1) % count);
                // Picks the end of an edge that lies closer to the last contact and reports its
                // squared distance, which is enough for comparing the two neighbours.
                auto nearerEnd = [&](const PolyLineEdge& e, f32& dist) {
                    const Vec2d start = e.getPos();
                    const Vec2d end = start + e.getVector();
                    const f32 ds = (start - m_contactPos).sqrnorm();
                    const f32 de = (end - m_contactPos).sqrnorm();
                    dist = ds <= de ? ds : de;
                    return ds <= de ? start : end;
                };
                f32 dPrev = 0.f, dNext = 0.f;
                const Vec2d pPrev = nearerEnd(prev, dPrev);
                const Vec2d pNext = nearerEnd(next, dNext);
                // On a tie the next edge wins.
                const bool useNext = dNext <= dPrev;
                const PolyLineEdge& winner = useNext ? next : prev;
                m_cornerPoint = useNext ? pNext : pPrev;
                const Vec2d dir = winner.getDirection();
                // Turns the edge direction a quarter turn clockwise to get a normal into the
                // surface: (1, 0) becomes (0, -1). It replaces the contact normal until a new
                // contact arrives.
                m_groundDir = Vec2d(dir.y, -dir.x);
                m_aroundCorner = 1;
                // Called directly and not through MoveModeChange, as the mode is already land. It
                // must follow the new m_groundDir, from which it takes the walking direction.
                LandModeInitialize();
            } else {
                MoveModeChange(MoveMode_Fly);
            }
        } else if (contact && m_aroundCorner) {
            // Touching a surface again ends the corner phase, and with it the pull towards the
            // corner point. While there is still no contact, the phase goes on.
            m_aroundCorner = 0;
        }
    } else if (contact) {
        MoveModeChange(MoveMode_Land);
    }
}

void FlyingComponent::LandModeInitialize() {
    const Vec2d g = m_groundDir;
    const Vec2d w(g.y, -g.x);
    const Vec2d toTarget = m_actor ? m_target - m_actor->get2DPos() : m_target;
    // Of the two directions along the surface, takes the one leading towards the target. On a
    // floor with normal (0, -1), w is (-1, 0); a target 5 to the right gives a dot product of -5,
    // so the walk goes to (1, 0).
    m_landDir = w * flySign(w.dot(toTarget));
    m_moveDir = m_landDir;
}

void FlyingComponent::MoveUpdate(f32 dt) {
    // Cleared before the mode step, because only LandModeCompute sets it, and only while rounding
    // a corner.
    m_extraForce = Vec2d();
    if (m_moveMode != 0)
        FlyModeCompute(dt);
    else
        LandModeCompute(dt);
    if (m_mover)
        MoveUpdate_WithPhysic(dt);
    else
        MoveUpdate_Normal(dt);
}

void FlyingComponent::applyFacing(bool flipped) {
    const i32 f = flipped ? 1 : 0;
    // The actor is touched only when its facing really changes.
    if (f == m_actor->isFlipped())
        return;
    m_actor->setStartFlipped(f);
    m_actor->setFlipped(f);
}

void FlyingComponent::FlyModeCompute(f32 dt) {
    if (!m_actor)
        return;
    const FlyingComponent_Template* tpl = getFlyingTemplate();
    const f32 maxFly = tpl ? tpl->m_maxFlyAngle : MTH_PIBY2;
    const f32 minFly = tpl ? tpl->m_minFlyAngle : 0.f;
    const f32 detourDistance = tpl ? tpl->m_detourDistance : 0.f;
    const Vec2d pos = m_actor->get2DPos();

    const f32 thetaT = angleOf(flyUnit(m_target - pos));
    f32 a = std::fabs(thetaT);
    const f32 s = thetaT >= 0.f ? 1.f : -1.f;
    auto clampTo = [](f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); };
    // Clamps the angle's distance from the horizontal, separately for the right and left halves.
    // With a maximum of pi/4 and a minimum of 0, a target at 60 degrees is flown at 45 and one at
    // 120 degrees at 135. The sign s keeps up and down apart.
    if (a > MTH_PIBY2)
        a = clampTo(a, MTH_PI - maxFly, MTH_PI - minFly);
    else
        a = clampTo(a, minFly, maxFly);
    const f32 thetaC = s * a;

    // A detour point counts as reached within about 0.45 units, as the squared distance is
    // compared with 0.2. If the target is still outside the band, the code below sets a new point
    // at once.
    if (m_detour && (m_detourPoint - pos).sqrnorm() < 0.2f)
        m_detour = 0;
    // The exact comparison works because an angle inside the band passes through the clamp
    // unchanged. Once the target is back in the band, a running detour is dropped.
    if (thetaC != thetaT) {
        if (!m_detour && detourDistance > 0.f) {
            m_detourPoint = pos + Vec2d(std::cos(thetaC), std::sin(thetaC)) * detourDistance;
            m_detour = 1;
        }
    } else {
        m_detour = 0;
    }
    const f32 wanted = m_detour ? angleOf(flyUnit(m_detourPoint - pos)) : thetaC;
    blendAngle(m_heading, wanted, m_headingTarget, dt);
    m_moveDir = Vec2d(std::cos(m_heading), std::sin(m_heading));
    m_aimPoint = m_detour ? m_detourPoint : m_target;
    m_aimDistance = flyLength(m_aimPoint - pos);
    applyFacing(m_moveDir.x < 0.f);
    // Eases the displayed angle back to upright, for instance after a take-off from a wall.
    blendAngle(m_angle, 0.f, m_angleTarget, dt);
    m_actor->setAngle(m_angle);
}

void FlyingComponent::LandModeCompute(f32 dt) {
    if (!m_actor)
        return;
    const FlyingComponent_Template* tpl = getFlyingTemplate();
    const Vec2d g = m_groundDir;
    const Vec2d w(g.y, -g.x);
    // m_groundDir can change with each contact while m_landDir stays, so the sign is chosen again
    // here to keep walking the same way over slopes.
    const Vec2d walk = w * flySign(w.dot(m_landDir));
    // Without contact, this force draws the actor to the edge end. At twice the maximum speed it
    // exceeds the steering force, which is at most the maximum speed.
    if (m_aroundCorner)
        m_extraForce = flyUnit(m_cornerPoint - m_actor->get2DPos()) * ((tpl ? tpl->m_maxSpeed : 0.f) * 2.f);
    blendAngle(m_heading, angleOf(flyUnit(walk)), m_headingTarget, dt);
    m_moveDir = Vec2d(std::cos(m_heading), std::sin(m_heading));
    // Facing depends on which way up the actor stands. On a floor, walking right is unflipped; on
    // a ceiling, where g.y is positive, walking right is flipped.
    applyFacing(!(flySign(walk.x) * flySign(-g.y) > 0.f));
    // The angle opposite to the ground normal, less a quarter turn: a floor normal of (0, -1)
    // gives pi/2 - pi/2 = 0, upright.
    blendAngle(m_angle, angleOf(flyUnit(-g)) - MTH_PIBY2, m_angleTarget, dt);
    m_actor->setAngle(m_angle);
}

void FlyingComponent::MoveUpdate_WithPhysic(f32) {
    const FlyingComponent_Template* tpl = getFlyingTemplate();
    const f32 maxSpeed = tpl ? tpl->m_maxSpeed : 0.f;
    // Without a positive maximum speed there is no steering force (the
    // ratio would divide by 0).
    if (!(maxSpeed > 0.f) || !m_mover) {
        m_force = Vec2d();
        return;
    }
    f32 ratio = flyLength(m_mover->getSpeed()) / maxSpeed;
    ratio = ratio < 0.f ? 0.f : (ratio > 1.f ? 1.f : ratio);
    // Steering fades as the speed nears the maximum and within the last unit before the aim point.
    // With a maximum of 4, a speed of 1 and a distance of 0.5, the force is 4 * 0.75 * 0.5 = 1.5.
    // The extra force is not scaled.
    const f32 throttle = m_aimDistance < 1.f ? m_aimDistance : 1.f;
    m_force = m_moveDir * (maxSpeed * (1.f - ratio) * throttle) + m_extraForce;
    m_mover->setForce(m_mover->getForce() + m_force);
}

void FlyingComponent::MoveUpdate_Normal(f32) {
    // m_force is computed on the mover path only: an actor without a mover
    // stays where it is.
    if (m_actor)
        m_actor->set2DPos(m_actor->get2DPos() + m_force);
}

// --- template ------------------------------------------------------------------

void FlyingComponent_Template::FlyingComponentDebugData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // Returns without closing, because a group that did not open must not be closed. The debug
    // values then stay as they are.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize("enabled", m_enabled);
    serializer->Serialize("waypoint", m_waypoint);
    serializer->Serialize("followPlayer", m_followPlayer);
    serializer->Serialize("collisionForce", m_collisionForce);
    serializer->CloseObjectGroup();
}

void FlyingComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    if (serializer->OpenObjectGroup("debug", 0)) {
        m_debug.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize("turnTime", m_turnTime);
    serializer->Serialize("maxSpeed", m_maxSpeed);
    serializer->Serialize("maxFlyAngle", m_maxFlyAngle);
    serializer->Serialize("minFlyAngle", m_minFlyAngle);
    serializer->Serialize("detourDistance", m_detourDistance);
}

ActorComponent* FlyingComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) FlyingComponent();
}

} // namespace ZOK
