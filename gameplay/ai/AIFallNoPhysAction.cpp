/*
 * Integrates a fall by hand: each update raises the speed, lowers the actor by it and, if a
 * duration is set, counts towards the finish. Activation zeroes both time and speed, so every fall
 * starts from rest.
 */
#include "gameplay/ai/AIFallNoPhysAction.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

void AIFallNoPhysAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_acceleration);
    serializer->Serialize(nullptr, m_maxSpeed);
}

AIAction* AIFallNoPhysAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) AIFallNoPhysAction();
}

const AIFallNoPhysAction_Template& AIFallNoPhysAction::fallTemplate() const {
    // Stands in when the template is of another class, so callers need no null test.
    static const AIFallNoPhysAction_Template s_defaults;
    const AIFallNoPhysAction_Template* tpl = DynamicCast<AIFallNoPhysAction_Template>(m_template);
    return tpl ? *tpl : s_defaults;
}

void AIFallNoPhysAction::onActivate() {
    AIAction::onActivate();
    m_time = 0.f;
    m_fallSpeed = 0.f;
}

void AIFallNoPhysAction::update(f32 dt) {
    const AIFallNoPhysAction_Template& tpl = fallTemplate();
    // Raised before the move: with acceleration 10, max speed 4 and dt 0.1 the speeds run 1, 2, 3,
    // 4, 4, and the first frame drops 0.1.
    m_fallSpeed = std::min(m_fallSpeed + dt * tpl.m_acceleration, tpl.m_maxSpeed);
    if (m_actor) {
        Vec3d pos = m_actor->getPos();
        pos.y -= m_fallSpeed * dt;
        m_actor->setBoundWorldPos(pos);
    }
    if (tpl.m_duration != FLT_MAX) {
        m_time += dt;
        if (m_time > tpl.m_duration && m_aiBehavior)
            m_aiBehavior->onActionFinished();
    }
}

} // namespace ZOK
