/*
 * Jumps with one force against gravity at activation, then steers with a sideways force until the
 * mover holds an edge, which finishes the action. The steering strength comes from airForce, by
 * the speed across gravity, and its side from the actor's look direction. Both forces are added to
 * what the mover already carries.
 */
#include "gameplay/ai/AIJumpAction.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIJumpAngleAction.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void AIJumpAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_jumpForce);
    serializer->Serialize(nullptr, m_airControlMinSpeed);
    serializer->Serialize(nullptr, m_airControlMaxSpeed);
    serializer->Serialize(nullptr, m_airForceAtMaxSpeed);
    serializer->Serialize(nullptr, m_airForce);
}

AIAction* AIJumpAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIJumpAction(); }

f32 AIJumpAction::airForce(const AIJumpAction_Template& tpl, f32 speed, bool withLook) {
    // Moving against the look takes the full m_airForce at any speed, so turning back in the air
    // is not limited by the speed range.
    if (!withLook)
        return tpl.m_airForce;
    if (speed > tpl.m_airControlMaxSpeed)
        return tpl.m_airForceAtMaxSpeed;
    if (speed < tpl.m_airControlMinSpeed)
        return tpl.m_airForce;
    const f32 range = tpl.m_airControlMaxSpeed - tpl.m_airControlMinSpeed;
    // A range of no width: the speed is on both ends, the reduced force.
    if (range <= 0.f)
        return tpl.m_airForceAtMaxSpeed;
    // Linear between the limits: with speeds 2 to 6 and forces 100 down to 20, a speed of 4 gives
    // 20 + (1 - 0.5) * 80 = 60.
    return tpl.m_airForceAtMaxSpeed +
           (1.f - (speed - tpl.m_airControlMinSpeed) / range) * (tpl.m_airForce - tpl.m_airForceAtMaxSpeed);
}

void AIJumpAction::onActivate() {
    AIAction::onActivate();
    // The counter belongs to the angle jump and counts these jumps too.
    ++AIJumpAngleAction::s_activations;
    m_firstFrame = 1;
    const AIJumpAction_Template* tpl = DynamicCast<AIJumpAction_Template>(m_template);
    if (!tpl || !m_physComponent)
        return;
    const Vec2d down = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    m_physComponent->setForce(m_physComponent->getForce() - down * tpl->m_jumpForce);
}

void AIJumpAction::update(f32) {
    // The first update skips the edge test, as the mover may still hold the edge it jumps from and
    // the jump would finish at once.
    if (m_firstFrame) {
        m_firstFrame = 0;
        return;
    }
    if (m_physComponent && m_physComponent->getStickedEdge()) {
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
        return;
    }
    const AIJumpAction_Template* tpl = DynamicCast<AIJumpAction_Template>(m_template);
    if (!tpl || !m_physComponent || !m_actor)
        return;
    // Two zero limits switch the steering off even when an air force is set.
    if ((tpl->m_airControlMinSpeed == 0.f && tpl->m_airControlMaxSpeed == 0.f) || !(tpl->m_airForce > 0.f))
        return;
    const Vec2d g = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    // Gravity's direction turned a quarter: (0, -1) gives (1, 0), so the steering stays sideways
    // under any gravity.
    const Vec2d ref(-g.y, g.x);
    const Vec2d look = AIUtils::getLookDir(m_actor);
    const Vec2d speed = m_physComponent->getSpeed();
    // A zero on either side counts as agreeing, so a jump straight up is with the look.
    const bool withLook = (look.x >= 0.f && speed.x >= 0.f) || (look.x <= 0.f && speed.x <= 0.f);
    const f32 magnitude = airForce(*tpl, std::fabs(ref.dot(speed)), withLook);
    Vec2d force = ref * magnitude;
    // ref keeps one side whatever the actor faces; the force is turned to the side it looks.
    if (look.dot(ref) < 0.f)
        force = force * -1.f;
    m_physComponent->setForce(m_physComponent->getForce() + force);
}

} // namespace ZOK
