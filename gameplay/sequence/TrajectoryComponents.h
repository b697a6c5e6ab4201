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

// A curve through the actor's linked points.
class CurveComponent : public ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(CurveComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class CurveComponent_Template : public ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(CurveComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return CurveComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return CurveComponent::GetClassCRCStatic(); }
};

// Moves its actor along a curve.
class CurveFollowerComponent : public ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(CurveFollowerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveFollowerComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class CurveFollowerComponent_Template : public ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(CurveFollowerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveFollowerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return CurveFollowerComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return CurveFollowerComponent::GetClassCRCStatic(); }
};

// Holds the actor's Bezier curve in actor space.
class BezierCurveComponent : public ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(BezierCurveComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(BezierCurveComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class BezierCurveComponent_Template : public ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(BezierCurveComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(BezierCurveComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return BezierCurveComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return BezierCurveComponent::GetClassCRCStatic(); }
};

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
