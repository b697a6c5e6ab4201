/*
 * Builds the bytes of a five-bone skeleton and of a track that holds it still, and the template
 * and dependency entry that go with them. files() pairs the bytes with their paths, lookTemplate()
 * makes the track the default animation, and addDependencies() enters it under its path. These
 * pieces refer to one another by name, so a renamed file has to change here as well as in the
 * header's paths.
 */
#include "tools/demo_data/sections/rank/DemoPodiums.h"

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demopodiums {

namespace {

constexpr const char* StandName = "stand";
constexpr const char* TrackFile = "rank_stand.anm";
constexpr u32 StandFrames = 30;

AnimTrackBonePAS still(u16 frame) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = 0;
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

// A root, an arm to each side and a short bone at each arm's end, which
// starts where the arm ends: the rank bones.
std::vector<u8> skeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 right = b.bone("arm_r", root);
    const i32 left = b.bone("arm_l", root);
    const i32 first = b.bone(RankBones[0], right);
    const i32 second = b.bone(RankBones[1], left);
    // Children start at their parent's end, so the root's tiny length keeps both arms practically
    // at the checkpoint.
    b.rest(root).m_length = 0.001f;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = ArmLength;
    // Half a turn sends this arm the opposite way to the right one, with its end about 1.5 on the
    // other side.
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = ArmLength;
    b.rest(first).m_length = 0.1f;
    b.rest(second).m_length = 0.1f;
    // The spawn polyline: the players' points at the two rank bones, then
    // one at the checkpoint itself.
    const u32 spawn = b.polyline(StringID(Bor_CheckpointComponent::SpawnPolyline));
    b.point(spawn, first, Vec2d(0.f, 0.f));
    b.point(spawn, second, Vec2d(0.f, 0.f));
    b.point(spawn, root, Vec2d(0.f, 0.f));
    return b.write();
}

std::vector<u8> trackBytes() {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    // Frames count from 0, so 30 frames end at 29.
    const u16 last = u16(StandFrames - 1);
    // One pass for each bone made in skeletonBytes(); a bone added there needs this count raised.
    // Equal keys on the first and last frames hold the pose throughout.
    for (int bone = 0; bone < 5; ++bone)
        b.bone({still(0), still(last)});
    b.skeleton(SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {"spawn"});
    // Replaces the name given just above with the component's own id, the one the skeleton's
    // polyline carries. back() is the frame just added, so this must follow that call directly.
    b.track().m_polylineFrames.back().m_polylines[0] = StringID(Bor_CheckpointComponent::SpawnPolyline);
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2;
    // The arms' reach plus a margin of 0.2: 1.5 + 0.2 gives -1.7 to 1.7 across. addDependencies()
    // repeats these numbers.
    b.track().m_boxMin = Vec2d(-ArmLength - 0.2f, -0.2f);
    b.track().m_boxMax = Vec2d(ArmLength + 0.2f, 0.2f);
    return b.write();
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({SkeletonPath, skeletonBytes()});
    out.push_back({TrackPath, trackBytes()});
    return out;
}

AnimLightComponent_Template* lookTemplate() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    SubAnim_Template stand;
    stand.m_name = StringID(StandName);
    stand.m_trackPath = Path(TrackFile);
    stand.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(stand);
    // Must be the name of a sub-animation in the set above.
    t->m_defaultAnim = StringID(StandName);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

void addDependencies(AnimationDependenciesMap& map) {
    AnimationDependencies d = demowalker::lookDependencies(map, "rank_stand.skl", Vec2d(-ArmLength - 0.2f, -0.2f),
                                                           Vec2d(ArmLength + 0.2f, 0.2f));
    map.m_entries[StringID(TrackPath)] = d;
}

} // namespace demopodiums
} // namespace ZOK
