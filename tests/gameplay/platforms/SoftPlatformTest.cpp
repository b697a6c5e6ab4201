// Soft platforms: the chain they build, the force of each source and where
// it applies, the events they ignore, the detach of users and hangers, and
// the swinging rope's stiffness, swing cap, return pull, drag and hanger
// placement.
#include <gtest/gtest.h>

#include <cmath>

#include "PolylineTestSupport.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/platforms/SoftPlatform.h"
#include "gameplay/platforms/SwingSoftPlatform.h"

namespace softplatformtest {

using namespace ZOK;
using polylinetest::DetachRecorder;

constexpr u32 None = 0xFFFFFFFFu;

// A chain of n bodies at (i, 0), body 0 static (and the last one too for a
// bridge), links i -> i + 1.
SoftPlatform::SoftPlatformInitData chainData(u32 n, bool bridge = false, f32 x0 = 0.f) {
    SoftPlatform::SoftPlatformInitData d;
    d.m_usePolyline = 1;
    d.m_gameMaterial = StringID("softmat");
    d.m_bodies.resize(n);
    for (u32 i = 0; i < n; ++i) {
        d.m_bodies[i] = SoftPlatform::BodyInitData();
        d.m_bodies[i].m_pos = Vec2d(x0 + f32(i), 0.f);
        d.m_bodies[i].m_static = (i == 0 || (bridge && i + 1 == n)) ? 1 : 0;
        d.m_bodies[i].m_gravityMultiplier = 0.5f;
        d.m_bodies[i].m_windMultiplier = 0.25f;
    }
    d.m_constraints.resize(n > 1 ? n - 1 : 0);
    for (u32 i = 0; i + 1 < n; ++i) {
        d.m_constraints[i] = SoftPlatform::ConstraintInitData();
        d.m_constraints[i].m_bodyA = i;
        d.m_constraints[i].m_bodyB = i + 1;
    }
    return d;
}

// A character's physics component answering the physics query with its
// averaged world speed.
class SpeedAnswer : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpeedAnswer, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpeedAnswer, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* event) override {
        if (EventQueryPhysicsData* q = DynamicCast<EventQueryPhysicsData>(event))
            q->setWorldSpeed(m_speed);
    }
    Vec2d m_speed;
};

class SoftPlatformTest : public polylinetest::PolylineFixture {
protected:
    void TearDown() override {
        delete m_platform;
        m_platform = nullptr;
        PolylineFixture::TearDown();
    }
    template <class P = SoftPlatform>
    P* make(const SoftPlatform::SoftPlatformInitData& data) {
        P* p = new P();
        m_platform = p;
        p->setOwner(m_owner);
        p->init(data);
        return p;
    }
    ObjectRef poly() const { return m_platform->getPolyline()->getRef(); }
    Vec2d acc(u32 i) const { return m_platform->getBody(i)->getAcceleration(); }
    void clearAcc() {
        for (u32 i = 0; i < m_platform->getBodyCount(); ++i)
            m_platform->getBody(i)->setAcceleration(Vec2d());
    }
    void stick(Actor* user, u32 edge, f32 weight, const Vec2d& pos, const Vec2d& speed, i32 on = 1,
               ObjectRef polyline = ObjectRef()) {
        EventStickOnPolyline e;
        e.setPolyline(polyline.isValid() ? polyline : poly());
        e.setActor(user->getRef());
        e.setEdgeIndex(edge);
        e.setWeight(weight);
        e.setPosition(pos);
        e.setSpeed(speed);
        e.setStuck(on);
        m_owner->onEvent(&e);
    }
    void hang(Actor* user, u32 edge, f32 t, f32 weight, u32 size = 1, i32 on = 1, const Vec2d& speed = Vec2d()) {
        EventHanging e;
        e.setPolyline(poly());
        e.setActor(user->getRef());
        e.setEdgeIndex(edge);
        e.setEnd(t);
        e.setWeight(weight);
        e.setPosition(speed); // the speed travels in the position field
        e.setCharacterSize(size);
        e.setHanging(on);
        m_owner->onEvent(&e);
    }
    SoftPlatform* m_platform = nullptr;
};

static void expectVec(const Vec2d& v, f32 x, f32 y, f32 tol = 1e-4f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

TEST_F(SoftPlatformTest, InitBuildsBodiesConstraintsAMirroringPolylineAndItsPhantom) {
    SoftPlatform::SoftPlatformInitData data = chainData(4);
    data.m_constraints.push_back(SoftPlatform::ConstraintInitData());
    data.m_constraints.back().m_bodyA = 2;
    data.m_constraints.back().m_bodyB = 9; // out of range: an empty slot
    SoftPlatform* p = make(data);
    ASSERT_EQ(p->getBodyCount(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        const PhysBody* b = p->getBody(i);
        ASSERT_NE(b, nullptr);
        expectVec(b->getPos(), f32(i), 0.f);
        EXPECT_EQ(b->isStatic(), i == 0 ? 1 : 0);
        EXPECT_EQ(b->getGravityMultiplier(), 0.5f);
        EXPECT_EQ(b->getWindMultiplier(), 0.25f);
        EXPECT_EQ(b->getOwner(), m_owner->getRef());
        EXPECT_EQ(b->getIsland(), nullptr); // not registered yet
    }
    ASSERT_EQ(p->getConstraints().size(), 4u);
    EXPECT_NEAR(p->getConstraints()[1].m_constraint->getLength(), 1.f, 1e-6f);
    EXPECT_EQ(p->getConstraints()[3].m_constraint, nullptr);
    EXPECT_EQ(p->getBodies()[2].m_firstConstraint, 2u);
    EXPECT_EQ(p->getBodies()[3].m_firstConstraint, None);
    EXPECT_EQ(p->getNextBody(3), nullptr);

    PolyLine* polyline = p->getPolyline();
    ASSERT_NE(polyline, nullptr);
    ASSERT_EQ(polyline->getPosCount(), 4u);
    EXPECT_EQ(polyline->getOwnerActor(), m_owner);
    EXPECT_EQ(polyline->getEdgeAt(1).m_gameMaterial, StringID("softmat"));
    PhysPhantom* phantom = p->getPhantom();
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->getOwner(), polyline->getRef());
    EXPECT_EQ(phantom->getCollisionGroup(), CollisionGroup_Environment);

    EXPECT_EQ(polyline->isPhysRegistered(), 0);
    p->registerPhysics(true);
    EXPECT_NE(p->getBody(1)->getIsland(), nullptr);
    ASSERT_NE(polyline->getPhysBody(), nullptr); // movers sweep against it
    EXPECT_NE(polyline->getPhysBody()->getIsland(), nullptr);
    EXPECT_NE(phantom->getIsland(), nullptr);
    // The bodies move; the polyline follows at the next update.
    p->getBody(2)->setPos(Vec2d(2.f, -1.f));
    p->update(0.f);
    expectVec(polyline->getPosAt(2), 2.f, -1.f);
}

TEST_F(SoftPlatformTest, WithoutPolylineFlagOrMovingFactorThereIsNoPolylineAndEventsAreIgnored) {
    SoftPlatform::SoftPlatformInitData data = chainData(3);
    data.m_usePolyline = 0;
    SoftPlatform* p = make(data);
    EXPECT_EQ(p->getPolyline(), nullptr);
    EXPECT_EQ(p->getPhantom(), nullptr);
    Actor* user = makeUser();
    stick(user, 0, 1.f, Vec2d(), Vec2d(0.f, -1.f), 1, ObjectRef(12345));
    EXPECT_TRUE(p->getUsers().empty());
}

TEST_F(SoftPlatformTest, EachForceSourceReachesItsBodies) {
    SoftPlatform::SoftPlatformInitData data = chainData(4);
    data.m_weightFactor = 2.f;
    data.m_landForceFactor = 3.f;
    data.m_hitForceFactor = 5.f;
    data.m_impulseFactor = 0.5f;
    SoftPlatform* p = make(data);
    Actor* user = makeUser();
    user->set2DPos(Vec2d(1.25f, 0.f));

    // Landing: speed x land factor x weight x weight factor, at the landing
    // point on the edge line: all of it on body 1.
    stick(user, 1, 1.5f, Vec2d(1.25f, 0.f), Vec2d(0.f, -1.f));
    ASSERT_EQ(p->getUsers().size(), 1u);
    expectVec(acc(1), 0.f, -9.f);
    expectVec(acc(2), 0.f, 0.f);
    clearAcc();

    // Standing: gravity x weight x factor at the projection, each update.
    user->set2DPos(Vec2d(1.75f, 3.f));
    p->update(0.f);
    expectVec(acc(1), 0.f, -40.f * 1.5f * 2.f);
    expectVec(acc(2), 0.f, 0.f);
    clearAcc();

    // A landing with no speed adds nothing, the user is still recorded.
    Actor* second = makeUser();
    stick(second, 2, 1.f, Vec2d(2.5f, 0.f), Vec2d());
    EXPECT_EQ(p->getUsers().size(), 2u);
    expectVec(acc(2), 0.f, 0.f);
    stick(second, 2, 1.f, Vec2d(), Vec2d(), 0);
    stick(user, 1, 1.f, Vec2d(), Vec2d(), 0);
    EXPECT_TRUE(p->getUsers().empty());

    // Hit: direction x (1 + level) x hit factor; only the first contact.
    HitStim hit;
    hit.setDirection(Vec2d(1.f, 0.f));
    hit.setLevel(1);
    hit.setPos(Vec2d(0.5f, 0.f));
    SCollidableContact c;
    c.m_owner = poly();
    c.m_edgeIndex = 0;
    hit.addContact(c);
    c.m_edgeIndex = 2;
    hit.addContact(c);
    m_owner->onEvent(&hit);
    expectVec(acc(0), 10.f, 0.f);
    expectVec(acc(2), 0.f, 0.f);
    clearAcc();

    // Rope impulse: impulse / weight x factor, split by the edge position.
    EventRopeSwingImpulse rope;
    rope.setPolyline(poly());
    rope.setEdgeIndex(1);
    rope.setPositionOnEdge(0.25f);
    rope.setWeight(2.f);
    rope.setImpulse(Vec2d(8.f, 0.f));
    m_owner->onEvent(&rope);
    expectVec(acc(1), 1.5f, 0.f);
    expectVec(acc(2), 0.5f, 0.f);
    clearAcc();
    // A weight of 0 would push infinitely: nothing.
    rope.setWeight(0.f);
    m_owner->onEvent(&rope);
    expectVec(acc(1), 0.f, 0.f);

    // Bounce: minus the vector x impulse factor on the edge's first body,
    // also on the last body, which has no edge.
    EventBouncedOnPolyline bounce;
    bounce.setPolyline(poly());
    bounce.setEdgeIndex(3);
    bounce.setImpulse(Vec2d(0.f, 4.f));
    m_owner->onEvent(&bounce);
    expectVec(acc(3), 0.f, -2.f);
}

TEST_F(SoftPlatformTest, AMoverRunningOnThePlatformDragsItsEdge) {
    SoftPlatform::SoftPlatformInitData data = chainData(4);
    data.m_movingPolylineForceFactor = 0.5f;
    SoftPlatform* p = make(data);
    p->registerPhysics(true);
    p->update(0.f); // the polyline's data
    // A character's phantom over edge 1, running right.
    Actor* runner = makeUser();
    runner->set2DPos(Vec2d(1.5f, 0.2f));
    SpeedAnswer* answer = new SpeedAnswer();
    runner->addComponent(answer);
    answer->setActor(runner);
    runner->registerEvent(EventQueryPhysicsData::GetClassCRCStatic(), answer);
    answer->m_speed = Vec2d(4.f, 0.f);
    PhysShapeCircle circle(0.5f);
    PhysPhantomInitCommonInfo info;
    info.m_pos = runner->get2DPos();
    info.m_angle = 0.f;
    info.m_owner = runner->getRef();
    info.m_shape = &circle;
    info.m_group = CollisionGroup_Actor;
    PhysPhantom* phantom = m_world.allocPhantom(info);
    m_world.insertPhantom(phantom, 0.f);
    phantom->updateAABB();
    clearAcc();
    p->update(0.f);
    EXPECT_NEAR(acc(1).x, 2.f, 1e-4f);
    // Standing still: no drag.
    answer->m_speed = Vec2d();
    clearAcc();
    p->update(0.f);
    expectVec(acc(1), 0.f, 0.f);
    m_world.removePhantom(phantom);
    m_world.deallocPhantom(phantom);
}

TEST_F(SoftPlatformTest, HangersPullTheirEdgeAndApplyForceSharesAcrossTheEdge) {
    SoftPlatform* p = make(chainData(3));
    Actor* hanger = makeUser();
    hang(hanger, 0, 0.5f, 2.f, 1, 1, Vec2d(0.f, -1.f));
    ASSERT_EQ(p->getHangers().size(), 1u);
    clearAcc();
    p->update(0.f);
    // On the edge line: the whole weight on body 0, none across.
    expectVec(acc(0), 0.f, -80.f);
    expectVec(acc(1), 0.f, 0.f);
    clearAcc();
    // Off the line: the share (1 - |u.v|) x |F| of (A - P) goes to the next body.
    p->applyForce(0, Vec2d(0.f, -2.f), Vec2d(0.f, 1.f));
    expectVec(acc(0), 0.f, -2.f);
    expectVec(acc(1), 0.f, -2.f);
    // An index beyond the bodies is ignored.
    p->applyForce(7, Vec2d(0.f, -2.f), Vec2d());
    // An update moves the hanger along, whatever its polyline.
    EventHangUpdate update;
    update.setActor(hanger->getRef());
    update.setEdgeIndex(1);
    update.setPositionOnEdge(0.75f);
    update.setWeight(3.f);
    m_owner->onEvent(&update);
    EXPECT_EQ(p->getHangers()[0].m_edgeIndex, 1u);
    EXPECT_EQ(p->getHangers()[0].m_edgePos, 0.75f);
    EXPECT_EQ(p->getHangers()[0].m_weight, 3.f);
}

TEST_F(SoftPlatformTest, UnregisteringAndClearingTellAtMost32UsersAndHangersToLetGo) {
    SoftPlatform* p = make(chainData(3));
    p->registerPhysics(true);
    std::vector<DetachRecorder*> recorders;
    for (int i = 0; i < 34; ++i) {
        DetachRecorder* r = nullptr;
        Actor* a = makeUser(&r);
        recorders.push_back(r);
        if (i % 2)
            hang(a, 0, 0.5f, 1.f);
        else
            stick(a, 1, 1.f, Vec2d(), Vec2d());
    }
    p->registerPhysics(false);
    int told = 0;
    for (DetachRecorder* r : recorders) {
        told += r->m_detaches;
        if (r->m_detaches) {
            EXPECT_FALSE(r->m_lastPolyline.isValid());
            EXPECT_EQ(r->m_lastEdge, None);
        }
    }
    EXPECT_EQ(told, 32);
    EXPECT_EQ(p->getBody(0)->getIsland(), nullptr);
    // The lists stay: the movers' own events empty them.
    EXPECT_EQ(p->getUsers().size() + p->getHangers().size(), 34u);
    p->clear();
    told = 0;
    for (DetachRecorder* r : recorders)
        told += r->m_detaches;
    EXPECT_EQ(told, 64);
    EXPECT_EQ(p->getBodyCount(), 0u);
    EXPECT_EQ(p->getPolyline(), nullptr);
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
}

TEST_F(SoftPlatformTest, ASecondInitKeepsTheListsAndSkipsEdgesBeyondTheNewBodies) {
    SoftPlatform* p = make(chainData(6));
    Actor* user = makeUser();
    stick(user, 4, 1.f, Vec2d(), Vec2d());
    p->init(chainData(3));
    ASSERT_EQ(p->getUsers().size(), 1u);
    EXPECT_EQ(p->getBodyCount(), 3u);
    p->update(0.f); // edge 4 of the old build: no force, no crash
    for (u32 i = 0; i < 3; ++i)
        expectVec(acc(i), 0.f, 0.f);
    EXPECT_EQ(m_world.getBodiesInUse(), 4u); // and the polyline's static body
}

TEST_F(SoftPlatformTest, SetOwnerRegistersOnceAndNullOnlyUnregisters) {
    SoftPlatform* p = make(chainData(3));
    p->setOwner(m_owner);
    Actor* user = makeUser();
    stick(user, 0, 1.f, Vec2d(), Vec2d());
    EXPECT_EQ(p->getUsers().size(), 1u); // one registration: one record
    p->setOwner(nullptr);
    stick(user, 0, 1.f, Vec2d(), Vec2d());
    EXPECT_EQ(p->getUsers().size(), 1u);
    EXPECT_EQ(p->getOwner(), nullptr);
}

// --- swinging rope ---------------------------------------------------------------

class SwingSoftPlatformTest : public SoftPlatformTest {
protected:
    // A rope hanging from the static body 0 at the origin along direction
    // dir, n bodies one unit apart.
    SwingSoftPlatform* rope(u32 n, const Vec2d& dir = Vec2d(0.f, -1.f)) {
        SoftPlatform::SoftPlatformInitData d = chainData(n);
        for (u32 i = 0; i < n; ++i) {
            d.m_bodies[i].m_pos = dir * f32(i);
            d.m_bodies[i].m_gravityMultiplier = 1.f;
            d.m_bodies[i].m_windMultiplier = 1.f;
        }
        return make<SwingSoftPlatform>(d);
    }
    SwingSoftPlatform* swing() const { return static_cast<SwingSoftPlatform*>(m_platform); }
    void impulse(Actor* sender, const Vec2d& v, u32 size = 1) {
        EventRopeSwingImpulse e;
        e.setSender(sender->getRef());
        e.setPolyline(poly());
        e.setEdgeIndex(1);
        e.setWeight(1.f);
        e.setImpulse(v);
        e.setCharacterSize(size);
        m_owner->onEvent(&e);
    }
    // The constrained position the rope gives that hanger (edge, pos).
    std::pair<u32, f32> askPosition(Actor* hanger) {
        EventGetPolylineConstrainedPosition e;
        e.setSender(hanger->getRef());
        e.setPolyline(poly());
        e.setEdgeIndex(None);
        e.setPositionOnEdge(-1.f);
        m_owner->onEvent(&e);
        return {e.getEdgeIndex(), e.getPositionOnEdge()};
    }
};

TEST_F(SwingSoftPlatformTest, TheAnchorAndTheFreeEndAreFound) {
    SwingSoftPlatform* p = rope(6);
    EXPECT_EQ(p->getAnchorIndex(), 0u);
    EXPECT_EQ(p->getFreeEndIndex(), 5u);
    ASSERT_EQ(p->getSavedMultipliers().size(), 6u);
    // A rope whose ends are both static has no free end: no positions, no
    // stiff forces, no wrap of the cursor.
    SoftPlatform::SoftPlatformInitData d = chainData(3, true);
    p->init(d);
    EXPECT_EQ(p->getFreeEndIndex(), None);
    Actor* h = makeUser();
    hang(h, 0, 0.5f, 1.f);
    p->update(0.f);
    EXPECT_TRUE(p->getHangerPositions().empty());
    EXPECT_EQ(askPosition(h).first, None);
}

TEST_F(SwingSoftPlatformTest, GrabbingStiffensByCharacterSizeAndTheLastReleaseRestoresTheMultipliers) {
    struct Row {
        const char* name;
        u32 size;
        i32 normalFlag, smallFlag, stiff;
    } rows[] = {
        {"normal", 1, 1, 1, 1},           {"small", 0, 1, 1, 1},           {"big", 2, 1, 1, 0},
        {"normal, flag off", 1, 0, 1, 0}, {"small, flag off", 0, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SwingSoftPlatform* p = rope(4);
        p->m_stiffForNormalSize = r.normalFlag;
        p->m_stiffForSmallSize = r.smallFlag;
        Actor* a = makeUser();
        Actor* b = makeUser();
        hang(a, 2, 0.5f, 1.f, r.size);
        EXPECT_EQ(p->isStiff(), r.stiff);
        EXPECT_EQ(p->getBody(2)->getGravityMultiplier(), r.stiff ? 0.f : 1.f);
        hang(b, 1, 0.5f, 1.f, r.size);
        hang(a, 2, 0.5f, 1.f, r.size, 0);
        // A release leaves the rope stiff while anybody still hangs, of any size.
        EXPECT_EQ(p->isStiff(), 1);
        hang(b, 1, 0.5f, 1.f, r.size, 0);
        EXPECT_EQ(p->isStiff(), 0);
        EXPECT_EQ(p->getBody(2)->getGravityMultiplier(), 1.f);
        EXPECT_EQ(p->getBody(2)->getWindMultiplier(), 1.f);
        delete m_platform;
        m_platform = nullptr;
    }
}

TEST_F(SwingSoftPlatformTest, TheSwingCapAlongTheAngle) {
    SwingSoftPlatform* p = rope(3);
    const f32 m = p->m_maxSwingAngle;
    struct Row {
        const char* name;
        f32 theta, cap;
    } rows[] = {
        {"inside", 0.5f * m, 0.5f},  {"just below", 0.999f * m, 0.001f}, {"at", m, -1.f},
        {"beyond", 1.5f * m, -0.5f}, {"at twice", 2.f * m, 0.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(p->getSwingCap(1.f, -1.f, r.theta), r.cap, 1e-3f);
        EXPECT_EQ(p->getSwingCap(1.f, 1.f, r.theta), 1.f); // back towards the bottom: full
    }
    // No positive maximum: outward pushes have no strength.
    p->m_maxSwingAngle = 0.f;
    EXPECT_EQ(p->getSwingCap(1.f, -1.f, 0.3f), 0.f);
}

TEST_F(SwingSoftPlatformTest, TheReturnPullGrowsPastHalfTheMaximumAngle) {
    struct Row {
        const char* name;
        f32 theta, k;
    } rows[] = {{"hanging straight", 0.f, 1.f},
                {"three quarters", 0.75f * 1.5707964f, 1.5f},
                {"past the maximum", 1.2f * 1.5707964f, 2.f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Vec2d n(std::sin(r.theta), -std::cos(r.theta));
        SwingSoftPlatform* p = rope(3, n);
        Actor* a = makeUser();
        hang(a, 1, 0.5f, 1.f);
        ASSERT_EQ(p->isStiff(), 1);
        clearAcc();
        p->update(0.f);
        // gravity x tension x k + n x tension x |gravity| on the free end.
        const Vec2d want = Vec2d(0.f, -40.f) * (5.f * r.k) + n * (5.f * 40.f);
        expectVec(acc(2), want.x, want.y, 1e-2f);
        EXPECT_EQ(p->getBody(1)->getGravityMultiplier(), 0.f);
        hang(a, 1, 0.5f, 1.f, 1, 0);
        delete m_platform;
        m_platform = nullptr;
    }
}

TEST_F(SwingSoftPlatformTest, TheGrabDragFadesOverItsDuration) {
    SwingSoftPlatform* p = rope(3);
    Actor* a = makeUser();
    // Sideways speed 1 across a rope hanging down: nPerp = (1, 0).
    hang(a, 1, 0.5f, 1.f, 1, 1, Vec2d(1.f, 0.f));
    EXPECT_NEAR(p->getDragForce(), 10.f, 1e-5f);
    EXPECT_EQ(p->getDragTimer(), 0.5f);
    clearAcc();
    p->update(0.25f);
    // Full fraction, cap 1 at the bottom, then half the time left.
    EXPECT_NEAR(acc(2).x, 10.f, 1e-3f);
    EXPECT_NEAR(p->getDragTimer(), 0.25f, 1e-6f);
    clearAcc();
    p->update(0.25f);
    EXPECT_NEAR(acc(2).x, 5.f, 1e-3f);
    EXPECT_EQ(p->getDragTimer(), 0.f);
    clearAcc();
    p->update(0.25f);
    EXPECT_NEAR(acc(2).x, 0.f, 1e-4f);
}

TEST_F(SwingSoftPlatformTest, SnappedHangersTakeConsecutivePointsFromTheFreeEnd) {
    SwingSoftPlatform* p = rope(6);
    Actor* h[3] = {makeUser(), makeUser(), makeUser()};
    hang(h[0], 2, 0.2f, 1.f, 2);
    hang(h[1], 4, 0.5f, 1.f, 2);
    hang(h[2], 2, 0.9f, 1.f, 2);
    p->update(0.f);
    ASSERT_EQ(p->getHangerPositions().size(), 3u);
    EXPECT_EQ(askPosition(h[1]), std::make_pair(3u, 1.f));
    EXPECT_EQ(askPosition(h[2]), std::make_pair(3u, 0.f));
    EXPECT_EQ(askPosition(h[0]), std::make_pair(2u, 0.f));
    // A two-body rope starts at its free end.
    delete m_platform;
    SwingSoftPlatform* shortRope = rope(2);
    Actor* only = makeUser();
    hang(only, 0, 0.5f, 1.f, 2);
    shortRope->update(0.f);
    EXPECT_EQ(askPosition(only), std::make_pair(0u, 1.f));
}

TEST_F(SwingSoftPlatformTest, UnsnappedHangersAreHalfAUnitApartAndStopAtTheAnchor) {
    SwingSoftPlatform* p = rope(4);
    p->m_snapHangersToPoints = 0;
    std::vector<Actor*> h;
    for (int i = 0; i < 5; ++i) {
        h.push_back(makeUser());
        hang(h.back(), 2, 1.f - 0.1f * f32(i), 1.f, 2);
    }
    p->update(0.f);
    // Free end 3: the cursor starts at (1, 1) and carries onto edge 0.
    const std::pair<u32, f32> want[] = {{1u, 1.f}, {1u, 0.5f}, {1u, 0.f}, {0u, 0.5f}, {0u, 0.f}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::pair<u32, f32> got = askPosition(h[size_t(i)]);
        EXPECT_EQ(got.first, want[i].first);
        EXPECT_NEAR(got.second, want[i].second, 1e-5f);
    }
    // One more stays at edge 0, position 0.
    Actor* extra = makeUser();
    hang(extra, 0, 0.f, 1.f, 2);
    p->update(0.f);
    EXPECT_EQ(askPosition(extra), std::make_pair(0u, 0.f));
    // Without an entry the query is left as it came.
    Actor* stranger = makeUser();
    EXPECT_EQ(askPosition(stranger).first, None);
}

TEST_F(SwingSoftPlatformTest, ImpulsesOfAFrameAreSummedAndMixedSizesSkipTheReturnPull) {
    SwingSoftPlatform* p = rope(6);
    Actor* a = makeUser();
    Actor* b = makeUser();
    hang(a, 4, 0.5f, 1.f);
    hang(b, 3, 0.5f, 1.f, 0);
    p->update(0.f); // a at (3, 1), b at (3, 0)
    impulse(a, Vec2d(1.f, 0.f), 1);
    impulse(b, Vec2d(2.f, 0.f), 0);
    EXPECT_EQ(p->getImpulseCount(), 2u);
    EXPECT_EQ(p->getImpulsePoint(), 4u);
    EXPECT_EQ(p->isSmallImpulsesOnly(), 0);
    expectVec(p->getSwingImpulse(), 3.f, 0.f);
    clearAcc();
    p->update(0.f);
    // Tension and swing on body 4, no return pull on the free end; the rope
    // below the pushing point dangles.
    EXPECT_NE(acc(4).x, 0.f);
    expectVec(acc(5), 0.f, 0.f);
    EXPECT_EQ(p->getBody(5)->getGravityMultiplier(), 1.f);
    EXPECT_EQ(p->getImpulseCount(), 0u);
    EXPECT_EQ(p->getImpulsePoint(), None);
}

} // namespace softplatformtest
