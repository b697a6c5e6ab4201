/*
 * Keeps timed points in an array and samples a position from them. GetInterpolatedAtTime asks
 * getPointsAtTime for the two points around t, then blends them by the first one's mode. The
 * lookup stops at the first later point and nothing here sorts, so points must be added in
 * ascending time. Methods that change the point count refresh its cached inverse as well.
 */
#include "core/math/Spline.h"

#include <cmath>

namespace ZOK {

namespace {

// Added to t in the lookup, so a time that rounding left just under a key still selects the
// segment starting at that key.
constexpr f32 TimeMargin = 0.00001f;
constexpr f32 LinearEndTolerance = 1.00001f;
constexpr f32 BezierTimeTolerance = 0.001f;
constexpr int BezierMaxSteps = 20;

inline f32 axisOf(const Vec3d& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

inline void setAxis(Vec3d& v, int axis, f32 value) {
    if (axis == 0)
        v.x = value;
    else if (axis == 1)
        v.y = value;
    else
        v.z = value;
}

inline f32 bezier(f32 p0, f32 p1, f32 p2, f32 p3, f32 s) {
    const f32 r = 1.f - s;
    return r * r * r * p0 + 3.f * s * r * r * p1 + 3.f * s * s * r * p2 + s * s * s * p3;
}

} // namespace

void Spline::refreshInvNumPoints() {
    const u32 n = m_points.size();
    m_invNumPoints = n ? 1.f / f32(n) : 0.f;
}

bool Spline::AddSplinePoint(const Vec3d& position, Interpolation interpolation, f32 time) {
    SplinePoint p;
    p.m_point = position;
    p.m_time = time;
    p.m_interpolation = interpolation;
    p.m_id = m_nextId;
    if (!m_points.push_back(p))
        return false;
    // The id advances only after the append succeeded, so a failed one uses up no id.
    ++m_nextId;
    refreshInvNumPoints();
    return true;
}

void Spline::setSplinePointAt(const Vec3d& position, Interpolation interpolation, f32 time, i32 index) {
    if (index < 0 || u32(index) >= m_points.size())
        return;
    SplinePoint& p = m_points[u32(index)];
    p.m_point = position;
    p.m_time = time;
    p.m_interpolation = interpolation;
}

bool Spline::ExtractSplinePoint(u32 first, u32 end, f32 timeOffset) {
    if (first >= end || end > m_points.size())
        return false;
    for (u32 i = first; i < end; ++i) {
        SplinePoint p = m_points[i];
        p.m_time += timeOffset;
        // The target slot is never past the source, so each point is read before it can be
        // overwritten: first 2, end 5 moves points 2, 3, 4 to slots 0, 1, 2. Ids move with their
        // points.
        m_points[i - first] = p;
    }
    m_points.resize(end - first);
    refreshInvNumPoints();
    return true;
}

void Spline::getPointsAtTime(f32 t, i32& i0, i32& i1) const {
    const i32 n = i32(m_points.size());
    if (n == 0) {
        i0 = -1;
        i1 = -1;
        return;
    }
    const f32 tt = t + TimeMargin;
    // k becomes the first point later than tt. With times 0, 1, 2: t = 0.5 gives k = 1 and the
    // pair (0, 1); t = 2 gives k = 3, clamped to (2, 2); t = -1 gives k = 0 and the pair (0, -1).
    i32 k = 0;
    while (k < n && !(m_points[u32(k)].m_time > tt))
        ++k;
    i0 = k - 1; // n - 1 when no point lies after tt
    i1 = i0 + 1;
    bool before = false;
    if (i0 < 0) {
        i0 = 0;
        before = true;
    }
    if (i1 < 0)
        i1 = 0;
    if (i1 > n - 1)
        i1 = n - 1;
    if (before || m_points[u32(i0)].m_time > tt)
        i1 = -1;
}

bool Spline::GetInterpolatedAtTime(f32 t, Vec3d& out) const {
    const u32 n = m_points.size();
    if (n == 0)
        return false;
    i32 i0, i1;
    getPointsAtTime(t, i0, i1);
    if (i0 < 0 || i1 < 0) {
        out = m_points[u32(i0 >= 0 ? i0 : i1)].m_point;
        return false;
    }

    const SplinePoint& P = m_points[u32(i0)];
    const SplinePoint& Q = m_points[u32(i1)];
    const f32 span = Q.m_time - P.m_time;
    // At or after the last point both indices are the same, so the span is 0: the point itself is
    // the answer, and the division below is avoided.
    if (!(span > 0.f)) {
        out = Q.m_point;
        return true;
    }
    const f32 dt = t - P.m_time;
    // The lookup margin can select a segment slightly before its start; clamping dt keeps u from
    // going negative there.
    const f32 u = (dt > 0.f ? dt : 0.f) / span;

    switch (P.m_interpolation) {
    case interp_linear:
        if (u >= 1.f) {
            out = Q.m_point;
            return u <= LinearEndTolerance;
        }
        out = P.m_point + (Q.m_point - P.m_point) * u;
        return true;

    case interp_spline: {
        // The first and last segments lack a neighbour on one side, so their own end point stands
        // in for it. The four weights, after halving, sum to 1: at u = 0.5 they are -0.0625,
        // 0.5625, 0.5625 and -0.0625.
        const Vec3d& P0 = m_points[u32(i0 > 0 ? i0 - 1 : 0)].m_point;
        const Vec3d& P3 = m_points[u32(i0 + 2 < i32(n) ? i0 + 2 : i32(n) - 1)].m_point;
        const f32 u2 = u * u;
        const f32 u3 = u2 * u;
        out = (P0 * (2.f * u2 - u3 - u) + P.m_point * (3.f * u3 - 5.f * u2 + 2.f) +
               Q.m_point * (4.f * u2 - 3.f * u3 + u) + P3 * (u3 - u2)) *
              0.5f;
        return true;
    }

    case interp_bezier:
        // Tangent time spans differ per axis, so each axis has its own time curve and needs its
        // own search for the parameter s at which that curve reaches t.
        for (int axis = 0; axis < 3; ++axis) {
            const f32 t0 = P.m_time;
            const f32 t1 = P.m_time + axisOf(P.m_outTangentTime, axis);
            const f32 t2 = Q.m_time - axisOf(Q.m_inTangentTime, axis);
            const f32 t3 = Q.m_time;
            const f32 v0 = axisOf(P.m_point, axis);
            const f32 v1 = v0 + axisOf(P.m_outTangent, axis);
            const f32 v3 = axisOf(Q.m_point, axis);
            const f32 v2 = v3 - axisOf(Q.m_inTangent, axis);
            f32 lo = 0.f;
            f32 hi = 1.f;
            f32 s = 0.5f;
            // Bisection: it relies on time rising with s, since t > ts keeps the upper half. The
            // step cap ends the search when the tolerance is not met, and the last s is then used.
            for (int step = 0; step < BezierMaxSteps; ++step) {
                s = 0.5f * (lo + hi);
                const f32 ts = bezier(t0, t1, t2, t3, s);
                if (std::fabs(ts - t) < BezierTimeTolerance)
                    break;
                if (t > ts)
                    lo = s;
                else
                    hi = s;
            }
            setAxis(out, axis, bezier(v0, v1, v2, v3, s));
        }
        return true;

    case interp_constant:
        out = (u < 1.f) ? P.m_point : Q.m_point;
        return true;

    case interp_bezier_standard: {
        // Here u is the curve parameter itself, so no search is made and the tangent time spans
        // play no part.
        const f32 r = 1.f - u;
        out = P.m_point * (r * r * r) + (P.m_point + P.m_outTangent) * (3.f * u * r * r) +
              (Q.m_point - Q.m_inTangent) * (3.f * u * u * r) + Q.m_point * (u * u * u);
        return true;
    }
    }
    // An unknown mode gives no sample.
    return false;
}

void Spline::postLoadForId() {
    // Numbering continues from the running counter, so a second call gives every point a new id.
    for (u32 i = 0; i < m_points.size(); ++i)
        m_points[i].m_id = m_nextId++;
}

void Spline::clear() {
    // The id counter is kept, so points added after a clear do not reuse earlier ids.
    m_points.clear();
    refreshInvNumPoints();
}

} // namespace ZOK
