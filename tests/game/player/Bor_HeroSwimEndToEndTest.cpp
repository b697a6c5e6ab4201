// The hero in water and on a swing end to end, on the real mover, physics
// world and regions registry: he walks into a pool, is braked, dives with
// the dive power-up, swims to the far side, surfaces and jumps out onto the
// bank after a second; without the power-up he floats along the surface;
// he catches a swing, settles into the pendulum, jumps off with the swing
// and lands beyond a pit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/Angle.h"
#include "game/events/Bor_PlayerEvents.h"
#include "tests/game/player/HeroSwimTestSupport.h"

namespace {

using namespace herotest;

class HeroSwimRoadTest : public HeroSwimFixture {
protected:
    // The banks at y 0 either side of a basin from x -5 to 5, 4 deep, with
    // the water filling it.
    void basin() {
        m_ground = line({Vec2d(-20.f, 0.f), Vec2d(-5.f, 0.f), Vec2d(-5.f, -4.f), Vec2d(5.f, -4.f), Vec2d(5.f, 0.f),
                         Vec2d(20.f, 0.f)});
        m_water = pool(-5.f, 5.f, -4.f, 0.f);
    }
    void padFrame(f32 x, f32 y, bool jump) {
        m_hero->m_inputJumpPressed = jump ? 1u : 0u;
        m_hero->m_inputJumpHeld = jump ? 1u : 0u;
        frame(x, y);
    }
    PolyLine* m_ground = nullptr;
    PolyLine* m_water = nullptr;
};

TEST_F(HeroSwimRoadTest, WithTheDivePowerUpItDivesCrossesAndJumpsOutOntoTheFarBank) {
    basin();
    dive(true);
    Hero& h = hero(Vec2d(-8.f, 0.5f), m_ground, 0);
    land();
    // Into the water.
    int i = 0;
    for (; i < 300 && h.getCurrentState() != &h.m_stateSwimIdle; ++i)
        padFrame(1.f, 0.f, false);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateSwimIdle);
    EXPECT_TRUE(h.m_swimPlungeBrake) << "walked off the edge: the plunge is braked";
    ASSERT_EQ(swimLog(0).entries.size(), 1u);
    // Down and across under water.
    f32 deepest = 0.f;
    for (i = 0; i < 40; ++i) {
        padFrame(0.f, -1.f, false);
        deepest = std::fmin(deepest, pos().y);
    }
    for (i = 0; i < 300 && pos().x < 3.f; ++i) {
        padFrame(1.f, -0.3f, false);
        deepest = std::fmin(deepest, pos().y);
    }
    EXPECT_LT(deepest, -1.f) << "it dived";
    EXPECT_GE(pos().x, 3.f) << "it crossed";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateSwimIdle);
    // Up to the surface, then the jump out onto the bank.
    for (i = 0; i < 200 && !h.m_swimOnSurface; ++i)
        padFrame(0.3f, 1.f, false);
    ASSERT_TRUE(h.m_swimOnSurface);
    EXPECT_TRUE(h.m_swimSurfaceOpen);
    EXPECT_GE(h.m_swimTime, 1.f);
    padFrame(1.f, 0.f, true);
    bool left = false;
    for (i = 0; i < 200; ++i) {
        padFrame(1.f, 0.f, false);
        left = left || h.m_stance != Hero::Stance_Swim;
        if (left && m_mover->getStickedPolyline() == m_ground && m_mover->getStickedEdgeIndex() == 4)
            break;
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(m_mover->getStickedEdgeIndex(), 4u) << "on the far bank";
    EXPECT_GT(pos().x, 5.f);
    EXPECT_EQ(swimLog(0).entries.back().inWater, 0);
}

TEST_F(HeroSwimRoadTest, WithoutThePowerUpItFloatsAlongTheSurface) {
    basin();
    dive(false);
    Hero& h = hero(Vec2d(-8.f, 0.5f), m_ground, 0);
    land();
    int i = 0;
    for (; i < 300 && h.getCurrentState() != &h.m_stateSwimIdle; ++i)
        padFrame(1.f, 0.f, false);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateSwimIdle);
    for (i = 0; i < 60; ++i)
        padFrame(0.f, 0.f, false);
    f32 deepest = 0.f;
    const f32 startX = pos().x;
    for (i = 0; i < 90; ++i) {
        padFrame(1.f, -1.f, false); // down and right: only right counts
        if (i > 30)
            deepest = std::fmin(deepest, pos().y);
    }
    EXPECT_GT(deepest, -0.6f) << "kept at the surface";
    EXPECT_GT(pos().x, startX + 1.f) << "moved along it";
    EXPECT_TRUE(h.m_swimOnSurface);
}

TEST_F(HeroSwimRoadTest, ItCatchesASwingSwingsAndJumpsOffBeyondAPit) {
    // Ground to x 0, a pit to 6, ground beyond; the swing's pivot above the
    // pit's middle, its rope 3 long.
    PolyLine* near = line({Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -20.f)});
    PolyLine* far = line({Vec2d(6.f, -20.f), Vec2d(6.f, 0.f), Vec2d(30.f, 0.f)});
    std::unique_ptr<Actor> swing = std::make_unique<Actor>();
    swing->setPos(Vec3d(3.f, 3.5f, 0.f));
    Hero& h = hero(Vec2d(2.f, 0.5f));
    // Caught in the air beside the bottom, moving right.
    m_mover->setSpeed(Vec2d(4.f, 0.f));
    Bor_EventSwingLatch latch(swing->getRef(), 3.f, Angle(0.9f), 1.f);
    h.onEvent(&latch);
    frame();
    ASSERT_EQ(h.getCurrentState(), &h.m_stateSwing);
    // Two seconds and more of swinging: the angle changes sign and stays
    // within the maximum once settled.
    int crossings = 0;
    f32 lastAngle = h.m_stateSwing.m_swingAngle;
    f32 peak = 0.f;
    for (int i = 0; i < 60 * 4; ++i) {
        frame();
        const f32 a = h.m_stateSwing.m_swingAngle;
        crossings += (a > 0.f) != (lastAngle > 0.f);
        lastAngle = a;
        if (i > 200)
            peak = std::fmax(peak, std::fabs(a));
        ASSERT_EQ(h.getCurrentState(), &h.m_stateSwing) << "frame " << i;
    }
    EXPECT_GE(crossings, 2);
    EXPECT_LE(peak, 0.905f);
    // Through the bottom moving right (here the actor stays where it caught
    // the swing: no animation pins the hand): the jump follows the swing.
    for (int i = 0; i < 300 && !(h.m_stateSwing.m_angularSpeed < 0.f && h.m_stateSwing.m_swingAngle < 0.f &&
                                 h.m_stateSwing.m_swingAngle > -0.3f);
         ++i)
        frame();
    h.m_inputJumpPressed = 1;
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_FALSE(h.m_swingLatchActor.isValid());
    for (int i = 0; i < 300 && m_mover->getStickedPolyline() == nullptr; ++i)
        frame();
    EXPECT_EQ(m_mover->getStickedPolyline(), far) << "landed beyond the pit at " << pos().x << ", " << pos().y;
    (void)near;
}

} // namespace
