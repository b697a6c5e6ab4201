#pragma once
// Draws textured Bezier strips between the owner and other points: the base
// of the components that draw links. Each strip runs from an attach point
// and normal at the parent's end to one at the child's end; here both ends
// are the actors' positions with the normal (0, 1).
//
// Template record: the graphic component's, then the strip's texture path.
// The texture is one of the actor's resources (none when no path is set).
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class BezierPatch;
class PatchCurveComponent_Template;

class PatchCurveComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(PatchCurveComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(PatchCurveComponent, MemoryId::mId_Factory)

public:
    // Length of the strip's tangents at each end, as a share of the
    // distance between the ends.
    static constexpr f32 TangentShare = 1.f / 3.f;

    PatchCurveComponent() {}

    bool needsDraw() const override { return true; }
    // The graphic loading, then the animation component and the texture.
    void onActorLoaded(Pickable::HotReloadType type) override;

    Vec3d getParentAttachPosition() const;
    Vec2d getParentAttachNormal() const { return Vec2d(0.f, 1.f); }
    Vec3d getChildAttachPosition(const Actor* child) const;
    Vec2d getChildAttachNormal(const Actor* child, const Vec3d& parentPos, const Vec3d& childPos) const {
        return Vec2d(0.f, 1.f);
    }
    // One strip between the two ends at the alpha (times the component's).
    virtual void drawLink(const Vec3d& parentPos, const Vec2d& parentNormal, const Vec3d& childPos,
                          const Vec2d& childNormal, BezierPatch& patch, f32 alpha);

    // Set when the template names a texture and the actor took it.
    bool hasTexture() const { return m_texture.isValid(); }
    const ResourceID& getTextureId() const { return m_texture; }
    AnimLightComponent* getAnimComponent() const { return m_animComponent; }
    const PatchCurveComponent_Template* getPatchCurveTemplate() const;

protected:
    ResourceID m_texture;
    AnimLightComponent* m_animComponent = nullptr; // the owner's, when it has one
};

class PatchCurveComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(PatchCurveComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(PatchCurveComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PatchCurveComponent::GetClassCRCStatic(); }

    Path m_texture; // the strip's texture; empty: nothing is drawn
};

} // namespace ZOK
