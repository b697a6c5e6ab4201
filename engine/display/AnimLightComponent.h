#pragma once
// The animated-light component, its query side: the bones of the current
// frame in world space (by index or by name), the animation polylines that
// the current frame shows with their world points, and the bones that bone
// binds of child actors follow (ActorBindBoneSource).
//
// The current pose is filled by the animation playback each frame: the
// skeleton of the current animation, one AnimBoneDyn per skeleton bone,
// the frame's polylines in order with their points, and whether the frame
// is mirrored. Until playback exists, code that owns the animation (and
// tests) fills it through the frame calls below. Storage keeps its capacity
// from frame to frame, so a steady animation allocates nothing per frame.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorComponent.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"

namespace ZOK {

class AnimLightComponent : public ActorComponent, public ActorBindBoneSource {
    ZOK_DECLARE_CLASS_CRC(AnimLightComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AnimLightComponent, MemoryId::mId_ConfigTemplate)

public:
    // Installs the component as the bone source of bone binds.
    AnimLightComponent();
    ~AnimLightComponent() override {}

    // The playback side comes with the animation player.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // --- current frame (filled by playback) ---
    // The skeleton of the current animation (not owned), or null; the bone
    // list is resized to its bone count, the pose records set to its rest
    // pose.
    void setSkeleton(const AnimSkeleton* skeleton);
    const AnimSkeleton* getSkeleton() const { return m_skeleton; }
    // The animation resource is there and loaded.
    void setLoaded(i32 loaded) { m_loaded = loaded; }
    // Empties the frame's polyline list (storage kept).
    void beginPolylineFrame();
    // Appends a polyline of the frame with its world points; its type is
    // the skeleton polyline's (0 when the skeleton lacks it). False when
    // storage cannot be had.
    bool addCurrentPolyline(const StringID& name, const Vec2d* points, u32 count);
    // The frame was evaluated mirrored.
    void setFrameFlipped(i32 flipped) { m_frameFlipped = flipped; }
    i32 isFrameFlipped() const { return m_frameFlipped; }
    // Playback evaluates every bone each frame (not only the minimal list).
    void setUpdateAllBones(i32 on) { m_updateAllBones = on; }
    i32 getUpdateAllBones() const { return m_updateAllBones; }

    // --- queries ---
    // Loaded with a skeleton: the component has its animation data.
    bool isLoaded() const override { return m_loaded != 0 && m_skeleton != nullptr; }
    bool hasCurrentAnimation() const override { return isLoaded(); }
    // The current bone records (world space), indexed by bone index.
    AnimBoneDynList& getBones() { return m_bones; }
    const AnimBoneDynList& getBones() const { return m_bones; }
    u32 getBoneCount() const { return m_bones.size(); }
    // Index in the current skeleton, or -1 (0xFFFFFFFF) when not loaded or
    // not found.
    i32 getBoneIndex(const StringID& name) const override;
    // The current record of that bone; null when not loaded, without bone
    // records, or for an index outside them.
    const AnimBoneDyn* getBone(u32 index) const;
    AnimBoneDyn* getBone(u32 index);
    // Position (or end position when end is not 0); false as getBone.
    bool getBonePos(u32 index, Vec2d& out, i32 end) const;

    // The frame's polylines, in the frame's order.
    u32 getCurrentPolylineCount() const { return m_polylines.size(); }
    const StringID& getCurrentPolylineName(u32 i) const { return m_polylines[i].m_name; }
    // The world points of the named polyline of the current frame, with
    // count and type when asked; null with count and type 0 when the frame
    // does not show it or the component is not loaded.
    const Vec2d* getCurrentPolylinePointBuffer(const StringID& name, u32* count = nullptr,
                                               AnimPolyline::PolylineType* type = nullptr) const;
    // The skeleton's definition of a polyline the frame shows, or null.
    AnimPolyline* getCurrentPolyline(const StringID& name) const;

    // --- ActorBindBoneSource ---
    u32 getSkeletonBoneCount() const override;
    bool getSkeletonBoneName(u32 index, StringID& name) const override;
    bool getBone(u32 index, Vec2d& origin, Vec2d& end) const override;

    // Installs the class with the bind handler (done by every constructor).
    static void installBoneSource();

private:
    struct FramePolyline {
        StringID m_name;
        u32 m_first; // index of its first point in m_points
        u32 m_count;
        u32 m_type;
    };
    const FramePolyline* findFramePolyline(const StringID& name) const;

    const AnimSkeleton* m_skeleton;
    i32 m_loaded;
    i32 m_frameFlipped;
    i32 m_updateAllBones;
    AnimBoneDynList m_bones;
    SafeArray<FramePolyline, 8, MemoryId::mId_Animation> m_polylines;
    SafeArray<Vec2d, 8, MemoryId::mId_Animation> m_points;
};

} // namespace ZOK
