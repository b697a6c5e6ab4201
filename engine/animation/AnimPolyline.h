#pragma once
// Animation polylines: named chains of points fixed to skeleton bones, that
// follow the animated figure and give gameplay a shape to stand on or test
// against. A skeleton keeps its polylines in one bank, stored inside its
// file; each frame the animation computes their world points from the pose.
#include "core/container/KeyArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/animation/AnimSkeleton.h"

namespace ZOK {

// One point of an animation polyline.
struct AnimPolylinePoint {
    // x: fraction along the bone (0 origin, 1 tip); y: offset across it.
    Vec2d m_localPos;
    u32 m_boneId = 0;           // the bone, by its identifier
    AnimBone* m_bone = nullptr; // resolved from the identifier

    // The point in the space of the pose record (the bone's frame turned
    // by its angle and scaled): origin + a x local x + n x |local y x
    // scale y x length / (rest length x scale x)|-weighted normal n; the
    // normal flips with the mirror flag and with a negative scale
    // determinant. Without the direct flag the point is then put into the
    // global frame (its origin, unit axes and y factor).
    Vec2d ComputeGlobalPosInternally(const AnimBoneDyn& bone, const AnimGlobalData& global) const;
};

class AnimPolyline {
public:
    // The kind of shape, handed to components with the points.
    enum PolylineType : u32 {};

    AnimPolyline() : m_points(), m_pointNameKeys(), m_pointNameIndices(), m_name(), m_loop(0), m_type(0) {}

    // --- definition ---
    u32 getPointCount() const { return u32(m_points.size()); }
    const AnimPolylinePoint& getPointAt(u32 i) const { return m_points[i]; }
    // Index of the named point, or -1; the names are read up to the count
    // of indexes, and an index outside the points counts as absent.
    i32 getPointIndex(const StringID& name) const;
    // The count of named points (names with an index).
    u32 getNamedPointCount() const;
    const StringID& getName() const { return m_name; }
    u32 isLooping() const { return m_loop; }
    PolylineType getType() const { return PolylineType(m_type); }

    // Each point's bone from its identifier in the skeleton's identifier
    // map; a point whose identifier names no bone takes the first bone of
    // the order (none without bones). True when every point found its own.
    bool resolvePtr(AnimSkeleton* skeleton);
    // Every point's world position from the pose record of its bone
    // (out holds getPointCount() entries; a point without bone takes the
    // origin).
    void ComputeGlobalPos(const AnimBoneDynList& bones, Vec2d* out, const AnimGlobalData& global) const;
    // Points (12 bytes each: local x, y, bone identifier), the point names
    // and their indexes, the name, the loop flag and the type.
    void serialize(ArchiveMemory& archive);

    VectorAnim<AnimPolylinePoint> m_points;
    SafeArray<u32, 8, MemoryId::mId_Animation> m_pointNameKeys;    // StringIDs of named points
    SafeArray<i32, 8, MemoryId::mId_Animation> m_pointNameIndices; // the point of each name
    StringID m_name;
    u32 m_loop;
    u32 m_type;

public:
    ZOK_ENGINE_ALLOCATION()
};

// The polylines of a skeleton, with a name map. Read inside the skeleton's
// file (no version word of its own).
class AnimPolylineBank : public AnimationSerialize {
public:
    AnimPolylineBank() {}

    // The polylines, then the name map's keys and values.
    void serialize(ArchiveMemory& archive, int platformFlag) override;
    void clear() override;

    // Appends a polyline and enters its name in the map; its index.
    u32 addPolyline(const AnimPolyline& polyline);
    // Every polyline's points (AnimPolyline::resolvePtr); true when all
    // found their bone.
    bool resolvePtr(AnimSkeleton* skeleton);

    // False for a name not in the map or an index not below the count.
    bool getPolyline(const StringID& name, AnimPolyline*& out) const;
    u32 getPolylineCount() const { return u32(m_polylines.size()); }
    AnimPolyline& getPolylineAt(u32 i) { return m_polylines[i]; }
    const AnimPolyline& getPolylineAt(u32 i) const { return m_polylines[i]; }

private:
    VectorAnim<AnimPolyline> m_polylines;
    KeyArray<i32> m_names; // polyline name StringIDs, the index of each

public:
    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
