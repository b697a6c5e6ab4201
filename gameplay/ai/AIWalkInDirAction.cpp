/*
 * Turns template numbers into a push on the actor's physics component. Loading draws this walker's
 * own force and speed limit, which are zero until then; activation resets the timers; update then
 * checks the walk time, then the ground contact, and only then adds force. The ramp timer links
 * the frames: it grows while the actor is on an edge and drops to zero when it is not.
 */
#include "gameplay/ai/AIWalkInDirAction.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

u32 AIWalkInDirAction::s_activations = 0;

AIWalkInDirAction_Template::AIWalkInDirAction_Template()
    : m_walkForce(500.f), m_walkForceRandom(0.1f), m_maxSpeed(5.43f), m_maxSpeedRandom(0.1f),
      m_minSlopeAngle(0.7853982f), m_maxSlopeAngle(1.1693705f), m_efficiencyAtMinSlope(1.f),
      m_efficiencyAtMaxSlope(0.f), m_rampStart(0.f), m_rampEnd(1.f), m_rampTime(0.5f), m_animSpeedReference(0.f),
      m_minWalkTime(-1.f), m_maxWalkTime(-1.f), m_flipActor(0), m_useSlopeEfficiency(1) {
    m_animName = StringID("Walk");
}

void AIWalkInDirAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Reading and writing share this one sequence, so moving a call shifts the values after it
    // into the wrong fields.
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_walkForce);
    serializer->Serialize(nullptr, m_walkForceRandom);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_maxSpeedRandom);
    serializer->Serialize(nullptr, m_minSlopeAngle);
    serializer->Serialize(nullptr, m_maxSlopeAngle);
    serializer->Serialize(nullptr, m_efficiencyAtMinSlope);
    serializer->Serialize(nullptr, m_efficiencyAtMaxSlope);
    serializer->Serialize(nullptr, m_rampStart);
    serializer->Serialize(nullptr, m_rampEnd);
    serializer->Serialize(nullptr, m_rampTime);
    serializer->Serialize(nullptr, m_animSpeedReference);
    serializer->Serialize(nullptr, m_minWalkTime);
    serializer->Serialize(nullptr, m_maxWalkTime);
    serializer->Serialize(nullptr, m_flipActor);
    serializer->Serialize(nullptr, m_useSlopeEfficiency);
}

AIAction* AIWalkInDirAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIWalkInDirAction(); }

AIWalkInDirAction::AIWalkInDirAction()
    : m_rampTimer(0.f), m_moveMultiplier(1.f), m_walkLeft(0), m_walkForce(0.f), m_maxSpeed(0.f), m_walkDuration(-1.f),
      m_walkTime(0.f) {}

const AIWalkInDirAction_Template& AIWalkInDirAction::walkTemplate() const {
    static const AIWalkInDirAction_Template s_defaults;
    // A cast that gives null falls back to the static defaults, so callers use the reference
    // without a null test.
    const AIWalkInDirAction_Template* tpl = DynamicCast<AIWalkInDirAction_Template>(m_template);
    return tpl ? *tpl : s_defaults;
}

void AIWalkInDirAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    const AIWalkInDirAction_Template& tpl = walkTemplate();
    Seeder& seeder = Seeder::getSharedSeeder();
    // The spread is relative: 500 with a draw of -0.05 gives 475. Each load draws again.
    m_walkForce = tpl.m_walkForce * (1.f + seeder.GetFloat(-tpl.m_walkForceRandom, tpl.m_walkForceRandom));
    m_maxSpeed = tpl.m_maxSpeed * (1.f + seeder.GetFloat(-tpl.m_maxSpeedRandom, tpl.m_maxSpeedRandom));
}

void AIWalkInDirAction::onActivate() {
    AIAction::onActivate();
    ++s_activations;
    const AIWalkInDirAction_Template& tpl = walkTemplate();
    m_rampTimer = 0.f;
    // Drawn even when a bound is -1; update then ignores it. The direction is not reset here, so a
    // setWalkLeft made before activation holds.
    m_walkDuration = Seeder::getSharedSeeder().GetFloat(tpl.m_minWalkTime, tpl.m_maxWalkTime);
    m_walkTime = 0.f;
}

void AIWalkInDirAction::onDeactivate() {
    // update leaves its own rate on the component, and it would otherwise outlast the walk.
    if (m_animLightComponent)
        m_animLightComponent->setPlayRate(1.f);
}

void AIWalkInDirAction::update(f32 dt) {
    const AIWalkInDirAction_Template& tpl = walkTemplate();
    if (tpl.m_minWalkTime != -1.f && tpl.m_maxWalkTime != -1.f) {
        // Time in the air counts too, because this comes before the ground test.
        m_walkTime += dt;
        if (m_walkTime > m_walkDuration) {
            if (m_aiBehavior)
                m_aiBehavior->onActionFinished();
            return;
        }
    }
    // Off the ground no force is added, and the next landing starts the ramp afresh.
    if (!m_physComponent || !m_physComponent->getStickedEdge()) {
        m_rampTimer = 0.f;
        return;
    }
    // The clamp keeps the ramp fraction at or below 1. With a 0.5 s ramp from 0 to 1, a timer of
    // 0.25 gives a multiplier of 0.5; a zero ramp time skips the division and uses the end value.
    m_rampTimer = std::fmin(m_rampTimer + dt, tpl.m_rampTime);
    m_moveMultiplier = tpl.m_rampTime != 0.f
                           ? tpl.m_rampStart + (m_rampTimer / tpl.m_rampTime) * (tpl.m_rampEnd - tpl.m_rampStart)
                           : tpl.m_rampEnd;
    Vec2d force = m_physComponent->getGroundDir() * m_walkForce;
    if (m_walkLeft)
        force = force * -1.f;
    const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravity() : Vec2d(0.f, -1.f);
    const Vec2d gravityDir = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    const f32 efficiency = AIUtils::walkCalculateEfficiency(
        m_physComponent->getSpeed().norm(), m_maxSpeed, m_physComponent->getFrictionCoefficient(), gravity.norm(),
        gravityDir, m_actor ? m_actor->getAngle() : 0.f, tpl.m_minSlopeAngle, tpl.m_maxSlopeAngle,
        tpl.m_efficiencyAtMinSlope, tpl.m_efficiencyAtMaxSlope, tpl.m_useSlopeEfficiency);
    // Added to the force already set, so other contributions survive. A force of 500 with
    // multiplier 0.5, efficiency 1 and speed factor 1 adds 250.
    m_physComponent->setForce(m_physComponent->getForce() + force * (m_moveMultiplier * efficiency * m_speedFactor));
    if (m_animLightComponent) {
        // Gravity's direction turned a quarter turn: (0, -1) becomes (1, 0), so falling speed does
        // not count. A speed of 3 along it with a reference of 2 plays at 1.5, leftwards or
        // rightwards.
        const Vec2d ref(-gravityDir.y, gravityDir.x);
        const f32 rate = tpl.m_animSpeedReference != 0.f
                             ? std::fabs(ref.dot(m_physComponent->getSpeed())) / tpl.m_animSpeedReference
                             : 1.f;
        m_animLightComponent->setPlayRate(rate);
    }
    if (tpl.m_flipActor && m_actor)
        m_actor->setFlipped(m_walkLeft);
}

} // namespace ZOK
