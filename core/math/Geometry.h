#pragma once
// 2D and 3D geometry helpers: intersections of segments and lines, closest
// points of two segments, signed distance to a segment, line against plane.
// Parallel inputs (a denominator of exactly 0) give false and leave the
// outputs untouched. Nothing here allocates.
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"

namespace ZOK {

// Segments a0-a1 and b0-b1: true when they meet, both parameters within
// [0, 1] (end points count). `out` is the meeting point, *t (when given) the
// parameter along a0-a1.
bool Segment_Segment(const Vec2d& a0, const Vec2d& a1, const Vec2d& b0, const Vec2d& b1, Vec2d& out, f32* t = nullptr);

// Lines p + s d and q + r e: their crossing point.
bool Line_Line(const Vec2d& p, const Vec2d& d, const Vec2d& q, const Vec2d& e, Vec2d& out);

// Lines through a0, a1 and through b0, b1: the crossing point, or only its
// parameter t along a0-a1 (0 at a0, 1 at a1).
bool intersectionLineLine(const Vec2d& a0, const Vec2d& a1, const Vec2d& b0, const Vec2d& b1, Vec2d& out);
bool intersectionLineLineCoeff(const Vec2d& a0, const Vec2d& a1, const Vec2d& b0, const Vec2d& b1, f32& t);

// Squared distance between segments p1-q1 and p2-q2; c1 and c2 (when given)
// receive the closest point of each.
f32 Segment_Segment_Dist(const Vec2d& p1, const Vec2d& q1, const Vec2d& p2, const Vec2d& q2, Vec2d* c1 = nullptr,
                         Vec2d* c2 = nullptr);

// Distance from p to segment a-b. Beside the segment it is signed: positive
// when p lies to the right of the direction a to b. Beyond either end it is
// the (positive) distance to that end.
f32 PointSignedDistToSegment(const Vec2d& p, const Vec2d& a, const Vec2d& b);

// The points p with normal . p = constant.
class Plane {
public:
    Plane() {}
    Plane(const Vec3d& normal, f32 constant) : m_normal(normal), m_constant(constant) {}

    // Line origin + t direction: the crossing point and t.
    bool testLineIntersection(const Vec3d& origin, const Vec3d& direction, Vec3d& point, f32& t) const;

    Vec3d m_normal;
    f32 m_constant = 0.f;
};

} // namespace ZOK
