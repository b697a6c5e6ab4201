/*
 * Turns the weighted tracks of the play list into a world-space pose, with the patch frames and
 * polyline points that go with it. The owner fills in the play list and placement, then calls
 * SetFrame, whose steps all work in place on m_currentFrame and depend on their order. setPrev
 * freezes that frame, later calls of SetFrame blend toward it while m_prevFactor is above 0, and
 * clearPrev ends the blend. Polyline runs keep their place from frame to frame and are laid out
 * alike in both frames, whereas template runs last until clearTemplatesBuffer.
 */
#include "engine/animation/AnimInfo.h"

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimTrackExt.h"

namespace ZOK {

void AnimFrameData::clear() {
    m_bones.clear();
    m_patchInfos.clear();
    m_tracks.clear();
    m_polylineNames.clear();
    m_polylinePoints.clear();
}

// The box starts inside out, minimum above maximum, which marks it as empty. The play list starts
// with one entry that has no track, so SetFrame does nothing until one is set.
AnimInfo::AnimInfo() : m_screenBox(Vec2d(MTH_HUGE, MTH_HUGE), Vec2d(-MTH_HUGE, -MTH_HUGE)) { m_frameInfo.resize(1); }

// Reads the current frame's tracks, not the play list. It is null until those are filled in, and
// while the previous frame dominates a transition it gives that frame's skeleton.
AnimSkeleton* AnimInfo::getSkeleton() const {
    const AnimTrackExt* ext = m_currentFrame.m_tracks.empty() ? nullptr : m_currentFrame.m_tracks[0];
    return ext ? ext->getSkeleton() : nullptr;
}

// --- evaluation -----------------------------------------------------------------

void AnimInfo::SetFrame() {
    // 1. Every entry needs a loaded track; the first one gives the skeleton.
    if (m_frameInfo.empty())
        return;
    // Every entry is checked before the pose is touched, so one missing track leaves the last pose
    // whole instead of half built. Negative frames are corrected in the play list itself.
    for (AnimFrameInfo& entry : m_frameInfo) {
        if (!entry.m_track || !entry.m_track->getTrack())
            return;
        if (entry.m_frame < 0.f)
            entry.m_frame = 0.f;
    }
    const AnimSkeleton* skeleton = m_frameInfo[0].m_track->getSkeleton();
    if (!skeleton)
        return;

    // 2. The rest pose.
    AnimBoneDynList& bones = m_currentFrame.m_bones;
    if (!bones.resize(skeleton->getRestPoseCount()))
        return;
    // The samples are added to these bones, so without this reset the last frame's pose would
    // build up in the new one.
    skeleton->SetTPause(bones);

    // 3. Each entry's weighted sample on top of it.
    if (m_frameCaches.size() < m_frameInfo.size())
        m_frameCaches.resize(m_frameInfo.size());
    // Three key segments per bone: a skeleton of 20 bones needs 60.
    const u32 cutCount = 3u * bones.size();
    for (u32 i = 0; i < m_frameInfo.size(); ++i) {
        const AnimFrameInfo& entry = m_frameInfo[i];
        AnimFrameCache& cache = m_frameCaches[i];
        // Caches belong to play-list positions, so putting another track at a position, or
        // changing the bone count, has to wipe its segments; they would otherwise point at keys of
        // the old track.
        if (cache.m_track != entry.m_track || cache.m_cuts.size() != cutCount) {
            if (!cache.m_cuts.resize(cutCount))
                continue;
            for (AnimTrackBonePASCut& cut : cache.m_cuts)
                cut = AnimTrackBonePASCut();
            cache.m_track = entry.m_track;
        }
        entry.m_track->getTrack()->ComputeAnimFrame(&bones, cache.m_cuts, entry.m_frame, entry.m_weight,
                                                    entry.m_showsPatches,
                                                    entry.m_boneMask.empty() ? nullptr : &entry.m_boneMask, m_minimal);
    }

    // 4. Patch frames and polylines; the previous frame's while it dominates.
    if (!m_minimal && m_prevFactor > 0.5f) {
        // Patches and polylines cannot be averaged, so they are taken whole from the heavier side:
        // a factor of 0.6 shows the previous frame's, 0.5 already the current ones. Copying the
        // tracks also switches what getSkeleton returns in the later steps.
        m_currentFrame.m_patchInfos = m_prevFrame.m_patchInfos;
        m_currentFrame.m_polylineNames = m_prevFrame.m_polylineNames;
        m_currentFrame.m_tracks = m_prevFrame.m_tracks;
    } else {
        updateCurFrameData();
    }
    // Both sizes are tested because updateCurFrameData can stop after sizing the patch infos when
    // the track list cannot grow.
    for (u32 i = 0; i < m_currentFrame.m_patchInfos.size() && i < m_currentFrame.m_tracks.size(); ++i)
        if (const AnimTrackBML* frame = m_currentFrame.m_patchInfos[i].m_frame)
            frame->templateToDynamicsBonesLen(this, m_currentFrame.m_tracks[i]);

    // 5. Toward the previous frame.
    if (!m_minimal && m_prevFactor > 0.f)
        blendWithPrevious();

    // 6-7. Global positions, then world space.
    const i32 root = skeleton->getRootIndex();
    if (root < 0 || u32(root) >= bones.size())
        return;
    // The root's own rotation has to go before the global positions are derived from it.
    if (!m_keepRootRotation)
        bones[u32(root)].m_angleLocal = 0.f;
    skeleton->ComputeBonesGlobalPos(bones, m_minimal);
    ComputeBonesFromLocalToWorld(0);

    // 8. Polyline points.
    ComputePolylinePoints();
}

// Each value becomes current * (1 - f) + previous * f: with f = 0.25, a current 10 and a previous
// 2 give 8. Bones that only the current pose has keep their values.
void AnimInfo::blendWithPrevious() {
    const f32 f = m_prevFactor;
    const f32 g = 1.f - f;
    AnimBoneDynList& cur = m_currentFrame.m_bones;
    const AnimBoneDynList& prev = m_prevFrame.m_bones;
    const u32 n = cur.size() < prev.size() ? cur.size() : prev.size();
    for (u32 i = 0; i < n; ++i) {
        AnimBoneDyn& c = cur[i];
        const AnimBoneDyn& p = prev[i];
        c.m_posLocal = c.m_posLocal * g + p.m_posLocal * f;
        c.m_scale = c.m_scale * g + p.m_scale * f;
        c.m_alpha = c.m_alpha * g + p.m_alpha * f;
        // Angles move by a share of the difference. Going from 3.0 to -3.0 radians at f = 0.5, the
        // short way adds about 0.14 and ends near 3.14, while the plain difference of -6 would
        // swing the bone through to 0.
        const f32 d = m_shortestAngleBlend ? getShortestAngleDelta(c.m_angleLocal, p.m_angleLocal)
                                           : p.m_angleLocal - c.m_angleLocal;
        c.m_angleLocal += d * f;
    }
}

bool AnimInfo::ComputeBonesFromLocalToWorld(int useRootPos) {
    const AnimSkeleton* skeleton = getSkeleton();
    // Before the current tracks are filled in, the play list's first track supplies the skeleton.
    if (!skeleton && !m_frameInfo.empty() && m_frameInfo[0].m_track)
        skeleton = m_frameInfo[0].m_track->getSkeleton();
    if (!skeleton)
        return false;
    AnimBoneDynList& bones = m_currentFrame.m_bones;
    const i32 root = skeleton->getRootIndex();
    if (root < 0 || u32(root) >= bones.size())
        return false;
    // With no current tracks the skeleton can only have come from the play list above, so entry 0
    // exists here.
    const AnimTrackExt* first = m_currentFrame.m_tracks.empty() ? m_frameInfo[0].m_track : m_currentFrame.m_tracks[0];
    const AnimTrack* track = first ? first->getTrack() : nullptr;
    // Bit 1 of the track's flags: authored facing right.
    const bool trackFacing = track && (track->m_flags & 2u) != 0;
    // The pose is mirrored when exactly one of the two holds: a track authored facing right is
    // mirrored for an unflipped actor and left as it is for a flipped one.
    const bool flip = trackFacing != (m_flipped != 0);

    Vec2d offset;
    AnimBoneDyn& r = bones[u32(root)];
    // With useRootPos set, the root is pinned to (0, 1), the animation's own root movement is
    // dropped, and the global positions are computed again because the root moved.
    if (useRootPos) {
        r.m_posLocal = Vec2d(0.f, 1.f);
        skeleton->ComputeBonesGlobalPos(bones, m_minimal);
        offset = m_position;
    } else {
        // The root's distance from (0, 1) becomes part of the offset. A root at (0.25, 1.5) gives
        // (-0.25, -0.5), then (-0.25, 0.5) with y turned over, (-0.5, 1) at scale 2 and (0.5, 1)
        // when mirrored; an actor at (10, 5) is then offset by (10.5, 6).
        Vec2d d = Vec2d(0.f, 1.f) - r.m_posLocal;
        d.y = -d.y;
        d = Vec2d(d.x * m_scale.x, d.y * m_scale.y);
        if (flip)
            d.x = -d.x;
        offset = m_position + d;
    }
    // The pose's frame starts anew each frame.
    m_globalData = AnimGlobalData();
    // The order matters. The angle is negated for a flipped pose because the mirroring after it
    // reverses the turn, and the translation comes last so that it is not scaled, rotated or
    // mirrored.
    skeleton->ComputeBonesEnd(bones, 1, m_minimal);
    skeleton->Scale(bones, m_scale, m_globalData, m_minimal);
    skeleton->Rotate(bones, flip ? -m_angle : m_angle, m_globalData, m_minimal);
    if (flip)
        skeleton->SwapHorizontal(bones, m_globalData, m_minimal);
    skeleton->Translate(bones, offset, m_globalData, m_minimal);
    return true;
}

// Rebuilds the lists so that index i of the patch infos and tracks is entry i of the play list.
// Entries that show no patches keep their slot, with a null frame.
void AnimInfo::updateCurFrameData() {
    AnimFrameData& cur = m_currentFrame;
    const u32 n = m_frameInfo.size();
    if (cur.m_patchInfos.size() != n)
        cur.m_patchInfos.resize(n);
    if (!cur.m_tracks.resize(n))
        return;
    cur.m_polylineNames.clear();
    for (u32 i = 0; i < n; ++i) {
        const AnimFrameInfo& entry = m_frameInfo[i];
        AnimBMLInfo& info = cur.m_patchInfos[i];
        cur.m_tracks[i] = entry.m_track;
        // The slots are reused from frame to frame, so the old frame and mask are cleared before
        // the entry may be skipped.
        info.m_frame = nullptr;
        info.m_templateMask.clear();
        const AnimTrack* track = entry.m_track ? entry.m_track->getTrack() : nullptr;
        if (!entry.m_showsPatches || !track)
            continue;
        info.m_frame = track->GetAnimBMLFrame(entry.m_frame);
        // Without a bone mask the template mask stays empty, which means every template.
        if (info.m_frame && !entry.m_boneMask.empty())
            info.m_frame->setComputeTab(entry.m_track, entry.m_boneMask, info.m_templateMask, m_bankSelector);
        // A polyline shown by two tracks is listed twice; its points are then simply written twice
        // to the same run.
        if (const AnimTrackPolyline* polylines = track->GetAnimPolylineFrame(entry.m_frame))
            for (const StringID& name : polylines->m_polylines)
                cur.m_polylineNames.push_back(name);
    }
}

// Call this before changing the play list: the bones are copied as last evaluated, but the patches
// are looked up again from the entries. Without an evaluated pose the previous frame is just left
// empty.
void AnimInfo::setPrev(f32 factor) {
    m_prevFrame.clear();
    if (m_currentFrame.m_bones.empty() || m_currentFrame.m_tracks.empty())
        return;
    m_prevFactor = factor;
    // During a running transition the current lists may be copies of the older frame's, so they
    // are rebuilt from the play list before being frozen.
    updateCurFrameData();
    m_prevFrame.m_bones = m_currentFrame.m_bones;
    m_prevFrame.m_patchInfos = m_currentFrame.m_patchInfos;
    m_prevFrame.m_tracks = m_currentFrame.m_tracks;
    m_prevFrame.m_polylineNames = m_currentFrame.m_polylineNames;
    m_prevFrame.m_polylinePoints = m_currentFrame.m_polylinePoints;
}

void AnimInfo::clearPrev() {
    m_prevFrame.clear();
    // The polyline runs stay mapped: both frames keep their layout.
    m_prevFrame.m_polylinePoints = m_currentFrame.m_polylinePoints;
    // A negative factor fails both tests in SetFrame, so neither the patches nor the bones come
    // from the previous frame.
    m_prevFactor = -1.f;
}

// Needs the bones in world space and the m_globalData that ComputeBonesFromLocalToWorld leaves.
// Names the current skeleton lacks are skipped and their runs keep the old points.
void AnimInfo::ComputePolylinePoints() {
    const AnimSkeleton* skeleton = getSkeleton();
    if (!skeleton)
        return;
    for (const StringID& name : m_currentFrame.m_polylineNames) {
        AnimPolyline* polyline = nullptr;
        if (!skeleton->getPolyline(name, polyline) || !polyline)
            continue;
        Vec2d* points = getPolylinePointBuffer(name, 0);
        if (!points)
            continue;
        // Never null here, because a buffer was returned and that only happens for a recorded run.
        PolylineRun* run = findPolylineRun(name);
        const u32 count = polyline->getPointCount();
        if (count > run->m_capacity) {
            // The skeleton changed under the name: a run of the new size.
            const u32 first = m_currentFrame.m_polylinePoints.size();
            if (!growPolylinePoints(count))
                continue;
            run = findPolylineRun(name);
            run->m_first = first;
            run->m_capacity = count;
            // Growing may have moved the storage, so the pointer is taken again. With 20 points
            // stored, a run of 4 that now needs 6 moves to index 20 and its old 4 places stay
            // unused.
            points = m_currentFrame.m_polylinePoints.data() + first;
        }
        // The count may be below the capacity, when a later skeleton has fewer points under the
        // same name; readers go by the count.
        run->m_count = count;
        polyline->ComputeGlobalPos(m_currentFrame.m_bones, points, m_globalData);
    }
}

// --- buffers --------------------------------------------------------------------

AnimInfo::PolylineRun* AnimInfo::findPolylineRun(const StringID& name) {
    for (PolylineRun& run : m_polylineRuns)
        if (run.m_name == name)
            return &run;
    return nullptr;
}

const AnimInfo::PolylineRun* AnimInfo::findPolylineRun(const StringID& name) const {
    return const_cast<AnimInfo*>(this)->findPolylineRun(name);
}

// Adds count default points at the end of both frames, so that one run's start index is valid in
// either.
bool AnimInfo::growPolylinePoints(u32 count) {
    // Both frames keep the same runs.
    const u32 first = m_currentFrame.m_polylinePoints.size();
    for (AnimFrameData* frame : {&m_currentFrame, &m_prevFrame}) {
        if (!frame->m_polylinePoints.resize(first + count))
            return false;
        for (u32 i = first; i < first + count; ++i)
            frame->m_polylinePoints[i] = Vec2d();
    }
    return true;
}

// A run that exists is returned without asking the skeleton; null comes back if the points were
// emptied since. The pointer holds only until the points grow again, so do not keep it across
// requests for other polylines.
Vec2d* AnimInfo::getPolylinePointBuffer(const StringID& name, int) {
    if (const PolylineRun* run = findPolylineRun(name))
        return run->m_first + run->m_capacity <= m_currentFrame.m_polylinePoints.size()
                   ? m_currentFrame.m_polylinePoints.data() + run->m_first
                   : nullptr;
    const AnimSkeleton* skeleton = getSkeleton();
    AnimPolyline* polyline = nullptr;
    if (!skeleton || !skeleton->getPolyline(name, polyline) || !polyline || !polyline->getPointCount())
        return nullptr;
    const u32 count = polyline->getPointCount();
    const u32 first = m_currentFrame.m_polylinePoints.size();
    if (!growPolylinePoints(count))
        return nullptr;
    // The run is recorded only once its points exist, so a failed growth leaves no run behind.
    const PolylineRun run = {name, first, count, count};
    if (!m_polylineRuns.push_back(run))
        return nullptr;
    return m_currentFrame.m_polylinePoints.data() + first;
}

u32 AnimInfo::getPolylinePointCount(const StringID& name) const {
    const PolylineRun* run = findPolylineRun(name);
    return run ? run->m_count : 0u;
}

// The run is found again by the template's address. A nonzero fresh appends another run even when
// one exists, and a later call with fresh 0 then gets the earliest.
AnimPatchPointDyn* AnimInfo::getTemplatePatchPointBuffer(const AnimTemplate* tpl, int fresh) {
    if (!tpl)
        return nullptr;
    if (!fresh) {
        for (u32 i = 0; i < m_templateRuns.size(); ++i)
            if (m_templateRuns[i].m_template == tpl)
                return m_templateBuffer.data() + m_templateRuns[i].m_first;
    }
    const u32 first = m_templateBuffer.size();
    const u32 count = tpl->getPatchPointCount();
    // Doubling, so a frame's runs settle into one allocation.
    u32 capacity = m_templateBuffer.capacity() ? m_templateBuffer.capacity() : 16u;
    // With 30 records in use and 10 more asked for, a capacity of 16 would double to 32 and then
    // 64.
    while (capacity < first + count)
        capacity *= 2u;
    // The new records are left as they are: the caller places every one.
    if (!m_templateBuffer.reserve(capacity) || !m_templateBuffer.resizeNoInit(first + count))
        return nullptr;
    TemplateRun run = {tpl, first, count};
    m_templateRuns.push_back(run);
    return m_templateBuffer.data() + first;
}

// Both are emptied together because the runs are indices into the buffer; a run left behind would
// hand out places that are no longer in use.
void AnimInfo::clearTemplatesBuffer() {
    m_templateBuffer.clear();
    m_templateRuns.clear();
}

} // namespace ZOK
