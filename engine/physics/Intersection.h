#pragma once
// Free geometric tests of the narrow phase. The character mover calls the
// two circle-against-segment tests directly; the moving-polyline routine
// uses the triangle tests to find a circle in the area an edge swept.
// All of them answer 1 on a hit, 0 otherwise, and never allocate.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {
namespace IntersectionMath {

// A still circle against the segment s + d k, 0 <= k <= L (d unit). On a
// hit: the segment's closest point and the unit direction from the centre
// to it ((0, 0) when they coincide). Both sides count.
i32 intersectCircleWithSegment(const Vec2d& centre, f32 radius, const Vec2d& segStart, const Vec2d& segDir,
                               f32 segLength, Vec2d& closest, Vec2d& dir);

// A circle moving from circleStart along the unit moveDir for moveLength
// against the segment segStart-segEnd (unit direction segDir, length
// segLength). On a hit: the fraction t of the move at contact, the centre
// then, the point touched and the unit normal from the centre toward it.
// Tested in order: overlap at the start, crossing of the segment's
// interior, then its end points (the nearer first). circleEnd is not used.
i32 intersectMovingCircleWithSegment(const Vec2d& segStart, const Vec2d& segEnd, const Vec2d& segDir, f32 segLength,
                                     const Vec2d& circleStart, const Vec2d& circleEnd, const Vec2d& moveDir,
                                     f32 moveLength, f32 radius, f32& t, Vec2d& centreAtContact, Vec2d& contactPoint,
                                     Vec2d& normal);

// The clockwise triangle a, b, c against the circle (centre, radius).
i32 intersectTriangleWithCircle(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& centre, f32 radius);

// The clockwise triangle against the capsule swept by a circle from p0 to
// p1: t = 0 when the circle at p0 touches, 1 when the one at p1 does, 0.5
// when only the middle of the capsule does.
i32 intersectCapsuleWithTriangle(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& p0, const Vec2d& p1,
                                 f32 radius, f32& t);

// The triangle against the rectangle 0 <= x <= width, -halfHeight <= y <=
// halfHeight.
i32 intersectTriangleWithRectangle(const Vec2d& a, const Vec2d& b, const Vec2d& c, f32 width, f32 halfHeight);

// Whether the segment p-q, clipped to the strip x0 <= x <= x1, has a
// y-range [lo, hi] (lo < hi) with hi >= yLow and lo <= yHigh. A vertical
// segment (p.x == q.x) is tested as the line x = p.x: within the strip, its
// own y-range is the clipped one.
i32 intersectLineWithRectangle(const Vec2d& p, const Vec2d& q, f32 x0, f32 x1, f32 yLow, f32 yHigh);

} // namespace IntersectionMath
} // namespace ZOK
