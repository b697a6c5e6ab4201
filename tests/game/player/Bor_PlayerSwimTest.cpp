// The hero's water model on the real mover: entering and leaving a swim
// area, the water friction and the plunge brake, the surface spring, the
// float and dive models, pushing against walls, the swim force, the turn
// and the u-turn, the body's angle and bend, righting an idle swimmer on its
// back, the dolphin and sprint jumps, climbing out on ground and the piranha
// crossing.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/events/GameplayEvents.h"
#include "tests/game/player/HeroSwimTestSupport.h"

namespace {

using namespace herotest;

constexpr f32 SwimDt = 1.f / 60.f;

// A hero whose swim areas all hold piranhas, or none.
class PiranhaHero : public Bor_PlayerControllerComponent {
public:
    // The area asked about is ignored, so one flag answers for whatever water the hero is in and
    // the tests need no real piranhas in the world.
    bool swimAreaHasPiranha(const ObjectRef&) const override { return piranhas; }
    // Set it before the hero enters the water: m_piranhaWatch is already expected right after
    // setSwimingPolyline.
    bool piranhas = true;
};

class HeroSwimTest : public HeroSwimFixture {
protected:
    // The stick for the swim models: both move data read it.
    void stick(Hero& h, f32 x, f32 y) {
        // The stick is written straight into the fields the swim code reads, without passing
        // through the controller's input. The three must agree, or parts of one update would work
        // from different sticks.
        h.m_moveData.update(Vec2d(x, y));
        h.m_analogMoveData.update(Vec2d(x, y));
        h.m_moveInput = Vec2d(x, y);
    }
    // Places the centre by hand and leaves the speed as it was. Where the swim fields must fit the
    // new place, the tests call swimingUpdatePolylines afterwards.
    void at(f32 x, f32 y) { m_moverActor->setPos(Vec3d(x, y, 0.f)); }
};

// The region list is filled in steps: a reference to nothing, then real water under another type,
// then the same water under the swim type. The first two must be passed over, and the third lets
// the hero in.
TEST_F(HeroSwimTest, ASwimRegionIsEnteredUnlessRisingWithTheCheck) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = hero(Vec2d(0.f, -2.f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    h.m_polylineRegions.push_back({ObjectRef(999u), Hero::swimRegionType()}); // gone
    h.m_polylineRegions.push_back({water->getRef(), StringID("Damp")});
    EXPECT_FALSE(h.trySwim(0)) << "no swim region that still exists";
    h.m_polylineRegions.push_back({water->getRef(), Hero::swimRegionType()});
    // Gravity points straight down, so an upward speed of 2 counts as rising. trySwim(1) refuses
    // because of it, while trySwim(0) ignores the speed.
    m_mover->setSpeed(Vec2d(0.f, 2.f));
    EXPECT_FALSE(h.trySwim(1)) << "rising, with the check";
    EXPECT_NE(h.getCurrentState(), &h.m_stateSwimIdle);
    EXPECT_TRUE(h.trySwim(0)) << "rising, without it";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateSwimIdle);
    EXPECT_EQ(h.m_stance, Hero::Stance_Swim);
    EXPECT_EQ(h.m_swimPolyline, water->getRef());
    // One entry after three tries: the two refused ones told the water nothing.
    ASSERT_EQ(swimLog(0).entries.size(), 1u);
    EXPECT_EQ(swimLog(0).entries[0].inWater, 1);
    EXPECT_FLOAT_EQ(swimLog(0).entries[0].radius, m_moverActor->getRadius());
    EXPECT_EQ(swimLog(0).entries[0].actor, m_moverActor->getRef());
    // Out of the water: the owner told, the stance back to standing.
    h.setSwimingPolyline(nullptr);
    ASSERT_EQ(swimLog(0).entries.size(), 2u);
    EXPECT_EQ(swimLog(0).entries[1].inWater, 0);
    EXPECT_FLOAT_EQ(swimLog(0).entries[1].radius, 0.f);
    EXPECT_EQ(h.m_stance, Hero::Stance_Stand);
    EXPECT_FALSE(h.m_swimPolyline.isValid());
    // All bits set stands for no surface edge, since 0 is a valid edge index.
    EXPECT_EQ(h.m_swimSurfaceEdge, 0xFFFFFFFFu);
}

// The idle state the players' events fall back to (an activation, the end
// of a page travel, a disabling) is the swim idle one in water.
TEST_F(HeroSwimTest, TheIdleStateToFallBackToIsTheSwimIdleOneInWater) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = hero(Vec2d(0.f, -2.f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    // Starting from a jump makes the change visible: neither of the two idle states is current
    // beforehand.
    h.changeState(&h.m_stateJump);
    h.m_polylineRegions.push_back({water->getRef(), Hero::swimRegionType()});
    h.setIdleState();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateSwimIdle);
    EXPECT_EQ(h.m_swimPolyline, water->getRef());
    h.setSwimingPolyline(nullptr);
    // The region has to go as well as the polyline. With it still listed, setIdleState would find
    // the water and start swimming again, as it did above.
    h.m_polylineRegions.clear();
    h.setIdleState();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_FALSE(h.m_swimPolyline.isValid());
}

// The multiplier is 5 up to the minimum speed and 50 from the maximum on, with a straight line
// between. For 4..10 a speed of 7 is half way: 5 + 0.5 * 45 = 27.5.
TEST_F(HeroSwimTest, TheWaterFrictionGrowsWithSpeed) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -2.f), water);
    // swimingUpdateAirFriction also runs the plunge brake, so it is switched off to leave the
    // friction on its own.
    h.m_swimPlungeBrake = false;
    struct Case {
        f32 min, max, speed, want;
    } cases[] = {
        {4.f, 10.f, 3.f, 5.f},
        {4.f, 10.f, 4.f, 5.f},
        {4.f, 10.f, 7.f, 27.5f},
        {4.f, 10.f, 10.f, 50.f},
        {4.f, 10.f, 12.f, 50.f},
        // No range: the whole multiplier at once past the minimum, never a
        // division by zero.
        {4.f, 4.f, 3.f, 5.f},
        {4.f, 4.f, 5.f, 50.f},
    };
    for (const Case& c : cases) {
        m_heroTpl.m_swimFrictionSpeedMin = c.min;
        m_heroTpl.m_swimFrictionSpeedMax = c.max;
        // The speed points down, so a fast fall must count by its magnitude and not by its sign.
        m_mover->setSpeed(Vec2d(0.f, -c.speed));
        h.swimingUpdateAirFriction();
        EXPECT_FLOAT_EQ(m_mover->getAirFrictionMultiplier(), c.want) << c.min << ".." << c.max << " at " << c.speed;
    }
}

TEST_F(HeroSwimTest, ThePlungeBrakeActsAgainstTheFallUntilTimeOrARise) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -2.f), water);
    struct Case {
        const char* name;
        bool diving;
        f32 time, speedY, wantForceY;
        bool wantBrake;
    } cases[] = {
        {"falling in", false, 0.5f, -4.f, 20.f, true},
        {"diving in", true, 0.5f, -4.f, 12.f, true},
        {"past its time", false, 1.2f, -4.f, 0.f, false},
        {"rising", false, 0.5f, 1.f, 0.f, false},
    };
    for (const Case& c : cases) {
        // Switched on again for every case, because the update clears it when the brake ends.
        h.m_swimPlungeBrake = true;
        h.m_swimPlungeDiving = c.diving;
        h.m_swimTime = c.time;
        m_mover->setSpeed(Vec2d(0.f, c.speedY));
        // Cleared first, so the force read below comes from this one update.
        m_mover->setForce(Vec2d(0.f, 0.f));
        h.swimingUpdateAirFriction();
        EXPECT_FLOAT_EQ(m_mover->getForce().y, c.wantForceY) << c.name;
        EXPECT_EQ(h.m_swimPlungeBrake, c.wantBrake) << c.name;
    }
}

// The rest height is y = -0.1. At 0.2 the spring gives 20 * -0.3 = -6, and the friction pulls down
// another 5: -11. At -0.1 the spring gives nothing and the upward friction remains: 5. At -0.5 it
// is 20 * 0.4 + 5 = 13.
TEST_F(HeroSwimTest, TheSurfaceSpringPullsTowardATenthBelowTheSurface) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -2.f), water);
    // At rest the damping term is zero, which leaves the stiffness and the friction to be checked.
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    // Stiffness 20, damping 5, the friction 5 added along gravity or against it.
    struct Case {
        f32 y, wantForceY;
    } cases[] = {{0.2f, -11.f}, {-0.1f, 5.f}, {-0.5f, 13.f}};
    for (const Case& c : cases) {
        at(0.f, c.y);
        h.swimingUpdatePolylines(water, SwimDt);
        // swimingUpdatePolylines has to run before the spring, as it picks the surface edge for
        // the current position. Edge 2 is the top side of the pool at y = 0.
        ASSERT_EQ(h.m_swimSurfaceEdge, 2u);
        h.swimApplySurfaceSpring(water->getEdgeAt(2));
        EXPECT_NEAR(h.m_swimSurfaceForce.x, 0.f, 1e-4f) << c.y;
        EXPECT_NEAR(h.m_swimSurfaceForce.y, c.wantForceY, 1e-3f) << c.y;
    }
}

// The limit lies between 0.4 and 0.6 above the surface. Below it the swimmer is moved back onto
// the surface and keeps swimming; beyond it the swim ends where he is, with his position
// untouched.
TEST_F(HeroSwimTest, SlightlyOutTheSwimmerIsPutBackFurtherOutItLeaves) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -2.f), water);
    at(0.f, 0.4f);
    // Finds that the centre is outside the area; UpdatePhysicSwim then acts on that, so the two
    // must be called in this order.
    h.swimingUpdatePolylines(water, SwimDt);
    ASSERT_FALSE(h.m_swimInside);
    h.UpdatePhysicSwim(SwimDt);
    EXPECT_NEAR(pos().y, 0.f, 1e-4f) << "back on the surface";
    EXPECT_EQ(h.m_stance, Hero::Stance_Swim);
    at(0.f, 0.6f);
    h.swimingUpdatePolylines(water, SwimDt);
    h.UpdatePhysicSwim(SwimDt);
    EXPECT_NEAR(pos().y, 0.6f, 1e-4f);
    EXPECT_EQ(h.m_stance, Hero::Stance_Stand);
    EXPECT_FALSE(h.m_swimPolyline.isValid());
    EXPECT_EQ(swimLog(0).entries.back().inWater, 0);
}

// Without the dive power-up the spring works at any depth and the stick moves him sideways, even
// with down held. With it the stick also works up and down, and the spring is limited to the
// surface and gives way when down is held. The boost pushes him ahead with no stick at all.
TEST_F(HeroSwimTest, TheSwimModelsByPowerUpPlaceAndStick) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    struct Case {
        const char* name;
        bool dive;
        f32 y;
        Vec2d stick;
        bool boost;
        int wantForceX, wantForceY; // signs
        bool wantSpring;
    } cases[] = {
        {"floating: down at the surface does not dive", false, -0.1f, Vec2d(0.f, -1.f), false, 0, 0, true},
        {"floating: right along the surface", false, -0.1f, Vec2d(1.f, 0.f), false, 1, 0, true},
        {"floating deep: along the side axis, pulled up", false, -3.f, Vec2d(-1.f, 0.f), false, -1, 0, true},
        {"diving: right along the surface", true, -0.1f, Vec2d(1.f, 0.f), false, 1, 0, true},
        {"diving: down leaves the surface", true, -0.1f, Vec2d(0.f, -1.f), false, 0, -1, false},
        {"diving: nothing held at the surface", true, -0.1f, Vec2d(0.f, 0.f), false, 0, 0, true},
        {"diving: the boost goes on ahead", true, -0.1f, Vec2d(0.f, 0.f), true, 1, 0, true},
        {"diving deep: up", true, -3.f, Vec2d(0.f, 1.f), false, 0, 1, false},
        {"diving deep: the boost", true, -3.f, Vec2d(0.f, 0.f), true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = swimmer(Vec2d(0.f, c.y), water);
        dive(c.dive);
        // Long past a dash hit and with the ramp full, so neither weakens the force whose sign is
        // checked.
        h.m_timeSinceDashHit = 10.f;
        h.m_moveRampTimer = 1.f;
        h.m_swimBoostTimer = c.boost ? 0.5f : 0.f;
        stick(h, c.stick.x, c.stick.y);
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        h.UpdatePhysicSwim(SwimDt);
        // This holds the swim force without the surface spring. The floating swimmer at a depth of
        // 3 shows it: the spring pulls him up, yet the expected y here is 0.
        const Vec2d f = h.m_frameAppliedForce;
        // Anything within 1e-4 counts as zero, so rounding does not pass for a direction.
        auto sign = [](f32 v) { return v > 1e-4f ? 1 : (v < -1e-4f ? -1 : 0); };
        EXPECT_EQ(sign(f.x), c.wantForceX);
        EXPECT_EQ(sign(f.y), c.wantForceY);
        EXPECT_EQ(h.m_swimSurfaceForce.x != 0.f || h.m_swimSurfaceForce.y != 0.f, c.wantSpring);
        clearAll();
    }
}

// A direction 0.95 along the wall's normal is head on: he is blocked and both his speed and his
// direction become zero. At 0.5 he slides: (0.5, 0.866) without its part into the wall is (0,
// 0.866), which is brought back to length 1 as (0, 1). At the surface the slide follows the
// surface instead.
TEST_F(HeroSwimTest, AWallHeadOnStopsTheSwimmerAtAnAngleItSlides) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    struct Case {
        const char* name;
        f32 y, dot;
        bool wantBlocked;
        Vec2d wantDir;
    } cases[] = {
        {"head on, deep", -3.f, 0.95f, true, Vec2d(0.f, 0.f)},
        {"head on, at the surface", -0.1f, 0.95f, true, Vec2d(0.f, 0.f)},
        {"at an angle, deep: along the wall", -3.f, 0.5f, false, Vec2d(0.f, 1.f)},
        {"at an angle, at the surface: along the surface", -0.1f, 0.5f, false, Vec2d(1.f, 0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = swimmer(Vec2d(0.f, c.y), water);
        PhysContactsContainer& contacts = StickToPolylineMoverAccess::contacts(*m_mover);
        contacts.clear();
        // The contact is put into the mover's list by hand, so no collision step has to run. Its
        // normal points from the hero towards the wall, so a positive dot means pushing into it.
        SCollidableContact wall;
        wall.m_normal = Vec2d(1.f, 0.f); // the wall to the right
        contacts.push_back(wall);
        m_mover->setSpeed(Vec2d(2.f, 1.f));
        // The y part completes a unit vector, for example 0.866 for a dot of 0.5.
        Vec2d d(c.dot, std::sqrt(1.f - c.dot * c.dot));
        Vec2d m = d;
        h.setPathBlocked(0);
        // Both vectors are passed by reference and changed in place, hence the separate copy in m.
        h.swimProcessPush(d, m);
        EXPECT_EQ((h.m_moveFlags & Hero::MoveFlag_PathBlocked) != 0, c.wantBlocked);
        EXPECT_NEAR(d.x, c.wantDir.x, 1e-5f);
        EXPECT_NEAR(d.y, c.wantDir.y, 1e-5f);
        if (c.wantBlocked) {
            EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
            EXPECT_EQ(m, Vec2d(0.f, 0.f));
        }
        clearAll();
    }
}

// At full ramp the force is 30 for a wanted speed of 3, and it fades with the speed already
// reached: at 1.5 it is 30 * (1 - 1.5 / 3) = 15, and at 4 it is 0. Moving the other way does not
// raise it above 30. Half the ramp halves it, and sprinting doubles it to 60.
TEST_F(HeroSwimTest, TheSwimForceRampsCapsAndFadesPerAxis) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -3.f), water);
    h.m_timeSinceDashHit = 10.f;
    struct Case {
        const char* name;
        Vec2d dir;
        f32 ramp;
        bool sprint;
        Vec2d speed, want;
    } cases[] = {
        {"half way up the ramp", Vec2d(1.f, 0.f), 0.25f, false, Vec2d(0.f, 0.f), Vec2d(15.f, 0.f)},
        {"the sprint's top speed", Vec2d(1.f, 0.f), 1.f, true, Vec2d(0.f, 0.f), Vec2d(60.f, 0.f)},
        {"half the wanted speed reached", Vec2d(1.f, 0.f), 1.f, false, Vec2d(1.5f, 0.f), Vec2d(15.f, 0.f)},
        {"the wanted speed passed", Vec2d(1.f, 0.f), 1.f, false, Vec2d(4.f, 0.f), Vec2d(0.f, 0.f)},
        {"moving the other way", Vec2d(1.f, 0.f), 1.f, false, Vec2d(-1.f, 0.f), Vec2d(30.f, 0.f)},
        {"straight up from rest: no wanted side speed", Vec2d(0.f, 1.f), 1.f, false, Vec2d(0.f, 0.f), Vec2d(0.f, 30.f)},
        {"idle: nothing wanted", Vec2d(0.f, 0.f), 1.f, false, Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
    };
    for (const Case& c : cases) {
        h.m_moveRampTimer = c.ramp;
        h.setMoveFlag(Hero::MoveFlag_Sprinting, c.sprint ? 1 : 0);
        m_mover->setSpeed(c.speed);
        Vec2d d = c.dir;
        h.swimSetSwimForce(SwimDt, d, (c.dir.x == 0.f && c.dir.y == 0.f) ? 0.f : 1.f, 0);
        // On an axis with no wanted speed, the ratio of the actual speed to it would be 0 / 0. The
        // straight up and idle cases would show that here as a force that is not finite.
        EXPECT_TRUE(std::isfinite(h.m_frameAppliedForce.x) && std::isfinite(h.m_frameAppliedForce.y)) << c.name;
        EXPECT_NEAR(h.m_frameAppliedForce.x, c.want.x, 1e-3f) << c.name;
        EXPECT_NEAR(h.m_frameAppliedForce.y, c.want.y, 1e-3f) << c.name;
    }
}

// From a speed straight up to a stick to the right is 90 degrees, so one call turns the direction
// 9 degrees, or 0.15708, away from the speed: about (0.156, 0.988). A reversal is 180 degrees,
// past the limit, and starts the u-turn instead of smoothing.
TEST_F(HeroSwimTest, AReversalPast135DegreesStartsASwimUTurnALesserTurnIsSmoothed) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -3.f), water);
    h.m_moveRampTimer = 1.f;
    h.setMoveFlag(Hero::MoveFlag_Sprinting, 1);
    h.m_hitBufferTimer = 0.2f; // after the dash's time
    // A quarter turn: turned a tenth of the way from the speed.
    m_mover->setSpeed(Vec2d(0.f, 3.f));
    Vec2d d(1.f, 0.f);
    h.swimSetSwimForce(SwimDt, d, 1.f, 0);
    EXPECT_EQ(h.m_uTurning, 0u);
    EXPECT_NEAR(d.x, std::sin(0.15708f), 1e-4f);
    EXPECT_NEAR(d.y, std::cos(0.15708f), 1e-4f);
    // Straight back: the u-turn of the swim.
    m_mover->setSpeed(Vec2d(-3.f, 0.f));
    d = Vec2d(1.f, 0.f);
    // Set beforehand so that the u-turn clearing it can be seen.
    h.m_swimSideFlipped = true;
    h.swimSetSwimForce(SwimDt, d, 1.f, 0);
    EXPECT_EQ(h.m_uTurning, 3u);
    EXPECT_FALSE(h.m_swimSideFlipped);
    EXPECT_EQ(d, Vec2d(1.f, 0.f)) << "the wanted direction is kept";
}

// A bend of 0.5 is a straight body. A turn of 0.5 still to go adds 0.5 / 1.57, about 0.32, giving
// 0.82 when facing right and the mirrored 0.18 when facing left.
TEST_F(HeroSwimTest, TheBodyTurnsAndBendsByFacingUTurnAndFlip) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -3.f), water);
    struct Case {
        const char* name;
        bool flipped, uTurn, moving;
        f32 target;
        int flip;
        f32 wantCurveTarget;
        int wantTurn; // sign of the angle's change
    } cases[] = {
        {"facing right, turning up", false, false, true, 0.5f, 0, 0.5f + 0.5f / 1.57f, 1},
        {"facing left: the bend mirrored", true, false, true, 3.14159265f + 0.5f, 0, 0.5f - 0.5f / 1.57f, 1},
        {"no input: no bend", false, false, false, 0.5f, 0, 0.5f, 1},
        {"a u-turn running: no bend", false, true, true, 3.14159265f + 0.5f, 0, 0.5f, 1},
    };
    // The targets of pi + 0.5 are also a turn of just 0.5, because a body that faces left or is in
    // a u-turn is measured from the opposite direction. That keeps them under the 135 degrees that
    // would start a new u-turn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_moverActor->setFlipped(c.flipped ? 1 : 0);
        m_moverActor->setAngle(0.f);
        h.m_uTurning = c.uTurn ? 3u : 0u;
        h.m_uTurnDone = 0;
        h.m_moveInput = c.moving ? Vec2d(1.f, 0.f) : Vec2d(0.f, 0.f);
        // One hero serves all the cases, so the turn and bend speeds left by the previous case are
        // cleared.
        h.m_swimRotationSpeed = 0.f;
        h.m_swimCurve = h.m_swimCurveTarget = 0.5f;
        h.m_swimCurveSpeed = 0.f;
        h.setSwimTargetRotation(c.target);
        h.UpdatePhysicSwimRotation(SwimDt, c.flip);
        EXPECT_NEAR(h.m_swimCurveTarget, c.wantCurveTarget, 1e-4f);
        EXPECT_GT(m_moverActor->getAngle() * f32(c.wantTurn), 0.f);
        EXPECT_EQ(h.m_uTurning, c.uTurn ? 3u : 0u) << "no new u-turn below 135 degrees";
    }
    // Flipped over at once.
    m_moverActor->setFlipped(0);
    // The last case left a u-turn running, which would affect the flip.
    h.m_uTurning = 0;
    h.setSwimTargetRotation(0.3f);
    // With the flip asked for, the angle jumps to the target in a single step instead of turning
    // towards it.
    h.UpdatePhysicSwimRotation(SwimDt, 1);
    EXPECT_EQ(m_moverActor->isFlipped(), 1);
    EXPECT_FLOAT_EQ(m_moverActor->getAngle(), 0.3f);
    EXPECT_TRUE(h.m_swimSideFlipped);
    // Far behind: a swim u-turn, the bend straightened.
    m_moverActor->setFlipped(0);
    m_moverActor->setAngle(0.f);
    h.m_swimCurve = 0.9f;
    h.m_moveInput = Vec2d(1.f, 0.f);
    // 3 radians are about 172 degrees from the current angle of 0, so this is past the limit.
    h.setSwimTargetRotation(3.f);
    h.UpdatePhysicSwimRotation(SwimDt, 0);
    EXPECT_EQ(h.m_uTurning, 3u);
    // The bend goes from 0.9 to nearly straight within this one step, rather than easing there
    // over several frames.
    EXPECT_NEAR(h.m_swimCurve, 0.5f, 0.05f);
}

// On his back facing right at 3.1 is the same pose as facing left at 3.1 - pi, about -0.04.
// Flipping him and moving the angle by half a turn therefore rights him without visibly rotating
// the body.
TEST_F(HeroSwimTest, AnIdleSwimmerOnItsBackRightsItselfAfterTheFlipDelay) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -3.f), water);
    dive(true);
    h.m_timeSinceDashHit = 10.f;
    stick(h, 0.f, 0.f);
    m_moverActor->setFlipped(0);
    m_moverActor->setAngle(3.1f); // on its back, facing right
    f32 flippedAt = -1.f;
    // 40 frames are about 0.67 seconds, which leaves time after the latest allowed flip, at 0.4,
    // for the angle to settle.
    for (int i = 1; i <= 40; ++i) {
        h.UpdatePhysicSwim(SwimDt);
        if (flippedAt < 0.f && m_moverActor->isFlipped())
            flippedAt = f32(i) * SwimDt;
        // flippedAt stays at -1 until the flip, so the angle is checked in the frames before it.
        // Slowly rotating upright during the delay would fail here.
        if (flippedAt < 0.f) {
            EXPECT_GT(std::fabs(m_moverActor->getAngle()), 2.5f) << "still on its back at frame " << i;
        }
    }
    EXPECT_GE(flippedAt, 0.35f);
    EXPECT_LE(flippedAt, 0.4f);
    EXPECT_LT(std::fabs(m_moverActor->getAngle()), 0.05f) << "righted, facing the other way";
}

TEST_F(HeroSwimTest, TheDolphinJumpLeavesUpwardKeepingTheSideSpeed) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    Hero& h = swimmer(Vec2d(0.f, -0.1f), water);
    m_mover->setSpeed(Vec2d(2.f, 1.f));
    // The jump buffer and the u-turn are given values so that the jump clearing them shows.
    h.m_jumpBufferTimer = 0.2f;
    h.m_uTurning = 3;
    m_moverActor->setAngle(3.f); // on its back
    h.setupSwimDolphinJump();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_EQ(h.m_uTurning, 0u);
    // Righting takes half a turn off the angle: 3 - pi is about -0.14, inside the limit.
    EXPECT_LT(std::fabs(m_moverActor->getAngle()), 0.2f) << "righted";
    EXPECT_FLOAT_EQ(m_mover->getSpeed().x, 2.f);
    // The upward speed is replaced by the template's, not added to the 1 he had, while the side
    // speed of 2 stays.
    EXPECT_FLOAT_EQ(m_mover->getSpeed().y, m_heroTpl.m_dolphinJumpSpeed);
    EXPECT_EQ(h.m_gravityMode, 5u);
    EXPECT_EQ(h.m_jumpBufferTimer, 0.f);
    EXPECT_FLOAT_EQ(h.m_wallJumpLockTimer, m_heroTpl.m_dolphinJumpWallLockTime);
    EXPECT_FLOAT_EQ(h.m_wallSlideLockTimer, m_heroTpl.m_dolphinJumpWallLockTime);
    EXPECT_EQ(h.m_stance, Hero::Stance_Stand);
    EXPECT_EQ(swimLog(0).entries.back().inWater, 0) << "the water's owner told";
}

// The first case meets every condition and each later one breaks a single condition, so a failure
// names the check at fault. A speed of 5 is enough and 3 is not. The point by the wall is 0.1 from
// the side, as near as the others are to the surface, but the edge there is no surface.
TEST_F(HeroSwimTest, TheSprintJumpNeedsAllSixConditions) {
    struct Case {
        const char* name;
        bool sprint;
        Vec2d stick;
        Vec2d at;
        f32 speedY;
        bool stacked;
        bool want;
    } cases[] = {
        {"all hold", true, Vec2d(0.f, 1.f), Vec2d(0.f, -0.1f), 5.f, false, true},
        {"not sprinting", false, Vec2d(0.f, 1.f), Vec2d(0.f, -0.1f), 5.f, false, false},
        {"the stick not up", true, Vec2d(1.f, 0.f), Vec2d(0.f, -0.1f), 5.f, false, false},
        {"too deep", true, Vec2d(0.f, 1.f), Vec2d(0.f, -1.f), 5.f, false, false},
        {"by a wall, not a surface", true, Vec2d(0.f, 1.f), Vec2d(4.9f, -2.f), 5.f, false, false},
        {"too slow", true, Vec2d(0.f, 1.f), Vec2d(0.f, -0.1f), 3.f, false, false},
        {"another water above", true, Vec2d(0.f, 1.f), Vec2d(0.f, -0.1f), 5.f, true, false},
    };
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second pool sits directly on the first, sharing the line y = 0, so a jump through
        // the surface would end in water again.
        if (c.stacked) // the last case
            pool(-5.f, 5.f, 0.f, 5.f);
        Hero& h = swimmer(c.at, water);
        h.setMoveFlag(Hero::MoveFlag_Sprinting, c.sprint ? 1 : 0);
        h.m_moveData.update(c.stick);
        m_mover->setSpeed(Vec2d(0.f, c.speedY));
        EXPECT_EQ(h.trySwimSprintJump(), c.want);
        clearAll();
    }
}

// Three things are needed to end the swim: being outside the area, a contact, and that contact
// being ground. The floor starts at x = 4, inside the pool's width, and runs on past its edge at
// 5.
TEST_F(HeroSwimTest, OutOfTheAreaOnGroundBelowTheSwimmingEnds) {
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    PolyLine* floor = line({Vec2d(4.f, 0.f), Vec2d(10.f, 0.f)});
    PolyLine* wall = line({Vec2d(7.f, 0.f), Vec2d(7.f, 5.f)});
    Hero& h = swimmer(Vec2d(0.f, -1.f), water);
    const f32 r = m_mover->getRadius();
    PhysContactsContainer& contacts = StickToPolylineMoverAccess::contacts(*m_mover);
    // Replaces the contacts with a single one on edge 0 of the given line. No physics step runs
    // here, so each position set below has to match the contact by hand.
    auto touching = [&](PolyLine* p) {
        contacts.clear();
        SCollidableContact c;
        c.m_owner = p->getRef();
        c.m_collidable = p->getRef();
        c.m_edgeIndex = 0;
        contacts.push_back(c);
    };
    touching(floor);
    // Set by hand because swimingUpdatePolylines is not called. With the floor touched but the
    // hero still inside, he must go on swimming.
    h.m_swimInside = true;
    EXPECT_FALSE(h.shouldExitSwiming()) << "still in the water";
    h.m_swimInside = false;
    at(6.f, r);
    EXPECT_TRUE(h.shouldExitSwiming()) << "the floor below";
    touching(wall);
    // The centre is a radius to the left of the wall at x = 7, so he touches its side.
    at(7.f - r, 2.f);
    EXPECT_FALSE(h.shouldExitSwiming()) << "a wall is no ground";
}

// A crossing is judged on leaving the water. The time must be above 0.2, so exactly 0.2 is too
// quick, and a bite timer still running spoils it.
TEST_F(HeroSwimTest, APiranhaCrossingCountsWhenLongerThanAFifthAndNotBitten) {
    struct Case {
        const char* name;
        bool piranhas;
        f32 time, bite;
        u32 wantPending;
    } cases[] = {
        {"crossed", true, 0.3f, 0.f, 1u},
        {"too quick", true, 0.2f, 0.f, 0u},
        {"bitten in the last seconds", true, 0.3f, 1.f, 0u},
        {"no piranhas", false, 0.3f, 0.f, 0u},
    };
    PolyLine* water = pool(-5.f, 5.f, -5.f, 0.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PiranhaHero& h = heroOf<PiranhaHero>(Vec2d(0.f, -2.f));
        // Sent before he enters the water, so he is already the main player when the watch is
        // decided.
        EventPlayerIndexChange index(0); // the main player
        h.processPlayerIndexChange(&index);
        h.piranhas = c.piranhas;
        h.setSwimingPolyline(water);
        EXPECT_EQ(h.m_piranhaWatch, c.piranhas ? 1u : 0u);
        // Written between entering and leaving, in place of really swimming for that long.
        h.m_piranhaTime = c.time;
        h.m_piranhaBiteTimer = c.bite;
        h.setSwimingPolyline(nullptr);
        EXPECT_EQ(h.m_piranhaPending, c.wantPending);
        // The watch ends on leaving whether or not the crossing counted, so the next swim starts
        // afresh.
        EXPECT_EQ(h.m_piranhaWatch, 0u);
        clearAll();
    }
}

} // namespace
