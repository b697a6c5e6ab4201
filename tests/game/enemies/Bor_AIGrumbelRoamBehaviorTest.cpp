// The Grumbel's walk on real polylines and the real mover: walls and
// ceilings met by contact and ahead on the polyline, the polyline's end,
// page-change triggers, turn-away actors and the cool-down, enemies in the
// detection box, falls onto deadly and plain ground, a template without a
// walk; and its record.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysWorld.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/enemies/Bor_AIGrumbelRoamBehavior.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GrumbelTestSupport.h"

namespace {

using namespace ZOK;
using namespace grumbeltest;
using aitest::RecAction_Template;

class GrumbelRoamTest : public GrumbelFixture {
protected:
    Bor_AIGrumbelRoamBehavior_Template* roamTemplate() {
        auto* t = new Bor_AIGrumbelRoamBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_move = new AIWalkInDirAction_Template();
        t->m_uturn = new RecAction_Template();
        t->m_fall = new RecAction_Template();
        t->m_pause = new RecAction_Template();
        t->m_attack = new RecAction_Template();
        t->m_detectionBox = AABB(Vec2d(0.f, -1.f), Vec2d(3.f, 2.f));
        return t;
    }
    // The walker at x on the ground made so far, facing right.
    Bor_AIGrumbelRoamBehavior* walker(Bor_AIGrumbelRoamBehavior_Template* tpl, f32 x, f32 groundY = 0.f,
                                      bool phantom = false) {
        return grumbel<Bor_AIGrumbelRoamBehavior>(tpl, Vec2d(x, groundY + 1.f), true, phantom);
    }
    // From idle into the walk (no cool-down running).
    void startWalking(Bor_AIGrumbelRoamBehavior* r) {
        r->update(1.f / 60.f);
        ASSERT_EQ(r->getCurrentAction(), r->getMoveAction());
    }
    std::string action(Bor_AIGrumbelRoamBehavior* r) const {
        AIAction* a = r->getCurrentAction();
        if (!a)
            return "none";
        if (a == r->getIdleAction())
            return "idle";
        if (a == r->getMoveAction())
            return "move";
        if (a == r->getUturnAction())
            return "uturn";
        if (a == r->getPauseAction())
            return "pause";
        if (a == r->getFallAction())
            return "fall";
        if (a == r->getAttackAction())
            return "attack";
        return "other";
    }
};

TEST_F(GrumbelRoamTest, TheTemplateDefaultsAndItsRecordByHand) {
    Bor_AIGrumbelRoamBehavior_Template tpl;
    EXPECT_EQ(tpl.m_uturnCooldown, 0.3f);
    EXPECT_EQ(tpl.m_detectionBox.m_min, Vec2d(0.f, 0.f));
    EXPECT_EQ(tpl.m_detectionBox.m_max, Vec2d(0.f, 0.f));
    EXPECT_EQ(Bor_AIGrumbelRoamBehavior::TurnAwayFilter, 4u);
    EXPECT_EQ(Bor_AIGrumbelRoamBehavior::TurnAwayInteraction, 8u);

    tpl.setName(StringID(0x0A0B0C0Du));
    tpl.m_uturnCooldown = 0.75f;
    tpl.m_detectionBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x0A0B0C0Du);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.5f, 2.f, 1.5f, 3.f, 0.5f, 0.1f})
        testsupport::putBEF32(expected, v);
    for (int i = 0; i < 3; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {0.75f, -1.f, -2.f, 3.f, 4.f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);

    Bor_AIGrumbelRoamBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, expected);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_uturnCooldown, 0.75f);
    EXPECT_EQ(back.m_detectionBox.m_min, Vec2d(-1.f, -2.f));
    EXPECT_EQ(back.m_detectionBox.m_max, Vec2d(3.f, 4.f));
    for (size_t cut = 0; cut < expected.size(); cut += 4) {
        Bor_AIGrumbelRoamBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, expected.data(), cut).failed) << cut;
    }
}

// A wall 2.5 high at x 0; the walker's climb is 2. The part of the wall
// beyond the contact (above it, walking right) must be longer than the
// climb; a contact behind the walker or on the ground never stops it.
TEST_F(GrumbelRoamTest, AContactStopsTheWalkOnlyWhenTheWallAboveItIsHigherThanTheClimb) {
    struct Row {
        const char* name;
        u32 edge;
        Vec2d contact;
        bool flipped;
        bool stops;
    };
    const Row rows[] = {
        {"the part above equal to the climb", 1, Vec2d(0.f, 0.5f), false, false},
        {"the part above longer than the climb", 1, Vec2d(0.f, 0.4f), false, true},
        {"a contact at the foot", 1, Vec2d(0.f, 0.f), false, true},
        {"the wall behind the walker", 1, Vec2d(0.f, 0.4f), true, false},
        {"a ground edge ahead", 2, Vec2d(1.f, 2.5f), false, false},
        {"an edge the polyline does not have", 9, Vec2d(0.f, 0.4f), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        PolyLine* ground = line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, 2.5f), Vec2d(10.f, 2.5f)});
        Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), -1.f);
        ASSERT_NE(r, nullptr);
        startWalking(r);
        m_moverActor->setFlipped(row.flipped ? 1 : 0);
        EXPECT_EQ(r->checkBlockingContact(ground->getRef(), row.edge, row.contact), row.stops);
        EXPECT_EQ(action(r), row.stops ? "pause" : "move");
    }
    // The walker's own polyline never blocks it.
    clearAll();
    PolyLine* own = line({Vec2d(0.f, 0.f), Vec2d(0.f, 5.f)}, true);
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), -1.f);
    startWalking(r);
    own->setOwnerActor(m_moverActor);
    EXPECT_FALSE(r->checkBlockingContact(own->getRef(), 0, Vec2d(0.f, 0.f)));
    EXPECT_FALSE(r->checkBlockingContact(m_moverActor->getRef(), 0, Vec2d(0.f, 0.f)));
    own->setOwnerActor(nullptr);
}

// The edge after the walker's, walking right from x on the edge ending at
// x 0: hole distance 1.5, drop 3, wall distance 1.5, climb 2.
TEST_F(GrumbelRoamTest, TheWayAheadOnThePolylineStopsTheWalkAtWallsCeilingsAndTheEnd) {
    struct Row {
        const char* name;
        std::vector<Vec2d> points;
        f32 x;
        bool stops;
    };
    const Row rows[] = {
        {"a rising wall 4 high, 1 ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 4)}, -1.f, true},
        {"a rising wall 4 high, 2 ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 4)}, -2.f, false},
        {"a rising wall 2.5 high (below the drop)", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, 2.5f)}, -1.f, false},
        {"a falling wall 4 deep, 1 ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, -4)}, -1.f, true},
        {"a ceiling 5 long, 1 ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(-5, -1)}, -1.f, true},
        {"a ceiling 1.5 long (below the climb)", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(-1.5f, -0.1f)}, -1.f, false},
        {"the polyline's end 1 ahead", {Vec2d(-10, 0), Vec2d(0, 0)}, -1.f, true},
        {"the polyline's end 2 ahead", {Vec2d(-10, 0), Vec2d(0, 0)}, -2.f, false},
        {"ground ahead", {Vec2d(-10, 0), Vec2d(0, 0), Vec2d(10, 1)}, -1.f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : row.points)
            p->addPoint(v);
        p->forceRecomputeData();
        p->onAddedToScene(&m_scene);
        p->registerPhysic();
        m_lines.push_back(p);
        Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), row.x);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(m_mover->getStickedEdgeIndex(), 0u);
        startWalking(r);
        EXPECT_EQ(r->checkPolylineObstacles(p, 0), row.stops);
        EXPECT_EQ(action(r), row.stops ? "pause" : "move");
    }
}

// The walk's pause ends in the cool-down and a turn at once; the turn's end
// flips the walker and walks the other way.
TEST_F(GrumbelRoamTest, ThePauseTurnsAndTheTurnWalksBack) {
    line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), -1.f);
    startWalking(r);
    r->update(1.f / 60.f);
    ASSERT_EQ(action(r), "pause") << "the end is 1 ahead";
    r->onActionFinished();
    EXPECT_EQ(action(r), "uturn");
    EXPECT_EQ(r->getUturnCooldownTimer(), 0.3f);
    r->onActionFinished();
    EXPECT_TRUE(m_moverActor->isFlipped());
    EXPECT_EQ(action(r), "move");
    EXPECT_TRUE(DynamicCast<AIWalkInDirAction>(r->getMoveAction())->isWalkingLeft());
    // The walk action's own end pauses, and the same frame's second look
    // turns at once.
    r->onActionFinished();
    EXPECT_EQ(action(r), "uturn");
}

// A page-change trigger ahead turns the walker at the next update only, and
// only while it walks; within the cool-down it only stops it.
TEST_F(GrumbelRoamTest, APageChangeTriggerCountsForOneUpdateWhileWalking) {
    line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
    Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), 0.f);
    Actor* ahead = other(3, Vec2d(5.f, 1.f));
    Actor* behind = other(3, Vec2d(-5.f, 1.f));
    auto fire = [&](Actor* from) {
        Bor_EventTriggerChangePage page;
        page.setSender(from->getRef());
        m_moverActor->onEvent(&page);
    };
    // While idle it is forgotten after the update.
    fire(ahead);
    EXPECT_EQ(r->getPageChangeActor(), ahead->getRef());
    r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "move");
    EXPECT_FALSE(r->getPageChangeActor().isValid());
    r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "move");
    // Behind: nothing.
    fire(behind);
    r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "move");
    // Ahead: the turn, and the cool-down.
    fire(ahead);
    r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "uturn");
    EXPECT_NEAR(r->getUturnCooldownTimer(), 0.3f - 1.f / 60.f, 1e-6f);
    // Within the cool-down, walking again: a trigger ahead only stops it.
    r->onActionFinished();
    ASSERT_EQ(action(r), "move");
    fire(behind); // ahead now that it faces left
    r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "idle");
    EXPECT_TRUE(m_moverActor->isFlipped());
}

// An actor the Grumbel must not walk into (faction interaction 8), found by
// its phantom: turned away from once the cool-down is over, stopped for
// while it runs, walked on again when it ends. Without a phantom there is
// no such test.
TEST_F(GrumbelRoamTest, ATurnAwayActorAheadTurnsItOnceTheCoolDownIsOver) {
    line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
    Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), 0.f, 0.f, true);
    ASSERT_NE(r->getPhantomComponent(), nullptr);
    startWalking(r);
    other(AvoidedFaction, Vec2d(0.6f, 1.f), true);
    other(HeroFaction, Vec2d(-0.6f, 1.f), true); // no interaction 8
    EXPECT_TRUE(r->checkUturn());
    EXPECT_EQ(action(r), "uturn");
    EXPECT_EQ(r->getUturnCooldownTimer(), 0.3f);
    r->onActionFinished(); // flipped: the avoided actor is behind now
    ASSERT_TRUE(m_moverActor->isFlipped());
    EXPECT_FALSE(r->checkUturn()) << "nothing is looked for behind";
    m_moverActor->setFlipped(0);
    EXPECT_TRUE(r->checkUturn());
    EXPECT_EQ(action(r), "idle") << "the cool-down runs";
    // Idle while the cool-down runs, then the walk again.
    for (int i = 0; i < 17 && action(r) == "idle"; ++i)
        r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "idle");
    for (int i = 0; i < 5 && action(r) == "idle"; ++i)
        r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "move");
    EXPECT_EQ(r->getUturnCooldownTimer(), 0.f);

    clearAll();
    line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
    Bor_AIGrumbelRoamBehavior* bare = walker(roamTemplate(), 0.f);
    startWalking(bare);
    other(AvoidedFaction, Vec2d(0.6f, 1.f), true);
    EXPECT_EQ(bare->getPhantomComponent(), nullptr);
    EXPECT_FALSE(bare->checkUturn());
    EXPECT_EQ(action(bare), "move");
}

// The detection box (0..3 ahead, -1..2 up) mirrored with the flip.
TEST_F(GrumbelRoamTest, AnEnemyEnteringTheFlippedDetectionBoxIsAttacked) {
    struct Row {
        const char* name;
        bool flipped;
        Vec2d enemy; // relative to the walker
        u32 faction;
        bool attacks;
    };
    const Row rows[] = {
        {"ahead inside", false, Vec2d(2.f, 0.f), HeroFaction, true},
        {"ahead, flipped: outside", true, Vec2d(2.f, 0.f), HeroFaction, false},
        {"behind, flipped: inside", true, Vec2d(-2.f, 0.f), HeroFaction, true},
        {"beyond the box", false, Vec2d(3.5f, 0.f), HeroFaction, false},
        {"not an enemy", false, Vec2d(2.f, 0.f), AvoidedFaction, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), 0.f);
        m_moverActor->setFlipped(row.flipped ? 1 : 0);
        other(row.faction, m_moverActor->get2DPos() + row.enemy);
        r->update(1.f / 60.f);
        EXPECT_EQ(action(r), row.attacks ? "attack" : "move");
        if (!row.attacks)
            continue;
        r->onActionFinished();
        EXPECT_EQ(action(r), "idle");
    }
}

// Falling (no ground under the feet), then blocked by a polyline: a deadly
// material ends the behaviour with no health; any other the fall's end
// idles.
TEST_F(GrumbelRoamTest, LandingOnDeadlyGroundKillsAndOnPlainGroundIdles) {
    Bor_GameMaterial_Template deadly;
    deadly.m_reverseBounce = 1;
    ASSERT_TRUE(deadly.isDeadly());
    const StringID deadlyId = material("world/grumbel_deadly.gmt", deadly);
    Bor_GameMaterial_Template plain;
    const StringID plainId = material("world/grumbel_plain.gmt", plain);
    struct Row {
        const char* name;
        const StringID* material;
        bool dies;
    };
    const Row rows[] = {
        {"deadly ground", &deadlyId, true},
        {"plain ground", &plainId, false},
        {"ground of no material", nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        PolyLine* ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        if (row.material)
            dress(ground, *row.material);
        Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), 0.f, 5.f); // nothing under it
        m_component->setHealth(3);
        r->update(1.f / 60.f);
        ASSERT_EQ(action(r), "fall");
        EventBlockedByPolyline blocked;
        blocked.setPolyline(ground->getRef());
        blocked.setEdgeIndex(0);
        blocked.setContact(Vec2d(0.f, 0.f));
        m_moverActor->onEvent(&blocked);
        EXPECT_EQ(r->getBlockedPolyline(), ground->getRef());
        r->update(1.f / 60.f);
        EXPECT_EQ(m_component->getHealth(), row.dies ? 0 : 3);
        EXPECT_EQ(m_component->ends, row.dies ? 1 : 0);
        if (row.dies)
            continue;
        EXPECT_FALSE(r->getBlockedPolyline().isValid()) << "cleared by the update";
        r->onActionFinished();
        EXPECT_EQ(action(r), "idle");
    }
    // A block by a polyline that is gone is ignored.
    clearAll();
    Bor_AIGrumbelRoamBehavior* r = walker(roamTemplate(), 0.f, 5.f);
    EventBlockedByPolyline stale;
    stale.setPolyline(ObjectRef(0x7777u));
    stale.setEdgeIndex(0);
    m_moverActor->onEvent(&stale);
    EXPECT_FALSE(r->getBlockedPolyline().isValid());
}

// Data decides: without a walk action the Grumbel stands in idle, and its
// other steps still run; without a pause the obstacle leaves it walking.
TEST_F(GrumbelRoamTest, EmptySlotsLeaveTheWalkerWhereItIs) {
    line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    Bor_AIGrumbelRoamBehavior_Template* noWalk = roamTemplate();
    delete noWalk->m_move;
    noWalk->m_move = nullptr;
    Bor_AIGrumbelRoamBehavior* r = walker(noWalk, -1.f);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getMoveAction(), nullptr);
    for (int i = 0; i < 3; ++i)
        r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "idle");
    other(HeroFaction, m_moverActor->get2DPos() + Vec2d(1.f, 0.f));
    r->update(1.f / 60.f);
    EXPECT_EQ(action(r), "attack") << "the other steps run";

    clearAll();
    line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    Bor_AIGrumbelRoamBehavior_Template* noPause = roamTemplate();
    delete noPause->m_pause;
    noPause->m_pause = nullptr;
    Bor_AIGrumbelRoamBehavior* w = walker(noPause, -1.f);
    startWalking(w);
    w->update(1.f / 60.f);
    EXPECT_EQ(action(w), "move");
}

} // namespace
