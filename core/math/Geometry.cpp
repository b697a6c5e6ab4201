/*
 * Intersection and distance queries on 2D segments and lines, plus a line against a plane. The
 * crossing tests share one scheme: a cross product of the two directions is the denominator,
 * exactly 0 means parallel, and the quotient is a parameter along the first input. Segment_Segment
 * also limits both parameters, while the line versions accept a crossing at whatever parameter
 * comes out. The functions keep no state between calls, and the crossing tests write their outputs
 * after the last check that can fail.
 */
#include "core/math/Geometry.h"

#include <cmath>

namespace ZOK {

namespace {

inline f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Square root that answers 0 for a squared length of 0 or less.
inline f32 lengthOf(f32 squared) { return squared > 0.f ? std::sqrt(squared) : 0.f; }

} // namespace

bool Segment_Segment(const Vec2d& a0, const Vec2d& a1, const Vec2d& b0, const Vec2d& b1, Vec2d& out, f32* t) {
    const Vec2d d1 = a1 - a0;
    const Vec2d d2 = b1 - b0;
    const f32 den = d1.x * d2.y - d1.y * d2.x;
    if (den == 0.f)
        return false;
    const f32 dy = a0.y - b0.y;
    const f32 dx = a0.x - b0.x;
    const f32 ta = (dy * d2.x - dx * d2.y) / den;
    const f32 ub = (dy * d1.x - dx * d1.y) / den;
    // Written as a negated "inside" test so that a NaN parameter is refused too. For (0,0)-(4,0)
    // against (1,-1)-(1,1) the denominator is 8, ta is 2 / 8 = 0.25 and ub is 4 / 8 = 0.5, so out
    // becomes (1,0).
    if (!(ta >= 0.f && ta <= 1.f && ub >= 0.f && ub <= 1.f))
        return false;
    out = a0 + d1 * ta;
    if (t)
        *t = ta;
    return true;
}

bool Line_Line(const Vec2d& p, const Vec2d& d, const Vec2d& q, const Vec2d& e, Vec2d& out) {
    // Directions taken back from the second point of each line.
    const Vec2d d1 = (p + d) - p;
    const Vec2d d2 = (q + e) - q;
    const f32 den = d1.x * d2.y - d1.y * d2.x;
    if (den == 0.f)
        return false;
    const f32 t = ((p.y - q.y) * d2.x - (p.x - q.x) * d2.y) / den;
    out = p + d1 * t;
    return true;
}

bool intersectionLineLineCoeff(const Vec2d& a0, const Vec2d& a1, const Vec2d& b0, const Vec2d& b1, f32& t) {
    const f32 den = (b1.y - b0.y) * (a1.x - a0.x) - (b1.x - b0.x) * (a1.y - a0.y);
    if (den == 0.f)
        return false;
    // The parameter is not clamped: a value below 0 or above 1 means the crossing lies outside
    // a0-a1, and callers that need a segment must check it themselves.
    t = ((b1.x - b0.x) * (a0.y - b0.y) - (b1.y - b0.y) * (a0.x - b0.x)) / den;
    return true;
}

bool intersectionLineLine(const Vec2d& a0, const Vec2d& a1, const Vec2d& b0, const Vec2d& b1, Vec2d& out) {
    f32 t;
    if (!intersectionLineLineCoeff(a0, a1, b0, b1, t))
        return false;
    out = a0 + (a1 - a0) * t;
    return true;
}

f32 Segment_Segment_Dist(const Vec2d& p1, const Vec2d& q1, const Vec2d& p2, const Vec2d& q2, Vec2d* c1, Vec2d* c2) {
    const f64 eps = 1e-7;
    const Vec2d d1 = q1 - p1;
    const Vec2d d2 = q2 - p2;
    const Vec2d r = p1 - p2;
    const f32 a = d1.dot(d1);
    const f32 e = d2.dot(d2);
    const f32 f = d2.dot(r);

    // Squared lengths are compared here, so a segment shorter than about 0.0003 counts as a point.
    // This also keeps the divisions by a and e below away from 0.
    if (f64(a) <= eps && f64(e) <= eps) {
        if (c1)
            *c1 = p1;
        if (c2)
            *c2 = p2;
        return (p1 - p2).sqrnorm();
    }

    f32 s;
    f32 t;
    if (f64(a) <= eps) {
        s = 0.f;
        t = clamp01(f / e);
    } else {
        const f32 c = d1.dot(r);
        if (f64(e) <= eps) {
            t = 0.f;
            s = clamp01(-c / a);
        } else {
            const f32 b = d1.dot(d2);
            const f32 den = a * e - b * b;
            // Closest parameter on the first line, clamped to its segment. Parallel segments have
            // no single answer, so s starts at 0 and the steps below find the matching t.
            s = (den != 0.f) ? clamp01((b * f - c * e) / den) : 0.f;
            // tn is t before its division by e, so comparing it with 0 and e tells which end was
            // passed. When t is clamped, s must be computed again for that end. For (0,0)-(4,0)
            // and (5,1)-(5,3), tn is -2, so t = 0, s = 20 / 16 clamped to 1, and the result is 2
            // (squared).
            const f32 tn = b * s + f;
            if (tn < 0.f) {
                t = 0.f;
                s = clamp01(-c / a);
            } else if (tn > e) {
                t = 1.f;
                s = clamp01((b - c) / a);
            } else {
                t = tn / e;
            }
        }
    }

    const Vec2d k1 = p1 + d1 * s;
    const Vec2d k2 = p2 + d2 * t;
    if (c1)
        *c1 = k1;
    if (c2)
        *c2 = k2;
    return (k1 - k2).sqrnorm();
}

f32 PointSignedDistToSegment(const Vec2d& p, const Vec2d& a, const Vec2d& b) {
    const Vec2d ab = b - a;
    const f32 len2 = ab.sqrnorm();
    Vec2d u;
    f32 len = 0.f;
    if (len2 > 1e-10f) {
        len = lengthOf(len2);
        u = ab / len;
    }
    const Vec2d ap = p - a;
    const f32 t = u.dot(ap);
    if (t <= 0.f)
        return lengthOf(ap.sqrnorm());
    if (t >= len)
        return lengthOf((p - b).sqrnorm());
    // Cross product with the unit direction. With a = (0,0), b = (2,0) and p = (1,-3), on the
    // right, it gives 3; the mirrored point (1,3) gives -3.
    return ap.x * u.y - ap.y * u.x;
}

bool Plane::testLineIntersection(const Vec3d& origin, const Vec3d& direction, Vec3d& point, f32& t) const {
    const f32 den = m_normal.dot(direction);
    if (den == 0.f)
        return false;
    // t is counted in lengths of direction, which need not be normalised, and is negative when the
    // plane lies behind the origin.
    t = (m_constant - m_normal.dot(origin)) / den;
    point = origin + direction * t;
    return true;
}

} // namespace ZOK
