/*
 * Feeds points into a Trail backed by a recording graphics adapter and checks the vertices, point
 * counts and index counts that come out. The usual path is setTemplate, initData and initMesh,
 * then addPoint, with update spreading width, alpha and texture coordinate over the points, and
 * directDraw writing them newest first into the mesh's vertex buffer. The tests read that buffer
 * back directly, five vertices to a point. The last test leaves drawing aside and sends a
 * Trail_Template through the binary serializer, then patches one stored word to check how an
 * out-of-range value is read.
 */
#include "engine/display/Trail.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "tests/engine/display/DisplayTestGFX.h"

namespace {

using namespace ZOK;

// Holds the adapter and the template that the trails share. GoogleTest builds a new fixture for
// each test, so a test may change m_template without affecting the next one.
class TrailTest : public ::testing::Test {
protected:
    // Widths and alphas run from full at the newest point down to 0, which makes the interpolated
    // values easy to work out by hand: over two points the older one gets width 1 and alpha 0.5.
    TrailTest() {
        m_template.m_pointCount = 3;
        m_template.m_startWidth = 2.f;
        m_template.m_endWidth = 0.f;
        m_template.m_startAlpha = 1.f;
        m_template.m_endAlpha = 0.f;
    }
    // The template comes first because the point count it holds sizes what follows. Tests that
    // need another count therefore change m_template before calling this.
    void start(Trail& trail) {
        trail.setTemplate(&m_template);
        trail.initData();
        trail.initMesh();
    }
    // The vertices the last directDraw wrote.
    const VertexPCT* vertices(Trail& trail) const {
        // The address is the buffer's start plus the offset of the last lock, so it is meaningful
        // once a directDraw has written vertices; a draw that returned 0 gives nothing to look at
        // here.
        const ZOK_VertexBuffer* vb = trail.getMesh().m_vertexBuffer;
        return reinterpret_cast<const VertexPCT*>(static_cast<const u8*>(vb->m_data) + vb->m_lockedOffset);
    }

    // Being fixture members, the adapter and the template are built before a test body creates its
    // trails and destroyed after those trails are gone. The template must outlive them, since
    // start hands over its address.
    DisplayTestGFX m_gfx;
    Trail_Template m_template;
};

TEST_F(TrailTest, TheNewestPointsAreDrawnWithTheirCounts) {
    Trail trail;
    start(trail);
    trail.addPoint(Vec3d(0, 0, 0), 0.f);
    trail.update();
    EXPECT_EQ(trail.directDraw(), 0); // one point draws nothing
    for (int i = 1; i < 5; ++i) {
        trail.addPoint(Vec3d(f32(i), 0, 0), 0.f);
        trail.update();
    }
    ASSERT_EQ(trail.directDraw(), 1);
    EXPECT_EQ(trail.getPointsWritten(), 3u); // N = 3 of five added
    // Three points make two segments. Five vertices across a point give four quads, and a quad
    // takes six indices: 6 x 4 x 2 = 48.
    EXPECT_EQ(trail.getMesh().m_elements[0].m_count, 6u * 4u * 2u);
    // Newest first: x = 4, 3, 2.
    const VertexPCT* v = vertices(trail);
    // A point occupies five consecutive vertices, so indices 0, 5 and 10 are the first vertex of
    // the first, second and third point. The movement runs along x, so the width offset falls on y
    // and x stays exact.
    EXPECT_EQ(v[0].m_pos.x, 4.f);
    EXPECT_EQ(v[5].m_pos.x, 3.f);
    EXPECT_EQ(v[10].m_pos.x, 2.f);
}

TEST_F(TrailTest, NormalsKeepTheirSideAndTheFirstOneIsPerpendicular) {
    Trail trail;
    start(trail);
    trail.addPoint(Vec3d(5, 1, 2), 0.f);
    // A single point has no direction of travel yet; it still gets a usable normal, (0, 1).
    EXPECT_NEAR(trail.getPoint(trail.getHead()).m_normal.x, 0.f, 1e-6f);
    EXPECT_NEAR(trail.getPoint(trail.getHead()).m_normal.y, 1.f, 1e-6f);
    trail.addPoint(Vec3d(6, 1, 2), 0.f);
    const Vec2d n1 = trail.getPoint(trail.getHead()).m_normal;
    trail.addPoint(Vec3d(5, 1, 2), 0.f); // back the way it came
    const Vec2d n2 = trail.getPoint(trail.getHead()).m_normal;
    // Reversing the direction would turn a plain perpendicular over, from one side to the opposite
    // one, and the ribbon would twist. A positive dot product shows the normal stayed on its side.
    EXPECT_GT(n1.x * n2.x + n1.y * n2.y, 0.f);
    ASSERT_EQ(trail.directDraw(), 1);
    // The newest point's edge vertices lie straight below and above it.
    const VertexPCT* v = vertices(trail);
    // The start width is 2, so the edges lie 1 away from the centre at y = 1: vertex 0 at y = 0
    // and vertex 4 at y = 2. The texture's v runs from 0 to 1 the same way.
    EXPECT_NEAR(v[0].m_pos.x, 5.f, 1e-5f);
    EXPECT_NEAR(v[0].m_pos.y, 0.f, 1e-5f);
    EXPECT_NEAR(v[4].m_pos.y, 2.f, 1e-5f);
    EXPECT_EQ(v[4].m_pos.z, 2.f);
    EXPECT_EQ(v[0].m_uv, Vec2d(0.f, 0.f));
    EXPECT_EQ(v[4].m_uv, Vec2d(0.f, 1.f));
}

TEST_F(TrailTest, WidthsAlphasAndTheFadeDistance) {
    m_template.m_pointCount = 4;
    m_template.m_fadeDistance = 1.f;
    Trail trail;
    start(trail);
    trail.addPoint(Vec3d(0, 0, 0), 0.f);
    trail.addPoint(Vec3d(0.25f, 0, 0), 0.f);
    trail.update();
    // Points sit in a ring of m_pointCount slots. Adding 3 modulo 4 steps back one slot from the
    // head without going below 0.
    const Trail::Point& older = trail.getPoint((trail.getHead() + 3) % 4);
    // The step divides by the two points present, not by the four the ring can hold, so the older
    // point stands halfway: width 1, alpha 0.5, u 0.5.
    EXPECT_FLOAT_EQ(older.m_width, 2.f - 1.f); // dW = -2 / 2
    EXPECT_FLOAT_EQ(older.m_alpha, 0.5f);
    EXPECT_FLOAT_EQ(older.m_uv0.x, 0.5f);
    // Vertex 5 starts the older point. Its low colour byte is 255 x 0.125 = 31.875, truncated to
    // 31.
    ASSERT_EQ(trail.directDraw(), 1);
    // 0.25 apart with a fade distance of 1: a quarter of 0.5.
    EXPECT_EQ(vertices(trail)[5].m_color & 0xFFu, u32(255.f * 0.125f));
    EXPECT_EQ(vertices(trail)[0].m_color, 0xFFFFFFFFu);
}

TEST_F(TrailTest, FadeAndShrink) {
    Trail trail;
    start(trail);
    trail.startFade();
    // fade answers 1 while the trail is still visible and 0 once it has run out. Half a unit of
    // time leaves alpha 0.5, so the default fade time is 1; the next 0.6 brings the total to 1.1
    // and ends it.
    EXPECT_EQ(trail.fade(0.5f), 1);
    EXPECT_FLOAT_EQ(trail.getColor().getAlpha(), 0.5f);
    EXPECT_EQ(trail.fade(0.6f), 0);
    // The trail is not started again, yet the new time counts: the template is read when fading,
    // not copied by start.
    m_template.m_fadeTime = 0.f; // fades out at once, no division by 0
    trail.startFade();
    EXPECT_EQ(trail.fade(0.f), 0);

    // Shrinking: without new points, older points expire one update at a time.
    trail.clear();
    trail.m_shrink = 1;
    for (int i = 0; i < 3; ++i)
        trail.addPoint(Vec3d(f32(i), 0, 0), 0.f);
    // Lives of 3: the two older points live three updates.
    const u32 expected[] = {3, 3, 3, 1, 1};
    // Drawing precedes update, so frame 0 shows the state before any point has aged. After three
    // updates the two older points are gone, while the newest remains; one point is written but
    // makes no segment, hence no draw and an index count of 0.
    for (u32 frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(trail.directDraw(), expected[frame] >= 2 ? 1 : 0) << frame;
        EXPECT_EQ(trail.getPointsWritten(), expected[frame]) << frame;
        EXPECT_EQ(trail.getMesh().m_elements[0].m_count, expected[frame] >= 2 ? 6u * 4u * (expected[frame] - 1) : 0u);
        trail.update();
    }
}

TEST_F(TrailTest, UpdateBeforeAnyPointAndTheGridLimit) {
    Trail empty;
    start(empty);
    empty.update(); // no point: nothing divided by 0
    EXPECT_EQ(empty.directDraw(), 0);

    m_template.m_pointCount = 200;
    Trail trail;
    start(trail);
    for (int i = 0; i < 200; ++i)
        trail.addPoint(Vec3d(f32(i), 0, 0), 0.f);
    trail.update();
    ASSERT_EQ(trail.directDraw(), 1);
    // The mesh has GridRows segments, which need GridRows + 1 points. Points beyond that are
    // counted as not drawn instead of being written past the buffer.
    EXPECT_EQ(trail.getPointsWritten(), Trail::GridRows + 1);
    EXPECT_EQ(trail.getPointsNotDrawn(), 200u - (Trail::GridRows + 1));
    EXPECT_EQ(trail.getMesh().m_elements[0].m_count, 6u * 4u * Trail::GridRows);

    // The box starts inside out, with its minimum above its maximum, so the first point merged in
    // replaces both corners.
    AABB box(Vec2d(1e9f, 1e9f), Vec2d(-1e9f, -1e9f));
    trail.updateAABB(box);
    // The box spans the 200 points from x = 0 to x = 199, including those too old to be drawn.
    EXPECT_EQ(box.getMin().x, 0.f);
    EXPECT_EQ(box.getMax().x, 199.f);
}

TEST_F(TrailTest, TheDepthSortedPassDrawsTheMeshAtOnce) {
    Trail trail;
    start(trail);
    trail.addPoint(Vec3d(0, 0, 0), 0.f);
    m_gfx.addPrimitiveInZList(&trail, GFX_ITF_TRAIL, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    m_gfx.drawPrimitives();
    EXPECT_TRUE(m_gfx.meshMatrices.empty()); // one point: nothing
    trail.addPoint(Vec3d(1, 0, 0), 0.f);
    // The trail is queued again for the second pass. A final count of exactly 1 also shows that
    // the entry from the first pass was not drawn a second time.
    m_gfx.addPrimitiveInZList(&trail, GFX_ITF_TRAIL, nullptr, 0.f, 0, ObjectRef::InvalidRef);
    m_gfx.drawPrimitives();
    EXPECT_EQ(m_gfx.meshMatrices.size(), 1u);
}

TEST(TrailTemplate, FieldsRoundTripInTheirOrder) {
    // The fields get distinct values, so two fields swapped between writing and reading would
    // show.
    Trail_Template t;
    t.m_texture = Path("fx/trail.tga");
    t.m_pointCount = 12;
    t.m_fadeTime = 0.5f;
    t.m_startWidth = 3.f;
    t.m_endWidth = 0.5f;
    t.m_startAlpha = 0.9f;
    t.m_endAlpha = 0.1f;
    t.m_normalSmoothing = 0.25f;
    t.m_fadeDistance = 2.f;
    t.m_blendMode = 7;
    t.m_color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    t.m_name = StringID("swing");
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        t.Serialize(&s, ESerializeFlag_DataWrite);
    }
    // A copy of the written bytes, because they are read twice and one of them is changed in
    // between.
    std::vector<u8> bytes(out.getData(), out.getData() + out.getSize());
    Trail_Template back;
    {
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&in);
        back.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
        // No bytes left means reading consumed exactly what writing produced.
        EXPECT_EQ(in.getBytesLeft(), 0u);
    }
    EXPECT_EQ(back.m_pointCount, 12u);
    EXPECT_EQ(back.m_fadeTime, 0.5f);
    EXPECT_EQ(back.m_normalSmoothing, 0.25f);
    EXPECT_EQ(back.m_blendMode, 7u);
    EXPECT_EQ(back.m_color.getBlue(), 0.3f);
    EXPECT_EQ(back.m_name, StringID("swing"));
    // The blend mode is the tenth field: 8 words after the path.
    const u32 blendAt = u32(bytes.size()) - 4 - 16 - 4;
    // Words are stored high byte first, so a small value sits in the fourth byte.
    EXPECT_EQ(bytes[blendAt + 3], 7u);
    bytes[blendAt + 3] = 20; // beyond the 20 modes: the default
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&in);
    back.Serialize(&s, ESerializeFlag_DataRead);
    // back held 7 from the first read, so a 2 here was set by this read and is not a leftover.
    EXPECT_EQ(back.m_blendMode, 2u);
}

} // namespace
