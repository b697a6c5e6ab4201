/*
 * Turns a trigger into a delayed sequence start, held in one pending flag. onEvent sets the flag
 * and locks the players; Update then polls them each time it runs and, once none objects, clears
 * the flag, sends the command through the link component and unlocks. onActorLoaded has to run
 * first, since it finds that link component and registers for the trigger.
 */
#include "gameplay/sequence/SequenceLauncherComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void SequenceLauncherComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_sequenceEvent.SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

ActorComponent* SequenceLauncherComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SequenceLauncherComponent();
}

u32 SequenceLauncherComponent_Template::getComponentClassCRC() const {
    return SequenceLauncherComponent::GetClassCRCStatic();
}

SequenceLauncherComponent::~SequenceLauncherComponent() {
    // Without an event manager the whole unlock is skipped, the players' prepare events included.
    if (m_pending && EventManager::instance())
        setLock(0);
}

void SequenceLauncherComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_link = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void SequenceLauncherComponent::onEvent(Event* event) {
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    if (!trigger || !trigger->m_activated)
        return;
    // A flag, not a count: a second trigger before the launch repeats the lock but still gives one
    // launch.
    m_pending = 1;
    setLock(1);
}

void SequenceLauncherComponent::setLock(int lock) {
    EventLockPlayers locks;
    locks.setLock(lock);
    if (EventManager* manager = EventManager::instance())
        manager->broadcastEvent(&locks);
    GameManager* game = GameManager::instance();
    if (!game)
        return;
    const u32 n = game->getMaxPlayerCount();
    for (u32 i = 0; i < n; ++i)
        if (Actor* actor = game->getActivePlayer(i)) {
            EventSequenceActorPrepare prepare;
            // The same event serves both ways: 1 asks the actor to prepare, 0 ends the
            // preparation.
            prepare.m_prepare = lock;
            prepare.m_factor = 1.f;
            prepare.m_revive = 0;
            actor->onEvent(&prepare);
        }
}

bool SequenceLauncherComponent::arePlayersReady() const {
    GameManager* game = GameManager::instance();
    // No game manager means nobody to wait for; empty player slots are passed over in the same
    // way.
    if (!game)
        return true;
    const u32 n = game->getMaxPlayerCount();
    for (u32 i = 0; i < n; ++i)
        if (Actor* actor = game->getActivePlayer(i)) {
            EventSequenceActorReady ready;
            actor->onEvent(&ready);
            if (!ready.m_ready)
                return false;
        }
    return true;
}

void SequenceLauncherComponent::playSequence() {
    const SequenceLauncherComponent_Template* tpl = static_cast<const SequenceLauncherComponent_Template*>(m_template);
    if (!tpl || !m_link || !m_actor)
        return;
    EventSequenceControl command;
    command.m_state = tpl->m_sequenceEvent.m_state;
    command.m_label = tpl->m_sequenceEvent.m_label;
    command.m_restart = tpl->m_sequenceEvent.m_restart;
    command.setSender(m_actor->getRef());
    m_link->sendEventToChildren(&command, 1);
}

void SequenceLauncherComponent::Update(f32) {
    if (m_pending && arePlayersReady()) {
        m_pending = 0;
        playSequence();
        // Runs even when playSequence returned early, so a missing link does not leave the players
        // locked.
        setLock(0);
    }
}

} // namespace ZOK
