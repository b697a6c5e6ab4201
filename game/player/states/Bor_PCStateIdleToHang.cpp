/*
 * Carries the hero from standing at a ledge into a hang. Entry takes the hang point left in the
 * controller's m_pendingHangInfo; update then turns the actor and pins the hands, while
 * checkStateChange picks falling, a jump or the hanging state. The animation's marker, caught in
 * onEvent, opens the way for the jump.
 */
#include "game/player/states/Bor_PCStateIdleToHang.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

StringID StateIdleToHang::getAnimAction() const { return StringID("IdleToHang"); }

void StateIdleToHang::onEnter() {
    Bor_State::onEnter();
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    c->setStance(Bor_PlayerControllerComponent::Stance_Hang);
    c->resetUTurn();
    c->hangFromPoint(c->m_pendingHangInfo);
    m_blendElapsed = 0.f;
    // Read after hangFromPoint, so the blend starts from the angle the actor has once the hang is
    // set.
    m_startAngle = m_actor ? m_actor->getAngle() : 0.f;
    m_jumpAllowed = false;
}

void StateIdleToHang::update(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !m_actor)
        return;
    Vec2d pos(0.f, 0.f);
    f32 angle = m_actor->getAngle();
    if (c->getWorldHangPos(pos, angle))
        if (AnimatedComponent* anim = c->getAnimComponent())
            anim->lockMagicBox(Vec3d(pos.x, pos.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    m_blendElapsed = std::fmin(m_blendElapsed + dt, s_blendTime);
    // Blends from the stored start angle, not the current one, so the turn is linear: from 0 to 1
    // rad, 0.05 s in gives 0.5. From 0.1 s on the factor stays 1.
    m_actor->setAngle(m_startAngle + getShortestAngleDelta(m_startAngle, angle) * m_blendElapsed / s_blendTime);
}

void StateIdleToHang::onEvent(Event* event) {
    static const StringID jumpAllowed(Bor_PlayerInputIds::MarkerIdleToHangJumpAllowed);
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == jumpAllowed)
            m_jumpAllowed = true;
}

bool StateIdleToHang::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return false;
    // 1. The hold is gone.
    bool gone;
    // 0xFFFFFFFF means no edge is held; the hold is then another character and lasts as long as
    // its actor.
    if (c->m_hangEdgeIndex != 0xFFFFFFFFu) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        gone = !c->getHangEdgePolyline(polyline, edge);
    } else {
        gone = !c->m_hangCharacter.isValid() || !c->m_hangCharacter.getActor();
    }
    // Tested first, so neither a jump nor the hang starts from a lost hold.
    if (gone) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 2, 3.
    if (m_jumpAllowed && c->m_jumpBufferTimer != 0.f) {
        c->changeState(&c->m_stateJump);
        return true;
    }
    if (isCurrentAnimFinished()) {
        c->changeState(&c->m_stateHanging);
        return true;
    }
    return false;
}

void StateIdleToHang::onExit() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !m_actor || c->getNextState() != &c->m_stateHanging)
        return;
    const u32 right = m_actor->isFlipped() ? 0u : 1u;
    // An unflipped actor gives right = 1; an m_atEdgeStart of 0 then turns it with
    // setLookRight(0).
    if (c->m_pendingHangInfo.m_atEdgeStart != right)
        c->setLookRight(m_actor->isFlipped() ? 1 : 0);
}

void StateIdleToHang::updateAnimInputs() {
    if (m_owner)
        m_owner->writeAnimInput(Bor_PlayerInputIds::IdleSlot_CornerPose, f32(m_owner->m_cornerPose));
}

} // namespace ZOK
