/*
 * Reads, builds and edits a bone tree, and turns the local bone values of a pose into positions.
 * The bones sit in one array and are linked by raw pointers into it, as are the order and the
 * minimal list, so a change to the array means relinking and rebuilding both. Reading a file
 * yields the bones, rest pose, optional polyline bank and order; postProcess then resolves the
 * polyline points and fills the minimal list. A pose usually goes through SetTPause, changes to
 * its local values, ComputeBonesGlobalPos and ComputeBonesEnd, and then the whole-pose transforms,
 * which rewrite the computed points.
 */
#include "engine/animation/AnimSkeleton.h"

#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/Versioning.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimRecords.h"
#include "engine/display/AnimLightComponent.h"

namespace ZOK {

namespace {

// p turned counter-clockwise by (c, s) about pivot.
inline Vec2d turnAbout(const Vec2d& p, const Vec2d& pivot, f32 c, f32 s) {
    const Vec2d d = p - pivot;
    // With c = 0 and s = 1, the point (2, 1) about the pivot (1, 1) has d = (1, 0), which turns to
    // (0, 1) and gives (1, 2).
    return pivot + Vec2d(d.x * c - d.y * s, d.x * s + d.y * c);
}

} // namespace

// --- BoneID ---

void BoneID::init(const AnimLightComponent* component) { m_index = component ? component->getBoneIndex(m_name) : -1; }

// --- AnimSkeleton ---

AnimSkeleton::AnimSkeleton() : m_polylineBank(nullptr) { std::memset(m_opaque, 0, sizeof(m_opaque)); }

AnimSkeleton::~AnimSkeleton() { delete m_polylineBank; }

// m_order and m_minimal point into m_bones, so they are emptied along with it; a list left behind
// would dangle.
void AnimSkeleton::clear() {
    m_bones.clear();
    m_restPose.clear();
    m_order.clear();
    m_minimal.clear();
    m_boneNames.clear();
    m_boneIds.clear();
    std::memset(m_opaque, 0, sizeof(m_opaque));
    delete m_polylineBank;
    // The null matters: serialize tests this pointer right after clear() to decide whether there
    // is a bank, and the destructor deletes it again.
    m_polylineBank = nullptr;
}

void AnimSkeleton::serialize(ArchiveMemory& archive, int platformFlag) {
    (void)platformFlag;
    const bool reading = archive.isReading();
    // Cleared before the version check, so a refused version leaves an empty skeleton rather than
    // the previous one.
    if (reading)
        clear();
    if (!serializeAnimFileVersion(archive, Versioning::AnimSkeletonVersion))
        return;
    m_boneNames.serialize(archive);
    m_boneIds.serialize(archive);
    serializeAnimBones(archive, m_bones, false);
    serializeAnimPose(archive, m_restPose);
    if (reading && !archive.hasFailed()) {
        // Poses are indexed by bone index: one record per bone, and the maps
        // give indexes of bones.
        if (m_restPose.size() != m_bones.size())
            archive.setFailed(ReadFailureCause::BadCount, u32(m_restPose.size()), 0);
        else if (checkAnimMapValues(archive, m_boneNames, getBoneCount()))
            checkAnimMapValues(archive, m_boneIds, getBoneCount());
    }
    archive.serializeBlock(m_opaque, sizeof(m_opaque));
    // When reading, clear() has already dropped the bank, so this starts at 0 and the file's value
    // replaces it.
    u32 hasPolylines = m_polylineBank ? 1u : 0u;
    archive.serialize(hasPolylines);
    // The member owns the bank before its contents are read, so a read that fails halfway still
    // has it freed by clear() or the destructor.
    if (reading && hasPolylines && !archive.hasFailed())
        m_polylineBank = new (MemoryId::mId_Animation) AnimPolylineBank();
    if (m_polylineBank && !archive.hasFailed())
        m_polylineBank->serialize(archive, 0);
    // After a failed read m_order stays empty and getRootIndex answers -1. The minimal list is not
    // built here either, so minimal pose operations touch nothing until
    // ProcessMinimalBonesUpdateList has run.
    if (reading && !archive.hasFailed())
        ComputeBonesOrder();
}

void AnimSkeleton::link() { ComputePolylineFile(); }

void AnimSkeleton::postProcess(const String& path, const String& platform, int flag) {
    (void)path;
    (void)platform;
    (void)flag;
    // The sequence matters: the minimal list starts from the first bone of the order and then
    // reads the bone each polyline point was resolved to.
    ComputeBonesOrder();
    ComputePolylineFile();
    ProcessMinimalBonesUpdateList();
}

// --- building ---

i32 AnimSkeleton::addBone(const StringID& name, i32 parentIndex) {
    const i32 index = i32(m_bones.size());
    // The array may move: parents are kept by index across the growth.
    VectorAnim<i32> parents;
    parents.reserve(m_bones.size());
    // Pointer difference gives the parent's index. It has to be taken before push_back, while the
    // links still refer to the current storage.
    for (const AnimBone& bone : m_bones)
        parents.push_back(bone.m_parent ? i32(bone.m_parent - m_bones.data()) : -1);
    AnimBone bone;
    bone.m_name = name;
    m_bones.push_back(bone);
    for (u32 i = 0; i < parents.size(); ++i)
        m_bones[i].m_parent = parents[i] >= 0 ? &m_bones[u32(parents[i])] : nullptr;
    // index is the count before the append, so a new bone cannot be its own parent here;
    // setBoneParent can make such links.
    m_bones.back().m_parent = (parentIndex >= 0 && parentIndex < index) ? &m_bones[u32(parentIndex)] : nullptr;
    // Keeps one rest record per bone, the match that serialize demands when the file is read back.
    m_restPose.push_back(AnimBoneDyn());
    m_boneNames.add(name.getId(), index);
    m_boneIds.add(u32(index), index);
    // The old order may point into freed storage, so it is rebuilt from the relinked bones;
    // resolvePolylines does the same for the polyline points and the minimal list.
    ComputeBonesOrder();
    resolvePolylines();
    return index;
}

void AnimSkeleton::setBoneParent(i32 index, i32 parentIndex) {
    AnimBone* bone = getBoneAt(index);
    if (!bone)
        return;
    // getBoneAt answers null for an index out of range, so a bad parentIndex clears the link just
    // as -1 does. Bones do not move here, so the polyline points need no new resolve.
    bone->m_parent = getBoneAt(parentIndex);
    ComputeBonesOrder();
    ProcessMinimalBonesUpdateList();
}

void AnimSkeleton::setBoneIdentifier(i32 index, u32 identifier) {
    // The map goes from identifier to index, so finding a bone's entry means scanning the values;
    // the key is then changed in place and the entry keeps its position.
    for (u32 i = 0; i < m_boneIds.size() && i < m_boneIds.getValues().size(); ++i)
        if (m_boneIds.getValueAt(i) == index) {
            m_boneIds.getKeys()[i] = identifier;
            break;
        }
    resolvePolylines();
}

void AnimSkeleton::setPolylineBank(AnimPolylineBank* bank) {
    // Passing the bank already held must not delete it; its points are still resolved again, which
    // suits a bank edited in place. Passing null drops the bank.
    if (bank != m_polylineBank) {
        delete m_polylineBank;
        m_polylineBank = bank;
    }
    resolvePolylines();
}

void AnimSkeleton::resolvePolylines() {
    ComputePolylineFile();
    ProcessMinimalBonesUpdateList();
}

void AnimSkeleton::ComputePolylineFile() {
    if (m_polylineBank)
        m_polylineBank->resolvePtr(this);
}

// --- queries ---

i32 AnimSkeleton::getBoneIndex(const StringID& name) const { return m_boneNames.getValue(name.getId(), -1); }

i32 AnimSkeleton::getBoneIndexFromIdentifier(u32 identifier) const { return m_boneIds.getValue(identifier, -1); }

AnimBone* AnimSkeleton::getBoneAt(i32 index) {
    // The sign is tested before the cast, since -1 would become 4294967295. The pointer holds
    // until addBone grows the array.
    return (index >= 0 && u32(index) < m_bones.size()) ? &m_bones[u32(index)] : nullptr;
}

const AnimBone* AnimSkeleton::getBoneAt(i32 index) const {
    return (index >= 0 && u32(index) < m_bones.size()) ? &m_bones[u32(index)] : nullptr;
}

i32 AnimSkeleton::getRootIndex() const { return m_order.size() ? m_order[0]->m_index : -1; }

bool AnimSkeleton::getPolyline(const StringID& name, AnimPolyline*& out) const {
    out = nullptr;
    return m_polylineBank && m_polylineBank->getPolyline(name, out);
}

// --- order and minimal list ---

void AnimSkeleton::ComputeBonesOrder() {
    const u32 count = u32(m_bones.size());
    // Indexes come first because the climb below uses each parent's m_index to look into visited.
    for (u32 i = 0; i < count; ++i)
        m_bones[i].m_index = i32(i);
    m_order.clear();
    VectorAnim<u8> visited(count, 0);
    BoneList run;
    for (u32 i = 0; i < count; ++i) {
        if (visited[i])
            continue;
        // The bone and its new ancestors, the climb stopping at a visited
        // bone (so a cycle ends); they land topmost ancestor first.
        visited[i] = 1;
        run.clear();
        run.push_back(&m_bones[i]);
        for (AnimBone* parent = m_bones[i].m_parent; parent && !visited[u32(parent->m_index)];
             parent = parent->m_parent) {
            visited[u32(parent->m_index)] = 1;
            run.push_back(parent);
        }
        // Example without a bone named "root": bone 0 has parent 2, bone 1 has parent 0, bone 2
        // has none. Bone 0 collects 0, 2 and appends 2, 0; bone 1 stops at visited 0 and appends
        // itself, giving 2, 0, 1.
        for (u32 k = run.size(); k-- > 0;)
            m_order.push_back(run[k]);
    }
    AnimBone* root = getBoneAt(getBoneIndex(StringID("root")));
    if (root)
        for (u32 i = 0; i < m_order.size(); ++i)
            if (m_order[i] == root) {
                m_order[i] = m_order[0];
                m_order[0] = root;
                break;
            }
    // Written last so the positions match the final order; RotateBone starts its walk from them.
    for (u32 i = 0; i < m_order.size(); ++i)
        m_order[i]->m_orderPos = i32(i);
}

void AnimSkeleton::ProcessMinimalBonesUpdateList() {
    // The bit marks list membership only: a bit 3 that came with the file or
    // from an earlier list would hide a bone from this one.
    for (AnimBone& bone : m_bones)
        bone.m_flags = u8(bone.m_flags & ~AnimBone::Flag_Minimal);
    m_minimal.clear();
    if (m_order.empty())
        ComputeBonesOrder();
    if (m_order.empty())
        return;
    m_minimal.push_back(m_order[0]);
    m_order[0]->m_flags |= AnimBone::Flag_Minimal;
    // Without a bank the list holds just the first bone of the order.
    if (!m_polylineBank)
        return;
    const u32 count = getBoneCount();
    BoneList run;
    for (u32 p = 0; p < m_polylineBank->getPolylineCount(); ++p) {
        const AnimPolyline& polyline = m_polylineBank->getPolylineAt(p);
        for (u32 i = 0; i < polyline.getPointCount(); ++i) {
            // The point's bone and its ancestors not yet listed, parents
            // first; the climb ends at the bone count whatever the links.
            run.clear();
            for (AnimBone* bone = findLinkedElement<AnimBone>(m_bones, polyline.getPointAt(i).m_bone);
                 bone && !(bone->m_flags & AnimBone::Flag_Minimal) && run.size() < count; bone = bone->m_parent) {
                // Marking during the climb keeps a bone shared by several points from being listed
                // twice, and stops a cycle when it comes back round.
                bone->m_flags |= AnimBone::Flag_Minimal;
                run.push_back(bone);
            }
            // If a point hangs on bone 5, whose parent 3 has the already listed bone 0 as parent,
            // run is 5, 3 and the list becomes 0, 3, 5.
            for (u32 k = run.size(); k-- > 0;)
                m_minimal.push_back(run[k]);
        }
    }
}

// --- pose operations ---

template <class F>
void AnimSkeleton::forEachPoseRecord(AnimBoneDynList& bones, i32 minimal, F f) const {
    // The full walk follows the pose's own size, so records beyond the skeleton's bones are
    // visited too.
    if (!minimal) {
        for (u32 i = 0; i < bones.size(); ++i)
            f(bones[i]);
        return;
    }
    for (u32 k = 0; k < m_minimal.size(); ++k) {
        const u32 index = u32(m_minimal[k]->m_index);
        if (index < bones.size())
            f(bones[index]);
    }
}

void AnimSkeleton::SetTPause(AnimBoneDynList& bones) const {
    // The shorter of the two sets the limit; further records of a longer pose keep their values.
    for (u32 i = 0; i < bones.size() && i < m_restPose.size(); ++i)
        bones[i] = m_restPose[i];
}

void AnimSkeleton::ComputeBonesGlobalPos(AnimBoneDynList& bones, i32 minimal) const {
    // Walks a bone list rather than the records, because a bone reads the position, angle and
    // cos/sin its parent was given earlier in this same pass.
    const BoneList& list = minimal ? m_minimal : m_order;
    for (u32 k = 0; k < list.size(); ++k) {
        const AnimBone* bone = list[k];
        if (u32(bone->m_index) >= bones.size())
            continue;
        AnimBoneDyn& d = bones[u32(bone->m_index)];
        const AnimBone* parent = bone->m_parent;
        // A parent without a record in this pose is treated as no parent, so the local values are
        // taken as world values.
        if (parent && u32(parent->m_index) < bones.size()) {
            const AnimBoneDyn& p = bones[u32(parent->m_index)];
            // The parent's length is added before scaling, so the offset starts at its scaled tip:
            // length 2, scale (1, 1) and local (1, 0) give v = (3, 0). At a parent angle of 90
            // degrees that adds (0, -3), which is upwards with y down.
            const Vec2d v((d.m_posLocal.x + p.m_length) * p.m_scale.x, d.m_posLocal.y * p.m_scale.y);
            const f32 c = p.m_cosSin.x, s = p.m_cosSin.y;
            d.m_pos = p.m_pos + Vec2d(v.x * c + v.y * s, v.y * c - v.x * s);
            d.m_angle = p.m_angle + d.m_angleLocal;
        } else {
            d.m_pos = d.m_posLocal;
            d.m_angle = d.m_angleLocal;
        }
        Vec2d::CosSinOpt(&d.m_cosSin, d.m_angle);
    }
}

void AnimSkeleton::ComputeBonesEnd(AnimBoneDynList& bones, i32 flipY, i32 minimal) const {
    forEachPoseRecord(bones, minimal, [flipY](AnimBoneDyn& d) {
        const f32 l = d.m_length * d.m_scale.x;
        // Needs m_pos and m_cosSin from ComputeBonesGlobalPos. The tip is computed before the
        // flip, because the minus sign on the sine belongs to the y-down frame.
        d.m_posEnd = d.m_pos + Vec2d(l * d.m_cosSin.x, -l * d.m_cosSin.y);
        if (flipY) {
            d.m_pos.y = 1.f - d.m_pos.y;
            d.m_posEnd.y = 1.f - d.m_posEnd.y;
        }
    });
}

// Like the transforms below, it changes computed points and leaves local values alone, so running
// ComputeBonesGlobalPos again discards the move.
void AnimSkeleton::Translate(AnimBoneDynList& bones, const Vec2d& offset, AnimGlobalData& global, i32 minimal) const {
    if (offset.x == 0.f && offset.y == 0.f)
        return;
    global.m_origin += offset;
    global.m_xPoint += offset;
    global.m_yPoint += offset;
    forEachPoseRecord(bones, minimal, [&offset](AnimBoneDyn& d) {
        d.m_pos += offset;
        d.m_posEnd += offset;
    });
}

void AnimSkeleton::Scale(AnimBoneDynList& bones, const Vec2d& scale, AnimGlobalData& global, i32 minimal) const {
    if (scale.x == 1.f && scale.y == 1.f)
        return;
    // One negative factor mirrors the pose, while two amount to a half turn: (-2, 1) gives -2 and
    // toggles, (-1, -1) gives 1 and does not.
    if (scale.x * scale.y < 0.f)
        global.m_mirror = !global.m_mirror;
    auto scaled = [&scale](const Vec2d& p) { return Vec2d(p.x * scale.x, p.y * scale.y); };
    global.m_origin = scaled(global.m_origin);
    global.m_xPoint = scaled(global.m_xPoint);
    global.m_yPoint = scaled(global.m_yPoint);
    forEachPoseRecord(bones, minimal, [&scaled](AnimBoneDyn& d) {
        d.m_pos = scaled(d.m_pos);
        d.m_posEnd = scaled(d.m_posEnd);
    });
}

void AnimSkeleton::Rotate(AnimBoneDynList& bones, f32 angle, AnimGlobalData& global, i32 minimal) const {
    if (angle == 0.f)
        return;
    const f32 c = f32_Cos(angle), s = f32_Sin(angle);
    const Vec2d origin;
    global.m_origin = turnAbout(global.m_origin, origin, c, s);
    global.m_xPoint = turnAbout(global.m_xPoint, origin, c, s);
    global.m_yPoint = turnAbout(global.m_yPoint, origin, c, s);
    Vec2d pivot;
    const i32 first = getRootIndex();
    // The limit is on the squared distance, about 0.00316 from the origin. A default record at (0,
    // 0.001) gives 0.000001 and so keeps the origin as pivot. The pivot is a copy, as the loop
    // rewrites that bone's record.
    if (first >= 0 && u32(first) < bones.size() && bones[u32(first)].m_pos.sqrnorm() >= 0.00001f)
        pivot = bones[u32(first)].m_pos;
    forEachPoseRecord(bones, minimal, [&](AnimBoneDyn& d) {
        d.m_pos = turnAbout(d.m_pos, pivot, c, s);
        d.m_posEnd = turnAbout(d.m_posEnd, pivot, c, s);
    });
}

// Has the same effect on points and mirror flag as Scale by (-1, 1).
void AnimSkeleton::SwapHorizontal(AnimBoneDynList& bones, AnimGlobalData& global, i32 minimal) const {
    global.m_mirror = !global.m_mirror;
    global.m_origin.x = -global.m_origin.x;
    global.m_xPoint.x = -global.m_xPoint.x;
    global.m_yPoint.x = -global.m_yPoint.x;
    forEachPoseRecord(bones, minimal, [](AnimBoneDyn& d) {
        d.m_pos.x = -d.m_pos.x;
        d.m_posEnd.x = -d.m_posEnd.x;
    });
}

void AnimSkeleton::RotateBone(AnimBoneDynList& bones, i32 boneIndex, f32 angle) const {
    const AnimBone* bone = getBoneAt(boneIndex);
    if (angle == 0.f || !bone || u32(boneIndex) >= bones.size())
        return;
    const f32 c = f32_Cos(angle), s = f32_Sin(angle);
    const Vec2d pivot = bones[u32(boneIndex)].m_pos;
    bones[u32(boneIndex)].m_posEnd = turnAbout(bones[u32(boneIndex)].m_posEnd, pivot, c, s);
    // Parents come first in the order: one walk after the bone reaches its
    // whole sub-tree.
    VectorAnim<u8> turned(m_bones.size(), 0);
    turned[u32(boneIndex)] = 1;
    // An m_orderPos of -1 means the bone has no place in the order, and the walk is skipped.
    for (u32 k = u32(bone->m_orderPos + 1); bone->m_orderPos >= 0 && k < m_order.size(); ++k) {
        const AnimBone* b = m_order[k];
        if (!b->m_parent || !turned[u32(b->m_parent->m_index)])
            continue;
        // Marked even when the pose has no record for this bone, so that its children that do have
        // one still turn.
        turned[u32(b->m_index)] = 1;
        if (u32(b->m_index) < bones.size()) {
            AnimBoneDyn& d = bones[u32(b->m_index)];
            d.m_pos = turnAbout(d.m_pos, pivot, c, s);
            d.m_posEnd = turnAbout(d.m_posEnd, pivot, c, s);
        }
    }
}

} // namespace ZOK
