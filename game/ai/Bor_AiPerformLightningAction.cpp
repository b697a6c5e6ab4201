/*
 * Turns animation markers into open, charge and close calls on a patch component that
 * onActorLoaded looks up and keeps in m_patch. The marker events are registered for the AI
 * component, not for the action, so onEvent relies on that component to hand them on. A null
 * m_patch turns the patch calls off, while update still ends the action with its animation.
 */
#include "game/ai/Bor_AiPerformLightningAction.h"

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

Bor_AiPerformLightningAction_Template::Bor_AiPerformLightningAction_Template() { m_animName = StringID("hit"); }

AIAction* Bor_AiPerformLightningAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AiPerformLightningAction();
}

void Bor_AiPerformLightningAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    m_patch = m_actor ? m_actor->GetComponent<Bor_LightningPatchAIComponent>() : nullptr;
}

void Bor_AiPerformLightningAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker || !m_patch)
        return;
    if (marker->m_name == StringID("MRK_Flame_Start"))
        m_patch->open();
    else if (marker->m_name == StringID("MRK_Flame_Stop"))
        m_patch->close(0);
    else if (marker->m_name == StringID("MRK_Charge_Start"))
        m_patch->charge();
}

void Bor_AiPerformLightningAction::update(f32 dt) {
    AIAction::update(dt);
    if (isAnimFinished() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

// Closes the patch even when the stop marker was never reached, as when the action is cut short.
void Bor_AiPerformLightningAction::onDeactivate() {
    AIAction::onDeactivate();
    if (m_patch)
        m_patch->close(1);
}

} // namespace ZOK
