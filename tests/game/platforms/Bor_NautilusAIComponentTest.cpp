// The Nautilus shell: the air-control answer at given speeds, the turn by a
// rider's walk, the turn back to rest, the slide of its riders while it
// spins fast, the room near its limits, equal limits, locking at an end, a
// paused frame, and its instance record with unset values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/IEventListener.h"
#include "engine/events/PhysicsEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/platforms/Bor_NautilusAIComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/platforms/RideTestSupport.h"

namespace nautilustest {

using namespace ZOK;
typedef Bor_NautilusAIComponent Shell;
// A rider who walks 0.01 radians in one such step asks for a turning speed of 0.5 radians per
// second, the figure behind several checks below.
constexpr f32 Dt = 0.02f;

// A rider's physics (its speed) and the slides it is told.
class RiderLog final : public IEventListener {
public:
    // The physics query is answered in the event itself, so the shell reads the rider's speed as
    // soon as the call returns. Slides are only recorded.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<EventQueryPhysicsData>(e))
            q->setSpeed(speed);
        else if (auto* slide = DynamicCast<Bor_MoveOnPolylineFromNautilus>(e))
            slides.push_back(slide->m_advanceDistance);
    }
    Vec2d speed;
    // Signed distances: negative is backward and positive is forward.
    std::vector<f32> slides;
};

// Holds a rider whose events go to m_log and an actor for the shell. A test fills m_tpl, calls
// shell() to build the component, and then drives it with stick, walkTo, setTurn and Update.
class NautilusTest : public ridetest::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        // In one step the speed may change by 1000 x 0.02 = 20 radians per second, more than the
        // speeds checked here, so a test sees the wanted speed without any ramp.
        m_tpl.m_acceleration = Angle(1000.f); // the speed reaches what is wanted at once
        m_tpl.m_deceleration = Angle(1000.f);
        m_shellActor = std::make_unique<Actor>();
        m_shellActor->setWorldInitialRot(0.f); // placed upright
        m_rider = std::make_unique<Actor>();
        m_rider->setPos(Vec3d(0.f, 5.f, 0.f)); // on top
        m_rider->registerEvent(EventQueryPhysicsData::GetClassCRCStatic(), &m_log);
        m_rider->registerEvent(Bor_MoveOnPolylineFromNautilus::GetClassCRCStatic(), &m_log);
    }
    void TearDown() override {
        m_rider.reset();
        m_shellActor.reset();
        RideFixture::TearDown();
    }
    // Limits and locks are written before the load, because values still unset at that point are
    // taken from the template. The default limits are equal, which makes the shell unlimited.
    Shell& shell(f32 low = 0.f, f32 high = 0.f, i32 lockLow = 0, i32 lockHigh = 0) {
        m_shell = new Shell();
        m_shell->m_lowerLimit = AngleAmount(low);
        m_shell->m_upperLimit = AngleAmount(high);
        m_shell->m_lockLower = lockLow;
        m_shell->m_lockUpper = lockHigh;
        m_shell->setTemplate(&m_tpl);
        m_shellActor->addComponent(m_shell);
        m_shell->onActorLoaded(Pickable::HotReloadType(0));
        return *m_shell;
    }
    // Stepping on also fixes the angle from which the rider's walk is measured, so where he stands
    // at stick(1) matters.
    void stick(int on) {
        EventStickOnPolyline e;
        e.setActor(m_rider->getRef());
        e.setStuck(on);
        m_shellActor->onEvent(&e);
    }
    // The rider walks to the polar angle a around the centre at radius 5.
    void walkTo(f32 a) { m_rider->setPos(Vec3d(5.f * std::cos(a), 5.f * std::sin(a), 0.f)); }

    Bor_NautilusAIComponent_Template m_tpl;
    std::unique_ptr<Actor> m_shellActor, m_rider;
    Shell* m_shell = nullptr;
    RiderLog m_log;
};

// Both values run in a straight line between the low and the high speed, the first from 0.5 down
// to 0 and the second from 0.1 up to 0.5. Half way that gives 0.25 and 0.3. The direction of the
// turn does not count, and beyond the high speed the values stay at their ends.
TEST_F(NautilusTest, TheAirControlAnswerFollowsTheTurningSpeed) {
    const Bor_NautilusAIComponent_Template& t = m_tpl; // low 5 deg, high 90 deg
    const f32 low = 5.f * MTH_DEGTORAD, high = 90.f * MTH_DEGTORAD;
    struct Case {
        const char* name;
        f32 speed;
        i32 flags;
        f32 first, second;
    } cases[] = {
        {"below the low speed: not answered", 0.5f * low, 0, 0.f, 0.f},
        {"at the low speed", low, 1, 0.5f, 0.1f},
        {"half way", 0.5f * (low + high), 1, 0.25f, 0.3f},
        {"turning the other way, half way", -0.5f * (low + high), 1, 0.25f, 0.3f},
        {"above the high speed", 2.f * high, 1, 0.f, 0.5f},
    };
    for (const Case& c : cases) {
        Bor_EventQueryDisableAirControlInfo q;
        Shell::fillAirControl(t, c.speed, q);
        EXPECT_EQ(q.m_flag0, c.flags) << c.name;
        EXPECT_EQ(q.m_flag1, c.flags) << c.name;
        // Set in every case, also when the speed is too low and the other two flags are clear.
        EXPECT_EQ(q.m_flag2, 1) << c.name;
        EXPECT_NEAR(q.m_value0, c.first, 1e-4f) << c.name;
        EXPECT_NEAR(q.m_value1, c.second, 1e-4f) << c.name;
    }
    // Equal speeds divide nothing: any speed from them counts as high.
    Bor_NautilusAIComponent_Template equal;
    // With no span between the two speeds there is no share to work out, so the low speed itself
    // already gives the high end's values, 0 and 0.5.
    equal.m_airControlHigh = equal.m_airControlLow;
    Bor_EventQueryDisableAirControlInfo q;
    Shell::fillAirControl(equal, low, q);
    EXPECT_EQ(q.m_flag0, 1);
    EXPECT_FLOAT_EQ(q.m_value0, 0.f);
    EXPECT_FLOAT_EQ(q.m_value1, 0.5f);
}

TEST_F(NautilusTest, ARiderWalkingRoundTurnsItTheOtherWayAndStandingStillDoesNot) {
    Shell& s = shell();
    walkTo(MTH_PIBY2);
    stick(1);
    ASSERT_EQ(s.getRiderCount(), 1u);
    s.Update(Dt);
    EXPECT_EQ(s.getSpeed(), 0.f) << "standing still";
    walkTo(MTH_PIBY2 + 0.01f); // counter-clockwise
    s.Update(Dt);
    EXPECT_NEAR(s.getSpeed(), -0.01f / Dt, 1e-3f) << "the surface rolls back under his feet";
    EXPECT_NEAR(s.getAngle(), -0.01f, 1e-4f);
    EXPECT_NEAR(m_shellActor->getAngle(), -0.01f, 1e-4f) << "the actor turns with it";
    EXPECT_NEAR(s.getTweenInput(), -0.01f, 1e-4f) << "unlimited: the raw angle";
    // A frame of no time (the game paused) turns nothing.
    walkTo(MTH_PIBY2 + 0.05f);
    // The rider has moved on, and the speed is his walked angle divided by the step, so a step of
    // 0 has to be left out before that division.
    s.Update(0.f);
    EXPECT_NEAR(s.getAngle(), -0.01f, 1e-4f);
    stick(0);
    EXPECT_EQ(s.getRiderCount(), 0u);
}

TEST_F(NautilusTest, WithNobodyOnItItKeepsItsSpeedForTheRestDelayThenTurnsBack) {
    m_tpl.m_turnBackSpeed = Angle(1.f);
    Shell& s = shell();
    s.setTurn(0.5f, 0.2f);
    s.Update(Dt);
    EXPECT_NEAR(s.getSpeed(), 0.2f, 1e-5f) << "within the rest delay";
    for (int i = 0; i < 5; ++i)
        s.Update(Dt);
    EXPECT_NEAR(s.getSpeed(), -1.f, 1e-4f) << "back toward 0 at the turn-back speed";
    // Within 15 degrees of rest the turn back slows.
    s.setTurn(0.1f, -1.f);
    s.Update(Dt);
    // 15 degrees is about 0.262 radians, so at 0.1 the share is 0.382 and the speed -0.382 instead
    // of -1.
    EXPECT_NEAR(s.getSpeed(), -0.1f / (15.f * MTH_DEGTORAD), 1e-3f);
}

// The slide's sign depends on the side of the top on which the rider stands, its size on his own
// speed as the physics query gives it. Both sides give a distance of 0.02 here.
TEST_F(NautilusTest, SpinningFastSlidesItsRidersAwayFromTheTop) {
    Shell& s = shell();
    walkTo(MTH_PIBY2 - 0.5f); // right of the top
    stick(1);
    m_log.speed = Vec2d(2.f, 0.f);
    s.setTurn(0.f, 0.2f);
    s.Update(Dt);
    EXPECT_TRUE(m_log.slides.empty()) << "0.3 rad/s or slower never slides";
    s.setTurn(0.f, 1.f);
    s.Update(Dt);
    ASSERT_EQ(m_log.slides.size(), 1u);
    EXPECT_NEAR(m_log.slides[0], -2.f * 0.5f * Dt, 1e-5f) << "right of the top: backward";
    walkTo(MTH_PIBY2 + 0.5f);
    // Puts angle and speed back, since the update before may have changed them and the slide needs
    // a speed above 0.3.
    s.setTurn(0.f, 1.f);
    s.Update(Dt);
    ASSERT_EQ(m_log.slides.size(), 2u);
    EXPECT_NEAR(m_log.slides[1], 2.f * 0.5f * Dt, 1e-5f) << "left of the top: forward";
}

TEST_F(NautilusTest, NearALimitTheWantedSpeedShrinksToNothing) {
    Shell& s = shell(-1.f, 1.f);
    const f32 zone = 15.f * MTH_DEGTORAD;
    struct Case {
        const char* name;
        f32 angle;
        f32 factor;
    } cases[] = {
        {"far from the limit", 0.f, 1.f}, {"inside the slow-down zone", 0.9f, 0.1f / zone}, {"at the limit", 1.f, 0.f}};
    for (const Case& c : cases) {
        // Stepping off and on again at the top starts the walk afresh; otherwise the step from the
        // last case's place would be read as walking too.
        stick(0);
        walkTo(MTH_PIBY2);
        stick(1);
        s.setTurn(c.angle, 0.f);
        walkTo(MTH_PIBY2 - 0.01f);
        s.Update(Dt);
        // The push is 0.5 radians per second toward the upper limit, scaled by the distance left
        // over the zone: at 0.9 that is 0.1 / 0.262 = 0.382, so about 0.19. At the limit nothing
        // is left.
        EXPECT_NEAR(s.getSpeed(), 0.01f / Dt * c.factor, 1e-3f) << c.name;
        EXPECT_LE(s.getAngle(), 1.f) << c.name;
    }
    // The share of the range covered, (1 - (-1)) / 2 = 1, and not the raw angle that an unlimited
    // shell gives.
    EXPECT_FLOAT_EQ(s.getTweenInput(), 1.f) << "limited: the angle between the limits";
}

// Equal limits switch limiting off even when they are not 0: the angle 2 is not pulled back to
// 0.3, and a push carries it on to 2.01.
TEST_F(NautilusTest, EqualLimitsLeaveItUnlimited) {
    Shell& s = shell(0.3f, 0.3f);
    EXPECT_FALSE(s.isLimited());
    s.setTurn(2.f, 0.f);
    EXPECT_FLOAT_EQ(s.getTweenInput(), 2.f) << "no range to divide by";
    walkTo(MTH_PIBY2);
    stick(1);
    s.Update(Dt);
    walkTo(MTH_PIBY2 - 0.01f);
    s.Update(Dt);
    EXPECT_NEAR(s.getAngle(), 2.01f, 1e-4f);
}

// The lock already holds a little before the end: at -0.98, with the limit at -1, a push away is
// refused, while a push toward the end still turns the shell.
TEST_F(NautilusTest, LockedAtItsLowerEndItRefusesPushesAwayAndDoesNotTurnBack) {
    m_tpl.m_turnBackSpeed = Angle(1.f);
    m_tpl.m_slowDownZone = Angle(0.f); // a push toward the end is not slowed
    Shell& s = shell(-1.f, 1.f, 1, 0);
    s.setTurn(-0.98f, 0.f);
    walkTo(MTH_PIBY2);
    stick(1);
    s.Update(Dt);
    walkTo(MTH_PIBY2 - 0.01f); // a push away from the lower end
    s.Update(Dt);
    EXPECT_EQ(s.getSpeed(), 0.f);
    EXPECT_FLOAT_EQ(s.getAngle(), -0.98f);
    // The rider's step of 0.06 would take the shell to -1.04; the limit holds it at -1.
    walkTo(MTH_PIBY2 + 0.05f); // toward it: stops at the clamp
    s.Update(Dt);
    EXPECT_FLOAT_EQ(s.getAngle(), -1.f);
    stick(0);
    // 0.4 seconds with nobody on it, well past the rest delay, so a shell that is not locked would
    // have started back by now.
    for (int i = 0; i < 20; ++i)
        s.Update(Dt);
    EXPECT_FLOAT_EQ(s.getAngle(), -1.f) << "no turn back at a locked end";
}

// Only the lower limit and the mode are given in the written record. The others travel as unset
// and are filled from the template when the component is loaded, not while the record is read.
TEST_F(NautilusTest, UnsetInstanceValuesTakeTheTemplatesAndATruncatedRecordFails) {
    m_tpl.m_lowerLimit = AngleAmount(-0.5f);
    m_tpl.m_upperLimit = AngleAmount(0.5f);
    m_tpl.m_lockUpper = 1;
    Shell written;
    written.m_lowerLimit = AngleAmount(-0.25f);
    written.m_mode = Shell::Mode_Rolling;
    ArchiveMemory archive;
    {
        CSerializerObjectBinary w(&archive);
        written.SerializeImpl(&w, ESerializeFlag_DataWrite);
    }
    // Five fields of 4 bytes each; the unset ones are written as well, so the size does not depend
    // on which values were given.
    EXPECT_EQ(archive.getSize(), 20u) << "two angles, the mode and two locks";
    // Writing leaves the archive at its end, so it has to go back to the start before the reader
    // can use it.
    archive.rewindForReading();
    Shell& s = *new Shell();
    {
        CSerializerObjectBinary r(&archive);
        s.SerializeImpl(&r, ESerializeFlag_DataRead);
        EXPECT_FALSE(r.hasFailed());
    }
    // The template has to be in place before onActorLoaded, which is where the unset values are
    // replaced.
    s.setTemplate(&m_tpl);
    m_shellActor->addComponent(&s);
    s.onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_FLOAT_EQ(s.m_lowerLimit.ToRadians(), -0.25f) << "given";
    EXPECT_FLOAT_EQ(s.m_upperLimit.ToRadians(), 0.5f) << "unset: the template's";
    EXPECT_EQ(s.m_mode, Shell::Mode_Rolling);
    // Unset in the record, and the template's own default, which this test leaves alone, is 0.
    EXPECT_EQ(s.m_lockLower, 0);
    EXPECT_EQ(s.m_lockUpper, 1);
    // Cut in the middle of the mode.
    ArchiveMemory cut(archive.getData(), 10);
    // The two angles take 8 of the 10 bytes, which leaves 2 of the 4 that the mode needs.
    CSerializerObjectBinary r(&cut);
    Shell partial;
    partial.SerializeImpl(&r, ESerializeFlag_DataRead);
    // The reader keeps the failure, so asking once after the whole record is enough.
    EXPECT_TRUE(r.hasFailed());
}

} // namespace nautilustest
