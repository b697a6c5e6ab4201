/*
 * Checks how a spline stores timed points and what it returns when sampled in its different
 * interpolation modes. Points go in with rising times; the lookup tests pin the pair of indices
 * around a time, and the sampling tests pin the blended position. Sampling reports success through
 * its return value, but the output argument may be written even when the call fails. Several tests
 * share one set of four points, so the expected numbers can be worked out by hand.
 */
#include "core/math/Spline.h"

#include <gtest/gtest.h>

using namespace ZOK;

namespace {

void expectNear(const Vec3d& a, const Vec3d& b, f32 tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Points at times 0, 2, 5, 9 with one mode.
Spline fourPoints(Spline::Interpolation mode) {
    Spline s;
    s.AddSplinePoint(Vec3d(0, 0, 0), mode, 0.f);
    s.AddSplinePoint(Vec3d(2, 4, 0), mode, 2.f);
    s.AddSplinePoint(Vec3d(5, 4, 1), mode, 5.f);
    s.AddSplinePoint(Vec3d(9, 0, 2), mode, 9.f);
    return s;
}

TEST(Spline, NewPointsTakeIdsAndDefaults) {
    Spline s;
    // An empty spline gives 0 as its inverse count instead of dividing by zero.
    EXPECT_EQ(s.getInvNumPoints(), 0.f);
    s.AddSplinePoint(Vec3d(1, 2, 3), Spline::interp_spline, 0.5f);
    s.AddSplinePoint(Vec3d(4, 5, 6), Spline::interp_constant, 1.5f);
    ASSERT_EQ(s.GetNumPoints(), 2u);
    EXPECT_EQ(s.getInvNumPoints(), 0.5f);
    const Spline::SplinePoint& p = s.GetNthSplinePoint(1);
    EXPECT_EQ(p.m_point, Vec3d(4, 5, 6));
    EXPECT_EQ(p.m_inTangent, Vec3d::Zero);
    EXPECT_EQ(p.m_inTangentTime, Vec3d::One);
    EXPECT_EQ(p.m_outTangent, Vec3d::Zero);
    EXPECT_EQ(p.m_outTangentTime, Vec3d::One);
    EXPECT_EQ(p.m_time, 1.5f);
    EXPECT_EQ(p.m_interpolation, Spline::interp_constant);
    // Ids start at 0 in a new spline and follow the order of adding.
    EXPECT_EQ(s.GetNthSplinePoint(0).m_id, 0);
    EXPECT_EQ(p.m_id, 1);
    EXPECT_EQ(s.GetNthPoint(0), Vec3d(1, 2, 3));

    s.setSplinePointAt(Vec3d(7, 7, 7), Spline::interp_linear, 3.f, 1);
    EXPECT_EQ(s.GetNthPoint(1), Vec3d(7, 7, 7));
    EXPECT_EQ(s.GetTimeAt(1), 3.f);
    EXPECT_EQ(s.GetInterpolationAt(1), Spline::interp_linear);
    // Overwriting a point replaces its position, mode and time but keeps its id.
    EXPECT_EQ(s.GetNthSplinePoint(1).m_id, 1);
    // Out-of-range indices change nothing.
    s.setSplinePointAt(Vec3d(9, 9, 9), Spline::interp_linear, 3.f, 2);
    s.setSplinePointAt(Vec3d(9, 9, 9), Spline::interp_linear, 3.f, -1);
    EXPECT_EQ(s.GetNumPoints(), 2u);

    // The stored points get new ids that continue after the 0 and 1 already handed out; the
    // overwrites in between used up none.
    s.postLoadForId();
    EXPECT_EQ(s.GetNthSplinePoint(0).m_id, 2);
    EXPECT_EQ(s.GetNthSplinePoint(1).m_id, 3);
}

TEST(Spline, PointsAroundATime) {
    const Spline s = fourPoints(Spline::interp_linear);
    struct Case {
        f32 t;
        i32 i0, i1;
    };
    // Before the first time there is only a first index, and the second is -1. A time equal to a
    // point's belongs to the segment that starts there, and 1.999995 is close enough to 2 to count
    // as equal. From the last point on, both indices name that point.
    const Case cases[] = {
        {-1.f, 0, -1}, {0.f, 0, 1}, {1.f, 0, 1}, {2.f, 1, 2},  {1.999995f, 1, 2},
        {4.9f, 1, 2},  {8.f, 2, 3}, {9.f, 3, 3}, {20.f, 3, 3},
    };
    for (const Case& c : cases) {
        // The starting value -9 is no possible result, so an output left unwritten would fail the
        // checks.
        i32 i0 = -9, i1 = -9;
        s.getPointsAtTime(c.t, i0, i1);
        EXPECT_EQ(i0, c.i0) << c.t;
        EXPECT_EQ(i1, c.i1) << c.t;
    }
    Spline empty;
    i32 i0 = 0, i1 = 0;
    empty.getPointsAtTime(1.f, i0, i1);
    EXPECT_EQ(i0, -1);
    EXPECT_EQ(i1, -1);
}

TEST(Spline, EmptyAndSinglePoint) {
    Spline empty;
    Vec3d out(5, 5, 5);
    EXPECT_FALSE(empty.GetInterpolatedAtTime(0.f, out));
    EXPECT_EQ(out, Vec3d(5, 5, 5));

    Spline one;
    one.AddSplinePoint(Vec3d(1, 2, 3), Spline::interp_spline, 1.f);
    EXPECT_FALSE(one.GetInterpolatedAtTime(0.f, out)); // before the start
    // A time before the first point fails yet still writes that point, unlike the empty spline
    // above, which leaves the output alone.
    EXPECT_EQ(out, Vec3d(1, 2, 3));
    for (f32 t : {1.f, 2.f, 100.f}) {
        out = Vec3d::Zero;
        EXPECT_TRUE(one.GetInterpolatedAtTime(t, out)) << t;
        EXPECT_EQ(out, Vec3d(1, 2, 3)) << t;
    }
}

TEST(Spline, SamplesPerMode) {
    struct Case {
        const char* name;
        Spline::Interpolation mode;
        f32 t;
        Vec3d expected;
    };
    // Linear at 3.5 is halfway from time 2 to 5, so x is (2 + 5) / 2 = 3.5. The Catmull-Rom
    // weights at u = 0.5 are -1, 9, 9, -1 over 16; with P0 and P1 at the origin, x is (9 * 2 - 5)
    // / 16 = 0.8125 and z is -1 / 16 = -0.0625, outside the range of the segment's two ends.
    const Case cases[] = {
        {"linear at a point", Spline::interp_linear, 2.f, {2, 4, 0}},
        {"linear inside", Spline::interp_linear, 3.5f, {3.5f, 4, 0.5f}},
        {"linear at the end", Spline::interp_linear, 9.f, {9, 0, 2}},
        {"linear past the end", Spline::interp_linear, 12.f, {9, 0, 2}},
        {"constant inside", Spline::interp_constant, 4.9f, {2, 4, 0}},
        {"constant at the next", Spline::interp_constant, 5.f, {5, 4, 1}},
        {"catmull at a point", Spline::interp_spline, 5.f, {5, 4, 1}},
        // u = 0.5 on the first segment: P0 = P (clamped), P3 = point 2.
        {"catmull first half", Spline::interp_spline, 1.f, {0.8125f, 2.f, -0.0625f}},
        {"bezier values at a point", Spline::interp_bezier_standard, 2.f, {2, 4, 0}},
        // No tangents: the value Bezier is the straight line, eased by the weights.
        {"bezier values half", Spline::interp_bezier_standard, 3.5f, {3.5f, 4, 0.5f}},
        {"bezier time at a point", Spline::interp_bezier, 5.f, {5, 4, 1}},
    };
    for (const Case& c : cases) {
        const Spline s = fourPoints(c.mode);
        Vec3d out;
        EXPECT_TRUE(s.GetInterpolatedAtTime(c.t, out)) << c.name;
        expectNear(out, c.expected, 1e-4f, c.name);
    }
}

TEST(Spline, UnknownModeReportsFailure) {
    Spline s;
    // The point that starts the segment decides the mode, so the valid mode of the second point
    // does not help. The output must stay untouched.
    s.AddSplinePoint(Vec3d(0, 0, 0), static_cast<Spline::Interpolation>(7), 0.f);
    s.AddSplinePoint(Vec3d(1, 1, 1), Spline::interp_linear, 1.f);
    Vec3d out(3, 3, 3);
    EXPECT_FALSE(s.GetInterpolatedAtTime(0.5f, out));
    EXPECT_EQ(out, Vec3d(3, 3, 3));
}

TEST(Spline, BezierWithThirdTangentsIsStraight) {
    Spline s;
    s.AddSplinePoint(Vec3d(0, 0, 0), Spline::interp_bezier, 0.f);
    s.AddSplinePoint(Vec3d(6, -3, 9), Spline::interp_bezier, 3.f);
    // The third is (2, -1, 3). The out-tangent is added to the first point and the in-tangent is
    // subtracted from the second, which puts the inner control points at (2, -1, 3) and (4, -2,
    // 6). They are evenly spaced, as are the control times 0, 1, 2, 3, so position is linear in
    // time.
    const Vec3d third = Vec3d(6, -3, 9) / 3.f;
    s.GetNthSplinePoint(0).m_outTangent = third;
    s.GetNthSplinePoint(0).m_outTangentTime = Vec3d(1, 1, 1);
    s.GetNthSplinePoint(1).m_inTangent = third;
    s.GetNthSplinePoint(1).m_inTangentTime = Vec3d(1, 1, 1);
    // A step of 0.25 is exact in binary, so the loop does reach the end time 3.
    for (f32 t = 0.f; t <= 3.f; t += 0.25f) {
        Vec3d out;
        EXPECT_TRUE(s.GetInterpolatedAtTime(t, out)) << t;
        // Within the bisection's time tolerance times the speed.
        const Vec3d expected = Vec3d(6, -3, 9) * (t / 3.f);
        // The fastest component, z, covers 9 units in 3 time units, hence the factor 3 on the time
        // tolerance of 0.001.
        expectNear(out, expected, 0.001f * 3.f + 1e-5f, "bezier time");
    }
}

TEST(Spline, BezierTimeTangentsShapeTheCurve) {
    // An out-tangent that rises fast: at mid-time the value is above the line.
    Spline s;
    s.AddSplinePoint(Vec3d(0, 0, 0), Spline::interp_bezier, 0.f);
    s.AddSplinePoint(Vec3d(1, 1, 1), Spline::interp_bezier, 1.f);
    s.GetNthSplinePoint(0).m_outTangent = Vec3d(1, 1, 1);
    s.GetNthSplinePoint(0).m_outTangentTime = Vec3d(0.1f, 0.1f, 0.1f);
    s.GetNthSplinePoint(1).m_inTangentTime = Vec3d(0.1f, 0.1f, 0.1f);
    Vec3d out;
    // The control times 0, 0.1, 0.9, 1 are symmetric, so time 0.5 falls at u = 0.5. The control
    // values are 0, 1, 1, 1, which gives 1 - 0.5^3 = 0.875, well above the 0.5 of a straight line.
    EXPECT_TRUE(s.GetInterpolatedAtTime(0.5f, out));
    EXPECT_GT(out.x, 0.6f);
    EXPECT_EQ(out.x, out.y);
}

TEST(Spline, ExtractKeepsARangeShiftedInTime) {
    Spline s = fourPoints(Spline::interp_linear);
    // An empty range, a reversed one and one that ends past the last point are refused, and the
    // spline keeps its four points.
    EXPECT_FALSE(s.ExtractSplinePoint(2, 2, 0.f));
    EXPECT_FALSE(s.ExtractSplinePoint(3, 2, 0.f));
    EXPECT_FALSE(s.ExtractSplinePoint(1, 5, 0.f));
    EXPECT_EQ(s.GetNumPoints(), 4u);

    // The end index is exclusive: points 1 and 2 stay, and their times 2 and 5 move by -2 to 0 and
    // 3. They keep their old ids, so an id no longer equals the index.
    EXPECT_TRUE(s.ExtractSplinePoint(1, 3, -2.f));
    ASSERT_EQ(s.GetNumPoints(), 2u);
    EXPECT_EQ(s.GetTimeAt(0), 0.f);
    EXPECT_EQ(s.GetTimeAt(1), 3.f);
    EXPECT_EQ(s.GetNthPoint(0), Vec3d(2, 4, 0));
    EXPECT_EQ(s.GetNthSplinePoint(0).m_id, 1);
    EXPECT_EQ(s.GetNthSplinePoint(1).m_id, 2);
    EXPECT_EQ(s.getInvNumPoints(), 0.5f);
}

TEST(Spline, CopiesAreIndependent) {
    Spline a = fourPoints(Spline::interp_linear);
    Spline b = a;
    // Writing to the copy must not reach the points of the source.
    b.setSplinePointAt(Vec3d(1, 1, 1), Spline::interp_linear, 0.f, 0);
    EXPECT_EQ(a.GetNthPoint(0), Vec3d(0, 0, 0));
    EXPECT_EQ(b.GetNthPoint(0), Vec3d(1, 1, 1));
}

} // namespace
