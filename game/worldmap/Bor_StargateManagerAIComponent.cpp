/*
 * Turns the first trigger the actor receives into one of three sequences. onActorLoaded finds the
 * links and registers for the trigger, onEvent filters it, and processTrigger picks a number from
 * the world-map state. changeState passes that number to startSequence, which triggers the
 * matching linked actors through the link component found at load.
 */
#include "game/worldmap/Bor_StargateManagerAIComponent.h"

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

ActorComponent* Bor_StargateManagerAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_StargateManagerAIComponent();
}

u32 Bor_StargateManagerAIComponent_Template::getComponentClassCRC() const {
    return Bor_StargateManagerAIComponent::GetClassCRCStatic();
}

void Bor_StargateManagerAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void Bor_StargateManagerAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    // The class is also compared exactly, so an event derived from EventTrigger starts nothing.
    if (DynamicCast<EventTrigger>(event) && event->GetObjectClassCRC() == EventTrigger::GetClassCRCStatic())
        processTrigger();
}

void Bor_StargateManagerAIComponent::processTrigger() {
    if (m_triggered)
        return;
    // Without a game manager m_triggered stays 0, so a later trigger can still make the choice.
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    bool allFlags = true;
    for (u32 world : stargate::FlagWorlds)
        allFlags = allFlags && game->getWMSpotState(StringID(world)) == Spot_Completed;
    // Completed flag worlds win over the B world's state, so they are tested first.
    if (allFlags)
        changeState(3);
    else if (game->getWMSpotState(StringID(stargate::BWorldSpot)) != Spot_Closed)
        changeState(2);
    else
        changeState(1);
    m_triggered = 1;
}

void Bor_StargateManagerAIComponent::changeState(u32 kind) {
    if (kind == 1) {
        if (Bor_GameManager* game = Bor_GameManager::get()) {
            Bor_EventWorldMapUnlock unlock;
            unlock.m_spots.push_back(StringID(stargate::UnlockedSpot));
            if (m_actor)
                unlock.setSender(m_actor->getRef());
            game->onEvent(&unlock);
        }
        startSequence(1);
    } else if (kind == 2 || kind == 3) {
        startSequence(i32(kind));
    }
}

void Bor_StargateManagerAIComponent::startSequence(i32 index) {
    m_sequence = u32(index);
    // The number is already recorded at this point, even when there are no links to follow.
    if (!m_linkComponent || !m_actor)
        return;
    for (const ChildEntry& entry : m_linkComponent->getChildren()) {
        i32 tagged = 0;
        // A child without the tag is skipped, as is one tagged for another sequence.
        if (!entry.getTagValue(StringID(stargate::SequenceTag), tagged) || tagged != index)
            continue;
        Pickable* object = m_linkComponent->getChildObject(entry.getPath());
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        EventTrigger trigger;
        trigger.setSender(m_actor->getRef());
        trigger.setActivator(m_actor->getRef());
        trigger.m_activated = 1;
        static_cast<Actor*>(object)->onEvent(&trigger);
        ++m_triggeredActors;
    }
}

} // namespace ZOK
