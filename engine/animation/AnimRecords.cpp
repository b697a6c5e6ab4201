#include "engine/animation/AnimRecords.h"

#include "core/archive/ArchiveLinker.h"
#include "core/serialize/Versioning.h"

namespace ZOK {

namespace {

// Smallest bone record (no link ids) and pose record, in bytes.
constexpr u32 BoneRecordMin = 4 + 4 + 1 + 4 + 4;
constexpr u32 PoseRecord = 11 * 4;

} // namespace

bool serializeAnimFileVersion(ArchiveMemory& archive, u32 version) {
    const u32 at = archive.getCursor();
    if (Versioning::serializeVersion(archive, version))
        return true;
    if (!archive.hasFailed()) {
        const u8* w = archive.getData() + at;
        const u32 word = (u32(w[0]) << 24) | (u32(w[1]) << 16) | (u32(w[2]) << 8) | u32(w[3]);
        archive.setFailed(ReadFailureCause::WrongVersion, word, 4);
    }
    return false;
}

void serializeAnimBones(ArchiveMemory& archive, VectorAnim<AnimBone>& bones, bool linkedObjects) {
    ArchiveLinker* linker = archive.createLinker();
    u32 count = 0;
    if (!linker || !serializeListCount(archive, bones, BoneRecordMin, count))
        return;
    const bool reading = archive.isReading();
    VectorAnim<u32> parentIds(reading ? count : 0u, 0u);
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        AnimBone& bone = bones[i];
        archive.serializeLink(&bone);
        bone.m_name.serialize(archive);
        archive.serializeInternal(bone.m_flags);
        if (!reading && linkedObjects && bone.m_linkedObjects.size() == bone.m_links.size()) {
            u32 n = bone.m_linkedObjects.size();
            archive.serialize(n);
            for (u32 k = 0; k < n; ++k)
                archive.writeU32(linker->getIdForAddress(bone.m_linkedObjects[k]));
        } else {
            bone.m_links.serialize(archive);
        }
        if (reading) {
            archive.serializeInternal(parentIds[i]);
            bone.m_index = i32(i);
        } else {
            void* parent = bone.m_parent;
            archive.serializePtr(parent);
        }
    }
    if (!reading || archive.hasFailed())
        return;
    // Every bone is read: the parents are resolved among them.
    for (u32 i = 0; i < count; ++i)
        bones[i].m_parent = findLinkedElement<AnimBone>(bones, linker->getLink(parentIds[i]));
}

void serializeAnimPose(ArchiveMemory& archive, VectorAnim<AnimBoneDyn>& pose) {
    u32 count = 0;
    if (!serializeListCount(archive, pose, PoseRecord, count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        AnimBoneDyn& d = pose[i];
        archive.serializeInternal(d.m_pos.x);
        archive.serializeInternal(d.m_pos.y);
        archive.serializeInternal(d.m_angle);
        archive.serializeInternal(d.m_length);
        archive.serializeInternal(d.m_posLocal.x);
        archive.serializeInternal(d.m_posLocal.y);
        archive.serializeInternal(d.m_angleLocal);
        archive.serializeInternal(d.m_depth);
        archive.serializeInternal(d.m_scale.x);
        archive.serializeInternal(d.m_scale.y);
        archive.serializeInternal(d.m_alpha);
    }
}

bool checkAnimMapValues(ArchiveMemory& archive, const KeyArray<i32>& map, u32 count) {
    if (archive.hasFailed())
        return false;
    for (u32 i = 0; i < map.getValues().size(); ++i) {
        const i32 v = map.getValueAt(i);
        if (v < 0 || u32(v) >= count) {
            archive.setFailed(ReadFailureCause::BadValue, u32(v));
            return false;
        }
    }
    return true;
}

} // namespace ZOK
