/*
 * Builds the matching pieces of a motionless prop: its serialized track, the component template
 * that loops it, and the dependency entry. Nothing ties the three calls together, so the caller
 * must pass them the same track, skeleton and box, as DemoStringWaves.cpp does for its fader.
 */
#include "tools/demo_data/DemoStillProp.h"

#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "game/demo/DemoLevel.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demostillprop {

std::vector<u8> trackBytes(u32 bones, const char* skeletonPath, std::initializer_list<const char*> polylines,
                           const Vec2d& boxMin, const Vec2d& boxMax) {
    AnimTrackBonePAS still;
    still.m_frame = 0;
    still.m_angle = 0;
    still.m_scaleX = 16384;
    still.m_scaleY = 16384;
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    // Each bone gets the same single key, so the count has to match the skeleton: the fader passes
    // 3, for its root and two halves.
    for (u32 i = 0; i < bones; ++i)
        b.bone({still});
    b.skeleton(skeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, polylines);
    // Pose, patch and polylines are keyed at frame 0 only and hold up to this last frame.
    b.track().m_lastFrame = 29.f;
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = boxMin;
    b.track().m_boxMax = boxMax;
    return b.write();
}

AnimLightComponent_Template* look(const char* trackFile, const Color& tint) {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    SubAnim_Template stand;
    stand.m_name = StringID("stand");
    stand.m_trackPath = Path(trackFile);
    stand.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(stand);
    t->m_defaultAnim = stand.m_name;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    t->m_defaultColor = tint;
    return t;
}

void addDependencies(AnimationDependenciesMap& map, const char* trackPath, const char* skeletonFile,
                     const Vec2d& boxMin, const Vec2d& boxMax) {
    AnimationDependencies entry = demowalker::lookDependencies(map, skeletonFile, boxMin, boxMax);
    // The key is the track's full path, unlike the file name look() takes; adding the same path
    // again replaces its entry.
    map.m_entries[StringID(trackPath)] = entry;
}

} // namespace demostillprop
} // namespace ZOK
