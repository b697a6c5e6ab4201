/*
 * Drives a blown-away creature by turning elapsed time into a push direction, adding the matching
 * force to its physics component, then setting a sine angle and testing for lack of movement. The
 * starting direction is captured from the speed at activation. Without a physics component the
 * push is left out, but the angle and both timers still run. Either ending just notifies the
 * behaviour; the rest of update carries on.
 */
#include "game/ai/Bor_AIBlowOffAction.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

Bor_AIBlowOffAction_Template::Bor_AIBlowOffAction_Template()
    : m_pushForce(5.f), m_speedDamping(10.f), m_dirWobbleFrequency(1.f), m_dirWobbleAmplitude(0.f),
      m_angleWobbleFrequency(1.f), m_angleWobbleAmplitude(0.f), m_initialDirTime(1.f), m_blendToUpTime(1.f),
      m_upTime(1.f), m_stuckTime(1.f), m_stuckDistance(0.00001f) {
    m_animName = StringID(DefaultAnim);
}

void Bor_AIBlowOffAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    // The values are read without names, so this order is the data layout and has to stay in step
    // with it.
    serializer->Serialize(nullptr, m_pushForce);
    serializer->Serialize(nullptr, m_speedDamping);
    serializer->Serialize(nullptr, m_dirWobbleFrequency);
    serializer->Serialize(nullptr, m_dirWobbleAmplitude);
    serializer->Serialize(nullptr, m_angleWobbleFrequency);
    serializer->Serialize(nullptr, m_angleWobbleAmplitude);
    serializer->Serialize(nullptr, m_initialDirTime);
    serializer->Serialize(nullptr, m_blendToUpTime);
    serializer->Serialize(nullptr, m_upTime);
    serializer->Serialize(nullptr, m_stuckTime);
    serializer->Serialize(nullptr, m_stuckDistance);
}

AIAction* Bor_AIBlowOffAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIBlowOffAction();
}

void Bor_AIBlowOffAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_phys = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
}

void Bor_AIBlowOffAction::onActivate() {
    AIAction::onActivate();
    const Vec2d speed = m_phys ? m_phys->getSpeed() : Vec2d(0.f, 0.f);
    // A creature at rest has nothing to normalise and gets (0, 0): it is not pushed during the
    // initial time, then feels an upward push growing through the blend.
    m_initialDir = speed.sqrnorm() > 1e-10f ? speed.normalized() : Vec2d(0.f, 0.f);
}

Vec2d Bor_AIBlowOffAction::pushDirection(const Bor_AIBlowOffAction_Template& tpl, const Vec2d& initialDir, f32 time) {
    const Vec2d up(0.f, 1.f);
    if (time < tpl.m_initialDirTime)
        return initialDir;
    // The blend is linear and not made unit again. With both times at 1, an initial (1, 0) at time
    // 1.5 gives (0.5, 0.5), a push of about 0.71 strength. A blend time of 0 fails this test, so
    // the division is not reached.
    if (time < tpl.m_initialDirTime + tpl.m_blendToUpTime)
        return initialDir + (up - initialDir) * ((time - tpl.m_initialDirTime) / tpl.m_blendToUpTime);
    return up;
}

void Bor_AIBlowOffAction::update(f32 dt) {
    AIAction::update(dt);
    const Bor_AIBlowOffAction_Template* tpl = DynamicCast<Bor_AIBlowOffAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    m_time += dt;
    const Vec2d d = pushDirection(*tpl, m_initialDir, m_time);
    if (m_time > tpl->m_initialDirTime + tpl->m_blendToUpTime + tpl->m_upTime && m_aiBehavior)
        m_aiBehavior->onActionFinished();
    if (m_phys) {
        const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravity() : Vec2d(0.f, 0.f);
        // Added to the force already gathered, not replacing it. With the defaults, push and
        // damping cancel at a speed of 5 / 10 = 0.5 along the push.
        m_phys->setForce(m_phys->getForce() + d * tpl->m_pushForce - m_phys->getSpeed() * tpl->m_speedDamping -
                         gravity);
    }
    // Replaces the actor's angle outright. The frequency is in turns per unit of time: at 1, the
    // peak comes at 0.25; an amplitude of 0 holds the angle at 0.
    m_actor->setAngle(std::sin(2.f * MTH_PI * m_time * tpl->m_angleWobbleFrequency) *
                      tpl->m_angleWobbleAmplitude.ToRadians());
    const Vec2d pos = m_actor->get2DPos();
    // The distance is measured from the previous update, not from where the timer started, so one
    // larger step on either axis restarts the count.
    if (std::fabs(pos.x - m_lastPos.x) <= tpl->m_stuckDistance &&
        std::fabs(pos.y - m_lastPos.y) <= tpl->m_stuckDistance) {
        m_stuckTimer += dt;
        if (m_stuckTimer > tpl->m_stuckTime && m_aiBehavior)
            m_aiBehavior->onActionFinished();
    } else {
        m_stuckTimer = 0.f;
    }
    m_lastPos = pos;
}

} // namespace ZOK
