// The rasteriser: coverage and fill rule, each primitive, clipping, scissor,
// depth, blending, TEV stages, the texture formats and filters, copies and
// the display copy's frames, and what it drops or counts.
#include "tests/sdk/gx/GXRasterSupport.h"

#include <sdk/gx/GXRasterInternal.h>

#include <math.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gxtest;

constexpr uint32_t Red = 0xFF0000FFu, Green = 0x00FF00FFu;

class GXRasterTest : public RasterTest {};

TEST_F(GXRasterTest, AbuttingTrianglesUnderAdditiveBlendCoverEachPixelOnce) {
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY);
    struct Case {
        float cx, cy; // the fan's centre
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {20.f, 20.f, 10.f, 10.f, 30.f, 30.f},           // integer corners
        {50.3f, 47.9f, 40.25f, 40.75f, 61.5f, 55.125f}, // fractions
        {100.5f, 100.5f, 90.5f, 90.5f, 110.5f, 110.5f}, // edges on pixel centres
    };
    uint32_t expected = 0;
    for (const Case& c : cases) {
        // Four triangles around the centre, then the same square as two
        // triangles on the other diagonal, in another colour channel.
        const float p[5][2] = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}, {c.x0, c.y0}};
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 12);
        for (int i = 0; i < 4; ++i) {
            GXPosition3f32(c.cx, c.cy, 0);
            GXColor1u32(0x40000000u);
            GXPosition3f32(p[i][0], p[i][1], 0);
            GXColor1u32(0x40000000u);
            GXPosition3f32(p[i + 1][0], p[i + 1][1], 0);
            GXColor1u32(0x40000000u);
        }
        GXEnd();
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 6);
        const int order[6] = {0, 1, 3, 1, 2, 3};
        for (int i : order) {
            GXPosition3f32(p[i][0], p[i][1], 0);
            GXColor1u32(0x00400000u);
        }
        GXEnd();
        // Pixel centres inside [x0, x1) x [y0, y1) with the top-left rule.
        const int w = int(ceilf(c.x1 - 0.5f)) - int(ceilf(c.x0 - 0.5f));
        const int h = int(ceilf(c.y1 - 0.5f)) - int(ceilf(c.y0 - 0.5f));
        expected += uint32_t(w * h);
    }
    EXPECT_EQ(countColour(0x404000u), expected);
    EXPECT_EQ(countColour(0x400000u) + countColour(0x004000u), 0u);                               // no gaps
    EXPECT_EQ(countColour(0x000000u), uint32_t(GXHOST_EFB_WIDTH * GXHOST_EFB_HEIGHT) - expected); // no doubles
}

TEST_F(GXRasterTest, EachPrimitiveKindCoversItsPixels) {
    struct Case {
        uint32_t prim;
        std::vector<std::pair<float, float>> v;
        uint32_t pixels;
    };
    const Case cases[] = {
        {GX_POINTS, {{10.5f, 10.5f}, {20.5f, 10.5f}, {30.5f, 12.5f}}, 3},
        {GX_LINES, {{10.f, 20.5f}, {20.f, 20.5f}, {30.5f, 20.f}, {30.5f, 25.f}}, 15},
        {GX_LINESTRIP, {{10.f, 30.5f}, {20.f, 30.5f}, {20.f, 40.5f}}, 19}, // the corner pixel is shared
        {GX_TRIANGLES, {{10, 50}, {20, 50}, {10, 60}}, 45},                // centres on the diagonal are outside
        {GX_TRIANGLESTRIP, {{10, 70}, {20, 70}, {10, 80}, {20, 80}}, 100},
        {GX_TRIANGLEFAN, {{10, 90}, {20, 90}, {20, 100}, {10, 100}}, 100},
        {GX_QUADS, {{10, 110}, {20, 110}, {20, 120}, {10, 120}, {30, 110}, {35, 110}, {35, 120}, {30, 120}}, 150},
    };
    for (const Case& c : cases) {
        GXSetCopyClear(GXColor{0, 0, 0, 0}, 0xFFFFFF);
        GXSetTexCopySrc(0, 0, GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT);
        GXSetTexCopyDst(4, 4, GX_TF_RGBA8, GX_FALSE);
        alignas(32) static uint8_t scratch[64];
        GXCopyTex(scratch, GX_TRUE); // clears the frame buffer
        GXBegin(c.prim, GX_VTXFMT0, uint16_t(c.v.size()));
        for (const auto& p : c.v) {
            GXPosition3f32(p.first, p.second, 0);
            GXColor1u32(Red);
        }
        GXEnd();
        EXPECT_EQ(countColour(0xFF0000u), c.pixels) << std::hex << c.prim;
    }
}

TEST_F(GXRasterTest, NearPlaneClipsAndDepthOrderDoesNotMatter) {
    // A quad whose depth runs from -1 at x = 0 to 1 at x = 100: only z >= 0 is drawn.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(0, 0, -1);
    GXColor1u32(Red);
    GXPosition3f32(100, 0, 1);
    GXColor1u32(Red);
    GXPosition3f32(100, 10, 1);
    GXColor1u32(Red);
    GXPosition3f32(0, 10, -1);
    GXColor1u32(Red);
    GXEnd();
    EXPECT_EQ(countColour(0xFF0000u), 50u * 10u);
    EXPECT_EQ(pixel(49, 5), 0u);
    EXPECT_EQ(pixel(50, 5), 0xFF0000u);

    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    for (int order = 0; order < 2; ++order) {
        const float y = 20.f + 30.f * order;
        for (int i = 0; i < 2; ++i) {
            const bool nearOne = (i == 0) == (order == 0);
            quad(nearOne ? 10.f : 20.f, y, nearOne ? 30.f : 40.f, y + 20.f, nearOne ? 0.25f : 0.75f,
                 nearOne ? Red : Green);
        }
    }
    for (int order = 0; order < 2; ++order) {
        const uint32_t y = 25 + 30 * order;
        EXPECT_EQ(pixel(25, y), 0xFF0000u) << order; // the near quad wins either way
        EXPECT_EQ(pixel(35, y), 0x00FF00u) << order;
        EXPECT_EQ(GXHostEfbDepth(25, y), uint32_t(0.25 * 16777215.0 + 0.5));
    }
}

TEST_F(GXRasterTest, ScissorAndViewportBeyondTheFrameBufferAreClipped) {
    struct Case {
        uint32_t l, t, w, h;
        uint32_t pixels;
    };
    const Case cases[] = {
        {10, 20, 30, 40, 1200},
        {600, 500, 1000, 1000, 40 * 28},                                        // beyond the right and bottom
        {0xFFFFFFF0u, 0, 100, 100, 0},                                          // a negative left cast to unsigned
        {0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, GXHOST_EFB_WIDTH * GXHOST_EFB_HEIGHT}, // sizes that overflow
    };
    for (const Case& c : cases) {
        GXSetScissor(0, 0, GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT);
        quad(0, 0, GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT, 0, 0x000000FFu);
        GXSetScissor(c.l, c.t, c.w, c.h);
        quad(-1000, -1000, 2000, 2000, 0, Red);
        EXPECT_EQ(countColour(0xFF0000u), c.pixels) << c.l << " " << c.w;
    }
    // A viewport larger than the frame buffer: the quad fills what exists.
    GXSetScissor(0, 0, 0xFFFF, 0xFFFF);
    GXSetViewport(-200, -100, 2000, 1500, 0, 1);
    quad(0, 0, GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT, 0, Green);
    EXPECT_EQ(countColour(0x00FF00u), uint32_t(GXHOST_EFB_WIDTH * GXHOST_EFB_HEIGHT));
}

// The engine's blend modes as blend-unit settings, with what they compute
// (source s with alpha a, destination d; the frame buffer has no alpha,
// so destination alpha is 1).
struct BlendCase {
    int mode;
    uint32_t type, src, dst;
    int (*expect)(int s, int a, int d);
};

int mulOne(int x, int y) { return x * y / 255; }

const BlendCase BlendModes[] = {
    {1, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, [](int s, int, int) { return s; }},
    {2, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, [](int s, int a, int d) { return a ? s : d; }},
    {3, GX_BM_BLEND, GX_BL_ONE, GX_BL_INVSRCALPHA,
     [](int s, int a, int d) { return a ? s : (s + d > 255 ? 255 : s + d); }},
    {4, GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_INVDSTALPHA, [](int s, int, int) { return s; }},
    {5, GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_ONE, [](int s, int, int d) { return s + d > 255 ? 255 : s + d; }},
    {6, GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, [](int s, int, int d) { return s + d > 255 ? 255 : s + d; }},
    {7, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE,
     [](int s, int a, int d) { return a ? (s + d > 255 ? 255 : s + d) : d; }},
    {9, GX_BM_BLEND, GX_BL_ZERO, GX_BL_INVSRCCLR, [](int s, int, int d) { return mulOne(d, 255 - s); }},
    {10, GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCCLR, [](int s, int, int d) { return mulOne(d, s); }},
    {11, GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCALPHA, [](int, int a, int d) { return a ? d : 0; }},
    {12, GX_BM_BLEND, GX_BL_ZERO, GX_BL_INVSRCALPHA, [](int, int a, int d) { return a ? 0 : d; }},
    {13, GX_BM_BLEND, GX_BL_INVSRCALPHA, GX_BL_SRCALPHA, [](int s, int a, int d) { return a ? d : s; }},
    {14, GX_BM_BLEND, GX_BL_ONE, GX_BL_SRCALPHA,
     [](int s, int a, int d) { return a ? (s + d > 255 ? 255 : s + d) : s; }},
    {15, GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_DSTALPHA, [](int, int, int d) { return d; }},
    {16, GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_ONE, [](int, int, int d) { return d; }},
    {17, GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_SRCCLR,
     [](int s, int, int d) { return 2 * mulOne(s, d) > 255 ? 255 : 2 * mulOne(s, d); }},
    {18, GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_ZERO, [](int s, int, int) { return s; }},
    {19, GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_ZERO, [](int, int, int) { return 0; }},
};

TEST_F(GXRasterTest, EveryEngineBlendModeGivesExactPixelsFromZeroAndFull) {
    // Destination (255, 0, 255); sources (255, 255, 0) with alpha 255 and 0.
    for (const BlendCase& b : BlendModes) {
        for (int a : {255, 0}) {
            GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
            quad(0, 0, 8, 8, 0, 0xFF00FFFFu);
            GXSetBlendMode(b.type, b.src, b.dst, GX_LO_COPY);
            quad(0, 0, 8, 8, 0, 0xFFFF0000u | uint32_t(a));
            const int s[3] = {255, 255, 0}, d[3] = {255, 0, 255};
            uint32_t want = 0;
            for (int k = 0; k < 3; ++k)
                want |= uint32_t(b.expect(s[k], a, d[k])) << (16 - 8 * k);
            EXPECT_EQ(pixel(4, 4), want) << "mode " << b.mode << " alpha " << a;
        }
    }
}

// Stage inputs of the programs the renderer sets up, on a texture of
// known texels (RGBA8 1 x 1: (255, 0, 255, 0) or a given colour), vertex
// colour (0, 255, 255, 255) and register C0 = (0, 0, 255, 255).
struct TevCase {
    const char* name;
    uint32_t stages;
    struct S {
        uint32_t cin[4], ain[4];
        uint32_t scale;
        uint32_t texSwap;
        uint32_t ksel;
    } st[2];
    uint32_t want;
};

const TevCase TevCases[] = {
    {"pass colour", 1, {{{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC}, {7, 7, 7, 5}, 0, 0, 0}}, 0x00FFFF},
    {"ras x tex", 1, {{{GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO}, {7, 7, 7, 7}, 0, 0, 0}}, 0x0000FF},
    {"fog with C0 alpha 1", 1, {{{GX_CC_TEXC, GX_CC_C0, GX_CC_A0, GX_CC_ZERO}, {7, 7, 7, 7}, 0, 0, 0}}, 0x0000FF},
    {"2 x prev x tex",
     2,
     {{{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_HALF}, {7, 7, 7, 7}, 0, 0, 0},
      {{GX_CC_ZERO, GX_CC_TEXC, GX_CC_CPREV, GX_CC_ZERO}, {7, 7, 7, 7}, GX_CS_SCALE_2, 0, 0}},
     0xFE00FE},
    {"prev + tex x prev.a",
     2,
     {{{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC}, {7, 7, 7, 5}, 0, 0, 0},
      {{GX_CC_ZERO, GX_CC_TEXC, GX_CC_APREV, GX_CC_CPREV}, {7, 7, 7, 7}, 0, 0, 0}},
     0xFFFFFF},
    {"blur step k = 1/2",
     2,
     {{{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC}, {7, 7, 7, 7}, 0, 0, 0},
      {{GX_CC_CPREV, GX_CC_RASC, GX_CC_KONST, GX_CC_ZERO}, {7, 7, 7, 7}, 0, 0, GX_TEV_KCSEL_1_2}},
     0x7F7FFF},
    {"alpha from green (swap 1)",
     1,
     {{{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXA}, {7, 7, 7, 4}, 0, 1, 0}},
     0x000000},
    {"alpha from blue (swap 2)",
     1,
     {{{GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXA}, {7, 7, 7, 4}, 0, 2, 0}},
     0xFFFFFF},
    {"tex x (1 - prev.a) + prev x prev.a",
     1,
     {{{GX_CC_TEXC, GX_CC_RASC, GX_CC_RASA, GX_CC_ZERO}, {7, 7, 7, 7}, 0, 0, 0}},
     0x00FFFF},
};

TEST_F(GXRasterTest, TevStagesOfTheRenderersPrograms) {
    texturedState();
    // One RGBA8 tile, every texel (255, 0, 255, 0): A R in the first half, G B in the second.
    alignas(32) static uint8_t texels[64];
    for (int i = 0; i < 16; ++i) {
        texels[2 * i] = 0, texels[2 * i + 1] = 255;
        texels[32 + 2 * i] = 0, texels[32 + 2 * i + 1] = 255;
    }
    GXTexObj obj;
    loadTexture(&obj, texels, 4, 4, GX_TF_RGBA8, GX_CLAMP, false, GX_NEAR, GX_NEAR);
    GXSetTevColor(GX_TEVREG0, GXColor{0, 0, 255, 255});
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_GREEN);
    GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_GREEN, GX_CH_RED, GX_CH_BLUE, GX_CH_BLUE);
    for (const TevCase& c : TevCases) {
        GXSetNumTevStages(uint8_t(c.stages));
        for (uint32_t i = 0; i < c.stages; ++i) {
            const TevCase::S& s = c.st[i];
            GXSetTevOrder(i, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
            GXSetTevColorIn(i, s.cin[0], s.cin[1], s.cin[2], s.cin[3]);
            GXSetTevAlphaIn(i, s.ain[0], s.ain[1], s.ain[2], s.ain[3]);
            GXSetTevColorOp(i, GX_TEV_ADD, GX_TB_ZERO, s.scale, GX_TRUE, GX_TEVPREV);
            GXSetTevAlphaOp(i, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
            GXSetTevSwapMode(i, GX_TEV_SWAP0, s.texSwap);
            GXSetTevKColorSel(i, s.ksel);
        }
        texQuad(0, 0, 4, 4, 0, 0, 1, 1, 0x00FFFFFFu);
        EXPECT_EQ(pixel(2, 2), c.want) << c.name;
    }
}

// A stage's op, bias, scale and clamp, seen through a second stage that
// adds one half to the first's unclamped result: stage 0 is
// d (op) lerp(0, 255, C0 = 4) = d (op) 3, with d zero, through both loops.
struct TevOpCase {
    const char* name;
    uint32_t op, bias, scale, clamp;
    uint32_t want;
};

const TevOpCase TevOpCases[] = {
    {"halving -3 rounds down to -2", GX_TEV_SUB, GX_TB_ZERO, GX_CS_DIVIDE_2, GX_FALSE, 126},
    {"halving 3 gives 1", GX_TEV_ADD, GX_TB_ZERO, GX_CS_DIVIDE_2, GX_FALSE, 129},
    {"a clamped stage keeps no negative", GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, 128},
    {"minus one half, unclamped", GX_TEV_ADD, GX_TB_SUBHALF, GX_CS_SCALE_1, GX_FALSE, 3},
    {"minus 3 times 4, unclamped", GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_4, GX_FALSE, 116},
};

TEST_F(GXRasterTest, TevOpsRoundAndClampAsTheProcessorDoes) {
    GXSetTevColor(GX_TEVREG0, GXColor{4, 4, 4, 4});
    GXSetNumTevStages(2);
    for (uint32_t i = 0; i < 2; ++i)
        GXSetTevOrder(i, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevColorIn(0, GX_CC_ZERO, GX_CC_ONE, GX_CC_C0, GX_CC_ZERO);
    GXSetTevColorIn(1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
    GXSetTevColorOp(1, GX_TEV_ADD, GX_TB_ADDHALF, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    for (const bool fast : {true, false}) {
        gxraster::setFastPaths(fast);
        for (const TevOpCase& c : TevOpCases) {
            GXSetTevColorOp(0, c.op, c.bias, c.scale, c.clamp, GX_TEVPREV);
            quad(0, 0, 4, 4, 0, 0xFFFFFFFFu);
            EXPECT_EQ(pixel(1, 1), c.want * 0x010101u) << c.name << (fast ? " (span loop)" : " (general loop)");
        }
    }
    gxraster::setFastPaths(true);
}

TEST_F(GXRasterTest, ChannelIsMaterialTimesAmbientWhenLit) {
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{255, 0, 255, 255});
    quad(0, 0, 4, 4, 0, 0xFFFF00FFu);
    EXPECT_EQ(pixel(1, 1), 0xFF0000u);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetChanMatColor(GX_COLOR0A0, GXColor{0, 255, 0, 255});
    quad(0, 0, 4, 4, 0, 0xFFFF00FFu);
    EXPECT_EQ(pixel(1, 1), 0x00FF00u);
}

// Hand-made texel bytes of every format, sampled at texel centres.
TEST_F(GXRasterTest, Rgba8CopiesAndDecodesKeepTheTiledLayoutAtEveryEdge) {
    // Every pixel of a 24 x 16 corner its own colour.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4 * 24 * 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 24; ++x) {
            const uint32_t rgba = ((x * 0x9E3779B1u) ^ (y * 0x85EBCA77u)) | 0xFFu;
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corners) {
                GXPosition3f32(float(x) + c[0], float(y) + c[1], 0);
                GXColor1u32(rgba);
            }
        }
    GXEnd();
    // Whole and partial tiles, from tile-aligned and other corners.
    struct Case {
        uint32_t x, y, w, h;
    };
    const Case cases[] = {{0, 0, 1, 1},  {5, 3, 3, 5},  {4, 4, 4, 4},   {1, 0, 7, 3},
                          {2, 1, 13, 9}, {0, 0, 16, 2}, {3, 2, 21, 14}, {0, 0, 24, 16}};
    for (const Case& c : cases) {
        alignas(32) static uint8_t tex[2048];
        std::vector<uint8_t> expected(sizeof(tex), 0xAB);
        memset(tex, 0xAB, sizeof(tex));
        GXSetTexCopySrc(uint16_t(c.x), uint16_t(c.y), uint16_t(c.w), uint16_t(c.h));
        GXSetTexCopyDst(uint16_t(c.w), uint16_t(c.h), GX_TF_RGBA8, GX_FALSE);
        GXCopyTex(tex, GX_FALSE);
        GXFlush();
        for (uint32_t y = 0; y < c.h; ++y)
            for (uint32_t x = 0; x < c.w; ++x)
                gxraster::encodeCopyTexel(expected.data(), c.w, x, y, GX_TF_RGBA8, GXHostEfbColor(c.x + x, c.y + y));
        EXPECT_EQ(std::vector<uint8_t>(tex, tex + sizeof(tex)), expected) << c.w << " x " << c.h;
        std::vector<uint8_t> rgba(size_t(c.w) * c.h * 4 + 16, 0xCD);
        gxraster::decodeTexLevel(tex, c.w, c.h, GX_TF_RGBA8, rgba.data());
        for (uint32_t y = 0; y < c.h; ++y)
            for (uint32_t x = 0; x < c.w; ++x) {
                const uint32_t rgb = GXHostEfbColor(c.x + x, c.y + y);
                const uint8_t* o = rgba.data() + (size_t(y) * c.w + x) * 4;
                ASSERT_EQ((uint32_t(o[0]) << 16) | (uint32_t(o[1]) << 8) | o[2], rgb) << x << ", " << y;
                ASSERT_EQ(o[3], 255u);
            }
        for (size_t i = size_t(c.w) * c.h * 4; i < rgba.size(); ++i)
            ASSERT_EQ(rgba[i], 0xCD) << "decoded past the level";
    }
}

TEST_F(GXRasterTest, TexelFormatsInTheirTiledLayouts) {
    texturedState();
    GXSetNumTevStages(2); // stage 1 shows the alpha in blue
    GXSetTevOrder(1, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    GXSetTevColorIn(1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXA);
    GXSetTevAlphaIn(1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
    GXSetTevColorOp(1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVREG0);
    GXSetTevAlphaOp(1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVREG0);
    struct Case {
        const char* name;
        uint32_t fmt, w, h;
        std::vector<uint8_t> bytes;
        uint32_t x, y;   // texel
        uint32_t rgb, a; // expected
    };
    std::vector<uint8_t> rgba8(64, 0), i8(32, 0), ia8(32, 0), rgb565(32, 0), cmpr(32, 0);
    // RGBA8: texel (1, 2) = index 9: A R at 18, G B at 32 + 18.
    rgba8[18] = 0x80, rgba8[19] = 0xFF, rgba8[50] = 0x00, rgba8[51] = 0xFF;
    i8[1 * 8 + 5] = 0xFF;                             // texel (5, 1)
    ia8[2 * 6] = 0x00, ia8[2 * 6 + 1] = 0xFF;         // texel (2, 1): alpha 0, intensity 255
    rgb565[2 * 15] = 0xF8, rgb565[2 * 15 + 1] = 0x1F; // texel (3, 3): red and blue full
    // CMPR: bottom-right block (texels 4..7 x 4..7), c0 = white > c1 = black,
    // its row 1 all index 1 (black), the rest index 0 (white).
    cmpr[24] = 0xFF, cmpr[25] = 0xFF, cmpr[26] = 0, cmpr[27] = 0;
    cmpr[28 + 1] = 0x55;
    const Case cases[] = {
        {"RGBA8", GX_TF_RGBA8, 4, 4, rgba8, 1, 2, 0xFF00FF, 0x80},
        {"I8", GX_TF_I8, 8, 4, i8, 5, 1, 0xFFFFFF, 0xFF},
        {"IA8", GX_TF_IA8, 4, 4, ia8, 2, 1, 0xFFFFFF, 0x00},
        {"RGB565", GX_TF_RGB565, 4, 4, rgb565, 3, 3, 0xFF00FF, 0xFF},
        {"CMPR white", GX_TF_CMPR, 8, 8, cmpr, 6, 4, 0xFFFFFF, 0xFF},
        {"CMPR black", GX_TF_CMPR, 8, 8, cmpr, 6, 5, 0x000000, 0xFF},
    };
    for (const Case& c : cases) {
        alignas(32) static uint8_t texels[64];
        memcpy(texels, c.bytes.data(), c.bytes.size());
        GXTexObj obj;
        loadTexture(&obj, texels, uint16_t(c.w), uint16_t(c.h), c.fmt, GX_CLAMP, false, GX_NEAR, GX_NEAR);
        // One pixel per texel; stage 1 writes the alpha into register 0, unused.
        GXSetNumTevStages(1);
        texQuad(0, 0, float(c.w), float(c.h), 0, 0, 1, 1);
        EXPECT_EQ(pixel(c.x, c.y), c.rgb) << c.name;
        GXSetNumTevStages(2);
        GXSetTevColorOp(1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
        texQuad(0, 0, float(c.w), float(c.h), 0, 0, 1, 1);
        EXPECT_EQ(pixel(c.x, c.y), c.a * 0x010101u) << c.name << " alpha";
    }
}

TEST_F(GXRasterTest, WrapModesRepeatMirrorClamp) {
    texturedState();
    // I8 8 x 4 with a ramp in the first row: texel x has intensity 10 x (x + 1).
    alignas(32) static uint8_t texels[32];
    for (int x = 0; x < 8; ++x)
        texels[x] = uint8_t(10 * (x + 1));
    struct Case {
        uint32_t wrap;
        int expect[4]; // texel index at pixels 8..11 (s from -1 to 2 over 24 pixels)
    };
    const Case cases[] = {
        {GX_REPEAT, {0, 1, 2, 3}},
        {GX_MIRROR, {7, 6, 5, 4}},
        {GX_CLAMP, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        GXTexObj obj;
        loadTexture(&obj, texels, 8, 4, GX_TF_I8, c.wrap, false, GX_NEAR, GX_NEAR);
        // 24 pixels for s in [-1, 2): pixel p samples s = (p + 0.5) / 8 - 1.
        texQuad(0, 0, 24, 1, -1, 0.1f, 2, 0.1f);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pixel(uint32_t(i), 0), uint32_t(10 * (c.expect[i] + 1)) * 0x010101u) << c.wrap << " " << i;
    }
}

TEST_F(GXRasterTest, IndirectStageOffsetsTheCoordinate) {
    texturedState();
    alignas(32) static uint8_t ramp[32];
    for (int x = 0; x < 8; ++x)
        ramp[x] = uint8_t(10 * (x + 1));
    GXTexObj base;
    loadTexture(&base, ramp, 8, 4, GX_TF_I8, GX_CLAMP, false, GX_NEAR, GX_NEAR);
    // Offsets: IA8, every texel alpha 192 (s = 192 - 128 = 64 with the bias).
    alignas(32) static uint8_t offsets[32];
    for (int i = 0; i < 16; ++i)
        offsets[2 * i] = 192, offsets[2 * i + 1] = 0;
    GXTexObj ind;
    GXInitTexObj(&ind, offsets, 4, 4, GX_TF_IA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjLOD(&ind, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
    GXLoadTexObj(&ind, GX_TEXMAP1);
    GXSetNumIndStages(1);
    GXSetIndTexOrder(GX_INDTEXSTAGE0, GX_TEXCOORD0, GX_TEXMAP1);
    const float m[2][3] = {{1, 0, 0}, {0, 0, 0}}; // 64 / 256 = a quarter of the texture in s
    GXSetIndTexMtx(GX_ITM_0, m, 0);
    GXSetTevIndirect(GX_TEVSTAGE0, GX_INDTEXSTAGE0, GX_ITF_8, GX_ITB_S, GX_ITM_0, GX_ITW_OFF, GX_ITW_OFF, GX_FALSE,
                     GX_FALSE, GX_ITBA_OFF);
    texQuad(0, 0, 8, 4, 0, 0, 1, 1);
    const uint32_t want[8] = {30, 40, 50, 60, 70, 80, 80, 80}; // two texels on, clamped
    for (uint32_t x = 0; x < 8; ++x)
        EXPECT_EQ(pixel(x, 0), want[x] * 0x010101u) << x;
    GXSetTevDirect(GX_TEVSTAGE0);
    texQuad(0, 0, 8, 4, 0, 0, 1, 1);
    EXPECT_EQ(pixel(0, 0), 10u * 0x010101u);
}

TEST_F(GXRasterTest, MipLevelsInDistinctColoursAtThreeScales) {
    texturedState();
    // 64 x 64 RGBA8 with seven levels, each one solid colour.
    const uint32_t colours[7] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
    const uint32_t bytes = GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 6);
    ASSERT_EQ(bytes, 16384u + 4096u + 1024u + 256u + 64u + 64u + 64u);
    std::vector<uint8_t> mem(bytes + 32);
    uint8_t* texels = mem.data() + (32 - (uintptr_t(mem.data()) & 31)) % 32;
    uint32_t at = 0, size = 64;
    for (int l = 0; l < 7; ++l) {
        const uint32_t tiles = ((size + 3) / 4) * ((size + 3) / 4);
        for (uint32_t t = 0; t < tiles; ++t)
            for (int i = 0; i < 16; ++i) {
                uint8_t* p = texels + at + t * 64;
                p[2 * i] = 255, p[2 * i + 1] = uint8_t(colours[l] >> 16);
                p[32 + 2 * i] = uint8_t(colours[l] >> 8), p[32 + 2 * i + 1] = uint8_t(colours[l]);
            }
        at += tiles * 64;
        size = size > 1 ? size / 2 : 1;
    }
    for (uint32_t filter : {uint32_t(GX_NEAR_MIP_NEAR), uint32_t(GX_LIN_MIP_LIN)}) {
        GXTexObj obj;
        loadTexture(&obj, texels, 64, 64, GX_TF_RGBA8, GX_REPEAT, true, filter, GX_LINEAR, 6.f);
        texQuad(0, 0, 64, 64, 0, 0, 1, 1);    // level 0
        texQuad(100, 0, 116, 16, 0, 0, 1, 1); // level 2
        texQuad(200, 0, 204, 4, 0, 0, 1, 1);  // level 4
        EXPECT_EQ(pixel(30, 30), colours[0]) << filter;
        EXPECT_EQ(pixel(108, 8), colours[2]) << filter;
        EXPECT_EQ(pixel(202, 2), colours[4]) << filter;
    }
}

TEST_F(GXRasterTest, TexBufferSizesCountWholeTiles) {
    struct Case {
        uint16_t w, h;
        uint32_t fmt;
        GXBool mip;
        uint8_t maxLod;
        uint32_t bytes;
    };
    const Case cases[] = {
        {64, 64, GX_TF_RGBA8, GX_FALSE, 0, 16384},
        {2, 2, GX_TF_RGBA8, GX_FALSE, 0, 64},
        {9, 4, GX_TF_I8, GX_FALSE, 0, 64},
        {4, 4, GX_TF_CMPR, GX_FALSE, 0, 32},
        {640, 456, GX_TF_RGBA8, GX_FALSE, 0, 640 * 456 * 4},
        {320, 228, GX_TF_RGB565, GX_FALSE, 0, 320 * 228 * 2},
        {8, 8, GX_TF_IA8, GX_TRUE, 3, 128 + 32 + 32 + 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GXGetTexBufferSize(c.w, c.h, c.fmt, c.mip, c.maxLod), c.bytes) << c.w << "x" << c.h << " " << c.fmt;
}

TEST_F(GXRasterTest, TextureCopiesRoundTripAndStayInsideTheirTexture) {
    struct Case {
        uint32_t copyFmt, readFmt;
        uint32_t rgbBack; // what red (255, 0, 0) reads back as (RGB)
    };
    const Case cases[] = {
        {GX_TF_RGBA8, GX_TF_RGBA8, 0xFF0000},
        {GX_TF_RGB565, GX_TF_RGB565, 0xFF0000},
        {GX_CTF_G8, GX_TF_I8, 0x000000},   // the green channel as intensity
        {GX_CTF_RG8, GX_TF_IA8, 0xFFFFFF}, // red as intensity, green as alpha
    };
    for (const Case& c : cases) {
        flatState();
        quad(0, 0, 16, 16, 0, 0xFFFFFFFFu);
        quad(0, 0, 8, 8, 0, Red);
        alignas(32) static uint8_t tex[16 * 16 * 4 + 64];
        memset(tex, 0xAB, sizeof(tex));
        const uint32_t bytes = GXGetTexBufferSize(16, 16, c.readFmt, GX_FALSE, 0);
        GXSetCopyClear(GXColor{0, 0, 255, 0}, 0xFFFFFF);
        GXSetTexCopySrc(0, 0, 16, 16);
        GXSetTexCopyDst(16, 16, c.copyFmt, GX_FALSE);
        GXCopyTex(tex, GX_TRUE);
        EXPECT_EQ(pixel(3, 3), 0x0000FFu) << "cleared";
        GXFlush();
        for (uint32_t i = bytes; i < sizeof(tex); ++i)
            ASSERT_EQ(tex[i], 0xAB) << "written past the texture " << c.copyFmt;
        texturedState();
        GXTexObj obj;
        loadTexture(&obj, tex, 16, 16, c.readFmt, GX_CLAMP, false, GX_NEAR, GX_NEAR);
        texQuad(100, 0, 116, 16, 0, 0, 1, 1);
        EXPECT_EQ(pixel(103, 3), c.rgbBack) << c.copyFmt;
        EXPECT_EQ(pixel(112, 12), 0xFFFFFFu) << c.copyFmt;
    }
    // A copy rectangle beyond the frame buffer copies what exists.
    flatState();
    quad(0, 0, GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT, 0, Green);
    alignas(32) static uint8_t edge[8 * 8 * 4];
    memset(edge, 0, sizeof(edge));
    GXSetTexCopySrc(636, 524, 8, 8);
    GXSetTexCopyDst(8, 8, GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(edge, GX_FALSE);
    GXFlush();
    EXPECT_EQ(edge[1], 0u);       // texel (0, 0) is pixel (636, 524): green, red byte 0
    EXPECT_EQ(edge[32], 255u);    // its green byte
    EXPECT_EQ(edge[64 + 32], 0u); // texel (4, 0) is beyond the frame buffer: untouched
}

TEST_F(GXRasterTest, YuvRoundTripIsExactForBlackAndWhite) {
    uint8_t yuv[4];
    GXHostEncodeYuvPair(0x000000, 0x000000, yuv);
    EXPECT_EQ(yuv[0], 16);
    EXPECT_EQ(yuv[1], 128);
    EXPECT_EQ(yuv[2], 16);
    EXPECT_EQ(yuv[3], 128);
    GXHostEncodeYuvPair(0xFFFFFF, 0xFFFFFF, yuv);
    EXPECT_EQ(yuv[0], 235);
    EXPECT_EQ(yuv[1], 128);
    EXPECT_EQ(yuv[2], 235);
    EXPECT_EQ(yuv[3], 128);
    const uint32_t cases[] = {0x000000, 0xFFFFFF, 0x808080, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xC0A080};
    for (uint32_t c : cases) {
        uint32_t a, b;
        GXHostEncodeYuvPair(c, c, yuv);
        GXHostDecodeYuvPair(yuv, &a, &b);
        EXPECT_EQ(a, b);
        const int tol = (c == 0 || c == 0xFFFFFF) ? 0 : 3;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(int((a >> (8 * k)) & 255), int((c >> (8 * k)) & 255), tol) << std::hex << c;
    }
    // The black fill of a frame buffer is the byte pattern 10 80 10 80.
    const uint8_t black[4] = {0x10, 0x80, 0x10, 0x80};
    uint32_t a, b;
    GXHostDecodeYuvPair(black, &a, &b);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);
}

// The renderer's display copy on a 4:3 console: 0.75 of the embedded height
// is copied and centred, the frame buffer's black fill stays above and below.
// The program's video mode: frame buffers of 640 x 456.
const GXRenderModeObj& configure640x456() {
    static GXRenderModeObj mode = GXNtsc480ProgSoft;
    mode.fbWidth = 640;
    mode.efbHeight = 456;
    mode.xfbHeight = 456;
    VIConfigure(&mode);
    return mode;
}

TEST_F(GXRasterTest, DisplayCopyMakesAFrameWithTheFourByThreeBands) {
    const GXRenderModeObj& mode = configure640x456();
    static std::vector<uint8_t> xfb(640 * 456 * 2 + 64);
    for (size_t i = 0; i + 3 < xfb.size(); i += 4)
        xfb[i] = 0x10, xfb[i + 1] = 0x80, xfb[i + 2] = 0x10, xfb[i + 3] = 0x80;
    GXHostRegisterFrameBuffer(xfb.data(), 640 * 456 * 2, 640);
    quad(0, 0, 640, 456, 0, 0xFFFFFFFFu);
    const uint16_t srcH = uint16_t(456 * 0.75f);
    GXSetDispCopySrc(0, 0, 640, srcH);
    const uint32_t lines = GXSetDispCopyYScale(GXGetYScaleFactor(456, 456));
    ASSERT_EQ(lines, 342u);
    GXSetDispCopyDst(640, uint16_t(lines));
    GXSetCopyFilter(GX_FALSE, nullptr, GX_TRUE, mode.vfilter);
    GXSetCopyClear(GXColor{0, 0, 0, 0}, 0xFFFFFF);
    GXCopyDisp(xfb.data() + 640 * 2 * ((456 - lines) / 2), GX_TRUE);
    GXFlush();
    const GXHostFrame f = GXHostLastFrame();
    ASSERT_EQ(f.number, 1u);
    ASSERT_EQ(f.width, 640u);
    ASSERT_EQ(f.height, 456u);
    auto at = [&f](uint32_t x, uint32_t y) {
        const uint8_t* p = f.rgba + (size_t(y) * f.width + x) * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    EXPECT_EQ(at(320, 56), 0x000000u);
    EXPECT_EQ(at(320, 57), 0xFFFFFFu);
    EXPECT_EQ(at(320, 398), 0xFFFFFFu);
    EXPECT_EQ(at(320, 399), 0x000000u);
    EXPECT_EQ(f.hash, GXHostFrameHash(f.rgba, f.width, f.height));
    EXPECT_EQ(pixel(10, 10), 0u); // the copy cleared its source
    for (size_t i = 640 * 456 * 2; i < xfb.size(); ++i)
        EXPECT_EQ(xfb[i], i % 4 == 0 || i % 4 == 2 ? 0x10 : 0x80) << "written past the frame buffer";
}

TEST_F(GXRasterTest, OnlyTheWrittenFramesAreDrawnWhenAsked) {
    configure640x456();
    static std::vector<uint8_t> xfb(640 * 456 * 2);
    GXHostRegisterFrameBuffer(xfb.data(), uint32_t(xfb.size()), 640);
    GXSetDispCopySrc(0, 0, 640, 456);
    GXSetDispCopyDst(640, 456);
    GXSetCopyClear(GXColor{0, 0, 0, 0}, 0xFFFFFF);
    const uint32_t colours[4] = {Red, Green, 0x0000FFFFu, 0xFFFF00FFu};
    struct Seen {
        uint32_t number;
        uint64_t hash;
        uint32_t triangles;
    };
    // Four frames, each a quad of its own colour, and the last frame after
    // each display copy.
    auto run = [&](Seen* seen) {
        GXHostClearRasterStats();
        for (uint32_t k = 0; k < 4; ++k) {
            quad(0, 0, 320, 456, 0, colours[k]);
            GXCopyDisp(xfb.data(), GX_TRUE);
            GXFlush();
            const GXHostFrame f = GXHostLastFrame();
            seen[k] = Seen{f.number, f.hash, GXHostGetRasterStats()->triangles};
        }
    };

    // Frames 1 to 4, every second one written and only those drawn.
    char folder[] = "/tmp/zok_gx_frames_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    HostConfig* host = HostGetConfig();
    host->frameFolder = folder;
    host->frameEvery = 2;
    host->rasteriseWrittenOnly = 1;
    Seen some[4];
    run(some);
    host->frameFolder = nullptr;
    host->frameEvery = 0;
    host->rasteriseWrittenOnly = 0;
    // Frames 5 to 8, every one drawn.
    Seen all[4];
    run(all);

    EXPECT_EQ(all[3].triangles, 4 * all[0].triangles);
    EXPECT_EQ(some[0].triangles, 0u); // frame 1 is not drawn
    EXPECT_EQ(some[0].number, 0u);    // and there is no frame yet
    EXPECT_EQ(some[1].number, 2u);
    EXPECT_EQ(some[1].hash, all[1].hash);
    EXPECT_EQ(some[2].triangles, some[1].triangles); // frame 3 is not drawn
    EXPECT_EQ(some[2].number, 2u);                   // the last frame is still frame 2
    EXPECT_EQ(some[3].number, 4u);
    EXPECT_EQ(some[3].hash, all[3].hash);
    EXPECT_EQ(all[0].number, 5u);
    for (uint32_t k : {2u, 4u}) {
        const std::string path = std::string(folder) + "/frame_00000" + std::to_string(k) + ".png";
        uint8_t* rgba = nullptr;
        uint32_t w = 0, h = 0;
        // The frame files are written on their own thread: on a loaded
        // machine the last may still be on its way (up to 10 s).
        int read = 0;
        for (int tries = 0; tries < 1000 && !(read = GXHostReadPng(path.c_str(), &rgba, &w, &h)); ++tries)
            usleep(10000);
        ASSERT_EQ(read, 1) << path;
        EXPECT_EQ(GXHostFrameHash(rgba, w, h), all[k - 1].hash) << path;
        free(rgba);
        unlink(path.c_str());
    }
    const std::string skipped = std::string(folder) + "/frame_000001.png";
    EXPECT_NE(access(skipped.c_str(), F_OK), 0);
    rmdir(folder);
    // Frames 9 to 12 without a folder, every frame drawn from frame 11 on:
    // 9 and 10 are not drawn, 11 and 12 are, as when every frame is.
    host->rasteriseFrom = 11;
    Seen from[4];
    run(from);
    host->rasteriseFrom = 0;
    EXPECT_EQ(from[1].triangles, 0u);
    EXPECT_EQ(from[1].number, 8u);
    EXPECT_EQ(from[2].number, 11u);
    EXPECT_EQ(from[2].hash, all[2].hash);
    EXPECT_EQ(from[3].number, 12u);
    EXPECT_EQ(from[3].hash, all[3].hash);
    EXPECT_EQ(from[3].triangles, 2 * all[0].triangles);
    // Frames 13 to 16, every frame drawn from 13 up to 14 and none after
    // it: the last frame stays 14.
    host->rasteriseFrom = 13;
    host->rasteriseUntil = 14;
    Seen until[4];
    run(until);
    EXPECT_EQ(until[0].number, 13u);
    EXPECT_EQ(until[0].hash, all[0].hash);
    EXPECT_EQ(until[1].number, 14u);
    EXPECT_EQ(until[1].hash, all[1].hash);
    EXPECT_EQ(until[2].number, 14u);
    EXPECT_EQ(until[3].number, 14u);
    EXPECT_EQ(until[3].triangles, 2 * all[0].triangles);
    // Frames 17 to 20 with every second frame picked and none written (the
    // program's --draw-every 2), every frame drawn up to 17: after it only
    // the picked frames are drawn (18 and 20, not 19), as without an end.
    host->drawWithoutFiles = 1;
    host->frameEvery = 2;
    host->rasteriseFrom = 17;
    host->rasteriseUntil = 17;
    Seen picked[4];
    run(picked);
    host->drawWithoutFiles = 0;
    host->frameEvery = 0;
    host->rasteriseFrom = 0;
    host->rasteriseUntil = 0;
    EXPECT_EQ(picked[0].number, 17u);
    EXPECT_EQ(picked[1].number, 18u);
    EXPECT_EQ(picked[1].hash, all[1].hash);
    EXPECT_EQ(picked[2].number, 18u);
    EXPECT_EQ(picked[3].number, 20u);
    EXPECT_EQ(picked[3].hash, all[3].hash);
    EXPECT_EQ(picked[3].triangles, 3 * all[0].triangles);
}

TEST_F(GXRasterTest, BadNumbersIndicesAndShortDataDropTheDraw) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_PNMTXIDX, GX_DIRECT);
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    const float inf = INFINITY, nan = NAN;
    static float positions[6][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {nan, 0, 0}, {inf, 0, 0}, {1e30f, 1e30f, 0}};
    GXHostSetArrayLimit(GX_VA_POS, sizeof(positions));
    GXSetArray(GX_VA_POS, positions, 12);
    struct Case {
        const char* name;
        uint8_t mtx;
        uint8_t idx[3];
    };
    const Case cases[] = {
        {"NaN", 0, {0, 1, 3}},        {"infinity", 0, {0, 1, 4}}, {"huge", 0, {0, 1, 5}},
        {"matrix 31", 31, {0, 1, 2}}, {"matrix 4", 4, {0, 1, 2}}, {"past the array", 0, {0, 1, 6}},
    };
    for (const Case& c : cases) {
        GXHostClearRasterStats();
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
        for (uint8_t i : c.idx) {
            GXMatrixIndex1x8(c.mtx);
            GXPosition1x8(i);
            GXColor1u32(Red);
        }
        GXEnd();
        GXFlush();
        EXPECT_EQ(GXHostGetRasterStats()->dropped, 1u) << c.name;
        EXPECT_EQ(countColour(0xFF0000u), 0u) << c.name;
    }
    // The same triangle with good data is drawn.
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
    for (uint8_t i : {0, 1, 2}) {
        GXMatrixIndex1x8(0);
        GXPosition1x8(i);
        GXColor1u32(Red);
    }
    GXEnd();
    EXPECT_EQ(countColour(0xFF0000u), 45u);
}

TEST_F(GXRasterTest, DisplayListsReplayOnTheCurrentArraysAndShortListsDrop) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxDesc(GX_VA_CLR0, GX_INDEX8);
    static float pos[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    static uint32_t colours[2] = {Red, Green};
    alignas(32) static uint8_t list[64];
    GXBeginDisplayList(list, sizeof(list));
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    for (uint16_t i = 0; i < 4; ++i) {
        GXPosition1x16(i);
        GXColor1x8(0);
    }
    GXEnd();
    const uint32_t size = GXEndDisplayList();
    ASSERT_EQ(size, 32u); // 3 + 4 x 3 bytes, padded
    for (int pass = 0; pass < 2; ++pass) {
        GXSetArray(GX_VA_POS, pos, 12);
        GXSetArray(GX_VA_CLR0, colours + pass, 4); // the arrays move, the list stays
        GXCallDisplayList(list, size);
        EXPECT_EQ(countColour(pass ? 0x00FF00u : 0xFF0000u), 100u);
    }
    GXHostClearRasterStats();
    GXCallDisplayList(list, 10); // ends inside the quad
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 1u);
}

TEST_F(GXRasterTest, PrimitivesOfVerticesWithoutAttributesDrawNothing) {
    // No attribute: a vertex takes no byte of the list, so three bytes could
    // ask for 65535 of them. Each such primitive is dropped whole, and the
    // list goes on.
    GXClearVtxDesc();
    alignas(32) static uint8_t list[32] = {GX_TRIANGLES, 0xFF, 0xFF, GX_POINTS, 0xFF, 0xFF, GX_QUADS, 0x00, 0x04};
    GXHostClearRasterStats();
    GXCallDisplayList(list, sizeof(list));
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 3u);
    EXPECT_EQ(GXHostGetRasterStats()->triangles, 0u);
    EXPECT_EQ(GXHostReadPos(), GXHostWritePos());
}

TEST_F(GXRasterTest, UnsupportedSettingsAreCountedNotHidden) {
    GXSetAlphaCompare(GX_GREATER, 10, GX_AOP_AND, GX_ALWAYS, 0);
    quad(0, 0, 4, 4, 0, Red);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetPixelFmt(GX_PF_RGB565_Z16, GX_ZC_LINEAR);
    quad(0, 0, 4, 4, 0, Red);
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    quad(0, 0, 4, 4, 0, Red);
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->unsupportedMask, uint32_t(GXHOST_UNSUP_ALPHACMP | GXHOST_UNSUP_PIXFMT));
    expectedUnsupported = 2;
}

} // namespace

// The span loop against the general per-pixel loop: the same scene through
// both gives the same frame buffer, byte for byte. One scene is the
// renderer's program 0 (vertex colour x texture) over every wrap mode,
// filter, blend, depth test and both projections; the other random TEV
// programs of up to four stages over every input, op, swap and konst
// setting, indirect offsets, projected coordinates, every blend kind and
// depth function.
class GXRasterFastPathTest : public RasterTest {
protected:
    uint32_t seed = 99;
    uint32_t next() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
    float rnd() { return float(next() & 0xFFFF) / 65536.f; }
    // 0 to n - 1 from the high bits (the low bits of the sequence repeat soon).
    uint32_t pick(uint32_t n) { return uint32_t((uint64_t(next()) * n) >> 24); }

    // The loops compared: the span loop in its AVX2 build (where the
    // processor has it) and in its base build, and the general loop.
    enum Loop { Wide, Base, General };
    // The rasteriser is reset first so every run starts from the same state.
    void restart(Loop loop) {
        GXFlush();
        GXHostReset();
        gxraster::setFastPaths(loop != General);
        gxraster::setWideSpans(loop == Wide);
        GXInit(fifo, sizeof(fifo));
        pixelSpace();
        texturedState();
        seed = 99;
    }
    // The colour buffer, then every third depth word of every third row.
    std::vector<uint32_t> buffers() {
        GXFlush();
        std::vector<uint32_t> fb;
        for (uint32_t y = 0; y < GXHOST_EFB_HEIGHT; ++y)
            for (uint32_t x = 0; x < GXHOST_EFB_WIDTH; ++x)
                fb.push_back(GXHostEfbColor(x, y));
        for (uint32_t y = 0; y < GXHOST_EFB_HEIGHT; y += 3)
            for (uint32_t x = 0; x < GXHOST_EFB_WIDTH; x += 3)
                fb.push_back(GXHostEfbDepth(x, y));
        gxraster::setFastPaths(true);
        gxraster::setWideSpans(true);
        return fb;
    }
    // `lit`: the least share of words the scene leaves other than zero.
    static void expectSame(const std::vector<uint32_t>& fast, const std::vector<uint32_t>& general, double lit) {
        ASSERT_EQ(fast.size(), general.size());
        size_t differ = 0, first = fast.size(), nonzero = 0;
        for (size_t i = 0; i < fast.size(); ++i) {
            if (fast[i] != general[i] && differ++ == 0)
                first = i;
            nonzero += general[i] != 0;
        }
        EXPECT_EQ(differ, 0u) << "first at word " << first << " (x " << first % GXHOST_EFB_WIDTH << ", y "
                              << first / GXHOST_EFB_WIDTH << ")";
        EXPECT_GT(double(nonzero), lit * double(fast.size()));
    }
    uint8_t* randomTexels(std::vector<uint8_t>& mem, uint32_t bytes) {
        mem.assign(bytes + 32, 0);
        uint8_t* texels = mem.data() + (32 - (uintptr_t(mem.data()) & 31)) % 32;
        for (uint32_t i = 0; i < bytes; ++i)
            texels[i] = uint8_t(next());
        return texels;
    }
    void perspective() {
        // Screen (x, y) = (X / Z, Y / Z); depth runs with Z.
        const float w = float(GXHOST_EFB_WIDTH), h = float(GXHOST_EFB_HEIGHT);
        Mtx44 p = {{2.f / w, 0, -1, 0}, {0, -2.f / h, 1, 0}, {0, 0, -0.25f, -0.25f}, {0, 0, 1, 0}};
        GXSetProjection(p, GX_PERSPECTIVE);
    }

    std::vector<uint32_t> renderScene(Loop loop) {
        restart(loop);
        GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
        std::vector<uint8_t> mem, npotMem;
        uint8_t* texels = randomTexels(mem, GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 6));
        uint8_t* npot = randomTexels(npotMem, 40 * 24 * 4);
        const uint32_t wraps[3] = {GX_REPEAT, GX_CLAMP, GX_MIRROR};
        const uint32_t filters[5] = {GX_NEAR, GX_LINEAR, GX_NEAR_MIP_NEAR, GX_LIN_MIP_NEAR, GX_LIN_MIP_LIN};
        const uint32_t blends[3][3] = {{GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA},
                                       {GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO},
                                       {GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE}};
        GXTexObj obj;
        for (int persp = 0; persp < 2; ++persp) {
            if (persp)
                perspective();
            for (int tex = 0; tex < 6; ++tex) {
                const uint32_t wrap = wraps[tex % 3];
                if (tex >= 3)
                    loadTexture(&obj, npot, 40, 24, GX_TF_RGBA8, wrap, false, GX_LINEAR, GX_LINEAR);
                for (uint32_t f = 0; f < 5; ++f) {
                    if (tex < 3)
                        loadTexture(&obj, texels, 64, 64, GX_TF_RGBA8, wrap, true, filters[f],
                                    f & 1 ? GX_NEAR : GX_LINEAR, 6.f);
                    for (const auto& b : blends) {
                        GXSetBlendMode(b[0], b[1], b[2], GX_LO_COPY);
                        const bool z = (f + persp) & 1;
                        GXSetZMode(z ? GX_TRUE : GX_FALSE, GX_LEQUAL, z ? GX_TRUE : GX_FALSE);
                        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 6 * 3);
                        for (int t = 0; t < 6; ++t) {
                            // From a few pixels (minified) to large (magnified).
                            const float size = 3.f + 120.f * rnd() * rnd();
                            const float x = rnd() * 600.f, y = rnd() * 420.f, s = rnd() * 4.f - 2.f;
                            const float tt = rnd() * 4.f - 2.f, span = rnd() * 6.f;
                            const uint32_t high = next() << 8;
                            const uint32_t rgba = (high ^ next()) | 0x20u; // every channel
                            const float pts[3][4] = {{x, y, s, tt},
                                                     {x + size, y + size * rnd(), s + span, tt},
                                                     {x + size * rnd(), y + size, s, tt + span}};
                            for (const auto& v : pts) {
                                const float depth = persp ? 1.f + 2.f * rnd() : rnd();
                                if (persp)
                                    GXPosition3f32(v[0] * depth, v[1] * depth, depth);
                                else
                                    GXPosition3f32(v[0], v[1], depth);
                                GXColor1u32(rgba);
                                GXTexCoord2f32(v[2], v[3]);
                            }
                        }
                        GXEnd();
                    }
                }
            }
        }
        return buffers();
    }

    // Large triangles whose rows run past the frame buffer's right edge and
    // whose left edge slants slowly left through its first eight columns:
    // a row's last group of eight runs into the first words of the next row,
    // which that row covers too (added over what is there, so that a word
    // written back from an old read shows).
    std::vector<uint32_t> renderLeftEdges(Loop loop) {
        restart(loop);
        GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
        std::vector<uint8_t> mem;
        GXTexObj obj;
        loadTexture(&obj, randomTexels(mem, 64 * 64 * 4), 64, 64, GX_TF_RGBA8, GX_REPEAT, false, GX_LINEAR, GX_LINEAR);
        GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY);
        GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 24 * 3);
        for (int t = 0; t < 24; ++t) {
            const float top = rnd() * 40.f, bottom = 420.f + rnd() * 36.f;
            const float left = 7.f + rnd() * 9.f, leftBottom = -12.f * rnd();
            const uint32_t rgba = ((next() << 8) ^ next()) & 0x1F1F1FFFu;
            const float pts[3][4] = {{left, top, 0.f, 0.f}, {900.f, top, 3.f, 0.f}, {leftBottom, bottom, 0.f, 3.f}};
            for (const auto& v : pts) {
                GXPosition3f32(v[0], v[1], 0.5f);
                GXColor1u32(rgba);
                GXTexCoord2f32(v[2], v[3]);
            }
        }
        GXEnd();
        return buffers();
    }

    // The sprites of a frame: modulated, alpha-blended quads of a repeated,
    // mipmapped power-of-two texture, coordinates within one repeat, from a
    // few pixels (two levels mixed) to magnified (one level), with every
    // channel of the flat colour in use. Each third scene samples without
    // mips between levels, so a minified sprite reads one level too.
    std::vector<uint32_t> renderSprites(Loop loop) {
        restart(loop);
        GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
        GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
        std::vector<uint8_t> mem;
        uint8_t* texels = randomTexels(mem, GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 6));
        GXTexObj obj;
        for (int scene = 0; scene < 12; ++scene) {
            loadTexture(&obj, texels, 64, 64, GX_TF_RGBA8, GX_REPEAT, true,
                        scene % 3 == 2 ? GX_LIN_MIP_NEAR : GX_LIN_MIP_LIN, GX_LINEAR, 6.f);
            GXBegin(GX_TRIANGLES, GX_VTXFMT0, 40 * 6);
            for (int k = 0; k < 40; ++k) {
                const float w = 4.f + 180.f * rnd() * rnd(), h = 4.f + 180.f * rnd() * rnd();
                const float x = rnd() * 600.f - 20.f, y = rnd() * 420.f - 20.f;
                const float s0 = 0.5f * rnd(), t0 = 0.5f * rnd();
                const float s1 = s0 + 0.05f + 0.45f * rnd(), t1 = t0 + 0.05f + 0.45f * rnd();
                const uint32_t high = next() << 8;
                const uint32_t rgba = high ^ next();
                const float corners[6][4] = {{x, y, s0, t0}, {x + w, y, s1, t0},     {x + w, y + h, s1, t1},
                                             {x, y, s0, t0}, {x + w, y + h, s1, t1}, {x, y + h, s0, t1}};
                for (const auto& v : corners) {
                    GXPosition3f32(v[0], v[1], 0.5f);
                    GXColor1u32(rgba);
                    GXTexCoord2f32(v[2], v[3]);
                }
            }
            GXEnd();
        }
        return buffers();
    }

    // One random stage of those the checks accept (no unsupported setting);
    // `indirect`: a textured one is now and then offset by the indirect stage.
    void randomStage(uint32_t i, bool indirect = true) {
        static const uint32_t ColourKonst[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 19, 22, 25, 28, 31};
        static const uint32_t AlphaKonst[] = {0, 1, 2, 3, 4, 5, 6, 7, 16, 19, 22, 25, 28, 31};
        const bool textured = pick(4) != 0;
        GXSetTevOrder(i, pick(3), textured ? pick(2) : uint32_t(GX_TEXMAP_NULL),
                      pick(4) ? uint32_t(GX_COLOR0A0) : uint32_t(pick(2) ? GX_COLOR_NULL : GX_COLOR_ZERO));
        // d is a register in most stages: unclamped results reach it.
        GXSetTevColorIn(i, pick(16), pick(16), pick(16), pick(4) ? 2 * pick(4) : pick(16));
        GXSetTevAlphaIn(i, pick(8), pick(8), pick(8), pick(4) ? pick(4) : pick(8));
        GXSetTevColorOp(i, pick(2), pick(3), pick(4), pick(2) != 0, pick(4));
        GXSetTevAlphaOp(i, pick(2), pick(3), pick(4), pick(2) != 0, pick(4));
        GXSetTevKColorSel(i, ColourKonst[pick(sizeof(ColourKonst) / 4)]);
        GXSetTevKAlphaSel(i, AlphaKonst[pick(sizeof(AlphaKonst) / 4)]);
        GXSetTevSwapMode(i, pick(4), pick(4));
        if (indirect && textured && pick(4) == 0) {
            GXSetTevIndirect(i, GX_INDTEXSTAGE0, GX_ITF_8, pick(8), GX_ITM_0 + pick(3), GX_ITW_OFF, GX_ITW_OFF,
                             GX_FALSE, GX_FALSE, GX_ITBA_OFF);
        } else {
            GXSetTevDirect(i);
        }
    }

    std::vector<uint32_t> renderPrograms(Loop loop) {
        restart(loop);
        std::vector<uint8_t> mem, npotMem, offsetMem;
        uint8_t* texels = randomTexels(mem, GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 6));
        uint8_t* npot = randomTexels(npotMem, 40 * 24 * 4);
        uint8_t* offsets = randomTexels(offsetMem, 32 * 32 * 2);
        GXTexObj maps[3];
        // Coordinates: 0 and 2 straight from the vertex's two, 1 projected
        // (q from the texture matrix's third row).
        GXSetVtxDesc(GX_VA_TEX1, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX1, GX_TEX_ST, GX_F32, 0);
        GXSetNumTexGens(3);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        GXSetTexCoordGen2(GX_TEXCOORD1, GX_TG_MTX3x4, GX_TG_TEX0, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
        GXSetTexCoordGen2(GX_TEXCOORD2, GX_TG_MTX2x4, GX_TG_TEX1, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        Mtx projected = {{1.5f, 0.25f, 0, 0.1f}, {-0.2f, 1.f, 0, 0.3f}, {0.15f, 0.2f, 0, 1.f}};
        GXLoadTexMtxImm(projected, GX_TEXMTX0, GX_MTX3x4);
        GXSetNumIndStages(1);
        GXSetIndTexOrder(GX_INDTEXSTAGE0, GX_TEXCOORD2, GX_TEXMAP2);
        for (uint32_t m = 0; m < 3; ++m) {
            const float o[2][3] = {{rnd() - 0.5f, rnd() - 0.5f, rnd() - 0.5f}, {rnd() - 0.5f, rnd() - 0.5f, 0.25f}};
            GXSetIndTexMtx(GX_ITM_0 + m, o, int8_t(pick(3)) - 1);
        }
        for (uint32_t t = 0; t < 4; ++t)
            GXSetTevSwapModeTable(t, pick(4), pick(4), pick(4), pick(4));
        const uint32_t blends[][4] = {
            {GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY},   {GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY},
            {GX_BM_LOGIC, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR}, {GX_BM_LOGIC, GX_BL_ONE, GX_BL_ZERO, GX_LO_SET},
            {GX_BM_LOGIC, GX_BL_ONE, GX_BL_ZERO, GX_LO_NOOP},  {GX_BM_LOGIC, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY},
        };
        for (int program = 0; program < 160; ++program) {
            const bool persp = program >= 80;
            if (program == 80)
                perspective();
            GXInitTexObj(&maps[0], texels, 64, 64, GX_TF_RGBA8, pick(3), pick(3), GX_TRUE);
            GXInitTexObjLOD(&maps[0], pick(6), pick(2), 0.f, 6.f, rnd() * 2.f - 1.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
            GXInitTexObj(&maps[1], npot, 40, 24, GX_TF_RGBA8, pick(3), pick(3), GX_FALSE);
            GXInitTexObjLOD(&maps[1], pick(2), pick(2), 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
            GXInitTexObj(&maps[2], offsets, 32, 32, GX_TF_IA8, pick(3), pick(3), GX_FALSE);
            GXInitTexObjLOD(&maps[2], pick(2), pick(2), 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
            for (uint32_t m = 0; m < 3; ++m)
                GXLoadTexObj(&maps[m], GX_TEXMAP0 + m);
            const uint32_t stages = 1 + pick(4);
            GXSetNumTevStages(uint8_t(stages));
            for (uint32_t i = 0; i < stages; ++i)
                randomStage(i);
            for (uint32_t r = 0; r < 4; ++r) {
                GXSetTevColor(r, GXColor{uint8_t(next()), uint8_t(next()), uint8_t(next()), uint8_t(next())});
                GXSetTevKColor(r, GXColor{uint8_t(next()), uint8_t(next()), uint8_t(next()), uint8_t(next())});
            }
            if (pick(3) == 0)
                GXSetBlendMode(GX_BM_BLEND, pick(8), pick(8), GX_LO_COPY);
            else {
                const uint32_t* b = blends[pick(sizeof(blends) / sizeof(blends[0]))];
                GXSetBlendMode(b[0], b[1], b[2], b[3]);
            }
            GXSetZMode(pick(2) ? GX_TRUE : GX_FALSE, pick(8), pick(2) ? GX_TRUE : GX_FALSE);
            GXSetColorUpdate(pick(8) ? GX_TRUE : GX_FALSE);
            const uint32_t prim = program % 5 == 4 ? GX_LINES : GX_TRIANGLES;
            GXBegin(prim, GX_VTXFMT0, 6 * 3);
            for (int v = 0; v < 18; ++v) {
                // Triangles of up to a fifth of the screen.
                static float cx, cy;
                if (v % 3 == 0)
                    cx = rnd() * 640.f, cy = rnd() * 456.f;
                const float x = cx + (rnd() - 0.5f) * 320.f, y = cy + (rnd() - 0.5f) * 240.f;
                const float depth = persp ? 1.f + 2.f * rnd() : rnd();
                if (persp)
                    GXPosition3f32(x * depth, y * depth, depth);
                else
                    GXPosition3f32(x, y, depth);
                GXColor1u32(next() | (next() << 24));
                GXTexCoord2f32(rnd() * 4.f - 2.f, rnd() * 4.f - 2.f);
                GXTexCoord2f32(rnd() * 3.f - 1.f, rnd() * 3.f - 1.f);
            }
            GXEnd();
        }
        return buffers();
    }

    // Texture mixes of the screen effects' kind: one to four stages, stage
    // 0 its texel, each later one the previous colour mixed with its texel by
    // a konst, over axis-aligned rectangles whose coordinates are translated
    // and scaled (rotated now and then, and other settings now and then, which
    // the mix loop leaves to the others).
    std::vector<uint32_t> renderMixes(Loop loop) {
        restart(loop);
        static const uint32_t ColourKonst[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};
        static const uint16_t Sizes[4][2] = {{64, 48}, {40, 24}, {32, 32}, {320, 228}};
        std::vector<uint8_t> mem[4];
        uint8_t* texels[4];
        for (int m = 0; m < 4; ++m)
            texels[m] = randomTexels(mem[m], uint32_t(Sizes[m][0]) * Sizes[m][1] * 4);
        GXSetNumChans(0);
        GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
        GXSetNumTexGens(4);
        for (uint32_t i = 0; i < 4; ++i)
            GXSetTexCoordGen2(GX_TEXCOORD0 + i, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0 + 3 * i, GX_FALSE, GX_PTIDENTITY);
        for (uint32_t t = 0; t < 4; ++t)
            GXSetTevSwapModeTable(t, pick(4), pick(4), pick(4), pick(4));
        GXTexObj maps[4];
        for (int program = 0; program < 120; ++program) {
            for (uint32_t m = 0; m < 4; ++m) {
                GXInitTexObj(&maps[m], texels[m], Sizes[m][0], Sizes[m][1], GX_TF_RGBA8, pick(3), pick(3), GX_FALSE);
                const uint32_t filter = pick(8) ? GX_LINEAR : GX_NEAR;
                GXInitTexObjLOD(&maps[m], filter, filter, 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
                GXLoadTexObj(&maps[m], GX_TEXMAP0 + m);
            }
            const uint32_t stages = 1 + pick(4);
            GXSetNumTevStages(uint8_t(stages));
            for (uint32_t i = 0; i < stages; ++i) {
                const bool rotated = pick(10) == 0;
                const float scale = pick(3) == 0 ? 0.5f + 2.f * rnd() : 1.f, du = rnd() * 0.2f - 0.1f;
                Mtx m = {{scale, rotated ? 0.3f : 0.f, 0, du},
                         {rotated ? -0.2f : 0.f, scale, 0, rnd() * 0.2f - 0.1f},
                         {0, 0, 1, 0}};
                GXLoadTexMtxImm(m, GX_TEXMTX0 + 3 * i, GX_MTX2x4);
                GXSetTevOrder(i, i, pick(4), GX_COLOR_NULL);
                if (i == 0)
                    GXSetTevColorIn(i, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
                else
                    GXSetTevColorIn(i, GX_CC_CPREV, GX_CC_TEXC, GX_CC_KONST, GX_CC_ZERO);
                GXSetTevAlphaIn(i, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, pick(2) ? GX_CA_KONST : GX_CA_TEXA);
                GXSetTevColorOp(i, GX_TEV_ADD, GX_TB_ZERO, pick(12) ? GX_CS_SCALE_1 : GX_CS_SCALE_2, GX_TRUE,
                                GX_TEVPREV);
                GXSetTevAlphaOp(i, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
                GXSetTevKColorSel(i, ColourKonst[pick(sizeof(ColourKonst) / 4)]);
                GXSetTevSwapMode(i, pick(4), pick(4));
                GXSetTevDirect(i);
            }
            for (uint32_t r = 0; r < 4; ++r)
                GXSetTevKColor(r, GXColor{uint8_t(next()), uint8_t(next()), uint8_t(next()), uint8_t(next())});
            if (pick(10) == 0)
                GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
            else
                GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
            // Rectangles of a few pixels to wider than the screen, some
            // beyond its edges; coordinates from -2 to 3.
            for (int q = 0; q < 3; ++q) {
                const float x = rnd() * 700.f - 40.f, y = rnd() * 500.f - 30.f;
                const float w = 2.f + 400.f * rnd() * rnd(), h = 2.f + 300.f * rnd() * rnd();
                const float s0 = rnd() * 3.f - 2.f, t0 = rnd() * 3.f - 2.f;
                texQuad(x, y, x + w, y + h, s0, t0, s0 + rnd() * 3.f, t0 + rnd() * 3.f);
            }
        }
        return buffers();
    }

    // The screen effects' passes over axis-aligned rectangles, each textured
    // stage one bilinear level read at a texel a pixel, magnified or
    // minified twice or at any scale, offset past the level's clamped edges:
    // the blur (four stages mixed, the identity swap), the image put back
    // (the flat colour by its texel), the glow's sum of two images, and
    // random programs of direct stages with random blends. Now and then a
    // rectangle narrower than the axis-aligned loop takes, a rotated
    // coordinate, or a colour that varies over the rectangle.
    std::vector<uint32_t> renderScreenPasses(Loop loop) {
        restart(loop);
        static const uint16_t Sizes[4][2] = {{320, 228}, {640, 456}, {40, 24}, {64, 64}};
        std::vector<uint8_t> mem[4];
        uint8_t* texels[4];
        for (int m = 0; m < 4; ++m)
            texels[m] = randomTexels(mem[m], uint32_t(Sizes[m][0]) * Sizes[m][1] * 4);
        GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
        GXSetNumTexGens(4);
        for (uint32_t i = 0; i < 4; ++i)
            GXSetTexCoordGen2(GX_TEXCOORD0 + i, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0 + 3 * i, GX_FALSE, GX_PTIDENTITY);
        GXTexObj maps[4];
        for (int program = 0; program < 80; ++program) {
            const int kind = program % 4; // the blur, the image put back, the glow, a random program
            const uint32_t size[2] = {pick(4), pick(4)};
            for (uint32_t m = 0; m < 2; ++m) {
                const uint16_t* wh = Sizes[size[m]];
                const uint32_t ws = kind < 3 ? uint32_t(GX_CLAMP) : pick(3),
                               wt = kind < 3 ? uint32_t(GX_CLAMP) : pick(3);
                GXInitTexObj(&maps[m], texels[size[m]], wh[0], wh[1], GX_TF_RGBA8, ws, wt, GX_FALSE);
                GXInitTexObjLOD(&maps[m], GX_LINEAR, GX_LINEAR, 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
                GXLoadTexObj(&maps[m], GX_TEXMAP0 + m);
            }
            for (uint32_t m = 2; m < 4; ++m)
                GXLoadTexObj(&maps[0], GX_TEXMAP0 + m); // the blur reads maps 0 to 3
            GXSetTevSwapModeTable(GX_TEV_SWAP0, GX_CH_RED, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA);
            for (uint32_t t = 1; t < 4; ++t)
                GXSetTevSwapModeTable(t, pick(4), pick(4), pick(4), pick(4));
            // A rectangle, and texels a pixel along each axis.
            const float w = pick(12) ? 32.f + 400.f * rnd() : 4.f + 24.f * rnd(), h = 2.f + 240.f * rnd();
            const float x = rnd() * 660.f - 40.f, y = rnd() * 480.f - 30.f;
            const float scales[4] = {1.f, 0.5f, 2.f, 0.3f + 3.f * rnd()};
            const float ratio = scales[pick(4)];
            const float ds = w * ratio / float(Sizes[size[0]][0]), dt = h * ratio / float(Sizes[size[0]][1]);
            const float s0 = rnd() * 0.4f - 0.2f, t0 = rnd() * 0.4f - 0.2f;
            const float k = kind == 0 ? ldexpf(1.f, -int(pick(10))) : 0.f;
            for (uint32_t i = 0; i < 4; ++i) {
                // The blur's offsets: +k in s, -k in t, -k in s, +k in t.
                const float du = kind == 0 ? (i == 0 ? k : (i == 2 ? -k : 0.f)) : rnd() * 0.2f - 0.1f;
                const float dv = kind == 0 ? (i == 1 ? -k : (i == 3 ? k : 0.f)) : rnd() * 0.2f - 0.1f;
                const bool rotated = kind == 3 && pick(10) == 0;
                const float scale = kind == 3 && pick(3) == 0 ? 0.5f + rnd() : 1.f;
                Mtx m = {{scale, rotated ? 0.3f : 0.f, 0, du}, {rotated ? -0.2f : 0.f, scale, 0, dv}, {0, 0, 1, 0}};
                GXLoadTexMtxImm(m, GX_TEXMTX0 + 3 * i, GX_MTX2x4);
            }
            for (uint32_t r = 0; r < 4; ++r) {
                GXSetTevColor(r, GXColor{uint8_t(next()), uint8_t(next()), uint8_t(next()), uint8_t(next())});
                GXSetTevKColor(r, GXColor{uint8_t(next()), uint8_t(next()), uint8_t(next()), uint8_t(next())});
            }
            GXSetNumChans(kind == 0 ? 0 : 1);
            GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
            if (kind == 0) {
                static const uint32_t Mix[4] = {0, GX_TEV_KCSEL_1_2, GX_TEV_KCSEL_3_8, GX_TEV_KCSEL_1_4};
                GXSetNumTevStages(4);
                for (uint32_t i = 0; i < 4; ++i) {
                    GXSetTevOrder(i, GX_TEXCOORD0 + i, GX_TEXMAP0 + i, GX_COLOR_NULL);
                    if (i == 0)
                        GXSetTevColorIn(i, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
                    else
                        GXSetTevColorIn(i, GX_CC_CPREV, GX_CC_TEXC, GX_CC_KONST, GX_CC_ZERO);
                    GXSetTevAlphaIn(i, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
                    GXSetTevColorOp(i, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
                    GXSetTevAlphaOp(i, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
                    GXSetTevKColorSel(i, Mix[i]);
                    GXSetTevSwapMode(i, GX_TEV_SWAP0, pick(6) ? uint32_t(GX_TEV_SWAP0) : pick(4));
                    GXSetTevDirect(i);
                }
            } else if (kind == 1) {
                GXSetNumTevStages(1);
                GXSetTevOrder(0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
                GXSetTevColorIn(0, GX_CC_ZERO, GX_CC_RASC, GX_CC_TEXC, GX_CC_ZERO);
                GXSetTevAlphaIn(0, GX_CA_ZERO, GX_CA_RASA, GX_CA_TEXA, GX_CA_ZERO);
                GXSetTevColorOp(0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
                GXSetTevAlphaOp(0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
                GXSetTevSwapMode(0, GX_TEV_SWAP0, GX_TEV_SWAP0);
                GXSetTevDirect(0);
            } else if (kind == 2) {
                GXSetNumTevStages(2);
                GXSetTevOrder(0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
                GXSetTevColorIn(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
                GXSetTevAlphaIn(0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
                GXSetTevOrder(1, GX_TEXCOORD1, GX_TEXMAP1, GX_COLOR0A0);
                GXSetTevColorIn(1, GX_CC_ZERO, GX_CC_TEXC, GX_CC_APREV, GX_CC_CPREV);
                GXSetTevAlphaIn(1, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO);
                for (uint32_t i = 0; i < 2; ++i) {
                    GXSetTevColorOp(i, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
                    GXSetTevAlphaOp(i, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
                    GXSetTevSwapMode(i, GX_TEV_SWAP0, GX_TEV_SWAP0);
                    GXSetTevDirect(i);
                }
            } else {
                const uint32_t stages = 1 + pick(4);
                GXSetNumTevStages(uint8_t(stages));
                for (uint32_t i = 0; i < stages; ++i)
                    randomStage(i, false);
                if (pick(3) == 0) {
                    GXSetBlendMode(GX_BM_BLEND, pick(8), pick(8), GX_LO_COPY);
                } else {
                    static const uint32_t Blends[4][4] = {{GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY},
                                                          {GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY},
                                                          {GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY},
                                                          {GX_BM_LOGIC, GX_BL_ONE, GX_BL_ZERO, GX_LO_NOOP}};
                    const uint32_t* b = Blends[pick(4)];
                    GXSetBlendMode(b[0], b[1], b[2], b[3]);
                }
            }
            // The colour flat over the rectangle, or from left to right.
            const uint32_t left = next() | (next() << 24), right = pick(4) ? left : next() | (next() << 24);
            const float corners[4][4] = {
                {x, y, s0, t0}, {x + w, y, s0 + ds, t0}, {x + w, y + h, s0 + ds, t0 + dt}, {x, y + h, s0, t0 + dt}};
            GXBegin(GX_QUADS, GX_VTXFMT0, 4);
            for (int v = 0; v < 4; ++v) {
                GXPosition3f32(corners[v][0], corners[v][1], 0);
                GXColor1u32(v == 1 || v == 2 ? right : left);
                GXTexCoord2f32(corners[v][2], corners[v][3]);
            }
            GXEnd();
        }
        return buffers();
    }

    // Passes that feed each other as the screen effects' do, each after the
    // last one's triangles are handed out: large blended quads of a texture,
    // its texels then rewritten and drawn again, a part of the frame buffer
    // copied into a texture (cleared or not) and drawn back over the whole
    // frame, pixels read back between passes, and another copy's texels read
    // by the program (after the colour buffer).
    // A thread that drew on past any of these would show old texels or lose
    // a write.
    std::vector<uint32_t> renderFedPasses(Loop loop) {
        restart(loop);
        GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
        GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
        std::vector<uint8_t> mem, copyMem;
        uint8_t* texels = randomTexels(mem, 64 * 64 * 4);
        uint8_t* copy = randomTexels(copyMem, GXGetTexBufferSize(320, 236, GX_TF_RGBA8, GX_FALSE, 0));
        std::vector<uint8_t> lateMem;
        uint8_t* late = randomTexels(lateMem, GXGetTexBufferSize(320, 236, GX_TF_RGBA8, GX_FALSE, 0));
        GXTexObj obj;
        std::vector<uint32_t> peeks;
        auto quad = [&](float x, float y, float w, float h, float ds, float dt, uint32_t rgba) {
            const float corners[4][4] = {
                {x, y, 0.f, 0.f}, {x + w, y, ds, 0.f}, {x + w, y + h, ds, dt}, {x, y + h, 0.f, dt}};
            GXBegin(GX_QUADS, GX_VTXFMT0, 4);
            for (const auto& v : corners) {
                GXPosition3f32(v[0], v[1], 0);
                GXColor1u32(rgba);
                GXTexCoord2f32(v[2], v[3]);
            }
            GXEnd();
        };
        for (int pass = 0; pass < 10; ++pass) {
            loadTexture(&obj, texels, 64, 64, GX_TF_RGBA8, GX_REPEAT, false, GX_LINEAR, GX_LINEAR);
            GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
            for (int q = 0; q < 3; ++q)
                quad(rnd() * 300.f - 20.f, rnd() * 260.f - 20.f, 200.f + rnd() * 300.f, 150.f + rnd() * 250.f,
                     1.f + rnd() * 3.f, 1.f + rnd() * 3.f, (next() << 8) | 0x60u);
            GXFlush();
            for (uint32_t i = uint32_t(pass); i < 64 * 64 * 4; i += 5)
                texels[i] = uint8_t(next());
            GXInvalidateTexAll();
            quad(rnd() * 100.f, rnd() * 100.f, 500.f, 380.f, 2.f, 2.f, (next() << 8) | 0xA0u);
            GXFlush();
            const uint16_t top = uint16_t(pick(200));
            GXSetTexCopySrc(uint16_t(pick(320)), top, 320, 236);
            GXSetTexCopyDst(320, 236, GX_TF_RGBA8, GX_FALSE);
            GXCopyTex(copy, pass % 3 == 0 ? GX_TRUE : GX_FALSE);
            loadTexture(&obj, copy, 320, 236, GX_TF_RGBA8, GX_CLAMP, false, GX_LINEAR, GX_LINEAR);
            GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY);
            quad(0.f, 0.f, float(GXHOST_EFB_WIDTH), 456.f, 1.f, 1.f, 0x40404040u);
            GXFlush();
            for (int k = 0; k < 8; ++k)
                peeks.push_back(GXHostEfbColor(pick(GXHOST_EFB_WIDTH), pick(456)));
            // A copy the program reads itself once the processor has run it.
            GXSetTexCopySrc(0, uint16_t(pick(220)), 320, 236);
            GXSetTexCopyDst(320, 236, GX_TF_RGBA8, GX_FALSE);
            GXCopyTex(late, GX_FALSE);
            GXFlush();
            uint32_t sum = 0;
            for (size_t i = 0; i < lateMem.size() - 32; ++i)
                sum = sum * 31u + late[i];
            peeks.push_back(sum);
        }
        std::vector<uint32_t> fb = buffers();
        fb.insert(fb.end(), peeks.begin(), peeks.end());
        return fb;
    }
};

// Whether this processor has AVX2, asked here apart from the rasteriser.
static bool processorHasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

TEST_F(GXRasterFastPathTest, ModulateSceneGivesTheGeneralLoopsBytes) {
    // The AVX2 build draws exactly where the processor has AVX2 (so on this
    // machine both builds are compared with the general loop), and the base
    // build whenever it is asked for.
    const bool avx2 = processorHasAvx2();
    EXPECT_EQ(gxraster::wideSpansAvailable(), avx2);
    const uint64_t before = gxraster::fastTriangleCount(), wideBefore = gxraster::wideTriangleCount();
    const std::vector<uint32_t> wide = renderScene(Wide);
    const uint64_t taken = gxraster::fastTriangleCount() - before;
    EXPECT_EQ(gxraster::wideTriangleCount() - wideBefore, avx2 ? taken : 0u);
    const std::vector<uint32_t> base = renderScene(Base);
    EXPECT_EQ(gxraster::fastTriangleCount() - before, 2 * taken);
    EXPECT_EQ(gxraster::wideTriangleCount() - wideBefore, avx2 ? taken : 0u);
    const std::vector<uint32_t> general = renderScene(General);
    EXPECT_EQ(gxraster::fastTriangleCount() - before, 2 * taken); // off means off
    EXPECT_GT(taken, 500u);                                       // every triangle drawn
    expectSame(wide, general, 0.5);
    expectSame(base, general, 0.5);
}

TEST_F(GXRasterFastPathTest, SpriteScenesGiveTheGeneralLoopsBytes) {
    const std::vector<uint32_t> wide = renderSprites(Wide);
    const std::vector<uint32_t> base = renderSprites(Base);
    const std::vector<uint32_t> general = renderSprites(General);
    expectSame(wide, general, 0.5);
    expectSame(base, general, 0.5);
}

TEST_F(GXRasterFastPathTest, TevProgramsBlendsAndDepthGiveTheGeneralLoopsBytes) {
    const std::vector<uint32_t> wide = renderPrograms(Wide);
    const std::vector<uint32_t> base = renderPrograms(Base);
    const std::vector<uint32_t> general = renderPrograms(General);
    expectSame(wide, general, 0.4);
    expectSame(base, general, 0.4);
}

TEST_F(GXRasterFastPathTest, TextureMixesGiveTheGeneralLoopsBytes) {
    const uint64_t before = gxraster::mixTriangleCount();
    const std::vector<uint32_t> wide = renderMixes(Wide);
    const uint64_t taken = gxraster::mixTriangleCount() - before;
    const std::vector<uint32_t> base = renderMixes(Base);
    EXPECT_EQ(gxraster::mixTriangleCount() - before, 2 * taken);
    const std::vector<uint32_t> general = renderMixes(General);
    EXPECT_EQ(gxraster::mixTriangleCount() - before, 2 * taken);
    EXPECT_GT(taken, 300u); // most of the 720 triangles
    EXPECT_LT(taken, 700u); // and not those the loop leaves to the others
    expectSame(wide, general, 0.5);
    expectSame(base, general, 0.5);
}

// The frame's rows shared out among several threads give the bytes of one
// thread, for every scene (one whose passes feed each other among them) and
// both builds of the span loop, and each triangle is counted once by the
// loop that drew it (the drawing thread counts it, a band thread none).
TEST_F(GXRasterFastPathTest, BandsGiveTheBytesOfOneThread) {
    HostConfig* host = HostGetConfig();
    const int32_t saved = host->rasterThreads;
    const std::function<std::vector<uint32_t>(Loop)> scenes[] = {
        [this](Loop l) { return renderScene(l); },        [this](Loop l) { return renderSprites(l); },
        [this](Loop l) { return renderPrograms(l); },     [this](Loop l) { return renderMixes(l); },
        [this](Loop l) { return renderScreenPasses(l); }, [this](Loop l) { return renderLeftEdges(l); },
        [this](Loop l) { return renderFedPasses(l); }};
    uint64_t banded = 0;
    for (size_t k = 0; k < sizeof(scenes) / sizeof(scenes[0]); ++k) {
        for (Loop loop : {Wide, Base}) {
            // The triangles each loop counts while a scene draws.
            struct Counts {
                uint64_t fast, wide, mix, axis;
                bool operator==(const Counts&) const = default;
            };
            const auto counts = [] {
                return Counts{gxraster::fastTriangleCount(), gxraster::wideTriangleCount(),
                              gxraster::mixTriangleCount(), gxraster::axisTriangleCount()};
            };
            const auto counted = [](const Counts& a, const Counts& b) {
                return Counts{b.fast - a.fast, b.wide - a.wide, b.mix - a.mix, b.axis - a.axis};
            };
            host->rasterThreads = 1;
            const uint64_t before = gxraster::bandedTriangleCount();
            const Counts oneStart = counts();
            const std::vector<uint32_t> one = scenes[k](loop);
            const Counts oneCounted = counted(oneStart, counts());
            EXPECT_EQ(gxraster::bandedTriangleCount(), before) << "one thread hands out no triangle";
            for (int32_t threads : {2, 3, 8}) {
                host->rasterThreads = threads;
                const uint64_t at = gxraster::bandedTriangleCount();
                const Counts start = counts();
                const std::vector<uint32_t> bands = scenes[k](loop);
                EXPECT_TRUE(counted(start, counts()) == oneCounted)
                    << "scene " << k << ", loop " << int(loop) << ", " << threads << " threads";
                banded += gxraster::bandedTriangleCount() - at;
                ASSERT_EQ(bands.size(), one.size());
                size_t differ = 0;
                for (size_t i = 0; i < one.size(); ++i)
                    differ += bands[i] != one[i];
                EXPECT_EQ(differ, 0u) << "scene " << k << ", loop " << int(loop) << ", " << threads << " threads";
            }
        }
    }
    host->rasterThreads = saved;
    EXPECT_GT(banded, 100u); // the scenes' large triangles
}

TEST_F(GXRasterFastPathTest, ScreenPassesGiveTheGeneralLoopsBytes) {
    const uint64_t mixBefore = gxraster::mixTriangleCount(), axisBefore = gxraster::axisTriangleCount();
    const std::vector<uint32_t> wide = renderScreenPasses(Wide);
    const uint64_t mixed = gxraster::mixTriangleCount() - mixBefore, axis = gxraster::axisTriangleCount() - axisBefore;
    const std::vector<uint32_t> base = renderScreenPasses(Base);
    EXPECT_EQ(gxraster::mixTriangleCount() - mixBefore, 2 * mixed);
    EXPECT_EQ(gxraster::axisTriangleCount() - axisBefore, 2 * axis);
    const std::vector<uint32_t> general = renderScreenPasses(General);
    EXPECT_EQ(gxraster::mixTriangleCount() - mixBefore, 2 * mixed); // off means off
    EXPECT_EQ(gxraster::axisTriangleCount() - axisBefore, 2 * axis);
    // Of the 160 triangles: most blurs through the mix loop, most of the
    // others through the axis-aligned one, not every one.
    EXPECT_GT(mixed, 25u);
    EXPECT_GT(axis, 60u);
    EXPECT_LT(mixed + axis, 160u);
    expectSame(wide, general, 0.5);
    expectSame(base, general, 0.5);
}
