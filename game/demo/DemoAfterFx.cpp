/*
 * Draws a refraction quad round its actor and sums up what the title's font has drawn. The
 * template reads its paths first, onTemplateLoaded then turns them into resource ids, and the
 * component reads those ids from its template at each draw. The font's counters are sampled at the
 * start of Draw, as differences from the last sample. Totals and last samples are both static, so
 * a second component that looks at the same font in the same frame adds nothing twice.
 */
#include "game/demo/DemoAfterFx.h"

#include "adapters/wii/WiiRenderer.h"
#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/resources/ResourceGroup.h"

namespace ZOK {

u32 DemoScreenFxComponent::s_titles = 0;
u32 DemoScreenFxComponent::s_glyphQuads = 0;
u32 DemoScreenFxComponent::s_cacheBuilds = 0;
u32 DemoScreenFxComponent::s_cacheReuses = 0;

namespace {
// The font last looked at and its counters then: a font seen again adds
// only what it counted since. Only compared, never followed: a font made
// anew where an old one was starts its counters again, below those seen.
const Font* s_titleFontSeen = nullptr;
u32 s_titleQuadsSeen = 0, s_titleBuildsSeen = 0, s_titleReusesSeen = 0;
} // namespace

// The last samples are cleared with the totals, so the next look adds a font's counters from zero:
// a font that has drawn 120 quads by then adds all 120.
void DemoScreenFxComponent::clearFontTotals() {
    s_titles = s_glyphQuads = s_cacheBuilds = s_cacheReuses = 0;
    s_titleFontSeen = nullptr;
    s_titleQuadsSeen = s_titleBuildsSeen = s_titleReusesSeen = 0;
}

void DemoScreenFxComponent::Draw() {
    // Counts calls, including those that return below without drawing the quad.
    ++m_draws;
    countTitleFont();
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_ASSERT_MSG(gfx, "start-up makes the renderer");
    const Actor* actor = getActor();
    const DemoScreenFxComponent_Template* tpl = static_cast<const DemoScreenFxComponent_Template*>(m_template);
    if (!gfx || !actor || !tpl)
        return;

    // The refraction quad: what is already drawn behind it, displaced by
    // the normal texture.
    GFX_MATERIAL material;
    material.m_matType = 1;
    material.m_blendMode = GFX_BLEND_ALPHA;
    material.m_textureId = tpl->getNormalTextureId();
    material.m_textureId2 = tpl->getNormalTextureId();
    material.m_params[0] = 1.f;
    // With the default strength of 0.08 the last three parameters are 0.08, 0.04 and 0.04.
    material.m_params[1] = tpl->getRefractionStrength();
    material.m_params[2] = 0.5f * tpl->getRefractionStrength();
    material.m_params[3] = 0.5f * tpl->getRefractionStrength();
    const Vec3d& p = actor->getPos();
    // Half the side, as the quad is centred on the actor: the default size of 3 puts the edges 1.5
    // units to each side.
    const f32 h = 0.5f * tpl->getQuadSize();
    // The field order is the layout the renderer reads under the vertex format set below, so the
    // two must change together. v is 1 at the lower edge and 0 at the upper one, which keeps the
    // texture upright with y pointing up.
    struct Vertex {
        f32 x, y, z;
        u32 color;
        f32 u, v;
    } quad[4] = {{p.x - h, p.y - h, 0.f, 0xFFFFFFFFu, 0.f, 1.f},
                 {p.x + h, p.y - h, 0.f, 0xFFFFFFFFu, 1.f, 1.f},
                 {p.x + h, p.y + h, 0.f, 0xFFFFFFFFu, 1.f, 0.f},
                 {p.x - h, p.y + h, 0.f, 0xFFFFFFFFu, 0.f, 0.f}};
    // Just the depth is set: the corners already hold world x and y, and a translation by them
    // here would move the quad twice.
    GMatrix44 place = GMatrixIdentity;
    place.m[3][2] = p.z; // the direct path sends x and y: the depth comes from the matrix
    gfx->setMatrixTransform(GFX_MWORLD, &place);
    // Identity, so that a texture transform set by an earlier draw does not shift this quad's
    // coordinates.
    gfx->setMatrixTransform(GFX_MTEXTURE, &GMatrixIdentity);
    gfx->setVertexFormat(7);
    gfx->setGfxMaterial(material);
    gfx->DrawPrimitive(GFX_QUADS, quad, 4);
    // The material's state is undone after the draw and before the default shader returns, so that
    // later draws do not inherit the refraction set-up. Without this renderer the step is skipped.
    if (GFXAdapter_WII* wii = currentWiiRenderer())
        wii->unsetGfxMaterial(material, GFXAdapter_WII::Tev_Tex);
    gfx->restoreDefaultShader();
}

void DemoScreenFxComponent::countTitleFont() {
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_ASSERT_MSG(gfx, "start-up makes the renderer");
    const DemoScreenFxComponent_Template* tpl = static_cast<const DemoScreenFxComponent_Template*>(m_template);
    if (!gfx || !tpl)
        return;
    // A temporary FontCall serves to resolve the font's id. While that gives no font, the function
    // returns with the last samples untouched.
    FontCall probe;
    probe.m_font = tpl->getFontId();
    const Font* font = probe.getFont();
    if (!font)
        return;
    // A counter below its last sample means another font now lives at the same address. Starting
    // from zero avoids an unsigned wrap-around: with 500 seen and 40 now, 40 is added rather than
    // 40 - 500.
    if (font != s_titleFontSeen || font->m_glyphQuadsDrawn < s_titleQuadsSeen ||
        font->m_cacheBuilds < s_titleBuildsSeen || font->m_cacheReuses < s_titleReusesSeen) {
        s_titleFontSeen = font;
        s_titleQuadsSeen = s_titleBuildsSeen = s_titleReusesSeen = 0;
    }
    // The title itself is the title actor's text box: counted here are the
    // frames in which the title's font drew.
    if (font->m_glyphQuadsDrawn > s_titleQuadsSeen)
        ++s_titles;
    // With 120 quads at the last look and 150 now, 30 are added. The samples move forward after
    // the sums, otherwise each difference would be zero.
    s_glyphQuads += font->m_glyphQuadsDrawn - s_titleQuadsSeen;
    s_cacheBuilds += font->m_cacheBuilds - s_titleBuildsSeen;
    s_cacheReuses += font->m_cacheReuses - s_titleReusesSeen;
    s_titleQuadsSeen = font->m_glyphQuadsDrawn;
    s_titleBuildsSeen = font->m_cacheBuilds;
    s_titleReusesSeen = font->m_cacheReuses;
}

// The fields have no names in the record, so the order of these calls is the data's format; moving
// one misreads existing records.
void DemoScreenFxComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_normalTexture);
    serializer->Serialize(nullptr, m_refractionStrength);
    serializer->Serialize(nullptr, m_quadSize);
    serializer->Serialize(nullptr, m_font);
}

ActorComponent* DemoScreenFxComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoScreenFxComponent();
}

// Needs the paths, so it must run after SerializeImpl. With an empty path or no resource group the
// id stays as constructed.
void DemoScreenFxComponent_Template::onTemplateLoaded() {
    const Actor_Template* owner = getActorTemplate();
    ResourceGroup* group = owner ? owner->getTemplateResourceGroup() : nullptr;
    if (group && !m_normalTexture.isEmpty())
        m_normalTextureId = group->addResource(Resource::ResourceType_Texture, m_normalTexture);
    if (group && !m_font.isEmpty())
        m_fontId = group->addResource(Resource::ResourceType_Font, m_font);
}

} // namespace ZOK
