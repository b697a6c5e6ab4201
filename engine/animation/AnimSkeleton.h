#pragma once
// The bones of an animation: the skeleton's bone tree (AnimBone), the
// per-bone values of one pose (AnimBoneDyn), where the animation-space frame
// of a pose went (AnimGlobalData), and the skeleton with its cooked file
// ("skl", version 11), its bone order, its minimal list and the pose
// operations that turn local bone values into positions.
//
// A skeleton comes from its file (serialize, through AnimationSerialize's
// loader) or is built by code (addBone, setBoneParent, setPolylineBank).
// Bone data is untrusted: parent links may form a cycle, so every walk up
// the tree is bounded by the bone count; a file whose rest pose does not
// have one record per bone, or whose name or identifier map gives an index
// outside the bones, is refused.
#include "core/container/KeyArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/animation/AnimationSerialize.h"

namespace ZOK {

class AnimLightComponent;
class AnimPolyline;
class AnimPolylineBank;
class ArchiveMemory;

// The vectors of animation data (memory category 7).
template <class T>
using VectorAnim = Vector<T, MemoryId::mId_Animation>;

// One bone of a skeleton or of a patch-bank template.
struct AnimBone {
    // Set at run time while the bone is in the minimal list.
    static constexpr u8 Flag_Minimal = 8;

    StringID m_name;
    u8 m_flags = 0;               // as read; bit 3 is the skeleton's own
    AnimBone* m_parent = nullptr; // null for a bone without parent
    // Link ids stored with the bone. A template bone resolves them after its
    // file is read (m_linkedObjects, null where an id names nothing).
    SafeArray<u32, 8, MemoryId::mId_Animation> m_links;
    SafeArray<void*, 8, MemoryId::mId_Animation> m_linkedObjects;
    // Skeleton bone: position in the bone order. Template bone: index of the
    // same-named bone of the matched skeleton, or -1.
    i32 m_orderPos = -1;
    i32 m_index = -1; // position in the bone array
};

// The values of one bone in one pose. Angles are radians; the frame of
// animation space has y pointing down.
struct AnimBoneDyn {
    Vec2d m_pos = Vec2d(0.f, 0.001f); // origin, computed
    Vec2d m_posEnd;                   // tip, computed
    Vec2d m_cosSin;                   // (cos, sin) of m_angle, computed
    Vec2d m_posLocal;                 // offset from the parent's tip, in its axes
    Vec2d m_scale = Vec2d(1.f, 1.f);
    f32 m_angle = 0.f; // world angle, computed
    f32 m_length = 0.001f;
    f32 m_angleLocal = 0.f; // relative to the parent
    f32 m_alpha = 0.f;      // opacity added by the tracks
    f32 m_depth = 0.f;      // drawing depth of the patches on the bone
};

typedef SafeArray<AnimBoneDyn, 8, MemoryId::mId_Animation> AnimBoneDynList;

// Where the animation-space frame of a pose went through the transforms.
struct AnimGlobalData {
    i32 m_mirror = 0;                 // toggled each time the pose is mirrored
    i32 m_direct = 1;                 // 1 while the world frame is uniformly scaled
    i32 m_frameComputed = 0;          // 1 once the two points below are unit axes
    f32 m_yFactor = 1.f;              // length of the x axis over that of the y axis
    Vec2d m_origin;                   // where the animation origin went
    Vec2d m_xPoint = Vec2d(1.f, 0.f); // where the tip of the unit x axis went
    Vec2d m_yPoint = Vec2d(0.f, 1.f); // where the tip of the unit y axis went
};

// A bone name with its index cached from a component's skeleton.
struct BoneID {
    BoneID() {}
    explicit BoneID(const StringID& name) : m_name(name) {}
    // The index of the name in the component's skeleton, -1 when absent
    // (or without component).
    void init(const AnimLightComponent* component);
    i32 getIndex() const { return m_index; }

    StringID m_name;
    i32 m_index = -1;
};

class AnimSkeleton : public AnimationSerialize {
public:
    typedef SafeArray<AnimBone*, 8, MemoryId::mId_Animation> BoneList;

    AnimSkeleton();
    // Deletes the polyline bank.
    ~AnimSkeleton() override;

    // --- the file ---
    // The skl layout: version 11, the name and identifier maps, the bones
    // (parents resolved through the linker), the rest pose, 8 opaque bytes,
    // then the polyline bank when its flag is set. Reading refuses another
    // version and any count or index the file cannot hold, and computes the
    // bone order.
    void serialize(ArchiveMemory& archive, int platformFlag) override;
    // The polyline points' bones (ComputePolylineFile).
    void link() override;
    // Empties the bones, the maps and the lists; deletes the polyline bank.
    void clear() override;
    // The order, the polyline bones again, the minimal list.
    void postProcess(const String& path, const String& platform, int flag) override;

    // --- building by code ---
    // Appends a bone (its index is answered) whose parent is the bone at
    // parentIndex, or none when that index is not below the count. Its rest
    // pose record is the default one, its identifier its index. The order
    // and the minimal list are recomputed.
    i32 addBone(const StringID& name, i32 parentIndex = -1);
    // Sets a parent link as data may give it (cycles included); -1 clears.
    void setBoneParent(i32 index, i32 parentIndex);
    // Gives a bone another identifier (the number polyline points name it
    // by); the polyline bones are resolved again.
    void setBoneIdentifier(i32 index, u32 identifier);
    // The rest pose record of a bone (no check: index below the count).
    AnimBoneDyn& getRestBone(u32 index) { return m_restPose[index]; }
    const AnimBoneDyn& getRestBone(u32 index) const { return m_restPose[index]; }
    // Takes ownership of the bank (a previous one is deleted); its points'
    // bones are resolved and the minimal list recomputed.
    void setPolylineBank(AnimPolylineBank* bank);

    // --- queries ---
    u32 getBoneCount() const { return u32(m_bones.size()); }
    u32 getRestPoseCount() const { return u32(m_restPose.size()); }
    // Index of the named bone, or -1.
    i32 getBoneIndex(const StringID& name) const;
    // Index of the bone with that identifier, or -1.
    i32 getBoneIndexFromIdentifier(u32 identifier) const;
    // Null when the index is negative or not below the bone count.
    AnimBone* getBoneAt(i32 index);
    const AnimBone* getBoneAt(i32 index) const;
    // First bone of the order, or -1 without bones.
    i32 getRootIndex() const;
    // True and the polyline of that name; false without bank or name.
    bool getPolyline(const StringID& name, AnimPolyline*& out) const;
    AnimPolylineBank* getPolylineBank() const { return m_polylineBank; }
    const u8* getOpaqueValue() const { return m_opaque; }

    // --- order and minimal list ---
    // Parents before children, the bone named "root" (when any) first.
    void ComputeBonesOrder();
    const BoneList& getBonesOrder() const { return m_order; }
    // The root, then every bone an animation polyline point hangs on with
    // its ancestors, parents first; bit 3 is set on exactly these bones.
    void ProcessMinimalBonesUpdateList();
    const BoneList& getMinimalList() const { return m_minimal; }
    // Resolves the polyline bank's bone pointers when there is a bank.
    void ComputePolylineFile();

    // --- pose operations ---
    // Records are indexed by bone index; with minimal set only the bones of
    // the minimal list are touched, otherwise every record.
    // The rest pose copied into bones, as many records as bones holds.
    void SetTPause(AnimBoneDynList& bones) const;
    // Parents first: a bone with parent P gets P's position plus
    // (local x + P.length, local y) scaled by P.scale and turned by P's
    // cos/sin; its angle is P's angle plus its local angle.
    void ComputeBonesGlobalPos(AnimBoneDynList& bones, i32 minimal = 0) const;
    // end = position + (L cos, -L sin) with L = length x scale x; with
    // flipY both points take y = 1 - y.
    void ComputeBonesEnd(AnimBoneDynList& bones, i32 flipY, i32 minimal = 0) const;
    // Moves the global points and the bones' positions and ends (nothing
    // for (0, 0)).
    void Translate(AnimBoneDynList& bones, const Vec2d& offset, AnimGlobalData& global, i32 minimal = 0) const;
    // Scales them component-wise (nothing for (1, 1)); a negative
    // determinant toggles the mirror flag.
    void Scale(AnimBoneDynList& bones, const Vec2d& scale, AnimGlobalData& global, i32 minimal = 0) const;
    // Turns the global points about the origin and the bones about the
    // first bone of the order (about the origin when that bone is there),
    // counter-clockwise for a positive angle (nothing for 0).
    void Rotate(AnimBoneDynList& bones, f32 angle, AnimGlobalData& global, i32 minimal = 0) const;
    // Negates every x and toggles the mirror flag.
    void SwapHorizontal(AnimBoneDynList& bones, AnimGlobalData& global, i32 minimal = 0) const;
    // Turns one bone's tip about its origin, and its whole sub-tree about
    // that origin with it; angles and cos/sin are left as they were.
    void RotateBone(AnimBoneDynList& bones, i32 boneIndex, f32 angle) const;

    ZOK_ENGINE_ALLOCATION()

private:
    template <class F>
    void forEachPoseRecord(AnimBoneDynList& bones, i32 minimal, F f) const;
    void resolvePolylines();

    u8 m_opaque[8];
    VectorAnim<AnimBone> m_bones;
    VectorAnim<AnimBoneDyn> m_restPose; // one per bone, in bone-index order
    BoneList m_order;
    BoneList m_minimal;
    KeyArray<i32> m_boneNames;        // name StringIDs in file order, the bone index of each
    KeyArray<i32> m_boneIds;          // bone identifiers in file order, likewise
    AnimPolylineBank* m_polylineBank; // owned, or null
};

} // namespace ZOK
