/*
 * Advances a travelled distance each frame, turns it into an edge and a parameter t on the curve,
 * and writes the actor's position directly. onActivate resets the distance and disables the
 * physics so the two do not both move the actor; onDeactivate must run to enable it again. The
 * last step sets a speed instead of a position, then reports the end to the behaviour.
 */
#include "game/ai/Bor_AIFollowBezierCurveAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/sequence/BezierCurveComponent.h"

namespace ZOK {

void Bor_AIFollowBezierCurveAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
}

AIAction* Bor_AIFollowBezierCurveAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIFollowBezierCurveAction();
}

void Bor_AIFollowBezierCurveAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_phys = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
    m_curve = m_actor ? m_actor->GetComponent<BezierCurveComponent>() : nullptr;
}

void Bor_AIFollowBezierCurveAction::onActivate() {
    AIAction::onActivate();
    m_curSpeed = m_phys ? m_phys->getSpeed().norm() : 0.f;
    m_distance = 0.f;
    if (m_phys)
        m_phys->setDisabled(1);
}

void Bor_AIFollowBezierCurveAction::onDeactivate() {
    AIAction::onDeactivate();
    if (m_phys)
        m_phys->setDisabled(0);
}

void Bor_AIFollowBezierCurveAction::update(f32 dt) {
    AIAction::update(dt);
    const Bor_AIFollowBezierCurveAction_Template* tpl = DynamicCast<Bor_AIFollowBezierCurveAction_Template>(m_template);
    const f32 length = m_curve ? m_curve->getLength() : 0.f;
    // A positive length implies m_curve is not null, which makes the getCurve call after it valid.
    // Writing the test as !(length > 0) also rejects a NaN length.
    if (!tpl || !m_actor || !(length > 0.f) || m_curve->getCurve().getEdgeCount() == 0) {
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
        return;
    }
    // The blend is per frame and ignores dt: from 0 toward 1 the speed goes 0.1, 0.19, 0.271.
    m_curSpeed = AIUtils::vandelSmooth(m_curSpeed, tpl->m_speed, SpeedBlend);
    const f32 next = m_distance + m_curSpeed * dt;
    m_distance = next < length ? next : length;
    const BezierCurve& curve = m_curve->getCurve();
    u32 edge = curve.getEdgeIndexAtDistance(m_distance);
    // Keeps the index on the last edge when the lookup runs past the end; the edge count is at
    // least 1 here, so the subtraction cannot wrap.
    if (edge >= curve.getEdgeCount())
        edge = curve.getEdgeCount() - 1;
    f32 t = curve.getTAtDistance(m_distance, edge);
    // A negative t is taken as the end of the edge.
    if (t < 0.f)
        t = 1.f;
    if (m_distance < length) {
        m_actor->setPos(m_curve->actorTransform(curve.getPosAtT(t, edge), 1));
        return;
    }
    const Vec3d tangent = m_curve->actorTransform(curve.getTanAtT(t, edge), 0);
    Vec2d dir = tangent.truncateTo2D();
    // A zero tangent cannot be normalised, so it gives a zero direction and the actor leaves with
    // no speed.
    dir = dir.sqrnorm() > 0.f ? dir.normalized() : Vec2d(0.f, 0.f);
    if (m_phys) {
        m_phys->setSpeed(dir * m_curSpeed);
        m_phys->setForce(Vec2d(0.f, 0.f));
    }
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
