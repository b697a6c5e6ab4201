/*
 * Relays chosen animation markers from the hands to the actor they are bound to. Loading registers
 * the component for the events, and onEvent lets the base see each one before it filters by marker
 * id and hands the match to the parent within the same call.
 */
#include "game/enemies/Bor_HandsAIComponent.h"

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

ActorComponent* Bor_HandsAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_HandsAIComponent();
}

u32 Bor_HandsAIComponent_Template::getComponentClassCRC() const { return Bor_HandsAIComponent::GetClassCRCStatic(); }

void Bor_HandsAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_playerDetector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
}

void Bor_HandsAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker || !m_actor)
        return;
    const u32 id = marker->m_name.getId();
    // Either id gets through; a marker is dropped only when it differs from both.
    if (id != EnemyIds::HandsMarkerA && id != EnemyIds::HandsMarkerB)
        return;
    // Looked up for each marker, so a change of parent, or its loss, takes effect at once.
    Actor* parent = AIUtils::getActor(m_actor->getBinding()->getParent());
    if (!parent)
        return;
    // The event itself is changed, not a copy, so whoever reads it after this sees the hands as
    // sender.
    marker->setSender(m_actor->getRef());
    ++m_markersPassed;
    parent->onEvent(marker);
}

} // namespace ZOK
