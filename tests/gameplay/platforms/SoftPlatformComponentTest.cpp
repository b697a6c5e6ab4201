// The skeletal soft platform: bodies on bones (and bone ends), constraints
// found by bone name, the bone order, rest lengths and static bodies that
// follow the animation, dynamic bodies that bend their bones, the body
// angles, the resynchronisation after a teleport and the template record.
#include <gtest/gtest.h>

#include <cmath>

#include "PolylineTestSupport.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "gameplay/platforms/SoftPlatform.h"
#include "gameplay/platforms/SoftPlatformComponent.h"
#include "support/Bytes.h"

namespace softplatformcomponenttest {

using namespace ZOK;

constexpr u32 None = 0xFFFFFFFFu;

class SoftPlatformComponentTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        // b0 -> b1 -> b2, one unit each along x from the origin.
        m_b0 = m_skeleton.addBone(StringID("b0"));
        m_b1 = m_skeleton.addBone(StringID("b1"), m_b0);
        m_b2 = m_skeleton.addBone(StringID("b2"), m_b1);
        for (i32 b : {m_b0, m_b1, m_b2})
            m_skeleton.getRestBone(u32(b)).m_length = 1.f;
        m_anim = polylinetest::addLoadedAnim(m_owner, &m_skeleton);
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        addBody("b0", 1);
        addBody("b1", 0);
        addBody("b2", 0);
        addBody("b2*", 0);
        addBody("missing", 0);
        addConstraint("b0", "b1");
        addConstraint("b1", "b2");
        addConstraint("b2", "b2*");
        addConstraint("b2*", "nope");
    }
    void addBody(const char* bone, i32 isStatic) {
        SoftPlatformComponent_Template::BodyData b;
        b.m_boneName = bone;
        b.m_static = isStatic;
        m_tpl.m_bodies.push_back(b);
    }
    void addConstraint(const char* a, const char* b) {
        SoftPlatformComponent_Template::ConstraintData c;
        c.m_boneA = a;
        c.m_boneB = b;
        m_tpl.m_constraints.push_back(c);
    }
    SoftPlatformComponent* load() {
        auto* c = static_cast<SoftPlatformComponent*>(m_tpl.createComponent());
        c->setTemplate(&m_tpl);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        c->onResourceReady();
        return c;
    }
    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    i32 m_b0 = -1, m_b1 = -1, m_b2 = -1;
    SoftPlatformComponent_Template m_tpl;
};

static void expectVec(const Vec2d& v, f32 x, f32 y, f32 tol = 1e-4f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

TEST_F(SoftPlatformComponentTest, ReadModelPutsBodiesOnBonesAndFindsConstraintsByName) {
    SoftPlatformComponent* c = load();
    ASSERT_EQ(c->isModelRead(), 1);
    EXPECT_EQ(m_anim->getUpdateAllBones(), 1);
    const SoftPlatform* p = c->getSoftPlatform();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getBodyCount(), 5u);
    expectVec(p->getBody(0)->getPos(), 0.f, 0.f);
    expectVec(p->getBody(2)->getPos(), 2.f, 0.f);
    expectVec(p->getBody(3)->getPos(), 3.f, 0.f); // "b2*": the bone's end
    expectVec(p->getBody(4)->getPos(), 3.f, 0.f); // missing: the previous body's place
    EXPECT_EQ(c->getBodies()[3].m_useBoneEnd, 1);
    EXPECT_EQ(c->getBodies()[3].m_boneIndex, u32(m_b2));
    EXPECT_EQ(c->getBodies()[4].m_boneIndex, None);
    EXPECT_EQ(c->findBodyIndex("b2*"), 3u);
    EXPECT_EQ(c->findBodyIndex("b2"), 2u);
    EXPECT_EQ(c->findBodyIndex("nope"), None);
    ASSERT_EQ(p->getConstraints().size(), 4u);
    EXPECT_EQ(p->getConstraints()[2].m_bodyA, 2u);
    EXPECT_EQ(p->getConstraints()[2].m_bodyB, 3u);
    EXPECT_EQ(p->getConstraints()[3].m_constraint, nullptr);
    EXPECT_EQ(p->getBody(0)->isStatic(), 1);
}

TEST_F(SoftPlatformComponentTest, TheBoneOrderPutsParentsFirstAndEndsOnAParentCycle) {
    // Bones added children first: the order still lists parents first.
    AnimSkeleton reversed;
    const i32 c2 = reversed.addBone(StringID("c2"));
    const i32 c1 = reversed.addBone(StringID("c1"));
    const i32 c0 = reversed.addBone(StringID("c0"));
    reversed.setBoneParent(c2, c1);
    reversed.setBoneParent(c1, c0);
    m_anim->setSkeleton(&reversed);
    SoftPlatformComponent* c = load();
    const SoftPlatformComponent::BoneOrder& order = c->getBoneOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].m_boneIndex, u32(c0));
    EXPECT_EQ(order[0].m_parentEntry, None);
    EXPECT_EQ(order[1].m_boneIndex, u32(c1));
    EXPECT_EQ(order[1].m_parentEntry, 0u);
    EXPECT_EQ(order[2].m_boneIndex, u32(c2));

    // A cycle in the data: every bone once, no endless walk.
    AnimSkeleton cycle;
    const i32 a = cycle.addBone(StringID("a"));
    const i32 b = cycle.addBone(StringID("b"), a);
    cycle.setBoneParent(a, b);
    m_anim->setSkeleton(&cycle);
    Actor other;
    AnimLightComponent* anim = polylinetest::addLoadedAnim(&other, &cycle);
    (void)anim;
    auto* d = static_cast<SoftPlatformComponent*>(m_tpl.createComponent());
    d->setTemplate(&m_tpl);
    other.addComponent(d);
    d->onActorLoaded(Pickable::HotReloadType(0));
    d->onResourceReady();
    EXPECT_EQ(d->getBoneOrder().size(), 2u);
}

TEST_F(SoftPlatformComponentTest, RestLengthsAndStaticBodiesFollowTheAnimation) {
    SoftPlatformComponent* c = load();
    SoftPlatform* p = c->getSoftPlatform();
    // The animation stretches b1 and moves the actor: the link b1 -> b2 and
    // the static body on b0 follow at the next update.
    m_skeleton.getRestBone(u32(m_b1)).m_length = 2.f;
    m_anim->setSkeleton(&m_skeleton);
    m_owner->set2DPos(Vec2d(0.f, 5.f));
    polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
    c->Update(0.f);
    EXPECT_NEAR(p->getConstraints()[1].m_constraint->getLength(), 2.f, 1e-4f);
    expectVec(p->getBody(0)->getPos(), 0.f, 5.f);
    // The dynamic body on b1 stayed behind: its bone now starts at it, away
    // from its parent's tip.
    expectVec(p->getBody(1)->getPos(), 1.f, 0.f);
    EXPECT_GT(m_anim->getBones()[u32(m_b1)].m_posLocal.sqrnorm(), 1.f);
}

TEST_F(SoftPlatformComponentTest, CoincidentBodiesGiveALocalAngleOfZero) {
    SoftPlatformComponent* c = load();
    SoftPlatform* p = c->getSoftPlatform();
    p->getBody(3)->setPos(p->getBody(2)->getPos()); // b2's next body on b2 itself
    m_anim->getBones()[u32(m_b2)].m_angleLocal = 0.7f;
    c->Update(0.f);
    EXPECT_EQ(m_anim->getBones()[u32(m_b2)].m_angleLocal, 0.f);
    // A dynamic body off the line bends its bone towards the next body.
    p->getBody(3)->setPos(Vec2d(2.f, 1.f));
    c->Update(0.f);
    EXPECT_NEAR(std::fabs(m_anim->getBones()[u32(m_b2)].m_angleLocal), 1.5707964f, 1e-3f);
}

TEST_F(SoftPlatformComponentTest, AnActorScaleOfZeroLeavesTheBonesAsAnimated) {
    SoftPlatformComponent* c = load();
    SoftPlatform* p = c->getSoftPlatform();
    p->getBody(3)->setPos(Vec2d(2.f, 1.f));
    m_anim->getBones()[u32(m_b2)].m_angleLocal = 0.7f;
    m_owner->setScale(Vec2d(0.f, 1.f));
    c->Update(0.f);
    EXPECT_EQ(m_anim->getBones()[u32(m_b2)].m_angleLocal, 0.7f);
    // A bone of x scale 0 keeps its length when its end body pulls it.
    m_owner->setScale(Vec2d(1.f, 1.f));
    m_anim->getBones()[u32(m_b2)].m_scale = Vec2d(0.f, 1.f);
    c->Update(0.f);
    EXPECT_EQ(m_anim->getBones()[u32(m_b2)].m_length, 1.f);
}

TEST_F(SoftPlatformComponentTest, BodyAnglesFollowTheirIncomingLinks) {
    SoftPlatformComponent* c = load();
    SoftPlatform* p = c->getSoftPlatform();
    p->getBody(2)->setPos(Vec2d(1.f, 1.f)); // from body 1 at (1, 0): straight up
    polylinetest::sendAnimUpdated(m_owner);
    EXPECT_NEAR(std::fabs(p->getBody(2)->getAngle()), 1.5707964f, 1e-3f);
    EXPECT_EQ(p->getBody(0)->getAngle(), 0.f); // no incoming link: unchanged
}

TEST_F(SoftPlatformComponentTest, ATeleportPutsEveryBodyBackOnItsBone) {
    SoftPlatformComponent* c = load();
    SoftPlatform* p = c->getSoftPlatform();
    p->getBody(2)->setPos(Vec2d(7.f, 7.f));
    EventTeleport teleport;
    m_owner->onEvent(&teleport);
    EXPECT_EQ(c->isResetPending(), 1);
    c->Update(0.f);
    EXPECT_EQ(c->isResetPending(), 0);
    expectVec(p->getBody(2)->getPos(), 2.f, 0.f);
    expectVec(p->getBody(2)->getStartPos(), 2.f, 0.f); // no recorded move
}

TEST_F(SoftPlatformComponentTest, TheTemplateRecordRoundTrips) {
    m_tpl.m_bodies[1].m_gravityMultiplier = 0.5f;
    m_tpl.m_bodies[1].m_useBoneAngle = 1;
    m_tpl.m_constraints[0].m_stiffness = 3.f;
    m_tpl.m_constraints[0].m_limitLength = 1;
    m_tpl.m_movingPolylineForceFactor = 2.f;
    m_tpl.m_gameMaterial = Path("world/demo/soft.gmt");
    m_tpl.m_usePolyline = 1;
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    EXPECT_EQ(testsupport::be32At(bytes, 0), 5u); // the body count first
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 1u);
    SoftPlatformComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.m_bodies.size(), 5u);
    EXPECT_EQ(back.m_bodies[3].m_boneName, "b2*");
    EXPECT_EQ(back.m_bodies[1].m_gravityMultiplier, 0.5f);
    EXPECT_EQ(back.m_bodies[1].m_useBoneAngle, 1);
    ASSERT_EQ(back.m_constraints.size(), 4u);
    EXPECT_EQ(back.m_constraints[3].m_boneB, "nope");
    EXPECT_EQ(back.m_constraints[0].m_stiffness, 3.f);
    EXPECT_EQ(back.m_movingPolylineForceFactor, 2.f);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    const testsupport::Bytes cut(bytes.begin(), bytes.begin() + 20);
    SoftPlatformComponent_Template broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

} // namespace softplatformcomponenttest
