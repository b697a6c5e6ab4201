/*
 * Moves the actor itself along a curve that is rebuilt at every update from the recorded start and
 * the target's current position. Activation disables the mover and records the start; each update
 * advances the clock, places the actor and derives the mover's speed from the distance covered;
 * deactivation enables the mover again.
 */
#include "gameplay/ai/AIJumpToTargetAction.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void AIJumpToTargetAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_midHeight);
    serializer->Serialize(nullptr, m_targetHeight);
}

AIAction* AIJumpToTargetAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) AIJumpToTargetAction();
}

// Answers shared defaults (duration 1, heights 2 and 1) when the template is missing or of another
// class, so callers need no null check.
const AIJumpToTargetAction_Template& AIJumpToTargetAction::jumpTemplate() const {
    static const AIJumpToTargetAction_Template s_defaults;
    const AIJumpToTargetAction_Template* tpl = DynamicCast<AIJumpToTargetAction_Template>(m_template);
    return tpl ? *tpl : s_defaults;
}

void AIJumpToTargetAction::onActivate() {
    AIAction::onActivate();
    if (m_physComponent)
        m_physComponent->setDisabled(1);
    m_prevPos = m_actor ? m_actor->get2DPos() : Vec2d();
    m_startPos = m_actor ? m_actor->getPos() : Vec3d();
    m_time = 0.f;
    if (m_animatedComponent)
        m_animatedComponent->resetTree();
}

void AIJumpToTargetAction::onDeactivate() {
    AIAction::onDeactivate();
    // Finishing only notifies the behaviour, so the mover stays disabled until the action is
    // deactivated.
    if (m_physComponent)
        m_physComponent->setDisabled(0);
}

Vec3d AIJumpToTargetAction::getTargetPosition() const {
    const AIJumpToTargetAction_Template& tpl = jumpTemplate();
    const Actor* target = m_targetActor.isValid() ? m_targetActor.getActor() : nullptr;
    const Vec3d t = target ? target->getPos() : m_targetPos;
    const Vec3d s = m_startPos;
    const Vec3d m = (s + t) * 0.5f;
    const Vec3d up(0.f, 1.f, 0.f);
    const Vec3d p[4] = {s, m + up * tpl.m_midHeight, t + up * tpl.m_targetHeight, t};
    // A jump of no duration is over: the end of the arc.
    const f32 u = tpl.m_duration > 0.f ? m_time / tpl.m_duration : 1.f;
    // Repeated interpolation between the four control points. From (0,0) to (4,0) with heights 2
    // and 1 they are (0,0), (2,2), (4,1), (4,0); at u = 0.5 the q points are (1,1), (3,1.5),
    // (4,0.5), the r points (2,1.25), (3.5,1), and the result is (2.75,1.125).
    const Vec3d q0 = p[0] + (p[1] - p[0]) * u, q1 = p[1] + (p[2] - p[1]) * u, q2 = p[2] + (p[3] - p[2]) * u;
    const Vec3d r0 = q0 + (q1 - q0) * u, r1 = q1 + (q2 - q1) * u;
    return r0 + (r1 - r0) * u;
}

void AIJumpToTargetAction::update(f32 dt) {
    const AIJumpToTargetAction_Template& tpl = jumpTemplate();
    // The clamp keeps the fraction from passing 1, so a long frame can't carry the actor beyond
    // the target, and lets the finish test below meet the duration exactly.
    m_time = std::min(m_time + dt, tpl.m_duration);
    const Vec3d p = getTargetPosition();
    if (m_actor)
        m_actor->setPos(p);
    const f32 frameTime = Singletons::m_this.getFrameTime();
    // A frame of no time (the game paused) leaves the speed as it was.
    if (m_physComponent && dt > 0.f && frameTime > 0.f)
        m_physComponent->setSpeed((Vec2d(p.x, p.y) - m_prevPos) / frameTime);
    // Stored even when the speed was left alone, so the next difference covers one update only.
    m_prevPos = Vec2d(p.x, p.y);
    if (!(m_time < tpl.m_duration) && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
