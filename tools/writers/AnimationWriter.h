#pragma once
// Cooked animation data made in code: a skeleton (bones with their
// identifiers and rest pose, animation polylines with named points) and a
// patch bank (templates with bones, patch points and patches), written by
// the classes' own write passes into skl and pbk files, for the tests, the
// fuzz seeds and the demo data.
#include <initializer_list>
#include <vector>

#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"

namespace ZOK {
namespace tools {

typedef std::vector<u8> FileBytes;

// The skl file of a skeleton (its write pass).
FileBytes writeSkeletonFile(AnimSkeleton& skeleton);
// The pbk file of a patch bank (its write pass).
FileBytes writePatchBankFile(AnimPatchBank& bank);

class SkeletonBuilder {
public:
    // A bone under the bone at parent (-1: none); its index. Its identifier
    // (the number polyline points name it by) is its index, or the one given.
    i32 bone(const char* name, i32 parent = -1);
    i32 bone(const char* name, i32 parent, u32 identifier);
    // The bone's rest pose record.
    AnimBoneDyn& rest(i32 bone) { return m_skeleton.getRestBone(u32(bone)); }
    // An animation polyline; its index.
    u32 polyline(const char* name, u32 loop = 0, u32 type = 0);
    // A point of a polyline on a bone (stored with the bone's identifier):
    // x along the bone (0 origin, 1 tip), y across it.
    void point(u32 polyline, i32 bone, const Vec2d& local);
    // Names the point at index of a polyline.
    void namePoint(u32 polyline, const char* name, i32 index);

    // The skeleton built so far, its polylines resolved.
    AnimSkeleton& skeleton();
    FileBytes write() { return writeSkeletonFile(skeleton()); }

private:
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

} // namespace tools
} // namespace ZOK
