/*
 * Activation puts one turned force into the mover and raises a first-frame flag; the updates then
 * only wait for the mover to report an edge. The flag, the counter and addForce are shared with
 * derived jumps, which can replace the activation alone.
 */
#include "gameplay/ai/AIJumpAngleAction.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

u32 AIJumpAngleAction::s_activations = 0;

void AIJumpAngleAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_jumpForce);
}

AIAction* AIJumpAngleAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIJumpAngleAction(); }

void AIJumpAngleAction::addForce(const Vec2d& force) {
    if (m_physComponent)
        m_physComponent->setForce(m_physComponent->getForce() + force);
}

void AIJumpAngleAction::onActivate() {
    AIAction::onActivate();
    ++s_activations;
    m_firstFrame = 1;
    const AIJumpAngleAction_Template* tpl = DynamicCast<AIJumpAngleAction_Template>(m_template);
    const f32 force = tpl ? tpl->m_jumpForce : 0.f;
    // A positive angle turns toward negative x: a force of 500 at a quarter turn (c = 0, s = 1)
    // gives (-500, 0), and at angle 0 it gives (0, 500).
    const f32 c = std::cos(m_jumpAngle), s = std::sin(m_jumpAngle);
    // World up (0, force) turned by the angle.
    addForce(Vec2d(-s * force, c * force));
}

void AIJumpAngleAction::update(f32) {
    // An edge still held from the take-off would otherwise count as a landing.
    if (m_firstFrame) {
        m_firstFrame = 0;
        return;
    }
    if (m_physComponent && m_physComponent->getStickedEdge() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
