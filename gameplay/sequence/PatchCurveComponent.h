#pragma once
// Draws textured Bezier strips between the owner and other actors: the base
// of the components that draw links (ropes, vines, beams). A strip starts at
// the owner's parent bone (or its position) going along the owner's up
// direction, and ends at the other actor's child bone (or its position),
// arriving along a blend of that actor's down direction and the line
// between the ends. The texture repeats along the link by its tile length
// and may scroll over time. It draws nothing by itself: derived components
// call drawLink for their links.
//
// Template record: the graphic component's, then texture path, width, tile
// length, scroll speed, depth offset, tessellation length, parent bone,
// child bone, child direction blend, reversed texture.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class BezierPatch;
struct BezierPatchParams;
class PatchCurveComponent_Template;

class PatchCurveComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(PatchCurveComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(PatchCurveComponent, MemoryId::mId_Factory)

public:
    // Ends closer than this draw nothing.
    static constexpr f32 MinLength = 1e-5f;
    // The piece count's bound: the most cells the patch drawer takes.
    static constexpr u32 MaxPieces = 128;

    PatchCurveComponent() {}
    ~PatchCurveComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    // The graphic loading, then the animation component and the texture.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The graphic update, and the elapsed time the scroll reads.
    void Update(f32 dt) override;
    // Releases the texture.
    void clear();

    Vec3d getParentAttachPosition() const;
    Vec2d getParentAttachNormal() const;
    Vec3d getChildAttachPosition(const Actor* child) const;
    Vec2d getChildAttachNormal(const Actor* child, const Vec3d& parentPos, const Vec3d& childPos) const;
    // One strip between the two ends at the alpha (times the component's).
    virtual void drawLink(const Vec3d& parentPos, const Vec2d& parentNormal, const Vec3d& childPos,
                          const Vec2d& childNormal, BezierPatch& patch, f32 alpha);
    // The record drawLink hands the drawer; false when nothing is drawn.
    bool fillLinkParams(const Vec2d& a, const Vec2d& da, const Vec2d& b, const Vec2d& db, f32 alpha,
                        BezierPatchParams& params) const;

    // Set when the template names a texture and the actor took it.
    bool hasTexture() const { return m_texture.isValid(); }
    const ResourceID& getTextureId() const { return m_texture; }
    AnimLightComponent* getAnimComponent() const { return m_animComponent; }
    const PatchCurveComponent_Template* getPatchCurveTemplate() const;
    f32 getElapsed() const { return m_elapsed; }

protected:
    ResourceID m_texture;
    AnimLightComponent* m_animComponent = nullptr; // the owner's, when it has one
    f32 m_elapsed = 0.f;
};

class PatchCurveComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(PatchCurveComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(PatchCurveComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    PatchCurveComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The pieces per unit of length from the tessellation length.
    void onTemplateLoaded() override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PatchCurveComponent::GetClassCRCStatic(); }

    Path m_texture;                  // empty: nothing is drawn
    f32 m_width = 1.f;               // at both ends
    f32 m_tileLength = 0.f;          // 0: once per link
    f32 m_scrollSpeed = 0.f;         // texture units per second
    f32 m_zOffset = 0.f;             // added to the actor's depth
    f32 m_tessellationLength = 0.1f; // 0 or less: the drawer's own count
    StringID m_parentBone;
    StringID m_childBone;
    f32 m_childDirBlend = 0.5f; // share of the child's down direction in the end tangent
    i32 m_reverseTexture = 0;
    // Run time.
    f32 m_piecesPerUnit = 0.f;
};

} // namespace ZOK
