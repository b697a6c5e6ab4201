/*
 * Launches linked bubbles when a player lands on the platform or hangs from it. Both events reach
 * onEvent through the actor, after the base launcher has seen them, and pass the same gate: the
 * event must report a start and not an end, the launcher must be able to launch, and the actor
 * must be a player's. Only a landing then asks for the hit type. The bumper and the hub use the
 * same static query.
 */
#include "game/doors/Bor_BubblePrizePlatformComponent.h"

#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

ActorComponent* Bor_BubblePrizePlatformComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BubblePrizePlatformComponent();
}

u32 Bor_BubblePrizePlatformComponent_Template::getComponentClassCRC() const {
    return Bor_BubblePrizePlatformComponent::GetClassCRCStatic();
}

void Bor_BubblePrizePlatformComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_ChildLaunchComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_polylineComponent = m_actor->GetComponent<PolylineComponent>();
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
}

void Bor_BubblePrizePlatformComponent::onEvent(Event* event) {
    Bor_ChildLaunchComponent::onEvent(event);
    if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processStick(stick);
    else if (const EventHanging* hang = DynamicCast<EventHanging>(event))
        processHang(hang);
}

// Sends the query to the actor and reads the answer as soon as onEvent returns, so the actor must
// write m_hitType during that call. A reference that resolves to no actor gives -1; an actor that
// leaves the query untouched gives the value the event was built with.
i32 Bor_BubblePrizePlatformComponent::queryHitType(const ObjectRef& actor) {
    Actor* target = AIUtils::getActor(actor);
    if (!target)
        return -1;
    Bor_EventQueryHitType query;
    target->onEvent(&query);
    return query.m_hitType;
}

void Bor_BubblePrizePlatformComponent::processStick(const EventStickOnPolyline* event) {
    const GameManager* game = GameManager::instance();
    if (!event || !event->getStuck() || !canLaunch() || !game || !game->isPlayerActor(event->getActor()))
        return;
    if (queryHitType(event->getActor()) == 1)
        launchAll();
    else
        launch();
}

void Bor_BubblePrizePlatformComponent::processHang(const EventHanging* event) {
    const GameManager* game = GameManager::instance();
    if (!event || !event->getHanging() || !canLaunch() || !game || !game->isPlayerActor(event->getActor()))
        return;
    launch();
}

} // namespace ZOK
