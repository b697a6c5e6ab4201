/*
 * Decides in plain 2D geometry whether circles, segments, triangles, capsules and a rectangle
 * meet. The two circle-against-segment tests stand alone. The capsule test builds on the others:
 * it tries the circle at each end, then expresses the triangle in the capsule's own frame and
 * passes it to the rectangle test, which in turn relies on the line test. No state is kept between
 * calls, and output parameters are written only when a hit is returned, so a caller must not read
 * them after a 0.
 */
#include "engine/physics/Intersection.h"

#include <cmath>

#include "core/math/Geometry.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {
namespace IntersectionMath {

namespace {

inline f32 isectClamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

i32 intersectCircleWithSegment(const Vec2d& centre, f32 radius, const Vec2d& segStart, const Vec2d& segDir,
                               f32 segLength, Vec2d& closest, Vec2d& dir) {
    // With a unit segDir the dot product is a distance along the segment, and the clamp keeps the
    // closest point between the two ends.
    const f32 k = isectClamp(segDir.dot(centre - segStart), 0.f, segLength);
    const Vec2d q = segStart + segDir * k;
    if ((centre - q).sqrnorm() > radius * radius)
        return 0;
    closest = q;
    dir = physNormalized(q - centre);
    return 1;
}

i32 intersectMovingCircleWithSegment(const Vec2d& segStart, const Vec2d& segEnd, const Vec2d& segDir, f32 segLength,
                                     const Vec2d& circleStart, const Vec2d&, const Vec2d& moveDir, f32 moveLength,
                                     f32 radius, f32& t, Vec2d& centreAtContact, Vec2d& contactPoint, Vec2d& normal) {
    const f32 r2 = radius * radius;
    const Vec2d& c0 = circleStart;

    // 1. Overlapping at the start.
    {
        const Vec2d q = segStart + segDir * isectClamp(segDir.dot(c0 - segStart), 0.f, segLength);
        // The later steps look for a contact ahead of the start, so an overlap that already exists
        // has to be answered here.
        if ((q - c0).sqrnorm() <= r2) {
            t = 0.f;
            centreAtContact = c0;
            contactPoint = q;
            normal = physNormalized(q - c0);
            return 1;
        }
    }

    // A move of no length cannot reach anything that did not touch at once.
    if (!(moveLength > 0.f))
        return 0;

    // 2. The circle's surface meets the segment's interior.
    Vec2d x;
    if (Line_Line(c0, moveDir, segStart, segDir, x)) {
        // Similar triangles: h is the start's distance from the segment's line, so backing off
        // from x by radius * |c0 - x| / h leaves the centre exactly one radius from that line.
        // From (0, 5) along (0.6, -0.8) towards the x axis with radius 1, x is (3.75, 0), the
        // back-off 1.25 and the target (3, 1). The small-h branch avoids dividing by nearly zero.
        const Vec2d foot = segStart + segDir * segDir.dot(c0 - segStart);
        const f32 h = physLength(c0 - foot);
        Vec2d target;
        if (h <= 1e-5f)
            target = x - moveDir * radius;
        else
            target = x - moveDir * (radius * physLength(c0 - x) / h);
        // A negative distance means the contact lies behind the start; the small tolerance absorbs
        // rounding. The touched point must also fall between the segment's ends, otherwise only an
        // end point can be hit.
        const f32 along = (target - c0).dot(moveDir);
        const f32 u = segDir.dot(target - segStart);
        if (along >= -1e-5f && along <= moveLength && u >= 0.f && u <= segLength) {
            centreAtContact = target;
            contactPoint = segStart + segDir * u;
            t = physLength(target - c0) / moveLength;
            normal = physNormalized(contactPoint - target);
            return 1;
        }
    }

    // 3. The end points, the nearer one first (the end on a tie).
    const bool startFirst = (segStart - c0).sqrnorm() < (segEnd - c0).sqrnorm();
    const Vec2d ends[2] = {startFirst ? segStart : segEnd, startFirst ? segEnd : segStart};
    for (const Vec2d& p : ends) {
        const f32 proj = moveDir.dot(p - c0);
        const Vec2d k = c0 + moveDir * isectClamp(proj, 0.f, moveLength);
        if ((k - p).sqrnorm() > r2)
            continue;
        const Vec2d f = c0 + moveDir * proj;
        // Half the chord that the path cuts through a circle of this radius around p; stepping
        // back by it gives the first touch. With p 6 ahead and 3 to the side and radius 5, b is 4
        // and contact comes after 2. Rounding can push rest below zero, hence the guard.
        const f32 rest = r2 - (p - f).sqrnorm();
        const f32 b = rest > 0.f ? std::sqrt(rest) : 0.f;
        const Vec2d target = f - moveDir * b;
        centreAtContact = target;
        contactPoint = p;
        t = physLength(target - c0) / moveLength;
        normal = physNormalized(p - target);
        return 1;
    }
    return 0;
}

i32 intersectTriangleWithCircle(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& centre, f32 radius) {
    if ((centre - a).cross(b - a) >= 0.f && (centre - b).cross(c - b) >= 0.f && (centre - c).cross(a - c) >= 0.f)
        return 1;
    const Vec2d* corners[3] = {&a, &b, &c};
    const f32 r2 = radius * radius;
    for (u32 i = 0; i < 3; ++i) {
        const Vec2d& s = *corners[i];
        const Vec2d e = *corners[(i + 1) % 3] - s;
        const f32 len2 = e.sqrnorm();
        // The edge is not normalised, so k is a fraction from 0 to 1 rather than a distance. An
        // edge of no length is tested as its corner.
        const f32 k = len2 > 0.f ? isectClamp((centre - s).dot(e) / len2, 0.f, 1.f) : 0.f;
        if ((centre - (s + e * k)).sqrnorm() <= r2)
            return 1;
    }
    return 0;
}

i32 intersectCapsuleWithTriangle(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& p0, const Vec2d& p1,
                                 f32 radius, f32& t) {
    if (intersectTriangleWithCircle(a, b, c, p0, radius)) {
        t = 0.f;
        return 1;
    }
    if (intersectTriangleWithCircle(a, b, c, p1, radius)) {
        t = 1.f;
        return 1;
    }
    // Coordinates relative to p0, x along the axis and y across it, turn the capsule's middle into
    // the rectangle that the next test expects.
    const Vec2d axis = p1 - p0;
    const Vec2d u = physNormalized(axis);
    const Vec2d v(-u.y, u.x);
    const f32 length = physLength(axis);
    const Vec2d la((a - p0).dot(u), (a - p0).dot(v));
    const Vec2d lb((b - p0).dot(u), (b - p0).dot(v));
    const Vec2d lc((c - p0).dot(u), (c - p0).dot(v));
    if (intersectTriangleWithRectangle(la, lb, lc, length, radius)) {
        t = 0.5f;
        return 1;
    }
    return 0;
}

i32 intersectTriangleWithRectangle(const Vec2d& a, const Vec2d& b, const Vec2d& c, f32 width, f32 halfHeight) {
    const f32 w = width;
    const f32 h = halfHeight;
    // All three corners beyond the same side rule out any contact; corners exactly on a side are
    // not rejected.
    if ((a.x < 0.f && b.x < 0.f && c.x < 0.f) || (a.x > w && b.x > w && c.x > w) || (a.y > h && b.y > h && c.y > h) ||
        (a.y < -h && b.y < -h && c.y < -h))
        return 0;
    const Vec2d* corners[3] = {&a, &b, &c};
    for (const Vec2d* p : corners)
        if (p->x > 0.f && p->x < w && p->y > -h && p->y < h)
            return 1;
    if (intersectLineWithRectangle(a, b, 0.f, w, h, -h) || intersectLineWithRectangle(b, c, 0.f, w, h, -h) ||
        intersectLineWithRectangle(c, a, 0.f, w, h, -h))
        return 1;
    return 0;
}

i32 intersectLineWithRectangle(const Vec2d& p, const Vec2d& q, f32 x0, f32 x1, f32 yLow, f32 yHigh) {
    const f32 segLo = p.y < q.y ? p.y : q.y;
    const f32 segHi = p.y < q.y ? q.y : p.y;
    f32 lo;
    f32 hi;
    if (q.x == p.x) {
        // A vertical edge: within the strip it spans its own y-range.
        if (p.x < x0 || p.x > x1)
            return 0;
        lo = segLo;
        hi = segHi;
    } else {
        const f32 m = (q.y - p.y) / (q.x - p.x);
        const f32 k = p.y - m * p.x;
        // The sign of the slope tells which strip border gives the lower y. From (-2, 0) to (2, 4)
        // with the strip 0 to 1, the line gives 2 to 3.
        if (m > 0.f) {
            lo = m * x0 + k;
            hi = m * x1 + k;
        } else {
            lo = m * x1 + k;
            hi = m * x0 + k;
        }
        // The line runs on past the segment, so its range is cut to the segment's own. For (5, 5)
        // to (6, 6) and the strip 0 to 1, this leaves lo 5 and hi 1, an empty range that the next
        // check rejects.
        lo = lo > segLo ? lo : segLo;
        hi = hi < segHi ? hi : segHi;
    }
    if (lo >= hi || hi < yLow || lo > yHigh)
        return 0;
    return 1;
}

} // namespace IntersectionMath
} // namespace ZOK
