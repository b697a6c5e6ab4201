// The Archi and Pipe builds: zones by direction and by corner mode, run
// lists, bridging edges at corners that skip a zone, corner tiles and their
// alternation, end caps, switch textures and the arch collision corners.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/physics/PolyLine.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace frisearchitest {

using namespace ZOK;

constexpr f32 Pi = 3.14159265f;

Vec2d dirOf(f32 degrees) { return Vec2d(std::cos(degrees * Pi / 180.f), std::sin(degrees * Pi / 180.f)); }

class FriseArchi : public ::testing::Test {
protected:
    FriseArchi() { Frise::m_zoneTables.reset(); }
    ~FriseArchi() override { Frise::m_zoneTables.reset(); }

    FriseConfig* config(const char* path, i32 method = FriseConfig::Build_Archi) {
        FriseConfig* c = m_world.config(path, method);
        c->m_height = 1.f;
        c->m_visualOffset = 0.5f;
        return c;
    }
    // A looped square drawn clockwise from its top-left corner: edge 0 is the top.
    static void clockwiseBox(Frise& f, f32 size) {
        FriezeTestWorld::points(f, {Vec2d(0.f, size), Vec2d(size, size), Vec2d(size, 0.f), Vec2d(0.f, 0.f)});
        f.getPointsList().setLoop(1);
    }
    // Edges and runs of the frieze's current configuration, built again.
    static void edgesAndRuns(Frise& f, Frise::EdgeList& edges, Frise::EdgeRunList& runs, bool pipe = false) {
        f.copyEdgeFromPolyline(edges);
        if (pipe && !f.getPointsList().isLooping())
            f.subtractOffsetExtremity(edges, Frise::m_recomputeData.m_height);
        f.buildEdgeList(edges, 1);
        if (!pipe)
            setUvByAngleInArchi(f.getConfig());
        if (pipe)
            f.buildEdgeRunList_InPipe(edges, runs);
        else
            f.buildEdgeRunList_InArchi(edges, runs);
    }
    // Zones 1 and 3 drawn with a second texture; both collide.
    static void twoTextures(FriseConfig* c) {
        c->m_textureConfigs.resize(2);
        c->m_textureConfigs[1] = c->m_textureConfigs[0];
        c->m_textureConfigs[1].m_path = String("tex/b.tga");
        c->m_textureConfigIndexByZone.assign({0, 1, 0, 1});
        c->m_collision.m_build = 1;
        for (FriseTextureConfig& tc : c->m_textureConfigs)
            tc.m_collision.m_build = 1;
        // The second texture collides on its upper border: the runs' ends
        // meet at a corner point between the two borders.
        c->m_textureConfigs[1].m_collision.m_offset = 1.f;
    }
    static Frise::edgeFrieze edge(const Vec2d& direction, f32 corner = 0.f, f32 norm = 1.f) {
        Frise::edgeFrieze e;
        e.m_direction = direction;
        e.m_cornerAngle = corner;
        e.m_norm = norm;
        return e;
    }
    FriezeTestWorld m_world;
};

TEST_F(FriseArchi, ZonesFollowTheAngleRowsAndTheirRecentring) {
    config("fcg/zones.fcg")->m_archiZoneAngle = Pi / 3.f;
    Frise f;
    f.setFriseConfig(Path("fcg/zones.fcg"));
    const f32 e = 0.01f;
    struct Row {
        f32 degrees;
        u32 quarter; // zone with the start-up half-angle pi/4
        u32 sixty;   // after re-centring on pi/3
    } rows[] = {
        {0.f, 0, 0},
        {45.f - e * 57.3f, 0, 0},
        {45.f + e * 57.3f, 2, 0},
        {59.f, 2, 0},
        {61.f, 2, 2},
        {135.f - 0.6f, 2, 3},
        {135.f + 0.6f, 3, 3},
        {180.f, 3, 3},
        {-44.f, 0, 0},
        {-46.f, 1, 0},
        {-134.f, 1, 3},
        {-136.f, 3, 3},
        {-119.f, 1, 1},
        {-121.f, 1, 3},
    };
    for (const Row& row : rows)
        EXPECT_EQ(f.getZoneId_InArchi(dirOf(row.degrees)), row.quarter) << row.degrees << " degrees";
    setUvByAngleInArchi(f.getConfig());
    EXPECT_FLOAT_EQ(Frise::m_zoneTables.m_archiZoneByAngle[0].m_max, Pi / 3.f);
    for (const Row& row : rows)
        EXPECT_EQ(f.getZoneId_InArchi(dirOf(row.degrees)), row.sixty) << row.degrees << " degrees, re-centred";
    // The Pipe table never moves.
    EXPECT_EQ(f.getZoneId_InPipe(dirOf(50.f)), 2u);

    // Corner modes 0 to 3 force the zone; 4, 5 and any other value zone by angle.
    for (i32 mode : {0, 1, 2, 3}) {
        f.setCornerMode(mode);
        EXPECT_EQ(f.getZoneId_InArchi(dirOf(180.f)), u32(mode));
        EXPECT_EQ(f.getZoneId_InPipe(dirOf(180.f)), u32(mode));
    }
    for (i32 mode : {4, 5, 7, -1}) {
        f.setCornerMode(mode);
        EXPECT_EQ(f.getZoneId_InArchi(dirOf(180.f)), 3u) << mode;
    }
    // A configuration without an angle of its own leaves the table as the
    // last build left it.
    setUvByAngleInArchi(nullptr);
    EXPECT_FLOAT_EQ(Frise::m_zoneTables.m_archiZoneByAngle[0].m_max, Pi / 3.f);
}

TEST_F(FriseArchi, ALoopedBoxStartsAtEdgeOneWithFourZonesAndFourCornerQuads) {
    config("fcg/box.fcg");
    Frise f;
    clockwiseBox(f, 8.f);
    f.setFriseConfig(Path("fcg/box.fcg"));
    f.forceRecomputeData();
    ASSERT_TRUE(f.getMeshStaticData());
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
    edgesAndRuns(f, edges, runs);
    ASSERT_EQ(Frise::m_recomputeData.m_edgeListCount, 4u) << "no bridging edge: every corner is continuous";
    ASSERT_EQ(runs.size(), 4u);
    const i32 zones[4] = {1, 3, 2, 0};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i].m_idEdgeStart, (1 + i) % 4);
        EXPECT_EQ(runs[i].m_edgeCount, 1u);
        EXPECT_EQ(runs[i].m_idZone, zones[i]);
        EXPECT_EQ(runs[i].m_idTex, 0);
    }
    // Four corner quads and four strips of two pairs.
    Frise::StaticVertexList vertices;
    std::vector<Frise::IndexList> lists(Frise::m_recomputeData.m_staticElementCount);
    f.setEdgeRunListCoeffUv(edges, runs);
    f.buildVB_InArchi_Static(edges, runs, vertices, lists.data());
    EXPECT_EQ(vertices.size(), 4u * 4u + 4u * 4u);
    // The first quad is zone 1's outward corner tile; then the strip on zone
    // 1's band.
    const Vec2d* tile = Frise::m_zoneTables.m_archiUv[1].m_cornerOut;
    EXPECT_EQ(vertices[0].m_uv, tile[0]);
    EXPECT_EQ(vertices[3].m_uv, tile[3]);
    EXPECT_FLOAT_EQ(vertices[4].m_uv.y, Frise::m_zoneTables.m_archiUv[1].m_vDown);
    EXPECT_FLOAT_EQ(vertices[5].m_uv.y, Frise::m_zoneTables.m_archiUv[1].m_vUp);

    // Corner mode 5: one run per edge, zones by the turns.
    f.setCornerMode(5);
    Frise::EdgeList turnEdges;
    Frise::EdgeRunList turnRuns;
    edgesAndRuns(f, turnEdges, turnRuns);
    ASSERT_EQ(turnRuns.size(), 4u);
    EXPECT_EQ(turnRuns[0].m_idEdgeStart, 0u);
    for (u32 i = 1; i < 4; ++i)
        EXPECT_EQ(u32(turnRuns[i].m_idZone), ZoneTables::ZoneContinuityNext_Out[turnRuns[i - 1].m_idZone]);
    // Corner mode 2: every edge in zone 2, one run.
    f.setCornerMode(2);
    Frise::EdgeList oneEdges;
    Frise::EdgeRunList oneRuns;
    edgesAndRuns(f, oneEdges, oneRuns);
    ASSERT_EQ(oneRuns.size(), 1u);
    EXPECT_EQ(oneRuns[0].m_edgeCount, 4u);
    EXPECT_EQ(oneRuns[0].m_idZone, 2);
}

TEST_F(FriseArchi, ACornerThatSkipsAZoneGetsABridgingEdgeOnlyInCornerModeFour) {
    config("fcg/bridge.fcg");
    auto build = [](i32 mode, f32 second) {
        Frise f;
        const Vec2d a = dirOf(40.f) * 10.f;
        FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), a, a + dirOf(second) * 10.f});
        f.setCornerMode(mode);
        f.setFriseConfig(Path("fcg/bridge.fcg"));
        f.forceRecomputeData();
        Frise::EdgeList edges;
        f.copyEdgeFromPolyline(edges);
        f.buildEdgeList(edges, 1);
        return edges;
    };
    Frise::EdgeList edges = build(4, 140.f);
    ASSERT_EQ(Frise::m_recomputeData.m_edgeListCount, 3u);
    const Frise::edgeFrieze& bridge = edges[1];
    EXPECT_NEAR(bridge.m_direction.x, 0.f, 1e-4f);
    EXPECT_NEAR(bridge.m_direction.y, 1.f, 1e-4f) << "straight up: zone 2 before zone 3";
    const f32 expected = 2.f * 1.f * (100.f * Pi / 180.f) / Pi * 0.5f;
    EXPECT_NEAR(std::sqrt(bridge.m_vector.x * bridge.m_vector.x + bridge.m_vector.y * bridge.m_vector.y), expected,
                1e-3f);
    // Its neighbours now end and start at its ends.
    EXPECT_NEAR(edges[0].m_pos.x + edges[0].m_vector.x, bridge.m_pos.x, 1e-4f);

    for (i32 mode : {0, 3, 5, 6}) {
        build(mode, 140.f);
        EXPECT_EQ(Frise::m_recomputeData.m_edgeListCount, 2u) << "corner mode " << mode;
    }
    // A continuous corner (zone 0 then zone 1, turning away from the
    // normal) needs none.
    build(4, -50.f);
    EXPECT_EQ(Frise::m_recomputeData.m_edgeListCount, 2u);
}

TEST_F(FriseArchi, CornerTilesAlternateAndTheSwitchVarianceDoesNotAdvance) {
    Frise::edgeFrieze cur;
    cur.m_cornerAngle = 1.f;
    Frise::edgeFrieze last;
    Vec2d* out = Frise::m_zoneTables.m_archiUv[0].m_cornerOut;
    Frise::StaticVertexList vertices;
    Frise::IndexList indices;
    const f32 variances[] = {-1.f, 1.f, -1.f, -1.f};
    const f32 offsets[] = {0.f, 0.5f, 0.5f, 0.f};
    for (u32 i = 0; i < 4; ++i) {
        const u32 first = vertices.size();
        Frise::buildVB_Static_CornerSquareExt(vertices, indices, cur, last, out, 0xFFFFFFFFu, 0xFFFFFFFFu, 1,
                                              variances[i]);
        for (u32 k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(vertices[first + k].m_uv.x, out[k].x + offsets[i]) << "corner " << i;
    }
    EXPECT_EQ(indices.size(), 24u);
    // A set that does not alternate keeps tile 0.
    Vec2d* fixed = Frise::m_zoneTables.m_archiUv[3].m_cornerOut;
    for (u32 i = 0; i < 2; ++i) {
        vertices.clear();
        Frise::buildVB_Static_CornerSquareExt(vertices, indices, cur, last, fixed, 0u, 0u, 1, -1.f);
        EXPECT_EQ(vertices[0].m_uv, fixed[0]);
    }

    // In a build, the first three outward zone-0 corners draw at 0, 0.5, 0
    // whatever the previous build left.
    out[4].y = 1.f;
    config("fcg/zigzag.fcg");
    Frise f;
    // A staircase: three tops, each after a step up, turn away from the
    // normal into zone 0.
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(0.f, 10.f), Vec2d(10.f, 10.f), Vec2d(10.f, 20.f),
                                Vec2d(20.f, 20.f), Vec2d(20.f, 30.f), Vec2d(30.f, 30.f)});
    f.setFriseConfig(Path("fcg/zigzag.fcg"));
    f.setCornerMode(4);
    f.forceRecomputeData();
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
    edgesAndRuns(f, edges, runs);
    Frise::StaticVertexList built;
    std::vector<Frise::IndexList> lists(Frise::m_recomputeData.m_staticElementCount);
    f.setEdgeRunListCoeffUv(edges, runs);
    f.buildVB_InArchi_Static(edges, runs, built, lists.data());
    std::vector<f32> topCorners;
    u32 v = 0;
    for (const Frise::edgeRun& run : runs) {
        const Frise::edgeFrieze& e = edges[run.m_idEdgeStart];
        if (e.m_cornerAngle != 0.f) {
            if (run.m_idZone == 0 && e.m_cornerAngle > 0.f)
                topCorners.push_back(built[v].m_uv.x - out[0].x);
            v += 4;
        }
        v += 2 * (run.m_edgeCount + 1);
    }
    ASSERT_EQ(topCorners.size(), 3u);
    EXPECT_FLOAT_EQ(topCorners[0], 0.f);
    EXPECT_FLOAT_EQ(topCorners[1], 0.5f);
    EXPECT_FLOAT_EQ(topCorners[2], 0.f);
}

TEST_F(FriseArchi, ASwitchTextureWithAnEmptyPathIsSwitchedOff) {
    FriseConfig* c = config("fcg/switch.fcg");
    c->m_textureConfigs.resize(2);
    c->m_textureIndexSkipped = 1; // its path stays empty
    Frise f;
    clockwiseBox(f, 8.f);
    f.getPointsList().getEdgeAt(1).m_switchTexture = 1;
    f.setFriseConfig(Path("fcg/switch.fcg"));
    f.forceRecomputeData();
    EXPECT_EQ(c->m_textureIndexSkipped, -1);
    ASSERT_TRUE(f.getMeshStaticData());
    EXPECT_EQ(f.getMeshStaticData()->m_mesh.m_elements.size(), 1u);

    // With a path, the switched run and the next run's corner take the
    // switch texture's element.
    c->m_textureConfigs[1].m_path = String("tex/switch.tga");
    c->m_textureIndexSkipped = 1;
    f.forceRecomputeData();
    EXPECT_EQ(c->m_textureIndexSkipped, 1);
    ASSERT_TRUE(f.getMeshStaticData());
    EXPECT_EQ(f.getMeshStaticData()->m_mesh.m_elements.size(), 2u);
}

TEST_F(FriseArchi, ArchCornerPointsComeFromTheTexturesCollisionSettings) {
    FriseConfig* c = config("fcg/arch.fcg");
    CollisionFrieze& col = c->m_textureConfigs[0].m_collision;
    col.m_cornerToward = Vec2d(0.5f, 0.25f);
    col.m_cornerAway = Vec2d(0.25f, 0.75f);
    Frise::edgeFrieze last;
    last.m_normal = Vec2d(0.f, 1.f);
    last.m_heightStop = 2.f;
    Frise::edgeFrieze e;
    e.m_interDown = Vec2d(10.f, 0.f);
    e.m_interUp = Vec2d(10.f, 4.f);
    e.m_normal = Vec2d(1.f, 0.f);
    e.m_heightStart = 4.f;
    Frise::collisionRun run;
    struct Row {
        const char* name;
        f32 angle;
        i32 onEdge;
        u32 doubleMode;
        Vec2d expected;
    } rows[] = {
        {"toward, last's normal", 1.f, 0, 0, Vec2d(10.f, 1.f + 0.5f * 2.f)},
        {"toward, on the edge", 1.f, 1, 0, Vec2d(10.f + 0.5f * 4.f, 1.f)},
        {"toward, mirrored", 1.f, 0, 1, Vec2d(10.f, 3.f + 1.f)},
        {"away, last's normal", -1.f, 0, 0, Vec2d(10.f, 1.f - 0.25f * 2.f)},
        {"away, on the edge", -1.f, 1, 0, Vec2d(10.f - 0.25f * 4.f, 1.f)},
        {"away, mirrored", -1.f, 0, 1, Vec2d(10.f, 3.f - 0.5f)},
    };
    for (const Row& row : rows) {
        e.m_cornerAngle = row.angle;
        col.m_cornerTowardOnEdge = col.m_cornerAwayOnEdge = row.onEdge;
        run.m_doubleMode = row.doubleMode;
        const Vec2d p = Frise::buildCollision_getCornerExtremityWithCoord(c, 0, run, e, last);
        EXPECT_NEAR(p.x, row.expected.x, 1e-5f) << row.name;
        EXPECT_NEAR(p.y, row.expected.y, 1e-5f) << row.name;
    }

    // A collided box of two textures (zones 1 and 3 on the second): the arch
    // corner point between its runs is on its polyline.
    col.m_cornerTowardOnEdge = col.m_cornerAwayOnEdge = 0;
    twoTextures(c);
    Frise f;
    clockwiseBox(f, 8.f);
    f.setFriseConfig(Path("fcg/arch.fcg"));
    f.forceRecomputeData();
    ASSERT_TRUE(f.getStaticCollisions());
    ASSERT_GE(f.getStaticCollisions()->size(), 1u);
    const PolyLine* poly = (*f.getStaticCollisions())[0];
    ASSERT_GE(poly->getPosCount(), 4u);
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
    edgesAndRuns(f, edges, runs);
    run.m_doubleMode = 0;
    const Vec2d corner = Frise::buildCollision_getCornerExtremityWithCoord(c, 1, run, edges[1], edges[0]);
    bool found = false;
    for (u32 i = 0; i < poly->getPosCount(); ++i) {
        const Vec2d p = poly->getPosAt(i);
        found |= std::fabs(p.x - corner.x) < 1e-3f && std::fabs(p.y - corner.y) < 1e-3f;
    }
    EXPECT_TRUE(found) << "the corner point at edge 1's start";
}

TEST_F(FriseArchi, ACollisionRunAfterAHoleStartsSquareToThePolyline) {
    FriseConfig* c = config("fcg/hole.fcg");
    twoTextures(c);
    Frise f;
    clockwiseBox(f, 8.f);
    // The underside (edge 2) is a hole for both drawing and collision.
    f.getPointsList().getEdgeAt(2).setHoleMode(PolyLineEdge::HoleMode(3));
    f.setFriseConfig(Path("fcg/hole.fcg"));
    f.forceRecomputeData();
    ASSERT_TRUE(f.getStaticCollisions());
    ASSERT_EQ(f.getStaticCollisions()->size(), 1u);
    const PolyLine* poly = (*f.getStaticCollisions())[0];
    ASSERT_GE(poly->getPosCount(), 2u);
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
    edgesAndRuns(f, edges, runs);
    Frise::Outline start;
    f.buildOutline_PosStartOnEdgeWithHoleCollision(c, start, edges[3], 0.f);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_NEAR(poly->getPosAt(0).x, start[0].x, 1e-4f) << "the single point after the hole";
    EXPECT_NEAR(poly->getPosAt(0).y, start[0].y, 1e-4f);
    Frise::Outline stop;
    f.buildOutline_PosStopOnEdgeWithHoleCollision(c, stop, edges[1], 1.f, edges[2].m_idPoint);
    ASSERT_EQ(stop.size(), 1u);
    const Vec2d last = poly->getPosAt(poly->getPosCount() - 1);
    EXPECT_NEAR(last.x, stop[0].x, 1e-4f) << "and the single point before it";
    EXPECT_NEAR(last.y, stop[0].y, 1e-4f);
}

// --- pipes ---------------------------------------------------------------------------

TEST_F(FriseArchi, AnOpenPipeIsPulledInAndCappedAtBothEnds) {
    config("fcg/pipe.fcg", FriseConfig::Build_Pipe);
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setFriseConfig(Path("fcg/pipe.fcg"));
    f.forceRecomputeData();
    ASSERT_TRUE(f.getMeshStaticData());
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
    edgesAndRuns(f, edges, runs, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(edges[0].m_pos.x, 1.f, 1e-5f) << "pulled in by the height";
    EXPECT_NEAR(edges[0].m_pos.x + edges[0].m_vector.x, 9.f, 1e-5f);
    Frise::StaticVertexList vertices;
    std::vector<Frise::IndexList> lists(Frise::m_recomputeData.m_staticElementCount);
    f.setEdgeRunListCoeffUv(edges, runs);
    f.buildVB_InPipe_Static(edges, runs, vertices, lists.data());
    ASSERT_EQ(vertices.size(), 12u) << "start cap, strip, stop cap";
    const UvsByZone_InPipe& uv = Frise::m_zoneTables.m_pipeUv[0];
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices[k].m_uv, uv.m_startCap[k]);
        EXPECT_EQ(vertices[8 + k].m_uv, uv.m_stopCap[k]);
    }
    // Square caps: as long as the strip is high.
    EXPECT_NEAR(vertices[2].m_pos.x - vertices[0].m_pos.x, 1.f, 1e-5f);
    EXPECT_NEAR(vertices[10].m_pos.x - vertices[8].m_pos.x, 1.f, 1e-5f);
}

TEST_F(FriseArchi, ALoopedPipeHasCornersAndNoCaps) {
    config("fcg/pipeloop.fcg", FriseConfig::Build_Pipe);
    Frise f;
    clockwiseBox(f, 8.f);
    f.setFriseConfig(Path("fcg/pipeloop.fcg"));
    f.forceRecomputeData();
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
    edgesAndRuns(f, edges, runs, true);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].m_idEdgeStart, 1u) << "the first sharp corner that changes zone";
    EXPECT_NEAR(edges[0].m_pos.x, 0.f, 1e-5f) << "no pull-in";
    Frise::StaticVertexList vertices;
    std::vector<Frise::IndexList> lists(Frise::m_recomputeData.m_staticElementCount);
    f.setEdgeRunListCoeffUv(edges, runs);
    f.buildVB_InPipe_Static(edges, runs, vertices, lists.data());
    EXPECT_EQ(vertices.size(), 4u * 4u + 4u * 4u) << "four corner quads and four strips";
    EXPECT_EQ(vertices[0].m_uv, Frise::m_zoneTables.m_pipeUv[1].m_cornerOut[0]);
}

TEST_F(FriseArchi, OnlySharpCornersSplitAPipeRun) {
    FriseConfig* c = config("fcg/pipesharp.fcg", FriseConfig::Build_Pipe);
    c->m_edgeRunNormMin = 2.f;
    Frise f;
    f.setFriseConfig(Path("fcg/pipesharp.fcg"));
    // The run minimum is 2 x the U scale (2) x the U step (0.25): 1.
    Frise::m_recomputeData.m_uvScale = 2.f;
    Frise::m_recomputeData.m_uvStep = 0.25f;
    const f32 deg = Pi / 180.f;
    struct Row {
        const char* name;
        std::vector<Frise::edgeFrieze> edges;
        u32 runs;
    } rows[] = {
        {"a 50 degree edge between two flat ones",
         {edge(dirOf(0.f)), edge(dirOf(50.f), -50.f * deg), edge(dirOf(0.f), 50.f * deg)},
         1},
        {"two tilted edges in a row start a run",
         {edge(dirOf(0.f)), edge(dirOf(50.f), -50.f * deg), edge(dirOf(50.f)), edge(dirOf(0.f), 50.f * deg)},
         3},
        {"65 degrees on a short edge joins",
         {edge(dirOf(0.f)), edge(dirOf(65.f), -65.f * deg, 0.5f), edge(dirOf(0.f), 65.f * deg)},
         1},
        {"65 degrees on an edge of the run minimum splits",
         {edge(dirOf(0.f)), edge(dirOf(65.f), -65.f * deg, 1.f), edge(dirOf(0.f), 65.f * deg, 1.f)},
         3},
        {"70 degrees always splits",
         {edge(dirOf(0.f)), edge(dirOf(70.f), -70.f * deg, 0.5f), edge(dirOf(0.f), 70.f * deg, 0.5f)},
         3},
    };
    for (Row& row : rows) {
        Frise::m_recomputeData.m_edgeListCount = u32(row.edges.size());
        Frise::EdgeList list;
        for (const Frise::edgeFrieze& e : row.edges)
            list.push_back(e);
        Frise::EdgeRunList runs;
        ASSERT_TRUE(f.buildEdgeRunList_InPipe(list, runs)) << row.name;
        EXPECT_EQ(runs.size(), row.runs) << row.name;
        EXPECT_EQ(runs[0].m_idZone, 0) << row.name;
    }
}

TEST_F(FriseArchi, PipeModeThreeCapsASingleEdgeWithTheSwitchTexture) {
    FriseConfig* c = config("fcg/pipeswitch.fcg", FriseConfig::Build_Pipe);
    c->m_textureConfigs.resize(2);
    c->m_textureConfigs[1].m_path = String("tex/switch.tga");
    c->m_textureIndexSkipped = 1;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setPipeMode(3);
    f.setFriseConfig(Path("fcg/pipeswitch.fcg"));
    f.forceRecomputeData();
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
    edgesAndRuns(f, edges, runs, true);
    Frise::StaticVertexList vertices;
    std::vector<Frise::IndexList> lists(Frise::m_recomputeData.m_staticElementCount);
    f.setEdgeRunListCoeffUv(edges, runs);
    f.buildVB_InPipe_Static(edges, runs, vertices, lists.data());
    const MeshElementRouter* main = Frise::getRoutingElement(Routing_StaticEdge, 0);
    const MeshElementRouter* other = Frise::getRoutingElement(Routing_StaticEdge, 1);
    ASSERT_TRUE(main && other);
    EXPECT_EQ(lists[main->m_elementIndex].size(), 6u) << "the strip";
    EXPECT_EQ(lists[other->m_elementIndex].size(), 12u) << "both caps";
    const UvsByZone_InPipe& uv = Frise::m_zoneTables.m_pipeUv[0];
    EXPECT_EQ(vertices[0].m_uv, uv.m_startCapSwitch[0]);
    EXPECT_EQ(vertices[8].m_uv, uv.m_stopCapSwitch[0]);
    // Pipe mode 1: only the start cap switches.
    f.setPipeMode(1);
    vertices.clear();
    for (Frise::IndexList& l : lists)
        l.clear();
    f.buildVB_InPipe_Static(edges, runs, vertices, lists.data());
    EXPECT_EQ(vertices[0].m_uv, uv.m_startCapSwitch[0]);
    EXPECT_EQ(vertices[8].m_uv, uv.m_stopCap[0]);
}

TEST_F(FriseArchi, ASmoothPipeRoundsItsArchCorners) {
    FriseConfig* c = config("fcg/pipesmooth.fcg", FriseConfig::Build_Pipe);
    twoTextures(c);
    c->m_collisionSmoothFactor = 4.f;
    auto points = [&](i32 smooth) {
        c->m_collisionSmooth = smooth;
        Frise f;
        clockwiseBox(f, 8.f);
        f.setFriseConfig(Path("fcg/pipesmooth.fcg"));
        f.forceRecomputeData();
        const SafeArray<PolyLine*>* list = f.getStaticCollisions();
        u32 n = 0;
        for (u32 i = 0; list && i < list->size(); ++i)
            n += (*list)[i]->getPosCount();
        return n;
    };
    const u32 square = points(0);
    const u32 rounded = points(1);
    EXPECT_GT(square, 0u);
    EXPECT_GT(rounded, square) << "curves through the corner points";
}

} // namespace frisearchitest
