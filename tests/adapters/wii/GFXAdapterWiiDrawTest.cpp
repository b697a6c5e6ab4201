// The Wii renderer's render states, texture-environment programs, vertex
// submission and refused draws, read back from the recorded stream, and a
// tinted quad rasterised where the camera puts it.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <sdk/gx/GXRaster.h>

#include "engine/camera/Camera.h"
#include "tests/adapters/wii/GXStreamRecords.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

// Reads one argument of the newest recorded call of this kind. With no such call it yields 0xDEAD,
// a value no check here expects, so a missing call fails the comparison instead of reading an
// empty vector. The index is not checked against the call's argument count.
u32 lastArg(u32 call, u32 index = 0) {
    const auto c = gxrec::calls(call);
    return c.empty() ? 0xDEADu : c.back()[index];
}

// Each row starts from a cleared stream, so a count of one proves that setAlphaBlend itself sent
// the state and sent it once. The rows differ from their neighbours, so nothing is shown here
// about setting the same mode twice.
TEST_F(WiiGraphicsTest, BlendCullAndDepthStatesAsRecorded) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    struct Blend {
        u32 mode, type, src, dst;
    } blends[] = {
        {2, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA},
        {3, GX_BM_BLEND, GX_BL_ONE, GX_BL_INVSRCALPHA},
        {4, GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_INVDSTALPHA},
        {5, GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_ONE},
        {6, GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE},
        {7, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE},
        {9, GX_BM_BLEND, GX_BL_ZERO, GX_BL_INVSRCCLR},
        {10, GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCCLR},
        {11, GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCALPHA},
        {12, GX_BM_BLEND, GX_BL_ZERO, GX_BL_INVSRCALPHA},
        {13, GX_BM_BLEND, GX_BL_INVSRCALPHA, GX_BL_SRCALPHA},
        {14, GX_BM_BLEND, GX_BL_ONE, GX_BL_SRCALPHA},
        {15, GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_DSTALPHA},
        {16, GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_ONE},
        {17, GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_SRCCLR},
        {18, GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_ZERO},
        {19, GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_ZERO},
        {1, GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO},
    };
    for (const Blend& b : blends) {
        SCOPED_TRACE(b.mode);
        GXHostClearStream();
        gfx.setAlphaBlend(GFX_BLENDMODE(b.mode));
        EXPECT_EQ(gxrec::calls(GXCALL_SetBlendMode).size(), 1u);
        EXPECT_EQ(lastArg(GXCALL_SetBlendMode, 0), b.type);
        EXPECT_EQ(lastArg(GXCALL_SetBlendMode, 1), b.src);
        EXPECT_EQ(lastArg(GXCALL_SetBlendMode, 2), b.dst);
        // An argument of 1 puts the depth compare before texturing. Only mode 1, the row without
        // blending, expects that.
        EXPECT_EQ(lastArg(GXCALL_SetZCompLoc), b.mode == 1 ? 1u : 0u);
        // Both halves compare as always and are joined by OR, so no pixel is rejected for its
        // alpha in any of these modes.
        EXPECT_EQ(gxrec::calls(GXCALL_SetAlphaCompare).back(),
                  (std::vector<uint32_t>{GX_ALWAYS, 0, GX_AOP_OR, GX_ALWAYS, 0}));
        EXPECT_EQ(GXHostGetShadow()->pokeBlend[3], u32(GX_LO_SET));
        // The true modes are exactly the rows with a source-alpha factor on either side. Mode 14
        // counts through its destination factor alone, while mode 6, one plus one, does not count.
        EXPECT_EQ(GFXAdapter_WII::useSrcAlphaForBlend(b.mode),
                  b.mode == 2 || b.mode == 3 || b.mode == 7 || (b.mode >= 11 && b.mode <= 14));
    }
    // These numbers have no row above. No factors are sent for them, yet the depth compare
    // location still goes out and the number is stored. After such a call getBlendMode no longer
    // tells which factors the hardware holds.
    for (u32 keep : {0u, 8u, 20u}) {
        GXHostClearStream();
        gfx.setAlphaBlend(GFX_BLENDMODE(keep));
        EXPECT_TRUE(gxrec::calls(GXCALL_SetBlendMode).empty()) << keep;
        EXPECT_EQ(gxrec::calls(GXCALL_SetZCompLoc).size(), 1u);
        EXPECT_EQ(u32(gfx.getBlendMode()), keep);
    }

    GXHostClearStream();
    gfx.setCullMode(GFX_CULLMODE(2));
    gfx.setCullMode(GFX_CULLMODE(3)); // nothing
    // The whole list is compared rather than its last entry, so a second call sent for mode 3
    // would fail here.
    EXPECT_EQ(gxrec::calls(GXCALL_SetCullMode), (std::vector<std::vector<uint32_t>>{{GX_CULL_BACK}}));

    GXHostClearStream();
    gfx.depthTest(1);
    gfx.depthMask(1);
    gfx.depthFunc(4); // less-or-equal
    gfx.depthFunc(0); // the stored function again
    gfx.depthFunc(9);
    const auto z = gxrec::calls(GXCALL_SetZMode);
    // Each of the five setters sends the full triple of test, function and write, even when
    // nothing changed. The count must hold before z[4] may be read.
    ASSERT_EQ(z.size(), 5u);
    // The third record is the first with all three values set. The functions 0 and 9 that follow
    // both leave less-or-equal in place.
    EXPECT_EQ(z[2], (std::vector<uint32_t>{1, GX_LEQUAL, 1}));
    EXPECT_EQ(z[3], z[2]);
    EXPECT_EQ(z[4], z[2]);

    // The depth-rendering context turns test and write on; the default
    // context turns them off with the function back to always.
    gfx.renderContext_SetDefault();
    // The flag is set after the default context has put the function back to always and before the
    // stream is cleared, so the record read below comes from renderContext_Set alone.
    gfx.setDepthRendering(1);
    GXHostClearStream();
    gfx.renderContext_Set();
    EXPECT_EQ(gxrec::calls(GXCALL_SetZMode).back(), (std::vector<uint32_t>{1, GX_ALWAYS, 1}));
}

// One row of renderer state with the stage and coordinate counts it must give. The text names the
// row when a check fails.
struct TevCase {
    const char* what;
    u32 tev;
    bool textured;
    u32 format;
    u32 blend;
    f32 fogAlpha;
    u32 impostor;
    u32 stages, coords;
};

// All rows share one renderer, so every input a row depends on is set again in the loop; a new
// column needs its setter there too. Program 0 shows how counts grow: one stage and one coordinate
// when textured, a stage more with fog, and a stage and a coordinate more for format 11 when the
// blend uses source alpha. The impostor pass adds a stage but no coordinate, as programs 3 and 7
// show with 1 to 2 and 3 to 4.
TEST_F(WiiGraphicsTest, StageAndCoordinateCountsByProgramAndState) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    const TevCase cases[] = {
        {"0 untextured", 0, false, 0, 2, 0.f, 0, 1, 0},
        {"0 textured", 0, true, 6, 2, 0.f, 0, 1, 1},
        {"0 with fog", 0, true, 6, 2, 0.5f, 0, 2, 1},
        {"0 separate alpha, source-alpha blend", 0, true, 11, 2, 0.f, 0, 2, 2},
        {"0 separate alpha, additive blend", 0, true, 11, 6, 0.f, 0, 1, 1},
        {"1 separate alpha and fog", 1, true, 11, 3, 0.5f, 0, 2, 2},
        {"2 textured", 2, true, 6, 2, 0.5f, 0, 1, 1},
        {"2 separate alpha", 2, true, 11, 13, 0.f, 0, 2, 2},
        {"3", 3, true, 6, 2, 0.5f, 0, 1, 0},
        {"4", 4, false, 0, 2, 0.f, 0, 2, 2},
        {"5", 5, false, 0, 2, 0.f, 0, 4, 4},
        {"6", 6, false, 0, 2, 0.f, 0, 2, 2},
        {"7", 7, false, 0, 2, 0.f, 0, 3, 2},
        {"8", 8, true, 6, 2, 0.f, 0, 4, 4},
        {"3 impostor alpha", 3, false, 0, 2, 0.f, 1, 2, 0},
        {"7 impostor alpha", 7, false, 0, 2, 0.f, 1, 4, 2},
    };
    // Only the address of this int is used, as a texture pointer that is not null. The test holds
    // only while the calls below do not read through it.
    int texture = 0;
    for (const TevCase& c : cases) {
        SCOPED_TRACE(c.what);
        gfx.setCurrentTexture(c.textured ? reinterpret_cast<Texture*>(&texture) : nullptr, c.format);
        gfx.setAlphaBlend(GFX_BLENDMODE(c.blend));
        // The fog colour is the same in every row and its alpha alone switches fog: the rows with
        // 0 expect no fog stage.
        gfx.setFogColor(Color(0.25f, 0.5f, 1.f, c.fogAlpha));
        gfx.setGlobalColor(Color(1.f, 0.5f, 0.f, 1.f));
        gfx.setImpostorAlphaPass(c.impostor);
        gfx.setTev(c.tev);
        // The setters come before the clear, so the records checked below are those that
        // finalizeTevSetting writes from the stored state.
        GXHostClearStream();
        gfx.finalizeTevSetting();
        EXPECT_EQ(lastArg(GXCALL_SetNumTevStages), c.stages);
        EXPECT_EQ(lastArg(GXCALL_SetNumTexGens), c.coords);
        // Registers: the global colour as ambient, white material, fog in
        // register 0, each as 0xRRGGBBAA.
        EXPECT_EQ(lastArg(GXCALL_SetChanAmbColor, 1), 0xFF7F00FFu);
        EXPECT_EQ(lastArg(GXCALL_SetChanMatColor, 1), 0xFFFFFFFFu);
        EXPECT_EQ(lastArg(GXCALL_SetTevColor, 0), u32(GX_TEVREG0));
        // Channels are cut, not rounded: 0.25 * 255 = 63.75 gives 0x3F and 0.5 * 255 = 127.5 gives
        // 0x7F. A fog alpha of 0.5 becomes 0x7F in the same way.
        EXPECT_EQ(lastArg(GXCALL_SetTevColor, 1), 0x3F7FFF00u | u32(c.fogAlpha * 255.f));
        if (c.impostor) {
            // The extra stage writes the alpha as grey.
            const auto ins = gxrec::calls(GXCALL_SetTevColorIn);
            ASSERT_FALSE(ins.empty());
            // Stage ids count from 0, so the extra stage has the id stages - 1. With three zero
            // inputs the stage's sum is just its last input, the previous alpha, which lands in
            // all three colour channels.
            EXPECT_EQ(ins.back(),
                      (std::vector<uint32_t>{c.stages - 1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_APREV}));
        }
    }
    gfx.setImpostorAlphaPass(0);
    // Program 8 has one indirect stage; its third stage reads swap table 2.
    gfx.setTev(8);
    GXHostClearStream();
    gfx.finalizeTevSetting();
    EXPECT_EQ(lastArg(GXCALL_SetNumIndStages), 1u);
    // The record holds stage id, raster table and texture table. Id 3 is the last of the program's
    // four stages, and it takes its texture through table 2.
    EXPECT_EQ(gxrec::calls(GXCALL_SetTevSwapMode).back(), (std::vector<uint32_t>{3, 0, 2}));
    gfx.setCurrentTexture(nullptr, 0);

    // The default shader: white, no fog, program 2, alpha blend, repeat.
    gfx.setSamplerState(0, GFXSAMP_ADDRESSU, GFXTADDRESS_CLAMP);
    // Clamp is read back first, so the repeat found for U after the restore can only come from
    // restoreDefaultShader. The program, 8 until now, and the global colour also differ from the
    // defaults beforehand.
    EXPECT_EQ(gfx.getWrapS(), u32(GX_CLAMP));
    gfx.restoreDefaultShader();
    EXPECT_EQ(gfx.getTev(), 2u);
    EXPECT_EQ(u32(gfx.getBlendMode()), 2u);
    EXPECT_EQ(gfx.getWrapS(), u32(GX_REPEAT));
    EXPECT_EQ(gfx.getWrapT(), u32(GX_REPEAT));
    EXPECT_EQ(gfx.getGlobalColorState(), Color::white());
    EXPECT_EQ(gfx.isFogEnabled(), 0);

    // A type-3 material keeps its four parameters and sets its blend.
    GFX_MATERIAL mat;
    mat.m_matType = 3;
    mat.m_blendMode = 6;
    mat.m_params[0] = 1.f;
    mat.m_params[3] = 4.f;
    // The blend mode is 2 at this point, so the 6 read below must come from the material.
    gfx.setGfxMaterial(mat);
    EXPECT_EQ(gfx.getMaterialParams()[3], 4.f);
    EXPECT_EQ(u32(gfx.getBlendMode()), 6u);
}

// ---- submission

struct PCT {
    // Position fills bytes 0 to 11, the colour 12 to 15 and the coordinates 16 to 23.
    f32 x, y, z;
    u32 color;
    f32 u, v;
};
// DrawPrimitive gets a bare pointer and steps by the format's own stride, so any padding here
// would shift every vertex after the first.
static_assert(sizeof(PCT) == 24, "format 7 layout");

// Nearly all fields hold different numbers, so a value read from the wrong place shows up. The z
// of a vertex must not appear in the stream at all.
TEST_F(WiiGraphicsTest, DirectVerticesSendOnlyXAndY) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    PCT v[4] = {{1, 2, 3, 0x11223344u, 0.5f, 0.25f},
                {4, 5, 6, 0x55667788u, 1, 0},
                {7, 8, 9, 0xFFFFFFFFu, 0, 1},
                {10, 11, 12, 0xFF0000FFu, 1, 1}};
    gfx.setVertexFormat(7);
    EXPECT_EQ(gfx.getTev(), 0u);
    GXHostClearStream();
    gfx.DrawPrimitive(GFX_QUADS, v, 4);
    const auto b = gxrec::batches();
    ASSERT_EQ(b.size(), 1u);
    // In a batch record, data[0] is the primitive and data[2] the number of vertices.
    EXPECT_EQ(b[0].data[0], u32(GX_QUADS));
    EXPECT_EQ(b[0].data[2], 4u);
    EXPECT_EQ(GXHostBatchVertexWords(&b[0]), 5u); // x, y, colour, u, v
    // The arguments after the batch are vertex, attribute slot and word within the slot. Vertex 1
    // gives 4 and 5 in slot 0 and its colour in slot 1; slot 2, word 1 of vertex 0 is its v of
    // 0.25.
    EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(&b[0], 1, 0, 0)), 4.f);
    EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(&b[0], 1, 0, 1)), 5.f);
    EXPECT_EQ(GXHostBatchWord(&b[0], 1, 1, 0), 0x55667788u);
    EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(&b[0], 0, 2, 1)), 0.25f);
    EXPECT_EQ(GXHostErrorCount(), 0u);

    // Format 3 runs program 3; 5 program 2; 0x4005 program 1.
    const u32 programs[][2] = {{3, 3}, {5, 2}, {0x4005, 1}, {0x17, 0}, {0x8187, 0}};
    // Choosing a format also replaces the current program, so a caller who wants another one has
    // to call setTev after setVertexFormat.
    for (const auto& p : programs) {
        gfx.setVertexFormat(p[0]);
        EXPECT_EQ(gfx.getTev(), p[1]) << p[0];
    }
}

// Each vertex sends one index per attribute: three for format 7, one more for the second
// coordinate set of program 8, and one more in front for the matrix number of format 0x17. That
// makes 3, 4, 4 and 5 in the rows of those two formats.
TEST_F(WiiGraphicsTest, IndexedVerticesOneIndexPerAttribute) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
    struct Case {
        u32 format, stride, tev, perVertex;
        bool matrix;
    } cases[] = {
        {3, 16, 3, 2, false}, {5, 20, 2, 2, false},   {0x4005, 20, 2, 2, false}, {7, 24, 0, 3, false},
        {7, 24, 8, 4, false}, {0x17, 28, 0, 4, true}, {0x17, 28, 8, 5, true},    {0x8187, 64, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " program " << c.tev);
        ZOK_VertexBuffer* vb = m.createVertexBuffer(6, c.format, c.stride, 0, 0);
        ASSERT_NE(vb->m_data, nullptr);
        std::memset(vb->m_data, 0, vb->m_byteSize);
        if (c.matrix)
            for (u32 i = 0; i < 6; ++i) {
                // Vertices 0 to 5 get the matrix numbers 0, 1, 2, 0, 1, 2, stored as an integer at
                // byte 16.
                const u32 idx = i % 3;
                std::memcpy(static_cast<u8*>(vb->m_data) + i * c.stride + 16, &idx, 4);
            }
        // The buffer draws run the program set here, not the one setVertexFormat would pick:
        // 0x4005 is drawn with program 2.
        gfx.setTev(c.tev);
        GXHostClearStream();
        // Starting at 2 with a count of 3 draws vertices 2, 3 and 4, so vertex 1 of the batch is
        // vertex 3 of the buffer.
        gfx.DrawVertexBuffer(GFX_TRIANGLES, vb, 2, 3);
        auto b = gxrec::batches();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].data[2], 3u);
        EXPECT_EQ(GXHostBatchVertexWords(&b[0]), c.perVertex);
        // The matrix index takes slot 0 where there is one and moves the position to slot 1.
        const u32 slot0 = c.matrix ? 1 : 0;
        if (c.matrix) {
            // A position matrix fills three rows of matrix memory, so the number sent is three
            // times the stored one: 0 for vertex 3, and 6 for vertex 5 with matrix 2.
            EXPECT_EQ(GXHostBatchWord(&b[0], 1, 0, 0), 3u * 0u); // vertex 3: matrix 0
            for (u32 s = slot0; s < c.perVertex; ++s)
                EXPECT_EQ(GXHostBatchWord(&b[0], 2, s, 0), 4u) << s; // vertex first + 2
            EXPECT_EQ(GXHostGetShadow()->arrayStride[GX_VA_POS], c.stride);
        }

        ZOK_IndexBuffer* ib = m.createIndexBuffer(3, 0);
        // The first index is 5, the highest valid one of six vertices, so an index can be told
        // from the running number 0.
        const u16 idx[3] = {5, 1, 2};
        std::memcpy(ib->m_data, idx, sizeof idx);
        GXHostClearStream();
        gfx.DrawIndexedVertexBuffer(GFX_TRIANGLES, vb, ib, 3);
        b = gxrec::batches();
        ASSERT_EQ(b.size(), 1u);
        if (c.matrix) {
            EXPECT_EQ(GXHostBatchWord(&b[0], 0, 0, 0), 6u); // vertex 5: matrix 2, x 3
        }
        // 0x8187 sends the running number for its position.
        EXPECT_EQ(GXHostBatchWord(&b[0], 0, slot0, 0), c.format == 0x8187 ? 0u : 5u);
        // The last slot carries the buffer index in every format, also in 0x8187, where only the
        // position is numbered by order.
        EXPECT_EQ(GXHostBatchWord(&b[0], 0, c.perVertex - 1, 0), 5u);
        EXPECT_EQ(GXHostErrorCount(), 0u);
        m.removeIndexBuffer(ib);
        m.removeVertexBuffer(vb);
    }
    gfx.setTev(2);
}

TEST_F(WiiGraphicsTest, DrawsOutsideTheirBuffersAreRefusedAndCounted) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
    ZOK_VertexBuffer* vb = m.createVertexBuffer(4, 3, 16, 0, 0);
    ZOK_IndexBuffer* ib = m.createIndexBuffer(6, 0);
    const u16 good[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(ib->m_data, good, sizeof good);
    GXHostClearStream();
    const u32 before = gfx.getRefusedDraws();
    gfx.DrawVertexBuffer(GFX_TRIANGLES, vb, 2, 3);           // 2 + 3 > 4
    // In 32 bits 0xFFFFFFFF + 2 is 1, which would pass a plain test of first + count against 4.
    gfx.DrawVertexBuffer(GFX_TRIANGLES, vb, 0xFFFFFFFFu, 2); // wraps
    gfx.DrawIndexedVertexBuffer(GFX_TRIANGLES, vb, ib, 7);   // more than the indices
    gfx.DrawVertexBuffer(GFX_TRIANGLES, nullptr, 0, 3);
    // Four vertices allow indices up to 3. The element and buffer sizes are all in range here, so
    // only a look at the index values themselves can refuse this draw.
    static_cast<u16*>(ib->m_data)[4] = 4; // at the vertex count
    gfx.DrawIndexedVertexBuffer(GFX_TRIANGLES, vb, ib, 6);
    vb->m_vertexFormat = 9; // no such format
    gfx.DrawVertexBuffer(GFX_TRIANGLES, vb, 0, 3);
    // The valid format comes back so that the draw without an index buffer, further down, is
    // judged on that alone.
    vb->m_vertexFormat = 3;
    EXPECT_EQ(gfx.getRefusedDraws() - before, 6u);
    // A null index buffer sends nothing and is no fault.
    gfx.DrawIndexedVertexBuffer(GFX_TRIANGLES, vb, nullptr, 3);
    EXPECT_EQ(gfx.getRefusedDraws() - before, 6u);
    EXPECT_TRUE(gxrec::batches().empty());
    EXPECT_TRUE(gxrec::calls(GXCALL_SetNumTevStages).empty()); // refused before anything is set

    gfx.setVertexFormat(0x33);
    // The zeroed bytes give the first draw a pointer that is not null, so its data pointer is no
    // reason to refuse it.
    u8 bytes[64] = {};
    gfx.DrawPrimitive(GFX_QUADS, bytes, 4);
    gfx.DrawPrimitive(GFX_QUADS, nullptr, 4);
    EXPECT_EQ(gfx.getRefusedDraws() - before, 8u);
    EXPECT_TRUE(gxrec::batches().empty());
    m.removeIndexBuffer(ib);
    m.removeVertexBuffer(vb);
}

// A GX batch counts its vertices in 16 bits, so 70000 must be split. Quads are cut at 65532 = 4 *
// 16383 and triangles at 65535 = 3 * 21845; the remainder follows as it is, even the 4465 that is
// no multiple of 3. A strip shares vertices across any cut and is refused as a whole.
TEST_F(WiiGraphicsTest, LongListsGoOutInWholePrimitivesAndLongStripsAreRefused) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    struct PC {
        f32 x, y, z;
        u32 c;
    };
    std::vector<PC> v(70000, PC{0, 0, 0, 0xFFFFFFFFu});
    gfx.setVertexFormat(3);
    struct Case {
        PRIMITIVETYPE type;
        std::vector<u32> batches;
    } cases[] = {{GFX_QUADS, {65532, 4468}}, {GFX_TRIANGLES, {65535, 4465}}, {GFX_TRIANGLE_STRIP, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const u32 before = gfx.getRefusedDraws();
        GXHostClearStream();
        gfx.DrawPrimitive(c.type, v.data(), 70000);
        const auto b = gxrec::batches();
        std::vector<u32> counts;
        for (const GXHostRecord& r : b)
            counts.push_back(r.data[2]);
        EXPECT_EQ(counts, c.batches);
        // A row without expected batches stands for exactly one refusal. A list that was split
        // must not count as one.
        EXPECT_EQ(gfx.getRefusedDraws() - before, c.batches.empty() ? 1u : 0u);
    }
    EXPECT_EQ(GXHostErrorCount(), 0u);
}

// A frame's report moves the fence to that frame's own mark, even when the
// main thread has already marked the next frame.
TEST_F(WiiGraphicsTest, TheFenceTakesTheDrawnFramesOwnMark) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
    // In hold mode the test itself moves the graphics processor on. The first huge step works off
    // what initialisation queued, so the later step is the one that finishes the frame.
    GXHostSetGpuMode(GXHOST_GPU_HOLD);
    GXHostStepGpu(~size_t(0) >> 1);
    ZOK_VertexBuffer* vb = m.createVertexBuffer(0, 3, 16, 1, 0);
    void* p = nullptr;

    gfx.startRendering();
    ASSERT_EQ(m.LockDynamicRingVB(64, vb, &p), 1);
    m.UnlockDynamicRingVB(vb);
    gfx.endRendering();
    // The mark is the last position used, not the one after it: 64 from the start gives 63, and
    // 128 more give 191.
    EXPECT_EQ(m.getDynamicRingFrameMark(), 63u);
    gfx.present();
    // The next frame's dynamic vertices and its end, before the processor
    // has finished the first.
    ASSERT_EQ(m.LockDynamicRingVB(128, vb, &p), 1);
    m.UnlockDynamicRingVB(vb);
    // The ring's frame end is called directly, without endRendering, so the mark moves on while
    // only the first frame has been presented.
    m.DynamicRingVBendFrame();
    EXPECT_EQ(m.getDynamicRingFrameMark(), 191u);

    gfx.LockRendering();
    GXHostStepGpu(~size_t(0) >> 1);
    gfx.UnlockRendering();
    retraceUntilIdle();
    ASSERT_TRUE(waitFramesDrawn(gfx, 1));
    // Taking the newest mark, 191, would release positions 64 to 191, which belong to a frame that
    // has not been drawn.
    EXPECT_EQ(m.getDynamicRingFence(), 63u);
    // The processor runs by itself again before the buffer is removed and the renderer goes, so
    // neither needs another step.
    GXHostSetGpuMode(GXHOST_GPU_RUN);
    m.removeVertexBuffer(vb);
}

// ---- pixels

// A white quad of 4 x 2 world units round the camera's target, drawn with
// the tint as global colour; the frame buffer's tinted box against the
// camera's own projection of the corners.
void drawTintedQuadAndCheck(GFXAdapter_WII& gfx, const Vec3d& eye, f32 cx, f32 cy) {
    Camera cam;
    cam.setNearPlaneDistance(1.f);
    cam.setFarPlaneDistance(1000.f);
    cam.setFocale(0.9f);
    cam.setAspectRatio(812.f / 456.f);
    gfx.init2DRender();
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    // Opaque black covers the whole logical screen, which wipes the quad of an earlier call and
    // leaves 0 as the mark of an untouched pixel.
    gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
    // The camera is set after the 2D background, so the quad below goes through the 3D view and
    // not the flat one.
    gfx.setCamera(eye.x, eye.y, eye.z, &cam);
    gfx.setObjectMatrix(GMatrixIdentity);
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    gfx.setVertexFormat(3);
    gfx.setGlobalColor(Color(1.f, 0.5f, 0.25f, 1.f));
    struct PC {
        f32 x, y, z;
        u32 c;
    } quad[4] = {{cx - 2, cy - 1, 0, 0xFFFFFFFFu},
                 {cx + 2, cy - 1, 0, 0xFFFFFFFFu},
                 {cx + 2, cy + 1, 0, 0xFFFFFFFFu},
                 {cx - 2, cy + 1, 0, 0xFFFFFFFFu}};
    gfx.DrawPrimitive(GFX_QUADS, quad, 4);
    // The frame buffer is read directly below, so the queued commands have to be flushed first.
    GXFlush();

    Vec3d a, b;
    // World y points up and screen y down, so the top left corner is the one with cy + 1. It is
    // checked against the smallest x and y found.
    gfx.compute3DTo2D(Vec3d(cx - 2, cy + 1, 0), a); // top left
    gfx.compute3DTo2D(Vec3d(cx + 2, cy - 1, 0), b); // bottom right
    // The projection answers in logical units, and this scale turns them into frame buffer pixels.
    const f32 sx = gfx.getEfbScale().x, sy = gfx.getEfbScale().y;
    u32 minX = 9999, minY = 9999, maxX = 0, maxY = 0, tinted = 0;
    for (u32 y = 0; y < 456; ++y)
        for (u32 x = 0; x < 640; ++x) {
            const u32 c = GXHostEfbColor(x, y);
            if (c == 0)
                continue;
            // The tint (1, 0.5, 0.25) to within the channel's rounding.
            EXPECT_EQ(c >> 16, 0xFFu) << x << "," << y;
            // 0.5 * 255 = 127.5 and 0.25 * 255 = 63.75, so 127 and 63 with a margin of one accept
            // both cutting and rounding.
            EXPECT_NEAR(f32((c >> 8) & 0xFF), 127.f, 1.f) << x << "," << y;
            EXPECT_NEAR(f32(c & 0xFF), 63.f, 1.f) << x << "," << y;
            ++tinted;
            minX = x < minX ? x : minX;
            minY = y < minY ? y : minY;
            maxX = x > maxX ? x : maxX;
            maxY = y > maxY ? y : maxY;
        }
    // Without tinted pixels the minima would still be 9999 and the edge checks below would mean
    // nothing.
    ASSERT_GT(tinted, 100u);
    EXPECT_NEAR(f32(minX), a.x * sx, 1.5f);
    EXPECT_NEAR(f32(minY), a.y * sy, 1.5f);
    // maxX is the last tinted pixel, while the projected edge lies just past it, hence the one
    // added.
    EXPECT_NEAR(f32(maxX + 1), b.x * sx, 1.5f);
    EXPECT_NEAR(f32(maxY + 1), b.y * sy, 1.5f);
}

TEST_F(WiiGraphicsTest, TintedQuadLandsWhereTheCameraSays) {
    // The settings are written before the fixture object is built, so they are in place when the
    // renderer starts up.
    HostGetConfig()->rasterise = 1;
    HostGetConfig()->aspectRatio = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu); // no half-pixel offset: exact edges
    drawTintedQuadAndCheck(gfx, Vec3d(0, 0, 10), 0, 0);
    drawTintedQuadAndCheck(gfx, Vec3d(3, -1, 12), 0, 0); // the quad left of and above the centre
    // Relative to the eye the quad sits 2 to the left and 1 up at a distance of 8, so object
    // position and camera position are both tested away from zero.
    drawTintedQuadAndCheck(gfx, Vec3d(-5, 2, 8), -7, 3);
    const GXHostRasterStats* s = GXHostGetRasterStats();
    EXPECT_EQ(s->unsupported, 0u) << s->unsupportedMask;
    EXPECT_EQ(s->dropped, 0u);
}

// Blends and culling as pixels: a grey background, then a quad in 2D.
TEST_F(WiiGraphicsTest, BlendsAndCullingAsPixels) {
    HostGetConfig()->rasterise = 1;
    HostGetConfig()->aspectRatio = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu);
    struct PC {
        f32 x, y, z;
        u32 c;
    };
    auto drawQuad = [&](u32 color, bool reversed) {
        PC q[4] = {{100, 100, 0, color}, {300, 100, 0, color}, {300, 300, 0, color}, {100, 300, 0, color}};
        // Exchanging the second and fourth corner walks round the same square in the other
        // direction. The covered pixels stay the same and only the winding changes.
        if (reversed)
            std::swap(q[1], q[3]);
        gfx.setVertexFormat(3);
        gfx.DrawPrimitive(GFX_QUADS, q, 4);
        GXFlush();
    };
    auto background = [&] {
        gfx.init2DRender();
        // Culling goes off first, because the mode left by the previous pass would otherwise apply
        // to the background too.
        gfx.setCullMode(GFX_CULL_NONE);
        gfx.setAlphaBlend(GFX_BLEND_COPY);
        gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x404040FFu, 1);
        gfx.setGlobalColor(Color::white());
    };
    // The quad's centre: logical (200, 200) from the bottom left.
    const u32 px = u32(200.f * gfx.getEfbScale().x), py = u32((456.f - 200.f) * gfx.getEfbScale().y);
    // Colours are RGBA and expected values RGB, over a background of 0x40 per channel. Add gives
    // 0x40 + 0x20 = 0x60, multiply 0x40 * 0x80 / 255 = 0x20, half alpha (0xC0 + 0x40) / 2 = 0x80,
    // and copy leaves the quad's own colour.
    struct Case {
        u32 mode, color, expect;
    } cases[] = {
        {6, 0x202020FFu, 0x606060u},  // add
        {10, 0x808080FFu, 0x202020u}, // multiply
        {2, 0xC0C0C080u, 0x808080u},  // half alpha
        {1, 0x123456FFu, 0x123456u},  // copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        background();
        GXFlush();
        // The grey is confirmed before each blend, since the expected values all build on it. The
        // raster counters are printed to show why it might be missing.
        ASSERT_EQ(GXHostEfbColor(px, py), 0x404040u)
            << GXHostGetRasterStats()->dropped << " " << GXHostGetRasterStats()->unsupportedMask << " "
            << GXHostGetRasterStats()->triangles << " " << GXHostErrorCount();
        gfx.setAlphaBlend(GFX_BLENDMODE(c.mode));
        drawQuad(c.color, false);
        const u32 got = GXHostEfbColor(px, py);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(f32((got >> shift) & 0xFF), f32((c.expect >> shift) & 0xFF), 2.f) << std::hex << got;
    }
    // One winding survives culling of the front faces, the other of the back.
    int drawn[2][2] = {};
    for (int reversed = 0; reversed < 2; ++reversed)
        for (int cull = 1; cull <= 2; ++cull) {
            background();
            gfx.setAlphaBlend(GFX_BLEND_COPY);
            gfx.setCullMode(GFX_CULLMODE(cull));
            drawQuad(0xFF0000FFu, reversed != 0);
            // The first index is the winding and the second the cull mode less one. The entry is 1
            // when the red quad reached the centre pixel.
            drawn[reversed][cull - 1] = GXHostEfbColor(px, py) == 0xFF0000u;
        }
    EXPECT_EQ(drawn[0][0] + drawn[0][1], 1);
    EXPECT_EQ(drawn[1][0] + drawn[1][1], 1);
    // The sums above show that each winding survives one of the two modes; this line shows that it
    // is not the same mode for both.
    EXPECT_NE(drawn[0][0], drawn[1][0]);
    gfx.setCullMode(GFX_CULL_NONE);
}

} // namespace
} // namespace ZOK
