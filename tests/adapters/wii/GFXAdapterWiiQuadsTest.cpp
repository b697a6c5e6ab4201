// The console renderer's screen quads, 2D quads, 3D quads and fluid strips:
// where their pixels land, rotation order, the 2D layers' order on screen,
// and the fluids' shared lists, runs and colours.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <sdk/gx/GXRaster.h>

#include "core/file/Path.h"
#include "engine/camera/Camera.h"
#include "engine/display/Texture.h"
#include "tests/adapters/wii/GXStreamRecords.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::checkGolden;
using wiitest::efbHash;
using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

constexpr u32 Black = 0x000000FFu;

class WiiQuadsTest : public WiiGraphicsTest {
protected:
    void SetUp() override {
        WiiGraphicsTest::SetUp();
        HostGetConfig()->rasterise = 1;
        HostGetConfig()->aspectRatio = 1; // 16:9: logical lines are frame-buffer lines
    }
    static void clearScreen(GFXAdapter_WII& gfx) {
        gfx.init2DRender();
        gfx.setAlphaBlend(GFX_BLEND_COPY);
        gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, Black, 1);
        gfx.setGlobalColor(Color::white());
    }
    // The frame-buffer pixel of a logical point (x right, y down).
    static u32 at(GFXAdapter_WII& gfx, f32 x, f32 y) {
        GXFlush();
        return GXHostEfbColor(u32(x * gfx.getEfbScale().x), u32(y * gfx.getEfbScale().y));
    }
    // The box of pixels that are not black.
    struct Box {
        u32 minX = 9999, minY = 9999, maxX = 0, maxY = 0, count = 0;
    };
    static Box litBox() {
        GXFlush();
        Box b;
        for (u32 y = 0; y < 456; ++y)
            for (u32 x = 0; x < 640; ++x)
                if (GXHostEfbColor(x, y) != 0) {
                    ++b.count;
                    b.minX = x < b.minX ? x : b.minX;
                    b.minY = y < b.minY ? y : b.minY;
                    b.maxX = x > b.maxX ? x : b.maxX;
                    b.maxY = y > b.maxY ? y : b.maxY;
                }
        return b;
    }
    // A white 4 x 4 texture on map 0, standing for a bound texture.
    void bindWhite(GFXAdapter_WII& gfx) {
        std::memset(m_white, 0xFF, sizeof m_white);
        GXInitTexObj(&m_obj, m_white, 4, 4, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_FALSE);
        GXInitTexObjLOD(&m_obj, GX_NEAR, GX_NEAR, 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
        GXLoadTexObj(&m_obj, GX_TEXMAP0);
        gfx.setCurrentTexture(&m_texture, 1);
    }
    alignas(32) u8 m_white[64];
    GXTexObj m_obj;
    Texture m_texture{Path("textures/white.tga")};
};

TEST_F(WiiQuadsTest, QuadsOnTheLogicalScreenFromTheTopLeft) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu);
    clearScreen(gfx);
    gfx.drawQuad2D(100.f, 0.f, 200.f, 20.f, 0.f, 0xFF0000FFu, nullptr, nullptr, nullptr);
    const Box b = litBox();
    EXPECT_EQ(b.minY, 0u); // the top 20 lines
    EXPECT_EQ(b.maxY, 19u);
    EXPECT_NEAR(f32(b.minX), 100.f * gfx.getEfbScale().x, 1.f);
    EXPECT_NEAR(f32(b.maxX + 1), 300.f * gfx.getEfbScale().x, 1.f);
    EXPECT_EQ(at(gfx, 200.f, 10.f), 0xFF0000u);
    EXPECT_EQ(gfx.getBlendMode(), GFX_BLEND_ALPHA);

    // A plain screen quad in screen coordinates (y up under the 2D view).
    clearScreen(gfx);
    gfx.drawScreenQuadInternal(0.f, 0.f, 812.f, 100.f, 0.f, 0x00FF00FFu, 1, GFXAdapter_WII::Tev_Tex);
    EXPECT_EQ(gfx.getTev(), u32(GFXAdapter_WII::Tev_Color));
    EXPECT_EQ(at(gfx, 400.f, 450.f), 0x00FF00u);
    EXPECT_EQ(at(gfx, 400.f, 300.f), 0u);
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    // Textured: the program asked for, UVs (0, 1) at the first corner.
    bindWhite(gfx);
    GXHostClearStream();
    gfx.drawScreenQuadInternal(0.f, 0.f, 812.f, 100.f, 0.f, 0x0000FFFFu, 0, GFXAdapter_WII::Tev_TexAdd2);
    EXPECT_EQ(gfx.getTev(), u32(GFXAdapter_WII::Tev_TexAdd2));
    const std::vector<GXHostRecord> records = gxrec::all();
    const GXHostRecord* batch = nullptr;
    for (const GXHostRecord& r : records)
        if (r.type == GXREC_BATCH)
            batch = &r;
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->data[3], 4u); // position, colour and two texture coordinates
    EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(batch, 0, 2, 1)), 1.f);
    EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(batch, 2, 3, 0)), 1.f);
}

// drawScreenQuad is the internal quad with program 0: the identity in
// position slot 0, corners (x, y), (x, y + h), (x + w, y + h), (x + w, y)
// with UVs (0, 1), (0, 0), (1, 0), (1, 1), the global colour on the
// channel; with noTexture, the plain colour program and no UVs. The clear
// asks for the plain one.
TEST_F(WiiQuadsTest, TheScreenQuadIsTheInternalQuadWithProgramZero) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu);
    bindWhite(gfx);
    const f32 x = 10.f, y = 20.f, qw = 300.f, qh = 100.f;
    const f32 corners[4][2] = {{x, y}, {x, y + qh}, {x + qw, y + qh}, {x + qw, y}};
    const f32 uvs[4][2] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    struct Case {
        const char* what;
        int noTexture;
        u32 tev;
        u32 attributes; // position, colour (and a texture coordinate)
    };
    const Case cases[] = {{"textured", 0, GFXAdapter_WII::Tev_VertexColorTex, 3u},
                          {"plain", 1, GFXAdapter_WII::Tev_Color, 2u}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A model-view other than the identity in slot 0 beforehand.
        GMatrix44 moved = GMatrixIdentity;
        moved.m[3][0] = 50.f;
        gfx.setObjectMatrix(moved);
        gfx.setGlobalColor(Color(1.f, 0.f, 0.f, 1.f));
        GXHostClearStream();
        gfx.drawScreenQuad(x, y, qw, qh, 0.f, 0x20406080u, k.noTexture);
        EXPECT_EQ(gfx.getTev(), k.tev);

        const std::vector<gxrec::MatrixLoad> loads = gxrec::matrices(0);
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads.back().slot, u32(GX_PNMTX0));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(loads.back().m[r][c], r == c ? 1.f : 0.f) << r << "," << c;
        EXPECT_EQ(GXHostGetShadow()->currentMtx, u32(GX_PNMTX0));
        const std::vector<std::vector<uint32_t>> ambient = gxrec::calls(GXCALL_SetChanAmbColor);
        ASSERT_FALSE(ambient.empty());
        EXPECT_EQ(ambient.back().back(), 0xFF0000FFu) << "the global colour (red) on the channel";

        const std::vector<GXHostRecord> batches = gxrec::batches();
        ASSERT_EQ(batches.size(), 1u);
        const GXHostRecord& b = batches[0];
        EXPECT_EQ(b.data[2], 4u);
        ASSERT_EQ(b.data[3], k.attributes);
        for (u32 v = 0; v < 4; ++v) {
            EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(&b, v, 0, 0)), corners[v][0]) << v;
            EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(&b, v, 0, 1)), corners[v][1]) << v;
            EXPECT_EQ(GXHostBatchWord(&b, v, 1, 0), 0x20406080u) << v;
            if (k.attributes == 3) {
                EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(&b, v, 2, 0)), uvs[v][0]) << v;
                EXPECT_EQ(gxrec::asFloat(GXHostBatchWord(&b, v, 2, 1)), uvs[v][1]) << v;
            }
        }
    }
    // The clear draws a plain quad, whatever texture is bound.
    GXHostClearStream();
    gfx.clear(0, 0x11223344u);
    const std::vector<GXHostRecord> cleared = gxrec::batches();
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].data[3], 2u) << "position and colour only";
    EXPECT_EQ(GXHostBatchWord(&cleared[0], 0, 1, 0), 0x11223344u);
}

TEST_F(WiiQuadsTest, ThreeDQuadsRotateAboutXThenYThenZ) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu);
    Camera cam;
    cam.setNearPlaneDistance(1.f);
    cam.setFarPlaneDistance(1000.f);
    cam.setFocale(0.9f);
    cam.setAspectRatio(812.f / 456.f);
    auto draw = [&](f32 ax, f32 ay, f32 az) {
        clearScreen(gfx);
        gfx.setCamera(0.f, 0.f, 10.f, &cam);
        bindWhite(gfx);
        GFX_3DQUAD q;
        q.m_pos = Vec3d(0.f, 0.f, 0.f);
        q.m_size = Vec2d(4.f, 2.f);
        q.m_color = 0xFFFFFFFFu;
        q.m_blendMode = GFX_BLEND_COPY;
        q.m_angleX = ax;
        q.m_angleY = ay;
        q.m_angle = az;
        gfx.draw3DQuad(&q);
        return litBox();
    };
    const Box flat = draw(0.f, 0.f, 0.f);
    ASSERT_GT(flat.count, 1000u);
    const u64 flatHash = efbHash();
    EXPECT_EQ(gfx.getObjectMatrix().m[0][1], 0.f);
    // Below 0.00001 in magnitude: not rotated at all.
    draw(0.000009f, -0.000009f, 0.000009f);
    EXPECT_EQ(efbHash(), flatHash);
    EXPECT_EQ(gfx.getObjectMatrix().m[0][0], 1.f);
    // A quarter turn about z swaps the extents (in frame-buffer pixels the
    // logical square is scaled by the two factors).
    const Box turned = draw(0.f, 0.f, 1.5707964f);
    const f32 sx = gfx.getEfbScale().x, sy = gfx.getEfbScale().y;
    EXPECT_NEAR(f32(turned.maxX - turned.minX) / sx, f32(flat.maxY - flat.minY) / sy, 3.f);
    EXPECT_NEAR(f32(turned.maxY - turned.minY) / sy, f32(flat.maxX - flat.minX) / sx, 3.f);
    // About x by 60 degrees the height halves; the edge tilted towards the
    // camera widens a little in perspective.
    const Box tilted = draw(1.0471976f, 0.f, 0.f);
    const f32 flatWidth = f32(flat.maxX - flat.minX);
    EXPECT_GE(f32(tilted.maxX - tilted.minX), flatWidth - 2.f);
    EXPECT_LE(f32(tilted.maxX - tilted.minX), flatWidth * 1.12f);
    EXPECT_NEAR(f32(tilted.maxY - tilted.minY), 0.5f * f32(flat.maxY - flat.minY), 6.f);
    // x then y then z: the matrix is Rx Ry Rz with the position last.
    draw(0.3f, 0.5f, 0.7f);
    const GMatrix44& m = gfx.getObjectMatrix();
    const f32 cx = cosf(0.3f), sxr = sinf(0.3f), cy = cosf(0.5f), syr = sinf(0.5f), cz = cosf(0.7f), szr = sinf(0.7f);
    // Row 0 of Rx Ry Rz is row 0 of Ry Rz (Rx keeps x): (cy cz, cy sz, -sy).
    EXPECT_NEAR(m.m[0][0], cy * cz, 1e-5f);
    EXPECT_NEAR(m.m[0][1], cy * szr, 1e-5f);
    EXPECT_NEAR(m.m[0][2], -syr, 1e-5f);
    // Row 2 of Rx is (0, -sx, cx); times Ry Rz.
    EXPECT_NEAR(m.m[2][2], cx * cy, 1e-5f);
    EXPECT_NEAR(m.m[1][2], sxr * cy, 1e-5f);
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    EXPECT_EQ(GXHostGetRasterStats()->unsupported, 0u) << GXHostGetRasterStats()->unsupportedMask;
}

// A unit square of format 3 in two triangles: placed by the 2D layers'
// matrix it covers its queued rectangle.
struct UnitSquare {
    explicit UnitSquare(GFXAdapter_WII& g, u32 color) : gfx(g) {
        struct PC {
            f32 x, y, z;
            u32 c;
        } v[4] = {{0, 0, 0, color}, {1, 0, 0, color}, {1, 1, 0, color}, {0, 1, 0, color}};
        vb = gfx.getVertexBufferManager().createVertexBuffer(4, 3, 16, 0, 0);
        std::memcpy(vb->m_data, v, sizeof v);
        ib = gfx.getVertexBufferManager().createIndexBuffer(6, 0);
        const u16 idx[6] = {0, 1, 2, 0, 2, 3};
        std::memcpy(ib->m_data, idx, sizeof idx);
        mesh.m_vertexBuffer = vb;
        ZOK_MeshElement& e = mesh.addElement();
        e.m_indexBuffer = ib;
        e.m_count = 6;
        e.m_material.m_textureId = ResourceID(&texture);
        e.m_material.m_blendMode = GFX_BLEND_COPY;
    }
    ~UnitSquare() {
        gfx.getVertexBufferManager().removeVertexBuffer(vb);
        gfx.getVertexBufferManager().removeIndexBuffer(ib);
    }
    GFXAdapter_WII& gfx;
    Texture texture{Path("textures/square.tga")};
    ZOK_VertexBuffer* vb;
    ZOK_IndexBuffer* ib;
    ZOK_Mesh mesh;
};

TEST_F(WiiQuadsTest, LayerZeroEndsOnTopAndQuadsCoverMeshes) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu);
    UnitSquare blue(gfx, 0x0000FFFFu);
    const Vec2d none;
    auto quad = [](f32 x, f32 y, f32 size, u32 color) {
        Quad2DInfo q;
        q.m_x = x;
        q.m_y = y;
        q.m_width = q.m_height = size;
        q.m_color = color;
        return q;
    };
    const Quad2DInfo red = quad(100.f, 100.f, 100.f, 0xFF0000FFu), green = quad(150.f, 150.f, 100.f, 0x00FF00FFu),
                     white = quad(300.f, 100.f, 60.f, 0xFFFFFFFFu);
    clearScreen(gfx);
    gfx.addPrimitive2d(none, none, 0, GFX_QUADS, nullptr, nullptr, &green, nullptr, 1);
    gfx.addPrimitive2d(none, none, 6, GFX_QUADS, nullptr, nullptr, &red, nullptr, 1);
    // Layer 3: the white quad queued before the blue mesh still covers it.
    gfx.addPrimitive2d(none, none, 3, GFX_QUADS, nullptr, nullptr, &white, nullptr, 1);
    gfx.addPrimitive2d(Vec2d(280.f, 80.f), Vec2d(100.f, 100.f), 3, GFX_ITF_MESH, &blue.mesh, nullptr, nullptr, nullptr,
                       1);
    gfx.render2D();
    EXPECT_EQ(at(gfx, 120.f, 120.f), 0xFF0000u);
    EXPECT_EQ(at(gfx, 175.f, 175.f), 0x00FF00u); // layer 0 over layer 6
    EXPECT_EQ(at(gfx, 240.f, 240.f), 0x00FF00u);
    EXPECT_EQ(at(gfx, 290.f, 90.f), 0x0000FFu); // the mesh where the quad is not
    EXPECT_EQ(at(gfx, 370.f, 170.f), 0x0000FFu);
    EXPECT_EQ(at(gfx, 330.f, 130.f), 0xFFFFFFu); // the quad over the mesh
    EXPECT_EQ(at(gfx, 400.f, 400.f), 0u);
    EXPECT_EQ(checkGolden("layers", 0x49cd792cc08a525ull), 0x49cd792cc08a525ull);
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
}

struct FluidCall {
    GMatrix44 matrix = GMatrixIdentity;
    u32 colors[12] = {0xFF0000FFu, 0x0000FFFFu, 0xFF0000FFu, 0x0000FFFFu, // layer 0: equal pairs
                      0x00FF00FFu, 0x00FF00FFu, 0xFFFF00FFu, 0x00FFFFFFu, // layer 1
                      0x808080FFu, 0x808080FFu, 0x808080FFu, 0x808080FFu};
    std::vector<Vec2d> points;
    Vec2d uv[4] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}, {1.f, 0.f}};
    u32 mode = 0;
    f32 s0 = 0.f, s1 = 0.f, k = 0.f;
    void draw(GFXAdapter_WII& gfx, Texture* texture = nullptr) {
        const u32* c = colors;
        gfx.drawFluid(&matrix, texture, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                      points.data(), u32(points.size()), uv[0], uv[1], uv[2], uv[3], mode, s0, s1, k);
    }
};

// The vertices of the last fluid run drawn: the arrays the draw set.
struct FluidVertex {
    f32 x, y, z;
    u32 color;
    f32 u, v;
};
FluidVertex fluidVertex(u32 i) {
    const u8* base = static_cast<const u8*>(GXHostGetShadow()->arrayBase[GX_VA_POS]);
    FluidVertex out;
    std::memcpy(&out, base + 24 * i, 24);
    return out;
}

TEST_F(WiiQuadsTest, FluidsShareListsByPointCountAndRunPast129Points) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    const WiiDisplayListCache& cache = gfx.getDisplayListCache();
    FluidCall fluid;
    // Fewer than two points: nothing at all.
    fluid.points = {Vec2d(0.f, 1.f)};
    GXHostClearStream();
    fluid.draw(gfx);
    fluid.points.clear();
    fluid.draw(gfx);
    for (const GXHostRecord& r : gxrec::all())
        EXPECT_NE(r.type, u32(GXREC_DLCALL));
    EXPECT_EQ(cache.m_builds, 0u);

    fluid.points.assign(10, Vec2d(0.f, 0.f));
    fluid.draw(gfx);
    FluidCall other = fluid;
    other.points.assign(10, Vec2d(1.f, 0.5f));
    other.draw(gfx);
    EXPECT_EQ(cache.m_builds, 1u); // two fluids of 10 points, one list
    EXPECT_EQ(cache.m_replays, 2u);

    // 200 points: columns 0-128 and 128-199, each inside the grid patch.
    const u32 replays = cache.m_replays;
    fluid.points.assign(200, Vec2d(0.f, 0.f));
    fluid.draw(gfx);
    EXPECT_EQ(cache.m_replays, replays + 2);
    EXPECT_EQ(cache.m_builds, 3u);
    EXPECT_EQ(cache.m_refused, 0u);
    // The last run's first column is column 128: o = 128 / 199.
    const FluidVertex first = fluidVertex(0);
    EXPECT_NEAR(first.u, 128.f / 199.f, 1e-5f);
    EXPECT_EQ(GXHostErrorCount(), 0u);
}

TEST_F(WiiQuadsTest, FluidColumnsTakeTheirLayersColoursAndHeights) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    FluidCall fluid;
    fluid.k = 2.f;
    fluid.s0 = 1.f;
    fluid.s1 = 3.f;
    // Layers -1 and 0 (clamped to 0), 1, and 7 (clamped to 2).
    fluid.points = {Vec2d(-1.f, 0.5f), Vec2d(1.f, 0.f), Vec2d(7.f, 0.f)};
    fluid.draw(gfx);
    // Column 0, layer 0: equal pairs left to right, c0 from top to bottom.
    for (u32 r = 0; r < 5; ++r)
        EXPECT_EQ(fluidVertex(r).color, 0xFF0000FFu) << r;
    // Column 1 (o = 0.5), layer 1: top (c0 + c2) / 2, bottom (c1 + c3) / 2.
    EXPECT_EQ(fluidVertex(5).color, 0x7FFF00FFu);
    EXPECT_EQ(fluidVertex(9).color, 0x00FF7FFFu);
    EXPECT_EQ(fluidVertex(7).color, 0x3FFF3FFFu); // half way down the column
    for (u32 r = 0; r < 5; ++r)
        EXPECT_EQ(fluidVertex(10 + r).color, 0x808080FFu);
    // Mode 0: x - H f, y + t f with t = k (s0 + (s1 - s0) o) and f = 1 - r / 4.
    const FluidVertex top = fluidVertex(0), bottom = fluidVertex(4);
    EXPECT_FLOAT_EQ(top.x, 0.f - 0.5f);
    EXPECT_FLOAT_EQ(top.y, 0.f + 2.f);
    EXPECT_FLOAT_EQ(bottom.x, 1.f);
    EXPECT_FLOAT_EQ(bottom.y, 0.f);
    EXPECT_FLOAT_EQ(fluidVertex(10).y, 2.f / 128.f + 6.f);
    // UVs: uv1 to uv3 along the top, uv0 to uv2 along the bottom.
    EXPECT_FLOAT_EQ(top.v, 0.f);
    EXPECT_FLOAT_EQ(bottom.v, 1.f);
    EXPECT_FLOAT_EQ(fluidVertex(14).u, 1.f);
    // Mode 1: z - H f instead of x.
    fluid.mode = 1;
    fluid.draw(gfx);
    EXPECT_FLOAT_EQ(fluidVertex(0).x, 0.f);
    EXPECT_FLOAT_EQ(fluidVertex(0).z, -0.5f);
}

TEST_F(WiiQuadsTest, AFluidStripAsPixels) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu);
    clearScreen(gfx);
    FluidCall fluid;
    fluid.colors[2] = 0x00FF00FFu; // layer 0: red to green along the top
    // Template x (0 .. 1 across the five rows) to 400 pixels, y (j / 128)
    // to 20 pixels a column; placed at (100, 100) on the y-up 2D screen.
    fluid.matrix.m[0][0] = 400.f;
    fluid.matrix.m[1][1] = 2560.f;
    fluid.matrix.m[3][0] = 100.f;
    fluid.matrix.m[3][1] = 100.f;
    fluid.points.assign(10, Vec2d(0.f, 0.f));
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    bindWhite(gfx);
    fluid.draw(gfx, nullptr);
    const Box b = litBox();
    ASSERT_GT(b.count, 1000u);
    const f32 sx = gfx.getEfbScale().x;
    EXPECT_NEAR(f32(b.minX), 100.f * sx, 1.5f);
    EXPECT_NEAR(f32(b.maxX + 1), 500.f * sx, 1.5f);
    EXPECT_NEAR(f32(b.maxY + 1), 456.f - 100.f, 1.5f);
    EXPECT_NEAR(f32(b.minY), 456.f - 280.f, 1.5f);
    // Left edge (row 0): the top colour, red at the first column, green at
    // the last; right edge (row 4): blue.
    const u32 lowLeft = at(gfx, 102.f, 354.f), highLeft = at(gfx, 102.f, 178.f), right = at(gfx, 497.f, 260.f);
    EXPECT_GT(lowLeft >> 16, 0xF0u);
    EXPECT_GT((highLeft >> 8) & 0xFF, 0xF0u);
    EXPECT_GT(right & 0xFF, 0xF0u);
    EXPECT_EQ(checkGolden("fluid", 0x13cbee92e987a405ull), 0x13cbee92e987a405ull);
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    EXPECT_EQ(GXHostGetRasterStats()->unsupported, 0u) << GXHostGetRasterStats()->unsupportedMask;
}

} // namespace
} // namespace ZOK
