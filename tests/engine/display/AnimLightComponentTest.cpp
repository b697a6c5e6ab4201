// The animated-light component's queries over the current frame: bones by
// index and name, the frame's polylines, and the bones that bone binds use.
#include <gtest/gtest.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimLightComponent.h"

namespace animlightcomponenttest {

using namespace ZOK;

// Checks what the component answers about bones and polylines when a test fills in the data by
// hand, with no animation playing. SetUp builds a root bone, an arm below it and a bank with one
// polyline, then attaches the component to an actor. It does not hand over the skeleton or mark
// the component loaded: a test calls setSkeleton and then setLoaded(1), so the first one can stop
// halfway. After that the tests write positions into getBones() and read them back through the
// component's own queries or the bone-source interface.
class AnimLightComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_skeleton.addBone(StringID("root"));
        m_arm = m_skeleton.addBone(StringID("arm"), m_root);
        AnimPolylineBank* bank = new AnimPolylineBank();
        AnimPolyline top;
        top.m_name = StringID("top");
        top.m_type = 2;
        bank->addPolyline(top);
        m_skeleton.setPolylineBank(bank);
        m_anim = new AnimLightComponent();
        m_actor.addComponent(m_anim);
        m_anim->setActor(&m_actor);
        m_actor.setFlag(Pickable::Flag_PhysicalReady, true); // its resources are there
    }
    // Members are destroyed in reverse order, so the id servers exist before the skeleton and
    // actor are built and outlive both.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    AnimSkeleton m_skeleton;
    Actor m_actor;
    AnimLightComponent* m_anim = nullptr;
    i32 m_root = -1, m_arm = -1;
};

TEST_F(AnimLightComponentTest, NothingAnswersBeforeTheAnimationIsLoaded) {
    // Both outputs start at 7, so the zeros expected below prove that a failed query writes them
    // instead of leaving them untouched.
    u32 count = 7;
    AnimPolyline::PolylineType type = AnimPolyline::PolylineType(7);
    const Vec2d pts[2] = {Vec2d(1.f, 2.f), Vec2d(3.f, 4.f)};
    m_anim->setSkeleton(&m_skeleton);
    m_anim->addCurrentPolyline(StringID("top"), pts, 2);
    // A skeleton but not loaded.
    EXPECT_FALSE(m_anim->isLoaded());
    EXPECT_EQ(m_anim->getBoneIndex(StringID("arm")), -1);
    EXPECT_EQ(m_anim->getBone(0u), nullptr);
    EXPECT_EQ(m_anim->getCurrentPolylinePointBuffer(StringID("top"), &count, &type), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(type, AnimPolyline::PolylineType(0));
    Vec2d a, b;
    EXPECT_FALSE(m_anim->getBone(0u, a, b));
    EXPECT_EQ(m_anim->getSkeletonBoneCount(), 0u);
}

TEST_F(AnimLightComponentTest, BonesAndPolylinesOfTheCurrentFrame) {
    m_anim->setSkeleton(&m_skeleton);
    m_anim->setLoaded(1);
    ASSERT_TRUE(m_anim->isLoaded());
    EXPECT_EQ(m_anim->getBoneCount(), 2u);
    EXPECT_EQ(m_anim->getBoneIndex(StringID("arm")), m_arm);
    EXPECT_EQ(m_anim->getBoneIndex(StringID("leg")), -1);
    m_anim->getBones()[u32(m_arm)].m_pos = Vec2d(1.f, 2.f);
    m_anim->getBones()[u32(m_arm)].m_posEnd = Vec2d(3.f, 2.f);
    ASSERT_NE(m_anim->getBone(u32(m_arm)), nullptr);
    EXPECT_EQ(m_anim->getBone(u32(m_arm))->m_posEnd, Vec2d(3.f, 2.f));
    // Two bones give records 0 and 1, which makes 2 the first index past the end.
    EXPECT_EQ(m_anim->getBone(2u), nullptr) << "outside the records";
    Vec2d p;
    // The last argument picks the end of the bone: 1 gives m_posEnd, (3, 2), and not m_pos, (1,
    // 2).
    ASSERT_TRUE(m_anim->getBonePos(u32(m_arm), p, 1));
    EXPECT_EQ(p, Vec2d(3.f, 2.f));

    const Vec2d pts[3] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(2.f, 1.f)};
    m_anim->addCurrentPolyline(StringID("top"), pts, 3);
    m_anim->addCurrentPolyline(StringID("ghost"), pts, 1); // not in the skeleton
    // A name the skeleton's bank lacks still takes a place in the frame's list. Only the lookup of
    // its AnimPolyline, further down, answers null.
    ASSERT_EQ(m_anim->getCurrentPolylineCount(), 2u);
    EXPECT_EQ(m_anim->getCurrentPolylineName(1), StringID("ghost"));
    u32 count = 0;
    AnimPolyline::PolylineType type = AnimPolyline::PolylineType(0);
    const Vec2d* buffer = m_anim->getCurrentPolylinePointBuffer(StringID("top"), &count, &type);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(count, 3u);
    // The type was never passed to addCurrentPolyline; the 2 is the one SetUp gave "top" in the
    // bank.
    EXPECT_EQ(type, AnimPolyline::PolylineType(2));
    EXPECT_EQ(buffer[2], Vec2d(2.f, 1.f));
    EXPECT_NE(m_anim->getCurrentPolyline(StringID("top")), nullptr);
    EXPECT_EQ(m_anim->getCurrentPolyline(StringID("ghost")), nullptr);
    // count still holds 3 from the query for "top", so the 0 that follows shows the reset on an
    // unknown name.
    EXPECT_EQ(m_anim->getCurrentPolylinePointBuffer(StringID("side"), &count), nullptr);
    EXPECT_EQ(count, 0u);

    // A new frame drops the polylines it does not show.
    m_anim->beginPolylineFrame();
    EXPECT_EQ(m_anim->getCurrentPolylinePointBuffer(StringID("top")), nullptr);
}

TEST_F(AnimLightComponentTest, BoneBindsFindTheirBonesThroughTheComponent) {
    m_anim->setSkeleton(&m_skeleton);
    m_anim->setLoaded(1);
    const ActorBindBoneSource* bones = ActorBindHandler::getBoneSource(&m_actor);
    // The cast turns the component pointer into its bone-source base before comparing, as the two
    // types are not the same.
    ASSERT_EQ(bones, static_cast<const ActorBindBoneSource*>(m_anim));
    EXPECT_TRUE(bones->hasCurrentAnimation());
    EXPECT_EQ(bones->getSkeletonBoneCount(), 2u);
    StringID name;
    ASSERT_TRUE(bones->getSkeletonBoneName(u32(m_arm), name));
    EXPECT_EQ(name, StringID("arm"));
    EXPECT_FALSE(bones->getSkeletonBoneName(5, name));
    EXPECT_EQ(bones->getBoneIndex(StringID("arm")), m_arm);
    // Root gets only an origin and arm only an end, each with its own values, so the checks below
    // can tell which bone answered.
    m_anim->getBones()[u32(m_root)].m_pos = Vec2d(5.f, 6.f);
    m_anim->getBones()[u32(m_arm)].m_posEnd = Vec2d(7.f, 8.f);
    Vec2d origin, end;
    ASSERT_TRUE(bones->getBone(u32(m_arm), origin, end));
    EXPECT_EQ(end, Vec2d(7.f, 8.f));
    // An index outside the bones answers the root bone.
    ASSERT_TRUE(bones->getBone(99u, origin, end));
    EXPECT_EQ(origin, Vec2d(5.f, 6.f));
}

} // namespace animlightcomponenttest
