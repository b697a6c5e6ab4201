/*
 * Adds spring forces to the mover and turns the actor directly, using the surface edge and ratio
 * that the water behaviour stored earlier in the same frame. Landings arrive as events between
 * updates and are summed into a pending impulse, which the next complete update adds to the
 * mover's force and clears. The angular speed is the action's own state, carried from frame to
 * frame.
 */
#include "game/ai/Bor_AIWaterFloatAction.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AIWaterFloatAction_Template::Bor_AIWaterFloatAction_Template() { m_animName = StringID("WaterFloat"); }

void Bor_AIWaterFloatAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIPlayAnimAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_floatStiffness);
    serializer->Serialize(nullptr, m_floatDamping);
    serializer->Serialize(nullptr, m_angleStiffness);
    serializer->Serialize(nullptr, m_angleDamping);
    serializer->Serialize(nullptr, m_landingWeightFactor);
    serializer->Serialize(nullptr, m_landingSpeedFactor);
}

AIAction* Bor_AIWaterFloatAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIWaterFloatAction();
}

const Bor_AIWaterFloatAction_Template* Bor_AIWaterFloatAction::getFloatTemplate() const {
    return DynamicCast<Bor_AIWaterFloatAction_Template>(m_template);
}

void Bor_AIWaterFloatAction::onActorLoaded(Pickable::HotReloadType type) {
    AIPlayAnimAction::onActorLoaded(type);
    // Null when the owning behaviour is of another class; update then stops after the animation.
    m_waterBehavior = DynamicCast<Bor_AIWaterBaseBehavior>(m_aiBehavior);
    m_mover = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIWaterFloatAction::onActivate() {
    AIPlayAnimAction::onActivate();
    // Starting from the mover's own turning keeps the rotation continuous when floating begins.
    m_angularSpeed = m_mover ? m_mover->getTorqueAverage() : 0.f;
    m_pendingImpulse = Vec2d(0.f, 0.f);
}

void Bor_AIWaterFloatAction::onEvent(Event* event) {
    AIPlayAnimAction::onEvent(event);
    const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event);
    const Bor_AIWaterFloatAction_Template* tpl = getFloatTemplate();
    if (!stick || !tpl || !stick->getStuck())
        return;
    // Summed, so several landings before one update all count. With the default factors, weight 1
    // and speed (0, -2) add (0, -50).
    m_pendingImpulse +=
        stick->getSpeed() * (tpl->m_landingSpeedFactor * stick->getWeight() * tpl->m_landingWeightFactor);
}

void Bor_AIWaterFloatAction::update(f32 dt) {
    AIPlayAnimAction::update(dt);
    const Bor_AIWaterFloatAction_Template* tpl = getFloatTemplate();
    // This return and the next keep the pending impulse, so a landing waits for the first update
    // that has a surface edge.
    if (!tpl || !m_waterBehavior || !m_mover || !m_actor)
        return;
    const u32 edgeIndex = m_waterBehavior->getSurfaceEdge();
    const PolyLine* water = AIUtils::getPolyLine(m_waterBehavior->getSwimingPolyline());
    if (!water || edgeIndex == 0xFFFFFFFFu || edgeIndex >= AIUtils::getEdgeCount(water))
        return;
    const PolyLineEdge& edge = water->getEdgeAt(edgeIndex);
    // 1. The edge's angle: its direction's, below the x axis when it points down.
    const Vec2d& dir = edge.getDirection();
    // The ends are handled apart because rounding can push a unit vector's x just past 1, where
    // acos gives NaN. acos alone never yields a negative angle, hence the sign from y: (0.6, -0.8)
    // gives about -0.927.
    f32 a = dir.x >= 1.f ? 0.f : dir.x <= -1.f ? MTH_PI : std::acos(dir.x);
    if (dir.y <= 0.f)
        a = -a;
    // 2. The angular spring.
    const f32 delta = getShortestAngleDelta(m_actor->getAngle(), a);
    // Speed is updated before the angle that uses it. From rest, with delta 0.1, dt 0.02 and the
    // default stiffness 50, the speed becomes 0.1 and the angle moves by 0.002.
    m_angularSpeed += dt * (delta * tpl->m_angleStiffness - m_angularSpeed * tpl->m_angleDamping);
    m_actor->setAngle(m_actor->getAngle() + m_angularSpeed * dt);
    // 3. The surface point and the vertical speed.
    const Vec2d surface = edge.getPos() + edge.getVector() * m_waterBehavior->getSurfaceRatio();
    const Vec2d up(0.f, 1.f);
    // Only the vertical part is damped; sideways drift is left to the mover. With the defaults, a
    // surface 0.5 above and a rise of 1 give 0.5 * 10 - 1 * 4 = 1 upward.
    const Vec2d vertical = up * m_mover->getSpeed().dot(up);
    // 4. The spring; out of the water the gravity the mover is spared.
    Vec2d force = (surface - m_actor->get2DPos()) * tpl->m_floatStiffness - vertical * tpl->m_floatDamping;
    // Added before the friction step, which takes its direction from the complete force.
    if (!m_waterBehavior->isInside() && m_aiComponent)
        force += m_aiComponent->getCurrentGravity();
    // 5. Against the mover's friction.
    const f32 friction = m_mover->getStickTemplateOrDefaults().m_frictionFactor * m_mover->getFrictionMultiplier();
    const f32 length2 = force.sqrnorm();
    // Lengthens the push by friction along its own direction: force (3, 4) with friction 2 adds
    // (1.2, 1.6). The length test avoids dividing by zero, and the landing impulse gets no such
    // addition.
    if (length2 > 0.f && friction != 0.f)
        m_mover->setForce(m_mover->getForce() + force * (friction / std::sqrt(length2)));
    // 6. The spring and the landings.
    m_mover->setForce(m_mover->getForce() + force + m_pendingImpulse);
    // Cleared once applied, so a landing pushes for a single frame.
    m_pendingImpulse = Vec2d(0.f, 0.f);
}

} // namespace ZOK
