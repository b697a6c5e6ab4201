#pragma once
// The curves and the trail deform, with their templates. Each is known
// by class, with its ancestry, and default-constructible; a read of its data
// fails the load (ClassShell) until the component is built here.
// WAITS: trajectory graphs walked whole.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/GraphicComponent.h"

namespace ZOK {

// Draws a patch along a Bezier curve.
class RenderBezierPatchCurveComponent : public ClassShell<GraphicComponent> {
    ZOK_DECLARE_CLASS_CRC(RenderBezierPatchCurveComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(RenderBezierPatchCurveComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class RenderBezierPatchCurveComponent_Template : public ClassShell<GraphicComponent_Template> {
    ZOK_DECLARE_CLASS_CRC(RenderBezierPatchCurveComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(RenderBezierPatchCurveComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override {
        return RenderBezierPatchCurveComponent::CreateNewObjectStatic();
    }
    u32 getComponentClassCRC() const override { return RenderBezierPatchCurveComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
