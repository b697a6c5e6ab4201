// The ground roam on real polylines and the real mover: what it does at a
// low step, a high wall, holes, slopes, a standstill, a direction or a
// waypoint that points back, the end of a walk, in the air and without a
// mover; and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/WaypointsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/gameplay/ai/AITestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace {

using namespace ZOK;
using namespace aitest;

constexpr f32 Deg = 0.017453292f;

class GroundRoamTest : public movertest::MoverFixture {
protected:
    void SetUp() override {
        MoverFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
    }
    void TearDown() override {
        m_component = nullptr;
        MoverFixture::TearDown();
    }
    // Every slot filled but those the test empties.
    Bor_AIGroundRoamBehavior_Template* roamTemplate() {
        auto* t = new Bor_AIGroundRoamBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_move = new AIWalkInDirAction_Template();
        t->m_uturn = new RecAction_Template();
        t->m_fall = new RecAction_Template();
        t->m_jumpUp = new RecAction_Template();
        t->m_jumpDown = new RecAction_Template();
        t->m_walkEndPause = new RecAction_Template();
        t->m_slopePause = new RecAction_Template();
        t->m_blockedPause = new RecAction_Template();
        t->m_hitWall = new RecAction_Template();
        t->m_defaultPause = new RecAction_Template();
        return t;
    }
    // The roamer standing at x on the polylines made so far (stuck at once
    // when there is ground under it), facing right.
    Bor_AIGroundRoamBehavior* roamer(Bor_AIGroundRoamBehavior_Template* tpl, f32 x, f32 groundY = 0.f,
                                     bool stick = true) {
        delete m_aiTpl.m_behavior;
        m_aiTpl.m_behavior = tpl;
        mover(Vec2d(x, groundY + 1.f));
        if (stick)
            m_mover->forceFindStickEdge();
        m_component = zoktest::addLoadedComponent<RecAIComponent>(*m_moverActor, m_aiTpl);
        return DynamicCast<Bor_AIGroundRoamBehavior>(m_component->getCurrentBehavior());
    }
    bool walkingLeft(Bor_AIGroundRoamBehavior* r) const {
        return DynamicCast<AIWalkInDirAction>(r->getMoveAction())->isWalkingLeft() != 0;
    }

    AIManager m_ai;
    RecAIComponent_Template m_aiTpl;
    RecAIComponent* m_component = nullptr;
};

TEST_F(GroundRoamTest, TheTemplateDefaultsAndItsRecordByHand) {
    Bor_AIGroundRoamBehavior_Template tpl;
    EXPECT_EQ(tpl.m_slopeCheckDistance, 1.f);
    EXPECT_EQ(tpl.m_maxSlopeUp, 0.5235988f);
    EXPECT_EQ(tpl.m_maxSlopeDown, 0.5235988f);
    EXPECT_FALSE(tpl.m_waypointId.isValid());
    EXPECT_EQ(tpl.m_startIdleDelay, 1.f);
    EXPECT_EQ(tpl.m_reservedInt, 0);
    EXPECT_EQ(tpl.m_reservedFloat, 100.f);
    EXPECT_EQ(tpl.m_hitWallMinHeight, 0.f);
    EXPECT_EQ(Bor_AIGroundRoamBehavior::RestoreMarkerId, 0xB2E0C210u);
    EXPECT_EQ(Bor_AIGroundRoamBehavior::BlockedInputId, 0x9FAF0488u);
    EXPECT_EQ(Bor_AIGroundRoamBehavior::WallHeightInputId, 0x1D80BE61u);

    tpl.setName(StringID(0x0A0B0C0Du));
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x0A0B0C0Du);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.5f, 2.f, 1.5f, 3.f, 0.5f, 0.1f})
        testsupport::putBEF32(expected, v);
    for (int i = 0; i < 8; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.f, 0.5235988f, 0.5235988f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 0xFFFFFFFFu); // no waypoint
    testsupport::putBEF32(expected, 1.f);
    testsupport::putBE32(expected, 0u);
    testsupport::putBEF32(expected, 100.f);
    testsupport::putBEF32(expected, 0.f);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);

    // Read back with other values written.
    Bor_AIGroundRoamBehavior_Template changed;
    changed.m_waypointId = StringID(0x1234u);
    changed.m_startIdleDelay = 2.5f;
    changed.m_hitWallMinHeight = 0.75f;
    changed.m_maxDropDepth = 4.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(changed);
    Bor_AIGroundRoamBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes.data(), bytes.size());
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_waypointId.getId(), 0x1234u);
    EXPECT_EQ(back.m_startIdleDelay, 2.5f);
    EXPECT_EQ(back.m_hitWallMinHeight, 0.75f);
    EXPECT_EQ(back.m_maxDropDepth, 4.f);
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIGroundRoamBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

// A step 1 high is jumped up; a wall 3 high is hit, the walker placed on
// it, and put back by the marker.
TEST_F(GroundRoamTest, AWallLowerThanTheClimbIsJumpedAndAHighOneIsHit) {
    struct Row {
        const char* name;
        f32 wall;
        bool jumpUpSlot;
        f32 hitWallMinHeight;
        const char* expected; // "jump", "hit"
        Vec2d placedAt;       // for a hit, relative to the radius along the normal
    };
    const Row rows[] = {
        {"a step 1 high with a jump", 1.f, true, 0.f, "jump", Vec2d()},
        {"a step 1 high without a jump", 1.f, false, 0.f, "hit", Vec2d(-1.f, 1.f)},
        {"a wall 3 high, above the minimum: at the walker's height", 3.f, true, 0.f, "hit", Vec2d(-1.f, 1.f)},
        {"a wall 3 high, below the minimum: at the wall's top", 3.f, true, 5.f, "hit", Vec2d(-1.f, 3.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, r.wall), Vec2d(10, r.wall)});
        Bor_AIGroundRoamBehavior_Template* tpl = roamTemplate();
        tpl->m_hitWallMinHeight = r.hitWallMinHeight;
        if (!r.jumpUpSlot) {
            delete tpl->m_jumpUp;
            tpl->m_jumpUp = nullptr;
        }
        Bor_AIGroundRoamBehavior* roam = roamer(tpl, -1.f);
        ASSERT_NE(roam, nullptr);
        const Vec2d before = pos();
        const f32 angleBefore = m_moverActor->getAngle();
        EXPECT_TRUE(roam->checkBlockingPolyline(ground, &ground->getEdgeAt(1), 1, Vec2d(0.f, 0.f)));
        if (std::string(r.expected) == "jump") {
            EXPECT_EQ(roam->getCurrentAction(), roam->getJumpUpAction());
            roam->onActionFinished();
            EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
            continue;
        }
        EXPECT_EQ(roam->getCurrentAction(), roam->getHitWallAction());
        EXPECT_TRUE(roam->isUturnAfterPause());
        EXPECT_TRUE(m_mover->isDisabled());
        EXPECT_EQ(roam->getLastWallHeight(), r.wall);
        EXPECT_EQ(roam->getSavedPosition(), before);
        EXPECT_NEAR(pos().x, r.placedAt.x, 1e-4f);
        EXPECT_NEAR(pos().y, r.placedAt.y, 1e-4f);
        // The walker faces the wall: its angle turned by the wall's normal.
        EXPECT_NEAR(std::remainder(m_moverActor->getAngle(), 2.f * 3.1415927f), 0.f, 1e-4f);
        AnimGameplayEvent marker;
        marker.m_name = StringID(Bor_AIGroundRoamBehavior::RestoreMarkerId);
        m_moverActor->onEvent(&marker);
        EXPECT_EQ(pos(), before);
        EXPECT_EQ(m_moverActor->getAngle(), angleBefore);
        EXPECT_FALSE(m_mover->isDisabled());
        // The hit's end turns the walker round.
        roam->onActionFinished();
        EXPECT_EQ(roam->getCurrentAction(), roam->getUturnAction());
        roam->onActionFinished();
        EXPECT_TRUE(m_moverActor->isFlipped());
        EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
        EXPECT_TRUE(walkingLeft(roam));
    }
}

// The mover's contacts as the physics query leaves them: the touched
// body's reference and, as its owner, the polyline; the walker pushed out
// to just touch the wall. A wall ahead of a walker going its own way (no
// direction forced on it) is met (the wall reaction starts); the same wall
// behind it is not.
TEST_F(GroundRoamTest, AWallTheMoverTouchesAheadIsMetAndOneBehindIsNot) {
    struct Row {
        const char* name;
        f32 wall;
        bool facingAway;
        bool met;
    };
    const Row rows[] = {
        {"a step 1 high ahead", 1.f, false, true},
        {"a wall 3 high ahead", 3.f, false, true},
        {"a wall 3 high behind", 3.f, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-10, 0), Vec2d(10, 0)});
        Bor_AIGroundRoamBehavior* roam = roamer(roamTemplate(), -2.f);
        ASSERT_NE(roam, nullptr);
        const f32 radius = m_mover->getRadius();
        const Vec2d at = pos();
        PolyLine* wall = line({Vec2d(at.x + radius, 0.f), Vec2d(at.x + radius, r.wall)});
        if (r.facingAway)
            m_moverActor->setFlipped(1);
        roam->startMove(r.facingAway);
        SCollidableContact touch;
        touch.m_collidable = ObjectRef();
        touch.m_owner = wall->getRef();
        touch.m_testPos = at;
        touch.m_contactPoint = at + Vec2d(radius, 0.f);
        touch.m_normal = Vec2d(1.f, 0.f);
        touch.m_edgeIndex = 0;
        touch.m_t = 0.f;
        PhysContactsContainer& contacts = StickToPolylineMoverAccess::contacts(*m_mover);
        contacts.clear();
        contacts.push_back(touch);
        EXPECT_EQ(roam->checkBlockingObstacle(), r.met);
        if (r.met)
            EXPECT_TRUE(roam->getCurrentAction() == roam->getJumpUpAction() ||
                        roam->getCurrentAction() == roam->getHitWallAction());
        else
            EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
    }
}

// Without a hit-wall action the default pause, then a u-turn; without
// either, a u-turn at once. An edge of no length is no wall to stand on.
TEST_F(GroundRoamTest, AWallWithoutAHitActionPausesThenTurns) {
    struct Row {
        const char* name;
        bool hitWall, defaultPause;
        bool zeroEdge;
        const char* current; // "default", "uturn", "hit"
    };
    const Row rows[] = {
        {"no hit-wall action", false, true, false, "default"},
        {"no hit-wall action, no default pause", false, false, false, "uturn"},
        {"an edge of no length: no placement", true, true, true, "hit"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 3), Vec2d(10, 3)});
        Bor_AIGroundRoamBehavior_Template* tpl = roamTemplate();
        if (!r.hitWall) {
            delete tpl->m_hitWall;
            tpl->m_hitWall = nullptr;
        }
        if (!r.defaultPause) {
            delete tpl->m_defaultPause;
            tpl->m_defaultPause = nullptr;
        }
        Bor_AIGroundRoamBehavior* roam = roamer(tpl, -1.f);
        const Vec2d before = pos();
        PolyLineEdge zero = ground->getEdgeAt(1);
        zero.m_vector = Vec2d();
        zero.m_direction = Vec2d();
        zero.m_length = 0.f;
        roam->startHitWall(r.zeroEdge ? &zero : &ground->getEdgeAt(1), 3.f);
        const std::string current = r.current;
        if (current == "default")
            EXPECT_EQ(roam->getCurrentAction(), roam->getDefaultPauseAction());
        else if (current == "uturn")
            EXPECT_EQ(roam->getCurrentAction(), roam->getUturnAction());
        else
            EXPECT_EQ(roam->getCurrentAction(), roam->getHitWallAction());
        EXPECT_EQ(pos(), before);
        EXPECT_FALSE(m_mover->isDisabled());
    }
}

// Holes ahead, 2.5 and 4 deep with the default 3: dropped into, or a
// pause then a u-turn.
TEST_F(GroundRoamTest, AShallowHoleIsDroppedIntoAndADeepOneTurnsTheWalker) {
    struct Row {
        const char* name;
        f32 depth;
        bool jumpDown;
        const char* expected; // "drop", "blocked"
    };
    const Row rows[] = {
        {"2.5 deep", 2.5f, true, "drop"},
        {"4 deep", 4.f, true, "blocked"},
        {"2.5 deep without a jump down", 2.5f, false, "blocked"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, -r.depth), Vec2d(10, -r.depth)});
        Bor_AIGroundRoamBehavior_Template* tpl = roamTemplate();
        if (!r.jumpDown) {
            delete tpl->m_jumpDown;
            tpl->m_jumpDown = nullptr;
        }
        Bor_AIGroundRoamBehavior* roam = roamer(tpl, -0.8f);
        ASSERT_TRUE(m_mover->isStuck());
        EXPECT_TRUE(roam->checkHole(ground));
        if (std::string(r.expected) == "drop") {
            EXPECT_EQ(roam->getCurrentAction(), roam->getJumpDownAction());
            roam->onActionFinished();
            EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
        } else {
            EXPECT_EQ(roam->getCurrentAction(), roam->getBlockedPauseAction());
            roam->onActionFinished();
            EXPECT_EQ(roam->getCurrentAction(), roam->getUturnAction());
        }
    }
}

TEST_F(GroundRoamTest, ASlopeSteeperThanItsLimitPausesTheWalker) {
    struct Row {
        f32 degrees; // the next edge's slope, rising when positive
        bool blocks;
    };
    const Row rows[] = {{29.f, false}, {30.f, false}, {31.f, true}, {-29.f, false}, {-31.f, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.degrees);
        clearAll();
        const f32 a = r.degrees * Deg;
        // 30 degrees to the float's last bit is a hair steeper or flatter by
        // rounding: that row's edge is the flatter one, at 29.99998.
        const Vec2d end = r.degrees == 30.f ? Vec2d(8.66026f, 5.f) : Vec2d(10.f * std::cos(a), 10.f * std::sin(a));
        PolyLine* ground = line({Vec2d(-10, 0), Vec2d(0, 0), end});
        Bor_AIGroundRoamBehavior* roam = roamer(roamTemplate(), -0.5f);
        ASSERT_TRUE(m_mover->isStuck());
        roam->startMove(false);
        EXPECT_EQ(roam->checkSlope(ground), r.blocks);
        EXPECT_EQ(roam->getCurrentAction(), r.blocks ? roam->getSlopePauseAction() : roam->getMoveAction());
    }
}

// Held still for stuckDelay while walking: a pause, then a u-turn; 0.1
// counts as moving.
TEST_F(GroundRoamTest, AWalkerHeldStillForItsDelayPausesAndTurns) {
    struct Row {
        f32 speed;
        bool stuck;
    };
    const Row rows[] = {{0.09f, true}, {0.1f, false}, {0.11f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.speed);
        clearAll();
        line({Vec2d(-10, 0), Vec2d(10, 0)});
        Bor_AIGroundRoamBehavior* roam = roamer(roamTemplate(), 0.f);
        roam->startMove(false);
        m_mover->setSpeed(Vec2d(r.speed, 0.f));
        EXPECT_FALSE(roam->checkStuck(0.25f));
        EXPECT_EQ(roam->checkStuck(0.25f), r.stuck);
        EXPECT_EQ(roam->getCurrentAction(), r.stuck ? roam->getBlockedPauseAction() : roam->getMoveAction());
        EXPECT_EQ(roam->getStuckTimer(), 0.f);
    }
}

TEST_F(GroundRoamTest, ADirectionPointingBackTurnsAtOnceAndAWaypointAfterAPause) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    Bor_AIGroundRoamBehavior* roam = roamer(roamTemplate(), 0.f);
    roam->startMove(false);
    EventSetDirection back;
    back.setDirection(Vec2d(-1.f, 0.f));
    m_moverActor->onEvent(&back);
    EXPECT_EQ(roam->getForcedDirection(), Vec2d(-1.f, 0.f));
    EXPECT_FALSE(roam->updateMove(1.f / 60.f));
    EXPECT_EQ(roam->getCurrentAction(), roam->getUturnAction()) << "no pause before the turn";

    // A waypoint within reach pointing left: the walk-end pause, then the
    // turn.
    clearAll();
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    WaypointsManager waypoints;
    Actor waypoint;
    waypoint.setPos(Vec3d(0.5f, 1.f, 0.f));
    waypoint.setAngle(3.1415927f);
    waypoints.addWaypoint(waypoint.getRef(), StringID(0x77u), DepthRange(0.f));
    Bor_AIGroundRoamBehavior_Template* tpl = roamTemplate();
    tpl->m_waypointId = StringID(0x77u);
    roam = roamer(tpl, 0.f);
    roam->startMove(false);
    EXPECT_TRUE(roam->checkWaypoint());
    EXPECT_EQ(roam->getCurrentAction(), roam->getWalkEndPauseAction());
    EXPECT_TRUE(roam->isUturnAfterPause());
    EXPECT_EQ(roam->getForcedDirection(), Vec2d()) << "the waypoint leaves the forced direction";
    roam->onActionFinished();
    EXPECT_EQ(roam->getCurrentAction(), roam->getUturnAction());
}

TEST_F(GroundRoamTest, AWalkThatEndsByItselfPausesThenWalksOnTheSameWay) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    Bor_AIGroundRoamBehavior* roam = roamer(roamTemplate(), 0.f);
    roam->startMove(false);
    roam->onActionFinished();
    EXPECT_EQ(roam->getCurrentAction(), roam->getWalkEndPauseAction());
    EXPECT_FALSE(roam->isUturnAfterPause());
    roam->onActionFinished();
    EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
    EXPECT_FALSE(walkingLeft(roam));
    EXPECT_FALSE(m_moverActor->isFlipped());
}

// In the air the idle step falls at once, the idle delay untouched; the
// fall's end idles for the whole delay before the first walk.
TEST_F(GroundRoamTest, ActivatedInTheAirItFallsThenWaitsTheWholeIdleDelay) {
    line({Vec2d(-10, -20), Vec2d(10, -20)});
    Bor_AIGroundRoamBehavior* roam = roamer(roamTemplate(), 0.f, 5.f, false);
    ASSERT_FALSE(m_mover->isStuck());
    EXPECT_EQ(roam->getCurrentAction(), roam->getIdleAction());
    roam->update(0.5f);
    EXPECT_EQ(roam->getCurrentAction(), roam->getFallAction());
    EXPECT_EQ(roam->getIdleTimer(), 1.f);
    roam->onActionFinished();
    EXPECT_EQ(roam->getCurrentAction(), roam->getIdleAction());
    m_mover->forceFindStickEdge();
    clearAll();
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    roam = roamer(roamTemplate(), 0.f);
    roam->update(0.5f);
    EXPECT_EQ(roam->getCurrentAction(), roam->getIdleAction());
    roam->update(0.5f);
    EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
}

// Without a fall action the walker idles through the fall, and walks once
// it has landed and its idle delay has run.
TEST_F(GroundRoamTest, WithoutAFallActionItIdlesInTheAirAndWalksOnceLanded) {
    line({Vec2d(-10, -20), Vec2d(10, -20)});
    Bor_AIGroundRoamBehavior_Template* tpl = roamTemplate();
    delete tpl->m_fall;
    tpl->m_fall = nullptr;
    Bor_AIGroundRoamBehavior* roam = roamer(tpl, 0.f, 5.f, false);
    ASSERT_FALSE(m_mover->isStuck());
    roam->update(0.5f);
    EXPECT_EQ(roam->getCurrentAction(), roam->getIdleAction()) << "an action is current in the air";
    m_moverActor->setPos(Vec3d(0.f, -19.f, 0.f));
    m_mover->forceFindStickEdge();
    ASSERT_TRUE(m_mover->isStuck());
    roam->update(0.5f);
    roam->update(0.6f);
    EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
}

// An actor without a mover runs the roam without reading one.
TEST_F(GroundRoamTest, AnActorWithoutAMoverSkipsEveryMoverStep) {
    Bor_AIGroundRoamBehavior_Template* tpl = roamTemplate();
    delete m_aiTpl.m_behavior;
    m_aiTpl.m_behavior = tpl;
    Actor bare;
    bare.onBecomeActive();
    RecAIComponent* ai = zoktest::addLoadedComponent<RecAIComponent>(bare, m_aiTpl);
    auto* roam = DynamicCast<Bor_AIGroundRoamBehavior>(ai->getCurrentBehavior());
    ASSERT_NE(roam, nullptr);
    for (int i = 0; i < 100; ++i)
        roam->update(0.1f);
    roam->startMove(false);
    EXPECT_TRUE(roam->updateMove(0.1f));
    EXPECT_FALSE(roam->checkBlockingObstacle());
    EXPECT_FALSE(roam->checkStuck(1.f));
    roam->startHitWall(nullptr, 3.f);
    roam->restoreAfterHitWall();
    roam->updateAnimInputs();
}

} // namespace
