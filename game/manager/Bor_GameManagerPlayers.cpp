// Players joining and leaving, their identities and the control scheme
// forced per pad extension.
#include "game/manager/Bor_GameManager.h"

#include <cstdint>

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/input/ZInputManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/TRCMessage.h"
#include "game/Bor_PersistentGameData.h"
#include "game/hud/Bor_PlayerDeadSoul2DComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/hud/Bor_PlayerOffScreenIconComponent.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// The reward timer a joining player starts.
constexpr u32 JoinRewardTimer = 1;

// The extension messages: Nunchuk, Remote held sideways, Classic
// Controller.
constexpr i32 ContextNunchuk = 504;
constexpr i32 ContextSideway = 505;
constexpr i32 ContextClassic = 506;

// The forced schemes, by the index m_forcedInputConfig keeps.
const char* const InputConfigNames[] = {"SIDEWAY", "NUNCHUCK", "CLASSIC"};

} // namespace

void Bor_GameManager::changePlayerActivation(u32 index, int restoring) {
    // Fetched ahead of the base call because the limit test needs the state before the change;
    // step 4 reads the same player for the state after it.
    Player* player = getPlayer(index);
    // 1. The scene limit keeps players out, never in: a player above it may
    // still leave (a disconnected one must).
    if (m_maxPlayersInScene != 0 && index >= m_maxPlayersInScene && !(player && player->isActive()))
        return;
    // 2.
    GameManager::changePlayerActivation(index, restoring);
    // 3.
    if (Bor_Player* bor = getBorPlayer(index)) {
        // Cleared for joining and leaving players alike, so no dying state carries over into the
        // next activation.
        bor->m_dying = 0;
        if (bor->isActive())
            if (RewardManager* rewards = RewardManager::instance())
                rewards->Action_TimerStart(JoinRewardTimer, index);
    }
    // 4. The HUD row: a joining player's entry after the other active
    // players', and the entry of the next player to join (the first slot
    // not in play) right after them.
    if (player && player->isActive())
        if (Bor_PlayerHudScoreComponent* hud = Bor_PlayerHudScoreComponent::getPlayerComponent(index)) {
            // The joining player is already counted here, hence the minus one. If three are active
            // after the join, its order is 2 and the next player to join gets 3.
            const u32 active = getNumActivePlayers();
            hud->setVisualOrder(active ? active - 1 : 0);
        }
    // Also runs when a player leaves, as the free place moves then too. With all slots in play
    // there is no next player.
    if (Player* next = getNextPlayerToJoin())
        if (Bor_PlayerHudScoreComponent* hud = Bor_PlayerHudScoreComponent::getPlayerComponent(next->getIndex()))
            hud->setVisualOrder(getNumActivePlayers());
    // 5.
    if (!isInPause())
        setDefaultBusMix();
}

void Bor_GameManager::spawnPlayerActors(const StringID& screenId) {
    // The HUD actors were taken off their players' lists by the previous call, so they are
    // destroyed from m_hudActors before the base spawns new ones.
    for (const ObjectRef& ref : m_hudActors)
        if (Actor* actor = DynamicCast<Actor>(ref.getObject()))
            actor->requestDestruction();
    m_hudActors.clear();
    GameManager::spawnPlayerActors(screenId);
    for (u32 index = 0; index < getMaxPlayerCount(); ++index) {
        Player* player = getPlayer(index);
        if (!player)
            continue;
        // The references are gathered first and unregistered in a second loop, since
        // unregisterActor could change the list the first loop is walking.
        Vector<ObjectRef> hud;
        for (const Player::RegisteredActor& registered : player->getRegisteredActors()) {
            const Actor* actor = DynamicCast<Actor>(registered.m_actor.getObject());
            if (actor && (actor->GetComponent<Bor_PlayerHudScoreComponent>() ||
                          actor->GetComponent<Bor_PlayerOffScreenIconComponent>() ||
                          actor->GetComponent<Bor_PlayerDeadSoul2DComponent>()))
                hud.push_back(registered.m_actor);
        }
        for (const ObjectRef& ref : hud) {
            player->unregisterActor(ref);
            m_hudActors.push_back(ref);
        }
    }
}

// The lowest index wins, so with players 0 and 2 active, player 1 is next. Null means that all
// existing players are in play.
Player* Bor_GameManager::getNextPlayerToJoin() const {
    for (u32 index = 0; index < getMaxPlayerCount(); ++index)
        if (Player* player = getPlayer(index))
            if (!player->isActive())
                return player;
    return nullptr;
}

void Bor_GameManager::updateDisconnectedPlayersStatus() {
    // While players may not join or leave, the disconnected marks stay set and are handled by a
    // later call.
    if (!canOptInOptOut())
        return;
    const u32 count = getMaxPlayerCount();
    for (u32 index = 0; index < count; ++index) {
        Player* player = getPlayer(index);
        if (!player || !player->isDisconnected())
            continue;
        // Cleared before the rest so that one disconnection is handled once.
        player->setDisconnected(0);
        bool otherLiving = false;
        for (u32 other = 0; other < count && !otherLiving; ++other) {
            Player* p = other == index ? nullptr : getPlayer(other);
            // A player still marked as disconnected does not count as living. If players 0 and 1
            // drop out together, player 0 finds no other living player and the restore death is
            // triggered.
            otherLiving = p && p->isActive() && !p->isDead() && !p->isDisconnected();
        }
        if (!otherLiving)
            if (Actor* actor = player->getCurrentActorObject())
                triggerRestoreDeath(actor->getRef());
        // Comes after the restore death, which needs the player's current actor while the player
        // is still in play.
        changePlayerActivation(index, 0);
    }
}

void Bor_GameManager::onPlayerDisconnected(u32 index) { GameManager::onPlayerDisconnected(index); }

void Bor_GameManager::changePlayerIdInfoForPlayer(Player* player, const PlayerIDInfo* info) {
    GameManager::changePlayerIdInfoForPlayer(player, info);
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (!player || !info || !universe)
        return;
    const StringID costume(info->getId().cStr());
    // Only the main player's identity becomes m_mainPlayerCostume; the costume of any player is
    // added to the used ones.
    if (player->getIndex() == RewardManager::getSafePlayerIndex(getMainIndexPlayer()))
        universe->m_mainPlayerCostume = costume;
    universe->addCostumeUsed(costume);
}

// A counter and not a switch: two callers that hide the message must both release it before it can
// show again. Surplus releases stop at 0.
void Bor_GameManager::setHideJoinMessage(int hide) {
    if (hide)
        ++m_hideJoinMessageCount;
    else if (m_hideJoinMessageCount > 0)
        --m_hideJoinMessageCount;
}

// Acts only when a pad's extension differs from the one last seen, so calling it repeatedly
// neither forces the scheme again nor repeats the message.
void Bor_GameManager::updateInputConfig() {
    // Without an adapter, or for an index beyond the pads, the extension reads as 0.
    const InputAdapter* input = InputAdapter::instance();
    const u32 count = getMaxPlayerCount();
    for (u32 index = 0; index < count; ++index) {
        // 1.
        const i32 ext = input && index < InputAdapter::PadCount ? i32(input->getPadType(index)) : 0;
        // 2.
        if (ext == m_lastPadExtension[index])
            continue;
        // 3.
        const Player* player = getPlayer(index);
        // Limits the message alone; the scheme is forced for players who have not joined as well.
        const bool shown = (player && player->isJoined()) || index == getMainIndexPlayer();
        // 4.
        i32 scheme = -1;
        i32 context = 0;
        if (ext == InputAdapter::PadType_WiiClassic) {
            scheme = 2;
            context = ContextClassic;
        } else if (ext == InputAdapter::PadType_WiiNunchuk) {
            scheme = 1;
            context = ContextNunchuk;
        } else if (ext == InputAdapter::PadType_WiiSideway) {
            scheme = 0;
            context = ContextSideway;
        }
        // Another pad type leaves the last forced scheme in place, but it is still remembered as
        // seen below.
        if (scheme >= 0) {
            if (ZInputManager* manager = getInputManager())
                manager->ForceConfigForPlayer(index, StringID(InputConfigNames[scheme]));
            m_forcedInputConfig[index] = scheme;
            if (shown)
                if (TRCManagerAdapter* trc = TRCManagerAdapter::get()) {
                    trc->m_messageParam = index;
                    // The pad index itself travels as the pointer value; it points to nothing and
                    // must not be dereferenced. The callback turns it back into a number.
                    trc->addMessage(context, &Bor_GameManager::on_ChangeExtensionPreStartTRCMessage,
                                    reinterpret_cast<void*>(uintptr_t(index)));
                    // A message the manager dropped leaves no pad behind.
                    trc->m_messageParam = TRCManagerAdapter::NoParam;
                }
        }
        // 5.
        m_lastPadExtension[index] = ext;
    }
}

void Bor_GameManager::forceInputConfigReset(u32 index) {
    // With -1 as the last extension, the next updateInputConfig sees a change and forces the
    // scheme again, even if the pad is the same.
    if (index < getMaxPlayerCount())
        m_lastPadExtension[index] = -1;
}

const char* Bor_GameManager::getForcedInputConfigName(u32 index) const {
    // The sign test protects the array access: a negative entry means no scheme was forced.
    return index < MaxPlayers && m_forcedInputConfig[index] >= 0 ? InputConfigNames[m_forcedInputConfig[index]]
                                                                 : "none";
}

// Answers 1 when the pad now carries the extension the message is about, and 0 otherwise,
// including for a pad that is not connected. The case labels must match the contexts
// updateInputConfig posts.
int Bor_GameManager::on_ChangeExtensionPreStartTRCMessage(TRCMessage_Base* message, void* pad) {
    const uintptr_t index = reinterpret_cast<uintptr_t>(pad);
    const InputAdapter* input = InputAdapter::instance();
    if (!message || !input || index >= 4 || !input->isPadConnected(u32(index)))
        return 0;
    // Read anew at each call, because the extension may have changed since the message was posted.
    const i32 ext = i32(input->getPadType(u32(index)));
    switch (message->m_errorContext) {
    case ContextNunchuk:
        return ext == InputAdapter::PadType_WiiNunchuk ? 1 : 0;
    case ContextClassic:
        return ext == InputAdapter::PadType_WiiClassic ? 1 : 0;
    case ContextSideway:
        return ext == InputAdapter::PadType_WiiSideway ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace ZOK
