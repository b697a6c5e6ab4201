/*
 * Polls the mover each frame and reports to the behaviour while an edge is held; without a mover
 * it reports nothing.
 */
#include "gameplay/ai/AIFallAction.h"

#include "gameplay/ai/AIBehavior.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIAction* AIFallAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIFallAction(); }

void AIFallAction::update(f32) {
    if (m_physComponent && m_physComponent->getStickedEdge() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
