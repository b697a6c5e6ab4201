// The water float action and the floating object on a real water polyline:
// the template's record, the springs to the surface point and to the
// surface's angle, the landing impulses, the floating object's pushes by a
// bump and by a landing, and the orange's drift, turn and way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_AIOrangeFloatingBehavior.h"
#include "game/ai/Bor_AIWaterFloatAction.h"
#include "game/ai/Bor_AIWaterFloatingBehavior.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GrumbelTestSupport.h"

namespace {

using namespace ZOK;
using namespace grumbeltest;

TEST(Bor_AIWaterFloatActionTemplateTest, SixFloatsAfterTheActionsFieldsAndTheAnimationWaterFloat) {
    Bor_AIWaterFloatAction_Template defaults;
    EXPECT_EQ(defaults.m_animName, StringID("WaterFloat"));
    const AIPlayAnimAction_Template base;
    Bor_AIWaterFloatAction_Template filled;
    filled.m_animName = base.m_animName;
    const f32 values[6] = {1.f, 2.f, 3.f, 4.f, 5.f, 6.f};
    filled.m_floatStiffness = values[0];
    filled.m_floatDamping = values[1];
    filled.m_angleStiffness = values[2];
    filled.m_angleDamping = values[3];
    filled.m_landingWeightFactor = values[4];
    filled.m_landingSpeedFactor = values[5];
    AIPlayAnimAction_Template baseCopy;
    testsupport::Bytes expected = testsupport::writeRecord(baseCopy);
    for (f32 v : values)
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(testsupport::writeRecord(filled), expected);
    Bor_AIWaterFloatAction_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, expected).failed);
    EXPECT_EQ(back.m_floatStiffness, 1.f);
    EXPECT_EQ(back.m_landingSpeedFactor, 6.f);
    Bor_AIWaterFloatAction_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, expected.data(), expected.size() - 4).failed);
}

class WaterFloatTest : public GrumbelFixture {
protected:
    // A closed water 20 wide from y -4 to 0; its surface runs from (10, 0)
    // to (-10, 0), direction -x. Water is a region, not a wall: it is out of
    // the physics world, so that nothing stands on its outline.
    PolyLine* water() {
        PolyLine* w = line(
            {Vec2d(-10.f, -4.f), Vec2d(10.f, -4.f), Vec2d(10.f, 0.f), Vec2d(-10.f, 0.f), Vec2d(-10.f, -4.f)}, true);
        w->unregisterPhysic();
        return w;
    }
    // A floating object at `at` in the water, its mover as in water: its own
    // gravity off and no turning upright in the air.
    Bor_AIWaterFloatingBehavior* floater(const Vec2d& at, PolyLine* w) {
        auto* tpl = new Bor_AIWaterFloatingBehavior_Template();
        tpl->m_floatAction = new Bor_AIWaterFloatAction_Template();
        Bor_AIWaterFloatingBehavior* b = grumbel<Bor_AIWaterFloatingBehavior>(tpl, at, false);
        if (b) {
            b->setSwimingPolyline(w->getRef());
            m_mover->setGravityMultiplier(0.f);
            m_mover->setRotationEnabled(0);
        }
        return b;
    }
    void step(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        m_component->Update(dt);
    }
};

TEST_F(WaterFloatTest, ItRisesToTheSurfaceAndTurnsToTheSurfacesAngle) {
    PolyLine* w = water();
    Bor_AIWaterFloatingBehavior* b = floater(Vec2d(2.f, -2.f), w);
    ASSERT_NE(b, nullptr);
    Bor_AIWaterFloatAction* action = DynamicCast<Bor_AIWaterFloatAction>(b->getFloatAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(b->getCurrentAction(), action);
    EXPECT_EQ(action->getWaterBehavior(), b);
    // Over the last two seconds: it bobs just under the surface point, where
    // the spring lifts it and, once out of the water, the gravity puts it
    // back.
    f32 lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 600; ++i) {
        step();
        if (i >= 480) {
            lowest = std::min(lowest, m_moverActor->get2DPos().y);
            highest = std::max(highest, m_moverActor->get2DPos().y);
        }
    }
    EXPECT_EQ(b->getSurfaceEdge(), 2u) << "the top edge";
    EXPECT_GT(lowest, -0.1f) << "held at the surface point";
    EXPECT_LT(highest, 0.02f) << "not above it";
    EXPECT_NEAR(m_moverActor->get2DPos().x, 2.f, 0.2f);
    // The surface points along -x: its angle is -pi (its direction's y is 0).
    EXPECT_NEAR(std::fabs(canonizeAngle(m_moverActor->getAngle())), MTH_PI, 0.01f);
}

TEST_F(WaterFloatTest, ALandingOnItAddsAnImpulseOnce) {
    PolyLine* w = water();
    Bor_AIWaterFloatingBehavior* b = floater(Vec2d(2.f, 0.f), w);
    ASSERT_NE(b, nullptr);
    Bor_AIWaterFloatAction* action = DynamicCast<Bor_AIWaterFloatAction>(b->getFloatAction());
    ASSERT_NE(action, nullptr);
    EventStickOnPolyline landing;
    landing.setStuck(1);
    landing.setSpeed(Vec2d(0.f, -2.f));
    landing.setWeight(1.5f);
    action->onEvent(&landing);
    EXPECT_NEAR(action->getPendingImpulse().y, -2.f * 5.f * 1.5f * 5.f, 1e-4f);
    EventStickOnPolyline leaving = landing;
    leaving.setStuck(0);
    action->onEvent(&leaving);
    EXPECT_NEAR(action->getPendingImpulse().y, -75.f, 1e-4f) << "a leave adds nothing";
    m_component->Update(1.f / 60.f);
    EXPECT_EQ(action->getPendingImpulse(), Vec2d(0.f, 0.f));
    EXPECT_LT(m_mover->getForce().y, -70.f);
}

TEST_F(WaterFloatTest, ABumpAndALandingPushTheFloatingObject) {
    PolyLine* w = water();
    struct Row {
        const char* name;
        Vec2d contact;  // from the float
        Vec2d movement; // the pusher's
        Vec2d ownSpeed;
        Vec2d force;
    } rows[] = {
        {"a slow bump: between the forces", Vec2d(-1.f, 0.f), Vec2d(2.f, 0.f), Vec2d(0.f, 0.f),
         Vec2d(50.f + 200.f * 2.f / 3.f, 0.f)},
        {"a fast bump: the largest force", Vec2d(-1.f, 0.f), Vec2d(9.f, 0.f), Vec2d(0.f, 0.f), Vec2d(250.f, 0.f)},
        {"moving away: nothing", Vec2d(-1.f, 0.f), Vec2d(-2.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
        {"already drifting at half its speed max", Vec2d(-1.f, 0.f), Vec2d(9.f, 0.f), Vec2d(2.5f, 0.f),
         Vec2d(125.f, 0.f)},
        {"already drifting fast: nothing", Vec2d(-1.f, 0.f), Vec2d(9.f, 0.f), Vec2d(6.f, 0.f), Vec2d(0.f, 0.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        w = water();
        Bor_AIWaterFloatingBehavior* b = floater(Vec2d(2.f, -1.f), w);
        ASSERT_NE(b, nullptr);
        m_mover->setForce(Vec2d(0.f, 0.f));
        m_mover->setSpeed(row.ownSpeed);
        EventPolylineBlockingContact bump;
        bump.setContact(m_moverActor->get2DPos() + row.contact);
        bump.setMovement(row.movement);
        m_moverActor->onEvent(&bump);
        EXPECT_NEAR(m_mover->getForce().x, row.force.x, 1e-3f);
        EXPECT_NEAR(m_mover->getForce().y, row.force.y, 1e-3f);
    }
    // A landing: its speed times 25, the horizontal part five times more.
    m_mover->setForce(Vec2d(0.f, 0.f));
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    EventStickOnPolyline landing;
    landing.setStuck(1);
    landing.setSpeed(Vec2d(0.2f, -2.f));
    m_moverActor->onEvent(&landing);
    EXPECT_NEAR(m_mover->getForce().x, 0.2f * 25.f * 5.f, 1e-3f);
    EXPECT_NEAR(m_mover->getForce().y, -2.f * 25.f, 1e-3f);
}

// Own speeds min and max equal: a float moving along the push faster than
// the value gets none of it, one at the value none either (its speed max or
// more), one slower all of it; no division by their zero span.
TEST_F(WaterFloatTest, EqualOwnSpeedsDampAllAtAndAboveTheValueAndNothingBelow) {
    const struct {
        const char* name;
        f32 ownSpeed;
        f32 force;
    } rows[] = {{"slower", 1.f, 250.f}, {"at the value", 2.f, 0.f}, {"faster", 3.f, 0.f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        PolyLine* w = water();
        Bor_AIWaterFloatingBehavior* b = floater(Vec2d(2.f, -1.f), w);
        ASSERT_NE(b, nullptr);
        auto* tpl = const_cast<Bor_AIWaterFloatingBehavior_Template*>(b->getFloatingTemplate());
        tpl->m_ownSpeedMin = tpl->m_ownSpeedMax = 2.f;
        m_mover->setForce(Vec2d(0.f, 0.f));
        m_mover->setSpeed(Vec2d(row.ownSpeed, 0.f));
        EventPolylineBlockingContact bump;
        bump.setContact(m_moverActor->get2DPos() - Vec2d(1.f, 0.f));
        bump.setMovement(Vec2d(9.f, 0.f));
        m_moverActor->onEvent(&bump);
        EXPECT_NEAR(m_mover->getForce().x, row.force, 1e-3f);
    }
}

TEST(Bor_AIOrangeFloatingBehaviorTemplateTest, FiveFloatsAfterTheFloatingObjectsFields) {
    Bor_AIWaterFloatingBehavior_Template base;
    testsupport::Bytes expected = testsupport::writeRecord(base);
    const f32 values[5] = {1.f, 2.f, 3.f, 4.f, 0.5f};
    for (f32 v : values)
        testsupport::putBEF32(expected, v);
    Bor_AIOrangeFloatingBehavior_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, expected).failed);
    EXPECT_EQ(back.m_slowSpeed, 1.f);
    EXPECT_EQ(back.m_fastSpeed, 2.f);
    EXPECT_EQ(back.m_fastPushThreshold, 3.f);
    EXPECT_EQ(back.m_arrivalDistance, 4.f);
    EXPECT_EQ(back.m_homeTolerance, 0.5f);
    EXPECT_EQ(testsupport::writeRecord(back), expected);
    Bor_AIOrangeFloatingBehavior_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, expected.data(), expected.size() - 4).failed);
}

// What another actor's polyline owner hears of an orange.
class OrangeContactLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventOrangeContact* c = DynamicCast<EventOrangeContact>(e)) {
            ++contacts;
            last = c->getVector();
        }
    }
    int contacts = 0;
    Vec2d last;
};

class OrangeTest : public WaterFloatTest {
protected:
    Bor_AIOrangeFloatingBehavior* orange(const Vec2d& at, PolyLine* w) {
        auto* tpl = new Bor_AIOrangeFloatingBehavior_Template();
        tpl->m_floatAction = new Bor_AIWaterFloatAction_Template();
        Bor_AIOrangeFloatingBehavior* b = grumbel<Bor_AIOrangeFloatingBehavior>(tpl, at, false);
        if (b)
            b->setSwimingPolyline(w->getRef());
        return b;
    }
    void land(const Vec2d& speed) {
        EventStickOnPolyline landing;
        landing.setStuck(1);
        landing.setSpeed(speed);
        m_moverActor->onEvent(&landing);
    }
};

TEST_F(OrangeTest, ALandingSetsItDriftingAtTheSlowOrTheFastSpeed) {
    struct Row {
        const char* name;
        f32 landerX;
        f32 wanted;
    } rows[] = {
        {"a slow lander to the right", 2.f, 6.f},  {"at the threshold: still slow", 5.f, 6.f},
        {"a fast lander to the right", 8.f, 10.f}, {"a fast lander to the left", -8.f, -10.f},
        {"a slow lander to the left", -1.f, -6.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        PolyLine* w = water();
        Bor_AIOrangeFloatingBehavior* b = orange(Vec2d(2.f, -0.1f), w);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getOrangeState(), Bor_AIOrangeFloatingBehavior::Idle);
        EXPECT_EQ(b->getHomeX(), 2.f);
        land(Vec2d(row.landerX, -2.f));
        EXPECT_EQ(b->getOrangeState(), Bor_AIOrangeFloatingBehavior::Moving);
        EXPECT_EQ(b->getWantedSpeed(), row.wanted);
        // A second landing while moving keeps the speed.
        land(Vec2d(-row.landerX * 3.f, -2.f));
        EXPECT_EQ(b->getWantedSpeed(), row.wanted);
    }
}

TEST_F(OrangeTest, AnObstacleAheadTurnsItRoundOnlyAfterAQuarterSecondAndHearsOfTheContact) {
    PolyLine* w = water();
    Bor_AIOrangeFloatingBehavior* b = orange(Vec2d(2.f, -0.1f), w);
    ASSERT_NE(b, nullptr);
    // Another orange's polyline, ahead on the right; out of the physics
    // world, so that only the blocks sent here meet it.
    PolyLine* other = line({Vec2d(3.f, -1.f), Vec2d(3.f, 1.f)}, true);
    other->unregisterPhysic();
    OrangeContactLog heard;
    other->getOwnerActor()->registerEvent(EventOrangeContact::GetClassCRCStatic(), &heard);
    land(Vec2d(2.f, -1.f));
    ASSERT_EQ(b->getWantedSpeed(), 6.f);
    EventBlockedByPolyline blocked;
    blocked.setPolyline(other->getRef());
    blocked.setMovement(Vec2d(1.5f, 0.f));
    // The block half a unit to the right of where the orange is.
    auto blockOnTheRight = [&] {
        blocked.setContact(m_moverActor->get2DPos() + Vec2d(0.5f, 0.f));
        m_moverActor->onEvent(&blocked);
    };
    // Within the first quarter second: it keeps its way, and tells nobody.
    for (int i = 0; i < 6; ++i)
        step();
    ASSERT_LE(b->getMoveTime(), Bor_AIOrangeFloatingBehavior::TOGGLE_DIRECTION_DELAY);
    blockOnTheRight();
    EXPECT_EQ(b->getWantedSpeed(), 6.f);
    EXPECT_EQ(heard.contacts, 0);
    for (int i = 0; i < 12; ++i)
        step();
    // Later: turned round, and the other orange hears the speed it met.
    blockOnTheRight();
    EXPECT_EQ(b->getWantedSpeed(), -6.f);
    EXPECT_EQ(b->getMoveTime(), 0.f);
    EXPECT_EQ(heard.contacts, 1);
    EXPECT_EQ(heard.last, Vec2d(1.5f, 0.f));
    // An obstacle behind (the one it just left) does not turn it again.
    for (int i = 0; i < 20; ++i)
        step();
    blockOnTheRight();
    EXPECT_EQ(b->getWantedSpeed(), -6.f);
    EXPECT_EQ(heard.contacts, 2);
}

TEST_F(OrangeTest, AContactStartsAStillOrangeOnlyAndItComesBackHome) {
    PolyLine* w = water();
    Bor_AIOrangeFloatingBehavior* b = orange(Vec2d(2.f, -0.1f), w);
    ASSERT_NE(b, nullptr);
    EventOrangeContact contact;
    contact.setVector(Vec2d(-7.f, 0.f));
    m_moverActor->onEvent(&contact);
    EXPECT_EQ(b->getOrangeState(), Bor_AIOrangeFloatingBehavior::Moving);
    EXPECT_EQ(b->getWantedSpeed(), -10.f);
    contact.setVector(Vec2d(2.f, 0.f));
    m_moverActor->onEvent(&contact);
    EXPECT_EQ(b->getWantedSpeed(), -10.f) << "already moving";
    // It drifts left, ...
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_LT(m_moverActor->get2DPos().x, 1.f);
    // ... a wall ahead at its left turns it, and it swims home, slows down
    // over the last stretch and stops there.
    EventBlockedByPolyline blocked;
    blocked.setContact(m_moverActor->get2DPos() - Vec2d(0.5f, 0.f));
    m_moverActor->onEvent(&blocked);
    ASSERT_EQ(b->getWantedSpeed(), 10.f);
    bool arriving = false, arrived = false;
    for (int i = 0; i < 1200 && !arrived; ++i) {
        step();
        arriving = arriving || b->getOrangeState() == Bor_AIOrangeFloatingBehavior::Arrival;
        arrived = b->getOrangeState() == Bor_AIOrangeFloatingBehavior::Idle;
    }
    EXPECT_TRUE(arriving);
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(m_moverActor->get2DPos().x, 2.f, 1.f) << "home, within its arrival distance";
}

} // namespace
