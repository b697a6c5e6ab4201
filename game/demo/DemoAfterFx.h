#pragma once
// Demo content: an actor that shows the renderer's screen effects. Each
// drawn frame it draws one refraction quad round its actor, whose normal
// texture the template names (its resource group loads it). Until the
// normal texture is loaded the quad draws as a plain textured quad. (The
// glow over the whole frame is the same actor's AfterFxComponent.)
// It also keeps the totals of the title font's glyph quads and text cache
// (the title itself is the title actor's text box).
#include "core/file/Path.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class DemoScreenFxComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoScreenFxComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoScreenFxComponent, MemoryId::mId_ConfigTemplate)

public:
    DemoScreenFxComponent() : m_draws(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {}
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Draw() override;
    // Adds the title font's counters to the totals (nothing before the font
    // is loaded); Draw calls it.
    void countTitleFont();

    u32 getDrawCount() const { return m_draws; }

    // The title font's counters summed over the run: each font seen adds
    // what it counted since it was last looked at (read as this actor draws,
    // so a frame's own title counts from the next one); s_titles counts the
    // looks that found new glyph quads.
    static u32 s_titles;
    static u32 s_glyphQuads;
    static u32 s_cacheBuilds;
    static u32 s_cacheReuses;
    static void clearFontTotals();

private:
    u32 m_draws;
};

class DemoScreenFxComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoScreenFxComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoScreenFxComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    DemoScreenFxComponent_Template() : m_refractionStrength(0.08f), m_quadSize(3.f) {}

    // The normal texture, then the refraction's strength, the quad's side
    // in world units and the title's font.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoScreenFxComponent::GetClassCRCStatic(); }
    // The normal texture and the font join the actor template's resource
    // group.
    void onTemplateLoaded() override;

    const Path& getNormalTexture() const { return m_normalTexture; }
    const ResourceID& getNormalTextureId() const { return m_normalTextureId; }
    void setNormalTexture(const Path& path) { m_normalTexture = path; }
    const Path& getFont() const { return m_font; }
    const ResourceID& getFontId() const { return m_fontId; }
    void setFont(const Path& path) { m_font = path; }
    f32 getRefractionStrength() const { return m_refractionStrength; }
    f32 getQuadSize() const { return m_quadSize; }

private:
    Path m_normalTexture;
    ResourceID m_normalTextureId;
    f32 m_refractionStrength;
    f32 m_quadSize;
    Path m_font;
    ResourceID m_fontId;
};

} // namespace ZOK
