#include "engine/display/BezierPatch.h"

#include <gtest/gtest.h>

#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/display/Texture.h"

namespace {

using namespace ZOK;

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
    Texture m_texture;
    BezierPatchParams m_params;
};

TEST_F(BezierPatchTest, StripAlongTheCurve) {
    BezierPatch patch;
    m_params.m_uvStart = Vec2d(0.f, 0.25f);
    m_params.m_uvEnd = Vec2d(2.f, 0.75f);
    patch.drawPatch(m_params);
    ASSERT_EQ(patch.getVertexCount(), 10u);
    for (u32 i = 0; i <= 4; ++i) {
        const BezierStripVertex& a = patch.getVertex(2 * i);
        const BezierStripVertex& b = patch.getVertex(2 * i + 1);
        SCOPED_TRACE(i);
        EXPECT_NEAR(a.m_pos.x, 0.75f * f32(i), 1e-5f);
        EXPECT_NEAR(a.m_pos.y, 1.f, 1e-5f); // half the width each side
        EXPECT_NEAR(b.m_pos.y, -1.f, 1e-5f);
        EXPECT_EQ(a.m_pos.z, 1.5f);
        EXPECT_NEAR(a.m_u, 0.5f * f32(i), 1e-5f);
        EXPECT_EQ(a.m_v, 0.25f);
        EXPECT_EQ(b.m_v, 0.75f);
        EXPECT_EQ(a.m_color, 0xFFFFFFFFu);
    }
    const Strip& s = patch.getStrip();
    EXPECT_EQ(s.m_vertexCount, 10u);
    EXPECT_EQ(s.m_count, 10u);
    EXPECT_EQ(s.m_vertices, &patch.getVertex(0));
    EXPECT_FALSE(patch.isQueued()); // no renderer
}

TEST_F(BezierPatchTest, TextureFollowsParameterOrControlPolygon) {
    m_params.m_points[1] = Vec2d(0.5f, 0.f);
    m_params.m_points[2] = Vec2d(1.f, 0.f);
    m_params.m_alongCount = 2;
    BezierPatch patch;
    m_params.m_uvMode = 1;
    patch.drawPatch(m_params);
    EXPECT_NEAR(patch.getVertex(2).m_u, 0.5f, 1e-5f);
    // Legs 0.5, 0.5 and 2: u handles at 1/6 and 1/3.
    m_params.m_uvMode = 0;
    patch.drawPatch(m_params);
    EXPECT_NEAR(patch.getVertex(2).m_u, (0.5f + 1.f + 1.f) / 8.f, 1e-5f);
    EXPECT_NEAR(patch.getVertex(4).m_u, 1.f, 1e-5f);
}

TEST_F(BezierPatchTest, WidthAndAlphaProfiles) {
    BezierPatchParams p;
    p.m_widthRampEnd = 0.25f;
    p.m_startTipWidth = 0.f;
    p.m_startWidth = 2.f;
    p.m_widthRampStart = 0.75f;
    p.m_endWidth = 4.f;
    p.m_endTipWidth = 1.f;
    EXPECT_EQ(BezierPatch::widthAt(p, 0.f), 0.f);
    EXPECT_EQ(BezierPatch::widthAt(p, 0.125f), 1.f);
    EXPECT_EQ(BezierPatch::widthAt(p, 0.5f), 3.f);
    EXPECT_EQ(BezierPatch::widthAt(p, 0.875f), 2.5f);
    EXPECT_EQ(BezierPatch::widthAt(p, 1.f), 1.f);
    // Alpha: the colours' alphas between the ramps.
    p.m_startColor.setAlpha(0.5f);
    p.m_endColor.setAlpha(1.f);
    p.m_alphaRampEnd = 0.5f;
    p.m_startTipAlpha = 0.f;
    EXPECT_EQ(BezierPatch::alphaAt(p, 0.25f), 0.25f);
    EXPECT_EQ(BezierPatch::alphaAt(p, 0.75f), 0.75f);
    // Ramps that meet do not divide by zero.
    p.m_widthRampEnd = p.m_widthRampStart = 0.5f;
    EXPECT_EQ(BezierPatch::widthAt(p, 0.5f), 2.f);

    // The vertices carry them.
    m_params.m_startColor = Color(1.f, 0.f, 0.f, 1.f);
    m_params.m_endColor = Color(0.f, 0.f, 1.f, 0.f);
    BezierPatch patch;
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getVertex(0).m_color, GFX_packColor(Color(1.f, 0.f, 0.f, 1.f)));
    EXPECT_EQ(patch.getVertex(8).m_color, GFX_packColor(Color(0.f, 0.f, 1.f, 0.f)));
    EXPECT_EQ(patch.getVertex(4).m_color, GFX_packColor(Color(0.5f, 0.f, 0.5f, 0.5f)));
}

TEST_F(BezierPatchTest, CountsAndWhatDrawsNothing) {
    BezierPatch patch;
    m_params.m_alongCount = 500;
    m_params.m_alongLimit = 10;
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getVertexCount(), 22u);
    m_params.m_alongCount = BezierPatchParams::DrawerChoice;
    patch.drawPatch(m_params);
    EXPECT_EQ(patch.getVertexCount(), 2u * (BezierPatch::DefaultAlongCount + 1));
    // A curve collapsed to a point still has an across direction.
    for (Vec2d& p : m_params.m_points)
        p = Vec2d(1.f, 1.f);
    patch.drawPatch(m_params);
    EXPECT_NEAR(patch.getVertex(0).m_pos.y, 2.f, 1e-5f);
    BezierPatch none;
    m_params.m_texture = nullptr;
    none.drawPatch(m_params);
    EXPECT_EQ(none.getVertexCount(), 0u);
    EXPECT_EQ(none.getLastParams().m_texture, nullptr);
}

TEST_F(BezierPatchTest, QueuedInTheDepthSortedListAndWithdrawn) {
    RecordingGFXAdapter gfx;
    {
        BezierPatch patch;
        patch.drawPatch(m_params);
        EXPECT_TRUE(patch.isQueued());
        ASSERT_EQ(gfx.getMainZList().getCount(), 1u);
        const ZList_Node* node = gfx.getMainZList().getNode(0);
        EXPECT_EQ(node->m_kind, u32(GFX_TRIANGLE_STRIP));
        EXPECT_EQ(node->m_texture, &m_texture);
        EXPECT_NEAR(node->m_depth, 1.5f, 0.01f); // plus the list's small address bias
        EXPECT_EQ(node->m_primitive, &patch.getStrip());
        // A copy is a fresh drawer.
        BezierPatch copy(patch);
        EXPECT_EQ(copy.getVertexCount(), 0u);
        EXPECT_FALSE(copy.isQueued());
        gfx.drawPrimitives();
        EXPECT_EQ(gfx.triangles.size(), 8u); // two per step along
        gfx.triangles.clear();
        patch.drawPatch(m_params);
    }
    // The patch went before the frame was drawn: it is no longer drawn.
    gfx.drawPrimitives();
    EXPECT_TRUE(gfx.triangles.empty());
}

} // namespace
