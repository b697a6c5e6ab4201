// The hit reaction: a table of (type, level, hit direction, facing) -> turn,
// force, friction multiplier and duration (the front punch from behind at
// levels 1 and 7, the hurt bounce up, sideways, down and zero, the
// earthquake on the ground and in the air), the crash (pending just above
// the wall's speed limit, not at it; a ceiling sets the vertical crash;
// types without a crash drop it), the facts of the wrong type left out (a
// 2D hit position is not read as a 3D one), the restart and the end.
#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/friends/nodes/Bor_BTActionReceiveHit.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "tests/game/friends/CombatTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace receivehittest {
namespace {

using namespace ZOK;
using namespace combattest;
using namespace friendfacts;
using Node = Bor_BTActionReceiveHit;

// Drives the reaction by hand: a test builds a fighter with the node as its tree's root, writes
// the hit as blackboard facts, then calls onActivate, update and onDeactivate itself. Ground
// contact and blocked movement are injected too, so what a test reads comes from the calls it made
// and not from a simulated fall or collision.
class Bor_BTActionReceiveHitTest : public CombatFixture {
protected:
    // Each call sets up a new fighter, so table rows don't inherit forces, facts or a crash from
    // the row before. Take the returned node and m_fighter as a pair: after another call,
    // m_fighter no longer belongs to an earlier node.
    Node* reacting(int flipped = 0) {
        auto* t = Bor_BTActionReceiveHit_Template::CreateNewObjectStatic();
        t->m_anim = StringID("hurt");
        fighter(0.f, 0.5f, t);
        m_fighter->setFlipped(flipped);
        return root<Node>();
    }
    // HitPending is what makes a running node start over: onActivate consumes it, and setting it
    // again before an update restarts the reaction with the new facts. The values must be stored
    // with exactly these types, since a fact of another type is not read.
    void hitFacts(u32 type, u32 level, Vec2d dir) {
        facts().setInternalFact<bool>(StringID(HitThisFrame), true);
        facts().setInternalFact<bool>(StringID(HitPending), true);
        facts().setInternalFact<u32>(StringID(HitType), type);
        facts().setInternalFact<u32>(StringID(HitLevel), level);
        facts().setInternalFact<Vec2d>(StringID(HitDirection), dir);
        facts().setInternalFact<Vec3d>(StringID(HitPosition), Vec3d(1.f, 2.f, 0.f));
        facts().setInternalFact<StringID>(StringID(HitAction), StringID("ouch"));
    }
    // The movement stands for the speed at the moment of contact. The event only leaves a crash
    // pending; the next update decides it, so a caller must update before checking isCrashed.
    void block(PolyLine* p, Vec2d speed) {
        EventBlockedByPolyline e;
        e.setPolyline(p->getRef());
        e.setEdgeIndex(0);
        e.setMovement(speed);
        m_fighter->onEvent(&e);
    }
};

// The sign of a front punch's force follows the hit direction, and its size follows the level:
// 200, 600, 1200 for levels 0, 1, 2. Level 7 reads level 2, hence 1200. A hit along (1, 0) reaches
// the unflipped fighter from behind, so it is turned and flippedAfter is 1.
TEST_F(Bor_BTActionReceiveHitTest, EachReactionPushesByTypeAndLevel) {
    PolyLine* ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    const struct {
        const char* name;
        u32 type;
        u32 level;
        Vec2d dir;
        bool onGround;
        int flippedAfter;
        Vec2d force;
        f32 friction;
        f32 timer;
    } rows[] = {
        {"front from behind, level 1", 0, 1, Vec2d(1.f, 0.f), true, 1, Vec2d(600.f, 0.f), 0.6f, 0.2f},
        {"front from behind, level 7 as 2", 9, 7, Vec2d(1.f, 0.f), true, 1, Vec2d(1200.f, 0.f), 0.5f, 0.6f},
        {"front from ahead, level 0", 3, 0, Vec2d(-1.f, 0.f), true, 0, Vec2d(-200.f, 0.f), 0.6f, 0.1f},
        {"hurt bounce from below", 4, 1, Vec2d(0.f, 1.f), true, 0, Vec2d(0.f, 1150.f), 1.f, 0.2f},
        {"hurt bounce from the side", 4, 2, Vec2d(-1.f, 0.f), true, 0, Vec2d(-700.f, 0.f), 0.2f, 0.2f},
        {"hurt bounce from above", 4, 0, Vec2d(0.f, -1.f), true, 0, Vec2d(0.f, 0.f), 1.f, 0.2f},
        {"hurt bounce without direction", 4, 0, Vec2d(0.f, 0.f), true, 0, Vec2d(0.f, 0.f), 1.f, 0.2f},
        {"earthquake on the ground", 6, 0, Vec2d(1.f, 0.f), true, 0, Vec2d(0.f, 0.f), 1.f, 0.f},
        {"earthquake in the air", 6, 1, Vec2d(1.f, 0.f), false, 0, Vec2d(0.f, -5000.f), 1.f, 0.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Node* n = reacting();
        // Must come before onActivate, which picks the force. The two earthquake rows depend on
        // it: no force on the ground, 5000 downward in the air.
        if (r.onGround)
            movertest::StickToPolylineMoverAccess::setStickedEdge(*m_mover, ground, 0);
        hitFacts(r.type, r.level, r.dir);
        ASSERT_TRUE(n->decide(Dt));
        n->onActivate();
        EXPECT_EQ(m_fighter->isFlipped(), r.flippedAfter);
        EXPECT_NEAR(m_mover->getForce().x, r.force.x, 1e-3f);
        EXPECT_NEAR(m_mover->getForce().y, r.force.y, 1e-3f);
        EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), r.friction);
        EXPECT_FLOAT_EQ(n->getTimer(), r.timer);
        // Were the fact still there, the first update would take it for a new hit and restart the
        // reaction.
        EXPECT_FALSE(facts().hasFact(StringID(HitPending))) << "consumed";
        EXPECT_EQ(m_look->last, StringID("hurt"));
    }
}

TEST_F(Bor_BTActionReceiveHitTest, TimedReactionsEndAtZeroAndTheEndRestoresTheMoverAndClearsTheFacts) {
    Node* n = reacting();
    hitFacts(0, 0, Vec2d(-1.f, 0.f));
    n->onActivate();
    // The level-0 timer goes 0.1, 0.05, 0. The second step lands on zero, not below it, so
    // reaching zero must already end the reaction.
    EXPECT_TRUE(n->update(0.05f));
    EXPECT_FALSE(n->update(0.05f)) << "0.1 s for a level-0 front punch";
    n->onDeactivate();
    EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
    // HitAction is missing from this list on purpose: it has to outlive the node, as the last
    // check shows.
    for (u32 key : {HitThisFrame, HitPending, HitType, HitLevel, HitDirection, HitPosition})
        EXPECT_FALSE(facts().hasFact(StringID(key))) << std::hex << key;
    EXPECT_TRUE(facts().hasFact(StringID(HitAction))) << "the feedback action survives";
}

TEST_F(Bor_BTActionReceiveHitTest, FactsOfAnotherTypeKeepTheResetValues) {
    Node* n = reacting();
    facts().setInternalFact<bool>(StringID(HitThisFrame), true);
    facts().setInternalFact<Vec2d>(StringID(HitPosition), Vec2d(5.f, 6.f)); // a 2D vector, not 3D
    // The number 2 would fit a u32 as well, so a level of 0 below proves that the stored type is
    // compared, not just the value. The direction is never set and shows its reset value, (1, 0).
    facts().setInternalFact<int>(StringID(HitLevel), 2);                    // an int, not a u32
    facts().setInternalFact<Vec2d>(StringID(HitType), Vec2d(4.f, 4.f));
    n->onActivate();
    EXPECT_EQ(n->getHitPosition(), Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(n->getHitLevel(), 0u);
    EXPECT_EQ(n->getHitType(), 0u) << "a front punch";
    EXPECT_EQ(n->getHitDirection(), Vec2d(1.f, 0.f));
    facts().setInternalFact<Vec3d>(StringID(HitPosition), Vec3d(5.f, 6.f, 7.f));
    // Replacing the position fact is not enough: the node reads its facts when it starts, so a
    // pending hit is needed to make the update read them again.
    facts().setInternalFact<bool>(StringID(HitPending), true);
    n->update(Dt);
    EXPECT_EQ(n->getHitPosition(), Vec3d(5.f, 6.f, 7.f)) << "the restart reads the 3D fact";
}

TEST_F(Bor_BTActionReceiveHitTest, UpwardPunchesFollowTheGravityMarkersAndASecondLevelZeroKeepsTheMotion) {
    PolyLine* ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    Node* n = reacting();
    hitFacts(1, 1, Vec2d(0.f, 1.f));
    n->onActivate();
    EXPECT_NEAR(m_mover->getForce().y, 650.f, 1e-3f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.5f);
    AnimGameplayEvent off;
    off.m_name = StringID(friendmarkers::GravityOff);
    m_fighter->onEvent(&off);
    EXPECT_TRUE(n->update(Dt));
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_TRUE(n->isGravityOff());
    // A level-0 punch while rising: no new force, the animation restarts.
    m_mover->resetForces();
    // Counted from here because the activation may have reset the animation time already; just the
    // restart's own reset should be added. The forces were cleared for the same reason, so a force
    // found after the update could only come from the second punch.
    const int resets = m_look->timeResets;
    hitFacts(2, 0, Vec2d(0.f, 1.f));
    n->update(Dt);
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
    EXPECT_EQ(m_look->timeResets, resets + 1);
    AnimGameplayEvent on;
    on.m_name = StringID(friendmarkers::GravityOn);
    m_fighter->onEvent(&on);
    n->update(Dt);
    // The marker brings back full gravity, 1, not the 0.5 the punch started with.
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
    // An upward punch needs both conditions to end: a finished animation alone keeps it running
    // until the mover is stuck to an edge.
    m_look->finished = true;
    EXPECT_TRUE(n->update(Dt)) << "in the air";
    movertest::StickToPolylineMoverAccess::setStickedEdge(*m_mover, ground, 0);
    EXPECT_FALSE(n->update(Dt)) << "landed with the animation over";
}

TEST_F(Bor_BTActionReceiveHitTest, DrivingIntoAnEdgeCrashesTheTypesThatCrash) {
    // The crash speed is the part of the movement that goes against the edge's normal. For (1.01,
    // 0) against (-1, 0) that is 1.01, over the limit of 1; a speed of exactly 1 is not over it.
    PolyLine* wallLine = wall(1.f);                                 // left normal (-1, 0)
    PolyLine* ceiling = line({Vec2d(2.f, 3.f), Vec2d(-2.f, 3.f)});  // left normal (0, -1)
    // The normal is about (-0.0995, -0.995), so its dot product with straight down is 0.995, above
    // 0.95, and the crash counts as vertical. The order of the points matters in all three lines:
    // swapped, the normal would point the other way and the movement would lead away from the
    // edge.
    PolyLine* slanted = line({Vec2d(2.f, 2.6f), Vec2d(-2.f, 3.f)}); // within 0.95 of down
    const struct {
        const char* name;
        PolyLine* edge;
        u32 type;
        Vec2d speed;
        bool crashed;
        bool vertical;
    } rows[] = {
        {"into the wall just above the limit", wallLine, 0, Vec2d(1.01f, 0.f), true, false},
        {"into the wall at the limit", wallLine, 0, Vec2d(1.f, 0.f), false, false},
        {"into the ceiling", ceiling, 1, Vec2d(0.f, 3.f), true, true},
        {"into a slanted ceiling", slanted, 9, Vec2d(0.f, 3.f), true, true},
        {"a hurt bounce does not crash", wallLine, 4, Vec2d(5.f, 0.f), false, false},
        {"a crouch punch does not crash", wallLine, 2, Vec2d(5.f, 0.f), false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Node* n = reacting();
        // A hit from ahead leaves the fighter unflipped, which the facing check after a wall crash
        // relies on.
        hitFacts(r.type, 0, Vec2d(-1.f, 0.f));
        n->onActivate();
        block(r.edge, r.speed);
        n->update(Dt);
        EXPECT_EQ(n->isCrashed(), r.crashed);
        // Holds for the rows without a crash too: a type that cannot crash drops the pending one
        // instead of keeping it for a later update.
        EXPECT_FALSE(n->isCrashPending()) << "consumed by the update";
        if (!r.crashed)
            continue;
        EXPECT_EQ(n->isVerticalCrash(), r.vertical);
        EXPECT_TRUE(m_mover->isDisabled());
        // The lock is checked after a second update, the first one that runs with the crash
        // already under way.
        n->update(Dt);
        EXPECT_TRUE(m_look->isMagicBoxLocked());
        if (!r.vertical) {
            // Turned to the wall's normal (-1, 0): angle pi or 0, whichever
            // is nearer the actor's 0; unflipped, it faces the wall.
            EXPECT_NEAR(m_fighter->getAngle(), 0.f, 1e-4f);
            EXPECT_EQ(m_fighter->isFlipped(), 0);
        }
        m_look->finished = true;
        EXPECT_FALSE(n->update(Dt)) << "a crash ends with its animation";
        n->onDeactivate();
        // The crash disabled the mover and locked the box, so the deactivation has to undo both,
        // or the fighter would stay frozen after the reaction.
        EXPECT_FALSE(m_mover->isDisabled());
        EXPECT_FALSE(m_look->isMagicBoxLocked());
    }
}

TEST_F(Bor_BTActionReceiveHitTest, TheTemplateRecordReadsTenTriplesAfterTheAnimation) {
    Bor_BTActionReceiveHit_Template t;
    const std::vector<u8> bytes = testsupport::writeRecord(t);
    // Two four-byte values, then ten triples of four-byte floats: 8 + 120 = 128 bytes. A field
    // added to or removed from the record changes this sum.
    EXPECT_EQ(bytes.size(), 4u + 4u + 30u * 4u);
    EXPECT_FLOAT_EQ(t.m_frontPushForce.get(9), 1200.f) << "levels past 2 read level 2";
    Bor_BTActionReceiveHit_Template back;
    // Cuts off the last float of the last triple; the read must report failure rather than accept
    // a record that ends early.
    std::vector<u8> shortened(bytes.begin(), bytes.end() - 4);
    EXPECT_TRUE(testsupport::readRecord(back, shortened).failed);
}

} // namespace
} // namespace receivehittest
