/*
 * Holds the hero with his mover disabled until a release event arrives, then picks gliding or
 * falling. onEvent only latches the release; checkStateChange consumes it and changes the state,
 * and onExit undoes what onEnter did.
 */
#include "game/player/states/Bor_PCStateCaughtInPipe.h"

#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

StringID StateCaughtInPipe::getAnimAction() const { return StringID(ActionInPipe); }

void StateCaughtInPipe::onEnter() {
    Bor_State::onEnter();
    // Clears a release left from an earlier stay, which would otherwise end this one at its first
    // check.
    m_released = false;
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setDisabled(1);
    if (c->m_stance == Bor_PlayerControllerComponent::Stance_Whirlwing)
        c->stopHelicoFx();
}

void StateCaughtInPipe::onEvent(Event* event) {
    if (const Bor_EventCaughtInPipe* pipe = DynamicCast<Bor_EventCaughtInPipe>(event))
        if (!pipe->m_caught)
            m_released = true;
}

bool StateCaughtInPipe::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !m_released)
        return false;
    m_released = false;
    // Both the power-up and the held input are needed to glide; either one missing means a fall.
    if (c->isPowerUpEnabled(Bor_PlayerControllerComponent::whirlwingPowerUp()) && c->isHoldingHelicopterAction())
        c->changeState(&c->m_stateHelicopter);
    else
        c->changeState(&c->m_stateFalling);
    return true;
}

void StateCaughtInPipe::onExit() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    // Forgets the pipe on every exit that has an owner, including one not caused by a release.
    c->m_pipeActor = ObjectRef();
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setDisabled(0);
    if (c->m_stance == Bor_PlayerControllerComponent::Stance_Whirlwing)
        c->startHelicoFx();
}

} // namespace ZOK
