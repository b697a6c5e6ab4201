/*
 * Runs the hero's slide along a wall edge. The entry sticks the mover to a wall and switches its
 * physics settings, and the exit puts them back. In between, update() drives speed, angle and
 * gravity from the edge the mover holds, while checkStateChange() tries the ways out in a fixed
 * order of priority and returns true once one is taken. They share timers that end on exactly 0:
 * update() counts the release timer down, and checkStateChange() lets go of the wall when it finds
 * 0 there.
 */
#include "game/player/states/Bor_PCStateWallSlide.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The friction and gravity modes the slide owns.
constexpr u32 WallSlideFrictionMode = 8;
constexpr u32 WallSlideGravityMode = 3;

// Stops a countdown at exactly 0, which the != 0 and == 0 tests in this state read as finished:
// 0.01 left minus a step of 0.016 gives 0, not -0.006.
f32 atMostZero(f32 v) { return v > 0.f ? v : 0.f; }

} // namespace

StringID StateWallSlide::getAnimAction() const { return StringID("WallSlide"); }

// There are two early ways out: without a controller, template or mover only the base entry runs,
// and without a usable wall the mover is not stuck and no friction mode is set. onExit() resets
// everything however far the entry got.
void StateWallSlide::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!c || !tpl || !mover)
        return;
    // Speed along gravity, positive in a fall: with gravity direction (0, -1) a speed of (3, -4)
    // gives 4.
    const f32 vfall = mover->getSpeed().dot(c->m_currentGravityDir);
    // 2. The entry grip, decided once per slide.
    m_gripTimer = 0.f;
    // A hero who was already sliding or hanging gets no grip; marking it done also keeps update()
    // from starting one later.
    if (c->m_stance == Hero::Stance_WallSlide) {
        m_gripDone = true;
    } else if (c->m_stance == Hero::Stance_Hang) {
        m_gripDone = true;
        c->setStance(Hero::Stance_WallSlide);
    } else {
        // Both ends of the range count. A rise or a faster fall leaves the grip open, so update()
        // can still start it once the speed comes into range.
        if (vfall >= 0.f && vfall <= tpl->m_wallSlideGripMaxFallSpeed) {
            m_gripTimer = tpl->m_wallSlideGripTime;
            // With a grip time of 0 the mover has to stay enabled, because update() enables it
            // again only at the end of a running timer.
            if (m_gripTimer != 0.f)
                mover->setDisabled(1, 0, 0);
            m_gripDone = true;
        } else {
            m_gripDone = false;
        }
        c->setStance(Hero::Stance_WallSlide);
    }
    // 3 to 5.
    m_justEntered = true;
    m_releaseTimer = tpl->m_wallSlideReleaseTime;
    m_entrySpeed = mover->getSpeed().norm();
    // The test uses the whole speed, sideways part included, but the hero must not be rising: (3,
    // -4) counts as 5 and passes a threshold of 5.
    m_entryBoostTimer =
        (m_entrySpeed >= tpl->m_wallSlideEntrySpeed && vfall >= 0.f) ? tpl->m_wallSlideEntryBlendTime : 0.f;
    m_fromStanceOne = c->m_previousStance == Hero::Stance_Hang;
    // Cleared before the wall search, so an entry that finds no wall does not keep the flag of an
    // earlier slide.
    m_sustainJump = false;
    ++m_slideCount;
    // 6. The wall handed over, or the one found around the hero.
    PolyLine* polyline = nullptr;
    u32 edgeIndex = NoEdge;
    c->findWallSlidingPolyline(m_wallPolyline, m_wallEdgeIndex, &polyline, &edgeIndex, m_fromStanceOne ? 1 : 0, 0);
    // The index is checked before getEdgeAt() uses it. NoEdge, the largest u32, fails this test
    // for any edge count.
    if (!polyline || edgeIndex >= AIUtils::getEdgeCount(polyline))
        return;
    m_wallPolyline = polyline->getRef();
    m_wallEdgeIndex = edgeIndex;
    const PolyLineEdge& edge = polyline->getEdgeAt(edgeIndex);
    c->setFrictionMode(WallSlideFrictionMode, 0.f);
    mover->forceStickOnEdge(polyline, &edge, edgeIndex);
    // Stuck to the wall; winds do not act on a sliding hero.
    mover->setWallRunAllowed(1);
    // These settings live on the mover and outlast this state, so each one changed here needs its
    // counterpart in onExit().
    mover->setWallGravity(0);
    mover->setDetachAtFallingWallCorners(0);
    mover->setRotationEnabled(0);
    mover->setWindMultiplier(0.f);
    c->startWallLandFx(edge.getGameMaterial());
    c->startWallSlideFx(polyline, edgeIndex);
    if (c->m_actionPose == Hero::ActionPose_Timed)
        c->setActionPose(Hero::ActionPose_None);
    // Only a jump that is still being sustained carries over; a finished one adds no impulse to
    // the slide.
    m_sustainJump = c->getPreviousState() == &c->m_stateJump && c->m_stateJump.m_sustaining;
}

void StateWallSlide::onExit() {
    Hero* c = m_owner;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (c) {
        // Leaving in the middle of a grip must enable the mover here, since update() no longer
        // runs the timer that would do it.
        if (m_gripTimer != 0.f) {
            if (mover)
                mover->setDisabled(0, 0, 0);
            m_gripTimer = 0.f;
        }
        c->resetFrictionMode(WallSlideFrictionMode);
        c->stopWallSlideFx();
        c->resetGravityMode(WallSlideGravityMode);
    }
    if (mover) {
        // These are fixed values, not the ones found on entry, so a setting made by other code
        // before the slide is not brought back.
        mover->setWindMultiplier(1.f);
        mover->setWallRunAllowed(0);
        mover->setWallGravity(1);
        mover->setDetachAtFallingWallCorners(1);
        mover->setRotationEnabled(1);
    }
    // Forgets the wall, so that the next entry does not start its search from this slide's wall.
    m_wallPolyline = ObjectRef();
    m_wallEdgeIndex = NoEdge;
}

// The order matters: bounce, punch and jump come before the edge tests, so a buffered jump still
// works on the frame the wall ends. Every change of state is followed by a return, so that no
// second change is made in the same call.
bool StateWallSlide::checkStateChange(f32) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!c || !tpl || !mover)
        return false;
    // 1.
    if (checkBounce())
        return true;
    // 2. An air punch; the same wall is not slid again at once (leaving
    // clears the state's own wall, so it is kept first).
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) {
        const ObjectRef wall = m_wallPolyline;
        const u32 wallEdge = m_wallEdgeIndex;
        // A punch that is refused falls through, and the jump and the edge are still tested in
        // this call.
        if (c->setAirPunch()) {
            c->setPrevWallSlide(wall, wallEdge);
            return true;
        }
    }
    // 3. The wall jump.
    if (!m_justEntered && c->m_jumpBufferTimer != 0.f) {
        // Read while the mover still holds the wall, because its owner is told only after the
        // state change. A jump buffered before the slide waits until update() has cleared
        // m_justEntered.
        PolyLine* wall = mover->getStickedPolyline();
        if (c->m_wallJumpLockTimer != 0.f)
            c->resetStance(Hero::Stance_Stand);
        else
            c->startUTurn(1);
        // Neutral factors, so values left from an earlier jump do not shape this one.
        c->m_jumpMoveScale = 1.f;
        c->m_jumpStillScale = 1.f;
        c->m_jumpSidePush = 0.f;
        c->changeState(&c->m_stateJump);
        if (wall && m_actor) {
            EventWallJump wallJump;
            wallJump.setSender(m_actor->getRef());
            if (Actor* owner = wall->getOwnerActor())
                owner->onEvent(&wallJump);
            else if (Frise* frieze = wall->getOwnerFrise())
                frieze->onEvent(&wallJump);
        }
        return true;
    }
    // 4. The edge the mover holds.
    bool lost = true;
    // The wall counts as lost until the held edge passes the test below, so having no edge at all
    // also leads to step 5.
    PolyLine* polyline = mover->getStickedPolyline();
    const PolyLineEdge* edge = mover->getStickedEdge();
    const u32 edgeIndex = mover->getStickedEdgeIndex();
    if (polyline && edge) {
        if (!c->isPolylineEdgeGoodForWallSlide(polyline, edge, edgeIndex, m_fromStanceOne ? 1 : 0)) {
            // An edge unfit for sliding ends in idle if its orientation type is 0; with any other
            // type it stays lost.
            if (mover->getEdgeOrientationType(edge->getDirection()) == 0) {
                c->changeState(&c->m_stateIdle);
                return true;
            }
        } else {
            lost = false;
            if (!m_justEntered) {
                // A floor touched beside the wall.
                for (const SCollidableContact& contact : mover->getContacts()) {
                    PolyLine* other = nullptr;
                    const PolyLineEdge* otherEdge = nullptr;
                    if (!contactEdge(contact, other, otherEdge) || otherEdge == edge)
                        continue;
                    // The normal turned a quarter left gives the direction of the touched surface:
                    // a normal of (0, 1) becomes (-1, 0), a level floor.
                    const Vec2d dir(-contact.m_normal.y, contact.m_normal.x);
                    if (mover->getEdgeOrientationType(dir) == 0) {
                        lost = true;
                        break;
                    }
                }
            }
        }
    }
    // 5. The wall is lost: a hang at its top, a rise that goes on as a
    // jump, or a fall.
    if (lost) {
        mover->unstick(0);
        // Speed against gravity: (0, 3) under gravity direction (0, -1) gives 3. Exactly 0 counts
        // as a fall.
        const f32 rise = -mover->getSpeed().dot(c->m_currentGravityDir);
        if (rise > 0.f) {
            // Only a slow rise tries to hang. A faster one, or a try that fails, goes on as the
            // jump below.
            if (rise <= tpl->m_wallTopHangMaxSpeed) {
                HangingInfo info;
                if (c->tryHanging(info)) {
                    c->setHangState(info);
                    return true;
                }
            }
            c->m_moveInput.y = 0.f;
            c->m_stateJump.m_skipPerformJump = true;
            c->changeState(&c->m_stateJump);
            return true;
        }
        c->m_moveInput.y = 0.f;
        c->m_lateJumpTimer = tpl->m_hitReleaseTakeOffTime;
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 6. The wall is kept.
    c->m_wallJumpWallDir = edge->getDirection();
    // The countdown stops on 0, so an exact test is enough. A release time of 0 in the template
    // lets go at the first check that finds the wall kept.
    if (m_releaseTimer == 0.f) {
        c->m_wallSlideLockTimer = tpl->m_wallReleaseTime;
        c->m_moveInput.y = 0.f;
        c->startUTurn(2);
        c->m_stateFalling.m_keepUTurnOnEnter = true;
        c->m_lateJumpTimer = tpl->m_hitReleaseTakeOffTime;
        mover->unstick(0);
        c->changeState(&c->m_stateFalling);
        return true;
    }
    if (c->isOnGeyser()) {
        c->m_moveInput.y = 0.f;
        c->m_lateJumpTimer = tpl->m_hitReleaseTakeOffTime;
        mover->unstick(0);
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 7. Records a crush bounce for a later frame.
    c->checkFallOnCharacter();
    return false;
}

void StateWallSlide::update(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!c || !tpl || !mover || !m_actor)
        return;
    // 1.
    const PolyLineEdge* edge = mover->getStickedEdge();
    // Without an edge not even the grip's countdown runs; checkStateChange() then treats the wall
    // as lost.
    if (!edge)
        return;
    if (m_gripTimer > 0.f) {
        // 2. The grip holds the hero still while it turns.
        m_actor->setAngle(calculateRotation(dt, *edge));
        m_gripTimer = atMostZero(m_gripTimer - dt);
        if (m_gripTimer == 0.f)
            mover->setDisabled(0, 0, 0);
    } else {
        // 3. A slow fall met later still grips, once per slide.
        const f32 angle = calculateRotation(dt, *edge);
        // Called after calculateRotation(), whose turning rate therefore depends on the mover's
        // speed from before this update.
        Vec2d speed = calculateSpeed(dt, *edge);
        f32 vfall = speed.dot(c->m_currentGravityDir);
        if (!m_gripDone && vfall >= 0.f && vfall <= tpl->m_wallSlideGripMaxFallSpeed) {
            m_gripTimer = tpl->m_wallSlideGripTime;
            if (m_gripTimer != 0.f) {
                mover->setDisabled(1, 0, 0);
                // Speed and vfall are cleared together, so the gravity factor below is the one for
                // a slide, not for a rise.
                speed = Vec2d(0.f, 0.f);
                vfall = 0.f;
            }
            m_gripDone = true;
        }
        // 4. A rise keeps full gravity; the slide falls at a fraction of it.
        mover->setSpeed(speed);
        m_actor->setAngle(angle);
        c->setGravityMode(WallSlideGravityMode, vfall < 0.f ? 1.f : tpl->m_wallSlideGravityFactor);
        // 5.
        if (m_gripTimer == 0.f) {
            // Takes off the same fraction of gravity that the slide mode uses, so that the pull
            // does not add to the blended speed.
            if (m_entryBoostTimer != 0.f)
                mover->setForce(mover->getForce() - c->m_currentGravity * tpl->m_wallSlideGravityFactor);
            if (m_sustainJump) {
                if (c->m_inputJumpHeld)
                    c->addJumpAirImpulse();
                else
                    m_sustainJump = false;
            }
            // The stick pointing away from the wall counts down the release.
            const bool flipped = m_actor->isFlipped() != 0;
            // The stick must be held away without a break: with a release time of 0.2, letting go
            // after 0.15 starts again from 0.2.
            if ((c->m_moveDir == Hero::MoveDir_Right && flipped) || (c->m_moveDir == Hero::MoveDir_Left && !flipped))
                m_releaseTimer = atMostZero(m_releaseTimer - dt);
            else
                m_releaseTimer = tpl->m_wallSlideReleaseTime;
        }
    }
    // 6.
    m_justEntered = false;
    c->m_previousGroundDir = edge->getDirection();
}

// Also runs the blend timer, so a second call in the same update would shorten the blend. The cap
// comes last and limits the blended speed too.
Vec2d StateWallSlide::calculateSpeed(f32 dt, const PolyLineEdge& edge) {
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover)
        return Vec2d(0.f, 0.f);
    const Vec2d& d = edge.getDirection();
    const Vec2d& g = c->m_currentGravityDir;
    // 1.
    Vec2d speed = d * mover->getSpeed().dot(d);
    // 2. The entry speed blends down to the slide speed.
    if (m_entryBoostTimer != 0.f) {
        m_entryBoostTimer = atMostZero(m_entryBoostTimer - dt);
        // With an entry speed of 10, a slide speed of 4, a blend time of 0.5 and 0.25 left, this
        // gives 6 * 0.25 / 0.5 + 4 = 7, and 4 when the timer ends. The timer starts at the blend
        // time, so while it runs the divisor is not 0.
        const f32 magnitude =
            (m_entrySpeed - tpl->m_wallSlideEntrySpeed) * m_entryBoostTimer / tpl->m_wallSlideEntryBlendTime +
            tpl->m_wallSlideEntrySpeed;
        // An edge can run either way along the wall; the blended speed has to follow gravity in
        // both cases.
        const Vec2d down = d.dot(g) > 0.f ? d : d * -1.f;
        speed = down * magnitude;
    }
    // 3. The fall is capped.
    const f32 length = speed.norm();
    // A rise is not capped. Scaling keeps the direction: a fall of 12 under a cap of 8 is
    // multiplied by 8 / 12.
    if (speed.dot(g) > 0.f && length > tpl->m_wallSlideMaxSpeed && length > 0.f)
        speed = speed * (tpl->m_wallSlideMaxSpeed / length);
    return speed;
}

f32 StateWallSlide::calculateRotation(f32 dt, const PolyLineEdge& edge) {
    Hero* c = m_owner;
    if (!c || !m_actor)
        return 0.f;
    const Vec2d& d = edge.getDirection();
    // 1.
    Vec2d up;
    // A vertical wall gives up = (1, 0) and angle 0 in both cases, and only the facing differs.
    // Under gravity (0, -1) an edge of (0.6, -0.8) gives up = (0.8, 0.6), about 0.64 rad.
    if (d.dot(c->m_currentGravityDir) > 0.f) {
        up = Vec2d(-d.y, d.x);
        c->setLookRight(0);
    } else {
        up = Vec2d(d.y, -d.x);
        c->setLookRight(1);
    }
    // 2.
    m_targetAngle = up.x > 1.f ? 0.f : (up.x < -1.f ? MTH_PI : std::acos(up.x));
    // acos yields only 0 to pi, so the sign comes from up.y: (0.8, -0.6) gives about -0.64. The
    // bounds above keep a component rounded just past 1 from turning into NaN.
    if (!(up.y > 0.f))
        m_targetAngle = -m_targetAngle;
    // 3. A snap on the first frame, then a turn at the angular speed.
    const f32 current = m_actor->getAngle();
    if (current == m_targetAngle || m_justEntered)
        return m_targetAngle;
    // The short way round: from 3.0 to -3.0 it is about 0.28 forward through pi, not 6 back.
    const f32 delta = getShortestAngleDelta(current, m_targetAngle);
    const f32 step = dt * getAngularSpeed();
    // A remainder smaller than one step lands on the target, so the angle does not swing back and
    // forth around it.
    if (std::fabs(delta) < step)
        return m_targetAngle;
    return delta > 0.f ? current + step : current - step;
}

f32 StateWallSlide::getAngularSpeed() const {
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl)
        return 0.f;
    const f32 lo = tpl->m_wallSlideAngularSpeedLow;
    const f32 hi = tpl->m_wallSlideAngularSpeedHigh;
    const f32 minSpeed = tpl->m_wallSlideAngularSpeedMin.ToRadians();
    const f32 maxSpeed = tpl->m_wallSlideAngularSpeedMax.ToRadians();
    // An empty speed range has no inside: its end holds.
    if (!(hi > lo))
        return maxSpeed;
    // Clamping keeps the fraction between 0 and 1. With lo 2, hi 6 and a speed of 5 the result
    // lies 3/4 of the way from minSpeed to maxSpeed.
    const f32 s = clampf(mover ? mover->getSpeed().norm() : 0.f, lo, hi);
    return minSpeed + (s - lo) / (hi - lo) * (maxSpeed - minSpeed);
}

} // namespace ZOK
