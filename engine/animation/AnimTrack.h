#pragma once
// One cooked animation clip ("anm", version 26): per bone, quantised keys of
// position, angle and scale (PAS) and a second stream of depth and alpha
// (ZAL); per frame the patch templates shown, the animation polylines
// active, the marker and sound events; a root position per frame; the names
// of the skeleton and patch banks it was made for.
//
// The PAS keys may be stored LZO1X-compressed; AnimManager::UseTrack
// inflates them on first use in a frame and frees them after a frame without
// use. Every sampling call goes through UseTrack first.
//
// The reader checks every count against the bytes left, the compressed sizes
// (a whole number of 12-byte keys, at most what the bone lists can address)
// and each bone list's key range against the key arrays; a file that fails
// any of these does not load. Times are frame numbers at 60 per second.
#include "core/container/KeyArray.h"
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimationSerialize.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimInfo;
class AnimMarkerEvent;
class AnimPatch;
class AnimTemplate;
class AnimTrackExt;
class AnimTrackFrameEvents;
struct AnimTrackFrameSoundEvents;
struct PatchPointBoneMatrix;

// One frame at 60 per second, as stored by the cooking tools.
constexpr f32 AnimFrameDuration = 0.01666666753590107f;

// One PAS key; a quantised value v stands for v / 32768 times the track's
// range of its channel. Twelve bytes, in this order, in the file.
struct AnimTrackBonePAS {
    u16 m_frame = 0;
    i16 m_angle = 0;
    i16 m_posX = 0;
    i16 m_posY = 0;
    i16 m_scaleX = 1;
    i16 m_scaleY = 1;
};
static_assert(sizeof(AnimTrackBonePAS) == 12, "a PAS key is twelve bytes");

// One ZAL key: frame, depth, alpha (alpha / 255).
struct AnimTrackBoneZAL {
    u16 m_frame = 0;
    i16 m_alpha = 0;
    f32 m_z = 0.f;
};

// Where one bone's keys lie in the key arrays.
struct AnimTrackBonesList {
    u16 m_pasFirst = 0;
    u16 m_pasCount = 0;
    u16 m_zalFirst = 0;
    u16 m_zalCount = 0;
};

// A patch template: the bank name id and the template name id in that bank.
struct TemplateRef_ {
    StringID m_bankName;
    StringID m_templateName;
};

// One decoded PAS key; three consecutive ones per bone are the caller's
// sampling window (a negative frame marks an empty cut).
struct AnimTrackBonePASCut {
    f32 m_frame = -1.f;
    f32 m_angle = 0.f;
    Vec2d m_pos;
    Vec2d m_scale;
    i32 m_keyIndex = 0;
};

// The sampled values of one bone.
struct AnimTrackBone {
    Vec2d m_pos;
    f32 m_angle = 0.f;
    Vec2d m_scale = Vec2d(1.f, 1.f);
    f32 m_z = 0.f;
    f32 m_alpha = 0.f;
};

// A patch to draw and its depth.
struct AnimPatchZ {
    AnimPatch* m_patch = nullptr;
    f32 m_depth = 0.f;
};

// The patch templates shown from a frame on.
class AnimTrackBML {
public:
    f32 m_frame = 0.f;
    SafeArray<TemplateRef_, 8, MemoryId::mId_Animation> m_templates;

    // Each resolved template's rest lengths (times its length factor) onto
    // the bones of info's pose they are matched with.
    void templateToDynamicsBonesLen(AnimInfo* info, const AnimTrackExt* ext) const;
    // One matrix per pose bone (patchPointBoneMatrix) from the pose, then
    // each resolved template's patch points placed into info's template
    // buffer.
    void dynamicBonesToTemplate(AnimInfo* info, const AnimTrackExt* ext) const;
    // out[k] = 1 for each template with a bone the mask keeps (nothing
    // without skeleton or with an empty mask).
    void setComputeTab(const AnimTrackExt* ext, const SafeArray<char>& boneMask, SafeArray<char>& out,
                       u32 bankKey) const;
    // Appends the patches of every template computeTab keeps (all when it is
    // empty) at depth 0; the size of out.
    u32 getCurrentPatchs(const AnimTrackExt* ext, const SafeArray<char>& computeTab, SafeArray<AnimPatchZ>& out,
                         u32 bankKey) const;
};

// The animation polylines active from a frame on.
struct AnimTrackPolyline {
    f32 m_frame = 0.f;
    SafeArray<StringID, 8, MemoryId::mId_Animation> m_polylines;
};

// The matrices of the pose bones, shared by every track (main thread only),
// grown to the largest pose and kept, so placing patches allocates nothing
// per frame. The teardown releases them (made again if a kept world
// animates later); held tells whether they are made.
SafeArray<PatchPointBoneMatrix, 8, MemoryId::mId_Animation>& patchPointBoneMatrix();
void releasePatchPointBoneMatrix();
bool patchPointBoneMatrixHeld();

class AnimTrack : public AnimationSerialize {
public:
    // Largest PAS key count the bone lists can address (u16 first index
    // plus u16 count), and so the largest uncompressed key image.
    static constexpr u32 MaxPASKeys = 0xFFFFu + 0xFFFFu;
    static constexpr u32 PASKeyBytes = 12;
    static constexpr u32 Version = 26;

    AnimTrack();
    ~AnimTrack() override;

    // --- the file ---
    void serialize(ArchiveMemory& archive, int platformFlag) override;
    // Destroys the events, empties every list, frees the key storage.
    void clear() override;
    // True when the skeleton's source file or a bank directory's redirect
    // file changed since cooking.
    bool needRecook() override;

    // --- queries ---
    f32 getDuration() const { return (m_lastFrame + 1.f) * AnimFrameDuration; }
    AnimSkeleton* getSkeleton() const;
    // Samples one bone; false, out untouched, when it has no keys (or its
    // compressed keys do not inflate).
    bool fillTrackAtIndex(AnimTrackBone& out, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& bone,
                          f32 frame) const;
    // Adds this track's pose at frame, weighted, into bones (cuts: three per
    // bone index).
    void ComputeAnimFrame(AnimBoneDynList* bones, SafeArray<AnimTrackBonePASCut>& cuts, f32 frame, f32 weight,
                          int applyDepth, const SafeArray<char>* boneMask, int minimal) const;
    // The entry in force at the rounded frame, or null.
    AnimTrackBML* GetAnimBMLFrame(f32 frame) const;
    AnimTrackPolyline* GetAnimPolylineFrame(f32 frame) const;
    // Appends the events of [from, to); how many.
    u32 GetEvents(f32 from, f32 to, SafeArray<AnimMarkerEvent*>& out, int includeAnimationEvents) const;
    // The frame of the first event of that class and name, or -1.
    f32 GetEventFrame(u32 classCrc, const StringID& name) const;

    // --- the key storage (AnimManager) ---
    bool hasCompressedKeys() const { return m_compressedSize != 0; }
    const u8* getCompressedKeys() const { return m_compressed; }
    u32 getCompressedSize() const { return m_compressedSize; }
    u32 getUncompressedSize() const { return m_uncompressedSize; }
    // The PAS keys in host order, or null while a compressed track is not
    // inflated.
    const AnimTrackBonePAS* getPASKeys() const { return m_pasKeys; }
    u32 getPASKeyCount() const { return m_pasKeyCount; }
    // Takes the inflated keys (owned from here on; null frees them).
    void setInflatedKeys(AnimTrackBonePAS* keys, u32 count);
    bool hasInflateFailed() const { return m_inflateFailed != 0; }
    void setInflateFailed() { m_inflateFailed = 1; }

    // --- building by code (writers and tests) ---
    // The key storage inline (compressed 0) or compressed by the writer.
    void setPASKeys(const AnimTrackBonePAS* keys, u32 count);
    void setCompressedImage(const u8* image, u32 compressedSize, u32 uncompressedSize);

    ZOK_ENGINE_ALLOCATION()

    // --- fields ---
    StringID m_nameId;
    f32 m_lastFrame = 0.f;
    Vec2d m_boxMin, m_boxMax;              // constructed empty
    Vec2d m_box2Min, m_box2Max;            // kept: the scissor box of the anim light component
    u32 m_flags = 0;                       // bit 0: vertex colours; bit 1: facing
    AnimSkeleton* m_ownSkeleton = nullptr; // not owned; before the resource's
    StringID m_skeletonPath;
    u64 m_skeletonFileTime = 0;
    SafeArray<u64, 8, MemoryId::mId_Animation> m_redirectFileTimes;
    ResourceID m_skeletonResource;
    SafeArray<StringID, 8, MemoryId::mId_Animation> m_bankPaths;
    SafeArray<ResourceID, 8, MemoryId::mId_Animation> m_bankTextures;
    SafeArray<ResourceID, 8, MemoryId::mId_Animation> m_bankResources;
    KeyArray<i32> m_banks; // bank name id -> index into the bank arrays
    SafeArray<AnimTrackBonesList, 8, MemoryId::mId_Animation> m_bones;
    SafeArray<AnimTrackBoneZAL, 8, MemoryId::mId_Animation> m_zalKeys;
    f32 m_angleRange = 0.f, m_posRange = 0.f, m_scaleRange = 0.f;
    SafeArray<Vec2d, 8, MemoryId::mId_Animation> m_rootPositions;
    VectorAnim<AnimTrackBML> m_patchFrames;
    VectorAnim<AnimTrackPolyline> m_polylineFrames;
    VectorAnim<AnimTrackFrameEvents*> m_frameEvents; // owned
    VectorAnim<AnimTrackFrameSoundEvents> m_frameSoundEvents;

private:
    void serializeKeys(ArchiveMemory& archive);
    bool checkBoneLists(ArchiveMemory& archive) const;
    void freeKeys();
    // Out of the animation manager's key cache when it is in it.
    void leaveKeyCache();
    bool samplePAS(AnimTrackBone& out, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& bone, f32 frame,
                   const AnimTrackBonePAS* keys) const;
    void sampleZAL(AnimTrackBone& out, AnimTrackBonePASCut* cuts, const AnimTrackBonesList& bone, f32 frame) const;
    AnimTrackBonePASCut decode(const AnimTrackBonePAS& key, i32 index) const;

    AnimTrackBonePAS* m_pasKeys = nullptr; // inline (read) or inflated
    u32 m_pasKeyCount = 0;
    u8* m_compressed = nullptr; // category 7
    u32 m_compressedSize = 0;
    u32 m_uncompressedSize = 0;
    i32 m_inflateFailed = 0;
};

} // namespace ZOK
