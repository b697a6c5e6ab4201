// The Roundness build: sectors of edge directions and their textures, run
// breaks, the start of a looped frieze, the edge list's boundary test and
// the corner fans with their table entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/math/MathConstants.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace friseroundnesstest {

using namespace ZOK;

constexpr f32 Pi = 3.14159265f;

// Each test registers a configuration under its own path and gives a Frise the same path, so both
// work on one FriseConfig. Several tests call the static helpers directly with hand-made edges and
// need no points.
class FriseRoundness : public ::testing::Test {
protected:
    // Texture 0 for directions pointing right (sectors 7 to 9), texture 1
    // upwards (sectors 11 to 13), none elsewhere.
    FriseConfig* config(const char* path) {
        FriseConfig* c = m_world.config(path, FriseConfig::Build_Roundness);
        // Entry 0 stays as m_world made it, so only the added entry needs a path.
        c->m_textureConfigs.resize(2);
        c->m_textureConfigs[1].m_path = String("tex/b.tga");
        // Seventeen entries, not sixteen: a direction straight to the left gives sector 16, one
        // past the last full sector. -1 stands for no texture.
        c->m_textureConfigIndexByAngle.assign(17, -1);
        for (u32 s = 7; s <= 9; ++s)
            c->m_textureConfigIndexByAngle[s] = 0;
        for (u32 s = 11; s <= 13; ++s)
            c->m_textureConfigIndexByAngle[s] = 1;
        return c;
    }
    // Sets just the two fields the sector, texture and break tests depend on; the rest keep their
    // defaults.
    static Frise::edgeFrieze edge(const Vec2d& direction, f32 corner = 0.f) {
        Frise::edgeFrieze e;
        e.m_direction = direction;
        e.m_cornerAngle = corner;
        return e;
    }
    FriezeTestWorld m_world;
};

// The expected sectors follow (angle + pi) / (pi / 8), rounded down. Right is angle 0, so pi / (pi
// / 8) = 8; up gives 12. The two sides of the left direction land at opposite ends, 16 at +pi and
// 0 just above -pi. An infinite x still has a defined angle of 0, while a NaN has none and gives
// -1.
TEST_F(FriseRoundness, DirectionsFallInSixteenSectorsAndBadOnesInNone) {
    const f32 nan = std::numeric_limits<f32>::quiet_NaN();
    const f32 inf = std::numeric_limits<f32>::infinity();
    struct Row {
        const char* name;
        Vec2d direction;
        i32 sector;
    } rows[] = {
        {"left", Vec2d(-1.f, 0.f), 16},        {"left, just below", Vec2d(-1.f, -1e-6f), 0},
        {"down", Vec2d(0.f, -1.f), 4},         {"right", Vec2d(1.f, 0.f), 8},
        {"up", Vec2d(0.f, 1.f), 12},           {"22.5 degrees up", Vec2d(std::cos(Pi / 8.f), std::sin(Pi / 8.f)), 9},
        {"not a number", Vec2d(nan, 0.f), -1}, {"infinite in x", Vec2d(inf, 0.f), 8},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Frise::getSector_InRoundness(row.direction), row.sector) << row.name;
    FriseConfig* c = config("fcg/sectors.fcg");
    // Sector 8 lies in 7 to 9 and so takes texture 0; the next lines use sector 12 for texture 1
    // and sector 16 for the -1 entry.
    EXPECT_EQ(Frise::getTextureIndex_InRoundness(c, edge(Vec2d(1.f, 0.f))), 0);
    EXPECT_EQ(Frise::getTextureIndex_InRoundness(c, edge(Vec2d(0.f, 1.f))), 1);
    EXPECT_EQ(Frise::getTextureIndex_InRoundness(c, edge(Vec2d(-1.f, 0.f))), -1);
    EXPECT_EQ(Frise::getTextureIndex_InRoundness(c, edge(Vec2d(nan, nan))), -1) << "no texture, no read past the table";
}

TEST_F(FriseRoundness, CornersOfAtLeastASixthOfPiBreakRuns) {
    // The limit is given by its bits because the test is inclusive: this very value breaks a run
    // and the next float towards zero does not, so a rounding difference in the last place would
    // change the result.
    const f32 sixth = f32_FromBits(0x3F060A92u);
    EXPECT_TRUE(Frise::isBreak_InRoundness(edge(Vec2d(1.f, 0.f), sixth)));
    EXPECT_TRUE(Frise::isBreak_InRoundness(edge(Vec2d(1.f, 0.f), -sixth)));
    EXPECT_FALSE(Frise::isBreak_InRoundness(edge(Vec2d(1.f, 0.f), std::nextafter(sixth, 0.f))));
    EXPECT_FALSE(Frise::isBreak_InRoundness(edge(Vec2d(1.f, 0.f), -std::nextafter(sixth, 0.f))));

    // The edge list's test: idLast stands alone when boundaries lie on both
    // sides of it.
    FriseConfig* c = config("fcg/boundaries.fcg");
    Frise f;
    f.setFriseConfig(Path("fcg/boundaries.fcg"));
    // A boundary is a change of texture or a corner of at least pi/6. An edge's corner angle
    // belongs to the side facing its predecessor, so last's angle decides the boundary with prev
    // and cur's the one with last.
    struct Row {
        const char* name;
        std::vector<Frise::edgeFrieze> edges; // prev, last, cur
        bool alone;
    } rows[] = {
        {"one texture, soft corners", {edge(Vec2d(1, 0)), edge(Vec2d(1, 0), 0.1f), edge(Vec2d(1, 0), 0.1f)}, false},
        {"textures change on both sides", {edge(Vec2d(1, 0)), edge(Vec2d(0, 1)), edge(Vec2d(1, 0))}, true},
        {"a change before only", {edge(Vec2d(1, 0)), edge(Vec2d(0, 1)), edge(Vec2d(0, 1))}, false},
        {"breaks on both sides", {edge(Vec2d(1, 0)), edge(Vec2d(1, 0), 1.f), edge(Vec2d(1, 0), -1.f)}, true},
    };
    for (const Row& row : rows) {
        Frise::EdgeList list;
        for (const Frise::edgeFrieze& e : row.edges)
            list.push_back(e);
        // The ids are passed in the order cur, last, prev, the reverse of their order in the row.
        EXPECT_EQ(f.isEdgeRun_InRoundness(list, c, 2, 1, 0), row.alone) << row.name;
    }
}

TEST_F(FriseRoundness, RunsFollowTexturesAndALoopStartsAtARealBoundary) {
    config("fcg/runs.fcg");
    // A looped square: right, up, left, down; only right and up have a
    // texture, and each corner is a break.
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, 8.f), Vec2d(0.f, 8.f)});
    f.getPointsList().setLoop(1);
    f.setFriseConfig(Path("fcg/runs.fcg"));
    f.forceRecomputeData();
    ASSERT_TRUE(f.getMeshStaticData()) << "the two textured runs are drawn";
    Frise::EdgeList edges;
    f.copyEdgeFromPolyline(edges);
    // Repeats the edge steps by hand to get a list the run builder can be called with. The count
    // checked next sits in the static m_recomputeData, so it belongs to the frieze built last.
    f.buildEdgeList(edges, 1);
    ASSERT_EQ(Frise::m_recomputeData.m_edgeListCount, 4u);
    Frise::EdgeRunList runs;
    ASSERT_TRUE(f.buildEdgeRunList_InRoundness(edges, runs));
    // Each corner turns by pi/2, about 1.57, well over the limit of about 0.52.
    ASSERT_EQ(runs.size(), 4u) << "every corner of a square breaks";
    // The runs begin at the chosen start edge, which need not be edge 0.
    EXPECT_EQ(runs[0].m_idEdgeStart, f.getIdStartEdge_InRoundness(edges, f.getConfig()));
    std::vector<i32> textures;
    for (const Frise::edgeRun& r : runs)
        textures.push_back(r.m_idTex);
    EXPECT_EQ(textures.size(), 4u);
    // Left is sector 16 and down is sector 4, both -1 in the table.
    EXPECT_EQ(std::count(textures.begin(), textures.end(), -1), 2) << "runs without a texture stay in the list";

    // Soft corners of one direction's texture keep a looped frieze's runs
    // whole; its start is then the first edge whose texture differs.
    Frise soft;
    // Edge 1 rises 0.4 over 4 units, about 0.1 radians, so it stays in sector 8 with edge 0 and
    // its corner is no break. Edge 2 goes up with texture 1, and the closing edge runs down to the
    // left, where there is no texture. Starting at edge 1 would cut the run of edges 0 and 1 in
    // two.
    FriezeTestWorld::points(soft, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(8.f, 0.4f), Vec2d(8.f, 8.f)});
    soft.getPointsList().setLoop(1);
    soft.setFriseConfig(Path("fcg/runs.fcg"));
    Frise::EdgeList softEdges;
    soft.copyEdgeFromPolyline(softEdges);
    soft.buildEdgeList(softEdges, 1);
    const u32 start = soft.getIdStartEdge_InRoundness(softEdges, soft.getConfig());
    EXPECT_NE(start, 1u) << "never inside the run of edges 0 and 1";
}

// Entries lie a quarter of pi apart, from 0 at +pi to 8 at -pi, so 4 would be a corner without a
// turn. Raising small angles to pi/6 keeps them off it: 0.1 gives 3 and -0.1 gives 5.
TEST_F(FriseRoundness, CornerFansTakeTheirEntryFromTheAngle) {
    FriseConfig* c = config("fcg/fans.fcg");
    c->m_smoothFactor = 4.f;
    Frise f;
    f.setFriseConfig(Path("fcg/fans.fcg"));
    struct Row {
        const char* name;
        f32 angle;
        i32 entry;
    } rows[] = {
        {"half a turn", Pi, 0},
        {"a right angle", Pi / 2.f, 2},
        {"a small positive corner (clamped to pi/6)", 0.1f, 3},
        {"a small negative corner", -0.1f, 5},
        {"a right angle the other way", -Pi / 2.f, 6},
        {"half a turn the other way", -Pi, 8},
        {"not a number", std::numeric_limits<f32>::quiet_NaN(), -1},
        {"past half a turn", 4.f, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Frise::getRoundnessEntry(row.angle), row.entry) << row.name;
        EXPECT_NE(Frise::getRoundnessEntry(row.angle), 4) << row.name;
        Frise::StaticVertexList vertices;
        Frise::IndexList indices;
        // Called for the rows without an entry too, since the builder must itself refuse such an
        // angle before it indexes the UV table.
        f.buildRoundness_Static(c, vertices, indices, Frise::getRoundnessUvTable(true), Vec2d(0.f, 0.f),
                                Vec2d(1.f, 0.f), Vec2d(0.f, -1.f), row.angle, 0xFFu, 0xEEu);
        if (row.entry < 0) {
            EXPECT_EQ(vertices.size(), 0u) << row.name << ": no fan";
            continue;
        }
        ASSERT_GE(vertices.size(), 3u) << row.name;
        const Frise::UvsByAngle_InRoundness& uv = Frise::getRoundnessUvTable(true)[row.entry];
        EXPECT_EQ(vertices[0].m_uv, uv.m_uvCenter) << row.name;
        EXPECT_EQ(vertices[1].m_uv, uv.m_uvStart) << row.name;
        EXPECT_EQ(vertices[vertices.size() - 1].m_uv, uv.m_uvStop) << row.name;
        EXPECT_EQ(vertices[0].m_color, 0xFFu);
        EXPECT_EQ(vertices[1].m_color, 0xEEu);
        // A fan of n vertices has one pivot and n - 1 rim points, hence n - 2 triangles.
        EXPECT_EQ(indices.size(), 3u * (vertices.size() - 2)) << row.name << ": every triangle is pivot, rim, rim";
        // The pivot may come first or second in a triangle, which leaves room for either winding
        // as the sign of the angle changes.
        for (u32 t = 0; t + 2 < indices.size(); t += 3)
            EXPECT_TRUE(indices[t] == 0 || indices[t + 1] == 0) << row.name;
    }
    // One step: a single triangle pivot, start, stop.
    c->m_smoothFactor = 0.f;
    Frise::StaticVertexList vertices;
    Frise::IndexList indices;
    // A smooth factor of 0 must still give one step. The other UV table is used here, and pi/2
    // again selects entry 2.
    f.buildRoundness_Static(c, vertices, indices, Frise::getRoundnessUvTable(false), Vec2d(0.f, 0.f), Vec2d(1.f, 0.f),
                            Vec2d(0.f, -1.f), Pi / 2.f, 0xFFu, 0xEEu);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(indices.size(), 3u);
    EXPECT_EQ(vertices[0].m_uv, Frise::getRoundnessUvTable(false)[2].m_uvCenter);
}

} // namespace friseroundnesstest
