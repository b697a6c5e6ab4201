// Text drawn end to end on the console renderer: a text call queued in the
// 2D pass writes its glyph quads through the font into a vertex buffer that
// the renderer draws with the page texture; the glyphs land in the frame
// where the layout puts them.
#include <cstring>

#include <sdk/gx/GXRaster.h>

#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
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

} // namespace
} // namespace ZOK
