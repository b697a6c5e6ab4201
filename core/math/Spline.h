#pragma once
// Keyed 3D curve: points with a time each, sampled by time with the
// interpolation mode of the segment's first point.
#include "core/container/SafeArray.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
enum ESerializeFlags : u32;

class Spline {
public:
    enum Interpolation : i32 {
        interp_linear = 0,
        interp_spline = 1,          // Catmull-Rom through the neighbours
        interp_bezier = 2,          // Bezier in (time, value) per axis, solved for time
        interp_constant = 3,        // step: the first point up to the next
        interp_bezier_standard = 4, // Bezier on the values only
    };

    struct SplinePoint {
        Vec3d m_point;
        Vec3d m_inTangent = Vec3d::Zero;
        Vec3d m_inTangentTime = Vec3d::One; // time span per axis
        Vec3d m_outTangent = Vec3d::Zero;
        Vec3d m_outTangentTime = Vec3d::One; // time span per axis
        f32 m_time = 0.f;
        Interpolation m_interpolation = interp_linear;
        i32 m_id = -1; // -1 until assigned
    };

    typedef SafeArray<SplinePoint, 3, MemoryId::mId_SafeArray> PointArray;

    Spline() {}
    ~Spline() {}

    // Appends a point with default tangents and the next id. False when the
    // array could not grow (nothing changed).
    bool AddSplinePoint(const Vec3d& position, Interpolation interpolation, f32 time);
    // Overwrites position, time and interpolation of a point (tangents and id
    // kept). An index outside the points changes nothing.
    void setSplinePointAt(const Vec3d& position, Interpolation interpolation, f32 time, i32 index);

    u32 GetNumPoints() const { return m_points.size(); }
    // Position of point n; no bound check.
    const Vec3d& GetNthPoint(i32 n) const { return m_points[u32(n)].m_point; }
    // The whole record of point n; no bound check.
    const SplinePoint& GetNthSplinePoint(i32 n) const { return m_points[u32(n)]; }
    SplinePoint& GetNthSplinePoint(i32 n) { return m_points[u32(n)]; }
    f32 GetTimeAt(i32 n) const { return m_points[u32(n)].m_time; }
    Interpolation GetInterpolationAt(i32 n) const { return m_points[u32(n)].m_interpolation; }
    const PointArray& getPoints() const { return m_points; }
    f32 getInvNumPoints() const { return m_invNumPoints; }

    // Keeps only the points first .. end - 1, each with timeOffset added to
    // its time. False, with nothing changed, when first >= end or end is
    // beyond the points.
    bool ExtractSplinePoint(u32 first, u32 end, f32 timeOffset);

    // Indices of the points around time t: (0, -1) before the first point,
    // (n - 1, n - 1) at or after the last, (-1, -1) for an empty spline.
    void getPointsAtTime(f32 t, i32& i0, i32& i1) const;

    // Position at time t. False, with the nearest end point's position, when
    // t lies before the curve; false with out unchanged when the spline is
    // empty or the segment's interpolation mode is unknown. Linear segments
    // also answer false a little past their end.
    bool GetInterpolatedAtTime(f32 t, Vec3d& out) const;

    // Gives every point, in order, the next id.
    // Serializer form: the point count as an array count, then per point one
    // element object holding one point object (position, time, in-tangent,
    // in-tangent time span, out-tangent, out-tangent time span,
    // interpolation). Ids are not stored; reading persistent data assigns
    // them again unless the serializer skips load fix-ups.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    void postLoadForId();

    void clear();

    // The serializer's form (the point count, then per point position, time,
    // tangents and interpolation; ids are not stored) is provided with the
    // serializer.

private:
    void refreshInvNumPoints();

    i32 m_nextId = 0;
    PointArray m_points;
    f32 m_invNumPoints = 0.f;
};

} // namespace ZOK
