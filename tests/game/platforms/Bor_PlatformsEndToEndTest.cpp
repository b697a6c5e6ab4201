// The hero on the real mover and physics world with the seesaw and the
// crate: walking across the seesaw tilts it toward him on each side of its
// pivot; pushing the crate moves it along the ground, never faster than its
// cap.
#include <gtest/gtest.h>

#include <cmath>

#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "gameplay/ai/AIManager.h"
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

} // namespace platformsendtoend
