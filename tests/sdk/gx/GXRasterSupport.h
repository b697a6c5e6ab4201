/*
 * Gives each test a freshly initialised GX that rasterises into the embedded frame buffer, and
 * checks afterwards that nothing was counted as unsupported or as an error unless the test said
 * so. The fixture sets pixel coordinates and the flat state, so a test body can draw at once. The
 * draw helpers send vertices in exactly the layout that flatState or texturedState describes, so
 * layout and helpers must change together. Settings live in GX itself and stay until another call
 * replaces them. The read-back helpers flush first.
 */
#pragma once
// Shared by the rasteriser's tests: a fixture that draws in pixel space
// (x right, y down, depth = z) and small drawing helpers.
#include <gtest/gtest.h>

#include <string.h>

#include <sdk/gx/GXHost.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>
#include <sdk/vi/vi.h>

namespace gxtest {

inline void pixelSpace() {
    GXSetViewport(0, 0, GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT, 0, 1);
    GXSetScissor(0, 0, GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT);
    // x' = 2x/W - 1, y' = 1 - 2y/H, z' = z - 1 (depth = z, near plane at z = 0).
    const float w = float(GXHOST_EFB_WIDTH), h = float(GXHOST_EFB_HEIGHT);
    Mtx44 p = {{2.f / w, 0, 0, -1}, {0, -2.f / h, 0, 1}, {0, 0, 1, -1}, {0, 0, 0, 1}};
    GXSetProjection(p, GX_ORTHOGRAPHIC);
    // With an identity position matrix the projection alone maps pixels to the screen.
    Mtx id = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    GXLoadPosMtxImm(id, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

// Vertex colour passed through, no texture, no blend, no depth.
inline void flatState() {
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetNumIndStages(0);
    GXSetTevDirect(GX_TEVSTAGE0);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    GXSetColorUpdate(GX_TRUE);
    GXSetCullMode(GX_CULL_NONE);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    // Attributes of an earlier layout would otherwise stay on and shift the vertex data. A vertex
    // is now 12 bytes of position and 4 of colour.
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
}

// One texture coordinate from attribute 0, stage 0 = the texture (REPLACE).
inline void texturedState() {
    // Must come first: it clears the vertex layout and turns texture coordinates off. Afterwards a
    // vertex also needs two floats of coordinate, which quad() doesn't send.
    flatState();
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
}

// The right and bottom edges are outside: (0, 0) to (8, 8) fills 64 pixels. Colour is 0xRRGGBBAA.
inline void quad(float x0, float y0, float x1, float y1, float z, uint32_t rgba) {
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(x0, y0, z);
    GXColor1u32(rgba);
    GXPosition3f32(x1, y0, z);
    GXColor1u32(rgba);
    GXPosition3f32(x1, y1, z);
    GXColor1u32(rgba);
    GXPosition3f32(x0, y1, z);
    GXColor1u32(rgba);
    GXEnd();
}

inline void texQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                    uint32_t rgba = 0xFFFFFFFFu) {
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(x0, y0, 0);
    GXColor1u32(rgba);
    GXTexCoord2f32(s0, t0);
    GXPosition3f32(x1, y0, 0);
    GXColor1u32(rgba);
    GXTexCoord2f32(s1, t0);
    GXPosition3f32(x1, y1, 0);
    GXColor1u32(rgba);
    GXTexCoord2f32(s1, t1);
    GXPosition3f32(x0, y1, 0);
    GXColor1u32(rgba);
    GXTexCoord2f32(s0, t1);
    GXEnd();
}

// The result is 0xRRGGBB without alpha, so a quad drawn with 0xFF0000FF reads back as 0xFF0000.
inline uint32_t pixel(uint32_t x, uint32_t y) {
    GXFlush();
    return GXHostEfbColor(x, y);
}

// Pixels of the frame buffer with this colour.
inline uint32_t countColour(uint32_t rgb) {
    GXFlush();
    uint32_t n = 0;
    for (uint32_t y = 0; y < GXHOST_EFB_HEIGHT; ++y)
        for (uint32_t x = 0; x < GXHOST_EFB_WIDTH; ++x)
            n += GXHostEfbColor(x, y) == rgb;
    return n;
}

// A mipmapped texture needs maxLod as well, 6 for the seven levels of 64 x 64; the default 0 keeps
// sampling on level 0.
inline void loadTexture(GXTexObj* obj, void* texels, uint16_t w, uint16_t h, uint32_t fmt, uint32_t wrap, bool mip,
                        uint32_t minFilter, uint32_t magFilter, float maxLod = 0.f) {
    GXInitTexObj(obj, texels, w, h, fmt, wrap, wrap, mip ? GX_TRUE : GX_FALSE);
    GXInitTexObjLOD(obj, minFilter, magFilter, 0.f, maxLod, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
    GXLoadTexObj(obj, GX_TEXMAP0);
    // Tests refill the same texel memory between draws, so texels cached from it must be dropped.
    GXInvalidateTexAll();
}

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostSetVirtualClock(1);
        HostGetConfig()->rasterise = 1;
        GXInit(fifo, sizeof(fifo));
        pixelSpace();
        flatState();
    }
    void TearDown() override {
        // Draws still queued must run before the counts are read.
        GXFlush();
        const GXHostRasterStats* s = GXHostGetRasterStats();
        EXPECT_EQ(s->unsupported, expectedUnsupported) << "kinds " << s->unsupportedMask;
        EXPECT_EQ(GXHostErrorCount(), 0u);
        HostGetConfig()->rasterise = 0;
        GXHostReset();
        VIHostReset();
        HostSetVirtualClock(0);
    }
    // A test that draws with unsupported settings on purpose sets the count TearDown should find.
    uint32_t expectedUnsupported = 0;
    alignas(32) uint8_t fifo[4096];
};

} // namespace gxtest
