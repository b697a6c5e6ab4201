#pragma once
// A ribbon behind a moving actor made of engine trails, one per trail
// template: each frame every trail gets a sample point and its mesh is
// queued. EventTrail starts, stops or fades them.
#include "core/container/Vector.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/Trail.h"

namespace ZOK {

class AnimLightComponent;
class Trail3DComponent_Template;

class Trail3DComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Trail3DComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Trail3DComponent, MemoryId::mId_Factory)

public:
    // Depth step between the trails of one component.
    static constexpr f32 TrailDepthStep = 0.00001f;

    Trail3DComponent() {}
    // Gives every trail texture back to the actor.
    ~Trail3DComponent() override;

    bool needsDraw() const override;
    bool needsDraw2D() const override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onBecomeActive() override;
    void Update(f32 dt) override;
    void Draw() override;
    void Draw2D() override;
    void onEvent(Event* event) override;

    // The bone's position when the animated component and the bone are
    // known, else the actor's position and depth.
    void getAttachPos(Vec3d& pos, BoneID& bone) const;

    const Trail3DComponent_Template* getTrail3DTemplate() const;
    Vector<Trail>& getTrails() { return m_trails; }
    i32 isActive() const { return m_isActive; }
    i32 isFading() const { return m_isFading; }
    f32 getDrawDepth() const { return m_drawDepth; }

private:
    void takeFirstDepth();

    Vector<Trail> m_trails;
    Vector<BoneID> m_attachBones;
    AnimLightComponent* m_animLightComponent = nullptr;
    i32 m_isActive = 1;
    i32 m_isFading = 0;
    i32 m_firstDrawPending = 0;
    f32 m_drawDepth = 0.f;
};

// Fields serialised in this order, after the graphic template's.
class Trail3DComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Trail3DComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Trail3DComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Trail3DComponent::GetClassCRCStatic(); }

    Vector<Trail_Template> m_trailTemplates;
    i32 m_startActive = 1;
    i32 m_is2D = 0;
};

} // namespace ZOK
