#include "engine/animation/AnimTrack.h"

#include <cmath>

#include "core/archive/ArchiveCount.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/FilePath.h"
#include "core/math/MathConstants.h"
#include "engine/adapters/FileManager.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimRecords.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrackExt.h"

namespace ZOK {

namespace {

// Smallest records, for the room checks before each list is sized.
constexpr u32 PatchFrameMinBytes = 8;    // frame, template count
constexpr u32 TemplateRefBytes = 8;      // bank name, template name
constexpr u32 ZALKeyBytes = 12;          // frame, z, alpha, 4 reserved
constexpr u32 PolylineFrameMinBytes = 8; // frame, name count
constexpr u32 BoneListBytes = 8;
constexpr u32 FrameEventsMinBytes = 8; // frame, event count
constexpr u32 SoundEventBytes = 12;
constexpr u32 NamedPathMinBytes = 8; // id, text length

constexpr f32 Quantum = 1.f / 32768.f;
constexpr f32 AlphaUnit = 0.003921568859368563f; // 1 / 255

void serializeKey(ArchiveMemory& archive, AnimTrackBonePAS& k) {
    archive.serializeInternal(k.m_frame);
    archive.serializeInternal(k.m_angle);
    archive.serializeInternal(k.m_posX);
    archive.serializeInternal(k.m_posY);
    archive.serializeInternal(k.m_scaleX);
    archive.serializeInternal(k.m_scaleY);
}

// A path id and its text; reading registers the text in the animation
// manager, writing takes it back from there.
void serializeNamedPath(ArchiveMemory& archive, StringID& id) {
    id.serialize(archive);
    AnimManager* manager = AnimManager::instance();
    String text;
    if (archive.isReading()) {
        text.serialize(archive);
        if (!archive.hasFailed() && manager)
            manager->setStringStringID(text, id);
    } else {
        if (manager)
            text = manager->getString(id);
        text.serialize(archive);
    }
}

// The frame's integer part, kept inside the keys' u16 frames.
u32 wholeFrame(f32 frame) {
    if (!(frame >= 0.f))
        return 0;
    return frame >= 65535.f ? 65535u : u32(frame);
}

void interpolate(const AnimTrackBonePASCut& a, const AnimTrackBonePASCut& b, f32 frame, AnimTrackBone& out) {
    const f32 span = b.m_frame - a.m_frame;
    if (span == 0.f) {
        // Two keys of one frame: the first one's values.
        out.m_pos = a.m_pos;
        out.m_angle = a.m_angle;
        out.m_scale = a.m_scale;
        return;
    }
    const f32 t = (frame - a.m_frame) / span;
    const f32 u = 1.f - t;
    out.m_pos = Vec2d(a.m_pos.x * u + b.m_pos.x * t, a.m_pos.y * u + b.m_pos.y * t);
    out.m_scale = Vec2d(a.m_scale.x * u + b.m_scale.x * t, a.m_scale.y * u + b.m_scale.y * t);
    out.m_angle = a.m_angle * u + b.m_angle * t;
}

void take(const AnimTrackBonePASCut& c, AnimTrackBone& out) {
    out.m_pos = c.m_pos;
    out.m_angle = c.m_angle;
    out.m_scale = c.m_scale;
}

// Index of the last key of [first, first + count) whose frame is <= w (the
// first when none); the hint is used when it already is that key.
template <class Key>
u32 lastKeyAtOrBefore(const Key* keys, u32 first, u32 count, u32 w, i32 hint) {
    const u32 last = first + count - 1;
    if (hint >= i32(first) && u32(hint) <= last && keys[hint].m_frame <= w &&
        (u32(hint) == last || keys[hint + 1].m_frame > w))
        return u32(hint);
    if (keys[first].m_frame > w)
        return first;
    u32 lo = first, hi = last;
    while (lo < hi) {
        const u32 mid = lo + (hi - lo + 1) / 2;
        if (keys[mid].m_frame <= w)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

template <class Entries>
auto* entryInForce(Entries& entries, f32 frame) {
    typedef std::remove_reference_t<decltype(entries[0])> Entry;
    if (entries.empty())
        return static_cast<Entry*>(nullptr);
    const f32 f = std::floor(frame + 0.5f);
    u32 lo = 0, hi = u32(entries.size()) - 1;
    while (hi - lo > 1) {
        const u32 mid = (lo + hi) / 2;
        if (entries[mid].m_frame > f)
            hi = mid;
        else
            lo = mid;
    }
    if (entries[hi].m_frame <= f)
        return &entries[hi];
    if (entries[lo].m_frame <= f)
        return &entries[lo];
    return static_cast<Entry*>(nullptr);
}

} // namespace

namespace {
SafeArray<PatchPointBoneMatrix, 8, MemoryId::mId_Animation>* s_patchPointBoneMatrix = nullptr;
}

SafeArray<PatchPointBoneMatrix, 8, MemoryId::mId_Animation>& patchPointBoneMatrix() {
    // Made on first use; the teardown frees it while the memory manager is
    // still up (releasePatchPointBoneMatrix), never a static's destructor.
    if (!s_patchPointBoneMatrix)
        s_patchPointBoneMatrix =
            new (MemoryId::mId_Animation) SafeArray<PatchPointBoneMatrix, 8, MemoryId::mId_Animation>();
    return *s_patchPointBoneMatrix;
}

void releasePatchPointBoneMatrix() {
    delete s_patchPointBoneMatrix;
    s_patchPointBoneMatrix = nullptr;
}

bool patchPointBoneMatrixHeld() { return s_patchPointBoneMatrix != nullptr; }

AnimTrack::AnimTrack()
    : m_boxMin(MTH_HUGE, MTH_HUGE), m_boxMax(-MTH_HUGE, -MTH_HUGE), m_box2Min(MTH_HUGE, MTH_HUGE),
      m_box2Max(-MTH_HUGE, -MTH_HUGE) {}

AnimTrack::~AnimTrack() {
    // clear() forgets the track in the key cache.
    clear();
}

void AnimTrack::leaveKeyCache() {
    // Only a compressed track whose keys the main thread inflated is in the
    // key cache: a track read (and cleared, or dropped) on the loading
    // thread never is, and leaves the main thread's cache alone. The writers
    // make tracks without the animation manager, and at teardown tracks go
    // with the resource manager, after it.
    if (m_compressedSize != 0 && m_pasKeys)
        if (AnimManager* manager = AnimManager::instance())
            manager->forgetTrack(this);
}

void AnimTrack::freeKeys() {
    Memory::free(m_pasKeys);
    m_pasKeys = nullptr;
    m_pasKeyCount = 0;
}

void AnimTrack::clear() {
    for (AnimTrackFrameEvents* e : m_frameEvents)
        delete e;
    m_frameEvents.clear();
    m_frameSoundEvents.clear();
    m_patchFrames.clear();
    m_polylineFrames.clear();
    m_bones.clear();
    m_zalKeys.clear();
    m_rootPositions.clear();
    m_bankPaths.clear();
    m_bankTextures.clear();
    m_bankResources.clear();
    m_banks.clear();
    m_redirectFileTimes.clear();
    leaveKeyCache();
    freeKeys();
    Memory::free(m_compressed);
    m_compressed = nullptr;
    m_compressedSize = 0;
    m_uncompressedSize = 0;
    m_inflateFailed = 0;
}

void AnimTrack::setInflatedKeys(AnimTrackBonePAS* keys, u32 count) {
    freeKeys();
    m_pasKeys = keys;
    m_pasKeyCount = keys ? count : 0;
}

void AnimTrack::setPASKeys(const AnimTrackBonePAS* keys, u32 count) {
    freeKeys();
    Memory::free(m_compressed);
    m_compressed = nullptr;
    m_compressedSize = 0;
    m_uncompressedSize = count * PASKeyBytes;
    if (!count)
        return;
    m_pasKeys = static_cast<AnimTrackBonePAS*>(Memory::mallocCategory(count * PASKeyBytes, MemoryId::mId_Animation));
    if (!m_pasKeys)
        return;
    for (u32 i = 0; i < count; ++i)
        m_pasKeys[i] = keys[i];
    m_pasKeyCount = count;
}

void AnimTrack::setCompressedImage(const u8* image, u32 compressedSize, u32 uncompressedSize) {
    leaveKeyCache();
    freeKeys();
    Memory::free(m_compressed);
    m_compressed =
        static_cast<u8*>(Memory::mallocCategory(compressedSize ? compressedSize : 1, MemoryId::mId_Animation));
    m_compressedSize = m_compressed ? compressedSize : 0;
    m_uncompressedSize = uncompressedSize;
    m_inflateFailed = 0;
    for (u32 i = 0; i < m_compressedSize; ++i)
        m_compressed[i] = image[i];
}

// Steps 4 to 7 of the file: the sizes, the PAS keys (compressed image or
// inline), the ZAL keys.
void AnimTrack::serializeKeys(ArchiveMemory& archive) {
    archive.serializeInternal(m_uncompressedSize);
    archive.serializeInternal(m_compressedSize);
    if (!archive.isReading()) {
        if (m_compressedSize) {
            archive.writeBlock(m_compressed, m_compressedSize);
        } else {
            u32 count = m_pasKeyCount;
            archive.serialize(count);
            for (u32 i = 0; i < count; ++i)
                serializeKey(archive, m_pasKeys[i]);
        }
    } else if (m_compressedSize) {
        // The sizes come from the file: a whole number of keys, no more than
        // the bone lists can address, and the image's bytes all there.
        if (m_uncompressedSize == 0 || m_uncompressedSize % PASKeyBytes != 0 ||
            m_uncompressedSize / PASKeyBytes > MaxPASKeys) {
            archive.setFailed(ReadFailureCause::BadValue, m_uncompressedSize, 4 + 4);
            m_compressedSize = 0;
            return;
        }
        if (!archive.hasRoomFor(m_compressedSize, 1)) {
            m_compressedSize = 0;
            return;
        }
        m_compressed = static_cast<u8*>(Memory::mallocCategory(m_compressedSize, MemoryId::mId_Animation));
        if (!m_compressed) {
            archive.setFailed(ReadFailureCause::OutOfMemory, m_compressedSize);
            m_compressedSize = 0;
            return;
        }
        archive.readBlock(m_compressed, m_compressedSize);
    } else {
        u32 count = 0;
        archive.serialize(count);
        if (!archive.hasRoomFor(count, PASKeyBytes))
            return;
        if (count) {
            m_pasKeys = static_cast<AnimTrackBonePAS*>(
                Memory::mallocCategory(u64(count) * PASKeyBytes, MemoryId::mId_Animation));
            if (!m_pasKeys) {
                archive.setFailed(ReadFailureCause::OutOfMemory, count);
                return;
            }
            for (u32 i = 0; i < count; ++i)
                serializeKey(archive, m_pasKeys[i]);
            m_pasKeyCount = count;
        }
    }
    serializeList(archive, m_zalKeys, ZALKeyBytes, [&](AnimTrackBoneZAL& k) {
        archive.serializeInternal(k.m_frame);
        archive.serializeInternal(k.m_z);
        archive.serializeInternal(k.m_alpha);
        u32 reserved = 0;
        archive.serializeInternal(reserved);
    });
}

// Every bone list's key ranges inside the key arrays (the PAS keys inline,
// or the compressed image's uncompressed size / 12).
bool AnimTrack::checkBoneLists(ArchiveMemory& archive) const {
    if (archive.hasFailed())
        return false;
    const u32 pasKeys = m_compressedSize ? m_uncompressedSize / PASKeyBytes : m_pasKeyCount;
    const u32 zalKeys = m_zalKeys.size();
    for (u32 i = 0; i < m_bones.size(); ++i) {
        const AnimTrackBonesList& b = m_bones[i];
        if ((b.m_pasCount && u32(b.m_pasFirst) + b.m_pasCount > pasKeys) ||
            (b.m_zalCount && u32(b.m_zalFirst) + b.m_zalCount > zalKeys)) {
            archive.setFailed(ReadFailureCause::BadValue, i);
            return false;
        }
    }
    return true;
}

void AnimTrack::serialize(ArchiveMemory& archive, int) {
    const bool reading = archive.isReading();
    if (reading)
        clear();
    // The version word is read and not compared: the count and range checks
    // keep a file of another layout from reading out of bounds.
    u32 version = Version;
    archive.serialize(version);
    archive.serializeInternal(m_lastFrame);
    serializeList(archive, m_patchFrames, PatchFrameMinBytes, [&](AnimTrackBML& f) {
        archive.serializeInternal(f.m_frame);
        u32 n = 0;
        if (!serializeListCount(archive, f.m_templates, TemplateRefBytes, n))
            return;
        for (u32 k = 0; k < n; ++k) {
            f.m_templates[k].m_bankName.serialize(archive);
            f.m_templates[k].m_templateName.serialize(archive);
        }
    });
    serializeKeys(archive);
    archive.serializeInternal(m_angleRange);
    archive.serializeInternal(m_posRange);
    archive.serializeInternal(m_scaleRange);
    serializeList(archive, m_polylineFrames, PolylineFrameMinBytes, [&](AnimTrackPolyline& f) {
        archive.serializeInternal(f.m_frame);
        u32 n = 0;
        if (!serializeListCount(archive, f.m_polylines, 4, n))
            return;
        for (u32 k = 0; k < n; ++k)
            f.m_polylines[k].serialize(archive);
    });
    serializeList(archive, m_bones, BoneListBytes, [&](AnimTrackBonesList& b) {
        archive.serializeInternal(b.m_pasFirst);
        archive.serializeInternal(b.m_pasCount);
        archive.serializeInternal(b.m_zalFirst);
        archive.serializeInternal(b.m_zalCount);
    });
    if (reading && !checkBoneLists(archive))
        return;
    {
        u32 count = u32(m_frameEvents.size());
        archive.serialize(count);
        if (reading && archive.hasRoomFor(count, FrameEventsMinBytes)) {
            m_frameEvents.reserve(count);
            for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
                m_frameEvents.push_back(new (MemoryId::mId_Animation) AnimTrackFrameEvents());
                m_frameEvents.back()->serialize(archive);
            }
        } else if (!reading) {
            for (AnimTrackFrameEvents* e : m_frameEvents)
                e->serialize(archive);
        }
    }
    serializeList(archive, m_frameSoundEvents, SoundEventBytes,
                  [&](AnimTrackFrameSoundEvents& s) { s.serialize(archive); });
    serializeList(archive, m_rootPositions, 8, [&](Vec2d& p) {
        archive.serializeInternal(p.x);
        archive.serializeInternal(p.y);
    });
    for (Vec2d* v : {&m_boxMin, &m_boxMax, &m_box2Min, &m_box2Max}) {
        archive.serializeInternal(v->x);
        archive.serializeInternal(v->y);
    }
    serializeNamedPath(archive, m_skeletonPath);
    m_banks.serialize(archive);
    serializeList(archive, m_bankPaths, NamedPathMinBytes, [&](StringID& id) { serializeNamedPath(archive, id); });
    if (reading && !checkAnimMapValues(archive, m_banks, m_bankPaths.size()))
        return;
    archive.serializeInternal(m_skeletonFileTime);
    serializeList(archive, m_redirectFileTimes, 8, [&](u64& t) { archive.serializeInternal(t); });
    archive.serializeInternal(m_flags);
}

AnimSkeleton* AnimTrack::getSkeleton() const {
    if (m_ownSkeleton)
        return m_ownSkeleton;
    if (const AnimSkeletonResource* r = DynamicCast<AnimSkeletonResource>(m_skeletonResource.getResource()))
        return r->getSkeleton();
    return nullptr;
}

bool AnimTrack::needRecook() {
    FileManager* files = FileManager::instance();
    AnimManager* manager = AnimManager::instance();
    if (!files || !manager)
        return false;
    if (files->getLastTimeWriteAccess(manager->getString(m_skeletonPath)) != m_skeletonFileTime)
        return true;
    for (u32 i = 0; i < m_bankPaths.size(); ++i) {
        String redirect = FilePath::getDirectory(manager->getString(m_bankPaths[i]));
        redirect += PbkRedirect::FileName;
        // A bank without its cooked time stamp counts as changed.
        if (i >= m_redirectFileTimes.size() || files->getLastTimeWriteAccess(redirect) != m_redirectFileTimes[i])
            return true;
    }
    return false;
}

// --- sampling -----------------------------------------------------------------

AnimTrackBonePASCut AnimTrack::decode(const AnimTrackBonePAS& key, i32 index) const {
    AnimTrackBonePASCut c;
    c.m_frame = f32(key.m_frame);
    c.m_angle = m_angleRange * f32(key.m_angle) * Quantum;
    const f32 p = m_posRange * Quantum;
    c.m_pos = Vec2d(p * f32(key.m_posX), p * f32(key.m_posY));
    const f32 s = m_scaleRange * Quantum;
    c.m_scale = Vec2d(s * f32(key.m_scaleX), s * f32(key.m_scaleY));
    c.m_keyIndex = index;
    return c;
}

bool AnimTrack::samplePAS(AnimTrackBone& out, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& bone, f32 frame,
                          const AnimTrackBonePAS* keys) const {
    // The cuts as they are: the pairs (0, 1) and (1, 2).
    i32 hint = cuts[0].m_keyIndex;
    for (u32 p = 0; p < 2; ++p) {
        const AnimTrackBonePASCut& e = cuts[p];
        const AnimTrackBonePASCut& n = cuts[p + 1];
        if (e.m_frame < 0.f)
            break;
        hint = e.m_keyIndex;
        if (n.m_frame < 0.f) {
            if (frame >= e.m_frame) {
                take(e, out);
                return true;
            }
        } else if (e.m_frame <= frame && frame <= n.m_frame) {
            if (frame == e.m_frame)
                take(e, out);
            else if (frame == n.m_frame)
                take(n, out);
            else
                interpolate(e, n, frame, out);
            return true;
        }
    }
    // A search, then the cuts refilled from the key found.
    const u32 first = bone.m_pasFirst;
    const u32 end = first + bone.m_pasCount;
    const u32 l = lastKeyAtOrBefore(keys, first, bone.m_pasCount, wholeFrame(frame), hint);
    for (u32 c = 0; c < 3; ++c) {
        if (l + c < end) {
            cuts[c] = decode(keys[l + c], i32(l + c));
        } else {
            cuts[c].m_frame = -1.f;
        }
    }
    if (frame <= cuts[0].m_frame || cuts[1].m_frame < 0.f)
        take(cuts[0], out);
    else
        interpolate(cuts[0], cuts[1], frame, out);
    return true;
}

void AnimTrack::sampleZAL(AnimTrackBone& out, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& bone,
                          f32 frame) const {
    const AnimTrackBoneZAL* keys = m_zalKeys.data();
    const u32 w = wholeFrame(frame);
    const u32 l = lastKeyAtOrBefore(keys, bone.m_zalFirst, bone.m_zalCount, w, cuts[0].m_keyIndex);
    cuts[0].m_keyIndex = i32(l);
    const u32 h = l + 1 < u32(bone.m_zalFirst) + bone.m_zalCount ? l + 1 : l;
    const AnimTrackBoneZAL& a = keys[l];
    const AnimTrackBoneZAL& b = keys[h];
    if (frame <= f32(a.m_frame) || a.m_frame == b.m_frame) {
        // On or before the key, or two keys of one frame: the first.
        out.m_z = a.m_z;
        out.m_alpha = f32(a.m_alpha) * AlphaUnit;
    } else if (frame >= f32(b.m_frame)) {
        out.m_z = b.m_z;
        out.m_alpha = f32(b.m_alpha) * AlphaUnit;
    } else {
        const f32 t = (frame - f32(a.m_frame)) / (f32(b.m_frame) - f32(a.m_frame));
        out.m_z = a.m_z * (1.f - t) + b.m_z * t;
        out.m_alpha = (f32(a.m_alpha) * (1.f - t) + f32(b.m_alpha) * t) / 255.f;
    }
}

bool AnimTrack::fillTrackAtIndex(AnimTrackBone& out, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& bone,
                                 f32 frame) const {
    if (!bone.m_pasCount && !bone.m_zalCount)
        return false;
    if (bone.m_pasCount) {
        // Where tracks are built by code (tests, tools) there may be no
        // manager: a compressed track then has no keys to sample.
        if (AnimManager* manager = AnimManager::instance())
            manager->UseTrack(const_cast<AnimTrack*>(this));
        // The ranges were checked at load; a track built by code is checked
        // here too, so nothing is read past the keys.
        if (!m_pasKeys || u32(bone.m_pasFirst) + bone.m_pasCount > m_pasKeyCount)
            return false;
    }
    if (bone.m_zalCount && u32(bone.m_zalFirst) + bone.m_zalCount > m_zalKeys.size())
        return false;
    if (bone.m_pasCount)
        samplePAS(out, cuts, bone, frame, m_pasKeys);
    if (bone.m_zalCount)
        sampleZAL(out, cuts, bone, frame);
    return true;
}

void AnimTrack::ComputeAnimFrame(AnimBoneDynList* bones, SafeArray<AnimTrackBonePASCut>& cuts, f32 frame, f32 weight,
                                 int applyDepth, const SafeArray<char>* boneMask, int minimal) const {
    const AnimSkeleton* skeleton = getSkeleton();
    if (!skeleton || !bones)
        return;
    const u32 visitable = bones->size() < m_bones.size() ? bones->size() : m_bones.size();
    AnimTrackBonePASCut scratch[3];
    auto visit = [&](u32 i) {
        // Bounded by the pose and the bone lists whatever the skeleton says:
        // a track played on a pose of another skeleton stays inside both.
        if (i >= visitable)
            return;
        if (boneMask && (i >= boneMask->size() || (*boneMask)[i] == 0)) // a short mask skips the rest
            return;
        AnimTrackBonePASCut* c = cuts.data() + 3 * i;
        if (cuts.size() < 3 * i + 3) {
            // No cuts of its own for this bone: empty ones, never another bone's.
            scratch[0] = scratch[1] = scratch[2] = AnimTrackBonePASCut();
            c = scratch;
        }
        AnimTrackBone sample;
        if (!fillTrackAtIndex(sample, c, m_bones[i], frame))
            return;
        AnimBoneDyn& d = (*bones)[i];
        if (weight == 1.f) {
            d.m_posLocal += sample.m_pos;
            d.m_angleLocal += sample.m_angle;
            d.m_alpha += sample.m_alpha;
            d.m_scale.x *= sample.m_scale.x;
            d.m_scale.y *= sample.m_scale.y;
        } else {
            d.m_posLocal += sample.m_pos * weight;
            d.m_angleLocal += weight * sample.m_angle;
            d.m_alpha += weight * sample.m_alpha;
            // Most bones keep a unit scale: pow(1, w) is 1 whatever the
            // weight, so the power is only taken for other scales.
            const f32 sx = std::fabs(sample.m_scale.x), sy = std::fabs(sample.m_scale.y);
            if (sx != 1.f)
                d.m_scale.x *= std::pow(sx, weight);
            if (sy != 1.f)
                d.m_scale.y *= std::pow(sy, weight);
        }
        if (applyDepth) {
            d.m_depth += sample.m_z;
            // The key's mirror sign carried through the weighted power.
            if (d.m_scale.x * sample.m_scale.x < 0.f)
                d.m_scale.x = -d.m_scale.x;
            if (d.m_scale.y * sample.m_scale.y < 0.f)
                d.m_scale.y = -d.m_scale.y;
        }
    };
    if (minimal) {
        const AnimSkeleton::BoneList& list = skeleton->getMinimalList();
        for (u32 k = 0; k < list.size(); ++k)
            if (list[k] && list[k]->m_index >= 0)
                visit(u32(list[k]->m_index));
    } else {
        for (u32 i = 0; i < visitable; ++i)
            visit(i);
    }
}

// --- lookups ------------------------------------------------------------------

AnimTrackBML* AnimTrack::GetAnimBMLFrame(f32 frame) const {
    return entryInForce(const_cast<VectorAnim<AnimTrackBML>&>(m_patchFrames), frame);
}

AnimTrackPolyline* AnimTrack::GetAnimPolylineFrame(f32 frame) const {
    return entryInForce(const_cast<VectorAnim<AnimTrackPolyline>&>(m_polylineFrames), frame);
}

u32 AnimTrack::GetEvents(f32 from, f32 to, SafeArray<AnimMarkerEvent*>& out, int includeAnimationEvents) const {
    const u32 n = u32(m_frameEvents.size());
    u32 first = 0;
    while (first < n && !(m_frameEvents[first]->m_frame >= from))
        ++first;
    if (first == n || m_frameEvents[first]->m_frame > to)
        return 0;
    u32 end = first;
    while (end < n && !(m_frameEvents[end]->m_frame >= to))
        ++end;
    u32 count = 0;
    for (u32 i = first; i < end; ++i) {
        const AnimTrackFrameEvents& entry = *m_frameEvents[i];
        for (u32 k = 0; k < entry.m_events.size(); ++k) {
            AnimMarkerEvent* e = entry.m_events[k];
            if (!includeAnimationEvents && e->GetObjectClassCRC() == AnimAnimationEvent::GetClassCRCStatic())
                continue;
            out.push_back(e);
            ++count;
        }
    }
    return count;
}

f32 AnimTrack::GetEventFrame(u32 classCrc, const StringID& name) const {
    for (const AnimTrackFrameEvents* entry : m_frameEvents)
        for (u32 k = 0; k < entry->m_events.size(); ++k)
            if (entry->m_events[k]->GetObjectClassCRC() == classCrc && entry->m_events[k]->m_name == name)
                return entry->m_frame;
    return -1.f;
}

} // namespace ZOK
