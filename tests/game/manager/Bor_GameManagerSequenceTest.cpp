// The game manager's running sequences: the list and its walk, every
// trigger's arguments and its rule for a sequence already listed, the
// forwarding and the queries on the list, the victory sequence and the
// keeper of sequence actors.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/boot/GameInterface.h"
#include "engine/scene/Scene.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_Player.h"
#include "game/screens/Bor_GameScreens.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// Gives the tests a manager with its own configuration. They mix two kinds of sequences: recording
// ones, which write each call to the flow log and show what the list does, and the manager's real
// ones, whose members show which values a trigger handed over.
class Bor_GameManagerSequenceTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        // The configured times, radii and angles differ from the arguments the tests pass, so a
        // trigger that took a value from the wrong place or mixed up two fields shows up in the
        // checks.
        m_config.m_hiddenAreaEntryWaitTime = 3.5f;
        m_config.m_hiddenAreaWaitTime = 1.5f;
        m_config.m_checkpointSequenceTime = 2.5f;
        m_config.m_bounceToLayerSpreadRadius = 2.25f;
        m_config.m_bounceToLayerSpreadAngleStep = 0.35f;
        m_config.m_stargateWaitTime = 2.5f;
        m_config.m_stargateStartRadius = 4.5f;
        m_config.m_stargateStartAngleStep = 0.4f;
        m_config.m_stargateStartDepthOffset = 3.5f;
        m_config.m_stargateApproachTimeFactor = 3.25f;
        m_config.m_stargateCameraOffset = Vec3d(1.f, 2.f, 11.f);
        m_config.m_scaleDoorGatherTime = 2.75f;
        m_config.m_scaleDoorSpringStiffness = 90.f;
        m_config.m_scaleDoorSpringDamping = 15.f;
        m_config.m_returnTeethOffsetA = Vec3d(1.f, 0.f, 0.f);
        m_config.m_returnTeethOffsetB = Vec3d(0.f, 1.f, 0.f);
        m_config.m_returnTeethParam = Vec2d(6.f, 2.f);
        m_config.m_fxScreenFade = StringID("configured fade");
        // Put in place before the manager is made and initialised, so the triggers find these
        // values.
        putBorConfig(m_config);
        m_gm = &make();
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized());
        flowLog().clear();
    }
    void TearDown() override {
        // A static flag outlives the fixture. A test that failed between setting and clearing it
        // would otherwise keep joining and leaving locked for the tests after it.
        Bor_AICageBehavior::s_globalLocksOptOut = 0;
        m_gm->destroyInternal();
        GameManagerFixture::TearDown();
    }
    // The cast is unchecked, so this may be called only while the list holds nothing but recording
    // sequences. With one of the manager's own sequences listed it would read a name that is not
    // there.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (u32 i = 0; i < m_gm->getActiveSequenceCount(); ++i)
            names.push_back(static_cast<RecordingSequence*>(m_gm->getActiveSequence(i))->m_name);
        return names;
    }
    Bor_Player& player(u32 i) { return *m_gm->getBorPlayer(i); }

    Bor_GameManagerConfig_Template m_config;
    RecordingGameManager* m_gm = nullptr;
};

// --- the list ----------------------------------------------------------------------

TEST_F(Bor_GameManagerSequenceTest, AListedSequenceKeepsItsPlaceAndAnEleventhEvictsTheFirst) {
    // The list keeps plain pointers. Holding each sequence by unique_ptr keeps its address fixed
    // while the vector grows.
    std::vector<std::unique_ptr<RecordingSequence>> seqs;
    for (int i = 0; i < 11; ++i)
        seqs.emplace_back(new RecordingSequence("s" + std::to_string(i)));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_gm->setSequence(seqs[i].get()), i);
    // Listing a sequence again returns the place it already has and adds no second entry, so the
    // count stays at ten.
    EXPECT_EQ(m_gm->setSequence(seqs[3].get()), 3) << "already listed";
    EXPECT_EQ(m_gm->getActiveSequenceCount(), 10u);
    EXPECT_EQ(m_gm->isPlayingSeq(seqs[10].get()), -1);

    // The list holds ten. The eleventh stops the entry in place 0, the last entry moves into the
    // gap, and the new one goes to the end, place 9. That is why s9 leads the expected order: an
    // eviction does not keep the order of the list.
    EXPECT_EQ(m_gm->setSequence(seqs[10].get()), 9);
    EXPECT_EQ(flowLog(), std::vector<std::string>{"s0 stop"});
    EXPECT_EQ(listed(), (std::vector<std::string>{"s9", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s10"}));
    EXPECT_EQ(m_gm->isPlayingSeq(seqs[0].get()), -1);
    EXPECT_EQ(seqs[0]->isFinished(), 0) << "stopped, not finished";
    // The sequences die with this test, so the list has to let go of their pointers first.
    m_gm->stopAllSequences();
}

TEST_F(Bor_GameManagerSequenceTest, TheWalkUpdatesInOrderAndDropsFinishedSequencesAtOnce) {
    struct Row {
        const char* name;
        std::vector<int> finishAt; // per sequence: the update that finishes it, -1 never
        bool paused;
        std::vector<bool> holds; // pausesWithGame per sequence
        f32 dt;
        std::vector<std::string> log;
        std::vector<std::string> left;
    };
    // Each row lists a, b and c. Removing an entry during the walk must neither skip the one
    // behind it nor update it twice, which the first two rows check with a gap in the middle and
    // gaps at both ends. In the paused row a would finish in its first update but gets none, so it
    // stays, while b runs on and leaves. In the last row all three would finish if they were
    // updated at all.
    const Row rows[] = {
        {"one finishing in its update, the next still updated",
         {-1, 1, -1},
         false,
         {true, true, true},
         0.1f,
         {"a update", "b update", "c update"},
         {"a", "c"}},
        {"two finishing in one frame",
         {1, -1, 1},
         false,
         {true, true, true},
         0.1f,
         {"a update", "b update", "c update"},
         {"b"}},
        {"paused: those that pause with the game are neither updated nor removed",
         {1, 1, -1},
         true,
         {true, false, true},
         0.1f,
         {"b update"},
         {"a", "c"}},
        {"a zero frame time touches none", {1, 1, 1}, false, {true, true, true}, 0.f, {}, {"a", "b", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSequence a("a", row.finishAt[0], row.holds[0]);
        RecordingSequence b("b", row.finishAt[1], row.holds[1]);
        RecordingSequence c("c", row.finishAt[2], row.holds[2]);
        m_gm->setSequence(&a);
        m_gm->setSequence(&b);
        m_gm->setSequence(&c);
        // Entered after listing and before the log is cleared, so whatever the pause itself logs
        // does not count as part of the walk.
        if (row.paused)
            m_gm->enterPause(0);
        flowLog().clear();
        m_gm->update(row.dt);
        std::vector<std::string> log;
        // The length of 8 is a one-letter name plus " update" with its 7 characters. It keeps
        // other lines that happen to mention an update out of the comparison.
        for (const std::string& line : flowLog())
            if (line.find(" update") != std::string::npos && line.size() == 8)
                log.push_back(line);
        EXPECT_EQ(log, row.log);
        EXPECT_EQ(listed(), row.left);
        if (row.paused)
            m_gm->leavePause(0);
        // Clears the survivors for the next row, and has to happen before a, b and c go out of
        // scope, because the list points at them.
        m_gm->stopAllSequences();
    }
}

TEST_F(Bor_GameManagerSequenceTest, ASequenceStartedByAnotherDuringTheWalkFirstRunsNextFrame) {
    RecordingSequence a("a");
    RecordingSequence b("b");
    a.m_manager = m_gm;
    // In its own update a lists b, which makes the list grow while the manager is walking it.
    a.m_startOnUpdate = &b;
    m_gm->setSequence(&a);
    m_gm->update(0.1f);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b"}));
    // The walk covers the entries that were listed when it began; b is behind them already but
    // gets its first update in the next frame.
    EXPECT_EQ(b.m_updates, 0);
    m_gm->update(0.1f);
    EXPECT_EQ(b.m_updates, 1);
    m_gm->stopAllSequences();
}

TEST_F(Bor_GameManagerSequenceTest, StopAllKeepsTheEndGameSequenceListedAndEventsReachEveryListedOne) {
    RecordingSequence a("a");
    m_gm->setSequence(&a);
    // The end of the game ends the level, which saves.
    Adapter_Savegame saves;
    m_gm->triggerEndGameSequence(0);
    flowLog().clear();
    Bor_EventSequenceFinished event;
    m_gm->onEvent(&event);
    // The end-of-game sequence is listed too but writes nothing to this log, so one line is all
    // there is to see.
    EXPECT_EQ(flowLog(), std::vector<std::string>{"a event"});
    flowLog().clear();
    // Stops and removes the recording sequence but passes over the end-of-game one, which stays
    // listed and unfinished.
    m_gm->onDisableSequencePlayers();
    EXPECT_EQ(flowLog(), std::vector<std::string>{"a stop"});
    ASSERT_EQ(m_gm->getActiveSequenceCount(), 1u);
    EXPECT_EQ(m_gm->getActiveSequence(0), &m_gm->m_seqEndGame);
    EXPECT_FALSE(m_gm->m_seqEndGame.isFinished()) << "it was not stopped";
    m_gm->stopAllSequences();
}

// --- triggers -------------------------------------------------------------------------

TEST_F(Bor_GameManagerSequenceTest, EachTriggerStartsWithItsArgumentsThenLists) {
    Bor_GameManager& g = *m_gm;
    const ObjectRef doorA(0x101), doorB(0x102), hero(0x103), other(0x104);

    g.onHiddenAreaReached(doorA, doorB, hero);
    g.onHiddenAreaReached(doorA, doorB, other);
    // The doors are swapped here, so the checks below would show it if a later call replaced the
    // pair of the running sequence.
    g.onHiddenAreaReached(doorB, doorA, ObjectRef(0x105));
    EXPECT_EQ(g.m_seqHiddenArea.m_entryDoor, doorA);
    EXPECT_EQ(g.m_seqHiddenArea.m_exitDoor, doorB);
    EXPECT_FLOAT_EQ(g.m_seqHiddenArea.m_entryWaitTime, 3.5f);
    EXPECT_FLOAT_EQ(g.m_seqHiddenArea.m_waitTime, 1.5f);
    EXPECT_EQ(g.m_seqHiddenArea.m_enteredCount, 0u) << "players without an actor enter nothing";
    EXPECT_FALSE(g.isPlayerInSequence(other));

    g.triggerCheckpointSequence(doorA, hero, Path("cut/checkpoint.act"));
    g.triggerCheckpointSequence(doorB, other, Path("cut/other.act"));
    EXPECT_EQ(g.m_seqCheckpoint.m_startCount, 1u);
    EXPECT_EQ(g.m_seqCheckpoint.getCheckpoint(), doorA);
    EXPECT_EQ(g.m_seqCheckpoint.getSequencePath(), Path("cut/checkpoint.act"));
    // The timer starts at the configured checkpoint time; the trigger has no argument for it.
    EXPECT_FLOAT_EQ(g.m_seqCheckpoint.getTimer(), 2.5f);
    EXPECT_EQ(g.m_seqCheckpoint.getSavingPlayers().size(), 0u) << "actors of no player are led nowhere";
    g.resumeCheckpointSequence(); // no cut-scene yet: nothing to resume

    const Vec3d exit(1.f, 2.f, 0.f), enter(3.f, 4.f, 0.f), final(5.f, 6.f, 0.f);
    // The first call passes the vertical flag 1, the wait 0.5 and the fade 1, the second one 0, 9
    // and 0, so each of these members tells which call it came from.
    g.triggerChangePageSequence(exit, enter, final, 1, hero, ActorRef(doorA), ActorRef(doorB), ActorRef(other), 0.5f, 1,
                                0);
    g.triggerChangePageSequence(exit, enter, final, 0, other, ActorRef(), ActorRef(), ActorRef(), 9.f, 0, 1);
    EXPECT_EQ(g.m_seqChangePage.m_finalPoint.x, 5.f);
    EXPECT_EQ(g.m_seqChangePage.m_verticalEject, 1);
    EXPECT_EQ(g.m_seqChangePage.m_triggerPlayer, ActorRef(hero));
    EXPECT_EQ(g.m_seqChangePage.m_checkpoint, ActorRef(other));
    EXPECT_FLOAT_EQ(g.m_seqChangePage.m_waitTime, 0.5f);
    EXPECT_EQ(g.m_seqChangePage.m_useFade, 1);
    EXPECT_EQ(g.m_seqChangePage.m_recordDoor, 0);
    EXPECT_EQ(g.m_seqChangePage.getTravellerCount(), 0u) << "references of no player travel nowhere";
    EXPECT_EQ(g.m_seqChangePage.getState(), Bor_GameManagerSequenceChangePage::AllPlayersTravel);

    g.triggerBounceToLayer(nullptr, doorA, Vec2d(1.f, 2.f), 0.75f);
    g.triggerBounceToLayer(nullptr, doorB, Vec2d(), 9.f);
    EXPECT_EQ(g.m_seqBounceToLayer.m_startCount, 1u);
    EXPECT_EQ(g.m_seqBounceToLayer.m_target, doorA);
    // The flight time is the trigger's argument, while the radius and the angle step of the spread
    // come from the configuration.
    EXPECT_FLOAT_EQ(g.m_seqBounceToLayer.m_spreadRadius, 2.25f);
    EXPECT_FLOAT_EQ(g.m_seqBounceToLayer.m_flightDuration, 0.75f);
    EXPECT_FLOAT_EQ(g.m_seqBounceToLayer.m_spreadAngleStep, 0.35f);

    g.triggerStartTimeAttackSequence(1.25f);
    g.triggerStartTimeAttackSequence(9.f);
    EXPECT_EQ(g.m_seqStartTimeAttack.m_startCount, 1u);
    EXPECT_FLOAT_EQ(g.m_seqStartTimeAttack.m_flightDuration, 1.25f);

    // The gate and the speed are arguments; the other values checked below, from the wait to the
    // camera offset, come from the configuration.
    g.triggerStargateSequence(doorA, Vec3d(7.f, 8.f, 9.f), 12.f);
    g.triggerStargateSequence(doorB, Vec3d(), 1.f);
    EXPECT_EQ(g.m_seqStargate.m_startCount, 1u);
    EXPECT_EQ(g.m_seqStargate.m_gate, ActorRef(doorA));
    EXPECT_FLOAT_EQ(g.m_seqStargate.m_speed, 12.f);
    EXPECT_FLOAT_EQ(g.m_seqStargate.m_waitTime, 2.5f);
    EXPECT_FLOAT_EQ(g.m_seqStargate.m_startRadius, 4.5f);
    EXPECT_FLOAT_EQ(g.m_seqStargate.m_startAngleStep, 0.4f);
    EXPECT_FLOAT_EQ(g.m_seqStargate.m_startDepthOffset, 3.5f);
    EXPECT_FLOAT_EQ(g.m_seqStargate.m_approachTimeFactor, 3.25f);
    EXPECT_EQ(g.m_seqStargate.m_cameraOffset.z, 11.f);

    // The teeth's return saves the game.
    Adapter_Savegame saves;
    Player* p0 = g.getPlayer(0);
    // The first call names player 0 and the second passes no player; the index still being 0 and
    // the offsets being set show the first run. The configuration's offset A becomes the camera
    // offset, offset B the one for the throw, and the parameter (6, 2) the landing offset.
    g.triggerReturnTeeth(p0, nullptr);
    g.triggerReturnTeeth(nullptr, nullptr);
    EXPECT_EQ(g.m_seqReturnTeeth.m_playerIndex, 0u);
    EXPECT_EQ(g.m_seqReturnTeeth.m_cameraOffset.x, 1.f);
    EXPECT_EQ(g.m_seqReturnTeeth.m_throwCameraOffset.y, 1.f);
    EXPECT_EQ(g.m_seqReturnTeeth.m_landingOffset.x, 6.f);
    // The throw is reported in two steps: the start is only noted, and the end finishes the
    // sequence.
    g.returnTeethThrowStart();
    EXPECT_EQ(g.m_seqReturnTeeth.m_throwStarted, 1);
    g.returnTeethThrowFinished();
    EXPECT_TRUE(g.m_seqReturnTeeth.isFinished());

    g.triggerChangePageWithAnim(ActorRef(doorA), ActorRef(doorB), ActorRef(other), StringID("open"),
                                Vec3d(1.f, 1.f, 1.f));
    // Refused like the other repeats; otherwise the empty references would replace the doors and
    // the checkpoint.
    g.triggerChangePageWithAnim(ActorRef(), ActorRef(), ActorRef(), StringID("x"), Vec3d());
    EXPECT_EQ(g.m_seqChangePageWithAnim.m_anim, StringID("open"));
    EXPECT_EQ(g.m_seqChangePageWithAnim.m_destinationDoor, ActorRef(doorB));
    EXPECT_EQ(g.m_seqChangePageWithAnim.m_checkpoint, ActorRef(other));

    // Neither world-map run has an actor to play at: each ends at once and
    // stays listed until the next walk, so a second start is refused.
    g.triggerWorldMapUnlockSequence(ActorRef(doorA));
    g.triggerWorldMapUnlockSequence(ActorRef(doorB));
    EXPECT_TRUE(g.m_seqWorldMapUnlock.isFinished());
    EXPECT_GE(g.isPlayingSeq(&g.m_seqWorldMapUnlock), 0);

    g.triggerWorldMapTeleportSequence(ActorRef(doorA), ActorRef(doorB));
    g.triggerWorldMapTeleportSequence(ActorRef(), ActorRef());
    EXPECT_TRUE(g.m_seqWorldMapTeleport.isFinished());
    EXPECT_GE(g.isPlayingSeq(&g.m_seqWorldMapTeleport), 0);

    g.triggerRestoreDeath(ObjectRef());
    g.triggerRestoreDeath(ObjectRef());
    EXPECT_EQ(g.m_seqRestoreDeath.m_startCount, 1u);

    // Eleven different sequences have been triggered, yet the count is 10: the list holds no more,
    // and a further entry pushes out the first one.
    EXPECT_EQ(g.getActiveSequenceCount(), 10u);
    g.stopAllSequences();
}

TEST_F(Bor_GameManagerSequenceTest, TheEndGameTriggerEndsTheLevelFirstAndItsForwardingAnswersWhenNotListed) {
    Bor_GameManager& g = *m_gm;
    // Nothing is listed yet, so the three calls fall back to their plain answers: no credits are
    // launched, pausing is allowed, and the restart leaves the sequence untouched.
    EXPECT_EQ(g.launchCredits(), 0);
    EXPECT_EQ(g.canPauseDuringEndSequence(), 1);
    g.onRestartLevelDuringEndSequence();
    EXPECT_FALSE(g.m_seqEndGame.isFinished());

    Adapter_Savegame saves;
    g.triggerEndGameSequence(0);
    g.triggerEndGameSequence(1);
    EXPECT_EQ(g.m_seqEndGame.getState(), Bor_GameManagerSequenceEndGame::State_CreditsLoading)
        << "no movie: the credits at once, and the second start refused";
    // Found by search and not by comparing the whole log, because the trigger runs the manager's
    // end of the level and that may log more lines.
    EXPECT_NE(std::find(flowLog().begin(), flowLog().end(), "initial end of level"), flowLog().end());
    EXPECT_EQ(g.launchCredits(), 1);
    EXPECT_EQ(g.canPauseDuringEndSequence(), 1);
    // The state is set by hand, since without a movie the sequence went past it at once.
    g.m_seqEndGame.m_state = Bor_GameManagerSequenceEndGame::State_Movie;
    EXPECT_EQ(g.canPauseDuringEndSequence(), 0) << "not while the movie plays";
    g.onRestartLevelDuringEndSequence();
    EXPECT_TRUE(g.m_seqEndGame.isFinished());
    // The restart finishes the sequence but does not take it off the list; that is left to the
    // next walk.
    EXPECT_EQ(g.isPlayingSeq(&g.m_seqEndGame), 0) << "it stays listed";
    g.stopAllSequences();
}

TEST_F(Bor_GameManagerSequenceTest, TheScaleDoorListsThenStartsWithTheConfiguredSpring) {
    Bor_GameManager& g = *m_gm;
    g.triggerScaleDoorSequence(ActorRef(ObjectRef(1)), ActorRef(ObjectRef(2)), 0.5f, 1, Vec2d(3.f, 4.f));
    // This second call differs in every argument. Since the first run is one for the whole group,
    // no second run is added, and the run's members keep the first call's values.
    g.triggerScaleDoorSequence(ActorRef(ObjectRef(5)), ActorRef(ObjectRef(6)), 2.f, 0, Vec2d());
    ASSERT_EQ(g.m_seqScaleDoor.m_runs.size(), 1u) << "a group run takes no other door";
    EXPECT_EQ(g.getActiveSequenceCount(), 1u);
    // The scale, the group flag and the exit point belong to the run and come from the trigger.
    // The gather time is copied into the run from the configuration, while the spring's values are
    // held once by the sequence for all runs.
    const auto& run = g.m_seqScaleDoor.m_runs[0];
    EXPECT_FLOAT_EQ(run.m_targetScale, 0.5f);
    EXPECT_EQ(run.m_group, 1);
    EXPECT_EQ(run.m_exitPoint.y, 4.f);
    EXPECT_FLOAT_EQ(run.m_gatherTimer, 2.75f);
    EXPECT_FLOAT_EQ(g.m_seqScaleDoor.m_springStiffness, 90.f);
    EXPECT_FLOAT_EQ(g.m_seqScaleDoor.m_springDamping, 15.f);
    EXPECT_FALSE(g.isPlayerInSequence(ObjectRef(2)));
    g.stopAllSequences();
}

TEST_F(Bor_GameManagerSequenceTest, ADeadPlayerStartsNoCheckpointAndTheRoomChangeNeedsARoomDoor) {
    Bor_GameManager& g = *m_gm;
    const ObjectRef hero(0x201);
    // Ties the reference to player 1, so the trigger can find the player behind it and see that he
    // has no hit points left.
    player(1).registerActor(hero, 0, 0, 1);
    player(1).m_hitPoints = 0;
    g.triggerCheckpointSequence(ObjectRef(0x202), hero, Path("cut/a.act"));
    EXPECT_EQ(g.m_seqCheckpoint.m_startCount, 0u);
    // The refusal comes before the listing: a dead player leaves neither a started sequence nor an
    // entry in the list.
    EXPECT_EQ(g.getActiveSequenceCount(), 0u);

    // No door is set yet, so the call has no effect. The same call after the door is set does list
    // the sequence, which shows that the door was the one thing lacking.
    g.triggerChangeRoomSequence(1);
    EXPECT_LT(g.isPlayingSeq(&g.m_seqChangeRoom), 0);
    EXPECT_EQ(g.getActiveSequenceCount(), 0u);
    g.m_changeRoomDoor = ObjectRef(0x203);
    g.triggerChangeRoomSequence(1);
    // Asks for the opposite direction while the first change is still running; the flag staying 1
    // shows that it was not started again.
    g.triggerChangeRoomSequence(0);
    EXPECT_EQ(g.getActiveSequenceCount(), 1u);
    EXPECT_EQ(g.m_seqChangeRoom.m_enterRoom, 1) << "listed already: the second call changes nothing";
    EXPECT_EQ(g.m_seqChangeRoom.m_door, ObjectRef(0x203));
    EXPECT_TRUE(g.isPlayerInSequence(hero)) << "the room change holds every player";
    g.stopAllSequences();
}

// --- queries -------------------------------------------------------------------------

TEST_F(Bor_GameManagerSequenceTest, OptingInOrOutNeedsEachConditionInTurn) {
    Bor_GameManager& g = *m_gm;
    EXPECT_FALSE(g.canOptInOptOut()) << "nobody plays";
    // With one active player and nothing else going on the answer turns to yes. Every row below
    // starts from this state.
    player(2).setActive(1);
    EXPECT_TRUE(g.canOptInOptOut());

    // The two functions are plain pointers, so the lambdas cannot capture anything and get the
    // fixture and the sequence handed in.
    struct Row {
        const char* name;
        void (*on)(Bor_GameManagerSequenceTest&, RecordingSequence&);
        void (*off)(Bor_GameManagerSequenceTest&, RecordingSequence&);
    };
    // Each row brings in a single obstacle and takes it away again. Player 2 is the only active
    // one, so killing him or marking him as dying leaves nobody who counts as playing.
    const Row rows[] = {
        {"a sequence is listed, even one that holds nobody",
         [](Bor_GameManagerSequenceTest& t, RecordingSequence& s) { t.m_gm->setSequence(&s); },
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.m_gm->stopAllSequences(); }},
        {"a cinematic locks the players",
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.m_cinematics->setPlayerLockCount(1); },
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.m_cinematics->setPlayerLockCount(0); }},
        {"a cinematic controls the camera",
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.m_cinematics->setCameraControlCount(1); },
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.m_cinematics->setCameraControlCount(0); }},
        {"the only active player is dead",
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.player(2).m_hitPoints = 0; },
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.player(2).m_hitPoints = 5; }},
        {"the only active player is dying",
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.player(2).m_dying = 1; },
         [](Bor_GameManagerSequenceTest& t, RecordingSequence&) { t.player(2).m_dying = 0; }},
        {"a cage locks joining and leaving",
         [](Bor_GameManagerSequenceTest&, RecordingSequence&) { Bor_AICageBehavior::s_globalLocksOptOut = 1; },
         [](Bor_GameManagerSequenceTest&, RecordingSequence&) { Bor_AICageBehavior::s_globalLocksOptOut = 0; }},
    };
    RecordingSequence seq("seq");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.on(*this, seq);
        EXPECT_FALSE(g.canOptInOptOut());
        row.off(*this, seq);
        // Checked after each row as well: an obstacle that was not fully removed would make the
        // following rows pass for the wrong reason.
        EXPECT_TRUE(g.canOptInOptOut());
    }
    player(2).setActive(0);
}

TEST_F(Bor_GameManagerSequenceTest, TheWorldMapPausesOnlyOnceThePageTravellersArrivedAndNotInTheRoomChange) {
    Bor_GameManager& g = *m_gm;
    EXPECT_TRUE(g.canPauseWorldMap());
    g.m_changeRoomDoor = ObjectRef(0x301);
    // With the room change listed and no page change, the room change alone forbids the pause.
    g.triggerChangeRoomSequence(1);
    EXPECT_FALSE(g.canPauseWorldMap());
    g.triggerChangePageSequence(Vec3d(), Vec3d(), Vec3d(), 0, ObjectRef(0x302), ActorRef(), ActorRef(), ActorRef(), 0.f,
                                0, 0);
    EXPECT_FALSE(g.canPauseWorldMap());
    // Set by hand in place of a real arrival. The room change is still listed, so the answer
    // turning to yes shows that the page change is asked first and settles it.
    g.m_seqChangePage.m_allArrived = 1;
    EXPECT_TRUE(g.canPauseWorldMap()) << "the page change decides while listed";
    g.stopAllSequences();
}

TEST_F(Bor_GameManagerSequenceTest, TheFxScreenEventStartsTheNamedOrConfiguredFadeOrStopsIt) {
    struct Row {
        const char* name;
        u32 start;
        StringID fade;
        std::string log;
    };
    // The last row carries a fade name with a start of 0, and its line shows that the name plays
    // no part in a stop.
    const Row rows[] = {
        {"a named fade", 1, StringID("fade in"), "start fade " + std::to_string(StringID("fade in").getId()) + " 0"},
        {"the empty name takes the configuration's", 1, StringID(""),
         "start fade " + std::to_string(StringID("configured fade").getId()) + " 0"},
        {"a stop", 0, StringID("fade in"), "stop fade 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        flowLog().clear();
        Bor_EventFxScreen event;
        event.m_start = row.start;
        event.m_fade = row.fade;
        m_gm->onEvent(&event);
        // The whole log is compared, so an event that started a fade and also stopped one would
        // fail here.
        EXPECT_EQ(flowLog(), std::vector<std::string>{row.log});
    }
}

// --- the two sequences built whole ------------------------------------------------------

TEST_F(Bor_GameManagerSequenceTest, TheVictoryGoesBackToTheWorldMapOrToTheGameplayScreenOfItsTarget) {
    // The screen factory has to know the gameplay screen before the second half of the test, where
    // the victory asks the manager for it by its id.
    GameInterface::instance()->getScreenFactory().RegisterObject<Bor_GameScreen_Gameplay>();
    Bor_GameManager& g = *m_gm;
    Bor_GameManagerSequenceVictory& victory = g.m_seqVictory;
    // True for a reference to nobody and before the sequence is set up or listed: the victory
    // claims every player without looking at who it is.
    EXPECT_TRUE(victory.isPlayerInSequence(ObjectRef(1)));

    // An empty target with the last argument at 1 sends the victory to the world map.
    victory.setup(ObjectPath(), 0, 0, 0, 1);
    g.setSequence(&victory);
    // An event of another type, handed over first, to show that the victory looks at the type
    // before it acts.
    Bor_EventFxScreen other;
    victory.onEvent(&other);
    EXPECT_EQ(victory.isFinished(), 0) << "only the end of the exit counts";
    Bor_EventSequenceFinished finished;
    // Sent through the manager this time, which passes it on to the listed victory.
    g.onEvent(&finished);
    EXPECT_EQ(victory.isFinished(), 1);
    EXPECT_NE(std::find(flowLog().begin(), flowLog().end(), "reset to world map 1"), flowLog().end());
    g.update(0.1f);
    EXPECT_EQ(g.getActiveSequenceCount(), 0u) << "a finished sequence leaves at the next walk";

    // The part before the bar is the level's file and the part after it names an object inside
    // that level. The victory needs both: the whole path for the object, and the level's file as
    // the map to load.
    ObjectPath target("world/demo/demo_level.isc|door_a");
    target.setAbsolute(1);
    // The first half left the sequence finished; without the reset the check after the event would
    // pass even if the event did nothing.
    victory.setFinished(0);
    victory.setup(target, 7, 8, 0, 0);
    // Given to the victory directly, since it left the list in the last walk and the manager would
    // no longer forward the event to it.
    victory.onEvent(&finished);
    EXPECT_EQ(victory.isFinished(), 1);
    ASSERT_NE(g.getNextGameScreen(), nullptr);
    EXPECT_EQ(g.getPendingScreenId(), StringID("Bor_GameScreen_Gameplay"));
    // The cast is unchecked and relies on the pending screen being the gameplay screen, which the
    // line before compares by id.
    auto* parameters = static_cast<Bor_GameScreen_Gameplay::InitializationParameters*>(
        g.getNextGameScreen()->getInitializationParameters());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->m_objectPath, target);
    EXPECT_EQ(parameters->m_value1, 7);
    EXPECT_EQ(parameters->m_value2, 8);
    // One level in the path means that the map is that level itself, so the map path must be the
    // target without its door.
    ASSERT_EQ(target.getLevelCount(), 1u);
    EXPECT_EQ(parameters->m_mapPath, Path("world/demo/demo_level.isc"));
}

// Whether an actor plays, for the keeper's query.
std::vector<const Actor*> g_playing;
// The keeper takes a plain function pointer, which cannot carry a list of its own, so the playing
// actors are kept in a variable at file scope.
bool isPlaying(const Actor* actor) { return std::find(g_playing.begin(), g_playing.end(), actor) != g_playing.end(); }

// Follows two actors through the keeper's rules: a playing actor stays registered, one that
// stopped is taken out of its scene and its pair dropped, and the keeper is finished once no pair
// is left.
TEST_F(Bor_GameManagerSequenceTest, TheSequenceActorKeeperUnregistersActorsThatStoppedPlaying) {
    Scene scene;
    Actor* a = new Actor();
    Actor* b = new Actor();
    scene.registerPickable(a);
    scene.registerPickable(b);
    // Registered actors appear in the scene's list after the flush, and unregistered ones leave it
    // the same way, so the test flushes before each look at the scene.
    scene.flushPending(0);
    ASSERT_EQ(scene.getActors().size(), 2u);
    Bor_GameManagerPlaySeqActor& keeper = m_gm->m_seqPlaySeqActor;
    keeper.setPlayingQuery(&isPlaying);
    // Each pair holds the scene next to the actor, because the keeper has to know which scene to
    // take the actor out of.
    keeper.addActor(scene.getRef(), ActorRef(a));
    keeper.addActor(scene.getRef(), ActorRef(b));
    g_playing = {a, b};
    keeper.update(0.1f);
    EXPECT_EQ(keeper.getEntries().size(), 2u);
    EXPECT_EQ(keeper.isFinished(), 0);

    // Now a no longer plays. One update drops its pair at once, but the keeper goes on, since b is
    // still playing.
    g_playing = {b};
    keeper.update(0.1f);
    ASSERT_EQ(keeper.getEntries().size(), 1u);
    EXPECT_EQ(keeper.getEntries()[0].m_actor, ActorRef(b));
    EXPECT_EQ(keeper.isFinished(), 0);
    scene.flushPending(0);
    ASSERT_EQ(scene.getActors().size(), 1u) << "the actor that stopped playing left its scene";
    EXPECT_EQ(scene.getActors()[0], b);

    // A stop takes the remaining actor out of its scene although it still plays, but leaves the
    // pair and the finished flag alone. Clearing up the pairs is the update's work.
    keeper.stop();
    EXPECT_EQ(keeper.getEntries().size(), 1u) << "stop keeps the pairs";
    EXPECT_EQ(keeper.isFinished(), 0);
    scene.flushPending(0);
    EXPECT_EQ(scene.getActors().size(), 0u) << "stop unregisters every actor";
    // With nobody playing, the next update drops the last pair, and the empty list is what
    // finishes the keeper.
    g_playing.clear();
    keeper.update(0.1f);
    EXPECT_TRUE(keeper.getEntries().empty());
    EXPECT_EQ(keeper.isFinished(), 1);
}

} // namespace
