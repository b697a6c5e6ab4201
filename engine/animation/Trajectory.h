#pragma once
// Keyed paths for scripted movement. A Trajectory_Template holds three
// splines of Vec3d keys (position, rotation, scale), filled key by key by
// the sequence tools or read from data, and sampled at any time. Global
// positions are stored relative to a reference offset (value - offset) and
// given back with the offset added. A template may have an owner whose frame
// count bounds the times of keys added with the bounded flag.
//
// Trajectory is the scene object that plays a template; its record is the
// pickable's.
//
// Records: the template's, one object around three objects (position,
// rotation and scale spline, each Spline::Serialize); the trajectory's, one
// object around the pickable record.
#include "core/math/Matrix44.h"
#include "core/math/Spline.h"
#include "core/math/Vec3d.h"
#include "engine/object/Pickable.h"

namespace ZOK {

class CSerializerObject;

enum TrajectoryDataType : int {
    TrajectoryData_Position = 0, // stored unchanged in the position spline
    TrajectoryData_Rotation = 1,
    TrajectoryData_Scale = 2,
    TrajectoryData_GlobalPosition = 3, // stored minus the offset in the position spline
};

// The object whose frame count bounds the key times of a template.
class TrajectoryOwner {
public:
    virtual ~TrajectoryOwner() {}
    virtual f32 getFrameCount() const = 0;
};

class Trajectory_Template {
public:
    Trajectory_Template() : m_owner(nullptr) {}

    // The template's record, inside one further object.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The three splines, each in an object of its own.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // Adds a key to the kind's spline (global positions as value - offset);
    // another kind adds nothing. With bounded set and an owner, a time below
    // 0 or above the owner's frame count adds nothing. False when nothing was
    // added.
    bool addData(TrajectoryDataType kind, const Vec3d& value, const Vec3d& offset, Spline::Interpolation interp,
                 f32 time, int bounded);
    bool addGlobalPosData(const Vec3d& value, const Vec3d& offset, Spline::Interpolation interp, f32 time,
                          int bounded) {
        return addData(TrajectoryData_GlobalPosition, value, offset, interp, time, bounded);
    }
    bool addRotData(const Vec3d& value, Spline::Interpolation interp, f32 time, int bounded) {
        return addData(TrajectoryData_Rotation, value, Vec3d::Zero, interp, time, bounded);
    }
    bool addScaleData(const Vec3d& value, Spline::Interpolation interp, f32 time, int bounded) {
        return addData(TrajectoryData_Scale, value, Vec3d::Zero, interp, time, bounded);
    }

    // The sampled value at the time (positions with the offset added);
    // false, with out unchanged, when the spline has no key.
    bool computeGlobalPosAtTime(f32 time, Vec3d& out, const Vec3d& offset) const;
    bool computeRotAtTime(f32 time, Vec3d& out) const;
    bool computeScaleAtTime(f32 time, Vec3d& out) const;

    // Keys of the kind's spline (0 and 3 share the position spline); 0 for
    // another kind.
    u32 getCount(TrajectoryDataType kind) const;
    // One key's value (kind 3 with the offset added), time and interpolation.
    // Another kind, or an index outside the keys, gives (0, 0, 0), 0 and 0.
    Vec3d getDataAt(TrajectoryDataType kind, u32 index, const Vec3d& offset) const;
    f32 getDataTimeAt(TrajectoryDataType kind, u32 index) const;
    Spline::Interpolation getDataInterpAt(TrajectoryDataType kind, u32 index) const;
    // Keeps only keys first .. first + count - 1 of the kind's spline, each
    // moved by time. False for another kind or a range outside the keys.
    bool extractData(TrajectoryDataType kind, u32 first, u32 count, f32 time);
    // No spline has a key.
    bool isEmpty() const;

    void setOwner(const TrajectoryOwner* owner) { m_owner = owner; }
    const TrajectoryOwner* getOwner() const { return m_owner; }
    const Spline& getPosSpline() const { return m_pos; }
    const Spline& getRotSpline() const { return m_rot; }
    const Spline& getScaleSpline() const { return m_scale; }

    ZOK_ENGINE_ALLOCATION()

private:
    Spline* splineOf(TrajectoryDataType kind);
    const Spline* splineOf(TrajectoryDataType kind) const;
    // The kind's spline when index names one of its keys, else null.
    const Spline* keyOf(TrajectoryDataType kind, u32 index) const;

    Spline m_pos;
    Spline m_rot;
    Spline m_scale;
    const TrajectoryOwner* m_owner; // not owned; null: unbounded
};

class Trajectory : public Pickable {
    ZOK_DECLARE_CLASS_CRC(Trajectory, Pickable)
    ZOK_DECLARE_CREATE_NEW(Trajectory, MemoryId::mId_Factory)

public:
    // Object type 4, no template, its own position spline empty, the
    // transform the identity.
    Trajectory();
    ~Trajectory() override {}

    // The pickable's record (no field of its own).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // Attaches the template (not owned).
    void init(const Trajectory_Template* trajectoryTemplate) { m_template = trajectoryTemplate; }
    const Trajectory_Template* getTrajectoryTemplate() const { return m_template; }
    const Spline& getPosSpline() const { return m_pos; }
    const Matrix44& getTransform() const { return m_transform; }

private:
    const Trajectory_Template* m_template;
    Spline m_pos;
    Matrix44 m_transform;
};

} // namespace ZOK
