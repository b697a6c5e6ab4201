/*
 * Keeps a shooter actor for each player named in the mode's parameters and moves players between
 * mode 1, the shooter, and mode 0 as checkpoints load. The actors are spawned disabled when the
 * parameters arrive, handed to the game manager by spawnPlayerActors, and given up in
 * destroyPlayers or onPlayerActorsRemoved; m_playersRegistered is set in between, and several
 * hooks do nothing without it. Activation and checkpoint changes go through
 * activatePlayerForCurMode and disablePlayerForCurMode, which keep an actor and its PlayerRecord
 * in step. From those records update shows or hides the actors, and setPlayerReadyToRestart
 * decides when a restart may begin.
 */
#include "game/shooter/Bor_ShooterGameMode.h"

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundEvents.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/VirtualLinkComponent.h"

namespace ZOK {

namespace {

// The music holder's channel ("MusicShooter_Holder").
const StringID& shooterMusicHolderChannel() {
    // Made on the first call and not during static initialisation, then shared by later calls.
    static const StringID s_shooterMusicHolder_channelID("MusicShooter_Holder");
    return s_shooterMusicHolder_channelID;
}

// The world map's loading screen, known by its class name.
constexpr u32 WorldMapLoadingScreenCRC = ClassCRC::hash("Bor_GameScreen_WorldMapLoading");

GameManager* shooterGame() { return GameManager::instance(); }

// Null when the game manager or the base map's world is missing. createPlayers spawns into this
// scene and destroyPlayers unregisters from it, while spawnPlayerActors works on the current world
// instead.
Scene* shooterBaseRootScene() {
    GameManager* game = shooterGame();
    World* world = game ? DynamicCast<World>(game->getBaseMap().getObject()) : nullptr;
    return world ? world->getRootScene() : nullptr;
}

void shooterUnregisterFromCamera(Actor* actor) {
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->unregisterSubject(actor->getRef());
}

// The actor's local box moved to its position, written back to the actor.
const AABB& shooterWorldBox(Actor* actor) { return actor->updateAbsoluteAABB(); }

} // namespace

// --- the parameters ------------------------------------------------------------

void Bor_ShooterGameModeParameters::PlayerData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // Both fields are written without a name, so their order tells them apart: the identity first,
    // then the actor. The group is closed only if it was opened.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_playerID);
        serializer->Serialize(nullptr, m_actor);
        serializer->CloseObjectGroup();
    }
}

void Bor_ShooterGameModeParameters::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base's fields come before the player list; swapping the two calls would change the
    // layout of the data.
    GameModeParameters::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_playerData, flags);
}

// --- the controller ------------------------------------------------------------

Bor_ShooterGameModeController::Bor_ShooterGameModeController(u32 modeId) : GameModeController(modeId) {
    const GameManager* game = shooterGame();
    // One record per player slot, sized here from the maximum player count. Without a game manager
    // there are none, which is why users of getRecord test its result for null.
    m_records.resize(game ? game->getMaxPlayerCount() : 0u);
}

Bor_ShooterGameModeController::~Bor_ShooterGameModeController() {}

// Guards the static_casts of m_parameters in createPlayers and spawnPlayerActors. With no
// parameters, or those of another class, nearly all the work of this controller is skipped.
bool Bor_ShooterGameModeController::hasShooterParameters() const {
    return m_parameters && m_parameters->IsClassCRC(Bor_ShooterGameModeParameters::GetClassCRCStatic());
}

void Bor_ShooterGameModeController::onGameModeParametersCreated() { createPlayers(); }

// Has to run while m_parameters is still set: destroyPlayers tests hasShooterParameters and would
// otherwise return at once, leaving the actors in the scene.
void Bor_ShooterGameModeController::onGameModeParametersBeforeDestroy() {
    m_activeCheckPoint = ObjectRef();
    destroyPlayers();
}

// Goes through the player slots, matches each player's identity to an entry of the parameters and
// spawns that entry's actor. Players without an entry, or whose spawn fails, simply have no
// shooter actor.
void Bor_ShooterGameModeController::createPlayers() {
    Scene* root = shooterBaseRootScene();
    GameManager* game = shooterGame();
    if (!hasShooterParameters() || !root || !game)
        return;
    // A second call replaces the earlier actors and does not add to them.
    if (!m_playerActors.empty())
        destroyPlayers();
    m_playerActors.clear();
    const auto* params = static_cast<const Bor_ShooterGameModeParameters*>(m_parameters);
    ActorsManager* actors = ActorsManager::instance();
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player)
            continue;
        const Bor_ShooterGameModeParameters::PlayerData* entry = nullptr;
        // The first entry with the player's identity wins; later ones with the same identity are
        // ignored.
        for (const Bor_ShooterGameModeParameters::PlayerData& data : params->m_playerData)
            if (data.m_playerID == player->getCurrentPlayerIDInfo()) {
                entry = &data;
                break;
            }
        if (!entry || !actors)
            continue;
        // The origin is only a starting place, since activatePlayerForCurMode teleports the actor
        // when it is brought into play.
        Actor* actor = actors->spawnActor(Vec3d(0.f, 0.f, 0.f), root, entry->m_actor, 1, nullptr);
        if (!actor)
            continue;
        actor->loadResources();
        actor->setUserFriendly(String8(entry->m_actor.getBasenameWithoutExtension().cStr()));
        // Stays disabled until activatePlayerForCurMode enables it, so a spawned actor does not
        // take part before its player does.
        actor->disable();
        // Registered under the player's id, the key by which getPlayerActorForCurMode and
        // registerPlayersToGameManager look it up.
        addRegisteredPlayerActor(player->getID(), actor->getRef());
        // Sent before onLoaded, so the actor has been told its player index by the time it is
        // loaded.
        EventPlayerIndexChange index(player->getIndex());
        actor->onEvent(&index);
        // Drops the flags an earlier actor left in this slot. Records go by player index, whereas
        // the actors are listed by player id.
        if (PlayerRecord* record = getRecord(player->getIndex()))
            *record = PlayerRecord();
        actor->onLoaded(Pickable::HotReload_None);
    }
}

void Bor_ShooterGameModeController::destroyPlayers() {
    Scene* root = shooterBaseRootScene();
    if (!hasShooterParameters() || !root)
        return;
    // Takes the first entry until none is left. A reference that no longer resolves skips only the
    // scene's unregistration; its entry is still removed, so the loop ends.
    while (!m_playerActors.empty()) {
        const std::pair<StringID, ObjectRef> entry = m_playerActors[0];
        if (Actor* actor = DynamicCast<Actor>(entry.second.getObject()))
            root->unregisterPickable(actor, 1);
        gameUnregisterPlayerActorForMode(entry.first);
        m_playerActors.removeAt(0);
    }
    // Stops the hooks that need registered players until registerPlayersToGameManager sets it
    // again.
    m_playersRegistered = 0;
}

// Spawns nothing itself: it hands the actors made by createPlayers to the game manager, then lets
// go of the templates no player uses. The world map's loading screen is left out entirely.
void Bor_ShooterGameModeController::spawnPlayerActors(const StringID& screenId) {
    if (!hasShooterParameters() || screenId == StringID(WorldMapLoadingScreenCRC))
        return;
    registerPlayersToGameManager();
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? DynamicCast<World>(worlds->getCurrentWorld().getObject()) : nullptr;
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!root)
        return;
    const auto* params = static_cast<const Bor_ShooterGameModeParameters*>(m_parameters);
    for (const Bor_ShooterGameModeParameters::PlayerData& data : params->m_playerData) {
        // An identity with a registered actor still needs its template; only the other entries
        // have theirs taken off the current root scene's used list.
        if (getRegisteredPlayerIdx(data.m_playerID) >= 0)
            continue;
        const StringID id(data.m_actor.getStringID());
        if (root->getTemplateClient().isUsedTemplate(id))
            root->getTemplateClient().removeUsedTemplate(id);
    }
}

void Bor_ShooterGameModeController::registerPlayersToGameManager() {
    GameManager* game = shooterGame();
    if (!game)
        return;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player)
            continue;
        const int idx = getRegisteredPlayerIdx(player->getID());
        // A player for whom createPlayers made no actor has nothing to hand over.
        if (idx < 0)
            continue;
        gameRegisterPlayerActorForModeAndIdx(idx, 1, 0);
        gameRegisterPlayerActorForModeAndIdx(idx, 0, 1);
        if (Actor* actor = DynamicCast<Actor>(m_playerActors[u32(idx)].second.getObject())) {
            EventPlayerIndexChange index(player->getIndex());
            actor->onEvent(&index);
        }
        // Inactive players keep their actor disabled; the active ones are placed as soon as a
        // checkpoint can be found.
        if (player->isActive())
            teleportPlayerOnActiveCheckPoint(player);
    }
    // Set even when no player had an actor, so the hooks run from here on and must cope with a
    // null one.
    m_playersRegistered = 1;
}

// Only forgets the references and, unlike destroyPlayers, unregisters nothing from the scene.
// Actors not yet handed to the game manager stay listed, because the flag is still 0 for them.
void Bor_ShooterGameModeController::onPlayerActorsRemoved() {
    if (!hasShooterParameters() || !m_playersRegistered)
        return;
    m_playerActors.clear();
    m_playersRegistered = 0;
}

// Null for a null player, for one without a shooter actor and for a reference that no longer
// resolves; callers test for it.
Actor* Bor_ShooterGameModeController::getPlayerActorForCurMode(Player* player) const {
    if (!player)
        return nullptr;
    return DynamicCast<Actor>(getRegisteredPlayerActorForMode(player->getID()).getObject());
}

void Bor_ShooterGameModeController::onCheckPointLoaded(ObjectRef checkpoint) {
    GameModeController::onCheckPointLoaded(checkpoint);
    GameManager* game = shooterGame();
    if (!hasShooterParameters() || !m_playersRegistered || !game)
        return;
    // A negative index means the checkpoint is not one of the registered shooter ones, so players
    // still in the shooter have to leave it.
    const i32 index = m_checkPoints.find(checkpoint);
    const bool exit = index >= 0 && isExitCheckpoint(checkpoint);
    bool rebuilt = false;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player)
            continue;
        // A shooter actor its player no longer holds: everything is made
        // again, once. A player without a shooter actor (no entry for his
        // identity, an empty slot) asks for nothing.
        const ObjectRef flyer = getRegisteredPlayerActorForMode(player->getID());
        if (!rebuilt && flyer.isValid() && !player->isRegisteredActor(flyer)) {
            destroyPlayers();
            createPlayers();
            rebuilt = true;
        }
        PlayerRecord* record = getRecord(i);
        // An ordinary checkpoint sends back only players in mode 1, while an exit checkpoint puts
        // everyone in mode 0. Any other shooter checkpoint brings in those not yet in mode 1, and
        // a player already there is left as he is.
        if ((index < 0 && player->getCurrentGameMode() == 1) || exit) {
            game->changePlayerGameMode(player, 0, 1);
            if (record)
                record->m_inShooterMode = 0;
        } else if (index >= 0 && player->getCurrentGameMode() != 1) {
            game->changePlayerGameMode(player, 1, 1);
            if (record)
                record->m_inShooterMode = 1;
        }
        // Comes after the mode change because teleportPlayerOnActiveCheckPoint reads the player's
        // current mode when it has to choose a checkpoint.
        if (player->isActive())
            teleportPlayerOnActiveCheckPoint(player);
        else
            disablePlayerForCurMode(player);
    }
    // Players who had reported ready before this checkpoint loaded must report again.
    resetPlayerReadyToRestart();
}

// Uses the active checkpoint if it resolves, otherwise may choose one and make it active. Without
// a shooter actor or a checkpoint the player is left untouched.
void Bor_ShooterGameModeController::teleportPlayerOnActiveCheckPoint(Player* player) {
    if (!getPlayerActorForCurMode(player))
        return;
    Actor* cp = DynamicCast<Actor>(m_activeCheckPoint.getObject());
    // The fallback is for a player still outside the shooter while the mode is not active: first
    // the first owner of the parameters, then, if that does not resolve, the nearest registered
    // checkpoint.
    if (!cp && !m_active && player->getCurrentGameMode() != 1 && !m_parameterOwners.empty()) {
        cp = DynamicCast<Actor>(m_parameterOwners[0].getObject());
        if (!cp) {
            const Actor* current = player->getCurrentActorObject();
            // A zero direction turns off the direction test, so checkpoints on all sides count.
            cp = findNearestCheckPointFromPos(current ? current->getPos() : Vec3d(0.f, 0.f, 0.f), Vec2d(0.f, 0.f), 0);
        }
        if (cp)
            setActiveCheckPoint(cp->getRef(), 0);
    }
    if (!cp)
        return;
    Vec3d pos(0.f, 0.f, 0.f);
    if (const CheckpointComponent* component = cp->GetComponent<CheckpointComponent>()) {
        // The x and y depend on the player's index, while the depth is that of the checkpoint's
        // own actor.
        const Vec2d spawn = component->getPlayerSpawnPos(player->getIndex());
        pos = Vec3d(spawn.x, spawn.y, cp->getDepth());
    }
    activatePlayerForCurMode(player, pos);
}

// Scans the registered checkpoints and returns the closest, or null if none passes the tests.
// Entries that no longer resolve are skipped.
Actor* Bor_ShooterGameModeController::findNearestCheckPointFromPos(const Vec3d& pos, const Vec2d& dir,
                                                                   int skipActive) const {
    Actor* best = nullptr;
    // The largest float, so the first candidate with a finite distance is taken.
    f32 bestDistance = 3.4028235e38f;
    const Vec2d from(pos.x, pos.y);
    const bool directed = dir.x != 0.f || dir.y != 0.f;
    for (u32 i = 0; i < m_checkPoints.size(); ++i) {
        if (skipActive && m_checkPoints[i] == m_activeCheckPoint)
            continue;
        Actor* cp = DynamicCast<Actor>(m_checkPoints[i].getObject());
        if (!cp)
            continue;
        const Vec2d offset = cp->get2DPos() - from;
        // With a direction given, keeps only what is not behind it. From (0, 0) looking along (1,
        // 0), a checkpoint at (-3, 4) gives -3 and is dropped; one at (0, 4) gives 0 and stays.
        if (directed && offset.x * dir.x + offset.y * dir.y < 0.f)
            continue;
        // The squared distance orders the candidates just as well and saves the root: an offset of
        // (3, 4) counts as 25.
        const f32 distance = offset.x * offset.x + offset.y * offset.y;
        // On a tie the later entry wins. That order is not fixed, as unregisterCheckPoint may
        // reorder the list.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = cp;
        }
    }
    return best;
}

void Bor_ShooterGameModeController::activatePlayerForCurMode(Player* player, const Vec3d& pos) {
    Actor* actor = getPlayerActorForCurMode(player);
    if (!actor)
        return;
    // m_shown is set together with the enable below, because update leaves an actor alone when
    // that flag and its enabled state disagree.
    if (PlayerRecord* record = getRecord(player->getIndex())) {
        record->m_activated = 1;
        record->m_shown = 1;
        record->m_travellingToLand = 0;
    }
    actor->enable();
    EventTeleport teleport;
    teleport.m_position = pos;
    teleport.m_angle = 0.f;
    teleport.m_forceMove = 1;
    actor->onEvent(&teleport);
    // Done on activation as well as on disabling, so the actor is not left among the camera's
    // subjects by either.
    shooterUnregisterFromCamera(actor);
}

void Bor_ShooterGameModeController::disablePlayerForCurMode(Player* player) {
    Actor* actor = getPlayerActorForCurMode(player);
    if (!actor)
        return;
    actor->disable();
    // With m_activated cleared, update passes this player over and cannot enable the actor again
    // when the shooter comes back into view.
    if (PlayerRecord* record = getRecord(player->getIndex())) {
        record->m_activated = 0;
        record->m_shown = 0;
        record->m_travellingToLand = 0;
    }
    shooterUnregisterFromCamera(actor);
}

void Bor_ShooterGameModeController::onPlayerGameModeHasChanged(Player* player) {
    GameModeController::onPlayerGameModeHasChanged(player);
    if (!hasShooterParameters() || !m_playersRegistered || !player)
        return;
    Actor* actor = getPlayerActorForCurMode(player);
    // Brings a disabled actor back where it stands and not at the checkpoint. One already enabled
    // is not touched, so its record, m_travellingToLand included, is kept.
    if (player->isActive() && actor && !actor->isEnabled())
        activatePlayerForCurMode(player, actor->getPos());
}

// A player who leaves is disabled. One who joins goes to the active checkpoint if the mode is
// inactive or he is alone, and otherwise beside another active player, unless someone is already
// landing at the exit.
void Bor_ShooterGameModeController::onPlayerActivationChanged(Player* player, int previouslyChanged) {
    GameManager* game = shooterGame();
    if (!hasShooterParameters() || !m_playersRegistered || !player || !game)
        return;
    if (!player->isActive()) {
        disablePlayerForCurMode(player);
    } else if (!m_active || game->getNumActivePlayers() <= 1) {
        // The count takes in the joining player himself, so 1 means there is nobody to join.
        teleportPlayerOnActiveCheckPoint(player);
    } else {
        bool otherLanding = false;
        Player* firstOther = nullptr;
        for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
            Player* other = game->getPlayer(i);
            if (!other || other == player)
                continue;
            const PlayerRecord* record = getRecord(i);
            if (record && record->m_travellingToLand)
                otherLanding = true;
            // The lowest active slot other than the player's own is the one he joins.
            if (!firstOther && other->isActive())
                firstOther = other;
        }
        // Someone is already travelling to land at the exit, so the newcomer skips the flight: he
        // is placed at the checkpoint, switched to mode 0, and his mode 0 actor is moved there.
        if (otherLanding && isExitCheckpoint(m_activeCheckPoint)) {
            teleportPlayerOnActiveCheckPoint(player);
            game->changePlayerGameMode(player, 0, 1);
            Actor* shooter = getPlayerActorForCurMode(player);
            Actor* platform = DynamicCast<Actor>(player->getActorForMode(0, 1).getObject());
            if (shooter && platform) {
                EventTeleport teleport;
                // The x and y come from the shooter actor, but the depth is the mode 0 actor's
                // own: its template's forced depth, or its present depth without a template.
                const f32 z =
                    platform->getTemplate() ? platform->getTemplate()->getForcedDepth() : platform->getDepth();
                teleport.m_position = Vec3d(shooter->getPos().x, shooter->getPos().y, z);
                teleport.m_angle = 0.f;
                teleport.m_forceMove = 1;
                platform->onEvent(&teleport);
            }
            if (m_active)
                checkGameModeActivation();
            // Leaves before the base's handling at the end; the activation check above is made
            // here instead.
            return;
        }
        const Actor* current = firstOther ? firstOther->getCurrentActorObject() : nullptr;
        activatePlayerForCurMode(player, current ? current->getPos() : Vec3d(0.f, 0.f, 0.f));
    }
    GameModeController::onPlayerActivationChanged(player, previouslyChanged);
}

// Refreshes both players first, then exchanges their actors. If either has no registered actor,
// the list stays as it is.
void Bor_ShooterGameModeController::onPlayerSwapped(u32 a, u32 b) {
    GameManager* game = shooterGame();
    if (!hasShooterParameters() || m_playerActors.empty() || !game)
        return;
    Player* playerA = game->getPlayer(a);
    Player* playerB = game->getPlayer(b);
    if (playerA)
        onPlayerActivationChanged(playerA, 0);
    if (playerB)
        onPlayerActivationChanged(playerB, 0);
    if (!playerA || !playerB)
        return;
    const int ia = getRegisteredPlayerIdx(playerA->getID());
    const int ib = getRegisteredPlayerIdx(playerB->getID());
    if (ia < 0 || ib < 0)
        return;
    // Only the references change places and the ids stay: (A, x), (B, y) becomes (A, y), (B, x).
    const ObjectRef swap = m_playerActors[u32(ia)].second;
    m_playerActors[u32(ia)].second = m_playerActors[u32(ib)].second;
    m_playerActors[u32(ib)].second = swap;
}

// Returns 1 only when the neighbouring checkpoint belongs to the shooter and the players were
// moved there; otherwise 0.
int Bor_ShooterGameModeController::teleportToNextCheckpoint(int forward) {
    GameManager* game = shooterGame();
    Actor* cur = game ? game->getCurrentCheckpoint() : nullptr;
    const CheckpointComponent* curComponent = cur ? cur->GetComponent<CheckpointComponent>() : nullptr;
    if (!curComponent)
        return 0;
    // The arithmetic is unsigned, so going back from index 0 asks for 4294967295. A lookup that
    // finds nothing ends the call with 0.
    const u32 index = forward ? curComponent->getIndex() + 1u : curComponent->getIndex() - 1u;
    Actor* next = game->getCheckpointFromIndex(game->getCurrentMap(), index, forward);
    if (!next)
        return 0;
    // The next checkpoint lies outside the shooter: active players return to mode 0, but nobody is
    // moved and the active checkpoint stays the same.
    if (m_checkPoints.find(next->getRef()) < 0) {
        for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
            if (Player* player = game->getPlayer(i); player && player->isActive())
                game->changePlayerGameMode(player, 0, 1);
        return 0;
    }
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        game->changePlayerGameMode(player, 1, 1);
        activatePlayerForCurMode(player, next->getPos());
    }
    if (Bor_ShooterCameraComponent* camera = Bor_ShooterCameraComponent::instance())
        camera->shooterTeleportToCheckPoint(next, m_parameterOwners.find(next->getRef()) < 0 ? 1 : 0);
    game->onReachedCheckpoint(next->getRef(), 0);
    setActiveCheckPoint(next->getRef(), 0);
    return 1;
}

// Works out one visibility for all the shooter actors and applies it where a record differs. While
// the mode is active they count as visible without any test.
void Bor_ShooterGameModeController::update() {
    GameModeController::update();
    GameManager* game = shooterGame();
    if (!hasShooterParameters() || !m_playersRegistered || !game)
        return;
    bool visible = m_active != 0;
    CameraControllerManager* cameras = CameraControllerManager::instance();
    // Without a main camera the test cannot be made, and an inactive mode then hides its actors.
    if (!visible && cameras && cameras->getMainCameraController()) {
        const AABB& screen = cameras->getScreenAABB();
        const Vec2d centre = screen.getCenter();
        // Holds the full size of the screen, so the box below is twice as wide and twice as high.
        // A screen from (0, 0) to (16, 9) gives (-8, -4.5) to (24, 13.5), which shows actors
        // before they reach the edge.
        const Vec2d half = (screen.m_max - screen.m_min);
        const AABB doubled(centre - half, centre + half);
        // One active player's actor inside the box is enough to show them all, so the loop stops
        // at the first.
        for (u32 i = 0; i < game->getMaxPlayerCount() && !visible; ++i) {
            Player* player = game->getPlayer(i);
            if (!player || !player->isActive())
                continue;
            if (Actor* actor = getPlayerActorForCurMode(player))
                visible = shooterWorldBox(actor).checkOverlap(doubled);
        }
        // A nearby active checkpoint also counts, even when no player's actor is close.
        if (!visible)
            if (Actor* cp = DynamicCast<Actor>(m_activeCheckPoint.getObject()))
                visible = shooterWorldBox(cp).checkOverlap(doubled);
    }
    for (u32 i = 0; i < m_records.size(); ++i) {
        PlayerRecord& record = m_records[i];
        // Acts only on a change, and only for players brought into play by
        // activatePlayerForCurMode.
        if (!record.m_activated || (record.m_shown != 0) == visible)
            continue;
        Player* player = game->getPlayer(i);
        Actor* actor = getPlayerActorForCurMode(player);
        // If the actor's enabled state no longer matches m_shown, something else has switched it,
        // and that choice is respected.
        if (!actor || (record.m_shown != 0) != (actor->isEnabled() != 0))
            continue;
        record.m_shown = visible ? 1 : 0;
        if (visible)
            actor->enable();
        else
            actor->disable();
    }
}

void Bor_ShooterGameModeController::onActivated() {
    // The music is started only when the mode begins at the first owner of the parameters;
    // activation at a later checkpoint sends no event.
    if (!m_parameterOwners.empty() && m_parameterOwners[0] == m_activeCheckPoint) {
        EventPlayMusic music;
        music.m_time = 0.2f;
        music.m_volume = Volume(1.f);
        music.m_instance = 0xFFFFFFFFu;
        music.m_play = 1;
        VirtualLinkComponent::broadcastEventToChannel(ObjectRef(), shooterMusicHolderChannel(), &music, 0);
    }
    resetPlayerReadyToRestart();
}

// Takes the active players' shooter actors off the camera without disabling them; hiding is left
// to update, once they and the checkpoint are away from the screen.
void Bor_ShooterGameModeController::onDesactivated() {
    GameManager* game = shooterGame();
    if (!game)
        return;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        if (Actor* actor = getPlayerActorForCurMode(player))
            shooterUnregisterFromCamera(actor);
    }
}

// --- checkpoints ------------------------------------------------------------------

void Bor_ShooterGameModeController::registerCheckPoint(const ObjectRef& checkpoint) {
    // Registering twice keeps one entry, so a single unregisterCheckPoint is enough to remove it.
    if (m_checkPoints.find(checkpoint) < 0)
        m_checkPoints.push_back(checkpoint);
}

void Bor_ShooterGameModeController::unregisterCheckPoint(const ObjectRef& checkpoint) {
    const i32 i = m_checkPoints.find(checkpoint);
    // Fills the gap without keeping the order, so positions in this list must not be stored. An
    // unknown checkpoint is ignored.
    if (i >= 0)
        m_checkPoints.removeAtUnordered(u32(i));
}

// False as soon as a link is missing: the actor, its Bor_ShooterCheckPointComponent or that
// component's template.
bool Bor_ShooterGameModeController::isExitCheckpoint(const ObjectRef& checkpoint) const {
    const Actor* actor = DynamicCast<Actor>(checkpoint.getObject());
    const Bor_ShooterCheckPointComponent* component =
        actor ? actor->GetComponent<Bor_ShooterCheckPointComponent>() : nullptr;
    const Bor_ShooterCheckPointComponent_Template* tpl = component ? component->getShooterTemplate() : nullptr;
    return tpl && tpl->m_exit;
}

// --- death and restart ---------------------------------------------------------------

bool Bor_ShooterGameModeController::isAllPlayerDead() const {
    GameManager* game = shooterGame();
    if (!game)
        return true;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (player && player->isActive() && !player->isDead())
            return false;
    }
    // Also the answer when no player is active, since only an active living player makes it false.
    return true;
}

// Each dead player reports here, and the report that completes the set triggers the restart. With
// two dead players in mode 1, the first call stops at the other's missing flag and the second goes
// through.
void Bor_ShooterGameModeController::setPlayerReadyToRestart(Player* player) {
    PlayerRecord* record = player ? getRecord(player->getIndex()) : nullptr;
    GameManager* game = shooterGame();
    if (!record || !game)
        return;
    // Set before the loop, which reads this player's own record too.
    record->m_readyToRestart = 1;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* other = game->getPlayer(i);
        if (!other || !other->isActive())
            continue;
        // One active player still alive holds up the restart; the flag just set is kept for the
        // next report.
        if (!other->isDead())
            return;
        const PlayerRecord* otherRecord = getRecord(i);
        // Only players in mode 1 have to report; a dead player in another mode is not waited for.
        if (other->getCurrentGameMode() == 1 && !(otherRecord && otherRecord->m_readyToRestart))
            return;
    }
    if (Bor_GameManager* bor = Bor_GameManager::get())
        bor->triggerRestoreDeath(player->getCurrentActor());
    // Clears the reports so that the next death needs new ones from everybody.
    resetPlayerReadyToRestart();
}

void Bor_ShooterGameModeController::resetPlayerReadyToRestart() {
    for (PlayerRecord& record : m_records)
        record.m_readyToRestart = 0;
}

} // namespace ZOK
