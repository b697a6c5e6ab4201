/*
 * Keeps a trajectory as three keyed splines, for position, rotation and scale, and reads or edits
 * them by data kind. Local and global positions share one spline: an offset is taken off when a
 * global key is stored and added back when it is read. The accessors by kind go through splineOf,
 * and those that read a single key also check its index through keyOf.
 */
#include "engine/animation/Trajectory.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(Trajectory::GetClassCRCStatic() == ClassCRC::hash("Trajectory"), "class CRC of Trajectory");

namespace {

// When the group does not open, the spline is left as it was.
void serializeSplineObject(CSerializerObject* serializer, Spline& spline, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        spline.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace

// --- template ---

void Trajectory_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The groups carry no names, so the order position, rotation, scale is part of the saved format.
void Trajectory_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializeSplineObject(serializer, m_pos, flags);
    serializeSplineObject(serializer, m_rot, flags);
    serializeSplineObject(serializer, m_scale, flags);
}

Spline* Trajectory_Template::splineOf(TrajectoryDataType kind) {
    return const_cast<Spline*>(static_cast<const Trajectory_Template*>(this)->splineOf(kind));
}

const Spline* Trajectory_Template::splineOf(TrajectoryDataType kind) const {
    switch (kind) {
    case TrajectoryData_Position:
    case TrajectoryData_GlobalPosition:
        return &m_pos;
    case TrajectoryData_Rotation:
        return &m_rot;
    case TrajectoryData_Scale:
        return &m_scale;
    }
    // A value outside the enumeration ends here, and callers treat the null as having no data.
    return nullptr;
}

// Returns the whole spline, not the key; null means that the kind or the index is out of range.
const Spline* Trajectory_Template::keyOf(TrajectoryDataType kind, u32 index) const {
    const Spline* spline = splineOf(kind);
    return spline && index < spline->GetNumPoints() ? spline : nullptr;
}

bool Trajectory_Template::addData(TrajectoryDataType kind, const Vec3d& value, const Vec3d& offset,
                                  Spline::Interpolation interp, f32 time, int bounded) {
    Spline* spline = splineOf(kind);
    if (!spline)
        return false;
    // Both ends are accepted: with a frame count of 100, times 0 and 100 pass and 100.5 is
    // refused. Without an owner there is no range to check.
    if (bounded && m_owner && (time < 0.f || time > m_owner->getFrameCount()))
        return false;
    // A global x of 5 with an offset of 2 is stored as 3, and getDataAt with the same offset gives
    // 5 again.
    return spline->AddSplinePoint(kind == TrajectoryData_GlobalPosition ? value - offset : value, interp, time);
}

bool Trajectory_Template::computeGlobalPosAtTime(f32 time, Vec3d& out, const Vec3d& offset) const {
    if (m_pos.GetNumPoints() == 0)
        return false;
    // Working on a copy keeps offset intact until the sum, even if the caller passes the same
    // vector as out and offset.
    Vec3d v = out;
    m_pos.GetInterpolatedAtTime(time, v);
    out = v + offset;
    return true;
}

bool Trajectory_Template::computeRotAtTime(f32 time, Vec3d& out) const {
    if (m_rot.GetNumPoints() == 0)
        return false;
    m_rot.GetInterpolatedAtTime(time, out);
    return true;
}

bool Trajectory_Template::computeScaleAtTime(f32 time, Vec3d& out) const {
    if (m_scale.GetNumPoints() == 0)
        return false;
    m_scale.GetInterpolatedAtTime(time, out);
    return true;
}

u32 Trajectory_Template::getCount(TrajectoryDataType kind) const {
    const Spline* spline = splineOf(kind);
    return spline ? spline->GetNumPoints() : 0;
}

// A bad index gives zero without the offset, which looks the same as a key stored at zero; compare
// with getCount to tell them apart.
Vec3d Trajectory_Template::getDataAt(TrajectoryDataType kind, u32 index, const Vec3d& offset) const {
    const Spline* spline = keyOf(kind, index);
    if (!spline)
        return Vec3d::Zero;
    const Vec3d& v = spline->GetNthPoint(i32(index));
    return kind == TrajectoryData_GlobalPosition ? v + offset : v;
}

f32 Trajectory_Template::getDataTimeAt(TrajectoryDataType kind, u32 index) const {
    const Spline* spline = keyOf(kind, index);
    return spline ? spline->GetTimeAt(i32(index)) : 0.f;
}

Spline::Interpolation Trajectory_Template::getDataInterpAt(TrajectoryDataType kind, u32 index) const {
    const Spline* spline = keyOf(kind, index);
    return spline ? spline->GetInterpolationAt(i32(index)) : Spline::interp_linear;
}

bool Trajectory_Template::extractData(TrajectoryDataType kind, u32 first, u32 count, f32 time) {
    Spline* spline = splineOf(kind);
    // Refuses a range whose end would wrap: with first 0xFFFFFFFE a count of 1 passes, while 2
    // would make the end 0.
    if (!spline || count > 0xFFFFFFFFu - first)
        return false;
    return spline->ExtractSplinePoint(first, first + count, time);
}

bool Trajectory_Template::isEmpty() const {
    return m_pos.GetNumPoints() == 0 && m_rot.GetNumPoints() == 0 && m_scale.GetNumPoints() == 0;
}

// --- trajectory ---

Trajectory::Trajectory() : m_template(nullptr) {
    setObjectType(BaseObject::eTrajectory);
    m_transform.setIdentity();
}

// Only the base class state goes through here; the template pointer is not serialised.
void Trajectory::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Pickable::SerializeImpl(serializer, flags);
}

} // namespace ZOK
