// The hero's ground locomotion on the real mover: the efficiency and the
// top speed, the move ramp, ground u-turns, the achieved speed factor, the
// sprint kept through a landing, the coast after a sprint, the step hop and
// running along walls.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class HeroWalkTest : public HeroGroundFixture {
protected:
    Hero& onFlat() {
        m_ground = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        Hero& h = hero(Vec2d(0.f, 0.5f), m_ground);
        frame();
        return h;
    }
    SCollidableContact contact(const Vec2d& point, const Vec2d& normal, u32 edge) const {
        SCollidableContact c;
        c.m_owner = m_ground->getRef();
        c.m_contactPoint = point;
        c.m_normal = normal;
        c.m_edgeIndex = edge;
        return c;
    }
    PolyLine* m_ground = nullptr;
};

TEST_F(HeroWalkTest, EfficiencyAndTopSpeedWithAndWithoutSprint) {
    Hero& h = onFlat();
    // The top speed grows with the sprint build-up to three times the walk's.
    const struct {
        f32 sprintTime;
        f32 top;
    } tops[] = {{0.f, 5.43f}, {0.6f, 10.86f}, {1.2f, 16.29f}};
    for (const auto& t : tops) {
        h.m_sprintTime = t.sprintTime;
        EXPECT_NEAR(h.getCurrentTopSpeed(), t.top, 1e-4f) << t.sprintTime;
    }
    h.m_sprintTime = 0.f;

    // Standing still on flat ground the walk has its full friction term.
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    h.calculateEfficiency();
    const f32 flat = h.m_walkEfficiency;
    EXPECT_GT(flat, 0.f);
    // On a 60 degree slope the walk loses half of it, a sprint none.
    m_moverActor->setAngle(1.0471976f);
    h.calculateEfficiency();
    EXPECT_NEAR(h.m_walkEfficiency, flat * 0.5f, 1e-4f);
    h.m_moveFlags |= Hero::MoveFlag_Sprinting;
    h.calculateEfficiency();
    EXPECT_NEAR(h.m_walkEfficiency, flat, 1e-4f);
    h.m_moveFlags &= ~Hero::MoveFlag_Sprinting;
    m_moverActor->setAngle(0.f);
    // At and above the top speed the walk force is zero.
    m_mover->setSpeed(Vec2d(5.43f, 0.f));
    h.calculateEfficiency();
    EXPECT_EQ(h.m_walkEfficiency, 0.f);
    m_mover->setSpeed(Vec2d(9.f, 0.f));
    h.calculateEfficiency();
    EXPECT_EQ(h.m_walkEfficiency, 0.f);
    // No top speed: no efficiency and a resting speed factor, never NaN.
    m_heroTpl.m_walkMaxSpeed = 0.f;
    h.calculateEfficiency();
    EXPECT_EQ(h.m_walkEfficiency, 0.f);
    h.m_achievedSpeedDelay = 0.f;
    h.m_moveInput = Vec2d(1.f, 0.f);
    h.calculateAchievedSpeedFactor(Vec2d(500.f, 0.f), 1.f / 60.f);
    EXPECT_EQ(h.m_achievedSpeedTarget, m_heroTpl.m_achievedSpeedFactorRest);
}

TEST_F(HeroWalkTest, TheMoveRampGrowsWhileTryingToMove) {
    Hero& h = onFlat();
    h.m_moveData.m_appliedVector = Vec2d(1.f, 0.f);
    h.m_moveRampTimer = 0.f;
    h.UpdateMoveTargetMultiplier(0.25f);
    EXPECT_FLOAT_EQ(h.m_moveTargetMultiplier, 0.5f);
    h.UpdateMoveTargetMultiplier(1.f);
    EXPECT_FLOAT_EQ(h.m_moveTargetMultiplier, 1.f) << "capped at the ramp time";
    // A first-phase turn and letting go each clear it.
    h.m_uTurning = 1;
    h.UpdateMoveTargetMultiplier(0.1f);
    EXPECT_FLOAT_EQ(h.m_moveTargetMultiplier, 0.f);
    h.m_uTurning = 0;
    h.UpdateMoveTargetMultiplier(0.25f);
    h.m_moveData.m_appliedVector = Vec2d(0.f, 0.f);
    h.UpdateMoveTargetMultiplier(0.1f);
    EXPECT_FLOAT_EQ(h.m_moveTargetMultiplier, 0.f);
    // A zero ramp time is the full multiplier at once.
    m_heroTpl.m_moveRampTime = 0.f;
    h.UpdateMoveTargetMultiplier(0.1f);
    EXPECT_FLOAT_EQ(h.m_moveTargetMultiplier, 1.f);
}

TEST_F(HeroWalkTest, GroundUTurnsStartComeBackAndTurnAgain) {
    Hero& h = onFlat();
    // Start: facing right, the stick goes left.
    frame(-1.f, 0.f);
    EXPECT_EQ(h.m_uTurning, 1u);
    EXPECT_FALSE(m_moverActor->isFlipped()) << "the body has not turned yet";
    // Back before the flip: the turn completes, and a new one turns back.
    frame(1.f, 0.f);
    EXPECT_EQ(h.m_uTurning, 1u);
    EXPECT_TRUE(m_moverActor->isFlipped());
    // Again after the flip (the animation turned the body right): the stick
    // goes left, a fresh turn starts and the facing stays.
    m_moverActor->setFlipped(0);
    h.m_uTurnDone = 1;
    frame(-1.f, 0.f);
    EXPECT_EQ(h.m_uTurning, 1u);
    EXPECT_EQ(h.m_uTurnDone, 0u) << "a fresh turn";
    EXPECT_FALSE(m_moverActor->isFlipped());

    // A turn asked while sprinting restarts the ramp.
    h.resetUTurn();
    h.m_uTurnDone = 1;
    h.resetUTurn();
    h.m_moveFlags |= Hero::MoveFlag_Sprinting;
    h.m_moveTargetMultiplier = 1.f;
    const bool facedRight = !m_moverActor->isFlipped();
    h.m_moveData.m_steadyDirection = 0;
    h.m_moveData.m_moveDir = facedRight ? Hero::MoveDir_Left : Hero::MoveDir_Right;
    h.m_moveData.m_appliedVector = Vec2d(facedRight ? -1.f : 1.f, 0.f);
    h.UpdatePhysicWalk(1.f / 60.f);
    EXPECT_EQ(h.m_uTurning, 1u);
    EXPECT_EQ(h.m_frameAppliedForce, Vec2d(0.f, 0.f)) << "the multiplier went to 0 first";
}

TEST_F(HeroWalkTest, TheAchievedSpeedFactorIsADampedSpring) {
    Hero& h = onFlat();
    h.m_moveTargetMultiplier = 1.f;
    h.m_moveInput = Vec2d(1.f, 0.f);
    h.m_achievedSpeedDelay = 0.f;
    struct Case {
        const char* name;
        Vec2d speed;
        Vec2d force;
        f32 target;
    };
    const Case cases[] = {
        {"standing, pushed: the full difference", Vec2d(0.f, 0.f), Vec2d(500.f, 0.f), 0.f},
        {"half the top speed", Vec2d(2.715f, 0.f), Vec2d(500.f, 0.f), 0.5f},
        {"at the top speed", Vec2d(5.43f, 0.f), Vec2d(500.f, 0.f), 1.f},
        {"beyond it", Vec2d(8.145f, 0.f), Vec2d(500.f, 0.f), 1.5f},
        {"against the push", Vec2d(-2.715f, 0.f), Vec2d(500.f, 0.f), 0.f},
        {"no push: the facing decides", Vec2d(8.145f, 0.f), Vec2d(0.f, 0.f), 1.5f},
    };
    for (const Case& k : cases) {
        m_mover->setSpeed(k.speed);
        h.calculateAchievedSpeedFactor(k.force, 0.f);
        EXPECT_NEAR(h.m_achievedSpeedTarget, k.target, 1e-4f) << k.name;
    }
    // The delay holds the target while it counts down.
    h.m_achievedSpeedDelay = 0.1f;
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    h.calculateAchievedSpeedFactor(Vec2d(500.f, 0.f), 0.05f);
    EXPECT_NEAR(h.m_achievedSpeedTarget, 1.5f, 1e-4f);
    EXPECT_NEAR(h.m_achievedSpeedDelay, 0.05f, 1e-6f);
    // The spring: velocity first, then the value with the new velocity.
    h.m_achievedSpeedFactor = 0.f;
    h.m_achievedSpeedTarget = 1.f;
    h.m_achievedSpeedVelocity = 0.f;
    h.updateAchievedSpeedFactor(0.1f);
    EXPECT_NEAR(h.m_achievedSpeedVelocity, 1.f, 1e-5f);
    EXPECT_NEAR(h.m_achievedSpeedFactor, 0.1f, 1e-5f);
    h.updateAchievedSpeedFactor(0.1f);
    EXPECT_NEAR(h.m_achievedSpeedVelocity, 1.f + (0.9f * 10.f - 4.f) * 0.1f, 1e-5f);
    // A turn rests it.
    h.m_uTurning = 1;
    h.calculateAchievedSpeedFactor(Vec2d(500.f, 0.f), 0.1f);
    EXPECT_FLOAT_EQ(h.m_achievedSpeedFactor, 0.75f);
    EXPECT_FLOAT_EQ(h.m_achievedSpeedDelay, 0.5f);
}

TEST_F(HeroWalkTest, ALandingWithTheSprintHeldKeepsTheSprint) {
    Hero& h = onFlat();
    const f32 dt = 1.f / 60.f;
    h.m_wasOnEdge = 0;
    h.m_inputSprintHeld = 1;
    m_mover->setSpeed(Vec2d(8.145f, -3.f));
    h.UpdateMoveTargetMultiplier(dt);
    EXPECT_NEAR(h.m_sprintTime, 0.6f + dt, 1e-4f) << "half the sprint's top speed: half its build-up";
    // Without the sprint input a landing lets the build-up fall.
    h.m_inputSprintHeld = 0;
    h.UpdateMoveTargetMultiplier(dt);
    EXPECT_NEAR(h.m_sprintTime, 0.6f, 1e-4f);
}

TEST_F(HeroWalkTest, LettingGoOfASprintCoasts) {
    Hero& h = onFlat();
    m_holdSprint = true;
    frames(120, 1.f, 0.f);
    ASSERT_TRUE(h.m_moveFlags & Hero::MoveFlag_Sprinting);
    ASSERT_GT(m_mover->getSpeed().x, 5.43f) << "faster than a walk";
    const f32 primed = h.m_sprintReleaseForce;
    EXPECT_NEAR(primed, std::fmin(h.m_frameAppliedForce.norm(), 100.f), 1e-4f) << "primed from the walk's force";
    // Let go: the next frame starts the coast; each later one pushes 0.8
    // times the last along the ground until it is 10 or less.
    frame(0.f, 0.f);
    EXPECT_EQ(h.m_sprintReleaseActive, 1u);
    f32 expected = primed;
    int coasting = 0;
    while (h.m_sprintReleaseActive && coasting < 30) {
        frame(0.f, 0.f);
        expected *= 0.8f;
        ++coasting;
        if (h.m_sprintReleaseActive) {
            EXPECT_NEAR(h.m_frameAppliedForce.x, expected, 1e-3f) << coasting;
        }
    }
    EXPECT_EQ(coasting, int(std::ceil(std::log(10.f / primed) / std::log(0.8f))));
    EXPECT_EQ(h.m_sprintTime, 0.f);

    // From the cap of 100 the coast lasts eleven frames.
    h.m_sprintReleaseActive = 1;
    h.m_sprintReleaseForce = 100.f;
    h.m_sprintReleaseSign = -1.f;
    m_mover->setSpeed(Vec2d(-8.f, 0.f));
    int frames = 0;
    while (h.m_sprintReleaseActive && frames < 30) {
        h.updateSprintRelease(1.f / 60.f);
        ++frames;
        EXPECT_LE(h.m_frameAppliedForce.x, 0.f) << "along its sign";
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(h.m_frameAppliedForce, Vec2d(0.f, 0.f)) << "the last frame pushes nothing";
}

TEST_F(HeroWalkTest, TheStepHop) {
    Hero& h = onFlat();
    PhysContactsContainer& contacts = StickToPolylineMoverAccess::contacts(*m_mover);
    const f32 r = m_mover->getRadius();
    const Vec2d at = m_moverActor->get2DPos();
    const Vec2d slope(-0.8f, 0.45f); // |n . g| = 0.45
    struct Case {
        const char* name;
        int count;
        Vec2d normal;
        f32 height; // of the contact point above the feet
        bool hops;
    };
    const Case cases[] = {
        {"two contacts never hop", 2, slope, 0.05f, false},
        {"a step in the band", 3, slope, 0.05f, true},
        {"a wall is outside the band", 3, Vec2d(-1.f, 0.f), 0.05f, false},
        {"a shallow ramp too", 3, Vec2d(-0.6f, 0.8f), 0.05f, false},
        {"the band's low end", 3, Vec2d(-0.9539f, 0.3f), 0.05f, true},
        {"the band's high end", 3, Vec2d(-0.8f, 0.6f), 0.05f, true},
        {"too high a step", 3, slope, 0.2f, false},
    };
    for (const Case& k : cases) {
        contacts.clear();
        for (int i = 0; i < k.count - 1; ++i)
            contacts.push_back(contact(at + Vec2d(0.f, -r), Vec2d(0.f, -1.f), 0)); // the stuck edge
        contacts.push_back(contact(at + Vec2d(0.3f, k.height - r), k.normal, 1));
        m_mover->resetForces();
        EXPECT_EQ(h.tryStepMiniJump(), k.hops) << k.name;
        EXPECT_FLOAT_EQ(m_mover->getForce().y, k.hops ? m_heroTpl.m_stepMiniJumpForce : 0.f) << k.name;
    }
}

TEST_F(HeroWalkTest, OnAWallTheHeroRunsAlongWithoutTheStick) {
    PolyLine* wall = line({Vec2d(1.f, -10.f), Vec2d(1.f, 10.f)});
    Hero& h = hero(Vec2d(0.6f, 0.f), wall);
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    h.m_moveTargetMultiplier = 1.f;
    h.m_walkEfficiency = 1.f;
    m_mover->setSpeed(Vec2d(0.f, 2.f));
    m_mover->resetForces();
    h.UpdatePhysicWalk(1.f / 60.f);
    const Vec2d ground = m_mover->calculateGroundDir();
    EXPECT_EQ(m_mover->getEdgeOrientationType(ground), 1u);
    EXPECT_FLOAT_EQ(h.m_moveInput.x, 1.f);
    EXPECT_GT(h.m_frameAppliedForce.dot(m_mover->getSpeed()), 0.f) << "pushed the way it moves";
    EXPECT_EQ(m_mover->getForce(), h.m_frameAppliedForce);

    // On the floor, a stick at a wall gives a ground force only.
    PolyLine* floor = line({Vec2d(-10.f, 20.f), Vec2d(10.f, 20.f)});
    m_mover->forceStickOnEdge(floor, &floor->getEdgeAt(0), 0);
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    m_mover->resetForces();
    h.m_moveData.m_moveDir = Hero::MoveDir_Right;
    h.m_moveData.m_appliedVector = Vec2d(1.f, 0.f);
    h.m_moveData.m_steadyDirection = 1;
    h.UpdatePhysicWalk(1.f / 60.f);
    EXPECT_EQ(h.m_frameAppliedForce.y, 0.f);
    EXPECT_GT(h.m_frameAppliedForce.x, 0.f);
}

} // namespace
