#include "tools/writers/AnimationWriter.h"

#include "core/archive/ArchiveMemory.h"

namespace ZOK {
namespace tools {

namespace {

template <class T>
FileBytes writeAnimationFile(T& object) {
    ArchiveMemory archive;
    object.serialize(archive, 1);
    const u8* data = archive.getData();
    return archive.hasFailed() || !data ? FileBytes() : FileBytes(data, data + archive.getSize());
}

} // namespace

FileBytes writeSkeletonFile(AnimSkeleton& skeleton) { return writeAnimationFile(skeleton); }

FileBytes writePatchBankFile(AnimPatchBank& bank) { return writeAnimationFile(bank); }

// --- SkeletonBuilder ---

i32 SkeletonBuilder::bone(const char* name, i32 parent) { return bone(name, parent, u32(m_skeleton.getBoneCount())); }

i32 SkeletonBuilder::bone(const char* name, i32 parent, u32 identifier) {
    const i32 index = m_skeleton.addBone(StringID(name), parent);
    m_skeleton.setBoneIdentifier(index, identifier);
    m_identifiers.push_back(identifier);
    return index;
}

u32 SkeletonBuilder::polyline(const char* name, u32 loop, u32 type) {
    if (!m_bank) {
        m_bank = new AnimPolylineBank();
        m_skeleton.setPolylineBank(m_bank);
    }
    AnimPolyline p;
    p.m_name = StringID(name);
    p.m_loop = loop;
    p.m_type = type;
    return m_bank->addPolyline(p);
}

void SkeletonBuilder::point(u32 polyline, i32 bone, const Vec2d& local) {
    AnimPolylinePoint p;
    p.m_localPos = local;
    p.m_boneId = (bone >= 0 && u32(bone) < m_identifiers.size()) ? m_identifiers[u32(bone)] : u32(bone);
    m_bank->getPolylineAt(polyline).m_points.push_back(p);
}

void SkeletonBuilder::namePoint(u32 polyline, const char* name, i32 index) {
    AnimPolyline& p = m_bank->getPolylineAt(polyline);
    p.m_pointNameKeys.push_back(StringID(name).getId());
    p.m_pointNameIndices.push_back(index);
}

AnimSkeleton& SkeletonBuilder::skeleton() {
    // Points were added since the bank was attached: resolved again.
    m_skeleton.setPolylineBank(m_bank);
    return m_skeleton;
}

// --- PatchBankBuilder ---

u32 PatchBankBuilder::addTemplate(const char* name, f32 lengthFactor) {
    const u32 index = m_bank.addTemplate(StringID(name));
    m_bank.getTemplateAt(index)->setLengthFactor(lengthFactor);
    return index;
}

i32 PatchBankBuilder::bone(u32 tpl, const char* name, i32 parent) {
    return m_bank.getTemplateAt(tpl)->addBone(StringID(name), parent);
}

u32 PatchBankBuilder::point(u32 tpl, i32 bone, const Vec2d& pos, const Vec2d& dir, const Vec2d& texCoord,
                            const Vec2d& texDir) {
    return m_bank.getTemplateAt(tpl)->addPatchPoint(bone, pos, dir, texCoord, texDir);
}

void PatchBankBuilder::patch(u32 tpl, std::initializer_list<u32> points) {
    m_bank.getTemplateAt(tpl)->addPatch(&m_bank, tpl, points.begin(), u32(points.size()));
}

} // namespace tools
} // namespace ZOK
