#pragma once
// Patch banks: the drawable pieces of a cut-out character. A bank holds
// named templates; a template is a small bone hierarchy with a rest pose,
// patch points bound to its bones and patches of up to four points. At run
// time a template's bones are matched by name with a skeleton's, and its
// patch points are placed each frame from one matrix per skeleton bone.
//
// The cooked file ("pbk", version 13) is read through AnimationSerialize;
// link ids are resolved through the archive's linker, each only among the
// objects of the kind it must name. A patch that would reach a missing
// record (a point link that names no point of its template, a template
// index outside the bank, a point whose index is not below that template's
// point count) is dropped when the bank is linked, and counted.
#include "core/container/KeyArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimationSerialize.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimPatchBank;
class ArchiveLinker;

// Where a patch point sits on its template bone.
struct AnimPatchPointLocal {
    AnimBone* m_bone = nullptr; // template bone; null when its link named none
    Vec2d m_pos;                // x: fraction from the bone's origin (0) to its tip (1); y: across
    Vec2d m_dir;                // direction, in the same axes
};

struct AnimPatchPoint {
    u32 m_index = 0;  // position in the template's point list: selects its placed record
    Vec2d m_texCoord; // position in the texture
    Vec2d m_texDir;   // direction in the texture; the patch edge leaves perpendicular to it
    AnimPatchPointLocal m_local;
};

// Up to four points of one template: 0 and 1 form the first edge, 2 and 3
// the second.
struct AnimPatch {
    static constexpr u32 MaxPoints = 4;

    AnimPatchBank* m_bank = nullptr; // null when its link named another object
    u32 m_templateIndex = 0;         // index of its template in the bank
    u8 m_pointCount = 0;
    AnimPatchPoint* m_points[MaxPoints] = {nullptr, nullptr, nullptr, nullptr};
    // The link ids read, resolved by the bank's link().
    u32 m_bankLink = 0;
    u32 m_pointLinks[MaxPoints] = {0, 0, 0, 0};
};

// One skeleton bone's frame for placing patch points, filled each frame by
// the track's patch code.
struct PatchPointBoneMatrix {
    Vec2d m_origin;
    Vec2d m_axis;
    Vec2d m_normal;
    f32 m_lengthRatio = 1.f; // scales offsets across the bone
    f32 m_depth = 0.f;
    f32 m_alpha = 0.f;
    i32 m_flipped = 0;
};

// A placed patch point, per frame.
struct AnimPatchPointDyn {
    Vec2d m_pos;
    Vec2d m_dir; // unit, or (0, 0)
    f32 m_depth = 0.f;
    f32 m_alpha = 0.f;
    i32 m_flipped = 0;
};

class AnimTemplate {
public:
    AnimTemplate() {}
    AnimTemplate(const AnimTemplate&) = delete;
    AnimTemplate& operator=(const AnimTemplate&) = delete;

    // The template's record: bone-name map, length factor, bones, rest
    // pose, patch points, patches. Reading refuses a rest pose that is not
    // one record per bone, a bone-name map giving an index outside the
    // bones and a patch of more than four points.
    void serialize(ArchiveMemory& archive);
    // Resolves the bones' link-id arrays and the patches' links through the
    // linker; drops the patches that cannot be drawn (see the header), and
    // answers how many.
    u32 link(AnimPatchBank* bank, const ArchiveLinker* linker);

    // --- building by code ---
    // Appends a bone under the bone at parentIndex (none when that index is
    // not below the count), with the default rest record; its index.
    i32 addBone(const StringID& name, i32 parentIndex = -1);
    AnimBoneDyn& getRestBone(u32 index) { return m_restPose[index]; }
    const AnimBoneDyn& getRestBone(u32 index) const { return m_restPose[index]; }
    // Appends a patch point on a bone (none for an index outside the
    // bones); its index.
    u32 addPatchPoint(i32 boneIndex, const Vec2d& pos, const Vec2d& dir, const Vec2d& texCoord, const Vec2d& texDir);
    // Appends a patch of the given points of this template (at most four,
    // each below the point count); false, nothing added, otherwise.
    bool addPatch(AnimPatchBank* bank, u32 templateIndex, const u32* points, u32 count);
    void setLengthFactor(f32 factor) { m_lengthFactor = factor; }

    // --- queries ---
    u32 getBoneCount() const { return u32(m_bones.size()); }
    const AnimBone& getBoneAt(u32 index) const { return m_bones[index]; }
    u32 getRestPoseCount() const { return u32(m_restPose.size()); }
    i32 getBoneIndex(const StringID& name) const { return m_boneNames.getValue(name.getId(), -1); }
    f32 getLengthFactor() const { return m_lengthFactor; }
    u32 getPatchPointCount() const { return u32(m_patchPoints.size()); }
    const AnimPatchPoint& getPatchPointAt(u32 index) const { return m_patchPoints[index]; }
    u32 getPatchCount() const { return u32(m_patches.size()); }
    const AnimPatch& getPatchAt(u32 index) const { return m_patches[index]; }

    // --- matching and placing ---
    // Each bone's order-position field becomes the index of the same-named
    // bone of the skeleton (-1 when absent); all-bones-found ends 1 only
    // when every bone was found and every patch point has a bone. Nothing is
    // redone for the skeleton matched last.
    void ComputeBoneInMainSkeleton(const AnimSkeleton* skeleton);
    const AnimSkeleton* getMatchedSkeleton() const { return m_matchedSkeleton; }
    i32 hasAllBonesFound() const { return m_allBonesFound; }
    // Empties the patches.
    void clearPatchData();
    void postProcess();

    // Places the patch points two at a time from the matrix of the skeleton
    // bone matched to the pair's first point's bone (an odd last point on
    // its own): position = origin + axis x local x + normal x (length ratio x
    // local y), direction = axis x dir x + normal x dir y, normalised (a zero
    // direction stays zero); depth, alpha and flipped flag from the matrix.
    // output holds getPatchPointCount() records, in patch-point order. True;
    // false, with nothing written, when the template is not matched with all
    // its bones or a matched index is not below matrixCount.
    bool ComputePatchPointGlobalPosMatrix(const PatchPointBoneMatrix* matrices, u32 matrixCount,
                                          AnimPatchPointDyn* output, const AnimGlobalData& global) const;
    // The same, then each position p re-expressed in the global frame (origin
    // o, unit axes X and Y, y factor k) as o + X((p - o).X) + Y(((p - o).Y) / k),
    // and each direction d as X(d.X) + Y(k (d.Y)), not normalised again. A y
    // factor of 0 gives no y part to a position.
    bool ComputePatchPointGlobalPosMatrixRatio(const PatchPointBoneMatrix* matrices, u32 matrixCount,
                                               AnimPatchPointDyn* output, const AnimGlobalData& global) const;

    ZOK_ENGINE_ALLOCATION()

private:
    bool canPlace(u32 matrixCount) const;

    VectorAnim<AnimBone> m_bones;
    VectorAnim<AnimBoneDyn> m_restPose;
    KeyArray<i32> m_boneNames;
    f32 m_lengthFactor = 1.f; // multiplies the rest lengths copied onto the skeleton's bones
    VectorAnim<AnimPatchPoint> m_patchPoints;
    VectorAnim<AnimPatch> m_patches;
    const AnimSkeleton* m_matchedSkeleton = nullptr;
    i32 m_allBonesFound = 0;
};

class AnimPatchBank : public AnimationSerialize {
public:
    AnimPatchBank() {}
    ~AnimPatchBank() override;

    // The pbk layout: version 13, the bank's link id, the bank value, the
    // template-name map, the templates. Reading refuses another version, a
    // name map giving an index outside the templates, and what a template
    // refuses; the archive's linker is kept for link().
    void serialize(ArchiveMemory& archive, int platformFlag) override;
    // Links every template through the kept linker, then forgets it.
    void link() override;
    // Deletes the templates.
    void clear() override;
    // Every template bone: its index, and -1 as its matched index.
    void postProcess(const String& path, const String& platform, int flag) override;

    // --- building by code ---
    // Appends an empty template under a name; its index.
    u32 addTemplate(const StringID& name);
    void setBankValue(f32 value) { m_bankValue = value; }

    // --- queries ---
    f32 getBankValue() const { return m_bankValue; }
    u32 getTemplateCount() const { return u32(m_templates.size()); }
    AnimTemplate* getTemplateAt(u32 index) const { return index < m_templates.size() ? m_templates[index] : nullptr; }
    // The named template, or null.
    AnimTemplate* getTemplate(const StringID& name) const;
    // Patches dropped by the last link.
    u32 getDroppedPatchCount() const { return m_droppedPatches; }
    // The texture the patches are drawn with: none after loading, assigned
    // at each template lookup.
    const ResourceID& getTexture() const { return m_texture; }
    void setTexture(const ResourceID& texture) { m_texture = texture; }

    ZOK_ENGINE_ALLOCATION()

private:
    f32 m_bankValue = 1.f; // kept with the bank, not used here
    ResourceID m_texture;
    const ArchiveLinker* m_linker = nullptr; // of the file being read, until link()
    VectorAnim<AnimTemplate*> m_templates;   // owned
    KeyArray<i32> m_templateNames;           // template name StringIDs, the index of each
    u32 m_droppedPatches = 0;
};

} // namespace ZOK
