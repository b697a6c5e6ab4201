/*
 * Counts the trigger events sent to a zone's actor and turns the counts into text. Registering at
 * load is what makes the events arrive; each one then adds to the entered or the left count, and
 * an entry is also checked against the game manager's players.
 */
#include "game/demo/DemoZoneCounter.h"

#include <cstdio>

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

void DemoZoneCounterComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void DemoZoneCounterComponent::onEvent(Event* event) {
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    if (!trigger)
        return;
    // The event's flag picks which counter goes up. A player who enters and leaves gives 1
    // entered, 1 by a player and 1 left; another actor gives the same with 0 by a player.
    ++(trigger->m_activated ? m_entered : m_left);
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // Without a game manager the entry is still counted above, just not as a player's.
    if (trigger->m_activated && game && game->isPlayerActor(trigger->m_activator))
        ++m_enteredByPlayers;
}

ActorComponent* DemoZoneCounterComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoZoneCounterComponent();
}

// The number inside is the detector's present list, while the others are running totals of events.
// A missing component shows as zeros.
String8 demoZoneFrameText(const Actor& zone) {
    const DetectorComponent* detector = zone.GetComponent<DetectorComponent>();
    const DemoZoneCounterComponent* counter = zone.GetComponent<DemoZoneCounterComponent>();
    char text[80];
    std::snprintf(text, sizeof(text), "zone %u inside, %u entered (%u by a player), %u left",
                  detector ? detector->getActorsInside().size() : 0u, counter ? counter->getEntered() : 0u,
                  counter ? counter->getEnteredByPlayers() : 0u, counter ? counter->getLeft() : 0u);
    return String8(text);
}

} // namespace ZOK
