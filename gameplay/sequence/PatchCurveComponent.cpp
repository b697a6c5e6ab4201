#include "gameplay/sequence/PatchCurveComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/Texture.h"

namespace ZOK {

const PatchCurveComponent_Template* PatchCurveComponent::getPatchCurveTemplate() const {
    return DynamicCast<PatchCurveComponent_Template>(m_template);
}

void PatchCurveComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    const PatchCurveComponent_Template* tpl = getPatchCurveTemplate();
    if (tpl && !tpl->m_texture.isEmpty() && !m_texture.isValid())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texture);
}

Vec3d PatchCurveComponent::getParentAttachPosition() const { return m_actor ? m_actor->getPos() : Vec3d(); }

Vec3d PatchCurveComponent::getChildAttachPosition(const Actor* child) const {
    return child ? child->getPos() : Vec3d();
}

void PatchCurveComponent::drawLink(const Vec3d& parentPos, const Vec2d& parentNormal, const Vec3d& childPos,
                                   const Vec2d& childNormal, BezierPatch& patch, f32 alpha) {
    if (!m_texture.isValid())
        return;
    const Vec2d from = parentPos.truncateTo2D();
    const Vec2d to = childPos.truncateTo2D();
    const f32 reach = (to - from).norm() * TangentShare;
    BezierPatchParams params;
    params.m_points[0] = from;
    params.m_points[1] = from + parentNormal * reach;
    params.m_points[2] = to + childNormal * reach;
    params.m_points[3] = to;
    params.m_texture = static_cast<Texture*>(m_texture.getResource());
    params.m_z = parentPos.z;
    const f32 a = alpha * m_alpha;
    params.m_startColor = Color(m_colorFactor.m_r, m_colorFactor.m_g, m_colorFactor.m_b, m_colorFactor.m_a * a);
    params.m_endColor = params.m_startColor;
    params.m_fogColor = m_colorFog;
    patch.drawPatch(params);
}

void PatchCurveComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
}

ActorComponent* PatchCurveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PatchCurveComponent();
}

} // namespace ZOK
