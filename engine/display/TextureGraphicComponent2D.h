#pragma once
// A picture on the screen: the template's (or the instance's) texture drawn
// in a 2D layer (11 - the draw rank), centred on the actor's position, its
// size given in pixels of a 1280 x 720 reference screen and turned into
// percentages of the screen once the texture is loaded, so that it follows
// the resolution. The colour factor and alpha of the graphic component are
// not applied.
//
// Template record, after the graphic fields: texture (Path), draw rank
// (u32). Instance record, after the graphic fields (flags 0xC3): anchor
// (32-bit enumeration, 0 to 3, kept only), relative width, relative height
// (floats, percent of the screen), texture (Path), size (Vec2d, reference
// pixels).
//
// Main thread only.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class TextureGraphicComponent2D_Template;

class TextureGraphicComponent2D : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(TextureGraphicComponent2D, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(TextureGraphicComponent2D, MemoryId::mId_Factory)

public:
    // The reference screen of the size field.
    static constexpr f32 ReferenceWidth = 1280.f;
    static constexpr f32 ReferenceHeight = 720.f;
    // The layer of draw rank 0.
    static constexpr int BaseLayer = 11;

    TextureGraphicComponent2D() {}
    ~TextureGraphicComponent2D() override { clear(); }

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    // Takes the texture (the base operation is not called), the draw rank,
    // and asks for the relative size to be recomputed.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void Draw2D() override;
    // Gives the held texture back, then holds `id` (as one more logical
    // user at the resource manager) when it is valid.
    void changeTexture(const ResourceID& id);
    void clear();

    const TextureGraphicComponent2D_Template* getTexture2DTemplate() const;
    const ResourceID& getTextureId() const { return m_textureId; }
    f32 getWidth() const { return m_width; }
    f32 getHeight() const { return m_height; }
    u32 getDrawRank() const { return m_drawRank; }

    u32 m_anchor = 0;
    f32 m_relativeWidth = 0.f;
    f32 m_relativeHeight = 0.f;
    Path m_texture;
    Vec2d m_size;

private:
    // The texture is set and loaded.
    Texture* loadedTexture() const;
    void releaseTexture();

    ResourceID m_textureId;
    bool m_heldByChange = false;
    u32 m_drawRank = 0;
    f32 m_width = 0.f;
    f32 m_height = 0.f;
    bool m_recompute = false;
    Quad2DInfo m_quad;
};

class TextureGraphicComponent2D_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TextureGraphicComponent2D_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TextureGraphicComponent2D_Template, MemoryId::mId_Factory)

public:
    TextureGraphicComponent2D_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TextureGraphicComponent2D::GetClassCRCStatic(); }

    Path m_texture;
    u32 m_drawRank = 0;
};

} // namespace ZOK
