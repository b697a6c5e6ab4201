#pragma once
// The evaluated animation of one actor: the play list of weighted tracks of
// this frame, the pose they sum to (one AnimBoneDyn per skeleton bone, on
// top of the rest pose) placed in world space, the patch frames and
// animation polylines the tracks show, and a frozen previous frame toward
// which the new one is blended during transitions.
//
// SetFrame, each frame:
//   1. every play-list entry must have a loaded track (else nothing is
//      evaluated and the last results stay); the first one's skeleton;
//   2. the rest pose;
//   3. each entry's weighted sample added on top (weights not normalised),
//      sampling continuing from the key segments cached per entry and bone;
//   4. the patch frames and polylines of the tracks (the previous frame's
//      while it weighs more than half), their template bone lengths;
//   5. the blend toward the previous frame;
//   6-7. global positions, then animation space to world space;
//   8. the points of the shown polylines.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/LightInfo.h"

namespace ZOK {

class AnimTemplate;
class AnimTrackBML;
class AnimTrackExt;

// One entry of the play list.
struct AnimFrameInfo {
    const AnimTrackExt* m_track = nullptr; // the track and its bank redirects
    f32 m_frame = 0.f;                     // frames; negative counts as 0
    f32 m_weight = 1.f;
    int m_showsPatches = 1;     // contributes patches, polylines and depth
    SafeArray<char> m_boneMask; // empty: all bones; else 0 skips a bone (past its end too)
};

// The key segments last used by one play-list position, three per bone.
struct AnimFrameCache {
    const AnimTrackExt* m_track = nullptr;
    SafeArray<AnimTrackBonePASCut> m_cuts;
};

// A play-list entry's patch frame and the templates its bone mask keeps.
struct AnimBMLInfo {
    AnimTrackBML* m_frame = nullptr;
    SafeArray<char> m_templateMask; // empty: every template
};

// The results of one frame.
struct AnimFrameData {
    AnimBoneDynList m_bones; // by skeleton bone index
    Vector<AnimBMLInfo, MemoryId::mId_Animation> m_patchInfos;
    SafeArray<const AnimTrackExt*> m_tracks; // parallel to the patch infos
    SafeArray<StringID, 8, MemoryId::mId_Animation> m_polylineNames;
    SafeArray<Vec2d, 8, MemoryId::mId_Animation> m_polylinePoints; // each polyline a run

    void clear();
};

class AnimInfo {
public:
    AnimInfo();
    AnimInfo(const AnimInfo&) = delete;
    AnimInfo& operator=(const AnimInfo&) = delete;

    // --- evaluation ---
    void SetFrame();
    // The current bones from animation space to world space (position,
    // angle, scale, flip); false when the skeleton has no root.
    bool ComputeBonesFromLocalToWorld(int useRootPos);
    // The current patch infos, tracks and polyline names from the play list.
    void updateCurFrameData();
    // Freezes the current frame as the previous one, blended with factor.
    void setPrev(f32 factor);
    // Empties the previous frame; the blend is off.
    void clearPrev();
    void ComputePolylinePoints();
    // The skeleton of the first current track, or null.
    AnimSkeleton* getSkeleton() const;

    // --- buffers ---
    // The run of points of a polyline of the first current track's
    // skeleton, made on first request; null when the skeleton lacks it or
    // it has no points. The run holds getPolylinePointCount(name) points.
    Vec2d* getPolylinePointBuffer(const StringID& name, int);
    u32 getPolylinePointCount(const StringID& name) const;
    // With fresh 0, the template's run when this frame placed it already;
    // otherwise a new run of as many records as the template has patch
    // points at the end of the buffer (the buffer's earlier runs may move),
    // not written: the caller writes every record of it.
    AnimPatchPointDyn* getTemplatePatchPointBuffer(const AnimTemplate* tpl, int fresh);
    // Empties the buffer and its map (storage kept).
    void clearTemplatesBuffer();
    u32 getTemplateBufferCount() const { return m_templateRuns.size(); }

    ZOK_ENGINE_ALLOCATION()

    // --- written by the owner before SetFrame ---
    Vec2d m_position;
    f32 m_depth = 0.f;
    f32 m_angle = 0.f; // radians
    Vec2d m_scale = Vec2d(1.f, 1.f);
    AABB m_screenBox;      // constructed empty; when valid, the scissor of the draw
    AABB m_impostorBox;    // drawn into the impostor; also the box lit
    i32 m_patchSplit = -1; // -1: none; else the count of patches of negative depth
    i32 m_drawSide = 0;    // 0: patches before the split; 1: from it on; a split draw leaves the other to the next
    int m_keepRootRotation = 1;
    int m_flipped = 0;
    int m_shortestAngleBlend = 1;
    AnimGlobalData m_globalData;
    Color m_colorFactor = Color::white();
    Color m_colorAdd = Color::zero();
    Color m_fogColor = Color::zero();
    Vector<AnimFrameInfo, MemoryId::mId_Animation> m_frameInfo; // the play list
    u32 m_patchHDiv = 2, m_patchVDiv = 2;
    u32 m_bankSelector = 0; // the bank key of template lookups
    i32 m_vertexFormat = 0x4005;
    f32 m_prevFactor = 0.f; // not above 0: no blend with the previous frame
    int m_minimal = 0;      // evaluate the minimal bone list only
    SafeArray<LightInfo, 8, MemoryId::mId_Animation> m_lights;

    AnimFrameData m_currentFrame;
    AnimFrameData m_prevFrame;

private:
    struct TemplateRun {
        const AnimTemplate* m_template;
        u32 m_first;
        u32 m_count;
    };
    struct PolylineRun {
        StringID m_name;
        u32 m_first;
        u32 m_count;    // points of the polyline last written
        u32 m_capacity; // points the run holds
    };
    PolylineRun* findPolylineRun(const StringID& name);
    const PolylineRun* findPolylineRun(const StringID& name) const;
    bool growPolylinePoints(u32 count);
    void blendWithPrevious();

    Vector<AnimFrameCache, MemoryId::mId_Animation> m_frameCaches;
    SafeArray<AnimPatchPointDyn, 16, MemoryId::mId_Animation> m_templateBuffer;
    SafeArray<TemplateRun, 8, MemoryId::mId_Animation> m_templateRuns;
    SafeArray<PolylineRun, 8, MemoryId::mId_Animation> m_polylineRuns;
};

} // namespace ZOK
