// The swim state on the real mover: the boost while jump is held, no jump
// out in the first second, the sprint dolphin jump only with the dive
// power-up, the updraft only at the surface and not sinking, the water gone,
// climbing out onto ground, the turn's end marker.
#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "tests/game/player/HeroSwimTestSupport.h"

namespace {

using namespace herotest;

// One frame at 60 per second, passed to the swim state's calls so that they share a time step.
constexpr f32 SwimStateDt = 1.f / 60.f;

// Gives each test a pool whose surface lies at y 0, so a swimmer at -0.1 is at the surface and one
// at -2 or -3 is under water. The tests set timers, flags and forces directly and ask the swim
// state for its decision, without playing the time in between.
class SwimIdleTest : public HeroSwimFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, because the pool is built with the fixture's own helper.
        HeroSwimFixture::SetUp();
        m_water = pool(-5.f, 5.f, -5.f, 0.f);
    }
    PolyLine* m_water = nullptr;
};

TEST_F(SwimIdleTest, HeldJumpBoostsAndAJumpOutWaitsASecondInWater) {
    Hero& h = swimmer(Vec2d(0.f, -0.1f), m_water);
    // An assertion that stops the test, since the checks below mean nothing if the hero did not
    // start out swimming.
    ASSERT_EQ(h.m_stance, Hero::Stance_Swim);
    h.m_inputJumpHeld = 1;
    // One update with jump held refills the boost timer to the template's full time, and also ends
    // the first frame.
    h.m_stateSwimIdle.update(SwimStateDt);
    EXPECT_FLOAT_EQ(h.m_swimBoostTimer, m_heroTpl.m_swimBoostTime);
    EXPECT_FALSE(h.m_stateSwimIdle.m_firstFrame);
    // At the open surface with a jump asked for.
    h.m_jumpBufferTimer = 0.2f;
    // The time in water is written directly instead of being waited for. The limit is inclusive:
    // 0.99 still refuses and 1 lets him out. The open surface is checked as well, to show that the
    // refusal comes from the time and not from the place. The jump is buffered once before the
    // loop, so a refused check must leave it there for the accepted one.
    for (f32 t : {0.f, 0.6f, 0.99f}) {
        h.m_swimTime = t;
        EXPECT_FALSE(h.m_stateSwimIdle.checkStateChange(SwimStateDt)) << t;
        EXPECT_TRUE(h.m_swimSurfaceOpen);
    }
    h.m_swimTime = 1.f;
    EXPECT_TRUE(h.m_stateSwimIdle.checkStateChange(SwimStateDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    // Leaving by a jump goes to the falling state with an upward speed already set, not through
    // the jump state.
    EXPECT_FLOAT_EQ(m_mover->getSpeed().y, m_heroTpl.m_dolphinJumpSpeed);
}

TEST_F(SwimIdleTest, TheSprintDolphinJumpNeedsTheDivePowerUp) {
    for (bool powerUp : {false, true}) {
        SCOPED_TRACE(powerUp ? "with the dive power-up" : "without it");
        Hero& h = swimmer(Vec2d(0.f, -0.1f), m_water);
        dive(powerUp);
        // Sprinting, the stick held up and a rising speed of 5 are the same in both passes, so the
        // power-up alone decides the result. The test buffers no jump.
        h.setMoveFlag(Hero::MoveFlag_Sprinting, 1);
        h.m_moveData.update(Vec2d(0.f, 1.f));
        m_mover->setSpeed(Vec2d(0.f, 5.f));
        EXPECT_EQ(h.m_stateSwimIdle.checkStateChange(SwimStateDt), powerUp);
        EXPECT_EQ(h.getCurrentState() == &h.m_stateFalling, powerUp);
        clearAll();
    }
}

TEST_F(SwimIdleTest, AnUpdraftLiftsTheHeroOutOnlyAtTheSurfaceAndNotSinking) {
    // The first row is the one that works: near the surface, not moving, wind upward. Each other
    // row changes a single value of it, so a failure names the condition that broke.
    struct Case {
        const char* name;
        f32 y, speedY;
        Vec2d wind;
        bool want;
    } cases[] = {
        {"at the surface", -0.1f, 0.f, Vec2d(0.f, 50.f), true}, {"deep", -3.f, 0.f, Vec2d(0.f, 50.f), false},
        {"sinking", -0.1f, -1.f, Vec2d(0.f, 50.f), false},      {"a downdraft", -0.1f, 0.f, Vec2d(0.f, -50.f), false},
        {"no wind", -0.1f, 0.f, Vec2d(0.f, 0.f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = swimmer(Vec2d(0.f, c.y), m_water);
        m_mover->setSpeed(Vec2d(0.f, c.speedY));
        // Forces left on the hero would spoil the row. A row without wind leaves the list empty
        // and does not add a force of zero.
        h.m_windForces.clear();
        if (c.wind.y != 0.f) {
            PhysActorForce wind;
            wind.m_force = c.wind;
            h.m_windForces.push_back(wind);
        }
        // The same question is put twice, directly and through the state's full check. The first
        // call must not use up the updraft, or the second would give another answer.
        EXPECT_EQ(h.m_stateSwimIdle.tryExitFromCurrent(), c.want);
        EXPECT_EQ(h.m_stateSwimIdle.checkStateChange(SwimStateDt), c.want);
        EXPECT_EQ(h.getCurrentState() == &h.m_stateFalling, c.want);
        clearAll();
    }
}

TEST_F(SwimIdleTest, TheWaterGoneDropsTheHeroAndGroundBelowLandsHim) {
    Hero& h = swimmer(Vec2d(0.f, -2.f), m_water);
    // An empty reference stands for water that no longer exists. The hero's position is left as it
    // was, so the lost reference alone makes him fall.
    h.m_swimPolyline = ObjectRef();
    EXPECT_TRUE(h.m_stateSwimIdle.checkStateChange(SwimStateDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    clearAll();
    // Out of the water on the bank: onto the ground.
    PolyLine* bank = line({Vec2d(5.f, 0.f), Vec2d(12.f, 0.f)});
    Hero& out = swimmer(Vec2d(0.f, -2.f), m_water);
    const f32 r = m_mover->getRadius();
    // The bank lies at y 0, so a centre one radius above it just touches it. x 6 is past the
    // pool's right end at 5 and within the bank, which runs from 5 to 12.
    m_moverActor->setPos(Vec3d(6.f, r, 0.f));
    PhysContactsContainer& contacts = StickToPolylineMoverAccess::contacts(*m_mover);
    // The mover is not updated after he is placed, so it finds no contact by itself. The list is
    // emptied and the bank entered by hand; edge 0 is the only edge of a line of two points.
    contacts.clear();
    SCollidableContact ground;
    ground.m_owner = ground.m_collidable = bank->getRef();
    ground.m_edgeIndex = 0;
    contacts.push_back(ground);
    EXPECT_TRUE(out.m_stateSwimIdle.checkStateChange(SwimStateDt));
    // Ground contact turns the exit into the idle state, where the same check without ground led
    // to falling.
    EXPECT_EQ(out.getCurrentState(), &out.m_stateIdle);
}

TEST_F(SwimIdleTest, TheTurnsEndMarkerAndLeavingClearTheSideFlip) {
    Hero& h = swimmer(Vec2d(0.f, -2.f), m_water);
    // The flag is set by hand, with no turn played, so only the clearing is under test.
    h.m_swimSideFlipped = true;
    AnimGameplayEvent other;
    other.m_name = StringID("MRK_Other");
    // A marker of another name must leave the flag alone, which shows that the state compares
    // names and does not react to just any animation event.
    h.m_stateSwimIdle.onEvent(&other);
    EXPECT_TRUE(h.m_swimSideFlipped);
    AnimGameplayEvent end;
    end.m_name = StringID(Bor_PlayerInputIds::MarkerSwimTurnEnd);
    h.m_stateSwimIdle.onEvent(&end);
    EXPECT_FALSE(h.m_swimSideFlipped);
    // Set again because the marker has just cleared it. This way leaving the state is shown to
    // clear it without the marker's help.
    h.m_swimSideFlipped = true;
    h.changeState(&h.m_stateFalling);
    EXPECT_FALSE(h.m_swimSideFlipped);
    EXPECT_EQ(h.m_stateSwimIdle.getAnimAction(), StringID(Bor_PlayerInputIds::AnimSwim));
}

} // namespace
