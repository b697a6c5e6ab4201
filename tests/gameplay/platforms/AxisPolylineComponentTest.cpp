// The axis platform: its template record, the weight torque of users on
// either side, the spring towards the balancing angle and its clamp, the
// kicks of landings, grabs and force transfers, bad bone data; and a
// character that lands on a see-saw and tilts it.
#include <gtest/gtest.h>

#include <cmath>

#include "PolylineTestSupport.h"
#include "core/object/ObjectFactory.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/AxisPolylineComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace axispolylinetest {

using namespace ZOK;
using polylinetest::makeAnimPolyline;
using polylinetest::sendAnimUpdated;
using testsupport::Bytes;

typedef AxisPolylineComponent::AxisPoly AxisState;
typedef AxisPolylineComponent_Template::AxisPoly AxisRecord;

// A see-saw: "root" (no length) at the actor, the axis bone "axis" on it
// (no length), and the "plank" bone from (-3, 0) to (3, 0) on the axis; the
// polyline "plank" runs along it (points at x -3, 0, 3, the last named
// "end"); "post" lies on the root and tilts with nothing.
class AxisPolylineTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        const polylinetest::SeesawBones bones = polylinetest::buildSeesaw(m_skeleton, 3.f);
        m_root = bones.m_root;
        m_axis = bones.m_axis;
        m_plank = bones.m_plank;
        newAnim();
        m_owner->setScale(Vec2d(1.f, 1.f));

        m_tpl.m_polylineParams.push_back(PolylineParameters());
        AxisRecord record;
        record.m_bone = StringID("axis");
        record.m_polylines.push_back(StringID("plank"));
        m_tpl.m_axisPolys.push_back(record);
    }

    void newAnim() { m_anim = polylinetest::addLoadedAnim(m_owner, &m_skeleton); }

    AxisPolylineComponent* load() {
        AxisPolylineComponent* c = zoktest::addLoadedComponent<AxisPolylineComponent>(*m_owner, m_tpl);
        c->onResourceReady();
        c->onBecomeActive();
        return c;
    }

    // One frame: the sampled pose, the component's update, the evaluation,
    // the animation update.
    void frame(AxisPolylineComponent* c, f32 dt = 1.f / 60.f) {
        m_skeleton.SetTPause(m_anim->getBones());
        c->Update(dt);
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        sendAnimUpdated(m_owner, dt);
    }

    ObjectRef plankRef(AxisPolylineComponent* c) const {
        return c->getPolylineFromAnimRef(StringID("plank"))->getRef();
    }

    // A user standing at x on the plank (its edge), without landing speed.
    Actor* standAt(AxisPolylineComponent* c, f32 x, f32 weight) {
        Actor* user = makeUser();
        user->set2DPos(Vec2d(x, 0.f));
        EventStickOnPolyline e;
        e.setPolyline(plankRef(c));
        e.setActor(user->getRef());
        e.setEdgeIndex(x < 0.f ? 0u : 1u);
        e.setWeight(weight);
        e.setPosition(user->get2DPos());
        e.setStuck(1);
        m_owner->onEvent(&e);
        return user;
    }

    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    AxisPolylineComponent_Template m_tpl;
    i32 m_root = -1, m_axis = -1, m_plank = -1;
};

TEST_F(AxisPolylineTest, ClassesAndTemplateRecord) {
    EXPECT_EQ(AxisPolylineComponent::GetClassCRCStatic(), 0x3BD75017u);
    EXPECT_EQ(AxisPolylineComponent_Template::GetClassCRCStatic(), 0x8B20CBD6u);
    AxisPolylineComponent c;
    EXPECT_TRUE(c.IsClassCRC(PolylineComponent::GetClassCRCStatic()));
    const AxisRecord defaults;
    EXPECT_EQ(defaults.m_stiffness, 5.f);
    EXPECT_EQ(defaults.m_damping, 2.5f);
    EXPECT_EQ(defaults.m_weightToAngle, 0.05f);
    EXPECT_EQ(defaults.m_maxAngle.ToRadians(), 0.785f);
    EXPECT_FALSE(defaults.m_bone.isValid());
    EXPECT_EQ(defaults.m_weightFactor, 1.f);
    EXPECT_EQ(defaults.m_forceFactor, 0.005f);
    EXPECT_TRUE(defaults.m_polylines.empty());

    // Round trip of a record with every field set, after a default one.
    AxisRecord set;
    set.m_stiffness = 8.f;
    set.m_damping = 1.5f;
    set.m_weightToAngle = 0.25f;
    set.m_maxAngle = Angle(0.5f);
    set.m_bone = StringID("axis");
    set.m_weightFactor = 2.f;
    set.m_forceFactor = 0.125f;
    set.m_polylines.push_back(StringID("plank"));
    set.m_polylines.push_back(StringID("seat"));
    m_tpl.m_axisPolys.push_back(set);
    const Bytes bytes = testsupport::writeRecord(m_tpl);
    AxisPolylineComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    ASSERT_EQ(back.m_axisPolys.size(), 2u);
    EXPECT_EQ(back.m_axisPolys[1].m_maxAngle.ToRadians(), 0.5f);
    EXPECT_EQ(back.m_axisPolys[1].m_polylines[1], StringID("seat"));
    u32 index = 0;
    EXPECT_EQ(back.findAxisPolyFromAnimRef(StringID("plank"), index), &back.m_axisPolys[0]) << "the first wins";
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(back.findAxisPolyFromAnimRef(StringID("seat"), index), &back.m_axisPolys[1]);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(back.findAxisPolyFromAnimRef(StringID("post"), index), nullptr);
    EXPECT_EQ(index, PolylineComponent::NoIndex);

    // By hand from the layout: the base record, the count, then one axis.
    const Bytes base = [&] {
        PolylineComponent_Template plain;
        plain.m_polylineParams = m_tpl.m_polylineParams;
        return testsupport::writeRecord(plain);
    }();
    Bytes hand = base;
    for (u32 word :
         {1u, 0x41000000u /* 8 */, 0x3FC00000u /* 1.5 */, 0x3E800000u /* 0.25 */, 0x3F000000u /* 0.5 */,
          StringID("axis").getId(), 0x40000000u /* 2 */, 0x3E000000u /* 0.125 */, 1u, StringID("seat").getId()})
        testsupport::putBE32(hand, word);
    AxisPolylineComponent_Template fromHand;
    const testsupport::ReadResult read = testsupport::readRecord(fromHand, hand.data(), hand.size());
    ASSERT_FALSE(read.failed);
    EXPECT_EQ(read.left, 0u);
    ASSERT_EQ(fromHand.m_axisPolys.size(), 1u);
    const AxisRecord& r = fromHand.m_axisPolys[0];
    EXPECT_EQ(r.m_stiffness, 8.f);
    EXPECT_EQ(r.m_damping, 1.5f);
    EXPECT_EQ(r.m_weightToAngle, 0.25f);
    EXPECT_EQ(r.m_maxAngle.ToRadians(), 0.5f);
    EXPECT_EQ(r.m_bone, StringID("axis"));
    EXPECT_EQ(r.m_weightFactor, 2.f);
    EXPECT_EQ(r.m_forceFactor, 0.125f);
    ASSERT_EQ(r.m_polylines.size(), 1u);
    EXPECT_EQ(r.m_polylines[0], StringID("seat"));
    // Cut short inside the axis: the read fails, nothing is read past the
    // end.
    AxisPolylineComponent_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, hand.data(), hand.size() - 2).failed);
}

TEST_F(AxisPolylineTest, WeightTorqueSides) {
    AxisPolylineComponent* c = load();
    struct Case {
        const char* what;
        std::vector<std::pair<Vec2d, f32>> weights; // world point, weight
        Vec2d actorScale;
        f32 torque;
    };
    const Case cases[] = {
        {"weight 1 at 2 units right of the axis: target 0.1 rad (clockwise)",
         {{Vec2d(2.f, 0.f), 1.f}},
         Vec2d(1.f, 1.f),
         -2.f},
        {"equal weights at equal distances on both sides",
         {{Vec2d(2.f, 0.f), 1.f}, {Vec2d(-2.f, 0.f), 1.f}},
         Vec2d(1.f, 1.f),
         0.f},
        {"a zero x scale gives no lever (no division by zero)", {{Vec2d(2.f, 0.f), 1.f}}, Vec2d(0.f, 1.f), 0.f},
        {"left of the axis: the other way", {{Vec2d(-2.f, 0.f), 3.f}}, Vec2d(1.f, 1.f), 6.f},
        {"the whole distance counts, above the axis too", {{Vec2d(3.f, 4.f), 1.f}}, Vec2d(1.f, 1.f), -5.f},
        {"the x scale cancels in the lever", {{Vec2d(2.f, 0.f), 1.f}}, Vec2d(2.f, 1.f), -2.f},
        {"on the axis: nothing", {{Vec2d(0.f, 0.f), 1.f}}, Vec2d(1.f, 1.f), 0.f},
    };
    for (const Case& k : cases) {
        m_owner->setScale(k.actorScale);
        AxisState axis; // at the actor, angle 0
        for (const auto& w : k.weights)
            c->applyWeightFromPoint(w.first, w.second, axis);
        EXPECT_NEAR(axis.m_weightTorque, k.torque, 1e-4f) << k.what;
        EXPECT_TRUE(std::isfinite(axis.m_weightTorque)) << k.what;
    }
    // The first row's target with the default factor.
    m_owner->setScale(Vec2d(1.f, 1.f));
    AxisState axis;
    c->applyWeightFromPoint(Vec2d(2.f, 0.f), 1.f, axis);
    EXPECT_NEAR(m_tpl.m_axisPolys[0].m_weightToAngle * axis.m_weightTorque, -0.1f, 1e-6f);
}

TEST_F(AxisPolylineTest, TheSpringSettlesAtTheBalanceWithinTheLimit) {
    struct Case {
        const char* what;
        std::vector<std::pair<f32, f32>> users; // x, weight
        f32 weightFactor;
        f32 angle;
    };
    const Case cases[] = {
        {"weight 1 at 2 units: 0.1 rad", {{2.f, 1.f}}, 1.f, -0.1f},
        {"weight 10 at 2 units: past the limit, held at 0.785", {{2.f, 10.f}}, 1.f, -0.785f},
        {"equal weights on both sides: level", {{2.f, 1.f}, {-2.f, 1.f}}, 1.f, 0.f},
        {"the weight factor multiplies the weights", {{-2.f, 1.f}}, 2.f, 0.2f},
    };
    for (const Case& k : cases) {
        m_tpl.m_axisPolys[0].m_weightFactor = k.weightFactor;
        AxisPolylineComponent* c = load();
        frame(c);
        for (const auto& u : k.users)
            standAt(c, u.first, u.second);
        for (int i = 0; i < 900; ++i)
            frame(c);
        const AxisState& axis = c->getAxisPolys()[0];
        EXPECT_NEAR(axis.m_angle, k.angle, 1e-4f) << k.what;
        EXPECT_LE(std::fabs(axis.m_angle), 0.785f) << k.what;
        EXPECT_EQ(axis.m_impulse, 0.f) << k.what << ": reset after each step";
        // The axis bone carries the angle into the pose: the plank's right
        // end is lower by 3 sin(angle).
        const PolyLine* plank = c->getPolylineFromAnimRef(StringID("plank"));
        ASSERT_NE(plank, nullptr);
        EXPECT_NEAR(plank->getPosAt(2).y, 3.f * std::sin(k.angle), 1e-3f) << k.what;
        m_owner->ClearComponents(1, 0);
        newAnim();
    }
}

TEST_F(AxisPolylineTest, HangingUsersWeighToo) {
    AxisPolylineComponent* c = load();
    frame(c);
    Actor* hanger = makeUser();
    hanger->set2DPos(Vec2d(-2.f, -1.f));
    EventHanging grab;
    grab.setPolyline(plankRef(c));
    grab.setActor(hanger->getRef());
    grab.setEdgeIndex(0);
    grab.setWeight(1.f);
    grab.setEnd(1.f / 3.f);
    grab.setHanging(1);
    m_owner->onEvent(&grab);
    frame(c);
    // Its actor position: sqrt(5) from the axis, on the left.
    EXPECT_NEAR(c->getAxisPolys()[0].m_weightTorque, std::sqrt(5.f), 1e-4f);
    grab.setHanging(0);
    m_owner->onEvent(&grab);
    frame(c);
    EXPECT_EQ(c->getAxisPolys()[0].m_weightTorque, 0.f);
}

TEST_F(AxisPolylineTest, LandingsGrabsAndForceTransfersKick) {
    const f32 s45 = std::sqrt(0.5f);
    AxisPolylineComponent* c = load();
    frame(c);
    AxisState& axis = c->getAxisPolys()[0];
    Actor* a = makeUser();
    struct Case {
        const char* what;
        const char* polyline;
        u32 edge;
        Vec2d position, speed;
        f32 weight;
        Vec2d actorScale;
        f32 impulse;
    };
    // The landing force is 0.005 x weight x |speed| (weight factor 1).
    const Case cases[] = {
        {"weight 1 at 10 units/s, 2 right of the axis: 0.05 x 2 x sin(90)", "plank", 1, Vec2d(2.f, 0.f),
         Vec2d(0.f, -10.f), 1.f, Vec2d(1.f, 1.f), -0.05f * 2.f},
        {"the lever's sine: 2 right and 2 above", "plank", 1, Vec2d(2.f, 2.f), Vec2d(0.f, -10.f), 1.f, Vec2d(1.f, 1.f),
         -0.05f * std::sqrt(8.f) * s45},
        {"a zero x scale kicks nothing", "plank", 1, Vec2d(2.f, 0.f), Vec2d(0.f, -10.f), 1.f, Vec2d(0.f, 1.f), 0.f},
        {"left, weight 2, speed 5 sideways", "plank", 0, Vec2d(-1.f, 0.f), Vec2d(5.f, 0.f), 2.f, Vec2d(1.f, 1.f),
         0.05f * 1.f},
        {"a polyline that no axis carries", "post", 0, Vec2d(2.f, 0.f), Vec2d(0.f, -10.f), 1.f, Vec2d(1.f, 1.f), 0.f},
        {"an edge the polyline lacks", "plank", 7, Vec2d(2.f, 0.f), Vec2d(0.f, -10.f), 1.f, Vec2d(1.f, 1.f), 0.f},
    };
    for (const Case& k : cases) {
        m_owner->setScale(k.actorScale);
        axis.m_impulse = 0.f;
        EventStickOnPolyline land;
        land.setPolyline(c->getPolylineFromAnimRef(StringID(k.polyline))->getRef());
        land.setActor(a->getRef());
        land.setEdgeIndex(k.edge);
        land.setWeight(k.weight);
        land.setPosition(k.position);
        land.setSpeed(k.speed);
        land.setStuck(1);
        m_owner->onEvent(&land);
        EXPECT_NEAR(axis.m_impulse, k.impulse, 1e-5f) << k.what;
        land.setStuck(0);
        m_owner->onEvent(&land);
    }
    m_owner->setScale(Vec2d(1.f, 1.f));

    // A grab at t = 0.5 of edge 1 ((0, 0) to (3, 0)) with speed 4 (the
    // event carries the speed in its position), weight 1.
    axis.m_impulse = 0.f;
    EventHanging grab;
    grab.setPolyline(plankRef(c));
    grab.setActor(a->getRef());
    grab.setEdgeIndex(1);
    grab.setWeight(1.f);
    grab.setEnd(0.5f);
    grab.setPosition(Vec2d(0.f, -4.f));
    grab.setHanging(1);
    m_owner->onEvent(&grab);
    EXPECT_NEAR(axis.m_impulse, -0.005f * 4.f * 1.5f, 1e-6f);

    // A force transfer at "end" (3, 0): |force| x 0.005, whatever its
    // direction.
    axis.m_impulse = 0.f;
    EventForceTransfer transfer(StringID("plank"), StringID("end"), Vec2d(6.f, -8.f), Vec2d());
    m_owner->onEvent(&transfer);
    EXPECT_NEAR(axis.m_impulse, -10.f * 0.005f * 3.f, 1e-6f);
    axis.m_impulse = 0.f;
    for (const char* point : {"middle", ""}) {
        EventForceTransfer none(StringID("plank"), StringID(point), Vec2d(0.f, -5.f), Vec2d());
        m_owner->onEvent(&none);
    }
    EventForceTransfer other(StringID("post"), StringID("end"), Vec2d(0.f, -5.f), Vec2d());
    m_owner->onEvent(&other);
    EXPECT_EQ(axis.m_impulse, 0.f) << "unknown points and polylines no axis carries";

    // The kick is spent by the next step: speed dt x impulse.
    axis.m_impulse = -6.f;
    axis.m_angularSpeed = 0.f;
    axis.m_angle = 0.f;
    grab.setHanging(0);
    m_owner->onEvent(&grab);
    frame(c, 0.1f);
    EXPECT_NEAR(axis.m_angularSpeed, -0.6f, 1e-5f);
    EXPECT_NEAR(axis.m_angle, -0.06f, 1e-5f);
    EXPECT_EQ(axis.m_impulse, 0.f);
}

TEST_F(AxisPolylineTest, MissingBonesParentCyclesAndValidation) {
    struct Case {
        const char* what;
        StringID bone;
    };
    const Case cases[] = {{"no bone name", StringID()}, {"a bone the skeleton lacks", StringID("hinge")}};
    for (const Case& k : cases) {
        m_tpl.m_axisPolys[0].m_bone = k.bone;
        AxisPolylineComponent* c = load();
        EXPECT_EQ(c->getAxisPolys()[0].m_boneIndex, PolylineComponent::NoIndex) << k.what;
        EXPECT_TRUE(c->getAxisPolys()[0].m_boneChain.empty()) << k.what;
        c->getAxisPolys()[0].m_angularSpeed = 1.f;
        frame(c);
        EXPECT_EQ(m_anim->getBones()[u32(m_axis)].m_angleLocal, 0.f) << k.what << ": turns no bone";
        m_owner->ClearComponents(1, 0);
        newAnim();
    }
    // Bad data: the root's parent is the plank, a cycle; the walk up stops
    // at the bone count.
    m_tpl.m_axisPolys[0].m_bone = StringID("axis");
    m_skeleton.setBoneParent(m_root, m_plank);
    AxisPolylineComponent* c = load();
    EXPECT_EQ(c->getAxisPolys()[0].m_boneChain.size(), m_skeleton.getBoneCount());
    frame(c);

    int valid = 0;
    c->validate(valid);
    EXPECT_EQ(valid, 1);
    c->getAxisPolys().resize(2);
    c->validate(valid);
    EXPECT_EQ(valid, 0) << "states that do not match the records";
}

// The axis is where the pose puts the axis bone's origin, taken from the
// root bone's (the pose is drawn with the root at the actor), for any local
// offsets, lengths, scales and angles up the chain: the root's own offset
// moves nothing, the parents' scales stretch their children's offsets.
TEST_F(AxisPolylineTest, TheAxisIsThePosesBoneOrigin) {
    struct Case {
        const char* what;
        polylinetest::PivotChainPose pose;
    };
    const Case cases[] = {
        {"the axis bone is the root's child at its tip", {Vec2d(), Vec2d(1.f, 1.f), Vec2d(), 2.f, 0.f, 0.f}},
        {"the root's own offset", {Vec2d(1.f, 0.5f), Vec2d(1.f, 1.f), Vec2d(), 2.f, 0.f, 0.f}},
        {"the parent's scale stretches the offset", {Vec2d(), Vec2d(2.f, 3.f), Vec2d(0.5f, 1.f), 1.f, 0.f, 0.f}},
        {"turned root and axis", {Vec2d(0.5f, -1.f), Vec2d(1.5f, 0.5f), Vec2d(-1.f, 2.f), 3.f, 0.7f, -0.4f}},
    };
    for (const Case& k : cases) {
        polylinetest::setPivotChainPose(m_skeleton, m_root, m_axis, k.pose);
        AxisPolylineComponent* c = load();
        AxisState& axis = c->getAxisPolys()[0];
        m_skeleton.SetTPause(m_anim->getBones());
        c->calculateRotatingBones(axis);
        m_skeleton.ComputeBonesGlobalPos(m_anim->getBones());
        const AnimBoneDyn& pose = m_anim->getBones()[u32(m_axis)];
        const AnimBoneDyn& rootPose = m_anim->getBones()[u32(m_root)];
        EXPECT_NEAR(axis.m_axisPos.x, pose.m_pos.x - rootPose.m_pos.x, 1e-5f) << k.what;
        EXPECT_NEAR(axis.m_axisPos.y, pose.m_pos.y - rootPose.m_pos.y, 1e-5f) << k.what;
        EXPECT_NEAR(axis.m_axisAngle, pose.m_angle, 1e-5f) << k.what;
        m_owner->ClearComponents(1, 0);
        newAnim();
    }
}

// With the character mover: a character dropped on the right half of the
// see-saw lands, is listed as a user and tilts it clockwise; it rides the
// plank down.
TEST_F(AxisPolylineTest, ACharacterLandsOnTheSeesawAndTiltsIt) {
    m_tpl.m_polylineParams.back().m_isMoving = 1;
    AxisPolylineComponent* c = load();
    StickToPolylinePhysComponent_Template moverTpl;
    Actor* character = makeUser();
    character->setPos(Vec3d(2.f, 2.f, 0.f));
    StickToPolylinePhysComponent* mover =
        zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*character, moverTpl);

    frame(c);
    f32 firstSpeed = 0.f;
    for (int i = 0; i < 120; ++i) {
        frame(c);
        mover->Update(1.f / 60.f);
        if (firstSpeed == 0.f && !c->getUsers().empty())
            firstSpeed = c->getAxisPolys()[0].m_angularSpeed;
    }
    const PolyLine* plank = c->getPolylineFromAnimRef(StringID("plank"));
    ASSERT_NE(plank, nullptr);
    ASSERT_TRUE(mover->isStuck());
    EXPECT_EQ(mover->getStickedPolylineRef(), plank->getRef());
    ASSERT_EQ(c->getUsers().size(), 1u);
    EXPECT_EQ(c->getUsers()[0].m_actor, character->getRef());
    EXPECT_LT(firstSpeed, 0.f) << "the landing kicked it clockwise";
    const AxisState& axis = c->getAxisPolys()[0];
    EXPECT_LT(axis.m_angle, -0.01f);
    EXPECT_LT(axis.m_weightTorque, 0.f);
    EXPECT_LT(plank->getPosAt(2).y, -0.01f);
    EXPECT_GT(plank->getPosAt(0).y, 0.01f) << "the other end rises";
    EXPECT_LT(character->get2DPos().y, mover->getRadius() - 0.1f)
        << "the character rides the plank down from the level plank's height";
}

} // namespace axispolylinetest
