// The hero on the ground end to end, on the real mover and physics world:
// walking across connected polylines and up a slope, sprinting, pushing,
// the corner pose at a brink and walking off it.
#include <gtest/gtest.h>

#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class HeroGroundTest : public HeroGroundFixture {};

TEST_F(HeroGroundTest, TheHeroWalksRightOnFlatGround) {
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = hero(Vec2d(0.f, 0.5f), ground);
    land();
    ASSERT_TRUE(m_mover->isStuck());
    const f32 start = pos().x;
    frames(60, 1.f, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_GT(pos().x, start + 1.f);
    printf("x %f speed %f eff %f mult %f dir %u force %f state %p idle %p disabled %u\n", pos().x, m_mover->getSpeed().x, h.m_walkEfficiency, h.m_moveTargetMultiplier, h.m_moveDir, h.m_frameAppliedForce.x, (void*)h.getCurrentState(), (void*)&h.m_stateIdle, h.m_playerDisabled);
}

} // namespace
