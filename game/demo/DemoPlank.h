#pragma once
// Demo content: the collision of the demo's platforms that move and turn
// (the seesaw's plank, the crate's box), one polyline owned by the actor
// that keeps to the actor's position and angle every frame, so that the
// movers standing on it tell the actor, and the hero walking into it
// pushes the actor. Its template: the half width and the half height, and
// whether the polyline is the top side alone (a plank) or the box's sides
// and top (a crate).
// WAITS: the platforms' own polylines from their animations (a
// PolylineComponent of animation polylines).
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PolyLine;

class DemoPlankComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoPlankComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoPlankComponent, MemoryId::mId_ConfigTemplate)

public:
    DemoPlankComponent() = default;
    // The polyline goes with the component.
    ~DemoPlankComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Into the physics world and out of it.
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // The points follow the actor.
    void Update(f32 dt) override;

    PolyLine* getPolyline() const { return m_polyline; }

private:
    void place();

    PolyLine* m_polyline = nullptr;
};

class DemoPlankComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoPlankComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoPlankComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoPlankComponent::GetClassCRCStatic(); }

    f32 m_halfWidth = 1.f;
    f32 m_halfHeight = 0.f;
    i32 m_box = 0; // 1: left side, top and right side; 0: the top alone
};

} // namespace ZOK
