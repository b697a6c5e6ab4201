/*
 * Applies a one-off push to the actor's mover and reports to the owning behaviour when the mover
 * is back on an edge. The direction must be set before activation, because the force is worked out
 * there.
 */
#include "gameplay/ai/AIBumperAction.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void AIBumperAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bumpForce);
}

AIAction* AIBumperAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIBumperAction(); }

void AIBumperAction::setData(const Vec2d& dir) {
    const f32 sq = dir.sqrnorm();
    // A direction of (3, 4) has a squared length of 25 and becomes (0.6, 0.8). The threshold keeps
    // a near-zero length out of the division.
    m_bumpDir = sq > 1e-10f ? dir / std::sqrt(sq) : Vec2d();
}

void AIBumperAction::onActivate() {
    AIAction::onActivate();
    m_firstFrame = 1;
    if (!m_physComponent)
        return;
    static const AIBumperAction_Template s_defaults;
    const AIBumperAction_Template* tpl = DynamicCast<AIBumperAction_Template>(m_template);
    const f32 force = (tpl ? tpl : &s_defaults)->m_bumpForce;
    m_physComponent->setSpeed(Vec2d());
    // Added to the force already there, so other pushes survive.
    m_physComponent->setForce(m_physComponent->getForce() + m_bumpDir * force);
}

void AIBumperAction::update(f32 dt) {
    AIAction::update(dt);
    if (m_firstFrame) {
        m_firstFrame = 0;
        return;
    }
    if (m_physComponent && m_physComponent->getStickedEdge() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
