#include "gameplay/anim/RenderSimpleAnimComponent.h"

#include "engine/actors/Actor.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

static_assert(RenderSimpleAnimComponent::GetClassCRCStatic() == 0x1AB45C5Du, "class CRC of RenderSimpleAnimComponent");
static_assert(RenderSimpleAnimComponent_Template::GetClassCRCStatic() == 0x81832143u,
              "class CRC of RenderSimpleAnimComponent_Template");

void RenderSimpleAnimComponent::onActorLoaded(Pickable::HotReloadType) {
    m_animLightComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    if (m_animLightComponent)
        m_animLightComponent->m_externalDraw = 1;
}

bool RenderSimpleAnimComponent::needsDraw() const {
    const AnimLightComponent_Template* tpl = m_animLightComponent ? m_animLightComponent->getAnimTemplate() : nullptr;
    return m_animLightComponent && !(tpl && tpl->m_draw2D);
}

bool RenderSimpleAnimComponent::needsDraw2D() const {
    const AnimLightComponent_Template* tpl = m_animLightComponent ? m_animLightComponent->getAnimTemplate() : nullptr;
    return m_animLightComponent && tpl && tpl->m_draw2D;
}

void RenderSimpleAnimComponent::Draw() {
    if (m_animLightComponent)
        m_animLightComponent->Draw();
}

void RenderSimpleAnimComponent::Draw2D() {
    if (m_animLightComponent)
        m_animLightComponent->Draw2D();
}

void RenderSimpleAnimComponent::Update(f32 dt) {
    if (!m_actor || !m_animLightComponent || !m_animLightComponent->isLoaded())
        return;
    AnimInfo* info = m_animLightComponent->getAnimInfo();
    if (info && !info->m_frameInfo.empty()) {
        if (m_computeBones) {
            // Placed at the actor; a light drawn in screen space is placed
            // as its own placement places it, at the origin at its own size,
            // since the screen's pass puts it at the actor's pixel place and
            // size when it draws it (placed here as well, it was placed twice).
            const AnimLightComponent_Template* tpl = m_animLightComponent->getAnimTemplate();
            const bool screen = tpl && tpl->m_draw2D;
            info->m_position = screen ? Vec2d() : m_actor->get2DPos() + m_animLightComponent->getOffset();
            info->m_depth = screen ? 0.f : m_actor->getDepth() + 0.f;
            info->m_angle = m_actor->getAngle() + (tpl ? tpl->m_angleOffset.ToRadians() : 0.f);
            info->m_scale = screen ? Vec2d(1.f, 1.f) : m_actor->getScale();
            // The frame's other settings as the anim light's own placement
            // gives them, so that this placement does not stack on that one.
            info->m_globalData = AnimGlobalData();
            info->ComputeBonesFromLocalToWorld(1);
            info->ComputePolylinePoints();
        }
        m_animLightComponent->updatePatches();
        m_animLightComponent->updateAABB();
    }
    EventAnimUpdated event;
    event.setDt(dt);
    m_actor->onEvent(&event);
}

ActorComponent* RenderSimpleAnimComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) RenderSimpleAnimComponent();
}

} // namespace ZOK
