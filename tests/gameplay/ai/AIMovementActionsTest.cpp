// The movement actions on the character mover: falls with and without
// physics, the bumper, bounces off edges and onto another layer, the
// Bezier flight with its easings and its chord, the follows (the spring and
// the bumps that alternate sides) and the hold on another actor's bone.
// Each runs as the one action of a play-actions list on a generic AI
// component, so that its end is the behaviour's end.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace {

using namespace ZOK;

constexpr f32 MovementDt = 1.f / 60.f;

// A generic component that counts the ends its behaviours report.
class MovementCountingAI : public GenericAIComponent {
public:
    void onBehaviorFinished() override {
        ++m_finished;
        GenericAIComponent::onBehaviorFinished();
    }
    u32 m_finished = 0;
};

class AIMovementActionsTest : public movertest::MoverFixture {
protected:
    void TearDown() override {
        // The components go before the templates they read.
        movertest::MoverFixture::TearDown();
        delete m_tpl;
        m_tpl = nullptr;
    }

    // A floor from x -10 to 10 and the mover standing above it at pos (in
    // the air), with an AI whose one action is made from action.
    template <class A>
    A* load(AIAction_Template* action, const Vec2d& pos = Vec2d(0.f, 3.f)) {
        if (!m_floor)
            m_floor = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(pos);
        m_moverActor->onBecomeActive();
        delete m_tpl;
        m_tpl = new GenericAIComponent_Template();
        AIPlayActionsBehavior_Template* list = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        list->addAction(action);
        m_tpl->setBehavior(list);
        m_aiComponent = new MovementCountingAI();
        m_aiComponent->setTemplate(m_tpl);
        m_moverActor->addComponent(m_aiComponent);
        m_aiComponent->onActorLoaded(Pickable::HotReloadType(0));
        AIBehavior* b = m_aiComponent->getCurrentBehavior();
        return b ? DynamicCast<A>(b->getCurrentAction()) : nullptr;
    }
    // Back to an empty world, for the next case of a table.
    void reset() {
        clearAll();
        m_floor = nullptr;
        m_aiComponent = nullptr;
    }
    // The mover on the floor's first edge, as after a landing.
    void land() { StickToPolylineMoverAccess::setStickedEdge(*m_mover, m_floor, 0); }
    u32 finished() const { return m_aiComponent ? m_aiComponent->m_finished : 0u; }

    AIManager m_ai;
    PolyLine* m_floor = nullptr;
    GenericAIComponent_Template* m_tpl = nullptr;
    MovementCountingAI* m_aiComponent = nullptr;
};

// --- falls and bumps -------------------------------------------------------------------

// The fall ends on the update on which the mover stands on an edge; the
// bumper not before the update after its start, even when it lands at once.
TEST_F(AIMovementActionsTest, FallsAndBumpsEndOnceTheMoverStands) {
    struct Case {
        const char* name;
        bool bumper;
        int landBefore;    // the update before which the mover lands
        int finishedAfter; // updates until the end
    };
    const Case cases[] = {
        {"fall, lands before the third update", false, 3, 3},
        {"fall, on the ground at once", false, 1, 1},
        {"bumper, lands before the third update", true, 3, 3},
        {"bumper, on the ground at once", true, 1, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        AIAction* action =
            k.bumper ? static_cast<AIAction*>(load<AIBumperAction>(AIBumperAction_Template::CreateNewObjectStatic()))
                     : load<AIFallAction>(AIFallAction_Template::CreateNewObjectStatic());
        ASSERT_TRUE(action);
        int updates = 0;
        while (finished() == 0 && updates < 10) {
            if (updates + 1 == k.landBefore)
                land();
            action->update(MovementDt);
            ++updates;
        }
        EXPECT_EQ(updates, k.finishedAfter);
    }
}

// The bump stops the mover and pushes it along its direction made unit; a
// direction of no length pushes nothing.
TEST_F(AIMovementActionsTest, ABumpPushesAlongItsUnitDirection) {
    struct Case {
        Vec2d dir;
        Vec2d force;
    };
    const Case cases[] = {
        {Vec2d(3.f, 4.f), Vec2d(300.f, 400.f)},
        {Vec2d(0.f, -0.5f), Vec2d(0.f, -500.f)},
        {Vec2d(1e-6f, 0.f), Vec2d(0.f, 0.f)},
    };
    for (const Case& k : cases) {
        reset();
        AIBumperAction* bump = load<AIBumperAction>(AIBumperAction_Template::CreateNewObjectStatic());
        ASSERT_TRUE(bump);
        bump->setData(k.dir);
        m_mover->setSpeed(Vec2d(5.f, 5.f));
        m_mover->resetForces();
        bump->onActivate();
        EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
        EXPECT_NEAR(m_mover->getForce().x, k.force.x, 1e-3f) << k.dir.x << " " << k.dir.y;
        EXPECT_NEAR(m_mover->getForce().y, k.force.y, 1e-3f) << k.dir.x << " " << k.dir.y;
    }
}

// Straight down the world at a speed that grows to its limit; with a
// duration it ends on the first update past it, at the default never.
TEST_F(AIMovementActionsTest, AFallWithoutPhysicsGoesDownAtItsLimitedSpeed) {
    struct Case {
        const char* name;
        f32 duration, acceleration, maxSpeed;
        f32 speedAfterOneSecond;
        int finishedAfter; // updates; 0: not within 10 s
    };
    const Case cases[] = {
        {"defaults", FLT_MAX, 1.f, 1.f, 1.f, 0},
        {"quick, limited", FLT_MAX, 4.f, 2.5f, 2.5f, 0},
        {"slow", FLT_MAX, 0.5f, 3.f, 0.5f, 0},
        {"a little over half a second", 0.51f, 1.f, 1.f, 0.51f, 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        AIFallNoPhysAction_Template* tpl = AIFallNoPhysAction_Template::CreateNewObjectStatic();
        tpl->m_duration = k.duration;
        tpl->m_acceleration = k.acceleration;
        tpl->m_maxSpeed = k.maxSpeed;
        AIFallNoPhysAction* fall = load<AIFallNoPhysAction>(tpl, Vec2d(2.f, 100.f));
        ASSERT_TRUE(fall);
        int updates = 0, end = 0;
        f32 expectedY = 100.f, speed = 0.f;
        while (updates < 600) {
            fall->update(MovementDt);
            ++updates;
            speed = std::fmin(speed + MovementDt * k.acceleration, k.maxSpeed);
            expectedY -= speed * MovementDt;
            if (updates == 60) {
                EXPECT_NEAR(fall->getFallSpeed(), k.speedAfterOneSecond, 1e-4f);
            }
            if (finished() && !end) {
                end = updates;
            }
            if (end)
                break;
        }
        EXPECT_EQ(end, k.finishedAfter);
        EXPECT_NEAR(pos().y, expectedY, 1e-3f);
        EXPECT_EQ(pos().x, 2.f);
    }
}

// --- bounces ---------------------------------------------------------------------------

// Blocked by an edge, the speed is mirrored across the edge's line on the
// next update; a block at rest or on an edge that does not resolve changes
// nothing.
TEST_F(AIMovementActionsTest, ABlockMirrorsTheSpeedAcrossTheEdge) {
    struct Case {
        const char* name;
        Vec2d edgeEnd; // the edge from (0, 0)
        Vec2d speed;
        bool knownEdge;
        Vec2d after;
    };
    const Case cases[] = {
        {"falling onto a floor", Vec2d(1.f, 0.f), Vec2d(3.f, -4.f), true, Vec2d(3.f, 4.f)},
        {"rising into a ceiling", Vec2d(1.f, 0.f), Vec2d(-3.f, 4.f), true, Vec2d(-3.f, -4.f)},
        {"into a wall", Vec2d(0.f, 1.f), Vec2d(2.f, 1.f), true, Vec2d(-2.f, 1.f)},
        {"onto a slope of 45 degrees", Vec2d(1.f, 1.f), Vec2d(0.f, -2.f), true, Vec2d(-2.f, 0.f)},
        {"at rest", Vec2d(1.f, 0.f), Vec2d(0.f, 0.f), true, Vec2d(0.f, 0.f)},
        {"an edge that is not there", Vec2d(1.f, 0.f), Vec2d(3.f, -4.f), false, Vec2d(3.f, -4.f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        PolyLine* edge = line({Vec2d(0.f, 0.f), k.edgeEnd, k.edgeEnd * 2.f});
        AIBounceAction_Template* tpl = AIBounceAction_Template::CreateNewObjectStatic();
        tpl->m_maxHorizontalSpeed = 100.f; // no brake here
        AIBounceAction* bounce = load<AIBounceAction>(tpl, Vec2d(20.f, 20.f));
        ASSERT_TRUE(bounce);
        m_mover->setSpeed(k.speed);
        EventBlockedByPolyline blocked;
        blocked.setPolyline(edge->getRef());
        blocked.setEdgeIndex(k.knownEdge ? 0u : 7u);
        m_moverActor->onEvent(&blocked);
        bounce->update(MovementDt);
        EXPECT_NEAR(m_mover->getSpeed().x, k.after.x, 1e-4f);
        EXPECT_NEAR(m_mover->getSpeed().y, k.after.y, 1e-4f);
        EXPECT_EQ(bounce->getBounceSpeed(), Vec2d(0.f, 0.f)) << "used once";
        EXPECT_EQ(finished(), 0u);
    }
}

// On the ground the previous speed's mirror pushes the mover off; above
// the horizontal limit a brake pulls against the speed's side.
TEST_F(AIMovementActionsTest, TheBounceForceAndTheBrake) {
    struct Case {
        const char* name;
        bool onGround;
        Vec2d prevSpeed, speed;
        Vec2d force;
    };
    // Defaults: bounce force 400, brake 1000, horizontal limit 1.
    const Case cases[] = {
        {"landing straight down", true, Vec2d(0.f, -5.f), Vec2d(0.f, 0.f), Vec2d(0.f, 400.f)},
        {"landing at (3, -4), still", true, Vec2d(3.f, -4.f), Vec2d(0.f, 0.f), Vec2d(240.f, 320.f)},
        {"in the air, too fast right", false, Vec2d(0.f, 0.f), Vec2d(3.f, 0.f), Vec2d(-2000.f, 0.f)},
        {"in the air, too fast left", false, Vec2d(0.f, 0.f), Vec2d(-1.5f, 2.f), Vec2d(500.f, 0.f)},
        {"in the air, at the limit", false, Vec2d(0.f, 0.f), Vec2d(1.f, -7.f), Vec2d(0.f, 0.f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        AIBounceAction* bounce = load<AIBounceAction>(AIBounceAction_Template::CreateNewObjectStatic());
        ASSERT_TRUE(bounce);
        // The first update keeps the previous speed.
        m_mover->setSpeed(k.prevSpeed);
        bounce->update(MovementDt);
        if (k.onGround)
            land();
        m_mover->setSpeed(k.speed);
        m_mover->resetForces();
        bounce->update(MovementDt);
        EXPECT_NEAR(m_mover->getForce().x, k.force.x, 1e-2f);
        EXPECT_NEAR(m_mover->getForce().y, k.force.y, 1e-2f);
    }
    // The template's own fields only, with no action base before them.
    EXPECT_EQ(AIBounceAction_Template().m_animName, StringID("bounce"));
}

// The bounce onto a layer flies an arc whose time is its length over its
// speed; a flight of no speed or no length lands at its first update; a
// paused frame leaves the mover's speed alone.
TEST_F(AIMovementActionsTest, ABounceOntoALayerLandsOnItsTarget) {
    struct Case {
        const char* name;
        f32 speed;
        Vec3d target;
        f32 duration;
        int finishedAfter; // updates of 0.25 s
    };
    const Case cases[] = {
        {"8 away at 8 a second", 8.f, Vec3d(8.f, 3.f, 0.f), 1.f, 5},
        {"no speed", 0.f, Vec3d(8.f, 3.f, 0.f), 0.f, 1},
        {"onto where it starts", 7.f, Vec3d(0.f, 3.f, 0.f), 0.f, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        AIBounceToLayerAction* flight =
            load<AIBounceToLayerAction>(AIBounceToLayerAction_Template::CreateNewObjectStatic());
        ASSERT_TRUE(flight);
        flight->setData(k.speed, 2.f, 1.f, ObjectRef(), Vec2d());
        flight->setTargetPos(k.target);
        flight->onActivate();
        EXPECT_EQ(m_mover->isDisabled(), 1);
        EXPECT_FLOAT_EQ(flight->getDuration(), k.duration);
        // A paused frame: the mover's speed is left as it is.
        m_mover->setSpeed(Vec2d(1.f, 2.f));
        if (k.duration > 0.f) {
            flight->update(0.f);
            EXPECT_EQ(m_mover->getSpeed(), Vec2d(1.f, 2.f));
            flight->update(0.5f);
            const Vec3d half = flight->arcAt(0.5f);
            EXPECT_FLOAT_EQ(pos().x, half.x);
            EXPECT_FLOAT_EQ(pos().y, half.y);
            // Up over the middle: 3 + the heights' share at u 0.5.
            EXPECT_FLOAT_EQ(half.y, 3.f + 0.375f * 2.f + 0.375f * 1.f);
            EXPECT_FLOAT_EQ(m_mover->getSpeed().x, half.x / 0.5f) << "from the start at x 0";
        }
        int updates = k.duration > 0.f ? 2 : 0;
        while (finished() == 0 && updates < 20) {
            flight->update(0.25f);
            ++updates;
        }
        EXPECT_EQ(updates, k.finishedAfter);
        EXPECT_FLOAT_EQ(pos().x, k.target.x);
        EXPECT_FLOAT_EQ(pos().y, k.target.y);
    }
}

// The target actor is followed at its offset; once it is gone the AI
// component's behaviour ends; deactivating enables the mover again.
TEST_F(AIMovementActionsTest, ABounceOntoAnActorFollowsItUntilItIsGone) {
    AIBounceToLayerAction* flight =
        load<AIBounceToLayerAction>(AIBounceToLayerAction_Template::CreateNewObjectStatic(), Vec2d(0.f, 0.f));
    ASSERT_TRUE(flight);
    Actor* target = new Actor();
    target->setPos(Vec3d(10.f, 0.f, 0.f));
    flight->setData(5.f, 3.f, 3.f, target->getRef(), Vec2d(-1.f, 2.f));
    flight->onActivate();
    EXPECT_EQ(flight->getTargetPos().x, 9.f);
    EXPECT_EQ(flight->getTargetPos().y, 2.f);
    EXPECT_FLOAT_EQ(flight->getDuration(), std::sqrt(81.f + 4.f) / 5.f);
    flight->update(0.1f);
    target->setPos(Vec3d(12.f, 0.f, 0.f));
    flight->update(0.1f);
    EXPECT_EQ(flight->getTargetPos().x, 11.f);
    delete target;
    EXPECT_EQ(finished(), 0u);
    flight->update(0.1f);
    EXPECT_EQ(finished(), 1u);
    flight->onDeactivate();
    EXPECT_EQ(m_mover->isDisabled(), 0);
}

// --- the Bezier flight -----------------------------------------------------------------

// The easings at u 0.25, 0.5 and after 1 s of a 2 s flight; a number past
// 8 keeps the parameter at 0.
TEST(AIBezierEasingTest, EachEasingAtQuarterAndHalf) {
    struct Case {
        u32 easing;
        f32 atQuarter, atHalf;
    };
    const Case cases[] = {
        {0, 0.25f, 0.5f},
        {1, 0.0625f, 0.25f},
        {2, 0.015625f, 0.125f},
        {3, 0.00390625f, 0.0625f},
        {4, 0.0009765625f, 0.03125f},
        {5, 0.4375f, 0.75f},
        {6, 0.578125f, 0.875f},
        {7, 0.68359375f, 0.9375f},
        {8, 0.7626953f, 0.96875f},
        {9, 0.f, 0.f},
        {0xFFFFFFFFu, 0.f, 0.f},
    };
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(AIBezierAction::ease(k.easing, 0.25f), k.atQuarter) << k.easing;
        EXPECT_FLOAT_EQ(AIBezierAction::ease(k.easing, 0.5f), k.atHalf) << k.easing;
        if (k.easing <= 8) {
            EXPECT_FLOAT_EQ(AIBezierAction::ease(k.easing, 0.f), 0.f) << k.easing;
            EXPECT_FLOAT_EQ(AIBezierAction::ease(k.easing, 1.f), 1.f) << k.easing;
        }
    }
}

// The set-up event puts the actor on the curve's start; the parameter
// follows the time and the easing, or the chord at the speed without a
// duration; a chord of no length is over at once; physics is off during
// the flight and as it was after.
TEST_F(AIMovementActionsTest, ABezierFlightFollowsItsParameterToTheEnd) {
    struct Case {
        const char* name;
        f32 duration, speed;
        u32 easing;
        Vec3d p3;
        f32 afterOneSecond; // the parameter
        int finishedAfter;  // updates of 0.5 s
    };
    const Case cases[] = {
        {"ease-out of power 2 over 2 s", 2.f, 1.f, 5, Vec3d(6.f, 0.f, 0.f), 0.75f, 4},
        {"linear over 1 s", 1.f, 1.f, 0, Vec3d(6.f, 0.f, 0.f), 1.f, 2},
        {"along the chord at 2", 0.f, 2.f, 0, Vec3d(6.f, 8.f, 0.f), 0.2f, 10},
        {"no chord, no duration", 0.f, 2.f, 0, Vec3d(0.f, 0.f, 0.f), 1.f, 1},
        {"an easing past 8", 1.f, 1.f, 12, Vec3d(6.f, 0.f, 0.f), 0.f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        AIBezierAction_Template* tpl = AIBezierAction_Template::CreateNewObjectStatic();
        tpl->m_duration = k.duration;
        tpl->m_speed = k.speed;
        tpl->m_easing = k.easing;
        AIBezierAction* flight = load<AIBezierAction>(tpl, Vec2d(30.f, 30.f));
        ASSERT_TRUE(flight);
        EXPECT_EQ(m_mover->isDisabled(), 1);
        EventSetupBezier setup(Vec3d(0.f, 0.f, 0.f), Vec3d(1.f, 2.f, 0.f), Vec3d(3.f, 2.f, 0.f), k.p3);
        m_moverActor->onEvent(&setup);
        EXPECT_EQ(pos(), Vec2d(0.f, 0.f)) << "on the first point";
        int updates = 0;
        while (finished() == 0 && updates < 12) {
            flight->update(0.5f);
            ++updates;
            if (updates == 2 || (k.finishedAfter == 1 && updates == 1)) {
                EXPECT_FLOAT_EQ(flight->getCursor(), k.afterOneSecond);
                const Vec3d on = flight->pointAt(k.afterOneSecond);
                EXPECT_FLOAT_EQ(pos().x, on.x);
                EXPECT_FLOAT_EQ(pos().y, on.y);
            }
        }
        EXPECT_EQ(k.finishedAfter ? updates : 0, k.finishedAfter);
        if (k.finishedAfter) {
            EXPECT_FLOAT_EQ(pos().x, k.p3.x);
            EXPECT_FLOAT_EQ(pos().y, k.p3.y);
        }
        flight->onDeactivate();
        EXPECT_EQ(m_mover->isDisabled(), 0) << "as before the flight";
    }
}

// Turned along the curve: flipped on a leftward stretch; the speed of the
// curve's end kept when asked.
TEST_F(AIMovementActionsTest, ABezierFlightTurnsAlongItsCurveAndKeepsItsExitSpeed) {
    AIBezierAction_Template* tpl = AIBezierAction_Template::CreateNewObjectStatic();
    tpl->m_duration = 1.f;
    tpl->m_orientToCurve = 1;
    tpl->m_keepExitSpeed = 1;
    tpl->m_speed = 2.f;
    AIBezierAction* flight = load<AIBezierAction>(tpl, Vec2d(30.f, 30.f));
    ASSERT_TRUE(flight);
    // Up and over to the left, ending downwards and to the left.
    flight->setupBezier(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 4.f, 0.f), Vec3d(-4.f, 4.f, 0.f), Vec3d(-5.f, 0.f, 0.f));
    flight->update(0.5f);
    EXPECT_EQ(m_moverActor->isFlipped(), 1);
    f32 angle = 0.f;
    int flipped = 0;
    AIUtils::getAngleAndFlipped(flight->tangentAt(0.5f).truncateTo2D().normalized(), angle, flipped);
    EXPECT_FLOAT_EQ(m_moverActor->getAngle(), angle);
    flight->update(0.5f);
    EXPECT_EQ(finished(), 1u);
    EXPECT_FLOAT_EQ(m_mover->getSpeed().x, -2.f);
    EXPECT_FLOAT_EQ(m_mover->getSpeed().y, -8.f);
}

// --- follows ---------------------------------------------------------------------------

// The spring towards the followed actor at its offset (mirrored when it is
// flipped), damped by the speed, holding the mover up against its gravity;
// nothing while off, without time, or without anyone to follow.
TEST_F(AIMovementActionsTest, TheFollowSpringPullsTowardsTheOffsetPlace) {
    struct Case {
        const char* name;
        bool active;
        f32 dt;
        bool targetFlipped;
        Vec2d towards; // the followed place minus the mover's position; none: no force
        bool pulled;
    };
    // The mover at (0, 3), the followed actor at (4, 3), offset (1, 2).
    const Case cases[] = {
        {"following", true, MovementDt, false, Vec2d(5.f, 2.f), true},
        {"following a flipped actor", true, MovementDt, true, Vec2d(3.f, 2.f), true},
        {"switched off", false, MovementDt, false, Vec2d(), false},
        {"a paused frame", true, 0.f, false, Vec2d(), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        AIFollowActorAction_Template* tpl = AIFollowActorAction_Template::CreateNewObjectStatic();
        tpl->m_offset = Vec3d(1.f, 2.f, 0.f);
        tpl->m_stiffness = 10.f;
        tpl->m_damping = 0.5f;
        AIFollowActorAction* follow = load<AIFollowActorAction>(tpl);
        ASSERT_TRUE(follow);
        m_aiComponent->Update(0.f); // the component reads the world's gravity
        Actor followed;
        followed.setPos(Vec3d(4.f, 3.f, 0.f));
        followed.setFlipped(k.targetFlipped);
        follow->setFollowActor(&followed);
        follow->setFollowActive(k.active);
        EXPECT_EQ(follow->getFollowActor(), &followed);
        m_mover->setSpeed(Vec2d(1.f, -2.f));
        m_mover->resetForces();
        follow->update(k.dt);
        if (!k.pulled) {
            EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
            continue;
        }
        const Vec2d gravity = m_aiComponent->getCurrentGravity() * m_mover->getGravityMultiplier();
        const Vec2d expected = k.towards * 10.f + Vec2d(1.f, -2.f) * (-0.5f / k.dt) - gravity;
        EXPECT_NEAR(m_mover->getForce().x, expected.x, 1e-2f);
        EXPECT_NEAR(m_mover->getForce().y, expected.y, 1e-2f);
        EXPECT_EQ(m_moverActor->isFlipped(), 0) << "pulled to the right";
    }
    // Nobody to follow: the mover's own place, no pull.
    reset();
    AIFollowActorAction* alone = load<AIFollowActorAction>(AIFollowActorAction_Template::CreateNewObjectStatic());
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->getFollowPos().x, pos().x);
    EXPECT_EQ(alone->getFollowPos().y, pos().y);
}

// Each landing pushes the mover off the edge and along it, the other way
// than the landing before, the push fading to nothing over half a second.
TEST_F(AIMovementActionsTest, FollowAndCollideBumpsAlternateSides) {
    AIFollowCollideActorAction* follow =
        load<AIFollowCollideActorAction>(AIFollowCollideActorAction_Template::CreateNewObjectStatic());
    ASSERT_TRUE(follow);
    Actor followed;
    follow->setFollowActor(&followed);
    follow->setFollowActive(1);
    struct Step {
        bool onGround;
        Vec2d speed;
        Vec2d push; // the push stored
        f32 timer;  // after the update
    };
    const f32 fade = 0.5f - 0.1f;
    const Step steps[] = {
        {true, Vec2d(2.f, -3.f), Vec2d(300.f, 300.f), fade}, // falling: up and right
        {false, Vec2d(2.f, 3.f), Vec2d(300.f, 300.f), fade - 0.1f},
        {true, Vec2d(2.f, -3.f), Vec2d(-300.f, 300.f), fade}, // up and left
        {true, Vec2d(0.f, 1.f), Vec2d(300.f, -300.f), fade},  // rising: the normal turned down
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        if (s.onGround)
            land();
        else
            StickToPolylineMoverAccess::setStickedEdge(*m_mover, nullptr, 0);
        m_mover->setSpeed(s.speed);
        m_mover->resetForces();
        follow->update(0.1f);
        EXPECT_NEAR(follow->getPush().x, s.push.x, 1e-3f);
        EXPECT_NEAR(follow->getPush().y, s.push.y, 1e-3f);
        EXPECT_NEAR(follow->getPushTimer(), s.timer, 1e-5f);
        const Vec2d expected = s.push * (s.timer / 0.5f);
        EXPECT_NEAR(m_mover->getForce().x, expected.x, 1e-2f);
        EXPECT_NEAR(m_mover->getForce().y, expected.y, 1e-2f);
    }
    // The push's last frame adds nothing the other way.
    StickToPolylineMoverAccess::setStickedEdge(*m_mover, nullptr, 0);
    for (int f = 0; f < 6; ++f) {
        m_mover->resetForces();
        follow->update(0.1f);
        EXPECT_GE(m_mover->getForce().x * follow->getPush().x, 0.f) << f;
    }
    EXPECT_EQ(follow->getPushTimer(), 0.f);
    EXPECT_EQ(finished(), 0u) << "runs until told";
}

// --- the bone holder -------------------------------------------------------------------

// From where it is onto the bone over the blend time, on it exactly from
// the first update whose timer is at or past the blend time, facing the way
// it moved; nothing while the bone or the target is missing.
TEST_F(AIMovementActionsTest, AHolderSlidesOntoTheBoneAndStaysOnIt) {
    AnimSkeleton skeleton;
    const i32 root = skeleton.addBone(StringID("root"));
    skeleton.addBone(StringID("hand"), root);
    Actor* carrier = new Actor();
    AnimLightComponent* anim = new AnimLightComponent();
    carrier->addComponent(anim);
    anim->setActor(carrier);
    carrier->setFlag(Pickable::Flag_PhysicalReady, true);
    anim->setSkeleton(&skeleton);
    anim->setLoaded(1);
    const u32 hand = u32(anim->getBoneIndex(StringID("hand")));
    anim->getBones()[hand].m_pos = Vec2d(-4.f, 3.f);
    anim->getBones()[hand].m_posEnd = Vec2d(-4.f, 5.f);

    struct Case {
        const char* name;
        const char* bone;
        i32 useEnd;
        bool found;
        Vec2d bonePos;
    };
    const Case cases[] = {
        {"the hand's start", "hand", 0, true, Vec2d(-4.f, 3.f)},
        {"the hand's end", "hand", 1, true, Vec2d(-4.f, 5.f)},
        {"a bone the skeleton lacks", "tail", 0, false, Vec2d()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset();
        AIStickBoneAction_Template* tpl = AIStickBoneAction_Template::CreateNewObjectStatic();
        tpl->m_boneName = StringID(k.bone);
        tpl->m_useBoneEnd = k.useEnd;
        AIStickBoneAction* hold = load<AIStickBoneAction>(tpl, Vec2d(4.f, 3.f));
        ASSERT_TRUE(hold);
        hold->setTargetActor(carrier);
        hold->onActivate();
        EXPECT_EQ(hold->getBoneIndex(), k.found ? hand : AIStickBoneAction::NoBone);
        // Blend 0.1 in steps of 0.04: 0, 0.4 and 0.8 of the way, then on it.
        const f32 shares[] = {0.f, 0.4f, 0.8f, 1.f, 1.f};
        Vec2d from = pos();
        for (f32 share : shares) {
            hold->update(0.04f);
            const Vec2d expected = k.found ? from + (k.bonePos - from) * share : Vec2d(4.f, 3.f);
            EXPECT_NEAR(pos().x, expected.x, 1e-4f) << share;
            EXPECT_NEAR(pos().y, expected.y, 1e-4f) << share;
            from = k.found && share < 1.f ? pos() : from;
            if (k.found && share == 1.f) {
                EXPECT_EQ(pos(), k.bonePos);
            }
        }
        if (k.found) {
            EXPECT_EQ(m_moverActor->isFlipped(), 0) << "still on the bone";
        }
    }
    // Gone: nothing moves.
    reset();
    AIStickBoneAction_Template* tpl = AIStickBoneAction_Template::CreateNewObjectStatic();
    tpl->m_boneName = StringID("hand");
    AIStickBoneAction* hold = load<AIStickBoneAction>(tpl, Vec2d(4.f, 3.f));
    ASSERT_TRUE(hold);
    hold->setTargetActor(carrier);
    hold->onActivate();
    hold->update(0.04f);
    hold->update(0.04f);
    EXPECT_EQ(m_moverActor->isFlipped(), 1) << "moving left onto the hand";
    delete carrier;
    const Vec2d before = pos();
    hold->update(0.04f);
    EXPECT_EQ(pos(), before);
}

// --- cooked forms ----------------------------------------------------------------------

testsupport::Bytes movementWords(std::initializer_list<u32> words) {
    testsupport::Bytes out;
    for (u32 w : words)
        testsupport::putBE32(out, w);
    return out;
}

u32 movementBits(f32 v) {
    u32 bits = 0;
    std::memcpy(&bits, &v, 4);
    return bits;
}

// The action base's fields with that animation at their defaults: anim,
// end marker, root motion, finish on stick, root scale, obstacle grace.
testsupport::Bytes movementBase(const char* anim) {
    return movementWords({anim ? StringID(anim).getId() : StringID().getId(), AIAction_Template::DefaultEndMarker, 0, 1,
                          movementBits(1.f), movementBits(1.f), movementBits(0.05f)});
}

testsupport::Bytes movementJoin(testsupport::Bytes a, const testsupport::Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each movement template as a new one writes: the bounce without the
// action base's fields, the others after them.
TEST(AIMovementFormsTest, EachTemplateWritesItsDefaultsInOrder) {
    const u32 Zero = 0;
    struct Case {
        const char* name;
        TemplateObjBase* tpl;
        testsupport::Bytes image;
    };
    const Case cases[] = {
        {"fall", new AIFallAction_Template(), movementBase("Fall")},
        {"fall without physics", new AIFallNoPhysAction_Template(),
         movementJoin(movementBase("Fall"), movementWords({0x7F7FFFFFu, movementBits(1.f), movementBits(1.f)}))},
        {"follow", new AIFollowActorAction_Template(),
         movementJoin(movementBase(nullptr), movementWords({Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero, 1}))},
        {"follow and collide", new AIFollowCollideActorAction_Template(),
         movementJoin(movementBase(nullptr), movementWords({Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero, 1}))},
        {"bounce", new AIBounceAction_Template(),
         movementWords({movementBits(1.f), movementBits(400.f), movementBits(1000.f), movementBits(0.6108652f)})},
        {"bounce to layer", new AIBounceToLayerAction_Template(), movementBase("bounce")},
        {"bumper", new AIBumperAction_Template(),
         movementJoin(movementBase("bounce"), movementWords({movementBits(500.f)}))},
        {"Bezier", new AIBezierAction_Template(),
         movementJoin(movementBase("Bezier"), movementWords({0, 0, movementBits(1.f), movementBits(0.f), 0}))},
        {"stick to a bone", new AIStickBoneAction_Template(),
         movementJoin(movementBase(nullptr), movementWords({StringID().getId(), 0, movementBits(0.1f)}))},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(testsupport::writeRecord(*k.tpl), k.image) << k.name;
        delete k.tpl;
    }
}

// A bounce written by hand reads its four fields and keeps its animation;
// the bone holder's fields come in their order; bytes cut short fail.
TEST(AIMovementFormsTest, HandWrittenTemplatesReadTheirFields) {
    AIBounceAction_Template bounce;
    const testsupport::Bytes bounceBytes =
        movementWords({movementBits(2.f), movementBits(300.f), movementBits(50.f), movementBits(0.25f)});
    testsupport::ReadResult r = testsupport::readRecord(bounce, bounceBytes);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(bounce.m_maxHorizontalSpeed, 2.f);
    EXPECT_EQ(bounce.m_bounceForce, 300.f);
    EXPECT_EQ(bounce.m_brakeForce, 50.f);
    EXPECT_EQ(bounce.m_bounceAngle, 0.25f);
    EXPECT_EQ(bounce.m_animName, StringID("bounce"));

    AIStickBoneAction_Template stick;
    const testsupport::Bytes stickBytes =
        movementJoin(movementBase("Hold"), movementWords({StringID("hand").getId(), 1, movementBits(0.5f)}));
    r = testsupport::readRecord(stick, stickBytes);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(stick.m_animName, StringID("Hold"));
    EXPECT_EQ(stick.m_boneName, StringID("hand"));
    EXPECT_EQ(stick.m_useBoneEnd, 1);
    EXPECT_EQ(stick.m_blendTime, 0.5f);

    for (size_t cut : {size_t(0), size_t(2), bounceBytes.size() - 1}) {
        AIBounceAction_Template shortBounce;
        testsupport::Bytes bytes(bounceBytes.begin(), bounceBytes.begin() + cut);
        EXPECT_TRUE(testsupport::readRecord(shortBounce, bytes).failed) << cut;
    }

    // The Bezier set-up's four points read back as written.
    EventSetupBezier setup(Vec3d(1.f, 2.f, 3.f), Vec3d(4.f, 5.f, 6.f), Vec3d(7.f, 8.f, 9.f), Vec3d(-1.f, -2.f, -3.f));
    EventSetupBezier back;
    r = testsupport::readRecord(back, testsupport::writeRecord(setup));
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    for (const auto& [a, b] : {std::pair{back.m_p0, setup.m_p0}, std::pair{back.m_p1, setup.m_p1},
                               std::pair{back.m_p2, setup.m_p2}, std::pair{back.m_p3, setup.m_p3}})
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z);
}

} // namespace
