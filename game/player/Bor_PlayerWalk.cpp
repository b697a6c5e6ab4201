// The hero's ground locomotion: walking, running and sprinting on edges by
// forces, the walk efficiency, the move ramp and the sprint build-up (kept
// through a landing), the coast after a sprint, the achieved speed factor
// the animation blends by, ground u-turns, the step hop, and running along
// walls and roofs. The controller never sets a position here: it adds forces
// to the mover, which integrates them.
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/states/Bor_PCStateHitBase.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// The punch type of the hit states that keep the move ramp running.
constexpr u32 RampKeepingPunchType = 11;

} // namespace

// Free swimming is the dive power-up's.
const StringID& Bor_PlayerControllerComponent::swimControlPowerUp() { return divePowerUp(); }

// Blends linearly from the walk speed to the sprint speed by how far m_sprintTime has built up.
// With a walk speed of 5, a multiplier of 2 and half the ramp done, the result is 5 * (1 + 0.5 *
// 1) = 7.5. A ramp time of zero skips the division, and the sprint then adds nothing. Without a
// template the result is 0, which callers take as "no walking".
f32 Bor_PlayerControllerComponent::getCurrentTopSpeed() const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return 0.f;
    f32 top = tpl->m_walkMaxSpeed;
    if (tpl->m_sprintRampTime != 0.f && m_sprintTime != 0.f)
        top *= 1.f + (m_sprintTime / tpl->m_sprintRampTime) * (tpl->m_sprintMaxSpeedMultiplier - 1.f);
    return top;
}

void Bor_PlayerControllerComponent::calculateEfficiency() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const f32 top = getCurrentTopSpeed();
    // No top speed, no walk force (the efficiency divides by it).
    if (!tpl || !mover || !m_actor || !(top > 0.f)) {
        m_walkEfficiency = 0.f;
        return;
    }
    // Slippery ground (friction below the gravity's length) and, unless
    // sprinting, steep slopes weaken the push.
    m_walkEfficiency = AIUtils::walkCalculateEfficiency(
        mover->getSpeed().norm(), top, mover->getFrictionForce(), m_currentGravity.norm(), m_currentGravityDir,
        m_actor->getAngle(), tpl->m_efficiencyAngleMin.ToRadians(), tpl->m_efficiencyAngleMax.ToRadians(),
        tpl->m_efficiencyAtAngleMin, tpl->m_efficiencyAtAngleMax, (m_moveFlags & MoveFlag_Sprinting) ? 0 : 1);
}

// The order matters: the efficiency scales the walk force, updateSprintRelease may then replace
// that force, and only afterwards is it added to the mover. The coast is primed last, from the
// force that was really applied.
void Bor_PlayerControllerComponent::UpdatePhysicWalk(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return;
    // 1, 2.
    calculateEfficiency();
    // The input is on or off: the length of the applied vector does not scale the push.
    f32 input = isNullVector(m_moveData.m_appliedVector) ? 0.f : 1.f;
    bool steady = m_moveData.m_steadyDirection != 0;
    // 3. On a wall or a roof, or wall running, the hero runs along on its own.
    const Vec2d groundDir = mover->calculateGroundDir();
    u32 dir = m_moveData.m_moveDir;
    // Orientation 0 is a floor. On other edges the current motion picks the direction: a speed of
    // (0, 3) on an edge running (0, 1) gives a positive dot product, so right, and the push
    // continues the climb. At rest the facing decides instead. Setting steady skips the u-turn
    // code below. Only the local dir changes, so updateSprintRelease still sees the player's own
    // direction.
    if (!isNullVector(groundDir) && (mover->getEdgeOrientationType(groundDir) != 0 || m_wallRunning)) {
        const Vec2d& v = mover->getSpeed();
        const Vec2d along = isNullVector(v) ? AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()) : v;
        dir = along.dot(groundDir) > 0.f ? MoveDir_Right : MoveDir_Left;
        input = 1.f;
        m_moveInput.x = 1.f;
        steady = true;
    }
    // 4. Nothing to walk: only a coast may push.
    if ((m_moveFlags & MoveFlag_Sliding) || (dir != MoveDir_Left && dir != MoveDir_Right)) {
        // Runs before setForce because an active coast overwrites m_frameAppliedForce with its own
        // push.
        updateSprintRelease(dt);
        resetAchievedSpeedFactor();
        m_moveInput.x = 0.f;
        mover->setForce(mover->getForce() + m_frameAppliedForce);
        return;
    }
    // 5.
    if (mover->isStuck()) {
        const f32 sign = dir == MoveDir_Right ? 1.f : -1.f;
        // Right is the positive way along the ground direction, left the negative, so the push
        // follows the slope of the edge.
        const Vec2d moveForce = groundDir * (sign * input * tpl->m_walkForce);
        if (!steady) {
            const bool wantsRight = dir == MoveDir_Right;
            const bool facesRight = isLookingRight();
            AnimatedComponent* anim = getAnimComponent();
            // A turn has two phases, split by m_uTurnDone. In the first, asking for the side
            // already faced drops the turn and starts a new one. Once it is done, asking for the
            // side not faced does so.
            if (!m_uTurning) {
                if (wantsRight != facesRight) {
                    // A turn while sprinting restarts the ramp after it.
                    if (m_moveFlags & MoveFlag_Sprinting)
                        m_moveTargetMultiplier = 0.f;
                    startUTurn(1);
                }
            } else if (!m_uTurnDone) {
                if (wantsRight == facesRight) {
                    resetUTurn();
                    if (anim)
                        anim->resetCurTime();
                    startUTurn(1);
                }
            } else if (wantsRight != facesRight) {
                resetUTurn();
                startUTurn(1);
                if (anim)
                    anim->resetTree();
            }
        }
        // The target is set before the spring steps towards it. The force is passed unscaled,
        // since only its direction is used; a multiplier of 0 would otherwise hide which way the
        // hero pushes.
        calculateAchievedSpeedFactor(moveForce, dt);
        updateAchievedSpeedFactor(dt);
        // A walk force of 100 with the ramp at 0.5 and an efficiency of 0.8 pushes with 40.
        // Sprinting takes precedence over supporting, so the two multipliers do not stack.
        m_frameAppliedForce = moveForce * (m_moveTargetMultiplier * m_walkEfficiency);
        if (m_moveFlags & MoveFlag_Sprinting)
            m_frameAppliedForce = m_frameAppliedForce * tpl->m_sprintForceMultiplier;
        else if (m_moveFlags & MoveFlag_Supporting)
            m_frameAppliedForce = m_frameAppliedForce * tpl->m_supportingForceMultiplier;
        updateSprintRelease(dt);
        mover->setForce(mover->getForce() + m_frameAppliedForce);
        m_moveInput.x = input;
    }
    // 6. Facing.
    if (m_uTurning) {
        m_moveData.m_steadyDirection = 0;
        m_steadyDirection = 0;
    } else {
        updateLookRightFromMoveDirection(dir);
        resetDesiredLookDir();
    }
    // 7. The coast's force, primed from this frame's walk.
    if (!m_sprintReleaseActive && m_wasOnEdge) {
        const f32 magnitude = m_frameAppliedForce.norm();
        m_sprintReleaseForce = magnitude < tpl->m_sprintReleaseMaxForce ? magnitude : tpl->m_sprintReleaseMaxForce;
        m_sprintReleaseSign = m_frameAppliedForce.dot(mover->getGroundDir()) > 0.f ? 1.f : -1.f;
    }
}

// --- the achieved speed factor ---------------------------------------------------------

void Bor_PlayerControllerComponent::resetAchievedSpeedFactor() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const f32 rest = tpl ? tpl->m_achievedSpeedFactorRest : 0.f;
    m_achievedSpeedTarget = rest;
    m_achievedSpeedFactor = rest;
    m_achievedSpeedVelocity = 0.f;
    m_achievedSpeedDelay = 0.5f;
}

// Sets the target the spring follows: 1 means moving at the wanted speed, below 1 lagging behind
// it, above 1 outrunning it.
void Bor_PlayerControllerComponent::calculateAchievedSpeedFactor(const Vec2d& moveForce, f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return;
    // 1.
    if (m_uTurning) {
        resetAchievedSpeedFactor();
        return;
    }
    // 2. The same way as the push, or as the facing without one.
    const Vec2d& v = mover->getSpeed();
    Vec2d reference = moveForce;
    if (!(moveForce.sqrnorm() >= 1e-10f)) {
        const f32 a = m_actor->getAngle();
        const f32 facing = m_actor->isFlipped() ? -1.f : 1.f;
        reference = Vec2d(std::cos(a) * facing, std::sin(a) * facing);
    }
    // Near-zero vectors have no usable direction, so they count as not moving the same way.
    const bool sameWay = v.sqrnorm() >= 1e-10f && reference.sqrnorm() >= 1e-10f && v.dot(reference) > 0.f;
    // 3.
    const f32 top = getCurrentTopSpeed();
    const f32 wanted = m_moveTargetMultiplier * (m_moveInput.x != 0.f ? 1.f : 0.f) * top;
    const f32 ground = std::fabs(mover->getGroundDir().dot(v));
    // Moving against the push adds the two speeds, as both must be made up. With top and wanted at
    // 10, a ground speed of 4 the same way leaves 6, so a target of 0.4; the other way gives 14,
    // which clamps to 0. A ground speed of 12 the same way gives -2, so 1.2.
    const f32 difference = sameWay ? wanted - ground : ground + wanted;
    // 4.
    if (m_achievedSpeedDelay != 0.f) {
        m_achievedSpeedDelay = m_achievedSpeedDelay - dt > 0.f ? m_achievedSpeedDelay - dt : 0.f;
        return;
    }
    // 5. The target divides by the top speed: without one it rests.
    if (!(top > 0.f)) {
        m_achievedSpeedTarget = tpl->m_achievedSpeedFactorRest;
        return;
    }
    if (difference > 0.f)
        m_achievedSpeedTarget = clampf(1.f - difference / top, 0.f, 1.f);
    else
        m_achievedSpeedTarget = clampf(1.f + std::fabs(difference / top), 1.f, 2.f);
}

void Bor_PlayerControllerComponent::updateAchievedSpeedFactor(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    // A damped spring: the velocity is updated first and the new value moves the factor. With
    // stiffness 100, damping 10, a gap of 1 and dt 0.02, the velocity becomes 2 and the factor
    // moves by 0.04. The factor itself is not clamped, so it can overshoot the target.
    m_achievedSpeedVelocity += ((m_achievedSpeedTarget - m_achievedSpeedFactor) * tpl->m_achievedSpeedStiffness -
                                m_achievedSpeedVelocity * tpl->m_achievedSpeedDamping) *
                               dt;
    m_achievedSpeedFactor += m_achievedSpeedVelocity * dt;
}

// --- the move ramp and the sprint ---------------------------------------------------------

void Bor_PlayerControllerComponent::UpdateMoveTargetMultiplier(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    // 1, 2.
    const f32 rampTime = m_stance == Stance_Swim ? tpl->m_swimMoveRampTime : tpl->m_moveRampTime;
    const bool sprinting = (m_moveFlags & MoveFlag_Sprinting) != 0;
    const PlayerControllerState* state = getCurrentState();
    const bool hitState = m_stance != Stance_Swim && state && state->IsClassCRC(StateHitBase::GetClassCRCStatic()) &&
                          m_currentPunchType != RampKeepingPunchType;
    // A sprint keeps the ramp running even without move input. The first phase of a turn, a coast
    // or a hit state restarts it, except that a wall jump may turn without losing it.
    const bool clearRamp = (m_uTurning && !m_uTurnDone && !isWallJumping()) || m_sprintReleaseActive ||
                           (!isTryingMove() && !sprinting) || hitState;
    // The timer is capped at the ramp time, so the multiplier stays between its two limits: from
    // 0.2 to 1 with half the ramp done, it is 0.6.
    if (clearRamp)
        m_moveRampTimer = 0.f;
    else
        m_moveRampTimer = m_moveRampTimer + dt < rampTime ? m_moveRampTimer + dt : rampTime;
    // 3.
    if (rampTime == 0.f)
        m_moveTargetMultiplier = tpl->m_moveTargetMultiplierMax;
    else
        m_moveTargetMultiplier =
            tpl->m_moveTargetMultiplierMin +
            (tpl->m_moveTargetMultiplierMax - tpl->m_moveTargetMultiplierMin) * (m_moveRampTimer / rampTime);
    // 4. The sprint build-up.
    const bool jumpOnWalls = state == &m_stateJump && mover && mover->isWallRunAllowed();
    // On the ground only the first phase of a turn clears the sprint; off an edge the second does
    // too. A jump with wall running allowed is exempt.
    const bool turnClears = m_uTurning && !jumpOnWalls && (!m_uTurnDone || !stuck);
    if (turnClears || m_sprintReleaseActive || m_moveToPointActive) {
        m_sprintTime = 0.f;
        return;
    }
    // Off an edge the sprint time is frozen, so a jump keeps the top speed it left with. Past this
    // point the mover is known to exist.
    if (!stuck)
        return;
    bool sprintOn = sprinting;
    // On an edge now but not before means a landing.
    if (!m_wasOnEdge && trySprint()) {
        // A landing keeps the sprint: its build-up is seeded from the speed.
        const PolyLineEdge* edge = mover->getStickedEdge();
        const u32 kind = edge ? mover->getEdgeOrientationType(edge->getDirection()) : 0u;
        // The speed is measured along the wall or roof when running there is allowed, otherwise
        // across gravity: gravity (0, -1) gives the axis (1, 0).
        const Vec2d axis = (mover->isWallRunAllowed() && edge && (kind == 1 || kind == 2))
                               ? edge->getDirection()
                               : Vec2d(-m_currentGravityDir.y, m_currentGravityDir.x);
        // With a full speed of 10, a landing at 6 along the axis and a ramp time of 2, the sprint
        // resumes at 1.2. Faster landings are capped by the step below.
        const f32 full = tpl->m_walkMaxSpeed * tpl->m_sprintMaxSpeedMultiplier;
        if (full > 0.f)
            m_sprintTime = std::fabs(mover->getSpeed().dot(axis)) / full * tpl->m_sprintRampTime;
        sprintOn = true;
    }
    // Without a sprint the build-up drains at the rate it grew, so the top speed falls gradually.
    if (sprintOn)
        m_sprintTime = m_sprintTime + dt < tpl->m_sprintRampTime ? m_sprintTime + dt : tpl->m_sprintRampTime;
    else
        m_sprintTime = m_sprintTime - dt > 0.f ? m_sprintTime - dt : 0.f;
}

// What counts as trying depends on the stance. At the water surface, up alone is ignored with the
// power-up; standing on an edge needs sideways input; hanging counts only in the hang-to-idle
// state.
bool Bor_PlayerControllerComponent::isTryingMove() const {
    const u32 dir = m_moveData.m_moveDir;
    const Vec2d& applied = m_moveData.m_appliedVector;
    if (m_stance == Stance_Swim) {
        if (isPowerUpEnabled(swimControlPowerUp()))
            return m_swimOnSurface ? (dir != MoveDir_None && dir != MoveDir_Up) : dir != MoveDir_None;
        return dir == MoveDir_Left || dir == MoveDir_Right;
    }
    if (m_stance == Stance_Stand) {
        const StickToPolylinePhysComponent* mover = getCharacterPhys();
        if (mover && mover->isStuck())
            return applied.x != 0.f;
        return !isNullVector(applied);
    }
    if (m_hangPolyline.isValid() || m_hangCharacter.isValid())
        return getCurrentState() == &m_stateHangToIdle && (dir == MoveDir_Left || dir == MoveDir_Right);
    return !isNullVector(applied);
}

// Tests the wish to sprint and what forbids it, not whether the hero is moving.
bool Bor_PlayerControllerComponent::trySprint() const {
    return (m_inputSprintHeld || m_sprintLatched) && !m_moveToPointActive &&
           !(m_moveFlags & (MoveFlag_Supporting | MoveFlag_Sliding)) && !isDead();
}

void Bor_PlayerControllerComponent::updateSprintRelease(f32) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    const u32 dir = m_moveData.m_moveDir;
    if (m_sprintReleaseActive) {
        // 1. The coast decays and replaces the frame's force.
        m_sprintReleaseForce *= tpl->m_sprintReleaseDecay;
        const Vec2d& v = mover->getSpeed();
        if (m_sprintReleaseForce <= 10.f || (std::fabs(v.x) <= 0.1f && std::fabs(v.y) <= 0.1f)) {
            m_sprintReleaseActive = 0;
            m_sprintReleaseForce = 0.f;
        }
        m_frameAppliedForce = mover->getGroundDir() * (m_sprintReleaseForce * m_sprintReleaseSign);
        m_sprintTime = 0.f;
    } else if (m_wasOnEdge) {
        // 2. Letting go of a sprint, or turning out of one, starts it.
        const PolyLineEdge* edge = mover->getStickedEdge();
        const bool floor = edge && mover->getEdgeOrientationType(edge->getDirection()) == 0;
        const bool firstTurnPhase = m_uTurning && !m_uTurnDone;
        // Relies on m_wasSprintMoving from the previous call, so that flag is refreshed after this
        // test. Starting only raises the flag; the first coast push comes on the next call.
        if (m_wasSprintMoving && !(m_moveFlags & MoveFlag_Sliding) && floor && (firstTurnPhase || dir == MoveDir_None))
            m_sprintReleaseActive = 1;
    }
    // 3.
    m_wasSprintMoving =
        ((m_moveFlags & MoveFlag_Sprinting) && !m_uTurning && (dir == MoveDir_Left || dir == MoveDir_Right)) ? 1u : 0u;
}

// Looks for a low, steep contact in the way and pushes the hero up over it. Although const, it
// changes the mover by adding force.
bool Bor_PlayerControllerComponent::tryStepMiniJump() const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return false;
    const PhysContactsContainer& contacts = mover->getContacts();
    if (contacts.size() < 3)
        return false;
    const Vec2d& g = m_currentGravityDir;
    const Vec2d pos = m_actor->get2DPos();
    const f32 maxHeight = tpl->m_stepMiniJumpMaxHeight * m_actor->getScale().y;
    for (const SCollidableContact& contact : contacts) {
        if (contact.m_edgeIndex == PhysNoEdge)
            continue;
        // The edge the hero stands on is not an obstacle.
        if (contact.m_owner == mover->getStickedPolylineRef() && contact.m_edgeIndex == mover->getStickedEdgeIndex())
            continue;
        // With unit vectors this is 1 for flat ground and 0 for an upright wall, so the accepted
        // band is roughly 53 to 73 degrees of tilt.
        const f32 slope = std::fabs(contact.m_normal.dot(g));
        if (slope < 0.3f || slope > 0.6f)
            continue;
        // The height is taken in the actor's own frame, from one radius below its position: a
        // local y of -0.3 with a radius of 0.5 is 0.2 high.
        const Vec2d local = toLocal(contact.m_contactPoint, pos, m_actor->getAngle());
        if (local.y + mover->getRadius() > maxHeight)
            continue;
        // Pushes against gravity and returns at once, so several matching contacts still give a
        // single push.
        mover->setForce(mover->getForce() - g * tpl->m_stepMiniJumpForce);
        return true;
    }
    return false;
}

} // namespace ZOK
