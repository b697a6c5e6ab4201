/*
 * Runs the hero's jump from take-off until another state takes over. onEnter, restartJump and the
 * late jump all go through setupJump, which performs the jump or the pending bounce. While the
 * state is current, checkStateChange tests the ways out in order of priority, and update handles
 * air control, sustain and the bounce's motion. Both rely on m_firstFrame, which setupJump sets
 * and update clears. onExit gives back what the jump changed on the controller and the mover.
 */
#include "game/player/states/Bor_PCStateJump.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// The gravity mode a wall-run jump holds; it only marks its owner.
constexpr u32 WallRunJumpGravityMode = 7;
// The punch type of the crush hit.
constexpr u32 CrushPunchType = 1;

// The flag alone is not enough: a hero may be supporting with nobody on top yet.
bool carriesPlayer(const Bor_PlayerControllerComponent* c) {
    return (c->m_moveFlags & Bor_PlayerControllerComponent::MoveFlag_Supporting) && !c->m_supportedPlayers.empty();
}

} // namespace

StringID StateJump::getAnimAction() const { return StringID("Jump"); }

void StateJump::onEnter() {
    // 1.
    Bor_State::onEnter();
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    c->stopOnPedestal();
    // 2, 3.
    c->m_reducedAirForce = 0;
    m_bounced = false;
    m_sustaining = true;
    m_wallRunJumpTimer = 0.f;
    // Zero means no punch is pending, so checkStateChange skips the countdown for an ordinary
    // jump.
    m_punchDelay = c->m_punchAfterJump ? tpl->m_jumpPunchDelay : 0.f;
    // 4. A turn running on take-off may flip the body at its marker.
    if (c->m_uTurning) {
        if (!c->m_uTurnDone && c->m_stance != Bor_PlayerControllerComponent::Stance_WallSlide &&
            c->m_stance != Bor_PlayerControllerComponent::Stance_Hang && !c->m_forceWallSlideStance)
            c->m_lookRightPending = 1;
    } else {
        c->resetDesiredLookDir();
    }
    // 5.
    m_jumpReleased = false;
    // Must follow the resets above: a bounce clears m_sustaining and sets m_jumpReleased and
    // m_bounced, and a wall-run jump sets m_wallRunJumpTimer. The stance changes to standing only
    // afterwards, once the turn test has read the take-off stance.
    setupJump();
    c->resetPhysicAirHit();
    c->setStance(Bor_PlayerControllerComponent::Stance_Stand);
    // 6.
    m_firstFrame = true;
    m_aimInput = 1;
    m_sustainMinTime = tpl->m_jumpMinTime;
    m_sustainElapsed = 0.f;
}

void StateJump::restartJump() {
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    m_sustaining = true;
    m_sustainMinTime = tpl ? tpl->m_jumpMinTime : 0.f;
    // Last, because a pending bounce or a wall-run jump switches off the sustain set above.
    setupJump();
}

// Gives the take-off itself. Callers set m_sustaining first, since this method can only clear it.
// It ends in one of three ways: a bounce, a performed jump, or no impulse when m_skipPerformJump
// says it was already given.
void StateJump::setupJump() {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool carrying = carriesPlayer(c);
    // 1. Carrying a player is never acrobatic.
    const bool acrobatic = !carrying && (c->m_uTurning ||
                                         (c->m_moveFlags & (Bor_PlayerControllerComponent::MoveFlag_Sliding |
                                                            Bor_PlayerControllerComponent::MoveFlag_Rolling)) ||
                                         !isNullVector(c->m_bounceDir));
    // Decided before the turn is reset and before the bounce is performed, because both feed the
    // test. Acrobatic jumps in a row raise the stage; one plain jump puts it back to 0.
    if (acrobatic)
        c->addAccrobaticStage();
    else
        c->m_acrobaticStageCount = 0;
    // 2.
    if (c->m_uTurning && (c->m_uTurnTime == 0.f || carrying))
        c->resetUTurn();
    // 3.
    m_jumpReleased = false;
    m_firstFrame = true;
    c->startJumpFx();
    // 4. A pending bounce.
    if (!isNullVector(c->m_bounceDir)) {
        m_sustaining = false;
        // A bounce needs no button, so it counts as released from the start: the glide is open
        // once the hero stops rising, and holding the button adds no height.
        m_jumpReleased = true;
        c->performBounce();
        m_bounced = true;
        return;
    }
    // 5.
    if (!m_skipPerformJump) {
        c->PerformJump();
        if (c->m_wallRunJumpActive) {
            m_sustaining = false;
            // The timer doubles as the mark of a wall-run jump. With a time of 0 the controller's
            // flag is dropped at once, and neither the rotation nor the gravity mode is touched.
            m_wallRunJumpTimer = tpl->m_jumpSetupFactor;
            if (m_wallRunJumpTimer != 0.f) {
                if (mover)
                    mover->setRotationEnabled(0);
                c->setGravityMode(WallRunJumpGravityMode, 1.f);
            } else {
                c->m_wallRunJumpActive = 0;
            }
        }
    } else {
        // Used up by one jump; the next one gets its impulse from PerformJump again.
        m_skipPerformJump = false;
    }
    // 6.
    m_bounced = false;
}

// The first test that succeeds wins, so the order is the priority. True means the state is being
// left; the late jump and the wall jump return false because they go on in this same state.
bool StateJump::checkStateChange(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1, 2.
    if (c->m_pedestalActor.isValid()) {
        c->changeState(&c->m_stateOnPedestal);
        return true;
    }
    if (checkBounce())
        return true;
    // 3. The delayed punch; the tests below still run.
    if (m_punchDelay != 0.f) {
        // Clamped at 0 so that the punch is thrown once: with 0.05 s left and steps of 0.03 s, the
        // first leaves 0.02 and the second gives 0, which fires it and also stops the countdown.
        m_punchDelay = m_punchDelay - dt > 0.f ? m_punchDelay - dt : 0.f;
        if (m_punchDelay == 0.f) {
            c->setCurrentPunch(CrushPunchType, tpl->m_crushBaseLevel);
            c->changeState(&c->m_stateHitRelease);
        }
    }
    // 4.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f && c->setAirPunch())
        return true;
    // 5.
    HangingInfo info;
    if (c->tryHanging(info)) {
        c->setHangState(info);
        return true;
    }
    // 6.
    if (!m_firstFrame) {
        // Held back until update has run once since the (re)start, so a press still buffered from
        // the take-off is not taken for a second jump.
        if (c->m_jumpBufferTimer != 0.f) {
            if (c->m_lateJumpTimer != 0.f) {
                // The late jump starts again in place.
                c->m_jumpMoveScale = c->m_jumpStillScale = 1.f;
                c->m_jumpSidePush = 0.f;
                m_sustaining = true;
                m_sustainMinTime = tpl->m_jumpMinTime;
                // Sets m_firstFrame again, so the tests of this block wait for the next update.
                // The animation is rewound by hand because the state is not entered anew.
                setupJump();
                if (AnimatedComponent* anim = c->getAnimComponent())
                    anim->resetCurTime();
                return false;
            }
            if (c->tryWallJump(0)) {
                // The wall jump came from a new press, so its release has yet to be seen.
                m_jumpReleased = false;
                return false;
            }
        }
        // This is the landing. On the first frame the mover may still hold the edge the hero is
        // leaving, hence the m_firstFrame guard around it.
        if (mover && mover->isStuck()) {
            c->changeState(&c->m_stateIdle);
            return true;
        }
    }
    // 7. The glide, once released and no longer rising.
    if (m_jumpReleased && (c->m_airControlTimer == 0.f || c->m_airControlValue) && mover &&
        mover->getSpeed().dot(c->m_currentGravityDir) >= 0.f &&
        (c->shouldTriggerHelicopterAction() || c->shouldTriggerHelicoFromHold())) {
        // A speed along gravity of 0 or more means the top of the jump or the way down. With
        // gravity (0, -1), speed (2, 3) gives -3 and no glide, while (2, -3) gives 3 and allows
        // it.
        c->changeState(&c->m_stateHelicopter);
        return true;
    }
    // 8.
    if (!m_firstFrame && c->tryWallSlide(dt)) {
        c->changeState(&c->m_stateWallSlide);
        return true;
    }
    // 9. The jump animation has played out.
    if ((!c->m_uTurning || c->m_uTurnResetPending) &&
        !(c->m_moveFlags & Bor_PlayerControllerComponent::MoveFlag_Supporting) && isCurrentAnimFinished()) {
        // Read before the change and written after it, so the flag reaches the falling state
        // whatever the change itself runs.
        const bool released = m_jumpReleased;
        c->changeState(&c->m_stateFalling);
        c->m_stateFalling.m_jumpReleased = released;
        return true;
    }
    // 10.
    if (checkExitFromCurrent()) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 11. A wall-run jump's time is up.
    if (m_wallRunJumpTimer != 0.f) {
        m_wallRunJumpTimer -= dt;
        if (m_wallRunJumpTimer <= 0.f)
            c->changeState(&c->m_stateFalling);
    }
    return false;
}

// True when the summed wind points against gravity while the hero is not falling. Its strength
// does not matter: gravity (0, -10) and wind (0, 4) give -40, and so does any upward sum give a
// negative value. Without wind the product is 0 and the jump goes on. Surfing rules the exit out.
bool StateJump::checkExitFromCurrent() const {
    const Bor_PlayerControllerComponent* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!mover || !m_actor || c->m_surfingTimer != 0.f || c->m_currentGravityDir.dot(mover->getSpeed()) > 0.f)
        return false;
    Vec2d sum(0.f, 0.f);
    const ObjBinding* binding = m_actor->getBinding();
    // Winds from the hero's own descendants in the binding are left out, so what is attached to
    // the hero cannot lift it out of the jump.
    for (const PhysActorForce& wind : c->m_windForces)
        if (!binding->isDescendant(wind.m_actor))
            sum = sum + wind.m_force;
    return c->m_currentGravity.dot(sum) < 0.f;
}

void StateJump::update(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1, 2.
    if (c->m_jumpBufferTimer != 0.f && !m_firstFrame && c->tryWallJump(0))
        return;
    c->UpdatePhysicAir(0);
    // 3.
    if (!m_jumpReleased && !c->m_inputJumpPressed && !c->m_inputJumpHeld)
        m_jumpReleased = true;
    // 4. Variable height: a tap sustains the minimum, a hold until the fall.
    if (m_sustaining) {
        // Moving along gravity ends the sustain for good, even with the button held.
        if (mover && mover->getSpeed().dot(c->m_currentGravityDir) > 0.f)
            m_sustaining = false;
        else if (m_jumpReleased && m_sustainMinTime == 0.f && m_sustainElapsed < tpl->m_jumpUpdateValue)
            m_sustaining = false;
        if (m_sustaining) {
            // With a minimum of 0.1 s and steps of 0.04 s, a quick tap leaves 0.06, 0.02 and then
            // 0. That is three impulses; the fourth update can end the sustain, provided
            // m_sustainElapsed is still below m_jumpUpdateValue.
            m_sustainMinTime = m_sustainMinTime - dt > 0.f ? m_sustainMinTime - dt : 0.f;
            m_sustainElapsed += dt;
            c->addJumpAirImpulse();
        }
    }
    // 5.
    if (!m_firstFrame)
        c->checkFallOnCharacter();
    // 6.
    if (!(c->m_uTurning && !c->m_uTurnDone))
        m_aimInput = c->m_moveDir == Bor_PlayerControllerComponent::MoveDir_Up
                         ? 0u
                         : (c->m_moveDir == Bor_PlayerControllerComponent::MoveDir_Down ? 2u : 1u);
    // 7.
    m_firstFrame = false;
    // 8. The bounce's start motion, eased out.
    if (!m_bounced || !mover)
        return;
    if (!isNullVector(c->m_bounceMoveOffset)) {
        const f32 total = c->m_bounceMoveDuration;
        const f32 t = c->m_bounceMoveTime;
        const f32 next = total > 0.f ? (t + dt < total ? t + dt : total) : total;
        // A zero duration moves the whole offset at once.
        const f32 before = total > 0.f ? (1.f - t / total) * (1.f - t / total) : 1.f;
        const f32 after = total > 0.f ? (1.f - next / total) * (1.f - next / total) : 0.f;
        // Only the difference between two points of the curve is added, so the air movement of the
        // same frame is kept. For a duration of 0.2 s and steps of 0.1 s, k is 1 - 0.25 = 0.75 and
        // then 0.25 - 0 = 0.25, which makes up the whole offset.
        const f32 k = before - after;
        if (k != 0.f && m_actor) {
            const Vec2d p = m_actor->get2DPos() + c->m_bounceMoveOffset * k;
            m_actor->set2DPos(p);
        }
        c->m_bounceMoveTime = next;
        // The exact comparison works because next is set to total itself when the step reaches the
        // end.
        if (next == total) {
            c->m_bounceMoveOffset = Vec2d(0.f, 0.f);
            c->m_bounceMoveTime = 0.f;
            if (!isNullVector(c->m_bounceEndSpeed))
                mover->setSpeed(c->m_bounceEndSpeed);
            c->setMaxSpeedLimit(1);
            mover->setGravityMultiplier(1.f);
        }
    } else if (c->m_bounceMoveTime != 0.f) {
        // Without an offset the same m_bounceMoveTime counts down to 0; with one it counts up to
        // m_bounceMoveDuration.
        c->m_bounceMoveTime = c->m_bounceMoveTime - dt > 0.f ? c->m_bounceMoveTime - dt : 0.f;
        if (c->m_bounceMoveTime == 0.f) {
            mover->setGravityMultiplier(1.f);
            c->setMaxSpeedLimit(1);
        }
    }
}

void StateJump::onExit() {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const PlayerControllerState* next = c->getNextState();
    // 1.
    c->m_jumpMoveScale = c->m_jumpStillScale = 1.f;
    c->m_jumpSidePush = 0.f;
    c->m_timeSinceJump = 0.f;
    c->stopJumpFx();
    // 2.
    if (next == &c->m_stateIdle)
        c->setCrouch(0);
    // The two punch states keep a running turn; any other next state drops it.
    if (next != &c->m_stateHitRelease && next != &c->m_stateHitPrepare)
        c->resetUTurn();
    // Landing is the one way out on which the hero goes on supporting.
    if ((c->m_moveFlags & Bor_PlayerControllerComponent::MoveFlag_Supporting) && next != &c->m_stateIdle)
        c->setSupporting(0);
    if (next == &c->m_stateIdle)
        c->m_crouchValueTimer = tpl->m_landingCrouchTime;
    // 3.
    if (c->m_bounceMoveTime != 0.f) {
        // The bounce was cut short: the rest of its offset is dropped, and gravity and the speed
        // limit are set as at its normal end.
        if (mover)
            mover->setGravityMultiplier(1.f);
        c->setMaxSpeedLimit(1);
        c->m_bounceMoveOffset = Vec2d(0.f, 0.f);
        c->m_bounceMoveTime = 0.f;
    }
    // 4.
    m_firstFrame = false;
    // A bounce returns from setupJump before using this flag up; left set, it would rob the next
    // jump of its impulse.
    m_skipPerformJump = false;
    // 5.
    if (m_wallRunJumpTimer != 0.f) {
        c->m_wallRunJumpActive = 0;
        if (mover)
            mover->setRotationEnabled(1);
        m_wallRunJumpTimer = 0.f;
        // Takes the same mode value that setupJump passed to setGravityMode.
        c->resetGravityMode(WallRunJumpGravityMode);
    }
}

void StateJump::updateAnimInputs() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !c->hasAnimInputs())
        return;
    auto write = [c](u32 slot, f32 value) { c->writeAnimInput(slot, value); };
    write(Bor_PlayerInputIds::JumpSlot_Acrobatic, f32(c->m_acrobaticStageCount));
    write(Bor_PlayerInputIds::JumpSlot_Aim, f32(m_aimInput));
    // The timer can run below 0, so the test is for a positive rest, not for non-zero.
    write(Bor_PlayerInputIds::JumpSlot_WallRun, m_wallRunJumpTimer > 0.f ? 1.f : 0.f);
    write(Bor_PlayerInputIds::JumpSlot_Carrying, carriesPlayer(c) ? 1.f : 0.f);
}

} // namespace ZOK
