// The console renderer's render targets, impostors, screen after-effects
// and refraction, rasterised: texels read back from the copies, frame-buffer
// pixels after the passes, and the passes' texture matrices from the stream.
#include <cmath>
#include <cstring>
#include <vector>

#include <sdk/gx/GXRaster.h>

#include "adapters/wii/WiiTextureAccess.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/camera/Camera.h"
#include "engine/display/AFTERFX.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"
#include "tests/adapters/wii/GXStreamRecords.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::WiiGraphicsTest;

// A renderer whose logical screen is the frame buffer (640 x 456, no
// scaling, no jitter), rasterising, with a resource manager for the
// targets' textures.
struct AfxWii {
    AfxWii() {
        HostGetConfig()->rasterise = 1;
        HostGetConfig()->aspectRatio = 1;
        rm.setImmediateFlushMode(1);
        gfx.setResolution(640, 456);
        gfx.init();
        gfx.setFakeAAState(0xFFFFu);
    }
    ~AfxWii() {
        for (Texture* t : made)
            gfx.cleanupBaseTexture(t);
        gfx.destroyResources();
    }

    // A rectangle of one colour, in frame-buffer pixels from the top left.
    void fill(u32 x, u32 y, u32 w, u32 h, u32 rgba) {
        gfx.init2DRender();
        gfx.setAlphaBlend(GFX_BLEND_COPY);
        gfx.drawScreenQuad(f32(x), f32(456 - y - h), f32(w), f32(h), 0.f, rgba, 1);
        GXFlush();
    }
    u32 pixel(u32 x, u32 y) {
        GXFlush();
        return GXHostEfbColor(x, y);
    }

    ResourceManager rm;
    GFXAdapter_WII gfx;
    std::vector<Texture*> made; // textures the test gave texels
};

// Copies of the frame buffer into textures in the recorded stream.
u32 textureCopies() {
    u32 n = 0;
    for (const GXHostRecord& r : gxrec::all())
        n += (r.type == GXREC_COPY && r.words > 0 && r.data[0] == 1) ? 1 : 0;
    return n;
}

// Texel (x, y) of a tiled RGBA8 image as 0xRRGGBB.
u32 rgba8Texel(const u8* t, u32 width, u32 x, u32 y) {
    const u8* tile = t + ((y / 4) * ((width + 3) / 4) + x / 4) * 64;
    const u32 i = (y & 3) * 4 + (x & 3);
    return (u32(tile[2 * i + 1]) << 16) | (u32(tile[32 + 2 * i]) << 8) | tile[32 + 2 * i + 1];
}

// Texel (x, y) of a tiled RGB565 image as 0xRRGGBB (low bits zero).
u32 rgb565Texel(const u8* t, u32 width, u32 x, u32 y) {
    const u8* p = t + ((y / 4) * ((width + 3) / 4) + x / 4) * 32 + 2 * ((y & 3) * 4 + (x & 3));
    const u32 v = (u32(p[0]) << 8) | p[1];
    return (((v >> 11) & 31) << 19) | (((v >> 5) & 63) << 10) | ((v & 31) << 3);
}

// Texel (x, y) of a tiled I8 image.
u8 i8Texel(const u8* t, u32 width, u32 x, u32 y) {
    return t[((y / 4) * ((width + 7) / 8) + x / 8) * 32 + (y & 3) * 8 + (x & 7)];
}

TEST_F(WiiGraphicsTest, RenderTargetFormatsAndTheirMemory) {
    AfxWii w;
    struct Case {
        f32 width, height;
        u32 format, colourBytes, alphaBytes;
    };
    const Case cases[] = {
        {320.f, 228.f, 11, 320 * 228 * 2, 320 * 228}, // narrower than the frame buffer: RGB565 + I8
        {640.f, 456.f, 1, 640 * 456 * 4, 0},          // as wide: RGBA8
        {639.9f, 479.5f, 11, 640 * 480 * 2, 640 * 480},
        {16.f, 8.f, 11, 16 * 8 * 2, 16 * 8},
    };
    for (const Case& c : cases) {
        renderTarget* t = w.gfx.getNewRenderTarget();
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->create(c.width, c.height));
        Texture* tex = t->getTexture();
        ASSERT_NE(wiitex::data(tex), nullptr) << c.width;
        EXPECT_EQ(wiitex::format(tex), c.format) << c.width;
        EXPECT_EQ(tex->getWidth(), u32(c.width));
        EXPECT_EQ(tex->getHeight(), u32(c.height));
        EXPECT_EQ(t->m_right, i32(c.width));
        EXPECT_EQ(t->m_bottom, i32(c.height));
        if (c.alphaBytes) {
            EXPECT_EQ(static_cast<u8*>(wiitex::alphaObj(tex).texels),
                      static_cast<u8*>(wiitex::data(tex)) + c.colourBytes);
            EXPECT_EQ(wiitex::alphaObj(tex).format, u32(GX_TF_I8));
        }
        EXPECT_EQ(wiitex::colorObj(tex).format, u32(c.format == 1 ? GX_TF_RGBA8 : GX_TF_RGB565));
        w.gfx.deleteRenderTarget(t);
    }
    // Resizing to the same size frees the texels and takes new ones; a
    // target whose texture has data is not changed by a second initialise.
    renderTarget* t = w.gfx.getNewRenderTarget();
    ASSERT_TRUE(t->create(64.f, 32.f));
    void* before = wiitex::data(t->getTexture());
    w.gfx.initialiseRenderTarget(t);
    EXPECT_EQ(wiitex::data(t->getTexture()), before);
    Size same;
    same.width = 64;
    same.height = 32;
    w.gfx.resizeRenderTarget(t, same);
    EXPECT_NE(wiitex::data(t->getTexture()), nullptr);
    EXPECT_EQ(t->getTexture()->getWidth(), 64u);
    w.gfx.deleteRenderTarget(t);
}

TEST_F(WiiGraphicsTest, FrameBufferCopiesReadBackExactlyOrWithinRgb565Steps) {
    AfxWii w;
    const u32 colours[4] = {0x12345600u, 0xF0E0D000u, 0x80FF0100u, 0x0A0B0C00u};
    auto paint = [&] {
        w.fill(0, 0, 640, 456, 0x000000FFu);
        for (u32 i = 0; i < 4; ++i)
            w.fill(8 * i, 4, 8, 8, colours[i] | 0xFF);
    };
    paint();
    renderTarget* full = w.gfx.getNewRenderTarget();
    renderTarget* narrow = w.gfx.getNewRenderTarget();
    ASSERT_TRUE(full->create(640.f, 456.f));
    ASSERT_TRUE(narrow->create(64.f, 32.f));
    full->set();
    full->unSet();
    // The copy clears what it copied (to the configuration's colour, black
    // without one).
    EXPECT_EQ(w.pixel(9, 5), 0u);
    paint();
    narrow->set();
    narrow->unSet();
    GXFlush(); // the processor makes the copies
    const u8* a = static_cast<const u8*>(wiitex::data(full->getTexture()));
    const u8* b = static_cast<const u8*>(wiitex::data(narrow->getTexture()));
    for (u32 i = 0; i < 4; ++i) {
        const u32 want = colours[i] >> 8;
        for (u32 y = 4; y < 12; ++y)
            for (u32 x = 8 * i; x < 8 * i + 8; ++x) {
                ASSERT_EQ(rgba8Texel(a, 640, x, y), want) << x << "," << y;
                const u32 got = rgb565Texel(b, 64, x, y);
                for (u32 k = 0; k < 3; ++k) {
                    const int sh = 16 - 8 * int(k);
                    const int step = k == 1 ? 4 : 8;
                    const int diff = int((want >> sh) & 255) - int((got >> sh) & 255);
                    ASSERT_TRUE(diff >= 0 && diff < step) << x << "," << y << " channel " << k;
                }
            }
    }
    EXPECT_EQ(rgba8Texel(a, 640, 100, 100), 0u);
    w.gfx.deleteRenderTarget(full);
    w.gfx.deleteRenderTarget(narrow);
}

// A green box over the left half of a 64 x 64 impostor, drawn through the
// renderer's 2D view of the box.
void drawHalfBox(GFXAdapter_WII& gfx, u32 colour) {
    gfx.setAlphaBlend(GFX_BLEND_ALPHA);
    gfx.setVertexFormat(3);
    struct PC {
        f32 x, y, z;
        u32 c;
    } q[4] = {{0, 0, 0, colour}, {32, 0, 0, colour}, {32, 64, 0, colour}, {0, 64, 0, colour}};
    gfx.DrawPrimitive(GFX_QUADS, q, 4);
    GXFlush();
}

TEST_F(WiiGraphicsTest, ImpostorKeepsColourAndCoverageAsAlpha) {
    AfxWii w;
    w.fill(0, 0, 640, 456, 0xFF0000FFu); // what is on screen before
    renderTarget* t = w.gfx.getNewRenderTarget();
    ASSERT_TRUE(t->create(64.f, 64.f));
    t->m_backgroundColor = 0x00000080u;
    w.gfx.startImpostorRendering(t, 0.f, 0.f, 64.f, 64.f, 1);
    EXPECT_EQ(w.pixel(50, 10), 0u); // the box is cleared to the background colour
    drawHalfBox(w.gfx, 0x00FF00FFu);
    w.gfx.startImpostorAlphaRendering(t);
    // The colour pass is in the texture; the frame buffer is grey 0x80.
    EXPECT_EQ(w.pixel(50, 10), 0x808080u);
    drawHalfBox(w.gfx, 0x00FF00FFu);
    w.gfx.stopImpostorRendering(t);
    GXFlush();
    Texture* tex = t->getTexture();
    const u8* colour = static_cast<const u8*>(wiitex::data(tex));
    const u8* alpha = static_cast<const u8*>(wiitex::alphaObj(tex).texels);
    EXPECT_EQ(rgb565Texel(colour, 64, 10, 10), 0x00FC00u);
    EXPECT_EQ(rgb565Texel(colour, 64, 50, 10), 0u);
    EXPECT_EQ(i8Texel(alpha, 64, 10, 10), 0xFF);
    EXPECT_EQ(i8Texel(alpha, 64, 50, 10), 0x80);
    EXPECT_EQ(w.gfx.getAfxTexture(0) != nullptr, true);
    const GXHostRasterStats* s = GXHostGetRasterStats();
    EXPECT_EQ(s->unsupported, 0u) << s->unsupportedMask;
    w.gfx.deleteRenderTarget(t);
}

TEST_F(WiiGraphicsTest, ImpostorOfAnEmptyBoxDrawsAndCopiesNothing) {
    AfxWii w;
    w.fill(0, 0, 640, 456, 0xFF0000FFu);
    renderTarget* t = w.gfx.getNewRenderTarget();
    ASSERT_TRUE(t->create(64.f, 64.f));
    GXHostClearStream();
    w.gfx.startImpostorRendering(t, 5.f, 0.f, 5.f, 64.f, 1);
    drawHalfBox(w.gfx, 0x00FF00FFu);
    w.gfx.startImpostorAlphaRendering(t);
    drawHalfBox(w.gfx, 0x00FF00FFu);
    w.gfx.stopImpostorRendering(t);
    EXPECT_TRUE(textureCopies() == 0);
    EXPECT_EQ(w.pixel(10, 10), 0xFF0000u); // nothing of the object reached the screen
    w.gfx.deleteRenderTarget(t);
}

// The x translations of the blur's first texture matrix, one per pass.
std::vector<f32> blurOffsets() {
    std::vector<f32> out;
    for (const gxrec::MatrixLoad& m : gxrec::matrices(1))
        if (m.slot == GX_TEXMTX0 && m.m[1][3] == 0.f && m.m[0][3] > 0.f)
            out.push_back(m.m[0][3]);
    return out;
}

TEST_F(WiiGraphicsTest, BlurPassesHalveTheOffsetDownToOnePixel) {
    AfxWii w;
    struct Case {
        f32 size;
        u32 limit, passes;
    };
    const Case cases[] = {{0.f, 0, 0}, {1000.f, 0, 10}, {1000.f, 2, 3}, {-5.f, 0, 0}, {INFINITY, 0, 0}, {NAN, 0, 0}};
    for (const Case& c : cases) {
        GXHostClearStream();
        const u32 before = w.gfx.getCurrentAfxImage();
        w.gfx.AFTERFX_BigBlur(c.size, c.limit, 1, GFX_QUALITY_MEDIUM);
        EXPECT_EQ(w.gfx.getLastBlurPasses(), c.passes) << c.size << " " << c.limit;
        const std::vector<f32> offsets = blurOffsets();
        ASSERT_EQ(offsets.size(), c.passes) << c.size;
        for (u32 i = 0; i < c.passes; ++i)
            EXPECT_EQ(offsets[i], std::ldexp(1.f, -int(i))) << i;
        if (c.passes == 0)
            EXPECT_EQ(w.gfx.getCurrentAfxImage(), before);
        else
            EXPECT_EQ(w.gfx.getCurrentAfxImage(), c.passes % 2 ? 2u : 3u); // 2, 3, 2, ...
        // The four samples of a pass: (k, 0), (0, -k), (-k, 0), (0, k).
        if (c.passes == 10) {
            const auto loads = gxrec::matrices(1);
            ASSERT_GE(loads.size(), 4u);
            EXPECT_EQ(loads[1].slot, u32(GX_TEXMTX1));
            EXPECT_EQ(loads[1].m[1][3], -1.f);
            EXPECT_EQ(loads[2].m[0][3], -1.f);
            EXPECT_EQ(loads[3].m[1][3], 1.f);
        }
    }
}

TEST_F(WiiGraphicsTest, BlurSpreadsOneWhiteSpotSymmetrically) {
    AfxWii w;
    w.fill(0, 0, 640, 456, 0x000000FFu);
    w.fill(318, 226, 4, 4, 0xFFFFFFFFu);
    w.gfx.prepareAfterFx(0); // the picture into target 1, the current image
    w.gfx.AFTERFX_BigBlur(20.f, 0, 1, GFX_QUALITY_MEDIUM);
    w.gfx.endAfterfx(0, GFX_BLEND_COPY); // the blurred image over the screen
    const u32 centre = w.pixel(320, 228);
    EXPECT_GT(centre & 0xFF, 0u);
    EXPECT_LT(centre & 0xFF, 0xFFu);
    // Grey, and about the same at equal distances on both sides of the
    // spot (the program's four samples weigh 0.23, 0.23, 0.28 and 0.25).
    for (u32 d = 2; d < 14; d += 3) {
        const int l = int(w.pixel(320 - d, 228) & 255), r = int(w.pixel(319 + d, 228) & 255);
        const int u = int(w.pixel(320, 228 - d) & 255), b = int(w.pixel(320, 227 + d) & 255);
        EXPECT_NEAR(l, r, 2 + (l + r) / 5) << d;
        EXPECT_NEAR(u, b, 2 + (u + b) / 5) << d;
        EXPECT_GT(l + r + u + b, 0) << d;
        const u32 p = w.pixel(320 - d, 228);
        EXPECT_EQ(p >> 16, p & 0xFF) << d;
    }
    EXPECT_GT(w.pixel(326, 228) & 0xFF, 0u); // light reached past the spot
    EXPECT_EQ(w.pixel(400, 228), 0u);
    const GXHostRasterStats* s = GXHostGetRasterStats();
    EXPECT_EQ(s->unsupported, 0u) << s->unsupportedMask;
}

TEST_F(WiiGraphicsTest, GlowAddsLightAroundBrightThings) {
    AfxWii w;
    auto scene = [&] {
        w.fill(0, 0, 640, 456, 0x000000FFu);
        w.fill(300, 200, 40, 40, 0xF0F0F0FFu);
    };
    scene();
    std::vector<u32> before(640 * 456);
    for (u32 y = 0; y < 456; ++y)
        for (u32 x = 0; x < 640; ++x)
            before[y * 640 + x] = w.pixel(x, y);
    w.gfx.prepareAfterFx(1);
    w.gfx.AFTERFX_Glow(20.f, 1.f, 1.f, GFX_BLEND_COPY);
    w.gfx.endAfterfx(1, GFX_BLEND_COPY);
    u32 brighter = 0;
    for (u32 y = 0; y < 456; y += 3)
        for (u32 x = 0; x < 640; x += 3) {
            const u32 now = w.pixel(x, y), was = before[y * 640 + x];
            for (int sh = 0; sh <= 16; sh += 8)
                ASSERT_GE((now >> sh) & 255, (was >> sh) & 255) << x << "," << y;
            brighter += ((now & 255) > (was & 255) + 4) ? 1 : 0;
        }
    EXPECT_GT(brighter, 20u);
    EXPECT_GT(w.pixel(345, 220) & 255, 0x10u); // beside the box: the halo
    EXPECT_EQ(w.pixel(600, 50), 0u);           // far away: nothing added
}

// The screen effects' frame drawn by the rasteriser's threads has the bytes
// of one thread: large alpha-blended quads over a picture, then a blur and a
// glow (small enough to leave a picture), whose passes each copy the frame
// buffer into a texture that the next pass samples.
TEST_F(WiiGraphicsTest, EffectsFrameHasTheBytesOfOneRasterThread) {
    auto frame = [](int threads) {
        HostGetConfig()->rasterThreads = threads;
        AfxWii w;
        w.fill(0, 0, 640, 456, 0x304050FFu);
        w.fill(200, 150, 240, 150, 0xF0E0A0FFu);
        w.gfx.init2DRender();
        w.gfx.setAlphaBlend(GFX_BLEND_ALPHA);
        for (u32 q = 0; q < 6; ++q)
            w.gfx.drawScreenQuad(f32(37 * q), f32(23 * q), 420.f, 300.f, 0.f, 0xE0306000u + 0x1F4C2011u * q, 1);
        w.gfx.prepareAfterFx(0);
        w.gfx.AFTERFX_BigBlur(24.f, 0, 1, GFX_QUALITY_MEDIUM);
        w.gfx.endAfterfx(0, GFX_BLEND_COPY);
        w.gfx.prepareAfterFx(1);
        w.gfx.AFTERFX_Glow(24.f, 1.f, 1.f, GFX_BLEND_COPY);
        w.gfx.endAfterfx(1, GFX_BLEND_COPY);
        GXFlush();
        std::vector<u32> pixels;
        for (u32 y = 0; y < 456; ++y)
            for (u32 x = 0; x < 640; ++x)
                pixels.push_back(GXHostEfbColor(x, y));
        return pixels;
    };
    const std::vector<u32> one = frame(1);
    size_t distinct = 0;
    for (size_t i = 1; i < one.size(); ++i)
        distinct += one[i] != one[i - 1];
    EXPECT_GT(distinct, one.size() / 20); // a picture, not a few flat areas
    for (int threads : {2, 4, 8}) {
        const std::vector<u32> many = frame(threads);
        ASSERT_EQ(many.size(), one.size());
        size_t differ = 0;
        for (size_t i = 0; i < one.size(); ++i)
            differ += many[i] != one[i];
        EXPECT_EQ(differ, 0u) << threads << " threads";
    }
}

TEST_F(WiiGraphicsTest, AfterEffectMemoryLentOutMakesEveryEffectInert) {
    {
        GFXAdapter_WII cold; // no video mode, no after-effect yet
        EXPECT_EQ(cold.lockAFXBuffer(16), nullptr);
    }
    AfxWii w;
    EXPECT_EQ(w.gfx.lockAFXBuffer(w.gfx.getAFXBufferSize() + 1), nullptr);
    void* block = w.gfx.lockAFXBuffer(w.gfx.getAFXBufferSize());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(w.gfx.lockAFXBuffer(1), nullptr);
    w.fill(0, 0, 640, 456, 0x336699FFu);
    GXHostClearStream();
    w.gfx.AFTERFX_startRenderTarget(Color::white());
    w.gfx.prepareAfterFx(0);
    w.gfx.AFTERFX_BigBlur(1000.f, 0, 1, GFX_QUALITY_MEDIUM);
    w.gfx.AFTERFX_Glow(1000.f, 4.f, 1.f, GFX_BLEND_COPY);
    w.gfx.endAfterfx(0, GFX_BLEND_COPY);
    w.gfx.prepareInternalRT();
    w.gfx.endInternalRT();
    EXPECT_TRUE(textureCopies() == 0);
    EXPECT_EQ(w.pixel(100, 100), 0x336699u);
    w.gfx.unlockAFXBuffer();
    EXPECT_EQ(w.gfx.lockAFXBuffer(16), block);
    w.gfx.unlockAFXBuffer();
}

TEST_F(WiiGraphicsTest, WithoutTheAfterEffectBlockEveryEffectDoesNothing) {
    // The block's allocation fails (at init, and at every later try).
    wiitest::RendererAllocFaults::failSize = 2ul * 640 * 456 * 4;
    AfxWii w;
    EXPECT_EQ(w.gfx.getAfxTarget(0), nullptr);
    w.fill(0, 0, 640, 456, 0x336699FFu);
    GXHostClearStream();
    w.gfx.AFTERFX_startRenderTarget(Color::white());
    w.gfx.prepareAfterFx(0);
    w.gfx.AFTERFX_BigBlur(1000.f, 0, 1, GFX_QUALITY_MEDIUM);
    w.gfx.AFTERFX_Glow(1000.f, 4.f, 1.f, GFX_BLEND_COPY);
    w.gfx.endAfterfx(0, GFX_BLEND_COPY);
    w.gfx.prepareInternalRT();
    w.gfx.endInternalRT();
    EXPECT_EQ(textureCopies(), 0u);
    EXPECT_EQ(w.pixel(100, 100), 0x336699u);
    EXPECT_EQ(w.gfx.lockAFXBuffer(16), nullptr);
    EXPECT_EQ(w.gfx.getAfxTarget(0), nullptr);
}

TEST_F(WiiGraphicsTest, GlowAtFullStrengthDrawsOpaqueAndGroupsPutTheImageBack) {
    AfxWii w;
    GXHostClearStream();
    w.gfx.AFTERFX_Glow(0.f, 4.f, 1.f, GFX_BLEND_COPY);
    // The glow's quad: the colour's alpha is 0.5 x 4 clamped to one.
    bool opaque = false;
    for (const GXHostRecord& b : gxrec::batches())
        if (GXHostBatchVertexWords(&b) >= 4 && GXHostBatchWord(&b, 0, 1, 0) == 0xFFFFFFFFu)
            opaque = true;
    EXPECT_TRUE(opaque);

    // A group: its effects in order between one prepare and one end.
    w.fill(0, 0, 640, 456, 0x000000FFu);
    w.fill(100, 100, 10, 10, 0xFFFFFFFFu);
    AFTERFX* blur = new AFTERFX(); // the group owns its records
    blur->m_type = 1;
    blur->m_floatParams[0] = 8.f;
    AFX_Group group;
    group.m_blendMode = GFX_BLEND_COPY;
    group.m_list.push_back(blur);
    w.gfx.AFTERFX_draw(&group);
    EXPECT_GT(w.pixel(112, 105) & 255, 0u); // blurred past the square
    EXPECT_LT(w.pixel(105, 105) & 255, 0xFFu);
    w.gfx.AFTERFX_draw(nullptr);
}

// A texture of one RGBA colour, made blank and filled (tiled RGBA8).
Texture* solidTexture(AfxWii& wii, u32 w, u32 h, u32 rgba) {
    Texture* t = DynamicCast<Texture>(wii.rm.newEmptyResource(Resource::ResourceType_Texture));
    wii.gfx.createDynamicTexture(t, u16(w), u16(h), Texture::PixFormat(1));
    wii.made.push_back(t);
    u8* texels = static_cast<u8*>(wiitex::data(t));
    const u32 tiles = ((w + 3) / 4) * ((h + 3) / 4);
    for (u32 i = 0; i < tiles; ++i)
        for (u32 k = 0; k < 16; ++k) {
            u8* tile = texels + i * 64;
            tile[2 * k] = u8(rgba);
            tile[2 * k + 1] = u8(rgba >> 24);
            tile[32 + 2 * k] = u8(rgba >> 16);
            tile[32 + 2 * k + 1] = u8(rgba >> 8);
        }
    GXInvalidateTexAll();
    return t;
}

// 16 bands of 40 pixels, each its own colour: along x (vertical bands)
// or along y.
u32 bandColour(u32 i) { return 0x00000000u | ((i * 15u) << 24) | ((255 - i * 15u) << 16) | 0x80FFu; }
void paintBands(AfxWii& w, bool alongX) {
    for (u32 i = 0; i < 16; ++i) {
        if (alongX)
            w.fill(i * 40, 0, 40, 456, bandColour(i));
        else
            w.fill(0, i * 29, 640, 29, bandColour(i));
    }
}
int bandOf(u32 rgb) {
    for (u32 i = 0; i < 16; ++i)
        if (rgb == (bandColour(i) >> 8))
            return int(i);
    return -1;
}

struct RefractionScene {
    explicit RefractionScene(AfxWii& w) : w(w) {
        cam.setNearPlaneDistance(1.f);
        cam.setFarPlaneDistance(1000.f);
        cam.setFocale(0.9f);
        cam.setAspectRatio(640.f / 456.f);
    }
    // One refraction quad over the whole view, through the material.
    void draw(const GFX_MATERIAL& mat) {
        w.gfx.setCamera(0.f, 0.f, 10.f, &cam);
        w.gfx.setObjectMatrix(GMatrixIdentity);
        w.gfx.setVertexFormat(7);
        w.gfx.setGfxMaterial(mat);
        // Without a main camera the conversion leaves the 2D view: the
        // camera again, and the material's state once more.
        w.gfx.setCamera(0.f, 0.f, 10.f, &cam);
        w.gfx.setObjectMatrix(GMatrixIdentity);
        w.gfx.setGfxMaterial(mat);
        struct PCT {
            f32 x, y, z;
            u32 c;
            f32 u, v;
        } q[4] = {{-20, -20, 0, 0xFFFFFFFFu, 0, 1},
                  {20, -20, 0, 0xFFFFFFFFu, 1, 1},
                  {20, 20, 0, 0xFFFFFFFFu, 1, 0},
                  {-20, 20, 0, 0xFFFFFFFFu, 0, 0}};
        w.gfx.DrawPrimitive(GFX_QUADS, q, 4);
        w.gfx.unsetGfxMaterial(mat, GFXAdapter_WII::Tev_Tex);
        GXFlush();
    }
    AfxWii& w;
    Camera cam;
};

GFX_MATERIAL refractionMaterial(Texture* surface, Texture* normal, f32 strength, f32 offU, f32 offV) {
    GFX_MATERIAL m;
    m.m_matType = 1;
    m.m_blendMode = GFX_BLEND_COPY;
    m.m_textureId = ResourceID(surface);
    m.m_textureId2 = ResourceID(normal);
    m.m_params[0] = 1.f;
    m.m_params[1] = strength;
    m.m_params[2] = offU;
    m.m_params[3] = offV;
    return m;
}

TEST_F(WiiGraphicsTest, RefractionShiftsTheScreenByTheNormals) {
    AfxWii w;
    RefractionScene scene(w);
    // Alpha 0: the surface shows only what is behind it.
    Texture* flat = solidTexture(w, 8, 8, 0x80800000u);
    Texture* right = solidTexture(w, 8, 8, 0xFF800000u);
    Texture* left = solidTexture(w, 8, 8, 0x00800000u);
    Texture* up = solidTexture(w, 8, 8, 0x80FF0000u);
    struct Case {
        Texture* normal;
        bool alongX;
        f32 strength, offU, offV;
        int bandShift; // where the pixel of band 7's centre now looks
    };
    const Case cases[] = {
        {flat, true, 0.f, 0.f, 0.f, 0},        // no strength, no offset: the screen as it was
        {flat, true, 0.f, 0.125f, 0.f, 1},     // a flat normal shifts uniformly: 0.0625 x 640 = 40 px
        {right, true, 0.1f, 0.05f, 0.05f, 2},  // red leans one way along u ...
        {left, true, 0.1f, 0.05f, 0.05f, -2},  // ... and the other way
        {up, false, 0.1f, 0.05f, 0.05f, 1},    // green along v: 45 px down (29-pixel bands)
        {right, false, 0.1f, 0.05f, 0.05f, 0}, // red does not move along v
    };
    for (const Case& c : cases) {
        paintBands(w, c.alongX);
        scene.draw(refractionMaterial(c.normal, c.normal, c.strength, c.offU, c.offV));
        const u32 x = c.alongX ? 300 : 320, y = c.alongX ? 228 : 7 * 29 + 5;
        EXPECT_EQ(bandOf(w.pixel(x, y)), 7 + c.bandShift) << c.strength << " " << c.offU << " " << c.alongX;
        w.gfx.endRendering();
    }
    const GXHostRasterStats* s = GXHostGetRasterStats();
    EXPECT_EQ(s->unsupported, 0u) << s->unsupportedMask;
}

TEST_F(WiiGraphicsTest, RefractionConvertsEachNormalOnceAndCopiesTheScreenOncePerFrame) {
    AfxWii w;
    RefractionScene scene(w);
    Texture* a = solidTexture(w, 8, 8, 0x80800000u);
    Texture* b = solidTexture(w, 16, 8, 0x80800000u);
    Texture* missing = DynamicCast<Texture>(w.rm.newEmptyResource(Resource::ResourceType_Texture)); // no texels
    // Until a normal texture has texels nothing of the refraction is set up.
    GXHostClearStream();
    w.gfx.setGfxMaterial(refractionMaterial(missing, missing, 0.1f, 0.f, 0.f));
    EXPECT_TRUE(textureCopies() == 0);
    EXPECT_NE(w.gfx.getTev(), u32(GFXAdapter_WII::Tev_Refraction));

    GXHostClearStream();
    scene.draw(refractionMaterial(a, a, 0.1f, 0.f, 0.f));
    EXPECT_EQ(textureCopies(), 2u); // the screen, then the conversion
    EXPECT_TRUE(w.gfx.isScreenCopied());
    GXHostClearStream();
    // Same normal (and a missing second texture falls back to the first):
    // no conversion, and the screen is not copied again this frame.
    scene.draw(refractionMaterial(a, missing, 0.1f, 0.f, 0.f));
    EXPECT_TRUE(textureCopies() == 0);
    EXPECT_EQ(w.gfx.getRefractionTextureCount(), 1u);
    EXPECT_NE(w.gfx.getRefractionTexture(a), nullptr);
    scene.draw(refractionMaterial(a, b, 0.1f, 0.f, 0.f));
    EXPECT_EQ(w.gfx.getRefractionTextureCount(), 2u);
    Texture* converted = w.gfx.getRefractionTexture(b);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(wiitex::format(converted), 13u);
    EXPECT_EQ(converted->getWidth(), 16u);
    w.gfx.endRendering();
    EXPECT_FALSE(w.gfx.isScreenCopied());
    GXHostClearStream();
    scene.draw(refractionMaterial(a, b, 0.1f, 0.f, 0.f));
    EXPECT_EQ(textureCopies(), 1u); // a new frame: one screen copy

    // While the after-effect memory is lent out the surface draws plain.
    void* block = w.gfx.lockAFXBuffer(16);
    ASSERT_NE(block, nullptr);
    w.gfx.endRendering();
    GXHostClearStream();
    w.gfx.setGfxMaterial(refractionMaterial(a, b, 0.1f, 0.f, 0.f));
    EXPECT_TRUE(textureCopies() == 0);
    w.gfx.unlockAFXBuffer();
}

} // namespace
} // namespace ZOK
