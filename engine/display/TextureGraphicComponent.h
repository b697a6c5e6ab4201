#pragma once
// A textured quad in the world: the template's (or the instance's) picture
// on a quad the size of the actor's scale, at the actor's place plus the
// template's offset, turned about x, y and z by the template's start angles
// and spinning at its speeds; z adds the actor's angle. A flipped actor turns
// it half a turn about x and z. Queued in the depth-sorted list.
//
// Template record, after the graphic fields: texture (Path), colour,
// rotation x, y, z (angles), spin x, y, z (floats, radians per second).
// Instance record, after the graphic fields (flags 0xC3): texture (Path),
// which replaces the template's when it is not empty.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class TextureGraphicComponent_Template;

class TextureGraphicComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(TextureGraphicComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(TextureGraphicComponent, MemoryId::mId_Factory)

public:
    TextureGraphicComponent() {}
    ~TextureGraphicComponent() override { clear(); }

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    // The texture (instance, else template) added to the actor's resources;
    // the angles start at the template's rotations.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    // Queues the quad with the texture at the actor's depth.
    void Draw() override;
    // Takes a quad still queued out of the renderer's lists and gives the
    // texture back to the actor.
    void clear();

    const TextureGraphicComponent_Template* getTextureTemplate() const;
    const ResourceID& getTextureId() const { return m_textureId; }
    const GFX_3DQUAD& getQuad() const { return m_quad; }
    const Vec3d& getCurrentAngles() const { return m_angles; }

    Path m_texture; // instance texture; empty: the template's

    // Quads queued by every texture component since start-up (main thread
    // only; the program's closing report).
    static u32 s_totalQuads;

private:
    ResourceID m_textureId;
    bool m_queued = false;
    GFX_3DQUAD m_quad;
    Vec3d m_angles; // current angles about x, y and z
};

class TextureGraphicComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TextureGraphicComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TextureGraphicComponent_Template, MemoryId::mId_Factory)

public:
    TextureGraphicComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TextureGraphicComponent::GetClassCRCStatic(); }

    Path m_texture;
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
    Angle m_rotationX;
    Angle m_rotationY;
    Angle m_rotationZ;
    f32 m_spinX = 0.f;
    f32 m_spinY = 0.f;
    f32 m_spinZ = 0.f;
};

} // namespace ZOK
