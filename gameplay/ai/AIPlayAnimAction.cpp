/*
 * After the base update, polls the anim component and tells the owning behaviour once a
 * non-looping animation has ended; without an anim component nothing is reported here.
 */
#include "gameplay/ai/AIPlayAnimAction.h"

#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

AIAction* AIPlayAnimAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIPlayAnimAction(); }

void AIPlayAnimAction::update(f32 dt) {
    AIAction::update(dt);
    if (m_animLightComponent && !m_animLightComponent->isAnimLooped() && isAnimFinished() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
