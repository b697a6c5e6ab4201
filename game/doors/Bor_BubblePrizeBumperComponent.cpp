/*
 * Turns bounces on an actor into launches of its child bubbles. A bounce arrives either as a
 * Bor_EventTriggerBounce or, on an actor without a bounce trigger component, as a player sticking
 * to its polyline. Both paths meet in processTriggerBounce, which hands the flag to the base
 * launcher's launchAsAsked: 0 asks for the next bubble, any other value for all that are left.
 */
#include "game/doors/Bor_BubblePrizeBumperComponent.h"

#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "game/doors/Bor_BubblePrizePlatformComponent.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

ActorComponent* Bor_BubblePrizeBumperComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BubblePrizeBumperComponent();
}

u32 Bor_BubblePrizeBumperComponent_Template::getComponentClassCRC() const {
    return Bor_BubblePrizeBumperComponent::GetClassCRCStatic();
}

void Bor_BubblePrizeBumperComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_ChildLaunchComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(Bor_EventTriggerBounce::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
}

void Bor_BubblePrizeBumperComponent::onEvent(Event* event) {
    Bor_ChildLaunchComponent::onEvent(event);
    if (const Bor_EventTriggerBounce* bounce = DynamicCast<Bor_EventTriggerBounce>(event))
        processTriggerBounce(bounce);
    else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processLanding(stick);
}

void Bor_BubblePrizeBumperComponent::processTriggerBounce(const Bor_EventTriggerBounce* event) {
    if (event)
        launchAsAsked(event->m_flag != 0);
}

// Builds the event a bounce trigger would send and passes it straight to processTriggerBounce, so
// it is not sent through the actor to its other components. A hit type of 1 gives flag 1; any
// other answer, including -1 for a reference that resolves to no actor, gives 0.
void Bor_BubblePrizeBumperComponent::processLanding(const EventStickOnPolyline* event) {
    const GameManager* game = GameManager::instance();
    if (!event || !event->getStuck() || !game || !game->isPlayerActor(event->getActor()))
        return;
    if (m_actor && m_actor->GetComponent<Bor_TriggerBounceComponent>())
        return; // the trigger reports its own bounces
    Bor_EventTriggerBounce bounce;
    if (m_actor)
        bounce.setSender(m_actor->getRef());
    bounce.m_flag = Bor_BubblePrizePlatformComponent::queryHitType(event->getActor()) == 1 ? 1 : 0;
    processTriggerBounce(&bounce);
}

} // namespace ZOK
