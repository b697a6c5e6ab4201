// Frieze texture coordinates, the static mesh steps and the Generic,
// Extremity and ExtremitySimple builds, on friezes built from their points
// with a renderer whose buffers hold real memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/frieze/FriezeMeshStaticData.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace frisemeshtest {

using namespace ZOK;

constexpr f32 HalfPi = 1.57079632679f;

// Fixture for tests that either call one mesh step by hand or run a whole build through
// forceRecomputeData. Both kinds work on Frise::m_recomputeData, a static shared by all friezes,
// so its values outlive a test. A test that calls a step directly sets the fields it relies on
// first.
class FriseMesh : public ::testing::Test {
protected:
    // A configuration the manager knows, with one texture of opaque colour.
    FriseConfig* config(const char* path, i32 method) {
        // The colour's alpha, the upper border's and the extremity's are all 255, so no fade gets
        // into tests that look only at positions, texture coordinates or indices.
        FriseConfig* c = m_world.config(path, method);
        c->m_textureConfigs[0].m_color = ColorInteger(0xFFFFFFFFu);
        c->m_textureConfigs[0].m_alphaUp = 255;
        c->m_textureConfigs[0].m_alphaExtremity = 255;
        return c;
    }
    static void points(Frise& f, std::initializer_list<Vec2d> list) { FriezeTestWorld::points(f, list); }
    // The static mesh's vertices and first element's indices.
    static std::vector<VertexPCT> vertices(const Frise& f) {
        // Reads the mesh without a null check, so callers assert getMeshStaticData() first. The
        // result is a copy and stays usable after the frieze rebuilds or drops its mesh.
        const ZOK_VertexBuffer* vb = f.getMeshStaticData()->m_mesh.m_vertexBuffer;
        const VertexPCT* v = static_cast<const VertexPCT*>(vb->m_data);
        return std::vector<VertexPCT>(v, v + vb->m_vertexCount);
    }
    static std::vector<u16> indices(const Frise& f, u32 element = 0) {
        const ZOK_MeshElement& e = f.getMeshStaticData()->m_mesh.m_elements[element];
        // Indices are 16-bit, and m_count is the number of indices, not of triangles: one quad
        // gives 6.
        const u16* i = static_cast<const u16*>(e.m_indexBuffer->m_data);
        return std::vector<u16>(i, i + e.m_count);
    }

    FriezeTestWorld m_world;
    // Must stay declared after m_world: members are initialised in declaration order, and this
    // pointer is read out of it.
    MemoryGFXAdapter* m_gfx = m_world.m_gfx;
};

// --- texture coordinates ----------------------------------------------------------

// One straight edge of length `len`, scale 1, as the build leaves it.
Frise::edgeFrieze straightEdge(f32 len) {
    // Vector, direction, normal and length are filled in by hand and have to agree. The direction
    // is not computed from the vector, so straightEdge(0.f) still has a unit direction. m_points
    // and the corner points are left alone; a test on corners sets those it needs.
    Frise::edgeFrieze e;
    e.m_vector = Vec2d(len, 0.f);
    e.m_direction = Vec2d(1.f, 0.f);
    e.m_normal = Vec2d(0.f, 1.f);
    e.m_norm = len;
    e.m_heightStart = e.m_heightStop = 1.f;
    return e;
}

// The U length of a run must be a whole number of steps, and at least one. With step 0.5, 2.3 is
// 4.6 steps, rounded to 5, so 2.5; 2.2 is 4.4 steps, so 4 and 2.0; 0.1 is 0.2 steps, which would
// round to none and is raised to 1. The coefficient is the stretch that gets there, 2.5 / 2.3 in
// the first row.
TEST_F(FriseMesh, ARunIsRoundedToAWholeNumberOfUSteps) {
    FriseConfig* c = config("fcg/uv.fcg", FriseConfig::Build_Generic);
    Frise f;
    FriezeRecomputeData_Static& r = Frise::m_recomputeData;
    struct Row {
        const char* name;
        f32 length;
        f32 total;
    } rows[] = {{"2.3 rounds up to 2.5", 2.3f, 2.5f},
                {"2.2 rounds down to 2.0", 2.2f, 2.f},
                {"0.1 keeps one step", 0.1f, 0.5f}};
    for (const Row& row : rows) {
        // No build runs here, so the shared values that a build would leave behind are set by
        // hand, including the edge count, which has to match the list.
        r.m_height = 1.f;
        r.m_uvScale = 1.f;
        r.m_uvStep = 0.5f;
        r.m_edgeListCount = 1;
        Frise::EdgeList edges{straightEdge(row.length)};
        Frise::edgeRun run;
        run.m_edgeCount = 1;
        // One call does both parts: it leaves the raw U length in the edge and the coefficient in
        // the run. Their product is the length that ends up on the texture.
        f.setEdgeRunCoeffUv(c, edges, run);
        EXPECT_FLOAT_EQ(edges[0].m_normUv, row.length) << row.name << ": one edge, no corner";
        EXPECT_NEAR(run.m_coeff * edges[0].m_normUv, row.total, 1e-5f) << row.name;
    }
    // With a step of 0 there is nothing to round to. The coefficient is then exactly 0, not an
    // infinity or a NaN that would spread into the vertices.
    r.m_uvStep = 0.f;
    Frise::EdgeList edges{straightEdge(1.f)};
    Frise::edgeRun run;
    run.m_edgeCount = 1;
    f.setEdgeRunCoeffUv(c, edges, run);
    EXPECT_EQ(run.m_coeff, 0.f) << "no step, no coefficient";
}

// An edge's U length is its own length plus half of the corner at each end. A snapped edge has no
// length to draw its share on, so that share moves on to the next edge. Here e1 is snapped, and e2
// receives cu1 on top of its own cu2 and cu3.
TEST_F(FriseMesh, SnappedCornersCarryTheirUForwardAndAZigZagAddsOnlyTheLarger) {
    FriseConfig* c = config("fcg/zigzag.fcg", FriseConfig::Build_Generic);
    Frise f;
    FriezeRecomputeData_Static& r = Frise::m_recomputeData;
    r.m_height = 1.f;
    r.m_edgeListCount = 4;
    for (f32 sign : {1.f, -1.f}) {
        // e0, then a snapped e1, then e2 and e3; e3 turns the other way
        // from e2 in the zig-zag.
        Frise::EdgeList edges{straightEdge(2.f), straightEdge(0.f), straightEdge(2.f), straightEdge(2.f)};
        // A snapped edge has length 0 but keeps a corner angle, so it still has a share of U to
        // hand on.
        edges[1].m_snap = 1;
        edges[1].m_cornerAngle = 0.4f;
        edges[2].m_cornerAngle = 0.8f * sign;
        edges[3].m_cornerAngle = 0.6f;
        Frise::edgeRun run;
        run.m_edgeCount = 4;
        // The corner belongs to the edge that starts at it, and the edge before it is the last
        // argument. The expected sums use the same function as the code under test, so this test
        // checks only how the halves are shared out; the corner sizes have their own test.
        const f32 cu1 = Frise::getUvCornerBy2(c, run, edges[1], edges[0]);
        const f32 cu2 = Frise::getUvCornerBy2(c, run, edges[2], edges[1]);
        const f32 cu3 = Frise::getUvCornerBy2(c, run, edges[3], edges[2]);
        f.setEdgeRunNormUv(c, edges, run);
        // When e2 and e3 turn the same way, both corners widen the same border and their shares
        // add up. When they turn opposite ways, one widens the upper border and the other the
        // lower, so the longer border decides and only the larger share counts. cu1 and cu2 are
        // summed in both cases, even though e1 and e2 have opposite signs in the second.
        const f32 expected = sign > 0.f ? 2.f + cu1 + cu2 + cu3 : 2.f + std::fmax(cu1 + cu2, cu3);
        EXPECT_FLOAT_EQ(edges[2].m_normUv, expected) << (sign > 0.f ? "same turn" : "zig-zag");
        EXPECT_FLOAT_EQ(edges[0].m_normUv, 2.f + cu1);
        EXPECT_FLOAT_EQ(edges[3].m_normUv, 2.f + cu3) << "the last corner goes to the last edge";
    }
}

TEST_F(FriseMesh, CornerUOfRoundedAndSquareCorners) {
    FriseConfig* c = config("fcg/corner.fcg", FriseConfig::Build_Generic);
    Frise::edgeRun run;
    // The positions below do not form a real corner. They are chosen so that the distances to
    // m_interUp differ: 3 from the edge's upper start (0, 1) and 2 from the last edge's upper stop
    // (2, 4). The result then shows which of them was used.
    Frise::edgeFrieze last = straightEdge(2.f);
    Frise::edgeFrieze edge = straightEdge(2.f);
    edge.m_cornerAngle = HalfPi;
    edge.m_points[1] = Vec2d(0.f, 1.f);
    edge.m_interUp = Vec2d(0.f, 4.f);
    last.m_points[3] = Vec2d(2.f, 4.f);
    // Rounded: 6 steps of chord 2 sin(pi / 24) at radius 1, halved.
    const f32 chord = 2.f * std::sin(HalfPi / 12.f);
    c->m_smooth = 1;
    // The angle between two steps is pi / 12, so a chord at radius 1 is about 0.261. Six of them
    // make 1.566, and half of that, 0.783, is the share of one edge.
    EXPECT_NEAR(Frise::getUvCornerBy2(c, run, edge, last), 0.5f * 6.f * chord, 1e-4f);
    // The last edge now stops at height 3 while this one starts at 1, so the mean radius is 2 and
    // the share doubles from 0.783 to 1.566.
    last.m_heightStop = 3.f;
    EXPECT_NEAR(Frise::getUvCornerBy2(c, run, edge, last), 0.5f * (3.f * chord + 3.f * chord * 3.f), 1e-4f)
        << "different heights: the mean of both radii";
    c->m_smooth = 0;
    last.m_heightStop = 1.f;
    // With equal heights only the distance on the starting edge's side counts, 3. Once the heights
    // differ, the other side's 2 comes in as well: (3 + 2) / 2 = 2.5.
    EXPECT_FLOAT_EQ(Frise::getUvCornerBy2(c, run, edge, last), 3.f) << "square: up-start to the corner point";
    last.m_heightStop = 2.f;
    EXPECT_FLOAT_EQ(Frise::getUvCornerBy2(c, run, edge, last), 2.5f) << "square, two heights: the mean";
}

// Neighbouring runs of the same texture become one. In a loop the last run is also a neighbour of
// the first, so a merged run can start near the end of the list and go on past it: in A A B A the
// A run starts at edge 30 and covers 30 to 39, then 0 to 19. An open frieze has no such seam, and
// its last A stays separate.
TEST_F(FriseMesh, RunsOfOneTextureMerge) {
    struct Row {
        const char* name;
        std::vector<i32> textures;
        bool loop;
        std::vector<std::pair<i32, u32>> merged; // texture, first edge
    } rows[] = {
        {"looped A A B A", {0, 0, 1, 0}, true, {{0, 30}, {1, 20}}},
        {"looped A A", {0, 0}, true, {{0, 10}}},
        {"open A A B A", {0, 0, 1, 0}, false, {{0, 0}, {1, 20}, {0, 30}}},
    };
    for (const Row& row : rows) {
        Frise f;
        // Three points are enough for a valid list that carries the loop flag. The run starts, up
        // to 30, do not refer to these points.
        for (u32 i = 0; i < 3; ++i)
            f.getPointsList().addPoint(Vec2d(f32(i), f32(i * i)));
        f.getPointsList().m_loop = row.loop ? 1 : 0;
        Frise::EdgeRunList runs;
        for (u32 i = 0; i < row.textures.size(); ++i) {
            Frise::edgeRun run;
            run.m_idEdgeStart = i * 10;
            run.m_edgeCount = 10;
            run.m_idTex = row.textures[i];
            runs.push_back(run);
        }
        f.orderEdgeRunListByTextureId(runs);
        ASSERT_EQ(runs.size(), row.merged.size()) << row.name;
        // Merging may move edges between runs but must not lose or repeat one, so the counts still
        // add up to 10 for each run put in.
        u32 edges = 0;
        for (u32 i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].m_idTex, row.merged[i].first) << row.name << " " << i;
            EXPECT_EQ(runs[i].m_idEdgeStart, row.merged[i].second) << row.name << " " << i;
            edges += runs[i].m_edgeCount;
        }
        EXPECT_EQ(edges, 10u * row.textures.size()) << row.name;
    }
}

// The start offset counts steps, not U. It is taken down to a whole number and wrapped to the
// steps in one repeat. With step 0.5 a repeat has 2 steps: 1.3 becomes 1, which gives U 0.5, and
// -0.3 becomes -1, which wraps to 1 and also gives 0.5. With step 1 a repeat has one step, so the
// result is 0.
TEST_F(FriseMesh, TheStripStartsAWholeNumberOfStepsIntoTheTexture) {
    FriezeRecomputeData_Static& r = Frise::m_recomputeData;
    const f32 nan = std::numeric_limits<f32>::quiet_NaN();
    const f32 inf = std::numeric_limits<f32>::infinity();
    struct Row {
        const char* name;
        f32 start;
        f32 step;
        f32 result;
        f32 stored;
    } rows[] = {
        {"no offset", 0.f, 0.5f, 0.f, 0.f},
        {"step 1 always starts at 0", 1.3f, 1.f, 0.f, 0.f},
        {"step 0.5", 1.3f, 0.5f, 0.5f, 1.f},
        {"negative: towards minus infinity", -0.3f, 0.5f, 0.5f, 1.f},
        {"not a number starts at 0", nan, 0.5f, 0.f, 0.f},
        {"infinite starts at 0", inf, 0.5f, 0.f, 0.f},
    };
    for (const Row& row : rows) {
        r.m_uvXStart = row.start;
        r.m_uvStep = row.step;
        EXPECT_FLOAT_EQ(Frise::getUvX_Start(), row.result) << row.name;
        // The getter writes the reduced step count back into the shared data. Reducing it a second
        // time must change nothing, or a frieze would start elsewhere depending on how often the
        // function had been called; the second call below checks that.
        EXPECT_FLOAT_EQ(r.m_uvXStart, row.stored) << row.name;
        EXPECT_FLOAT_EQ(Frise::getUvX_Start(), row.result) << row.name << ": again, the same";
    }
    // This value is far beyond any 32-bit or 64-bit integer, so reducing it through a plain
    // integer conversion would overflow. The exact result does not matter, only that it lies in
    // [0, 1).
    r.m_uvXStart = 3e30f;
    r.m_uvStep = 0.5f;
    const f32 huge = Frise::getUvX_Start();
    EXPECT_TRUE(huge >= 0.f && huge < 1.f) << "a huge start stays within one repeat";
    // The step lives in static data, so it is left at 1 for whatever runs next in the process.
    r.m_uvStep = 1.f;
}

TEST_F(FriseMesh, AFanHasAtLeastOneAndAtMostAnIndexableNumberOfSteps) {
    const f32 nan = std::numeric_limits<f32>::quiet_NaN();
    EXPECT_EQ(Frise::getCornerStepNb(0.f, 4.f, 1.f), 1u);
    EXPECT_EQ(Frise::getCornerStepNb(HalfPi, 4.f, 1.f), 6u);
    EXPECT_EQ(Frise::getCornerStepNb(HalfPi, 4.f, nan), 1u);
    EXPECT_EQ(Frise::getCornerStepNb(HalfPi, 4.f, 1e30f), Frise::MaxFanSteps);
    EXPECT_EQ(Frise::getCornerStepNb(HalfPi, 4.f, -1e30f), 1u);
}

// --- mesh steps -------------------------------------------------------------------

TEST_F(FriseMesh, BorderAndExtremityColours) {
    // How the four colours come about: the lower border keeps the colour's alpha and the upper
    // border takes m_alphaUp. At an extremity the lower vertex takes m_alphaExtremity. The upper
    // one takes whichever of the two alphas differs from the colour's, or their mean if both do:
    // (128 + 64) / 2 = 96.
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    struct Row {
        const char* name;
        u8 alpha, alphaUp, alphaExtremity;
        u8 up, upExtremity, downExtremity;
    } rows[] = {
        {"255 / 0 / 0", 255, 0, 0, 0, 0, 0},
        {"extremity alpha equals the colour's", 255, 10, 255, 10, 10, 255},
        {"128 / 64 give 96", 255, 128, 64, 128, 96, 64},
        {"up alpha equals the colour's", 200, 200, 30, 200, 30, 30},
    };
    for (const Row& row : rows) {
        FriseTextureConfig tc;
        // Alpha is the low byte of the colour. The other three bytes are set to distinct values so
        // that a step which disturbed them would show.
        tc.m_color = ColorInteger(0x11223300u | row.alpha);
        tc.m_alphaUp = row.alphaUp;
        tc.m_alphaExtremity = row.alphaExtremity;
        u32 up, down, upExt, downExt;
        f.setVtxColorWithExtrem(tc, up, down, upExt, downExt, 0);
        EXPECT_EQ(down, 0x11223300u | row.alpha) << row.name;
        EXPECT_EQ(up, 0x11223300u | row.up) << row.name;
        EXPECT_EQ(upExt, 0x11223300u | row.upExtremity) << row.name;
        EXPECT_EQ(downExt, 0x11223300u | row.downExtremity) << row.name;
    }
    // The frieze keeps its two points; only the flag changes. With no open end, the extremity
    // colours must equal those of the borders, or a fade would show at the seam.
    f.getPointsList().m_loop = 1;
    FriseTextureConfig tc;
    u32 up, down, upExt, downExt;
    f.setVtxColorWithExtrem(tc, up, down, upExt, downExt, 0);
    EXPECT_EQ(upExt, up) << "a looped frieze has no extremity";
    EXPECT_EQ(downExt, down);
}

// The vertices are 0 lower start, 1 upper start, 2 lower stop and 3 upper stop. Without a flip the
// quad is split along 0-3, with a flip along 1-2. The split avoids the lower vertex with the
// smaller alpha: a start alpha of 0 against 255 picks 1-2, a stop alpha of 0 picks 0-3. The
// caller's flag is used only when the two are equal.
TEST_F(FriseMesh, TheQuadDiagonalRunsAwayFromTheMoreTransparentLowerCorner) {
    struct Row {
        const char* name;
        u32 alphaStart, alphaStop;
        int flip;
        std::vector<u16> expected;
    } rows[] = {
        {"0 to 255 flips whatever the caller asks", 0, 255, 0, {0, 1, 2, 1, 3, 2}},
        {"255 to 0 never flips", 255, 0, 1, {0, 1, 3, 0, 3, 2}},
        {"equal alphas: the caller decides (no flip)", 9, 9, 0, {0, 1, 3, 0, 3, 2}},
        {"equal alphas: the caller decides (flip)", 9, 9, 1, {0, 1, 2, 1, 3, 2}},
    };
    for (const Row& row : rows) {
        // Both lists are new in each round, so the quad's indices start at 0 and can be compared
        // as they are.
        Frise::StaticVertexList v;
        Frise::IndexList idx;
        const Vec2d pos[4] = {Vec2d(0.f, 0.f), Vec2d(0.f, 1.f), Vec2d(1.f, 0.f), Vec2d(1.f, 1.f)};
        const Vec2d uv[4];
        const u32 colors[4] = {row.alphaStart, 0xFFu, row.alphaStop, 0xFFu};
        Frise::buildVB_Static_Quad(v, idx, pos, uv, colors, row.flip);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(std::vector<u16>(idx.begin(), idx.end()), row.expected) << row.name;
    }
}

TEST_F(FriseMesh, ARightAngleTurnIsAFanRoundTheInnerPointOrTwoSquareTriangles) {
    FriseConfig* c = config("fcg/turn.fcg", FriseConfig::Build_Generic);
    // A factor of 4 gives round(pi/2 x 4) = 6 steps, the number of fan triangles expected below.
    c->m_smoothFactor = 4.f;
    for (i32 smooth : {1, 0}) {
        c->m_smooth = smooth;
        Frise f;
        points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, -8.f)});
        f.setFriseConfig(Path("fcg/turn.fcg"));
        f.forceRecomputeData();
        ASSERT_NE(f.getMeshStaticData(), nullptr);
        // The shared data still holds the edge count of the build that has just run.
        ASSERT_EQ(Frise::m_recomputeData.m_edgeListCount, 2u);
        const std::vector<u16> idx = indices(f);
        const u32 cornerTriangles = smooth ? 6u : 2u;
        // Two quads give 12 indices. The corner adds 18 for the fan or 6 for the square, so 30 or
        // 18 in all.
        ASSERT_EQ(idx.size(), 12u + 3u * cornerTriangles) << smooth;
        // The corner's triangles follow the first quad and share its pivot,
        // the first edge's lower stop vertex (the turn is positive).
        const std::vector<VertexPCT> v = vertices(f);
        // The first quad takes indices 0 to 5, so the corner starts at 6. If each triangle starts
        // with the same vertex, they all turn round one point.
        const u16 pivot = idx[6];
        for (u32 t = 0; t < cornerTriangles; ++t)
            EXPECT_EQ(idx[6 + 3 * t], pivot) << smooth << " triangle " << t;
        EXPECT_NEAR(v[pivot].m_pos.y, v[0].m_pos.y, 1e-5f) << "the pivot is on the lower border";
        // The corner reuses the first quad's stop vertices and adds only new border points: 6 for
        // the fan, 2 for the square. The second quad starts on the corner's last vertices and adds
        // only its 2 stop vertices. That makes 12 or 8.
        EXPECT_EQ(v.size(), 4u + (smooth ? 6u : 2u) + 2u) << smooth;
    }
}

TEST_F(FriseMesh, TwoHeightsMeetThroughABezierFan) {
    FriseConfig* c = config("fcg/heights.fcg", FriseConfig::Build_Generic);
    c->m_smooth = 1;
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, -8.f)});
    // The second edge is drawn at twice the scale of the first, so the corner between them cannot
    // be an arc of one radius.
    f.getPointsList().getEdgeAt(1).m_scale = 2.f;
    f.setFriseConfig(Path("fcg/heights.fcg"));
    f.forceRecomputeData();
    ASSERT_NE(f.getMeshStaticData(), nullptr);
    const std::vector<VertexPCT> v = vertices(f);
    // Every fan vertex lies between the two heights' outer points, and U
    // grows along the fan.
    for (u32 i = 3; i + 2 < v.size(); ++i) {
        EXPECT_GE(v[i].m_pos.x, v[1].m_pos.x - 1e-4f) << i;
        EXPECT_GT(v[i + 1].m_uv.x, v[i].m_uv.x - 1e-4f) << i;
    }
    // 8 is what the same turn has with a square corner: 4 for the first quad, 2 for the corner and
    // 2 for the second quad.
    EXPECT_GT(v.size(), 8u) << "more than a square corner";
}

TEST_F(FriseMesh, AVisualHoleEndsTheStripAndRestartsItAfterTheHole) {
    config("fcg/hole.fcg", FriseConfig::Build_Generic);
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(8.f, 0.f), Vec2d(12.f, 0.f)});
    // Three collinear edges: the middle one is a visual hole.
    f.getPointsList().setHoleAt(1, PolyLineEdge::Hole_Visual);
    f.setFriseConfig(Path("fcg/hole.fcg"));
    f.forceRecomputeData();
    ASSERT_NE(f.getMeshStaticData(), nullptr);
    const std::vector<u16> idx = indices(f);
    EXPECT_EQ(idx.size(), 12u) << "two quads, none over the hole and no corner beside it";
    const std::vector<VertexPCT> v = vertices(f);
    // Eight vertices for two quads means that they share none: the strip starts afresh after the
    // hole.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[2].m_pos.x, 4.001f, 1e-3f) << "the strip stops square to the polyline, past the point";
}

// Covers what the finished mesh holds besides vertices, first through a whole build and then by
// handing index lists straight to buildMesh_Static. An element exists only for a list with
// triangles, and m_elementTextureIndices says which texture it uses.
TEST_F(FriseMesh, TheStaticMeshHasBoundsAndOneElementPerTexture) {
    FriseConfig* c = config("fcg/mesh.fcg", FriseConfig::Build_Generic);
    c->m_textureConfigs.resize(2);
    c->m_textureConfigs[1].m_path = String("tex/fill.tga");
    c->m_textureConfigs[1].m_scrollUv = Vec2d(0.5f, 0.f);
    c->m_textureConfigs[1].m_rotateUv = 0.25f;
    c->m_fillTextureIndex = 1;
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    // The position goes into the mesh's matrix and not into its vertices. The box below therefore
    // still runs from 0 to 4 in x, while the matrix carries the 10.
    f.setPos(Vec3d(10.f, 0.f, 0.f));
    f.setFriseConfig(Path("fcg/mesh.fcg"));
    f.forceRecomputeData();
    FriezeMeshStaticData* data = f.getMeshStaticData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_mesh.m_elements.size(), 1u) << "the filling made no triangles";
    EXPECT_EQ(data->m_elementTextureIndices[0], 0u);
    EXPECT_EQ(data->m_aabb.getBox().m_min, Vec2d(0.f, -1.f)) << "frieze-local, height 2 centred";
    EXPECT_EQ(data->m_aabb.getBox().m_max, Vec2d(4.f, 1.f));
    EXPECT_EQ(data->m_mesh.m_matrix.m[3][0], 10.f) << "the placement matrix";
    EXPECT_EQ(data->m_mesh.m_vertexBuffer->m_vertexFormat, Frise::StaticVertexFormat);
    EXPECT_EQ(data->m_mesh.m_vertexBuffer->m_stride, 24u);

    // The fill list comes from the table-2 router (element 0).
    Frise::StaticVertexList v;
    Frise::IndexList lists[2];
    const Vec2d pos[4] = {Vec2d(0.f, 0.f), Vec2d(0.f, 1.f), Vec2d(1.f, 0.f), Vec2d(1.f, 1.f)};
    const Vec2d uv[4];
    const u32 colors[4] = {0xFFu, 0xFFu, 0xFFu, 0xFFu};
    Frise::buildVB_Static_Quad(v, lists[0], pos, uv, colors, 0);
    // Drops the built mesh first, so whatever is read afterwards can only come from the direct
    // call. The old data pointer is dead from here on and is fetched again.
    f.clearMeshStaticData();
    f.buildMesh_Static(v, lists, nullptr);
    data = f.getMeshStaticData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->m_mesh.m_elements.size(), 1u);
    EXPECT_EQ(data->m_elementTextureIndices[0], 1u);
    const ZOK_MeshElement& e = data->m_mesh.m_elements[0];
    EXPECT_EQ(e.m_count, 6u);
    EXPECT_EQ(e.m_uvAnim.m_flags, 3u) << "scroll and rotation";
    EXPECT_EQ(e.m_uvAnim.m_speed, Vec2d(0.5f, 0.f));
    EXPECT_EQ(e.m_uvAnim.m_rotSpeed, 0.25f);

    f.clearMeshStaticData();
    // The lists still hold their six indices, so it is the number of vertices alone that stops the
    // mesh.
    v.resize(2);
    f.buildMesh_Static(v, lists, nullptr);
    EXPECT_EQ(f.getMeshStaticData(), nullptr) << "no mesh below 3 vertices";
}

TEST_F(FriseMesh, AMeshBeyondSixteenBitIndicesIsADataError) {
    config("fcg/huge.fcg", FriseConfig::Build_Generic);
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setFriseConfig(Path("fcg/huge.fcg"));
    // A normal build first, to show that the frieze and its configuration are valid and the error
    // flag is clear. What follows can then be put down to the vertex count alone.
    f.forceRecomputeData();
    ASSERT_NE(f.getMeshStaticData(), nullptr);
    EXPECT_FALSE(f.hasFlag(Pickable::Flag_DataError));
    Frise::StaticVertexList v;
    // One vertex more than the limit. The index list stays empty, so the refusal cannot come from
    // an index out of range.
    v.resize(Frise::MaxMeshVertices + 1);
    Frise::IndexList lists[1];
    f.clearMeshStaticData();
    f.buildMesh_Static(v, lists, nullptr);
    EXPECT_EQ(f.getMeshStaticData(), nullptr);
    EXPECT_TRUE(f.hasFlag(Pickable::Flag_DataError));
}

// The release goes in two stages. The rebuild takes the old mesh out of the render list at once,
// but its vertex and index buffers only go into waiting lists. flushGraphicData counts them down
// and releases them on its fourth call.
TEST_F(FriseMesh, AReleasedMeshLeavesTheRenderListsThenItsBuffersGoThreeFramesLater) {
    config("fcg/release.fcg", FriseConfig::Build_Generic);
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    f.setFriseConfig(Path("fcg/release.fcg"));
    f.forceRecomputeData();
    ZOK_Mesh* mesh = &f.getMeshStaticData()->m_mesh;
    // Kept only to be compared as an address. The buffer behind it is gone by the end of the test
    // and must not be read then.
    const ZOK_VertexBuffer* vb = mesh->m_vertexBuffer;
    // Puts the mesh in the render list as a drawn frame would, so that the rebuild has an entry to
    // withdraw.
    m_gfx->addPrimitiveInZList(mesh, GFX_ITF_MESH, nullptr, 0.f, 0, f.getRef());
    // Counted while the old buffer is still registered. The rebuild adds one and the last flush
    // takes one away, so the count ends up the same.
    const u32 vbBefore = m_gfx->getVertexBufferManager().getVertexBuffers().size();
    f.forceRecomputeData(); // the rebuild releases the old mesh
    EXPECT_EQ(m_gfx->getMainZList().getNode(0)->m_kind, u32(GFX_ITF_REMOVED));
    ASSERT_EQ(Frise::getVBDataToFree().size(), 1u);
    EXPECT_EQ(Frise::getVBDataToFree()[0].m_vb, vb);
    EXPECT_EQ(Frise::getIBDataToFree().size(), 1u);
    for (int flush = 1; flush <= 3; ++flush) {
        Frise::flushGraphicData();
        EXPECT_EQ(Frise::getVBDataToFree().size(), 1u) << flush;
    }
    Frise::flushGraphicData();
    EXPECT_EQ(Frise::getVBDataToFree().size(), 0u) << "released by the fourth flush";
    EXPECT_EQ(Frise::getIBDataToFree().size(), 0u);
    const auto& registered = m_gfx->getVertexBufferManager().getVertexBuffers();
    EXPECT_EQ(registered.size(), vbBefore) << "the old buffer gone, the rebuilt one there";
    EXPECT_EQ(std::find(registered.begin(), registered.end(), vb), registered.end());
    m_gfx->getMainZList().ZList_reset();
}

// --- build methods ----------------------------------------------------------------

TEST_F(FriseMesh, GenericExtremityAndExtremitySimpleOnAStraightLine) {
    // Both capped builds make three quads: vertices 0 to 3 are the start cap, 4 to 7 the strip and
    // 8 to 11 the end cap. The caps take up a quarter of the strip's width for Extremity, 0.5 of
    // 2, and half of it for ExtremitySimple.
    struct Row {
        const char* name;
        i32 method;
        u32 vertices;
        f32 cap; // pull-in at each end (width 2, scale 1)
    } rows[] = {
        {"Generic", FriseConfig::Build_Generic, 4, 0.f},
        {"Extremity", FriseConfig::Build_Extremity, 12, 0.5f},
        {"ExtremitySimple", FriseConfig::Build_ExtremitySimple, 12, 1.f},
    };
    for (const Row& row : rows) {
        // Each method gets a path of its own, so that it has its own configuration.
        const std::string path = std::string("fcg/line_") + row.name + ".fcg";
        config(path.c_str(), row.method);
        Frise f;
        points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f)});
        f.setFriseConfig(Path(path.c_str()));
        f.forceRecomputeData();
        ASSERT_NE(f.getMeshStaticData(), nullptr) << row.name;
        const std::vector<VertexPCT> v = vertices(f);
        ASSERT_EQ(v.size(), row.vertices) << row.name;
        EXPECT_EQ(indices(f).size(), row.vertices / 4 * 6) << row.name;
        // The capped strip ends where the polyline ends.
        EXPECT_NEAR(v.front().m_pos.x, 0.f, 1e-5f) << row.name;
        EXPECT_NEAR(v.back().m_pos.x, 8.f, 1e-5f) << row.name;
        if (row.cap > 0.f) {
            EXPECT_NEAR(v[4].m_pos.x, row.cap, 1e-5f) << row.name << ": the strip starts past the cap";
            EXPECT_EQ(v[0].m_uv.y, 1.f) << row.name << ": caps on the lower half";
            EXPECT_EQ(v[1].m_uv.y, 0.5f) << row.name;
            EXPECT_EQ(v[5].m_uv.y, 0.f) << row.name << ": the strip on the upper half";
            EXPECT_EQ(v[4].m_uv.y, 0.5f) << row.name;
        } else {
            // The edge is 8 long and the strip 2 wide, so the texture repeats 8 / 2 = 4 times.
            EXPECT_FLOAT_EQ(v[2].m_uv.x, 4.f) << "open Generic: length / width";
            EXPECT_EQ(v[0].m_uv.y, 1.f);
            EXPECT_EQ(v[1].m_uv.y, 0.f);
        }
    }
}

// The U check follows the caps outwards: from the strip's side to the outer end U changes by 0.25,
// the cap's length 0.5 over the width 2, and flipping turns the sign. The V flip mirrors each half
// of the texture within itself. The caps keep the half from 0.5 to 1 and the strip the half from 0
// to 0.5.
TEST_F(FriseMesh, ExtremityCapsFollowTheFlipSignAndTheVFlip) {
    config("fcg/flip.fcg", FriseConfig::Build_Extremity);
    for (bool flipped : {false, true}) {
        Frise f;
        points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f)});
        f.setFlipped(flipped);
        f.setUvYFlip(flipped);
        f.setFriseConfig(Path("fcg/flip.fcg"));
        f.forceRecomputeData();
        const std::vector<VertexPCT> v = vertices(f);
        ASSERT_EQ(v.size(), 12u);
        const f32 r = 0.25f;
        EXPECT_FLOAT_EQ(v[0].m_uv.x, v[2].m_uv.x + (flipped ? r : -r)) << flipped;
        EXPECT_FLOAT_EQ(v[10].m_uv.x, v[8].m_uv.x + (flipped ? -r : r)) << flipped;
        EXPECT_EQ(v[0].m_uv.y, flipped ? 0.5f : 1.f) << flipped;
        EXPECT_EQ(v[5].m_uv.y, flipped ? 0.5f : 0.f) << flipped;
    }
}

TEST_F(FriseMesh, AShortSingleEdgeKeepsBothCaps) {
    config("fcg/short.fcg", FriseConfig::Build_Extremity);
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(0.6f, 0.f)});
    f.setFriseConfig(Path("fcg/short.fcg"));
    Frise::EdgeList edges;
    f.forceRecomputeData();
    // The build has used its own edges, so a fresh copy is taken from the polyline to see what
    // subtractOffsetExtremity does by itself.
    f.copyEdgeFromPolyline(edges);
    f.subtractOffsetExtremity(edges, 0.5f);
    EXPECT_NEAR(edges[0].m_pos.x, 0.299f, 1e-5f) << "half the length less 0.001";
    EXPECT_NEAR(edges[0].m_vector.x, 0.001f, 1e-6f) << "at least 0.001 remains";
    ASSERT_NE(f.getMeshStaticData(), nullptr);
    EXPECT_EQ(vertices(f).size(), 8u) << "both caps drawn; the edge left is too short for a strip";
}

// In a loop the strip's end meets its start. U begins at a whole repeat, so it has to end at one
// as well, or the texture would jump at the seam.
TEST_F(FriseMesh, ALoopedGenericTakesTheWholeRepeatCoefficient) {
    config("fcg/loop.fcg", FriseConfig::Build_Generic);
    Frise f;
    points(f, {Vec2d(0.f, 0.f), Vec2d(5.f, 0.f), Vec2d(5.f, 5.f), Vec2d(0.f, 5.f)});
    f.getPointsList().m_loop = 1;
    f.setFriseConfig(Path("fcg/loop.fcg"));
    f.forceRecomputeData();
    ASSERT_NE(f.getMeshStaticData(), nullptr);
    const std::vector<VertexPCT> v = vertices(f);
    const f32 end = v.back().m_uv.x;
    EXPECT_NEAR(end, std::round(end), 1e-4f) << "a whole number of repeats: " << end;
}

} // namespace frisemeshtest
