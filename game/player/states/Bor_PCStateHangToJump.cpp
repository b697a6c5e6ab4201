/*
 * Keeps the body pinned to the hold while it turns upright, then starts the jump. update advances
 * m_timer, which sets the angle, the animation's blend input and the moment of leaving.
 */
#include "game/player/states/Bor_PCStateHangToJump.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"

namespace ZOK {

StringID StateHangToJump::getAnimAction() const { return StringID("HangToJump"); }

void StateHangToJump::onEnter() {
    Bor_State::onEnter();
    m_timer = 0.f;
}

void StateHangToJump::update(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !m_actor)
        return;
    Vec2d pos(0.f, 0.f);
    f32 angle = m_actor->getAngle();
    if (c->getWorldHangPos(pos, angle))
        if (AnimatedComponent* anim = c->getAnimComponent())
            anim->lockMagicBox(Vec3d(pos.x, pos.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    m_timer = std::fmin(m_timer + dt, s_blendTime);
    const Vec2d& g = c->m_currentGravityDir;
    const f32 upright = std::atan2(g.x, -g.y);
    // Blends from the hold's angle, read again in each update, so the turn stays linear: with 0.8
    // rad between hold and upright, 0.05 s in adds 0.4.
    m_actor->setAngle(angle + (m_timer / s_blendTime) * getShortestAngleDelta(angle, upright));
}

bool StateHangToJump::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    // update caps the timer at exactly s_blendTime, so this test lets the jump through once the
    // blend is full.
    if (!c || m_timer < s_blendTime)
        return false;
    c->changeState(&c->m_stateJump);
    return true;
}

void StateHangToJump::updateAnimInputs() {
    if (m_owner)
        m_owner->writeAnimInput(Bor_PlayerInputIds::HangToJumpSlot_Blend, m_timer / s_blendTime);
}

} // namespace ZOK
