// Standing on a pedestal: the exits in their order (the pedestal lost, down
// where it drops, a jump not on the first frame and with the pedestal's
// speed, a punch, a wall met on the way, a low roof), and the speed a jump
// takes from a pedestal over a frame of no duration.
#include "game/player/states/Bor_PCStateOnPedestal.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/player/Bor_PlayerControllerComponent.h"
#include "tests/game/player/HeroSupportTestSupport.h"

namespace {

using namespace ZOK;
using herotest::Hero;

class OnPedestalTest : public herotest::HeroSupportFixture {
protected:
    void SetUp() override {
        HeroSupportFixture::SetUp();
        m_tpl.m_radius = 0.5f;
    }
    // A hero on a support standing at x = 0, the hop over.
    Hero& carried() {
        m_pedestal = &fakeSupport(Vec2d(0.f, 0.5f));
        Hero& h = placedHero(Vec2d(-1.f, 3.f));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.startOnPedestal(m_pedestal->actor->getRef(), m_pedestal->actor->get2DPos() + m_pedestal->head);
        h.changeState(&h.m_stateOnPedestal);
        frames(20);
        return h;
    }

public:
    // For the cases of a table.
    void moveSupport(const Vec2d& by) { m_pedestal->actor->set2DPos(m_pedestal->actor->get2DPos() + by); }
    void wall(const Vec2d& a, const Vec2d& b) { line({a, b}); }

    herotest::SupportAnswers* m_pedestal = nullptr;
};

TEST_F(OnPedestalTest, TheHopOnThenStandingOnTheHeadPoint) {
    Hero& h = carried();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateOnPedestal);
    EXPECT_EQ(h.m_pedestalHopTimer, 0.f);
    EXPECT_EQ(m_moverActor->get2DPos(), Vec2d(0.f, 2.5f));
    EXPECT_EQ(h.m_pedestalLastPos, Vec2d(0.f, 0.5f));
    EXPECT_EQ(h.m_stateOnPedestal.getAnimAction(), StringID("Idle"));
    EXPECT_GT(m_pedestal->queries, 0);
    // Carried along with the support.
    moveSupport(Vec2d(1.f, 0.f));
    frame();
    EXPECT_EQ(m_moverActor->get2DPos(), Vec2d(1.f, 2.5f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateOnPedestal);
}

TEST_F(OnPedestalTest, EachExitInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(OnPedestalTest&, Hero&)> setUp;
        Vec2d stick;
        const char* state; // the state after one frame
        bool released;     // the hero left the support
    };
    const Case cases[] = {
        {"the pedestal lost", [](OnPedestalTest& t, Hero&) { t.m_pedestal->valid = false; }, Vec2d(0.f, 0.f),
         "StateFalling", true},
        {"the pedestal lost beats a jump",
         [](OnPedestalTest& t, Hero& h) {
             t.m_pedestal->valid = false;
             h.m_inputJumpPressed = 1;
         },
         Vec2d(0.f, 0.f), "StateFalling", true},
        {"down where the pedestal drops", [](OnPedestalTest&, Hero&) {}, Vec2d(0.f, -1.f), "StateFalling", true},
        {"down where it does not", [](OnPedestalTest& t, Hero&) { t.m_pedestal->dropAllowed = 0; }, Vec2d(0.f, -1.f),
         "StateOnPedestal", false},
        {"a jump", [](OnPedestalTest&, Hero& h) { h.m_inputJumpPressed = 1; }, Vec2d(0.f, 0.f), "StateJump", true},
        {"a jump under a low roof is a drop",
         [](OnPedestalTest&, Hero& h) {
             h.m_inputJumpPressed = 1;
             h.m_moveFlags |= Hero::MoveFlag_LowRoof;
         },
         Vec2d(0.f, 0.f), "StateFalling", true},
        {"carried into a wall",
         [](OnPedestalTest& t, Hero&) {
             t.wall(Vec2d(1.5f, 4.f), Vec2d(1.5f, 2.f));
             t.moveSupport(Vec2d(2.f, 0.f));
         },
         Vec2d(0.f, 0.f), "StateFalling", true},
        {"nothing: still standing", [](OnPedestalTest&, Hero&) {}, Vec2d(0.f, 0.f), "StateOnPedestal", false},
    };
    for (const Case& c : cases) {
        clearAll();
        Hero& h = carried();
        ASSERT_EQ(h.getCurrentState(), &h.m_stateOnPedestal) << c.name;
        c.setUp(*this, h);
        m_hero->m_inputMoveX = c.stick.x;
        m_hero->m_inputMoveY = c.stick.y;
        m_hero->Update(1.f / 60.f);
        EXPECT_EQ(h.getCurrentState()->GetObjectClassCRC(), ClassCRC::hash(c.state)) << c.name;
        EXPECT_EQ(m_pedestal->releases, c.released ? 1 : 0) << c.name;
        EXPECT_EQ(h.m_pedestalActor.isValid(), !c.released) << c.name;
        EXPECT_EQ(m_mover->isDisabled() != 0, !c.released) << c.name;
        if (c.released) {
            EXPECT_EQ(h.m_lastPedestalActor.getObjectRef(), m_pedestal->actor->getRef()) << c.name;
            // Set on leaving, then counted down by the frame's timers.
            EXPECT_FLOAT_EQ(h.m_pedestalLockTimer, m_heroTpl.m_pedestalLockTime - 1.f / 60.f) << c.name;
        }
    }
}

TEST_F(OnPedestalTest, AWallMetOnTheWayDropsTheHeroWhereHeTouchedIt) {
    Hero& h = carried();
    line({Vec2d(1.5f, 4.f), Vec2d(1.5f, 2.f)});
    moveSupport(Vec2d(2.f, 0.f));
    h.Update(1.f / 60.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    // The circle of radius 0.5 swept from x 0 toward x 2 touches the wall at
    // x 1.5 from x 1 (a wall faces one way: its left side here).
    EXPECT_NEAR(m_moverActor->get2DPos().x, 1.f, 0.02f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 2.5f, 1e-4f);
}

TEST_F(OnPedestalTest, AJumpWaitsForTheSecondFrameAndTakesThePedestalsSideSpeed) {
    // Pressed on the first frame on the pedestal: taken on the next, from
    // the buffer.
    {
        m_pedestal = &fakeSupport(Vec2d(0.f, 0.5f));
        Hero& h = placedHero(Vec2d(0.f, 2.5f));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.startOnPedestal(m_pedestal->actor->getRef(), m_pedestal->actor->get2DPos() + m_pedestal->head);
        h.changeState(&h.m_stateOnPedestal);
        h.m_inputJumpPressed = 1;
        frame();
        EXPECT_EQ(h.getCurrentState(), &h.m_stateOnPedestal);
        frame();
        EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    }
    struct Case {
        const char* name;
        bool lastPosKnown;
        f32 sideSpeed;
    };
    // The support moved 0.1 to the right over the last frame of 1/60 s.
    const Case cases[] = {
        {"a moving pedestal's speed", true, 6.f},
        {"a pedestal whose last position is unknown gives none", false, 0.f},
    };
    for (const Case& c : cases) {
        clearAll();
        Hero& h = carried();
        moveSupport(Vec2d(0.1f, 0.f));
        if (!c.lastPosKnown)
            h.m_pedestalLastPos = Vec2d(0.f, 0.f);
        h.m_inputJumpPressed = 1;
        h.Update(1.f / 60.f);
        ASSERT_EQ(h.getCurrentState(), &h.m_stateJump) << c.name;
        EXPECT_NEAR(m_mover->getSpeed().x, c.sideSpeed, 1e-3f) << c.name;
        EXPECT_EQ(h.m_previousGroundDir, Vec2d(1.f, 0.f)) << c.name;
    }
}

TEST(OnPedestalSpeedTest, AFrameOfNoDurationPassesNoSpeed) {
    const Vec2d side(1.f, 0.f);
    EXPECT_EQ(StateOnPedestal::inheritedJumpSpeed(side, Vec2d(0.5f, 0.2f), 0.5f), Vec2d(1.f, 0.f));
    EXPECT_EQ(StateOnPedestal::inheritedJumpSpeed(Vec2d(0.f, 1.f), Vec2d(0.5f, 0.2f), 0.5f), Vec2d(0.f, 0.4f));
    for (const f32 frameTime : {0.f, -0.1f}) {
        const Vec2d v = StateOnPedestal::inheritedJumpSpeed(side, Vec2d(0.5f, 0.f), frameTime);
        EXPECT_EQ(v, Vec2d(0.f, 0.f)) << frameTime;
    }
}

} // namespace
