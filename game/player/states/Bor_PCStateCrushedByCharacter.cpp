/*
 * Keeps a crushed hero in place of his normal control until the animation ends, or until an input
 * comes after the marker that permits leaving. onEvent opens that window, update withholds
 * movement before it, and checkStateChange picks idle or falling by whether the mover is on an
 * edge.
 */
#include "game/player/states/Bor_PCStateCrushedByCharacter.h"

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

StringID StateCrushedByCharacter::getAnimAction() const { return StringID("CrushedByCharacter"); }

void StateCrushedByCharacter::onEnter() {
    Bor_State::onEnter();
    m_canExit = false;
}

void StateCrushedByCharacter::restart() {
    // Rewinds the running animation without entering the state again.
    if (AnimatedComponent* anim = m_owner ? m_owner->getAnimComponent() : nullptr)
        anim->resetCurTime();
}

void StateCrushedByCharacter::onEvent(Event* event) {
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == StringID(Bor_PlayerInputIds::MarkerHangCanExit))
            m_canExit = true;
}

bool StateCrushedByCharacter::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return false;
    bool ends = isCurrentAnimFinished();
    // Movement, a buffered jump, or a buffered hit whose delay has run out ends the state early.
    if (!ends && m_canExit)
        ends = c->m_moveDir != Bor_PlayerControllerComponent::MoveDir_None || c->m_jumpBufferTimer != 0.f ||
               (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f);
    if (!ends)
        return false;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (mover && mover->getStickedEdge())
        c->changeState(&c->m_stateIdle);
    else
        c->changeState(&c->m_stateFalling);
    return true;
}

void StateCrushedByCharacter::update(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    if (!m_canExit) {
        // Only movement is erased; the jump and hit buffers stay, so a press still buffered when
        // the marker comes can end the state.
        c->m_moveInput = Vec2d(0.f, 0.f);
        c->m_moveDir = Bor_PlayerControllerComponent::MoveDir_None;
    }
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (mover && mover->getStickedEdge())
        c->UpdatePhysicWalk(dt);
    else
        c->UpdatePhysicAir(0);
}

} // namespace ZOK
