// A frieze's filling: the polygon's outline, its cleaning, the triangles and
// the world-mapped texture coordinates appended to the static mesh, the
// 16-bit limit, and the fill gradient.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/engine/frieze/FriezeTestWorld.h"

namespace frisefillingtest {

using namespace ZOK;

// Each test drives the filling code on a configuration whose texture 1 is the filling, either by
// calling one build step with a hand-made outline or by rebuilding a whole frieze. The
// configuration is held by pointer, so a test can change a field between two builds and see the
// next one follow it, and a build can write corrected values back into it.
class FriseFilling : public ::testing::Test {
protected:
    // A configuration whose texture 1 is the filling.
    FriseConfig* config(const char* path) {
        FriseConfig* c = m_world.config(path, FriseConfig::Build_Generic);
        c->m_textureConfigs.resize(2);
        c->m_textureConfigs[1].m_path = String("tex/fill.tga");
        c->m_textureConfigs[1].m_color = ColorInteger(0x11223344u);
        c->m_fillTextureIndex = 1;
        c->m_fillScale = Vec2d(2.f, 4.f);
        return c;
    }
    static Frise::Outline outline(std::initializer_list<Vec2d> points) {
        Frise::Outline o;
        for (const Vec2d& p : points)
            o.push_back(p);
        return o;
    }
    FriezeTestWorld m_world;
};

// The second input point lies 0.005 from the first and goes in both rows, leaving four. The point
// (5, 0.005) is almost on the line from (0, 0) to (10, 0), so it goes as well once the fill offset
// is not 0, leaving three.
TEST_F(FriseFilling, CleaningDropsTinyStepsAndMergesCollinearPointsUnlessTheOffsetIsZero) {
    FriseConfig* c = config("fcg/clean.fcg");
    const Frise::Outline in =
        outline({Vec2d(0.f, 0.f), Vec2d(0.005f, 0.f), Vec2d(5.f, 0.005f), Vec2d(10.f, 0.f), Vec2d(10.f, 10.f)});
    struct Row {
        const char* name;
        f32 fillOffset;
        u32 expected;
    } rows[] = {
        {"offset 0: collinear points stay", 0.f, 4},
        {"offset 0.5: the middle point goes", 0.5f, 3},
    };
    for (const Row& row : rows) {
        c->m_fillOffset = row.fillOffset;
        Frise::Outline out;
        Frise::setFillingSafe(c, in, out);
        EXPECT_EQ(out.size(), row.expected) << row.name << " (the point 0.005 away is always dropped)";
    }
    // With the same last argument of 0.01, a middle point 0.01 off the line still counts as
    // parallel and one 0.02 off does not. The pair brackets the limit from both sides.
    EXPECT_TRUE(Frise::isParallelEdges(Vec2d(10.f, 0.f), Vec2d(5.f, 0.01f), Vec2d(0.f, 0.f), 0.01f));
    EXPECT_FALSE(Frise::isParallelEdges(Vec2d(10.f, 0.f), Vec2d(5.f, 0.02f), Vec2d(0.f, 0.f), 0.01f));
}

TEST_F(FriseFilling, TrianglesAreAppendedAfterTheVerticesAlreadyThere) {
    FriseConfig* c = config("fcg/triangles.fcg");
    Frise f;
    f.setFriseConfig(Path("fcg/triangles.fcg"));
    Frise::StaticVertexList vertices;
    // Three vertices are there before the filling, so its four corners land at 3 to 6. Each index
    // must be shifted by that count, or the triangles would use vertices of whatever was built
    // earlier.
    vertices.resize(3);
    Frise::IndexList indices;
    ASSERT_TRUE(f.buildFilling_VB(c, outline({Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 4.f), Vec2d(0.f, 4.f)}),
                                  vertices, indices));
    ASSERT_EQ(vertices.size(), 7u);
    // A square of four points gives two triangles, hence six indices.
    ASSERT_EQ(indices.size(), 6u);
    for (u32 i = 0; i < indices.size(); ++i) {
        EXPECT_GE(indices[i], 3u);
        EXPECT_LT(indices[i], 7u);
    }
    EXPECT_EQ(vertices[3].m_color, 0x11223344u);
    // The outline's order is kept: vertex 3 + 2 is the third point, (4, 4), laid at depth 0.
    EXPECT_EQ(vertices[5].m_pos, Vec3d(4.f, 4.f, 0.f));
    // The last point is 0.005 from the one before it and is cleaned away, and two points cannot
    // make a triangle.
    EXPECT_FALSE(
        f.buildFilling_VB(c, outline({Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 0.005f)}), vertices, indices))
        << "two points left after cleaning: nothing";
}

TEST_F(FriseFilling, AFillingPastSixteenBitIndicesIsADataError) {
    FriseConfig* c = config("fcg/large.fcg");
    Frise f;
    f.setFriseConfig(Path("fcg/large.fcg"));
    Frise::StaticVertexList vertices;
    // Room is left for three more vertices and the square needs four, so the build passes the
    // limit by one. It must then refuse before it appends: both lists keep their sizes, and the
    // frieze carries the data error.
    vertices.resize(Frise::MaxMeshVertices - 3);
    Frise::IndexList indices;
    EXPECT_FALSE(f.buildFilling_VB(c, outline({Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 4.f), Vec2d(0.f, 4.f)}),
                                   vertices, indices));
    EXPECT_TRUE(f.hasDataError());
    EXPECT_EQ(vertices.size(), Frise::MaxMeshVertices - 3);
    EXPECT_EQ(indices.size(), 0u);
}

// For the row moved by (3, 2), the local point (1, 2) is the world point (4, 4), so u = 4 / 2 = 2
// and v = -4 / 4 = -1. A moving frieze uses the local point instead, which gives (0.5, -0.5)
// wherever it stands. A scale of 0 gives coordinate 0 on that axis rather than a division by zero.
TEST_F(FriseFilling, TextureCoordinatesAreWorldMappedExceptOnAMovingFrieze) {
    FriseConfig* c = config("fcg/uv.fcg");
    struct Row {
        const char* name;
        Vec2d pos;
        i32 moving;
        Vec2d scale;
        Vec2d expectedUv; // of the local point (1, 2)
    } rows[] = {
        // u = x / 2, v = -y / 4 of the world point.
        {"at the origin", Vec2d(0.f, 0.f), 0, Vec2d(2.f, 4.f), Vec2d(0.5f, -0.5f)},
        {"moved by (3, 2): the world point's UV", Vec2d(3.f, 2.f), 0, Vec2d(2.f, 4.f), Vec2d(2.f, -1.f)},
        {"moving: fixed to the frieze", Vec2d(3.f, 2.f), 1, Vec2d(2.f, 4.f), Vec2d(0.5f, -0.5f)},
        {"scale 0 on x", Vec2d(0.f, 0.f), 0, Vec2d(0.f, 4.f), Vec2d(0.f, -0.5f)},
    };
    for (const Row& row : rows) {
        c->m_fillScale = row.scale;
        Frise f;
        f.setFriseConfig(Path("fcg/uv.fcg"));
        f.set2DPos(row.pos);
        f.setDynamicRequested(row.moving);
        Frise::StaticVertexList vertices;
        Frise::IndexList indices;
        ASSERT_TRUE(
            f.buildFilling_VB(c, outline({Vec2d(1.f, 2.f), Vec2d(5.f, 2.f), Vec2d(5.f, 6.f)}), vertices, indices))
            << row.name;
        // Vertex 0 is the outline's first point, (1, 2), the one the expected coordinates are
        // worked out for.
        EXPECT_NEAR(vertices[0].m_uv.x, row.expectedUv.x, 1e-5f) << row.name;
        EXPECT_NEAR(vertices[0].m_uv.y, row.expectedUv.y, 1e-5f) << row.name;
    }
}

TEST_F(FriseFilling, ABuiltFriezeIsFilledOnlyWithAFillingTexture) {
    FriseConfig* c = config("fcg/built.fcg");
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, 8.f)});
    f.getPointsList().setLoop(1);
    f.setFriseConfig(Path("fcg/built.fcg"));
    f.forceRecomputeData();
    EXPECT_EQ(f.hasFilling(), 1u);
    // An index of -1 means no filling texture. The same frieze is rebuilt, so this also shows that
    // the filling of the earlier build does not linger.
    c->m_fillTextureIndex = -1;
    f.forceRecomputeData();
    EXPECT_EQ(f.hasFilling(), 0u);
}

// The build writes the zeros back into the configuration itself. NaN compares unequal to
// everything, so the equality checks can pass only if the fields were really replaced, and the
// filling must still be built.
TEST_F(FriseFilling, SmoothingFactorsThatAreNotNumbersBuildAsZero) {
    FriseConfig* c = config("fcg/nan.fcg");
    const f32 nan = std::numeric_limits<f32>::quiet_NaN();
    c->m_fillSmooth = 1;
    c->m_fillSmoothFactor = nan;
    c->m_smoothFactor = nan;
    c->m_collisionSmoothFactor = nan;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, 8.f)});
    f.getPointsList().setLoop(1);
    f.setFriseConfig(Path("fcg/nan.fcg"));
    f.forceRecomputeData();
    EXPECT_EQ(c->m_fillSmoothFactor, 0.f);
    EXPECT_EQ(c->m_smoothFactor, 0.f);
    EXPECT_EQ(c->m_collisionSmoothFactor, 0.f);
    EXPECT_EQ(f.hasFilling(), 1u);
}

TEST_F(FriseFilling, AnOpenFriezesPolygonClosesStraightAcrossItsEnds) {
    FriseConfig* c = config("fcg/open.fcg");
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, 8.f)});
    f.setFriseConfig(Path("fcg/open.fcg"));
    Frise::EdgeList edges;
    f.copyEdgeFromPolyline(edges);
    f.buildEdgeList(edges, 1);
    // The edge count is read from static data shared by the friezes, so it describes the latest
    // buildEdgeList call. Three points without a loop give two edges.
    ASSERT_EQ(Frise::m_recomputeData.m_edgeListCount, 2u);
    Frise::EdgeRunList runs;
    runs.push_back(Frise::edgeRun{0, 2, 0, 0, 1.f});
    Frise::Outline out;
    f.buildFilling_Points(c, out, edges, runs);
    ASSERT_GE(out.size(), 3u);
    // The expected ends are computed with the run's own fill offset, so the check holds whatever
    // offset the configuration gives.
    const f32 t = Frise::getFillOffSet(c, runs[0]);
    const Vec2d lastStop = Frise::getPosStopOnNormalEdge(&edges[1], t);
    const Vec2d firstStart = Frise::getPosStartOnNormalEdge(&edges[0], t);
    // The outline starts with the stop of the last edge, followed by the start of the first. The
    // side between these two points is the straight closing line.
    EXPECT_EQ(out[0], lastStop);
    EXPECT_EQ(out[1], firstStart);
}

TEST_F(FriseFilling, TheGradientLaysAQuadPerCornerAndSquaresTheBorderPoints) {
    FriseConfig* c = config("fcg/gradient.fcg");
    c->m_fillOffset = 0.5f;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, 8.f)});
    f.setFriseConfig(Path("fcg/gradient.fcg"));
    f.forceRecomputeData(); // the routing of this build
    Frise::EdgeList edges;
    f.copyEdgeFromPolyline(edges);
    f.buildEdgeList(edges, 1);
    ASSERT_EQ(Frise::m_recomputeData.m_edgeListCount, 2u);
    Frise::StaticVertexList vertices;
    // The gradient writes into a plain array of index lists, so there must be one list for each
    // static element counted by the full recompute above.
    std::vector<Frise::IndexList> lists(Frise::m_recomputeData.m_staticElementCount);
    f.buildVB_FillGradient(edges, vertices, lists.data());
    EXPECT_EQ(vertices.size(), 8u) << "between the two corners, then to the open end";
    // Building the gradient changes the configuration: the 0.5 set at the top of the test is now
    // 0.
    EXPECT_EQ(c->m_fillOffset, 0.f) << "the filling then follows the lower border";
    EXPECT_EQ(vertices[0].m_color, 0x11223344u);
    // The low byte of the colour is its alpha: 0x44 on the lower side and 0x00 on the upper one,
    // with the other three bytes unchanged.
    EXPECT_EQ(vertices[1].m_color, 0x11223300u) << "the upper side fades out";
    // Edge 1 starts at its lower corner point and edge 0 ends on the same lower and upper points,
    // so the two quads meet without a gap or an overlap.
    EXPECT_EQ(edges[1].m_points[0], edges[1].m_interDown);
    EXPECT_EQ(edges[0].m_points[2], edges[1].m_interDown);
    EXPECT_EQ(edges[0].m_points[3], edges[1].m_interUp);
}

} // namespace frisefillingtest
