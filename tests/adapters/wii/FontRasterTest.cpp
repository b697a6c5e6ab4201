// Text drawn end to end on the console renderer: a text call queued in the
// 2D pass writes its glyph quads through the font into a vertex buffer that
// the renderer draws with the page texture; the glyphs land in the frame
// where the layout puts them. A box with two styled runs and room for an
// inline actor lands in the frame in its runs' colours, and the actor's
// record gets the room's position.
#include <cstring>

#include <sdk/gx/GXRaster.h>

#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "engine/ui/TextInfo.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

TEST_F(WiiGraphicsTest, TextGlyphsAreRasterisedWhereTheLayoutPutsThem) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    // One white page; the glyph "A" covers it, 16 units square.
    Texture page{Path("fonts/raster_0.tga")};
    ASSERT_TRUE(gfx.createDynamicTexture(&page, 16, 16, Texture::PF_RGBA));
    std::memset(page.getPixelData(), 0xFF, 16 * 16 * 4);
    page.setPhysicallyLoadedFlag(1);
    Font font;
    font.m_lineHeight = 16;
    font.m_base = 16;
    font.m_scaleW = font.m_scaleH = 16;
    font.m_pages.push_back(ResourceID(&page));
    Font::Glyph a;
    a.m_width = a.m_height = 16;
    a.m_xadvance = 20;
    font.addGlyph('A', a);
    FontResource resource{Path("fonts/raster.fnt")};
    resource.setFont(&font);

    gfx.init2DRender();
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
    gfx.end2DRender();
    // "AA" at (100, 100), size 16: glyphs over x 100-116 and 120-136, y 84-100.
    FontCall call;
    call.m_font = ResourceID(&resource);
    call.m_text = String("AA");
    call.m_size = 16.f;
    call.m_position = Vec3d(100.f, 100.f, 0.f);
    gfx.drawTextWithStyle(&call, 0);
    gfx.render2D();
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    auto pixel = [&](f32 x, f32 y) {
        return GXHostEfbColor(u32(x * gfx.getEfbScale().x), u32(y * gfx.getEfbScale().y));
    };
    EXPECT_EQ(pixel(108.f, 92.f), 0xFFFFFFu);
    EXPECT_EQ(pixel(128.f, 92.f), 0xFFFFFFu);
    EXPECT_EQ(pixel(118.f, 92.f), 0x000000u); // between the glyphs
    EXPECT_EQ(pixel(108.f, 110.f), 0x000000u); // below the line
    EXPECT_EQ(font.m_glyphQuadsDrawn, 2u);
    resource.setFont(nullptr);
    font.m_pages.clear();
    gfx.cleanupTexture(&page);
}

TEST_F(WiiGraphicsTest, AStyledBoxWithAnInlineActorIsRasterisedInItsRunsColours) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    Texture page{Path("fonts/box_0.tga")};
    ASSERT_TRUE(gfx.createDynamicTexture(&page, 16, 16, Texture::PF_RGBA));
    std::memset(page.getPixelData(), 0xFF, 16 * 16 * 4);
    page.setPhysicallyLoadedFlag(1);
    Font font;
    font.m_lineHeight = 16;
    font.m_base = 16;
    font.m_scaleW = font.m_scaleH = 16;
    font.m_pages.push_back(ResourceID(&page));
    Font::Glyph a;
    a.m_width = a.m_height = 16;
    a.m_xadvance = 20;
    font.addGlyph('A', a);
    Font::Glyph space;
    space.m_xadvance = 8;
    font.addGlyph(' ', space);
    FontResource resource{Path("fonts/box.fnt")};
    resource.setFont(&font);

    gfx.init2DRender();
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
    gfx.end2DRender();
    // One styled text of two runs: a red "A" and room for a coin 40 wide
    // (five spaces less one), then a green "A".
    Vector<TextInfo> runs(2);
    runs[0].m_text = String("A [actor:coin] ");
    runs[0].m_color = 0xFF0000FFu;
    runs[0].m_size = 16.f;
    runs[0].m_actors.resize(1);
    runs[0].m_actors[0].m_name = String8("coin");
    runs[0].m_actors[0].m_width = 40.f;
    runs[1].m_text = String("A");
    runs[1].m_color = 0x00FF00FFu;
    runs[1].m_size = 16.f;
    FontCall call;
    call.m_font = ResourceID(&resource);
    call.m_boxMode = 1;
    call.m_styles = &runs;
    call.m_boxWidth = 300.f;
    call.m_position = Vec3d(100.f, 100.f, 0.f);
    call.m_fontSettingA = 0;
    gfx.drawTextWithStyle(&call, 0);
    gfx.render2D();
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    auto pixel = [&](f32 x, f32 y) {
        return GXHostEfbColor(u32(x * gfx.getEfbScale().x), u32(y * gfx.getEfbScale().y));
    };
    // The line's top at the box's top: the red glyph over x 100-116, a
    // space, the room over 128-160, a space, the green glyph over 168-184.
    EXPECT_EQ(pixel(108.f, 108.f), 0xFF0000u);
    EXPECT_EQ(pixel(144.f, 108.f), 0x000000u);
    EXPECT_EQ(pixel(176.f, 108.f), 0x00FF00u);
    EXPECT_EQ(pixel(108.f, 124.f), 0x000000u); // below the line
    // The actor stands in the middle of its room, on the line's baseline.
    EXPECT_EQ(runs[0].m_actors[0].m_pos, Vec2d(144.f, 116.f));
    resource.setFont(nullptr);
    font.m_pages.clear();
    gfx.cleanupTexture(&page);
}

} // namespace
} // namespace ZOK
