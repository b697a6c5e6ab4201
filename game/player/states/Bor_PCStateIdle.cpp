/*
 * Runs a hero's time on the ground: standing, crouching, rolling, sliding, being carried along by
 * a sprint, and pushing against what blocks the way. Entry resets the per-stay fields,
 * checkStateChange looks for a reason to leave, and update lets the controller walk first and then
 * derives moves, corner pose and path blocking from the result. Nearly all shared state sits in
 * the controller, reached through m_owner, mostly as bits in m_moveFlags. The state's own fields
 * hold only the entry marker, the crouch and pedestal permissions and the push in progress. The
 * order inside update matters, because m_justEntered must survive until the special moves have
 * read it.
 */
#include "game/player/states/Bor_PCStateIdle.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

bool isSideways(u32 dir) {
    return dir == Bor_PlayerControllerComponent::MoveDir_Left || dir == Bor_PlayerControllerComponent::MoveDir_Right;
}

// The actor a push target names: a polyline's owner, or an actor itself.
Actor* pushTargetActor(const ObjectRef& ref) {
    // The reference is tried as a polyline first, and only if that fails as an actor. The result
    // can be null, so updatePathBlocked tests it before sending the push.
    if (PolyLine* polyline = AIUtils::getPolyLine(ref))
        return polyline->getOwnerActor();
    return AIUtils::getActor(ref);
}

} // namespace

StringID StateIdle::getAnimAction() const { return StringID("Idle"); }

void StateIdle::onEnter() {
    Bor_State::onEnter();
    Bor_PlayerControllerComponent* c = m_owner;
    // Without a controller or template only the base entry runs, and the fields of this state keep
    // whatever they held before.
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1, 2. Landing with the stick released ends a sprint.
    if (c->m_uTurning)
        c->resetUTurn();
    // The stick test is exact, so an input of 0.1 already keeps the sprint. It is also kept if the
    // hero was on an edge before or if the mover allows a wall run.
    if (!c->m_wasOnEdge && c->m_moveInput.x == 0.f && !(mover && mover->isWallRunAllowed())) {
        c->m_sprintTimer = tpl->m_landingSprintTime;
        c->setSprinting(0);
    }
    // 3. A drop from a hold by pressing down does not crouch with that press.
    m_justEntered = true;
    m_pushPolyline = ObjectRef();
    m_pushTime = m_pushGraceTimer = m_blockedTimer = 0.f;
    m_pedestalAllowed = true;
    // Crouching starts out forbidden while the crouch lock timer runs. updateAllowFlags lifts the
    // ban once the stick is anywhere but down, so a press held since before the landing has to be
    // let go first.
    m_crouchAllowed = c->m_crouchLockTimer == 0.f;
    // 4, 5.
    c->m_cornerPose = 0;
    c->resetStance(Bor_PlayerControllerComponent::Stance_Stand);
    c->setRolling(0);
    c->setDesiredLookDir();
    c->setLayingDown(0);
    c->setPathBlocked(0);
    c->resetPhysicAirHit();
    // A zero vector means that no ground direction is known yet; the first update replaces it at
    // its end.
    c->m_previousGroundDir = Vec2d(0.f, 0.f);
}

// Leaves the ground moves in order. The next state must already be set when this runs, because
// what is kept of supporting and sliding depends on it.
void StateIdle::onExit() {
    m_justEntered = false;
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    c->resetAchievedSpeedFactor();
    // Ends a push in progress, which also stops the mover. Without a push the speed is untouched,
    // so a running jump keeps its run.
    clearPush();
    const PlayerControllerState* next = c->getNextState();
    // A jump keeps the support while somebody stands on top; a slide goes
    // on through a fall.
    if ((c->m_moveFlags & Bor_PlayerControllerComponent::MoveFlag_Supporting) &&
        (next != &c->m_stateJump || c->m_supportedPlayers.empty()))
        c->setSupporting(0);
    if (next != &c->m_stateFalling)
        c->setSlide(0);
}

// Tests the ways out by priority: bounce, buffered hit, jump, lost ground, ledge drop, step jump.
// The first that succeeds ends the check, so a buffered jump still wins in the frame in which the
// ground is lost.
bool StateIdle::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // A snapshot: the tests below that use it judge the stance as it was at the start of the call.
    const u32 flags = c->m_moveFlags;
    // 1, 2.
    if (checkBounce())
        return true;
    // A buffered hit fires only once the bounce delay has run down to zero and setIdlePunch
    // accepts it; otherwise the checks below still get their turn.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f && c->setIdlePunch())
        return true;
    // 3. A jump, set up from the stance.
    if (!m_justEntered && c->m_jumpBufferTimer != 0.f && !(flags & Bor_PlayerControllerComponent::MoveFlag_LowRoof)) {
        // The stance picks the scales that are stored in the controller before the change to the
        // jump state. Rolling is tested before crouching, and a crouch that is also a slide falls
        // through to the later cases. A supporter gets the special values only while somebody is
        // in m_supportedPlayers.
        if (flags & Bor_PlayerControllerComponent::MoveFlag_Rolling) {
            c->m_jumpMoveScale = tpl->m_rollJumpMoveScale;
            c->m_jumpStillScale = tpl->m_rollJumpStillScale;
            c->m_jumpSidePush = tpl->m_rollJumpSidePush;
        } else if ((flags & Bor_PlayerControllerComponent::MoveFlag_Crouching) &&
                   !(flags & Bor_PlayerControllerComponent::MoveFlag_Sliding)) {
            c->m_jumpMoveScale = tpl->m_crouchJumpMoveScale;
            c->m_jumpStillScale = tpl->m_crouchJumpStillScale;
            c->m_jumpSidePush = tpl->m_crouchJumpSidePush;
        } else if ((flags & Bor_PlayerControllerComponent::MoveFlag_Supporting) && !c->m_supportedPlayers.empty()) {
            c->m_jumpMoveScale = tpl->m_supportJumpMoveScale;
            c->m_jumpStillScale = tpl->m_supportJumpStillScale;
            c->m_jumpSidePush = tpl->m_supportJumpSidePush;
        } else {
            // Only a plain stance tries the wall jump. If it fails, the neutral values 1, 1 and 0
            // overwrite what an earlier roll or crouch jump left in these fields.
            if (c->tryWallJump(1))
                return true;
            c->m_jumpMoveScale = 1.f;
            c->m_jumpStillScale = 1.f;
            c->m_jumpSidePush = 0.f;
        }
        c->changeState(&c->m_stateJump);
        return true;
    }
    // 4. Walked off, or lost the ground.
    if (mover && !mover->isStuck()) {
        if ((flags & Bor_PlayerControllerComponent::MoveFlag_Sprinting) &&
            mover->getEdgeOrientationType(mover->getGroundDir()) == 2) {
            // Off a ceiling run: a short block of the air control instead of
            // the late jump.
            c->m_airControlTimer = c->m_airControlTime = tpl->m_jumpAirControlBlockTime;
            c->m_airControlMode = 0;
        } else {
            c->m_lateJumpTimer = tpl->m_hitReleaseTakeOffTime;
        }
        if (m_actor) {
            // The angle is compared with upright by the shortest way round, so 350 degrees counts
            // as a tilt of 10 and not of 350. From a tilt of 90 degrees on, the hero counts as
            // upside down.
            const f32 angle = m_actor->getAngle();
            const f32 d = getShortestAngleDelta(angle, 0.f);
            if (std::fabs(d) >= MTH_PIBY2) {
                // Upside down: righted by half a turn and flipped, so that
                // the hero keeps facing the same way on screen.
                m_actor->setAngle(d < 0.f ? angle + MTH_PI : angle - MTH_PI);
                m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
                c->resetDesiredLookDir();
                c->m_rightedInAir = 1;
            }
        }
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 5. The drop from the ledge underfoot into a hang.
    if (c->m_moveDir == Bor_PlayerControllerComponent::MoveDir_Down && canTryUnhangCorner() && tryUnhangCorner())
        return true;
    // 6. The step jump: the falling state's update runs this same frame.
    if (!m_justEntered && c->m_steadyDirection && isSideways(c->m_moveDir) && mover &&
        mover->getSpeed() == Vec2d(0.f, 0.f) && c->tryStepMiniJump()) {
        c->changeState(&c->m_stateFalling);
        return false;
    }
    return false;
}

// Allows the ledge drop only in a corner pose, at low speed and outside slide, sprint and roll.
// Crouching does not rule it out. The speed is compared squared, which saves a square root: a
// limit of 0.5 is tested as 0.25.
bool StateIdle::canTryUnhangCorner() const {
    const Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || c->m_cornerPose == 0)
        return false;
    const f32 limit = tpl->m_unhangCornerMaxSpeed;
    return mover->getSpeed().sqrnorm() < limit * limit &&
           !(c->m_moveFlags &
             (Bor_PlayerControllerComponent::MoveFlag_Sliding | Bor_PlayerControllerComponent::MoveFlag_Sprinting |
              Bor_PlayerControllerComponent::MoveFlag_Rolling));
}

// Looks for a hold on the edge underfoot, then on one neighbour, and changes to the idle-to-hang
// state if either offers one. On failure nothing in the controller is written here, so the caller
// can go on with its other checks.
bool StateIdle::tryUnhangCorner() {
    Bor_PlayerControllerComponent* c = m_owner;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    PolyLine* polyline = mover ? mover->getStickedPolyline() : nullptr;
    const PolyLineEdge* edge = mover ? mover->getStickedEdge() : nullptr;
    // 1.
    if (!polyline || !edge || isNonSolid(edge))
        return false;
    // 2, 3. The edge underfoot, else its neighbour on the near side.
    const u32 index = mover->getStickedEdgeIndex();
    // Says which end of the edge is closer. On an edge of length 2, a distance of 0.6 gives 1, the
    // start; the exact middle, 1.0, counts as the end.
    const int nearStart = mover->getRelDist() < edge->getLength() * 0.5f ? 1 : 0;
    HangingInfo info;
    bool found = c->tryHangFromPolyline(polyline, edge, index, nearStart, info);
    if (!found) {
        const u32 count = AIUtils::getEdgeCount(polyline);
        // The all-ones value stands for no neighbour. Indices do not wrap: with 4 edges, index 3
        // near its end has none, and neither has index 0 near its start.
        u32 neighbour = 0xFFFFFFFFu;
        if (nearStart && index > 0)
            neighbour = index - 1;
        else if (!nearStart && index + 1 < count)
            neighbour = index + 1;
        if (neighbour != 0xFFFFFFFFu) {
            // Starts the second try from a fresh record, so that nothing the failed first try may
            // have written is mixed into it.
            info = HangingInfo();
            found = c->tryHangFromPolyline(polyline, &polyline->getEdgeAt(neighbour), neighbour, nearStart, info);
        }
    }
    if (!found)
        return false;
    // 4.
    c->m_pendingHangInfo = info;
    c->resetUTurn();
    c->m_cornerPose = c->calculateCornerPose();
    applySoftCollisionRule();
    c->changeState(&c->m_stateIdleToHang);
    return true;
}

// Keeps soft collision disabled exactly while a corner pose is held. It acts only when the two
// disagree, so repeated calls do nothing more. It does not test m_owner; callers must have done
// so.
void StateIdle::applySoftCollisionRule() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c->m_softCollisionDisabled && c->m_cornerPose != 0)
        c->disableSoftCollision();
    else if (c->m_softCollisionDisabled && c->m_cornerPose == 0)
        c->restoreSoftCollision();
}

void StateIdle::update(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!c || !mover)
        return;
    // 1, 2.
    const f32 groundSpeed = mover->getGroundDir().dot(mover->getSpeed());
    int becameSupport = 0;
    // The call takes integers it can change, so the two permissions are copied out here and
    // written back after it.
    int pedestalAllowed = m_pedestalAllowed ? 1 : 0;
    int crouchAllowed = m_crouchAllowed ? 1 : 0;
    c->checkSetPedestal(becameSupport, pedestalAllowed, crouchAllowed);
    m_pedestalAllowed = pedestalAllowed != 0;
    m_crouchAllowed = crouchAllowed != 0;
    // 3, 4.
    c->UpdatePhysicWalk(dt);
    int sprintSeen = 0;
    updateSpecialMoves(groundSpeed, sprintSeen);
    // 5 to 10.
    c->m_cornerPose = c->calculateCornerPose();
    applySoftCollisionRule();
    c->checkLowRoof();
    // Cleared only after updateSpecialMoves, which needs it to tell a landing from a later press
    // of down. From here on checkStateChange accepts jumps and step jumps.
    m_justEntered = false;
    updateAllowFlags();
    updatePathBlocked(dt);
    c->updateSoftCollisions(dt);
    // 11. A sprint that stands still at a brink steps out of the pose.
    if (sprintSeen && c->m_cornerPose != 0 && mover->getForce() == Vec2d(0.f, 0.f))
        c->exitCornerPose(c->m_cornerPose, dt);
    // 12.
    c->m_previousGroundDir = mover->getGroundDir();
}

// Turns stick direction and ground speed into roll, slide and crouch, one branch for each present
// condition. Later steps then act on the flags as the branch left them.
void StateIdle::updateSpecialMoves(f32 groundSpeed, int& sprintSeen) {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover)
        return;
    const u32 dir = c->m_moveDir;
    // Reads the flags anew at each call, so a move ended a few lines earlier is seen as ended; a
    // copy would go stale.
    auto has = [c](u32 bit) { return (c->m_moveFlags & bit) != 0; };
    // 1.
    if (has(Bor_PlayerControllerComponent::MoveFlag_Rolling) && isCurrentAnimFinished())
        c->setRolling(0);
    const PolyLineEdge* edge = mover->getStickedEdge();
    if (groundSpeed == 0.f) {
        // 2. Standing still.
        if (has(Bor_PlayerControllerComponent::MoveFlag_Rolling))
            c->setRolling(0);
        if (has(Bor_PlayerControllerComponent::MoveFlag_Sliding))
            c->setSlide(0);
        if (has(Bor_PlayerControllerComponent::MoveFlag_Crouching)) {
            // The blocked flag was set before this frame's updatePathBlocked, which runs later in
            // update. Pressing against an obstacle thus makes a crouching hero stand up one update
            // after the contact was found.
            if (dir == Bor_PlayerControllerComponent::MoveDir_Up ||
                (has(Bor_PlayerControllerComponent::MoveFlag_PathBlocked) && isSideways(dir)))
                c->setCrouch(0);
        } else if (dir == Bor_PlayerControllerComponent::MoveDir_Down && m_crouchAllowed) {
            c->setCrouch(1);
        }
    } else if (has(Bor_PlayerControllerComponent::MoveFlag_Rolling)) {
        // 3. A roll goes on with no stick, down, or the stick along it.
        const bool goesOn = dir == Bor_PlayerControllerComponent::MoveDir_None ||
                            dir == Bor_PlayerControllerComponent::MoveDir_Down ||
                            (dir == Bor_PlayerControllerComponent::MoveDir_Right && groundSpeed > 0.f) ||
                            (dir == Bor_PlayerControllerComponent::MoveDir_Left && groundSpeed < 0.f);
        // With a ground speed of 2, stick right lets the roll go on, while left or up ends both
        // roll and crouch.
        if (!goesOn) {
            c->setRolling(0);
            c->setCrouch(0);
        }
    } else if (has(Bor_PlayerControllerComponent::MoveFlag_Sliding)) {
        // 4.
        if (dir != Bor_PlayerControllerComponent::MoveDir_None && dir != Bor_PlayerControllerComponent::MoveDir_Down) {
            c->setSlide(0);
            c->setCrouch(0);
        }
    } else {
        // 5. Arriving fast with down held rolls; holding down at speed slides.
        const f32 speed = std::fabs(groundSpeed);
        if (dir == Bor_PlayerControllerComponent::MoveDir_None) {
            if (has(Bor_PlayerControllerComponent::MoveFlag_Crouching) && edge &&
                speed >= c->getMinSlideSpeed(AIUtils::getEdgeFriction(edge)))
                c->setSlide(1);
        } else if (dir == Bor_PlayerControllerComponent::MoveDir_Down) {
            if (edge && mover->getEdgeOrientationType(edge->getDirection()) == 0) {
                // On the first update down means a roll or a crouch, later a slide or a crouch. If
                // m_rollMinSpeed were 5, landing at 6 would roll and at 4 would crouch.
                // m_crouchAllowed holds back only the crouch, not the roll or the slide.
                if (m_justEntered) {
                    if (speed >= tpl->m_rollMinSpeed)
                        c->setRolling(1);
                    else if (m_crouchAllowed)
                        c->setCrouch(1);
                } else if (speed >= c->getMinSlideSpeed(AIUtils::getEdgeFriction(edge))) {
                    c->setSlide(1);
                } else if (m_crouchAllowed) {
                    c->setCrouch(1);
                }
            }
        } else if (has(Bor_PlayerControllerComponent::MoveFlag_Crouching) &&
                   !(c->m_uTurning && c->m_uTurnTimer <= 0.15f)) {
            // Reached with the stick sideways or up. During a turn whose timer is at 0.15 or below
            // the crouch is kept; at 0.2 it ends.
            c->setCrouch(0);
        }
    }
    // 6. A roll faces its motion.
    if (has(Bor_PlayerControllerComponent::MoveFlag_Rolling)) {
        // Measured again, because groundSpeed dates from before the walk. Below 0.1 the facing is
        // left alone, so tiny changes of sign cannot make the hero flicker from side to side.
        const f32 along = mover->getGroundDir().dot(mover->getSpeed());
        if (std::fabs(along) > 0.1f) {
            c->setLookRight(along > 0.f ? 1 : 0);
            c->resetDesiredLookDir();
        }
    }
    // 7. A crouched turn.
    if (has(Bor_PlayerControllerComponent::MoveFlag_Crouching) &&
        !has(Bor_PlayerControllerComponent::MoveFlag_Rolling) &&
        !has(Bor_PlayerControllerComponent::MoveFlag_Sliding) && m_actor) {
        const u32 look = c->getLookDirection();
        const bool flipped = m_actor->isFlipped() != 0;
        // An unflipped actor faces right, so these two cases are the ones where the wanted look
        // and the shown side disagree.
        if ((look == Bor_PlayerControllerComponent::MoveDir_Right && flipped) ||
            (look == Bor_PlayerControllerComponent::MoveDir_Left && !flipped))
            c->startUTurn(1);
    }
    // 8.
    if (has(Bor_PlayerControllerComponent::MoveFlag_Sprinting))
        sprintSeen = 1;
}

void StateIdle::updateAllowFlags() {
    if (m_owner && m_owner->m_moveDir != Bor_PlayerControllerComponent::MoveDir_Down)
        m_crouchAllowed = true;
}

// Forgets the push target and its timers and stops the mover. The early return matters: without a
// target the speed must stay as it is, since onExit calls this on every way out.
void StateIdle::clearPush() {
    if (!m_pushPolyline.isValid())
        return;
    m_blockedTimer = m_pushTime = m_pushGraceTimer = 0.f;
    m_pushPolyline = ObjectRef();
    if (StickToPolylinePhysComponent* mover = m_owner ? m_owner->getCharacterPhys() : nullptr)
        mover->setSpeed(Vec2d(0.f, 0.f));
}

// Finds what blocks the walk and keeps a push on it alive through short gaps in contact. The first
// frame of contact only remembers the target; time counts from the next one. With a push time of
// 0.5 and frames of 0.25, the force starts on the third frame.
void StateIdle::updatePathBlocked(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    // 1, 2.
    m_blockedTimer = m_blockedTimer - dt > 0.f ? m_blockedTimer - dt : 0.f;
    c->setPathBlocked(0);
    if (c->m_uTurning && m_pushPolyline.isValid())
        clearPush();
    // 3. The first contact ahead whose edge crosses the hero's height and
    // stands steeply enough against the walk.
    const u32 dir = c->m_moveDir;
    const Vec2d& v = mover->getSpeed();
    ObjectRef found;
    // A new obstacle is looked for only when the hero stands practically still. Once a target is
    // held the speed no longer matters, as the hero may move along with what is being pushed.
    if (isSideways(dir) && ((std::fabs(v.x) <= 0.001f && std::fabs(v.y) <= 0.001f) || m_pushPolyline.isValid())) {
        const Vec2d origin = m_actor->get2DPos();
        const f32 angle = m_actor->getAngle();
        const Vec2d& ground = mover->getGroundDir();
        for (const SCollidableContact& contact : mover->getContacts()) {
            PolyLine* polyline = nullptr;
            const PolyLineEdge* edge = nullptr;
            if (!contactEdge(contact, polyline, edge))
                continue;
            // Both ends of the edge are taken into the hero's own frame, so the height test also
            // holds on slopes and walls. Ends at -0.5 and 1 cross the hero's height; ends at 0.2
            // and 1 lie wholly on one side and are skipped.
            const Vec2d a = toLocal(edge->getPos(), origin, angle);
            const Vec2d b = toLocal(edge->getPos() + edge->getVector(), origin, angle);
            if ((a.y > 0.f && b.y > 0.f) || (a.y < 0.f && b.y < 0.f))
                continue;
            const Vec2d point = toLocal(contact.m_contactPoint, origin, angle);
            if ((dir == Bor_PlayerControllerComponent::MoveDir_Left && point.x > 0.f) ||
                (dir == Bor_PlayerControllerComponent::MoveDir_Right && point.x < 0.f))
                continue;
            // The angle is taken between the ground direction and the reversed edge: 90 degrees
            // for an edge at right angles to the ground, 180 for one that runs along with it. With
            // a limit of 100 degrees the first would block and the second would not.
            const Vec2d& e = edge->getDirection();
            const f32 against = dir == Bor_PlayerControllerComponent::MoveDir_Left ? acosClamped(ground.dot(-e))
                                                                                   : acosClamped(-ground.dot(e));
            if (against > tpl->m_pathBlockedAngle.ToRadians() || isNonSolid(edge))
                continue;
            c->setPathBlocked(1);
            found = contact.m_owner;
            // Three frames of memory, 0.05 seconds at 60 frames per second, carry the target over
            // a brief loss of contact.
            m_blockedTimer = 3.f * Singletons::m_this.getFrameTime();
            break;
        }
    }
    // Taken before the grace period can fill in found. Only a real contact may renew the grace
    // timer below; otherwise the grace would renew itself and the push would never end.
    const bool foundNow = found.isValid();
    // 4.
    m_pushGraceTimer = m_pushGraceTimer - dt > 0.f ? m_pushGraceTimer - dt : 0.f;
    if (m_pushGraceTimer > 0.f && !foundNow) {
        found = m_pushPolyline;
        c->setPathBlocked(1);
    }
    if (found.isValid() && found == m_pushPolyline) {
        // 5. Pushing: after the push time the target feels a force.
        const f32 full = tpl->m_pathBlockedPushTime;
        // The time is capped at the full value and stays there, so the force is sent again on each
        // further frame of the push, grace frames included.
        m_pushTime = m_pushTime + dt < full ? m_pushTime + dt : full;
        if (m_pushTime >= full)
            if (Actor* target = pushTargetActor(found)) {
                // The event lives on the stack, so the pointer handed to the target is valid only
                // during the call. The direction comes from the target's angle and the hero's
                // facing.
                EventPushForce push;
                push.setSender(m_actor->getRef());
                push.setForce(AIUtils::getLookDir(target->getAngle(), m_actor->isFlipped()) *
                              tpl->m_pathBlockedPushForce);
                target->onEvent(&push);
            }
        if (foundNow)
            m_pushGraceTimer = tpl->m_pathBlockedGraceTime;
    } else if (!found.isValid() && m_blockedTimer > 0.f) {
        // 6. Blocked a moment ago: the target stays.
        if (m_pushPolyline.isValid())
            c->setPathBlocked(1);
    } else {
        // 7.
        if (m_pushPolyline.isValid())
            clearPush();
        // Stores a new target, or an invalid reference if nothing was found. When the target
        // changes, clearPush has just zeroed the push time, so the new one starts from nothing.
        m_pushPolyline = found;
    }
}

// Copies the stance into the animation inputs, with flags written as 1 or 0. It changes no game
// state and does nothing when the controller has no inputs to write to.
void StateIdle::updateAnimInputs() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !c->hasAnimInputs())
        return;
    auto write = [c](u32 slot, f32 value) { c->writeAnimInput(slot, value); };
    const u32 flags = c->m_moveFlags;
    write(Bor_PlayerInputIds::IdleSlot_CornerPose, f32(c->m_cornerPose));
    write(Bor_PlayerInputIds::IdleSlot_Rolling, (flags & Bor_PlayerControllerComponent::MoveFlag_Rolling) ? 1.f : 0.f);
    // The flag alone is not enough: the slot reads 1 only while somebody is actually being
    // supported.
    write(Bor_PlayerInputIds::IdleSlot_Supporting,
          ((flags & Bor_PlayerControllerComponent::MoveFlag_Supporting) && !c->m_supportedPlayers.empty()) ? 1.f : 0.f);
    write(Bor_PlayerInputIds::IdleSlot_LayingDown,
          (flags & Bor_PlayerControllerComponent::MoveFlag_LayingDown) ? 1.f : 0.f);
    write(Bor_PlayerInputIds::IdleSlot_LowRoof, (flags & Bor_PlayerControllerComponent::MoveFlag_LowRoof) ? 1.f : 0.f);
}

} // namespace ZOK
