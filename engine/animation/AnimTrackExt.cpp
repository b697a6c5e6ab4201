/*
 * Resolves a clip's patch template references to loaded templates and moves data between those
 * templates and an animated pose. AnimTrackExt looks a reference up in its redirects first and in
 * the track's own banks last. The AnimTrackBML methods go through that lookup and skip a template
 * that does not resolve. Bone lengths flow from the templates into the pose, then the pose becomes
 * bone matrices from which patch points are placed, so the lengths must be set before the matrices
 * are built. PbkRedirect is a separate serialised table from a path to its replacement bank path.
 */
#include "engine/animation/AnimTrackExt.h"

#include <cmath>

#include "core/archive/ArchiveCount.h"
#include "core/archive/ArchiveMemory.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimRecords.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackResource.h"

namespace ZOK {

namespace {

// The loaded bank of a patch-bank resource, or null.
AnimPatchBank* loadedBank(const ResourceID& id) {
    const AnimPatchBankResource* r = DynamicCast<AnimPatchBankResource>(id.getResource());
    return r && r->isPhysicallyLoaded() ? r->getPatchBank() : nullptr;
}

// The template's bones matched with the skeleton; false when some are not.
bool mapOnto(AnimTemplate* tpl, const AnimSkeleton* skeleton) {
    // The match is kept in the template and redone only when the skeleton differs. The m_orderPos
    // values read after this call are indices for this skeleton, so call it before using them.
    if (tpl->getMatchedSkeleton() != skeleton)
        tpl->ComputeBoneInMainSkeleton(skeleton);
    return tpl->hasAllBonesFound() != 0;
}

} // namespace

// --- AnimTrackExt -------------------------------------------------------------

AnimTrack* AnimTrackExt::getTrack() const {
    const Resource* r = m_trackResource.getResource();
    // Track resources answer Resource's class CRC: the type tells them.
    if (!r || r->getType() != Resource::ResourceType_AnimTrack)
        return nullptr;
    return static_cast<const AnimTrackResource*>(r)->getTrack();
}

AnimSkeleton* AnimTrackExt::getSkeleton() const {
    const AnimTrack* track = getTrack();
    return track ? track->getSkeleton() : nullptr;
}

// Writes out only on success, so the caller can try another source after a failure. The lookup
// goes from bankKey to a redirect, then from the bank name to index j, which selects both the bank
// and its texture.
bool AnimTrackExt::getTemplateThroughRedirect(const TemplateRef_& ref, AnimTemplate*& out, u32 bankKey) const {
    i32 r = -1;
    if (!m_redirectKeys.find(bankKey, r) || r < 0 || u32(r) >= m_redirects.size())
        return false;
    const BankRedirect& redirect = m_redirects[u32(r)];
    i32 j = -1;
    if (!redirect.m_bankNames.find(ref.m_bankName.getId(), j))
        return false;
    // j comes from data: it must name a bank and its texture.
    if (j < 0 || u32(j) >= redirect.m_banks.size() || u32(j) >= redirect.m_textures.size())
        return false;
    AnimPatchBank* bank = loadedBank(redirect.m_banks[u32(j)]);
    if (!bank)
        return false;
    bank->setTexture(redirect.m_textures[u32(j)]);
    AnimTemplate* tpl = bank->getTemplate(ref.m_templateName);
    if (!tpl)
        return false;
    out = tpl;
    return true;
}

// The first source that yields the template wins: the redirect for bankKey, the redirect for the
// default key, then the track's own banks. A redirect that lacks the bank or the template
// therefore falls through instead of failing the lookup.
bool AnimTrackExt::getTemplate(const TemplateRef_& ref, AnimTemplate*& out, u32 bankKey) const {
    if (getTemplateThroughRedirect(ref, out, bankKey) || getTemplateThroughRedirect(ref, out, AnimDefaultBankKey))
        return true;
    const AnimTrack* track = getTrack();
    if (!track)
        return false;
    i32 b = -1;
    if (!track->m_banks.find(ref.m_bankName.getId(), b) || b < 0 || u32(b) >= track->m_bankResources.size())
        return false;
    AnimPatchBank* bank = loadedBank(track->m_bankResources[u32(b)]);
    if (!bank)
        return false;
    // With no texture entry for this bank, an empty id is set, so a texture chosen by an earlier
    // lookup does not stay on the bank.
    bank->setTexture(u32(b) < track->m_bankTextures.size() ? track->m_bankTextures[u32(b)] : ResourceID());
    AnimTemplate* tpl = bank->getTemplate(ref.m_templateName);
    if (!tpl)
        return false;
    out = tpl;
    return true;
}

// --- PbkRedirect --------------------------------------------------------------

void PbkRedirect::serialize(ArchiveMemory& archive, int) {
    if (archive.isReading())
        clear();
    u32 count = 0;
    if (!serializeListCount(archive, m_bankPaths, 4, count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i)
        m_bankPaths[i].serialize(archive);
    // The indices in this map are not checked against m_bankPaths while loading; findPatchBank
    // does that at each lookup.
    m_paths.serialize(archive);
}

void PbkRedirect::clear() {
    m_bankPaths.clear();
    m_paths.clear();
}

bool PbkRedirect::findPatchBank(const String& path, String& out) const {
    i32 index = -1;
    if (!m_paths.find(StringID(path).getId(), index) || index < 0 || u32(index) >= m_bankPaths.size())
        return false;
    out = m_bankPaths[u32(index)];
    return true;
}

// --- patch frames -------------------------------------------------------------

void AnimTrackBML::templateToDynamicsBonesLen(AnimInfo* info, const AnimTrackExt* ext) const {
    const AnimSkeleton* skeleton = ext ? ext->getSkeleton() : nullptr;
    if (!skeleton || !info)
        return;
    AnimBoneDynList& pose = info->m_currentFrame.m_bones;
    for (u32 k = 0; k < m_templates.size(); ++k) {
        AnimTemplate* tpl = nullptr;
        if (!ext->getTemplate(m_templates[k], tpl, info->m_bankSelector) || !mapOnto(tpl, skeleton))
            continue;
        for (u32 b = 0; b < tpl->getBoneCount() && b < tpl->getRestPoseCount(); ++b) {
            const i32 index = tpl->getBoneAt(b).m_orderPos;
            // A length factor of 2 and a rest length of 5 give 10. When two templates share a
            // bone, the later one in the list wins; bones no template matches keep their length.
            if (index >= 0 && u32(index) < pose.size())
                pose[u32(index)].m_length = tpl->getLengthFactor() * tpl->getRestBone(b).m_length;
        }
    }
}

void AnimTrackBML::dynamicBonesToTemplate(AnimInfo* info, const AnimTrackExt* ext) const {
    const AnimSkeleton* skeleton = ext ? ext->getSkeleton() : nullptr;
    if (!skeleton || !info)
        return;
    const AnimBoneDynList& pose = info->m_currentFrame.m_bones;
    const AnimGlobalData& global = info->m_globalData;
    auto& matrices = patchPointBoneMatrix();
    // Grown records start zeroed; the storage is kept for the next frame.
    if (!matrices.resize(pose.size()))
        return;
    const f32 s = global.m_mirror ? -1.f : 1.f;
    for (u32 k = 0; k < m_templates.size(); ++k) {
        AnimTemplate* tpl = nullptr;
        if (!ext->getTemplate(m_templates[k], tpl, info->m_bankSelector) || !tpl->getPatchCount() ||
            !mapOnto(tpl, skeleton))
            continue;
        // The matrices are shared by all templates and the ratio below depends on this template's
        // length factor, so each template must be placed before the next one overwrites them.
        for (u32 b = 0; b < tpl->getBoneCount(); ++b) {
            const i32 index = tpl->getBoneAt(b).m_orderPos;
            if (index < 0 || u32(index) >= pose.size())
                continue;
            const AnimBoneDyn& d = pose[u32(index)];
            PatchPointBoneMatrix& m = matrices[u32(index)];
            m.m_origin = d.m_pos;
            m.m_axis = d.m_posEnd - d.m_pos;
            if (global.m_direct) {
                // Flipped when exactly one scale is negative: (-1, 1) flips, (-1, -1) does not.
                m.m_flipped = (d.m_scale.x < 0.f) != (d.m_scale.y < 0.f) ? 1 : 0;
                const bool same = (global.m_mirror != 0) == (m.m_flipped != 0);
                // Mirror and flip cancel each other. For an axis of (1, 0), the normal is (0, 1)
                // when both or neither apply and (0, -1) when just one does.
                m.m_normal = same ? Vec2d(-m.m_axis.y, m.m_axis.x) : Vec2d(m.m_axis.y, -m.m_axis.x);
            } else {
                const Vec2d& o = global.m_origin;
                const Vec2d& x = global.m_xPoint;
                const Vec2d& y = global.m_yPoint;
                const f32 f = global.m_yFactor;
                // Rebuilds the axis from its parts along x and y, scaling the y part by f. With x
                // = (1, 0), y = (0, 1) and f = 0.5, an axis of (3, 4) becomes (3, 2).
                m.m_axis = x * m.m_axis.dot(x) + y * (f * m.m_axis.dot(y));
                const Vec2d r = m.m_origin - o;
                // The origin is a point, so the same mapping is applied relative to o; the axis is
                // a difference of points and needs no offset.
                m.m_origin = o + x * r.dot(x) + y * (f * r.dot(y));
                if (d.m_scale.x * d.m_scale.y >= 0.f) {
                    m.m_flipped = 0;
                    // Built from the axis already transformed above, so that step must come first;
                    // s adds the mirror.
                    m.m_normal = Vec2d(-m.m_axis.y, m.m_axis.x) * s;
                } else {
                    m.m_flipped = 1;
                    m.m_normal = Vec2d(m.m_axis.y, -m.m_axis.x) * s;
                }
            }
            const f32 across = d.m_length * d.m_scale.x;
            // Factor 2, length 10 and scale (1, 1) give 0.2. A zero length or x scale gives 0
            // instead of dividing by zero.
            m.m_lengthRatio = across != 0.f ? std::fabs(tpl->getLengthFactor() * d.m_scale.y / across) : 0.f;
            m.m_depth = d.m_depth;
            m.m_alpha = d.m_alpha;
        }
        AnimPatchPointDyn* out = info->getTemplatePatchPointBuffer(tpl, 1);
        if (!out)
            continue;
        const bool placed =
            global.m_direct ? tpl->ComputePatchPointGlobalPosMatrix(matrices.data(), matrices.size(), out, global)
                            : tpl->ComputePatchPointGlobalPosMatrixRatio(matrices.data(), matrices.size(), out, global);
        // A template that cannot be placed keeps records of nothing.
        if (!placed)
            for (u32 i = 0; i < tpl->getPatchPointCount(); ++i)
                out[i] = AnimPatchPointDyn();
    }
}

void AnimTrackBML::setComputeTab(const AnimTrackExt* ext, const SafeArray<char>& boneMask, SafeArray<char>& out,
                                 u32 bankKey) const {
    const AnimSkeleton* skeleton = ext ? ext->getSkeleton() : nullptr;
    // Returns with out untouched, so a table passed in empty stays empty, which getCurrentPatchs
    // reads as keeping every template.
    if (!skeleton || boneMask.empty())
        return;
    if (!out.resize(m_templates.size()))
        return;
    for (u32 k = 0; k < out.size(); ++k)
        out[k] = 0;
    for (u32 k = 0; k < m_templates.size(); ++k) {
        AnimTemplate* tpl = nullptr;
        if (!ext->getTemplate(m_templates[k], tpl, bankKey))
            continue;
        for (u32 b = 0; b < tpl->getBoneCount(); ++b) {
            // Bones are looked up by name here, so this test needs no prior matching, and one kept
            // bone is enough even if others are absent from the skeleton.
            const i32 index = skeleton->getBoneIndex(tpl->getBoneAt(b).m_name);
            if (index >= 0 && u32(index) < boneMask.size() && boneMask[u32(index)] != 0) {
                out[k] = 1;
                break;
            }
        }
    }
}

u32 AnimTrackBML::getCurrentPatchs(const AnimTrackExt* ext, const SafeArray<char>& computeTab,
                                   SafeArray<AnimPatchZ>& out, u32 bankKey) const {
    // Four patches per template is only a reservation; the loop appends however many there are.
    out.reserve(out.size() + 4 * m_templates.size());
    for (u32 k = 0; k < m_templates.size(); ++k) {
        // A non-empty table shorter than the template list drops the templates beyond its end.
        if (!computeTab.empty() && (k >= computeTab.size() || computeTab[k] == 0))
            continue;
        AnimTemplate* tpl = nullptr;
        if (!ext || !ext->getTemplate(m_templates[k], tpl, bankKey))
            continue;
        for (u32 p = 0; p < tpl->getPatchCount(); ++p) {
            AnimPatchZ z;
            // Points at the patch inside the template, which keeps ownership.
            z.m_patch = const_cast<AnimPatch*>(&tpl->getPatchAt(p));
            z.m_depth = 0.f;
            out.push_back(z);
        }
    }
    // Counts entries that were already there: 3 existing plus 4 appended returns 7.
    return out.size();
}

} // namespace ZOK
