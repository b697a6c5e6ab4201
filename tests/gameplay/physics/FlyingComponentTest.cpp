// The flying component: its angle helpers and blends, the fly band with its
// detours, landing, walking round a corner and taking off, the facing, the
// steering force against the maximum speed, collision pushes and the debug
// target.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../platforms/PolylineTestSupport.h"
#include "StickToPolylineTestSupport.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/WaypointsManager.h"
#include "gameplay/physics/FlyingComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "support/Bytes.h"

namespace flyingcomponenttest {

using namespace ZOK;

constexpr f32 Pi = 3.14159265f;

class FlyingComponentTest : public polylinetest::PolylineFixture {
protected:
    FlyingComponent* load(bool withMover = true) {
        if (withMover) {
            m_mover = new StickToPolylinePhysComponent();
            m_owner->addComponent(m_mover);
            m_mover->setActor(m_owner);
        }
        auto* c = static_cast<FlyingComponent*>(m_tpl.createComponent());
        c->setTemplate(&m_tpl);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    void touch(const Vec2d& point, const Vec2d& normal, const PolyLine* polyline, u32 edge) {
        PhysContactsContainer& contacts = StickToPolylineMoverAccess::contacts(*m_mover);
        contacts.clear();
        SCollidableContact c;
        c.m_contactPoint = point;
        c.m_normal = normal;
        c.m_owner = polyline ? polyline->getRef() : ObjectRef();
        c.m_edgeIndex = edge;
        contacts.push_back(c);
    }
    void lose() { StickToPolylineMoverAccess::contacts(*m_mover).clear(); }
    FlyingComponent_Template m_tpl;
    StickToPolylinePhysComponent* m_mover = nullptr;
};

TEST_F(FlyingComponentTest, AnglesWrapByRemainderAndBlendThroughTheMidpoint) {
    struct Row {
        const char* name;
        f32 in, out;
    } rows[] = {
        {"inside", 1.f, 1.f},
        {"negative", -0.5f, 2.f * Pi - 0.5f},
        {"past a turn", 7.f, 7.f - 2.f * Pi},
        {"far out", 1000.f, std::fmod(1000.f, 6.2831855f)},
        {"infinite", std::numeric_limits<f32>::infinity(), 0.f},
        {"NaN", std::numeric_limits<f32>::quiet_NaN(), 0.f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(FlyingComponent::wrapAngle(r.in), r.out, 1e-4f) << r.name;
    EXPECT_NEAR(FlyingComponent::angleOf(Vec2d(-1.f, 0.f)), -Pi, 1e-6f);
    EXPECT_NEAR(FlyingComponent::angleOf(Vec2d(0.f, 1.f)), Pi / 2.f, 1e-6f);

    FlyingComponent* c = load(false);
    // The midpoint of the previous and the wanted angle, over the turn time.
    f32 a = 0.f, p = 0.f;
    c->blendAngle(a, Pi / 2.f, p, 1.f);
    EXPECT_NEAR(a, Pi / 4.f, 1e-5f);
    EXPECT_EQ(p, Pi / 2.f);
    // Across 0: the short way round, wrapped into [0, 2pi).
    a = 0.1f;
    p = 2.f * Pi - 0.1f;
    c->blendAngle(a, 2.f * Pi - 0.1f, p, 1.f);
    EXPECT_NEAR(a, 2.f * Pi - 0.1f, 1e-4f);
}

TEST_F(FlyingComponentTest, TheBandClampsAndSetsDetoursWhileItClamps) {
    m_tpl.m_maxFlyAngle = Pi / 4.f;
    m_tpl.m_detourDistance = 2.f;
    FlyingComponent* c = load(false);
    c->MoveTo(Vec2d(0.f, 10.f)); // straight above
    c->FlyModeCompute(1.f / 60.f);
    ASSERT_EQ(c->isDetour(), 1);
    const f32 h = 2.f * std::sqrt(0.5f);
    EXPECT_NEAR(c->getDetourPoint().x, h, 1e-4f);
    EXPECT_NEAR(c->getDetourPoint().y, h, 1e-4f);
    EXPECT_EQ(c->getAimPoint(), c->getDetourPoint());
    // Within sqrt(0.2) of it: that detour ends and a new one starts there.
    m_owner->set2DPos(Vec2d(h + 0.3f, h));
    c->FlyModeCompute(1.f / 60.f);
    ASSERT_EQ(c->isDetour(), 1);
    // The target is now up and to the left: the band's left side, 135 degrees.
    EXPECT_NEAR(c->getDetourPoint().x, 0.3f, 1e-4f);
    EXPECT_NEAR(c->getDetourPoint().y, 2.f * h, 1e-4f);
    // A target inside the band: no detour.
    c->MoveTo(m_owner->get2DPos() + Vec2d(5.f, 1.f));
    c->FlyModeCompute(1.f / 60.f);
    EXPECT_EQ(c->isDetour(), 0);
    EXPECT_EQ(c->getAimPoint(), c->getTarget());
}

TEST_F(FlyingComponentTest, ATargetToTheLeftFlipsTheActor) {
    FlyingComponent* c = load(false);
    c->MoveTo(Vec2d(-5.f, 0.f));
    c->FlyModeCompute(1.f);
    c->FlyModeCompute(1.f);
    EXPECT_LT(c->getMoveDir().x, 0.f);
    EXPECT_EQ(m_owner->isFlipped(), 1);
    EXPECT_EQ(m_owner->getStartFlipped(), 1);
}

TEST_F(FlyingComponentTest, TheSteeringForceFadesWithSpeedAndNearTheAim) {
    m_tpl.m_maxSpeed = 10.f;
    FlyingComponent* c = load();
    c->MoveTo(Vec2d(0.5f, 0.f));
    c->Update(1.f);
    EXPECT_NEAR(c->getAimDistance(), 0.5f, 1e-5f);
    EXPECT_NEAR(c->getForce().x, 10.f * 0.5f, 1e-4f);
    EXPECT_NEAR(m_mover->getForce().x, 5.f, 1e-4f);
    m_mover->resetForces();
    m_mover->setSpeed(Vec2d(5.f, 0.f)); // half the maximum: half the push
    c->MoveTo(Vec2d(50.f, 0.f));
    c->Update(1.f);
    EXPECT_NEAR(c->getForce().x, 10.f * 0.5f, 1e-3f);
    // No maximum speed: no steering force (and no NaN).
    m_tpl.m_maxSpeed = 0.f;
    m_mover->resetForces();
    c->Update(1.f);
    EXPECT_EQ(m_mover->getForce(), Vec2d());
}

TEST_F(FlyingComponentTest, EachCollisionPushesTheActorAway) {
    FlyingComponent* c = load();
    (void)c;
    m_owner->set2DPos(Vec2d(1.f, 0.f));
    EventCollide hit;
    hit.setPosition(Vec2d(0.f, 0.f));
    m_owner->onEvent(&hit);
    m_owner->onEvent(&hit);
    EXPECT_NEAR(m_mover->getForce().x, 20.f, 1e-5f);
    m_tpl.m_debug.m_enabled = 1;
    m_tpl.m_debug.m_collisionForce = 3.f;
    m_owner->onEvent(&hit);
    EXPECT_NEAR(m_mover->getForce().x, 23.f, 1e-5f);
}

TEST_F(FlyingComponentTest, LandsOnAWallGoesRoundACornerAndTakesOff) {
    m_tpl.m_maxSpeed = 4.f;
    FlyingComponent* c = load();
    // A ledge from (0, 0) to (4, 0), then a wall down to (4, -4).
    PolyLine ledge;
    ledge.addPoint(Vec2d(0.f, 0.f));
    ledge.addPoint(Vec2d(4.f, 0.f));
    ledge.addPoint(Vec2d(4.f, -4.f));
    ledge.forceRecomputeData();

    // Flying right into the wall of a polyline: land, up away from it.
    m_owner->set2DPos(Vec2d(3.5f, -2.f));
    c->MoveTo(Vec2d(3.5f, -10.f));
    touch(Vec2d(4.f, -2.f), Vec2d(1.f, 0.f), &ledge, 1);
    c->Update(1.f);
    EXPECT_EQ(c->getMoveMode(), 0);
    for (int i = 0; i < 20; ++i)
        c->Update(1.f);
    EXPECT_NEAR(FlyingComponent::wrapAngle(m_owner->getAngle()), Pi / 2.f, 1e-2f);

    // On top of the ledge walking right, the target behind and below:
    // contact lost at the end goes round the corner onto the wall.
    c->MoveModeChange(1);
    m_owner->set2DPos(Vec2d(3.9f, 0.5f));
    c->MoveTo(Vec2d(5.f, -3.f));
    touch(Vec2d(3.9f, 0.f), Vec2d(0.f, -1.f), &ledge, 0);
    c->Update(1.f);
    ASSERT_EQ(c->getMoveMode(), 0);
    EXPECT_EQ(c->getLandDir(), Vec2d(1.f, 0.f)); // along the ledge, towards the target
    m_owner->set2DPos(Vec2d(4.3f, 0.3f));
    c->MoveTo(m_owner->get2DPos() - c->getMoveDir() * 10.f); // now behind the walk
    lose();
    c->Update(1.f);
    ASSERT_EQ(c->isAroundCorner(), 1);
    EXPECT_EQ(c->getCornerPoint(), Vec2d(4.f, 0.f));
    EXPECT_NEAR(c->getGroundDir().x, -1.f, 1e-5f); // into the wall
    EXPECT_NE(c->getExtraForce(), Vec2d());        // the pull round the corner
    touch(Vec2d(4.f, -0.5f), Vec2d(-1.f, 0.f), &ledge, 1);
    c->Update(1.f);
    EXPECT_EQ(c->isAroundCorner(), 0);

    // Contact lost with the target ahead: take off.
    c->MoveTo(m_owner->get2DPos() + c->getMoveDir() * 5.f);
    lose();
    c->Update(1.f);
    EXPECT_EQ(c->getMoveMode(), 1);
}

TEST_F(FlyingComponentTest, APolylineThatIsGoneOrShorterTakesOff) {
    FlyingComponent* c = load();
    PolyLine* ledge = new PolyLine();
    ledge->addPoint(Vec2d(0.f, 0.f));
    ledge->addPoint(Vec2d(4.f, 0.f));
    ledge->forceRecomputeData();
    touch(Vec2d(2.f, 0.f), Vec2d(0.f, -1.f), ledge, 5); // an edge it does not have
    c->MoveTo(Vec2d(-5.f, 0.f));
    c->Update(1.f);
    ASSERT_EQ(c->getMoveMode(), 0);
    lose();
    c->MoveTo(Vec2d(-5.f, 0.f) - c->getMoveDir() * 10.f); // behind
    c->Update(1.f);
    EXPECT_EQ(c->getMoveMode(), 1);
    // The same with the polyline deleted between the frames.
    touch(Vec2d(2.f, 0.f), Vec2d(0.f, -1.f), ledge, 0);
    c->Update(1.f);
    ASSERT_EQ(c->getMoveMode(), 0);
    delete ledge;
    lose();
    c->MoveTo(m_owner->get2DPos() - c->getMoveDir() * 10.f);
    c->Update(1.f);
    EXPECT_EQ(c->getMoveMode(), 1);
}

TEST_F(FlyingComponentTest, TheDebugBlockChasesANamedWaypoint) {
    WaypointsManager waypoints;
    Actor waypoint;
    waypoint.set2DPos(Vec2d(7.f, 3.f));
    waypoints.addWaypoint(waypoint.getRef(), StringID("perch"), DepthRange(0.f));
    m_tpl.m_debug.m_enabled = 1;
    m_tpl.m_debug.m_waypoint = StringID("perch");
    FlyingComponent* c = load(false);
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getTarget(), Vec2d(7.f, 3.f));
    // Without a mover the actor does not move.
    EXPECT_EQ(m_owner->get2DPos(), Vec2d());
    m_tpl.m_debug.m_waypoint = StringID("nowhere");
    c->MoveTo(Vec2d(1.f, 1.f));
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getTarget(), Vec2d(1.f, 1.f));
    waypoints.removeWaypoint(waypoint.getRef());
}

TEST_F(FlyingComponentTest, TheTemplateRecordRoundTrips) {
    m_tpl.m_debug.m_enabled = 1;
    m_tpl.m_debug.m_followPlayer = 1;
    m_tpl.m_debug.m_collisionForce = 2.5f;
    m_tpl.m_maxSpeed = 6.f;
    m_tpl.m_detourDistance = 1.5f;
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    EXPECT_EQ(testsupport::be32At(bytes, 0), 1u); // the debug block first
    FlyingComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_debug.m_followPlayer, 1);
    EXPECT_EQ(back.m_debug.m_collisionForce, 2.5f);
    EXPECT_EQ(back.m_maxSpeed, 6.f);
    EXPECT_EQ(back.m_detourDistance, 1.5f);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
}

} // namespace flyingcomponenttest
