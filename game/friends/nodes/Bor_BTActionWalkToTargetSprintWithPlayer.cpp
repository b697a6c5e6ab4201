/*
 * Walks to a target as the base action does, and sprints when the nearest player in range on the
 * same depth layer was sprinting at the last check. Players are sampled on activation and again
 * whenever the check timer runs out; in between, the sampled flag is written to the controller
 * after each base update.
 */
#include "game/friends/nodes/Bor_BTActionWalkToTargetSprintWithPlayer.h"

#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

BTNode* Bor_BTActionWalkToTargetSprintWithPlayer_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionWalkToTargetSprintWithPlayer();
}

u32 Bor_BTActionWalkToTargetSprintWithPlayer_Template::getNodeClassCRC() const {
    return Bor_BTActionWalkToTargetSprintWithPlayer::GetClassCRCStatic();
}

const Bor_BTActionWalkToTargetSprintWithPlayer_Template*
Bor_BTActionWalkToTargetSprintWithPlayer::getSprintTemplate() const {
    return DynamicCast<Bor_BTActionWalkToTargetSprintWithPlayer_Template>(m_template);
}

bool Bor_BTActionWalkToTargetSprintWithPlayer::validate(Actor* actor) const {
    return BTActionWalkToTarget::validate(actor) && DynamicCast<Bor_GroundAIControllerComponent>(m_controller);
}

void Bor_BTActionWalkToTargetSprintWithPlayer::onActivate() {
    BTActionWalkToTarget::onActivate();
    checkSprinting();
}

void Bor_BTActionWalkToTargetSprintWithPlayer::checkSprinting() {
    const Bor_BTActionWalkToTargetSprintWithPlayer_Template* tpl = getSprintTemplate();
    const f32 period = tpl ? tpl->m_sprintCheckPeriod : 1.f;
    const f32 range = tpl ? tpl->m_sprintRange : 10.f;
    // 1.
    m_sprinting = 0;
    // The flag and the timer are reset before the early return below, so a missing actor or game
    // manager means no sprint until the next check.
    m_checkTimer = period;
    // 2.
    Actor* actor = getActor();
    const GameManager* game = GameManager::instance();
    if (!actor || !game)
        return;
    const DepthRange layer(actor->getDepth());
    Actor* nearest = nullptr;
    // Distances are compared squared and strictly: with a range of 10 best starts at 100, so a
    // player at offset (6, 8) is just out. Of two equally near, the lower slot wins.
    f32 best = range * range;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        // A slot without a player record is skipped, not asked.
        Actor* player = game->getPlayer(i) ? game->getActivePlayer(i) : nullptr;
        if (!player || DepthRange(player->getDepth()) != layer)
            continue;
        const f32 d = (player->get2DPos() - actor->get2DPos()).sqrnorm();
        if (d < best) {
            best = d;
            nearest = player;
        }
    }
    // 3.
    if (nearest) {
        EventQueryIsSprinting query;
        // Preset so that a player that does not answer the query counts as not sprinting.
        query.setSprinting(0);
        nearest->onEvent(&query);
        m_sprinting = query.getSprinting();
    }
}

bool Bor_BTActionWalkToTargetSprintWithPlayer::update(float dt) {
    const bool running = BTActionWalkToTarget::update(dt);
    // The check restarts the timer from the full period, so any overshoot is dropped.
    m_checkTimer -= dt;
    if (m_checkTimer <= 0.f)
        checkSprinting();
    if (m_controller)
        m_controller->m_sprint = m_sprinting;
    return running;
}

void Bor_BTActionWalkToTargetSprintWithPlayer::onDeactivate() {
    BTActionWalkToTarget::onDeactivate();
    // The flag lives on the controller and would otherwise outlast this node.
    if (m_controller)
        m_controller->m_sprint = 0;
}

} // namespace ZOK
