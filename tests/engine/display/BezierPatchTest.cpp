/*
 * Draws Bezier strips from a shared set of parameters and checks the routine chosen, the vertex
 * grid, the texture coordinates and the buffers owned. A call to drawPatch picks a vertex layout
 * from the colours, limits the number of steps along the curve, makes or reuses the mesh, fills it
 * and queues it. The tests read the result back from the patch, mostly changing one parameter
 * between draws so that a difference can be traced to it.
 */
#include "engine/display/BezierPatch.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/display/Texture.h"
#include "tests/engine/display/DisplayTestGFX.h"

namespace {

using namespace ZOK;

// The default curve is a straight line from x = 0 to 3 with evenly spaced control points, 2 wide
// and white, so expected positions can be worked out by hand.
class BezierPatchTest : public ::testing::Test {
protected:
    BezierPatchTest() : m_texture(Path("fx/strip.tga")) {
        m_params.m_points[0] = Vec2d(0.f, 0.f);
        m_params.m_points[1] = Vec2d(1.f, 0.f);
        m_params.m_points[2] = Vec2d(2.f, 0.f);
        m_params.m_points[3] = Vec2d(3.f, 0.f);
        m_params.m_texture = &m_texture;
        m_params.m_startWidth = m_params.m_endWidth = 2.f;
        m_params.m_alongCount = 4;
        m_params.m_z = 1.5f;
    }
    DisplayTestGFX m_gfx; // outlives the patches
    Texture m_texture;
    BezierPatchParams m_params;
};

// White at full tip alpha needs no vertex colour and takes the smaller layout. One other colour
// over the whole strip takes the single-colour routine, while a difference between the ends, in
// colour or in tip alpha alone, needs a colour worked out along the strip. The last two routines
// share one layout.
TEST_F(BezierPatchTest, TheColoursChooseTheRoutineAndTheLayout) {
    struct Case {
        Color start, end;
        f32 startTip, endTip;
        BezierPatch::Routine routine;
        u32 format;
    } cases[] = {
        {Color(1, 1, 1, 1), Color(1, 1, 1, 1), 1.f, 1.f, BezierPatch::Routine_PT, 0x4005u},
        {Color(1, 0, 0, 1), Color(1, 0, 0, 1), 1.f, 1.f, BezierPatch::Routine_PCTOneColor, 7u},
        {Color(1, 1, 1, 1), Color(1, 1, 1, 1), 0.f, 1.f, BezierPatch::Routine_PCT, 7u},
        {Color(1, 0, 0, 1), Color(0, 0, 1, 1), 1.f, 1.f, BezierPatch::Routine_PCT, 7u},
    };
    for (const Case& c : cases) {
        BezierPatch patch;
        m_params.m_startColor = c.start;
        m_params.m_endColor = c.end;
        m_params.m_startTipAlpha = c.startTip;
        m_params.m_endTipAlpha = c.endTip;
        patch.drawPatch(m_params);
        EXPECT_EQ(patch.getLastRoutine(), c.routine);
        ASSERT_NE(patch.getMesh().m_vertexBuffer, nullptr);
        EXPECT_EQ(patch.getMesh().m_vertexBuffer->m_vertexFormat, c.format);
        // One grid of (across + 1) x (along + 1) vertices and its indices.
        EXPECT_EQ(patch.getVertexCount(), 5u * 5u);
        // 4 x 4 grid cells of two triangles each give 96 indices.
        EXPECT_EQ(patch.getMesh().m_elements[0].m_count, 6u * 4u * 4u);
        EXPECT_TRUE(patch.isQueued());
    }
}

// A mesh is kept as long as its layout matches and it has room. The builds counted are the first
// draw, the change to the coloured layout, and the growth from 5 x 5 = 25 to 5 x 17 = 85 vertices;
// going back to 25 builds nothing.
TEST_F(BezierPatchTest, TheMeshIsRemadeWhenTheLayoutChangesOrTheCountsGrow) {
    BezierPatch patch;
    patch.drawPatch(m_params);
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getMeshBuilds(), 1u);
    m_params.m_startColor.setAlpha(0.5f); // the coloured layout: once
    patch.drawPatch(m_params);
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getMeshBuilds(), 2u);
    m_params.m_alongCount = 16; // more vertices than the mesh holds
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getMeshBuilds(), 3u);
    EXPECT_EQ(patch.getVertexCount(), 5u * 17u);
    m_params.m_alongCount = 4; // fewer fit in the same mesh
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getMeshBuilds(), 3u);
}

// Two limits apply and the smaller one wins: the caller's alongLimit and the 128 rows of the
// renderer's shared index grid.
TEST_F(BezierPatchTest, TheAlongCountIsCutToItsLimitAndToTheRenderersGrid) {
    BezierPatch patch;
    m_params.m_alongCount = 50;
    m_params.m_alongLimit = 10;
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getAlong(), 10u);
    m_params.m_alongLimit = 500; // the grid of 4 across has 128 rows
    patch.drawPatch(m_params);
    // 300 is within the caller's limit of 500, so it is the grid that cuts it to 128.
    m_params.m_alongCount = 300;
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getAlong(), 128u);
    EXPECT_LE(patch.getVertexCount(), BezierPatch::PatchCapacity);
    // A marker value that leaves the count to the drawer, which then uses its default.
    m_params.m_alongCount = BezierPatchParams::DrawerChoice;
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getAlong(), BezierPatch::DefaultAlongCount);
}

// Mode 1 gives the four control points fixed u values whatever their spacing. Mode 0 places them
// by distance along the control polygon: the legs are 3, 0.5 and 0.5 long, 4 in total, so u is 3 /
// 4 = 0.75 at the second point and 3.5 / 4 = 0.875 at the third.
TEST_F(BezierPatchTest, TextureFollowsParameterOrControlPolygon) {
    m_params.m_points[1] = Vec2d(3.f, 0.f);
    m_params.m_points[2] = Vec2d(3.5f, 0.f);
    m_params.m_points[3] = Vec2d(4.f, 0.f);
    m_params.m_uvStart = Vec2d(0.f, 0.f);
    m_params.m_uvEnd = Vec2d(1.f, 1.f);
    BezierPatch patch;
    m_params.m_uvMode = 1;
    patch.drawPatch(m_params);
    const f32 even[4] = {0.f, 0.5f, 0.5f, 1.f};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(patch.getUVPoints()[i].x, even[i]) << i;
        // v is halfway between the start's 0 and the end's 1, the middle line of the strip.
        EXPECT_FLOAT_EQ(patch.getUVPoints()[i].y, 0.5f);
    }
    m_params.m_uvMode = 0; // the long first leg takes 3/4 of u
    patch.drawPatch(m_params);
    const f32 polygon[4] = {0.f, 0.75f, 0.875f, 1.f};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(patch.getUVPoints()[i].x, polygon[i]) << i;
    // A control polygon of no length runs u by parameter (no division by 0).
    for (Vec2d& p : m_params.m_points)
        p = Vec2d(2.f, 2.f);
    // The mode is still 0 here, so the even values come from the fallback for a zero length.
    patch.drawPatch(m_params);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(patch.getUVPoints()[i].x, even[i]) << i;
}

TEST_F(BezierPatchTest, GridVerticesSpanTheWidthAcrossTheCurve) {
    BezierPatch patch;
    patch.drawPatch(m_params);
    const ZOK_VertexBuffer* vb = patch.getMesh().m_vertexBuffer;
    ASSERT_NE(vb, nullptr);
    ASSERT_EQ(vb->m_stride, 20u); // the uncoloured layout
    // The patch's vertices begin at the locked offset, not necessarily at the start of the
    // buffer's memory.
    const u8* data = static_cast<const u8*>(vb->m_data) + vb->m_lockedOffset;
    ASSERT_NE(vb->m_data, nullptr);
    // First row: across the start point, from y = -1 to y = 1 (width 2).
    f32 first[5], last[5];
    std::memcpy(first, data, sizeof first);
    // A row has 5 vertices, so the fifth, 4 x 20 bytes on, is the other edge of the strip. Each
    // vertex is 5 floats, the first three being its position.
    std::memcpy(last, data + 4 * 20, sizeof last);
    EXPECT_NEAR(first[0], 0.f, 1e-5f);
    // Only the distance is compared, so the row may run from either edge.
    EXPECT_NEAR(std::fabs(first[1] - last[1]), 2.f, 1e-4f);
    EXPECT_EQ(first[2], 1.5f);
}

// A missing texture stops the draw before any patch data is made or anything is queued.
TEST_F(BezierPatchTest, NothingWithoutATexture) {
    BezierPatch patch;
    m_params.m_texture = nullptr;
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getVertexCount(), 0u);
    EXPECT_EQ(patch.getPatchData(), nullptr);
    EXPECT_FALSE(patch.isQueued());
}

// Copying must not share the vertex buffer, or the copy's destructor would free what the original
// still draws with. A copy therefore starts without buffers and makes its own on its first draw.
TEST_F(BezierPatchTest, ACopyIsAFreshDrawerWithItsOwnBuffers) {
    // Counted after the renderer has made its own buffers, so the later comparison sees only those
    // of the patches.
    const u32 before = u32(m_gfx.getVertexBufferManager().getVertexBuffers().size());
    BezierPatch original;
    original.drawPatch(m_params);
    {
        BezierPatch copy(original);
        EXPECT_EQ(copy.getPatchData(), nullptr);
        EXPECT_EQ(copy.getMesh().m_vertexBuffer, nullptr);
        copy.drawPatch(m_params);
        EXPECT_NE(copy.getMesh().m_vertexBuffer, original.getMesh().m_vertexBuffer);
        BezierPatch assigned;
        assigned.drawPatch(m_params);
        // Assignment also leaves the target without a buffer, even though it had drawn before and
        // had one of its own.
        assigned = original;
        EXPECT_EQ(assigned.getMesh().m_vertexBuffer, nullptr);
    }
    // The copies freed only their own buffers.
    EXPECT_EQ(m_gfx.getVertexBufferManager().getVertexBuffers().size(), before + 1);
    ASSERT_NE(original.getMesh().m_vertexBuffer, nullptr);
    // The original still draws after the copies are gone, with the same 5 x 5 grid.
    original.drawPatch(m_params);
    EXPECT_EQ(original.getVertexCount(), 25u);
}

} // namespace
