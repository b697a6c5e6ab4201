// The rotating polyline component: its template record, the pivot of a bone
// chain, the torques of weights, landings and force transfers, the brake
// and the wrapping of the angle; and a seesaw that tilts under a weight.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PolylineTestSupport.h"
#include "core/object/ObjectFactory.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/platforms/RotatingPolylineComponent.h"
#include "support/Bytes.h"

namespace rotatingpolylinetest {

using namespace ZOK;
using polylinetest::makeAnimPolyline;
using polylinetest::sendAnimUpdated;
using testsupport::Bytes;

constexpr f32 RotHalfPi = 1.5707963f;

// A seesaw: "root" (no length) at the actor, the pivot "axis" on it (no
// length), and the "plank" bone from (-2, 0) to (2, 0) on the axis; the
// polyline "plank" runs along it with its end point named "end"; "post"
// lies on the root and turns with nothing.
class RotatingPolylineTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        const polylinetest::SeesawBones bones = polylinetest::buildSeesaw(m_skeleton, 2.f);
        m_root = bones.m_root;
        m_axis = bones.m_axis;
        m_plank = bones.m_plank;
        m_anim = polylinetest::addLoadedAnim(m_owner, &m_skeleton);
        m_owner->setScale(Vec2d(1.f, 1.f));

        m_tpl.m_polylineParams.push_back(PolylineParameters());
        RotatingPolylineComponent_Template::RotatingPoly record;
        record.m_angularBrake = 0.5f;
        record.m_forceScale = 0.01f;
        record.m_pivotBone = StringID("axis");
        record.m_polylines.push_back(StringID("plank"));
        m_tpl.m_rotatingPolys.push_back(record);
    }

    RotatingPolylineComponent* load() {
        RotatingPolylineComponent* c = static_cast<RotatingPolylineComponent*>(m_tpl.createComponent());
        c->setTemplate(&m_tpl);
        m_owner->addComponent(c);
        c->setActor(m_owner);
        c->onActorLoaded(Pickable::HotReloadType(0));
        c->onResourceReady();
        c->onBecomeActive();
        return c;
    }

    // One frame: the sampled pose, the component's update, the evaluation,
    // the animation update.
    void frame(RotatingPolylineComponent* c, f32 dt = 1.f / 60.f) {
        m_skeleton.SetTPause(m_anim->getBones());
        c->Update(dt);
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        sendAnimUpdated(m_owner, dt);
    }

    void stand(RotatingPolylineComponent* c, Actor* user, u32 edge, f32 weight, i32 on = 1) {
        EventStickOnPolyline e;
        e.setPolyline(c->getPolylineFromAnimRef(StringID("plank"))->getRef());
        e.setActor(user->getRef());
        e.setEdgeIndex(edge);
        e.setWeight(weight);
        e.setPosition(user->get2DPos());
        e.setStuck(on);
        m_owner->onEvent(&e);
    }

    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    RotatingPolylineComponent_Template m_tpl;
    i32 m_root = -1, m_axis = -1, m_plank = -1;
};

TEST_F(RotatingPolylineTest, ClassesAndTemplateRecord) {
    EXPECT_EQ(RotatingPolylineComponent::GetClassCRCStatic(), 0xFB5EA5D5u);
    EXPECT_EQ(RotatingPolylineComponent_Template::GetClassCRCStatic(), 0x94C84C69u);
    ObjectFactory templates, components;
    GameplayFactoryFiller::fillTemplateComponents(templates);
    GameplayFactoryFiller::fillGameplayComponents(components);
    EXPECT_TRUE(templates.IsRegistered(0x94C84C69u));
    EXPECT_TRUE(components.IsRegistered(0xFB5EA5D5u));
    RotatingPolylineComponent c;
    EXPECT_TRUE(c.IsClassCRC(PolylineComponent::GetClassCRCStatic()));
    int valid = 0;
    c.validate(valid);
    EXPECT_EQ(valid, 1);

    const Bytes bytes = testsupport::writeRecord(m_tpl);
    const Bytes base = [&] {
        PolylineComponent_Template plain;
        plain.m_polylineParams = m_tpl.m_polylineParams;
        return testsupport::writeRecord(plain);
    }();
    // The base record, then the pivots: count, brake, scale, bone, names.
    ASSERT_EQ(bytes.size(), base.size() + 4u + 4u + 4u + 4u + 4u + 4u);
    EXPECT_TRUE(std::equal(base.begin(), base.end(), bytes.begin()));
    EXPECT_EQ(testsupport::be32At(bytes, base.size()), 1u);
    EXPECT_EQ(testsupport::be32At(bytes, base.size() + 4), 0x3F000000u); // brake 0.5
    EXPECT_EQ(testsupport::be32At(bytes, base.size() + 12), StringID("axis").getId());
    EXPECT_EQ(testsupport::be32At(bytes, base.size() + 16), 1u);
    RotatingPolylineComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    u32 index = 0;
    EXPECT_EQ(back.findRotatingPolyFromAnimRef(StringID("plank"), index), &back.m_rotatingPolys[0]);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(back.findRotatingPolyFromAnimRef(StringID("post"), index), nullptr);
    EXPECT_EQ(index, PolylineComponent::NoIndex);
}

TEST_F(RotatingPolylineTest, PivotOfATwoBoneChain) {
    // root: length 2 along its angle 0; the pivot 1 unit down in the root's
    // axes (y down) and turned a quarter.
    m_skeleton.getRestBone(u32(m_root)).m_length = 2.f;
    m_skeleton.getRestBone(u32(m_axis)).m_posLocal = Vec2d(0.f, 1.f);
    m_skeleton.getRestBone(u32(m_axis)).m_angleLocal = RotHalfPi;
    m_skeleton.getRestBone(u32(m_axis)).m_length = 5.f; // the pivot's own length is not added
    m_anim->setSkeleton(&m_skeleton);
    RotatingPolylineComponent* c = load();
    ASSERT_EQ(c->getRotatingPolys().size(), 1u);
    const RotatingPolylineComponent::RotatingPoly& r = c->getRotatingPolys()[0];
    EXPECT_EQ(r.m_pivotBoneIndex, u32(m_axis));
    ASSERT_EQ(r.m_boneChain.size(), 2u);
    EXPECT_EQ(r.m_boneChain[0], u32(m_axis));
    EXPECT_EQ(r.m_boneChain[1], u32(m_root));
    EXPECT_NEAR(r.m_pivotPos.x, 2.f, 1e-6f);
    EXPECT_NEAR(r.m_pivotPos.y, 1.f, 1e-6f);
    EXPECT_NEAR(r.m_pivotAngle, RotHalfPi, 1e-6f);

    // The root turned a quarter: its length points down (y down: (0, -2)
    // for a positive angle), the offset turns with it.
    AnimBoneDyn& root = m_anim->getBones()[u32(m_root)];
    root.m_angleLocal = RotHalfPi;
    RotatingPolylineComponent::RotatingPoly copy = r;
    c->calculateRotatingBones(copy);
    EXPECT_NEAR(copy.m_pivotPos.x, 0.f + 1.f, 1e-5f);
    EXPECT_NEAR(copy.m_pivotPos.y, -2.f, 1e-5f);
    EXPECT_NEAR(copy.m_pivotAngle, 2.f * RotHalfPi, 1e-5f);
}

// The pivot is where the pose draws the pivot bone: the pose puts the root
// bone at the actor, so the root's own offset moves nothing, while a
// scaled parent stretches its child's offset (where adding the local
// position alone would leave the pivot off the drawn bone). A weight at the
// drawn pivot therefore adds no torque.
TEST_F(RotatingPolylineTest, ThePivotIsWhereThePoseDrawsThePivotBone) {
    struct Case {
        const char* what;
        polylinetest::PivotChainPose pose;
        Vec2d pivot; // in the skeleton's frame, y down, from the root bone
    };
    const Case cases[] = {
        {"the root's own offset", {Vec2d(1.f, 0.5f), Vec2d(1.f, 1.f), Vec2d(), 2.f, 0.f, 0.f}, Vec2d(2.f, 0.f)},
        {"a scaled parent stretches the offset",
         {Vec2d(), Vec2d(2.f, 3.f), Vec2d(0.5f, 1.f), 1.f, 0.f, 0.f},
         Vec2d(3.f, 3.f)},
        {"both, turned", {Vec2d(0.5f, -1.f), Vec2d(1.5f, 0.5f), Vec2d(-1.f, 2.f), 3.f, 0.7f, -0.4f}, Vec2d()},
    };
    m_owner->set2DPos(Vec2d(3.f, 1.f));
    for (const Case& k : cases) {
        polylinetest::setPivotChainPose(m_skeleton, m_root, m_axis, k.pose);
        RotatingPolylineComponent* c = load();
        RotatingPolylineComponent::RotatingPoly& r = c->getRotatingPolys()[0];
        m_skeleton.SetTPause(m_anim->getBones());
        c->calculateRotatingBones(r);
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        const AnimBoneDynList& pose = m_anim->getBones();
        // The drawn pivot in the skeleton's frame: its world offset from
        // the root bone, y turned down.
        const Vec2d drawn(pose[u32(m_axis)].m_pos.x - pose[u32(m_root)].m_pos.x,
                          pose[u32(m_root)].m_pos.y - pose[u32(m_axis)].m_pos.y);
        EXPECT_NEAR(r.m_pivotPos.x, drawn.x, 1e-5f) << k.what;
        EXPECT_NEAR(r.m_pivotPos.y, drawn.y, 1e-5f) << k.what;
        EXPECT_NEAR(r.m_pivotAngle, k.pose.rootAngle + k.pose.pivotAngle, 1e-5f) << k.what;
        if (k.pivot != Vec2d()) {
            EXPECT_NEAR(r.m_pivotPos.x, k.pivot.x, 1e-5f) << k.what;
            EXPECT_NEAR(r.m_pivotPos.y, k.pivot.y, 1e-5f) << k.what;
        }
        r.m_torque = 0.f;
        c->applyForceFromPoint(pose[u32(m_axis)].m_pos, Vec2d(0.f, -40.f), 1.f, r, nullptr);
        EXPECT_NEAR(r.m_torque, 0.f, 1e-3f) << k.what << ": a weight on the drawn pivot";
        m_owner->ClearComponents(1, 0);
        m_anim = polylinetest::addLoadedAnim(m_owner, &m_skeleton);
    }
}

TEST_F(RotatingPolylineTest, MissingPivotsAndParentCycles) {
    struct Case {
        const char* what;
        StringID pivot;
    };
    const Case cases[] = {{"no pivot name", StringID()}, {"a bone the skeleton lacks", StringID("hinge")}};
    for (const Case& k : cases) {
        m_tpl.m_rotatingPolys[0].m_pivotBone = k.pivot;
        RotatingPolylineComponent* c = load();
        EXPECT_EQ(c->getRotatingPolys()[0].m_pivotBoneIndex, PolylineComponent::NoIndex) << k.what;
        EXPECT_TRUE(c->getRotatingPolys()[0].m_boneChain.empty()) << k.what;
        c->getRotatingPolys()[0].m_angularSpeed = 1.f;
        frame(c);
        EXPECT_EQ(m_anim->getBones()[u32(m_axis)].m_angleLocal, 0.f) << k.what << ": never turns";
        m_owner->ClearComponents(1, 0);
        m_anim = polylinetest::addLoadedAnim(m_owner, &m_skeleton);
    }
    // Bad data: the root's parent is the plank, a cycle. The chain stops at
    // the bone count.
    m_tpl.m_rotatingPolys[0].m_pivotBone = StringID("axis");
    m_skeleton.setBoneParent(m_root, m_plank);
    RotatingPolylineComponent* c = load();
    EXPECT_EQ(c->getRotatingPolys()[0].m_boneChain.size(), m_skeleton.getBoneCount());
    frame(c);
}

TEST_F(RotatingPolylineTest, Torques) {
    RotatingPolylineComponent* c = load();
    RotatingPolylineComponent::RotatingPoly r; // pivot at the actor, angle 0
    const f32 g = 40.f;                        // the default gravity's length
    struct Case {
        const char* what;
        std::vector<Vec2d> points;
        Vec2d actorScale;
        f32 torque; // / (forceScale x |force|)
    };
    const Case cases[] = {
        {"right of the pivot, across the lever: turns clockwise", {Vec2d(2.f, 0.f)}, Vec2d(1.f, 1.f), -2.f},
        {"left of it: the other way", {Vec2d(-2.f, 0.f)}, Vec2d(1.f, 1.f), 2.f},
        {"balanced: equal weights at equal distances", {Vec2d(2.f, 0.f), Vec2d(-2.f, 0.f)}, Vec2d(1.f, 1.f), 0.f},
        {"at the pivot: nothing", {Vec2d(0.f, 0.f)}, Vec2d(1.f, 1.f), 0.f},
        {"along the lever (below the pivot): nothing", {Vec2d(0.f, -3.f)}, Vec2d(1.f, 1.f), 0.f},
        {"the x scale cancels in the lever", {Vec2d(2.f, 0.f)}, Vec2d(2.f, 1.f), -2.f},
        {"a zero x scale adds nothing (no division by zero)", {Vec2d(2.f, 0.f)}, Vec2d(0.f, 1.f), 0.f},
    };
    for (const Case& k : cases) {
        m_owner->setScale(k.actorScale);
        r.m_torque = 0.f;
        for (const Vec2d& p : k.points)
            c->applyForceFromPoint(p, Vec2d(0.f, -g * 3.f), 0.5f, r, nullptr);
        EXPECT_NEAR(r.m_torque / (0.5f * g * 3.f), k.torque, 1e-4f) << k.what;
        EXPECT_TRUE(std::isfinite(r.m_torque)) << k.what;
    }
}

TEST_F(RotatingPolylineTest, WeightTurnsTheSeesawAndTheBrakeStopsIt) {
    RotatingPolylineComponent* c = load();
    frame(c);
    PolyLine* plank = c->getPolylineFromAnimRef(StringID("plank"));
    ASSERT_NE(plank, nullptr);
    EXPECT_NEAR(plank->getPosAt(2).y, 0.f, 1e-5f);
    EXPECT_NEAR(plank->getPosAt(2).x, 2.f, 1e-5f);

    // A body standing at (1.5, 0) on the right edge: clockwise, the right
    // end goes down.
    Actor* body = makeUser();
    body->set2DPos(Vec2d(1.5f, 0.f));
    stand(c, body, 1, 1.f);
    for (int i = 0; i < 30; ++i)
        frame(c);
    const RotatingPolylineComponent::RotatingPoly& r = c->getRotatingPolys()[0];
    EXPECT_LT(r.m_angularSpeed, 0.f);
    EXPECT_LT(r.m_angle, 0.f);
    EXPECT_LT(plank->getPosAt(2).y, -0.01f);
    EXPECT_GT(plank->getPosAt(0).y, 0.01f) << "the other end rises";

    // A user on a polyline that no record carries adds nothing; the body
    // leaves and the brake stops the plank within |speed| / brake seconds.
    stand(c, body, 1, 1.f, 0);
    const f32 speed = r.m_angularSpeed;
    const f32 seconds = std::fabs(speed) / m_tpl.m_rotatingPolys[0].m_angularBrake;
    const int frames = int(std::ceil(seconds * 60.f)) + 1;
    for (int i = 0; i < frames; ++i)
        frame(c);
    EXPECT_EQ(r.m_angularSpeed, 0.f);
    const f32 angle = r.m_angle;
    frame(c);
    EXPECT_EQ(r.m_angle, angle);
}

TEST_F(RotatingPolylineTest, TheTiltedPlankIsWhereTheWorldFindsIt) {
    // A body of weight 2 on the right half; the physics world's ray cast
    // finds the plank's collision lower on that side after the frames.
    RotatingPolylineComponent* c = load();
    frame(c);
    const ObjectRef plankBody = c->getPolylineFromAnimRef(StringID("plank"))->getPhysBody()->getRef();
    auto heightAt = [&](f32 x) {
        PhysRayCastContactsContainer rays;
        m_world.rayCastEnvironment(Vec2d(x, 5.f), Vec2d(x, -5.f), 0x1E, 0.f, rays);
        for (const SRayCastContact& ray : rays)
            if (ray.m_collidable == plankBody)
                return 5.f - 10.f * ray.m_entryT;
        return 100.f;
    };
    EXPECT_NEAR(heightAt(1.5f), 0.f, 1e-4f);
    Actor* body = makeUser();
    body->set2DPos(Vec2d(1.5f, 0.f));
    stand(c, body, 1, 2.f);
    for (int i = 0; i < 20; ++i)
        frame(c);
    const f32 right = heightAt(1.5f), left = heightAt(-1.5f);
    EXPECT_LT(right, -0.01f);
    EXPECT_GT(left, 0.01f);
    EXPECT_NEAR(right, -left, 1e-3f) << "turning about the pivot";
}

TEST_F(RotatingPolylineTest, AngleWrapping) {
    RotatingPolylineComponent* c = load();
    RotatingPolylineComponent::RotatingPoly& r = c->getRotatingPolys()[0];
    m_tpl.m_rotatingPolys[0].m_angularBrake = 0.f;
    struct Case {
        const char* what;
        f32 angle, speed;
        bool negative;
    };
    const f32 inf = std::numeric_limits<f32>::infinity();
    const Case cases[] = {
        {"passing pi wraps to the negative side", 3.1f, 6.f, true},
        {"a huge angle wraps at once", 1e30f, 0.f, false},
        {"an infinite angle becomes 0", inf, 0.f, false},
        {"an infinite speed stops", 0.f, inf, false},
        {"no number becomes 0", std::numeric_limits<f32>::quiet_NaN(), 0.f, false},
    };
    for (const Case& k : cases) {
        r.m_angle = k.angle;
        r.m_angularSpeed = k.speed;
        frame(c, 0.1f);
        EXPECT_TRUE(std::isfinite(r.m_angle)) << k.what;
        EXPECT_LE(std::fabs(r.m_angle), 3.1415927f) << k.what;
        if (k.negative) {
            EXPECT_LT(r.m_angle, 0.f) << k.what;
        }
    }
}

TEST_F(RotatingPolylineTest, LandingsGrabsAndForceTransfers) {
    RotatingPolylineComponent* c = load();
    frame(c);
    RotatingPolylineComponent::RotatingPoly& r = c->getRotatingPolys()[0];
    const ObjectRef plank = c->getPolylineFromAnimRef(StringID("plank"))->getRef();
    Actor* a = makeUser();

    // A landing at (1, 0) falling at speed 10 with weight 2: a push of 20.
    EventStickOnPolyline land;
    land.setPolyline(plank);
    land.setActor(a->getRef());
    land.setEdgeIndex(1);
    land.setWeight(2.f);
    land.setPosition(Vec2d(1.f, 0.5f)); // projected on the edge's line
    land.setSpeed(Vec2d(0.f, -10.f));
    land.setStuck(1);
    m_owner->onEvent(&land);
    EXPECT_NEAR(r.m_torque, -1.f * 0.01f * 20.f, 1e-5f);
    ASSERT_EQ(c->getUsers().size(), 1u) << "the base handling ran";

    // A grab at t = 0.5 of edge 0 ((-2, 0) to (0, 0)), speed 4, weight 1.
    r.m_torque = 0.f;
    EventHanging grab;
    grab.setPolyline(plank);
    grab.setActor(a->getRef());
    grab.setEdgeIndex(0);
    grab.setWeight(1.f);
    grab.setEnd(0.5f);
    grab.setPosition(Vec2d(0.f, -4.f));
    grab.setHanging(1);
    m_owner->onEvent(&grab);
    EXPECT_NEAR(r.m_torque, 1.f * 0.01f * 4.f, 1e-5f);
    // Edges past the end push nothing.
    r.m_torque = 0.f;
    land.setEdgeIndex(3);
    m_owner->onEvent(&land);
    grab.setEdgeIndex(9);
    m_owner->onEvent(&grab);
    EXPECT_EQ(r.m_torque, 0.f);

    // A force transfer at the point named "end" (2, 0).
    EventForceTransfer transfer(StringID("plank"), StringID("end"), Vec2d(0.f, -5.f), Vec2d());
    m_owner->onEvent(&transfer);
    EXPECT_NEAR(r.m_torque, -2.f * 0.01f * 5.f, 1e-5f);
    r.m_torque = 0.f;
    for (const char* point : {"middle", ""}) {
        EventForceTransfer none(StringID("plank"), StringID(point), Vec2d(0.f, -5.f), Vec2d());
        m_owner->onEvent(&none);
        EXPECT_EQ(r.m_torque, 0.f) << point;
    }
    EventForceTransfer other(StringID("post"), StringID("end"), Vec2d(0.f, -5.f), Vec2d());
    m_owner->onEvent(&other);
    EXPECT_EQ(r.m_torque, 0.f);

    // A user on a polyline that no record carries adds no torque, then or
    // in the updates.
    Actor* b = makeUser();
    b->set2DPos(Vec2d(0.5f, 0.f));
    EventStickOnPolyline onPost;
    onPost.setPolyline(c->getPolylineFromAnimRef(StringID("post"))->getRef());
    onPost.setActor(b->getRef());
    onPost.setEdgeIndex(0);
    onPost.setWeight(5.f);
    onPost.setSpeed(Vec2d(0.f, -10.f));
    onPost.setStuck(1);
    m_owner->onEvent(&onPost);
    EXPECT_EQ(r.m_torque, 0.f);
    EXPECT_EQ(c->getUserCount(StringID("post")), 1u);
    land.setStuck(0);
    m_owner->onEvent(&land);
    grab.setHanging(0);
    m_owner->onEvent(&grab);
    r.m_angularSpeed = 0.f;
    frame(c);
    EXPECT_EQ(r.m_angularSpeed, 0.f);
}

} // namespace rotatingpolylinetest
