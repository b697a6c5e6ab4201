/*
 * Moves an actor as a free particle under gravity, wind and the force gathered in m_force. Each
 * active Update refreshes the gravity, turns the forces into speed, moves by that speed, rotates
 * the actor against the gravity, and then hands position and angle to the actor and its other
 * components. The steps share m_speed and the current gravity, so their order matters. Friction,
 * wind limits and rotation rates come from the template, or from a shared default one.
 */
#include "gameplay/physics/ParticlePhysComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/physics/StickToPolylineMath.h"

namespace ZOK {

static_assert(ParticlePhysComponent::GetClassCRCStatic() == 0xA5396A8Fu, "class CRC of ParticlePhysComponent");
static_assert(ParticlePhysComponent_Template::GetClassCRCStatic() == 0xC53BC898u,
              "class CRC of ParticlePhysComponent_Template");

namespace {
// The template's values for a component made without one.
const ParticlePhysComponent_Template& defaults() {
    // Built on first use and constant from then on, so all components without a template can share
    // it.
    static const ParticlePhysComponent_Template tpl;
    return tpl;
}
} // namespace

// Never returns null: a missing template, or one of another class, falls back to the defaults.
// Callers use the result without a check.
const ParticlePhysComponent_Template* ParticlePhysComponent::getParticleTemplate() const {
    const ParticlePhysComponent_Template* tpl = DynamicCast<ParticlePhysComponent_Template>(m_template);
    return tpl ? tpl : &defaults();
}

void ParticlePhysComponent::Update(f32 dt) {
    if (isPaused() || !m_actor)
        return;
    Vec3d pos = m_actor->getPos();
    f32 angle = m_actor->getAngle();
    const Vec2d pos2d = pos.truncateTo2D();
    // Runs before the disabled test, so the stored gravity follows the actor's position even while
    // the simulation is off.
    updateCurrentGravity(pos2d);
    if (m_disabled) {
        // A disabled component still passes on the actor's present position and angle, so the
        // other components stay in step with it.
        applyPosAndAngle(pos, angle);
        return;
    }
    calculateSpeedFromForces(dt, pos2d);
    move(dt, pos, angle);
    rotate(dt, pos.truncateTo2D(), angle);
    // Position and angle are worked on as local copies and written back together, after both steps
    // are done.
    applyPosAndAngle(pos, angle);
    // Forces last for one step; whoever wants a lasting push must add it again before the next
    // Update.
    m_force = Vec2d(0.f, 0.f);
}

void ParticlePhysComponent::updateCurrentGravity(const Vec2d& pos) {
    const PhysWorld* world = PhysWorld::instance();
    m_currentGravity = world ? world->getGravity(pos, m_actor->getDepth()) : Vec2d(0.f, 0.f);
    // A vanishing gravity stays as it is rather than becoming (0, 0).
    const f32 sq = m_currentGravity.sqrnorm();
    // Lengths up to about 1e-5 are not normalised, which avoids dividing by almost nothing.
    m_currentGravityDir = sq > 1e-10f ? m_currentGravity / std::sqrt(sq) : m_currentGravity;
}

void ParticlePhysComponent::calculateSpeedFromForces(f32 dt, const Vec2d& pos) {
    Vec2d wind;
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
    if (const PhysWorld* world = PhysWorld::instance()) {
        PhysActorForcesContainer forces;
        world->getWindForces(pos, m_speed, m_actor->getDepth(), forces);
        // Wind from actors bound below this one is left out, so an actor is not blown about by its
        // own attachments.
        for (const PhysActorForce& f : forces)
            if (!m_actor->getBinding()->isDescendant(f.m_actor))
                wind += f.m_force;
    }
    wind *= m_windMultiplier;
    const ParticlePhysComponent_Template* tpl = getParticleTemplate();
    // The limit has to be applied before the wind joins m_force, so that it concerns the wind
    // alone and not the other forces.
    if (!stickmath::exactlyZero(wind) && m_windSpeedLimitation)
        PhysForceModifier::applySpeedLimitation(tpl->getWindLimitScale(), tpl->getWindSpeedLimit(),
                                                tpl->getWindBoostBound(), m_speed, wind);
    m_force += wind;
    m_totalForce = m_force + m_currentGravity * m_gravityMultiplier;
    // The force acts directly as an acceleration, with no mass involved. move then uses this new
    // speed in the same step.
    m_speed += m_totalForce * dt;
    // Friction takes a share of the speed in proportion to time: with dt 0.1 and friction 2 the
    // speed is multiplied by 0.8.
    m_speed *= 1.f - dt * tpl->m_airFriction;
}

// Only x and y change; the depth in pos.z is kept.
void ParticlePhysComponent::move(f32 dt, Vec3d& pos, f32) {
    pos.x += m_speed.x * dt;
    pos.y += m_speed.y * dt;
}

// Blends from the minimum to the maximum rate according to where the speed lies between the two
// speed bounds. Both rates are converted to radians, since rotate compares the step with an angle
// in radians.
f32 ParticlePhysComponent::getRotationRate(f32 speed) const {
    const ParticlePhysComponent_Template* tpl = getParticleTemplate();
    const f32 minRate = tpl->m_rotationMinRate.ToRadians();
    // Equal min and max speeds make an empty range: the min rate.
    return stickmath::lerp(minRate, tpl->m_rotationMaxRate.ToRadians(),
                           stickmath::rangeFraction(speed, tpl->m_rotationMinSpeed, tpl->m_rotationMaxSpeed));
}

void ParticlePhysComponent::rotate(f32 dt, const Vec2d&, f32& angle) {
    // Upright against the gravity: 0 under a downward one.
    f32 theta = stickmath::acosClamped(m_currentGravityDir.x);
    // acos alone cannot tell up from down, so y supplies the sign. Gravity (0, -1) gives theta =
    // -pi/2 and a target of 0; gravity (1, 0) gives a target of pi/2. With no gravity the target
    // is also 0.
    if (!(m_currentGravityDir.y > 0.f))
        theta = -theta;
    const f32 target = MTH_PI * 0.5f + theta;
    if (angle != target) {
        const f32 step = getRotationRate(stickmath::length(m_speed)) * dt;
        const f32 delta = getShortestAngleDelta(angle, target);
        // Snaps to the target when the rest is smaller than one step, so the actor does not swing
        // around it. At 2 radians per second and dt 0.1 the step is 0.2, so a rest of 0.15 is
        // closed at once.
        if (std::fabs(delta) < step)
            angle = target;
        else if (delta > 0.f)
            angle += step;
        else if (delta < 0.f)
            angle -= step;
    }
    angle = stickmath::wrap(angle);
}

void ParticlePhysComponent::applyPosAndAngle(const Vec3d& pos, f32 angle) {
    // The actor is updated first, so components told by the last call find its new position and
    // angle already set.
    m_actor->setPos(pos);
    m_actor->setAngle(angle);
    m_actor->updateComponentPosAngle(pos, angle, this);
}

// --- template ------------------------------------------------------------------

void ParticlePhysComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PhysComponent_Template::SerializeImpl(serializer, flags);
    // As these values carry no names, they must be read in the order in which they were written,
    // after those of the base class.
    serializer->Serialize(nullptr, m_airFriction);
    serializer->Serialize(nullptr, m_rotationMinSpeed);
    serializer->Serialize(nullptr, m_rotationMaxSpeed);
    serializer->Serialize(nullptr, m_rotationMinRate);
    serializer->Serialize(nullptr, m_rotationMaxRate);
}

ActorComponent* ParticlePhysComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ParticlePhysComponent();
}

} // namespace ZOK
