/*
 * Drives the static routines of PhysCollisionSolver with small hand-computed scenes and compares
 * hits, contact records and ray fractions with worked values. The pair tests pack a shape, its
 * placement and its move into a PhysSweepInfo through local helpers and hand two of them to
 * collide, which appends to a contact list. The later tests go up a level: phantoms or a body wrap
 * the shapes, and the solver runs through a candidate list, fills in references and sorts the
 * contacts by time. Shapes are built on poly lines that stay alive beside them, and a line has to
 * be recomputed or loaded after its points are set and before it is tested.
 */
#include "engine/physics/PhysCollisionSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;

// Builds one side of a pair. For a shape that does not move, the solver's result does not carry
// the start: the SweepInfo test sends a box from (1, 1) and reads back (0, 0). The start is
// therefore written again after the call, or still obstacles would lose their placement.
PhysSweepInfo solverSweep(const PhysShape* shape, const Vec2d& start, const Vec2d& end, f32 angle = 0.f) {
    PhysSweepInfo info;
    info.m_startPos = start;
    PhysCollisionSolver::calculateSweepInfo(start, end, angle, shape, info);
    if (!info.m_moving) {
        info.m_startPos = start; // obstacles keep their own start
    }
    return info;
}

// Equal start and end give a zero delta, so even a circle comes out with m_moving 0 and takes the
// still routines.
PhysSweepInfo solverStill(const PhysShape* shape, const Vec2d& pos, f32 angle = 0.f) {
    return solverSweep(shape, pos, pos, angle);
}

// The recompute comes once, after the last point, so the line's derived data covers the complete
// set of points when a shape first reads it.
void solverFill(PolyLine& line, std::initializer_list<Vec2d> points) {
    for (const Vec2d& p : points)
        line.addPoint(p);
    line.forceRecomputeData();
}

// Compares the components separately, so a point may be off by tol on both axes at once. The
// checks are EXPECT, not ASSERT, so a failure in x still lets y be reported.
void expectNear(const Vec2d& got, const Vec2d& want, f32 tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

class PhysCollisionSolverTest : public ::testing::Test {
protected:
    // Built before a test body runs and destroyed after it, so it outlives the poly lines,
    // phantoms and bodies that the tests create as locals.
    IdServer m_ids;
};

TEST_F(PhysCollisionSolverTest, SweepInfo) {
    const PhysShapeCircle circle(1.f);
    PhysSweepInfo info;
    // A 3-4-5 move: the delta (3, 4) has length 5, and dividing by it gives the direction (0.6,
    // 0.8). The direction is compared with a tolerance because 0.6 and 0.8 have no exact binary
    // form.
    PhysCollisionSolver::calculateSweepInfo(Vec2d(1.f, 1.f), Vec2d(4.f, 5.f), 0.3f, &circle, info);
    EXPECT_EQ(info.m_moving, 1);
    EXPECT_EQ(info.m_delta, Vec2d(3.f, 4.f));
    EXPECT_FLOAT_EQ(info.m_length, 5.f);
    expectNear(info.m_dir, Vec2d(0.6f, 0.8f), 1e-6f);
    EXPECT_EQ(info.m_angle, 0.3f);
    // The same record is passed again, so the flag and the direction left by the first move must
    // be overwritten. A zero move has no direction to normalise and yields the zero vector.
    PhysCollisionSolver::calculateSweepInfo(Vec2d(4.f, 5.f), Vec2d(4.f, 5.f), 0.f, &circle, info);
    EXPECT_EQ(info.m_moving, 0);
    EXPECT_EQ(info.m_dir, Vec2d());

    const PhysShapeBox box(Vec2d(1.f, 1.f));
    PhysSweepInfo boxInfo;
    // A box is not swept even when start and end differ: it is flagged as still and tested where
    // it ends, at (4, 5). Code that reads m_startPos of such a record must set it itself, as
    // solverSweep does.
    PhysCollisionSolver::calculateSweepInfo(Vec2d(1.f, 1.f), Vec2d(4.f, 5.f), 0.f, &box, boxInfo);
    EXPECT_EQ(boxInfo.m_moving, 0);
    EXPECT_EQ(boxInfo.m_startPos, Vec2d());
    EXPECT_EQ(boxInfo.m_endPos, Vec2d(4.f, 5.f));
}

// One row per line of the routines' table, plus margins, end points and
// the inside case.
TEST_F(PhysCollisionSolverTest, ContactRoutinesAtAGlance) {
    // One edge along y = 0 from x = 0 to 10, so heights above it can be read directly as
    // distances, and its end at (10, 0) serves the row that passes beside it.
    PolyLine ground;
    solverFill(ground, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    const PhysShapePolyline groundShape(&ground);
    const PhysShapeCircle unit(1.f);
    const PhysShapeCircle big(1.5f);
    const PhysShapeBox box(Vec2d(1.f, 1.f));
    const PhysShapeCircle small(0.1f);
    const PhysShapeCircle half(0.5f);

    // The rows are built through the helpers above, so they hold pointers to the shapes declared
    // before the table; those must stay in scope until the loop has finished.
    const struct {
        const char* name;
        PhysSweepInfo a;
        PhysSweepInfo b;
        // Zero stands for a miss, and the fields after it are then not compared. Two comes up
        // where an overlap has two ends: the box around (2, 0.5) spans x from 1 to 3 and meets the
        // ground at (1, 0) and (3, 0).
        u32 count;
        // Point of the first record, on the surface of the second shape in the circle rows: 1.5 -
        // 1 = 0.5 for two unit circles 1.5 apart. A circle centre inside a box takes the nearest
        // face; at (0, 0.2) the top is 0.8 away and the bottom 1.2, hence (0, 1).
        Vec2d point;
        // Position of the tested shape at the contact. A circle moving onto a polyline stops at
        // its radius plus 0.00001, so a unit circle falling on the ground is placed at y =
        // 1.00001. In the polyline-polygon row it is the box's position, although the polyline is
        // passed first.
        Vec2d testPos;
        // Points from the tested circle or polygon towards the obstacle. For a centre inside the
        // box it still points inwards through the nearest face, here (0, -1), which is opposite to
        // the way from the centre to the contact point.
        Vec2d normal;
        // Index of the polyline edge that was met; pairs without a polyline report PhysNoEdge.
        u32 edge;
        // Fraction of the move. Falling from y = 5 to -5 gives (5 - 1.00001) / 10 = 0.399999. Two
        // circles report the closest approach, not the first touch: passing (0, 1.5) gives 0.5 at
        // the origin, though the surfaces already meet near x = -1.32. Still circles give 0, and
        // the polygon rows give 1.
        f32 t;
    } cases[] = {
        {"circle-circle still",
         solverStill(&unit, {0.f, 0.f}),
         solverStill(&unit, {1.5f, 0.f}),
         1,
         {0.5f, 0.f},
         {0.f, 0.f},
         {1.f, 0.f},
         PhysNoEdge,
         0.f},
        {"circle-circle still, apart",
         solverStill(&unit, {0.f, 0.f}),
         solverStill(&unit, {2.1f, 0.f}),
         0,
         {},
         {},
         {},
         0,
         0.f},
        {"circle-circle moving",
         solverSweep(&unit, {-5.f, 0.f}, {5.f, 0.f}),
         solverStill(&unit, {0.f, 1.5f}),
         1,
         {0.f, 0.5f},
         {0.f, 0.f},
         {0.f, 1.f},
         PhysNoEdge,
         0.5f},
        {"circle-circle moving, in the margin",
         solverSweep(&unit, {-5.f, 0.f}, {5.f, 0.f}),
         solverStill(&unit, {0.f, 2.000002f}),
         1,
         {0.f, 1.f},
         {0.f, 0.f},
         {0.f, 1.f},
         PhysNoEdge,
         0.5f},
        {"circle-polyline still, resting",
         solverStill(&unit, {3.f, 1.f}),
         solverStill(&groundShape, {}),
         1,
         {3.f, 0.f},
         {3.f, 1.f},
         {0.f, -1.f},
         0,
         0.f},
        {"circle-polyline still, in the margin",
         solverStill(&unit, {3.f, 1.000005f}),
         solverStill(&groundShape, {}),
         1,
         {3.f, 0.f},
         {3.f, 1.000005f},
         {0.f, -1.f},
         0,
         0.f},
        {"circle-polyline still, above",
         solverStill(&unit, {3.f, 1.001f}),
         solverStill(&groundShape, {}),
         0,
         {},
         {},
         {},
         0,
         0.f},
        {"circle-polyline moving across",
         solverSweep(&unit, {3.f, 5.f}, {3.f, -5.f}),
         solverStill(&groundShape, {}),
         1,
         {3.f, 0.f},
         {3.f, 1.00001f},
         {0.f, -1.f},
         0,
         0.399999f},
        {"circle-polyline moving, ending one radius away",
         solverSweep(&unit, {3.f, 5.f}, {3.f, 1.f}),
         solverStill(&groundShape, {}),
         1,
         {3.f, 0.f},
         {3.f, 1.00001f},
         {0.f, -1.f},
         0,
         0.9999975f},
        {"circle-polyline moving beside the end",
         solverSweep(&big, {11.f, 5.f}, {11.f, -5.f}),
         solverStill(&groundShape, {}),
         1,
         {10.f, 0.f},
         {11.f, 1.118045f},
         {-0.666663f, -0.745359f},
         0,
         0.3881955f},
        {"circle-polygon touching",
         solverStill(&half, {1.4f, 0.f}),
         solverStill(&box, {}),
         1,
         {1.f, 0.f},
         {1.4f, 0.f},
         {-1.f, 0.f},
         PhysNoEdge,
         1.f},
        {"circle-polygon inside",
         solverStill(&small, {0.f, 0.2f}),
         solverStill(&box, {}),
         1,
         {0.f, 1.f},
         {0.f, 0.2f},
         {0.f, -1.f},
         PhysNoEdge,
         1.f},
        {"circle-polygon apart", solverStill(&half, {2.f, 0.f}), solverStill(&box, {}), 0, {}, {}, {}, 0, 0.f},
        {"circle-polygon turned box",
         solverStill(&half, {0.f, 1.9f}),
         solverStill(&box, {0.f, 0.f}, MTH_PI * 0.25f),
         1,
         {0.f, 1.414214f},
         {0.f, 1.9f},
         {0.f, -1.f},
         PhysNoEdge,
         1.f},
        {"polygon-polygon face to face",
         solverStill(&box, {0.f, 0.f}),
         solverStill(&box, {1.5f, 0.f}),
         2,
         {0.5f, -1.f},
         {0.f, 0.f},
         {1.f, 0.f},
         PhysNoEdge,
         1.f},
        {"polygon-polygon apart", solverStill(&box, {0.f, 0.f}), solverStill(&box, {2.5f, 0.f}), 0, {}, {}, {}, 0, 0.f},
        {"polyline-polygon crossing",
         solverStill(&groundShape, {}),
         solverStill(&box, {2.f, 0.5f}),
         2,
         {1.f, 0.f},
         {2.f, 0.5f},
         {0.f, -1.f},
         0,
         1.f},
        {"polyline-polygon wholly above",
         solverStill(&groundShape, {}),
         solverStill(&box, {2.f, 3.f}),
         0,
         {},
         {},
         {},
         0,
         0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each row, because collide adds to what the list already holds.
        PhysContactsContainer contacts;
        const i32 hit = PhysCollisionSolver::collide(c.a, c.b, contacts);
        EXPECT_EQ(hit != 0, c.count != 0);
        // ASSERT rather than EXPECT: reading contacts[0] below is valid only when the count is
        // right. A failure leaves the whole test, so later rows are then not run.
        ASSERT_EQ(contacts.size(), c.count);
        if (!c.count)
            continue;
        const SCollidableContact& k = contacts[0];
        expectNear(k.m_contactPoint, c.point);
        expectNear(k.m_testPos, c.testPos);
        expectNear(k.m_normal, c.normal);
        EXPECT_EQ(k.m_edgeIndex, c.edge);
        EXPECT_NEAR(k.m_t, c.t, 1e-5f);
        EXPECT_FALSE(k.m_collidable.isValid()); // filled by the caller
    }
}

TEST_F(PhysCollisionSolverTest, DispatchOrderAndSwappedPairs) {
    PolyLine ground;
    solverFill(ground, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    const PhysShapePolyline groundShape(&ground);
    const PhysShapeCircle unit(1.f);
    const PhysShapeBox box(Vec2d(1.f, 1.f));
    PhysContactsContainer contacts;

    // The tested polyline against a circle is the circle against it.
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&groundShape, {}), solverStill(&unit, {3.f, 0.5f}), contacts),
              1);
    ASSERT_EQ(contacts.size(), 1u);
    // The record describes the circle's centre whichever side the circle was passed on, so callers
    // cannot take m_testPos to be the position of their first argument.
    expectNear(contacts[0].m_testPos, Vec2d(3.f, 0.5f));
    contacts.clear();
    // Polygon against circle and polyline.
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&box, {}), solverStill(&unit, {1.5f, 0.f}), contacts), 1);
    EXPECT_EQ(contacts.size(), 1u);
    contacts.clear();
    // The box spans x from 1 to 3 and y from -0.5 to 1.5, so the ground cuts it on both sides and
    // two records result, as with the arguments the other way round.
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&box, {2.f, 0.5f}), solverStill(&groundShape, {}), contacts), 1);
    EXPECT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].m_edgeIndex, 0u);
    contacts.clear();
    // No routine for polyline against polyline.
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&groundShape, {}), solverStill(&groundShape, {}), contacts), 0);
    EXPECT_TRUE(contacts.empty());

    // The smaller polygon resting on a turned corner: the ground is the
    // reference face, and the normal still points from a to b.
    PhysShapeBox ground2(Vec2d(2.f, 1.f));
    PhysShapeBox diamond(Vec2d(1.f, 1.f));
    // The turned box reaches sqrt(2) below its centre and the ground's top is at y = 1, so 1 +
    // sqrt(2) would be an exact touch. Taking off 0.1 sinks the corner to y = 0.9.
    const f32 top = 1.f + std::sqrt(2.f) - 0.1f;
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&diamond, {0.f, top}, MTH_PI * 0.25f), solverStill(&ground2, {}),
                                           contacts),
              1);
    // Only the corner lies below the ground's top face, so one point remains, unlike the two of
    // boxes lying face to face.
    ASSERT_EQ(contacts.size(), 1u);
    expectNear(contacts[0].m_normal, Vec2d(0.f, -1.f));
    // The point is the sunk corner of the diamond at 0.9, not its projection on the ground's face
    // at y = 1.
    expectNear(contacts[0].m_contactPoint, Vec2d(0.f, 0.9f));
    contacts.clear();

    // A polygon without vertices (the factory's default box) gives no
    // contact, as polygon or as obstacle.
    const PhysShapeBox empty;
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&empty, {}), solverStill(&box, {}), contacts), 0);
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&box, {}), solverStill(&empty, {}), contacts), 0);
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&unit, {}), solverStill(&empty, {}), contacts), 0);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(PhysCollisionSolverTest, ZeroLengthMovesGiveTimeZero) {
    // Flagged moving, but the delta is too small for its square: length 0.
    const PhysShapeCircle unit(1.f);
    // Starts from a still record and sets the moving fields by hand, so that the flag and the
    // length contradict each other. The square of 1e-30 is far below the smallest float and
    // becomes 0, which is why the length is given as 0.
    PhysSweepInfo a = solverStill(&unit, {0.f, 0.f});
    a.m_moving = 1;
    a.m_endPos = Vec2d(1e-30f, 0.f);
    a.m_delta = a.m_endPos;
    a.m_length = 0.f;
    PhysContactsContainer contacts;
    EXPECT_EQ(PhysCollisionSolver::collide(a, solverStill(&unit, {1.f, 0.f}), contacts), 1);
    ASSERT_EQ(contacts.size(), 1u);
    // An exact comparison also catches a division by the zero length: a NaN is equal to nothing,
    // so it would fail here.
    EXPECT_EQ(contacts[0].m_t, 0.f);

    PolyLine ground;
    solverFill(ground, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    const PhysShapePolyline groundShape(&ground);
    contacts.clear();
    // Start and end now coincide above the ground while m_moving stays 1. At height 0.5 the unit
    // circle overlaps the edge at once, so a hit at time 0 is due without any travel.
    a.m_startPos = a.m_endPos = Vec2d(3.f, 0.5f);
    EXPECT_EQ(PhysCollisionSolver::collide(a, solverStill(&groundShape, {}), contacts), 1);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].m_t, 0.f);
    contacts.clear();
    // At height 5 nothing overlaps, and a move without length cannot bring the circle closer, so
    // the moving flag alone must not produce a hit.
    a.m_startPos = a.m_endPos = Vec2d(3.f, 5.f);
    EXPECT_EQ(PhysCollisionSolver::collide(a, solverStill(&groundShape, {}), contacts), 0);
}

TEST_F(PhysCollisionSolverTest, FullListsStillAnswerHit) {
    // Sixteen short edges under one circle: fifteen records, the sixteenth
    // dropped, and the routine still answers 1.
    PolyLine comb;
    // Seventeen points make sixteen edges. The farthest point is 0.8 along and 0.5 below the
    // circle's centre, about 0.94 away, so with radius 5 every edge is hit.
    for (int i = 0; i <= 16; ++i)
        comb.addPoint(Vec2d(0.1f * f32(i), 0.f));
    comb.forceRecomputeData();
    const PhysShapePolyline combShape(&comb);
    const PhysShapeCircle wide(5.f);
    PhysContactsContainer contacts;
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&wide, {0.8f, 0.5f}), solverStill(&combShape, {}), contacts), 1);
    ASSERT_EQ(contacts.size(), 15u);
    // The records kept are the first fifteen in edge order, so it is edge 15 that is dropped. The
    // return value, not the list's size, tells whether something was hit.
    for (u32 i = 0; i < 15; ++i)
        EXPECT_EQ(contacts[i].m_edgeIndex, i);
    // Full before the call: a hit, nothing added.
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&wide, {0.8f, 0.5f}), solverStill(&combShape, {}), contacts), 1);
    // The circle pair has its own routine and must follow the same rule: it answers 1 although
    // there is no room for its record.
    const PhysShapeCircle unit(1.f);
    EXPECT_EQ(PhysCollisionSolver::collide(solverStill(&unit, {0.f, 0.f}), solverStill(&unit, {1.f, 0.f}), contacts),
              1);
    EXPECT_EQ(contacts.size(), 15u);
}

// The area a moving edge swept, cut into triangles according to how the
// old and the new edge cross.
TEST_F(PhysCollisionSolverTest, MovingPolylineSweptTriangles) {
    // A row gives the edge before and after its move and the circle's path. For the turn about the
    // middle, the edges cross at (2, 0) and leave two triangles, one towards each end; for a turn
    // about an end point, the shared point leaves a single one.
    const struct {
        const char* name;
        std::vector<Vec2d> from;
        std::vector<Vec2d> to;
        Vec2d circleStart;
        Vec2d circleEnd;
        f32 radius;
        bool hit;
        // Takes three values on a swept edge and is no exact time of impact: 0 when the circle
        // starts in the area, 1 when only its end is in it, 0.5 when it passes through. The path
        // from y = -3 to 5 across the area 0 to 2 gives 0.5.
        f32 t;
        // Lies on the edge's new position, not the old one. The circle at (3, 0.5) projects on the
        // new line y = x - 2 at (2.75, 0.75).
        Vec2d point;
    } cases[] = {
        {"lifted, circle inside",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{0.f, 2.f}, {4.f, 2.f}},
         {2.f, 1.f},
         {2.f, 1.f},
         0.5f,
         true,
         0.f,
         {2.f, 2.f}},
        {"lifted, passed through",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{0.f, 2.f}, {4.f, 2.f}},
         {2.f, -3.f},
         {2.f, 5.f},
         0.5f,
         true,
         0.5f,
         {2.f, 2.f}},
        {"lifted, reached at the end",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{0.f, 2.f}, {4.f, 2.f}},
         {2.f, -3.f},
         {2.f, 0.5f},
         0.2f,
         true,
         1.f,
         {2.f, 2.f}},
        {"lifted, beside",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{0.f, 2.f}, {4.f, 2.f}},
         {6.f, 1.f},
         {6.f, 1.f},
         0.5f,
         false,
         0.f,
         {}},
        {"turned about its middle, second triangle",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{0.f, -2.f}, {4.f, 2.f}},
         {3.f, 0.5f},
         {3.f, 0.5f},
         0.2f,
         true,
         0.f,
         {2.75f, 0.75f}},
        {"turned about its middle, first triangle",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{0.f, -2.f}, {4.f, 2.f}},
         {1.f, -0.5f},
         {1.f, -0.5f},
         0.2f,
         true,
         0.f,
         {1.25f, -0.75f}},
        {"turned about its start",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{0.f, 0.f}, {0.f, 4.f}},
         {1.f, 1.f},
         {1.f, 1.f},
         0.1f,
         true,
         0.f,
         {0.f, 1.f}},
        {"turned about its end",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{4.f, 4.f}, {4.f, 0.f}},
         {3.f, 1.f},
         {3.f, 1.f},
         0.1f,
         true,
         0.f,
         {4.f, 1.f}},
        {"turned about its end, outside",
         {{0.f, 0.f}, {4.f, 0.f}},
         {{4.f, 4.f}, {4.f, 0.f}},
         {1.f, 3.f},
         {1.f, 3.f},
         0.1f,
         false,
         0.f,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PolyLine line;
        for (const Vec2d& p : c.from)
            line.addPoint(p);
        line.forceRecomputeData();
        // The shape must be built while the line still holds the old points, since the swept area
        // runs from those to the new ones. Built after the loop below, it would have no move to
        // sweep.
        PhysShapeMovingPolyline shape(&line);
        for (u32 i = 0; i < c.to.size(); ++i)
            line.setPosAt(c.to[i], i);
        line.forceRecomputeData();
        // Comes after the points are set and recomputed, so that the shape compares the finished
        // new line with the old one; hasMoved then selects the swept test.
        shape.updateMoved();
        ASSERT_EQ(shape.hasMoved(), 1);

        const PhysShapeCircle circle(c.radius);
        PhysContactsContainer contacts;
        const i32 hit = PhysCollisionSolver::collide(solverSweep(&circle, c.circleStart, c.circleEnd),
                                                     solverStill(&shape, {}), contacts);
        EXPECT_EQ(hit != 0, c.hit);
        ASSERT_EQ(contacts.size(), c.hit ? 1u : 0u);
        if (!c.hit)
            continue;
        // Exact equality is possible because 0, 0.5 and 1 are fixed results here, not quotients
        // that carry rounding.
        EXPECT_EQ(contacts[0].m_t, c.t);
        expectNear(contacts[0].m_contactPoint, c.point);
        EXPECT_EQ(contacts[0].m_edgeIndex, 0u);
        const Vec2d centre = contacts[0].m_testPos;
        // The expected normal is derived from the reported position, so it checks that the record
        // agrees with itself: the unit vector from the circle's centre to the contact point.
        expectNear(contacts[0].m_normal, (c.point - centre).normalized());
    }

    // Not moved since the sync: exactly the plain polyline test (with its
    // margin).
    PolyLine still;
    solverFill(still, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f)});
    const PhysShapeMovingPolyline stillShape(&still);
    const PhysShapePolyline plainShape(&still);
    const PhysShapeCircle circle(1.f);
    PhysContactsContainer moving, plain;
    const PhysSweepInfo a = solverSweep(&circle, {2.f, 3.f}, {2.f, -3.f});
    EXPECT_EQ(PhysCollisionSolver::collide(a, solverStill(&stillShape, {}), moving), 1);
    EXPECT_EQ(PhysCollisionSolver::collide(a, solverStill(&plainShape, {}), plain), 1);
    ASSERT_EQ(moving.size(), plain.size());
    // Compared exactly rather than within a tolerance: an unmoved line must give the very numbers
    // of the plain test, its margin included.
    EXPECT_EQ(moving[0].m_t, plain[0].m_t);
    EXPECT_EQ(moving[0].m_testPos, plain[0].m_testPos);
}

TEST_F(PhysCollisionSolverTest, RayCasts) {
    const PhysShapeCircle unit(1.f);
    const PhysShapeBox box(Vec2d(1.f, 1.f));
    // Half extents 2 by 1. Turned a quarter at (10, 0) it covers x from 9 to 11, so the ray from 8
    // to 12 enters at 1/4 and leaves at 3/4; unturned it would cover the whole ray.
    const PhysShapeBox tall(Vec2d(2.f, 1.f));
    PolyLine vee;
    // A V whose sides cross y = 0 at x = 1 and x = 3. A ray from x = -1 to 5 meets them after 2/6
    // and 4/6 of its length.
    solverFill(vee, {Vec2d(0.f, 1.f), Vec2d(2.f, -1.f), Vec2d(4.f, 1.f)});
    const PhysShapePolyline veeShape(&vee);
    PolyLine empty;
    const PhysShapePolyline emptyShape(&empty);
    const PhysShapeBox noVertices;

    const struct {
        const char* name;
        const PhysShape* shape;
        Vec2d pos;
        f32 angle;
        Vec2d p0, p1;
        bool hit;
        // Fractions from p0 to p1, limited to the ray: a start inside gives entry 0, an end inside
        // gives exit 1. A tangent has both equal, and a ray of no length misses even inside the
        // circle.
        f32 entry, exit;
        // Follow the ray's direction, not the order of the edges, so casting backwards through the
        // V swaps 0 and 1. Circles and boxes report PhysNoEdge.
        u32 entryEdge, exitEdge;
    } cases[] = {
        {"circle crossed", &unit, {}, 0.f, {-2.f, 0.f}, {2.f, 0.f}, true, 0.25f, 0.75f, PhysNoEdge, PhysNoEdge},
        {"circle, starting inside", &unit, {}, 0.f, {0.f, 0.f}, {2.f, 0.f}, true, 0.f, 0.5f, PhysNoEdge, PhysNoEdge},
        {"circle, ending inside", &unit, {}, 0.f, {-2.f, 0.f}, {0.f, 0.f}, true, 0.5f, 1.f, PhysNoEdge, PhysNoEdge},
        {"circle tangent", &unit, {}, 0.f, {-2.f, 1.f}, {2.f, 1.f}, true, 0.5f, 0.5f, PhysNoEdge, PhysNoEdge},
        {"circle behind", &unit, {}, 0.f, {2.f, 0.f}, {4.f, 0.f}, false, 0.f, 0.f, 0, 0},
        {"circle, ray of no length", &unit, {}, 0.f, {0.f, 0.f}, {0.f, 0.f}, false, 0.f, 0.f, 0, 0},
        {"circle placed", &unit, {10.f, 0.f}, 0.f, {8.f, 0.f}, {12.f, 0.f}, true, 0.25f, 0.75f, PhysNoEdge, PhysNoEdge},
        {"box crossed", &box, {}, 0.f, {-2.f, 0.f}, {2.f, 0.f}, true, 0.25f, 0.75f, PhysNoEdge, PhysNoEdge},
        {"box, starting inside", &box, {}, 0.f, {0.f, 0.f}, {2.f, 0.f}, true, 0.f, 0.5f, PhysNoEdge, PhysNoEdge},
        {"box, ending inside", &box, {}, 0.f, {-2.f, 0.f}, {0.f, 0.f}, true, 0.5f, 1.f, PhysNoEdge, PhysNoEdge},
        {"box turned and placed",
         &tall,
         {10.f, 0.f},
         MTH_PI * 0.5f,
         {8.f, 0.f},
         {12.f, 0.f},
         true,
         0.25f,
         0.75f,
         PhysNoEdge,
         PhysNoEdge},
        {"box missed", &box, {}, 0.f, {-2.f, 3.f}, {2.f, 3.f}, false, 0.f, 0.f, 0, 0},
        {"polygon without vertices", &noVertices, {}, 0.f, {-2.f, 0.f}, {2.f, 0.f}, false, 0.f, 0.f, 0, 0},
        {"polyline crossed twice", &veeShape, {}, 0.f, {-1.f, 0.f}, {5.f, 0.f}, true, 1.f / 3.f, 2.f / 3.f, 0, 1},
        {"polyline crossed twice, backwards",
         &veeShape,
         {},
         0.f,
         {5.f, 0.f},
         {-1.f, 0.f},
         true,
         1.f / 3.f,
         2.f / 3.f,
         1,
         0},
        {"empty polyline", &emptyShape, {}, 0.f, {-1.f, 0.f}, {5.f, 0.f}, false, 0.f, 0.f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysRayCastContactsContainer rays;
        const i32 hit = PhysCollisionSolver::rayCast(c.p0, c.p1, c.shape, c.pos, c.angle, rays);
        EXPECT_EQ(hit != 0, c.hit);
        // One record per shape, holding both entry and exit: the V is crossed twice and still
        // gives a single record.
        ASSERT_EQ(rays.size(), c.hit ? 1u : 0u);
        if (!c.hit)
            continue;
        EXPECT_NEAR(rays[0].m_entryT, c.entry, 1e-5f);
        EXPECT_NEAR(rays[0].m_exitT, c.exit, 1e-5f);
        EXPECT_EQ(rays[0].m_entryEdge, c.entryEdge);
        EXPECT_EQ(rays[0].m_exitEdge, c.exitEdge);
    }
}

TEST_F(PhysCollisionSolverTest, CollidableListsSortAndSetReferences) {
    PolyLine left, right;
    solverFill(left, {Vec2d(0.f, 0.f), Vec2d(0.f, 4.f)});
    solverFill(right, {Vec2d(2.f, 0.f), Vec2d(2.f, 4.f)});
    const PhysShapePolyline leftShape(&left), rightShape(&right);
    PhysPhantom a, b;
    // One record initialises both phantoms. Shape and owner are replaced before the second init
    // while the group carries over, and the checks below show that the first phantom keeps its own
    // owner.
    PhysPhantomInitCommonInfo info;
    info.m_shape = &leftShape;
    info.m_owner = left.getRef();
    info.m_group = CollisionGroup_Environment;
    a.init(info);
    info.m_shape = &rightShape;
    info.m_owner = right.getRef();
    b.init(info);
    PhysCollidableCandidates candidates;
    // The list holds plain pointers, so both phantoms must outlive it.
    candidates.push_back(&a);
    candidates.push_back(&b);

    // A still circle touching both: equal times keep the candidates' order.
    const PhysShapeCircle unit(1.f);
    PhysContactsContainer contacts;
    EXPECT_TRUE(
        PhysCollisionSolver::checkCollideables(Vec2d(1.f, 2.f), Vec2d(1.f, 2.f), 0.f, &unit, candidates, contacts));
    ASSERT_EQ(contacts.size(), 2u);
    // The list functions fill in the collidable and the owner, which a direct call of collide
    // leaves unset.
    EXPECT_EQ(contacts[0].m_collidable, a.getRef());
    EXPECT_EQ(contacts[0].m_owner, left.getRef());
    EXPECT_EQ(contacts[1].m_collidable, b.getRef());
    EXPECT_EQ(contacts[1].m_owner, right.getRef());

    // Moving left: the right wall (second candidate) is met first, so the
    // sort puts its record first.
    const PhysShapeCircle small(0.5f);
    contacts.clear();
    // The circle travels 4.5 to the left. It reaches the wall at x = 2 with its centre near 2.5,
    // at about 0.56, and the wall at x = 0 only at the end of the move, near 1.
    EXPECT_TRUE(
        PhysCollisionSolver::checkCollideables(Vec2d(5.f, 2.f), Vec2d(0.5f, 2.f), 0.f, &small, candidates, contacts));
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].m_collidable, b.getRef());
    EXPECT_EQ(contacts[1].m_collidable, a.getRef());
    EXPECT_LE(contacts[0].m_t, contacts[1].m_t);

    contacts.clear();
    EXPECT_FALSE(
        PhysCollisionSolver::checkCollideables(Vec2d(10.f, 2.f), Vec2d(12.f, 2.f), 0.f, &small, candidates, contacts));

    PhysRayCastContactsContainer rays;
    // From x = -1 to 3 the ray is 4 long, so the walls lie at 1/4 and 3/4 of it.
    EXPECT_TRUE(PhysCollisionSolver::rayCastCollideables(Vec2d(-1.f, 1.f), Vec2d(3.f, 1.f), candidates, rays));
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_EQ(rays[0].m_collidable, a.getRef());
    EXPECT_EQ(rays[1].m_owner, right.getRef());
    EXPECT_NEAR(rays[1].m_entryT, 0.75f, 1e-6f);
}

// End to end: a polyline record of a step, as cooked data holds it, read,
// loaded and swept by a circle.
TEST_F(PhysCollisionSolverTest, CircleSweptOverAStepRecord) {
    testsupport::Bytes record;
    testsupport::putBE32(record, 0x00000001u); // object id
    testsupport::putBE32(record, 0x00000002u);
    testsupport::putBE32(record, 4); // points, from the upper ground down
    // Edges are numbered in this order: 0 is the upper ground from (8, 2) to (4, 2), 1 the riser
    // at x = 4, 2 the lower ground. The edge indices checked at the end depend on it.
    const f32 points[4][2] = {{8.f, 2.f}, {4.f, 2.f}, {4.f, 0.f}, {0.f, 0.f}};
    for (const auto& p : points) {
        for (f32 f : {p[0], p[1]}) {
            u32 v;
            // Copies the float's bit pattern into an integer, so that putBE32 can write its bytes
            // in the record's order.
            std::memcpy(&v, &f, 4);
            testsupport::putBE32(record, v);
        }
        testsupport::putBE32(record, 0);          // hole mode
        testsupport::putBE32(record, 0x3F800000); // scale 1
        testsupport::putBE32(record, 0);          // texture switch
    }
    PolyLine step;
    const auto r = testsupport::readRecord(step, record);
    ASSERT_FALSE(r.failed);
    // The reader must use up the record exactly: three header words and five for each of the four
    // points, 92 bytes. A field too many or too few per point would show here or in the failed
    // flag.
    ASSERT_EQ(r.left, 0u);
    // Takes the place of forceRecomputeData for a line that was read rather than filled by hand,
    // and must run before a shape uses it.
    step.onLoaded();
    ASSERT_EQ(step.getPosCount(), 4u);

    PhysShapePolyline shape(&step);
    PhysBody body;
    PhysBodyInitCommonInfo info;
    info.m_pos = step.getPos();
    info.m_owner = step.getRef();
    info.m_group = CollisionGroup_Environment;
    info.m_userValue = 1.f;
    info.m_userFlags = 4;
    body.init(&shape, info);
    PhysCollidableCandidates candidates;
    candidates.push_back(&body);

    const PhysShapeCircle unit(1.f);
    PhysContactsContainer contacts;
    ASSERT_TRUE(
        PhysCollisionSolver::checkCollideables(Vec2d(1.f, 1.f), Vec2d(7.f, 1.f), 0.f, &unit, candidates, contacts));
    // The sweep does not end at the first obstacle: each edge met along the whole move leaves its
    // own record, even those behind the riser that would stop the circle.
    ASSERT_EQ(contacts.size(), 3u);
    // Sorted by time: the ground it stands on, the riser, the corner of the
    // upper ground.
    EXPECT_EQ(contacts[0].m_edgeIndex, 2u);
    // The circle starts exactly one radius above the lower ground, so that contact is there before
    // it moves.
    EXPECT_EQ(contacts[0].m_t, 0.f);
    expectNear(contacts[0].m_contactPoint, Vec2d(1.f, 0.f));
    EXPECT_EQ(contacts[1].m_edgeIndex, 1u);
    // The riser stops the centre at 4 - 1.00001 = 2.99999, which is 1.99999 along a move of 6.
    EXPECT_NEAR(contacts[1].m_t, 1.99999f / 6.f, 1e-5f);
    expectNear(contacts[1].m_contactPoint, Vec2d(4.f, 1.f));
    expectNear(contacts[1].m_normal, Vec2d(1.f, 0.f));
    EXPECT_EQ(contacts[2].m_edgeIndex, 0u);
    expectNear(contacts[2].m_contactPoint, Vec2d(4.f, 2.f));
    // The path at y = 1 just grazes the corner (4, 2), one radius above it, when the centre is
    // near x = 4, about half way. The riser is met a third of the way along, so it must sort
    // before the corner.
    EXPECT_GT(contacts[2].m_t, contacts[1].m_t);
    for (const SCollidableContact& c : contacts) {
        EXPECT_EQ(c.m_collidable, body.getRef());
        EXPECT_EQ(c.m_owner, step.getRef());
        EXPECT_TRUE(c.m_collidable.isValid());
    }
}

} // namespace
