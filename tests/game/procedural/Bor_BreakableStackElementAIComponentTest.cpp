// The breakable stack's element: its hand-over at start or per trigger,
// the block it stands for alone (turned with its actor, hit, destroyed and
// gone), and its checkpoint data.
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"

#include <gtest/gtest.h>

#include "core/math/MathConstants.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PolyLine.h"
#include "tests/game/procedural/BreakableStackTestSupport.h"

namespace stackelementtest {
namespace {

using namespace stacktest;

// An element with a manager gives its block to the stack's grid, while one without keeps the block
// and drives it itself. attached() makes the first kind; the standalone tests call element() and
// activate the actor themselves.
class StackElementTest : public StackFixture {
protected:
    // Reads m_stackActor, so a test has to call stack() first. The manager is set before the actor
    // becomes active, so the element already knows at activation that its block belongs to a
    // stack.
    E& attached(ET& tpl, Vec2d at = Vec2d(0.f, 0.f)) {
        E& e = element(tpl, at);
        e.setManagerRef(m_stackActor->getRef());
        e.getActor()->onBecomeActive();
        return e;
    }
    void trigger(E& e) {
        EventTrigger t;
        t.m_activated = 1;
        e.getActor()->onEvent(&t);
    }
};

TEST_F(StackElementTest, AnAttachedElementHandsItsBlockOverAtStartAndGoesQuiet) {
    M& s = stack(4, 4);
    ET& tpl = elementTemplate({"##"}, 2);
    tpl.m_createAtStart = 1;
    E& e = attached(tpl, Vec2d(1.2f, 0.f));
    for (M::Box* box : e.getBlock().m_boxes)
        EXPECT_EQ(box->m_phantomInserted, 0) << "its own boxes never collide";
    e.Update(1.f / 60.f);
    EXPECT_EQ(s.getLiveBlockCount(), 1u);
    EXPECT_NE(s.getBlock(0, 1), nullptr) << "at the element's cell";
    EXPECT_EQ(e.getActor()->isEnabled(), 0);
    EXPECT_EQ(e.isHandedOver(), 1);
    // A trigger adds nothing to a start-time element, nor does a second update.
    trigger(e);
    e.Update(1.f / 60.f);
    EXPECT_EQ(e.getBlocksCreated(), 1u);
}

TEST_F(StackElementTest, AnElementWithoutStartTimeHandsOneBlockPerTriggerUpToItsMost) {
    const struct {
        const char* name;
        u32 most, triggers, created;
    } rows[] = {{"at most 2", 2, 5, 2}, {"no limit", 0, 5, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        M& s = stack(4, 4);
        E& e = attached(elementTemplate({"#"}, 1));
        e.m_maxBlocks = row.most;
        e.Update(1.f / 60.f);
        EXPECT_EQ(s.getLiveBlockCount(), 0u) << "nothing before a trigger";
        // With a most of 2, five triggers create two blocks and the last three add nothing; a most
        // of 0 means no limit. The clearing hit is level 2, which takes four points, so a block of
        // one life is gone in a single hit and no cooldown gets in the way.
        for (u32 i = 0; i < row.triggers; ++i) {
            // Each block is cleared away before the next lands in its cell.
            if (M::Box* box = s.getBox(0, 0))
                hitBox(box, 2);
            trigger(e);
        }
        EXPECT_EQ(e.getBlocksCreated(), row.created);
    }
}

TEST_F(StackElementTest, AStandaloneElementTurnsItsEdgesAndPhantomsWithItsActor) {
    ET& tpl = elementTemplate({"##"}, 2);
    E& e = element(tpl, Vec2d(5.f, 5.f));
    e.getActor()->setAngle(MTH_PIBY2);
    e.getActor()->onBecomeActive();
    e.Update(1.f / 60.f);
    M::Box* first = e.getBlock().getBox(0, 0);
    // Its lower-left corner, (-1, -0.5) from the centre, turned a quarter.
    const Vec2d ll = first->m_polylines[M::Edge_Left].m_points[0];
    // The quarter turn maps (x, y) to (-y, x), so (-1, -0.5) becomes (0.5, -1) and lands at (5.5,
    // 4) around the actor at (5, 5). The box's centre, (-0.5, 0), becomes (0, -0.5), which puts
    // the phantom at (5, 4.5).
    EXPECT_NEAR(ll.x, 5.5f, 1e-4f);
    EXPECT_NEAR(ll.y, 4.f, 1e-4f);
    ASSERT_NE(first->m_phantom, nullptr);
    EXPECT_NEAR(first->m_phantom->getPos().x, 5.f, 1e-4f);
    EXPECT_NEAR(first->m_phantom->getPos().y, 4.5f, 1e-4f);
    EXPECT_NEAR(first->m_phantom->getAngle(), MTH_PIBY2, 1e-6f);
    EXPECT_EQ(first->m_phantomInserted, 1);
    // The facing edges of the two boxes are off, the outline goes round.
    EXPECT_FALSE(first->m_polylines[M::Edge_Right].m_poly.isActive());
    EXPECT_EQ(e.getBlock().getBox(0, 1)->edge(M::Edge_Top)->getConnection().getPrevious(), first->edge(M::Edge_Top));
}

TEST_F(StackElementTest, AStandaloneBlockHitAtLevelOneFliesApartAndItsActorGoes) {
    ET& tpl = elementTemplate({"$#"}, 2, 3);
    tpl.m_debrisDuration = 1.f;
    E& e = element(tpl, Vec2d(0.f, 1.f));
    e.getActor()->onBecomeActive();
    e.Update(1.f / 60.f);
    // Cleared first, so that only the reward of the hit below can make the hero the last earner.
    m_game->lastEarner = ObjectRef();
    // Level 1 takes two points, which uses up the life of 2 in one hit. The saved state follows
    // the block's state at once, not at a later update.
    e.hitBlock(Vec2d(1.f, 0.f), 1, m_hero->getRef());
    EXPECT_EQ(e.getBlock().m_state, u32(M::State_Flying));
    EXPECT_EQ(e.m_savedState, u32(M::State_Flying));
    EXPECT_EQ(m_game->lastEarner, m_hero->getRef());
    const M::Box* box = e.getBlock().getBox(0, 0);
    ASSERT_EQ(box->m_particles.m_particles.size(), 3u);
    EXPECT_FLOAT_EQ(box->m_particles.m_particles[0].m_scale, 1.f) << "the destroying hit's fragments";
    EXPECT_EQ(box->m_phantomInserted, 0);
    // The debris lasts 1 s and 59 updates reach only 59/60 s, so the block still flies. Sixty
    // float steps may sum to a hair under 1, hence two more updates before it must be gone.
    for (int i = 0; i < 59; ++i)
        e.Update(1.f / 60.f);
    EXPECT_EQ(e.getBlock().m_state, u32(M::State_Flying));
    e.Update(1.f / 60.f);
    e.Update(1.f / 60.f);
    EXPECT_EQ(e.getBlock().m_state, u32(M::State_Gone));
    e.Update(1.f / 60.f);
    EXPECT_EQ(e.getActor()->isEnabled(), 0) << "disabled by the update that finds it gone";
}

TEST_F(StackElementTest, AHitThatLeavesPointsThrowsSmallFragmentsAndShakes) {
    ET& tpl = elementTemplate({"#"}, 2, 2);
    E& e = element(tpl);
    e.getActor()->onBecomeActive();
    // Level 0 takes one of the two points, so the block survives: its fragments have scale 0.3
    // instead of 1, and the leftward direction leaves m_movingRight at 0.
    e.hitBlock(Vec2d(-1.f, 0.f), 0, m_hero->getRef());
    EXPECT_EQ(e.getBlock().m_life, 1);
    EXPECT_EQ(e.getBlock().m_shaking, 1);
    const M::Box* box = e.getBlock().getBox(0, 0);
    ASSERT_EQ(box->m_particles.m_particles.size(), 2u);
    EXPECT_FLOAT_EQ(box->m_particles.m_particles[0].m_scale, 0.3f);
    EXPECT_EQ(box->m_particles.m_particles[0].m_movingRight, 0);
    e.hitBlock(Vec2d(-1.f, 0.f), 0, m_hero->getRef());
    EXPECT_EQ(e.getBlock().m_life, 1) << "within the cooldown";
}

TEST_F(StackElementTest, ACheckpointKeepsADestroyedElementGoneAndALandedBlockWhereItRested) {
    // Standalone, destroyed before the checkpoint.
    E& alone = element(elementTemplate({"#"}, 1));
    // Written by hand in place of restored data, and before onCheckpointLoaded(), as that call
    // works from the saved state.
    alone.m_savedState = M::State_Gone;
    alone.onCheckpointLoaded();
    alone.Update(1.f / 60.f);
    EXPECT_EQ(alone.getActor()->isEnabled(), 0);

    // Attached, landed at (1, 2) before the checkpoint: rebuilt there.
    M& s = stack(4, 4);
    place(elementTemplate({"####"}, 1), 0, 0);
    ET& tpl = elementTemplate({"#"}, 1);
    tpl.m_createAtStart = 1;
    E& landed = attached(tpl, Vec2d(0.f, 3.f));
    // The saved cell wins over the actor's position. From (0, 3) the block would go to row 3,
    // column 0, which is checked to be empty below; the row of four boxes placed first holds it up
    // at row 1.
    landed.saveCheckpointPos(1, 2);
    landed.Update(1.f / 60.f);
    EXPECT_NE(s.getBlock(1, 2), nullptr);
    EXPECT_EQ(s.getBlock(3, 0), nullptr);

    // Attached and destroyed: not handed over again.
    E& gone = attached(tpl, Vec2d(3.f, 3.f));
    gone.m_destroyed = 1;
    gone.Update(1.f / 60.f);
    EXPECT_EQ(gone.getBlocksCreated(), 0u);
    EXPECT_EQ(s.getBlock(3, 3), nullptr);
}

TEST_F(StackElementTest, TheStackReportsTheLandingAndTheDestructionToItsElement) {
    M& s = stack(2, 4);
    M::Block* ground = place(elementTemplate({"#"}, 1), 0, 0);
    (void)ground;
    ET& tpl = elementTemplate({"#"}, 1);
    tpl.m_createAtStart = 1;
    // The element starts in row 2 with the ground block in row 0, so there is one empty row to
    // fall through. At a delay of 0.3 s and 0.1 units per update that takes about 28 frames, well
    // inside the 60 run below.
    E& e = attached(tpl, Vec2d(0.f, 2.f));
    e.Update(1.f / 60.f);
    ASSERT_NE(s.getBlock(2, 0), nullptr);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(e.m_savedRow, 1u);
    EXPECT_EQ(e.m_savedCol, 0u);
    // The hit goes to row 1, where the block now rests. Level 0 takes its only point, and the
    // stack marks the element destroyed within the hit, with no frame in between.
    hitBox(s.getBox(1, 0), 0);
    EXPECT_EQ(e.m_destroyed, 1);
}

TEST_F(StackElementTest, ALayoutShorterThanItsSizeHasHolesWhereItStops) {
    M& s = stack(4, 4);
    ET& tpl = elementTemplate({"#"}, 1);
    // The size asks for 3 by 2 cells but the layout gives one. The other five still have box
    // entries in the block, with m_present 0, and they claim no grid cell.
    tpl.m_width = 3;
    tpl.m_height = 2; // one row of one cell given
    M::Block* b = place(tpl, 0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getBox(0, 0)->m_present, 1);
    EXPECT_EQ(b->getBox(0, 2)->m_present, 0);
    EXPECT_EQ(b->getBox(1, 0)->m_present, 0);
    EXPECT_EQ(s.getBlock(0, 1), nullptr);
    EXPECT_EQ(s.getBlock(1, 0), nullptr);
}

} // namespace
} // namespace stackelementtest
