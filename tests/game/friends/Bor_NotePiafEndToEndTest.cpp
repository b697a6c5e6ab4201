// The note bird end to end, on the real physics world, the hero's mover and
// controller and the game's simple AI component hosting the bird: the score
// opens, the bird flies in and lands, the hero drops onto its platform (his
// mover's stick event weighs it down) and the bird sinks one line.
#include <gtest/gtest.h>

#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/friends/Bor_AINotePiafBehavior.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIIdleAction.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace notepiafendtoendtest {
namespace {

using namespace ZOK;
using Bird = Bor_AINotePiafBehavior;

AIIdleAction_Template* action() {
    AIIdleAction_Template* t = new AIIdleAction_Template();
    t->m_minDuration = 1000.f;
    t->m_maxDuration = 1000.f;
    return t;
}

// The templates outlive the fixture's actors (its TearDown lets them go).
class NotePiafEndToEndTest : public doortest::DoorWorldFixture {
protected:
    Bor_SimpleAIComponent_Template brainTpl;
};

TEST_F(NotePiafEndToEndTest, TheHeroLandsOnTheBirdWhichSinksOneLine) {
    // The bird at (0, 2) with its platform, a polyline it owns, and its
    // brain: a simple AI component whose behaviour is the note bird.
    Actor& birdActor = actorAt(Vec2d(0.f, 2.f));
    birdActor.setWorldInitialPos(Vec3d(0.f, 2.f, 0.f));
    PolyLine* platform = new PolyLine();
    platform->addPoint(Vec2d(-1.5f, 2.f));
    platform->addPoint(Vec2d(1.5f, 2.f));
    platform->setOwnerActor(&birdActor);
    platform->forceRecomputeData();
    platform->onAddedToScene(&m_scene);
    platform->registerPhysic();
    m_lines.push_back(platform);
    auto* birdTpl = new Bor_AINotePiafBehavior_Template();
    birdTpl->m_weightThreshold = 0.1f;
    for (AIAction_Template** slot : {&birdTpl->m_idleAction, &birdTpl->m_pressAction, &birdTpl->m_lineReachedAction,
                                     &birdTpl->m_sinkAction, &birdTpl->m_flyInAction, &birdTpl->m_flyOutAction,
                                     &birdTpl->m_returnAction, &birdTpl->m_landAction, &birdTpl->m_flyAwayAction})
        *slot = action();
    brainTpl.m_defaultBehavior = birdTpl;
    auto* brain = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(birdActor, brainTpl);
    brain->onBecomeActive();
    Bird* bird = DynamicCast<Bird>(brain->getDefaultBehavior());
    ASSERT_NE(bird, nullptr);

    // The score of three lines opens (home line 0, 1.5 apart): the flight
    // in and the landing end.
    Bor_MusicScoreOpenEvent open;
    open.m_value0 = 3;
    open.m_value1 = 0;
    open.m_float1 = 1.5f;
    birdActor.onEvent(&open);
    ASSERT_EQ(bird->getState(), Bird::FlyIn);
    bird->onActionFinished();
    bird->onActionFinished();
    brain->Update(1.f / 60.f);
    ASSERT_EQ(bird->getState(), Bird::Idle);

    // The hero, dropped above the platform, lands on it.
    m_heroTpl.m_phantomShape = new PhysShapeCircle(0.5f);
    hero(Vec2d(0.f, 3.5f));
    Bor_Player& p = *gameManager().getBorPlayer(0);
    p.setActive(1);
    p.m_hitPoints = 5;
    p.registerActor(m_moverActor->getRef(), 0, 1, 1);
    p.setCurrentActor(m_moverActor->getRef());
    bool pressed = false;
    for (int i = 0; i < 120 && !pressed; ++i) {
        frame();
        brain->Update(1.f / 60.f);
        pressed = bird->getState() == Bird::Pressed;
    }
    ASSERT_TRUE(pressed) << "the hero's weight pressed it";
    EXPECT_EQ(bird->getCarriedCount(), 1u);
    EXPECT_GT(bird->getCarriedWeight(), 0.f);

    // The press action takes the bird down (here by hand): one line lower
    // it has reached line 1, placed on it.
    birdActor.setPos(Vec3d(0.f, 0.4f, 0.f));
    brain->Update(1.f / 60.f);
    EXPECT_EQ(bird->getState(), Bird::LineReached);
    EXPECT_EQ(bird->getLineIndex(), 1u);
    EXPECT_NEAR(birdActor.get2DPos().y, 0.5f, 1e-4f);
    platform->setOwnerActor(nullptr);
}

} // namespace
} // namespace notepiafendtoendtest
