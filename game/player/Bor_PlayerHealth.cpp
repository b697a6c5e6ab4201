// The hero's health: the damage of a hit and the immunity after it, the
// death by kind with its statistics, and whether another player still lives.
// The hit points themselves live in the player's record of the game manager.
#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/boot/CheatManager.h"
#include "engine/managers/RewardManager.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// The reward statistics of a death: the death count, the timer started and
// the one stopped.
constexpr u32 RewardDeathCount = 8;
constexpr u32 RewardTimerDeadTime = 2;
constexpr u32 RewardTimerAliveTime = 1;
// The game configuration's default revive hit points.
constexpr i32 DefaultReviveHitPoints = 3;

Bor_Player* healthRecordOf(u32 index) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return game ? game->getBorPlayer(index) : nullptr;
}

} // namespace

void Bor_PlayerControllerComponent::receiveDamage(int amount) {
    // 1. The feedback plays even when the hit costs nothing.
    if (FXControllerComponent* fx = getFxController(); fx && m_actor) {
        PunchStim stim;
        stim.setSender(m_receivedHitSender);
        stim.setLevel(m_receivedHitLevel);
        stim.setDirection(m_receivedHitDir);
        stim.m_receiveHitType = i32(m_receivedHitType);
        const u32 handle =
            fx->playFeedback(m_actor->getRef(), stim.getActionFromHit(), m_receivedHitSender, StringID());
        fx->setFXPos(handle, m_receivedHitPos);
    }
    // 2.
    const CheatManager* cheats = CheatManager::instance();
    if (isImmune() || (cheats && cheats->m_playerNoDamage) || amount == 0)
        return;
    // 3. One point whatever the amount; an invulnerable player keeps it.
    if (Bor_Player* record = healthRecordOf(getPlayerIndex()))
        record->addHitPoints(-1, 0, 0);
    // 4.
    if (const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate()) {
        m_immunityTimer = tpl->m_damageImmunityTime;
        m_hitImmunityTimer = tpl->m_damageHitIgnoreTime;
    }
}

void Bor_PlayerControllerComponent::removeAllHealth() {
    Bor_Player* record = healthRecordOf(getPlayerIndex());
    if (record && record->m_hitPoints > 0)
        record->addHitPoints(-record->m_hitPoints, 1, 0);
}

void Bor_PlayerControllerComponent::triggerDeath(u32 deathType) {
    if (deathType == DeathType_None)
        return;
    m_deathType = deathType;
    if (!isDead())
        removeAllHealth();
    resetBounce();
    // Entered again even from itself: the death restarts. The death state's
    // exit clears the kind, so a restarted death sets it once more.
    changeState(&m_stateDeath);
    m_deathType = deathType;
    const u32 index = getPlayerIndex();
    if (RewardManager* rewards = RewardManager::instance()) {
        rewards->Action_New(RewardDeathCount, index, 1.f);
        rewards->Action_TimerStart(RewardTimerDeadTime, index);
        rewards->Action_TimerStop(RewardTimerAliveTime, index);
    }
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const u32 main = game->getMainIndexPlayer() == 0xFFFFFFFFu ? 0u : game->getMainIndexPlayer();
    if (main == index)
        if (Bor_Player* record = game->getBorPlayer(index))
            record->m_hurtInLevel = 1;
}

void Bor_PlayerControllerComponent::restoreReviveHitPoints() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    Bor_Player* record = game ? game->getBorPlayer(getPlayerIndex()) : nullptr;
    if (!record)
        return;
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    record->m_hitPoints = config ? i32(config->getReviveHitPoints()) : DefaultReviveHitPoints;
}

namespace {

// The first player other than self that is active, alive and, when asked,
// shown by its camera subject.
bool findOtherLivePlayer(u32 self, bool onScreen) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return false;
    const u32 count = game->getMaxPlayerCount();
    for (u32 i = 0; i < count; ++i) {
        if (i == self)
            continue;
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive() || player->isDead())
            continue;
        if (!onScreen)
            return true;
        const Actor* actor = player->getCurrentActorObject();
        const CameraSubjectComponent* subject = actor ? actor->GetComponent<CameraSubjectComponent>() : nullptr;
        if (subject && subject->isSubjectOnScreen(0))
            return true;
    }
    return false;
}

} // namespace

bool Bor_PlayerControllerComponent::hasOtherLivePlayer() const { return findOtherLivePlayer(getPlayerIndex(), false); }

bool Bor_PlayerControllerComponent::hasOtherLivePlayerOnscreen() const {
    return findOtherLivePlayer(getPlayerIndex(), true);
}

} // namespace ZOK
