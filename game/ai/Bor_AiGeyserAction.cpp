/*
 * Opens and closes the geyser component of the same actor as animation markers arrive, and tells
 * the behaviour when the animation has finished. onActorLoaded finds the component and subscribes
 * to the markers; without one, the action still runs and ignores them.
 */
#include "game/ai/Bor_AiGeyserAction.h"

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

AIAction* Bor_AIGeyserAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AiGeyserAction();
}

void Bor_AiGeyserAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    m_geyser = m_actor ? m_actor->GetComponent<Bor_GeyserPlatformAIComponent>() : nullptr;
    if (m_geyser)
        m_geyser->close();
}

void Bor_AiGeyserAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker || !m_geyser)
        return;
    // Markers with other names leave the geyser as it is.
    if (marker->m_name == StringID(OpenMarker))
        m_geyser->open();
    else if (marker->m_name == StringID(CloseMarker))
        m_geyser->close();
}

void Bor_AiGeyserAction::update(f32 dt) {
    AIAction::update(dt);
    if (isAnimFinished() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

void Bor_AiGeyserAction::onDeactivate() {
    AIAction::onDeactivate();
    // An action stopped between its two markers never gets the closing one, so the geyser would
    // stay open without this.
    if (m_geyser)
        m_geyser->close();
}

} // namespace ZOK
