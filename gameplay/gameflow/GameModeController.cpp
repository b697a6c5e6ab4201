/*
 * Runs one game mode for all players: it admits players, decides when the mode is active and keeps
 * the mode's parameters. A player is admitted once an actor for the mode resolves; until then the
 * request waits and update retries it through GameManager, which sets the mode and reports back to
 * all controllers. The mode is active while there are active players and all of them are in it.
 * The parameters are a private copy that lives as long as one of its registered owners does.
 */
#include "gameplay/gameflow/GameModeController.h"

#include "core/Assert.h"
#include "core/object/BaseObject.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/events/EventManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

void GameModeParameters::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

namespace {

GameManager& modeGameManager() {
    ZOK_ASSERT_MSG(GameManager::instance(), "game-mode controllers live in the game manager");
    return *GameManager::instance();
}

bool modeResolves(ObjectRef ref) { return ref.getObject() != nullptr; }

} // namespace

GameModeController::GameModeController(u32 modeId)
    : m_modeId(modeId), m_active(0), m_parameters(nullptr), m_ownersDirty(0), m_unused(0) {}

GameModeController::~GameModeController() {
    m_parameterOwners.clear();
    m_requests.clear();
    delete m_parameters;
    m_parameters = nullptr;
}

void GameModeController::update() {
    // Runs backwards because removal moves the last element into the gap, and that one has already
    // been visited.
    for (u32 i = m_requests.size(); i-- > 0;) {
        Player* player = m_requests[i];
        if (!modeResolves(player->getActorForMode(m_modeId, 1)))
            continue;
        // GameManager clears this player's requests in the other controllers but not in this one,
        // so it is removed here. Should the change be refused after all, it is queued again.
        m_requests.removeAtUnordered(i);
        modeGameManager().changePlayerGameMode(player, m_modeId, 1);
    }
    if (m_ownersDirty) {
        checkGameModeParamsOwnersCoherency();
        m_ownersDirty = 0;
    }
}

void GameModeController::onPlayerGameModeHasChanged(Player*) { checkGameModeActivation(); }

void GameModeController::onCheckPointLoaded(ObjectRef) {
    if (!m_active)
        return;
    EventPlayerModeChanged changed;
    changed.setMode(m_modeId);
    ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&changed);
}

// A player who joins while the mode is active is pulled into it. If the actor is not ready, the
// request waits and the check below can switch the mode off meanwhile.
void GameModeController::onPlayerActivationChanged(Player* player, int) {
    if (player && player->isActive() && m_active)
        modeGameManager().changePlayerGameMode(player, m_modeId, 1);
    checkGameModeActivation();
}

// The first parameters are cloned, so they stay usable when their source goes. Later calls only
// add an owner, and a repeated owner is ignored.
void GameModeController::registerGameModeParameters(GameModeParameters* params, const ObjectRef& owner) {
    if (!params || m_parameterOwners.find(owner) >= 0)
        return;
    m_parameterOwners.push_back(owner);
    if (m_parameters)
        return;
    m_parameters = static_cast<GameModeParameters*>(params->CreateNewObject());
    if (!m_parameters)
        return;
    BinaryClone(params, m_parameters, ESerializeFlag_DataWrite, ESerializeFlag_DataRead);
    onGameModeParametersCreated();
}

// Only asks for a check at the next update, which drops whichever owners no longer resolve; the
// argument is not used.
void GameModeController::unregisterGameModeParametersOwner(const ObjectRef&) { m_ownersDirty = 1; }

void GameModeController::checkGameModeParamsOwnersCoherency() {
    for (u32 i = 0; i < m_parameterOwners.size();) {
        if (modeResolves(m_parameterOwners[i]))
            ++i;
        else
            m_parameterOwners.removeAtUnordered(i); // the moved last element is examined next
    }
    if (!m_parameterOwners.empty())
        return;
    // The hook comes before the delete, while the parameters can still be read.
    onGameModeParametersBeforeDestroy();
    delete m_parameters;
    m_parameters = nullptr;
}

// Returns 1 if the player can enter now. Otherwise the player is queued, if asked for and at most
// once, and 0 is returned.
int GameModeController::requestPlayerModeChange(Player* player, int queue) {
    if (modeResolves(player->getActorForMode(m_modeId, 1)))
        return 1;
    if (queue && m_requests.find(player) < 0)
        m_requests.push_back(player);
    return 0;
}

void GameModeController::removePlayerModeChangeRequest(Player* player) {
    const i32 i = m_requests.find(player);
    if (i >= 0)
        m_requests.removeAtUnordered(u32(i));
}

void GameModeController::checkGameModeActivation() {
    GameManager& game = modeGameManager();
    bool allIn = true;
    Player* lastActive = nullptr;
    for (u32 i = 0; i < game.getMaxPlayerCount(); ++i) {
        Player* player = game.getPlayer(i);
        if (!player || !player->isActive())
            continue;
        lastActive = player;
        if (player->getCurrentGameMode() != m_modeId) {
            allIn = false;
            break;
        }
    }
    // Requires an active player, since with none allIn stays true. The flag is set before the hook
    // and the broadcast, so a nested check does not activate twice.
    if (!m_active && allIn && lastActive) {
        m_active = 1;
        onActivated();
        EventPlayerModeChanged changed;
        changed.setMode(m_modeId);
        changed.setActivator(lastActive->getCurrentActor());
        ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
        if (EventManager* events = EventManager::instance())
            events->broadcastEvent(&changed);
    } else if (m_active && (!allIn || !lastActive)) {
        m_active = 0;
        onDesactivated();
    }
}

void GameModeController::addRegisteredPlayerActor(const StringID& identity, ObjectRef actor) {
    m_playerActors.push_back(std::make_pair(identity, actor));
}

// Lends a stored actor to the player who now has the matching identity. A bad index or an identity
// without a player does nothing.
void GameModeController::gameRegisterPlayerActorForModeAndIdx(int index, u32 mode, int reset) {
    if (index < 0 || u32(index) >= m_playerActors.size())
        return;
    const std::pair<StringID, ObjectRef> entry = m_playerActors[u32(index)];
    Player* player = modeGameManager().getPlayerFromID(entry.first);
    if (!player)
        return;
    player->registerActor(entry.second, mode, 0, 1);
    if (reset)
        player->resetCurrentRegisteredActors();
}

// The entry stays in m_playerActors, so the actor can be registered again later.
void GameModeController::gameUnregisterPlayerActorForMode(const StringID& identity) {
    const int i = getRegisteredPlayerIdx(identity);
    if (i < 0)
        return;
    if (Player* player = modeGameManager().getPlayerFromID(identity)) {
        player->unregisterActor(m_playerActors[u32(i)].second);
        player->resetCurrentRegisteredActors();
    }
}

ObjectRef GameModeController::getRegisteredPlayerActorForMode(const StringID& identity) const {
    const int i = getRegisteredPlayerIdx(identity);
    return i < 0 ? ObjectRef() : m_playerActors[u32(i)].second;
}

// With duplicate identities the first one added wins.
int GameModeController::getRegisteredPlayerIdx(const StringID& identity) const {
    for (u32 i = 0; i < m_playerActors.size(); ++i)
        if (m_playerActors[i].first == identity)
            return int(i);
    return -1;
}

} // namespace ZOK
