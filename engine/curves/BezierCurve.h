#pragma once
// A chain of cubic Bezier segments through control points, each point with
// its own incoming and outgoing handle (absolute positions). Each segment
// (Edge) keeps a table of cumulative lengths at equal parameter steps, so
// that game code walks the curve by distance: the segment and parameter at
// a distance, cuts and sub-segments. The incremental forms keep their place
// between calls, so a walk by increasing distances costs one step per table
// entry crossed. Tables are rebuilt by buildEdges after the points change.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/math/Bezier4.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class BezierCurve {
public:
    // No segment or table entry: past the last one.
    static constexpr u32 InvalidIndex = 0xFFFFFFFFu;

    struct Point {
        Vec3d m_pos;
        Vec3d m_tangentIn;  // handle of the segment arriving at the point
        Vec3d m_tangentOut; // handle of the segment leaving it

        Point() {}
        Point(const Vec3d& pos, const Vec3d& tangentIn, const Vec3d& tangentOut)
            : m_pos(pos), m_tangentIn(tangentIn), m_tangentOut(tangentOut) {}

        // An object group of the three vectors, in this order.
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    typedef SafeArray<f32, 8, MemoryId::mId_SafeArray> SampleArray;

    // One segment: its cubic (m_p0 .. m_p3), its length, the distance along
    // the whole curve at which it starts, and its table: entry i is the
    // distance along the whole curve at parameter (i + 1) / n.
    struct Edge : public Bezier4<Vec3d> {
        f32 m_length = 0.f;
        f32 m_start = 0.f;
        SampleArray m_samples;

        // Fills the table with n entries at parameters (i + 1) * step from
        // m_start, and sets m_length to the sum of the chords.
        void sample(u32 n, f32 step);
        u32 getSampleCount() const { return m_samples.size(); }

        // The parameter at a distance along the whole curve, interpolated in
        // the first entry at or beyond it; -1 past the table. An entry that
        // adds no length (coincident control points) gives its own
        // parameter.
        f32 getTAtDistance(f32 distance) const;
        // The same from entry `sample` on; `sample` is left on the entry
        // found, or InvalidIndex past the table.
        f32 getTAtDistance(u32& sample, f32 distance) const;

        // The part between two distances, starting at d0, sampled with the
        // same table size.
        void getSegment(f32 d0, f32 d1, Edge& out) const;
        // The part before d (same start) and the part after it (start d).
        void getSegmentLeft(f32 d, Edge& out) const;
        void getSegmentRight(f32 d, Edge& out) const;

    private:
        void resampleLike(const Edge& source, Edge& out) const;
    };

    typedef SafeArray<Point, 8, MemoryId::mId_SafeArray> PointArray;

    // Rebuilds the segments from the points, each with a table of
    // sampleCount entries (none, and no lengths, for 0).
    void buildEdges(u32 sampleCount);

    // From segment `edge` on, the segment whose end is at or beyond the
    // distance; `sample` goes back to 0 at each step on. Past the last
    // segment: edge InvalidIndex and sample 0.
    void getEdgeIndexAtDistance(u32& edge, u32& sample, f32 distance) const;
    u32 getEdgeIndexAtDistance(f32 distance) const;

    // The parameter at a distance on one segment; -1 when the distance is
    // past it or the segment does not exist.
    f32 getTAtDistance(f32 distance, u32 edge) const;
    // Position and derivative on a segment; zero for a segment that does
    // not exist.
    Vec3d getPosAtT(f32 t, u32 edge) const;
    Vec3d getTanAtT(f32 t, u32 edge) const;

    // `out` gets the curve from its start to the distance; `edge` the
    // segment the cut ends in. A distance beyond the length (or a curve
    // without segments) gives the whole curve, and edge the last segment
    // (InvalidIndex when there is none). The segments of `out` are not
    // built.
    void getCut(BezierCurve& out, u32& edge, f32 distance) const;

    // The points and segments go.
    void clear();

    // The points, in the passes of 0xC3 only: a count, then per point an
    // element group holding the point's group.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    u32 getPointCount() const { return m_points.size(); }
    u32 getEdgeCount() const { return u32(m_edges.size()); }
    f32 getTotalLength() const { return m_totalLength; }

    PointArray m_points;
    Vector<Edge> m_edges;
    f32 m_totalLength = 0.f;
};

} // namespace ZOK
