// The hero against walls and over gaps end to end, on the real mover and
// physics world: falling against a wall it grips and slides, wall-jumps to
// the opposite wall and slides down to the ground; with the glide it
// crosses a gap a jump does not, and falls once the input is let go.
#include <gtest/gtest.h>

#include <cmath>

#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class HeroWallRoadTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        gameManager().getPowerUpManager().init(nullptr);
        // The hero's mover keeps to a wall at a slide's low speeds.
        m_tpl.m_minWallSpeed = 0.05f;
    }
    // One frame with the stick at x and the buttons (the jump and the
    // whirlwing share one, as on the demo's pad).
    void padFrame(f32 x, bool pressed, bool held) {
        m_hero->m_inputJumpPressed = pressed ? 1u : 0u;
        m_hero->m_inputJumpHeld = held ? 1u : 0u;
        m_hero->m_inputWhirlwingPressed = pressed ? 1u : 0u;
        m_hero->m_inputWhirlwingHeld = held ? 1u : 0u;
        frame(x, 0.f);
    }
    // Standing at x on a floor at y 0 that ends at 0, with a gap to 5 and a
    // landing at y -1 beyond it: the x reached when the hero is next on
    // the ground, or below y -1.5, jumping from 0.6 before the end.
    f32 crossTheGap(bool glide) {
        gameManager().getPowerUpManager().setEnabled(Bor_PowerUpManager::Glide, glide ? 1 : 0);
        PolyLine* start = line({Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -30.f)});
        PolyLine* landing = line({Vec2d(5.f, -30.f), Vec2d(5.f, -1.f), Vec2d(30.f, -1.f)});
        Hero& h = hero(Vec2d(-6.f, 1.f), start);
        land();
        bool jumped = false, glided = false;
        int pressAt = -1;
        for (int i = 0; i < 600; ++i) {
            const bool press = !jumped && pos().x > -0.6f;
            if (press)
                pressAt = i;
            jumped = jumped || press;
            // The jump button let go after the take-off, taken again at the
            // top of the rise and held.
            const bool again = jumped && i > pressAt + 3 && m_mover->getSpeed().y <= 0.f;
            const bool againPressed = again && !glided && h.getCurrentState() != &h.m_stateHelicopter;
            padFrame(1.f, press || againPressed, press || again);
            glided = glided || h.getCurrentState() == &h.m_stateHelicopter;
            if (jumped && i > pressAt + 5 && m_mover->getStickedPolyline() == landing)
                break;
            if (pos().y < -1.5f)
                break;
        }
        EXPECT_EQ(glided, glide);
        // Landed: a few steps on.
        for (int i = 0; i < 20 && m_mover->getStickedPolyline() == landing; ++i)
            padFrame(1.f, false, false);
        const f32 x = m_mover->getStickedPolyline() == landing ? pos().x : -100.f;
        clearAll();
        return x;
    }
};

TEST_F(HeroWallRoadTest, ItSlidesDownAWallJumpsToTheOtherAndSlidesToTheGround) {
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    PolyLine* left = line({Vec2d(0.f, 14.f), Vec2d(0.f, 0.f)});  // its face to the right
    PolyLine* right = line({Vec2d(3.f, 0.f), Vec2d(3.f, 14.f)}); // its face to the left
    mover(Vec2d(0.f, 0.f));
    const f32 r = m_mover->getRadius();
    m_moverActor->setPos(Vec3d(r + 0.3f, 10.f, 0.f));
    m_hero = zoktest::addLoadedComponent<Hero>(*m_moverActor, m_heroTpl);
    Hero& h = *m_hero;
    h.changeState(&h.m_stateFalling);
    bool slidLeft = false, slidRight = false, jumped = false, gripped = false;
    for (int i = 0; i < 600; ++i) {
        const bool onLeft = h.getCurrentState() == &h.m_stateWallSlide && m_mover->getStickedPolyline() == left;
        const bool onRight = h.getCurrentState() == &h.m_stateWallSlide && m_mover->getStickedPolyline() == right;
        gripped = gripped || (onLeft && m_mover->isDisabled());
        // Slide a while on the left wall, then jump off it.
        const bool press = onLeft && !jumped && h.m_stateWallSlide.m_gripTimer == 0.f && pos().y < 7.f;
        jumped = jumped || press;
        padFrame(jumped ? 0.f : -1.f, press, false);
        slidLeft = slidLeft || onLeft;
        slidRight = slidRight || (jumped && onRight);
        if (slidRight && h.getCurrentState() == &h.m_stateIdle)
            break;
        ASSERT_GT(pos().y, -0.5f) << "frame " << i;
    }
    EXPECT_TRUE(slidLeft);
    EXPECT_TRUE(gripped) << "a slow fall against the wall grips";
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(slidRight) << "at " << pos().x << " " << pos().y;
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(m_mover->getStickedPolyline(), floor);
    EXPECT_GT(pos().x, 1.5f) << "at the foot of the right wall";
}

TEST_F(HeroWallRoadTest, TheGlideCrossesAGapThatAJumpDoesNot) {
    const f32 jumped = crossTheGap(false);
    const f32 glided = crossTheGap(true);
    EXPECT_EQ(jumped, -100.f) << "the jump alone falls short";
    EXPECT_GT(glided, 5.f) << "the glide lands beyond the gap";
}

TEST_F(HeroWallRoadTest, LettingGoOfTheGlideFalls) {
    gameManager().getPowerUpManager().setEnabled(Bor_PowerUpManager::Glide, 1);
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.f));
    m_moverActor->setPos(Vec3d(0.f, 12.f, 0.f));
    m_hero = zoktest::addLoadedComponent<Hero>(*m_moverActor, m_heroTpl);
    Hero& h = *m_hero;
    h.changeState(&h.m_stateFalling);
    padFrame(0.f, false, false);
    padFrame(0.f, true, true);
    for (int i = 0; i < 10; ++i)
        padFrame(0.f, false, true);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHelicopter);
    const f32 slow = m_mover->getSpeed().y;
    EXPECT_GE(slow, -m_heroTpl.m_whirlwingMaxFallSpeed - 0.5f) << "a slow descent";
    int frames = 0;
    while (h.getCurrentState() == &h.m_stateHelicopter && frames < 60) {
        padFrame(0.f, false, false);
        ++frames;
    }
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_NEAR(f32(frames), m_heroTpl.m_whirlwingReleaseGraceTime * 60.f, 3.f);
    for (int i = 0; i < 20; ++i)
        padFrame(0.f, false, false);
    EXPECT_LT(m_mover->getSpeed().y, slow - 1.f) << "falling faster than the glide";
}

} // namespace
