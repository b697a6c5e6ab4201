// The hero on the ground end to end, on the real mover and physics world:
// walking across connected polylines and up a slope, sprinting, pushing,
// the corner pose at a brink and walking off it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/object/ObjectFactory.h"
#include "engine/events/IEventListener.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class HeroGroundTest : public HeroGroundFixture {};

TEST_F(HeroGroundTest, TheHeroWalksAcrossConnectedPolylinesAndUpASlopeThenSprints) {
    PolyLine* first = line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    // Edge 0 is flat from x 0 to 4; edge 1 climbs 56 over a run of 56, which is 45 degrees. The
    // climb is therefore looked for on edge index 1.
    PolyLine* second = line({Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(60.f, 56.f)});
    // The two lines are linked explicitly, at the point they share: the end of the first, (0, 0).
    second->getConnection().setPrevious(first, first->getPosAt(1));
    Hero& h = hero(Vec2d(-6.f, 1.f), first);
    f32 highest = -100.f;
    bool crossed = false, climbed = false;
    for (int i = 0; i < 600 && !climbed; ++i) {
        frame(1.f, 0.f);
        // Walking is part of the idle state, so leaving it for even one frame, at the joint or at
        // the foot of the slope, ends the test there.
        ASSERT_EQ(h.getCurrentState(), &h.m_stateIdle)
            << "frame " << i << " at " << pos().x << " " << pos().y << " edge " << m_mover->getStickedEdgeIndex();
        crossed = crossed || m_mover->getStickedPolylineRef() == second->getRef();
        // Both earlier stretches lie at y 0, so a height above 4 on edge 1 means real climbing and
        // not just touching the foot of the slope.
        if (m_mover->getStickedPolylineRef() == second->getRef() && m_mover->getStickedEdgeIndex() == 1 &&
            pos().y > 4.f)
            climbed = true;
        highest = std::fmax(highest, pos().y);
    }
    EXPECT_TRUE(crossed) << "across the connection";
    EXPECT_TRUE(climbed) << "up the 45 degree slope, at " << pos().x << " " << pos().y;
    EXPECT_GT(highest, 4.f);
    EXPECT_FALSE(m_moverActor->isFlipped());
    EXPECT_FALSE(h.m_moveFlags & Hero::MoveFlag_Sprinting) << "no sprint without its input";
    // Then the sprint.
    const f32 walking = m_mover->getSpeed().norm();
    // Set only after the walking speed was sampled on the slope, so the two speeds compared below
    // come from the same incline.
    m_holdSprint = true;
    frames(90, 1.f, 0.f);
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_Sprinting);
    EXPECT_GT(h.m_sprintTime, 0.f);
    EXPECT_GT(m_mover->getSpeed().norm(), walking + 1.f);
    EXPECT_GT(m_mover->getSpeed().norm(), m_heroTpl.m_walkMaxSpeed);
}

TEST_F(HeroGroundTest, PushingAgainstAWallPushesThePushableActorBeyond) {
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    Actor box;
    PushLog pushes;
    box.registerEvent(EventPushForce::GetClassCRCStatic(), &pushes);
    // The wall crosses the floor's height at x 2, in the hero's way as he walks right from x -2.
    PolyLine* wall = line({Vec2d(2.f, -1.f), Vec2d(2.f, 4.f)});
    wall->setOwnerActor(&box);
    Hero& h = hero(Vec2d(-2.f, 1.f), floor);
    int blockedFrames = 0;
    // Counted in blocked frames, not loop frames; -1 until a push arrives. Blocked from loop frame
    // 50 with the first push in frame 80, it would be 31.
    int firstPush = -1;
    for (int i = 0; i < 180; ++i) {
        frame(1.f, 0.f);
        if (h.m_moveFlags & Hero::MoveFlag_PathBlocked)
            ++blockedFrames;
        if (firstPush < 0 && !pushes.forces.empty())
            firstPush = blockedFrames;
    }
    EXPECT_LT(pos().x, 2.f) << "held by the wall";
    EXPECT_GT(blockedFrames, 60) << "the path blocked";
    ASSERT_FALSE(pushes.forces.empty());
    EXPECT_GE(firstPush, 30) << "after half a second of pushing";
    EXPECT_GT(pushes.forces.back().x, 0.f);
    EXPECT_NEAR(pushes.forces.back().norm(), m_heroTpl.m_pathBlockedPushForce, 1e-3f);
    // The box is a local and dies with this test body, while the wall stays with the fixture, so
    // the wall must let go of its owner first.
    wall->setOwnerActor(nullptr);
}

// Idle is judged on where the hero went of late (the mover's averaged world
// speed), not on the speed the mover is asked for.
TEST_F(HeroGroundTest, TheIdleTimerFollowsTheMoversAveragedSpeed) {
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    Hero& h = hero(Vec2d(0.f, 1.f), floor);
    land();
    struct Case {
        const char* name;
        Vec2d speed;
        f32 averageH, averageV;
        // True when the timer is expected to restart from 0, false when it is expected to run on.
        bool active;
    };
    const Case cases[] = {
        {"standing still", Vec2d(0.f, 0.f), 0.f, 0.f, false},
        {"a speed asked for that moves nothing (against a wall)", Vec2d(3.f, 0.f), 0.f, 0.f, false},
        {"still moving of late", Vec2d(0.f, 0.f), 0.5f, 0.f, true},
        {"still falling of late", Vec2d(0.f, 0.f), 0.f, -2.f, true},
    };
    for (const Case& c : cases) {
        m_mover->setSpeed(c.speed);
        // The average is set directly, apart from the speed, because no frame runs here that would
        // build it up.
        StickToPolylineMoverAccess::setWorldSpeedAverage(*m_mover, c.averageH, c.averageV);
        // Starting from 1 tells the two outcomes apart: a reset gives 0, while running on gives 1
        // + 0.25 = 1.25, exact in floating point.
        h.m_idleTimer = 1.f;
        h.updateIdleTimer(0.25f, 0);
        EXPECT_EQ(h.m_idleTimer, c.active ? 0.f : 1.25f) << c.name;
    }
}

TEST_F(HeroGroundTest, ACornerPoseAtTheBrinkThenWalkingOffFalls) {
    PolyLine* ledge = line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -10.f)});
    Hero& h = hero(Vec2d(-0.1f, 1.f), ledge);
    // The top edge is 10 long and starts at x -10, so 9.9 along it is x -0.1, matching the hero's
    // start just short of the drop.
    StickToPolylineMoverAccess::setRelDist(*m_mover, 9.9f);
    frame(0.f, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(h.m_cornerPose, 2u) << "the brink ahead";
    bool fell = false;
    for (int i = 0; i < 120 && !fell; ++i) {
        frame(1.f, 0.f);
        fell = h.getCurrentState() == &h.m_stateFalling;
    }
    ASSERT_TRUE(fell);
    EXPECT_FALSE(m_mover->isStuck());
    // The loop stops at the first frame found falling, so the late jump's window has just opened;
    // it may not exceed the template's time.
    EXPECT_GT(h.m_lateJumpTimer, 0.f);
    EXPECT_LE(h.m_lateJumpTimer, m_heroTpl.m_hitReleaseTakeOffTime);
}

// The hero as the program makes it: its template from the game's registered
// component templates, its controller from that template; it stands idle and
// walks.
TEST_F(HeroGroundTest, TheRegisteredHeroWalks) {
    ObjectFactory templates;
    registerTemplatesFactory_Template_1(templates);
    std::unique_ptr<Bor_PlayerControllerComponent_Template> tpl(
        templates.CreateObject<Bor_PlayerControllerComponent_Template>(
            Bor_PlayerControllerComponent_Template::GetClassCRCStatic()));
    ASSERT_NE(tpl, nullptr);
    PolyLine* floor = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    mover(Vec2d(0.f, 1.f));
    // Put straight onto the floor's first edge without landing frames, since the idle state is
    // expected before any frame has run.
    m_mover->forceStickOnEdge(floor, &floor->getEdgeAt(0), 0);
    m_hero = zoktest::addLoadedComponent<Hero>(*m_moverActor, *tpl);
    m_hero->m_wasOnEdge = 1;
    ASSERT_EQ(m_hero->getCurrentState(), &m_hero->m_stateIdle);
    const f32 start = pos().x;
    frames(60, 1.f, 0.f);
    EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateIdle);
    EXPECT_GT(pos().x, start + 1.f);
    // The template is owned by this test body, so the actor carrying the controller made from it
    // has to go before the template does.
    delete m_moverActor;
    m_moverActor = nullptr;
}

} // namespace
