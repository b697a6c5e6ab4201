// The golem's skeleton as the boss level writes it, read back: its rest
// pose puts the five face bones on top of the body where the face's pieces
// sit, and the golem's three weak-point bones upright at its foot, where
// the hero's punch reaches the weak points the golem places on them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimSkeleton.h"
#include "game/bosses/Bor_GolemAIComponent.h"
#include "support/AnimationFixtures.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"

namespace demogolemskeletontest {
namespace {

using namespace ZOK;

TEST(DemoGolemSkeletonTest, TheFaceSitsOnTheBodysTopAndTheWeakPointsStandUprightAtItsFoot) {
    const std::vector<u8> bytes = demobosses::golemSkeletonBytes();
    AnimSkeleton skeleton;
    ASSERT_TRUE(testsupport::readAnimationFile(skeleton, bytes.data(), bytes.size(), true));
    ASSERT_EQ(skeleton.getRestPoseCount(), 12u) << "the walker's four bones and the golem's eight";
    AnimBoneDynList pose;
    pose.resize(skeleton.getRestPoseCount());
    skeleton.SetTPause(pose);
    skeleton.ComputeBonesGlobalPos(pose);
    skeleton.ComputeBonesEnd(pose, 1);

    // From the hips at scale 1, x to the golem's right, y up (the pose's
    // flipped y has 1 at the hips), and the bone's direction.
    struct Row {
        const char* name;
        StringID bone;
        f32 x, y, angle;
    };
    const Row rows[] = {
        {"left brow", StringID("golem_brow_l"), -0.16f, 0.78f, 0.2f},
        {"right brow", StringID("golem_brow_r"), 0.16f, 0.78f, -0.2f},
        {"left eye", StringID("golem_eye_l"), -0.16f, 0.62f, 0.f},
        {"right eye", StringID("golem_eye_r"), 0.16f, 0.62f, 0.f},
        {"nose", StringID("golem_nose"), 0.f, 0.46f, 0.f},
        {"weak point 1", StringID(Bor_GolemAIComponent::WeakPoint1Bone), -0.55f, 0.f, 1.5707963f},
        {"weak point 2", StringID(Bor_GolemAIComponent::WeakPoint2Bone), -0.55f, 0.f, 1.5707963f},
        {"weak point 3", StringID(Bor_GolemAIComponent::WeakPoint3Bone), -0.55f, 0.f, 1.5707963f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const i32 index = skeleton.getBoneIndex(r.bone);
        ASSERT_GE(index, 0);
        const AnimBoneDyn& b = pose[u32(index)];
        EXPECT_NEAR(b.m_pos.x, r.x, 0.01f);
        EXPECT_NEAR(b.m_pos.y - 1.f, r.y, 0.01f);
        const Vec2d d = b.m_posEnd - b.m_pos;
        EXPECT_NEAR(std::atan2(d.y, d.x), r.angle, 1e-3f);
    }
}

} // namespace
} // namespace demogolemskeletontest
