// The lead ability: the ring of move records and its delays, the formation
// factor, the walk from spot to spot by the stick, and what the followers
// replay.
#include <cmath>
#include <string>

#include "engine/scene/SceneObjectPathUtils.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "tests/game/worldmap/WorldMapTestSupport.h"

namespace worldmaptest {
namespace {

// Drives a world map leader frame by frame and checks where it stands, which way it walks and what
// its followers read back. Input and events go to the controller or straight to its lead ability,
// and frame() then runs the update that acts on the input and writes one move record. The
// fixture's four-node chain and one game manager are shared by the later tests. Since the first
// update brings up a sequence that holds the stick, a test that walks runs one frame, stops the
// sequences, pushes the stick and runs the next frame. The index arithmetic is checked on its own,
// without a fixture.
TEST(Bor_WM_LeadRecordIndexTest, TheDelayedIndexIsComputedSignedAndNeverBelowZero) {
    // The result is the count written minus the offset, floored at 0: 21 - 20 gives 1, while 5 -
    // 20 gives 0 and does not wrap to a huge index. The last row guards the other end: held in 32
    // signed bits, 0xFFFFFFF0 would be -16 and the floor would wrongly turn it into 0.
    struct Row {
        u32 written, offset, index;
    } rows[] = {
        {0, 20, 0}, {5, 20, 0}, {19, 20, 0}, {20, 20, 0}, {21, 20, 1}, {100, 40, 60}, {0xFFFFFFF0u, 20, 0xFFFFFFDCu},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Bor_WM_LeadAbility::recordIndex(row.written, row.offset), row.index)
            << row.written << " written, " << row.offset << " behind";
}

// A leader on spot "a" (lvl_a) joined to spot "b" (lvl_b, open) by two
// plain nodes to the right: a (0,0) - n1 (2,0) - n2 (4,0) - b (6,0).
class LeadAbilityTest : public WorldMapFixture {
protected:
    // Builds from the bottom up: game manager, levels, nodes, links, spots, then the controller.
    // The current level is named last, and no update has run yet when a test starts.
    void SetUp() override {
        WorldMapFixture::SetUp();
        makeGame();
        level("lvl_a");
        level("lvl_b").m_spotState = Spot_Open;
        m_a = node("a", Vec3d(0.f, 0.f, 0.f));
        m_n1 = node("n1", Vec3d(2.f, 0.f, 0.f));
        m_n2 = node("n2", Vec3d(4.f, 0.f, 0.f));
        m_b = node("b", Vec3d(6.f, 0.f, 0.f));
        link(m_a, m_n1);
        link(m_n1, m_n2);
        link(m_n2, m_b);
        m_spotA = levelSpot(m_a, "lvl_a");
        m_spotB = levelSpot(m_b, "lvl_b");
        m_spotA->onSceneActive();
        m_spotB->onSceneActive();
        // The leader: 2 units a second, at once.
        m_tpl.m_leadAbilityTemplate.m_walkSpeed = 2.f;
        // Starts away from the nodes, so finding it at x = 0 after the first frame proves that the
        // update placed it on its spot.
        m_leader = actor("leader", Vec3d(-5.f, -5.f, 0.f));
        m_controller = new Bor_WM_ControllerComponent();
        // Tests add follower offsets to m_tpl after this call and expect them to take effect, so
        // the template has to stay alive and in place as long as the controller.
        m_controller->setTemplate(&m_tpl);
        m_leader->addComponent(m_controller);
        m_controller->onActorLoaded(Pickable::HotReload_None);
        EventPlayerIndexChange index(0);
        // Makes player 0 the leader, which is why the tests send their input as player 0.
        m_controller->onEvent(&index);
        m_controller->onBecomeActive();
        // The game manager names where the lead stands.
        ObjectPath path;
        SceneObjectPathUtils::getAbsolutePathFromObject(m_a->getActor(), path);
        m_bor->setWMCurrentLevel(path, StringID("lvl_a"));
    }
    Bor_WM_LeadAbility& lead() { return m_controller->getLeadAbility(); }
    // At 2 units a second the default step moves the leader 0.2 units, so a 2-unit segment takes
    // about ten frames.
    void frame(f32 dt = 0.1f) { m_controller->Update(dt); }
    // Only delivers the input; the walk starts in the next frame(). One push carries the leader
    // along the whole chain, through the plain nodes to b.
    void stickRight() { lead().Receive(0, 1.f, StringID(wmlead::ActionStickX)); }

    Bor_WM_ControllerComponent_Template m_tpl;
    Bor_WM_ControllerComponent* m_controller = nullptr;
    Actor* m_leader = nullptr;
    TrajectoryNodeComponent *m_a = nullptr, *m_n1 = nullptr, *m_n2 = nullptr, *m_b = nullptr;
    Bor_WM_LevelSpotComponent *m_spotA = nullptr, *m_spotB = nullptr;
};

TEST_F(LeadAbilityTest, TheLeaderStandsOnItsSpotWalksTheChainAndLandsOnTheNext) {
    ASSERT_TRUE(lead().isActive());
    frame();
    EXPECT_EQ(m_controller->getState(), u32(WMState_Stand));
    EXPECT_EQ(m_leader->getPos().x, 0.f);
    EXPECT_EQ(m_spotA->isLeadHere(), 1);
    EXPECT_EQ(m_bor->isPlayingSeq(&m_bor->m_seqWorldMapUnlock), 0) << "the unlock sequence is asked for once";
    // While the sequence runs the stick moves nothing.
    stickRight();
    frame();
    EXPECT_EQ(m_controller->getState(), u32(WMState_Stand));
    m_bor->stopAllSequences();
    stickRight();
    frame();
    EXPECT_EQ(m_controller->getState(), u32(WMState_Walk));
    EXPECT_EQ(m_spotA->isLeadHere(), 0);
    f32 lastX = m_leader->getPos().x;
    u32 frames = 0;
    // The cap of 100 turns a leader that never arrives into a failed check instead of an endless
    // loop.
    while (m_controller->getState() == WMState_Walk && frames < 100) {
        frame();
        ++frames;
        // The position may stay equal but not drop, which catches a step backwards where one
        // segment hands over to the next.
        EXPECT_GE(m_leader->getPos().x, lastX) << "frame " << frames;
        lastX = m_leader->getPos().x;
    }
    EXPECT_EQ(m_controller->getState(), u32(WMState_Stand));
    EXPECT_EQ(m_leader->getPos().x, 6.f);
    EXPECT_EQ(m_spotB->isLeadHere(), 1);
    EXPECT_EQ(m_bor->getWMCurrentLevelTag(), StringID("lvl_b")) << "the level spot becomes the current level";
    // 6 units at 2 a second in frames of 0.1 s: 30 frames (the first one
    // taken as the stick is pushed) and the three segment ends.
    EXPECT_GE(frames, 29u);
    EXPECT_LE(frames, 34u);
}

TEST_F(LeadAbilityTest, FollowersReplayTheRingDelayedBySlotAndOffsetByTheFormation) {
    m_tpl.m_leadAbilityTemplate.m_followerOffsets.push_back(Vec3d(-1.f, 0.f, 0.f));
    m_tpl.m_leadAbilityTemplate.m_followerOffsets.push_back(Vec3d(-2.f, 0.f, 0.f));
    // The second argument is the player and the third is 1 to join or 0 to leave. Players 1, 2 and
    // 3 take slots 0, 1 and 2, and slot s starts (s + 1) * 20 records behind.
    lead().signalFollowing(nullptr, 1, 1);
    lead().signalFollowing(nullptr, 2, 1);
    lead().signalFollowing(nullptr, 3, 1);
    EXPECT_EQ(lead().getFrameOffset(0), 20u);
    EXPECT_EQ(lead().getFrameOffset(1), 40u);
    EXPECT_EQ(lead().getFrameOffset(2), 60u);
    frame();
    // Before 20 records exist every follower replays record 0: the leader
    // on a, standing (factor 1), moved by its slot's offset.
    const Bor_WM_LeadAbility::MoveRecord first = lead().getMoveRecord(1);
    EXPECT_EQ(first.m_valid, 1u);
    EXPECT_EQ(first.m_state, u32(WMState_Stand));
    EXPECT_EQ(first.m_pos.x, -1.f);
    EXPECT_EQ(lead().getMoveRecord(2).m_pos.x, -2.f);
    EXPECT_EQ(lead().getMoveRecord(3).m_pos.x, 0.f) << "the third slot has no offset";
    // The first follower leaves: the others' delays shrink one record a
    // frame toward 20 and 40.
    lead().signalFollowing(nullptr, 1, 0);
    // Leaving changes no delay by itself; the next update takes the first record off. Slots are
    // not renumbered: players 2 and 3 keep slots 1 and 2 and only their delays move.
    EXPECT_EQ(lead().getFrameOffset(1), 40u);
    frame();
    EXPECT_EQ(lead().getFrameOffset(1), 39u);
    EXPECT_EQ(lead().getFrameOffset(2), 59u);
    // From 39 and 59 the targets 20 and 40 are 19 frames away, so the remaining 11 frames show
    // that the delays stop there.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(lead().getFrameOffset(1), 20u);
    EXPECT_EQ(lead().getFrameOffset(2), 40u);
}

TEST_F(LeadAbilityTest, FollowerSlotsSkipTheLeader) {
    // A player below the leader keeps its own number as slot and one above it moves down by one:
    // with leader 2, players 0, 1 and 3 get 0, 1 and 2. The leader itself and numbers from 4 up
    // get 0, so a result of 0 alone does not prove that a player follows.
    struct Row {
        u32 leader, player, slot;
    } rows[] = {{0, 1, 0}, {0, 2, 1}, {0, 3, 2}, {2, 0, 0}, {2, 1, 1}, {2, 3, 2}, {2, 2, 0}, {0, 4, 0}, {0, 7, 0}};
    for (const Row& row : rows) {
        lead().onPlayerIndexChange(row.leader);
        EXPECT_EQ(lead().getFollowerSlot(row.player), row.slot) << "leader " << row.leader << " player " << row.player;
    }
}

TEST_F(LeadAbilityTest, TheFormationFactorFollowsTheSegmentAlongThePath) {
    frame();
    EXPECT_EQ(lead().computeAdjustFactor(), 1.f) << "standing";
    m_bor->stopAllSequences();
    stickRight();
    frame();
    ASSERT_EQ(lead().getPath().size(), 4u);
    // The four path nodes make three segments, steps 0 to 2. The formation closes on the first as
    // 1 - progress (0.25 gives 0.75), stays closed at 0 on the middle one and opens on the last as
    // progress itself (0.25 gives 0.25). Step 3 has no segment left and counts as standing, so its
    // progress of 0.5 does not matter.
    struct Row {
        u32 step;
        f32 progress, factor;
    } rows[] = {{0, 0.25f, 0.75f}, {1, 0.25f, 0.f}, {2, 0.25f, 0.25f}, {3, 0.5f, 1.f}};
    for (const Row& row : rows) {
        lead().stepMove(row.step);
        // Written after the step is set, so that the row's progress is the one the factor is
        // computed from.
        lead().getTrajectory().m_progress = row.progress;
        EXPECT_FLOAT_EQ(lead().computeAdjustFactor(), row.factor) << "step " << row.step;
    }
}

TEST_F(LeadAbilityTest, AReversalIsRefusedInASegmentsFirstFrameAndTurnsTheLeaderBackAfter) {
    frame();
    m_bor->stopAllSequences();
    stickRight();
    frame();
    ASSERT_EQ(m_controller->getState(), u32(WMState_Walk));
    // Stops in the very frame the step becomes 1, because the lock tested below holds only in that
    // first frame of a segment.
    for (int i = 0; i < 40 && lead().getStep() == 0; ++i)
        frame();
    ASSERT_EQ(lead().getStep(), 1u) << "on the second segment";
    ASSERT_TRUE(lead().isReverseLocked());
    lead().Receive(0, -1.f, StringID(wmlead::ActionStickX));
    frame();
    EXPECT_EQ(lead().getPath()[0].getActor(), m_a->getActor()) << "refused in the segment's first frame";
    const f32 x = m_leader->getPos().x;
    // The same push as before; the frame in between has released the lock, so this time it counts.
    lead().Receive(0, -1.f, StringID(wmlead::ActionStickX));
    frame();
    ASSERT_EQ(lead().getPath().size(), 4u);
    // The new path holds the same four nodes in reverse order, so it begins at b although the
    // leader is still between the nodes and heads for a.
    EXPECT_EQ(lead().getPath()[0].getActor(), m_b->getActor()) << "the path is walked the other way";
    for (int i = 0; i < 60 && m_controller->getState() != WMState_Stand; ++i)
        frame();
    EXPECT_LT(m_leader->getPos().x, x);
    EXPECT_EQ(m_spotA->isLeadHere(), 1) << "back on the spot it left";
}

TEST_F(LeadAbilityTest, AStickOfExactlyHalfMovesNothingAndConfirmActsOnTheSpot) {
    frame();
    m_bor->stopAllSequences();
    // The stick has to pass 0.5, not just reach it. Confirm is sent in the same frame, so a half
    // push that counted would show as a walk instead of a stand.
    lead().Receive(0, 0.5f, StringID(wmlead::ActionStickX));
    lead().Receive(0, 1.f, StringID(wmlead::ActionConfirm));
    frame();
    EXPECT_EQ(m_controller->getState(), u32(WMState_Stand));
    EXPECT_EQ(lead().m_actionCount, 1u) << "confirm acted on the spot";
    EXPECT_EQ(m_bor->getWMSpotState(StringID("lvl_a")), Spot_Started) << "an open level spot entered is started";
}

TEST_F(LeadAbilityTest, ATeleportStandsTheLeaderOnTheSpotAndForgetsTheRecords) {
    frame();
    frame();
    EXPECT_EQ(lead().getWriteIndex(), 2u);
    EventTeleportToActor teleport;
    teleport.m_target = ActorRef(m_b->getActor());
    // The event acts at once: the position and the write index are checked without another frame.
    m_controller->onEvent(&teleport);
    EXPECT_EQ(lead().getWriteIndex(), 0u);
    EXPECT_EQ(m_leader->getPos().x, 6.f);
    EXPECT_EQ(lead().getMoveRecord(1).m_valid, 0u) << "every record was forgotten";
    // A follower 20 records behind one record after the reset reads
    // record 0, the new spot.
    lead().signalFollowing(nullptr, 1, 1);
    // One record is now written, and 1 - 20 is floored to index 0. The template has no follower
    // offsets here, so the record keeps the spot's own x of 6.
    frame();
    EXPECT_EQ(lead().getMoveRecord(1).m_valid, 1u);
    EXPECT_EQ(lead().getMoveRecord(1).m_pos.x, 6.f) << "record 0 is the new spot";
}

} // namespace
} // namespace worldmaptest
