/*
 * Plays the exit animation, notes its end marker in onEvent and from then on reports to the game
 * manager on each update.
 */
#include "game/player/states/Bor_PCStateExitLevel.h"

#include "core/Assert.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

StringID StateExitLevel::getAnimAction() const { return StringID(ActionExitLevel); }

// Cleared on entry, or a second exit would report the end before its animation had played.
void StateExitLevel::onEnter() {
    Bor_State::onEnter();
    m_sequenceFinished = false;
}

void StateExitLevel::onEvent(Event* event) {
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == StringID(MarkerExitLevelEnd))
            m_sequenceFinished = true;
}

void StateExitLevel::update(f32) {
    if (!m_sequenceFinished)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    Bor_EventSequenceFinished finished;
    game->onEvent(&finished);
    // Counts across entries, as onEnter does not reset it.
    ++m_finishedSent;
}

} // namespace ZOK
