// The breakable stack: blocks on its grid, the collision outline joined
// around the solid, the phantoms of exposed boxes, hits by level with the
// cooldown, destruction, gravity and falls, explosions, the reward cap,
// scrolling, the drawing of its vertex buffer, and its data as the game
// loads it.
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"
#include "tests/game/procedural/BreakableStackTestSupport.h"

namespace stackmanagertest {
namespace {

using namespace stacktest;

// Cells are named row first, with row 0 at the bottom, while stack() takes the width first. Edges
// and phantoms are brought up to date by a frame, not by placing a block, so the tests run frame()
// before they look at them.
class StackGridTest : public StackFixture {};

TEST_F(StackGridTest, BlocksTakeFreeCellsOnlyAndHolesOverlapAnything) {
    // A block is placed whole or not at all: one overlapping box or one cell outside the 4 by 4
    // grid drops it. Two boxes from column 3 would need column 4, and two rows from row 3 would
    // need row 4. Holes claim no cell, so "#." at column 0 leaves column 1 free. The last number
    // counts the live blocks after both placements.
    const struct {
        const char* name;
        std::initializer_list<const char*> first;
        u32 firstRow, firstCol;
        std::initializer_list<const char*> second;
        u32 secondRow, secondCol;
        u32 blocks;
    } rows[] = {
        {"overlapping boxes: the second is dropped", {"##"}, 0, 0, {"##"}, 0, 1, 1},
        {"side by side", {"##"}, 0, 0, {"##"}, 0, 2, 2},
        {"a hole over a box", {"#."}, 0, 0, {"#"}, 0, 1, 2},
        {"the second's hole over the first's box", {"##"}, 0, 0, {".#"}, 0, 1, 2},
        {"past the right side: dropped", {"##"}, 0, 0, {"##"}, 0, 3, 1},
        {"past the top: dropped", {"#"}, 0, 0, {"#", "#"}, 3, 0, 1},
        {"a far cell that wraps nothing", {"#"}, 0, 0, {"#"}, 0xFFFFFFF0u, 0xFFFFFFF0u, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        M& s = stack(4, 4);
        place(elementTemplate(row.first), row.firstRow, row.firstCol);
        place(elementTemplate(row.second), row.secondRow, row.secondCol);
        EXPECT_EQ(s.getLiveBlockCount(), row.blocks);
        // Cells outside the grid are never written: every cell holds a
        // live block's index or none.
        for (u32 r = 0; r < 4; ++r)
            for (u32 c = 0; c < 4; ++c) {
                // An id has to lie below the slot count and its slot has to be occupied. This also
                // catches a dropped block that left its index behind in some cells.
                const u32 id = s.getGridId(r, c);
                EXPECT_TRUE(id == M::EmptyCell || (id < s.getBlockSlotCount() && s.getBlockAt(id)));
            }
        // Rows and columns equal to the grid's size are already outside, and a lookup there
        // answers null.
        EXPECT_EQ(s.getBlock(4, 0), nullptr);
        EXPECT_EQ(s.getBox(0, 4), nullptr);
    }
}

TEST_F(StackGridTest, BottomHoleRowsMoveTheBlockUp) {
    M& s = stack(4, 4);
    // A layout lists its top row first, so the two hole rows here are the bottom ones. The block
    // keeps its own row numbers, counted from the bottom: its row 2 is its first with boxes, and
    // it sits in grid row 0 + 2. Its box (2, 1), placed from column 1, is therefore found in grid
    // cell (2, 2).
    M::Block* b = place(elementTemplate({"##", "..", ".."}), 0, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_firstRow, 2u);
    EXPECT_EQ(b->m_row, 2u);
    EXPECT_FLOAT_EQ(b->m_pos.y, 2.f);
    EXPECT_EQ(s.getBlock(2, 1), b);
    EXPECT_EQ(s.getBlock(0, 1), nullptr);
    EXPECT_EQ(s.getBox(2, 2), b->getBox(2, 1));
    // A block of holes only is gone at once.
    M::Block* empty = place(elementTemplate({".."}), 3, 0);
    ASSERT_NE(empty, nullptr);
    // The pointer is valid although nothing was put on the grid, so the state has to be looked at
    // as well as the pointer.
    EXPECT_EQ(empty->m_state, u32(M::State_Gone));
}

TEST_F(StackGridTest, AStackWithoutABoxSizeTakesNoBlockFromAPosition) {
    // Set before stack() builds the manager from this template. A cell is found by dividing the
    // position by the box size, which a size of 0 does not allow; NoIndex for row and column is
    // what asks for that calculation.
    m_stackTpl.m_boxSize = 0.f;
    M& s = stack(4, 4);
    E& e = element(elementTemplate({"#"}), Vec2d(1.5f, 0.5f));
    s.createBlocks(e.getActor(), M::NoIndex, M::NoIndex);
    EXPECT_EQ(s.getLiveBlockCount(), 0u);
}

TEST_F(StackGridTest, AnElementsPositionGivesItsCell) {
    M& s = stack(4, 4);
    // The position is x, y and the cell is row, column: x 2.2 gives column 2 and y 1.0 gives row
    // 1. A position exactly on the line between two rows belongs to the upper one.
    E& e = element(elementTemplate({"#"}), Vec2d(2.2f, 1.0f));
    s.createBlocks(e.getActor(), M::NoIndex, M::NoIndex);
    EXPECT_NE(s.getBlock(1, 2), nullptr);
    // Below and left of the origin: clamped to the first cell.
    E& low = element(elementTemplate({"#"}), Vec2d(-3.f, -3.f));
    s.createBlocks(low.getActor(), M::NoIndex, M::NoIndex);
    EXPECT_NE(s.getBlock(0, 0), nullptr);
}

// The edge polylines of a box and what their connections say.
PolyLine* edge(M::Box* box, u32 e) { return box->edge(e); }
bool active(M::Box* box, u32 e) { return box->m_polylines[e].m_poly.isActive() != 0; }
// A joint is read from the edge that comes after it. The outline runs clockwise around the solid:
// up the left sides, rightwards over the tops, down the right sides and back along the bottoms.
PolyLine* previousOf(M::Box* box, u32 e) { return edge(box, e)->getConnection().getPrevious(); }

TEST_F(StackGridTest, TwoBoxesSideBySideShareOneOutlineAcrossTheirTops) {
    M& s = stack(4, 4);
    place(elementTemplate({"#"}), 0, 0);
    place(elementTemplate({"#"}), 0, 1);
    frame();
    M::Box* left = s.getBox(0, 0);
    M::Box* right = s.getBox(0, 1);
    EXPECT_FALSE(active(left, M::Edge_Right));
    EXPECT_FALSE(active(right, M::Edge_Left));
    EXPECT_TRUE(active(left, M::Edge_Top));
    EXPECT_TRUE(active(right, M::Edge_Top));
    // Tops run left to right, so the left box's top comes before the right one's. Bottoms run the
    // other way, so there the right box comes first.
    EXPECT_EQ(previousOf(right, M::Edge_Top), edge(left, M::Edge_Top));
    EXPECT_EQ(previousOf(left, M::Edge_Bottom), edge(right, M::Edge_Bottom));
    // The shared corner is pinned where the left top ends.
    const Vec2d joint = edge(right, M::Edge_Top)->getPosAt(0);
    EXPECT_FLOAT_EQ(joint.x, 1.f);
    EXPECT_FLOAT_EQ(joint.y, 1.f);
}

TEST_F(StackGridTest, TheLShapeLinksTheFirstTopOntoTheLeftOfTheBoxAboveItsNeighbour) {
    M& s = stack(4, 4);
    place(elementTemplate({"#"}), 0, 0);
    place(elementTemplate({"#"}), 0, 1);
    // This box covers the top of (0, 1), so the outline has an inner corner at (1, 1). The first
    // box's top ends there and the left side of this box begins there, although the two boxes
    // touch only at that point.
    place(elementTemplate({"#"}), 1, 1);
    frame();
    EXPECT_EQ(previousOf(s.getBox(1, 1), M::Edge_Left), edge(s.getBox(0, 0), M::Edge_Top));
}

TEST_F(StackGridTest, TwoBoxesStackedMakeSixLinksAroundTheSolid) {
    M& s = stack(4, 4);
    place(elementTemplate({"#", "#"}), 0, 0);
    frame();
    M::Box* low = s.getBox(0, 0);
    M::Box* high = s.getBox(1, 0);
    EXPECT_FALSE(active(low, M::Edge_Top));
    EXPECT_FALSE(active(high, M::Edge_Bottom));
    // Two boxes have eight edges and the facing pair is off, which leaves six. Each of them
    // appears once as the later edge and once as the previous one, so the links close into a
    // single loop. A row names the later edge first and the one before it second.
    const struct {
        const char* name;
        M::Box* box;
        u32 edge;
        M::Box* prevBox;
        u32 prevEdge;
    } links[] = {
        {"low left to high left", high, M::Edge_Left, low, M::Edge_Left},
        {"high left to its top", high, M::Edge_Top, high, M::Edge_Left},
        {"high top to its right", high, M::Edge_Right, high, M::Edge_Top},
        {"high right to low right", low, M::Edge_Right, high, M::Edge_Right},
        {"low right to its bottom", low, M::Edge_Bottom, low, M::Edge_Right},
        {"low bottom to its left", low, M::Edge_Left, low, M::Edge_Bottom},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(previousOf(l.box, l.edge), edge(l.prevBox, l.prevEdge));
    }
}

TEST_F(StackGridTest, ASurroundedBoxHasNoPhantomUntilANeighbourGoes) {
    M& s = stack(3, 3);
    for (u32 r = 0; r < 3; ++r)
        for (u32 c = 0; c < 3; ++c)
            place(elementTemplate({"#"}, 1), r, c);
    frame();
    M::Box* centre = s.getBox(1, 1);
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(centre->m_phantom, nullptr);
    // With solid boxes on all four sides the centre still owns its phantom, but it is kept out of
    // the physics world until a side is open.
    EXPECT_EQ(centre->m_phantomInserted, 0);
    EXPECT_EQ(s.getBox(2, 1)->m_phantomInserted, 1);
    // Level 0 takes the block's only point. The grid cell is cleared inside the hit, but the
    // centre's phantom and top edge change only with the next frame.
    hitBox(s.getBox(2, 1), 0);
    EXPECT_EQ(s.getBlock(2, 1), nullptr) << "destroyed, its cell cleared";
    frame();
    EXPECT_EQ(centre->m_phantomInserted, 1);
    EXPECT_TRUE(active(centre, M::Edge_Top));
}

TEST_F(StackGridTest, AZeroLifeBlockHasEdgesButNoPhantoms) {
    M& s = stack(4, 4);
    // A life of 0 gives a block that blocks movement but has no phantom for a hit to reach.
    M::Block* b = place(elementTemplate({"##"}, 0), 0, 0);
    ASSERT_NE(b, nullptr);
    frame();
    for (u32 c = 0; c < 2; ++c) {
        EXPECT_EQ(s.getBox(0, c)->m_phantom, nullptr);
        EXPECT_TRUE(active(s.getBox(0, c), M::Edge_Top));
    }
    // No phantom to hit, and a query answers that the block stops hits.
    EventQueryBlocksHits q;
    q.setValue(2);
    SCollidableContact c;
    // With no phantom to name, the contact holds the polyline of the top edge. It matches no
    // phantom, so the query's answer stays 0.
    c.m_collidable = edge(s.getBox(0, 0), M::Edge_Top)->getRef();
    q.setContacts(&c, 1);
    m_stackActor->onEvent(&q);
    EXPECT_EQ(q.getBlocks(), 0) << "only boxes with phantoms are looked at";
}

TEST_F(StackGridTest, AnEditedStackTakesItsElementsBlocksBackAtTheirNextUpdate) {
    M& s = stack(4, 4);
    ET& tpl = elementTemplate({"#"});
    tpl.m_createAtStart = 1;
    E& e = element(tpl);
    e.setManagerRef(m_stackActor->getRef());
    // The saved cell, row 0 and column 2, decides where the block goes both times, so it comes
    // back to the same place after the stack is emptied.
    e.saveCheckpointPos(0, 2);
    e.Update(1.f / 60.f);
    EXPECT_EQ(s.getLiveBlockCount(), 1u);
    // Empties the grid and also takes back the element's handed-over mark. Without the second step
    // the next update would take the block as already given and the stack would stay empty.
    s.postLoadProperties();
    EXPECT_EQ(s.getLiveBlockCount(), 0u);
    EXPECT_EQ(e.isHandedOver(), 0);
    e.Update(1.f / 60.f);
    EXPECT_EQ(s.getLiveBlockCount(), 1u);
    EXPECT_NE(s.getBlock(0, 2), nullptr);
    // A destroyed element's block is not handed over again.
    e.flagDestroy();
    s.postLoadProperties();
    e.Update(1.f / 60.f);
    EXPECT_EQ(s.getLiveBlockCount(), 0u);
}

// --- hits and falls --------------------------------------------------------------

class StackHitTest : public StackFixture {};

TEST_F(StackHitTest, LevelsTakeOneTwoOrFourPointsWithTheCooldownBetween) {
    const struct {
        const char* name;
        u32 level;
        i32 lifeAfterOne;
        bool destroyedAtOnce;
    } rows[] = {
        {"level 0", 0, 1, false},
        {"level 1", 1, 0, true},
        {"level 2", 2, -2, true},
        {"level 7 counts as 0", 7, 1, false},
    };
    // The block starts with 2 points. Level 0 leaves 1, level 1 leaves 0 and level 2 leaves 2 - 4
    // = -2: the life is not clamped, so a destroyed block may hold a negative one. An unknown
    // level takes one point, as level 0 does.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        M& s = stack(4, 4);
        M::Block* b = place(elementTemplate({"#"}, 2), 0, 0);
        frame();
        hitBox(s.getBox(0, 0), row.level);
        EXPECT_EQ(b->m_life, row.lifeAfterOne);
        EXPECT_EQ(b->m_state == M::State_Flying, row.destroyedAtOnce);
        if (row.destroyedAtOnce)
            continue;
        EXPECT_EQ(b->m_shaking, 1);
        EXPECT_FLOAT_EQ(b->m_timer, 0.2f);
        EXPECT_EQ(b->getBox(0, 0)->m_atlasPlayer.getCurAtlas(), 2u) << "the hit picture";
        // Within the cooldown a second hit changes nothing.
        frame(10);
        hitBox(s.getBox(0, 0), row.level);
        EXPECT_EQ(b->m_life, 1);
        frame(25); // past 0.5 s
        hitBox(s.getBox(0, 0), row.level);
        EXPECT_EQ(b->m_state, u32(M::State_Flying));
    }
}

TEST_F(StackHitTest, TheDestroyingHitsDirectionSetsTheSpin) {
    const struct {
        const char* name;
        Vec2d dir;
        // Only a direction with x above 0 falls right. Straight up has x 0 and counts as left.
        i32 fallsRight;
    } rows[] = {
        {"straight right", Vec2d(1.f, 0.f), 1},
        {"up and right", Vec2d(0.6f, 0.8f), 1},
        {"straight up", Vec2d(0.f, 1.f), 0},
        {"left", Vec2d(-1.f, 0.f), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        M& s = stack(4, 4);
        M::Block* b = place(elementTemplate({"#"}, 1), 0, 0);
        frame();
        hitBox(s.getBox(0, 0), 1, row.dir);
        ASSERT_EQ(b->m_state, u32(M::State_Flying));
        EXPECT_EQ(b->m_fallsRight, row.fallsRight);
        // The angle is compared across one frame, so its starting value does not matter. The step
        // is pi / 20, or 9 degrees, per update, and it is negative, that is clockwise, for a block
        // that falls right.
        const f32 before = b->getBox(0, 0)->m_angle;
        frame();
        EXPECT_NEAR(b->getBox(0, 0)->m_angle - before, row.fallsRight ? -MTH_PI / 20.f : MTH_PI / 20.f, 1e-5f);
    }
}

TEST_F(StackHitTest, FriendlyHitsAreIgnoredUnlessTheStackSentThem) {
    M& s = stack(4, 4);
    M::Block* b = place(elementTemplate({"#"}, 2), 0, 0);
    frame();
    Actor* friendActor = other(CreatureFaction);
    hitBox(s.getBox(0, 0), 0, Vec2d(1.f, 0.f), friendActor);
    EXPECT_EQ(b->m_life, 2);
    // Sent in the same frame as the friendly hit, and it still takes a point, so an ignored hit
    // starts no cooldown. The stack's own hits have to pass the faction check because its
    // explosions hit its blocks in its own name.
    hitBox(s.getBox(0, 0), 0, Vec2d(1.f, 0.f), m_stackActor.get());
    EXPECT_EQ(b->m_life, 1);
}

TEST_F(StackHitTest, AnUnsupportedBlockWaitsFallsCellByCellAndLands) {
    m_stackTpl.m_fallDelay = 0.3f;
    M& s = stack(3, 4);
    s.m_fallSpeed = 0.1f;
    M::Block* ground = place(elementTemplate({"#"}, 1), 0, 0);
    // No frame runs until the middle block is in place, so the stack never sees this one
    // unsupported.
    M::Block* top = place(elementTemplate({"#"}, 2), 2, 0);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(top, nullptr);
    // Held by nothing at row 2 over an empty row 1: it drops without
    // waiting for a hit. First put a support under it.
    M::Block* middle = place(elementTemplate({"#"}, 1), 1, 0);
    frame();
    EXPECT_EQ(top->m_state, u32(M::State_Resting));
    hitBox(s.getBox(1, 0), 1);
    EXPECT_EQ(middle->m_state, u32(M::State_Flying));
    // About to fall for the delay, shaking.
    frame();
    EXPECT_EQ(top->m_state, u32(M::State_AboutToFall));
    frame(17); // 0.3 s in frames of 1/60 s, the first one included
    EXPECT_EQ(top->m_state, u32(M::State_Falling));
    // The block takes the row below as soon as the fall starts, while its position is still 1.9.
    // The grid thus shows the cell it is heading for, not the one it is seen in.
    EXPECT_EQ(top->m_row, 1u);
    const f32 y = top->m_pos.y;
    EXPECT_NEAR(y, 2.f - 0.1f, 1e-4f) << "one fall step at once";
    frame();
    EXPECT_NEAR(top->m_pos.y, y - 0.1f, 1e-4f) << "the fall speed per update";
    u32 n = 0;
    // From 1.8 it needs about eight more steps of 0.1. The count only keeps the loop from running
    // forever if the block never lands.
    while (top->m_state == M::State_Falling && n++ < 100)
        frame();
    EXPECT_EQ(top->m_state, u32(M::State_Resting));
    EXPECT_EQ(top->m_row, 1u);
    EXPECT_FLOAT_EQ(top->m_pos.y, 1.f);
    EXPECT_EQ(top->m_shaking, 1) << "the landing shake";
    EXPECT_EQ(s.getBlock(1, 0), top);
    EXPECT_EQ(s.getBlock(2, 0), nullptr);
}

TEST_F(StackHitTest, ABlockHeldByOneOfItsTwoSupportsStays) {
    M& s = stack(4, 4);
    place(elementTemplate({"#"}, 1), 0, 0);
    place(elementTemplate({"#"}, 1), 0, 1);
    M::Block* top = place(elementTemplate({"##"}, 2), 1, 0);
    frame();
    // Removes the support under column 0 and leaves the one under column 1. The 30 frames after it
    // make 0.5 s, longer than the default fall delay of 0.3 s, so a block that had lost its hold
    // would be moving by then.
    hitBox(s.getBox(0, 0), 1);
    frame(30);
    EXPECT_EQ(top->m_state, u32(M::State_Resting));
    EXPECT_EQ(top->m_row, 1u);
    // A block beside another is not held by it.
    M::Block* side = place(elementTemplate({"#"}, 1), 1, 2);
    frame();
    EXPECT_EQ(side->m_state, u32(M::State_AboutToFall));
}

TEST_F(StackHitTest, AnAnchoredBlockHoldsItselfUntilItsFirstHit) {
    M& s = stack(4, 4);
    ET& tpl = elementTemplate({"#"}, 3);
    tpl.m_anchored = 1;
    // Row 2 with nothing below it: only the anchor keeps the block up through the 30 frames.
    M::Block* b = place(tpl, 2, 0);
    frame(30);
    EXPECT_EQ(b->m_state, u32(M::State_Resting));
    // Level 0 takes one of three points, so the block lives on, but any damage ends the anchor and
    // the next frame finds it without support.
    hitBox(s.getBox(2, 0), 0);
    EXPECT_EQ(b->m_anchored, 0);
    frame();
    EXPECT_EQ(b->m_state, u32(M::State_AboutToFall));
}

TEST_F(StackHitTest, AnExplosiveChainBlastsItsNeighboursHalfASecondApartBlinking) {
    M& s = stack(4, 4);
    ET& tpl = elementTemplate({"#"}, 2);
    tpl.m_explosive = 1;
    // The centres of neighbouring boxes are 1 apart, more than 0.9, and yet the blast reaches the
    // neighbour, so the reach is not measured from centre to centre. The box two cells away stays
    // out of it.
    tpl.m_explosionRadius = 0.9f;
    tpl.m_explosionDelay = 0.f;
    M::Block* a = place(tpl, 0, 0);
    M::Block* b = place(tpl, 0, 1);
    M::Block* plain = place(elementTemplate({"#"}, 4), 0, 2);
    frame();
    // A hit on an explosive block arms it instead of taking points, and the blast itself follows
    // in a later update.
    hitBox(s.getBox(0, 0), 0);
    EXPECT_EQ(a->m_explosionPending, 1);
    EXPECT_EQ(a->m_life, 2) << "an armed explosion takes no points";
    frame();
    EXPECT_EQ(a->m_state, u32(M::State_Flying)) << "a delay of 0 explodes on the next frame";
    EXPECT_EQ(b->m_explosionPending, 1);
    // Armed with 0.5 s by the stack's own blast, and counted down in the
    // same pass (its cell comes after the first one's).
    EXPECT_NEAR(b->m_explosionTimer, 0.5f - 1.f / 60.f, 1e-5f);
    EXPECT_EQ(plain->m_life, 4) << "out of the first blast";
    // One frame of the 0.5 s is already gone, so 28 more leave 1/60 s and the block still rests.
    // The next two frames carry the timer past 0 whichever way the floats round.
    frame(28);
    EXPECT_EQ(b->m_state, u32(M::State_Resting));
    frame(2);
    EXPECT_EQ(b->m_state, u32(M::State_Flying));
    // Level 1 takes two of the four points. The block is plain, so it loses them at once instead
    // of being armed.
    EXPECT_EQ(plain->m_life, 2) << "a level-1 hit from the second blast";
}

TEST_F(StackHitTest, RewardsGoToTheAttackerAndTheCreditsCapThemAt900) {
    M& s = stack(4, 4);
    place(elementTemplate({"$"}, 1), 0, 0);
    frame();
    m_game->lastEarner = ObjectRef();
    hitBox(s.getBox(0, 0), 1);
    EXPECT_EQ(m_game->lastEarner, m_hero->getRef());
    EXPECT_EQ(m_game->lastNumRewards, 1u);
    EXPECT_EQ(s.m_rewardCount, 1u);
    // The count also rises while the limit is off, as the first reward shows, but only with this
    // flag on does it stop the spawning. From 899 the next reward is the last one allowed.
    s.m_rewardLimited = 1;
    s.m_rewardCount = 899;
    place(elementTemplate({"$"}, 1), 0, 1);
    place(elementTemplate({"$"}, 1), 0, 2);
    frame();
    hitBox(s.getBox(0, 1), 1);
    EXPECT_EQ(s.m_rewardCount, 900u);
    // Emptied again, so that an invalid earner after the third block proves that no reward was
    // spawned for it.
    m_game->lastEarner = ObjectRef();
    hitBox(s.getBox(0, 2), 1);
    EXPECT_EQ(s.m_rewardCount, 900u);
    EXPECT_FALSE(m_game->lastEarner.isValid()) << "the 901st is not spawned";
}

TEST_F(StackHitTest, ScrollingMovesEveryBlockOneRowAndDropsTheLeavingRow) {
    M& s = stack(2, 4);
    s.m_scrolling = 1;
    s.m_scrollSpeed = 0.5f;
    place(elementTemplate({"#"}, 1), 0, 0);
    M::Block* tall = place(elementTemplate({"#", "#"}, 1), 0, 1);
    // A row of 1 unit at 0.5 units a second takes 2 s, or 120 frames. After 119 nothing has moved,
    // and the two frames below pass the mark with one to spare for rounding.
    frame(119);
    EXPECT_EQ(tall->m_firstRow, 0u);
    EXPECT_EQ(s.getLiveBlockCount(), 2u);
    frame(2); // 2 s at 0.5 units a second over a box of 1
    EXPECT_EQ(s.getLiveBlockCount(), 1u) << "the low block's only row left";
    EXPECT_EQ(s.getBlock(0, 0), nullptr);
    // The tall block loses its lower row and lives on: its first row is now its own row 1, and
    // that row sits in grid row 0. The single box beside it has no row left and is removed.
    EXPECT_EQ(tall->m_firstRow, 1u);
    EXPECT_EQ(s.getBlock(0, 1), tall) << "its upper box moved down a row";
    EXPECT_EQ(s.getBlock(1, 1), nullptr);
}

TEST_F(StackHitTest, AnUpwardScrollShiftsBlocksUpUntilTheyLeaveAtTheTop) {
    M& s = stack(1, 4);
    s.m_scrolling = 1;
    // A negative speed scrolls upwards, here one row every 60 frames, so 61 frames take the block
    // from row 1 to row 2.
    s.m_scrollSpeed = -1.f;
    ET& tpl = elementTemplate({"#"}, 1);
    tpl.m_anchored = 1; // a letter of the credits holds itself up
    M::Block* b = place(tpl, 1, 0);
    frame(61);
    EXPECT_EQ(b->m_row, 2u);
    EXPECT_EQ(s.getBlock(2, 0), b);
    // Stops at the frame that shifts the block, because the next one frees it: b may be read only
    // while the block is still held.
    for (u32 n = 0; n < 70 && b->m_row == 2; ++n)
        frame();
    EXPECT_EQ(b->m_row, 3u) << "it reaches the top row and leaves the grid";
    EXPECT_EQ(b->m_state, u32(M::State_Gone));
    EXPECT_EQ(s.getBlock(3, 0), nullptr);
    frame();
    EXPECT_EQ(s.getLiveBlockCount(), 0u);
}

// --- drawing -----------------------------------------------------------------------

class StackDrawTest : public StackFixture {
protected:
    void SetUp() override {
        StackFixture::SetUp();
        m_renderer.reset(new MemoryGFXAdapter());
        m_renderer->getVertexBufferManager().createDynamicRingVB(1u << 16, 32);
        m_stackTpl.m_atlasPath = Path("world/stack/boxes.tga");
    }
    void TearDown() override {
        // The base fixture is torn down first, so the renderer is still there while it cleans up.
        StackFixture::TearDown();
        m_renderer.reset();
    }
    // The UVs of 4 entries, as the atlas would give them.
    void cacheUVs(M& s) {
        // Four entries with four corners each make 16 UVs, and entry n starts at index 4 * n. Each
        // one has a different x, so a wrong entry or corner shows up in a comparison.
        s.m_uvCount = 4;
        s.m_uvs.resize(16);
        for (u32 i = 0; i < 16; ++i)
            s.m_uvs[i] = Vec2d(f32(i), f32(i) / 16.f);
    }
    // The ring starts over at each draw, so the draw's quads are where a new
    // lock points.
    void draw(M& s) {
        GFXAdapter::instance()->getVertexBufferManager().DynamicRingVBresetOffsets();
        s.Draw();
    }
    // Gives the quads of the last draw, since resetting the offsets makes the lock start at the
    // same place as the draw's. It has to come after draw() with no other fill of the ring in
    // between.
    const VertexPCT* vertices(M& s) {
        GFXAdapter::instance()->getVertexBufferManager().DynamicRingVBresetOffsets();
        const VertexPCT* v = static_cast<const VertexPCT*>(s.getAtlas().startFillVertexBuffer());
        s.getAtlas().endFillVertexBuffer();
        return v;
    }
    std::unique_ptr<MemoryGFXAdapter> m_renderer;
};

TEST_F(StackDrawTest, TheGridPassRunsBottomUpRightToLeftWithItsMargins) {
    M& s = stack(2, 2);
    cacheUVs(s);
    place(elementTemplate({"#"}), 0, 0);
    place(elementTemplate({"#"}), 0, 1);
    place(elementTemplate({"#"}), 1, 0);
    frame();
    draw(s);
    const VertexPCT* v = vertices(s);
    ASSERT_NE(v, nullptr);
    const f32 m = 1.f / 6.f;
    // Only occupied cells take a quad: (1, 1) is empty, so (1, 0) is the third and not the fourth.
    // The margin is a sixth of a box on each side, which puts the left side of the box at (0, 1)
    // at 1 - 0.1667 = 0.8333.
    const struct {
        const char* name;
        u32 quad;
        f32 left, bottom;
    } rows[] = {{"(0, 1) first", 0, 1.f, 0.f}, {"(0, 0)", 1, 0.f, 0.f}, {"(1, 0) last", 2, 0.f, 1.f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const VertexPCT* q = v + 4 * row.quad;
        // Top-left, bottom-left, bottom-right, top-right.
        EXPECT_NEAR(q[0].m_pos.x, row.left - m, 1e-5f);
        EXPECT_NEAR(q[0].m_pos.y, row.bottom + 1.f + m, 1e-5f);
        EXPECT_NEAR(q[1].m_pos.y, row.bottom - m, 1e-5f);
        EXPECT_NEAR(q[2].m_pos.x, row.left + 1.f + m, 1e-5f);
        EXPECT_NEAR(q[3].m_pos.y, row.bottom + 1.f + m, 1e-5f);
        // Entry 1 (the idle picture): UVs 4 to 7 in corner order.
        for (u32 c = 0; c < 4; ++c)
            EXPECT_EQ(q[c].m_uv, s.m_uvs[4 + c]);
        EXPECT_EQ(q[0].m_color, 0xFFFFFFFFu);
    }
    EXPECT_EQ(s.getDroppedQuads(), 0u);
}

TEST_F(StackDrawTest, AShakeAfterAHitOnlyRisesAndOneBeforeAFallGoesBothWays) {
    const struct {
        const char* name;
        bool hit;
        f32 lowest;
    } rows[] = {{"after a hit", true, 0.f}, {"about to fall", false, -0.0331f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        M& s = stack(1, 3);
        cacheUVs(s);
        // The hit block stands in row 0 and has nothing to fall from, while the other hangs in row
        // 2 over empty cells.
        M::Block* b = place(elementTemplate({"#"}, 3), row.hit ? 0 : 2, 0);
        frame();
        if (row.hit)
            hitBox(s.getBox(0, 0), 0);
        f32 lowest = 1.f, highest = -1.f;
        for (u32 i = 0; i < 40; ++i) {
            // The clock is set by hand and no update runs, so the shake is sampled at 40 moments
            // over about half a second. The timer or the state is written again for each one,
            // which keeps the shake from ending.
            s.m_time = f32(i) * 0.013f;
            if (row.hit)
                b->m_timer = 0.2f;
            else
                b->m_state = M::State_AboutToFall;
            draw(s);
            const VertexPCT* v = vertices(s);
            // The quad's bottom-left corner rests a sixth below the block's row. Taking that away
            // leaves only the shift the shake adds.
            const f32 dy = v[1].m_pos.y - (f32(b->m_row) - 1.f / 6.f);
            lowest = dy < lowest ? dy : lowest;
            highest = dy > highest ? dy : highest;
        }
        EXPECT_GE(lowest, row.lowest - 1e-5f);
        if (!row.hit) {
            EXPECT_LT(lowest, -0.01f) << "it dips below its cell";
        }
        EXPECT_GT(highest, 0.01f);
    }
}

TEST_F(StackDrawTest, AnArmedBlockBlinksLitPhasesThatShorten) {
    M& s = stack(1, 1);
    cacheUVs(s);
    M::Block* b = place(elementTemplate({"#"}), 0, 0);
    b->m_explosionPending = 1;
    // Far longer than the blinking that is watched. No frame() runs in this test either, so the
    // timer does not count down at all.
    b->m_explosionTimer = 100.f;
    // Lit at first with its timer run out: 0.4 s unlit, then lit phases of
    // 0.1, 0.075, 0.05, 0.025, 0.025 s.
    std::vector<f32> litPhases;
    f32 litFor = 0.f;
    bool wasLit = false;
    // Draw() starts a new phase when it finds the blink timer run out, and the loop counts that
    // timer down in place of the update. 2000 steps of 0.005 s cover 10 s, and a lit phase is
    // stored at the first unlit draw after it, so the measured lengths may be off by one step.
    for (u32 i = 0; i < 2000; ++i) {
        draw(s);
        const bool lit = vertices(s)[0].m_color != 0xFFFFFFFFu;
        if (lit) {
            EXPECT_EQ(vertices(s)[0].m_color, packColor(1.f, 0.5f, 0.5f, 1.f));
            litFor += 0.005f;
        } else if (wasLit) {
            litPhases.push_back(litFor);
            litFor = 0.f;
        }
        wasLit = lit;
        b->m_blinkTimer -= 0.005f;
    }
    ASSERT_GE(litPhases.size(), 5u);
    const f32 expected[] = {0.1f, 0.075f, 0.05f, 0.025f, 0.025f};
    for (u32 i = 0; i < 5; ++i)
        EXPECT_NEAR(litPhases[i], expected[i], 0.0051f) << i;
}

TEST_F(StackDrawTest, TheFlightPassTurnsAndFadesAndTheBufferStopsAtItsRoom) {
    M& s = stack(2, 1);
    cacheUVs(s);
    // The grid has two cells, so the buffer has room for four quads: one full grid and as many
    // boxes in flight.
    ASSERT_EQ(s.getAtlas().getCapacity(), 4u) << "twice the grid";
    M::Block* a = place(elementTemplate({"#"}, 1), 0, 0);
    place(elementTemplate({"#"}, 1), 0, 1);
    frame();
    hitBox(s.getBox(0, 0), 1, Vec2d(0.f, 1.f));
    frame(30);
    draw(s);
    const VertexPCT* v = vertices(s);
    // The grid's box first, then the flying one, faded and deeper.
    const VertexPCT* flying = v + 4;
    EXPECT_EQ(flying[0].m_color & 0xFFu, u32(a->m_alpha * 255.f + 0.5f));
    EXPECT_LT(a->m_alpha, 1.f);
    EXPECT_NEAR(flying[0].m_pos.z, a->getBox(0, 0)->m_depthOffset, 1e-5f);
    // With the box's centre taken away, what is left of the top-left corner is its offset,
    // (-0.6667, 0.6667) for half a box plus the margin, turned by the box's angle.
    const Vec2d c = a->getBox(0, 0)->m_relPos;
    const Vec2d tl(flying[0].m_pos.x - c.x, flying[0].m_pos.y - c.y);
    const Vec2d expected = Vec2d(-0.5f - 1.f / 6.f, 0.5f + 1.f / 6.f).Rotate(a->getBox(0, 0)->m_angle);
    EXPECT_NEAR(tl.x, expected.x, 1e-4f);
    EXPECT_NEAR(tl.y, expected.y, 1e-4f);
    // New blocks in the freed cells while others fly: the buffer holds
    // four quads; a fifth is counted, never written.
    M::Block* b = s.getBlock(0, 1);
    hitBox(s.getBox(0, 1), 1);
    // Both cells were cleared by the hits themselves, so new blocks fit although the old ones are
    // still in the air.
    place(elementTemplate({"#"}, 1), 0, 0);
    place(elementTemplate({"#"}, 1), 0, 1);
    frame();
    ASSERT_EQ(b->m_state, u32(M::State_Flying));
    ASSERT_EQ(a->m_state, u32(M::State_Flying));
    const u32 dropped = s.getDroppedQuads();
    draw(s);
    EXPECT_EQ(s.getDroppedQuads(), dropped) << "2 on the grid + 2 flying fit";
    // A third block flying: five quads wanted.
    hitBox(s.getBox(0, 0), 1);
    place(elementTemplate({"#"}, 1), 0, 0);
    draw(s);
    EXPECT_EQ(s.getDroppedQuads(), dropped + 1);
}

TEST_F(StackDrawTest, ParticlesLiveTwoSecondsAndFadeOverTheirLastQuarter) {
    M::ParticlesGenerator g;
    g.addParticles(3, Vec2d(1.f, 1.f), Vec2d(1.f, 0.f), 0.3f);
    g.addParticles(4, Vec2d(1.f, 1.f), Vec2d(0.f, 0.f), 1.f);
    ASSERT_EQ(g.m_particles.size(), 2u);
    EXPECT_EQ(g.m_particles[0].m_movingRight, 1);
    EXPECT_FLOAT_EQ(g.m_particles[0].m_scale, 0.3f);
    EXPECT_FLOAT_EQ(g.m_particles[0].m_lifeTime, 2.f);
    // A right-moving one turns up by 60 degrees, give or take 30.
    const Vec2d v = g.m_particles[0].m_velocity;
    // A speed near 0 has no usable direction, so the angle is checked only above it. 60 degrees
    // give or take 30 is the range from pi / 6 to pi / 2.
    if (v.sqrnorm() > 1e-6f) {
        const f32 angle = std::atan2(v.y, v.x);
        EXPECT_GE(angle, MTH_PI / 6.f - 1e-5f);
        EXPECT_LE(angle, MTH_PI / 2.f + 1e-5f);
    }
    for (u32 i = 0; i < 7; ++i)
        g.update(0.25f);
    ASSERT_EQ(g.m_particles.size(), 2u);
    // The fade covers the last 0.5 s of the 2 s, so at 1.75 s half of it is left: 0.25 / 0.5 =
    // 0.5.
    EXPECT_NEAR(g.m_particles[0].m_alpha, 0.5f, 1e-5f) << "at 1.75 s";
    // The angle grows by a fixed amount per update and not per second: seven calls give seven
    // steps, whatever time each one covers.
    EXPECT_NEAR(g.m_particles[0].m_angle, 7.f * 0.04712389f, 1e-5f);
    // The fall is half of 15 times the time squared, about 22.97 units at 1.75 s. The tolerance of
    // 0.001 holds even with steps of 0.25 s, so the motion is not a sum of rough per-step speeds.
    EXPECT_NEAR(g.m_particles[0].m_pos.y - 1.f, v.y * 1.75f - 7.5f * 1.75f * 1.75f, 1e-3f);
    g.update(0.3f);
    EXPECT_TRUE(g.m_particles.empty()) << "gone after 2 s";
}

// --- data ---------------------------------------------------------------------------

TEST(Bor_BreakableStackDataTest, TheDefaultsAreThoseOfTheFormat) {
    // Built with no data loaded, so these are the values that a field keeps when nothing sets it.
    const MT t;
    EXPECT_FLOAT_EQ(t.m_fallDelay, 0.3f);
    EXPECT_FLOAT_EQ(t.m_hitCooldown, 0.5f);
    EXPECT_FLOAT_EQ(t.m_debrisGravity, -15.f);
    EXPECT_FLOAT_EQ(t.m_debrisDuration, 3.f);
    EXPECT_FLOAT_EQ(t.m_boxSize, 1.f);
    EXPECT_EQ(t.m_reserved, 0u);
    const M m;
    EXPECT_EQ(m.m_gridWidth, 4u);
    EXPECT_EQ(m.m_gridHeight, 4u);
    EXPECT_FLOAT_EQ(m.m_fallSpeed, 0.1f);
    EXPECT_EQ(m.m_scrolling, 0);
    EXPECT_EQ(m.m_syncAnimation, 1);
    EXPECT_FLOAT_EQ(m.m_scrollSpeed, 0.5f);
    EXPECT_FLOAT_EQ(m.m_drawMarginRatio, 0.16666667f);
    const FxData fx;
    for (u32 i = 0; i < FxData::Count; ++i)
        EXPECT_EQ(fx[i].getId(), 0xFFFFFFFFu);
    EXPECT_EQ(M::ScrollRowEvent, 0x71E6ACF3u);
    EXPECT_EQ(M::ExplosionFx, 0xBBD1CBECu);
    EXPECT_EQ(M::ExplosionSound, 0x284BD1B5u);
}

TEST(Bor_BreakableStackDataTest, EveryLiveManagerIsListedOnce) {
    // Managers made elsewhere may still be alive, so only the change is checked. The constructor
    // enters a manager in the list and the destructor takes it out, with no actor or loading
    // needed.
    const u32 before = u32(M::getManagerList().size());
    {
        M a, b;
        EXPECT_EQ(M::getManagerList().size(), before + 2u);
    }
    EXPECT_EQ(M::getManagerList().size(), before);
}

} // namespace
} // namespace stackmanagertest
