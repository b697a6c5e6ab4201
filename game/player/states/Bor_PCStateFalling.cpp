/*
 * Carries the hero through the air when no jump drives him, and gives control to the first action
 * whose condition holds. onEnter resets the fall's own data; update steers, then picks the
 * animation's fall mode, winds before stick; updateAnimInputs passes that mode on with the upright
 * cursor. The first-frame flag, cleared at the end of update, holds back landing, jumps, the glide
 * and the hold until one update has run. Several branches of checkStateChange write jump or wall
 * data into the controller component first, so their order and those writes belong together.
 */
#include "game/player/states/Bor_PCStateFalling.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// The gravity mode of the timed multiplier, which a fall ends.
constexpr u32 TimedGravityMode = 5;

// The signed angle of the gravity frame's side axis from the world's right.
f32 uprightAngle(const Vec2d& g) { return std::atan2(g.x, -g.y); }

} // namespace

StringID StateFalling::getAnimAction() const { return StringID("FALL"); }

void StateFalling::onEnter() {
    // 1.
    Bor_State::onEnter();
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    c->stopOnPedestal();
    c->m_reducedAirForce = 0;
    c->setStance(Bor_PlayerControllerComponent::Stance_Stand);
    // 2. The mover's airborne wall switches.
    if (mover) {
        mover->setWallRunAllowed(0);
        mover->setWallGravity(1);
        mover->setDetachAtFallingWallCorners(1);
    }
    // 3. The wall slide may hand over its u-turn.
    if (m_keepUTurnOnEnter)
        m_keepUTurnOnEnter = false;
    else
        c->resetUTurn();
    // 4, 5.
    m_firstFrame = true;
    m_uprightCursor = 0.f;
    m_fallTime = 0.f;
    m_fallMode = FallNeutral;
    // The angle still to turn at entry, without its sign. Gravity (0, -1) gives an upright angle
    // of atan2(0, 1) = 0, gravity (1, 0) a quarter turn. Without an actor it is 0, which
    // updateAnimInputs takes as already upright.
    m_startAngleDelta =
        m_actor ? std::fabs(getShortestAngleDelta(m_actor->getAngle(), uprightAngle(c->m_currentGravityDir))) : 0.f;
    // 6, 7.
    if (c->m_moveFlags & Bor_PlayerControllerComponent::MoveFlag_Supporting)
        c->setSupporting(0);
    // Any entry that comes neither from the swim stance nor from the jump state counts, so letting
    // go of a hold does too.
    m_fellOff =
        c->m_previousStance != Bor_PlayerControllerComponent::Stance_Swim && c->getPreviousState() != &c->m_stateJump;
    // The button has to be seen up once in this fall before holding it can open the glide.
    m_jumpReleased = false;
}

void StateFalling::onExit() {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    // The landing crouch is granted for a landing alone; any other next state leaves the timer as
    // it was.
    if (c->getNextState() == &c->m_stateIdle)
        c->m_crouchValueTimer = tpl->m_landingCrouchTime;
    c->resetGravityMode(TimedGravityMode);
    c->setSlide(0);
    c->m_rightedInAir = 0;
}

bool StateFalling::checkStateChange(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1 to 3.
    if (c->m_pedestalActor.isValid()) {
        c->changeState(&c->m_stateOnPedestal);
        return true;
    }
    if (checkBounce())
        return true;
    // A buffered hit waits here until the bounce delay has run out. When setAirPunch refuses, the
    // checks below still run in the same frame.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f && c->setAirPunch())
        return true;
    // 4. Landing.
    if (!m_firstFrame && mover && mover->getStickedPolyline()) {
        // Without the first-frame guard, a polyline the mover still holds from before the fall
        // would land the hero at once.
        c->changeState(&c->m_stateIdle);
        return true;
    }
    // 5. A jump press.
    if (!m_firstFrame && c->m_jumpBufferTimer != 0.f) {
        // The surf jump is tested before the late jump and the wall jump, so a wind that allows it
        // wins over both. Scales of 1 and no side push leave the jump at its plain strength.
        if (m_fallMode == FallSurfing) {
            c->m_jumpMoveScale = c->m_jumpStillScale = 1.f;
            c->m_jumpSidePush = 0.f;
            c->changeState(&c->m_stateJump);
            c->setSurfingTimer();
            return true;
        }
        if (c->m_lateJumpTimer != 0.f) {
            c->m_jumpMoveScale = c->m_jumpStillScale = 1.f;
            c->m_jumpSidePush = 0.f;
            if (c->m_previousStance == Bor_PlayerControllerComponent::Stance_WallSlide) {
                // Away from the wall just left, with a turn.
                c->m_wallJumpWallDir = c->m_previousGroundDir;
                // The u-turn is set up by hand with its own duration, because the jump that
                // follows is a plain state change and does not go through tryWallJump.
                c->m_uTurning = 1;
                c->m_forceWallSlideStance = 1;
                c->m_uTurnTime = tpl->m_uturnValue;
            }
            c->changeState(&c->m_stateJump);
            return true;
        }
        // The last use of the press: if no wall jump starts, the glide, hold and wall slide are
        // still tried.
        if (c->tryWallJump(0))
            return true;
    }
    // 6. The glide, once no longer rising.
    if (!m_firstFrame && mover && mover->getSpeed().dot(c->m_currentGravityDir) >= 0.f &&
        (c->shouldTriggerHelicopterAction() || (m_jumpReleased && c->shouldTriggerHelicoFromHold()))) {
        // Speed along gravity of 0 or more means the rise is over: with gravity (0, -1), a speed
        // of (3, -2) gives 2 and passes, (3, 2) gives -2 and does not.
        c->changeState(&c->m_stateHelicopter);
        return true;
    }
    // 7. A hold.
    if (!m_firstFrame) {
        HangingInfo info;
        if (c->tryHanging(info)) {
            c->setHangState(info);
            return true;
        }
    }
    // 8.
    if (c->tryWallSlide(dt)) {
        // Unlike landing, jumps, glide and hold, the slide has no first-frame guard and can start
        // before the first update.
        c->changeState(&c->m_stateWallSlide);
        return true;
    }
    // 9. Records a crush bounce for a later frame.
    c->checkFallOnCharacter();
    return false;
}

void StateFalling::update(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    // 1, 2.
    if (!c->m_rightedInAir)
        c->setDesiredLookDir();
    c->UpdatePhysicAir(0);
    // 3. While the fall-off animation starts, the stick does not steer it.
    if (m_fellOff) {
        const AnimatedComponent* anim = c->getAnimComponent();
        // Steering comes back once no animation request is pending; a hero without an animation
        // component gets it back on the second update.
        if (!m_firstFrame && !(anim && anim->getPendingRequest().isValid()))
            m_fellOff = false;
        // Cleared after UpdatePhysicAir, so whatever that call leaves here is overwritten. This
        // still happens in the update that drops m_fellOff.
        c->m_moveInput = Vec2d(0.f, 0.f);
    }
    // 4.
    m_fallTime += dt;
    if (m_fallTime >= tpl->m_fallSlideClearTime)
        c->setSlide(0);
    // 5, 6.
    updateSurfing();
    // The stick picks the mode when no wind has claimed it. A running u-turn keeps the mode it
    // began with until its reset is pending.
    if (m_fallMode != FallSurfing && m_fallMode != FallUpdraft && (!c->m_uTurning || c->m_uTurnResetPending) &&
        !m_fellOff)
        m_fallMode = c->m_moveDir == Bor_PlayerControllerComponent::MoveDir_Up
                         ? FallStickUp
                         : (c->m_moveDir == Bor_PlayerControllerComponent::MoveDir_Down ? FallStickDown : FallNeutral);
    // 7, 8.
    if (!m_jumpReleased && !c->m_inputJumpPressed && !c->m_inputJumpHeld)
        m_jumpReleased = true;
    // Set last, so the tests above still see the first frame as such.
    m_firstFrame = false;
}

void StateFalling::updateSurfing() {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    const Vec2d& g = c->m_currentGravityDir;
    // The dot product with the sign turned is the rising speed: gravity (0, -1) and speed (0, 3)
    // give 3, while a fall gives a negative number.
    const bool slowRise = -g.dot(mover->getSpeed()) < tpl->m_surfMaxRiseSpeed;
    const ObjBinding* binding = m_actor->getBinding();
    bool updraft = false;
    for (const PhysActorForce& wind : c->m_windForces) {
        // Winds from actors attached below the hero are passed over, so he is not lifted by what
        // he carries.
        if (binding->isDescendant(wind.m_actor))
            continue;
        Actor* source = AIUtils::getActor(wind.m_actor);
        if (!source)
            continue;
        Bor_EventQueryCanJumpFromCurrent query;
        query.setSender(m_actor->getRef());
        query.m_posX = m_actor->getPos().x;
        query.m_posY = m_actor->getPos().y;
        source->onEvent(&query);
        // The source answers inside onEvent, so the result can be read right away. The first yes
        // ends the search and beats an updraft found earlier in the loop.
        if (query.m_canJump) {
            m_fallMode = FallSurfing;
            return;
        }
        // A negative product is a push against gravity: gravity (0, -1) and force (1, 4) give -4.
        if (slowRise && g.dot(wind.m_force) < 0.f)
            updraft = true;
    }
    // When the wind is gone its mode falls back to neutral, and update can apply the stick in the
    // same frame. A mode set by the stick is left alone here.
    if (updraft)
        m_fallMode = FallUpdraft;
    else if (m_fallMode == FallSurfing || m_fallMode == FallUpdraft)
        m_fallMode = FallNeutral;
}

void StateFalling::updateAnimInputs() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    // The share of the entry angle already turned: 1.2 rad at entry and 0.3 now give 1 - 0.25 =
    // 0.75. The zero test also keeps the division valid.
    if (m_actor && m_startAngleDelta != 0.f)
        m_uprightCursor =
            1.f - std::fabs(getShortestAngleDelta(m_actor->getAngle(), uprightAngle(c->m_currentGravityDir))) /
                      m_startAngleDelta;
    else
        m_uprightCursor = 1.f;
    AnimatedComponent* anim = c->getAnimComponent();
    if (!anim || !c->m_animInputsResolved)
        return;
    const u32* indices = c->getAnimInputIndices();
    SafeArray<Input>& inputs = anim->getInputs();
    // An index outside the input array is skipped, so an animation set without this input does no
    // harm.
    if (indices[Bor_PlayerInputIds::FallSlot_Mode] < inputs.size())
        inputs[indices[Bor_PlayerInputIds::FallSlot_Mode]].setFromU32(m_fallMode);
    if (indices[Bor_PlayerInputIds::FallSlot_Upright] < inputs.size())
        inputs[indices[Bor_PlayerInputIds::FallSlot_Upright]].setFromF32(m_uprightCursor);
}

} // namespace ZOK
