/*
 * Pins the hero to the hold while he steps onto the floor, then lets the mover decide between idle
 * and falling. The can-exit marker, caught in onEvent, opens an early way out for player input;
 * the animation's end leaves without input.
 */
#include "game/player/states/Bor_PCStateHangToStanding.h"

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

StringID StateHangToStanding::getAnimAction() const { return StringID(Bor_PlayerInputIds::ActionHangToStanding); }

void StateHangToStanding::onEnter() {
    Bor_State::onEnter();
    m_canExit = false;
}

void StateHangToStanding::update(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !m_actor)
        return;
    Vec2d pos(0.f, 0.f);
    f32 angle = m_actor->getAngle();
    if (!c->getWorldHangPos(pos, angle))
        return;
    if (AnimatedComponent* anim = c->getAnimComponent())
        anim->lockMagicBox(Vec3d(pos.x, pos.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    m_actor->setAngle(angle);
}

bool StateHangToStanding::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return false;
    const bool input = (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) || c->m_jumpBufferTimer != 0.f ||
                       c->m_moveDir != Bor_PlayerControllerComponent::MoveDir_None;
    // Input before the marker has no effect. After it, a ready hit, a jump press or any stick
    // direction ends the step, but the next state is still idle or falling, not a punch or jump.
    if (!(m_canExit && input) && !isCurrentAnimFinished())
        return false;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // The search has to come before isStuck, whose answer picks the state; without a mover the
    // hero falls.
    if (mover)
        mover->forceFindStickEdge();
    if (mover && mover->isStuck())
        c->changeState(&c->m_stateIdle);
    else
        c->changeState(&c->m_stateFalling);
    return true;
}

void StateHangToStanding::onEvent(Event* event) {
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == StringID(Bor_PlayerInputIds::MarkerHangCanExit))
            m_canExit = true;
}

} // namespace ZOK
