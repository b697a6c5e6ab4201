/*
 * Turns an AI's move and jump input into forces, speeds or positions for its actor, in one of
 * three modes: ground, swim and jump to a target. Update applies a pending mode request, refreshes
 * avoidance, runs the mode's own update and then clears the input, so input and requests have to
 * be given again before the next Update. Ground mode walks or moves through the air, depending on
 * whether the mover is stuck to an edge. Swimming works on the polyline last given to
 * setSwimingPolylineData, and a targeted jump follows a curve prepared by jumpToTarget.
 */
#include "gameplay/ai/GroundAIControllerComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

constexpr f32 Pi = 3.14159265358979f;

// Brings a finite angle into [-Pi, Pi] by whole turns: 4 becomes about -2.283. Both ends are left
// as they are.
f32 wrapAngle(f32 a) {
    while (a > Pi)
        a -= 2.f * Pi;
    while (a < -Pi)
        a += 2.f * Pi;
    return a;
}

f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// (v - lo) / (hi - lo) clamped to [0, 1]; a zero span is complete (1).
f32 spanFactor(f32 v, f32 lo, f32 hi) {
    if (hi == lo)
        return 1.f;
    // For a range of 2 to 6, a value of 5 gives 0.75 and 9 gives 1.
    return clampf((v - lo) / (hi - lo), 0.f, 1.f);
}

} // namespace

// --- template ----------------------------------------------------------------

void GroundAIControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BaseAIControllerComponent_Template::SerializeImpl(serializer, flags);
    // The order of this array is the order in the data. Moving or dropping an entry shifts every
    // value after it, so the two m_unused fields must stay to take up their places.
    f32* const fields[] = {&m_walkForce,
                           &m_walkMaxSpeed,
                           &m_slopeAngleStart,
                           &m_slopeAngleEnd,
                           &m_slopeEfficiencyStart,
                           &m_slopeEfficiencyEnd,
                           &m_moveRampStart,
                           &m_moveRampTime,
                           &m_unused9,
                           &m_airForce,
                           &m_airMaxSpeed,
                           &m_airDeceleration,
                           &m_jumpHoldSpeedMin,
                           &m_jumpHoldSpeedMax,
                           &m_jumpHoldGravityCancelMin,
                           &m_jumpHoldGravityCancelMax,
                           &m_swimFrictionSpeedMin,
                           &m_swimFrictionSpeedMax,
                           &m_swimFrictionMaxFactor,
                           &m_swimSurfaceDistance,
                           &m_swimAcceleration,
                           &m_swimMaxSpeed,
                           &m_swimRotationStiffness,
                           &m_swimRotationDamping,
                           &m_jumpForce,
                           &m_jumpToTargetHeightStart,
                           &m_jumpToTargetHeightEnd,
                           &m_jumpToTargetCurveStart,
                           &m_jumpToTargetCurveEnd,
                           &m_jumpToTargetSpeed,
                           &m_jumpToTargetMinTime,
                           &m_avoidanceDistance,
                           &m_avoidanceSpeedMin,
                           &m_avoidanceSpeedMax,
                           &m_unused35,
                           &m_sprintSpeedFactor,
                           &m_sprintRampTime};
    static_assert(sizeof(fields) / sizeof(fields[0]) == 37, "the record holds 37 floats");
    for (f32* field : fields)
        serializer->Serialize(nullptr, *field);
}

ActorComponent* GroundAIControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) GroundAIControllerComponent();
}

u32 GroundAIControllerComponent_Template::getComponentClassCRC() const {
    return GroundAIControllerComponent::GetClassCRCStatic();
}

// --- component ---------------------------------------------------------------

GroundAIControllerComponent::GroundAIControllerComponent()
    : m_jumpRequested(0), m_airJumpAllowed(0), m_disablePhysics(0), m_wallRun(0), m_sprint(0),
      m_animLightComponent(nullptr), m_phantomComponent(nullptr), m_moveTimer(0.f), m_moveTargetMultiplier(0.f),
      m_avoiding(0), m_avoidanceTimer(0.f), m_avoidanceSpeedFactor(1.f), m_navMode(NavMode_Ground),
      m_requestedNavMode(NavMode_None), m_swimPolyline(), m_swimMaterialFactor(0.f), m_swimEdgeIndex(0xFFFFFFFFu),
      m_swimSurfaceRelPos(0.f), m_swimSpeed(0.f, 0.f), m_swimTargetRotation(0.f), m_swimAngularSpeed(0.f),
      m_swimFloat(0), m_swimAtSurface(0), m_jumpStart(0.f, 0.f, 0.f), m_jumpTarget(0.f, 0.f, 0.f),
      m_jumpLastPos(0.f, 0.f), m_jumpTime(0.f), m_jumpDuration(0.f), m_sprintTimer(0.f), m_walkedDistance(0.f) {}

// Null when the template is of another type; the callers test for that before they use a tuning
// value.
const GroundAIControllerComponent_Template* GroundAIControllerComponent::getTemplate() const {
    return DynamicCast<GroundAIControllerComponent_Template>(m_template);
}

// Null when the physics component is of another kind. Code that needs just speed and force goes
// through m_physComponent instead, so air movement and jumps do not depend on this cast.
StickToPolylinePhysComponent* GroundAIControllerComponent::getMover() const {
    return DynamicCast<StickToPolylinePhysComponent>(m_physComponent);
}

void GroundAIControllerComponent::onActorLoaded(Pickable::HotReloadType type) {
    BaseAIControllerComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    m_phantomComponent = m_actor->GetComponent<PhantomComponent>();
    m_actor->registerEvent(EventQueryIsSprinting::GetClassCRCStatic(), this);
}

void GroundAIControllerComponent::onEvent(Event* event) {
    // Answers with the sprint flag itself, not the ramp: it changes at once while the speed still
    // follows m_sprintTimer.
    if (EventQueryIsSprinting* query = DynamicCast<EventQueryIsSprinting>(event))
        query->setSprinting(m_sprint);
}

// Adds to the force already gathered, so walk, jump, swim and float pushes of one frame sum up
// instead of replacing each other.
void GroundAIControllerComponent::addForce(const Vec2d& force) {
    if (m_physComponent)
        m_physComponent->setForce(m_physComponent->getForce() + force);
}

// Without a physics component gravity points down, (0, -1). Callers turn the result by a quarter
// into the sideways direction (-g.y, g.x), which is (1, 0) for that case.
Vec2d GroundAIControllerComponent::gravityDir() const {
    return m_physComponent ? m_physComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
}

// --- frame ---------------------------------------------------------------------

void GroundAIControllerComponent::Update(f32 dt) {
    m_prevMoveInput = m_moveInput;
    // Comes before stuck is read below: entering swim unsticks the mover, and the rest of the
    // frame must see that.
    if (m_requestedNavMode != NavMode_None)
        setNavMode();
    m_avoidanceTimer -= dt;
    if (m_avoidanceTimer <= dt) {
        // The random part keeps actors loaded on the same frame from running their phantom tests
        // in step.
        m_avoidanceTimer = 0.5f + 0.3f * Seeder::getSharedSeeder().GetFloat();
        // Reads m_moveInput, so it must run before clearFrame; its result already limits the walk
        // speed in this frame.
        checkAvoidance();
    }
    StickToPolylinePhysComponent* mover = getMover();
    const bool stuck = mover && mover->getStickedEdge();
    switch (m_navMode) {
    case NavMode_Ground:
        if (stuck)
            updateMoveGround(dt);
        else
            updateMoveAir(dt);
        break;
    case NavMode_Swim:
        updateMoveSwim(dt);
        break;
    case NavMode_JumpToTarget:
        updateControlledJump(dt);
        break;
    default:
        break;
    }
    clearFrame();
    if (mover) {
        // Repeated each frame: a jump to a target keeps the mover disabled whatever
        // m_disablePhysics says, and in the other modes that flag decides.
        mover->setDisabled(m_navMode == NavMode_JumpToTarget ? 1 : m_disablePhysics);
        mover->setWallRunAllowed(m_wallRun);
        // A walker's wall run always pulls it into the wall and lets it fly
        // off a falling wall's corner, whatever a hit reaction or a state of
        // another controller left on the mover.
        mover->setWallGravity(1);
        mover->setDetachAtFallingWallCorners(1);
    }
    // stuck can be true only with a mover, so no null test is needed. Air movement, swimming and
    // targeted jumps add nothing to the distance.
    if (stuck && m_navMode == NavMode_Ground)
        m_walkedDistance += mover->getSpeed().norm() * dt;
}

// Input and requests last for one Update, while m_sprint, m_wallRun and m_disablePhysics are left
// alone and hold until changed. A mode request made inside a mode's update would be wiped here, so
// updateControlledJump applies its own at once through setNavMode.
void GroundAIControllerComponent::clearFrame() {
    m_moveInput = Vec2d(0.f, 0.f);
    m_jumpRequested = 0;
    m_airJumpAllowed = 0;
    m_requestedNavMode = NavMode_None;
}

void GroundAIControllerComponent::updateMoveTargetMultiplier(f32 dt, int moving) {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl)
        return;
    // Both timers rise and fall by dt and stay between 0 and their ramp time, with a negative ramp
    // time taken as 0. With a ramp of 1, a timer at 0.9 and a dt of 0.2 it stops at 1. Only
    // walking, air movement and swimming call this, so both timers stand still during a jump to a
    // target.
    m_moveTimer = clampf(m_moveTimer + (moving ? dt : -dt), 0.f, tpl->m_moveRampTime > 0.f ? tpl->m_moveRampTime : 0.f);
    m_sprintTimer =
        clampf(m_sprintTimer + (m_sprint ? dt : -dt), 0.f, tpl->m_sprintRampTime > 0.f ? tpl->m_sprintRampTime : 0.f);
    if (tpl->m_moveRampTime != 0.f)
        m_moveTargetMultiplier =
            tpl->m_moveRampStart + (m_moveTimer / tpl->m_moveRampTime) * (tpl->m_moveRampTime - tpl->m_moveRampStart);
    else
        m_moveTargetMultiplier = tpl->m_moveRampTime;
}

f32 GroundAIControllerComponent::getWalkMaxSpeed() const {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl)
        return 0.f;
    // The factors multiply: a base of 4, an avoidance factor of 0.5 and a sprint factor of 2
    // halfway up its ramp give 4 * 0.5 * 1.5 = 3.
    f32 speed = tpl->m_walkMaxSpeed;
    if (m_avoiding)
        speed *= m_avoidanceSpeedFactor;
    // Looks at the timer and not at m_sprint, so the extra speed fades out after a sprint ends.
    // The test of the ramp time also guards the division.
    if (tpl->m_sprintRampTime != 0.f && m_sprintTimer != 0.f)
        speed *= 1.f + (m_sprintTimer / tpl->m_sprintRampTime) * (tpl->m_sprintSpeedFactor - 1.f);
    return speed;
}

// --- ground and air ---------------------------------------------------------------

void GroundAIControllerComponent::updateMoveGround(f32 dt) {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    StickToPolylinePhysComponent* mover = getMover();
    if (!tpl || !mover)
        return;
    const int moving = m_moveInput.x != 0.f || m_moveInput.y != 0.f;
    updateMoveTargetMultiplier(dt, moving);
    const PolyLineEdge* edge = mover->getStickedEdge();
    if (moving && edge) {
        // The push follows the edge, not the input, which only picks one of its two directions.
        // The length of the input plays no part: (0.1, 0) drives as hard as (1, 0). An input
        // square to the edge keeps the edge's own direction.
        Vec2d dir = edge->getDirection();
        if (dir.dot(m_moveInput) < 0.f)
            dir = dir * -1.f;
        const Vec2d gravity = mover->getCurrentGravity();
        // Avoidance and sprint affect the walk only here, through the speed limit passed in; the
        // force below is scaled by the move ramp and this efficiency.
        const f32 efficiency = AIUtils::walkCalculateEfficiency(
            mover->getSpeed().norm(), getWalkMaxSpeed(), mover->getFrictionCoefficient(), gravity.norm(),
            mover->getCurrentGravityDir(), m_actor ? m_actor->getAngle() : 0.f, tpl->m_slopeAngleStart,
            tpl->m_slopeAngleEnd, tpl->m_slopeEfficiencyStart, tpl->m_slopeEfficiencyEnd, m_wallRun == 0);
        addForce(dir * (tpl->m_walkForce * m_moveTargetMultiplier * efficiency));
    }
    // The jump adds to the same force, so the walk push of this frame is kept.
    if (m_jumpRequested)
        performJump();
}

void GroundAIControllerComponent::performJump() {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl || !m_physComponent)
        return;
    const Vec2d g = gravityDir();
    const Vec2d side(-g.y, g.x);
    const Vec2d speed = m_physComponent->getSpeed();
    // Keeps only the speed across gravity, so the jump starts alike whether the actor was rising
    // or falling. With gravity (0, -1) a speed of (3, -2) becomes (3, 0) before the upward push is
    // added.
    m_physComponent->setSpeed(side * side.dot(speed));
    addForce(g * -tpl->m_jumpForce);
    // Uses up the request. After a jump out of the water in setNavMode, the ground or air update
    // of the same frame then does not jump again.
    m_jumpRequested = 0;
}

void GroundAIControllerComponent::updateMoveAir(f32 dt) {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl || !m_physComponent)
        return;
    const int moving = m_moveInput.x != 0.f || m_moveInput.y != 0.f;
    updateMoveTargetMultiplier(dt, moving);
    const Vec2d g = gravityDir();
    const Vec2d side(-g.y, g.x);
    const Vec2d speed = m_physComponent->getSpeed();
    if (moving) {
        const Vec2d p = side * side.dot(m_moveInput);
        Vec2d scale = side * tpl->m_airForce;
        // Pushing along with the motion fades as the sideways speed nears the maximum: at 4 of 5 a
        // fifth of the force is left, at 5 none. Pushing against the motion keeps the full force,
        // so turning round is not slowed. A maximum of zero leaves no push from rest either.
        if (p.dot(speed) >= 0.f) {
            const f32 s = std::fabs(side.dot(speed));
            const f32 fade = tpl->m_airMaxSpeed > 0.f
                                 ? 1.f - (s < tpl->m_airMaxSpeed ? s : tpl->m_airMaxSpeed) / tpl->m_airMaxSpeed
                                 : 0.f;
            scale = scale * fade;
        }
        addForce(Vec2d(p.x * scale.x, p.y * scale.y));
    } else {
        // Without input the sideways speed is braked in proportion to itself: a speed of 3 with a
        // deceleration of 2 gives a force of 6 the other way. Speed along gravity is not touched.
        const f32 s = side.dot(speed);
        if (s != 0.f)
            addForce(side * (-s * tpl->m_airDeceleration));
    }
    if (m_jumpRequested) {
        // An allowed air jump takes the whole request, and the return skips the hold effect below
        // for this frame.
        if (m_airJumpAllowed) {
            performJump();
            return;
        }
        StickToPolylinePhysComponent* mover = getMover();
        const f32 u = -g.dot(speed);
        const bool stuck = mover && mover->getStickedEdge();
        // Holding the jump cancels part of gravity while the actor rises, is off any edge and is
        // slower than the upper speed. For speeds of 2 to 6 and shares of 0.2 to 0.8, rising at 4
        // gives t = 0.5 and cancels half of gravity. Below 2 the share stays at 0.2. clearFrame
        // drops the request, so a hold means asking for the jump again each frame.
        if (u > 0.f && !stuck && u < tpl->m_jumpHoldSpeedMax) {
            const f32 h = clampf(u, tpl->m_jumpHoldSpeedMin, tpl->m_jumpHoldSpeedMax);
            const f32 t = spanFactor(h, tpl->m_jumpHoldSpeedMin, tpl->m_jumpHoldSpeedMax);
            const f32 k = tpl->m_jumpHoldGravityCancelMin +
                          t * (tpl->m_jumpHoldGravityCancelMax - tpl->m_jumpHoldGravityCancelMin);
            addForce(m_physComponent->getCurrentGravity() * -k);
        }
    }
}

// --- swimming ------------------------------------------------------------------------

void GroundAIControllerComponent::swimingUpdateAirFriction() {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    StickToPolylinePhysComponent* mover = getMover();
    PolyLine* poly = AIUtils::getPolyLine(m_swimPolyline);
    if (!tpl || !mover || !poly)
        return;
    // Zero stands for a polyline without edges or without a material. The first edge's material
    // speaks for the whole polyline, and the value is kept in a member because swimGetFloatForce
    // uses it later in the same update.
    m_swimMaterialFactor = 0.f;
    if (AIUtils::getEdgeCount(poly) > 0)
        if (const GameMaterial_Template* material = World::getGameMaterial(poly->getEdgeAt(0).getGameMaterial()))
            m_swimMaterialFactor = material->getSwimResistance();
    f32 friction = m_swimMaterialFactor;
    const f32 speed = mover->getSpeed().norm();
    if (speed > tpl->m_swimFrictionSpeedMin) {
        // Resistance grows with speed above the lower limit. With a resistance of 2, speeds of 4
        // to 8 and a maximum factor of 3, a speed of 6 gives t = 0.5, a factor of 2 and a friction
        // of 4.
        const f32 t = spanFactor(speed, tpl->m_swimFrictionSpeedMin, tpl->m_swimFrictionSpeedMax);
        friction *= 1.f + t * (tpl->m_swimFrictionMaxFactor - 1.f);
    }
    mover->setAirFrictionMultiplier(friction);
}

void GroundAIControllerComponent::swimingUpdatePolyData() {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    PolyLine* poly = AIUtils::getPolyLine(m_swimPolyline);
    // The early returns below all mean "not at the surface"; only getting past every test sets the
    // flag. The index starts as 0xFFFFFFFF, which fails the range test until an edge is given.
    m_swimAtSurface = 0;
    if (!tpl || !poly || !m_actor || m_swimEdgeIndex >= AIUtils::getEdgeCount(poly))
        return;
    const PolyLineEdge& edge = poly->getEdgeAt(m_swimEdgeIndex);
    // The relative position is a share of the edge: 0 is its start, 1 its end.
    const Vec2d surface = edge.getPos() + edge.getVector() * m_swimSurfaceRelPos;
    // Squared lengths are compared, which saves a square root.
    if ((surface - m_actor->get2DPos()).sqrnorm() >= tpl->m_swimSurfaceDistance * tpl->m_swimSurfaceDistance)
        return;
    // One unit against gravity from the surface point, to find out whether another swim region
    // lies on top of this one.
    const Vec2d above = surface - gravityDir();
    if (const RegionsManager* regions = RegionsManager::instance())
        if (const RegionsManager::RegionList* list = regions->getRegions(DepthRange(m_actor->getDepth()))) {
            static const StringID s_swim("Swim");
            for (const RegionsManager::RegionData& region : *list) {
                // The current polyline is skipped, so that only other water can count as lying
                // above.
                if (!(region.m_regionType == s_swim) || region.m_object == m_swimPolyline)
                    continue;
                PolyLine* other = AIUtils::getPolyLine(region.m_object);
                if (other && other->isPointInside(above))
                    return; // more water above: not at the surface
            }
        }
    // Also reached without a regions manager or a region list for this depth, which counts as
    // nothing above.
    m_swimAtSurface = 1;
}

Vec2d GroundAIControllerComponent::swimGetFloatForce() const {
    PolyLine* poly = AIUtils::getPolyLine(m_swimPolyline);
    if (!poly || !m_actor || !m_physComponent || m_swimEdgeIndex >= AIUtils::getEdgeCount(poly))
        return Vec2d(0.f, 0.f);
    const Vec2d g = gravityDir();
    const PolyLineEdge& edge = poly->getEdgeAt(m_swimEdgeIndex);
    // The resting point lies 0.1 along gravity from the surface, so the actor settles slightly
    // under it.
    const Vec2d target = edge.getPos() + edge.getVector() * m_swimSurfaceRelPos + g * 0.1f;
    // A spring of 20 per unit toward the resting point, with a damping of 5 on the speed along
    // gravity only, so sideways swimming is not braked here. At rest and 0.5 below that point the
    // pull is 10 upward.
    Vec2d f = (target - m_actor->get2DPos()) * 20.f - g * (g.dot(m_physComponent->getSpeed()) * 5.f);
    // The material's share is added along gravity on the side the force already points to: the
    // pull of 10 upward becomes 12 with a resistance of 2. A zero force counts as upward, which
    // also avoids normalizing a zero vector.
    const f32 sign = (f.sqrnorm() > 0.f && f.normalized().dot(g) > 0.f) ? 1.f : -1.f;
    f = f + g * (m_swimMaterialFactor * sign);
    return f;
}

Vec2d GroundAIControllerComponent::swimGetSwimForce(f32 dt, const Vec2d& dir, f32 len) {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl || !m_physComponent)
        return Vec2d(0.f, 0.f);
    Vec2d wanted(0.f, 0.f);
    if (len != 0.f && (dir.x != 0.f || dir.y != 0.f))
        wanted = dir * (len * tpl->m_swimMaxSpeed * m_moveTargetMultiplier);
    // m_swimSpeed moves toward the wanted speed by at most acceleration * dt, and lands on it
    // exactly when it is within reach. From 3 toward 4 with an acceleration of 10 and a dt of
    // 0.02, it becomes 3.2.
    const Vec2d step = wanted - m_swimSpeed;
    const f32 maxStep = tpl->m_swimAcceleration * dt;
    const f32 stepLen = step.norm();
    m_swimSpeed = (stepLen > maxStep && stepLen > 0.f) ? m_swimSpeed + step * (maxStep / stepLen) : wanted;
    // The force follows the gap between the smoothed speed and the real one. The gap is capped at
    // the maximum swim speed, so a large knock does not produce an unbounded answer.
    Vec2d d = m_swimSpeed - m_physComponent->getSpeed();
    const f32 dLen = d.norm();
    if (dLen > tpl->m_swimMaxSpeed && dLen > 0.f)
        d = d * (tpl->m_swimMaxSpeed / dLen);
    const f32 frame = FrameClock::main().getFrameTime();
    if (!(frame > 0.f))
        return Vec2d(0.f, 0.f); // a paused frame: no force, the speed kept
    // Dividing by the frame time gives the force that closes the gap in one frame for a unit mass:
    // a gap of 0.2 in 0.02 gives 10.
    return d * (1.f / frame);
}

void GroundAIControllerComponent::resetSwimTargetRotation() {
    if (!m_actor)
        return;
    const Vec2d g = gravityDir();
    const Vec2d side(-g.y, g.x);
    // Angle of the sideways direction, signed by its y since acos gives only 0 to Pi; the clamp
    // keeps rounding from pushing the cosine out of range.
    f32 base = std::acos(clampf(side.x, -1.f, 1.f));
    if (side.y < 0.f)
        base = -base;
    // A flipped actor's heading is its angle plus Pi, the same convention as in
    // swimUpdateRotation.
    const f32 a = wrapAngle(m_actor->getAngle() + (m_actor->isFlipped() ? Pi : 0.f));
    // Without input the swimmer levels out, and the different limits let it stay on the side it
    // leans to. With gravity down, a flipped actor at angle 0 has a heading of Pi, over its limit,
    // so the target is Pi, which is its present pose. An unflipped one at 0 keeps a target of 0.
    if (!m_actor->isFlipped())
        m_swimTargetRotation = std::fabs(a) >= 0.75f * Pi ? base + Pi : base;
    else
        m_swimTargetRotation = std::fabs(a) > 0.25f * Pi ? base + Pi : base;
    m_swimTargetRotation = wrapAngle(m_swimTargetRotation);
}

void GroundAIControllerComponent::swimUpdateRotation(f32 dt) {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl || !m_actor)
        return;
    const bool flipped = m_actor->isFlipped() != 0;
    f32 a = m_actor->getAngle() + (flipped ? Pi : 0.f);
    // The wrap picks the shorter way round: from -3 to 3 the raw difference is 6, and the turn
    // made is about -0.283.
    const f32 delta = wrapAngle(m_swimTargetRotation - a);
    // A damped spring: stiffness pulls toward the target and damping takes from the turning speed.
    // That speed is updated first and then used for the angle, and it carries over between frames.
    m_swimAngularSpeed += (delta * tpl->m_swimRotationStiffness - m_swimAngularSpeed * tpl->m_swimRotationDamping) * dt;
    a = wrapAngle(a + m_swimAngularSpeed * dt);
    // Takes back the half turn added above, so that the actor gets its own angle and not the
    // heading.
    if (flipped)
        a -= Pi;
    m_actor->updateComponentPosAngle(m_actor->getPos(), a, nullptr);
}

void GroundAIControllerComponent::updateMoveSwim(f32 dt) {
    PolyLine* poly = AIUtils::getPolyLine(m_swimPolyline);
    if (!poly || !m_physComponent)
        return;
    Vec2d dir = m_moveInput;
    f32 len = dir.norm();
    // Sets the multiplier that swimGetSwimForce reads below.
    updateMoveTargetMultiplier(dt, len != 0.f);
    // Has to come before swimGetFloatForce, which needs the material factor found here.
    swimingUpdateAirFriction();
    swimingUpdatePolyData();
    Vec2d floatForce(0.f, 0.f);
    const Vec2d g = gravityDir();
    if (m_swimFloat) {
        floatForce = swimGetFloatForce();
        const Vec2d side(-g.y, g.x);
        const f32 across = side.dot(dir);
        // While floating, any sideways part of the input makes the swimmer follow the surface
        // edge, in the edge direction that agrees with the input. The length of the input is kept,
        // so a diagonal input is not weakened by the turn.
        if (across != 0.f && m_swimEdgeIndex < AIUtils::getEdgeCount(poly)) {
            Vec2d edgeDir = poly->getEdgeAt(m_swimEdgeIndex).getDirection();
            if (edgeDir.dot(side) * across < 0.f)
                edgeDir = edgeDir * -1.f;
            dir = edgeDir * len;
        } else if (g.dot(dir) < 0.f) {
            len = 0.f; // no swimming up through the surface
            dir = Vec2d(0.f, 0.f);
        }
    }
    const Vec2d swimForce = swimGetSwimForce(dt, dir, len);
    if (dir.x != 0.f || dir.y != 0.f) {
        const Vec2d n = dir.normalized();
        // acos gives the angle without its sign, and the sign of y restores it: a direction of (0,
        // -1) gives -Pi / 2.
        f32 angle = std::acos(clampf(n.x, -1.f, 1.f));
        setSwimTargetRotation(n.y > 0.f ? angle : -angle);
    } else {
        resetSwimTargetRotation();
    }
    addForce(swimForce);
    if (floatForce.x != 0.f || floatForce.y != 0.f)
        addForce(floatForce);
    // Comes last, since it turns toward the target chosen just above.
    swimUpdateRotation(dt);
}

void GroundAIControllerComponent::setSwimingPolylineData(ObjectRef polyline, u32 edgeIndex, f32 surfaceRelPos,
                                                         int floatAtSurface) {
    // An invalid polyline asks for ground mode from any mode, even from a jump to a target. A
    // valid one asks for swim only when not swimming yet; otherwise just the data below is
    // refreshed. The switch itself waits for the next Update.
    if (!polyline.isValid())
        m_requestedNavMode = NavMode_Ground;
    else if (m_navMode != NavMode_Swim)
        m_requestedNavMode = NavMode_Swim;
    m_swimPolyline = polyline;
    m_swimEdgeIndex = edgeIndex;
    m_swimSurfaceRelPos = surfaceRelPos;
    m_swimFloat = floatAtSurface;
}

// --- jumps to a target ---------------------------------------------------------------

void GroundAIControllerComponent::jumpToTarget(const Vec3d& target) {
    // During a jump only the target moves. Start, elapsed time and duration stay, so the rest of
    // the curve bends toward the new place and still ends on time.
    if (m_navMode == NavMode_JumpToTarget) {
        m_jumpTarget = target;
        return;
    }
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl || !m_actor)
        return;
    m_jumpLastPos = m_actor->get2DPos();
    m_jumpStart = m_actor->getPos();
    m_jumpTarget = target;
    m_jumpTime = 0.f;
    // The distance includes depth. At a speed of 4, a distance of 6 takes 1.5 seconds, unless the
    // minimum time is longer.
    const f32 distance = (target - m_jumpStart).norm();
    const f32 byspeed = tpl->m_jumpToTargetSpeed > 0.f ? distance / tpl->m_jumpToTargetSpeed : 0.f;
    m_jumpDuration = byspeed > tpl->m_jumpToTargetMinTime ? byspeed : tpl->m_jumpToTargetMinTime;
    if (m_jumpDuration < 0.f)
        m_jumpDuration = 0.f;
    m_requestedNavMode = NavMode_JumpToTarget;
}

void GroundAIControllerComponent::resetJumpToTarget() {
    // Acts only once the jump is running; one still waiting as a request is left in place.
    if (m_navMode == NavMode_JumpToTarget)
        m_requestedNavMode = NavMode_Ground;
}

void GroundAIControllerComponent::updateControlledJump(f32 dt) {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    if (!tpl || !m_actor)
        return;
    // The exact comparison works because the line that advances the time stores the duration
    // itself at the end. The mode therefore changes one update after the end was reached, and the
    // rest of this call still places the actor with u = 1.
    if (m_jumpTime == m_jumpDuration) {
        m_requestedNavMode = NavMode_Ground;
        setNavMode();
    }
    m_jumpTime = m_jumpTime + dt < m_jumpDuration ? m_jumpTime + dt : m_jumpDuration;
    // A duration of zero counts as finished, which avoids the division and puts the actor on the
    // target.
    const f32 u = m_jumpDuration > 0.f ? m_jumpTime / m_jumpDuration : 1.f;
    const Vec3d delta = m_jumpTarget - m_jumpStart;
    // Inner control points of a cubic Bezier curve, at shares of the way from start to target.
    // Only their x and z are used; the heights come from the template's offsets.
    const Vec3d p1 = m_jumpStart + delta * tpl->m_jumpToTargetCurveStart;
    const Vec3d p2 = m_jumpStart + delta * tpl->m_jumpToTargetCurveEnd;
    // The four weights sum to 1. At u = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so with both ends at
    // height 0 and both height offsets at 4 the curve passes at height 3.
    const f32 a = (1.f - u) * (1.f - u) * (1.f - u);
    const f32 b = 3.f * u * (1.f - u) * (1.f - u);
    const f32 c = 3.f * u * u * (1.f - u);
    const f32 d = u * u * u;
    Vec3d pos;
    pos.x = a * m_jumpStart.x + b * p1.x + c * p2.x + d * m_jumpTarget.x;
    pos.z = a * m_jumpStart.z + b * p1.z + c * p2.z + d * m_jumpTarget.z;
    pos.y = a * m_jumpStart.y + b * (m_jumpStart.y + tpl->m_jumpToTargetHeightStart) +
            c * (m_jumpTarget.y + tpl->m_jumpToTargetHeightEnd) + d * m_jumpTarget.y;
    m_actor->setPos(pos);
    // The speed is made to match the step along the curve: 0.1 in a frame of 0.02 gives 5. A
    // paused frame keeps the last speed and avoids a division by zero.
    const f32 frame = FrameClock::main().getFrameTime();
    if (m_physComponent && !(m_jumpDuration > 0.f))
        m_physComponent->setSpeed(Vec2d(0.f, 0.f)); // a jump of no time lands without a speed
    else if (m_physComponent && frame > 0.f)
        m_physComponent->setSpeed((pos.truncateTo2D() - m_jumpLastPos) * (1.f / frame));
    m_jumpLastPos = pos.truncateTo2D();
}

// --- modes and avoidance -------------------------------------------------------------

void GroundAIControllerComponent::setNavMode() {
    const int request = m_requestedNavMode;
    // Cleared before the test, so a request for the current mode is used up as well and does not
    // reset that mode's state.
    m_requestedNavMode = NavMode_None;
    if (request == NavMode_None || request == m_navMode)
        return;
    StickToPolylinePhysComponent* mover = getMover();
    // The old mode is undone before the new one is set up: otherwise a swimmer would keep zero
    // gravity and could not stick to edges after leaving the water.
    if (m_navMode == NavMode_Swim && mover) {
        mover->setGravityMultiplier(1.f);
        mover->setAirFrictionMultiplier(0.f);
        mover->setStickDisabled(0);
        mover->setInWater(0);
        if (m_jumpRequested)
            performJump(); // out of the water at once
    }
    // Gives the disabled state back to m_disablePhysics instead of simply enabling physics, so a
    // wish to keep it off outlives the jump.
    if (m_navMode == NavMode_JumpToTarget && m_physComponent)
        m_physComponent->setDisabled(m_disablePhysics);
    m_navMode = request;
    if (m_navMode == NavMode_Swim && mover) {
        mover->setGravityMultiplier(0.f);
        mover->setStickDisabled(1);
        mover->setInWater(1);
        mover->unstick(0);
        // Smoothing starts from the present speed, so entering the water causes no jolt from an
        // old value.
        m_swimSpeed = mover->getSpeed();
    }
    if (m_navMode == NavMode_JumpToTarget && m_physComponent) {
        // Drops the speed from before, since the curve sets the position from here on.
        m_physComponent->setSpeed(Vec2d(0.f, 0.f));
        m_physComponent->setDisabled(1);
    }
}

void GroundAIControllerComponent::checkAvoidance() {
    const GroundAIControllerComponent_Template* tpl = getTemplate();
    PhysWorld* world = PhysWorld::instance();
    if (!tpl || !m_actor || !m_physComponent || !m_phantomComponent || !world)
        return;
    const Vec2d speed = m_physComponent->getSpeed();
    const bool hasInput = m_moveInput.x != 0.f || m_moveInput.y != 0.f;
    // Without input or speed there is no direction to test, and the last answer stands. This also
    // keeps normalized() below away from a zero vector.
    if (!hasInput || !(std::fabs(speed.x) > 1e-5f || std::fabs(speed.y) > 1e-5f))
        return;
    PhysPhantom* phantom = m_phantomComponent->getPhantom();
    if (!phantom || !phantom->getShape())
        return;
    PhysContactsContainer contacts;
    world->collidePhantoms(phantom->getPos(), phantom->getPos(), phantom->getAngle(), phantom->getShape(),
                           m_actor->getDepth(), ECollisionFilter(4), contacts);
    const Vec2d d = speed.normalized();
    const f32 own = d.dot(m_actor->get2DPos());
    int avoid = 0;
    for (u32 i = 0; i < contacts.size() && !avoid; ++i) {
        Actor* other = AIUtils::getActor(contacts[i].m_owner);
        if (!other || other == m_actor)
            continue;
        // Positions are compared along the direction of travel. With the actor at 10 and a
        // distance of 2, others from 10 to 12 count, while 9 is behind and 13 is too far ahead.
        const f32 at = d.dot(other->get2DPos());
        if (at < own || at - own > tpl->m_avoidanceDistance)
            continue;
        EventQueryPhysicsData query;
        // A speed of zero is set first, so an actor that does not answer the query is treated as
        // standing still and skipped.
        query.setSpeed(Vec2d(0.f, 0.f));
        other->onEvent(&query);
        const Vec2d otherSpeed = query.getSpeed();
        if (otherSpeed.sqrnorm() < 1e-10f)
            continue;
        // Only actors moving the same general way lead to slowing down; oncoming ones do not.
        if (otherSpeed.dot(d) > 0.f)
            avoid = 1;
    }
    // The factor is drawn only when avoidance begins, so the speed stays even while it lasts
    // instead of changing at each check.
    if (avoid != m_avoiding) {
        m_avoiding = avoid;
        if (avoid)
            m_avoidanceSpeedFactor =
                tpl->m_avoidanceSpeedMin +
                Seeder::getSharedSeeder().GetFloat() * (tpl->m_avoidanceSpeedMax - tpl->m_avoidanceSpeedMin);
    }
}

} // namespace ZOK
