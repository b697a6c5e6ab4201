/*
 * Makes a character copy the leader's path by reading move records from the lead ability in the
 * leader's controller. Activation finds the main player's world-map actor, keeps a reference to it
 * and signs this player on as a follower. Each update then checks the drop-out button and applies
 * the record for this player's index. The leader is resolved anew through the reference at every
 * use, so its disappearance ends the following without a dangling pointer.
 */
#include "game/worldmap/Bor_WM_FollowAbility.h"

#include "engine/adapters/InputAdapter.h"
#include "game/manager/Bor_GameManager.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_LeadAbility.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

// The result points inside the leader's controller, so use it at once and keep the reference
// instead.
Bor_WM_LeadAbility* Bor_WM_FollowAbility::getLeadAbility(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    Bor_WM_ControllerComponent* controller = actor ? actor->GetComponent<Bor_WM_ControllerComponent>() : nullptr;
    return controller ? &controller->getLeadAbility() : nullptr;
}

bool Bor_WM_FollowAbility::findLead() {
    GameManager* game = GameManager::instance();
    if (!game)
        return false;
    const u32 main = game->getMainIndexPlayer() == 0xFFFFFFFFu ? 0 : game->getMainIndexPlayer();
    const Player* player = game->getPlayer(main);
    if (!player)
        return false;
    // The reference is stored only once the actor proves to have a controller; on failure m_lead
    // keeps its former value.
    const ActorRef lead(player->getActorForMode(wmcontroller::WorldMapMode, 1));
    Actor* actor = lead.getActor();
    if (!actor || !actor->GetComponent<Bor_WM_ControllerComponent>())
        return false;
    m_lead = lead;
    if (Bor_WM_LeadAbility* ability = getLeadAbility(m_lead))
        ability->signalFollowing(m_actor, m_playerIndex, 1);
    return true;
}

// findLead reads m_playerIndex, so the base call, which receives the index, goes first. The search
// may fail, and update does not repeat it.
void Bor_WM_FollowAbility::onBecomeActive(u32 playerIndex) {
    Bor_WM_BaseAbility::onBecomeActive(playerIndex);
    findLead();
}

void Bor_WM_FollowAbility::onBecomeInactive() {
    Bor_WM_BaseAbility::onBecomeInactive();
    m_lead = ActorRef();
}

void Bor_WM_FollowAbility::onPlayerIndexChange(u32 playerIndex) {
    if (Bor_WM_LeadAbility* ability = getLeadAbility(m_lead)) {
        // Runs before the base call, while m_playerIndex still holds the old index. Going from 2
        // to 3 signs 2 off, then 3 on.
        ability->signalFollowing(m_actor, m_playerIndex, 0);
        ability->signalFollowing(m_actor, playerIndex, 1);
    }
    Bor_WM_BaseAbility::onPlayerIndexChange(playerIndex);
}

void Bor_WM_FollowAbility::update(f32) {
    applyInput();
    updateMove();
}

void Bor_WM_FollowAbility::applyInput() {
    const InputAdapter* input = InputAdapter::instance();
    GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(m_playerIndex) : nullptr;
    if (!input || !player)
        return;
    InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
    input->getGamePadButtons(InputAdapter::Environment_All, player->getPad(), buttons, InputAdapter::ButtonCount);
    // Reacts to the release, which lasts one frame, so holding the button does not drop the player
    // out repeatedly.
    if (buttons[wmfollow::DropOutButton] != InputAdapter::PressStatus_JustReleased)
        return;
    // Copied so that the leader is told the same index that was deactivated, even if that call
    // changes m_playerIndex.
    const u32 index = m_playerIndex;
    game->changePlayerActivation(index, 0);
    if (Bor_WM_LeadAbility* ability = getLeadAbility(m_lead))
        ability->signalFollowing(m_actor, index, 0);
}

void Bor_WM_FollowAbility::updateMove() {
    Bor_WM_LeadAbility* ability = getLeadAbility(m_lead);
    if (!ability) {
        m_lead = ActorRef();
        return;
    }
    const Bor_WM_LeadAbility::MoveRecord record = ability->getMoveRecord(m_playerIndex);
    // Without a valid record the character keeps its place and state.
    if (!record.m_valid || !m_actor || !m_controller)
        return;
    // Moving the actor is enough to give it a speed: the controller derives it from the change of
    // position after this update.
    m_actor->setPos(record.m_pos);
    m_controller->changeState(record.m_state);
    m_controller->setRun(record.m_run);
}

} // namespace ZOK
