// The game manager's checkpoints: the checkpoint actors registered per map,
// the choice by index, the teleports of the players and the checkpoint save
// and load that run as next operations 3 and 2.
#include "gameplay/gameflow/GameManager.h"

#include "core/Assert.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// Takes a plain pointer because the callers build their events on the stack; the event lives only
// until the calling function ends.
void checkpointBroadcast(Event* event) {
    ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(event);
}

// The current world's root scene, or null without a current world.
Scene* checkpointCurrentRootScene() {
    // Each step may yield null (no world manager, no current world), so callers have to test the
    // result.
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    return world ? world->getRootScene() : nullptr;
}

} // namespace

void GameManager::registerCheckpoint(ObjectRef world, ObjectRef checkpoint) {
    const std::pair<ObjectRef, ObjectRef> entry(world, checkpoint);
    // A pair is kept once, so registering the same checkpoint again for the same world has no
    // effect. The same checkpoint under another world is a separate entry.
    for (const auto& pair : m_checkpoints)
        if (pair == entry)
            return;
    m_checkpoints.push_back(entry);
}

void GameManager::unregisterCheckpoint(ObjectRef world, ObjectRef checkpoint) {
    const std::pair<ObjectRef, ObjectRef> entry(world, checkpoint);
    for (u32 i = 0; i < u32(m_checkpoints.size()); ++i)
        if (m_checkpoints[i] == entry) {
            // Erasing keeps the order of the remaining entries, which matters because
            // getCheckpointFromIndex settles equal indices by registration order. The loop has to
            // end here, since the erase shifts the later elements down.
            m_checkpoints.erase(m_checkpoints.begin() + i);
            return;
        }
}

// Finds the world's checkpoint nearest to the index in the given direction, the index itself
// included. One pass tracks two answers: the best match, and the extreme to wrap around to when
// nothing lies in that direction. Null comes back only when no registered actor of that world
// resolves and has a CheckpointComponent.
Actor* GameManager::getCheckpointFromIndex(ObjectRef world, u32 index, int forward) {
    Actor* extreme = nullptr;
    u32 extremeIndex = 0;
    Actor* best = nullptr;
    u32 bestDistance = 0;
    for (const auto& pair : m_checkpoints) {
        if (pair.first != world)
            continue;
        Actor* actor = AIUtils::getActor(pair.second);
        const CheckpointComponent* component = actor ? actor->GetComponent<CheckpointComponent>() : nullptr;
        if (!component)
            continue;
        const u32 own = component->getIndex();
        // The wrap-around target is the lowest index going forward and the highest going backward.
        // It must be updated before the candidate test below, because it is needed precisely when
        // all entries fail that test.
        if (!extreme || (forward ? own < extremeIndex : own > extremeIndex)) {
            extreme = actor;
            extremeIndex = own;
        }
        const bool candidate = forward ? own >= index : own <= index;
        if (!candidate)
            continue;
        // The candidate test guarantees that this unsigned subtraction cannot go below zero. The
        // strict comparison after it lets the first registered of two equal indices win.
        const u32 distance = forward ? own - index : index - own;
        if (!best || distance < bestDistance) {
            best = actor;
            bestDistance = distance;
        }
    }
    // With indices 1, 3 and 5, forward from 4 gives 5 at distance 1. Forward from 6 has no
    // candidate and wraps to 1; backward from 0 wraps to 5.
    return best ? best : extreme;
}

Actor* GameManager::getFirstCheckpoint(ObjectRef world) {
    // An override path replaces the search altogether, including the world argument. The object
    // found may be an actor without a CheckpointComponent, or the result null if the path leads to
    // no actor.
    if (m_firstCheckpointOverride.isEmpty())
        return getCheckpointFromIndex(world, 0, 1);
    return DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromAbsolutePath(m_firstCheckpointOverride));
}

Actor* GameManager::getCurrentCheckpoint() {
    if (Actor* current = AIUtils::getActor(m_currentCheckpoint))
        return current;
    return getFirstCheckpoint(m_currentMap);
}

void GameManager::setCurrentCheckpoint(Pickable* checkpoint) {
    // The checkpoint and its scene are set together, and null clears both. They are held as
    // references, not pointers, so they are resolved again at each use.
    m_currentCheckpoint = checkpoint ? checkpoint->getRef() : ObjectRef();
    Scene* scene = checkpoint ? checkpoint->getScene() : nullptr;
    m_currentScene = scene ? scene->getRef() : ObjectRef();
}

void GameManager::setCurrentSceneReference(Scene* scene) { m_currentScene = scene ? scene->getRef() : ObjectRef(); }

Scene* GameManager::getCurrentSceneReference() const { return DynamicCast<Scene>(m_currentScene.getObject()); }

void GameManager::onReachedCheckpoint(ObjectRef checkpoint, int force) {
    // Touching the current checkpoint again is silent unless forced. This function only announces
    // the event; m_currentCheckpoint is not changed here.
    if (checkpoint == m_currentCheckpoint && !force)
        return;
    EventCheckpointReached reached;
    reached.setSender(checkpoint);
    checkpointBroadcast(&reached);
}

void GameManager::teleportPlayer(u32 slot, const Vec2d& position, f32 depth, int moveCamera) {
    Player* player = getPlayer(slot);
    Actor* actor = player && player->isActive() ? player->getCurrentActorObject() : nullptr;
    if (!actor)
        return;
    Vec3d target(position.x, position.y, depth);
    // An actor with a forced Z keeps its own offset from the scene's depth: depth 10 with a local
    // initial Z of 0.5 gives 10.5. The camera is sent to the same adjusted target.
    if (actor->isZForced())
        target.z += actor->getLocalInitialZ();
    EventTeleport teleport;
    teleport.setSender(ObjectRef());
    teleport.m_apply = 1;
    teleport.m_position = target;
    // The actor's present angle is passed back, so the teleport changes the position and not the
    // rotation.
    teleport.m_angle = actor->getAngle();
    teleport.m_forceMove = 1;
    actor->onEvent(&teleport);
    if (moveCamera) {
        ZOK_ASSERT_MSG(CameraControllerManager::instance(), "the start-up makes the camera director");
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->teleport(target);
    }
    // The teleported actor leaves whatever carried it.
    ObjBinding* binding = actor->getBinding();
    if (ObjBinding* parent = ObjBinding::getBindingFromObj(binding->getParent())) {
        // The removal is queued and then carried out at once, so the parent does not go on holding
        // the actor until a later update. The actor's own binding is cleared only after the parent
        // has been dealt with.
        parent->queueChildRemoval(actor->getRef());
        parent->forceRemovePending();
    }
    binding->clear();
}

void GameManager::teleportToCheckpoint(Actor* checkpoint) {
    if (!checkpoint)
        return;
    const f32 depth = AIUtils::getSceneZFromPickable(checkpoint);
    CheckpointComponent* component = checkpoint->GetComponent<CheckpointComponent>();
    if (!component) {
        // A plain actor is a place to go, not a checkpoint to come back to.
        for (u32 slot = 0; slot < getMaxPlayerCount(); ++slot) {
            Player* player = getPlayer(slot);
            Actor* actor = player && player->isActive() ? player->getCurrentActorObject() : nullptr;
            if (!actor)
                continue;
            teleportPlayer(slot, checkpoint->get2DPos(), depth, 1);
            actor->setFlipped(checkpoint->isFlipped());
        }
        return;
    }
    // A checkpoint that cannot spawn players moves nobody, but it still becomes the current one
    // below.
    if (component->canSpawnPlayer()) {
        for (u32 slot = 0; slot < getMaxPlayerCount(); ++slot) {
            Player* player = getPlayer(slot);
            Actor* actor = player && player->isActive() ? player->getCurrentActorObject() : nullptr;
            if (!actor)
                continue;
            actor->setFlipped(component->getPlayerSpawnFlipped(slot) ? 1 : 0);
            // Spawn position and flip are asked for per slot, so players can arrive at different
            // places. Each call also moves the camera, which therefore ends at the last active
            // player's spawn point.
            teleportPlayer(slot, component->getPlayerSpawnPos(slot), depth, 1);
        }
    }
    setCurrentCheckpoint(checkpoint);
}

void GameManager::teleportToCurrentCheckpoint(int save) {
    Actor* checkpoint = getCurrentCheckpoint();
    if (!checkpoint)
        return;
    teleportToCheckpoint(checkpoint);
    // The save is only requested here and runs later as the next operation, replacing one that was
    // already waiting, since the member holds a single value.
    if (save)
        m_nextOperation = NextOp_CheckpointSave;
}

void GameManager::teleportToFirstCheckpoint(int save) {
    Actor* checkpoint = getFirstCheckpoint(m_currentMap);
    if (!checkpoint)
        return;
    teleportToCheckpoint(checkpoint);
    if (save)
        m_nextOperation = NextOp_CheckpointSave;
}

void GameManager::teleportToNextCheckpoint(int forward) {
    // The first controller that returns true has handled the request; later controllers and the
    // default search are then skipped.
    for (GameModeController* controller : m_gameModeControllers)
        if (controller && controller->teleportToNextCheckpoint(forward))
            return;
    Actor* current = getCurrentCheckpoint();
    const CheckpointComponent* component = current ? current->GetComponent<CheckpointComponent>() : nullptr;
    // A current actor without the component has no index to step from, so nothing moves.
    if (!component)
        return;
    // Forward from 3 asks for 4 or the nearest above it. Backward from 0, the unsigned index - 1
    // becomes 4294967295, so all checkpoints qualify and the highest is nearest.
    const u32 index = component->getIndex();
    // Backward from index 0 reads as the highest index: the wrap-around.
    if (Actor* next = getCheckpointFromIndex(m_currentMap, forward ? index + 1 : index - 1, forward))
        teleportToCheckpoint(next);
}

void GameManager::resetToLastCheckpoint() { m_nextOperation = NextOp_CheckpointLoad; }

void GameManager::checkpointSave() {
    Scene* root = checkpointCurrentRootScene();
    if (!root)
        return;
    // Sent before anything is written, so listeners can still bring their state up to date for
    // this save.
    EventPreCheckpointSave pre;
    pre.setSender(ObjectRef());
    checkpointBroadcast(&pre);
    root->forcedActorsSaveCheckpoint();
    for (Player* player : m_players)
        if (player && player->isActive())
            if (Actor* actor = player->getCurrentActorObject())
                actor->saveCheckpointData();
    // Only one checkpoint is kept. Each save starts with a new, empty archive, so nothing of the
    // previous save remains in it. Should the allocation give null, the manager's own state is
    // skipped but the level state is still saved.
    delete m_checkpointArchive;
    m_checkpointArchive = new (MemoryId::mId_Checkpoint) ArchiveMemory();
    if (m_checkpointArchive) {
        CSerializerObjectBinary serializer(m_checkpointArchive);
        Serialize(&serializer, ESerializeFlag_CheckpointWrite);
    }
    saveCheckpointLevelState();
}

void GameManager::checkpointLoad() {
    // Uses the stored reference directly, without getCurrentCheckpoint's fallback: if no
    // checkpoint has been set, the load does nothing.
    Actor* checkpoint = AIUtils::getActor(m_currentCheckpoint);
    if (!checkpoint)
        return;
    // The scene reference can be changed separately from the checkpoint, so it is put back to the
    // checkpoint's scene before the level state is loaded.
    setCurrentSceneReference(checkpoint->getScene());
    loadCheckpointLevelState();
    if (m_checkpointArchive) {
        // The archive survives the load, so the same checkpoint can be loaded repeatedly. Each
        // load has to rewind it first.
        m_checkpointArchive->rewindForReading();
        CSerializerObjectBinary serializer(m_checkpointArchive);
        Serialize(&serializer, ESerializeFlag_CheckpointRead);
    }
    ZOK_ASSERT_MSG(EventDelayHandler::instance(), "the game's hook object makes the delayed events");
    if (EventDelayHandler* delays = EventDelayHandler::instance())
        delays->reset();
    checkpointLoadScene();
    for (GameModeController* controller : m_gameModeControllers)
        if (controller)
            controller->onCheckPointLoaded(checkpoint->getRef());
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the start-up makes the camera director");
    if (cameras)
        cameras->unregisterNPCFromCamera();
    // The players are placed after the scene's actors have loaded their data, so the checkpoint
    // decides where they stand. The 0 keeps this from requesting a new save.
    teleportToCurrentCheckpoint(0);
    // Overrides the camera moves made for the individual players and leaves the camera at the
    // checkpoint itself.
    if (cameras)
        cameras->teleport(checkpoint->getPos());
    EventRevertToLastCheckpoint revert;
    revert.setSender(checkpoint->getRef());
    checkpointBroadcast(&revert);
    ZOK_ASSERT_MSG(MetronomeManager::instance(), "start-up makes the metronomes");
    if (MetronomeManager* metronomes = MetronomeManager::instance()) {
        metronomes->reset(MetronomeType_Game);
        metronomes->setTimeSignature(120, 4, 4, MetronomeType_Game);
        metronomes->start(MetronomeType_Game);
    }
    if (inTutorial())
        hideTutorial();
}

void GameManager::checkpointLoadScene() {
    if (Scene* root = checkpointCurrentRootScene())
        root->forcedActorsLoadCheckpoint();
    // Runs after the root scene's actors have loaded, so the players' follow-up step can rely on
    // that being done.
    for (Player* player : m_players)
        if (player && player->isActive())
            if (Actor* actor = player->getCurrentActorObject())
                actor->postLoadCheckpointData();
}

String8 GameManager::getCheckpointText() const {
    const Actor* current = AIUtils::getActor(m_currentCheckpoint);
    String8 text("checkpoint ");
    if (!current) {
        text += String8("none");
        return text;
    }
    text += current->getUserFriendly().getLen() ? current->getUserFriendly() : String8("unnamed");
    return text;
}

} // namespace ZOK
