// The star gate's sequence: the players' spots on the ring, the legs from
// node to node (the approach, the node factors, teleport and end points,
// chains that stop short, a speed of no use), and the walk through the
// take-off, the flight, the teleport behind the fade with its prefetch and
// time limit, the landing, players leaving, stop and an empty flight.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraControllerManager.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/game/manager/GateSequenceTestSupport.h"

namespace {

using namespace gatesequencetest;

// --- the ring ---------------------------------------------------------------------

TEST_F(GateFixture, ThePlayersSpotsAlternateAroundTheGateTheOddCountStartingOnTheAxis) {
    struct Row {
        const char* name;
        u32 players;
        std::vector<f32> angles;
    };
    // Angles are in radians, in steps of 0.3 with alternating sign. An even count starts at -0.3
    // and an odd one at 0, so two players get -0.3 and 0.6, while three get 0, 0.3 and -0.6.
    const Row rows[] = {
        {"one player on the axis", 1, {0.f}},
        {"two players", 2, {-0.3f, 0.6f}},
        {"three: the first on the axis", 3, {0.f, 0.3f, -0.6f}},
        {"four", 4, {-0.3f, 0.6f, -0.9f, 1.2f}},
    };
    for (const Row& row : rows) {
        for (u32 i = 0; i < 4; ++i) {
            // The first players up to the row's count are active and the rest are not. The use
            // lists are emptied because the rows share the heroes, and the check below expects
            // exactly one event from this start.
            player(i).setActive(i < row.players ? 1 : 0);
            m_gateHeroes[i]->setPos(Vec3d(f32(i), 0.f, 0.f));
            m_gateHeroes[i]->uses.clear();
        }
        start();
        ASSERT_EQ(seq().getPlayerCount(), row.players) << row.name;
        for (u32 i = 0; i < row.players; ++i) {
            const f32 a = row.angles[i];
            // The ring has radius 4 around (10, 2), with angle 0 straight above the centre and
            // positive angles to the left. Angle 0 gives (10, 6); angle 0.6 gives about (7.74,
            // 5.30).
            const Vec3d want(10.f - 4.f * std::sin(a), 2.f + 4.f * std::cos(a), 3.f);
            ASSERT_EQ(m_gateHeroes[i]->uses.size(), 1u) << row.name;
            const Bor_EventStargateUse& use = m_gateHeroes[i]->lastUse();
            EXPECT_EQ(use.m_stage, 0) << row.name;
            EXPECT_NEAR(use.m_firstPos.x, want.x, 1e-5f) << row.name << ", player " << i;
            EXPECT_NEAR(use.m_firstPos.y, want.y, 1e-5f) << row.name << ", player " << i;
            EXPECT_FLOAT_EQ(use.m_firstPos.z, want.z) << row.name << ": the hero's depth plus the offset";
            EXPECT_EQ(use.m_secondPos, GatePos) << "the hero faces away from the gate";
            // Taking position is described by the two points alone; a path comes with the flight
            // stage.
            EXPECT_EQ(use.m_path.GetNumPoints(), 0u);
            // The offset from the gate is kept for each player, because the later legs add it to
            // every node's position to hold the ring formation.
            EXPECT_NEAR(seq().getPlayer(i).m_offset.x, want.x - 10.f, 1e-5f);
            EXPECT_NEAR(seq().getPlayer(i).m_offset.y, want.y - 2.f, 1e-5f);
        }
    }
}

TEST_F(GateFixture, StartTellsTheGateAndDropsTheRescuedFriends) {
    // The first friend is stored before the second is added, so the checkpoint list and the
    // pending list both hold something. The assertions below make sure of it, otherwise the empty
    // lists after the start would prove nothing.
    m_gm->addFriendlyRescued(ObjectRef(0x51), 0);
    m_gm->storeRescuedFriendlies();
    m_gm->addFriendlyRescued(ObjectRef(0x52), 0);
    player(1).m_dying = 1;
    ASSERT_FALSE(m_gm->getCheckpointRescued().empty());
    ASSERT_FALSE(m_gm->getPendingRescued().empty());
    GateHero* gate = placeHero("gate", Vec3d(10.f, 0.f, 0.f));
    m_gate = gate;
    start();
    EXPECT_EQ(gate->gateUsed, 1u);
    EXPECT_EQ(seq().getPlayerCount(), 1u) << "a dying player does not fly";
    EXPECT_TRUE(m_gm->getPendingRescued().empty());
    EXPECT_TRUE(m_gm->getCheckpointRescued().empty());
    EXPECT_TRUE(m_gm->getLevelRescued().empty());
    EXPECT_EQ(seq().getState(), GateSeq::TakeOff);
    EXPECT_EQ(seq().m_currentNode, ActorRef(m_gate));
}

// --- the legs ---------------------------------------------------------------------

TEST_F(GateFixture, TheApproachLegThenNodeLegsByTheirFactorsToTheEndPointsSceneDepth) {
    m_gate = named("gate", Vec3d(10.f, 0.f, 0.f));
    // The factor of 2 belongs to the node and stretches the leg that arrives at it. The exit is a
    // plain actor, so the leg to it is timed by distance over speed alone.
    Actor* n1 = node("n1", Vec3d(20.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Plain, 2.f);
    Actor* exit = named("exit", Vec3d(30.f, 2.f, 5.f));
    link(m_gate, {"n1"});
    link(n1, {"exit"});
    start();
    takeOff();
    for (u32 i = 0; i < 2; ++i) {
        ASSERT_EQ(m_gateHeroes[i]->uses.size(), 2u);
        const Bor_EventStargateUse& use = m_gateHeroes[i]->lastUse();
        EXPECT_EQ(use.m_stage, 2);
        EXPECT_EQ(use.m_value, 1) << "the leg ends the flight";
        ASSERT_EQ(use.m_path.GetNumPoints(), 4u);
        const Vec3d at = m_gateHeroes[i]->getPos();
        // Times add up along the path, each leg taking factor times distance over the speed of 2.
        // The approach has the factor 3, so a distance of 4 would take 3 * 4 / 2 = 6.
        const f32 t1 = 3.f * (GatePos - at).norm() / 2.f;
        const Vec3d p2 = spotOf(i, n1->getPos());
        const f32 t2 = t1 + 2.f * (p2 - GatePos).norm() / 2.f;
        Vec3d p3 = spotOf(i, exit->getPos());
        // The exit stands at depth 5 but the heroes must come out in the scene's plane, so the
        // last point takes its x and y from the ring spot and its depth from the scene.
        p3.z = AIUtils::getSceneZFromPickable(exit);
        const f32 t3 = t2 + (p3 - p2).norm() / 2.f;
        const Spline& path = use.m_path;
        EXPECT_EQ(path.GetNthPoint(0), at);
        EXPECT_EQ(path.GetTimeAt(0), 0.f);
        EXPECT_EQ(path.GetNthPoint(1), GatePos) << "the approach leg goes to the trigger's position";
        EXPECT_NEAR(path.GetTimeAt(1), t1, 1e-4f) << "the approach factor times distance over speed";
        EXPECT_EQ(path.GetNthPoint(2), p2);
        EXPECT_NEAR(path.GetTimeAt(2), t2, 1e-4f) << "the node's factor of 2";
        EXPECT_EQ(path.GetNthPoint(3), p3);
        EXPECT_EQ(p3.z, 0.f) << "the end point's scene depth, not its own";
        EXPECT_NEAR(path.GetTimeAt(3), t3, 1e-4f);
        for (u32 k = 0; k < path.GetNumPoints(); ++k)
            EXPECT_EQ(path.GetInterpolationAt(i32(k)), Spline::interp_spline);
    }
    EXPECT_EQ(seq().m_tripEnded, 1);
    // Both players' paths start from the same node, so the current node may move on only after the
    // last path is built. Moved earlier, it would leave player 1 without the legs that player 0
    // got.
    EXPECT_EQ(seq().m_currentNode, ActorRef(exit)) << "the last player's leg moves the current node";
}

TEST_F(GateFixture, ATeleportNodeEndsTheLegWithAFadeTimedToEndOnArrival) {
    struct Row {
        const char* name;
        f32 fadeDuration;
    };
    const Row rows[] = {{"a fade shorter than the leg", 0.5f}, {"a fade longer than the leg", 100.f}};
    m_gate = named("gate", Vec3d(10.f, 0.f, 0.f));
    link(m_gate, {"tp"});
    Actor* tp = node("tp", Vec3d(20.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Teleport, 1.f);
    for (const Row& row : rows) {
        // The teleport node is the one node made in this test, so the last template is its own.
        // Changing it between rows spares building a new chain.
        m_nodeTemplates.back()->m_fadeDuration = row.fadeDuration;
        start();
        takeOff();
        const Spline& path = m_gateHeroes[1]->lastUse().m_path;
        ASSERT_EQ(path.GetNumPoints(), 3u) << row.name;
        EXPECT_EQ(path.GetNthPoint(2), spotOf(1, tp->getPos())) << row.name;
        EXPECT_EQ(m_gateHeroes[1]->lastUse().m_value, 0) << row.name << ": the flight goes on past the teleport";
        const f32 t = path.GetTimeAt(2);
        EXPECT_EQ(seq().m_fadeOutPending, 1) << row.name;
        EXPECT_EQ(seq().m_fadeInPending, 0) << row.name;
        EXPECT_EQ(seq().m_fadeDuration, row.fadeDuration) << row.name;
        // The fade-out starts early enough to be fully black on arrival: a leg of 6 with a fade of
        // 0.5 would start it at 5.5. A fade of 100 cannot fit, so the start is held at 0 instead
        // of going negative.
        EXPECT_FLOAT_EQ(seq().m_fadeTimer, std::max(t - row.fadeDuration, 0.f)) << row.name;
        EXPECT_EQ(seq().m_tripEnded, 0) << row.name;
        seq().stop();
    }
}

TEST_F(GateFixture, ChainsThatStopShortStillEndTheFlight) {
    m_gate = named("gate", Vec3d(10.f, 0.f, 0.f));
    named("plain", Vec3d(12.f, 0.f, 0.f));
    node("n1", Vec3d(20.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Plain);
    start();
    takeOff();
    // The two points are the hero's own position and the trigger's position.
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_path.GetNumPoints(), 2u) << "a gate with no next node: the approach only";
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_value, 1);
    EXPECT_EQ(seq().m_tripEnded, 1);

    // A node child comes before an actor linked first; a node with no
    // child ends the chain without an end point.
    link(m_gate, {"plain", "n1"});
    start();
    takeOff();
    const Spline& path = m_gateHeroes[0]->lastUse().m_path;
    // The third point is the node n1, chosen although the plain actor is linked before it.
    ASSERT_EQ(path.GetNumPoints(), 3u);
    EXPECT_EQ(path.GetNthPoint(2).x, 20.f + seq().getPlayer(0).m_offset.x);
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_value, 1);
    EXPECT_EQ(seq().m_tripEnded, 1);

    // An actor that is neither a node nor the gate leads nowhere.
    Actor* plain = named("linked", Vec3d());
    link(plain, {"n1"});
    // The link to n1 exists, yet it is not followed, because the starting actor is of the wrong
    // sort. The gate, linked to the same n1, does reach it.
    EXPECT_EQ(seq().getNextNode(plain), nullptr);
    EXPECT_EQ(seq().getNextNode(m_gate)->getPos().x, 20.f);

    // Two nodes that link each other: the leg stops at its most points.
    Actor* loopA = node("loop_a", Vec3d(30.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Plain);
    Actor* loopB = node("loop_b", Vec3d(40.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Plain);
    link(loopA, {"loop_b"});
    link(loopB, {"loop_a"});
    // The running flight is stopped before the gate is replaced, so the looping chain starts from
    // a clean sequence.
    seq().stop();
    m_gate = named("gate_2", Vec3d(10.f, 0.f, 0.f));
    link(m_gate, {"loop_a"});
    start();
    takeOff();
    // Without a limit on the points, building this path would not end. Reaching the limit also
    // marks the trip as ended, so the flight can land.
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_path.GetNumPoints(), u32(GateSeq::MaxPathPoints));
    EXPECT_EQ(seq().m_tripEnded, 1);
}

TEST_F(GateFixture, ASpeedOfNoUseFliesEveryLegInNoTime) {
    struct Row {
        const char* name;
        f32 speed;
    };
    // Dividing by 0 gives no finite time and a negative speed gives times that run backwards.
    // Not-a-number is a case of its own because every ordered comparison with it is false, so a
    // plain test for 0 or less lets it through.
    const Row rows[] = {{"speed 0", 0.f}, {"a negative speed", -3.f}, {"not a number", std::nanf("")}};
    m_gate = named("gate", Vec3d(10.f, 0.f, 0.f));
    link(m_gate, {"n1"});
    Actor* n1 = node("n1", Vec3d(20.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Plain, 2.f);
    link(n1, {"exit"});
    named("exit", Vec3d(30.f, 2.f, 0.f));
    for (const Row& row : rows) {
        start(row.speed);
        takeOff();
        const Spline& path = m_gateHeroes[0]->lastUse().m_path;
        ASSERT_EQ(path.GetNumPoints(), 4u) << row.name;
        for (u32 k = 0; k < 4; ++k)
            EXPECT_EQ(path.GetTimeAt(i32(k)), 0.f) << row.name << ", point " << k;
        // The heroes report the leg flown: the landing follows.
        finished(0);
        finished(1);
        // One step of 0.5 is enough to notice that all have finished and to fill the landing's
        // wait.
        seq().update(0.5f);
        EXPECT_EQ(seq().isFinished(), 1) << row.name;
    }
}

// --- the walk ---------------------------------------------------------------------

TEST_F(GateFixture, TheTakeOffWaitsForEveryPlayerThenTheWaitTime) {
    CameraControllerManager* cameras = CameraControllerManager::instance();
    start();
    finished(0);
    seq().update(1.f);
    seq().update(1.f);
    EXPECT_EQ(seq().getState(), GateSeq::TakeOff) << "player 1 is not at his spot";
    // Time spent waiting for a player does not count: after two updates of 1 second the timer is
    // still 0. It starts once the last player is in place, so 0.3 is too short and 0.6 is enough.
    EXPECT_EQ(seq().m_timer, 0.f);
    finished(1);
    seq().update(0.3f);
    EXPECT_EQ(seq().getState(), GateSeq::TakeOff);
    EXPECT_FALSE(cameras->isCameraSequenceRunning());
    seq().update(0.3f);
    ASSERT_EQ(seq().getState(), GateSeq::Travel);
    // The timer is shared by the stages, so it has to start from 0 again for the flight.
    EXPECT_EQ(seq().m_timer, 0.f);
    EXPECT_EQ(seq().getPlayer(0).m_stage, GateSeq::Stage_Flying);
    EXPECT_TRUE(cameras->isCameraSequenceRunning());
    EXPECT_EQ(cameras->getCameraSequencePosition(), GatePos + Vec3d(0.f, 0.f, 10.f));
    EXPECT_EQ(cameras->getCameraSequenceDepth(), 10.f);
    // In flight the camera holds the players' centre, its depth kept.
    m_gateHeroes[0]->setPos(Vec3d(2.f, 4.f, 0.f));
    m_gateHeroes[1]->setPos(Vec3d(4.f, 8.f, 0.f));
    seq().update(0.1f);
    // The centre is the mean of both heroes, (2 + 4) / 2 = 3 and (4 + 8) / 2 = 6, while z stays at
    // the 10 set at take-off.
    EXPECT_EQ(cameras->getCameraSequencePosition(), Vec3d(3.f, 6.f, 10.f));
    EXPECT_EQ(cameras->getCameraSequenceDepth(), 10.f);
    EXPECT_FLOAT_EQ(seq().m_flightTime, 0.1f);
}

TEST_F(GateFixture, ThePlayersReportThroughTheManagerAndOneWhoLeavesNoLongerBlocks) {
    m_gate = named("gate", Vec3d(10.f, 0.f, 0.f));
    // Starting through the manager puts the sequence on its list, which is what lets the events
    // sent to the manager reach it.
    m_gm->triggerStargateSequence(m_gate->getRef(), GatePos, 2.f);
    ASSERT_EQ(seq().getPlayerCount(), 2u);
    // The sender tells which player reports, the first value which stage he reports on, and a
    // second value of 1 that he has left the flight.
    auto report = [&](u32 hero, i32 stage, i32 left) {
        Bor_EventStargateStageFinished done;
        done.setSender(m_gateHeroes[hero]->getRef());
        done.m_value0 = stage;
        done.m_value1 = left;
        m_gm->onEvent(&done);
    };
    report(0, 0, 0);
    EXPECT_EQ(seq().getPlayer(0).m_stage, GateSeq::Stage_Finished) << "forwarded to the listed sequence";
    EXPECT_EQ(seq().getPlayer(1).m_stage, GateSeq::Stage_TakingPosition);
    // The wait is set by hand on this path. Two updates of 0.5 would fill it, so staying in
    // TakeOff shows that the missing player holds it back.
    seq().m_waitTime = 0.5f;
    seq().update(0.5f);
    seq().update(0.5f);
    EXPECT_EQ(seq().getState(), GateSeq::TakeOff);
    report(1, 0, 0);
    seq().update(0.5f);
    ASSERT_EQ(seq().getState(), GateSeq::Travel);
    // Player 1 leaves the flight (his state left, say dead): erased.
    report(1, 2, 1);
    ASSERT_EQ(seq().getPlayerCount(), 1u);
    EXPECT_EQ(seq().getPlayer(0).m_actor, ActorRef(m_gateHeroes[0]));
    seq().update(0.1f);
    EXPECT_FALSE(seq().isFinished());
    report(0, 2, 0);
    // The landing wait is 0.5: 0.25 + 0.2 = 0.45 is still short, and the further 0.1 takes it
    // past.
    seq().update(0.25f);
    seq().update(0.2f);
    EXPECT_FALSE(seq().isFinished()) << "the landing waits";
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_stage, 2);
    seq().update(0.1f);
    EXPECT_EQ(seq().isFinished(), 1);
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_stage, 3) << "the hero falls out";
    EXPECT_EQ(m_gateHeroes[1]->lastUse().m_stage, 2) << "the one who left is told nothing more";
    EXPECT_FALSE(CameraControllerManager::instance()->isCameraSequenceRunning());
    // The player who left in flight is not counted among the landed.
    EXPECT_EQ(seq().m_landedCount, 1u);
    EXPECT_EQ(seq().m_lastLandedPlayers, 1u);
    // Leaving before the take-off works the same way.
    m_gm->stopAllSequences();
    m_gm->triggerStargateSequence(m_gate->getRef(), GatePos, 2.f);
    seq().m_waitTime = 0.5f;
    report(1, 0, 1);
    // With player 1 erased, player 0's report completes the take-off, and one update of 0.5 fills
    // the wait.
    report(0, 0, 0);
    seq().update(0.5f);
    EXPECT_EQ(seq().getState(), GateSeq::Travel);
}

// The gate, a teleport node linking the next node (and the area's
// prefetch actor), the next node linking the exit.
class GateTeleportTest : public GateFixture {
public:
    void SetUp() override {
        GateFixture::SetUp();
        m_gate = named("gate", Vec3d(10.f, 0.f, 0.f));
        link(m_gate, {"tp"});
        // The teleport node has no fade-in delay and a fade of 0.5; the next node has a delay of
        // 0.25 and a fade of 0.75. The values differ so that the tests can tell whose fade is
        // used. The teleport node's own links are left to each test.
        m_tp = node("tp", Vec3d(20.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Teleport, 1.f, 0.f, 0.5f);
        m_n2 = node("n2", Vec3d(100.f, 2.f, 0.f), Bor_StargateNodeComponent_Template::Kind_Plain, 1.f, 0.25f, 0.75f);
        link(m_n2, {"exit"});
        named("exit", Vec3d(110.f, 2.f, 0.f));
        m_prefetch = prefetcher("area");
    }
    // The legs to the teleport node flown, the fade-out started.
    void arrive() {
        start();
        takeOff();
        ASSERT_TRUE(m_prefetch->isForced()) << "the teleport node's area is loaded ahead";
        EXPECT_EQ(seq().getPrefetchActor(), m_prefetch->getActor()->getRef());
        // The timer holds the time left until the fade-out. Stopping 0.05 short of it and then
        // stepping 0.1 brackets the moment it starts, which is why it has to be longer than 0.1.
        const f32 fadeIn = seq().m_fadeTimer;
        ASSERT_GT(fadeIn, 0.1f);
        seq().update(fadeIn - 0.05f);
        EXPECT_EQ(seq().m_fadeOutPending, 1);
        seq().update(0.1f);
        EXPECT_EQ(seq().m_fadeOutPending, 0);
        EXPECT_EQ(fade().m_to.getAlpha(), 1.f) << "to black";
        EXPECT_EQ(fade().m_from.getAlpha(), 0.f);
        EXPECT_EQ(fade().m_duration, 0.5f);
        // The fade stays up when it is done, since the screen must remain black while the heroes
        // are moved. The fade back in has this flag at 1.
        EXPECT_EQ(fade().m_endWhenDone, 0);
        // The arrival is reported without a further update, so the caller decides what happens in
        // the first frame behind the black screen.
        allFinished();
    }
    void completePrefetch() {
        // The component is updated twice while the world counts as loading, the second time by the
        // whole MaxPrefetchTime. The assertion makes sure this is enough for it to report
        // completion.
        world()->setLoading(1);
        m_prefetch->Update(0.f);
        m_prefetch->Update(AABBPrefetchComponent::MaxPrefetchTime);
        world()->setLoading(0);
        ASSERT_TRUE(m_prefetch->prefetchComplete());
    }

    Actor* m_tp = nullptr;
    Actor* m_n2 = nullptr;
    AABBPrefetchComponent* m_prefetch = nullptr;
};

TEST_F(GateTeleportTest, TheFlightWaitsForTheAreaThenGoesOnFromTheLinkedNodeAndFadesIn) {
    link(m_tp, {"n2", "area"});
    arrive();
    // These updates add up to 1.5 seconds, well inside the time limit, so the flight is held by
    // the area alone.
    for (int i = 0; i < 3; ++i)
        seq().update(0.5f);
    EXPECT_EQ(m_gateHeroes[0]->uses.size(), 2u) << "behind the black screen until the area is there";
    completePrefetch();
    seq().update(0.1f);
    // The first use took the position, the second flew to the teleport node, and this third one
    // carries the flight beyond it.
    ASSERT_EQ(m_gateHeroes[0]->uses.size(), 3u);
    for (u32 i = 0; i < 2; ++i) {
        const Bor_EventStargateUse& use = m_gateHeroes[i]->lastUse();
        EXPECT_EQ(use.m_stage, 2);
        // The new path runs from the linked node straight to the exit. It has no approach leg, and
        // its times start at 0 again.
        ASSERT_EQ(use.m_path.GetNumPoints(), 2u);
        EXPECT_EQ(use.m_path.GetNthPoint(0), spotOf(i, m_n2->getPos())) << "moved onto the linked node";
        EXPECT_EQ(use.m_path.GetTimeAt(0), 0.f);
        EXPECT_EQ(use.m_value, 1);
    }
    EXPECT_EQ(seq().m_currentNode.getActor()->getPos().x, 110.f);
    EXPECT_FALSE(m_prefetch->isForced()) << "released once the flight moved on";
    EXPECT_EQ(seq().m_fadeInPending, 1);
    EXPECT_EQ(seq().m_fadeTimer, 0.25f) << "the linked node's delay";
    // After 0.2 the delay of 0.25 is not over; the next step brings the total to 0.3 and starts
    // the fade.
    seq().update(0.2f);
    EXPECT_EQ(seq().m_fadeInPending, 1);
    seq().update(0.1f);
    EXPECT_EQ(seq().m_fadeInPending, 0);
    EXPECT_EQ(fade().m_from.getAlpha(), 1.f) << "from black";
    EXPECT_EQ(fade().m_to.getAlpha(), 0.f);
    EXPECT_EQ(fade().m_duration, 0.75f);
    EXPECT_EQ(fade().m_endWhenDone, 1);
}

TEST_F(GateTeleportTest, AnAreaThatNeverLoadsIsWaitedForTenSeconds) {
    link(m_tp, {"n2", "area"});
    arrive();
    // Ten updates of 1 second still hold the flight and the eleventh releases it, though the
    // prefetch has not completed.
    for (int i = 0; i < 10; ++i)
        seq().update(1.f);
    EXPECT_EQ(m_gateHeroes[0]->uses.size(), 2u) << "10 s behind the black screen";
    EXPECT_FALSE(m_prefetch->prefetchComplete());
    seq().update(1.f);
    ASSERT_EQ(m_gateHeroes[0]->uses.size(), 3u) << "then the flight goes on";
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_path.GetNthPoint(0).x, 100.f + seq().getPlayer(0).m_offset.x);
}

TEST_F(GateTeleportTest, ATeleportNodeLinkingNoNodeFadesBackInAtOnceAndLands) {
    link(m_tp, {"area"});
    arrive();
    // The area is waited for even though no node follows, so it is completed first to reach the
    // end of the trip.
    completePrefetch();
    seq().update(0.1f);
    EXPECT_EQ(m_gateHeroes[0]->uses.size(), 2u) << "nowhere to go on";
    EXPECT_EQ(fade().m_from.getAlpha(), 1.f);
    EXPECT_EQ(fade().m_to.getAlpha(), 0.f);
    EXPECT_EQ(fade().m_duration, 0.5f) << "the teleport node's fade";
    EXPECT_EQ(fade().m_endWhenDone, 1);
    EXPECT_EQ(seq().m_tripEnded, 1);
    // The landing wait is filled exactly by two steps of 0.25, and the heroes are told to leave on
    // the second.
    seq().update(0.25f);
    EXPECT_FALSE(seq().isFinished());
    EXPECT_EQ(seq().getPrefetchActor(), ObjectRef()) << "the landing lets the area go";
    seq().update(0.25f);
    EXPECT_EQ(seq().isFinished(), 1);
    EXPECT_EQ(m_gateHeroes[1]->lastUse().m_stage, 3);
}

TEST_F(GateTeleportTest, AFadeDueAtOnceStartsOnTheNextFrame) {
    // A leg shorter than its fade: the fade-out starts at the first frame
    // of the flight; a linked node without delay fades in on the first
    // frame after the teleport (a timer of 0 would wait for ever).
    link(m_tp, {"n2"});
    // Templates are listed in the order the nodes were made in SetUp: 0 is the teleport node, 1
    // the node after it.
    m_nodeTemplates[0]->m_fadeDuration = 1000.f;
    m_nodeTemplates[1]->m_fadeInDelay = 0.f;
    start();
    takeOff();
    EXPECT_EQ(seq().m_fadeTimer, 0.f);
    seq().update(0.01f);
    EXPECT_EQ(fade().m_to.getAlpha(), 1.f);
    EXPECT_EQ(seq().m_fadeOutPending, 0);
    finished(0);
    finished(1);
    // This update moves the heroes and marks the fade-in as pending; the fade itself starts with
    // the next one.
    seq().update(0.01f);
    EXPECT_EQ(seq().m_fadeInPending, 1);
    seq().update(0.01f);
    EXPECT_EQ(seq().m_fadeInPending, 0);
    EXPECT_EQ(fade().m_to.getAlpha(), 0.f);
}

TEST_F(GateTeleportTest, StopTellsEveryActivePlayerToLeaveAndLetsTheAreaAndCameraGo) {
    link(m_tp, {"n2", "area"});
    // Player 1 is active but dying, so he is not in the flight; player 3 is active and flies, and
    // player 2 stays inactive. Stop must therefore go through the active players and not just the
    // flight's own list.
    player(1).m_dying = 1;
    player(3).setActive(1);
    arrive();
    // The stop falls between the fade-out and the teleport, while the area is still forced and the
    // camera sequence still runs, so both have to be released here.
    seq().stop();
    EXPECT_EQ(m_gateHeroes[0]->lastUse().m_stage, 3);
    EXPECT_EQ(m_gateHeroes[1]->lastUse().m_stage, 3) << "a dying player is told too";
    EXPECT_EQ(m_gateHeroes[3]->lastUse().m_stage, 3) << "every active player is told";
    EXPECT_TRUE(m_gateHeroes[2]->uses.empty()) << "an inactive one is not";
    EXPECT_FALSE(m_prefetch->isForced());
    EXPECT_FALSE(CameraControllerManager::instance()->isCameraSequenceRunning());
}

TEST_F(GateFixture, AFlightWithNoPlayersFinishesOnItsFirstUpdate) {
    player(0).setActive(0);
    player(1).setActive(0);
    start();
    EXPECT_EQ(seq().getPlayerCount(), 0u);
    EXPECT_FALSE(seq().isFinished());
    // A step of 0.1 is shorter than the take-off wait, so the flight ends because nobody is in it
    // and not because the wait ran out.
    seq().update(0.1f);
    EXPECT_EQ(seq().isFinished(), 1);
}

} // namespace
