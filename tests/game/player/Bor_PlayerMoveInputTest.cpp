// The hero's stick: the filter and its thresholds, steadiness, the
// diagonals, the copies in the gravity frame; the facing operations, the
// u-turn and the animation markers.
#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Adds nothing to BareHeroFixture, whose m_hero, m_actor, m_tpl and stick() the tests use. No test
// puts the hero on an edge, so the turn that setDesiredLookDir starts in FacingOperations is the
// air kind, 2.
class HeroMoveInputTest : public BareHeroFixture {};

TEST_F(HeroMoveInputTest, TheFilterThresholdsTheStickAndPerAxis) {
    struct Case {
        const char* name;
        Vec2d input;
        // Cut to zero as a whole when the stick is too short, but not per axis: (0.59, 0) gives
        // nothing, while (0.8, 0.5) keeps its 0.5.
        Vec2d analog;  // the analog move data's applied vector
        // Cut per axis as well, so (0.8, 0.5) becomes (0.8, 0). The limit is inclusive: (-3, -4)
        // has length 5 and is scaled to (-0.6, -0.8), and the -0.6 survives.
        Vec2d applied; // the move data's
        // One direction even when both axes are applied. The larger axis decides, as in (-0.6,
        // -0.8) for down, and a tie goes to the side, so no diagonal row gives up or down.
        u32 dir;
    };
    const Case cases[] = {
        {"below 0.6 is no input", Vec2d(0.59f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), Hero::MoveDir_None},
        {"0.6 is input", Vec2d(0.6f, 0.f), Vec2d(0.6f, 0.f), Vec2d(0.6f, 0.f), Hero::MoveDir_Right},
        {"above 1 is normalised", Vec2d(-3.f, -4.f), Vec2d(-0.6f, -0.8f), Vec2d(-0.6f, -0.8f), Hero::MoveDir_Down},
        {"a small axis stays analog only", Vec2d(0.8f, 0.5f), Vec2d(0.8f, 0.5f), Vec2d(0.8f, 0.f), Hero::MoveDir_Right},
        {"up", Vec2d(0.f, 1.f), Vec2d(0.f, 1.f), Vec2d(0.f, 1.f), Hero::MoveDir_Up},
        {"left", Vec2d(-1.f, 0.f), Vec2d(-1.f, 0.f), Vec2d(-1.f, 0.f), Hero::MoveDir_Left},
        {"the up-right diagonal is right", Vec2d(0.70710678f, 0.70710678f), Vec2d(0.70710678f, 0.70710678f),
         Vec2d(0.70710678f, 0.70710678f), Hero::MoveDir_Right},
        {"the up-left diagonal is left", Vec2d(-0.70710678f, 0.70710678f), Vec2d(-0.70710678f, 0.70710678f),
         Vec2d(-0.70710678f, 0.70710678f), Hero::MoveDir_Left},
        {"the down-left diagonal is left", Vec2d(-0.70710678f, -0.70710678f), Vec2d(-0.70710678f, -0.70710678f),
         Vec2d(-0.70710678f, -0.70710678f), Hero::MoveDir_Left},
        {"the down-right diagonal is right", Vec2d(0.70710678f, -0.70710678f), Vec2d(0.70710678f, -0.70710678f),
         Vec2d(0.70710678f, -0.70710678f), Hero::MoveDir_Right},
    };
    for (const Case& k : cases) {
        // A new hero for each row, since a reading is compared with the one before it and must not
        // inherit the previous row's stick. gtest also calls the pair around the whole test, so
        // the fixture's SetUp and TearDown have to bear being nested.
        SetUp();
        stick(k.input.x, k.input.y);
        EXPECT_NEAR(m_hero->m_analogMoveData.m_appliedVector.x, k.analog.x, 1e-5f) << k.name;
        EXPECT_NEAR(m_hero->m_analogMoveData.m_appliedVector.y, k.analog.y, 1e-5f) << k.name;
        EXPECT_NEAR(m_hero->m_moveData.m_appliedVector.x, k.applied.x, 1e-5f) << k.name;
        EXPECT_NEAR(m_hero->m_moveData.m_appliedVector.y, k.applied.y, 1e-5f) << k.name;
        EXPECT_EQ(m_hero->m_moveDir, k.dir) << k.name;
        EXPECT_EQ(m_hero->m_moveData.m_moveDir, k.dir) << k.name;
        TearDown();
    }
}

// The dot product is taken on the vectors as read, without normalising, so length counts as well
// as angle. Against (1, 0), the reading (0.985, 0.1726) gives 0.985 and is steady, (0.97, 0.2431)
// gives 0.97 and is a change, and (0.9, 0) gives 0.9 and is a change although the direction is the
// same.
TEST_F(HeroMoveInputTest, SteadinessComparesTheRawVectors) {
    struct Case {
        const char* name;
        Vec2d second;
        bool steady;
        Vec2d applied; // after the second reading
    };
    // The first reading is (1, 0) each time.
    const Case cases[] = {
        {"the same stick", Vec2d(1.f, 0.f), true, Vec2d(1.f, 0.f)},
        {"turned within a dot of 0.98", Vec2d(0.985f, 0.1726f), true, Vec2d(1.f, 0.f)},
        {"turned further", Vec2d(0.97f, 0.2431f), false, Vec2d(0.97f, 0.f)},
        {"the same direction, shorter", Vec2d(0.9f, 0.f), false, Vec2d(0.9f, 0.f)},
        {"released", Vec2d(0.f, 0.f), false, Vec2d(0.f, 0.f)},
    };
    for (const Case& k : cases) {
        SetUp();
        stick(1.f, 0.f);
        EXPECT_FALSE(m_hero->m_steadyDirection) << "a first reading is a change: " << k.name;
        stick(k.second.x, k.second.y);
        EXPECT_EQ(m_hero->m_steadyDirection != 0, k.steady) << k.name;
        EXPECT_EQ(m_hero->m_moveData.m_steadyDirection, m_hero->m_steadyDirection) << k.name;
        // A steady reading leaves the applied vector as it was: after (0.985, 0.1726) x is still
        // 1, not 0.985. A change takes the new reading.
        EXPECT_NEAR(m_hero->m_moveData.m_appliedVector.x, k.applied.x, 1e-5f) << k.name;
        TearDown();
    }
}

TEST_F(HeroMoveInputTest, TheCopiesAreTurnedIntoTheGravityFrame) {
    // Gravity to the right: the hero's right is the world's up.
    m_hero->m_currentGravityDir = Vec2d(1.f, 0.f);
    // Gravity is set before the stick is read, so this reading builds its copies in the new frame.
    // From (0, -1) to (1, 0) is a quarter turn counterclockwise, which takes the stick's (1, 0) to
    // (0, 1) and right to up.
    stick(1.f, 0.f);
    EXPECT_EQ(m_hero->m_moveDir, Hero::MoveDir_Right) << "the move data itself is not turned";
    EXPECT_NEAR(m_hero->m_rotatedMoveData.m_appliedVector.x, 0.f, 1e-5f);
    EXPECT_NEAR(m_hero->m_rotatedMoveData.m_appliedVector.y, 1.f, 1e-5f);
    EXPECT_EQ(m_hero->m_rotatedMoveData.m_moveDir, Hero::MoveDir_Up);
    // The raw vector is turned along with the applied one, so both can be read in the same frame.
    EXPECT_NEAR(m_hero->m_rotatedAnalogMoveData.m_rawVector.y, 1.f, 1e-5f);
    // Under normal gravity the copies are the data.
    m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
    stick(-1.f, 0.f);
    EXPECT_EQ(m_hero->m_rotatedMoveData.m_moveDir, Hero::MoveDir_Left);
    EXPECT_NEAR(m_hero->m_rotatedMoveData.m_appliedVector.x, -1.f, 1e-5f);
}

TEST_F(HeroMoveInputTest, TheAnimationMoveInputIsFacingRelative) {
    stick(0.8f, 0.f);
    EXPECT_FLOAT_EQ(m_hero->m_moveInput.x, 0.8f);
    m_actor->setFlipped(1);
    // The sign comes from the facing at the time of the reading, hence the second reading after
    // the flip. Positive is forwards and negative is backwards: 0.8 to the right is -0.8 for a
    // hero who looks left.
    stick(0.8f, 0.f);
    EXPECT_FLOAT_EQ(m_hero->m_moveInput.x, -0.8f);
}

TEST_F(HeroMoveInputTest, FacingOperations) {
    Hero& h = *m_hero;
    // A flipped actor looks left, so looking right is the unflipped state throughout these tests.
    h.setLookRight(0);
    EXPECT_TRUE(m_actor->isFlipped());
    h.updateLookRightFromMoveDirection(Hero::MoveDir_Up);
    EXPECT_TRUE(m_actor->isFlipped()) << "only left and right change the facing";
    h.updateLookRightFromMoveDirection(Hero::MoveDir_Right);
    EXPECT_FALSE(m_actor->isFlipped());
    h.resetDesiredLookDir();
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Right));

    // The look direction: the analog stick beyond 0.3 along the side axis,
    // else the move direction, else the facing.
    stick(0.f, 0.f);
    EXPECT_EQ(h.getLookDirection(), Hero::MoveDir_Right);
    // The side axis alone is tested, so -0.4 gives left although the stick points mostly up and
    // the hero faces right. Below, -0.2 is within 0.3 and the choice falls to m_moveDir, and an up
    // direction names no side, so the facing decides.
    h.m_analogMoveData.m_rawDirection = Vec2d(-0.4f, 0.9165f);
    EXPECT_EQ(h.getLookDirection(), Hero::MoveDir_Left);
    h.m_analogMoveData.m_rawDirection = Vec2d(-0.2f, 0.98f);
    h.m_moveDir = Hero::MoveDir_Left;
    EXPECT_EQ(h.getLookDirection(), Hero::MoveDir_Left);
    h.m_moveDir = Hero::MoveDir_Up;
    m_actor->setFlipped(1);
    EXPECT_EQ(h.getLookDirection(), Hero::MoveDir_Left);

    // The desired direction follows a changed stick and starts a turn.
    m_actor->setFlipped(0);
    // The last reading was (0, 0), so this one is a change and may set the desired direction. The
    // same reading repeated below is steady, and the Right planted after it would be overwritten
    // if steadiness were ignored.
    stick(-1.f, 0.f);
    h.UpdateDesiredLookDir();
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left));
    stick(-1.f, 0.f);
    h.m_desiredLookDir = Hero::MoveDir_Right;
    h.UpdateDesiredLookDir();
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Right)) << "a steady stick keeps it";
    h.m_desiredLookDir = Hero::MoveDir_Left;
    h.setDesiredLookDir();
    EXPECT_EQ(h.m_uTurning, 2u) << "off the ground: an air turn";
    h.m_wallRunning = 1;
    // Cleared because a running turn refuses a new one; the 0 expected below must come from the
    // wall run alone.
    h.m_uTurning = 0;
    h.setDesiredLookDir();
    EXPECT_EQ(h.m_uTurning, 0u) << "wall running never turns";
}

TEST_F(HeroMoveInputTest, AUTurnAndItsReset) {
    Hero& h = *m_hero;
    h.m_moveFlags = Hero::MoveFlag_Sliding | Hero::MoveFlag_Rolling | Hero::MoveFlag_Crouching;
    h.startUTurn(1);
    EXPECT_EQ(h.m_uTurning, 1u);
    EXPECT_FLOAT_EQ(h.m_uTurnTime, m_tpl.m_uturnValue);
    EXPECT_EQ(h.m_uTurnTimer, 0.f);
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left));
    EXPECT_EQ(h.m_moveFlags & (Hero::MoveFlag_Sliding | Hero::MoveFlag_Rolling), 0u);
    // A start during a turn is dropped, not queued: the kind stays 1 and does not become 2.
    h.startUTurn(2);
    EXPECT_EQ(h.m_uTurning, 1u) << "one turn at a time";

    // Reset before the body turned: the turn completes at once.
    h.m_moveInput = Vec2d(1.f, 0.f);
    h.m_moveFlags |= Hero::MoveFlag_Sprinting;
    h.resetUTurn();
    EXPECT_EQ(h.m_uTurning, 0u);
    EXPECT_TRUE(m_actor->isFlipped());
    EXPECT_EQ(h.m_moveFlags & Hero::MoveFlag_Crouching, 0u) << "a sprint with the stick held uncrouches";
    // Reset after it turned: the facing stays.
    h.startUTurn(1);
    // Marks the body as already turned. The actor is flipped by the first turn, so a reset that
    // ignored this mark would flip it back to the right.
    h.m_uTurnDone = 1;
    h.resetUTurn();
    EXPECT_TRUE(m_actor->isFlipped());
}

TEST_F(HeroMoveInputTest, TheThreeMarkers) {
    using namespace Bor_PlayerInputIds;
    Hero& h = *m_hero;
    AnimGameplayEvent marker;
    marker.m_name = StringID(MarkerUTurn);
    // The marker always leaves a reset pending, but it flips the actor only if a flip-allowed
    // marker came before it. The same event object is renamed and sent again for each step.
    h.handleAnimTrackEvent(&marker);
    EXPECT_EQ(h.m_uTurnResetPending, 1u);
    EXPECT_FALSE(m_actor->isFlipped()) << "no flip without the permission";

    marker.m_name = StringID(MarkerFlipAllowed);
    h.handleAnimTrackEvent(&marker);
    EXPECT_EQ(h.m_lookRightPending, 1u);
    marker.m_name = StringID(MarkerUTurn);
    h.handleAnimTrackEvent(&marker);
    EXPECT_TRUE(m_actor->isFlipped());
    // The first flip used up the permission. If it were still set, this second marker would turn
    // the actor back to unflipped.
    h.handleAnimTrackEvent(&marker);
    EXPECT_TRUE(m_actor->isFlipped()) << "one flip per permission";

    h.m_rightedInAir = 1;
    marker.m_name = StringID(MarkerAirTurn);
    h.handleAnimTrackEvent(&marker);
    EXPECT_EQ(h.m_rightedInAir, 0u);
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left));
}

} // namespace
