/*
 * Moves the hero as a pendulum on a swing's rope. The owner holds the latched swing, the rope
 * length and the maximum angle; this state holds the angle, measured from the gravity direction,
 * and its speed. startSwing turns the speed of the catch into both, update advances them and pins
 * the hand to the resulting point, and checkStateChange lets go for a jump, a drop, a collision or
 * a lost swing. With gravity straight down, a negative angle lies to the right of the pivot and a
 * positive one to the left.
 */
#include "game/player/states/Bor_PCStateSwing.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

typedef Bor_PlayerControllerComponent Hero;

constexpr f32 SwingPi = 3.14159265f;
constexpr f32 SwingTwoPi = 6.28318531f;
// The collision filter of the body's sweep.
constexpr ECollisionFilter SwingSweepFilter = 2;

// Brings an angle into -Pi to Pi: 3.5 becomes about -2.783. Values that are not finite become 0
// first, since taking a full turn from infinity would never end the loop.
f32 swingWrap(f32 a) {
    if (!std::isfinite(a))
        return 0.f;
    while (a > SwingPi)
        a -= SwingTwoPi;
    while (a < -SwingPi)
        a += SwingTwoPi;
    return a;
}

// Turns counterclockwise: (0, -1) by a quarter turn gives (1, 0).
Vec2d swingTurned(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

} // namespace

StringID StateSwing::getAnimAction() const { return StringID(Bor_PlayerInputIds::AnimSwing); }

// Only gravity's strength is used here; its direction is already in the angle, which is measured
// from it.
f32 StateSwing::swingGravity() const {
    const Hero* c = m_owner;
    return c ? c->m_currentGravity.norm() * c->m_swingGravityFactor : 0.f;
}

f32 StateSwing::getAcceleration(f32 gravity, f32 angle) const {
    const f32 length = m_owner ? m_owner->m_swingLength : 0.f;
    if (!(length > 0.f))
        return 0.f;
    // The angular acceleration of a pendulum, against the side the angle is on. Gravity 10, length
    // 2 and an angle of 0.5236 give -2.5.
    return -gravity / length * std::sin(angle);
}

// The speed needed at one angle to come to rest at the target, from the energy of a pendulum.
// Gravity 10, length 2, from 0 to a quarter turn gives the root of 10, about 3.16. Past the target
// the result is 0. It has no sign; callers add the direction.
f32 StateSwing::getExpectedSpeed(f32 gravity, f32 angle, f32 targetAngle) const {
    const f32 length = m_owner ? m_owner->m_swingLength : 0.f;
    if (!(length > 0.f))
        return 0.f;
    f32 d = std::cos(angle) - std::cos(targetAngle);
    if (std::fabs(d) < 0.00001f)
        d = 0.f;
    const f32 speedSquared = 2.f * gravity / length * d;
    return speedSquared > 0.f ? std::sqrt(speedSquared) : 0.f;
}

void StateSwing::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl || !m_actor)
        return;
    // Keeps jump and down from being read before the first update has run.
    m_justEntered = true;
    m_settleTimer = tpl->m_swingSettleTime;
    m_jumpLockTimer = tpl->m_swingCatchJumpLockTime;
    m_swingAngle = 0.f;
    m_angularSpeed = 0.f;
    m_snapTime = 0.f;
    c->m_swingJumpSign = 0.f;
    c->setStance(Hero::Stance_Swing);
    c->playSnapFX();
    // Gives checkCollision a valid start for its sweep before the first update.
    m_previousPos = m_actor->get2DPos();
    ++m_swingCount;
    // 2, 3.
    if (const Actor* swing = AIUtils::getActor(c->m_swingLatchActor))
        if (c->m_swingLength > 0.f)
            startSwing(swing->get2DPos());
    // A down already held at the catch must be let go first, or the hero would drop off at once.
    m_downReleased = c->m_moveDir != Hero::MoveDir_Down;
}

void StateSwing::startSwing(const Vec2d& pivot) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!c || !tpl || !mover || !m_actor)
        return;
    const f32 length = c->m_swingLength;
    // Without a rope length nothing is set up, and checkStateChange then lets the hero fall.
    if (!(length > 0.f))
        return;
    const Vec2d& down = c->m_currentGravityDir;
    const Vec2d pos = m_actor->get2DPos();
    const f32 frame = Singletons::m_this.getFrameTime();
    const f32 g = swingGravity();
    const f32 maxAngle = c->m_swingMaxAngle;
    // 1. The rope's angle from the gravity direction.
    const Vec2d rope = unitOrZero(pos - pivot);
    // The arc cosine gives the size but not the side; the cross product below adds the sign. A
    // rope 45 degrees to the right under downward gravity ends as -0.785.
    m_swingAngle = acosClamped(rope.dot(down));
    if (rope.x * down.y - rope.y * down.x < 0.f)
        m_swingAngle = -m_swingAngle;
    // 2, 3. The catch's speed carried on.
    const Vec2d& speed = mover->getSpeed();
    // The whole speed goes into the swing and not just the part across the rope: 6 on a rope of 3
    // gives 2 radians per second. The sign follows the side he moves to.
    m_angularSpeed = speed.norm() / length;
    if (speed.dot(Vec2d(-rope.y, rope.x)) > 0.f)
        m_angularSpeed = -m_angularSpeed;
    // The swing begins three frames ahead along its motion.
    m_swingAngle = swingWrap(m_swingAngle + 3.f * m_angularSpeed * frame);
    // 4, 5. The hand snaps on; a hero caught at rest or on the pivot snaps
    // in the shortest time.
    m_snapVelocity = speed;
    mover->setDisabled(1, 0, 1);
    // The more the hero flies along the rope, the longer the snap takes. With a factor of 0.3 and
    // a flight 60 degrees off the rope it lasts 0.15; straight across the rope it gets the minimum
    // of 0.1.
    m_snapTime = std::fmax(0.1f, tpl->m_swingSnapTimeFactor * std::fabs(unitOrZero(m_snapVelocity).dot(rope)));
    // 6. Far out and moving further out: enough speed to go over the top.
    const bool sameSign = (m_swingAngle >= 0.f) == (m_angularSpeed >= 0.f);
    if (std::fabs(m_swingAngle) > maxAngle && sameSign) {
        // Pi is the point straight above the pivot, so this is the speed that carries him over the
        // top, plus a margin. A speed that is already higher is kept.
        const f32 need = getAcceleration(g, m_swingAngle) * frame + getExpectedSpeed(g, m_swingAngle, SwingPi) +
                         tpl->m_swingLoopSpeedMargin;
        if (std::fabs(m_angularSpeed) < need)
            m_angularSpeed = m_angularSpeed >= 0.f ? need : -need;
    }
}

Vec2d StateSwing::updateSwinging(f32 dt, const Vec2d& pivot, f32 pivotAngle) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return pivot;
    const f32 g = swingGravity();
    const f32 maxAngle = c->m_swingMaxAngle;
    // The exact comparison works because fmax ends the timer on 0 itself.
    if (m_settleTimer != 0.f) {
        // 1. Settling: drawn toward the speed that just reaches the maximum
        // angle, more as the settle time runs out.
        const f32 a = std::fabs(m_swingAngle);
        // Beyond the maximum angle the settle timer stands still and gravity alone acts, until the
        // swing has come back into range.
        if (a > 0.f && a <= maxAngle) {
            f32 target = getExpectedSpeed(g, m_swingAngle, maxAngle);
            if (m_angularSpeed < 0.f)
                target = -target;
            // The share of the correction grows from 0 to nearly 1: with a settle time of 1 and
            // 0.25 left it is 0.75. A settle time of 0 takes the full target at once.
            const f32 settle = tpl->m_swingSettleTime > 0.f ? 1.f - m_settleTimer / tpl->m_swingSettleTime : 1.f;
            m_angularSpeed += settle * (target - m_angularSpeed);
            m_settleTimer = std::fmax(m_settleTimer - dt, 0.f);
        }
        m_angularSpeed += getAcceleration(g, m_swingAngle) * dt;
    } else {
        // 2. Steady: exactly the maximum angle's amplitude.
        m_swingAngle = clampf(m_swingAngle, -maxAngle, maxAngle);
        // The speed is read off the angle instead of being summed up over frames, so the swing
        // neither gains nor loses height over time.
        const f32 e = getExpectedSpeed(g, m_swingAngle, maxAngle);
        // At the maximum angle the expected speed is 0, which stops the hero there; the last
        // branch then lets gravity start him back.
        if (m_angularSpeed > 0.f)
            m_angularSpeed = e;
        else if (m_angularSpeed < 0.f)
            m_angularSpeed = -e;
        else
            m_angularSpeed += getAcceleration(g, m_swingAngle) * dt;
    }
    // 3, 4.
    m_swingAngle = swingWrap(m_swingAngle + m_angularSpeed * dt);
    // The point where the hand belongs. With gravity direction (0, -1), an unturned pivot, an
    // angle of -0.785 and a length of 2 it lies about (1.414, -1.414) from the pivot.
    return pivot + swingTurned(c->m_currentGravityDir, pivotAngle - m_swingAngle) * c->m_swingLength;
}

void StateSwing::updateOrientation(f32 pivotAngle) {
    if (!m_actor)
        return;
    const f32 delta = getShortestAngleDelta(m_actor->getAngle(), pivotAngle);
    // Half of the remaining difference per update: 0.8 shrinks to 0.4, then 0.2. The last tiny
    // rest is taken whole so that it ends exactly.
    const f32 step = std::fabs(delta) <= 0.00001f ? delta : delta * 0.5f;
    m_actor->setAngle(m_actor->getAngle() + step);
}

void StateSwing::updateCurrentQuadrant(f32 angle) {
    i32 q;
    if (angle <= -SwingPi * 0.5f)
        q = 0;
    else if (angle <= 0.f)
        q = 1;
    else if (angle <= SwingPi * 0.5f)
        q = 2;
    else
        q = 3;
    // A flipped hero sees the quadrants mirrored: an angle of -0.5 is 1, or 2 when flipped.
    m_quadrant = (m_actor && m_actor->isFlipped()) ? 3 - q : q;
}

void StateSwing::update(f32 dt) {
    Hero* c = m_owner;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    Actor* swing = c ? AIUtils::getActor(c->m_swingLatchActor) : nullptr;
    // 1.
    if (!c || !swing || !m_actor || !(c->m_swingLength > 0.f))
        return;
    // 2 to 4.
    if (!m_downReleased)
        m_downReleased = c->m_moveDir != Hero::MoveDir_Down;
    updateOrientation(swing->getAngle());
    m_jumpLockTimer = std::fmax(m_jumpLockTimer - dt, 0.f);
    // 5 to 7. The pendulum, the snap's drift, the hand pinned.
    const Vec2d grasp = updateSwinging(dt, swing->get2DPos(), swing->getAngle());
    AnimatedComponent* anim = c->getAnimComponent();
    // While the hand snaps on, the body drifts on with the speed of the catch. The timer is
    // lowered before the lock below, which so gets the time still left.
    if (m_snapTime != 0.f) {
        const Vec3d& p = m_actor->getPos();
        m_actor->setPos(Vec3d(p.x + m_snapVelocity.x * dt, p.y + m_snapVelocity.y * dt, p.z));
        m_snapTime = std::fmax(m_snapTime - dt, 0.f);
    }
    if (anim)
        anim->lockMagicBox(Vec3d(grasp.x, grasp.y, m_actor->getDepth()), m_snapTime);
    // 8. The tangential speed, kept for the moment the hero lets go.
    if (mover)
        mover->setSpeed(swingTurned(Vec2d(1.f, 0.f), -m_swingAngle) * (-m_angularSpeed * c->m_swingLength));
    // 9 to 11.
    if (Bor_SwingComponent* object = swing->GetComponent<Bor_SwingComponent>())
        object->setPlayerGraspPoint(grasp, m_actor->getRef());
    updateCurrentQuadrant(m_swingAngle);
    m_justEntered = false;
    // Set last, so checkCollision sweeps whatever moves the hero between this update and its own
    // call.
    m_previousPos = m_actor->get2DPos();
}

bool StateSwing::checkStateChange(f32) {
    Hero* c = m_owner;
    if (!c)
        return false;
    // 1. Gone, or a swing without a rope.
    if (!AIUtils::getActor(c->m_swingLatchActor) || !(c->m_swingLength > 0.f)) {
        // Tested first, since the checks further down make sense only with a swing and a rope.
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 2. The jump off (dropped while the catch's lock runs), or down.
    if (!m_justEntered) {
        if (c->m_jumpBufferTimer != 0.f) {
            if (m_jumpLockTimer != 0.f) {
                // The press is thrown away and not kept, so a jump buffered before the catch
                // cannot fire as soon as the lock ends.
                c->m_jumpBufferTimer = 0.f;
            } else {
                // Works from the angle and the owner's swing values, so it runs while this state
                // still holds them; onExit has the owner clear its swing.
                setJumpForceDir();
                c->m_jumpMoveScale = 1.f;
                c->m_jumpStillScale = 1.f;
                c->m_jumpSidePush = 0.f;
                c->changeState(&c->m_stateJump);
                return true;
            }
        }
        if (m_downReleased && c->m_moveDir == Hero::MoveDir_Down) {
            c->changeState(&c->m_stateFalling);
            return true;
        }
    }
    // 3.
    if (checkCollision()) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    return false;
}

// Picks the side of the jump off, 1 for right and -1 for left. A held stick decides alone; without
// one the swing's angle and speed do.
void StateSwing::setJumpForceDir() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    const f32 maxAngle = c->m_swingMaxAngle;
    const f32 band = tpl->m_swingJumpEndAngleBand;
    if (c->m_moveDir == Hero::MoveDir_Right) {
        c->m_swingJumpSign = 1.f;
    } else if (c->m_moveDir == Hero::MoveDir_Left) {
        c->m_swingJumpSign = -1.f;
    } else {
        // Near either end of the swing: with a maximum of 1.2 and a band of 0.2 that is 1.0 to 1.2
        // on both sides.
        const bool atEnd = (m_swingAngle >= maxAngle - band && m_swingAngle <= maxAngle) ||
                           (m_swingAngle >= -maxAngle && m_swingAngle <= -maxAngle + band);
        if (std::fabs(m_angularSpeed) <= tpl->m_swingJumpSlowSpeed || atEnd)
            c->m_swingJumpSign = m_swingAngle > 0.f ? -1.f : 1.f; // back toward the middle
        else
            c->m_swingJumpSign = m_angularSpeed > 0.f ? -1.f : 1.f; // with the swing
    }
}

// Sweeps a circle of the mover's radius along the hero's path and looks for solid ground. Contacts
// that belong to no polyline edge are passed over.
bool StateSwing::checkCollision() const {
    const Hero* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    const PhysWorld* world = PhysWorld::instance();
    if (!c || !mover || !world || !m_actor)
        return false;
    const PhysShapeCircle circle(mover->getRadius());
    PhysContactsContainer contacts;
    world->checkEncroachment(m_previousPos, m_actor->get2DPos(), 0.f, &circle, SwingSweepFilter, m_actor->getDepth(),
                             contacts);
    for (const SCollidableContact& contact : contacts) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (!contactEdge(contact, polyline, edge))
            continue;
        const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
        // An edge without a material counts as solid, so only a material that says otherwise lets
        // the hero swing through.
        if (!material || material->isSolid())
            return true;
    }
    return false;
}

void StateSwing::updateAnimInputs() {
    Hero* c = m_owner;
    if (c && c->hasAnimInputs())
        c->writeAnimInput(Bor_PlayerInputIds::SwingSlot_Quadrant, f32(m_quadrant));
}

void StateSwing::onExit() {
    if (!m_owner)
        return;
    // Undoes the pin that update renews on each frame, so the hand does not stay tied to the rope
    // in the next state.
    if (AnimatedComponent* anim = m_owner->getAnimComponent())
        anim->releaseMagicBox();
    m_owner->clearSwing();
}

} // namespace ZOK
