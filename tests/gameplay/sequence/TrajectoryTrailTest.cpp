// The trail recorder: the straight tail after init (newest slot at the
// position), points added in whole steps with the remainder kept, the
// distance lookup between the current position, the newest point and older
// ones, distances beyond the ring, and a step of 0 or less rejected. The
// deform: a tail of three bones bent along a straight and a curved trail.
#include "gameplay/sequence/TrajectoryProvider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/sequence/DeformOnTrajectoryComponent.h"

namespace {

using namespace ZOK;

void expectNear(const Vec2d& a, const Vec2d& b, f32 eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(TrajectoryProviderTest, AfterInitTheTailHangsStraightBehindTheStart) {
    TrajectoryProvider trail;
    trail.init(1.f, 0.1f, Vec2d(2.f, 3.f), Vec2d(0.f, 1.f));
    EXPECT_EQ(trail.getSlotCount(), 20u) << "floor(1 / 0.1) + 10";
    expectNear(trail.getOlder(0), Vec2d(2.f, 3.f));
    expectNear(trail.getPos(0.f), Vec2d(2.f, 3.f));
    expectNear(trail.getPos(0.5f), Vec2d(2.f, 2.5f));
    expectNear(trail.getPos(1.f), Vec2d(2.f, 2.f));
    // Beyond the ring: its oldest point.
    expectNear(trail.getPos(50.f), Vec2d(2.f, 3.f - 0.1f * 18.f));
}

TEST(TrajectoryProviderTest, MovesAddWholeStepsAndKeepTheRemainder) {
    TrajectoryProvider trail;
    trail.init(1.f, 0.1f, Vec2d(0.f, 0.f), Vec2d(1.f, 0.f));
    const u32 head = trail.getHead();
    trail.update(Vec2d(0.35f, 0.f));
    EXPECT_EQ(trail.getHead(), (head + 3) % trail.getSlotCount()) << "three points";
    EXPECT_NEAR(trail.getRemainder(), 0.05f, 1e-5f);
    expectNear(trail.getOlder(0), Vec2d(0.3f, 0.f));
    expectNear(trail.getOlder(3), Vec2d(0.f, 0.f));
    // The start's tail goes on behind.
    expectNear(trail.getOlder(4), Vec2d(-0.1f, 0.f));
    // getPos(0) is the current position; within a step, towards the newest.
    expectNear(trail.getPos(0.f), Vec2d(0.35f, 0.f));
    expectNear(trail.getPos(0.05f), Vec2d(0.325f, 0.f));
    // From a step on, from the newest point back by (dist - remainder).
    expectNear(trail.getPos(0.15f), Vec2d(0.2f, 0.f));
    // Standing still adds nothing.
    trail.update(Vec2d(0.35f, 0.f));
    EXPECT_EQ(trail.getHead(), (head + 3) % trail.getSlotCount());
    // A turn: the trail bends.
    trail.update(Vec2d(0.35f, 0.5f));
    expectNear(trail.getPos(0.f), Vec2d(0.35f, 0.5f));
    EXPECT_GT(trail.getPos(0.3f).y, 0.1f);
    EXPECT_NEAR(trail.getPos(0.9f).y, 0.f, 1e-4f);
}

TEST(TrajectoryProviderTest, AStepOfZeroOrLessMakesNoRing) {
    for (f32 step : {0.f, -0.1f}) {
        TrajectoryProvider trail;
        trail.init(1.f, step, Vec2d(1.f, 1.f), Vec2d(1.f, 0.f));
        EXPECT_FALSE(trail.isReady()) << step;
        trail.update(Vec2d(5.f, 1.f)); // would never end
        expectNear(trail.getPos(0.5f), Vec2d(5.f, 1.f));
    }
}

// An actor with a head and a tail of three bones of length 0.5, bent by
// the deform as the actor moves.
class DeformTest : public ::testing::Test {
protected:
    void SetUp() override {
        const i32 head = m_skeleton.addBone(StringID("head"));
        i32 parent = head;
        for (const char* name : {"tail_1", "tail_2", "tail_3"}) {
            parent = m_skeleton.addBone(StringID(name), parent);
            AnimBoneDyn& rest = m_skeleton.getRestBone(u32(parent));
            rest.m_pos = Vec2d(0.f, 0.f);
            rest.m_posEnd = Vec2d(0.5f, 0.f);
            rest.m_length = 0.5f;
        }
        m_actor.setPos(Vec3d(0.f, 0.f, 0.f));
        m_anim = new AnimLightComponent();
        m_actor.addComponent(m_anim);
        m_anim->setActor(&m_actor);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        for (const char* name : {"tail_1", "tail_2", "tail_3"})
            m_tpl.m_boneNames.push_back(StringID(name));
        m_deform = new DeformOnTrajectoryComponent();
        m_deform->setTemplate(&m_tpl);
        m_actor.addComponent(m_deform);
        m_deform->onActorLoaded(Pickable::HotReload_None);
        m_deform->onResourceReady();
        m_deform->onBecomeActive();
    }
    void TearDown() override { m_actor.ClearComponents(1, 0); }
    void moveBy(const Vec2d& step, int updates) {
        for (int i = 0; i < updates; ++i) {
            const Vec3d p = m_actor.getPos();
            m_actor.setPos(Vec3d(p.x + step.x, p.y + step.y, 0.f));
            m_deform->Update(1.f / 60.f);
        }
    }
    // The bone's angle from its parent, in (-pi, pi].
    f32 localAngle(u32 bone) const {
        f32 a = m_anim->getBone(bone + 1)->m_angleLocal;
        while (a > MTH_PI)
            a -= 2.f * MTH_PI;
        while (a <= -MTH_PI)
            a += 2.f * MTH_PI;
        return a;
    }

    AnimSkeleton m_skeleton;
    Actor m_actor;
    AnimLightComponent* m_anim = nullptr;
    DeformOnTrajectoryComponent_Template m_tpl;
    DeformOnTrajectoryComponent* m_deform = nullptr;
};

TEST_F(DeformTest, TheTailIsMeasuredFromTheAnimationsBones) {
    ASSERT_EQ(m_deform->getBones().size(), 3u);
    for (const DeformOnTrajectoryComponent::Bone& bone : m_deform->getBones())
        EXPECT_NEAR(bone.m_length, 0.5f, 1e-5f);
    EXPECT_EQ(m_deform->getBones()[0].m_index, 1);
    EXPECT_TRUE(m_deform->getTrajectory().isReady());
}

// The current pose may not have been evaluated yet when the animation
// finishes loading (its bones still at their defaults): the tail is measured
// from the rest pose, times the actor's scale, whatever the pose holds.
TEST_F(DeformTest, TheTailIsMeasuredFromTheRestPoseTimesTheActorsScale) {
    for (u32 i = 1; i <= 3; ++i) {
        AnimBoneDyn* pose = m_anim->getBone(i);
        ASSERT_NE(pose, nullptr);
        pose->m_pos = Vec2d(0.f, 0.001f);
        pose->m_posEnd = Vec2d();
    }
    m_actor.setScale(Vec2d(2.f, 2.f));
    m_deform->onResourceReady();
    ASSERT_EQ(m_deform->getBones().size(), 3u);
    for (const DeformOnTrajectoryComponent::Bone& bone : m_deform->getBones())
        EXPECT_NEAR(bone.m_length, 1.f, 1e-5f);
}

TEST_F(DeformTest, AStraightTrailLaysTheTailStraightBehind) {
    moveBy(Vec2d(0.05f, 0.f), 60); // 3 along x, twice the tail
    EXPECT_NEAR(std::fabs(localAngle(0)), MTH_PI, 1e-3f) << "the first bone points back along the trail";
    EXPECT_NEAR(localAngle(1), 0.f, 1e-3f);
    EXPECT_NEAR(localAngle(2), 0.f, 1e-3f);
}

TEST_F(DeformTest, ACurvedTrailBendsTheTailAtTheTurn) {
    moveBy(Vec2d(0.05f, 0.f), 60);
    moveBy(Vec2d(0.f, 0.05f), 10); // half a unit up: the first bone on the rise
    // The trail's points are a step apart, so the corner is cut by up to a
    // step (0.1 of a bone of 0.5).
    const f32 cut = 0.15f;
    EXPECT_NEAR(localAngle(0), -MTH_PI * 0.5f, cut) << "straight down the rise";
    EXPECT_NEAR(localAngle(1), -MTH_PI * 0.5f, cut) << "a quarter turn at the corner";
    EXPECT_NEAR(localAngle(2), 0.f, cut) << "on along the straight";
    EXPECT_NEAR(localAngle(0) + localAngle(1) + localAngle(2), -MTH_PI, 0.02f) << "the tail's end points back";
}

} // namespace
