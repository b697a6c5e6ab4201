/*
 * Checks the geometry functions against hand-worked cases: segment and line crossings, squared
 * distance between segments, signed distance from a point to a segment, and a plane cut by a line
 * in space. Most tests are tables: a row holds inputs and expected results, one loop feeds it to
 * the function, and a failing check prints the row's name or point. Crossing functions return a
 * bool and write through output arguments, so those outputs start from marker values such as -99,
 * and a miss must leave the markers in place.
 */
#include "core/math/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ZOK;

namespace {

struct SegCase {
    const char* name;
    Vec2d a0, a1, b0, b1;
    bool hit;
    Vec2d point;
    // Fraction of the way from a0 to a1, not along b. In the T case (2, 2) is halfway along a, so
    // t is 0.5 although the point is the very start of b.
    f32 t;
};

// Segments include their ends, so touching at an end is a hit with t exactly at 0 or 1. Parallel
// input is a miss even when the segments overlap, and so is a zero-length a that lies on b.
TEST(Geometry, SegmentSegmentTable) {
    const SegCase cases[] = {
        {"crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}, 0.5f},
        {"touching at a0", {0, 0}, {2, 0}, {0, -1}, {0, 1}, true, {0, 0}, 0.f},
        {"touching at a1", {0, 0}, {2, 0}, {2, 0}, {2, 5}, true, {2, 0}, 1.f},
        {"T at b end", {0, 0}, {4, 4}, {2, 2}, {3, 0}, true, {2, 2}, 0.5f},
        {"lines cross outside a", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}, 0.f},
        {"lines cross outside b", {0, 0}, {4, 0}, {2, 1}, {2, 3}, false, {}, 0.f},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}, 0.f},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}, 0.f},
        {"degenerate a", {1, 0}, {1, 0}, {1, -1}, {1, 1}, false, {}, 0.f},
    };
    for (const SegCase& c : cases) {
        Vec2d out(-99.f, -99.f);
        f32 t = -99.f;
        EXPECT_EQ(Segment_Segment(c.a0, c.a1, c.b0, c.b1, out, &t), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(out.x, c.point.x, 1e-6f) << c.name;
            EXPECT_NEAR(out.y, c.point.y, 1e-6f) << c.name;
            EXPECT_NEAR(t, c.t, 1e-6f) << c.name;
        } else {
            EXPECT_EQ(out, Vec2d(-99.f, -99.f)) << c.name;
            EXPECT_EQ(t, -99.f) << c.name;
        }
    }
    // The parameter pointer is optional.
    Vec2d out;
    EXPECT_TRUE(Segment_Segment({0, 0}, {2, 0}, {1, -1}, {1, 1}, out, nullptr));
}

// Runs three functions over the same rows and expects them to agree. Lines have no ends, so t may
// leave the range 0 to 1: in the second row a is x = y and b is x + y = 3, which meet at (1.5,
// 1.5), giving t = 1.5.
TEST(Geometry, LinesTable) {
    struct Case {
        const char* name;
        Vec2d a0, a1, b0, b1;
        bool hit;
        Vec2d point;
        f32 t;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}, 0.5f},
        {"beyond both ends", {0, 0}, {1, 1}, {3, 0}, {4, -1}, true, {1.5f, 1.5f}, 1.5f},
        {"behind a0", {0, 0}, {1, 0}, {-2, 1}, {-2, 2}, true, {-2, 0}, -2.f},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {}, 0.f},
        {"same line", {0, 0}, {1, 0}, {5, 0}, {6, 0}, false, {}, 0.f},
    };
    for (const Case& c : cases) {
        Vec2d out(-99.f, -99.f);
        f32 t = -99.f;
        EXPECT_EQ(intersectionLineLine(c.a0, c.a1, c.b0, c.b1, out), c.hit) << c.name;
        EXPECT_EQ(intersectionLineLineCoeff(c.a0, c.a1, c.b0, c.b1, t), c.hit) << c.name;
        Vec2d out2(-99.f, -99.f);
        // Line_Line takes a point and a direction for each line instead of two points, hence the
        // subtractions.
        EXPECT_EQ(Line_Line(c.a0, c.a1 - c.a0, c.b0, c.b1 - c.b0, out2), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(out.x, c.point.x, 1e-6f) << c.name;
            EXPECT_NEAR(out.y, c.point.y, 1e-6f) << c.name;
            EXPECT_NEAR(t, c.t, 1e-6f) << c.name;
            EXPECT_NEAR(out2.x, c.point.x, 1e-6f) << c.name;
            EXPECT_NEAR(out2.y, c.point.y, 1e-6f) << c.name;
        } else {
            EXPECT_EQ(out, Vec2d(-99.f, -99.f)) << c.name;
            EXPECT_EQ(out2, Vec2d(-99.f, -99.f)) << c.name;
            EXPECT_EQ(t, -99.f) << c.name;
        }
    }
}

TEST(Geometry, SegmentDistanceTable) {
    struct Case {
        const char* name;
        Vec2d p1, q1, p2, q2;
        // The square of the distance, as the function returns it: (0, 0) to (3, 4) gives 9 + 16 =
        // 25, not 5.
        f32 dist2;
        Vec2d c1, c2;
    };
    const Case cases[] = {
        {"two points", {0, 0}, {0, 0}, {3, 4}, {3, 4}, 25.f, {0, 0}, {3, 4}},
        {"point to segment", {1, 1}, {1, 1}, {0, 0}, {2, 0}, 1.f, {1, 1}, {1, 0}},
        {"segment to point", {0, 0}, {2, 0}, {3, 1}, {3, 1}, 2.f, {2, 0}, {3, 1}},
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0.f, {1, 1}, {1, 1}},
        {"parallel overlap", {0, 0}, {2, 0}, {1, 1}, {3, 1}, 1.f, {0, 0}, {1, 1}},
        {"parallel apart", {0, 0}, {1, 0}, {3, 2}, {4, 2}, 8.f, {1, 0}, {3, 2}},
        {"end to end", {0, 0}, {1, 0}, {2, 1}, {2, 3}, 2.f, {1, 0}, {2, 1}},
        {"end to middle", {0, 0}, {0, 2}, {1, 1}, {3, 1}, 1.f, {0, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        Vec2d c1, c2;
        const f32 d = Segment_Segment_Dist(c.p1, c.q1, c.p2, c.q2, &c1, &c2);
        EXPECT_NEAR(d, c.dist2, 1e-5f) << c.name;
        // Ties the two returned points to the returned number, whichever pair was chosen.
        EXPECT_NEAR((c1 - c2).sqrnorm(), d, 1e-5f) << c.name;
        // Both segments cover x from 1 to 2 here, so many pairs lie at distance 1 and the closest
        // pair is not unique. The points listed in that row are therefore not compared.
        if (std::string(c.name) != "parallel overlap") {
            EXPECT_NEAR(c1.x, c.c1.x, 1e-5f) << c.name;
            EXPECT_NEAR(c1.y, c.c1.y, 1e-5f) << c.name;
            EXPECT_NEAR(c2.x, c.c2.x, 1e-5f) << c.name;
            EXPECT_NEAR(c2.y, c.c2.y, 1e-5f) << c.name;
        }
        // The closest points are optional.
        EXPECT_EQ(Segment_Segment_Dist(c.p1, c.q1, c.p2, c.q2), d) << c.name;
    }
}

// The sign tells the side only where the point projects inside the segment. Otherwise the result
// is the plain distance to the nearer end: (3, 1) and (0, 3) lie left of a -> b, yet both come out
// positive.
TEST(Geometry, PointSignedDistance) {
    const Vec2d a(0, 0), b(2, 0);
    struct Case {
        Vec2d p;
        f32 d;
    };
    const Case cases[] = {
        {{1, -1}, 1.f},         // right of a -> b
        {{1, 1}, -1.f},         // left
        {{3, 1}, 1.41421356f},  // beyond b: distance to b, positive
        {{-1, 1}, 1.41421356f}, // before a
        {{0, 3}, 3.f},          // exactly at a's end: distance to a
        {{1, 0}, 0.f},          // on the segment
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PointSignedDistToSegment(c.p, a, b), c.d, 1e-5f) << c.p.x << "," << c.p.y;
    // A degenerate segment measures to its point.
    EXPECT_NEAR(PointSignedDistToSegment({3, 4}, {0, 0}, {0, 0}), 5.f, 1e-5f);
    EXPECT_EQ(PointSignedDistToSegment({0, 0}, {0, 0}, {0, 0}), 0.f);
}

TEST(Geometry, PlaneLine) {
    const Plane ground(Vec3d(0, 1, 0), 2.f); // y = 2
    Vec3d hit(-9, -9, -9);
    f32 t = -9.f;
    // The arguments are an origin and a direction that need not have unit length; t counts in
    // multiples of it. From y = 0 with a step of 4, the plane y = 2 is reached at t = 0.5.
    EXPECT_TRUE(ground.testLineIntersection({1, 0, 5}, {0, 4, 0}, hit, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(hit, Vec3d(1, 2, 5));
    // Behind the origin is still a crossing of the line.
    EXPECT_TRUE(ground.testLineIntersection({0, 6, 0}, {0, 2, 1}, hit, t));
    EXPECT_FLOAT_EQ(t, -2.f);
    EXPECT_EQ(hit, Vec3d(0, 2, -2));
    // Parallel: false, outputs untouched.
    hit = Vec3d(-9, -9, -9);
    // The crossings above wrote to both outputs, so the markers must be set again before testing a
    // miss.
    t = -9.f;
    EXPECT_FALSE(ground.testLineIntersection({0, 0, 0}, {1, 0, 1}, hit, t));
    EXPECT_EQ(hit, Vec3d(-9, -9, -9));
    EXPECT_EQ(t, -9.f);
}

} // namespace
