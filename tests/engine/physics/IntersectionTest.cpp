#include "engine/physics/Intersection.h"

#include <gtest/gtest.h>

namespace {

using namespace ZOK;
using namespace ZOK::IntersectionMath;

TEST(Intersection, LineWithRectangleTreatsEqualXAsVertical) {
    // Strip 0 <= x <= 3; the triangle test passes (h, -h) with h = 1: an
    // edge passes when its clipped y-range runs from -1 or below to 1 or
    // above.
    const struct {
        const char* name;
        Vec2d p;
        Vec2d q;
        i32 hit;
    } cases[] = {
        {"vertical across", {1.f, -2.f}, {1.f, 2.f}, 1},
        {"vertical reversed", {1.f, 2.f}, {1.f, -2.f}, 1},
        {"vertical on the strip's edge", {3.f, -2.f}, {3.f, 2.f}, 1},
        {"vertical beside the strip", {4.f, -2.f}, {4.f, 2.f}, 0},
        {"vertical too short", {1.f, -0.5f}, {1.f, 0.5f}, 0},
        {"vertical point", {1.f, 0.f}, {1.f, 0.f}, 0},
        {"rising diagonal", {-1.f, -3.f}, {4.f, 3.f}, 1},
        {"falling diagonal", {-1.f, 3.f}, {4.f, -3.f}, 1},
        {"diagonal above", {0.f, 2.f}, {3.f, 5.f}, 0},
        {"horizontal", {-1.f, 0.f}, {4.f, 0.f}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(intersectLineWithRectangle(c.p, c.q, 0.f, 3.f, 1.f, -1.f), c.hit) << c.name;
}

TEST(Intersection, TriangleTests) {
    // A triangle that meets the rectangle 0..4 x -1..1 only through its
    // vertical edge.
    EXPECT_EQ(intersectTriangleWithRectangle(Vec2d(1.f, -3.f), Vec2d(1.f, 3.f), Vec2d(-5.f, 0.f), 4.f, 1.f), 1);
    const struct {
        const char* name;
        Vec2d a, b, c;
        i32 hit;
    } rects[] = {
        {"all left", {-3.f, 0.f}, {-1.f, 1.f}, {-2.f, -1.f}, 0},
        {"all above", {0.f, 2.f}, {1.f, 3.f}, {2.f, 2.f}, 0},
        {"vertex inside", {2.f, 0.f}, {6.f, 5.f}, {6.f, -5.f}, 1},
        {"beside, no crossing", {5.f, -3.f}, {5.f, 3.f}, {8.f, 0.f}, 0},
    };
    for (const auto& c : rects)
        EXPECT_EQ(intersectTriangleWithRectangle(c.a, c.b, c.c, 4.f, 1.f), c.hit) << c.name;

    // Clockwise triangle (0,0), (0,4), (4,0).
    const Vec2d a(0.f, 0.f), b(0.f, 4.f), c(4.f, 0.f);
    EXPECT_EQ(intersectTriangleWithCircle(a, b, c, Vec2d(1.f, 1.f), 0.1f), 1);   // inside
    EXPECT_EQ(intersectTriangleWithCircle(a, b, c, Vec2d(-0.5f, 2.f), 0.5f), 1); // touches a-b
    EXPECT_EQ(intersectTriangleWithCircle(a, b, c, Vec2d(3.f, 3.f), 0.5f), 0);
    // A zero-length edge projects at its start.
    EXPECT_EQ(intersectTriangleWithCircle(a, a, c, Vec2d(0.f, -0.5f), 0.5f), 1);

    f32 t = -1.f;
    EXPECT_EQ(intersectCapsuleWithTriangle(a, b, c, Vec2d(1.f, 1.f), Vec2d(10.f, 10.f), 0.1f, t), 1);
    EXPECT_EQ(t, 0.f);
    EXPECT_EQ(intersectCapsuleWithTriangle(a, b, c, Vec2d(10.f, 10.f), Vec2d(1.f, 1.f), 0.1f, t), 1);
    EXPECT_EQ(t, 1.f);
    EXPECT_EQ(intersectCapsuleWithTriangle(a, b, c, Vec2d(1.f, -5.f), Vec2d(1.f, 10.f), 0.1f, t), 1);
    EXPECT_EQ(t, 0.5f);
    t = -1.f;
    EXPECT_EQ(intersectCapsuleWithTriangle(a, b, c, Vec2d(6.f, -5.f), Vec2d(6.f, 10.f), 0.1f, t), 0);
    EXPECT_EQ(t, -1.f);
}

TEST(Intersection, CircleAgainstSegment) {
    Vec2d closest, dir;
    // Resting exactly on the segment, from either side.
    EXPECT_EQ(intersectCircleWithSegment(Vec2d(3.f, 1.f), 1.f, Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), 10.f, closest, dir),
              1);
    EXPECT_EQ(closest, Vec2d(3.f, 0.f));
    EXPECT_EQ(dir, Vec2d(0.f, -1.f));
    EXPECT_EQ(intersectCircleWithSegment(Vec2d(3.f, -1.f), 1.f, Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), 10.f, closest, dir),
              1);
    EXPECT_EQ(dir, Vec2d(0.f, 1.f));
    // Beyond an end the end point is the closest.
    EXPECT_EQ(intersectCircleWithSegment(Vec2d(10.5f, 0.5f), 1.f, Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), 10.f, closest, dir),
              1);
    EXPECT_EQ(closest, Vec2d(10.f, 0.f));
    EXPECT_EQ(intersectCircleWithSegment(Vec2d(3.f, 1.1f), 1.f, Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), 10.f, closest, dir),
              0);
    // A centre on the segment: no direction.
    EXPECT_EQ(intersectCircleWithSegment(Vec2d(3.f, 0.f), 1.f, Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), 10.f, closest, dir),
              1);
    EXPECT_EQ(dir, Vec2d());

    // A move of no length touches only what it overlaps at once, with no
    // division by its length.
    f32 t = -1.f;
    Vec2d centre, point, normal;
    EXPECT_EQ(intersectMovingCircleWithSegment(Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(1.f, 0.f), 10.f,
                                               Vec2d(3.f, 2.f), Vec2d(3.f, 2.f), Vec2d(), 0.f, 1.f, t, centre, point,
                                               normal),
              0);
    EXPECT_EQ(t, -1.f);
}

} // namespace
