#pragma once
// Takes over the drawing of the actor's anim light: the light no longer
// asks to be drawn by itself (and counts as synchronous), this component
// asks instead and forwards the draw. Each loaded frame it places the
// animation at the actor, turns the bones to world space, computes the
// animation polylines, refreshes patches and bounds, and sends
// EventAnimUpdated to the actor so that other components read this
// frame's bones and polylines.
//
// The template has no field of its own. Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class RenderSimpleAnimComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(RenderSimpleAnimComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(RenderSimpleAnimComponent, MemoryId::mId_Factory)

public:
    RenderSimpleAnimComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override;
    bool needsDraw2D() const override;
    void Update(f32 dt) override;
    void Draw() override;
    void Draw2D() override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    // Off: the bones and polyline points of the last computed frame stay
    // (the polyline component switches it off when it loads).
    void setComputeBonesAndPolylines(i32 on) { m_computeBones = on; }
    i32 getComputeBones() const { return m_computeBones; }

private:
    AnimLightComponent* m_animLightComponent = nullptr;
    i32 m_computeBones = 1;
};

class RenderSimpleAnimComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(RenderSimpleAnimComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(RenderSimpleAnimComponent_Template, MemoryId::mId_Factory)

public:
    RenderSimpleAnimComponent_Template() {}
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return RenderSimpleAnimComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
