#pragma once
// Draws the owner's links: one textured Bezier strip from the owner to each
// linked child actor (resolved relative to the owner, at most 32, in link
// order), each with its own opacity. Links tagged 0xE9A02DA4 are not drawn.
// A child's data is made at its first draw with alpha 1 and erased once the
// child is no longer linked or resolvable.
//
// Template record: the patch curve's, nothing added. Instance record: the
// graphic component's.
#include "core/container/Map.h"
#include "engine/actors/Actor.h"
#include "engine/display/BezierPatch.h"
#include "gameplay/sequence/PatchCurveComponent.h"

namespace ZOK {

class LinkComponent;

class LinkCurveComponent : public PatchCurveComponent {
    ZOK_DECLARE_CLASS_CRC(LinkCurveComponent, PatchCurveComponent)
    ZOK_DECLARE_CREATE_NEW(LinkCurveComponent, MemoryId::mId_Factory)

public:
    // Children drawn at most.
    static constexpr u32 MaxDrawnChildren = 32;
    // Links with this tag (any value) are not drawn.
    static constexpr u32 HiddenLinkTag = 0xE9A02DA4u;

    struct ChildData {
        f32 m_alpha = 1.f;
        BezierPatch m_patch;
    };
    typedef Map<ActorRef, ChildData> ChildDataMap;

    LinkCurveComponent() {}

    // The patch curve's, then the owner's link component.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The patch curve's, then the owner's box grows over its children.
    void Update(f32 dt) override;
    void Draw() override;

    // Nothing for a child that was never drawn.
    void setAlpha(const ActorRef& child, f32 alpha);
    const ChildDataMap& getChildData() const { return m_childData; }
    LinkComponent* getLinkComponent() const { return m_link; }

private:
    LinkComponent* m_link = nullptr;
    ChildDataMap m_childData;
};

class LinkCurveComponent_Template : public PatchCurveComponent_Template {
    ZOK_DECLARE_CLASS_CRC(LinkCurveComponent_Template, PatchCurveComponent_Template)
    ZOK_DECLARE_CREATE_NEW(LinkCurveComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return LinkCurveComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
