/*
 * Loads, saves, links and edits a bank of animation templates, and places their patch points from
 * bone matrices. Loading takes two steps: serialize reads the records and keeps the patches'
 * references as link ids, then link turns those ids into pointers once the whole bank has been
 * read. Bones, points and patches sit in growable arrays that point into one another, so the add
 * methods rebuild these pointers after an append. Placement needs a template whose bones have been
 * matched by name to a skeleton; postProcess discards that match, so it has to run first.
 */
#include "engine/animation/AnimPatchBank.h"

#include <cmath>

#include "core/archive/ArchiveLinker.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/Versioning.h"
#include "engine/animation/AnimRecords.h"

namespace ZOK {

namespace {

// Smallest records in bytes: a patch point; a patch of no point; a
// template with empty maps and lists.
constexpr u32 PatchPointRecord = 11 * 4;
// Bank link, template index and a count byte make 9 bytes. Each point link adds 4, so a patch of
// two points takes 17.
constexpr u32 PatchRecordMin = 4 + 4 + 1;
constexpr u32 TemplateRecordMin = 4 + 4 + 4 + 4 + 4 + 4 + 4;

// The test keeps a zero length out of the division: (3, 4) has a square of 25 and gives (0.6,
// 0.8), while a null vector gives the default one.
Vec2d unitOrZero(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 0.f ? v / std::sqrt(sq) : Vec2d();
}

// Index of each element's pointer into items, kept across a growth of items.
template <class T, class Items>
i32 indexOf(const Items& items, const T* element) {
    // The pointer must still lie in the current storage of items, so indices have to be taken
    // before the array grows. Null becomes -1.
    return element ? i32(element - items.data()) : -1;
}

} // namespace

// --- AnimTemplate ---

void AnimTemplate::serialize(ArchiveMemory& archive) {
    const bool reading = archive.isReading();
    ArchiveLinker* linker = archive.createLinker();
    m_boneNames.serialize(archive);
    archive.serializeInternal(m_lengthFactor);
    // Bones come before the patch points because each point's bone link is looked up among them
    // while reading.
    serializeAnimBones(archive, m_bones, true);
    serializeAnimPose(archive, m_restPose);
    if (reading && !archive.hasFailed()) {
        // Bones and rest pose are parallel arrays, one pose entry per bone, so differing sizes
        // fail the read.
        if (m_restPose.size() != m_bones.size())
            archive.setFailed(ReadFailureCause::BadCount, u32(m_restPose.size()), 0);
        else
            checkAnimMapValues(archive, m_boneNames, getBoneCount());
    }
    if (archive.hasFailed())
        return;

    u32 count = 0;
    if (!linker || !serializeListCount(archive, m_patchPoints, PatchPointRecord, count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        AnimPatchPoint& point = m_patchPoints[i];
        // The link of the point itself is what the patches' point links resolve to in link().
        archive.serializeLink(&point);
        archive.serializeInternal(point.m_index);
        archive.serializeInternal(point.m_texCoord.x);
        archive.serializeInternal(point.m_texCoord.y);
        archive.serializeInternal(point.m_texDir.x);
        archive.serializeInternal(point.m_texDir.y);
        if (reading) {
            // Among this template's bones, all read by now.
            const u32 id = archive.readU32();
            point.m_local.m_bone = findLinkedElement<AnimBone>(m_bones, linker->getLink(id));
        } else {
            void* bone = point.m_local.m_bone;
            archive.serializePtr(bone);
        }
        archive.serializeInternal(point.m_local.m_pos.x);
        archive.serializeInternal(point.m_local.m_pos.y);
        archive.serializeInternal(point.m_local.m_dir.x);
        archive.serializeInternal(point.m_local.m_dir.y);
    }

    if (!serializeListCount(archive, m_patches, PatchRecordMin, count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        AnimPatch& patch = m_patches[i];
        if (reading) {
            // Only the ids are kept here. A patch may name a template of the bank that has not
            // been read yet, so its target can't be checked before link().
            patch.m_bankLink = archive.readU32();
            patch.m_templateIndex = archive.readU32();
            patch.m_pointCount = archive.readU8();
            // Has to come before the loop, which uses this count to index the fixed-size link
            // array of the patch.
            if (patch.m_pointCount > AnimPatch::MaxPoints) {
                archive.setFailed(ReadFailureCause::BadValue, patch.m_pointCount, 1);
                return;
            }
            for (u32 k = 0; k < patch.m_pointCount; ++k)
                patch.m_pointLinks[k] = archive.readU32();
        } else {
            // Writes the fields in the order the reading branch takes them; the two branches must
            // change together.
            void* bank = patch.m_bank;
            archive.serializePtr(bank);
            archive.writeU32(patch.m_templateIndex);
            archive.writeU8(patch.m_pointCount);
            for (u32 k = 0; k < patch.m_pointCount; ++k) {
                void* point = patch.m_points[k];
                archive.serializePtr(point);
            }
        }
    }
}

// Resolves the ids left by serialize and returns how many patches were dropped. All templates of
// the bank must have been read, since a patch is checked against the point count of the template
// it names.
u32 AnimTemplate::link(AnimPatchBank* bank, const ArchiveLinker* linker) {
    if (!linker)
        return 0;
    for (AnimBone& bone : m_bones) {
        bone.m_linkedObjects.clear();
        if (!bone.m_linkedObjects.resize(bone.m_links.size()))
            continue;
        for (u32 i = 0; i < bone.m_links.size(); ++i)
            bone.m_linkedObjects[i] = linker->getLink(bone.m_links[i]);
    }
    u32 kept = 0;
    for (u32 i = 0; i < m_patches.size(); ++i) {
        // Compacts in place: kept never passes i, so no unread patch is overwritten. With patches
        // A, B, C and B not drawable, C moves to slot 1, kept ends at 2 and the result is 1.
        AnimPatch patch = m_patches[i];
        patch.m_bank = linker->getLink(patch.m_bankLink) == bank ? bank : nullptr;
        // The drawing reads points 0 and 1 of every patch, and each point's
        // placed record in the run of the patch's template.
        const AnimTemplate* target = bank ? bank->getTemplateAt(patch.m_templateIndex) : nullptr;
        bool drawable = target != nullptr && patch.m_pointCount >= 2;
        // Goes through all slots, not just the used ones, so that those past the point count end
        // up null.
        for (u32 k = 0; k < AnimPatch::MaxPoints; ++k) {
            AnimPatchPoint* point =
                k < patch.m_pointCount
                    ? findLinkedElement<AnimPatchPoint>(m_patchPoints, linker->getLink(patch.m_pointLinks[k]))
                    : nullptr;
            // The point's index must also exist in the target template: index 12 fails against a
            // target of 12 points, whose last index is 11.
            if (k < patch.m_pointCount && (!point || !target || point->m_index >= target->getPatchPointCount()))
                drawable = false;
            patch.m_points[k] = point;
        }
        if (drawable)
            m_patches[kept++] = patch;
    }
    const u32 dropped = u32(m_patches.size()) - kept;
    m_patches.resize(kept);
    return dropped;
}

i32 AnimTemplate::addBone(const StringID& name, i32 parentIndex) {
    const i32 index = i32(m_bones.size());
    // The bones may move: parents and the points' bones are kept by index.
    VectorAnim<i32> parents, pointBones;
    // Taken before the push_back below, which may move the bones and leave the old pointers
    // dangling.
    for (const AnimBone& bone : m_bones)
        parents.push_back(indexOf(m_bones, bone.m_parent));
    for (const AnimPatchPoint& point : m_patchPoints)
        pointBones.push_back(indexOf(m_bones, point.m_local.m_bone));
    AnimBone bone;
    bone.m_name = name;
    bone.m_index = index;
    m_bones.push_back(bone);
    // Covers the old bones only; the new one gets its parent further down.
    for (u32 i = 0; i < parents.size(); ++i)
        m_bones[i].m_parent = parents[i] >= 0 ? &m_bones[u32(parents[i])] : nullptr;
    for (u32 i = 0; i < pointBones.size(); ++i)
        m_patchPoints[i].m_local.m_bone = pointBones[i] >= 0 ? &m_bones[u32(pointBones[i])] : nullptr;
    // A parent has to be an earlier bone, so a bone can't be its own parent. The third bone has
    // index 2 and accepts 0 or 1; other values leave it without a parent.
    m_bones.back().m_parent = (parentIndex >= 0 && parentIndex < index) ? &m_bones[u32(parentIndex)] : nullptr;
    // Keeps the rest pose as long as the bone list, which reading the template back insists on.
    m_restPose.push_back(AnimBoneDyn());
    m_boneNames.add(name.getId(), index);
    // Makes canPlace refuse until the bones are matched again. Without it,
    // ComputeBoneInMainSkeleton would return early for the same skeleton and the new bone would
    // stay unmatched.
    m_matchedSkeleton = nullptr;
    return index;
}

u32 AnimTemplate::addPatchPoint(i32 boneIndex, const Vec2d& pos, const Vec2d& dir, const Vec2d& texCoord,
                                const Vec2d& texDir) {
    const u32 index = getPatchPointCount();
    // The points may move: the patches keep theirs by index.
    VectorAnim<i32> patchPoints;
    for (const AnimPatch& patch : m_patches)
        for (u32 k = 0; k < AnimPatch::MaxPoints; ++k)
            patchPoints.push_back(indexOf(m_patchPoints, patch.m_points[k]));
    AnimPatchPoint point;
    // The index equals the point's position in the array; link() relies on this when it compares
    // it with a point count.
    point.m_index = index;
    point.m_texCoord = texCoord;
    point.m_texDir = texDir;
    // A bone index out of range leaves the point without a bone, and then the whole template can't
    // be placed.
    point.m_local.m_bone = (boneIndex >= 0 && u32(boneIndex) < m_bones.size()) ? &m_bones[u32(boneIndex)] : nullptr;
    point.m_local.m_pos = pos;
    point.m_local.m_dir = dir;
    m_patchPoints.push_back(point);
    for (u32 i = 0; i < m_patches.size(); ++i)
        for (u32 k = 0; k < AnimPatch::MaxPoints; ++k) {
            // The saved indices form rows of MaxPoints, one row per patch, with -1 for an empty
            // slot.
            const i32 at = patchPoints[i * AnimPatch::MaxPoints + k];
            m_patches[i].m_points[k] = at >= 0 ? &m_patchPoints[u32(at)] : nullptr;
        }
    m_matchedSkeleton = nullptr;
    return index;
}

// The patch is built in a local and appended last, so a refused call leaves the list as it was.
bool AnimTemplate::addPatch(AnimPatchBank* bank, u32 templateIndex, const u32* points, u32 count) {
    if (count > AnimPatch::MaxPoints)
        return false;
    AnimPatch patch;
    patch.m_bank = bank;
    patch.m_templateIndex = templateIndex;
    patch.m_pointCount = u8(count);
    for (u32 k = 0; k < count; ++k) {
        if (points[k] >= m_patchPoints.size())
            return false;
        patch.m_points[k] = &m_patchPoints[points[k]];
    }
    m_patches.push_back(patch);
    return true;
}

void AnimTemplate::postProcess() {
    for (u32 i = 0; i < m_bones.size(); ++i) {
        m_bones[i].m_index = i32(i);
        // -1 stands for a bone not matched to a skeleton.
        m_bones[i].m_orderPos = -1;
    }
    m_matchedSkeleton = nullptr;
    m_allBonesFound = 0;
}

// Stores each bone's position in the skeleton, looked up by name. A repeated call with the same
// skeleton costs nothing, while a null one resets the positions every time. One bone missing from
// the skeleton clears m_allBonesFound, even if no point rides on it.
void AnimTemplate::ComputeBoneInMainSkeleton(const AnimSkeleton* skeleton) {
    if (skeleton && skeleton == m_matchedSkeleton)
        return;
    m_matchedSkeleton = skeleton;
    i32 all = 1;
    for (AnimBone& bone : m_bones) {
        bone.m_orderPos = skeleton ? skeleton->getBoneIndex(bone.m_name) : -1;
        if (bone.m_orderPos < 0)
            all = 0;
    }
    // A point whose bone link named no bone of the template cannot be
    // placed either.
    for (const AnimPatchPoint& point : m_patchPoints)
        if (!point.m_local.m_bone)
            all = 0;
    m_allBonesFound = all;
}

void AnimTemplate::clearPatchData() { m_patches.clear(); }

// Checks the bone positions against the number of matrices actually passed: position 20 is refused
// with 20 matrices. The placement then indexes the matrices without further tests.
bool AnimTemplate::canPlace(u32 matrixCount) const {
    if (!m_allBonesFound || !m_matchedSkeleton)
        return false;
    for (const AnimPatchPoint& point : m_patchPoints) {
        const AnimBone* bone = point.m_local.m_bone;
        if (!bone || bone->m_orderPos < 0 || u32(bone->m_orderPos) >= matrixCount)
            return false;
    }
    return true;
}

// The output needs room for getPatchPointCount() entries. A template without points succeeds
// before the pointers are looked at.
bool AnimTemplate::ComputePatchPointGlobalPosMatrix(const PatchPointBoneMatrix* matrices, u32 matrixCount,
                                                    AnimPatchPointDyn* output, const AnimGlobalData& global) const {
    (void)global;
    const u32 count = getPatchPointCount();
    if (count == 0)
        return true;
    if (!matrices || !output || !canPlace(matrixCount))
        return false;
    for (u32 i = 0; i < count; i += 2) {
        // A pair rides the bone of its first point; an odd last point is
        // placed alone, on its own bone.
        const PatchPointBoneMatrix& m = matrices[u32(m_patchPoints[i].m_local.m_bone->m_orderPos)];
        for (u32 j = i; j < i + 2 && j < count; ++j) {
            const AnimPatchPointLocal& local = m_patchPoints[j].m_local;
            AnimPatchPointDyn& out = output[j];
            // Only the offset across the bone is scaled by the length ratio. With origin (10, 0),
            // axis (2, 0), normal (0, 1) and ratio 2, the local point (0.5, 3) lands at (11, 6).
            out.m_pos = m.m_origin + m.m_axis * local.m_pos.x + m.m_normal * (m.m_lengthRatio * local.m_pos.y);
            out.m_dir = unitOrZero(m.m_axis * local.m_dir.x + m.m_normal * local.m_dir.y);
            out.m_depth = m.m_depth;
            out.m_alpha = m.m_alpha;
            out.m_flipped = m.m_flipped;
        }
    }
    return true;
}

// Places the points as above, then rescales them in place along the global y direction, measured
// from the global origin.
bool AnimTemplate::ComputePatchPointGlobalPosMatrixRatio(const PatchPointBoneMatrix* matrices, u32 matrixCount,
                                                         AnimPatchPointDyn* output,
                                                         const AnimGlobalData& global) const {
    if (!ComputePatchPointGlobalPosMatrix(matrices, matrixCount, output, global))
        return false;
    const Vec2d& o = global.m_origin;
    const Vec2d& x = global.m_xPoint;
    const Vec2d& y = global.m_yPoint;
    const f32 k = global.m_yFactor;
    for (u32 i = 0; i < getPatchPointCount(); ++i) {
        AnimPatchPointDyn& out = output[i];
        const Vec2d d = out.m_pos - o;
        // With origin (0, 0), x (1, 0), y (0, 1) and a factor of 2, (3, 4) becomes (3, 2). A
        // factor of 0 drops the y part instead of dividing by it.
        out.m_pos = o + x * d.dot(x) + y * (k != 0.f ? d.dot(y) / k : 0.f);
        out.m_dir = x * out.m_dir.dot(x) + y * (k * out.m_dir.dot(y));
    }
    return true;
}

// --- AnimPatchBank ---

AnimPatchBank::~AnimPatchBank() { clear(); }

// The bank owns its templates, so pointers obtained from getTemplate are dead after this. It also
// runs before each read, which lets one bank be loaded repeatedly.
void AnimPatchBank::clear() {
    for (AnimTemplate* t : m_templates)
        delete t;
    m_templates.clear();
    m_templateNames.clear();
    m_linker = nullptr;
    m_droppedPatches = 0;
    m_bankValue = 1.f;
    m_texture = ResourceID();
}

void AnimPatchBank::serialize(ArchiveMemory& archive, int platformFlag) {
    (void)platformFlag;
    const bool reading = archive.isReading();
    if (reading)
        clear();
    if (!serializeAnimFileVersion(archive, Versioning::AnimPatchBankVersion))
        return;
    archive.serializeLink(this);
    archive.serializeInternal(m_bankValue);
    m_templateNames.serialize(archive);
    // When writing, this is the real count; when reading, the next line replaces it with the
    // stored one.
    u32 count = getTemplateCount();
    archive.serialize(count);
    if (reading) {
        // Tests the stored count against the smallest record size, 28 bytes, before reserving: 100
        // templates need at least 2800 bytes.
        if (!archive.hasRoomFor(count, TemplateRecordMin))
            return;
        m_templates.reserve(count);
    }
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        if (reading) {
            AnimTemplate* t = new (MemoryId::mId_Animation) AnimTemplate();
            if (!t) {
                archive.setFailed(ReadFailureCause::OutOfMemory);
                return;
            }
            // Added before it is read, so that clear() frees it even if reading stops halfway.
            m_templates.push_back(t);
        }
        m_templates[i]->serialize(archive);
    }
    // The linker is kept only if the name map passes its check; otherwise link() finds none and
    // does nothing.
    if (reading && checkAnimMapValues(archive, m_templateNames, getTemplateCount()))
        m_linker = archive.getLinker();
}

// Works once per load: the linker is borrowed from the archive, must still exist at this point,
// and is forgotten afterwards.
void AnimPatchBank::link() {
    if (!m_linker)
        return;
    m_droppedPatches = 0;
    for (AnimTemplate* t : m_templates)
        m_droppedPatches += t->link(this, m_linker);
    m_linker = nullptr;
}

void AnimPatchBank::postProcess(const String& path, const String& platform, int flag) {
    (void)path;
    (void)platform;
    (void)flag;
    for (AnimTemplate* t : m_templates)
        t->postProcess();
}

// The returned index is the one addPatch takes to name a template.
u32 AnimPatchBank::addTemplate(const StringID& name) {
    const u32 index = getTemplateCount();
    m_templates.push_back(new (MemoryId::mId_Animation) AnimTemplate());
    m_templateNames.add(name.getId(), i32(index));
    return index;
}

AnimTemplate* AnimPatchBank::getTemplate(const StringID& name) const {
    i32 index = -1;
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    return m_templateNames.find(name.getId(), index) && index >= 0 ? getTemplateAt(u32(index)) : nullptr;
}

} // namespace ZOK
