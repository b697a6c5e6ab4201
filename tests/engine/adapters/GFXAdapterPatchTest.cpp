// The patch tessellators: vertex grids by subdivision, curve sampling,
// corner colours, Bezier ribbons with their tapers and fades, and the
// patches they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/display/Texture.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace ZOK {
namespace {

// One form for both vertex layouts. The colour stays 0 when the buffer has none.
struct PatchVertex {
    f32 x, y, z;
    u32 color; // PCT only
    f32 u, v;
};

// A patch mesh over the renderer's ring, locked for one test.
class PatchFixture : public ::testing::Test {
protected:
    // The ring has to exist before open() locks a patch in it. If it can't be created, the test
    // body doesn't run.
    void SetUp() override { ASSERT_TRUE(gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 32)); }
    // The patch is unlocked before the mesh gives up the vertex buffer. A test that unlocks by
    // itself clears the flag, so that it isn't done twice.
    void TearDown() override {
        if (locked)
            patch->UnlockVBuff();
        mesh.emptyIndexedMesh();
    }
    // The order matters: the mesh creates its vertex buffer, Init ties the patch to that mesh, and
    // only then can the lock return the memory that vertex() reads.
    void open(u32 format, u32 capacity) {
        mesh.initStaticIndexMesh(format, nullptr, capacity);
        patch.reset(new Patch32Data(format, capacity));
        patch->Init(&mesh, format == 7 ? 7u : 0x4005u);
        base = static_cast<u8*>(patch->LockVBuff());
        ASSERT_NE(base, nullptr);
        locked = true;
    }
    // Indices count from the start of this lock. With a stride of 24 the colour is at byte 12 and
    // the UVs at 16; with 20 the UVs follow the position at byte 12.
    PatchVertex vertex(u32 i) const {
        PatchVertex out{};
        const u8* p = base + uPtr(i) * mesh.m_vertexBuffer->m_stride;
        std::memcpy(&out.x, p, 12);
        if (mesh.m_vertexBuffer->m_stride == 24) {
            std::memcpy(&out.color, p + 12, 4);
            std::memcpy(&out.u, p + 16, 8);
        } else {
            std::memcpy(&out.u, p + 12, 8);
        }
        return out;
    }

    // Declared ahead of the mesh and the patch, so it is destroyed after them.
    MemoryGFXAdapter gfx;
    ZOK_Mesh mesh;
    std::unique_ptr<Patch32Data> patch;
    u8* base = nullptr;
    bool locked = false;
};

// Evaluates the curve directly from its cubic weights, as a reference that doesn't depend on how
// the tessellator steps along it. At t = 0 and t = 1 it returns the end points.
Vec2d bezierAt(const Vec2d* p, f32 t) {
    const f32 u = 1.f - t;
    return p[0] * (u * u * u) + p[1] * (3.f * t * u * u) + p[2] * (3.f * t * t * u) + p[3] * (t * t * t);
}

// Top and bottom edges on different curves, UVs on straight lines.
void patchPoints(Vec2d out[16]) {
    // The 16 points are four curves: top edge, bottom edge, then the UVs of both. The top is an
    // arch that reaches (1.5, 2.25) at t = 0.5. The others have control points spaced by thirds,
    // so they run evenly and u equals t.
    const Vec2d top[4] = {{0.f, 0.f}, {0.f, 3.f}, {3.f, 3.f}, {3.f, 0.f}};
    const Vec2d bottom[4] = {{0.f, -4.f}, {1.f, -4.f}, {2.f, -4.f}, {3.f, -4.f}};
    const Vec2d uvTop[4] = {{0.f, 0.f}, {1.f / 3.f, 0.f}, {2.f / 3.f, 0.f}, {1.f, 0.f}};
    const Vec2d uvBottom[4] = {{0.f, 1.f}, {1.f / 3.f, 1.f}, {2.f / 3.f, 1.f}, {1.f, 1.f}};
    for (int i = 0; i < 4; ++i) {
        out[i] = top[i];
        out[4 + i] = bottom[i];
        out[8 + i] = uvTop[i];
        out[12 + i] = uvBottom[i];
    }
}

TEST_F(PatchFixture, PatchGridsFollowTheirEdgeCurvesRowByRow) {
    open(0x4005, 512);
    Vec2d pts[16];
    patchPoints(pts);
    u32 written = 0;
    u32 indices = 0;
    for (u32 h = 1; h <= 3; ++h)
        for (u32 v = 1; v <= 2; ++v) {
            SCOPED_TRACE(h * 10 + v);
            // The grids are appended within one lock, so written is where the current one starts.
            // A vertex is the mix of the two edge points at the same t: with h = 2 and v = 1,
            // vertex 1 of the grid is the arch's top at (1.5, 2.25).
            gfx.drawPatch32PT(patch.get(), nullptr, pts, h, v, 0.5f);
            indices += h * v * 6;
            EXPECT_EQ(patch->m_usedVertices, written + (h + 1) * (v + 1));
            for (u32 row = 0; row <= v; ++row)
                for (u32 k = 0; k <= h; ++k) {
                    const f32 t = f32(k) / f32(h), s = f32(row) / f32(v);
                    const Vec2d top = bezierAt(pts, t), bottom = bezierAt(pts + 4, t);
                    const Vec2d want = top * (1.f - s) + bottom * s;
                    const PatchVertex got = vertex(written + row * (h + 1) + k);
                    EXPECT_NEAR(got.x, want.x, 1e-5f);
                    EXPECT_NEAR(got.y, want.y, 1e-5f);
                    EXPECT_EQ(got.z, 0.5f);
                    EXPECT_NEAR(got.u, t, 1e-5f);
                    EXPECT_NEAR(got.v, s, 1e-5f);
                }
            written = patch->m_usedVertices;
        }
    // The six grids add up to 9 x 5 = 45 vertices, or 900 bytes, and 108 indices, all in the one
    // element.
    EXPECT_EQ(mesh.m_elements[0].m_count, indices);
    EXPECT_EQ(mesh.m_vertexBuffer->m_streamedBytes, written * 20);
    // h = 1 writes the exact end points; h = 2 the closed-form midpoint.
    EXPECT_EQ(vertex(0).x, 0.f);
    EXPECT_EQ(vertex(1).x, 3.f);
}

TEST_F(PatchFixture, CornerColoursBlendAlongEdgesAndDownRows) {
    open(7, 256);
    Vec2d pts[16];
    patchPoints(pts);
    // The corners differ in their bytes, so a swapped corner or a carry from one channel into the
    // next changes the result.
    const u32 tl = 0xFF000080u, tr = 0x00FF00FFu, bl = 0x0000FF40u, br = 0x10203040u;
    gfx.drawPatch32PCT(patch.get(), nullptr, pts, 2, 1, ColorInteger(tl), ColorInteger(tr), ColorInteger(bl),
                       ColorInteger(br), 0.f);
    EXPECT_EQ(vertex(0).color, tl);
    // Both colours are halved before they are added, and the mask drops the bits that shift into
    // the next byte. The low byte becomes 0x40 + 0x7F = 0xBF.
    EXPECT_EQ(vertex(1).color, ((tl >> 1) & 0x7F7F7F7Fu) + ((tr >> 1) & 0x7F7F7F7Fu));
    EXPECT_EQ(vertex(2).color, tr);
    EXPECT_EQ(vertex(3).color, bl);
    EXPECT_EQ(vertex(5).color, br);

    // h = 3: inner columns weigh 85 and 170; the middle row of v = 2 weighs
    // 127 between the top and bottom colour of its column.
    const u32 first = patch->m_usedVertices;
    gfx.drawPatch32PCT(patch.get(), nullptr, pts, 3, 2, ColorInteger(tl), ColorInteger(tr), ColorInteger(bl),
                       ColorInteger(br), 0.f);
    // Colours are blended along the top and bottom edges first, then down the column. The weights
    // are truncated shares of 255, with 85 for a third and 127 for a half. A row has four
    // vertices, so first + 4 + 1 is column 1 of the middle row.
    const u32 top1 = GFXAdapter::blendColor(tl, tr, 85), top2 = GFXAdapter::blendColor(tl, tr, 170);
    const u32 bottom1 = GFXAdapter::blendColor(bl, br, 85);
    EXPECT_EQ(vertex(first + 1).color, top1);
    EXPECT_EQ(vertex(first + 2).color, top2);
    EXPECT_EQ(vertex(first + 4 + 1).color, GFXAdapter::blendColor(top1, bottom1, 127));
    EXPECT_EQ(vertex(first + 8 + 1).color, bottom1);

    const u32 third = patch->m_usedVertices;
    gfx.drawPatch32PCTOneColor(patch.get(), nullptr, pts, 3, 2, 0x12345678u, 0.f);
    for (u32 i = 0; i < 12; ++i)
        EXPECT_EQ(vertex(third + i).color, 0x12345678u);
}

// Per byte the result is (a x (255 - f) + b x f) >> 8. At f = 128, 255 x 127 gives 0x7E and 255 x
// 128 gives 0x7F. Because 255 parts are divided by 256, even weight 0 lowers 0x80 to 0x7F, so
// corners that must keep their exact colour can't go through this function.
TEST(PatchColours, BlendWeightsSumTo255) {
    struct Case {
        u32 a, b, f, want;
    } cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFEFEFEFEu}, // a colour with itself: (c x 255) >> 8
        {0xFFFFFFFFu, 0xFFFFFFFFu, 200, 0xFEFEFEFEu}, {0x80808080u, 0x80808080u, 77, 0x7F7F7F7Fu},
        {0x00000000u, 0xFF00FF00u, 255, 0xFE00FE00u}, {0xFF000000u, 0x00FF0000u, 128, 0x7E7F0000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GFXAdapter::blendColor(c.a, c.b, c.f), c.want) << std::hex << c.a << " " << c.b << " " << c.f;
}

TEST_F(PatchFixture, RefusedPatchesWriteNothingAndAreCounted) {
    open(0x4005, 20);
    Vec2d pts[16];
    patchPoints(pts);
    struct Case {
        // A patch of 9 by 1 needs 10 x 2 = 20 vertices and would just fit the capacity, so it is
        // refused for its column count and not for lack of room.
        u32 h, v;
    } bad[] = {{0, 1}, {9, 1}, {1, 0}, {100, 3}};
    for (const Case& c : bad)
        gfx.drawPatch32PT(patch.get(), nullptr, pts, c.h, c.v, 0.f);
    const f32 widths[4] = {1.f, 1.f, 1.f, 1.f}, shape[4] = {0.f, 1.f, 1.f, 1.f}, alpha[4] = {0.f, 1.f, 1.f, 1.f};
    gfx.drawBezierPatch32PT(patch.get(), nullptr, pts, widths, shape, alpha, 0, 2, 0.f);
    gfx.drawBezierPatch32PT(patch.get(), nullptr, pts, widths, shape, alpha, 2, 0, 0.f);
    EXPECT_EQ(patch->m_skippedPatches, 6u);
    EXPECT_EQ(patch->m_usedVertices, 0u);
    EXPECT_EQ(mesh.m_elements[0].m_count, 0u);
    // 16 of 20 vertices fit; the next 16 do not and leave the mesh as it was.
    gfx.drawPatch32PT(patch.get(), nullptr, pts, 3, 3, 0.f);
    // The first patch takes 4 x 4 = 16 vertices and 9 x 6 = 54 indices. The second would need 32
    // vertices in all, and it has to be refused before it changes either count.
    gfx.drawPatch32PT(patch.get(), nullptr, pts, 3, 3, 0.f);
    EXPECT_EQ(patch->m_usedVertices, 16u);
    EXPECT_EQ(mesh.m_elements[0].m_count, 54u);
    EXPECT_EQ(patch->m_skippedPatches, 7u);
    // Unlocked: the ring keeps only the written vertices' space.
    patch->UnlockVBuff();
    // Tells TearDown that the patch is already unlocked.
    locked = false;
    EXPECT_EQ(gfx.getVertexBufferManager().getDynamicRingWritePos(), 16u * 20u);
    // A 1 by 1 patch needs four vertices and four are still free, so the missing lock is the only
    // reason for this refusal.
    gfx.drawPatch32PT(patch.get(), nullptr, pts, 1, 1, 0.f);
    EXPECT_EQ(patch->m_skippedPatches, 8u); // not locked: no room
}

TEST_F(PatchFixture, TheTextureOfTheCallGoesToTheFirstElement) {
    open(0x4005, 64);
    Vec2d pts[16];
    patchPoints(pts);
    Texture texture{Path("textures/patch.tga")};
    gfx.drawPatch32PT(patch.get(), &texture, pts, 1, 1, 0.f);
    EXPECT_EQ(mesh.m_elements[0].m_material.m_textureId, ResourceID(&texture));
    // A second Init drops the texture, the index count and the used vertices, so the patch can be
    // filled from the beginning again.
    patch->Init(&mesh, 0x4005);
    EXPECT_FALSE(mesh.m_elements[0].m_material.m_textureId.isValid());
    EXPECT_EQ(mesh.m_elements[0].m_count, 0u);
    EXPECT_EQ(patch->m_usedVertices, 0u);
}

// A straight ribbon along x: centre (0, 0) to (3, 0), UV centre (0, 0.5)
// to (1, 0.5).
void ribbonPoints(Vec2d out[8]) {
    // A ribbon takes only eight points, a centre curve and its UV curve; the width supplies the
    // two sides. Even spacing gives x = 3t and u = t.
    for (int i = 0; i < 4; ++i) {
        out[i] = Vec2d(f32(i), 0.f);
        out[4 + i] = Vec2d(f32(i) / 3.f, 0.5f);
    }
}

TEST_F(PatchFixture, RibbonsAreColumnMajorWithTaperedWidths) {
    open(0x4005, 256);
    Vec2d pts[8];
    ribbonPoints(pts);
    const f32 widths[4] = {2.f, 2.f, 1.f, 1.f};
    struct Case {
        // The first two values of shape are the t where the start taper ends and the t where the
        // end taper begins; the last two set the width at the ends. With 0 and 1 the tapers are
        // empty and the nines have no effect. In the last case the width falls from 4 to 2 by t =
        // 0.25, holds until 0.75 and grows to 6.
        f32 shape[4];
        f32 want[5]; // width at t = 0, 0.25, 0.5, 0.75, 1
    } cases[] = {
        {{0.f, 1.f, 9.f, 9.f}, {2.f, 2.f, 2.f, 2.f, 2.f}},
        {{0.5f, 0.5f, 0.f, 0.f}, {0.f, 1.f, 2.f, 1.f, 0.f}}, // tapers at both ends
        {{0.25f, 0.75f, 4.f, 6.f}, {4.f, 2.f, 2.f, 2.f, 6.f}},
    };
    for (const Case& c : cases) {
        const u32 first = patch->m_usedVertices;
        // These vertices have no colour, so the fades may be null.
        gfx.drawBezierPatch32PT(patch.get(), nullptr, pts, widths, c.shape, nullptr, 4, 1, 0.f);
        for (u32 i = 0; i <= 4; ++i) {
            SCOPED_TRACE(i);
            // With one row a column is two vertices, 2i and 2i + 1, one on either side of the
            // centre. The edge patches above store row after row instead.
            const PatchVertex a = vertex(first + 2 * i), b = vertex(first + 2 * i + 1);
            EXPECT_NEAR(a.x, 0.75f * f32(i), 1e-5f);
            EXPECT_NEAR(b.x, a.x, 1e-5f);
            EXPECT_NEAR(b.y - a.y, c.want[i], 1e-5f); // rows from -width / 2 to +width / 2
            EXPECT_NEAR(a.y, -0.5f * c.want[i], 1e-5f);
            EXPECT_NEAR(a.u, 0.25f * f32(i), 1e-5f);
            EXPECT_NEAR(a.v, 1.f, 1e-5f); // UV rows run the other way
            EXPECT_NEAR(b.v, 0.f, 1e-5f);
        }
    }
    // A centre curve shrunk to a point has no tangent: every vertex on it.
    Vec2d point[8];
    for (int i = 0; i < 8; ++i)
        point[i] = Vec2d(5.f, 6.f);
    const u32 first = patch->m_usedVertices;
    // Three segments by two rows make 4 x 3 = 12 vertices. Dividing by the tangent's zero length
    // would give NaN, which the comparisons below would reject.
    gfx.drawBezierPatch32PT(patch.get(), nullptr, point, widths, cases[0].shape, nullptr, 3, 2, 0.f);
    EXPECT_EQ(patch->m_usedVertices, first + 12);
    for (u32 i = 0; i < 12; ++i) {
        EXPECT_NEAR(vertex(first + i).x, 5.f, 1e-5f);
        EXPECT_NEAR(vertex(first + i).y, 6.f, 1e-5f);
    }
}

TEST_F(PatchFixture, RibbonColoursFadeAndMixByColumn) {
    open(7, 256);
    Vec2d pts[8];
    ribbonPoints(pts);
    const f32 widths[4] = {1.f, 1.f, 1.f, 1.f}, shape[4] = {0.f, 1.f, 1.f, 1.f};
    const u32 start = 0x204060C0u, end = 0xE0A06040u;
    // No fades: the middle mixes the two colours by t.
    const f32 noFade[4] = {0.f, 1.f, 1.f, 1.f};
    gfx.drawBezierPatch32PCT(patch.get(), nullptr, pts, widths, shape, noFade, 4, 1, ColorInteger(start),
                             ColorInteger(end), 0.f);
    EXPECT_EQ(vertex(0).color, start);
    EXPECT_EQ(vertex(1).color, start);
    EXPECT_EQ(vertex(8).color, end);
    const u32 mid = vertex(4).color; // t = 0.5
    for (int shift : {0, 8, 16, 24}) {
        // The plain average is only an estimate of the blended byte, so the tolerance of 2 leaves
        // room for truncation.
        const f32 want = 0.5f * (f32((start >> shift) & 0xFF) + f32((end >> shift) & 0xFF));
        EXPECT_NEAR(f32((mid >> shift) & 0xFF), want, 2.f) << shift;
    }
    // Fades at both ends replace only the alpha byte.
    const u32 second = patch->m_usedVertices;
    // The start fades in from alpha 0 to the colour's own 0xC0 = 192, reached at t = 0.5, so t =
    // 0.25 has 96. The end alpha is a share of 255, not of the end colour's 0x40: 0.5 x 255
    // truncates to 127.
    const f32 fades[4] = {0.5f, 0.5f, 0.f, 0.5f};
    gfx.drawBezierPatch32PCT(patch.get(), nullptr, pts, widths, shape, fades, 4, 1, ColorInteger(start),
                             ColorInteger(end), 0.f);
    EXPECT_EQ(vertex(second).color, start & 0xFFFFFF00u);                   // alpha 0 at t = 0
    EXPECT_EQ(vertex(second + 2).color & 0xFFFFFF00u, start & 0xFFFFFF00u); // half way to the start alpha
    EXPECT_NEAR(f32(vertex(second + 2).color & 0xFFu), 96.f, 1.f);
    EXPECT_EQ(vertex(second + 4).color, start); // the empty middle (0 / 0) takes the start colour
    EXPECT_EQ(vertex(second + 8).color, (end & 0xFFFFFF00u) | 127u);
    // Equal colours stay exactly that colour in the middle.
    const u32 third = patch->m_usedVertices;
    // blendColor alone would turn 0x20 into 0x1F even between equal colours, so this exact match
    // doesn't follow from its formula.
    gfx.drawBezierPatch32PCT(patch.get(), nullptr, pts, widths, shape, noFade, 4, 1, ColorInteger(start),
                             ColorInteger(start), 0.f);
    for (u32 i = 0; i < 10; ++i)
        EXPECT_EQ(vertex(third + i).color, start);
    const u32 fourth = patch->m_usedVertices;
    // The fades that changed alpha above are passed again, yet the single colour must reach all
    // six vertices with its alpha byte untouched.
    gfx.drawBezierPatch32PCTOneColor(patch.get(), nullptr, pts, widths, shape, fades, 2, 1, 0x01020304u, 0.f);
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(vertex(fourth + i).color, 0x01020304u);
}

} // namespace
} // namespace ZOK
