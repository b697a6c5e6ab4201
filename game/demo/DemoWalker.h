#pragma once
// Demo content for the walkers that walk on collision polylines:
//
//   DemoGroundComponent  owns one flat collision polyline through its
//                        actor's position, the template's half width to
//                        either side, in the physics world while the actor
//                        is active. The walkers fall onto it.
//
//   DemoWalkerAIComponent the walkers' mind: the plain AI component (its
//                        faction, its place in the AI registry while
//                        active) under a class of the demo's own, since
//                        the AI component itself is a base that no factory
//                        makes.
//
// and the text the program's frame line shows for a walker: where it is,
// the edge its mover stands on and the ground left ahead of it.
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class Actor;
class PolyLine;
class Scene;

class DemoWalkerAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(DemoWalkerAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(DemoWalkerAIComponent, MemoryId::mId_ConfigTemplate)
};

class DemoWalkerAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(DemoWalkerAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(DemoWalkerAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return DemoWalkerAIComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return DemoWalkerAIComponent::GetClassCRCStatic(); }
};

class DemoGroundComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoGroundComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoGroundComponent, MemoryId::mId_ConfigTemplate)

public:
    DemoGroundComponent() : m_polyline(nullptr) {}
    // The polyline goes with the component.
    ~DemoGroundComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Makes the polyline (owner: the actor) at the actor's place.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Into the physics world and out of it (nothing without a world).
    void onBecomeActive() override;
    void onBecomeInactive() override;

    PolyLine* getPolyline() const { return m_polyline; }

private:
    PolyLine* m_polyline;
};

class DemoGroundComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoGroundComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoGroundComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    DemoGroundComponent_Template() : m_halfWidth(20.f) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoGroundComponent::GetClassCRCStatic(); }

    f32 m_halfWidth;
};

// "walker 1.25 -0.50 on edge 1, 8.75 ahead" while the actor's mover stands
// on an edge (the ground left ahead of it in its walking direction),
// "walker 1.25 3.10 in the air" otherwise, "walker 1.25 3.10 no mover"
// for an actor without one; an actor that plays an animation adds its
// name, frame and the patches it drew ("... walk 12 6 patches").
String8 demoWalkerFrameText(const Actor& walker);

// "walkers on screen 2 of 3": of the scene's actors of the walker template,
// those whose camera subject box the camera shows (an unknown answer counts
// as off screen).
String8 demoWalkersOnScreenText(const Scene* scene);

} // namespace ZOK
