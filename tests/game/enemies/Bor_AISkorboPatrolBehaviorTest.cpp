// The Skorbo patrol and the robot patrol on real polylines, the real mover
// and the AI registry: walls, drops and ends ahead, enemies behind, level
// and ahead, the cool-down with a turn-away actor and a page trigger, a
// block by a destroyed polyline, the flame markers, the robot's corners in
// each orientation and its mover flags; and the shared record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysShapes.h"
#include "game/enemies/Bor_AIRobotPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/enemies/SkorboTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;
using namespace skorbotest;

class SkorboPatrolTest : public SkorboFixture {
protected:
    // Every slot filled; a detection box 4 each way and 2 up and down.
    template <class T = Bor_AISkorboPatrolBehavior_Template>
    T* patrolTemplate() {
        T* t = new T();
        t->m_idle = new aitest::RecAction_Template();
        t->m_move = walkTemplate();
        t->m_uturn = new aitest::RecAction_Template();
        t->m_fall = new aitest::RecAction_Template();
        t->m_pause = new aitest::RecAction_Template();
        t->m_attack = new aitest::RecAction_Template();
        t->m_detectionBox = AABB(Vec2d(-4.f, -2.f), Vec2d(4.f, 2.f));
        return t;
    }
    template <class B = Bor_AISkorboPatrolBehavior>
    B* patrol(TemplateAIBehavior* tpl, Vec2d at, bool flipped = false, bool withPhantom = false, bool withFx = false) {
        return DynamicCast<B>(walker(tpl, at, flipped, withPhantom, withFx));
    }
    static void setCooldown(Bor_AISkorboPatrolBehavior& p, f32 t) { p.setUturnCooldownTimer(t); }
    bool walkingLeft(Bor_AISkorboPatrolBehavior* p) const {
        return DynamicCast<AIWalkInDirAction>(p->getMoveAction())->isWalkingLeft() != 0;
    }
};

TEST_F(SkorboPatrolTest, TheTemplateDefaultsAndItsRecordByHand) {
    Bor_AISkorboPatrolBehavior_Template tpl;
    EXPECT_EQ(tpl.m_uturnCooldown, 0.3f);
    EXPECT_EQ(tpl.m_detectionBox.m_min, Vec2d());
    EXPECT_EQ(tpl.m_detectionBox.m_max, Vec2d());
    EXPECT_EQ(EnemyIds::FlameFxId, 0xA1DE63D9u);
    EXPECT_EQ(StringID(EnemyIds::FlameStartMarker), StringID("MRK_Flame_Start"));
    EXPECT_EQ(StringID(EnemyIds::FlameStopMarker), StringID("MRK_Flame_Stop"));

    tpl.setName(StringID(0x0A0B0C0Du));
    tpl.m_uturnCooldown = 0.75f;
    tpl.m_detectionBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x0A0B0C0Du);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.5f, 2.f, 1.5f, 3.f, 0.5f, 0.1f})
        testsupport::putBEF32(expected, v);
    for (int i = 0; i < 3; ++i) // fall, pause, attack
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {0.75f, -1.f, -2.f, 3.f, 4.f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);

    // The robot's record is the patrol's, byte for byte.
    Bor_AIRobotPatrolBehavior_Template robot;
    robot.setName(StringID(0x0A0B0C0Du));
    robot.m_uturnCooldown = 0.75f;
    robot.m_detectionBox = tpl.m_detectionBox;
    EXPECT_EQ(testsupport::writeRecord(robot), expected);

    Bor_AISkorboPatrolBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, expected.data(), expected.size());
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_uturnCooldown, 0.75f);
    EXPECT_EQ(back.m_detectionBox.m_min, Vec2d(-1.f, -2.f));
    EXPECT_EQ(back.m_detectionBox.m_max, Vec2d(3.f, 4.f));
}

// Filled slots round-trip through the action factory; a cut record and an
// unknown action class fail the read.
TEST_F(SkorboPatrolTest, FilledRecordsRoundTripAndBadOnesFail) {
    std::unique_ptr<Bor_AIRobotPatrolBehavior_Template> tpl(patrolTemplate<Bor_AIRobotPatrolBehavior_Template>());
    delete tpl->m_idle;
    delete tpl->m_uturn;
    delete tpl->m_fall;
    delete tpl->m_pause;
    delete tpl->m_attack;
    tpl->m_idle = new AIWalkInDirAction_Template();
    tpl->m_uturn = new AIWalkInDirAction_Template();
    tpl->m_fall = new AIWalkInDirAction_Template();
    tpl->m_pause = nullptr;
    tpl->m_attack = new AIWalkInDirAction_Template();
    tpl->m_maxClimbHeight = 4.5f;
    const testsupport::Bytes bytes = writeWithActions(*tpl);
    Bor_AIRobotPatrolBehavior_Template back;
    EXPECT_TRUE(readWithActions(back, bytes).ok);
    EXPECT_NE(back.m_fall, nullptr);
    EXPECT_EQ(back.m_pause, nullptr);
    EXPECT_NE(back.m_attack, nullptr);
    EXPECT_EQ(back.m_maxClimbHeight, 4.5f);
    EXPECT_EQ(back.m_detectionBox.m_max, Vec2d(4.f, 2.f));
    expectCutsFail<Bor_AIRobotPatrolBehavior_Template>(bytes);
    expectUnknownActionFails<Bor_AISkorboPatrolBehavior_Template>(AfterMovementFields);
    expectUnknownActionFails<Bor_AIRobotPatrolBehavior_Template>(AfterMovementFields + 8);
}

// A contact on a wall ahead stops the walk only when the wall goes on
// beyond the contact by more than maxClimbHeight (2), walking either way.
TEST_F(SkorboPatrolTest, AWallBeyondTheContactStopsTheWalkOnlyAboveTheClimbHeight) {
    struct Row {
        const char* name;
        f32 height; // the wall; the contact is 0.5 up it
        bool left;
        bool stops;
    };
    const Row rows[] = {
        {"below the climb, walking right", 2.f, false, false},
        {"exactly the climb, walking right", 2.5f, false, false},
        {"above the climb, walking right", 3.f, false, true},
        {"below the climb, walking left", 2.f, true, false},
        {"exactly the climb, walking left", 2.5f, true, false},
        {"above the climb, walking left", 3.f, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = r.left ? line({Vec2d(-10, r.height), Vec2d(0, r.height), Vec2d(0, 0), Vec2d(10, 0)})
                                  : line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, r.height), Vec2d(10, r.height)});
        Bor_AISkorboPatrolBehavior* p = patrol(patrolTemplate(), Vec2d(r.left ? 1.f : -1.f, 0.5f), r.left);
        ASSERT_NE(p, nullptr);
        p->onDeactivate();
        p->onActivate();
        const Vec2d contact(0.f, 0.5f);
        EXPECT_EQ(p->checkBlockingContact(ground->getRef(), 1, contact), r.stops);
        EXPECT_EQ(p->getCurrentAction() == p->getPauseAction(), r.stops);
        // A contact behind is never a block.
        EXPECT_FALSE(p->checkBlockingContact(ground->getRef(), 1, Vec2d(r.left ? 5.f : -5.f, 0.5f)));
    }
}

// The next edge along the polyline: an end within holeDetectDistance, a
// deep drop within it, a high wall within wallDetectDistance pause the
// walker; shallow, low, far or ground edges do not.
TEST_F(SkorboPatrolTest, EndsDropsAndWallsAheadPauseTheWalk) {
    struct Row {
        const char* name;
        std::initializer_list<Vec2d> points;
        f32 x;
        bool left;
        bool stops;
    };
    const Row rows[] = {
        {"the end 1 ahead", {Vec2d(-10, 0), Vec2d(10, 0)}, 9.f, false, true},
        {"the end 3 ahead", {Vec2d(-10, 0), Vec2d(10, 0)}, 7.f, false, false},
        {"the end 1 ahead walking left", {Vec2d(-10, 0), Vec2d(10, 0)}, -9.f, true, true},
        {"a drop of 4 one ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, -4), Vec2d(10, -4)}, -1.f, false, true},
        {"a drop of 2 one ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, -2), Vec2d(10, -2)}, -1.f, false, false},
        {"a wall of 3 one ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 3), Vec2d(10, 3)}, -1.f, false, true},
        {"a wall of 3 four ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 3), Vec2d(10, 3)}, -4.f, false, false},
        {"a step of 1 one ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 1), Vec2d(10, 1)}, -1.f, false, false},
        {"a gentle rise one ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(10, 3)}, -1.f, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = line(r.points);
        Bor_AISkorboPatrolBehavior* p = patrol(patrolTemplate(), Vec2d(r.x, 0.5f), r.left);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(m_mover->getStickedPolyline(), ground);
        p->onDeactivate();
        p->onActivate();
        EXPECT_EQ(p->checkPolylineObstacles(ground, m_mover->getStickedEdgeIndex()), r.stops);
        EXPECT_EQ(p->getCurrentAction() == p->getPauseAction(), r.stops);
    }
}

// An enemy behind turns the walker at once, whatever the cool-down; one
// level with it (dot 0) or ahead is attacked.
TEST_F(SkorboPatrolTest, AnEnemyBehindTurnsItAndOneLevelOrAheadIsAttacked) {
    struct Row {
        const char* name;
        f32 enemyX;
        const char* expected; // "uturn", "attack"
    };
    const Row rows[] = {
        {"behind", -2.f, "uturn"},
        {"level", 0.f, "attack"},
        {"ahead", 2.f, "attack"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-10, 0), Vec2d(10, 0)});
        Bor_AISkorboPatrolBehavior* p = patrol(patrolTemplate(), Vec2d(0.f, 0.5f));
        ASSERT_NE(p, nullptr);
        other(HeroFaction, Vec2d(r.enemyX, m_moverActor->get2DPos().y + 0.5f));
        p->onDeactivate();
        p->onActivate();
        // The walk step, with the cool-down running.
        p->startMove(false);
        setCooldown(*p, 5.f);
        p->updateMove(1.f / 60.f);
        if (std::string(r.expected) == "uturn")
            EXPECT_EQ(p->getCurrentAction(), p->getUturnAction());
        else
            EXPECT_EQ(p->getCurrentAction(), p->getAttackAction());
        // The attack's end goes back to idle.
        if (p->getCurrentAction() == p->getAttackAction()) {
            p->onActionFinished();
            EXPECT_EQ(p->getCurrentAction(), p->getIdleAction());
        }
    }
}

// An actor the walker must not walk into, touching its phantom ahead: with
// the cool-down over it turns and the cool-down restarts; while it runs it
// only idles, and its idle step turns once the cool-down reaches 0. An
// actor behind, or of a faction without the interaction, changes nothing.
TEST_F(SkorboPatrolTest, TheCooldownHoldsBackATurnAwayActorAhead) {
    struct Row {
        const char* name;
        f32 otherX;
        u32 faction;
        bool turns;
    };
    const Row rows[] = {
        {"a turn-away actor ahead", 0.5f, TurnAwayFaction, true},
        {"a turn-away actor behind", -0.5f, TurnAwayFaction, false},
        {"an actor of another faction ahead", 0.5f, 2u, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-10, 0), Vec2d(10, 0)});
        Bor_AISkorboPatrolBehavior_Template* tpl = patrolTemplate();
        tpl->m_detectionBox = AABB(); // nobody is an enemy in sight
        Bor_AISkorboPatrolBehavior* p = patrol(tpl, Vec2d(0.f, 0.5f), false, true);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->getPhantomComponent(), nullptr);
        phantomActor(r.faction, m_moverActor->get2DPos() + Vec2d(r.otherX, 0.f));
        p->onDeactivate();
        p->onActivate();
        p->startMove(false);
        setCooldown(*p, 0.f);
        p->updateMove(1.f / 60.f);
        if (!r.turns) {
            EXPECT_EQ(p->getCurrentAction(), p->getMoveAction());
            continue;
        }
        EXPECT_EQ(p->getCurrentAction(), p->getUturnAction());
        EXPECT_EQ(p->getUturnCooldownTimer(), 0.3f);
        // During the cool-down the same actor only stops the walk.
        p->startMove(false);
        p->updateMove(1.f / 60.f);
        EXPECT_EQ(p->getCurrentAction(), p->getIdleAction());
        p->updateIdle(1.f / 60.f);
        EXPECT_EQ(p->getCurrentAction(), p->getIdleAction()) << "the idle step holds while the cool-down runs";
        setCooldown(*p, 0.f);
        p->updateIdle(1.f / 60.f);
        EXPECT_EQ(p->getCurrentAction(), p->getUturnAction()) << "the actor still ahead once the cool-down is over";
    }
}

// A page-change trigger ahead: turned from at once without a cool-down
// (and forgotten), idled before while the cool-down runs, and turned from
// by the idle step once it is over. Behind it plays no part.
TEST_F(SkorboPatrolTest, APageTriggerAheadTurnsTheWalkerAfterTheCooldown) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    Bor_AISkorboPatrolBehavior_Template* tpl = patrolTemplate();
    tpl->m_detectionBox = AABB();
    Bor_AISkorboPatrolBehavior* p = patrol(tpl, Vec2d(0.f, 0.5f));
    ASSERT_NE(p, nullptr);
    Actor* trigger = other(2u, Vec2d(3.f, 1.f));
    Bor_EventTriggerChangePage page;
    page.setSender(trigger->getRef());
    m_moverActor->onEvent(&page);
    EXPECT_EQ(p->getPageChangeActor().getObjectRef(), trigger->getRef());

    p->startMove(false);
    setCooldown(*p, 0.2f);
    p->updateMove(1.f / 60.f);
    EXPECT_EQ(p->getCurrentAction(), p->getIdleAction()) << "the cool-down only stops the walk";
    p->updateIdle(1.f / 60.f);
    EXPECT_EQ(p->getCurrentAction(), p->getIdleAction());
    setCooldown(*p, 0.f);
    p->updateIdle(1.f / 60.f);
    EXPECT_EQ(p->getCurrentAction(), p->getUturnAction());
    EXPECT_EQ(p->getUturnCooldownTimer(), 0.3f);
    EXPECT_FALSE(p->getPageChangeActor().isValid()) << "forgotten once turned from";

    // Without a cool-down the walk step turns at once.
    m_moverActor->onEvent(&page);
    p->startMove(false);
    setCooldown(*p, 0.f);
    p->updateMove(1.f / 60.f);
    EXPECT_EQ(p->getCurrentAction(), p->getUturnAction());
    EXPECT_FALSE(p->getPageChangeActor().isValid());

    // Behind: nothing.
    trigger->setPos(Vec3d(-3.f, 1.f, 0.f));
    m_moverActor->onEvent(&page);
    p->startMove(false);
    p->updateMove(1.f / 60.f);
    EXPECT_EQ(p->getCurrentAction(), p->getMoveAction());
}

// A block by a live polyline is kept for the next update and acted on; one
// whose polyline was destroyed before it was handled is ignored.
TEST_F(SkorboPatrolTest, ABlockByADestroyedPolylineIsIgnored) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    PolyLine* wall = line({Vec2d(2, 0), Vec2d(2, 4)});
    Bor_AISkorboPatrolBehavior* p = patrol(patrolTemplate(), Vec2d(0.f, 0.5f));
    ASSERT_NE(p, nullptr);
    p->startMove(false);
    EventBlockedByPolyline blocked;
    blocked.setPolyline(wall->getRef());
    blocked.setEdgeIndex(0);
    blocked.setContact(Vec2d(2.f, 0.5f));
    m_moverActor->onEvent(&blocked);
    EXPECT_EQ(p->getBlockedPolyline(), wall->getRef());
    p->updateMove(1.f / 60.f);
    EXPECT_EQ(p->getCurrentAction(), p->getPauseAction());

    const ObjectRef gone = wall->getRef();
    m_lines.pop_back();
    delete wall;
    blocked.setPolyline(gone);
    p->onDeactivate();
    p->onActivate(); // the first block forgotten
    p->startMove(false);
    m_moverActor->onEvent(&blocked);
    EXPECT_FALSE(p->getBlockedPolyline().isValid());
    EXPECT_EQ(p->getBlockedEdge(), Bor_AISkorboPatrolBehavior::NoEdge);
    p->updateMove(1.f / 60.f);
    EXPECT_EQ(p->getCurrentAction(), p->getMoveAction());
}

// The markers start and stop the fire effect whatever the action; a stop
// without a running effect hands the controller the invalid handle, which
// it ignores; deactivation stops a running effect.
TEST_F(SkorboPatrolTest, TheFlameMarkersSwitchTheEffectWithOrWithoutARunningOne) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    Bor_AISkorboPatrolBehavior* p = patrol(patrolTemplate(), Vec2d(0.f, 0.5f), false, false, true);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getFXControllerComponent(), nullptr);
    EXPECT_EQ(p->getFlameFxHandle(), Bor_AISkorboPatrolBehavior::NoFx);
    // A stop without a running effect: the controller is handed the invalid
    // handle and ignores it.
    marker(EnemyIds::FlameStopMarker);
    EXPECT_EQ(p->getFlameFxHandle(), Bor_AISkorboPatrolBehavior::NoFx);
    EXPECT_TRUE(m_fxServices.fxStops.empty());
    m_fx->stopFX(0xFFFFFFFFu, 0);
    EXPECT_TRUE(m_fxServices.fxStops.empty());

    marker(EnemyIds::FlameStartMarker);
    ASSERT_NE(p->getFlameFxHandle(), Bor_AISkorboPatrolBehavior::NoFx);
    EXPECT_TRUE(m_fx->isPlaying(p->getFlameFxHandle()));
    EXPECT_EQ(m_fxServices.starts.size(), 1u);
    EXPECT_EQ(p->getFireCount(), 1u);
    marker(EnemyIds::FlameStopMarker);
    EXPECT_EQ(p->getFlameFxHandle(), Bor_AISkorboPatrolBehavior::NoFx);
    EXPECT_EQ(m_fxServices.fxStops.size(), 1u);
    // A stop again, the effect already stopped: nothing more is stopped.
    marker(EnemyIds::FlameStopMarker);
    EXPECT_EQ(m_fxServices.fxStops.size(), 1u);

    marker(EnemyIds::FlameStartMarker);
    p->onDeactivate();
    EXPECT_EQ(m_fxServices.fxStops.size(), 2u) << "deactivation stops the running effect";
    EXPECT_EQ(p->getFlameFxHandle(), Bor_AISkorboPatrolBehavior::NoFx);
}

// The walk's end pauses; the pause's end starts the cool-down and the turn;
// the turn's end flips the walker and walks it the other way. Without a
// pause action the turn is immediate; without the move action the walker
// stays in idle; the fall's end idles.
TEST_F(SkorboPatrolTest, TheActionEndsChainIntoTheTurnAndMissingActionsAreTolerated) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    Bor_AISkorboPatrolBehavior* p = patrol(patrolTemplate(), Vec2d(0.f, 0.5f));
    ASSERT_NE(p, nullptr);
    p->startMove(false);
    setCooldown(*p, 0.f);
    p->onActionFinished();
    EXPECT_EQ(p->getCurrentAction(), p->getUturnAction()) << "the move's end leads straight to the turn";
    EXPECT_EQ(p->getUturnCooldownTimer(), 0.3f);
    p->onActionFinished();
    EXPECT_TRUE(m_moverActor->isFlipped());
    EXPECT_EQ(p->getCurrentAction(), p->getMoveAction());
    EXPECT_TRUE(walkingLeft(p));

    clearAll();
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    Bor_AISkorboPatrolBehavior_Template* bare = patrolTemplate();
    delete bare->m_pause;
    bare->m_pause = nullptr;
    delete bare->m_move;
    bare->m_move = nullptr;
    delete bare->m_uturn;
    bare->m_uturn = nullptr;
    bare->m_detectionBox = AABB();
    p = patrol(bare, Vec2d(0.f, 0.5f));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(p->getCurrentAction(), p->getIdleAction()) << "no walk without the move action";
    p->startAnimPause();
    EXPECT_TRUE(m_moverActor->isFlipped()) << "no pause and no u-turn: the flip at once";
    EXPECT_EQ(p->getUturnCooldownTimer(), 0.3f);
}

// --- the robot ------------------------------------------------------------------

class RobotPatrolTest : public SkorboPatrolTest {};

// The next edge judged relative to the current one: a corner of 90 degrees
// is a wall (rising when it turns up from the walk), in any orientation; a
// bend below 63.4 degrees is ground.
TEST_F(RobotPatrolTest, TheNextEdgeIsJudgedRelativeToTheEdgeWalkedOn) {
    struct Row {
        const char* name;
        Vec2d ground;
        Vec2d next;
        bool flipped;
        u32 type;
        bool rises;
    };
    const Vec2d R(1, 0), U(0, 1), L(-1, 0), D(0, -1);
    const Row rows[] = {
        {"floor to a wall going up", R, U, false, AIUtils::EdgeType_Wall, true},
        {"floor to a wall going down", R, D, false, AIUtils::EdgeType_Wall, false},
        {"up a wall to a ceiling", U, L, false, AIUtils::EdgeType_Wall, true},
        {"up a wall onto the top", U, R, false, AIUtils::EdgeType_Wall, false},
        {"along a ceiling to a wall down", L, D, false, AIUtils::EdgeType_Wall, true},
        {"down a wall to a floor", D, R, false, AIUtils::EdgeType_Wall, true},
        {"a bend of 45 degrees on a wall", U, Vec2d(-0.7071068f, 0.7071068f), false, AIUtils::EdgeType_Ground, true},
        {"a bend of 60 degrees on a ceiling", L, Vec2d(-0.5f, -0.8660254f), false, AIUtils::EdgeType_Ground, true},
        {"a bend of 70 degrees on a floor", R, Vec2d(0.3420201f, 0.9396926f), false, AIUtils::EdgeType_Wall, true},
        {"floor to a wall, walked flipped", R, U, true, AIUtils::EdgeType_Wall, false},
        {"ceiling to a wall, walked flipped", L, U, true, AIUtils::EdgeType_Wall, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bool rises = false;
        EXPECT_EQ(Bor_AIRobotPatrolBehavior::classifyRelative(r.ground, r.next, r.flipped, rises), r.type);
        EXPECT_EQ(rises, r.rises);
    }
}

// On a box platform: the robot on the floor beside a high wall pauses; on
// the top's end it goes down the side (a drop shorter than maxDropDepth);
// on a wall it judges the ceiling beyond the corner the same way; a gentle
// bend is walked through.
TEST_F(RobotPatrolTest, CornersOfABoxPlatformInEachOrientation) {
    struct Row {
        const char* name;
        std::initializer_list<Vec2d> points;
        Vec2d at;
        bool flipped;
        bool stops;
    };
    const Row rows[] = {
        {"on the floor before a wall 5 high",
         {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 5), Vec2d(10, 5)},
         Vec2d(-1.f, 0.5f),
         false,
         true},
        {"on the top before its side 2 down",
         {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, -2), Vec2d(-10, -2)},
         Vec2d(-1.f, 0.5f),
         false,
         false},
        {"on the top before its side 5 down",
         {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, -5), Vec2d(-10, -5)},
         Vec2d(-1.f, 0.5f),
         false,
         true},
        {"on the top walking left before its side 2 down",
         {Vec2d(0, -2), Vec2d(0, 0), Vec2d(10, 0)},
         Vec2d(1.f, 0.5f),
         true,
         false},
        {"a gentle bend ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(10, 5)}, Vec2d(-1.f, 0.5f), false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = line(r.points);
        Bor_AIRobotPatrolBehavior_Template* tpl = patrolTemplate<Bor_AIRobotPatrolBehavior_Template>();
        Bor_AIRobotPatrolBehavior* robot = patrol<Bor_AIRobotPatrolBehavior>(tpl, r.at, r.flipped);
        ASSERT_NE(robot, nullptr);
        ASSERT_EQ(m_mover->getStickedPolyline(), ground);
        robot->onDeactivate();
        robot->onActivate();
        EXPECT_EQ(robot->checkRelativeObstacles(ground, m_mover->getStickedEdgeIndex()), r.stops);
        EXPECT_EQ(robot->getCurrentAction() == robot->getPauseAction(), r.stops);
    }
}

// While active the robot owns the mover's wall flags and hands it its way;
// deactivated, the mover's defaults come back. Flame markers do nothing.
TEST_F(RobotPatrolTest, TheMoverFlagsAreTheRobotsWhileActiveAndTheMarkersAreIgnored) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    // The mover's own defaults.
    EXPECT_EQ(StickToPolylinePhysComponent().isWallRunAllowed(), 0);
    EXPECT_EQ(StickToPolylinePhysComponent().isDetachAtFallingWallCorners(), 1);
    EXPECT_EQ(StickToPolylinePhysComponent().isWallGravity(), 1);
    Bor_AIRobotPatrolBehavior* robot = patrol<Bor_AIRobotPatrolBehavior>(
        patrolTemplate<Bor_AIRobotPatrolBehavior_Template>(), Vec2d(0.f, 0.5f), false, false, true);
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(m_mover->isWallRunAllowed(), 1);
    EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), 0);
    EXPECT_EQ(m_mover->isWallGravity(), 1);
    marker(EnemyIds::FlameStartMarker);
    EXPECT_EQ(robot->getFlameFxHandle(), Bor_AISkorboPatrolBehavior::NoFx);
    EXPECT_TRUE(m_fxServices.starts.empty());
    robot->onDeactivate();
    EXPECT_EQ(m_mover->isWallRunAllowed(), 0);
    EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), 1);
    EXPECT_EQ(m_mover->isWallGravity(), 1);
    EXPECT_TRUE(m_fxServices.fxStops.empty()) << "the robot stops no effect";
}

// End to end on the real mover: a robot walks once round a box platform,
// over its top, down its side, along its underside and up its other side,
// whether the corners are right angles or cut at 45 degrees; the same robot
// on the floor beside a wall too high for it pauses before it.
TEST_F(RobotPatrolTest, ARobotWalksRoundABoxAndPausesAtAHighWall) {
    // The robot's mover keeps to walls at its walking speed.
    m_tpl.m_minWallSpeed = 1.f;
    struct Row {
        const char* name;
        std::initializer_list<Vec2d> points; // clockwise: each side's left normal points out
        std::vector<u32> sides;              // the edges walked, in order, once round
    };
    const Row rows[] = {
        {"right-angled corners",
         {Vec2d(-2, 3), Vec2d(2, 3), Vec2d(2, -3), Vec2d(-2, -3), Vec2d(-2, 3)},
         {0, 1, 2, 3, 0}},
        {"corners cut at 45 degrees",
         {Vec2d(-2, 3), Vec2d(2, 3), Vec2d(3, 2), Vec2d(3, -2), Vec2d(2, -3), Vec2d(-2, -3), Vec2d(-3, -2),
          Vec2d(-3, 2), Vec2d(-2, 3)},
         {0, 1, 2, 3, 4, 5, 6, 7, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* box = line(r.points);
        box->setLoop(1);
        box->forceRecomputeData();
        Bor_AIRobotPatrolBehavior_Template* tpl = patrolTemplate<Bor_AIRobotPatrolBehavior_Template>();
        tpl->m_maxDropDepth = 10.f;
        tpl->m_maxClimbHeight = 10.f;
        tpl->m_detectionBox = AABB();
        // Its walk pushes as hard on a wall or a ceiling as on a floor.
        DynamicCast<AIWalkInDirAction_Template>(tpl->m_move)->m_useSlopeEfficiency = 0;
        Bor_AIRobotPatrolBehavior* robot = patrol<Bor_AIRobotPatrolBehavior>(tpl, Vec2d(0.f, 3.5f));
        ASSERT_NE(robot, nullptr);
        ASSERT_EQ(m_mover->getStickedPolyline(), box);
        std::vector<u32> sides{m_mover->getStickedEdgeIndex()};
        bool lost = false;
        for (int i = 0; i < 60 * 15 && sides.size() < r.sides.size(); ++i) {
            frame();
            lost = lost || !m_mover->isStuck();
            if (m_mover->isStuck() && m_mover->getStickedEdgeIndex() != sides.back())
                sides.push_back(m_mover->getStickedEdgeIndex());
        }
        EXPECT_EQ(sides, r.sides);
        EXPECT_FALSE(lost) << "it never left the box";
        EXPECT_EQ(robot->getCurrentAction(), robot->getMoveAction());
        // Floors, walls and the ceiling, as the world classes them.
        EXPECT_GE(robot->getEdgeTypeWalked(AIUtils::EdgeType_Ground), 2u);
        EXPECT_EQ(robot->getEdgeTypeWalked(AIUtils::EdgeType_Wall), 2u);
        EXPECT_GE(robot->getEdgeTypeWalked(AIUtils::EdgeType_Roof), 1u);
        EXPECT_EQ(robot->getCornerCount(), u32(r.sides.size() - 1));
    }

    clearAll();
    line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 5), Vec2d(10, 5)});
    Bor_AIRobotPatrolBehavior_Template* low = patrolTemplate<Bor_AIRobotPatrolBehavior_Template>();
    low->m_detectionBox = AABB();
    Bor_AIRobotPatrolBehavior* robot = patrol<Bor_AIRobotPatrolBehavior>(low, Vec2d(-4.f, 0.5f));
    ASSERT_NE(robot, nullptr);
    bool paused = false;
    for (int i = 0; i < 60 * 10 && !paused; ++i) {
        frame();
        paused = robot->getCurrentAction() == robot->getPauseAction();
    }
    EXPECT_TRUE(paused);
    EXPECT_LT(m_moverActor->get2DPos().x, 0.f);
}

} // namespace
