#pragma once
// Cooked animation data made in code: a skeleton (bones with their
// identifiers and rest pose, animation polylines with named points), a
// patch bank (templates with bones, patch points and patches), a track
// (keys inline or LZO-compressed, patch and polyline frames, every kind of
// marker event), a dependency map and a bank redirect file, written by the
// classes' own write passes into skl, pbk, anm, dep and rpb files, for the
// tests, the fuzz seeds and the demo data.
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimTrack.h"

namespace ZOK {
class AnimManager;
class AnimMarkerEvent;
class AnimationDependenciesMap;
class PbkRedirect;
} // namespace ZOK

namespace ZOK {
namespace tools {

typedef std::vector<u8> FileBytes;

// The skl file of a skeleton (its write pass).
FileBytes writeSkeletonFile(AnimSkeleton& skeleton);
// The pbk file of a patch bank (its write pass).
FileBytes writePatchBankFile(AnimPatchBank& bank);
// The anm file of a track (its write pass; path texts from the animation
// manager).
FileBytes writeTrackFile(AnimTrack& track);
// The dep file of a dependency map, the rpb file of a bank redirect.
FileBytes writeDependenciesFile(AnimationDependenciesMap& map);
FileBytes writeRedirectFile(PbkRedirect& redirect);
// The LZO1X image (lzo1x_1_compress) of keys laid out big-endian as in the
// file.
FileBytes compressTrackKeys(const AnimTrackBonePAS* keys, u32 count);

class SkeletonBuilder {
public:
    // A bone under the bone at parent (-1: none); its index. Its identifier
    // (the number polyline points name it by) is its index, or the one given.
    i32 bone(const char* name, i32 parent = -1);
    i32 bone(const char* name, i32 parent, u32 identifier);
    // The same, named by its id (a bone that animations know only by its
    // key): the skeleton stores bone names as keys.
    i32 bone(const StringID& name, i32 parent = -1);
    // The bone's rest pose record.
    AnimBoneDyn& rest(i32 bone) { return m_skeleton.getRestBone(u32(bone)); }
    // An animation polyline; its index.
    u32 polyline(const char* name, u32 loop = 0, u32 type = 0);
    // The same, named by its id (a name known only by its hash).
    u32 polyline(const StringID& name, u32 loop = 0, u32 type = 0);
    // A point of a polyline on a bone (stored with the bone's identifier):
    // x along the bone (0 origin, 1 tip), y across it.
    void point(u32 polyline, i32 bone, const Vec2d& local);
    // Names the point at index of a polyline.
    void namePoint(u32 polyline, const char* name, i32 index);

    // The skeleton built so far, its polylines resolved.
    AnimSkeleton& skeleton();
    FileBytes write() { return writeSkeletonFile(skeleton()); }

private:
    i32 boneById(const StringID& name, i32 parent, u32 identifier);
    AnimSkeleton m_skeleton;
    AnimPolylineBank* m_bank = nullptr; // owned by the skeleton once made
    std::vector<u32> m_identifiers;
};

class PatchBankBuilder {
public:
    // An empty template; its index.
    u32 addTemplate(const char* name, f32 lengthFactor = 1.f);
    // A bone of a template under its bone at parent (-1: none); its index.
    i32 bone(u32 tpl, const char* name, i32 parent = -1);
    AnimBoneDyn& rest(u32 tpl, i32 bone) { return m_bank.getTemplateAt(tpl)->getRestBone(u32(bone)); }
    // A patch point on a template bone; its index.
    u32 point(u32 tpl, i32 bone, const Vec2d& pos, const Vec2d& dir, const Vec2d& texCoord = Vec2d(),
              const Vec2d& texDir = Vec2d());
    // A patch of points of the template (two to four), drawn as the template.
    void patch(u32 tpl, std::initializer_list<u32> points);

    AnimPatchBank& bank() { return m_bank; }
    FileBytes write() { return writePatchBankFile(m_bank); }

private:
    AnimPatchBank m_bank;
};

// A track made in code. Path texts go into the animation manager (the
// running one, or the builder's own when none runs), where the track's
// writer takes them back.
class TrackBuilder {
public:
    TrackBuilder();
    ~TrackBuilder();

    // Ranges of the quantised channels (defaults 1).
    void ranges(f32 angle, f32 position, f32 scale);
    // The next bone's keys, appended after the previous bones'; its index.
    u32 bone(std::initializer_list<AnimTrackBonePAS> pas, std::initializer_list<AnimTrackBoneZAL> zal = {});
    // A bone list as data may give it (ranges unchecked).
    void boneList(const AnimTrackBonesList& list) { m_track.m_bones.push_back(list); }
    void patchFrame(f32 frame, std::initializer_list<TemplateRef_> templates);
    void polylineFrame(f32 frame, std::initializer_list<const char*> names);
    // The same, polylines named by their ids.
    void polylineFrame(f32 frame, std::initializer_list<StringID> names);
    // Takes the event (owned by the track) at that frame's entry, made when
    // there is none; entries stay in the order they were first asked for.
    void event(f32 frame, AnimMarkerEvent* event);
    void soundEvent(const char* sound, u32 value0, u32 value1);
    void skeleton(const char* path, u64 fileTime = 0);
    // A patch bank (its name, as template references give it, and its path
    // text: the texture's path; the bank is at the same path with ".pbk").
    void bank(const char* name, const char* path, u64 redirectFileTime = 0);
    // Store the keys LZO-compressed.
    void compress(bool on) { m_compress = on; }

    // The track: keys inline, or compressed when asked.
    AnimTrack& track();
    FileBytes write() { return writeTrackFile(track()); }

private:
    std::unique_ptr<AnimManager> m_ownManager;
    AnimTrack m_track;
    std::vector<AnimTrackBonePAS> m_pas;
    bool m_compress = false;
};

} // namespace tools
} // namespace ZOK
