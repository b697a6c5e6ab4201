// The snap dance on the real mover: the hero frozen and facing as he was,
// the stick's side ignored, the dance asked for again going on, the end on
// the event, the mover back on.
#include <gtest/gtest.h>

#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class SnapDanceTest : public HeroGroundFixture {
protected:
    void dance(bool on) {
        Bor_EventSnapDance e;
        e.m_dance = on ? 1 : 0;
        m_hero->onEvent(&e);
    }
};

TEST_F(SnapDanceTest, TheHeroHoldsStillFacingAsHeWasUntilTheDanceEnds) {
    PolyLine* ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    Hero& h = hero(Vec2d(0.f, 0.5f), ground);
    land();
    m_holdSprint = true;
    frames(20, 1.f, 0.f); // walking right, sprinting
    dance(true);
    frame(1.f, 0.f);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateSnapDance);
    EXPECT_EQ(h.m_stateSnapDance.m_danceCount, 1u);
    EXPECT_EQ(m_mover->isDisabled(), 1);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
    const Vec2d still = pos();
    const i32 facing = m_moverActor->isFlipped();
    // Sideways, up and down: neither moves nor turns him.
    for (Vec2d stick : {Vec2d(-1.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 1.f), Vec2d(0.f, -1.f)}) {
        frames(10, stick.x, stick.y);
        EXPECT_EQ(h.getCurrentState(), &h.m_stateSnapDance);
        EXPECT_EQ(pos(), still);
        EXPECT_EQ(m_moverActor->isFlipped(), facing);
        EXPECT_EQ(h.m_moveInput.x, 0.f);
        EXPECT_EQ(h.m_moveFlags & Hero::MoveFlag_Sprinting, 0u);
    }
    EXPECT_EQ(h.m_moveDir, Hero::MoveDir_Down) << "the pose's stick";
    // Asked again while dancing: the same dance goes on.
    dance(true);
    frames(5);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateSnapDance);
    EXPECT_EQ(h.m_stateSnapDance.m_danceCount, 1u);
    // The end.
    m_holdSprint = false;
    dance(false);
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(m_mover->isDisabled(), 0);
    EXPECT_EQ(h.m_stateSnapDance.getAnimAction(), StringID(Bor_PlayerInputIds::AnimSnapDance));
}

} // namespace
