// The game manager's player slots (joins, dense active indices, swaps, the
// player actors of a screen) and its game-mode switch with the fan-out to
// the controllers.
#include "gameplay/gameflow/GameManager.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/object/BaseObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

Actor* slotActorOf(ObjectRef ref) { return DynamicCast<Actor>(ref.getObject()); }

// Sends the change to all listeners. previouslyChanged is the slot's flag as it stood before this
// change; swapPlayer passes 0 for both players.
void broadcastActivation(Player* player, int previouslyChanged, int restoring) {
    EventPlayerActivationChanged changed;
    changed.m_player = player;
    changed.m_previouslyChanged = previouslyChanged;
    changed.m_restoring = restoring;
    ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&changed);
}

// Reaches every registered actor, whatever its mode, because after a swap the whole list belongs
// to another slot and each actor still knows the old index.
void sendIndexChange(const Player& player) {
    for (const Player::RegisteredActor& r : player.getRegisteredActors()) {
        EventPlayerIndexChange change(player.getIndex());
        if (Actor* actor = slotActorOf(r.m_actor))
            actor->onEvent(&change);
    }
}

} // namespace

// Active indices are dense and differ from slots. An inactive player's -1 compares as 0xFFFFFFFF,
// which no dense index reaches.
Player* GameManager::getPlayerFromActiveIndex(u32 activeIndex) const {
    for (Player* player : m_players)
        if (player && u32(player->getActiveIndex()) == activeIndex)
            return player;
    return nullptr;
}

Player* GameManager::getPlayerFromID(const StringID& id) const {
    for (Player* player : m_players)
        if (player && player->getID() == id)
            return player;
    return nullptr;
}

bool GameManager::isPlayerActor(ObjectRef actor) const { return getPlayerFromActor(actor) != nullptr; }

// Looks through the registered actors of every mode, not only the current actor, and returns the
// first owner in slot order. The int argument is ignored.
Player* GameManager::getPlayerFromActor(ObjectRef actor, int) const {
    for (Player* player : m_players)
        if (player && player->isRegisteredActor(actor))
            return player;
    return nullptr;
}

Actor* GameManager::getActivePlayer(u32 slot) const {
    Player* player = getPlayer(slot);
    ZOK_ASSERT_MSG(player, "no player in slot %u", slot);
    return player && player->isActive() ? player->getCurrentActorObject() : nullptr;
}

// Tests the joined flag where getActivePlayer tests the active one. changePlayerActivation sets
// both, but activatePlayer alone sets only the active flag.
Actor* GameManager::getActiveAndPersistentPlayer(u32 slot) const {
    Player* player = getPlayer(slot);
    ZOK_ASSERT_MSG(player, "no player in slot %u", slot);
    return player && player->isJoined() ? player->getCurrentActorObject() : nullptr;
}

u32 GameManager::getNumActivePlayers() const {
    u32 n = 0;
    for (Player* player : m_players)
        n += player && player->isActive() ? 1u : 0u;
    return n;
}

u32 GameManager::getNumActiveAndPersistent() const {
    u32 n = 0;
    for (Player* player : m_players)
        n += player && player->isJoined() ? 1u : 0u;
    return n;
}

// Sets the active flag and tells the game interface, the latter only if the slot has a current
// actor. The joined flag, the dense indices and the controllers are left to the caller.
void GameManager::activatePlayer(u32 slot) {
    Player* player = getPlayer(slot);
    if (!player)
        return;
    player->setActive(1);
    if (Actor* actor = player->getCurrentActorObject()) {
        ZOK_ASSERT_MSG(GameInterface::instance(), "start-up makes the game interface");
        if (GameInterface* game = GameInterface::instance())
            game->onPlayerActivated(slot, actor);
    }
}

// Makes the active indices dense again while keeping the order in which players joined. With
// active players at 0 and 2 and a newcomer at -1, the newcomer gets 3, the sorted order is 0, 2,
// 3, and they end as 0, 1, 2.
void GameManager::recomputeActiveIndices() {
    i32 max = -1;
    Vector<Player*> active;
    for (Player* player : m_players) {
        if (!player)
            continue;
        if (player->isActive()) {
            max = std::max(max, player->getActiveIndex());
            active.push_back(player);
        } else {
            // Clearing the index of a player who left makes that player count as a newcomer,
            // placed last, on the next join.
            player->setActiveIndex(-1);
        }
    }
    // Players without an index go behind the highest one in use, in slot order. This must come
    // before the sort, where -1 would be compared as a huge unsigned number.
    for (Player* player : active)
        if (player->getActiveIndex() == -1)
            player->setActiveIndex(++max);
    std::stable_sort(active.begin(), active.end(),
                     [](Player* a, Player* b) { return u32(a->getActiveIndex()) < u32(b->getActiveIndex()); });
    for (u32 i = 0; i < u32(active.size()); ++i)
        active[i]->setActiveIndex(i32(i));
}

// Toggles the slot: an active player leaves and an inactive one joins. Pads given up by leaving
// players queue in m_freePads, and a joining player takes the one at the front. A join that finds
// no usable pad returns early, with nothing changed and nobody notified.
void GameManager::changePlayerActivation(u32 slot, int restoring) {
    Player* player = getPlayer(slot);
    if (!player)
        return;
    RewardManager* rewards = RewardManager::instance();
    if (player->isActive()) {
        m_freePads.push_back(player->getPad());
        deactivatePlayer(slot);
        player->setJoined(0);
        if (rewards)
            rewards->Action_RemovePlayer(slot);
    } else {
        // A restored player keeps the pad already in the slot, and the queue is not touched,
        // unless there are as many free pads as slots. With 4 slots, 3 free pads mean the pad is
        // kept; 4 free pads mean the normal path.
        const bool keepPad = restoring && m_freePads.size() != m_players.size();
        if (!keepPad) {
            if (m_freePads.empty())
                return;
            const u32 pad = m_freePads[0];
            // Finds the slot that holds the free pad now, since inactive slots keep their pad
            // number. If no slot has it, the join is dropped and the pad stays queued.
            u32 holder = 0xFFFFFFFFu;
            for (u32 k = 0; k < u32(m_players.size()); ++k)
                if (m_players[k] && m_players[k]->getPad() == pad) {
                    holder = k;
                    break;
                }
            if (holder == 0xFFFFFFFFu)
                return;
            // The pad belongs to another slot, so the two slots trade actors and identities, then
            // pads, which swapPlayer does not touch. If slot 2 has pad 2 and the free pad 0 is in
            // slot 0, slot 2 ends with pad 0 and slot 0 with pad 2.
            if (holder != slot) {
                const u32 ownPad = player->getPad();
                swapPlayer(holder, slot);
                m_players[holder]->setPad(ownPad);
                player->setPad(pad);
            }
            m_freePads.erase(m_freePads.begin());
        }
        activatePlayer(slot);
        player->setJoined(1);
        if (rewards)
            rewards->Action_AddPlayer(slot);
        player->reset();
    }
    // Done before the notifications, so that listeners and controllers already see the new dense
    // indices.
    recomputeActiveIndices();
    // Read before it is set, because the event and the controllers need the value from before this
    // toggle.
    const i32 previouslyChanged = player->getPreviouslyChanged();
    player->setPreviouslyChanged(1);
    broadcastActivation(player, previouslyChanged, restoring);
    for (GameModeController* controller : m_gameModeControllers)
        if (controller)
            controller->onPlayerActivationChanged(player, previouslyChanged);
}

// Exchanges the registered actors, current actors, identities and places in the world of two
// slots. The Player objects stay in their slots and keep their active flags; pads are left for the
// caller to exchange.
void GameManager::swapPlayer(u32 a, u32 b) {
    if (a == b)
        return;
    Player* A = getPlayer(a);
    Player* B = getPlayer(b);
    if (!A || !B)
        return;
    const ObjectRef refA = A->getCurrentActor();
    Actor* actorA = slotActorOf(refA);
    // A keeps its game mode, so it needs B's actor for that mode, which need not be B's current
    // actor.
    const ObjectRef refB = B->getActorForMode(A->getCurrentGameMode(), 1);
    Actor* actorB = slotActorOf(refB);
    // Two null actors are equal too: if neither side has one, nothing is exchanged, not even the
    // identities.
    if (actorA == actorB)
        return;

    // Copies, not references: A's list and identity are overwritten below before B is filled from
    // them.
    const Vector<Player::RegisteredActor> copyA = A->getRegisteredActors();
    const StringID identityA = A->getCurrentPlayerIDInfo();
    // A's templates stay loaded while the identities change hands.
    TemplateClientHandler keepAlive;
    for (const StringID& id : A->getUsedTemplates().getUsedTemplates())
        keepAlive.addUsedTemplate(id);

    A->setRegisteredActors(B->getRegisteredActors(), 0);
    if (refB.isValid())
        A->setCurrentActor(refB);
    changePlayerIdInfoForPlayer(A, getPlayerIDInfo(B->getCurrentPlayerIDInfo()));
    B->setRegisteredActors(copyA, 0);
    if (refA.isValid())
        B->setCurrentActor(refA);
    changePlayerIdInfoForPlayer(B, getPlayerIDInfo(identityA));

    // Sent once both lists are in place, so that each actor gets the index of its new owner.
    sendIndexChange(*A);
    sendIndexChange(*B);

    // When only one side is active, its new actor has to be announced as activated and the other
    // side as inactive. The flags themselves already have these values.
    if ((A->isActive() != 0) != (B->isActive() != 0)) {
        Player* on = A->isActive() ? A : B;
        Player* off = A->isActive() ? B : A;
        activatePlayer(on->getIndex());
        broadcastActivation(on, 0, 0);
        off->setActive(0);
        broadcastActivation(off, 0, 0);
    }

    // Both events are filled before either is sent. Otherwise the second would read a position
    // that the first teleport had already changed.
    if (actorA && actorB) {
        EventTeleport toB;
        toB.m_position = actorB->getPos();
        toB.m_angle = actorB->getAngle();
        toB.m_apply = 1;
        toB.m_forceMove = 1;
        EventTeleport toA;
        toA.m_position = actorA->getPos();
        toA.m_angle = actorA->getAngle();
        toA.m_apply = 1;
        toA.m_forceMove = 1;
        actorA->onEvent(&toB);
        actorB->onEvent(&toA);
    }

    // Each player's mode actors are told the mode with the actor just received as activator: B's
    // old actor for A, and A's old actor for B.
    EventPlayerModeChanged changed;
    changed.setMode(A->getCurrentGameMode());
    changed.setActivator(refB);
    A->broadcastEventToModeActors(&changed, 0xFFFFFFFFu);
    changed.setMode(B->getCurrentGameMode());
    changed.setActivator(refA);
    B->broadcastEventToModeActors(&changed, 0xFFFFFFFFu);

    for (GameModeController* controller : m_gameModeControllers)
        if (controller)
            controller->onPlayerSwapped(a, b);
}

// Records the main slot and moves its player into slot 0 by exchanging actors, identities and
// pads. The value 0xFFFFFFFF is stored but moves nobody. For index 2 with pad 5 and slot 0 with
// pad 1, slot 0 ends with pad 5 and slot 2 with pad 1.
void GameManager::setMainIndexPlayer(u32 index) {
    m_mainPlayerIndex = index;
    if (index == 0xFFFFFFFFu)
        return;
    Player* main = getPlayer(index);
    Player* first = getPlayer(0);
    if (!main || !first)
        return;
    const u32 mainPad = main->getPad();
    const u32 firstPad = first->getPad();
    swapPlayer(index, 0);
    first->setPad(mainPad);
    main->setPad(firstPad);
}

const PlayerIDInfo* GameManager::getPlayerIDInfo(const StringID& id) const {
    if (!m_config)
        return nullptr;
    for (const PlayerIDInfo* info : m_config->getPlayerIDInfos())
        if (info && StringID(info->m_id) == id)
            return info;
    return nullptr;
}

const PlayerIDInfo* GameManager::getPlayerIDInfoFromPlayerIndex(u32 slot) const {
    Player* player = getPlayer(slot);
    if (!player || !player->getCurrentPlayerIDInfo().isValid())
        return nullptr;
    return getPlayerIDInfo(player->getCurrentPlayerIDInfo());
}

// Only active players hold an identity here; one left in an inactive slot counts as free.
bool GameManager::isPlayerIDInfoUsed(const StringID& id) const {
    for (Player* player : m_players)
        if (player && player->isActive() && player->getCurrentPlayerIDInfo() == id)
            return true;
    return false;
}

// The first getMaxPlayerCount() entries of the config are the defaults, and all else is custom.
// With a maximum of 4 and 6 entries, entries 4 and 5 are custom. The match is by pointer, so a
// copy of a default entry also counts as custom.
bool GameManager::isCustomPlayerIDInfo(const PlayerIDInfo* info) const {
    if (!m_config)
        return true;
    const Vector<PlayerIDInfo*>& infos = m_config->getPlayerIDInfos();
    const u32 defaults = std::min(getMaxPlayerCount(), u32(infos.size()));
    for (u32 i = 0; i < defaults; ++i)
        if (infos[i] == info)
            return false;
    return true;
}

// Replaces the player actors with those that each slot's identity lists for the given screen. The
// old ones go first, so a second call does not pile up actors.
void GameManager::spawnPlayerActors(const StringID& screenId) {
    removePlayerActors();
    World* world = DynamicCast<World>(m_playerWorld.getObject());
    if (!world)
        return;
    Scene* root = world->getRootScene();
    ActorsManager* actors = ActorsManager::instance();
    // Without a root scene or actors manager no slot is filled, but the controllers below are
    // still called. A missing world returns earlier and skips them.
    for (u32 i = 0; root && actors && i < u32(m_players.size()); ++i) {
        const PlayerIDInfo* info = getPlayerIDInfoFromPlayerIndex(i);
        const GameScreenInfo* screen = info ? info->getGameScreenInfo(screenId) : nullptr;
        Player* player = getPlayer(i);
        if (!screen || !player)
            continue;
        for (const ActorInfo& actorInfo : screen->m_actors) {
            ActorsManager::SpawnInfo spawn;
            spawn.m_templatePath = actorInfo.m_path;
            spawn.m_scene = root;
            spawn.m_loadImmediately = 1;
            spawn.m_registerSerializedData = 1;
            Actor* actor = actors->spawnActor(spawn);
            if (!actor)
                continue;
            actor->loadResources();
            bool inCurrentMode = false;
            // An actor is registered once for each of its modes, and the loop notes whether one of
            // them is the player's current mode.
            for (u32 mode : actorInfo.m_gameModes) {
                player->registerActor(actor->getRef(), mode, actorInfo.m_alwaysEnabled, actorInfo.m_main);
                inCurrentMode = inCurrentMode || mode == player->getCurrentGameMode();
            }
            EventPlayerIndexChange change(i);
            actor->onEvent(&change);
            // Actors of inactive slots are spawned too but stay disabled, unless they are marked
            // as always enabled.
            if (actorInfo.m_alwaysEnabled || (player->isActive() && inCurrentMode))
                actor->enable();
            else
                actor->disable();
        }
        // Runs once per slot after the last registration, so that it works on the complete list.
        player->resetCurrentRegisteredActors();
    }
    for (GameModeController* controller : m_gameModeControllers)
        if (controller)
            controller->spawnPlayerActors(screenId);
}

// Requests destruction of every registered actor, empties the lists, flushes the root scene and
// only then tells the controllers. Without a root scene it returns with the lists untouched.
void GameManager::removePlayerActors() {
    World* world = DynamicCast<World>(m_playerWorld.getObject());
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!root)
        return;
    for (Player* player : m_players) {
        if (!player)
            continue;
        // Has to come before the list is emptied, as the list is what leads to the actors.
        for (const Player::RegisteredActor& r : player->getRegisteredActors())
            if (Actor* actor = slotActorOf(r.m_actor))
                actor->requestDestruction();
        player->setRegisteredActors(Vector<Player::RegisteredActor>(), 1);
    }
    root->flushPending(0);
    for (GameModeController* controller : m_gameModeControllers)
        if (controller)
            controller->onPlayerActorsRemoved();
}

void GameManager::updatePlayersCellsView() {
    for (Player* player : m_players)
        if (player && player->isActive())
            player->updateCellsView();
}

// --- game modes ---

void GameManager::changePlayerGameMode(Player* player, u32 mode, int notify) {
    if (player)
        changePlayerGameModeWithControllers(player, mode, notify);
}

void GameManager::changePlayerGameMode(u32 slot, u32 mode) { changePlayerGameMode(getPlayer(slot), mode, 1); }

// Moves a player to a mode, which is an index into m_gameModeControllers, or 0xFFFFFFFF for no
// mode. The mode's controller must agree first. If it has no actor for the player yet, it queues
// the request and its update calls back here later.
void GameManager::changePlayerGameModeWithControllers(Player* player, u32 mode, int notify) {
    if (!player)
        return;
    // A mode can come from data (relays and triggers send mode changes):
    // one without a controller is ignored, the player's requests kept.
    if (mode != 0xFFFFFFFFu && mode >= u32(m_gameModeControllers.size()))
        return;
    if (player->getCurrentGameMode() == mode) {
        // nothing to change; only the other requests go
    } else if (mode == 0xFFFFFFFFu) {
        // Leaving all modes needs no controller's consent and sends no mode event, whatever notify
        // says.
        player->setCurrentGameMode(mode);
        player->resetCurrentRegisteredActors();
        playerGameModeHasChanged(player);
    } else if (GameModeController* controller = m_gameModeControllers[mode];
               controller && controller->requestPlayerModeChange(player, 1)) {
        // The order matters: the controllers told last read the player's new mode and current
        // actor to decide whether their mode is active.
        player->setCurrentGameMode(mode);
        player->resetCurrentRegisteredActors();
        playerGameModeHasChanged(player);
        if (notify) {
            EventPlayerModeChanged changed;
            changed.setMode(player->getCurrentGameMode());
            changed.setActivator(player->getCurrentActor());
            for (const Player::RegisteredActor& r : player->getRegisteredActors()) {
                // Actors registered solely for 0xFFFFFFFF belong to no mode and are not told. One
                // registered for 0xFFFFFFFF and 1 is.
                if (r.m_gameModes.size() == 1 && r.m_gameModes[0] == 0xFFFFFFFFu)
                    continue;
                if (Actor* actor = slotActorOf(r.m_actor))
                    actor->onEvent(&changed);
            }
        }
    }
    // The newest request wins, so the other controllers forget this player. The controller of the
    // requested mode is skipped because it may just have queued the player. For 0xFFFFFFFF no
    // index matches and all requests go.
    for (u32 i = 0; i < u32(m_gameModeControllers.size()); ++i)
        if (i != mode && m_gameModeControllers[i])
            m_gameModeControllers[i]->removePlayerModeChangeRequest(player);
}

// Turns a mode event into a change for the player who owns the activator. An activator that no
// slot has registered is ignored.
void GameManager::processPlayerGameModeChanged(EventPlayerModeChanged* event) {
    const ObjectRef activator = event->getActivator();
    for (u32 i = 0; i < getMaxPlayerCount(); ++i) {
        Player* player = getPlayer(i);
        if (player && player->isRegisteredActor(activator)) {
            changePlayerGameMode(player, event->getMode(), 1);
            return;
        }
    }
}

void GameManager::updateGameModes() {
    for (GameModeController* controller : m_gameModeControllers)
        if (controller)
            controller->update();
}

void GameManager::playerGameModeHasChanged(Player* player) {
    for (GameModeController* controller : m_gameModeControllers)
        if (controller)
            controller->onPlayerGameModeHasChanged(player);
}

// Also answers 1 when no player is active, unlike a controller's own check, which needs at least
// one.
i32 GameManager::areAllActivePlayersInGameMode(u32 mode) const {
    for (Player* player : m_players)
        if (player && player->isActive() && player->getCurrentGameMode() != mode)
            return 0;
    return 1;
}

} // namespace ZOK
