// The hero on the real mover and physics world with the seesaw, the crate
// and the sinking platform: walking across the seesaw tilts it toward him on
// each side of its pivot; pushing the crate moves it along the ground, never
// faster than its cap; landing on the sinking platform takes it down with
// him standing on it, and it rises back once he has jumped off; the swing
// catches him in the air below it, holds his hand with its arm while he
// swings, lets go when he jumps off and does not catch him again while it
// remembers him.
#include <gtest/gtest.h>

#include <cmath>

#include "game/manager/Bor_Player.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace platformsendtoend {

using namespace ZOK;

class PlatformsEndToEndTest : public herotest::HeroGroundFixture {};

TEST_F(PlatformsEndToEndTest, TheHeroWalkingAcrossTheSeesawTiltsItTowardHim) {
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(-2.f, 0.f)});
    // The plank, level from x -2 to 6 about its pivot at x 2; its polyline
    // is owned by the seesaw, which hears the hero stick to it and leave.
    Actor seesaw;
    seesaw.setPos(Vec3d(2.f, 0.f, 0.f));
    seesaw.setLocalInitialPos(Vec3d(2.f, 0.f, 0.f));
    seesaw.setLocalInitialRot(0.f);
    Bor_BasculePlatformComponent_Template tpl;
    Bor_BasculePlatformComponent* plank = zoktest::addLoadedComponent<Bor_BasculePlatformComponent>(seesaw, tpl);
    PolyLine* board = line({Vec2d(-2.f, 0.f), Vec2d(6.f, 0.f)});
    board->setOwnerActor(&seesaw);
    herotest::Hero& h = hero(Vec2d(-4.f, 1.f), floor);
    (void)h;
    f32 leftMost = 0.f, rightMost = 0.f; // the tilt while the hero is left of the pivot, then right
    bool loaded = false;
    for (int i = 0; i < 360 && pos().x < 5.f; ++i) {
        frame(1.f, 0.f);
        plank->Update(1.f / 60.f);
        loaded = loaded || !plank->getLoads().empty();
        if (pos().x > -1.f && pos().x < 1.5f)
            leftMost = std::min(leftMost, plank->getTilt());
        if (pos().x > 3.f)
            rightMost = std::max(rightMost, plank->getTilt());
    }
    EXPECT_GT(pos().x, 3.f) << "he walked across";
    EXPECT_TRUE(loaded) << "his stick on the plank was heard";
    EXPECT_LT(leftMost, -0.005f) << "left of the pivot, the left side goes down";
    EXPECT_GT(rightMost, 0.005f) << "then the right";
    EXPECT_NEAR(seesaw.getAngle(), -plank->getTilt(), 1e-6f);
    board->setOwnerActor(nullptr);
}

TEST_F(PlatformsEndToEndTest, TheHeroPushesTheCrateAlongTheGround) {
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(30.f, 0.f)});
    // The crate: its own mover on the floor and, standing in for its
    // collision, a wall it owns that the test keeps at its left side.
    Actor crate;
    crate.setPos(Vec3d(2.5f, 0.5f, 0.f));
    StickToPolylinePhysComponent_Template crateMoverTpl;
    StickToPolylinePhysComponent* crateMover =
        zoktest::addLoadedComponent<StickToPolylinePhysComponent>(crate, crateMoverTpl);
    crateMover->forceStickOnEdge(floor, &floor->getEdgeAt(0), 0);
    // A crate that slides: a tenth of the ground's friction.
    crateMover->setFrictionMultiplier(0.1f);
    crate.onBecomeActive();
    AIManager ai;
    Bor_PushedAIComponent_Template pushedTpl;
    Bor_PushedAIComponent* pushed = zoktest::addLoadedComponent<Bor_PushedAIComponent>(crate, pushedTpl);
    PolyLine* wall = line({Vec2d(2.f, -1.f), Vec2d(2.f, 4.f)});
    wall->setOwnerActor(&crate);
    hero(Vec2d(-1.f, 1.f), floor);
    const f32 start = crate.get2DPos().x;
    f32 fastest = 0.f;
    // Three seconds of walking right: blocked after the first, pushing after
    // half a second more.
    for (int i = 0; i < 180; ++i) {
        frame(1.f, 0.f);
        pushed->Update(1.f / 60.f);
        crateMover->Update(1.f / 60.f);
        fastest = std::max(fastest, crateMover->getSpeed().norm());
        wall->offsetData(Vec2d(crate.get2DPos().x - 0.5f - wall->getPosAt(0).x, 0.f));
    }
    const f32 pushedAt = crate.get2DPos().x;
    EXPECT_GT(pushedAt, start + 0.5f) << "moved right by the hero's push";
    EXPECT_LE(fastest, pushedTpl.m_maxSpeed + 1e-4f);
    EXPECT_LT(pos().x, pushedAt) << "the hero behind it";
    wall->setOwnerActor(nullptr);
}

TEST_F(PlatformsEndToEndTest, TheHeroRidesTheSinkingPlatformDownAndItRisesAfterHeJumpsOff) {
    // The bank on the left; the platform's board from x 1 to 5 level with
    // it, owned by the platform, which hears the hero's stick through its
    // object controller. The test keeps the board at the platform's height.
    PolyLine* bank = line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    Actor platform;
    platform.setPos(Vec3d(3.f, 0.f, 0.f));
    platform.setLocalInitialPos(Vec3d(3.f, 0.f, 0.f));
    ObjectControllerComponent_Template controllerTpl;
    zoktest::addLoadedComponent<ObjectControllerComponent>(platform, controllerTpl);
    Bor_SinkingPlatformComponent_Template tpl;
    tpl.m_maxSinkDepth = 1.f;
    tpl.m_sinkSpeed = 0.05f;
    tpl.m_riseSpeed = 0.05f;
    Bor_SinkingPlatformComponent* sink = zoktest::addLoadedComponent<Bor_SinkingPlatformComponent>(platform, tpl);
    PolyLine* board = line({Vec2d(1.f, 0.f), Vec2d(5.f, 0.f)});
    board->setOwnerActor(&platform);
    auto step = [&](f32 x, bool jump) {
        m_hero->m_inputJumpPressed = jump ? 1u : 0u;
        m_hero->m_inputJumpHeld = jump ? 1u : 0u;
        frame(x, 0.f);
        sink->Update(1.f / 60.f);
        board->offsetData(Vec2d(0.f, platform.get2DPos().y - board->getPosAt(0).y));
    };
    // He drops onto the board near its left end and stands there for two
    // and a half seconds.
    herotest::Hero& h = hero(Vec2d(2.f, 1.f));
    bool landed = false;
    f32 worstGap = 0.f; // how far his feet stray from the board while he stands on it
    for (int i = 0; i < 150; ++i) {
        step(0.f, false);
        const bool on = m_mover->getStickedPolyline() == board;
        landed = landed || on;
        if (on && i > 30)
            worstGap = std::max(worstGap, std::fabs(pos().y - m_mover->getRadius() - platform.get2DPos().y));
    }
    ASSERT_TRUE(landed) << "at " << pos().x << " " << pos().y;
    EXPECT_GE(sink->getTotalWeight(), tpl.m_sinkWeight) << "his stick on the board was heard with his weight";
    const f32 ridden = sink->getDepth();
    EXPECT_LT(ridden, -0.8f) << "down most of its depth under him";
    EXPECT_GE(ridden, -tpl.m_maxSinkDepth - 1e-4f);
    EXPECT_EQ(m_mover->getStickedPolyline(), board) << "still standing on it";
    EXPECT_LT(worstGap, 0.05f) << "he went down with it";
    // A jump to the left lands him on the bank; the platform comes back up.
    for (int i = 0; i < 240 && !(m_mover->getStickedPolyline() == bank && pos().x < -1.f); ++i)
        step(-1.f, i < 20);
    for (int i = 0; i < 10; ++i)
        step(0.f, false);
    EXPECT_EQ(m_mover->getStickedPolyline(), bank) << "at " << pos().x << " " << pos().y;
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_TRUE(sink->getLoads().empty()) << "his leaving was heard";
    const f32 left = sink->getDepth();
    for (int i = 0; i < 120; ++i)
        step(0.f, false);
    EXPECT_GT(sink->getDepth(), left) << "rising";
    EXPECT_GT(sink->getDepth(), -0.01f) << "back at the surface";
    EXPECT_LE(sink->getDepth(), 0.f) << "never above its rest";
    board->setOwnerActor(nullptr);
}

TEST_F(PlatformsEndToEndTest, TheSwingCatchesTheHeroHoldsHisHandAndLetsHimGo) {
    // Ground to x 0, a pit to 6, ground beyond; the swing's pivot above the
    // pit's middle, its rope 3 long, one arm.
    initPlayers(1);
    PolyLine* near = line({Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -20.f)});
    PolyLine* far = line({Vec2d(6.f, -20.f), Vec2d(6.f, 0.f), Vec2d(30.f, 0.f)});
    (void)near;
    const Vec2d pivot(3.f, 3.5f);
    herotest::Hero& h = hero(Vec2d(2.f, 0.5f));
    Bor_Player& player = *gameManager().getBorPlayer(0);
    player.setActive(1);
    player.setCurrentGameMode(0);
    player.registerActor(m_moverActor->getRef(), 0, 1, 1);
    player.setCurrentActor(m_moverActor->getRef());
    player.m_hitPoints = 3;
    Actor swingActor;
    swingActor.setPos(Vec3d(pivot.x, pivot.y, 0.f));
    PlayerDetectorComponent* detector = new PlayerDetectorComponent();
    swingActor.addComponent(detector);
    Bor_SwingComponent_Template tpl;
    tpl.m_swingLength = 3.f;
    tpl.m_maxSwingAngle = Angle(0.9f);
    Bor_SwingComponent* swing = zoktest::addLoadedComponent<Bor_SwingComponent>(swingActor, tpl);
    ASSERT_EQ(swing->getArmsInUse(), 1u);
    const Bor_SwingComponent::ArmData& arm = swing->getArms()[0];
    // The detector's shape, as the test keeps it: a box around where the
    // rope hangs, from the pivot down to half a unit below its end.
    auto step = [&](bool jump) {
        m_hero->m_inputJumpPressed = jump ? 1u : 0u;
        m_hero->m_inputJumpHeld = jump ? 1u : 0u;
        frame(0.f, 0.f);
        detector->getActorsInside().clear();
        if (std::fabs(pos().x - pivot.x) < 1.2f && pos().y < pivot.y && pos().y > pivot.y - 3.5f)
            detector->getActorsInside().push_back(ActorRef(m_moverActor));
        swing->Update(1.f / 60.f);
    };
    // In the air beside the bottom, moving right.
    m_mover->setSpeed(Vec2d(4.f, 0.f));
    step(false);
    EXPECT_EQ(arm.m_latched, 1) << "caught at once";
    EXPECT_EQ(arm.m_target, m_moverActor->getRef());
    step(false);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateSwing) << "the latch reached his controller";
    EXPECT_EQ(h.m_swingLatchActor, swingActor.getRef());
    // Two seconds of swinging: the arm holds his hand all along and its
    // state goes from Idle to Opening.
    bool heldHand = true, bothWays[2] = {false, false};
    for (int i = 0; i < 120; ++i) {
        step(false);
        ASSERT_EQ(h.getCurrentState(), &h.m_stateSwing) << "frame " << i;
        heldHand = heldHand && arm.m_latched == 1 && (arm.m_graspPoint.x != 0.f || arm.m_graspPoint.y != 0.f);
        bothWays[h.m_stateSwing.m_swingAngle > 0.f ? 1 : 0] = true;
    }
    EXPECT_TRUE(heldHand) << "the arm holds the hand the swing state gives it";
    EXPECT_EQ(arm.m_state, Bor_SwingComponent::ArmState_Opening);
    EXPECT_TRUE(bothWays[0] && bothWays[1]) << "he swings both ways";
    // Off on the swing's way right, past the bottom: let go, remembered.
    for (int i = 0; i < 300 && !(h.m_stateSwing.m_angularSpeed < 0.f && h.m_stateSwing.m_swingAngle < 0.f &&
                                 h.m_stateSwing.m_swingAngle > -0.3f);
         ++i)
        step(false);
    step(true);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_EQ(arm.m_latched, 0) << "his detach was heard";
    ASSERT_EQ(swing->getMemoryCount(), 1u);
    EXPECT_EQ(swing->getMemory(0).m_player, m_moverActor->getRef());
    // Back in the detector's box within the memory: not caught again.
    bool caughtAgain = false;
    for (int i = 0; i < 60; ++i) {
        m_moverActor->setPos(Vec3d(pivot.x + 0.5f, pivot.y - 2.5f, 0.f));
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        step(false);
        caughtAgain = caughtAgain || arm.m_latched != 0;
    }
    EXPECT_FALSE(caughtAgain) << "remembered for its 2 s";
    // Once the memory is over, the swing catches him there.
    for (int i = 0; i < 90 && !caughtAgain; ++i) {
        m_moverActor->setPos(Vec3d(pivot.x + 0.5f, pivot.y - 2.5f, 0.f));
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        step(false);
        caughtAgain = arm.m_latched != 0;
    }
    EXPECT_TRUE(caughtAgain) << "caught again after the memory";
    (void)far;
}

} // namespace platformsendtoend
