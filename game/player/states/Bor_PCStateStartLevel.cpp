/*
 * Holds the hero in his level-start animation until its markers let him go: onEvent turns each
 * marker into a flag, and checkStateChange reads the flags and moves on to idle.
 */
#include "game/player/states/Bor_PCStateStartLevel.h"

#include "engine/animation/AnimMarkerEvent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"

namespace ZOK {

StringID StateStartLevel::getAnimAction() const { return StringID(Bor_PlayerInputIds::ActionStartLevel); }

void StateStartLevel::onEnter() {
    Bor_State::onEnter();
    m_animEnded = false;
    m_interruptible = false;
}

void StateStartLevel::onEvent(Event* event) {
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker)
        return;
    static const StringID end(Bor_PlayerInputIds::MarkerStartLevelEnd);
    static const StringID interruptible(Bor_PlayerInputIds::MarkerStartLevelInterruptible);
    if (marker->m_name == end)
        m_animEnded = true;
    else if (marker->m_name == interruptible)
        m_interruptible = true;
}

bool StateStartLevel::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return false;
    // Input given before the interruptible marker is not remembered; what counts is whether the
    // player is idle at this check. If he is, the state waits for the end marker.
    if (!m_animEnded && !(m_interruptible && !c->playerIsIdle()))
        return false;
    c->changeState(&c->m_stateIdle);
    return true;
}

} // namespace ZOK
