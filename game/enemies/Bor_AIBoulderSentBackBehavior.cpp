/*
 * Integrates a free flight by hand while the polyline mover is disabled. Activation combines the
 * stored speed and direction into a velocity, so values set later wait for the next activation.
 * Each update first turns the actor towards that velocity, then applies drag and gravity to it and
 * moves the actor.
 */
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void Bor_AIBoulderSentBackBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_flightGravity);
    serializer->Serialize(nullptr, m_flightDrag);
}

AIBehavior* Bor_AIBoulderSentBackBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBoulderSentBackBehavior();
}

const Bor_AIBoulderSentBackBehavior_Template* Bor_AIBoulderSentBackBehavior::getSentBackTemplate() const {
    return DynamicCast<Bor_AIBoulderSentBackBehavior_Template>(m_template);
}

void Bor_AIBoulderSentBackBehavior::onActorLoaded(Pickable::HotReloadType) {
    m_mover = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

void Bor_AIBoulderSentBackBehavior::onActivate() {
    if (m_mover)
        m_mover->setDisabled(1);
    Vec2d direction = m_flightDirection;
    // A given direction is used without normalising, so its length scales the speed.
    if (direction.x == 0.f && direction.y == 0.f && m_actor)
        direction = Vec2d(std::cos(m_actor->getAngle()), std::sin(m_actor->getAngle()));
    m_flightTime = 0.f;
    m_velocity = direction * m_flightSpeed;
}

void Bor_AIBoulderSentBackBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    const Bor_AIBoulderSentBackBehavior_Template* tpl = getSentBackTemplate();
    const f32 gravity = tpl ? tpl->m_flightGravity : 9.8f;
    const f32 drag = tpl ? tpl->m_flightDrag : 5.f;
    // Turn towards the flight; a standing boulder keeps its angle.
    const f32 length = m_velocity.norm();
    if (length > 0.f) {
        // Rounding can push the ratio slightly past 1, where acos would return NaN.
        const f32 c = std::clamp(m_velocity.x / length, -1.f, 1.f);
        f32 target = std::acos(c);
        // acos covers only 0 to pi, so the sign comes from y: velocity (3, -4) gives acos(0.6),
        // about 53 degrees, and a target of -53.
        if (m_velocity.y <= 0.f)
            target = -target;
        const f32 maxStep = MTH_PI * dt;
        const f32 step = std::clamp(getShortestAngleDelta(m_actor->getAngle(), target), -maxStep, maxStep);
        m_actor->setAngle(m_actor->getAngle() + step);
    }
    // Drag acts before this frame's gravity is added, and the position uses the updated velocity.
    // With gravity 9.8 and drag 5 the fall settles at 9.8 / 5 = 1.96 units per second.
    m_velocity -= m_velocity * (drag * dt);
    m_velocity -= Vec2d(0.f, 1.f) * (gravity * dt);
    m_actor->set2DPos(m_actor->get2DPos() + m_velocity * dt);
    m_flightTime += dt;
}

void Bor_AIBoulderSentBackBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    // The mover stays off: a flown boulder only breaks.
    m_flightTime = -1.f;
}

} // namespace ZOK
