// The boss camera: its record, the depth and offset transitions path nodes
// start, which camera is main, the point it looks at and the checkpoint
// reset.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/AnimLightComponent.h"
#include "game/camera/Bor_BossCameraComponent.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CameraEvents.h"
#include "support/Bytes.h"
#include "tests/game/camera/GameCameraTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamecameratest;
using testsupport::Bytes;

// Feeds the boss camera hand-made node events, steps its Update frame by frame and reads the
// depth, offset and position back. The component is loaded from m_tpl inside boss(), so a test
// that needs other template values sets them before that call. boss() also keeps the actor,
// because some events go to the component directly and others through its actor. The director of
// the base fixture is asked which camera is main and what limiter data it holds.
class Bor_BossCameraTest : public GameCameraFixture {
protected:
    // Without an actor it places one at (2, 3, 1); the camera positions expected further down are
    // built on these numbers.
    Bor_BossCameraComponent* boss(Actor* actor = nullptr) {
        m_actor = actor ? actor : place(Vec3d(2.f, 3.f, 1.f));
        return zoktest::addLoadedComponent<Bor_BossCameraComponent>(*m_actor, m_tpl);
    }
    // The offset stays at the event's default, which starts no offset transition, so a test can
    // watch the depth alone. offsetNode does the same the other way round.
    static Bor_EventNodeReached depthNode(f32 depth, f32 duration) {
        Bor_EventNodeReached node;
        node.m_depth = depth;
        node.m_depthDuration = duration;
        return node;
    }
    static Bor_EventNodeReached offsetNode(Vec2d offset, f32 duration) {
        Bor_EventNodeReached node;
        node.m_offset = offset;
        node.m_offsetDuration = duration;
        return node;
    }
    // Adding 0.5 before the cast rounds to the nearest frame count: 0.5 s gives int(30.5) = 30
    // frames. Plain truncation could lose a frame when the product lands just below a whole
    // number.
    static void run(Bor_BossCameraComponent& c, f32 seconds) {
        for (int i = 0, n = int(seconds * 60.f + 0.5f); i < n; ++i)
            c.Update(Dt);
    }
    Bor_BossCameraComponent_Template m_tpl;
    Actor* m_actor = nullptr;
};

TEST_F(Bor_BossCameraTest, TheTemplateRecordAndClass) {
    Bor_BossCameraComponent_Template tpl;
    tpl.m_boneName = StringID(0x1234u);
    // The base camera's startAsMainCamera, blendSpeed, blendSmoothing, then
    // the bone name.
    Bytes expected;
    // The flag is written as a full 32-bit word, so the record is four words, 16 bytes, long.
    testsupport::putBE32(expected, 0);
    testsupport::putBEF32(expected, 0.05f);
    testsupport::putBEF32(expected, 0.03f);
    testsupport::putBE32(expected, 0x1234u);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);
    Bor_BossCameraComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, expected).failed);
    // The bone name is the one value that differs from the defaults, so it proves that the read
    // really filled the record.
    EXPECT_EQ(back.m_boneName, StringID(0x1234u));
    EXPECT_FALSE(Bor_BossCameraComponent_Template().m_boneName.isValid());
    // The component is created without an actor, so the test owns it and deletes it through the
    // unique_ptr. The first check accepts a base class, the second asks for the exact class.
    std::unique_ptr<ActorComponent> made(back.createComponent());
    EXPECT_TRUE(made->IsClassCRC(BaseCameraComponent::GetClassCRCStatic()));
    EXPECT_EQ(made->GetObjectClassCRC(), Bor_BossCameraComponent::GetClassCRCStatic());
}

TEST_F(Bor_BossCameraTest, DepthAndOffsetEaseToTheNodesValues) {
    Bor_BossCameraComponent* c = boss();
    EXPECT_EQ(c->getDepth(), 10.f);
    Bor_EventNodeReached node = depthNode(20.f, 1.f);
    node.m_offset = Vec2d(4.f, 0.f);
    // The two durations differ on purpose: one node starts a depth transition of 1 s and an offset
    // transition of 2 s, and each must keep its own time.
    node.m_offsetDuration = 2.f;
    m_actor->onEvent(&node);
    // With a duration above zero the event itself moves nothing; the value changes in the Updates
    // that follow.
    EXPECT_EQ(c->getDepth(), 10.f);
    run(*c, 0.5f);
    // The S-curve is half-way at half the time.
    EXPECT_NEAR(c->getDepth(), 15.f, 0.05f);
    // A quarter of the offset's two seconds has passed, so x must still be short of 2, the middle
    // of its way from 0 to 4.
    EXPECT_LT(c->getOffset().x, 2.f);
    // Sixty frame times may fall short of a second by a rounding: one frame
    // more ends the transition.
    run(*c, 0.5f);
    EXPECT_NEAR(c->getOffset().x, 2.f, 0.05f);
    c->Update(Dt);
    EXPECT_NEAR(c->getDepth(), 20.f, 1e-3f);
    EXPECT_FALSE(c->isDepthTransitionRunning());
    // The offset has had 61 frames by now; 60 more make 121, one past the 120 of its two seconds,
    // so it has ended as well.
    run(*c, 1.f);
    EXPECT_NEAR(c->getOffset().x, 4.f, 1e-3f);
    EXPECT_FALSE(c->isOffsetTransitionRunning());
    EXPECT_EQ(c->getOffset().y, 0.f);
    // The camera: the actor, the offset in the plane, the depth in z.
    const Vec3d p = c->getCameraPosition();
    // Worked out: x = 2 + 4, y = 3 + 0, z = 1 + 20.
    EXPECT_NEAR(p.x, 6.f, 1e-3f);
    EXPECT_NEAR(p.y, 3.f, 1e-3f);
    EXPECT_NEAR(p.z, 21.f, 1e-3f);

    // A later offset node starts from the current offset.
    Bor_EventNodeReached back = offsetNode(Vec2d(4.f, 3.f), 1.f);
    // x already stands at 4, so only y has to travel, from 0 to 3. One differing component is
    // enough to start the transition.
    c->onEvent(&back);
    run(*c, 1.f);
    c->Update(Dt);
    EXPECT_NEAR(c->getOffset().x, 4.f, 1e-3f);
    EXPECT_NEAR(c->getOffset().y, 3.f, 1e-3f);
}

// The values must be there before any Update, and the Update afterwards must not ease or overwrite
// them. They are compared exactly because they are taken over as given.
TEST_F(Bor_BossCameraTest, ADurationOfZeroAppliesAtOnce) {
    Bor_BossCameraComponent* c = boss();
    Bor_EventNodeReached node = depthNode(7.f, 0.f);
    node.m_offset = Vec2d(-1.f, 2.f);
    node.m_offsetDuration = 0.f;
    c->onEvent(&node);
    EXPECT_EQ(c->getDepth(), 7.f);
    EXPECT_EQ(c->getOffset(), Vec2d(-1.f, 2.f));
    c->Update(Dt);
    EXPECT_EQ(c->getDepth(), 7.f);
    EXPECT_EQ(c->getOffset(), Vec2d(-1.f, 2.f));
}

TEST_F(Bor_BossCameraTest, AnOffsetEqualToTheCurrentOneStartsNothing) {
    Bor_BossCameraComponent* c = boss();
    // A duration of zero puts the offset at (1, 1) at once, so the next node really meets an equal
    // current value.
    Bor_EventNodeReached first = offsetNode(Vec2d(1.f, 1.f), 0.f);
    c->onEvent(&first);
    Bor_EventNodeReached same = offsetNode(Vec2d(1.f, 1.f), 1.f);
    c->onEvent(&same);
    EXPECT_FALSE(c->isOffsetTransitionRunning());
    run(*c, 0.5f);
    EXPECT_EQ(c->getOffset(), Vec2d(1.f, 1.f));
}

TEST_F(Bor_BossCameraTest, NodesWithoutDepthOrOffsetOnlyChangeWhichCameraIsMain) {
    Bor_BossCameraComponent* c = boss();
    struct Case {
        const char* name;
        i32 makeMain, release;
        bool main;
    };
    // The cases share one component and build on each other. The second expects the camera to be
    // main only because the first made it so, so their order matters.
    const Case cases[] = {
        {"make main", 1, 0, true},
        {"neither: nothing", 0, 0, true},
        {"release", 0, 1, false},
        {"both: made main", 1, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh node carries the default depth and offset, which the camera takes as no change:
        // depth stays 10 and the offset zero in each case.
        Bor_EventNodeReached node;
        node.m_makeMain = k.makeMain;
        node.m_release = k.release;
        c->onEvent(&node);
        EXPECT_EQ(m_director->isMainCameraController(c), k.main);
        EXPECT_EQ(c->getDepth(), 10.f);
        EXPECT_EQ(c->getOffset(), Vec2d());
        EXPECT_FALSE(c->isDepthTransitionRunning() || c->isOffsetTransitionRunning());
    }
}

TEST_F(Bor_BossCameraTest, WithoutAKnownBoneTheCameraLooksAtTheActor) {
    struct Case {
        const char* name;
        bool animation;
        StringID bone;
    };
    const Case cases[] = {
        {"no animation, no bone", false, StringID()},
        {"no animation", false, StringID("head")},
        {"a bone the animation does not know", true, StringID("head")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_tpl.m_boneName = k.bone;
        // Each case gets its own actor and camera, since the bone name is taken from m_tpl when
        // the component is loaded.
        Actor* actor = place(Vec3d(2.f, 3.f, 1.f));
        if (k.animation)
            addUnloaded<AnimLightComponent>(*actor);
        Bor_BossCameraComponent* c = boss(actor);
        // The bone is looked up here, so the animation component has to be on the actor before
        // this call.
        c->onResourceReady();
        EXPECT_EQ(c->getBone().m_name, k.bone);
        // An index of -1 marks a bone that was not found, while its name is kept. The camera then
        // falls back to the actor's position plus the default depth: z = 1 + 10.
        EXPECT_EQ(c->getBone().getIndex(), -1);
        const Vec3d p = c->getCameraPosition();
        EXPECT_EQ(p.x, 2.f);
        EXPECT_EQ(p.y, 3.f);
        EXPECT_EQ(p.z, 11.f);
    }
}

TEST_F(Bor_BossCameraTest, ACheckpointEndsTheTransitionsAndResets) {
    Bor_BossCameraComponent* c = boss();
    Bor_EventNodeReached node = depthNode(30.f, 2.f);
    node.m_offset = Vec2d(5.f, 5.f);
    c->onEvent(&node);
    run(*c, 0.5f);
    c->onCheckpointLoaded();
    EXPECT_EQ(c->getDepth(), 10.f);
    EXPECT_EQ(c->getOffset(), Vec2d());
    // One more second of Updates shows that the transitions were ended and not just their values
    // reset: a depth transition still running would pull the depth away from 10 again.
    run(*c, 1.f);
    EXPECT_EQ(c->getDepth(), 10.f);
    EXPECT_EQ(c->getOffset(), Vec2d());
}

TEST_F(Bor_BossCameraTest, TheLimiterQueryGoesToTheBossActor) {
    Actor* actor = place(Vec3d());
    Bor_CameraLimiterComponent_Template limiter;
    limiter.m_deathValue = 5.f;
    // The limiter sits on the same actor as the camera, which is how the camera's query can reach
    // it.
    zoktest::addLoadedComponent<Bor_CameraLimiterComponent>(*actor, limiter);
    Bor_BossCameraComponent* c = boss(actor);
    c->setAsMainCamera(1);
    // The director asks the main camera during its frame, so its limiter data is current only
    // after one has run.
    frames(1);
    EXPECT_EQ(m_director->getLimiterData().m_offscreenDeathDelay, 5.f);
    // The director's own default is 0, so a 1 can only have come from the limiter's answer.
    EXPECT_EQ(m_director->getLimiterData().m_ejectEnabled, 1);
    // A path node reaches both.
    Bor_EventNodeReached node;
    node.m_deathMargin = Margin(3.f, 3.f, 3.f, 3.f);
    // Sent through the actor so that the limiter gets the node as well as the camera. The director
    // shows the new margin after the next frame.
    actor->onEvent(&node);
    frames(1);
    EXPECT_EQ(m_director->getLimiterData().m_deathMarginLeft, 3.f);
}

} // namespace
