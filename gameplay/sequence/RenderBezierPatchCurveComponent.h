#pragma once
// Draws the BezierCurve of the actor's BezierCurveComponent as textured
// strips, placed by the actor's initial position and angle, mirrored when
// the actor starts flipped.
//
// Template record: one nested BezierCurveRenderer_Template (widths,
// colours, tiling, texture); the graphic template's own fields are not part
// of it and keep their defaults.
#include "core/container/Vector.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/GraphicComponent.h"

namespace ZOK {

class BezierCurveComponent;

class RenderBezierPatchCurveComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(RenderBezierPatchCurveComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(RenderBezierPatchCurveComponent, MemoryId::mId_Factory)

public:
    bool needsDraw() const override { return true; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Draw() override;

    const BezierCurveRenderer& getRenderer() const { return m_renderer; }
    const Vector<BezierPatch>& getPatches() const { return m_patches; }
    BezierCurveComponent* getCurveComponent() const { return m_curve; }

private:
    BezierCurveComponent* m_curve = nullptr;
    BezierCurveRenderer m_renderer;
    Vector<BezierPatch> m_patches; // one per curve segment
};

class RenderBezierPatchCurveComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(RenderBezierPatchCurveComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(RenderBezierPatchCurveComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return RenderBezierPatchCurveComponent::GetClassCRCStatic(); }

    BezierCurveRenderer_Template m_renderer;
};

} // namespace ZOK
