/*
 * Keeps a checkpoint in the game manager's list, turns trigger events into a reached-checkpoint
 * report, and works out where players respawn. Loading the actor subscribes to both events and
 * registers; the scene going inactive unregisters, and its return registers again. The stored
 * world and actor references carry the registration from one call to the other, and the registered
 * flag makes repeated calls harmless.
 */
#include "gameplay/gameflow/CheckpointComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/world/World.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

// Covers a component destroyed while still registered; after clear() the flag is already 0 and the
// call returns at once.
CheckpointComponent::~CheckpointComponent() { unregisterFromManager(); }

const CheckpointComponent_Template* CheckpointComponent::getCheckpointTemplate() const {
    return DynamicCast<CheckpointComponent_Template>(m_template);
}

bool CheckpointComponent::canSpawnPlayer() const {
    const CheckpointComponent_Template* tpl = getCheckpointTemplate();
    return !tpl || tpl->m_canSpawnPlayer != 0;
}

void CheckpointComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The two groups are tested separately, so a pass with both kinds of flag handles the placed
    // values first and then the active flag.
    if (flags & ESerializeFlag_DataOrEdit) {
        serializer->Serialize(nullptr, m_index);
        serializer->Serialize(nullptr, m_placedValue);
    }
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_active);
}

void CheckpointComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_actor->registerEvent(EventActivateCheckpoint::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    registerToManager();
}

void CheckpointComponent::onSceneActive() {
    // After a load the component is registered already and nothing happens here; the call matters
    // when the scene comes back after onSceneInactive dropped the registration.
    if (!m_registered)
        registerToManager();
}

void CheckpointComponent::registerToManager() {
    if (m_registered)
        return;
    // Without a game manager (a scene read by a tool) there is no list to
    // join.
    GameManager* game = GameManager::instance();
    if (World* world = getWorld()) {
        // The pair is stored before the manager is told, because unregisterFromManager hands back
        // these stored references instead of asking the actor for its world again.
        m_registeredWorld = world->getRef();
        m_registeredActor = m_actor->getRef();
        if (game)
            game->registerCheckpoint(m_registeredWorld, m_registeredActor);
    }
    m_registered = 1;
}

void CheckpointComponent::unregisterFromManager() {
    if (!m_registered)
        return;
    // At the end of the run the manager may already be gone; its list
    // went with it.
    if (m_registeredActor.isValid())
        if (GameManager* game = GameManager::instance())
            game->unregisterCheckpoint(m_registeredWorld, m_registeredActor);
    // Cleared only after the manager call above, which needs both references to find the entry.
    m_registeredWorld = ObjectRef();
    m_registeredActor = ObjectRef();
    m_registered = 0;
}

void CheckpointComponent::onEvent(Event* event) {
    if (const EventActivateCheckpoint* activate = DynamicCast<EventActivateCheckpoint>(event)) {
        // Stored as exactly 0 or 1, whatever non-zero value the event carries.
        m_active = activate->m_active ? 1u : 0u;
        // A trigger that fires once may fire again for the switched-on
        // checkpoint.
        if (m_active && m_actor)
            if (TriggerComponent* trigger = m_actor->GetComponent<TriggerComponent>())
                trigger->setTriggered(0);
        return;
    }
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // A switched-off checkpoint ignores its trigger, and so do events whose activated flag is
        // clear. The activator must also be a player's actor, so other actors entering the trigger
        // do not count.
        if (!m_active || !trigger->m_activated)
            return;
        GameManager* game = GameManager::instance();
        if (game && game->isPlayerActor(trigger->m_activator))
            checkpointReached(trigger->m_activator);
    }
}

// Virtual, so a derived checkpoint can replace the reaction and make use of the activator that is
// ignored here.
void CheckpointComponent::checkpointReached(ObjectRef) {
    GameManager* game = GameManager::instance();
    if (game && m_actor)
        game->onReachedCheckpoint(m_actor->getRef(), 0);
}

Vec2d CheckpointComponent::getPlayerSpawnPos(u32 playerIndex) const {
    if (!m_actor)
        return Vec2d();
    const LinkComponent* link = m_actor->GetComponent<LinkComponent>();
    GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(playerIndex) : nullptr;
    if (link && player && player->getID().isValid()) {
        // The first child with the player's tag decides alone. If children B and C both carry it
        // and B's object cannot be found, the break skips C and the checkpoint's own position is
        // returned.
        for (const ChildEntry& child : link->getChildren()) {
            if (!child.hasTag(player->getID()))
                continue;
            if (const Pickable* spawn = link->getChildObject(child.getPath()))
                return spawn->get2DPos();
            break;
        }
    }
    return m_actor->get2DPos();
}

bool CheckpointComponent::getPlayerSpawnFlipped(u32) const { return m_actor && m_actor->isFlipped(); }

void CheckpointComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base fields come first in the record; changing the order of these calls changes the
    // layout that is read.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_canSpawnPlayer);
}

ActorComponent* CheckpointComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) CheckpointComponent();
}

} // namespace ZOK
