// Golden frames: small scenes through the whole path (draw, display copy,
// frame decode), each frame's hash fixed in a table and its picture kept in
// tests/data/gx/ (looked at once by eye). A mismatch writes the actual
// picture as gx_actual_<scene>.png into the working folder (the build
// folder under CTest).
#include "tests/sdk/gx/GXRasterSupport.h"

#include <stdlib.h>

#include <string>
#include <vector>

namespace {

using namespace gxtest;

// Scenes, copies and golden pictures share this size; changing it means new hashes and new
// pictures.
constexpr uint32_t FrameWidth = 96, FrameHeight = 64;

// The second triangle has alpha 0x80 and is blended over the opaque first one and the background,
// so the draw order is part of the picture.
void triangles() {
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
    quad(0, 0, FrameWidth, FrameHeight, 0, 0x203040FFu);
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 6);
    const float v[6][2] = {{10, 5}, {80, 20}, {20, 60}, {40, 2}, {90, 55}, {5, 40}};
    const uint32_t c[6] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF0080u, 0xFFFF0080u, 0xFF00FF80u};
    for (int i = 0; i < 6; ++i) {
        GXPosition3f32(v[i][0], v[i][1], 0);
        GXColor1u32(c[i]);
    }
    GXEnd();
    GXBegin(GX_LINESTRIP, GX_VTXFMT0, 3);
    for (const auto& p : {std::pair<float, float>{2, 62}, {48, 30}, {94, 62}}) {
        GXPosition3f32(p.first, p.second, 0);
        GXColor1u32(0xFFFFFFFFu);
    }
    GXEnd();
}

void textured() {
    // An 8 x 8 checker in RGB565, repeated and bilinear-filtered.
    alignas(32) static uint8_t texels[8 * 8 * 2];
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            // RGB565 is stored in tiles of 4 x 4 texels, 32 bytes each, high byte first. Texel (5,
            // 6) is in tile 1 * 2 + 1 = 3 at index 2 * 4 + 1 = 9, so its bytes are 3 * 32 + 18 =
            // 114 and 115.
            const uint32_t tile = (y / 4) * 2 + x / 4, i = (y % 4) * 4 + x % 4;
            const uint16_t c = ((x + y) & 1) ? 0xF800 : 0x07FF;
            texels[tile * 32 + 2 * i] = uint8_t(c >> 8);
            texels[tile * 32 + 2 * i + 1] = uint8_t(c);
        }
    texturedState();
    GXTexObj obj;
    loadTexture(&obj, texels, 8, 8, GX_TF_RGB565, GX_REPEAT, false, GX_LINEAR, GX_LINEAR);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    // s covers two repeats, 16 texels on 96 pixels or 6 pixels a texel, and starts below 0 so that
    // negative coordinates wrap too.
    texQuad(0, 0, FrameWidth, FrameHeight, -0.5f, 0, 1.5f, 1.25f, 0xFFFFFFFFu);
    GXSetNumTevStages(1);
}

// The slope's depth is x / 96 and meets the quad's 0.5 at x = 48: between rows 10 and 54 the slope
// stays in front to the left of it, the quad to the right.
void depthScene() {
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4); // a slope from near at the left to far at the right
    GXPosition3f32(0, 10, 0.f);
    GXColor1u32(0xFF8000FFu);
    GXPosition3f32(FrameWidth, 10, 1.f);
    GXColor1u32(0xFF8000FFu);
    GXPosition3f32(FrameWidth, 54, 1.f);
    GXColor1u32(0x0080FFFFu);
    GXPosition3f32(0, 54, 0.f);
    GXColor1u32(0x0080FFFFu);
    GXEnd();
    quad(20, 0, 70, FrameHeight, 0.5f, 0x80FF80FFu); // through the slope at its middle
}

struct Scene {
    const char* name;
    void (*draw)();
    uint64_t hash;
};

const Scene Scenes[] = {
    {"triangles", triangles, 0x2e92728f7866e34cull},
    {"textured", textured, 0x4e23c994f617b6a5ull},
    {"depth", depthScene, 0x7931df30eab59da5ull},
};

class GXGoldenFrameTest : public RasterTest {};

TEST_F(GXGoldenFrameTest, ScenesMatchTheirFrames) {
    static std::vector<uint8_t> xfb(FrameWidth * FrameHeight * 2);
    GXHostRegisterFrameBuffer(xfb.data(), FrameWidth * FrameHeight * 2, FrameWidth);
    for (const Scene& s : Scenes) {
        // Only the clear of this copy matters: black, and the farthest depth for the depth scene's
        // test. The texels land in scratch, one RGBA8 tile of 64 bytes.
        GXSetCopyClear(GXColor{0, 0, 0, 0}, 0xFFFFFF);
        GXSetTexCopySrc(0, 0, FrameWidth, FrameHeight);
        GXSetTexCopyDst(4, 4, GX_TF_RGBA8, GX_FALSE);
        alignas(32) static uint8_t scratch[64];
        GXCopyTex(scratch, GX_TRUE);
        // A scene leaves its blending, depth and texture settings behind, so the state is set
        // again for each.
        pixelSpace();
        flatState();
        s.draw();
        GXSetDispCopySrc(0, 0, FrameWidth, FrameHeight);
        GXSetDispCopyYScale(1.f);
        GXSetDispCopyDst(FrameWidth, FrameHeight);
        GXSetCopyFilter(GX_FALSE, nullptr, GX_FALSE, nullptr);
        GXCopyDisp(xfb.data(), GX_TRUE);
        GXFlush();
        const GXHostFrame f = GXHostLastFrame();
        // Fatal, since the memcmp below reads FrameWidth x FrameHeight x 4 bytes from f.rgba.
        ASSERT_EQ(f.width, FrameWidth);
        ASSERT_EQ(f.height, FrameHeight);
        const std::string golden = std::string(ZOK_TEST_DATA_DIR) + "/gx/" + s.name + ".png";
        uint8_t* want = nullptr;
        uint32_t w = 0, h = 0;
        const bool have = GXHostReadPng(golden.c_str(), &want, &w, &h) != 0;
        // A picture that can't be read or has another size counts as different; the order of the
        // conditions keeps memcmp from reading it.
        const bool same = have && w == FrameWidth && h == FrameHeight &&
                          memcmp(want, f.rgba, size_t(FrameWidth) * FrameHeight * 4) == 0;
        free(want);
        EXPECT_TRUE(same) << s.name << ": differs from " << golden;
        EXPECT_EQ(f.hash, s.hash) << s.name << std::hex << " hash 0x" << f.hash;
        if (!same || f.hash != s.hash) {
            const std::string actual = std::string("gx_actual_") + s.name + ".png";
            GXHostWritePng(actual.c_str(), f.rgba, f.width, f.height);
        }
    }
}

} // namespace
