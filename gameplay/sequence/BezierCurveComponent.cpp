/*
 * Loads a Bezier curve, builds its edges and caches its length once the actor is loaded, then
 * grows the actor's box around the curve on every update. The length is a snapshot taken by init,
 * so a change made to the points through getCurve needs another init before getLength reflects it.
 */
#include "gameplay/sequence/BezierCurveComponent.h"

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/sequence/CurveComponent.h"

namespace ZOK {

void BezierCurveComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (u32(flags) & ESerializeFlag_DataOrEdit)
        m_curve.Serialize(serializer, flags);
}

void BezierCurveComponent::onActorLoaded(Pickable::HotReloadType) { init(); }

void BezierCurveComponent::init() {
    m_curve.buildEdges(SamplesPerEdge);
    m_length = m_curve.getTotalLength();
}

Vec3d BezierCurveComponent::actorTransform(const Vec3d& p, int isPoint) const {
    return curveActorTransform(m_actor, p, isPoint);
}

void BezierCurveComponent::Update(f32) {
    if (!m_actor || m_curve.m_points.empty())
        return;
    // Starts from the first point rather than an empty box, so the world origin is not drawn in by
    // accident.
    AABB box(actorTransform(m_curve.m_points[0].m_pos, 1).truncateTo2D());
    for (const BezierCurve::Point& point : m_curve.m_points) {
        box.grow(actorTransform(point.m_pos, 1).truncateTo2D());
        // Handles are positions, hence the point transform. A Bezier segment stays inside the hull
        // of its control points, so boxing these is enough without sampling the curve.
        box.grow(actorTransform(point.m_tangentIn, 1).truncateTo2D());
        box.grow(actorTransform(point.m_tangentOut, 1).truncateTo2D());
    }
    m_actor->growRelativeAABBFromAbsolute(box);
}

void BezierCurveComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_first);
    serializer->Serialize(nullptr, m_second);
}

ActorComponent* BezierCurveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) BezierCurveComponent();
}

} // namespace ZOK
