/*
 * Flies the actor along an arc to a target that may move, with physics disabled for the flight.
 * setData supplies speed, heights and target, activation fixes the start and the flight time, and
 * each update recomputes the end point and places the actor on the arc.
 */
#include "gameplay/ai/AIBounceToLayerAction.h"

#include <algorithm>

#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIAction* AIBounceToLayerAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) AIBounceToLayerAction();
}

void AIBounceToLayerAction::setData(f32 speed, f32 midHeight, f32 targetHeight, ObjectRef target, const Vec2d& offset) {
    m_speed = speed;
    m_midHeight = midHeight;
    m_targetHeight = targetHeight;
    m_targetActor = ActorRef(target);
    m_offset = offset;
    // The clock is reset here and not in onActivate, so each new flight needs setData before it is
    // activated.
    m_time = 0.f;
}

Vec3d AIBounceToLayerAction::computeTargetPos() const {
    const Actor* target = m_targetActor.isValid() ? m_targetActor.getActor() : nullptr;
    // Without a target actor the last end point stands, so the arc keeps its shape.
    if (!target)
        return m_targetPos;
    const Vec2d xy = target->get2DPos() + m_offset;
    const f32 z = (m_actor ? m_actor->getLocalInitialZ() : 0.f) + AIUtils::getSceneZFromPickable(target);
    return Vec3d(xy, z);
}

Vec3d AIBounceToLayerAction::arcAt(f32 u) const {
    const Vec3d& s = m_startPos;
    const Vec3d& t = m_targetPos;
    // Heights lift the inner control points, not the curve itself. With level ends, m_midHeight 4
    // and m_targetHeight 2, the arc at u 0.5 is 3/8 * 4 + 3/8 * 2 = 2.25 up.
    const Vec3d p1 = (s + t) * 0.5f + Vec3d::Up * m_midHeight;
    const Vec3d p2 = t + Vec3d::Up * m_targetHeight;
    const f32 v = 1.f - u;
    return s * (v * v * v) + p1 * (3.f * u * v * v) + p2 * (3.f * u * u * v) + t * (u * u * u);
}

void AIBounceToLayerAction::onActivate() {
    AIAction::onActivate();
    m_startPos = m_actor ? m_actor->getPos() : Vec3d();
    m_prevPos = m_startPos.truncateTo2D();
    if (m_physComponent) {
        m_physComponent->setDisabled(1, 1, 1);
        m_gravityMagnitude = m_physComponent->getCurrentGravity().norm();
    }
    m_targetPos = computeTargetPos();
    // No speed, or a target where the flight starts: a flight of no time.
    const f32 length = (m_targetPos - m_startPos).norm();
    // Fixed for the whole flight: a distance of 10 at speed 5 takes 2 seconds, even if the target
    // then moves away.
    m_duration = m_speed > 0.f ? length / m_speed : 0.f;
}

void AIBounceToLayerAction::onDeactivate() {
    AIAction::onDeactivate();
    if (m_physComponent)
        m_physComponent->setDisabled(0);
}

void AIBounceToLayerAction::update(f32 dt) {
    AIAction::update(dt);
    // A timed flight reports its end one update after reaching the target. The test for time above
    // 0 lets a flight of no time still be placed below.
    if (m_time >= m_duration && m_time > 0.f) {
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
        return;
    }
    // A target actor that was named and is gone ends the behaviour.
    if (m_targetActor.isValid() && !m_targetActor.getActor()) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    m_time += dt;
    m_targetPos = computeTargetPos();
    const f32 u = m_duration > 0.f ? std::clamp(m_time / m_duration, 0.f, 1.f) : 1.f;
    const Vec3d p = arcAt(u);
    if (m_actor)
        m_actor->setPos(p);
    // Speed comes from the distance covered in this update; a dt of 0 would divide by zero.
    if (m_physComponent && dt > 0.f)
        m_physComponent->setSpeed((p.truncateTo2D() - m_prevPos) / dt);
    m_prevPos = p.truncateTo2D();
    // A flight of no time ends in the same update that puts the actor on the target.
    if (m_duration <= 0.f && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
