// The edge list every frieze build starts from.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"

namespace friseedgelisttest {

using namespace ZOK;

struct Point {
    f32 x, y;
    f32 scale = 1.f;
};

class FriseEdgeList : public ::testing::Test {
protected:
    void SetUp() override {
        m_ids = new IdServer();
        m_objectIds = new ObjectIdServer();
        m_objectIds->setTimeFunction(&getConsoleTime);
        m_resources = new ResourceManager();
        ResourceID id = m_resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("fcg/edges.fcg"));
        m_config = static_cast<FriseConfig*>(id.getResource());
        m_config->m_height = 1.f;
        m_config->m_isLoaded = 1;
    }
    void TearDown() override {
        delete m_frieze;
        m_resources->flushPendingOps();
        delete m_resources;
        delete m_objectIds;
        delete m_ids;
    }

    // The list of a frieze over the points (looped when asked).
    const Frise::EdgeList& build(const std::vector<Point>& pts, bool loop = false) {
        delete m_frieze;
        m_frieze = new Frise();
        for (const Point& p : pts) {
            m_frieze->getPointsList().addPoint(Vec2d(p.x, p.y));
            m_frieze->getPointsList().getEdgeData().back().m_scale = p.scale;
        }
        m_frieze->getPointsList().m_loop = loop ? 1 : 0;
        m_frieze->getPointsList().executeRecomputeData();
        m_frieze->setFriseConfig(Path("fcg/edges.fcg"));
        m_frieze->initDatas();
        m_frieze->checkDataConsistency();
        m_list.clear();
        m_frieze->copyEdgeFromPolyline(m_list);
        m_frieze->buildEdgeList(m_list, 1);
        return m_list;
    }
    static u32 count() { return Frise::m_recomputeData.m_edgeListCount; }

    IdServer* m_ids = nullptr;
    ObjectIdServer* m_objectIds = nullptr;
    ResourceManager* m_resources = nullptr;
    FriseConfig* m_config = nullptr;
    Frise* m_frieze = nullptr;
    Frise::EdgeList m_list;
};

f32 dist(const Vec2d& a, const Vec2d& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

constexpr f32 Pi = 3.14159265358979323846f;

TEST_F(FriseEdgeList, TwoPointsMakeOneEdgeSnappedWhenShort) {
    struct Row {
        const char* name;
        f32 length;
        bool snapped;
    } rows[] = {{"long", 4.f, false}, {"at the minimum", 0.2f, true}, {"short", 0.05f, true}};
    // The minimum is m_edgeNormMin 0.1 x the UV scale 2 x the UV step 1.
    for (const Row& row : rows) {
        const Frise::EdgeList& l = build({{0.f, 0.f}, {row.length, 0.f}});
        ASSERT_EQ(count(), 1u) << row.name;
        EXPECT_EQ(l[0].m_snap != 0, row.snapped) << row.name;
        if (row.snapped) {
            EXPECT_EQ(l[0].m_points[2], l[0].m_points[0]) << row.name << ": no quad";
            EXPECT_EQ(l[0].m_points[3], l[0].m_points[1]) << row.name;
        } else {
            EXPECT_EQ(l[0].m_points[2], Vec2d(row.length, -0.5f)) << row.name;
            EXPECT_EQ(l[0].m_points[3], Vec2d(row.length, 0.5f)) << row.name;
        }
    }
}

TEST_F(FriseEdgeList, CornersBetweenEdges) {
    // Collinear: a corner of angle 0, both edges whole.
    const Frise::EdgeList& straight = build({{0.f, 0.f}, {2.f, 0.f}, {5.f, 0.f}});
    ASSERT_EQ(count(), 2u);
    EXPECT_EQ(straight[1].m_cornerAngle, 0.f);
    EXPECT_EQ(straight[1].m_startCoeff, 0.f);
    EXPECT_EQ(straight[0].m_stopCoeff, 1.f);

    // A right-angle turn, height 1, centred strip.
    struct Row {
        f32 splitRatio;
        f32 cornerLength;
    } rows[] = {{2.f, std::sqrt(2.f)}, {1.f, 1.f}};
    for (const Row& row : rows) {
        m_config->m_edgeSplitRatio = row.splitRatio;
        const Frise::EdgeList& l = build({{0.f, 0.f}, {4.f, 0.f}, {4.f, 4.f}});
        ASSERT_EQ(count(), 2u) << row.splitRatio;
        EXPECT_NEAR(std::fabs(l[1].m_cornerAngle), Pi / 2.f, 1e-5f) << row.splitRatio;
        EXPECT_NEAR(dist(l[1].m_interUp, l[1].m_interDown), row.cornerLength, 1e-4f) << row.splitRatio;
    }
}

TEST_F(FriseEdgeList, ASharpSpikeKeepsItsCornerWithinTheCornerLengthOrMerges) {
    // A turn of pi - atan(0.1), height 1, centred strip: the inner border
    // lines meet about 10 back from the tip.
    m_config->m_edgeSplitRatio = 1.2f;
    const Frise::EdgeList& l = build({{0.f, 0.f}, {20.f, 0.f}, {0.f, 2.f}});
    ASSERT_EQ(count(), 2u) << "long edges: the inner point lies on both";
    EXPECT_NEAR(l[1].m_cornerAngle, -(Pi - std::atan(0.1f)), 1e-4f) << "towards the normal";
    EXPECT_NEAR(dist(l[1].m_interUp, l[1].m_interDown), 1.2f, 1e-4f) << "the outer point pulled to the corner length";
    EXPECT_NEAR(l[1].m_interUp.y, 0.5f, 1e-3f) << "the inner point on the upper border";
    EXPECT_GT(l[1].m_interUp.x, 9.f);
    EXPECT_NEAR(l[0].m_stopCoeff, 0.5f, 0.01f) << "the first edge is seen up to the inner point";

    // Short edges: the inner point lies behind the first edge's start, the
    // later edge is merged into the first, which then reaches its stop.
    const Frise::EdgeList& merged = build({{0.f, 0.f}, {4.f, 0.f}, {0.f, 0.4f}});
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(merged[0].m_pos + merged[0].m_vector, Vec2d(0.f, 0.4f));
}

TEST_F(FriseEdgeList, ASnappedCornerAveragesTheScalesOfItsEdgesFirst) {
    // The short middle edge starts at a point of scale 1, the edge after it
    // at a point of the row's scale.
    m_config->m_height = 0.05f;
    struct Row {
        f32 after;
        f32 expected;
    } rows[] = {{2.f, 1.5f}, {1.f, 1.f}, {0.5f, 0.75f}};
    for (const Row& row : rows) {
        const Frise::EdgeList& l =
            build({{0.f, 0.f, 1.f}, {4.f, 0.f, 1.f}, {4.f, 0.1f, row.after}, {8.f, 0.1f, row.after}});
        ASSERT_EQ(count(), 3u) << row.after;
        EXPECT_TRUE(l[1].m_snap) << row.after;
        EXPECT_NEAR(l[1].m_scaleCur, row.expected, 1e-6f) << row.after << ": the snapped edge";
        EXPECT_NEAR(l[2].m_scaleCur, row.expected, 1e-6f) << row.after << ": the edge after it";
        EXPECT_EQ(l[1].m_scaleInit, 1.f) << row.after << ": the scales as copied stay";
        EXPECT_EQ(l[2].m_scaleInit, row.after) << row.after;
        EXPECT_EQ(l[0].m_scaleCur, 1.f) << row.after << ": the edge before is not touched";
    }
}

TEST_F(FriseEdgeList, UTurnsMergeOrMakeAHalfTurnCorner) {
    struct Row {
        f32 offset;
        u32 edges;
        f32 angle;
    } rows[] = {{0.5f, 1, 0.f}, {0.f, 2, Pi}, {1.f, 2, -Pi}};
    for (const Row& row : rows) {
        m_config->m_visualOffset = row.offset;
        const Frise::EdgeList& l = build({{0.f, 0.f}, {4.f, 0.f}, {1.f, 0.f}});
        ASSERT_EQ(count(), row.edges) << row.offset;
        if (row.edges == 2)
            EXPECT_EQ(l[1].m_cornerAngle, row.angle) << row.offset;
        else
            EXPECT_EQ(l[0].m_pos + l[0].m_vector, Vec2d(1.f, 0.f)) << "merged into one edge to the last point";
    }
}

TEST_F(FriseEdgeList, CoincidentPointsMakeNoEdge) {
    const Frise::EdgeList& l = build({{0.f, 0.f}, {2.f, 0.f}, {2.f, 0.f}, {4.f, 0.f}});
    ASSERT_EQ(count(), 2u);
    EXPECT_EQ(l[1].m_idPoint, 1u);
    EXPECT_EQ(l[1].m_vector, Vec2d(2.f, 0.f));

    // All coincident: one 0.02-long horizontal edge at the last point, snapped.
    const Frise::EdgeList& one = build({{3.f, 1.f}, {3.f, 1.f}, {3.f, 1.f}});
    ASSERT_EQ(count(), 1u);
    EXPECT_NEAR(one[0].m_pos.x, 2.99f, 1e-6f);
    EXPECT_NEAR(one[0].m_vector.x, 0.02f, 1e-6f);
    EXPECT_EQ(one[0].m_normal, Vec2d(0.f, 1.f)) << "it has a direction and a normal";
    EXPECT_EQ(one[0].m_idPoint, 2u);
    EXPECT_TRUE(one[0].m_snap);
}

TEST_F(FriseEdgeList, AShortMiddleEdgeIsSnappedAndTheNextPulledBack) {
    m_config->m_height = 0.05f;
    const Frise::EdgeList& l = build({{0.f, 0.f}, {4.f, 0.f}, {4.f, 0.1f}, {8.f, 0.1f}});
    ASSERT_EQ(count(), 3u);
    EXPECT_TRUE(l[1].m_snap);
    EXPECT_FALSE(l[0].m_snap);
    EXPECT_FALSE(l[2].m_snap);
    EXPECT_LT(l[2].m_pos.y, 0.1f) << "moved back along the snapped edge";
}

TEST_F(FriseEdgeList, LoopsKeepTheirCornersOrCollapse) {
    const Frise::EdgeList& square = build({{0.f, 0.f}, {4.f, 0.f}, {4.f, 4.f}, {0.f, 4.f}, {0.f, 0.f}}, true);
    ASSERT_EQ(count(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(square[i].m_cornerAngle), Pi / 2.f, 1e-5f) << i;
        EXPECT_FALSE(square[i].m_snap) << i;
    }

    // A tiny loop: every edge below the minimum, four corners at the mean.
    const Frise::EdgeList& tiny = build({{0.f, 0.f}, {0.05f, 0.f}, {0.05f, 0.05f}, {0.f, 0.f}}, true);
    ASSERT_EQ(count(), 4u);
    const Vec2d centre(0.1f / 3.f, 0.05f / 3.f);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_NEAR(tiny[i].m_pos.x, centre.x, 1e-5f) << i;
        EXPECT_NEAR(tiny[i].m_pos.y, centre.y, 1e-5f) << i;
        EXPECT_TRUE(tiny[i].m_snap) << i;
    }
}

TEST_F(FriseEdgeList, VisualHolesStopTheSmallEdgeRule) {
    // The middle edge is short, but its start is a visual hole: neither
    // snapped nor merged.
    m_config->m_height = 0.05f;
    const Frise::EdgeList& plain = build({{0.f, 0.f}, {4.f, 0.f}, {4.f, 0.1f}, {8.f, 0.1f}});
    ASSERT_EQ(count(), 3u);
    EXPECT_TRUE(plain[1].m_snap);
    m_frieze->getPointsList().setHoleAt(1, PolyLineEdge::Hole_Visual);
    m_list.clear();
    m_frieze->initDatas();
    m_frieze->checkDataConsistency();
    m_frieze->copyEdgeFromPolyline(m_list);
    m_frieze->buildEdgeList(m_list, 1);
    EXPECT_EQ(count(), 3u);
    EXPECT_FALSE(m_list[1].m_snap);
}

TEST_F(FriseEdgeList, TheBudgetIsCountedAndStaysWithinItsBound) {
    // A gentle wave of many points: every turn is one iteration.
    delete m_frieze;
    m_frieze = new Frise();
    for (int i = 0; i < 400; ++i)
        m_frieze->getPointsList().addPoint(Vec2d(f32(i), std::sin(f32(i) * 0.05f)));
    m_frieze->getPointsList().executeRecomputeData();
    m_frieze->setFriseConfig(Path("fcg/edges.fcg"));
    m_frieze->initDatas();
    m_frieze->checkDataConsistency();
    m_frieze->copyEdgeFromPolyline(m_list);
    m_frieze->buildEdgeList(m_list, 1);
    EXPECT_EQ(count(), 399u);
    EXPECT_FALSE(Frise::hasLastEdgeBudgetRunOut());
    EXPECT_LE(Frise::getLastEdgeIterations(), 399u * 399u);
}

TEST_F(FriseEdgeList, WhenTheBudgetRunsOutAnOpenFriezeIsFinalisedAndALoopCollapses) {
    // Short edges in a zig-zag, their scales alternating 0.5 and 2: each
    // snapped corner averages two scales and steps back, so the averages
    // travel back and forth along the run of snapped edges.
    m_config->m_height = 0.05f;
    struct Row {
        const char* name;
        bool loop;
        int points;
    } rows[] = {{"open", false, 8}, {"looped", true, 6}};
    for (const Row& row : rows) {
        std::vector<Point> pts;
        for (int i = 0; i < row.points; ++i)
            pts.push_back({f32(i / 2) * 0.1f + f32(i % 2) * 0.1f, (i % 2) ? 0.1f : 0.f, (i % 2) ? 2.f : 0.5f});
        const Frise::EdgeList& l = build(pts, row.loop);
        EXPECT_TRUE(Frise::hasLastEdgeBudgetRunOut()) << row.name;
        EXPECT_EQ(Frise::getLastEdgeIterations(), 101u) << row.name << ": the budget of 100, one over";
        if (!row.loop) {
            // As far as it got: the kept edges finalised, the first without
            // a corner.
            ASSERT_GE(count(), 1u) << row.name;
            EXPECT_LT(count(), u32(row.points - 1)) << row.name << ": some were merged";
            EXPECT_EQ(l[0].m_cornerAngle, 0.f) << row.name;
            EXPECT_EQ(l[0].m_cornerNormal, l[0].m_normal) << row.name;
        } else {
            // The list is emptied, then drawn as four corners about one centre.
            ASSERT_EQ(count(), 4u) << row.name;
            for (u32 i = 0; i < 4; ++i) {
                EXPECT_TRUE(l[i].m_snap) << row.name << " " << i;
                EXPECT_EQ(l[i].m_pos, l[0].m_pos) << row.name << " " << i;
            }
        }
    }
}

} // namespace friseedgelisttest
