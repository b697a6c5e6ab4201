/*
 * Holds two tables with one slot per player: the Glet queues and the registered components. Glet
 * values wait in the queue until a flush moves them into the game manager's level score, so
 * getScore leaves out what is still pending. The score functions are static and work with no
 * component alive. An index past the table is ignored by the setters and answers 0, null or the
 * origin elsewhere.
 */
#include "game/player/Bor_PlayerHudScoreComponent.h"

#include "engine/adapters/GFXAdapter.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

namespace {

struct HudScore {
    u32 m_pending = 0;
    u32 m_increments = 0;
    i32 m_forced = 0;
};

HudScore s_scores[Bor_PlayerHudScoreComponent::MaxPlayers];

Bor_PlayerHudScoreComponent* s_playerComponents[Bor_PlayerHudScoreComponent::MaxPlayers] = {};

HudScore* scoreOf(u32 index) { return index < Bor_PlayerHudScoreComponent::MaxPlayers ? &s_scores[index] : nullptr; }

} // namespace

Bor_PlayerHudScoreComponent* Bor_PlayerHudScoreComponent::getPlayerComponent(u32 index) {
    return index < MaxPlayers ? s_playerComponents[index] : nullptr;
}

void Bor_PlayerHudScoreComponent::setPlayerComponent(u32 index, Bor_PlayerHudScoreComponent* component) {
    if (index < MaxPlayers)
        s_playerComponents[index] = component;
}

Bor_PlayerHudScoreComponent::~Bor_PlayerHudScoreComponent() {
    // The whole table is searched because a component does not store its own index, and one
    // registered for two players must leave both slots.
    for (Bor_PlayerHudScoreComponent*& entry : s_playerComponents)
        if (entry == this)
            entry = nullptr;
}

Vec2d Bor_PlayerHudScoreComponent::getScorePosFromPlayerIndex(u32 index) {
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || index >= MaxPlayers)
        return Vec2d(0.f, 0.f);
    Vec2d offset, size;
    gfx->computeSafeFrame(offset, size);
    // Player 3 takes row 1 + 3 / 2 = 2, so 128 pixels below the safe frame's top, and its odd
    // index puts it on the right.
    const f32 y = offset.y + CornerInset * f32(1 + index / 2);
    return (index & 1) ? Vec2d(offset.x + size.x - CornerInset, y) : Vec2d(offset.x + CornerInset, y);
}

// Once set, the flag stays until resetScores.
void Bor_PlayerHudScoreComponent::setForcedDisplay(u32 index) {
    if (HudScore* s = scoreOf(index))
        s->m_forced = 1;
}

void Bor_PlayerHudScoreComponent::addPendingScoreIncrement(u32 index, u32 value) {
    if (HudScore* s = scoreOf(index)) {
        s->m_pending += value;
        // Counts arrivals, not points: values 5 and 3 leave 8 pending and a count of 2.
        ++s->m_increments;
    }
}

void Bor_PlayerHudScoreComponent::flushPendingScoreIncrements(u32 index) {
    HudScore* s = scoreOf(index);
    if (!s || !s->m_pending)
        return;
    // The game manager keeps the level's scores; without one (a test of the
    // HUD alone) the queue is dropped.
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setPlayerLevelScore(index, game->getPlayerLevelScore(index) + s->m_pending);
    // The increment count is left alone, so it keeps running across flushes.
    s->m_pending = 0;
}

u32 Bor_PlayerHudScoreComponent::getScore(u32 index) {
    const Bor_GameManager* game = Bor_GameManager::get();
    return game && index < MaxPlayers ? game->getPlayerLevelScore(index) : 0;
}

u32 Bor_PlayerHudScoreComponent::getPendingScoreIncrement(u32 index) {
    const HudScore* s = scoreOf(index);
    return s ? s->m_pending : 0;
}

u32 Bor_PlayerHudScoreComponent::getIncrementCount(u32 index) {
    const HudScore* s = scoreOf(index);
    return s ? s->m_increments : 0;
}

i32 Bor_PlayerHudScoreComponent::isForcedDisplay(u32 index) {
    const HudScore* s = scoreOf(index);
    return s ? s->m_forced : 0;
}

void Bor_PlayerHudScoreComponent::resetScores() {
    // Anything not yet flushed is lost here; the level scores and the component table stay as they
    // are.
    for (HudScore& s : s_scores)
        s = HudScore();
}

} // namespace ZOK
