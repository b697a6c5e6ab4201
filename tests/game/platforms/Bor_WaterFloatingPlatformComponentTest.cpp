// The floating platform: the depth and tilt its loads ask for (the middle,
// the ends, the depth's limit, without a frieze), the idle bobbing and
// rocking drawn from the shared seeder, the landing kicks, the springs, and a
// gravity of zero length.
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Seeder.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace floatingtest {

using namespace ZOK;

// Puts one floating platform at the origin and drives it with stick events and updates. stick()
// sends a landing to the actor, which passes it to the component as a load and perhaps a kick;
// Update() then turns the loads, or random draws when there are none, into a target depth and tilt
// that the springs follow. Tests read the targets, the springs or the resulting pose. The shared
// seeder and the world's gravity reach beyond one test, so SetUp sets the first and TearDown the
// second.
class FloatingPlatformTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // Gives the idle draws a known start; the idle test repeats them with its own Seeder(0).
        Seeder::resetShared(0);
        m_platform = new Actor();
        m_platform->setPos(Vec3d(0.f, 0.f, 0.f));
        // Depth is measured down from the placed position, so with y = 0 here the actor's y is
        // simply minus the depth.
        m_platform->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
        m_platform->setLocalInitialRot(0.f);
        m_owners.push_back(m_platform);
        m_platform->addComponent(new ObjectControllerComponent());
        m_float = zoktest::addLoadedComponent<Bor_WaterFloatingPlatformComponent>(*m_platform, m_tpl);
    }
    void TearDown() override {
        // One test sets gravity to zero on this global world, so it is put back before the base
        // fixture goes.
        if (PhysWorld* w = PhysWorld::instance())
            w->setDefaultGravity(Vec2d(0.f, -40.f));
        CreatureFixture::TearDown();
    }
    Actor* stick(Vec2d at, f32 weight = 1.f, Vec2d speed = Vec2d(0.f, 0.f)) {
        // A new actor for each call, so three calls at the same point make three loads. The
        // returned actor is needed to send the matching leave event.
        Actor* a = other(5, at);
        EventStickOnPolyline e;
        e.setStuck(1);
        e.setActor(a->getRef());
        e.setPosition(at);
        e.setSpeed(speed);
        e.setWeight(weight);
        m_platform->onEvent(&e);
        return a;
    }

    Bor_WaterFloatingPlatformComponent_Template m_tpl;
    Actor* m_platform = nullptr;
    Bor_WaterFloatingPlatformComponent* m_float = nullptr;
};

TEST_F(FloatingPlatformTest, TheTemplatesDefaultsAreTheGivenOnes) {
    const Bor_WaterFloatingPlatformComponent_Template d;
    EXPECT_FLOAT_EQ(d.m_stiffness, 5.f);
    EXPECT_FLOAT_EQ(d.m_damping, 2.5f);
    EXPECT_FLOAT_EQ(d.m_tiltPerTorque, 0.05f);
    EXPECT_FLOAT_EQ(d.m_sinkPerWeight, 0.4f);
    EXPECT_FLOAT_EQ(d.m_maxTilt.ToRadians(), 0.785f);
    EXPECT_FLOAT_EQ(d.m_maxSinkDepth, 2.f);
    EXPECT_FLOAT_EQ(d.m_weightFactor, 1.f);
    EXPECT_FLOAT_EQ(d.m_landingImpulseFactor, 0.005f);
    EXPECT_FLOAT_EQ(d.m_bobMid, 1.f);
    EXPECT_FLOAT_EQ(d.m_bobMax, 2.5f);
    EXPECT_FLOAT_EQ(d.m_rockMinAngle.ToRadians(), 0.15f);
    EXPECT_FLOAT_EQ(d.m_rockMaxAngle.ToRadians(), 0.3f);
}

TEST_F(FloatingPlatformTest, LoadsAskForTheirDepthAndTilt) {
    // No controlled frieze: the half-width is 1.
    const struct {
        const char* name;
        std::vector<std::pair<Vec2d, f32>> loads;
        // With x held within -1 and 1, the depth is 0.4 * weight * (1 - |x|) and the tilt 0.05 *
        // weight * x, summed over the loads and then limited to 2.0 and 0.785. At x = 0.5 that
        // gives 0.2 and 0.025; three weights of 2 in the middle ask for 2.4 and get 2.0.
        f32 depth, tilt;
    } rows[] = {
        {"one weight over the middle", {{Vec2d(0.f, 0.5f), 1.f}}, 0.4f, 0.f},
        {"one weight at the end", {{Vec2d(1.f, 0.5f), 1.f}}, 0.f, 0.05f},
        {"one weight past the end", {{Vec2d(3.f, 0.5f), 1.f}}, 0.f, 0.05f},
        {"one weight at the other end", {{Vec2d(-1.f, 0.5f), 1.f}}, 0.f, -0.05f},
        {"halfway: half of each", {{Vec2d(0.5f, 0.5f), 1.f}}, 0.2f, 0.025f},
        {"three weights of 2 in the middle stop at 2.0",
         {{Vec2d(0.f, 0.5f), 2.f}, {Vec2d(0.f, 0.5f), 2.f}, {Vec2d(0.f, 0.5f), 2.f}},
         2.f,
         0.f},
        {"a heavy end stops at the maximum tilt", {{Vec2d(1.f, 0.5f), 20.f}}, 0.f, 0.785f},
        {"a wish past a half turn still tilts the same way", {{Vec2d(1.f, 0.5f), 100.f}}, 0.f, 0.785f},
        {"a heavy other end", {{Vec2d(-1.f, 0.5f), 100.f}}, 0.f, -0.785f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Loading again drops the previous row's loads, which would otherwise add to this row's.
        m_float->onActorLoaded(Pickable::HotReloadType(0));
        // The update moves and turns the actor, so each row starts from the placed pose again.
        m_platform->setPos(Vec3d(0.f, 0.f, 0.f));
        m_platform->setAngle(0.f);
        for (const auto& load : row.loads)
            stick(load.first, load.second);
        m_float->Update(1.f / 60.f);
        // The targets are complete after one update, while the depth and tilt themselves still lag
        // behind on their springs.
        EXPECT_NEAR(m_float->getTargetDepth(), row.depth, 1e-4f);
        EXPECT_NEAR(m_float->getTargetTilt(), row.tilt, 1e-4f);
        EXPECT_FLOAT_EQ(m_float->getHalfWidth(), 1.f);
    }
}

TEST_F(FloatingPlatformTest, AnIdlePlatformBobsHighFirstThenLowAndRocksSideToSide) {
    Seeder expected(0);
    m_float->Update(1.f / 60.f);
    // The first draws: the depth from the high range, the tilt one way.
    const f32 r1 = expected.GetFloat(), r2 = expected.GetFloat();
    // The high range runs from m_bobMid, 1, to m_bobMax, 2.5, and the tilt from 0.15 to 0.3.
    EXPECT_FLOAT_EQ(m_float->getTargetDepth(), 1.f + r1 * 1.5f);
    EXPECT_FLOAT_EQ(m_float->getTargetTilt(), 0.15f + r2 * 0.15f);
    std::vector<f32> depths{m_float->getTargetDepth()}, tilts{m_float->getTargetTilt()};
    for (int i = 0; i < 6000; ++i) {
        m_float->Update(1.f / 60.f);
        // A target keeps its exact value until the next draw, so plain inequality finds the
        // changes. The 6000 updates cover 100 seconds.
        if (m_float->getTargetDepth() != depths.back())
            depths.push_back(m_float->getTargetDepth());
        if (m_float->getTargetTilt() != tilts.back())
            tilts.push_back(m_float->getTargetTilt());
    }
    // Without enough draws the loops below would pass with next to nothing checked.
    ASSERT_GT(depths.size(), 3u);
    ASSERT_GT(tilts.size(), 3u);
    for (size_t i = 1; i < depths.size(); ++i) {
        EXPECT_GE(depths[i], 0.f);
        EXPECT_LT(depths[i], 1.f) << "after the first, the low range";
    }
    for (size_t i = 1; i < tilts.size(); ++i) {
        EXPECT_GE(std::fabs(tilts[i]), 0.15f);
        EXPECT_LE(std::fabs(tilts[i]), 0.3f);
        // A negative product means opposite signs.
        EXPECT_LT(tilts[i] * tilts[i - 1], 0.f) << "each rock to the other side";
    }
    // A positive tilt turns the actor by a negative angle.
    EXPECT_NEAR(m_platform->getAngle(), -m_float->getTilt(), 1e-6f);
    EXPECT_NEAR(m_platform->getPos().y, -m_float->getDepth(), 1e-5f) << "depth goes down from the placed position";
}

TEST_F(FloatingPlatformTest, ALandingKicksByItsOffsetAcrossGravity) {
    const struct {
        const char* name;
        Vec2d at;
        // For (1, 0.5), 0.005 * 1 * 2 is 0.01, and the offset's part of 0.5 leaves 0.005. The
        // mirrored point changes the sign alone.
        f32 kick; // weight 1, speed 2: 0.005 * 2 * |r| sin(theta)
    } rows[] = {
        {"at (1, 0.5)", Vec2d(1.f, 0.5f), 0.005f},
        {"at (-1, 0.5)", Vec2d(-1.f, 0.5f), -0.005f},
        {"on the flat far end (1, 0): none", Vec2d(1.f, 0.f), 0.f},
        {"at the pivot: none", Vec2d(0.f, 0.f), 0.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_float->onActorLoaded(Pickable::HotReloadType(0));
        m_float->Update(0.f);
        stick(row.at, 1.f, Vec2d(0.f, -2.f));
        // Read before the next update, which uses the kick up.
        EXPECT_NEAR(m_float->getImpulse(), row.kick, 1e-6f);
    }
    // The kick acts for one update, on both springs.
    m_float->onActorLoaded(Pickable::HotReloadType(0));
    m_float->Update(0.f);
    const f32 speed = m_float->getDepthSpeed(), tiltSpeed = m_float->getTiltSpeed();
    stick(Vec2d(1.f, 0.5f), 1.f, Vec2d(0.f, -2.f));
    m_float->Update(0.1f);
    EXPECT_FLOAT_EQ(m_float->getImpulse(), 0.f);
    // A load at the end asks for depth 0, so the target alone would not push the platform down;
    // the gain comes from the kick.
    EXPECT_GT(m_float->getDepthSpeed(), speed);
    EXPECT_GT(m_float->getTiltSpeed(), tiltSpeed);
}

TEST_F(FloatingPlatformTest, ZeroGravityGivesNoWeightAndNoKick) {
    // A vector of zero length has no direction, and dividing by its length would spread NaN into
    // the pose.
    PhysWorld::instance()->setDefaultGravity(Vec2d(0.f, 0.f));
    stick(Vec2d(1.f, 0.5f), 5.f, Vec2d(0.f, -2.f));
    EXPECT_FLOAT_EQ(m_float->getImpulse(), 0.f);
    m_float->Update(1.f / 60.f);
    // Exactly 0 also shows that the load still counts as present: an idle platform would have
    // drawn a depth of at least 1.
    EXPECT_FLOAT_EQ(m_float->getTargetDepth(), 0.f);
    EXPECT_FLOAT_EQ(m_float->getTargetTilt(), 0.f);
    EXPECT_TRUE(std::isfinite(m_float->getTilt()));
    EXPECT_TRUE(std::isfinite(m_platform->getPos().y));
}

TEST_F(FloatingPlatformTest, TheSpringsSettleOnTheLoadsTargets) {
    Actor* a = stick(Vec2d(0.f, 0.5f), 1.f);
    // Ten seconds, enough for both springs to come to rest within the tolerance.
    for (int i = 0; i < 600; ++i)
        m_float->Update(1.f / 60.f);
    EXPECT_NEAR(m_float->getDepth(), 0.4f, 1e-3f);
    EXPECT_NEAR(m_platform->getPos().y, -0.4f, 1e-3f);
    EXPECT_NEAR(m_float->getTilt(), 0.f, 1e-3f);
    EventStickOnPolyline leave;
    leave.setStuck(0);
    // Neither position nor weight is given, so the load is found by its actor alone.
    leave.setActor(a->getRef());
    m_platform->onEvent(&leave);
    EXPECT_TRUE(m_float->getLoads().empty());
}

} // namespace floatingtest
