/*
 * Tells the behaviour that the action is finished, at the earliest on the second update after an
 * activation: the first one clears m_firstFrame and leaves before isAnimFinished is asked.
 */
#include "gameplay/ai/AIUTurnAction.h"

#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

u32 AIUTurnAction::s_activations = 0;

AIAction* AIUTurnAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIUTurnAction(); }

void AIUTurnAction::onActivate() {
    AIAction::onActivate();
    ++s_activations;
    m_firstFrame = 1;
}

void AIUTurnAction::update(f32 dt) {
    AIAction::update(dt);
    if (m_firstFrame) {
        m_firstFrame = 0;
        return;
    }
    if ((!getTemplateOrDefaults().m_animName.isValid() || isAnimFinished()) && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
