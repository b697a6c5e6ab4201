// The AI utilities on polylines: references, the walk across edges and
// connections, corner records (real, imaginary, at a time of a moving
// polyline), edge classes, wall running, the obstacle test and regions.
#include <gtest/gtest.h>

#include <cmath>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "tests/gameplay/ai/AIUtilsTestSupport.h"

namespace aiutilstest {

using namespace ZOK;

// Adds nothing to the polyline fixture; it gives these tests a suite name and the obstacle fixture
// below a base.
class AIUtilsTest : public PolylineFixture {};

// A reference resolves to an object of the requested class or to null, so a polyline reference
// never yields an actor and the other way round. An empty or stale reference also gives null.
TEST_F(AIUtilsTest, ReferencesResolveOnlyToTheirClassAndEdgesOnlyInRange) {
    PolyLine* p = line({Vec2d(0, 0), Vec2d(1, 0), Vec2d(2, 0)});
    Actor* actor = new Actor();
    EXPECT_EQ(AIUtils::getPolyLine(p->getRef()), p);
    EXPECT_EQ(AIUtils::getActor(actor->getRef()), actor);
    EXPECT_EQ(AIUtils::getPolyLine(actor->getRef()), nullptr);
    EXPECT_EQ(AIUtils::getActor(p->getRef()), nullptr);
    EXPECT_EQ(AIUtils::getPolyLine(ObjectRef()), nullptr);

    PolyLine* out = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(p->getRef(), 1, out, edge);
    EXPECT_EQ(out, p);
    EXPECT_EQ(edge, &p->getEdgeAt(1));
    // The two outputs are independent: an edge index out of range clears the edge but still
    // returns the polyline. Callers have to test both.
    AIUtils::getPolyLine(p->getRef(), 2, out, edge); // the last point starts no edge
    EXPECT_EQ(out, p);
    EXPECT_EQ(edge, nullptr);
    // The reference is taken before the deletion, since the pointer cannot be used afterwards. The
    // outputs still hold values from the calls above, so the last checks also show that both are
    // cleared.
    const ObjectRef stale = actor->getRef();
    delete actor;
    EXPECT_EQ(AIUtils::getActor(stale), nullptr);
    AIUtils::getPolyLine(stale, 0, out, edge);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(edge, nullptr);
}

// The second size is compared with the first without a tolerance: equal is 1, anything below 0,
// anything above 2. Even 1.0001 against 1 already counts as big.
TEST(AIUtilsSizeTest, ACharacterIsSmallWhenShrunkAndBigWhenGrown) {
    EXPECT_EQ(AIUtils::calculateCharacterSize(1.f, 0.5f), 0);
    EXPECT_EQ(AIUtils::calculateCharacterSize(1.f, 1.f), 1);
    EXPECT_EQ(AIUtils::calculateCharacterSize(1.f, 1.0001f), 2);
}

// The walk goes to the next or previous index, wraps round on a loop, and at an open end crosses
// to the chained polyline: forward onto its first edge, backward onto its last. Where nothing
// follows, the polyline is null and the index None.
TEST_F(AIUtilsTest, AdjacentEdgesFollowLoopsAndConnections) {
    PolyLine* open = line({Vec2d(0, 0), Vec2d(1, 0), Vec2d(2, 0)});
    PolyLine* loop = line({Vec2d(0, 0), Vec2d(1, 0), Vec2d(1, 1)}, true); // 3 edges once closed
    PolyLine* a = line({Vec2d(10, 0), Vec2d(11, 0), Vec2d(12, 0)});
    PolyLine* b = line({Vec2d(0, 0), Vec2d(1, 0)});
    PolyLine* lone = line({Vec2d(20, 0)});
    // The link is set on b alone but works both ways: a's edge 1 leads forward to b's edge 0, and
    // b's edge 0 leads back to a's edge 1.
    b->getConnection().setPrevious(a, a->getPosAt(2));
    ASSERT_EQ(AIUtils::getEdgeCount(loop), 3u);
    struct Case {
        PolyLine* poly;
        u32 edge;
        int forward;
        PolyLine* wantPoly;
        u32 wantEdge;
    } cases[] = {
        {open, 0, 1, open, 1},
        {open, 1, 1, nullptr, None},
        {open, 0, 0, nullptr, None},
        {open, 1, 0, open, 0},
        {open, 2, 1, nullptr, None}, // no such edge
        {loop, 2, 1, loop, 0},
        {loop, 0, 0, loop, 2},
        {a, 1, 1, b, 0},
        {b, 0, 0, a, 1},
        {b, 0, 1, nullptr, None},
        {lone, 0, 1, nullptr, None},
        {nullptr, 0, 1, nullptr, None},
    };
    for (const Case& c : cases) {
        // The outputs start with values that no case expects, so a call that leaves them alone
        // fails. The made-up pointer is compared, never followed.
        PolyLine* outPoly = reinterpret_cast<PolyLine*>(1);
        u32 outEdge = 7;
        AIUtils::getAdjacentEdge(c.poly, c.edge, c.forward, outPoly, outEdge);
        EXPECT_EQ(outPoly, c.wantPoly) << c.edge << " " << c.forward;
        EXPECT_EQ(outEdge, c.wantEdge) << c.edge << " " << c.forward;
    }
    // A chained neighbour without edges ends the walk.
    PolyLine* c = line({Vec2d(30, 0), Vec2d(31, 0)});
    // Set on lone, the link makes it what follows c. It has a single point and so no edge 0 to
    // step onto.
    lone->getConnection().setPrevious_DontConnectPoints(c);
    PolyLine* outPoly = nullptr;
    u32 outEdge = 0;
    AIUtils::getAdjacentEdge(c, 0, 1, outPoly, outEdge);
    EXPECT_EQ(outPoly, nullptr);
    EXPECT_EQ(outEdge, None);
}

// The record describes the edge next to the given one and the corner they share. An edge's normal
// is its direction turned a quarter to the left: (0, 1) gives (-1, 0). The fifth argument picks
// the side: 0 looks at the edge after, 1 at the edge before.
TEST_F(AIUtilsTest, CornerRecordsOfRealAndImaginaryEdges) {
    // A floor to x = 4 and a wall up from there: concave at the join.
    PolyLine* p = line({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 3)});
    const Vec2d gravity(0.f, -1.f);
    AIUtils::AdjacentEdgeData d;
    // The position along the floor is 5 and the floor is 4 long, so the corner lies at a distance
    // of 1. The distance has no sign: further down, -2 measured from the floor's start gives 2.
    AIUtils::getAdjacentEdgeData(p, p->getEdgeAt(0), 0, gravity, 0, 1.f, 5.f, d);
    EXPECT_EQ(d.m_polyline, p);
    EXPECT_EQ(d.m_edgeIndex, 1u);
    expectNear(d.m_dir, Vec2d(0, 1), "dir");
    expectNear(d.m_normal, Vec2d(-1, 0), "normal");
    expectNear(d.m_corner, Vec2d(4, 0), "corner");
    expectNear(d.m_firstNormal, Vec2d(0, 1), "first");
    expectNear(d.m_secondNormal, Vec2d(-1, 0), "second");
    // The sign of m_cross tells the kind of corner, negative for concave and positive for convex.
    // m_angle cannot replace it: this concave corner and the convex one at the floor's start both
    // have a positive quarter turn.
    EXPECT_FLOAT_EQ(d.m_cross, -1.f) << "concave";
    EXPECT_FLOAT_EQ(d.m_cos, 0.f);
    EXPECT_FLOAT_EQ(d.m_distance, 1.f);
    EXPECT_FLOAT_EQ(d.m_length, 3.f);
    EXPECT_NEAR(d.m_angle, MTH_PI / 2, 1e-6f);

    // Open ends: a unit edge along gravity, a convex quarter turn.
    AIUtils::getAdjacentEdgeData(p, p->getEdgeAt(1), 1, gravity, 0, 1.f, 0.f, d);
    EXPECT_EQ(d.m_polyline, nullptr);
    EXPECT_EQ(d.m_edgeIndex, None);
    expectNear(d.m_dir, gravity, "imaginary forward dir");
    expectNear(d.m_pos, Vec2d(4, 3), "starts at the end");
    EXPECT_FLOAT_EQ(d.m_length, 1.f);
    EXPECT_NEAR(d.m_angle, -1.5707964f, 1e-7f);
    // Going backward, the imaginary edge has to end at the floor's start, so it points against
    // gravity and begins one unit below, at (0, -1). The first and second normal follow the order
    // along the polyline, not the direction of the look, hence the imaginary edge's normal comes
    // first.
    AIUtils::getAdjacentEdgeData(p, p->getEdgeAt(0), 0, gravity, 1, 1.f, -2.f, d);
    expectNear(d.m_dir, Vec2d(0, 1), "imaginary backward dir");
    expectNear(d.m_pos, Vec2d(0, -1), "ends at the start");
    expectNear(d.m_corner, Vec2d(0, 0), "corner at the start");
    expectNear(d.m_firstNormal, Vec2d(-1, 0), "the imaginary edge comes first");
    expectNear(d.m_secondNormal, Vec2d(0, 1), "then the floor");
    EXPECT_GT(d.m_cross, 0.f) << "convex";
    EXPECT_FLOAT_EQ(d.m_distance, 2.f);
    EXPECT_NEAR(d.m_angle, 1.5707964f, 1e-7f);

    Vec2d dir, normal;
    // Gravity points right here, so the backward edge points left, and its normal is that
    // direction turned a quarter to the left.
    AIUtils::getImaginaryAdjacentEdge(1, Vec2d(1, 0), dir, normal);
    expectNear(dir, Vec2d(-1, 0), "backward");
    expectNear(normal, Vec2d(0, -1), "its normal");
}

// The shape keeps the points it was built with as the last frame, and the polyline holds the
// current ones. Each end of the edge is blended by t and the vector taken between them: at 0.5 the
// start is (0, 1) and the end (2, 2), so the vector is (2, 1) and the length sqrt(5).
TEST_F(AIUtilsTest, EdgesOfAMovingPolylineAreTakenBetweenTheTwoFrames) {
    PolyLine* p = line({Vec2d(0, 0), Vec2d(2, 0)});
    PhysShapeMovingPolyline* shape = new PhysShapeMovingPolyline(p); // copies the points
    p->setPhysShape(shape);                                          // the polyline deletes it
    p->setPosAt(Vec2d(0, 2), 0);
    p->setPosAt(Vec2d(2, 4), 1);
    // Moving points leaves the edge data behind, so it is recomputed before the edges are read.
    p->forceRecomputeData();
    Vec2d pos, vec, dir;
    f32 len = 0.f;
    // Not moved yet: the current edge whatever t.
    AIUtils::getEdgeDataInTime(0.5f, p, p->getEdgeAt(0), 0, pos, vec, dir, len);
    expectNear(pos, Vec2d(0, 2), "current");
    // Marks the shape as moved. Before this the same call at 0.5 returned the current start (0,
    // 2); after it, the blended (0, 1).
    shape->updateMoved();
    AIUtils::getEdgeDataInTime(0.5f, p, p->getEdgeAt(0), 0, pos, vec, dir, len);
    expectNear(pos, Vec2d(0, 1), "half way start");
    expectNear(vec, Vec2d(2, 1), "half way vector");
    EXPECT_NEAR(len, std::sqrt(5.f), 1e-5f);
    expectNear(dir, Vec2d(2, 1) / std::sqrt(5.f), "dir");
    AIUtils::getEdgeDataInTime(0.f, p, p->getEdgeAt(0), 0, pos, vec, dir, len);
    expectNear(pos, Vec2d(0, 0), "the last frame");
    AIUtils::getEdgeDataInTime(1.f, p, p->getEdgeAt(0), 0, pos, vec, dir, len);
    expectNear(vec, Vec2d(2, 2), "t 1 is the current edge");
    // An edge the last frame's copy does not have: the current one.
    p->addPoint(Vec2d(3, 4));
    p->forceRecomputeData();
    AIUtils::getEdgeDataInTime(0.5f, p, p->getEdgeAt(1), 1, pos, vec, dir, len);
    expectNear(pos, Vec2d(2, 4), "new edge");
    // Two copies agreeing on a zero-length edge give no direction.
    PolyLine* dot = line({Vec2d(1, 1), Vec2d(1, 1)});
    AIUtils::getEdgeDataInTime(0.5f, dot, dot->getEdgeAt(0), 0, pos, vec, dir, len);
    // With a length of 0 the direction stays (0, 0) instead of being divided by the length.
    EXPECT_EQ(len, 0.f);
    expectNear(dir, Vec2d(0, 0), "zero edge");
}

// The class comes from the direction of the edge, because the normal follows from it: an edge
// running right has its normal up and is ground, one running left has it down and is a roof,
// whichever way it tilts slightly.
TEST_F(AIUtilsTest, EdgeClassesAndWallRunning) {
    auto unit = [](f32 x, f32 y) { return Vec2d(x, y).normalized(); };
    EXPECT_EQ(AIUtils::getEdgeType(unit(1, 1)), AIUtils::EdgeType_Ground);
    EXPECT_EQ(AIUtils::getEdgeType(Vec2d(0, 1)), AIUtils::EdgeType_Wall);
    EXPECT_EQ(AIUtils::getEdgeType(unit(-1, -0.1f)), AIUtils::EdgeType_Roof);
    EXPECT_EQ(AIUtils::getEdgeType(unit(-1, 0.1f)), AIUtils::EdgeType_Roof);

    // 0 is ground, 1 wall and 2 roof, judged against gravity instead of fixed axes. The border
    // between ground and wall is hit closely: a slope of 1.99 is about 63.3 degrees and still
    // ground, one of 2.01 about 63.5 degrees and already a wall.
    struct Case {
        Vec2d dir;
        Vec2d gravity;
        u32 want;
    } cases[] = {
        {Vec2d(1, 0), Vec2d(0, -1), 0},    {unit(1, 2.01f), Vec2d(0, -1), 1}, // just above the wall angle
        {unit(1, 1.99f), Vec2d(0, -1), 0}, {Vec2d(0, 1), Vec2d(0, -1), 1},    {Vec2d(-1, 0), Vec2d(0, -1), 2},
        {Vec2d(0, -1), Vec2d(-1, 0), 0},                                  // gravity to the left: walking down is ground
        {Vec2d(1, 0), Vec2d(-1, 0), 1},    {Vec2d(1, 0), Vec2d(0, 0), 1}, // no gravity: the angle to (0, 0) is pi/2
    };
    for (const Case& c : cases)
        EXPECT_EQ(AIUtils::getEdgeOrientationType(c.dir, c.gravity), c.want) << c.dir.x << "," << c.dir.y;

    auto at = [](f32 degrees) {
        const f32 a = degrees * MTH_PI / 180.f;
        return Vec2d(std::cos(a), std::sin(a));
    };
    // The turn between the two directions decides, and the limit lies between 44 and 46 degrees.
    // From 170 to -170 the raw difference is 340 degrees but the turn just 20, so the difference
    // has to be wrapped before it is compared.
    EXPECT_EQ(AIUtils::isWallRunEnabledOnPolyline(at(0), at(44)), 1);
    EXPECT_EQ(AIUtils::isWallRunEnabledOnPolyline(at(0), at(46)), 0);
    EXPECT_EQ(AIUtils::isWallRunEnabledOnPolyline(at(170), at(-170)), 1) << "the shortest way across pi";
    EXPECT_EQ(AIUtils::isWallRunEnabledOnPolyline(nullptr, nullptr), 0);
    // A missing edge and an edge without a material both give the neutral friction of 1.
    EXPECT_FLOAT_EQ(AIUtils::getEdgeFriction(nullptr), 1.f);
    PolyLine* p = line({Vec2d(0, 0), Vec2d(1, 0)});
    EXPECT_FLOAT_EQ(AIUtils::getEdgeFriction(&p->getEdgeAt(0)), 1.f) << "no material";
}

// A circle of radius 1 moving right into a wall at x = 4 rising from a
// floor at y = 0.
class AIUtilsObstacleTest : public AIUtilsTest {
protected:
    // Edge 0 is the floor, 8 long with its normal up; edge 1 is the wall, 6 high with its normal
    // to the left, towards the circle.
    void SetUp() override { m_p = line({Vec2d(-4, 0), Vec2d(4, 0), Vec2d(4, 6)}); }
    SCollidableContact contact(const Vec2d& point, const Vec2d& testPos, u32 edge, f32 t) {
        SCollidableContact c;
        c.m_owner = m_p->getRef();
        c.m_contactPoint = point;
        c.m_testPos = testPos;
        // The contact normal points from the circle's centre to the contact, so on a front hit it
        // opposes the edge's normal. The two points must differ, or there is no direction to
        // normalise.
        c.m_normal = (point - testPos).normalized();
        c.m_edgeIndex = edge;
        c.m_t = t;
        return c;
    }
    // By default the mover stands on nothing: an empty reference and None. The radius is 1 and
    // gravity points down in each call.
    i32 blocks(const SCollidableContact& c, const Vec2d& move, ObjectRef stickPoly = ObjectRef(), u32 stickEdge = None,
               f32 stickDistance = 0.f, int checkEnds = 1) {
        const PolyLineEdge& e = m_p->getEdgeAt(c.m_edgeIndex);
        return AIUtils::isContactBlockingObstacle(e.getPos(), e.getDirection(), e.getLength(), nullptr, m_p, &e, c.m_t,
                                                  c, move, 1.f, stickPoly, stickEdge, stickDistance, Vec2d(0, -1),
                                                  checkEnds);
    }
    PolyLine* m_p = nullptr;
};

TEST_F(AIUtilsObstacleTest, WallsBlockButStickEdgesBacksAndGrazesDoNot) {
    const SCollidableContact wall = contact(Vec2d(4, 2), Vec2d(3, 2), 1, 0.5f);
    EXPECT_EQ(blocks(wall, Vec2d(1, 0)), 1);
    EXPECT_EQ(blocks(wall, Vec2d(1, 0), m_p->getRef(), 1), 0) << "the edge the mover stands on";
    // The contact normal now agrees with the wall's own normal (-1, 0), which is how a touch from
    // behind is recognised.
    SCollidableContact back = wall;
    back.m_normal = Vec2d(-1, 0);
    EXPECT_EQ(blocks(back, Vec2d(-1, 0)), 0) << "touched from behind";
    SCollidableContact late = wall;
    late.m_t = 0.995f;
    EXPECT_EQ(blocks(late, Vec2d(1, 0)), 0) << "at the very end of the sweep";
    SCollidableContact resting = wall;
    // At t 0 the circle touches before it moves, so the movement decides: it blocks when it has a
    // part along the contact normal (1, 0). Sliding up or standing still has none.
    resting.m_t = 0.f;
    EXPECT_EQ(blocks(resting, Vec2d(0, 1)), 0) << "already touching, moving along it";
    EXPECT_EQ(blocks(resting, Vec2d(1, 0)), 1) << "already touching, pushing into it";
    EXPECT_EQ(blocks(resting, Vec2d(0, 0)), 0) << "not moving";
    // The centre is 0.5 from the wall with a radius of 1. This overlap blocks even without
    // movement, unlike the mere touch above.
    SCollidableContact deep = contact(Vec2d(4, 2), Vec2d(3.5f, 2), 1, 0.f);
    EXPECT_EQ(blocks(deep, Vec2d(0, 0)), 1) << "inside the circle";

    // Standing on the floor near its end: the wall is the next edge over a
    // concave corner and blocks; a floor contact is never an obstacle.
    EXPECT_EQ(blocks(wall, Vec2d(1, 0), m_p->getRef(), 0, 7.f), 1);
    EXPECT_EQ(blocks(contact(Vec2d(0, 0), Vec2d(0, -1), 0, 0.5f), Vec2d(0, 1)), 0) << "the floor from below";
    EXPECT_EQ(blocks(contact(Vec2d(0, 0), Vec2d(0, 1), 0, 0.5f), Vec2d(0, -1)), 1)
        << "from above the floor is an obstacle too; the mover tests sticking first";
}

TEST_F(AIUtilsObstacleTest, ACornerPointBelongsToTheLaterEdgeOfAConvexCorner) {
    // A ledge: floor from (-4, 0) to (0, 0), then down to (0, -5). A circle
    // touching the corner touches both edges at the corner point.
    PolyLine* ledge = line({Vec2d(-4, 0), Vec2d(0, 0), Vec2d(0, -5)});
    // Builds a contact on the ledge by hand and tests it with a move down and to the left and no
    // edge stood on. The fixture's helpers cannot serve, since they are tied to m_p.
    auto test = [&](u32 edgeIndex, const Vec2d& point, const Vec2d& centre, int checkEnds) {
        const PolyLineEdge& e = ledge->getEdgeAt(edgeIndex);
        SCollidableContact c;
        c.m_owner = ledge->getRef();
        c.m_contactPoint = point;
        c.m_testPos = centre;
        c.m_normal = (point - centre).normalized();
        c.m_edgeIndex = edgeIndex;
        c.m_t = 0.5f;
        return AIUtils::isContactBlockingObstacle(e.getPos(), e.getDirection(), e.getLength(), nullptr, ledge, &e,
                                                  c.m_t, c, Vec2d(-1, -1).normalized(), 1.f, ObjectRef(), None, 0.f,
                                                  Vec2d(0, -1), checkEnds);
    };
    // The centre is about 0.92 from the corner, so a circle of radius 1 reaches it. If both edges
    // claimed the shared point the corner would block twice, and if neither did the circle would
    // slip past; the later edge takes it, with or without checkEnds.
    const Vec2d centre(0.7f, 0.6f);
    for (int checkEnds : {0, 1}) {
        EXPECT_EQ(test(0, Vec2d(0, 0), centre, checkEnds), 0) << "the floor's end gives way, " << checkEnds;
        EXPECT_EQ(test(1, Vec2d(0, 0), centre, checkEnds), 1) << "the wall's start blocks, " << checkEnds;
    }
    // Past the wall's start: on the floor's half it gives way, on its own
    // half it blocks.
    for (int checkEnds : {0, 1}) {
        // Seen from the corner, (-0.2, 0.5) leans towards the floor's normal (0, 1), and (0.5,
        // 0.2) in the next check towards the wall's normal (1, 0). Both lie above y = 0, before
        // the point where the wall starts.
        EXPECT_EQ(test(1, Vec2d(-0.2f, 0.5f), Vec2d(-0.9f, 0.5f), checkEnds), 0) << checkEnds;
        EXPECT_EQ(test(1, Vec2d(0.5f, 0.2f), Vec2d(1.2f, 0.4f), checkEnds), 1) << checkEnds;
    }
}

TEST_F(AIUtilsTest, RegionsAreFoundByTypeAndPlace) {
    const StringID swim("swim");
    const Vec2d inside(1, 1), outside(5, 5);
    EXPECT_EQ(AIUtils::getPolylineRegion(DepthRange(0.f), swim, inside), nullptr) << "no manager";
    // The manager is not passed to the query; its existence alone makes the regions available from
    // here on.
    RegionsManager regions;
    PolyLine* square = line({Vec2d(0, 0), Vec2d(2, 0), Vec2d(2, 2), Vec2d(0, 2)}, true);
    PolyLine* other = line({Vec2d(0, 0), Vec2d(3, 0), Vec2d(3, 3), Vec2d(0, 3)}, true);
    regions.addRegion(ObjectRef(0x7777), swim, DepthRange(0.f)); // stale: skipped
    regions.addRegion(other->getRef(), StringID("damp"), DepthRange(0.f));
    regions.addRegion(square->getRef(), swim, DepthRange(0.f));
    regions.addRegion(other->getRef(), swim, DepthRange(0.f));
    // Both swim polygons contain (1, 1), and the one added first is returned. The damp region was
    // added earlier and contains the point too, but its type differs. Depth 0.2 falls on layer 0.
    EXPECT_EQ(AIUtils::getPolylineRegion(DepthRange(0.2f), swim, inside), square);
    // (2.5, 2.5) is outside the 2 by 2 square, so the search goes on to the larger region.
    EXPECT_EQ(AIUtils::getPolylineRegion(DepthRange(0.f), swim, Vec2d(2.5f, 2.5f)), other);
    EXPECT_EQ(AIUtils::getPolylineRegion(DepthRange(0.f), swim, outside), nullptr);
    EXPECT_EQ(AIUtils::getPolylineRegion(DepthRange(3.f), swim, inside), nullptr);
}

} // namespace aiutilstest
