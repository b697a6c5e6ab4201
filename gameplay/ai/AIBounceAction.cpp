/*
 * Turns blocking events and contact with an edge into speed and force on the mover. onEvent only
 * works out the mirrored speed and stores it; update applies it once, adds the push from the edge
 * and the brake, and remembers the speed for the next push. Neither calls the base version, and
 * without a mover both do nothing.
 */
#include "gameplay/ai/AIBounceAction.h"

#include <algorithm>
#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLineEdge.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void AIBounceAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_maxHorizontalSpeed);
    serializer->Serialize(nullptr, m_bounceForce);
    serializer->Serialize(nullptr, m_brakeForce);
    serializer->Serialize(nullptr, m_bounceAngle);
}

AIAction* AIBounceAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIBounceAction(); }

const AIBounceAction_Template& AIBounceAction::bounceTemplate() const {
    static const AIBounceAction_Template s_defaults;
    const AIBounceAction_Template* tpl = DynamicCast<AIBounceAction_Template>(m_template);
    return tpl ? *tpl : s_defaults;
}

void AIBounceAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), m_aiComponent);
}

void AIBounceAction::onEvent(Event* event) {
    const EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event);
    if (!blocked || !m_physComponent)
        return;
    PolyLine* poly = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(blocked->getPolyline(), blocked->getEdgeIndex(), poly, edge);
    if (!edge)
        return;
    const Vec2d v = m_physComponent->getSpeed();
    const f32 speed = v.norm();
    // A mover at rest has no direction to mirror, and the division below needs a speed other than
    // 0.
    if (speed == 0.f)
        return;
    const Vec2d& e = edge->getDirection();
    const Vec2d unit = v / speed;
    // The signed angle from the edge to the speed; turning the edge by its
    // opposite mirrors the speed across the edge's line.
    f32 theta = std::acos(std::clamp(e.dot(unit), -1.f, 1.f));
    // acos gives only the size of the angle, so the cross product supplies its side. A speed of
    // (3, -4) against an edge along (1, 0) becomes (3, 4).
    if (v.x * e.y - v.y * e.x >= 0.f)
        theta = -theta;
    m_bounceSpeed = e.Rotate(-theta) * speed;
}

// Only the direction of prevSpeed counts: the result has length bounceForce, or is zero when the
// mirrored vector is too short to normalise.
Vec2d AIBounceAction::bounce(const Vec2d& prevSpeed, const Vec2d& edgeDir, f32 bounceForce) {
    const Vec2d mirrored = AIUtils::mirrorVector(edgeDir, -prevSpeed, 3.14159265f);
    const f32 sq = mirrored.sqrnorm();
    if (sq <= 1e-10f)
        return Vec2d();
    return mirrored / std::sqrt(sq) * bounceForce;
}

void AIBounceAction::update(f32) {
    if (!m_physComponent)
        return;
    const AIBounceAction_Template& tpl = bounceTemplate();
    const Vec2d v = m_physComponent->getSpeed();
    Vec2d force = m_physComponent->getForce();
    // The push is based on the speed read at the previous update, not on v.
    if (const PolyLineEdge* edge = m_physComponent->getStickedEdge())
        force += bounce(m_prevSpeed, edge->getDirection(), tpl.m_bounceForce);
    // Zero means that no bounce is waiting; clearing it below keeps one block from being applied
    // again.
    if (m_bounceSpeed != Vec2d()) {
        m_physComponent->setSpeed(m_bounceSpeed);
        m_bounceSpeed = Vec2d();
    }
    // The brake grows with the excess: at v.x 3, limit 1 and brake force 1000, it adds -2000 along
    // the horizontal. It works from v, read before any mirrored speed was set.
    const f32 over = std::fabs(v.x) - tpl.m_maxHorizontalSpeed;
    if (over > 0.f)
        force += Vec2d::Right * (v.x > 0.f ? -1.f : 1.f) * over * tpl.m_brakeForce;
    m_physComponent->setForce(force);
    m_prevSpeed = v;
}

} // namespace ZOK
