/*
 * Builds skeletons, patch banks and tracks in memory and turns them into file bytes by running the
 * object's serialize pass over a memory archive. Bones, polylines and templates are referred to by
 * the index returned when they were added, so they must be added before anything that uses them. A
 * track's PAS keys collect in the builder and reach the track only in track(), while its other
 * data goes in at once.
 */
#include "tools/writers/AnimationWriter.h"

#include <lzo/lzo1x.h>

#include "core/archive/ArchiveMemory.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/AnimationDependenciesMap.h"

namespace ZOK {
namespace tools {

namespace {

template <class T>
FileBytes writeAnimationFile(T& object) {
    ArchiveMemory archive;
    object.serialize(archive, 1);
    const u8* data = archive.getData();
    // A failed archive or one without data gives an empty vector, so an empty result means that
    // nothing was written.
    return archive.hasFailed() || !data ? FileBytes() : FileBytes(data, data + archive.getSize());
}

} // namespace

FileBytes writeSkeletonFile(AnimSkeleton& skeleton) { return writeAnimationFile(skeleton); }

FileBytes writePatchBankFile(AnimPatchBank& bank) { return writeAnimationFile(bank); }

FileBytes writeTrackFile(AnimTrack& track) { return writeAnimationFile(track); }

FileBytes writeDependenciesFile(AnimationDependenciesMap& map) { return writeAnimationFile(map); }

FileBytes writeRedirectFile(PbkRedirect& redirect) { return writeAnimationFile(redirect); }

// Each key becomes six 16-bit values, 12 bytes, high byte first whatever the host's order. A
// negative value cast to u16 wraps modulo 65536, so -2 is stored as FF FE. An LZO error gives an
// empty vector.
FileBytes compressTrackKeys(const AnimTrackBonePAS* keys, u32 count) {
    FileBytes image;
    for (u32 i = 0; i < count; ++i) {
        const u16 units[6] = {keys[i].m_frame,     u16(keys[i].m_angle),  u16(keys[i].m_posX),
                              u16(keys[i].m_posY), u16(keys[i].m_scaleX), u16(keys[i].m_scaleY)};
        for (u16 u : units) {
            image.push_back(u8(u >> 8));
            image.push_back(u8(u));
        }
    }
    if (lzo_init() != LZO_E_OK)
        return FileBytes();
    std::vector<u8> work(LZO1X_1_MEM_COMPRESS);
    // LZO1X can grow data that does not pack, so the buffer has room for the worst case: 100 keys
    // give 1200 bytes and a buffer of 1200 + 75 + 64 + 3 = 1342.
    FileBytes out(image.size() + image.size() / 16 + 64 + 3);
    lzo_uint size = out.size();
    if (lzo1x_1_compress(image.data(), image.size(), out.data(), &size, work.data()) != LZO_E_OK)
        return FileBytes();
    out.resize(size);
    return out;
}

// --- SkeletonBuilder ---

i32 SkeletonBuilder::bone(const char* name, i32 parent) { return bone(name, parent, u32(m_skeleton.getBoneCount())); }

i32 SkeletonBuilder::bone(const char* name, i32 parent, u32 identifier) {
    return boneById(StringID(name), parent, identifier);
}

i32 SkeletonBuilder::bone(const StringID& name, i32 parent) {
    return boneById(name, parent, u32(m_skeleton.getBoneCount()));
}

// The bone() overloads all end here, which keeps m_identifiers in step with the skeleton's bones,
// index for index; point() relies on that.
i32 SkeletonBuilder::boneById(const StringID& name, i32 parent, u32 identifier) {
    const i32 index = m_skeleton.addBone(name, parent);
    m_skeleton.setBoneIdentifier(index, identifier);
    m_identifiers.push_back(identifier);
    return index;
}

u32 SkeletonBuilder::polyline(const char* name, u32 loop, u32 type) { return polyline(StringID(name), loop, type); }

u32 SkeletonBuilder::polyline(const StringID& name, u32 loop, u32 type) {
    // The bank is made with the first polyline, so polyline() must come before point() and
    // namePoint(), which both go through m_bank.
    if (!m_bank) {
        m_bank = new AnimPolylineBank();
        m_skeleton.setPolylineBank(m_bank);
    }
    AnimPolyline p;
    p.m_name = name;
    p.m_loop = loop;
    p.m_type = type;
    return m_bank->addPolyline(p);
}

void SkeletonBuilder::point(u32 polyline, i32 bone, const Vec2d& local) {
    AnimPolylinePoint p;
    p.m_localPos = local;
    // With bones given identifiers 10 and 20, bone 1 is stored as 20. An index outside the list is
    // stored as it is, so -1 becomes 0xFFFFFFFF.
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

// --- TrackBuilder ---

TrackBuilder::TrackBuilder() {
    // A manager that already exists is used as it is; otherwise one is made now, before skeleton()
    // or bank() ask for the instance.
    if (!AnimManager::exists())
        m_ownManager.reset(new AnimManager());
    m_track.m_angleRange = m_track.m_posRange = m_track.m_scaleRange = 1.f;
}

// Defined here, where AnimManager is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
TrackBuilder::~TrackBuilder() {}

void TrackBuilder::ranges(f32 angle, f32 position, f32 scale) {
    m_track.m_angleRange = angle;
    m_track.m_posRange = position;
    m_track.m_scaleRange = scale;
}

u32 TrackBuilder::bone(std::initializer_list<AnimTrackBonePAS> pas, std::initializer_list<AnimTrackBoneZAL> zal) {
    AnimTrackBonesList list;
    // The start is taken before the new keys go in: after a first bone with 3 PAS keys, a second
    // with 2 gets start 3 and count 2. A bone without keys gets start 0.
    list.m_pasFirst = u16(pas.size() ? m_pas.size() : 0);
    list.m_pasCount = u16(pas.size());
    list.m_zalFirst = u16(zal.size() ? m_track.m_zalKeys.size() : 0);
    list.m_zalCount = u16(zal.size());
    m_pas.insert(m_pas.end(), pas.begin(), pas.end());
    for (const AnimTrackBoneZAL& k : zal)
        m_track.m_zalKeys.push_back(k);
    m_track.m_bones.push_back(list);
    return m_track.m_bones.size() - 1;
}

void TrackBuilder::patchFrame(f32 frame, std::initializer_list<TemplateRef_> templates) {
    AnimTrackBML f;
    f.m_frame = frame;
    for (const TemplateRef_& t : templates)
        f.m_templates.push_back(t);
    m_track.m_patchFrames.push_back(f);
}

void TrackBuilder::polylineFrame(f32 frame, std::initializer_list<const char*> names) {
    AnimTrackPolyline f;
    f.m_frame = frame;
    for (const char* n : names)
        f.m_polylines.push_back(StringID(n));
    m_track.m_polylineFrames.push_back(f);
}

void TrackBuilder::polylineFrame(f32 frame, std::initializer_list<StringID> names) {
    AnimTrackPolyline f;
    f.m_frame = frame;
    for (const StringID& n : names)
        f.m_polylines.push_back(n);
    m_track.m_polylineFrames.push_back(f);
}

void TrackBuilder::event(f32 frame, AnimMarkerEvent* event) {
    for (AnimTrackFrameEvents* e : m_track.m_frameEvents) {
        // Frames are compared exactly, so 1.0 and 1.001 get separate entries.
        if (e->m_frame == frame) {
            e->m_events.push_back(event);
            return;
        }
    }
    AnimTrackFrameEvents* entry = new (MemoryId::mId_Animation) AnimTrackFrameEvents();
    entry->m_frame = frame;
    entry->m_events.push_back(event);
    m_track.m_frameEvents.push_back(entry);
}

void TrackBuilder::soundEvent(const char* sound, u32 value0, u32 value1) {
    AnimTrackFrameSoundEvents e;
    e.m_sound = StringID(sound);
    e.m_value0 = value0;
    e.m_value1 = value1;
    m_track.m_frameSoundEvents.push_back(e);
}

void TrackBuilder::skeleton(const char* path, u64 fileTime) {
    m_track.m_skeletonPath = StringID(path);
    m_track.m_skeletonFileTime = fileTime;
    AnimManager::instance()->setStringStringID(String(path), m_track.m_skeletonPath);
}

void TrackBuilder::bank(const char* name, const char* path, u64 redirectFileTime) {
    const StringID id(path);
    AnimManager::instance()->setStringStringID(String(path), id);
    // The map holds the bank's position in m_bankPaths, so the size is read before the push: the
    // first bank gets 0, the second 1.
    m_track.m_banks.add(StringID(name).getId(), i32(m_track.m_bankPaths.size()));
    m_track.m_bankPaths.push_back(id);
    m_track.m_redirectFileTimes.push_back(redirectFileTime);
}

AnimTrack& TrackBuilder::track() {
    // m_pas is kept, so track() can be called again after more bones are added and hands over all
    // the keys each time. A track without PAS keys takes the inline branch even with compression
    // on.
    if (m_compress && !m_pas.empty()) {
        const FileBytes image = compressTrackKeys(m_pas.data(), u32(m_pas.size()));
        m_track.setCompressedImage(image.data(), u32(image.size()), u32(m_pas.size()) * AnimTrack::PASKeyBytes);
    } else {
        m_track.setPASKeys(m_pas.data(), u32(m_pas.size()));
    }
    return m_track;
}

} // namespace tools
} // namespace ZOK
