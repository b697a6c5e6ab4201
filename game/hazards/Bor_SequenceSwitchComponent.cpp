/*
 * Routes an activating trigger to one of two linked actors, depending on whether the game manager
 * has already recorded this switch as fired. Loading caches the link component and registers for
 * triggers; becoming active then sorts the first two linked actors into the two targets. The event
 * handler reads those references and forwards nothing while they are empty.
 */
#include "game/hazards/Bor_SequenceSwitchComponent.h"

#include "engine/events/ActorEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

ActorComponent* Bor_SequenceSwitchComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SequenceSwitchComponent();
}

u32 Bor_SequenceSwitchComponent_Template::getComponentClassCRC() const {
    return Bor_SequenceSwitchComponent::GetClassCRCStatic();
}

void Bor_SequenceSwitchComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void Bor_SequenceSwitchComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    m_linkComponent = nullptr;
}

void Bor_SequenceSwitchComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    if (!m_linkComponent)
        return;
    AIUtils::LinkIterator links(m_linkComponent);
    Actor* first = links.getNextRelativeActor();
    Actor* second = first ? links.getNextRelativeActor() : nullptr;
    m_sequenceTarget = ActorRef();
    m_repeatTarget = ActorRef();
    if (!first || !second)
        return;
    const bool firstPlays = first->GetComponent<SequencePlayerComponent>() != nullptr;
    const bool secondPlays = second->GetComponent<SequencePlayerComponent>() != nullptr;
    // Equal flags mean that both or neither carry a player, so both references stay empty. With a
    // player on the second actor only, the second becomes the sequence target and the first the
    // repeat target.
    if (firstPlays == secondPlays)
        return;
    m_sequenceTarget = ActorRef(firstPlays ? first : second);
    m_repeatTarget = ActorRef(firstPlays ? second : first);
}

void Bor_SequenceSwitchComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    if (!trigger || !trigger->m_activated || !m_actor)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    const ActorRef self(m_actor);
    if (game && !game->wasSequenceSwitchTriggered(self)) {
        if (Actor* target = m_sequenceTarget.getActor())
            target->onEvent(event);
        // Recorded even when the sequence target no longer resolves. Without a game manager the
        // repeat branch is taken.
        game->setSequenceSwitchTriggered(self);
    } else if (Actor* target = m_repeatTarget.getActor()) {
        target->onEvent(event);
    }
}

} // namespace ZOK
