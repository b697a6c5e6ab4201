// The hero in the air end to end, on the real mover and physics world: a
// running jump onto a ledge, a held jump against a tap, the late jump off an
// edge, wall jumps up between two walls, a base's speed carried into the
// jump and the crush slam.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class HeroAirRoadTest : public HeroGroundFixture {
protected:
    // One frame with the stick at x and the jump button as given.
    void jumpFrame(f32 x, bool pressed, bool held) {
        m_hero->m_inputJumpPressed = pressed ? 1u : 0u;
        m_hero->m_inputJumpHeld = held ? 1u : 0u;
        frame(x, 0.f);
    }
    // The highest point of a jump from standing, the button held for
    // holdFrames frames (a tap is one).
    f32 jumpHeight(int holdFrames) {
        PolyLine* floor = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        Hero& h = hero(Vec2d(0.f, 1.f), floor);
        land();
        const f32 ground = pos().y;
        f32 top = ground;
        for (int i = 0; i < 120; ++i) {
            jumpFrame(0.f, i<holdFrames, i> 0 && i < holdFrames);
            top = std::fmax(top, pos().y);
        }
        EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle) << "landed again";
        clearAll();
        return top - ground;
    }
};

TEST_F(HeroAirRoadTest, TheHeroRunsAndJumpsOntoALedgeAndLandsIdle) {
    PolyLine* floor = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    // A closed block from x 6 to 12, its top 0.75 above the floor.
    PolyLine* ledge = line({Vec2d(6.f, 0.f), Vec2d(6.f, 0.75f), Vec2d(12.f, 0.75f), Vec2d(12.f, 0.f), Vec2d(6.f, 0.f)});
    Hero& h = hero(Vec2d(0.f, 1.f), floor);
    land();
    bool jumped = false, airborne = false, onLedge = false;
    f32 top = 0.f;
    for (int i = 0; i < 400 && !onLedge; ++i) {
        const bool press = !jumped && pos().x > 4.2f;
        jumped = jumped || press;
        jumpFrame(1.f, press, false);
        airborne = airborne || h.getCurrentState() == &h.m_stateJump;
        top = std::fmax(top, pos().y);
        onLedge = jumped && h.getCurrentState() == &h.m_stateIdle && m_mover->getStickedPolyline() == ledge;
    }
    EXPECT_TRUE(airborne);
    ASSERT_TRUE(onLedge) << "at " << pos().x << " " << pos().y << " top " << top;
    EXPECT_GT(pos().x, 6.f);
    EXPECT_NEAR(pos().y, 0.75f + m_mover->getRadius(), 0.05f);
}

TEST_F(HeroAirRoadTest, AHeldJumpRisesHigherThanATap) {
    // A wide lift band, so that the sustain's lift acts through the rise.
    m_heroTpl.m_airImpulseMaxUpSpeed = 400.f;
    const f32 tap = jumpHeight(1);
    const f32 held = jumpHeight(40);
    EXPECT_GT(tap, 0.5f);
    EXPECT_GT(held, tap + 0.05f) << "tap " << tap << " held " << held;
}

TEST_F(HeroAirRoadTest, ItWalksOffAnEdgeAndLateJumpsInsideTheWindow) {
    PolyLine* ledge = line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -10.f)});
    Hero& h = hero(Vec2d(-1.f, 1.f), ledge);
    land();
    bool fell = false;
    for (int i = 0; i < 200 && !fell; ++i) {
        frame(1.f, 0.f);
        fell = h.getCurrentState() == &h.m_stateFalling;
    }
    ASSERT_TRUE(fell);
    ASSERT_GT(h.m_lateJumpTimer, 0.f);
    // The frame after walking off, inside the window.
    const f32 y = pos().y;
    jumpFrame(1.f, true, false);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump) << "the late jump";
    frames(5, 1.f, 0.f);
    EXPECT_GT(pos().y, y) << "it rises";
    EXPECT_GT(m_mover->getSpeed().y, 0.f);
}

TEST_F(HeroAirRoadTest, ALateJumpPressedOutsideTheWindowOnlyTriesAWallJump) {
    PolyLine* ledge = line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -30.f)});
    Hero& h = hero(Vec2d(-1.f, 1.f), ledge);
    land();
    for (int i = 0; i < 200 && h.getCurrentState() != &h.m_stateFalling; ++i)
        frame(1.f, 0.f);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateFalling);
    frames(20, 0.f, 0.f);
    ASSERT_EQ(h.m_lateJumpTimer, 0.f);
    jumpFrame(0.f, true, false);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_LT(m_mover->getSpeed().y, 0.f);
}

TEST_F(HeroAirRoadTest, ItWallJumpsUpBetweenTwoWalls) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    line({Vec2d(-1.2f, 0.f), Vec2d(-1.2f, 30.f)}); // its outward normal points right
    line({Vec2d(1.2f, 30.f), Vec2d(1.2f, 0.f)});   // and this one's left
    mover(Vec2d(0.f, 0.f));
    const f32 r = m_mover->getRadius();
    m_moverActor->setPos(Vec3d(1.2f - r - 0.01f, 3.f, 0.f));
    m_hero = zoktest::addLoadedComponent<Hero>(*m_moverActor, m_heroTpl);
    Hero& h = *m_hero;
    h.changeState(&h.m_stateFalling);
    frame(0.f, 0.f);
    int wallJumps = 0;
    f32 top = pos().y;
    for (int i = 0; i < 240 && wallJumps < 4; ++i) {
        // Press whenever a wall is within the probe.
        const bool nearWall = std::fabs(std::fabs(pos().x) - 1.2f) < r + 0.03f;
        const PlayerControllerState* before = h.getCurrentState();
        const f32 sideBefore = m_mover->getSpeed().x;
        jumpFrame(0.f, nearWall && h.m_jumpBufferTimer == 0.f, false);
        if (h.getCurrentState() == &h.m_stateJump &&
            (before != &h.m_stateJump || sideBefore * m_mover->getSpeed().x < 0.f))
            ++wallJumps;
        top = std::fmax(top, pos().y);
        ASSERT_NE(h.getCurrentState(), &h.m_stateWallSlide) << "frame " << i;
    }
    EXPECT_GE(wallJumps, 2) << "at " << pos().x << " " << pos().y;
    EXPECT_GT(top, 4.5f) << "up between the walls";
}

TEST_F(HeroAirRoadTest, ABaseSpeedCarriesIntoTheJumpAndACrushSlamsDown) {
    PolyLine* floor = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = hero(Vec2d(0.f, 1.f), floor);
    // The floor's material passes the whole of its speed on to a jump.
    Bor_GameMaterial_Template carrier;
    carrier.m_pushAngle = 1.f;
    carrier.m_pushParam = 1.f;
    dress(floor, material("materials/carrier.gmt", carrier));
    land();
    // The floor moves at (3, 2) a second over the jump's frame: the frame's
    // base record measures it.
    floor->offsetData(Vec2d(3.f / 60.f, 2.f / 60.f));
    floor->forceRecomputeData();
    jumpFrame(0.f, true, false);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_NEAR(h.m_baseSpeed.x, 3.f, 1e-3f);
    EXPECT_EQ(h.m_baseSpeedSideFactor, 1.f);
    EXPECT_NEAR(m_mover->getSpeed().x, 3.f, 0.2f) << "the base's side speed";
    const f32 rise = m_mover->getSpeed().y;
    clearAll();
    // The same jump from a still base rises slower.
    PolyLine* floor2 = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& still = hero(Vec2d(0.f, 1.f), floor2);
    land();
    jumpFrame(0.f, true, false);
    EXPECT_NEAR(m_mover->getSpeed().x, 0.f, 1e-3f);
    EXPECT_NEAR(rise - m_mover->getSpeed().y, 2.f, 0.2f) << "the base's upward speed";
    // Rising, a crush hit waits for the timer, then slams along gravity.
    frames(3, 0.f, 0.f);
    ASSERT_GT(m_mover->getSpeed().y, 0.f);
    still.m_crushHitTimer = 0.05f;
    int waited = 0;
    while (still.m_crushHitTimer != 0.f && waited < 10) {
        still.UpdatePhysicCrushHit(1.f / 60.f);
        if (still.m_crushHitTimer != 0.f)
            ++waited;
        m_mover->Update(1.f / 60.f);
    }
    EXPECT_NEAR(waited, 2, 1) << "the timer's frames";
    EXPECT_FALSE(m_mover->isStuck());
    EXPECT_LT(m_mover->getSpeed().y, -10.f) << "slammed down";
    EXPECT_NEAR(m_mover->getSpeed().x, 0.f, 1e-3f);
}

} // namespace
