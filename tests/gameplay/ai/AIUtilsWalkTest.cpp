// The AI utilities that walk polyline edges ahead of a creature: edges in an
// angle window, walk efficiency, distances along and across edges, moving on
// edges, slopes, walls, holes and the next edge's class.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/gameplay/ai/AIUtilsTestSupport.h"

namespace aiutilstest {

// Adds nothing to the polyline fixture beyond a suite name. Tests build their polylines through
// line(), so TearDown deletes them, and AIUtilsAheadTest extends this class with an actor.
class AIUtilsWalkTest : public PolylineFixture {};

// The direction handed to the utilities that take one. Against it a flat floor reads as angle 0
// and a vertical rise, met walking forward, as pi/2.
const Vec2d Down(0.f, -1.f);

TEST_F(AIUtilsWalkTest, SearchEdgeAngleFindsTheFirstEdgeInTheWindowWithinTheDistance) {
    // A floor of 4, a slope of sqrt 5 rising 26.6 degrees, a wall of 4.
    PolyLine* p = line({Vec2d(0, 0), Vec2d(4, 0), Vec2d(6, 1), Vec2d(6, 5)});
    // The distance counts from pos, not from the edge's start: 3 left on the floor plus sqrt 5 of
    // slope puts the wall 5.24 ahead, so 10 reaches it and 4 does not. In the last row the floor's
    // own angle 0 lies inside the window and the result is still 0, so the edge stood on is not a
    // match. Running out of distance reports the starting edge, while running out of chain reports
    // null and None.
    struct Case {
        Vec2d pos;
        u32 edge;
        int backward;
        f32 maxDistance, minAngle, maxAngle;
        i32 want;
        PolyLine* wantPoly;
        u32 wantEdge;
    } cases[] = {
        {Vec2d(1, 0), 0, 0, 10.f, 1.2f, 1.6f, 1, p, 2},         // the wall, 5.24 ahead
        {Vec2d(1, 0), 0, 0, 4.f, 1.2f, 1.6f, 0, p, 0},          // out of distance before the wall
        {Vec2d(1, 0), 0, 0, 10.f, 0.3f, 0.6f, 1, p, 1},         // the slope
        {Vec2d(1, 0), 0, 0, 100.f, 2.f, 3.f, 0, nullptr, None}, // never: the chain ends
        {Vec2d(6, 4), 2, 1, 10.f, 0.f, 0.1f, 1, p, 0},          // backward down the wall onto the floor
        {Vec2d(1, 0), 0, 0, 0.5f, 0.f, 2.f, 0, p, 0},           // the current edge is longer than the distance
    };
    for (const Case& c : cases) {
        // A marker that is compared but not dereferenced. It equals neither p nor null, so an
        // output left unwritten fails the check whichever of the two the case wants.
        PolyLine* outPoly = reinterpret_cast<PolyLine*>(1);
        // The polyline has edges 0 to 2 and None is the other wanted value, so 7 can only mean the
        // output was not written.
        u32 outEdge = 7;
        EXPECT_EQ(AIUtils::searchEdgeAngle(c.pos, p, c.edge, c.backward, c.maxDistance, Down, c.minAngle, c.maxAngle,
                                           &outPoly, &outEdge),
                  c.want)
            << c.minAngle << " " << c.maxDistance;
        // Checked when the search returns 0 too, because the outputs are what tell a walk out of
        // distance from a chain that ended.
        EXPECT_EQ(outPoly, c.wantPoly) << c.minAngle << " " << c.maxDistance;
        EXPECT_EQ(outEdge, c.wantEdge) << c.minAngle << " " << c.maxDistance;
    }
    EXPECT_EQ(AIUtils::searchEdgeAngle(Vec2d(1, 0), p, 0, 0, 10.f, Down, 1.2f, 1.6f, nullptr, nullptr), 1)
        << "outputs are optional";
}

TEST_F(AIUtilsWalkTest, SearchEdgeAngleEndsOnALoopOfZeroLengthEdges) {
    // The walked length stays at 0 and a loop has no end, so neither the distance limit of 1 nor
    // the end of the chain can stop this walk. A missing bound would show as a hang rather than a
    // failed check.
    PolyLine* dot = line({Vec2d(1, 1), Vec2d(1, 1), Vec2d(1, 1)}, true);
    u32 outEdge = 7;
    EXPECT_EQ(AIUtils::searchEdgeAngle(Vec2d(1, 1), dot, 0, 0, 1.f, Down, 0.f, 0.1f, nullptr, &outEdge), 0);
    EXPECT_EQ(outEdge, 0u) << "the walk gave up on the starting edge";
}

// The wanted values fit a product of terms. Speed 2 of 4 leaves 1 - 0.5 = 0.5, and times an input
// of 0.5 that is 0.25. The slope term runs from the near efficiency 1 at minSlope to the far one
// 0.5 at maxSlope, so an angle half way gives 0.75. No polyline is involved, hence a plain TEST.
TEST(AIUtilsEfficiencyTest, SpeedInputAndSlopeTermsWithTheirGuards) {
    // Exactly the middle of the 0 to pi/2 slope window used by the two cases that take it.
    const f32 quarter = MTH_PI / 4.f;
    struct Case {
        f32 speed, maxSpeed, input, maxInput, angle, minSlope, maxSlope;
        int useSlope;
        f32 want;
        const char* what;
    } cases[] = {
        {2, 4, 0.5f, 1, 0, 0, 0, 0, 0.25f, "half speed, half input"},
        {5, 4, 1, 1, 0, 0, 0, 0, 0.f, "above the top speed"},
        {0, 4, 3, 1, 0, 0, 0, 0, 1.f, "input clamped to 1"},
        {0, 4, -1, 1, 0, 0, 0, 0, 0.f, "input clamped to 0"},
        {1, 0, 1, 1, 0, 0, 0, 0, 0.f, "no top speed: no speed term"},
        {1, -2, 1, 1, 0, 0, 0, 0, 0.f, "a negative top speed too"},
        {0, 4, 3, 0, 0, 0, 0, 0, 1.f, "no input scale (zero gravity): full input term"},
        {0, 4, 1, 1, quarter, 0, MTH_PI / 2, 1, 0.75f, "half way up the slope window"},
        {0, 4, 1, 1, -quarter, 0, MTH_PI / 2, 1, 0.75f, "going down counts the same"},
        {0, 4, 1, 1, 1.2f, 0, 0.5f, 1, 0.5f, "above the window: the far efficiency"},
        {0, 4, 1, 1, 0.2f, 0.5f, 0.5f, 1, 1.f, "equal limits, below: the near efficiency"},
        {0, 4, 1, 1, 1.0f, 0.5f, 0.5f, 1, 0.5f, "equal limits, at or above: the far efficiency"},
    };
    for (const Case& c : cases) {
        // The near and far efficiencies, 1 and 0.5, are fixed for the whole table, so the wanted
        // slope values depend on them.
        const f32 e = AIUtils::walkCalculateEfficiency(c.speed, c.maxSpeed, c.input, c.maxInput, Down, c.angle,
                                                       c.minSlope, c.maxSlope, 1.f, 0.5f, c.useSlope);
        // A zero top speed, a zero input scale and equal slope limits would each be a zero divisor
        // in a plain ratio. This check makes an infinity or NaN show up as such.
        EXPECT_TRUE(std::isfinite(e)) << c.what;
        EXPECT_NEAR(e, c.want, 1e-5f) << c.what;
    }
}

TEST_F(AIUtilsWalkTest, DistancesBetweenEdgePointsAreSigned) {
    PolyLine* p = line({Vec2d(0, 0), Vec2d(10, 0), Vec2d(20, 0), Vec2d(30, 0)});
    // With edges of 10, a point lies at 10 * (edge + ratio). Edge 0 at 0.5 is 5 and edge 2 at 0.25
    // is 22.5, which gives 17.5. Swapping the two points flips the sign, and an edge index past
    // the end gives 0.
    struct Case {
        u32 edgeA;
        f32 ratioA;
        u32 edgeB;
        f32 ratioB;
        f32 want;
    } cases[] = {
        {2, 0.5f, 1, 0.5f, -10.f}, {1, 0.5f, 2, 0.5f, 10.f}, {0, 0.5f, 2, 0.25f, 17.5f},
        {1, 0.2f, 1, 0.7f, 5.f},   {1, 0.7f, 1, 0.2f, -5.f}, {0, 0.f, 3, 0.f, 0.f}, // no edge 3
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AIUtils::getDistanceBetweenEdgePoints(p, c.edgeA, c.ratioA, c.edgeB, c.ratioB), c.want, 1e-5f)
            << c.edgeA << " " << c.ratioA << " -> " << c.edgeB << " " << c.ratioB;
}

TEST_F(AIUtilsWalkTest, RemainingDistanceCountsEachEdgeOnceAcrossConnections) {
    PolyLine* open = line({Vec2d(0, 0), Vec2d(10, 0), Vec2d(20, 0), Vec2d(30, 0)});
    // A square with sides of 4. From the middle of a side the walk counts the 2 left on it and the
    // three other sides, 2 + 12 = 14. The half already behind the start is not counted again.
    PolyLine* loop = line({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4), Vec2d(0, 4)}, true);
    PolyLine* a = line({Vec2d(0, 10), Vec2d(5, 10)});
    PolyLine* b = line({Vec2d(5, 10), Vec2d(8, 10)});
    // Index 1 is a's last point. Only b's connection is set here, yet the cases walk the joint
    // both ways: 5 + 3 = 8 from either far end.
    b->getConnection().setPrevious(a, a->getPosAt(1));
    // Connection data that cycles without the start edge: c after d, d after c.
    PolyLine* c = line({Vec2d(0, 20), Vec2d(2, 20)});
    // The links made below lead from c to d to e and back to d, because d's previous is set a
    // second time, to e. A walk from c therefore does not return to its starting edge, and a stop
    // condition that looks only for that edge would miss the cycle. The wanted 7 is 2 + 1 + 4,
    // each polyline once.
    PolyLine* d = line({Vec2d(2, 20), Vec2d(3, 20)});
    PolyLine* e = line({Vec2d(3, 20), Vec2d(7, 20)});
    d->getConnection().setPrevious_DontConnectPoints(c);
    e->getConnection().setPrevious_DontConnectPoints(d);
    // Must come after the link from c to d, which the walk still needs. The end of e is at x = 7
    // and the start of d at x = 2, so this link joins points that do not coincide.
    d->getConnection().setPrevious_DontConnectPoints(e);
    PolyLine* dots = line({Vec2d(1, 1), Vec2d(1, 1), Vec2d(1, 1)}, true);
    struct Case {
        PolyLine* poly;
        u32 edge;
        f32 ratio;
        int backward;
        f32 want;
        const char* what;
    } cases[] = {
        {open, 1, 0.25f, 0, 17.5f, "open chain forward"},
        {open, 1, 0.25f, 1, 12.5f, "open chain backward"},
        {loop, 1, 0.5f, 0, 14.f, "a loop counts the other edges once"},
        {loop, 0, 0.5f, 1, 14.f, "and backward"},
        {a, 0, 0.f, 0, 8.f, "into the next polyline"},
        {b, 0, 1.f, 1, 8.f, "back into the previous one"},
        {c, 0, 0.f, 0, 7.f, "a cycle that leaves out the start ends"},
        {dots, 0, 0.f, 0, 0.f, "a loop of zero-length edges ends"},
        {nullptr, 0, 0.f, 0, 0.f, "no polyline"},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(AIUtils::getRemainingDistanceOnEdge(k.ratio, k.poly, k.edge, k.backward), k.want, 1e-4f) << k.what;

    // From a position: a long steep drop ends the walk, a short one or a
    // rise does not; maxDistance stops it once passed.
    PolyLine* drop = line({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, -3), Vec2d(20, -3), Vec2d(20, 0), Vec2d(30, 0)});
    // The edges of drop measure 10, 3, 10, 3 and 10. From x = 2 a full walk is 8 + 3 + 10 + 3 + 10
    // = 34. With a limit of 10 it is 11, because the edge that passes the limit is counted whole.
    // A maxDistance of 0 means no limit, as the 34 shows.
    struct PosCase {
        Vec2d pos;
        u32 edge;
        int backward;
        f32 minDrop, maxDistance, want;
        const char* what;
    } posCases[] = {
        {Vec2d(2, 0), 0, 0, 2.f, 0.f, 8.f, "stops before the 3 drop"},
        {Vec2d(2, 0), 0, 0, 5.f, 0.f, 34.f, "a drop shorter than minDropLength is walked"},
        {Vec2d(2, 0), 0, 0, 5.f, 10.f, 11.f, "stops once past maxDistance"},
        {Vec2d(25, 0), 4, 1, 2.f, 0.f, 5.f, "backward: the wall down is a drop"},
        {Vec2d(15, -3), 2, 0, 2.f, 0.f, 18.f, "a rise is walked"},
        {Vec2d(1, 10), 0, 0, 1.f, 0.f, 7.f, "across a connection"},
    };
    for (const PosCase& k : posCases) {
        // Chooses the polyline by height: the cases on a stand at y = 10, while drop stays between
        // -3 and 0.
        PolyLine* poly = k.pos.y == 10.f ? a : drop;
        EXPECT_NEAR(
            AIUtils::getRemainingDistanceOnEdge(k.pos, Down, poly, k.edge, k.backward, k.minDrop, k.maxDistance),
            k.want, 1e-4f)
            << k.what;
    }
    EXPECT_NEAR(AIUtils::getRemainingDistanceOnEdge(Vec2d(0, 20), Down, c, 0, 0, 1.f, 0.f), 7.f, 1e-4f)
        << "the cycle ends from a position too";
    e->getConnection().reset(); // the polylines' teardown expects no cycle
}

TEST_F(AIUtilsWalkTest, MoveOnEdgeCrossesConnectionsAndStopsAtHolesAndEnds) {
    PolyLine* a = line({Vec2d(0, 0), Vec2d(4, 0), Vec2d(8, 0)});
    PolyLine* b = line({Vec2d(8, 0), Vec2d(12, 0), Vec2d(16, 0)});
    b->getConnection().setPrevious(a, a->getPosAt(2));
    // Every edge is 4 long. From the middle of a's edge 0, at x = 2, a move of 7 ends at x = 9,
    // which is ratio 0.25 of b's edge 0. The wanted distance keeps the sign of the move, so -5
    // from x = 2 travels -2 and stops at a's start.
    struct Case {
        PolyLine* poly;
        u32 edge;
        f32 ratio, distance;
        u32 mask;
        i32 wantBlocked;
        PolyLine* wantPoly;
        u32 wantEdge;
        f32 wantRatio, wantDistance;
        const char* what;
    } cases[] = {
        {a, 0, 0.5f, 1.f, 0, 0, a, 0, 0.75f, 1.f, "within the edge"},
        {a, 0, 0.5f, 7.f, 0, 0, b, 0, 0.25f, 7.f, "across the connection"},
        {b, 0, 0.25f, -7.f, 0, 0, a, 0, 0.5f, -7.f, "back across it"},
        {b, 1, 0.5f, 5.f, 0, 1, b, 1, 1.f, 2.f, "past the far end: the distance travelled"},
        {a, 0, 0.5f, -5.f, 0, 1, a, 0, 0.f, -2.f, "past the near end: the distance travelled"},
        {a, 0, 0.5f, 7.f, 1, 1, a, 1, 1.f, 6.f, "stops before the hole"},
        {a, 0, 0.5f, 7.f, 2, 0, b, 0, 0.25f, 7.f, "a hole of another mode is crossed"},
    };
    // Set before the loop runs, so it is there for the whole table. Only the row with mask 1 stops
    // at it, at the end of a's edge 1 after 2 + 4 = 6. Masks 0 and 2 go across.
    b->getPointList().setHoleAt(0, PolyLineEdge::Hole_Collision);
    for (const Case& c : cases) {
        // Distance, ratio and edge are both input and output of the move, so it works on copies
        // and the case keeps its own values.
        f32 distance = c.distance, ratio = c.ratio;
        u32 edge = c.edge;
        PolyLine* out = nullptr;
        EXPECT_EQ(AIUtils::moveOnEdge(c.poly, distance, out, edge, ratio, c.mask), c.wantBlocked) << c.what;
        EXPECT_EQ(out, c.wantPoly) << c.what;
        EXPECT_EQ(edge, c.wantEdge) << c.what;
        EXPECT_NEAR(ratio, c.wantRatio, 1e-5f) << c.what;
        EXPECT_NEAR(distance, c.wantDistance, 1e-5f) << c.what;
    }
    // A loop of zero-length edges: the move ends, blocked, ratio 0.
    PolyLine* dots = line({Vec2d(1, 1), Vec2d(1, 1), Vec2d(1, 1)}, true);
    // The 3 to travel can't be used up on edges of length 0, so only a bound on the walk ends it.
    f32 distance = 3.f, ratio = 0.f;
    u32 edge = 0;
    PolyLine* out = nullptr;
    EXPECT_EQ(AIUtils::moveOnEdge(dots, distance, out, edge, ratio, 0), 1);
    // An exact comparison, which a NaN from dividing by the zero edge length would also fail.
    EXPECT_EQ(ratio, 0.f);
    EXPECT_EQ(out, dots);
}

// Ahead of a walker standing at (2, 1) with radius 1 on edge 0 (its feet at
// (2, 0)), walking right.
class AIUtilsAheadTest : public AIUtilsWalkTest {
protected:
    void SetUp() override {
        m_actor = new Actor();
        m_actor->set2DPos(Vec2d(2, 1));
    }
    // The base TearDown has to be called as well, since it is what deletes the polylines.
    void TearDown() override {
        delete m_actor;
        AIUtilsWalkTest::TearDown();
    }
    Actor* m_actor = nullptr;
};

TEST_F(AIUtilsAheadTest, SlopesWallsAndHolesAhead) {
    // Wall heights and hole depths are squared: a step of 0.5 gives 0.25 and a hole of 2.5 gives
    // 6.25. When the chain ends within the distance, the hole depth is 10000, the slope is pi/2
    // and the steep edge is None. When the wall is out of reach, at 8 ahead with a distance of 5,
    // the slope is 0 and the steep edge is the starting one.
    struct Case {
        std::vector<Vec2d> points;
        Vec2d pos;
        u32 edge;
        int backward;
        f32 distance;
        f32 wantSlope;
        u32 wantSteepEdge;
        i32 wantWall;
        f32 wantWallHeight;
        i32 wantHole;
        f32 wantDepth;
        const char* what;
    } cases[] = {
        {{Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 0.5f), Vec2d(20, 0.5f)},
         Vec2d(2, 1),
         0,
         0,
         12.f,
         MTH_PIBY2,
         1,
         1,
         0.25f,
         0,
         0.f,
         "a low step"},
        {{Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 5), Vec2d(20, 5)},
         Vec2d(2, 1),
         0,
         0,
         12.f,
         MTH_PIBY2,
         1,
         1,
         25.f,
         0,
         0.f,
         "a high wall"},
        {{Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, -2.5f), Vec2d(20, -2.5f)},
         Vec2d(2, 1),
         0,
         0,
         12.f,
         -MTH_PIBY2,
         1,
         0,
         0.f,
         1,
         6.25f,
         "a 2.5-deep hole"},
        {{Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, -4), Vec2d(20, -4)},
         Vec2d(2, 1),
         0,
         0,
         12.f,
         -MTH_PIBY2,
         1,
         0,
         0.f,
         1,
         16.f,
         "a 4-deep hole"},
        {{Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, -2.5f), Vec2d(20, -2.5f)},
         Vec2d(15, -1.5f),
         2,
         1,
         12.f,
         MTH_PIBY2,
         1,
         1,
         6.25f,
         0,
         0.f,
         "the hole's far side is a wall walking back"},
        {{Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 5)},
         Vec2d(2, 1),
         0,
         0,
         5.f,
         0.f,
         0,
         0,
         0.f,
         0,
         0.f,
         "the wall beyond the distance"},
        {{Vec2d(0, 0), Vec2d(5, 0)},
         Vec2d(2, 1),
         0,
         0,
         12.f,
         MTH_PIBY2,
         None,
         0,
         0.f,
         1,
         10000.f,
         "the chain ends within the distance"},
        {{Vec2d(0, 0), Vec2d(10, 0), Vec2d(14, 1)},
         Vec2d(2, 1),
         0,
         0,
         12.f,
         0.2449787f,
         1,
         0,
         0.f,
         0,
         0.f,
         "a gentle slope"},
    };
    for (const Case& c : cases) {
        // Built by hand because line() takes an initializer list and the case holds a vector.
        // Adding it to m_lines leaves the deletion to TearDown, and the data is recomputed after
        // the last point, as line() does.
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : c.points)
            p->addPoint(v);
        p->forceRecomputeData();
        m_lines.push_back(p);
        // The wall and hole tests take the actor and the slope test takes a position, so both must
        // stand at the same place.
        m_actor->set2DPos(c.pos);
        u32 steep = 7;
        EXPECT_NEAR(AIUtils::getSlopeAngle(c.pos, p, c.edge, c.backward, c.distance, Down, &steep), c.wantSlope, 1e-5f)
            << c.what;
        EXPECT_EQ(steep, c.wantSteepEdge) << c.what;
        // A squared height can't be negative, so -1 marks an output that was not written.
        f32 height = -1.f;
        const PolyLineEdge* wallEdge = nullptr;
        Vec2d top;
        EXPECT_EQ(
            AIUtils::hasWallInFront(m_actor, c.backward, p, c.edge, c.distance, 1.f, Down, height, &wallEdge, &top),
            c.wantWall)
            << c.what;
        // Height and edge are compared only when a wall is wanted, so the zeros in the other rows
        // are not checked. The hole depth below is treated the same way.
        if (c.wantWall) {
            EXPECT_NEAR(height, c.wantWallHeight, 1e-4f) << c.what;
            // In each case with a wall, the steep edge is edge 1. Comparing addresses requires the
            // polyline's own edge, not a copy of it.
            EXPECT_EQ(wallEdge, &p->getEdgeAt(1)) << c.what;
        }
        f32 depth = -1.f;
        EXPECT_EQ(AIUtils::hasHoleInFront(m_actor, c.backward, p, c.edge, c.distance, 1.f, Down, depth), c.wantHole)
            << c.what;
        if (c.wantHole) {
            EXPECT_NEAR(depth, c.wantDepth, 1e-4f) << c.what;
        }
    }
}

TEST_F(AIUtilsAheadTest, WalksOverALoopOfZeroLengthEdgesEnd) {
    // Lengths that never add up to the distance: each walk gives up after
    // its edge bound instead of turning for ever.
    PolyLine* dots = line({Vec2d(2, 0), Vec2d(2, 0), Vec2d(2, 0)}, true);
    u32 steep = 7;
    // An edge without length has no direction, so no particular angle is asked for, only a finite
    // one.
    const f32 slope = AIUtils::getSlopeAngle(Vec2d(2, 0), dots, 0, 0, 1.f, Down, &steep);
    EXPECT_TRUE(std::isfinite(slope));
    f32 h = -1.f;
    Vec2d top;
    EXPECT_EQ(AIUtils::isWall(0, Vec2d(2, 0), dots, 0, 1.f, Down, h, top), 1) << "no direction reads as steep";
    EXPECT_EQ(h, 0.f);
    f32 depth = -1.f, height = -1.f;
    // The results of this call and the next are left unchecked. What matters is that they return.
    AIUtils::hasHoleInFront(m_actor, 0, dots, 0, 1.f, 1.f, Down, depth);
    AIUtils::hasWallInFront(m_actor, 0, dots, 0, 1.f, 1.f, Down, height, nullptr, nullptr);
    EXPECT_EQ(AIUtils::getRemainingDistanceOnEdge(Vec2d(2, 0), Down, dots, 0, 0, 0.f, 1.f), 0.f);
}

TEST_F(AIUtilsAheadTest, AWallOnTheConnectedPolylineIsReadThere) {
    PolyLine* a = line({Vec2d(0, 0), Vec2d(4, 0), Vec2d(8, 0)});
    // The wall is edge 0 of b, and a's edge 0 is flat ground. An index looked up on the wrong
    // polyline would give a valid but wrong edge.
    PolyLine* b = line({Vec2d(8, 0), Vec2d(8, 3), Vec2d(12, 3)});
    b->getConnection().setPrevious(a, a->getPosAt(2));
    f32 height = 0.f;
    const PolyLineEdge* wall = nullptr;
    Vec2d point;
    ASSERT_EQ(AIUtils::hasWallInFront(m_actor, 0, a, 0, 10.f, 1.f, Down, height, &wall, &point), 1);
    EXPECT_EQ(wall, &b->getEdgeAt(0)) << "edge 0 of the polyline that holds it, not of the first one";
    // The wall rises 3, and the height is squared here too.
    EXPECT_NEAR(height, 9.f, 1e-4f);
    expectNear(point, Vec2d(8, 3), "the top");
}

TEST_F(AIUtilsWalkTest, WallHeightsAndTheWorldAxesWallTest) {
    // Edge 1 is vertical and 3 high. Edge 2 leans by 0.5 over a rise of 3, so its length is
    // sqrt(0.25 + 9) = sqrt 9.25.
    PolyLine* wall = line({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 3), Vec2d(10.5f, 6), Vec2d(20, 6)});
    f32 h = -1.f;
    Vec2d top(-1, -1);
    EXPECT_EQ(AIUtils::isWall(0, Vec2d(2, 0), wall, 0, 10.f, Down, h, top), 0) << "a floor";
    EXPECT_EQ(h, -1.f) << "untouched";
    ASSERT_EQ(AIUtils::isWall(0, Vec2d(10, 1), wall, 1, 10.f, Down, h, top), 1);
    // isWall gives a plain length, not a square: 2 left on the vertical edge from y = 1, plus the
    // whole of the leaning one, about 5.04.
    EXPECT_NEAR(h, 2.f + std::sqrt(9.25f), 1e-4f) << "both steep edges";
    expectNear(top, Vec2d(10.5f, 6), "the top of the second");
    // With a distance of 1 the 2 left on the first edge already cover it, so the second steep edge
    // is not added.
    ASSERT_EQ(AIUtils::isWall(0, Vec2d(10, 1), wall, 1, 1.f, Down, h, top), 1);
    EXPECT_NEAR(h, 2.f, 1e-4f) << "the rest of the first is enough";
    expectNear(top, Vec2d(10, 3), "its end");
    ASSERT_EQ(AIUtils::isWall(1, Vec2d(10, 1), wall, 1, 10.f, Down, h, top), 1);
    EXPECT_NEAR(h, 1.f, 1e-4f) << "walking down it";
    expectNear(top, Vec2d(10, 0), "its start");

    // Heights here are plain rises above the start. Asking for 2 stops at the first top, 3. Asking
    // for 7 finds nothing but still reports the 6 reached. The last row sits on both limits: the
    // top is exactly 8.5 ahead and exactly 6 high, and it counts.
    struct Case {
        f32 maxForward, wallHeight;
        i32 want;
        f32 wantHeight;
    } cases[] = {{20.f, 2.f, 1, 3.f}, {20.f, 7.f, 0, 6.f}, {5.f, 2.f, 0, 0.f}, {8.5f, 6.f, 1, 6.f}};
    for (const Case& c : cases) {
        f32 out = -1.f;
        EXPECT_EQ(AIUtils::hasWallInFront(Vec2d(2, 0), 0, wall, 0, c.maxForward, c.wallHeight, out, 0), c.want)
            << c.maxForward << " " << c.wallHeight;
        EXPECT_NEAR(out, c.wantHeight, 1e-5f) << c.maxForward << " " << c.wallHeight;
    }
    f32 out = -1.f;
    // Walking back from the top, the ground only falls, so there is no rise to report and the
    // height is written as 0.
    EXPECT_EQ(AIUtils::hasWallInFront(Vec2d(15, 6), 1, wall, 3, 20.f, 1.f, out, 0), 0) << "walking back down";
    EXPECT_EQ(out, 0.f);
}

TEST_F(AIUtilsWalkTest, NextEdgeInfoGivesTheClassLengthAndTurn) {
    PolyLine* a = line({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 5)});
    PolyLine* b = line({Vec2d(10, 5), Vec2d(20, 5)});
    b->getConnection().setPrevious(a, a->getPosAt(2));
    // The distance is what is left on the current edge and the length belongs to the next one:
    // from x = 2, 8 to the wall and 5 of wall. Walking back past a's start there is no next edge,
    // so the index is None and the length 0, but the distance of 2 to that start is still given.
    // In this table wantLeft is 1 only where the floor meets the rising wall.
    struct Case {
        PolyLine* poly;
        Vec2d pos;
        u32 edge;
        int backward;
        u32 want;
        PolyLine* wantPoly;
        AIUtils::EdgeType wantType;
        f32 wantDistance, wantLength;
        int wantLeft;
    } cases[] = {
        {a, Vec2d(2, 0), 0, 0, 1, a, AIUtils::EdgeType_Wall, 8.f, 5.f, 1},
        {a, Vec2d(10, 1), 1, 0, 0, b, AIUtils::EdgeType_Ground, 4.f, 10.f, 0},
        {b, Vec2d(15, 5), 0, 1, 1, a, AIUtils::EdgeType_Wall, 5.f, 5.f, 0},
        {a, Vec2d(2, 0), 0, 1, None, nullptr, AIUtils::EdgeType_None, 2.f, 0.f, 0},
    };
    for (const Case& c : cases) {
        // No case wants a roof, and the -1 values below are not wanted either, so each output has
        // to be written even when there is no next edge.
        AIUtils::EdgeType type = AIUtils::EdgeType_Roof;
        f32 distance = -1.f, length = -1.f;
        int left = -1;
        PolyLine* out = nullptr;
        EXPECT_EQ(AIUtils::getNextEdgeInfo(c.pos, c.poly, c.edge, c.backward, Down, type, distance, length, left, &out),
                  c.want);
        EXPECT_EQ(out, c.wantPoly);
        EXPECT_EQ(type, c.wantType);
        EXPECT_NEAR(distance, c.wantDistance, 1e-5f);
        EXPECT_NEAR(length, c.wantLength, 1e-5f);
        EXPECT_EQ(left, c.wantLeft);
    }
}

} // namespace aiutilstest
