// The ground controller's ramps, speeds, jumps to a target and zero spans,
// and a tree actor that walks on the real mover to a target and stands
// idle there.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Seeder.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/ai/BTAIComponent.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/gameflow/MortalPlayersTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace {

using namespace ZOK;

TEST(GroundAIControllerTest, TheMoveRampRisesAndFallsOverItsTime) {
    struct {
        const char* name;
        f32 start;
        // The time is also the value the ramp ends on: with a time of 2 the multiplier reaches 2,
        // not 1, and with a time of 0 it stays 0.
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
        // Each row's seconds are a multiple of 0.25, which a float holds exactly, so 0.5, 1.5 and
        // 2 become 2, 6 and 8 steps without rounding drift.
        const int steps = int(std::lround(row.after / 0.25f));
        // A step of no length puts the start value in place. The row with 0 seconds runs no
        // further step and must already read 0.5.
        c.updateMoveTargetMultiplier(0.f, 1);
        for (int i = 0; i < steps; ++i)
            c.updateMoveTargetMultiplier(0.25f, 1);
        EXPECT_FLOAT_EQ(c.m_moveTargetMultiplier, row.multiplier) << row.name;
    }
    // Losing the input takes the ramp back down over the same time.
    GroundAIControllerComponent_Template tpl;
    // Declared after its template, so the template outlives the component that was given its
    // address.
    GroundAIControllerComponent c;
    c.setTemplate(&tpl);
    for (int i = 0; i < 4; ++i)
        c.updateMoveTargetMultiplier(0.25f, 1);
    for (int i = 0; i < 4; ++i)
        c.updateMoveTargetMultiplier(0.25f, 0);
    // Four steps of 0.25 climb to 1 with the default ramp, and four without input bring it back to
    // exactly 0.
    EXPECT_FLOAT_EQ(c.m_moveTargetMultiplier, 0.f);
}

TEST(GroundAIControllerTest, TheWalkSpeedTakesSprintAndAvoidance) {
    GroundAIControllerComponent_Template tpl;
    GroundAIControllerComponent c;
    c.setTemplate(&tpl);
    EXPECT_FLOAT_EQ(c.getWalkMaxSpeed(), 5.43f);
    c.m_sprint = 1;
    // The sprint factor is ramped by the same call as the move multiplier. Twelve steps of 0.1
    // make 1.2 s, enough to reach the full factor of 2.
    for (int i = 0; i < 12; ++i)
        c.updateMoveTargetMultiplier(0.1f, 1);
    EXPECT_FLOAT_EQ(c.getWalkMaxSpeed(), 5.43f * 2.f) << "full sprint after its ramp";
    c.m_avoiding = 1;
    c.m_avoidanceSpeedFactor = 0.8f;
    // The factors multiply: 5.43 * 0.8 * 2 gives about 8.69, so avoidance slows a sprint as well
    // as a walk.
    EXPECT_FLOAT_EQ(c.getWalkMaxSpeed(), 5.43f * 0.8f * 2.f);
}

// Puts the controller on the fixture's mover actor. The templates are members so that a test can
// change them first and load the component afterwards.
class GroundAIControllerMoverTest : public movertest::MoverFixture {
protected:
    void SetUp() override {
        movertest::MoverFixture::SetUp();
        // Puts the shared seeder back before each test, so its state does not depend on the tests
        // that ran earlier.
        Seeder::resetShared();
        // Walks that overcome the ground's friction under the mover's gravity.
        m_controllerTpl.m_walkForce = 8000.f;
        m_controllerTpl.m_walkMaxSpeed = 4.f;
    }
    // Adds a new component at each call, so call it once per mover, after mover() has made the
    // actor and after the template's fields are set.
    GroundAIControllerComponent* controller() {
        return zoktest::addLoadedComponent<GroundAIControllerComponent>(*m_moverActor, m_controllerTpl);
    }
    // Runs n frames at 60 a second in the order the data flows: the tree sets its wishes on the
    // controller, the controller passes them to the mover, and the mover moves the actor. Another
    // order would let wishes arrive a frame late. A null tree leaves the controller on its own.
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
    // The speed alone would give 10 / 20 = 0.5 s, which the minimum raises to 1 s.
    EXPECT_FLOAT_EQ(c->m_jumpDuration, 1.f) << "10 units at 20 a second: the 1 s minimum";
    step(c, nullptr, 1);
    EXPECT_EQ(c->m_navMode, GroundAIControllerComponent::NavMode_JumpToTarget);
    // During the jump the controller places the actor itself, so the mover has to be switched off
    // or both would move it.
    EXPECT_TRUE(m_mover->isDisabled());
    // A retarget bends the arc without restarting it.
    const f32 timeBefore = c->m_jumpTime;
    c->jumpToTarget(Vec3d(12.f, 0.5f, 0.f));
    EXPECT_FLOAT_EQ(c->m_jumpTime, timeBefore);
    // With the step above this makes 60 frames, the full second, so the actor stands at the new
    // target and not at the old x of 10.
    step(c, nullptr, 59);
    EXPECT_NEAR(pos().x, 12.f, 1e-3f);
    // Two frames more, so the change of mode does not hang on whether sixty float steps add up to
    // exactly 1.
    step(c, nullptr, 2);
    EXPECT_EQ(c->m_navMode, GroundAIControllerComponent::NavMode_Ground);

    // This actor has no mover and never updates: the duration is worked out in jumpToTarget
    // itself, from the actor's place to the target.
    Actor* far = new Actor();
    GroundAIControllerComponent* other =
        zoktest::addLoadedComponent<GroundAIControllerComponent>(*far, m_controllerTpl);
    other->jumpToTarget(Vec3d(40.f, 0.f, 0.f));
    // 40 / 20 = 2 s is above the minimum, so the distance decides here.
    EXPECT_FLOAT_EQ(other->m_jumpDuration, 2.f) << "40 units at 20 a second";
    delete far;
}

TEST_F(GroundAIControllerMoverTest, AZeroSpanLandsAtOnce) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    // With no minimum and no speed there is nothing to divide the distance by, and the duration
    // has to come out as 0, not as infinity.
    m_controllerTpl.m_jumpToTargetMinTime = 0.f;
    m_controllerTpl.m_jumpToTargetSpeed = 0.f;
    GroundAIControllerComponent* c = controller();
    c->jumpToTarget(Vec3d(3.f, 0.5f, 0.f));
    EXPECT_EQ(c->m_jumpDuration, 0.f);
    step(c, nullptr, 1);
    EXPECT_FLOAT_EQ(pos().x, 3.f) << "u = 1 at once";
    EXPECT_EQ(m_mover->getSpeed().x, 0.f) << "landed without a speed";
    // Ten more frames show that the mover, taking over again, neither slides on nor snaps back.
    step(c, nullptr, 10);
    EXPECT_NEAR(pos().x, 3.f, 0.05f);
}

TEST_F(GroundAIControllerMoverTest, WalksWithItsForceAndJumpsOnRequest) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    GroundAIControllerComponent* c = controller();
    // The actor starts 0.5 above the line and gets a few frames to stick to it; the walk and the
    // jump below start from the ground.
    step(c, nullptr, 5);
    ASSERT_TRUE(m_mover->isStuck());
    // One second of full input to the right, given again before each frame.
    for (int i = 0; i < 60; ++i) {
        c->setMoveInputs(Vec2d(1.f, 0.f));
        step(c, nullptr, 1);
    }
    EXPECT_GT(pos().x, 0.5f);
    EXPECT_GT(c->getWalkedDistance(), 0.5f);
    // The force pushes only up to the maximum speed; 5 percent is left for overshoot within a
    // frame.
    EXPECT_LE(m_mover->getSpeed().x, m_controllerTpl.m_walkMaxSpeed * 1.05f);
    // The request is a flag set once. Three frames are enough to rise above 0.55 from a standing
    // height of about 0.5.
    c->m_jumpRequested = 1;
    step(c, nullptr, 3);
    EXPECT_GT(pos().y, 0.55f) << "off the ground";
}

TEST_F(GroundAIControllerMoverTest, TheFrameHandsItsWishesToTheMoverAndSetsItsWallFlags) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    GroundAIControllerComponent* c = controller();
    struct {
        const char* name;
        // The rows run on one controller and one mover, so going from the second to the third also
        // shows that wall running is taken back.
        i32 wallRun;
        i32 disablePhysics;
    } const rows[] = {
        {"walking", 0, 0},
        {"running on walls", 1, 0},
        {"physics off", 0, 1},
    };
    for (const auto& row : rows) {
        // What a hit reaction or a wall slide leaves on the mover.
        m_mover->setWallGravity(0);
        // Both flags start at the opposite of what is expected, so the 1 found afterwards can only
        // come from the controller's Update.
        m_mover->setDetachAtFallingWallCorners(0);
        c->m_wallRun = row.wallRun;
        c->m_disablePhysics = row.disablePhysics;
        c->Update(1.f / 60.f);
        EXPECT_EQ(m_mover->isWallRunAllowed(), row.wallRun) << row.name;
        EXPECT_EQ(m_mover->isDisabled() ? 1 : 0, row.disablePhysics) << row.name;
        EXPECT_EQ(m_mover->isWallGravity(), 1) << row.name;
        EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), 1) << row.name;
    }
}

TEST_F(GroundAIControllerMoverTest, SwimmingSwitchesTheMoverAndLeavingWithAJumpJumpsAtOnce) {
    // A pool whose surface is edge 2, from (5, 0) to (-5, 0).
    PolyLine* pool =
        line({Vec2d(-5.f, -10.f), Vec2d(5.f, -10.f), Vec2d(5.f, 0.f), Vec2d(-5.f, 0.f), Vec2d(-5.f, -10.f)});
    // Three below the surface at y = 0: inside the pool, but too deep to count as being at the
    // surface.
    mover(Vec2d(0.f, -3.f));
    // Given before the swim starts, because the swim takes over the mover's speed.
    m_mover->setSpeed(Vec2d(2.f, 0.f));
    GroundAIControllerComponent* c = controller();
    c->setSwimingPolylineData(pool->getRef(), 2, 0.5f, 0);
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->m_navMode, GroundAIControllerComponent::NavMode_Swim);
    // Swimming turns off gravity and sticking on the mover. The second half of the test checks
    // that both are restored, as a mover left like this would float on land.
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_EQ(m_mover->isStickDisabled(), 1);
    EXPECT_EQ(m_mover->isInWater(), 1);
    // Without input the swim slows by 8 a second: one frame takes 8 / 60, about 0.133, off the 2.
    EXPECT_NEAR(c->m_swimSpeed.x, 2.f - 8.f / 60.f, 1e-4f) << "from the mover's speed, slowed by the acceleration";
    EXPECT_EQ(c->m_swimAtSurface, 0) << "3 below the surface, farther than 2";

    // An empty polyline reference means that the actor is no longer in water.
    c->setSwimingPolylineData(ObjectRef(), 0xFFFFFFFFu, 0.f, 0);
    // Requested before the Update that leaves the water, so one frame must handle both the change
    // of mode and the jump.
    c->m_jumpRequested = 1;
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->m_navMode, GroundAIControllerComponent::NavMode_Ground);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f);
    EXPECT_EQ(m_mover->isStickDisabled(), 0);
    EXPECT_EQ(m_mover->isInWater(), 0);
    // The controller only hands the jump to the mover, whose own update turns it into speed.
    m_mover->Update(1.f / 60.f);
    EXPECT_GT(m_mover->getSpeed().y, 5.f) << "the jump's force out of the water";
}

TEST_F(GroundAIControllerMoverTest, TheSwimInputByFloatingAndTheRotationSpring) {
    PolyLine* pool =
        line({Vec2d(-5.f, -10.f), Vec2d(5.f, -10.f), Vec2d(5.f, 0.f), Vec2d(-5.f, 0.f), Vec2d(-5.f, -10.f)});
    mover(Vec2d(0.f, -1.f));
    // The full move multiplier from the first frame.
    m_controllerTpl.m_moveRampStart = 1.f;
    m_controllerTpl.m_moveRampTime = 1.f;
    GroundAIControllerComponent* c = controller();
    c->setSwimingPolylineData(pool->getRef(), 2, 0.5f, 0);
    // One whole Update enters the swim mode; from here on the test calls updateMoveSwim directly.
    c->Update(1.f / 60.f);
    const f32 step = 8.f / 60.f; // the swim acceleration over a frame
    const f32 halfPi = 1.5707964f;
    struct {
        const char* name;
        int floating;
        Vec2d input;
        // Starting from rest with full input, one frame gives a speed of one acceleration step, 8
        // / 60. While floating, the input (1, 0.5) loses its upward part and becomes (step, 0).
        Vec2d speed;  // the wanted swim speed after a frame from rest
        // The angle of the wanted direction in radians: straight down is -pi/2. Swimming back is
        // expected as -pi, not pi, and the sign matters because the plain numbers are compared.
        f32 rotation; // the wanted angle
    } const rows[] = {
        {"down", 0, Vec2d(0.f, -1.f), Vec2d(0.f, -step), -halfPi},
        {"up", 0, Vec2d(0.f, 1.f), Vec2d(0.f, step), halfPi},
        {"up while floating is dropped", 1, Vec2d(0.f, 1.f), Vec2d(0.f, 0.f), 0.f},
        {"sideways while floating follows the surface", 1, Vec2d(1.f, 0.5f), Vec2d(step, 0.f), 0.f},
        {"back while floating follows the surface back", 1, Vec2d(-1.f, 0.f), Vec2d(-step, 0.f), -3.1415927f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both speeds go back to zero, so each row starts from rest whatever the one before it
        // left.
        c->m_swimSpeed = Vec2d(0.f, 0.f);
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        c->m_swimFloat = row.floating;
        c->setMoveInput(row.input);
        c->updateMoveSwim(1.f / 60.f);
        EXPECT_NEAR(c->m_swimSpeed.x, row.speed.x, 1e-4f);
        EXPECT_NEAR(c->m_swimSpeed.y, row.speed.y, 1e-4f);
        EXPECT_NEAR(c->m_swimTargetRotation, row.rotation, 1e-4f);
    }
    // The spring turns the actor to a downward dive within a second.
    c->m_swimFloat = 0;
    // Drops the turning speed the rows have built up, so the dive is not helped or hindered by it.
    // The actor's angle is kept.
    c->m_swimAngularSpeed = 0.f;
    // Repeats the downward input each frame and leaves the spring time to settle; the check allows
    // 0.1 radian around -pi/2.
    for (int i = 0; i < 90; ++i) {
        c->setMoveInput(Vec2d(0.f, -1.f));
        c->updateMoveSwim(1.f / 60.f);
    }
    EXPECT_NEAR(m_moverActor->getAngle(), -halfPi, 0.1f);
}

TEST_F(GroundAIControllerMoverTest, AWalkToATargetBehindTurnsFirstWithTheUTurn) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    GroundAIControllerComponent* c = controller();
    frames(5);
    ASSERT_TRUE(m_mover->isStuck());
    struct {
        const char* name;
        int useUTurn;
        // With the u-turn one update stands still before the flip; without it the first update
        // already walks, so the standing loop runs zero times.
        int standingFrames; // updates that stand turning before the walk
    } const rows[] = {
        {"with the u-turn: one frame standing (no animation to wait for)", 1, 1},
        {"without: flipped at once", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one actor, and the first leaves it flipped to the left. Without this the
        // second would have nothing to turn.
        m_moverActor->setFlipped(0);
        BehaviorTree_Template tpl;
        BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
        walk->m_targetPosFact = StringID("target");
        walk->m_useUTurn = row.useUTurn;
        tpl.m_root.m_node = walk;
        // Declared after its template, so it is destroyed first and never outlives the nodes'
        // data.
        BehaviorTree tree;
        tree.init(&tpl, m_moverActor);
        // The actor stands at 0 facing right, so a target at -6 lies behind it.
        tree.getBlackboard().setInternalFact(StringID("target"), Vec2d(-6.f, 0.f));
        // The cast holds because the walk template is the root itself, without a decider above it.
        BTActionWalkToTarget* leaf = static_cast<BTActionWalkToTarget*>(tree.getRoot());
        // Takes the leaf by hand through the calls that start a node: decide has to accept before
        // onActivate, and update comes after both.
        ASSERT_TRUE(leaf->decide(0.f));
        leaf->onActivate();
        for (int i = 0; i < row.standingFrames; ++i) {
            EXPECT_TRUE(leaf->update(1.f / 60.f));
            EXPECT_EQ(leaf->isTurning(), 1);
            EXPECT_EQ(m_moverActor->isFlipped(), 0) << "not yet";
            EXPECT_EQ(c->getMoveInput().x, 0.f) << "standing while it turns";
            // The controller does not update in this test, so the frame's input is cleared by
            // hand; otherwise the next check could read an old one.
            c->clearFrame();
        }
        EXPECT_TRUE(leaf->update(1.f / 60.f));
        EXPECT_EQ(leaf->isTurning(), 0);
        EXPECT_NE(m_moverActor->isFlipped(), 0) << "facing left";
        EXPECT_LT(c->getMoveInput().x, 0.f) << "walking to the target";
        c->clearFrame();
    }
}

TEST_F(GroundAIControllerMoverTest, AvoidanceSlowsBehindASameWayWalkerOnly) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    PhantomComponent_Template phantomTpl;
    phantomTpl.setShape(new PhysShapeCircle(0.5f));
    phantomTpl.m_collisionFilter = ECollisionFilter(4);
    mover(Vec2d(0.f, 0.5f));
    // Both actors' phantoms are built from this one template, so they have the same circle and the
    // same collision filter.
    PhantomComponent* ownPhantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, phantomTpl);
    GroundAIControllerComponent* rear = controller();
    struct {
        const char* name;
        // The places 0.7 and 0.9 lie on either side of the look-ahead's end, and -0.7 shows that
        // it reaches forwards only.
        f32 aheadBy;    // the other's place along the walk
        // Signed along the walk: 1 goes the same way, -1 comes towards the actor, and 0 stands.
        // Only the first calls for slowing down.
        f32 otherSpeed; // along the walk
        int avoids;
    } const rows[] = {
        {"a same-way walker 0.7 ahead", 0.7f, 1.f, 1},
        {"an oncoming walker", 0.7f, -1.f, 0},
        {"a standing one", 0.7f, 0.f, 0},
        {"a same-way walker behind", -0.7f, 1.f, 0},
        {"a same-way walker beyond the look-ahead", 0.9f, 1.f, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Actor* other = new Actor();
        other->setPos(Vec3d(row.aheadBy, 0.5f, 0.f));
        StickToPolylinePhysComponent* otherMover =
            zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*other, m_tpl);
        PhantomComponent* otherPhantom = zoktest::addLoadedComponent<PhantomComponent>(*other, phantomTpl);
        otherMover->setSpeed(Vec2d(row.otherSpeed, 0.f));
        // The phantoms update after the other actor is in place and before the check, so that the
        // check works on this row's positions.
        otherPhantom->Update(1.f / 60.f);
        ownPhantom->Update(1.f / 60.f);
        m_mover->setSpeed(Vec2d(1.f, 0.f));
        // A row that avoids leaves the flag and the factor set, so both are reset before the next
        // one.
        rear->m_avoiding = 0;
        rear->m_avoidanceSpeedFactor = 1.f;
        rear->setMoveInputs(Vec2d(1.f, 0.f));
        rear->checkAvoidance();
        EXPECT_EQ(rear->m_avoiding, row.avoids);
        if (row.avoids) {
            // The slowdown stays between 0.8 and 0.9, which turns the maximum walk speed of 4 into
            // 3.2 to 3.6.
            EXPECT_GE(rear->m_avoidanceSpeedFactor, 0.8f);
            EXPECT_LE(rear->m_avoidanceSpeedFactor, 0.9f);
            EXPECT_FLOAT_EQ(rear->getWalkMaxSpeed(), m_controllerTpl.m_walkMaxSpeed * rear->m_avoidanceSpeedFactor);
        }
        // Without a move input the check does nothing.
        rear->clearFrame();
        // Cleared first, since the check above may have set it: a 0 afterwards then means that the
        // call set nothing.
        rear->m_avoiding = 0;
        rear->checkAvoidance();
        EXPECT_EQ(rear->m_avoiding, 0);
        // Takes the walker and its components away before the next row, which would otherwise meet
        // two of them.
        delete other;
    }
}

// A tree like the demo's buddy: a player within 6 -> walk to it; stay idle.
class GroundAIControllerPlayerTest : public GroundAIControllerMoverTest {
protected:
    void SetUp() override {
        GroundAIControllerMoverTest::SetUp();
        m_game = new mortalplayerstest::TestGame();
        m_hero = new Actor();
        Player* p = m_game->getPlayer(0);
        // The hero is registered with player 0, then made its current actor, and the player is
        // made active, so the tree has a player to find.
        p->registerActor(m_hero->getRef(), p->getCurrentGameMode(), 1, 1);
        p->setCurrentActor(m_hero->getRef());
        p->setActive(1);
    }
    // The game goes before the hero, so no player is left referring to a deleted actor. The base
    // fixture comes last, since this one was built on top of it.
    void TearDown() override {
        delete m_game;
        delete m_hero;
        GroundAIControllerMoverTest::TearDown();
    }
    // Builds root: [player near: [walk to it]; stay idle]. The near decider writes the player it
    // found into the fact "player", and the walk reads its target from there.
    BTAIComponent* follower(i32 recheck) {
        BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
        walk->m_targetActorFact = StringID("player");
        walk->m_useUTurn = 0;
        BTDeciderHasPlayerNear_Template* near = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
        near->m_outputFact = StringID("player");
        near->m_radius = 6.f;
        // Takes the fact away when the decider stops, so no old player remains on the blackboard
        // as a target.
        near->m_factsToRemove.push_back(StringID("player"));
        near->m_recheckCondition = recheck;
        BTNodeTemplate_Ref w;
        w.m_node = walk;
        // Each node hangs on one reference, which is moved into its parent's list.
        near->m_childRefs.push_back(std::move(w));
        BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
        BTNodeTemplate_Ref a, b;
        a.m_node = near;
        b.m_node = BTActionStayIdle_Template::CreateNewObjectStatic();
        root->m_childRefs.push_back(std::move(a));
        root->m_childRefs.push_back(std::move(b));
        BTNodeTemplate_Ref r;
        r.m_node = root;
        // A second call replaces the first one's template tree, so no component may still be using
        // the old one by then.
        m_treeTpl.m_behaviorTree.m_root = std::move(r);
        return zoktest::addLoadedComponent<BTAIComponent>(*m_moverActor, m_treeTpl);
    }

    mortalplayerstest::TestGame* m_game = nullptr;
    Actor* m_hero = nullptr;
};

TEST_F(GroundAIControllerPlayerTest, AFollowerStopsOnceThePlayerIsOutOfItsRadiusOnlyWhenItRechecks) {
    struct {
        const char* name;
        i32 recheck;
        bool stops; // where the player left it; else it walks on to the player
    } const rows[] = {
        {"rechecked every frame", 1, true},
        {"asked only at the start of the walk", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row from an empty scene, before follower() puts a new tree into the shared
        // template.
        clearAll();
        line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        // 4 away and so within the radius of 6: the tree starts with the walk.
        m_hero->setPos(Vec3d(4.f, 0.5f, 0.f));
        GroundAIControllerComponent* c = controller();
        BTAIComponent* tree = follower(row.recheck);
        const Blackboard& facts = tree->getBehaviorTree().getBlackboard();
        const BTDecider* root = static_cast<const BTDecider*>(tree->getBehaviorTree().getRoot());
        step(c, tree, 30);
        EXPECT_EQ(root->getCurrentNode(), 0u) << "walking to the player";
        ObjectRef who;
        EXPECT_TRUE(facts.getFact(StringID("player"), who));
        EXPECT_EQ(who, m_hero->getRef());
        // Remembers where the follower was when the player left; the braking distance is measured
        // from here.
        const f32 left = pos().x;
        EXPECT_GT(left, 0.5f);
        // The player goes 16 away, past the radius.
        m_hero->setPos(Vec3d(20.f, 0.5f, 0.f));
        // Five seconds at up to 4 a second cover up to 20 units, enough to pass 14 if the follower
        // still chases and to come to rest if it does not.
        step(c, tree, 300);
        if (row.stops) {
            // The root's children are numbered in their order: 0 is the decider with the walk, 1
            // is the idle action.
            EXPECT_EQ(root->getCurrentNode(), 1u) << "idle";
            EXPECT_FALSE(facts.hasFact(StringID("player"))) << "the decider's fact removed";
            EXPECT_LT(pos().x, left + 1.f) << "no more than its braking";
            EXPECT_NEAR(m_mover->getSpeed().x, 0.f, 0.05f);
        } else {
            EXPECT_GT(pos().x, 14.f) << "it chases the player";
        }
    }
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
    // These frames run before the fact "target" exists, so the walk has nowhere to go. Setting the
    // fact afterwards must bring the root back to its first child.
    step(c, tree, 5);
    tree->getBehaviorTree().getBlackboard().setInternalFact(StringID("target"), Vec2d(4.f, 0.f));
    BTDecider* decider = static_cast<BTDecider*>(tree->getBehaviorTree().getRoot());
    step(c, tree, 2);
    EXPECT_EQ(decider->getCurrentNode(), 0u) << "walking";
    // Four seconds for 4 units at up to 4 a second leave time to speed up, brake and go idle.
    step(c, tree, 240);
    EXPECT_NEAR(pos().x, 4.f, 0.35f);
    EXPECT_EQ(decider->getCurrentNode(), 1u) << "idle once there";
    // 5 + 2 + 240 frames make 247 updates, so the tree kept ticking after it had arrived.
    EXPECT_GT(tree->getTickCount(), 200u);
}

TEST_F(GroundAIControllerMoverTest, APausedTreeKeepsItsNodesWhereTheyAre) {
    line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    BTDelay_Template* delay = BTDelay_Template::CreateNewObjectStatic();
    // Equal limits leave nothing to chance: the delay is exactly 1 s, and 0.75 s remain after the
    // first update of 0.25.
    delay->m_minTime = delay->m_maxTime = 1.f;
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    BTNodeTemplate_Ref a;
    a.m_node = delay;
    root->m_childRefs.push_back(std::move(a));
    m_treeTpl.m_behaviorTree.m_root.m_node = root;
    BTAIComponent* tree = zoktest::addLoadedComponent<BTAIComponent>(*m_moverActor, m_treeTpl);
    tree->Update(0.25f);
    // The casts follow the templates above: the root is a decider and its child 0 is the delay.
    BTDelay* run = static_cast<BTDelay*>(static_cast<BTDecider*>(tree->getBehaviorTree().getRoot())->getChild(0));
    EXPECT_FLOAT_EQ(run->getTimeLeft(), 0.75f);
    const f32 random = tree->getRandomAnimNumber();
    // A paused tree still gets its Update, but its nodes do not see the time: the delay stays at
    // 0.75.
    tree->setTreePaused(1);
    tree->Update(0.25f);
    EXPECT_FLOAT_EQ(run->getTimeLeft(), 0.75f);
    EXPECT_NE(tree->getRandomAnimNumber(), random) << "the random number keeps changing";
}

TEST_F(GroundAIControllerMoverTest, AnEventDetachUnsticksOnlyFromItsPolyline) {
    PolyLine* ground = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    PolyLine* other = line({Vec2d(-50.f, -20.f), Vec2d(50.f, -20.f)});
    mover(Vec2d(0.f, 0.5f));
    // The tree template has no root in this test, so it is the component itself that answers the
    // event, not a node.
    BTAIComponent* tree = zoktest::addLoadedComponent<BTAIComponent>(*m_moverActor, m_treeTpl);
    frames(3);
    ASSERT_TRUE(m_mover->isStuck());
    EventDetach elsewhere;
    elsewhere.setPolyline(other->getRef());
    tree->onEvent(&elsewhere);
    EXPECT_TRUE(m_mover->isStuck());
    EventDetach here;
    // Only the polyline is set, no edge; matching the one the mover stands on is enough to let go.
    here.setPolyline(ground->getRef());
    tree->onEvent(&here);
    EXPECT_FALSE(m_mover->isStuck()) << "its polyline, any edge";
}

} // namespace
