// The ground controller's ramps, speeds, jumps to a target and zero spans,
// and a tree actor that walks on the real mover to a target and stands
// idle there.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Seeder.h"
#include "gameplay/ai/BTAIComponent.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace {

using namespace ZOK;

TEST(GroundAIControllerTest, TheMoveRampRisesAndFallsOverItsTime) {
    struct {
        const char* name;
        f32 start;
        f32 time;
        f32 after;      // seconds of input
        f32 multiplier; // then
    } const rows[] = {
        {"defaults, half way", 0.f, 1.f, 0.5f, 0.5f},
        {"defaults, full after a second", 0.f, 1.f, 1.5f, 1.f},
        {"start 0.5, time 2, at the start", 0.5f, 2.f, 0.f, 0.5f},
        {"start 0.5, time 2, at the end", 0.5f, 2.f, 2.f, 2.f},
        {"time 0", 0.f, 0.f, 1.f, 0.f},
    };
    for (const auto& row : rows) {
        GroundAIControllerComponent_Template tpl;
        tpl.m_moveRampStart = row.start;
        tpl.m_moveRampTime = row.time;
        GroundAIControllerComponent c;
        c.setTemplate(&tpl);
        const int steps = int(std::lround(row.after / 0.25f));
        c.updateMoveTargetMultiplier(0.f, 1);
        for (int i = 0; i < steps; ++i)
            c.updateMoveTargetMultiplier(0.25f, 1);
        EXPECT_FLOAT_EQ(c.m_moveTargetMultiplier, row.multiplier) << row.name;
    }
    // Losing the input takes the ramp back down over the same time.
    GroundAIControllerComponent_Template tpl;
    GroundAIControllerComponent c;
    c.setTemplate(&tpl);
    for (int i = 0; i < 4; ++i)
        c.updateMoveTargetMultiplier(0.25f, 1);
    for (int i = 0; i < 4; ++i)
        c.updateMoveTargetMultiplier(0.25f, 0);
    EXPECT_FLOAT_EQ(c.m_moveTargetMultiplier, 0.f);
}

TEST(GroundAIControllerTest, TheWalkSpeedTakesSprintAndAvoidance) {
    GroundAIControllerComponent_Template tpl;
    GroundAIControllerComponent c;
    c.setTemplate(&tpl);
    EXPECT_FLOAT_EQ(c.getWalkMaxSpeed(), 5.43f);
    c.m_sprint = 1;
    for (int i = 0; i < 12; ++i)
        c.updateMoveTargetMultiplier(0.1f, 1);
    EXPECT_FLOAT_EQ(c.getWalkMaxSpeed(), 5.43f * 2.f) << "full sprint after its ramp";
    c.m_avoiding = 1;
    c.m_avoidanceSpeedFactor = 0.8f;
    EXPECT_FLOAT_EQ(c.getWalkMaxSpeed(), 5.43f * 0.8f * 2.f);
}

class GroundAIControllerMoverTest : public movertest::MoverFixture {
protected:
    void SetUp() override {
        movertest::MoverFixture::SetUp();
        Seeder::resetShared();
        // Walks that overcome the ground's friction under the mover's gravity.
        m_controllerTpl.m_walkForce = 8000.f;
        m_controllerTpl.m_walkMaxSpeed = 4.f;
    }
    GroundAIControllerComponent* controller() {
        return zoktest::addLoadedComponent<GroundAIControllerComponent>(*m_moverActor, m_controllerTpl);
    }
    void step(GroundAIControllerComponent* c, BTAIComponent* tree, int n) {
        for (int i = 0; i < n; ++i) {
            if (tree)
                tree->Update(1.f / 60.f);
            c->Update(1.f / 60.f);
            m_mover->Update(1.f / 60.f);
        }
    }

    GroundAIControllerComponent_Template m_controllerTpl;
    BTAIComponent_Template m_treeTpl;
};

TEST_F(GroundAIControllerMoverTest, AJumpToATargetLastsItsDistanceOverItsSpeedAtLeastItsMinimum) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    GroundAIControllerComponent* c = controller();
    c->jumpToTarget(Vec3d(10.f, 0.5f, 0.f));
    EXPECT_FLOAT_EQ(c->m_jumpDuration, 1.f) << "10 units at 20 a second: the 1 s minimum";
    step(c, nullptr, 1);
    EXPECT_EQ(c->m_navMode, GroundAIControllerComponent::NavMode_JumpToTarget);
    EXPECT_TRUE(m_mover->isDisabled());
    // A retarget bends the arc without restarting it.
    const f32 timeBefore = c->m_jumpTime;
    c->jumpToTarget(Vec3d(12.f, 0.5f, 0.f));
    EXPECT_FLOAT_EQ(c->m_jumpTime, timeBefore);
    step(c, nullptr, 59);
    EXPECT_NEAR(pos().x, 12.f, 1e-3f);
    step(c, nullptr, 2);
    EXPECT_EQ(c->m_navMode, GroundAIControllerComponent::NavMode_Ground);

    Actor* far = new Actor();
    GroundAIControllerComponent* other =
        zoktest::addLoadedComponent<GroundAIControllerComponent>(*far, m_controllerTpl);
    other->jumpToTarget(Vec3d(40.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(other->m_jumpDuration, 2.f) << "40 units at 20 a second";
    delete far;
}

TEST_F(GroundAIControllerMoverTest, AZeroSpanLandsAtOnce) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    m_controllerTpl.m_jumpToTargetMinTime = 0.f;
    m_controllerTpl.m_jumpToTargetSpeed = 0.f;
    GroundAIControllerComponent* c = controller();
    c->jumpToTarget(Vec3d(3.f, 0.5f, 0.f));
    EXPECT_EQ(c->m_jumpDuration, 0.f);
    step(c, nullptr, 1);
    EXPECT_FLOAT_EQ(pos().x, 3.f) << "u = 1 at once";
    EXPECT_EQ(m_mover->getSpeed().x, 0.f) << "landed without a speed";
    step(c, nullptr, 10);
    EXPECT_NEAR(pos().x, 3.f, 0.05f);
}

TEST_F(GroundAIControllerMoverTest, WalksWithItsForceAndJumpsOnRequest) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    GroundAIControllerComponent* c = controller();
    step(c, nullptr, 5);
    ASSERT_TRUE(m_mover->isStuck());
    for (int i = 0; i < 60; ++i) {
        c->setMoveInputs(Vec2d(1.f, 0.f));
        step(c, nullptr, 1);
    }
    EXPECT_GT(pos().x, 0.5f);
    EXPECT_GT(c->getWalkedDistance(), 0.5f);
    EXPECT_LE(m_mover->getSpeed().x, m_controllerTpl.m_walkMaxSpeed * 1.05f);
    c->m_jumpRequested = 1;
    step(c, nullptr, 3);
    EXPECT_GT(pos().y, 0.55f) << "off the ground";
}

TEST_F(GroundAIControllerMoverTest, ATreeActorWalksToItsTargetAndStandsIdleThere) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    GroundAIControllerComponent* c = controller();
    // root: [walk to "target"; stay idle]
    BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
    walk->m_targetPosFact = StringID("target");
    walk->m_useUTurn = 0;
    BTActionStayIdle_Template* idle = BTActionStayIdle_Template::CreateNewObjectStatic();
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    BTNodeTemplate_Ref a, b;
    a.m_node = walk;
    b.m_node = idle;
    root->m_childRefs.push_back(std::move(a));
    root->m_childRefs.push_back(std::move(b));
    m_treeTpl.m_behaviorTree.m_root.m_node = root;
    BTAIComponent* tree = zoktest::addLoadedComponent<BTAIComponent>(*m_moverActor, m_treeTpl);
    step(c, tree, 5);
    tree->getBehaviorTree().getBlackboard().setInternalFact(StringID("target"), Vec2d(4.f, 0.f));
    BTDecider* decider = static_cast<BTDecider*>(tree->getBehaviorTree().getRoot());
    step(c, tree, 2);
    EXPECT_EQ(decider->getCurrentNode(), 0u) << "walking";
    step(c, tree, 240);
    EXPECT_NEAR(pos().x, 4.f, 0.35f);
    EXPECT_EQ(decider->getCurrentNode(), 1u) << "idle once there";
    EXPECT_GT(tree->getTickCount(), 200u);
}

TEST_F(GroundAIControllerMoverTest, APausedTreeKeepsItsNodesWhereTheyAre) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    BTDelay_Template* delay = BTDelay_Template::CreateNewObjectStatic();
    delay->m_minTime = delay->m_maxTime = 1.f;
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    BTNodeTemplate_Ref a;
    a.m_node = delay;
    root->m_childRefs.push_back(std::move(a));
    m_treeTpl.m_behaviorTree.m_root.m_node = root;
    BTAIComponent* tree = zoktest::addLoadedComponent<BTAIComponent>(*m_moverActor, m_treeTpl);
    tree->Update(0.25f);
    BTDelay* run = static_cast<BTDelay*>(static_cast<BTDecider*>(tree->getBehaviorTree().getRoot())->getChild(0));
    EXPECT_FLOAT_EQ(run->getTimeLeft(), 0.75f);
    const f32 random = tree->getRandomAnimNumber();
    tree->setTreePaused(1);
    tree->Update(0.25f);
    EXPECT_FLOAT_EQ(run->getTimeLeft(), 0.75f);
    EXPECT_NE(tree->getRandomAnimNumber(), random) << "the random number keeps changing";
}

TEST_F(GroundAIControllerMoverTest, AnEventDetachUnsticksOnlyFromItsPolyline) {
    PolyLine* ground = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    PolyLine* other = line({Vec2d(-50.f, -20.f), Vec2d(50.f, -20.f)});
    mover(Vec2d(0.f, 0.5f));
    BTAIComponent* tree = zoktest::addLoadedComponent<BTAIComponent>(*m_moverActor, m_treeTpl);
    frames(3);
    ASSERT_TRUE(m_mover->isStuck());
    EventDetach elsewhere;
    elsewhere.setPolyline(other->getRef());
    tree->onEvent(&elsewhere);
    EXPECT_TRUE(m_mover->isStuck());
    EventDetach here;
    here.setPolyline(ground->getRef());
    tree->onEvent(&here);
    EXPECT_FALSE(m_mover->isStuck()) << "its polyline, any edge";
}

} // namespace
