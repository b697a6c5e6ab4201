/*
 * Builds cubic segments from control points and answers questions by distance along the whole
 * curve. buildEdges lays the segments end to end and samples each one; lookups then find the
 * segment first and the parameter inside its table second. The cutting methods turn distances into
 * parameters the same way and split the cubic there. Distance queries depend on the tables, so
 * buildEdges must run after the points change and before them.
 */
#include "engine/curves/BezierCurve.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {

// The parameter of a distance on a segment for the cutting operations:
// 0 at or before its start, 1 at or past its end.
f32 bezierEdgeClampedT(const BezierCurve::Edge& edge, f32 distance) {
    // Both tests are negated so that a NaN distance ends here with 0 instead of reaching the table
    // search.
    if (!(distance > edge.m_start))
        return 0.f;
    if (!(distance < edge.m_start + edge.m_length))
        return 1.f;
    const f32 t = edge.getTAtDistance(distance);
    // The distance lies inside the segment here, so a negative answer means it fell just past the
    // last table entry through rounding; that is the end, not the start.
    return t < 0.f ? 1.f : (t > 1.f ? 1.f : t);
}

} // namespace

void BezierCurve::Point::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_pos);
        serializer->Serialize(nullptr, m_tangentIn);
        serializer->Serialize(nullptr, m_tangentOut);
        serializer->CloseObjectGroup();
    }
}

// m_start must be set before the call, since every entry includes it. The chords add up to at most
// the true arc length, and a larger n brings them closer. If the table can't be allocated it is
// left empty and the length becomes 0.
void BezierCurve::Edge::sample(u32 n, f32 step) {
    if (!m_samples.resize(n))
        m_samples.clear();
    Vec3d previous = m_p0;
    f32 total = 0.f;
    for (u32 i = 0; i < m_samples.size(); ++i) {
        const Vec3d p = getPos(f32(i + 1) * step);
        total += (p - previous).norm();
        m_samples[i] = m_start + total;
        previous = p;
    }
    m_length = total;
}

f32 BezierCurve::Edge::getTAtDistance(f32 distance) const {
    u32 sample = 0;
    return getTAtDistance(sample, distance);
}

f32 BezierCurve::Edge::getTAtDistance(u32& sample, f32 distance) const {
    const u32 n = m_samples.size();
    // The search only moves forward, so a caller that keeps `sample` must not go back to smaller
    // distances without resetting it to 0. An InvalidIndex passed back in fails again at once.
    for (u32 i = sample; i < n; ++i) {
        const f32 entry = m_samples[i];
        if (distance <= entry) {
            sample = i;
            const f32 previous = i ? m_samples[i - 1] : m_start;
            const f32 span = entry - previous;
            // A sample without length would divide by zero: it stands for
            // its own parameter.
            const f32 within = span > 0.f ? (distance - previous) / span : 1.f;
            // With m_start 10 and entries 12, 14, 16, 20, distance 15 stops at i = 2: within is
            // (15 - 14) / 2 = 0.5 and the result (2 + 0.5) / 4 = 0.625.
            return (f32(i) + within) / f32(n);
        }
    }
    sample = InvalidIndex;
    return -1.f;
}

void BezierCurve::Edge::resampleLike(const Edge& source, Edge& out) const {
    const u32 n = source.m_samples.size();
    out.sample(n, n ? 1.f / f32(n) : 0.f);
}

void BezierCurve::Edge::getSegment(f32 d0, f32 d1, Edge& out) const {
    const f32 t0 = bezierEdgeClampedT(*this, d0);
    const f32 t1 = bezierEdgeClampedT(*this, d1);
    Bezier4<Vec3d> piece;
    // The qualifier is needed because Edge's own getSegment hides the base's. The result goes into
    // a temporary first, so `out` may be this edge.
    Bezier4<Vec3d>::getSegment(t0, t1, piece);
    static_cast<Bezier4<Vec3d>&>(out) = piece;
    // Set before resampling, which builds the new table on top of it.
    out.m_start = d0;
    resampleLike(*this, out);
}

void BezierCurve::Edge::getSegmentLeft(f32 d, Edge& out) const {
    Bezier4<Vec3d> left, right;
    split(bezierEdgeClampedT(*this, d), left, right);
    const f32 start = m_start;
    static_cast<Bezier4<Vec3d>&>(out) = left;
    out.m_start = start;
    resampleLike(*this, out);
}

void BezierCurve::Edge::getSegmentRight(f32 d, Edge& out) const {
    Bezier4<Vec3d> left, right;
    split(bezierEdgeClampedT(*this, d), left, right);
    static_cast<Bezier4<Vec3d>&>(out) = right;
    out.m_start = d;
    resampleLike(*this, out);
}

void BezierCurve::buildEdges(u32 sampleCount) {
    const u32 points = m_points.size();
    // Guards the subtraction: with no points, 0 - 1 would wrap to a huge unsigned count.
    const u32 count = points ? points - 1 : 0;
    // The edges of the last build are reused (a soft platform rebuilds its
    // curve every frame): their tables keep their room.
    m_edges.resize(count);
    for (u32 i = 0; i < count; ++i) {
        Edge& e = m_edges[i];
        e.m_p0 = m_points[i].m_pos;
        // A segment takes the outgoing handle of its first point and the incoming handle of its
        // second; the curve's first incoming and last outgoing handles shape nothing.
        e.m_p1 = m_points[i].m_tangentOut;
        e.m_p2 = m_points[i + 1].m_tangentIn;
        e.m_p3 = m_points[i + 1].m_pos;
        e.m_length = 0.f;
        e.m_start = 0.f;
        e.m_samples.clear();
    }
    m_totalLength = 0.f;
    if (sampleCount == 0)
        return;
    const f32 step = 1.f / f32(sampleCount);
    for (Edge& e : m_edges) {
        // The running total is the end of the previous segment, so distances continue across the
        // joints.
        e.m_start = m_totalLength;
        e.sample(sampleCount, step);
        m_totalLength += e.m_length;
    }
}

void BezierCurve::getEdgeIndexAtDistance(u32& edge, u32& sample, f32 distance) const {
    const u32 count = getEdgeCount();
    // A distance exactly on a joint stays with the earlier segment: with lengths 10 and 5,
    // distance 10 gives segment 0 and 11 gives segment 1. `edge` must start at 0 or at an earlier
    // result for a smaller or equal distance.
    while (edge < count && distance > m_edges[edge].m_start + m_edges[edge].m_length) {
        ++edge;
        sample = 0;
    }
    if (edge >= count) {
        edge = InvalidIndex;
        sample = 0;
    }
}

u32 BezierCurve::getEdgeIndexAtDistance(f32 distance) const {
    u32 edge = 0, sample = 0;
    getEdgeIndexAtDistance(edge, sample, distance);
    return edge;
}

f32 BezierCurve::getTAtDistance(f32 distance, u32 edge) const {
    return edge < getEdgeCount() ? m_edges[edge].getTAtDistance(distance) : -1.f;
}

Vec3d BezierCurve::getPosAtT(f32 t, u32 edge) const {
    // Only the segment index is checked; t goes on as given, so callers must catch the -1 of
    // getTAtDistance themselves.
    return edge < getEdgeCount() ? m_edges[edge].getPos(t) : Vec3d::Zero;
}

Vec3d BezierCurve::getTanAtT(f32 t, u32 edge) const {
    return edge < getEdgeCount() ? m_edges[edge].getTangent(t) : Vec3d::Zero;
}

void BezierCurve::getCut(BezierCurve& out, u32& edge, f32 distance) const {
    // `out` is emptied before this curve is read, so it must be a different curve.
    out.clear();
    const u32 count = getEdgeCount();
    edge = getEdgeIndexAtDistance(distance);
    // Beyond the length (or with segments that no longer match the points)
    // there is nothing to cut: the whole curve.
    if (edge == InvalidIndex || edge + 1 >= m_points.size()) {
        out.m_points = m_points;
        edge = count ? count - 1 : InvalidIndex;
        return;
    }
    const Edge& e = m_edges[edge];
    f32 t = e.getTAtDistance(distance);
    if (t < 0.f && distance > e.m_start)
        t = 1.f; // between the table's last entry and the end (rounding)
    if (t < 0.f)
        t = 0.f; // before the start: a cut of nothing
    // Copies the start points of the segments up to the cut: a cut in segment 2 copies points 0, 1
    // and 2, and the end point added below makes four.
    for (u32 i = 0; i <= edge; ++i)
        out.m_points.push_back(m_points[i]);
    if (t >= 1.f) {
        out.m_points.push_back(m_points[edge + 1]);
        return;
    }
    Bezier4<Vec3d> left, right;
    e.split(t, left, right);
    // The split shortens the handles, so the last copied point needs the left piece's own handle
    // to keep the curve's shape. The new end point gets a zero outgoing handle, as no segment
    // leaves it.
    out.m_points[edge].m_tangentOut = left.m_p1;
    out.m_points.push_back(Point(left.m_p3, left.m_p2, Vec3d::Zero));
}

void BezierCurve::clear() {
    m_points.clear();
    m_edges.clear();
    m_totalLength = 0.f;
}

void BezierCurve::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BezierCurve::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Segments and tables are not stored, so buildEdges has to run after reading before any
    // distance is asked for.
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_points, flags);
}

} // namespace ZOK
