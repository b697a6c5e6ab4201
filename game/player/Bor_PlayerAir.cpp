// The hero off the ground: side steering of jumps and falls (its block after
// a jump, its brake, no push into a touched wall), the lighter gravity and
// damped speed of an air punch, the crush hit's slam, and the whirlwing
// glide with its winds. Also the whirlwing stance's entry and exit values
// and the tests that start the glide.
#include <cmath>

#include "core/Assert.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/physics/PhysWorld.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// The gravity mode that preparePhysicAirHit sets and cancelPhysicAirHit resets; both must use the
// same one, or the lighter gravity would stay on.
constexpr u32 AirHitGravityMode = 1;

// Zero gives 0, so callers can tell no side input from a direction.
f32 airSign(f32 v) { return v > 0.f ? 1.f : (v < 0.f ? -1.f : 0.f); }

// The factor of a partial air-control block: steering returns linearly as
// the timer runs out, from the blend at its start.
f32 partialAirControl(f32 timer, f32 total, f32 blend) {
    // A total of zero or less means full control, which also keeps the division below from seeing
    // zero.
    if (!(total > 0.f) || !(timer < total))
        return 1.f;
    // With a total of 0.4 and a blend of 0.5, 0.2 left gives 0.5 + 0.5 * 0.5 = 0.75, and 0.1 left
    // gives 0.875.
    return blend + (1.f - blend) * (1.f - timer / total);
}

} // namespace

// The global power-up the glide needs.
const StringID& Bor_PlayerControllerComponent::whirlwingPowerUp() {
    static const StringID id = Bor_PowerUpManager::Glide;
    return id;
}

bool Bor_PlayerControllerComponent::isSizeReduced() const {
    if (!m_actor)
        return false;
    // Size 0 is the one that counts as reduced; preparePhysicAirHit picks its speed multiplier by
    // this answer.
    return AIUtils::calculateCharacterSize(m_actor->getWorldInitialScale().x, m_actor->getScale().x) == 0;
}

// --- the whirlwing start tests -------------------------------------------------------------

bool Bor_PlayerControllerComponent::shouldTriggerHelicopterAction() const {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if ((mover && mover->isStuck()) || m_stance == Stance_Swim || m_whirlwingExitTimer != 0.f ||
        !isPowerUpEnabled(whirlwingPowerUp()))
        return false;
    // A fresh press is enough by itself; a button merely held counts only once one of the two
    // expiry flags is set.
    return isPressingHelicopterAction() ||
           (isHoldingHelicopterAction() && (m_whirlwingExitExpired || m_airControlExpired));
}

// Keeps the same refusals as shouldTriggerHelicopterAction, but a held button suffices without
// either expiry flag.
bool Bor_PlayerControllerComponent::shouldTriggerHelicoFromHold() const {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if ((mover && mover->isStuck()) || m_stance == Stance_Swim || m_whirlwingExitTimer != 0.f ||
        !isPowerUpEnabled(whirlwingPowerUp()))
        return false;
    return isHoldingHelicopterAction();
}

// --- air steering --------------------------------------------------------------------------

void Bor_PlayerControllerComponent::UpdatePhysicAir(int magnetMode) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return;
    const Vec2d& g = m_currentGravityDir;
    // Gravity turned by a quarter turn: for gravity (0, -1) this is (1, 0), so a positive dot
    // product with it means to the right.
    const Vec2d side(-g.y, g.x);
    const Vec2d& speed = mover->getSpeed();
    const bool sideways = m_moveDir == MoveDir_Left || m_moveDir == MoveDir_Right;
    const bool airState = getCurrentState() == &m_stateJump || getCurrentState() == &m_stateFalling;
    const f32 facing = isLookingRight() ? 1.f : -1.f;
    // 1. A total block: only the air u-turn.
    if (m_airControlTimer != 0.f && !m_airControlMode) {
        // sigma is the side of the input as 1, -1 or 0. A turn starts only when it is not 0 and
        // differs from the hero's facing, which is 1 or -1.
        const f32 sigma = airSign(side.dot(m_moveData.m_appliedVector));
        if (!m_rightedInAir && sideways && !m_uTurning && airState && sigma != 0.f && sigma != facing)
            startUTurn(2);
        mover->setForce(mover->getForce() + getMagnetForce(magnetMode));
        return;
    }
    // 2.
    f32 k = 1.f;
    // A total block has already returned above, so a timer still running here weakens the steering
    // instead of stopping it.
    if (m_airControlTimer != 0.f && m_airControlMode)
        k = partialAirControl(m_airControlTimer, m_airControlTime, m_airControlBlend);
    const f32 scale = k * (m_reducedAirForce ? tpl->m_airForceReduced : tpl->m_airForce);
    const f32 s = side.dot(speed);
    if (m_moveDir == MoveDir_None) {
        // 3. The last bit of side speed is braked away.
        if (m_groundSlow && s != 0.f)
            m_frameAppliedForce = side * (-s * tpl->m_airBrakeForce);
    } else if (sideways) {
        // 4.
        f32 i = side.dot(m_moveData.m_appliedVector);
        // Taken before the wall test can set i to 0, so the hero still turns towards a wall he may
        // not push into.
        const f32 sigma = airSign(i);
        const Vec2d origin = m_actor->get2DPos();
        const f32 angle = m_actor->getAngle();
        for (const SCollidableContact& contact : mover->getContacts()) {
            if (contact.m_edgeIndex == PhysNoEdge)
                continue;
            // In the hero's own frame the sign of p.x tells which side is touched, even when he is
            // rotated; only a contact on the side of the input stops the push.
            const Vec2d p = toLocal(contact.m_contactPoint, origin, angle);
            if ((i > 0.f && p.x > 0.f) || (i < 0.f && p.x < 0.f)) {
                // No push into a touched wall.
                i = 0.f;
                break;
            }
        }
        const Vec2d v = side * i;
        if (v.dot(unitOrZero(speed)) >= 0.f) {
            const f32 limit = tpl->m_airMaxSideSpeed;
            // Without a limit there is no force along the motion.
            const f32 room = limit > 0.f ? 1.f - (std::fabs(s) < limit ? std::fabs(s) : limit) / limit : 0.f;
            m_frameAppliedForce = v * (scale * room);
        } else {
            m_frameAppliedForce = v * scale;
        }
        if (!m_uTurning && sigma != 0.f && !m_rightedInAir && airState && sigma != facing) {
            // A hero supporting another actor through a valid link is flipped at once instead of
            // going through a u-turn.
            if ((m_moveFlags & MoveFlag_Supporting) && m_supportLink.isValid())
                setLookRight(sigma > 0.f ? 1 : 0);
            else
                startUTurn(2);
        }
    }
    // 5, 6.
    mover->setForce(mover->getForce() + m_frameAppliedForce + getMagnetForce(magnetMode));
}

// --- air-punch physics ---------------------------------------------------------------------

void Bor_PlayerControllerComponent::preparePhysicAirHit() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // Each use spends m_airHitAllowed. cancelPhysicAirHit does not give it back but
    // resetPhysicAirHit does, so ending a punch does not by itself permit another.
    if (!tpl || m_airHitActive || !m_airHitAllowed)
        return;
    m_airHitTimer = tpl->m_airHitTime;
    setGravityMode(AirHitGravityMode, tpl->m_airHitGravityMultiplier);
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setSpeedMultiplier(isSizeReduced() ? tpl->m_airHitSpeedMultiplierReduced : tpl->m_airHitSpeedMultiplier);
    m_airHitActive = 1;
    m_airHitAllowed = 0;
}

// Undoes both changes of preparePhysicAirHit. Without an active punch it returns early and leaves
// the mover's speed multiplier as it is.
void Bor_PlayerControllerComponent::cancelPhysicAirHit() {
    if (!m_airHitActive)
        return;
    resetGravityMode(AirHitGravityMode);
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setSpeedMultiplier(Vec2d(1.f, 1.f));
    m_airHitActive = 0;
}

// Restores the permission even when no punch was active, since the cancel then simply does
// nothing.
void Bor_PlayerControllerComponent::resetPhysicAirHit() {
    cancelPhysicAirHit();
    m_airHitAllowed = 1;
}

// --- the crush slam ------------------------------------------------------------------------

void Bor_PlayerControllerComponent::UpdatePhysicCrushHit(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || m_crushHitTimer == 0.f)
        return;
    // Clamped to exactly 0, because the tests here and at the top compare with 0: 0.05 left and a
    // step of 0.1 give 0, not -0.05.
    m_crushHitTimer = m_crushHitTimer - dt > 0.f ? m_crushHitTimer - dt : 0.f;
    const Vec2d& g = m_currentGravityDir;
    const Vec2d& speed = mover->getSpeed();
    // The slam comes when the delay runs out, or earlier once the hero already moves along
    // gravity.
    if (m_crushHitTimer == 0.f || g.dot(speed) > 0.f) {
        const Vec2d side(-g.y, g.x);
        // The speed along gravity is dropped and the side speed kept, so the slam's strength does
        // not depend on how fast the hero was rising or falling.
        mover->setSpeed(side * side.dot(speed));
        mover->setForce(mover->getForce() + g * tpl->m_crushHitSpeed);
        // Needed when the falling test fired early: time would still be left, and the slam would
        // be applied again on the next update.
        m_crushHitTimer = 0.f;
    }
}

// --- the whirlwing glide -------------------------------------------------------------------

void Bor_PlayerControllerComponent::UpdatePhysicWhirlwing(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return;
    const Vec2d& g = m_currentGravityDir;
    const Vec2d side(-g.y, g.x);
    const Vec2d speed = mover->getSpeed();
    // 1.
    const bool totalBlock = m_airControlTimer != 0.f && !m_airControlMode;
    // A total block silences the input, so what remains of the side force is the over-speed brake;
    // a partial block scales the force further down instead.
    const Vec2d input = totalBlock ? Vec2d(0.f, 0.f) : m_moveData.m_appliedVector;
    const f32 i = side.dot(input);
    // 2.
    const f32 s = side.dot(speed);
    // The speed against gravity: positive while rising, zero or negative while level or falling.
    const f32 u = -g.dot(speed);
    const Vec2d speedDir = speed.sqrnorm() < 1e-10f ? Vec2d(0.f, 0.f) : unitOrZero(speed);
    const f32 cap = tpl->m_whirlwingMaxSideSpeed;
    const f32 over = std::fabs(s) - cap;
    // Pushes against the side speed in proportion to the excess: a speed of 10, a cap of 8 and a
    // brake factor of 3 give -6.
    const f32 brake = over > 0.f ? -airSign(s) * tpl->m_whirlwingOverSpeedBrake * over : 0.f;
    f32 f = 0.f;
    // Also true at rest or without input, since the product is then 0. Above the cap the input is
    // ignored and only the brake acts; below it the push fades, so a speed of 4 with a cap of 8
    // gets half the force.
    if ((side * i).dot(speedDir) >= 0.f) {
        if (over > 0.f)
            f = brake;
        else
            // Without a cap there is no force along the motion.
            f = cap > 0.f ? i * tpl->m_whirlwingSideForce * (1.f - std::fabs(s) / cap) : 0.f;
    } else {
        // Input and brake both point against the motion here, so they add up.
        f = i * tpl->m_whirlwingSideForce + brake;
    }
    // 3.
    if (!m_uTurning && AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()).dot(input) < 0.f)
        startUTurn(2);
    // 4.
    if (m_airControlTimer != 0.f && m_airControlMode)
        f *= partialAirControl(m_airControlTimer, m_airControlTime, m_airControlBlend);
    // 5.
    m_frameAppliedForce = side * f;
    mover->setForce(mover->getForce() + m_frameAppliedForce);
    // 6. Fall control.
    const f32 step = Singletons::m_this.getFrameTime();
    if (u <= 0.f) {
        // Dividing by the frame time turns a change of speed into a force for one frame; a frame
        // time of zero is skipped.
        if (m_whirlwingLiftTimer != 0.f && step > 0.f)
            mover->setForce(mover->getForce() + Vec2d(0.f, -u * tpl->m_whirlwingLiftFactor / step));
        const f32 d = -u;
        const f32 maxFall = tpl->m_whirlwingMaxFallSpeed;
        // At the maximum fall speed gravity is switched off, and a tenth of the excess is taken as
        // the correction: falling at 12 with a maximum of 10 gives 0.2 for this frame.
        if (d >= maxFall) {
            mover->setGravityMultiplier(0.f);
            if (step > 0.f)
                mover->setForce(mover->getForce() + Vec2d(0.f, 0.1f * (d - maxFall) / step));
        } else {
            // Gravity fades as the fall speeds up: at 5 with a maximum of 10, half of the glide's
            // multiplier is left. d is not negative here, so a maximum of 0 takes the branch above
            // and is never divided by.
            mover->setGravityMultiplier((1.f - d / maxFall) * tpl->m_whirlwingGravityMultiplier);
        }
    } else {
        // Rising uses normal gravity, which also undoes the multiplier left by an earlier falling
        // frame.
        mover->setGravityMultiplier(1.f);
    }
    // 7.
    if (!m_uTurning) {
        // The facing is set directly only when no u-turn is running, including one started in step
        // 3; a running turn keeps control of it.
        if (m_moveDir == MoveDir_Right)
            setLookRight(1);
        else if (m_moveDir == MoveDir_Left)
            setLookRight(0);
        resetDesiredLookDir();
    }
    // 8.
    m_whirlwingLiftTimer = m_whirlwingLiftTimer - dt > 0.f ? m_whirlwingLiftTimer - dt : 0.f;
    // Runs last because it rewrites the mover's speed, which the steps above have measured.
    helicoProcessWind();
}

// Winds act in two ways: one blowing near the up direction adds its force, and one blowing near
// the side axis scales the hero's speed. The two tests are independent, so a wind within both
// angles does both.
void Bor_PlayerControllerComponent::helicoProcessWind() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!tpl || !mover || !m_actor || !world)
        return;
    const Vec2d& g = m_currentGravityDir;
    const Vec2d side(-g.y, g.x);
    const Vec2d up(-g.x, -g.y);
    const Vec2d speed = mover->getSpeed();
    // Once the hero rises this fast, upward winds add no more force, so they cannot speed him up
    // without end.
    const bool risingFast = -g.dot(speed) >= tpl->m_whirlwingWindMaxUpSpeed;
    PhysActorForcesContainer winds;
    const Vec3d& pos = m_actor->getPos();
    world->getWindForces(Vec2d(pos.x, pos.y), speed, pos.z, winds);
    Vec2d extra(0.f, 0.f);
    Vec2d factor(1.f, 1.f);
    const ObjBinding* binding = m_actor->getBinding();
    for (const PhysActorForce& wind : winds) {
        // The hero's own attachments do not blow it.
        if (binding->isDescendant(wind.m_actor))
            continue;
        const Vec2d d = unitOrZero(wind.m_force);
        if (!risingFast && acosClamped(d.dot(up)) <= tpl->m_whirlwingUpWindAngle.ToRadians())
            extra = extra + wind.m_force * tpl->m_whirlwingUpWindFactor;
        // The absolute value makes winds to the left and to the right count alike: with an angle
        // of 30 degrees, a wind 20 degrees off the side axis passes either way.
        if (acosClamped(std::fabs(side.dot(d))) <= tpl->m_whirlwingSideWindAngle.ToRadians()) {
            // The factors of several winds multiply: two that each come to 0.9 leave 0.81 of the
            // speed.
            factor.x *= wind.m_speedMultiplier.x * tpl->m_whirlwingSideWindSpeedFactor.x;
            factor.y *= wind.m_speedMultiplier.y * tpl->m_whirlwingSideWindSpeedFactor.y;
        }
    }
    mover->setForce(mover->getForce() + extra);
    Vec2d v(speed.x * factor.x, speed.y * factor.y);
    // An upward speed above the limit is eased down by a tenth per call, not cut at once: with a
    // limit of 5, a speed of 10 becomes 9.
    if (v.y > tpl->m_whirlwingWindMaxUpSpeed)
        v.y *= 0.9f;
    mover->setSpeed(v);
}

} // namespace ZOK
