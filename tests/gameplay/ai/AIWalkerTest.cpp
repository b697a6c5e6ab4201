// A walker from end to end: the character mover with an AI component whose
// behaviour plays a root-motion action, in a physics world with a floor and
// a wall; hits come through the stims manager.
#include <gtest/gtest.h>

#include "AITestSupport.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace {

using namespace ZOK;
using namespace aitest;

class AIWalkerTest : public movertest::MoverFixture {
protected:
    void TearDown() override {
        if (m_phantom) {
            m_world.removePhantom(m_phantom);
            m_world.deallocPhantom(m_phantom);
        }
        movertest::MoverFixture::TearDown();
    }

    AIManager m_ai;
    StimsManager m_stims;
    RecAIComponent_Template m_tpl;
    PhysShapeCircle m_circle{1.f};
    PhysPhantom* m_phantom = nullptr;
};

TEST_F(AIWalkerTest, WalksIntoTheWallStopsAndDiesOfAHit) {
    ScopedLog log;
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    line({Vec2d(3.f, -1.f), Vec2d(3.f, 10.f)});
    mover(Vec2d(0.f, 1.f));
    m_moverActor->onBecomeActive();
    setRootWalk(m_tpl, 1);
    RecAIComponent* ai = zoktest::addLoadedComponent<RecAIComponent>(*m_moverActor, m_tpl);

    // Filed on layer 0 with its faction.
    ASSERT_NE(m_ai.getAIData(ActorRef(m_moverActor), DepthRange(0.f)), nullptr);
    EXPECT_EQ(m_ai.getAIData(ActorRef(m_moverActor), DepthRange(0.f))->m_faction, 1u);

    // Walks 0.5 a frame and comes to rest against the wall once the grace ran.
    RecAction* walk = static_cast<RecAction*>(ai->getCurrentBehavior()->getCurrentAction());
    ASSERT_NE(walk, nullptr);
    walk->setRootDelta(Vec2d(0.5f, 0.f));
    f32 x = 0.f;
    for (int i = 0; i < 30; ++i) {
        ai->Update(1.f / 60.f);
        EXPECT_GE(pos().x, x - 1e-4f) << "never pushed back, frame " << i;
        x = pos().x;
    }
    EXPECT_NEAR(pos().x, 2.f, 1e-3f);
    EXPECT_EQ(walk->getObstacleTimer(), 0.f);

    // A hit swept over the walker's phantom reaches the behaviour, which
    // hands it to the component (given damage 1000: none left).
    PhysPhantomInitCommonInfo info;
    info.m_pos = pos();
    info.m_angle = 0.f;
    info.m_owner = m_moverActor->getRef();
    info.m_shape = &m_circle;
    info.m_group = ECollisionGroup(CollisionGroup_Actor);
    m_phantom = m_world.allocPhantom(info);
    m_phantom->updateAABB();
    m_world.insertPhantom(m_phantom, 0.f);
    const PhysShapeCircle probe(0.5f);
    HitStim* hit = m_stims.requestStim<HitStim>(&probe);
    ASSERT_NE(hit, nullptr);
    Actor attacker;
    hit->setSender(attacker.getRef());
    hit->setLevel(2);
    hit->setPrevPos(Vec2d(-1.f, 1.f));
    hit->setPos(pos());
    m_stims.sendStim(hit);
    m_stims.update(0.f);
    EXPECT_EQ(ai->getHealth(), 0);
    EXPECT_EQ(ai->getLastHitLevel(), 2);
    EventQueryIsDead dead;
    m_moverActor->onEvent(&dead);
    EXPECT_EQ(dead.getIsDead(), 1);

    // Leaving the world leaves the registry.
    m_moverActor->onBecomeInactive();
    EXPECT_EQ(m_ai.getActorCount(), 0u);
}

} // namespace
