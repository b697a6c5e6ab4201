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

// A font of one white 16 x 16 page whose glyph "A" covers it (advance 20),
// drawn over a screen cleared to black; pixel() reads the frame at a screen
// position.
struct WhitePageFont {
    WhitePageFont(GFXAdapter_WII& gfx, const char* page, const char* file)
        : m_gfx(gfx), m_page{Path(page)}, m_resource{Path(file)} {
        m_ok = gfx.createDynamicTexture(&m_page, 16, 16, Texture::PF_RGBA);
        if (!m_ok)
            return;
        std::memset(m_page.getPixelData(), 0xFF, 16 * 16 * 4);
        m_page.setPhysicallyLoadedFlag(1);
        m_font.m_lineHeight = 16;
        m_font.m_base = 16;
        m_font.m_scaleW = m_font.m_scaleH = 16;
        m_font.m_pages.push_back(ResourceID(&m_page));
        Font::Glyph a;
        a.m_width = a.m_height = 16;
        a.m_xadvance = 20;
        m_font.addGlyph('A', a);
        m_resource.setFont(&m_font);
        gfx.init2DRender();
        gfx.setAlphaBlend(GFX_BLEND_COPY);
        gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
        gfx.end2DRender();
    }
    ~WhitePageFont() {
        m_resource.setFont(nullptr);
        m_font.m_pages.clear();
        if (m_ok)
            m_gfx.cleanupTexture(&m_page);
    }
    u32 pixel(f32 x, f32 y) const {
        return GXHostEfbColor(u32(x * m_gfx.getEfbScale().x), u32(y * m_gfx.getEfbScale().y));
    }
    GFXAdapter_WII& m_gfx;
    Texture m_page;
    Font m_font;
    FontResource m_resource;
    bool m_ok = false;
};

TEST_F(WiiGraphicsTest, TextGlyphsAreRasterisedWhereTheLayoutPutsThem) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    WhitePageFont f(gfx, "fonts/raster_0.tga", "fonts/raster.fnt");
    ASSERT_TRUE(f.m_ok);
    // "AA" at (100, 100), size 16: glyphs over x 100-116 and 120-136, y 84-100.
    FontCall call;
    call.m_font = ResourceID(&f.m_resource);
    call.m_text = String("AA");
    call.m_size = 16.f;
    call.m_position = Vec3d(100.f, 100.f, 0.f);
    gfx.drawTextWithStyle(&call, 0);
    gfx.render2D();
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    auto pixel = [&](f32 x, f32 y) { return f.pixel(x, y); };
    EXPECT_EQ(pixel(108.f, 92.f), 0xFFFFFFu);
    EXPECT_EQ(pixel(128.f, 92.f), 0xFFFFFFu);
    EXPECT_EQ(pixel(118.f, 92.f), 0x000000u);  // between the glyphs
    EXPECT_EQ(pixel(108.f, 110.f), 0x000000u); // below the line
    EXPECT_EQ(f.m_font.m_glyphQuadsDrawn, 2u);
}

TEST_F(WiiGraphicsTest, AStyledBoxWithAnInlineActorIsRasterisedInItsRunsColours) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    WhitePageFont f(gfx, "fonts/box_0.tga", "fonts/box.fnt");
    ASSERT_TRUE(f.m_ok);
    Font::Glyph space;
    space.m_xadvance = 8;
    f.m_font.addGlyph(' ', space);
    // One styled text of two runs: a red "A" and room for a coin 40 wide
    // (five spaces less one), then a green "A".
    Vector<TextInfo> runs(2);
    runs[0].m_text = String("A [actor:coin] ");
    runs[0].m_color = 0xFF0000FFu;
    runs[0].m_size = 16.f;
    runs[0].m_actors.resize(1);
    runs[0].m_actors[0].m_path = String8("coin");
    runs[0].m_actors[0].m_size.x = 40.f;
    runs[1].m_text = String("A");
    runs[1].m_color = 0x00FF00FFu;
    runs[1].m_size = 16.f;
    FontCall call;
    call.m_font = ResourceID(&f.m_resource);
    call.m_boxMode = 1;
    call.m_styles = &runs;
    call.m_boxWidth = 300.f;
    call.m_position = Vec3d(100.f, 100.f, 0.f);
    call.m_fontSettingA = 0;
    gfx.drawTextWithStyle(&call, 0);
    gfx.render2D();
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    auto pixel = [&](f32 x, f32 y) { return f.pixel(x, y); };
    // The line's top at the box's top: the red glyph over x 100-116, a
    // space, the room over 128-160, a space, the green glyph over 168-184.
    EXPECT_EQ(pixel(108.f, 108.f), 0xFF0000u);
    EXPECT_EQ(pixel(144.f, 108.f), 0x000000u);
    EXPECT_EQ(pixel(176.f, 108.f), 0x00FF00u);
    EXPECT_EQ(pixel(108.f, 124.f), 0x000000u); // below the line
    // The actor stands in the middle of its room, on the line's baseline.
    EXPECT_EQ(runs[0].m_actors[0].m_position, Vec3d(144.f, 116.f, 0.f));
}

} // namespace
} // namespace ZOK
