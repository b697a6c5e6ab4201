/*
 * Checks cubic Bezier curves: positions, tangents, length, splitting and cutting out a range. Most
 * checks compare a piece with the whole curve at the matching parameter, so they hold for any
 * correct way of computing it. Shared helpers compare points and control points within a small
 * tolerance.
 */
#include "core/math/Bezier4.h"

#include <gtest/gtest.h>

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

namespace {

using namespace ZOK;

const Bezier4<Vec3d> Curved(Vec3d(0.f, 0.f, 0.f), Vec3d(1.f, 3.f, 1.f), Vec3d(4.f, 3.f, -1.f), Vec3d(5.f, 0.f, 2.f));

void expectNear(const Vec3d& a, const Vec3d& b, f32 tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void expectSameCurve(const Bezier4<Vec3d>& a, const Bezier4<Vec3d>& b, f32 tol = 1e-5f) {
    expectNear(a.m_p0, b.m_p0, tol);
    expectNear(a.m_p1, b.m_p1, tol);
    expectNear(a.m_p2, b.m_p2, tol);
    expectNear(a.m_p3, b.m_p3, tol);
}

TEST(Bezier4, EndsAndTangents) {
    expectNear(Curved.getPos(0.f), Curved.m_p0);
    expectNear(Curved.getPos(1.f), Curved.m_p3);
    // The tangent is the plain derivative, not a unit vector: (3, 9, 3) at the start and (3, -9,
    // 9) at the end.
    expectNear(Curved.getTangent(0.f), (Curved.m_p1 - Curved.m_p0) * 3.f);
    expectNear(Curved.getTangent(1.f), (Curved.m_p3 - Curved.m_p2) * 3.f);
    // Midpoint: (p0 + 3 p1 + 3 p2 + p3) / 8.
    expectNear(Curved.getPos(0.5f), Vec3d(20.f / 8.f, 18.f / 8.f, 2.f / 8.f));
}

TEST(Bezier4, LengthByChords) {
    // The length is a sum of straight chords, so zero steps give 0 and one step gives the distance
    // from p0 to p3.
    EXPECT_EQ(Curved.getLength(0), 0.f);
    EXPECT_NEAR(Curved.getLength(1), (Curved.m_p3 - Curved.m_p0).norm(), 1e-5f);
    // Evenly spaced control points on a line: every step count is exact.
    const Bezier4<Vec2d> line(Vec2d(0.f, 0.f), Vec2d(1.f, 2.f), Vec2d(2.f, 4.f), Vec2d(3.f, 6.f));
    for (u32 n : {1u, 3u, 10u, 100u})
        EXPECT_NEAR(line.getLength(n), std::sqrt(45.f), 1e-4f) << n;
    // A curve is longer than its chord, and finer steps measure more.
    EXPECT_GT(Curved.getLength(10), Curved.getLength(1));
    // The points of 10 steps are also among those of 100, so the finer sum can only fall short
    // through rounding, which the small margin absorbs.
    EXPECT_GE(Curved.getLength(100) + 1e-5f, Curved.getLength(10));
}

TEST(Bezier4, SplitHalvesFollowTheCurve) {
    for (f32 t : {0.25f, 0.5f, 0.8f}) {
        Bezier4<Vec3d> left, right;
        Curved.split(t, left, right);
        expectNear(left.m_p3, Curved.getPos(t));
        expectNear(right.m_p0, Curved.getPos(t));
        // Each half runs over its own 0 to 1. With t = 0.25 and k = 0.3, the left half matches the
        // curve at 0.075 and the right half at 0.25 + 0.3 * 0.75 = 0.475.
        for (f32 k : {0.f, 0.3f, 1.f}) {
            expectNear(left.getPos(k), Curved.getPos(k * t));
            expectNear(right.getPos(k), Curved.getPos(t + k * (1.f - t)));
        }
    }
    Bezier4<Vec3d> left, right;
    Curved.split(0.f, left, right);
    expectSameCurve(left, Bezier4<Vec3d>(Curved.m_p0, Curved.m_p0, Curved.m_p0, Curved.m_p0));
    expectSameCurve(right, Curved);
    Curved.split(1.f, left, right);
    expectSameCurve(left, Curved);
    expectSameCurve(right, Bezier4<Vec3d>(Curved.m_p3, Curved.m_p3, Curved.m_p3, Curved.m_p3));
    // Splitting a curve into itself.
    Bezier4<Vec3d> self = Curved, other;
    // The source is also an output here, so split must finish reading the control points before it
    // overwrites them.
    self.split(0.5f, self, other);
    expectNear(self.m_p0, Curved.m_p0);
    expectNear(other.m_p3, Curved.m_p3);
}

TEST(Bezier4, SegmentsBetweenParameters) {
    Bezier4<Vec3d> out, left, right;
    Curved.getSegment(0.f, 1.f, out);
    expectSameCurve(out, Curved);
    Curved.getSegment(0.3f, 1.f, out);
    Curved.split(0.3f, left, right);
    expectSameCurve(out, right);
    Curved.getSegment(0.f, 0.6f, out);
    Curved.split(0.6f, left, right);
    expectSameCurve(out, left);
    // After a cut at 0.2, the end 0.7 lies at (0.7 - 0.2) / (1 - 0.2) = 0.625 of the remaining
    // piece.
    Curved.getSegment(0.2f, 0.7f, out);
    for (f32 k : {0.f, 0.5f, 1.f})
        expectNear(out.getPos(k), Curved.getPos(0.2f + k * 0.5f), 1e-4f);
    // A start at the end would rescale by zero: the piece collapses to p3.
    Curved.getSegment(1.f, 0.5f, out);
    expectSameCurve(out, Bezier4<Vec3d>(Curved.m_p3, Curved.m_p3, Curved.m_p3, Curved.m_p3));
}

} // namespace
