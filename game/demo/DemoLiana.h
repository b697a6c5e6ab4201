#pragma once
// DemoLianaComponent: a liana hanging from its actor's position, the
// template's length straight down: one collision polyline of the
// template's game material (climbable, not solid), owned by the actor and
// standing in the physics world as a phantom only while the actor is
// active, where the hero's hold search finds it. The polyline runs from
// the top down, so that climbing up moves toward its start.
//
// Main thread only.
#include "core/file/Path.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PhysPhantom;
class PolyLine;

class DemoLianaComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoLianaComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoLianaComponent, MemoryId::mId_ConfigTemplate)

public:
    DemoLianaComponent() : m_polyline(nullptr), m_phantom(nullptr), m_inWorld(false) {}
    // The phantom and the polyline go with the component.
    ~DemoLianaComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Makes the polyline, its material and its phantom at the actor's place.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The phantom into the physics world and out of it.
    void onBecomeActive() override;
    void onBecomeInactive() override;

    PolyLine* getPolyline() const { return m_polyline; }

private:
    PolyLine* m_polyline;
    PhysPhantom* m_phantom;
    bool m_inWorld;
};

class DemoLianaComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoLianaComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoLianaComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    DemoLianaComponent_Template() : m_length(3.f) {}

    // The length, then the material's path.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoLianaComponent::GetClassCRCStatic(); }

    f32 m_length;
    Path m_gameMaterial;
};

} // namespace ZOK
