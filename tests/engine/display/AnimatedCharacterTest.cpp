// A character from end to end: a mover that speeds the actor up feeds its
// speed to the animated component as its input updater; the tree
// cross-fades from idle to walk as the speed rises, the walk's marker
// events reach the actor placed in the world, and the pose's polyline
// follows the blended bones.
#include <cmath>

#include "engine/display/UpdateInputCriteria.h"
#include "tests/engine/display/AnimatedComponentTestSupport.h"

namespace {

using namespace animatedtest;

// Moves its actor along x at a speed that rises by 1.5 a second, and writes
// that speed into the animated component's "speed" input when asked.
class SpeedingMover : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(SpeedingMover, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpeedingMover, MemoryId::mId_ConfigTemplate)
public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override {
        m_speed += 1.5f * dt;
        m_actor->updateComponentPosAngle(m_actor->getPos() + Vec3d(m_speed * dt, 0.f, 0.f), m_actor->getAngle(), this);
    }
    void updateAnimInput() override {
        const i32 i = m_anim->findInputIndex(StringID("speed"));
        if (i >= 0)
            m_anim->getInputs()[u32(i)].setValue(m_speed);
    }
    AnimatedComponent* m_anim = nullptr;
    f32 m_speed = 0.f;
};

class AnimatedCharacterTest : public AnimatedFixture {};

TEST_F(AnimatedCharacterTest, TheSpeedDrivesTheBlendTheMarkersAndThePolyline) {
    addTree();
    make();
    SpeedingMover* mover = new SpeedingMover();
    m_actor->addComponent(mover);
    mover->setActor(m_actor.get());
    mover->m_anim = m_anim;
    m_anim->setUpdateAnimInput(mover);
    const i32 root = m_anim->getBoneIndex(StringID("root"));
    const i32 snap = m_anim->getSnapBoneIndex();
    ASSERT_GE(root, 0);
    ASSERT_GE(snap, 0);

    bool sawIdleAlone = false, sawBlend = false, sawWalkAlone = false;
    f32 lastWalkWeight = 0.f;
    u32 markersSeen = 0;
    Vec2d idleTip;
    for (int frameIndex = 0; frameIndex < 60; ++frameIndex) {
        SCOPED_TRACE(frameIndex);
        mover->Update(1.f / 60.f);
        frame();
        const u32 entries = m_anim->getSubAnimsToPlayCount();
        ASSERT_GE(entries, 1u);
        const StringID first = m_anim->getCurrentAnimName();
        if (entries == 1 && first == StringID("idle")) {
            sawIdleAlone = true;
            idleTip = m_anim->getCurrentPolylinePointBuffer(StringID("body"))[1] - m_actor->get2DPos();
        }
        if (entries == 2) {
            ASSERT_FALSE(sawWalkAlone) << "the fade runs once, forward";
            sawBlend = true;
            const f32 walk = m_anim->getSubAnimToPlay(1).m_weight;
            EXPECT_NEAR(m_anim->getSubAnimToPlay(0).m_weight + walk, 1.f, 1e-5f);
            EXPECT_GT(walk, lastWalkWeight) << "walk gains weight as the fade runs";
            lastWalkWeight = walk;
        }
        if (entries == 1 && first == StringID("walk"))
            sawWalkAlone = true;

        // The polyline's last point sits on the snap bone's tip of this pose.
        u32 count = 0;
        const Vec2d* body = m_anim->getCurrentPolylinePointBuffer(StringID("body"), &count);
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(count, 2u);
        Vec2d tip;
        ASSERT_TRUE(m_anim->getBonePos(u32(snap), tip, 1));
        EXPECT_NEAR(body[1].x, tip.x, 1e-4f);
        EXPECT_NEAR(body[1].y, tip.y, 1e-4f);

        // A marker of this frame is placed at the root's tip of this pose.
        if (m_recorder->m_markers.size() > markersSeen) {
            Vec2d rootTip;
            ASSERT_TRUE(m_anim->getBonePos(u32(root), rootTip, 1));
            EXPECT_NEAR(m_recorder->m_markers.back().x, rootTip.x, 1e-4f);
            EXPECT_NEAR(m_recorder->m_markers.back().y, rootTip.y, 1e-4f);
            markersSeen = u32(m_recorder->m_markers.size());
        }
    }
    EXPECT_TRUE(sawIdleAlone);
    EXPECT_TRUE(sawBlend);
    EXPECT_TRUE(sawWalkAlone);
    EXPECT_GE(markersSeen, 1u) << "the walk's step reached the actor";
    EXPECT_GT(m_actor->getPos().x, 1.f);

    // The walk turns the snap bone: the polyline's tip has left where idle
    // holds it, relative to the actor.
    const Vec2d walkTip = m_anim->getCurrentPolylinePointBuffer(StringID("body"))[1] - m_actor->get2DPos();
    EXPECT_GT(std::fabs(walkTip.x - idleTip.x) + std::fabs(walkTip.y - idleTip.y), 0.1f);
}

} // namespace
