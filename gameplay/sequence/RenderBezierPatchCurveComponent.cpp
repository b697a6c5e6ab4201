/*
 * Draws an actor's Bezier curve as patches. Loading looks up the curve component and prepares the
 * renderer; Draw then passes it the patches, the curve and the placement, and does nothing while
 * the actor or curve component is missing.
 */
#include "gameplay/sequence/RenderBezierPatchCurveComponent.h"

#include "core/math/Transform3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/sequence/BezierCurveComponent.h"

namespace ZOK {

void RenderBezierPatchCurveComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_curve = m_actor->GetComponent<BezierCurveComponent>();
    const auto* tpl = DynamicCast<RenderBezierPatchCurveComponent_Template>(m_template);
    // With a template of another class the renderer gets no onLoaded call, but its colours are
    // still set below.
    if (tpl)
        m_renderer.onLoaded(&tpl->m_renderer, m_actor->getResourceGroup());
    // The renderer draws in its start colour, with its end colour as the fog.
    m_renderer.m_startColor = m_colorFactor;
    m_renderer.m_endColor = m_colorFog;
}

void RenderBezierPatchCurveComponent::Draw() {
    if (!m_actor || !m_curve)
        return;
    const BezierCurve& curve = m_curve->getCurve();
    const Transform3d transform(m_actor->getBoundWorldInitialPos(), m_actor->getBoundWorldInitialAngle(),
                                m_actor->getStartFlipped() != 0);
    // Resized only when the edge count changes, so the patches carry over from one draw to the
    // next.
    if (m_patches.size() != curve.getEdgeCount())
        m_patches.resize(curve.getEdgeCount());
    // Depth comes from the actor's current position, although the transform uses the initial one.
    m_renderer.m_z = m_actor->getPos().z;
    m_renderer.draw(m_patches, curve, &transform, m_actor->getStartFlipped() != 0);
}

void RenderBezierPatchCurveComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The graphic template's fields are not part of this record.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_renderer.Serialize(serializer, flags);
}

ActorComponent* RenderBezierPatchCurveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) RenderBezierPatchCurveComponent();
}

} // namespace ZOK
