/*
 * Binds a hero state to its typed controller and turns bounce data waiting on that controller into
 * a death, a hit or a jump.
 */
#include "game/player/states/Bor_PCState.h"

#include "core/object/IRTTIObject.h"
#include "game/player/Bor_PlayerControllerComponent.h"

namespace ZOK {

void Bor_State::init(PlayerControllerComponent* parent, AnimatedComponent* animComponent,
                     StickToPolylinePhysComponent* characterPhys, FXControllerComponent* fxController) {
    PlayerControllerState::init(parent, animComponent, characterPhys, fxController);
    // A parent of another class leaves m_owner null, so states test it before use.
    m_owner = DynamicCast<Bor_PlayerControllerComponent>(parent);
}

bool Bor_State::checkBounce() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return false;
    // The fatal level is tested first because it would also pass the nonzero test below.
    if (c->m_bounceHurtLevel >= 100) {
        c->triggerDeath(Bor_PlayerControllerComponent::DeathType_Other);
        return true;
    }
    if (c->m_bounceHurtLevel != 0) {
        c->changeState(&c->m_stateHitReceive);
        return true;
    }
    if (c->m_bounceWaitTimer == 0.f && (c->m_bounceDir.x != 0.f || c->m_bounceDir.y != 0.f)) {
        if (c->getCurrentState() == &c->m_stateJump)
            c->m_stateJump.restartJump();
        else
            c->changeState(&c->m_stateJump);
        return true;
    }
    return false;
}

} // namespace ZOK
