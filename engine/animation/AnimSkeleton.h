#pragma once
// The bones of an animation: the skeleton's bone tree (AnimBone), the
// per-bone values of one pose (AnimBoneDyn), and the pose operations that
// turn local bone values into positions in animation space.
//
// The skeleton file reader comes with the animation resources; until then
// skeletons are built by code (addBone, setPolylineBank). Bone data is read
// as untrusted: parent links may form a cycle, so every walk up the tree is
// bounded by the bone count.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class AnimPolyline;
class AnimPolylineBank;

// One bone of a skeleton.
struct AnimBone {
    // Set at run time while the bone is in the minimal list.
    static constexpr u8 Flag_Minimal = 8;

    StringID m_name;
    u8 m_flags = 0;
    AnimBone* m_parent = nullptr; // null for a bone without parent
    i32 m_orderPos = -1;          // position in the skeleton's bone order
    i32 m_index = -1;             // position in the bone array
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
    f32 m_alpha = 0.f;
    f32 m_depth = 0.f;
};

typedef SafeArray<AnimBoneDyn, 8, MemoryId::mId_Animation> AnimBoneDynList;

class AnimSkeleton {
public:
    AnimSkeleton();
    // Deletes the polyline bank.
    ~AnimSkeleton();
    AnimSkeleton(const AnimSkeleton&) = delete;
    AnimSkeleton& operator=(const AnimSkeleton&) = delete;

    // --- building ---
    // Appends a bone (its index is answered) whose parent is the bone at
    // parentIndex, or none when that index is not below the count. Its rest
    // pose record is the default one. The bone order is recomputed.
    i32 addBone(const StringID& name, i32 parentIndex = -1);
    // Sets a parent link as data may give it (cycles included); -1 clears.
    void setBoneParent(i32 index, i32 parentIndex);
    // The rest pose record of a bone (no check: index below the count).
    AnimBoneDyn& getRestBone(u32 index) { return m_restPose[index]; }
    // Takes ownership of the bank (a previous one is deleted).
    void setPolylineBank(AnimPolylineBank* bank);

    // --- queries ---
    u32 getBoneCount() const { return m_bones.size(); }
    // Index of the named bone, or -1.
    i32 getBoneIndex(const StringID& name) const;
    // Index of the bone with that identifier (the number by which polyline
    // points name their bone; a built bone's identifier is its index), or -1.
    i32 getBoneIndexFromIdentifier(u32 identifier) const;
    // Null when the index is negative or not below the bone count.
    AnimBone* getBoneAt(i32 index);
    const AnimBone* getBoneAt(i32 index) const;
    // First bone of the order, or -1 without bones.
    i32 getRootIndex() const;
    // True and the polyline of that name; false without bank or name.
    bool getPolyline(const StringID& name, AnimPolyline*& out) const;
    AnimPolylineBank* getPolylineBank() const { return m_polylineBank; }

    // --- pose operations (records indexed by bone index) ---
    // The rest pose copied into bones, as many records as bones holds.
    void SetTPause(AnimBoneDynList& bones) const;
    // Parents first: a bone with parent P gets P's position plus
    // (local x + P.length, local y) scaled by P.scale and turned by P's
    // cos/sin; its angle is P's angle plus its local angle.
    void ComputeBonesGlobalPos(AnimBoneDynList& bones) const;
    // end = position + (L cos, -L sin) with L = length x scale x; with
    // flipY both points take y = 1 - y.
    void ComputeBonesEnd(AnimBoneDynList& bones, i32 flipY) const;

    // Parents before children, the bone named "root" (when any) first.
    void ComputeBonesOrder();
    const SafeArray<AnimBone*, 8, MemoryId::mId_Animation>& getBonesOrder() const { return m_order; }

private:
    void relinkParents();

    Vector<AnimBone, MemoryId::mId_Animation> m_bones;
    Vector<i32, MemoryId::mId_Animation> m_parentIndexes; // kept to relink after growth
    Vector<AnimBoneDyn, MemoryId::mId_Animation> m_restPose;
    SafeArray<AnimBone*, 8, MemoryId::mId_Animation> m_order;
    // Bone-name map: names in file order, the bone index of each.
    SafeArray<u32, 8, MemoryId::mId_Animation> m_nameKeys;
    SafeArray<i32, 8, MemoryId::mId_Animation> m_nameValues;
    mutable int m_nameHint;
    // Bone-identifier map, likewise.
    SafeArray<u32, 8, MemoryId::mId_Animation> m_idKeys;
    SafeArray<i32, 8, MemoryId::mId_Animation> m_idValues;
    mutable int m_idHint;
    AnimPolylineBank* m_polylineBank; // owned, or null

public:
    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
