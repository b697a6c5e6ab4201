// The hidden-area doors and the scale doors: who is led or pulled where,
// the states in order, the teleports and their order, arrivals at the
// limit, the friendlies told, the fades, the spring's steps and the
// rescale, and doors that are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

typedef Bor_GameManagerSequenceHiddenArea HiddenSeq;
typedef Bor_GameManagerSequenceScaleDoor ScaleSeq;

// Two decimals at most, trailing zeros dropped.
std::string doorNum(f32 v) {
    // Rounding comes before printing, so 0.0100001 gives "0.01" and 0.25 stays "0.25". A small
    // negative such as -0.001 rounds to minus zero, which prints as "-0" and is turned into "0" to
    // keep the expected strings simple.
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(std::round(v * 100.f) / 100.f));
    return std::string(text) == "-0" ? "0" : text;
}

// The manager whose sequence walk the tests run frame by frame.
class DoorGame : public RecordingGameManager {
public:
    using Bor_GameManager::updateSequences;
};

// A player's actor that logs what the door sequences send it, and follows
// the teleports.
class DoorTraveller : public Actor {
public:
    // A teleport is the one event that moves this actor; a move order is just logged. The tests do
    // the walking themselves with setPos, which lets them place a player exactly at or just beyond
    // the arrival limit.
    void onEvent(Event* event) override {
        if (DynamicCast<EventDetach>(event))
            log.push_back("detach");
        else if (auto* stop = DynamicCast<EventStopPlayer>(event))
            log.push_back(stop->getStop() ? "stop" : "go");
        else if (auto* move = DynamicCast<Bor_EventMoveToPoint>(event))
            log.push_back("move " + doorNum(move->m_point.x));
        else if (DynamicCast<Bor_EventResetMoveToPoint>(event))
            log.push_back("reset move");
        else if (auto* tp = DynamicCast<EventTeleport>(event)) {
            log.push_back("teleport " + doorNum(tp->m_position.x) + "," + doorNum(tp->m_position.y) + "," +
                          doorNum(tp->m_position.z));
            setPos(tp->m_position);
        } else if (auto* trail = DynamicCast<EventTrail>(event))
            log.push_back(trail->getStart() ? "trail on" : "trail off");
        else if (auto* show = DynamicCast<EventShow>(event))
            log.push_back("show " + doorNum(show->getAlpha()) + " in " + doorNum(show->getTransitionTime()));
        else if (auto* used = DynamicCast<Bor_EventTeleportUsed>(event))
            log.push_back("teleport used " + doorNum(used->m_destination.x));
        Actor::onEvent(event);
    }
    std::vector<std::string> log;
};

// A door that answers its data.
class DataDoor : public Actor {
public:
    // Fills in the answer before the base class sees the event, from fields the tests may change
    // between two runs.
    void onEvent(Event* event) override {
        if (auto* query = DynamicCast<Bor_EventQueryDoorData>(event))
            query->setData(entry, exit, flag);
        Actor::onEvent(event);
    }
    Vec2d entry;
    Vec2d exit;
    i32 flag = 0;
};

// Shared by the hidden-area, scale-door and page-door tests. The config gives short round times,
// and the players are put in play by each test through players(), not by SetUp.
class DoorSequenceFixture : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        Bor_GameManagerConfig_Template config;
        // The two hidden-area times are separate: up to 2 s for missing players at the entry, then
        // 0.5 s for the Wait state behind the fade.
        config.m_hiddenAreaEntryWaitTime = 2.f;
        config.m_hiddenAreaWaitTime = 0.5f;
        config.m_hiddenAreaFade = StringID("hidden fade");
        config.m_scaleDoorGatherTime = 1.f;
        // A damping of 20 is twice the root of the stiffness, 2 * sqrt(100), the critical value
        // for a unit mass: the player is drawn to the target quickly without swinging around it.
        config.m_scaleDoorSpringStiffness = 100.f;
        config.m_scaleDoorSpringDamping = 20.f;
        putBorConfig(config);
        m_game.reset(new DoorGame());
        m_gm = m_game.get();
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized());
        for (u32 i = 0; i < 4; ++i)
            m_actors.push_back(std::make_unique<DoorTraveller>());
        m_entry = std::make_unique<DataDoor>();
        m_entry->entry = Vec2d(10.f, 0.f);
        m_exit = std::make_unique<DataDoor>();
        // The depth of -2 differs on purpose from the 0 the players travel at: the expected
        // "teleport 40,1,0" would fail if the door's own depth were used.
        m_exit->setPos(Vec3d(40.f, 1.f, -2.f));
        // On the far side the door's entry point, x 40, is where the players appear, and its exit
        // point, x 44, is where they walk to.
        m_exit->entry = Vec2d(40.f, 1.f);
        m_exit->exit = Vec2d(44.f, 1.f);
        flowLog().clear();
    }
    // The sequences are stopped while the actors they hold still exist. Then each player lets go
    // of his actor, the manager is destroyed, and the actors are freed last, so that no player or
    // sequence is left with a deleted actor.
    void TearDown() override {
        m_gm->stopAllSequences();
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = m_gm->getBorPlayer(i)) {
                p->setCurrentActor(ObjectRef());
                for (const ObjectRef& ref : m_registered[i])
                    p->unregisterActor(ref);
                p->setActive(0);
            }
        m_gm->destroyInternal();
        m_game.reset();
        m_actors.clear();
        GameManagerFixture::TearDown();
    }
    // Players 0 .. count - 1 active, each with its actor at x 2i.
    void players(u32 count) {
        for (u32 i = 0; i < 4; ++i) {
            Bor_Player& p = *m_gm->getBorPlayer(i);
            p.setActive(i < count ? 1 : 0);
            if (i >= count)
                continue;
            // A test may call players() once per table row; the actor is registered the first time
            // only, and later calls just make it current again.
            if (m_registered[i].empty()) {
                p.registerActor(m_actors[i]->getRef(), 0, 0, 1);
                m_registered[i].push_back(m_actors[i]->getRef());
            }
            p.setCurrentActor(m_actors[i]->getRef());
            // The starting places are x 0, 2, 4 and 6. The log is cleared last, so it holds
            // nothing from putting the player in play.
            m_actors[i]->setPos(Vec3d(2.f * f32(i), 0.f, 0.f));
            m_actors[i]->log.clear();
        }
    }
    // Picks the fade lines out of the flow log, in order, so other entries do not disturb the
    // comparison.
    std::vector<std::string> fades() const {
        std::vector<std::string> out;
        for (const std::string& line : flowLog())
            if (line.rfind("start fade", 0) == 0 || line.rfind("stop fade", 0) == 0)
                out.push_back(line);
        return out;
    }
    HiddenSeq& hidden() { return m_gm->m_seqHiddenArea; }
    ScaleSeq& scale() { return m_gm->m_seqScaleDoor; }

    std::unique_ptr<DoorGame> m_game;
    DoorGame* m_gm = nullptr;
    std::vector<std::unique_ptr<DoorTraveller>> m_actors;
    // What players() registered for each player, so that TearDown undoes exactly that.
    std::vector<ObjectRef> m_registered[4];
    std::unique_ptr<DataDoor> m_entry;
    std::unique_ptr<DataDoor> m_exit;
};

typedef DoorSequenceFixture HiddenAreaSequenceTest;

// Runs the whole sequence for each row in steps of 0.25 s and checks the states passed through,
// the fades, and the end of each player's log. It covers players who walk in, players who are
// stopped where they stand, and an entry that is no door.
TEST_F(HiddenAreaSequenceTest, EveryCombinationLeadsThePlayersThroughInOrder) {
    struct Row {
        bool doorActor; // false: the entry is a plain placed object
        i32 stopFlag;
        u32 players;
        u32 entering; // fewer than the players: the wait runs out
    };
    const Row rows[] = {
        {true, 0, 1, 1}, {true, 0, 2, 2}, {true, 0, 4, 4},  {true, 0, 3, 1},
        {true, 1, 2, 2}, {true, 1, 4, 2}, {false, 0, 2, 1}, {false, 0, 4, 4},
    };
    const std::string fade = "start fade " + std::to_string(StringID("hidden fade").getId()) + " 0";
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.doorActor ? "door" : "object") + " stop " + std::to_string(row.stopFlag) + " " +
                     std::to_string(row.entering) + "/" + std::to_string(row.players));
        players(row.players);
        flowLog().clear();
        m_entry->flag = row.stopFlag;
        m_exit->flag = row.stopFlag;
        ObjectRef entryRef = m_entry->getRef();
        // A reference that resolves to nothing cannot answer the door query. The sequence then has
        // no entry to lead anyone to, skips the wait, and uses the exit door's entry point (40, 1)
        // as its own.
        if (!row.doorActor)
            entryRef = ObjectRef(0x7777); // resolves to nothing
        for (u32 i = 0; i < row.entering; ++i)
            m_gm->onHiddenAreaReached(entryRef, m_exit->getRef(), m_actors[i]->getRef());
        std::vector<HiddenSeq::State> states{hidden().getState()};
        // With the flag set, an entering player is stopped on the spot and is not in the list of
        // moving players; without it he is sent to x 10 and stays listed until he arrives.
        const bool stopped = row.stopFlag || !row.doorActor;
        if (row.doorActor) {
            EXPECT_EQ(hidden().getState(), HiddenSeq::WaitForPlayersEntry);
            EXPECT_EQ(hidden().m_enteredCount, row.entering);
            EXPECT_EQ(hidden().m_movingPlayers.size(), stopped ? 0u : row.entering);
            for (u32 i = 0; i < row.entering; ++i)
                EXPECT_EQ(m_actors[i]->log, std::vector<std::string>{stopped ? "stop" : "move 10"});
            // The entering ones walk onto the entry point.
            for (u32 i = 0; i < row.entering; ++i)
                m_actors[i]->setPos(Vec3d(10.f, 0.f, 0.f));
        } else {
            EXPECT_EQ(hidden().getState(), HiddenSeq::FadeOut) << "a placed object starts black at once";
            EXPECT_EQ(hidden().m_entryPoint, Vec2d(40.f, 1.f));
        }
        f32 time = 0.f;
        // The limit of 10 s keeps a sequence that does not finish from hanging the test; the check
        // after the loop then fails.
        while (!hidden().isFinished() && time < 10.f) {
            m_gm->updateSequences(0.25f);
            time += 0.25f;
            if (states.back() != hidden().getState())
                states.push_back(hidden().getState());
            // Stands in for the walk out: the players are put on the exit point at x 44, so the
            // last state can see them arrive.
            if (hidden().getState() == HiddenSeq::FadeIn)
                for (u32 i = 0; i < row.players; ++i)
                    m_actors[i]->setPos(Vec3d(44.f, 1.f, 0.f));
        }
        EXPECT_EQ(hidden().isFinished(), 1);
        std::vector<HiddenSeq::State> expected{HiddenSeq::FadeOut, HiddenSeq::Wait, HiddenSeq::FadeIn};
        if (row.doorActor)
            expected.insert(expected.begin(), HiddenSeq::WaitForPlayersEntry);
        EXPECT_EQ(states, expected);
        if (row.doorActor) {
            // When fewer players enter than are active, the 2 s entry wait must have run. When all
            // of them enter, one frame of 0.25 s is the least that can pass.
            EXPECT_GE(time, row.entering < row.players ? 2.f : 0.25f) << "the wait ran out only when someone stayed";
        }
        EXPECT_EQ(fades(), (std::vector<std::string>{fade, "stop fade 0"}));
        // Every living player went through, in the order of the teleport.
        for (u32 i = 0; i < row.players; ++i) {
            const std::vector<std::string>& log = m_actors[i]->log;
            // Only the end of the log is compared, because its start depends on whether and how
            // the player entered. The players who stayed behind are checked as well: they are
            // teleported along with the others. The detach comes before the teleport.
            std::vector<std::string> tail{"detach", "teleport 40,1,0", "stop", "go"};
            if (!row.stopFlag) // the exit door's own flag
                tail.insert(tail.end(), {"move 44", "reset move"});
            ASSERT_GE(log.size(), tail.size());
            EXPECT_EQ(std::vector<std::string>(log.end() - tail.size(), log.end()), tail) << "player " << i;
        }
        // Ends the row and lets the manager walk its list once with no time passing, so the next
        // row starts a fresh sequence.
        m_gm->stopAllSequences();
        m_gm->updateSequences(0.f);
    }
}

// The limit of one unit is inclusive and counts in x and in y. Two players arriving in one frame
// also check that taking the first out of the moving list does not make the walk over it miss the
// second.
TEST_F(HiddenAreaSequenceTest, ArrivalIsWithinOneUnitAndTwoArriveInOneFrame) {
    players(3);
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[0]->getRef());
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[1]->getRef());
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[2]->getRef());
    ASSERT_EQ(hidden().m_movingPlayers.size(), 3u);
    m_actors[0]->setPos(Vec3d(11.f, 0.f, 0.f));   // exactly 1.0: arrives
    m_actors[1]->setPos(Vec3d(10.f, -1.f, 0.f));  // exactly 1.0 too, the same frame
    m_actors[2]->setPos(Vec3d(11.01f, 0.f, 0.f)); // 1.01: still walking
    m_gm->updateSequences(0.1f);
    ASSERT_EQ(hidden().m_movingPlayers.size(), 1u);
    EXPECT_EQ(hidden().m_movingPlayers[0], m_actors[2]->getRef());
    EXPECT_EQ(m_actors[0]->log, (std::vector<std::string>{"move 10", "stop", "reset move"}));
    EXPECT_EQ(m_actors[1]->log, (std::vector<std::string>{"move 10", "stop", "reset move"}));
    EXPECT_EQ(m_actors[2]->log, std::vector<std::string>{"move 10"});
    // A player is in the sequence only while he is being led; once arrived he no longer counts,
    // though he stays among the entered.
    EXPECT_TRUE(m_gm->isPlayerInSequence(m_actors[2]->getRef()));
    EXPECT_FALSE(m_gm->isPlayerInSequence(m_actors[0]->getRef()));
    // Another pair of doors adds nobody, the same player twice neither.
    DataDoor other;
    m_gm->onHiddenAreaReached(other.getRef(), m_exit->getRef(), m_actors[0]->getRef());
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[2]->getRef());
    EXPECT_EQ(hidden().m_enteredCount, 3u);
}

TEST_F(HiddenAreaSequenceTest, TheRescuedFriendliesThatTeleportAreToldAndTheExitDepthIsTheScenes) {
    players(2);
    DoorTraveller follower, stayer;
    // The second argument says whether the friendly teleports with the players: the follower with
    // 1 is told the destination at x 40, the one with 0 hears nothing. Both stay in the list of
    // rescued friendlies.
    m_gm->addFriendlyRescued(follower.getRef(), 1);
    m_gm->addFriendlyRescued(stayer.getRef(), 0);
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[0]->getRef());
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[1]->getRef());
    m_actors[0]->setPos(Vec3d(10.f, 0.f, 0.f));
    m_actors[1]->setPos(Vec3d(10.f, 0.f, 0.f));
    m_gm->updateSequences(0.1f); // both arrived: every active player entered
    EXPECT_EQ(hidden().getState(), HiddenSeq::FadeOut);
    // The first frame ends the entry wait, and the second goes from FadeOut to Wait. The
    // friendlies have been told by then.
    m_gm->updateSequences(0.1f);
    EXPECT_EQ(hidden().getState(), HiddenSeq::Wait);
    EXPECT_EQ(follower.log, std::vector<std::string>{"teleport used 40"});
    EXPECT_TRUE(stayer.log.empty());
    EXPECT_EQ(m_gm->getLevelRescued().size(), 2u);
}

TEST_F(HiddenAreaSequenceTest, TheExitDoorGoneReleasesThePlayersAndClearsTheScreen) {
    players(2);
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[0]->getRef());
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[1]->getRef());
    m_actors[0]->setPos(Vec3d(10.f, 0.f, 0.f));
    m_actors[1]->setPos(Vec3d(10.f, 0.f, 0.f));
    m_gm->updateSequences(0.1f);
    ASSERT_EQ(hidden().getState(), HiddenSeq::FadeOut);
    // The door goes while the screen is fading, after the players were stopped and before they are
    // teleported. The sequence has to undo both the stop and the fade, as the normal end is out of
    // reach.
    m_exit.reset();
    m_gm->updateSequences(0.1f);
    EXPECT_EQ(m_gm->getActiveSequenceCount(), 0u) << "finished and dropped";
    EXPECT_EQ(m_actors[0]->log.back(), "go");
    EXPECT_EQ(m_actors[1]->log.back(), "go");
    const std::vector<std::string> f = fades();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back(), "stop fade 0") << "the screen does not stay black";
}

// Player 1 never entered and still gets his "go", so the release covers the active players and not
// just the entered ones. The fade is cleared although none had started, and its line ends in 1
// where the normal end logs 0.
TEST_F(HiddenAreaSequenceTest, StopReleasesEveryPlayerAndClearsTheFadeAtOnce) {
    players(2);
    m_gm->onHiddenAreaReached(m_entry->getRef(), m_exit->getRef(), m_actors[0]->getRef());
    m_gm->stopAllSequences();
    EXPECT_EQ(m_actors[0]->log, (std::vector<std::string>{"move 10", "go"}));
    EXPECT_EQ(m_actors[1]->log, std::vector<std::string>{"go"});
    EXPECT_EQ(fades(), std::vector<std::string>{"stop fade 1"});
}

// --- scale doors ---

typedef DoorSequenceFixture ScaleDoorSequenceTest;

// One player through an individual door at x 1 with the exit at x 3: hidden and pulled in by the
// spring, rescaled to 0.5, shown again, then pushed to the exit. The steps are 0.01 s, small
// enough to keep the spring stable.
TEST_F(ScaleDoorSequenceTest, APlayerIsPulledInRescaledFadedInAndPushedOut) {
    players(1);
    Actor door;
    door.setPos(Vec3d(1.f, 0.f, 0.f));
    m_actors[0]->setPos(Vec3d(0.f, 0.f, 0.f));
    m_gm->triggerScaleDoorSequence(ActorRef(&door), ActorRef(m_actors[0].get()), 0.5f, 0, Vec2d(3.f, 0.f));
    EXPECT_EQ(m_actors[0]->log, (std::vector<std::string>{"show 0 in 0.25", "trail on", "stop"}));
    ASSERT_EQ(scale().m_runs.size(), 1u);
    // The spring's first step from rest: v' = (1 - 0) * 100 * 0.01 = 1,
    // p' = 0 + 1 * 0.01.
    m_actors[0]->log.clear();
    m_gm->updateSequences(0.01f);
    EXPECT_EQ(m_actors[0]->log, std::vector<std::string>{"teleport 0.01,0,0"});
    f32 time = 0.f;
    // The size is checked before the first run is read, since a finished run is removed from the
    // list.
    while (scale().m_runs.size() && scale().m_runs[0].m_state == ScaleSeq::Entering && time < 5.f) {
        m_gm->updateSequences(0.01f);
        time += 0.01f;
    }
    ASSERT_EQ(scale().m_runs.size(), 1u);
    EXPECT_EQ(scale().m_runs[0].m_state, ScaleSeq::Exiting);
    // The new scale is a factor on the actor's initial scale in the world, not on the scale he has
    // at that moment.
    EXPECT_EQ(m_actors[0]->getScale().x, 0.5f * m_actors[0]->getWorldInitialScale().x);
    EXPECT_EQ(m_actors[0]->log.back(), "show 1 in 0.2");
    // The time goes on from the first loop, so the pull and the push together have less than 10 s.
    while (m_gm->getActiveSequenceCount() && time < 10.f) {
        m_gm->updateSequences(0.01f);
        time += 0.01f;
    }
    EXPECT_EQ(m_gm->getActiveSequenceCount(), 0u) << "the last run removed: finished";
    const Vec2d d = m_actors[0]->get2DPos() - Vec2d(3.f, 0.f);
    // The spring stops within a distance of its target and does not snap onto it, so the end
    // position is compared by squared distance.
    EXPECT_LT(d.x * d.x + d.y * d.y, ScaleSeq::RestDistanceSq);
    const std::vector<std::string>& log = m_actors[0]->log;
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"trail off", "go"}));
}

TEST_F(ScaleDoorSequenceTest, TheSpringMovesThePhysicsSpeedAndRestsCloserThanTheRootOfATenth) {
    players(1);
    Actor door;
    // The player starts 0.3 from the door. The limit is on the squared distance, so 0.09 is
    // already inside, where comparing the plain 0.3 with 0.1 would not be.
    door.setPos(Vec3d(0.3f, 0.f, 0.f)); // 0.3^2 = 0.09 < 0.1: at rest on the first step
    PhysComponent_Template physTemplate;
    PhysComponent* phys = zoktest::addLoadedComponent<PhysComponent>(*m_actors[0], physTemplate);
    // An actor with a physics component starts the spring from its current speed, and the new
    // speed is written back to it. The actor of the test before had none and started from rest.
    phys->setSpeed(Vec2d(2.f, 0.f));
    m_actors[0]->setPos(Vec3d(0.f, 0.f, 0.f));
    m_gm->triggerScaleDoorSequence(ActorRef(&door), ActorRef(m_actors[0].get()), 2.f, 0, Vec2d(5.f, 0.f));
    m_gm->updateSequences(0.01f);
    // v' = 2 + ((0.3 - 0) * 100 - 2 * 20) * 0.01 = 1.9.
    EXPECT_NEAR(phys->getSpeed().x, 1.9f, 1e-5f);
    // The position uses the new speed: 0 + 1.9 * 0.01 = 0.019. With the old speed of 2 it would be
    // 0.02.
    EXPECT_NEAR(m_actors[0]->getPos().x, 0.019f, 1e-5f);
    // The player still moves at 1.9, so coming to rest is judged by distance alone and not by
    // speed.
    EXPECT_EQ(scale().m_runs[0].m_state, ScaleSeq::Exiting) << "close enough: everybody inside";
}

// Player 1 first gets a run of his own at another door. The group door triggered by player 0 then
// takes over both players: the one who triggered is pulled in, and the other stays outside until
// the gather time of 1 s has passed.
TEST_F(ScaleDoorSequenceTest, AGroupDoorGathersTheMissingAndIgnoresOtherDoors) {
    players(2);
    Actor door, other;
    door.setPos(Vec3d(1.f, 0.f, 0.f));
    m_gm->triggerScaleDoorSequence(ActorRef(&other), ActorRef(m_actors[1].get()), 2.f, 0, Vec2d());
    ASSERT_EQ(scale().m_runs.size(), 1u);
    m_gm->triggerScaleDoorSequence(ActorRef(&door), ActorRef(m_actors[0].get()), 0.5f, 1, Vec2d(3.f, 0.f));
    ASSERT_EQ(scale().m_runs.size(), 1u) << "the group run replaces the individual ones";
    // This refers into the list of runs, so it is read only up to the next trigger; the checks
    // after that index the list again.
    const ScaleSeq::DoorRun& run = scale().m_runs[0];
    ASSERT_EQ(run.m_entryCount, 2u);
    EXPECT_EQ(run.m_entries[0].m_state, ScaleSeq::PulledIn);
    EXPECT_EQ(run.m_entries[1].m_state, ScaleSeq::Outside);
    // An individual door while the group runs: ignored.
    m_gm->triggerScaleDoorSequence(ActorRef(&other), ActorRef(m_actors[1].get()), 2.f, 0, Vec2d());
    EXPECT_EQ(scale().m_runs.size(), 1u);
    EXPECT_EQ(scale().m_runs[0].m_entries[1].m_state, ScaleSeq::Outside);
    // Half of the gather time: player 1 must still be outside, and the next 0.5 s completes the
    // second.
    m_gm->updateSequences(0.5f);
    EXPECT_EQ(scale().m_runs[0].m_entries[1].m_state, ScaleSeq::Outside);
    m_gm->updateSequences(0.5f); // the gather time is out
    EXPECT_EQ(scale().m_runs[0].m_entries[1].m_state, ScaleSeq::PulledIn);
    m_gm->stopAllSequences();
    // A transition time of 0 shows him at once, since no later frame of the sequence would finish
    // a fade.
    EXPECT_EQ(m_actors[1]->log.back(), "show 1 in 0") << "stop shows every player held";
}

// Two individual doors give two runs side by side. Losing one door must remove that run during the
// walk over the list without touching the other.
TEST_F(ScaleDoorSequenceTest, ARunWhoseDoorIsGoneReleasesItsPlayersAndIsRemoved) {
    players(2);
    auto door = std::make_unique<Actor>();
    Actor kept;
    // Far enough away that the second run cannot come to rest in the single frame tested.
    kept.setPos(Vec3d(50.f, 0.f, 0.f));
    m_gm->triggerScaleDoorSequence(ActorRef(door.get()), ActorRef(m_actors[0].get()), 0.5f, 0, Vec2d());
    m_gm->triggerScaleDoorSequence(ActorRef(&kept), ActorRef(m_actors[1].get()), 0.5f, 0, Vec2d());
    ASSERT_EQ(scale().m_runs.size(), 2u);
    door.reset();
    m_actors[0]->log.clear();
    // The log holds no teleport: the spring does not step a player whose door is gone. He is
    // released, loses his trail and is shown at once.
    m_gm->updateSequences(0.01f);
    ASSERT_EQ(scale().m_runs.size(), 1u);
    EXPECT_EQ(scale().m_runs[0].m_door, ActorRef(&kept));
    EXPECT_EQ(m_actors[0]->log, (std::vector<std::string>{"go", "trail off", "show 1 in 0"}));
    EXPECT_EQ(m_gm->getActiveSequenceCount(), 1u);
}

// --- page doors ---

namespace pagetest {

typedef Bor_GameManagerSequenceChangePage PageSeq;

// A page door that answers its points.
class PageDoor : public Actor {
public:
    // Answers the query for the two points, and counts only those page events that say the change
    // is done.
    void onEvent(Event* event) override {
        if (auto* query = DynamicCast<Bor_EventChangePageQueryPoints>(event)) {
            query->m_firstPoint = enter;
            query->m_secondPoint = final;
            query->m_value = eject;
        } else if (auto* page = DynamicCast<Bor_EventChangePage>(event)) {
            if (page->m_done)
                ++doneCount;
        }
        Actor::onEvent(event);
    }
    Vec3d enter;
    // The word final has a special meaning only in a few places in C++, so it is valid as a member
    // name.
    Vec3d final;
    i32 eject = 0;
    u32 doneCount = 0;
};

// A traveller that says it reached its walk's end once told so, and logs
// the page events.
class PageTraveller : public DoorTraveller {
public:
    // Each page event gets one word, and the first flag set wins: enter, then exit, then done.
    // "fade" is what remains when none of the three is set. DoorTraveller sees the event
    // afterwards, so the stops and teleports are still logged there.
    void onEvent(Event* event) override {
        if (auto* reached = DynamicCast<Bor_EventQueryReachedMoveToPoint>(event))
            reached->m_reached = atPoint;
        else if (auto* page = DynamicCast<Bor_EventChangePage>(event))
            pageLog.push_back(page->m_enter ? "enter" : page->m_exit ? "exit" : page->m_done ? "done" : "fade");
        else if (DynamicCast<EventReset>(event))
            pageLog.push_back("reset");
        DoorTraveller::onEvent(event);
    }
    // Once set, this stays until a test clears it; run() sets it but does not take it back.
    i32 atPoint = 0;
    std::vector<std::string> pageLog;
};

} // namespace pagetest

// Replaces the plain travellers and doors of the base fixture with ones that understand page
// events. The triggers go through the game manager, and run() then steps the sequence to its end.
class ChangePageSequenceTest : public DoorSequenceFixture {
public:
    typedef pagetest::PageSeq PageSeq;
    void SetUp() override {
        DoorSequenceFixture::SetUp();
        // The base fixture's actors can still be swapped here, because players() has not
        // registered them with anyone yet.
        m_actors.clear();
        for (u32 i = 0; i < 4; ++i) {
            auto* t = new pagetest::PageTraveller();
            // m_actors owns the traveller; m_travellers holds the same pointer with its full type,
            // for access to pageLog and atPoint.
            m_travellers.push_back(t);
            m_actors.emplace_back(t);
        }
        // Made after the fixture's start-up, which begins a fresh object
        // table.
        m_sourcePtr = std::make_unique<Actor>();
        m_destinationPtr = std::make_unique<pagetest::PageDoor>();
        m_sourcePtr->setPos(Vec3d(20.f, 0.f, 0.f));
        m_destinationPtr->setPos(Vec3d(100.f, 30.f, 0.f));
        m_destinationPtr->enter = Vec3d(101.f, 30.f, 0.f);
        m_destinationPtr->final = Vec3d(104.f, 30.f, 0.f);
        // A destination page that runs already: no fade unless asked.
        m_destinationPtr->setFlag(Pickable::Flag_Active, true);
    }
    PageSeq& page() { return m_gm->m_seqChangePage; }
    void trigger(u32 player, f32 waitTime, int useFade, int recordDoor = 0, bool destination = true) {
        // Without a destination a reference that resolves to nothing is passed, not an empty one,
        // as for a page that does not exist.
        m_gm->triggerChangePageSequence(Vec3d(18.f, 0.f, 0.f), Vec3d(20.f, 0.f, 0.f), Vec3d(22.f, 0.f, 0.f), 0,
                                        m_actors[player]->getRef(), ActorRef(m_sourcePtr.get()),
                                        destination ? ActorRef(m_destinationPtr.get()) : ActorRef(ObjectRef(0x5151)),
                                        ActorRef(), waitTime, useFade, recordDoor);
    }
    // Frames until the sequence is no longer listed (or the limit), with
    // the states passed through.
    std::vector<PageSeq::State> run(f32 limit = 20.f, f32 dt = 0.05f) {
        // The state right after the trigger is the first entry, so a state skipped by the trigger
        // itself is missing from the list.
        std::vector<PageSeq::State> states{page().getState()};
        for (f32 t = 0.f; m_gm->isPlayingSeq(&page()) >= 0 && t < limit; t += dt) {
            m_gm->updateSequences(dt);
            if (page().getState() != states.back())
                states.push_back(page().getState());
            // Lets the travellers finish their walk out as soon as Enter is seen; without this the
            // sequence would wait there for them.
            if (page().getState() == PageSeq::Enter)
                for (auto* t2 : m_travellers)
                    t2->atPoint = 1;
        }
        return states;
    }
    // Asks the same helper for the place where this actor's feet belong at a point, so the
    // expected values do not depend on the actor's size.
    Vec3d exitOf(u32 i, const Vec3d& at) {
        Vec3d out;
        AIUtils::getTravelExitPointWithActorFeet(at, out, m_actors[i].get());
        return out;
    }

    std::vector<pagetest::PageTraveller*> m_travellers;
    std::unique_ptr<Actor> m_sourcePtr;
    std::unique_ptr<pagetest::PageDoor> m_destinationPtr;
};

// The path of player 1 is built directly, without running the sequence. If he is the one who
// triggered, it has two points, start and end, one second apart. Otherwise it has four: the start,
// a point along his current speed, the exit point and the end.
TEST_F(ChangePageSequenceTest, EachTravellersPathIsBuiltOnceFromItsStart) {
    struct Row {
        const char* name;
        bool trigger;
        Vec2d speed;
        Vec3d exitPoint;
        std::vector<f32> times;
        Vec3d second; // the point after the start (or the middle one)
    };
    const Vec3d start(10.f, 0.f, 0.f);
    // The rows fit a second point that lies along the speed, as many units away as the speed but 2
    // at most, reached after a tenth of the speed in seconds. For (3, 4) the speed is 5, so the
    // point is 2 * (0.6, 0.8) from the start, (11.2, 1.6), at 0.5 s. The later times stay at 1.5
    // and 2.5.
    const Row rows[] = {
        {"triggering", true, Vec2d(3.f, 4.f), Vec3d(18.f, 0.f, 0.f), {0.f, 1.f}, Vec3d()},
        {"fast", false, Vec2d(3.f, 4.f), Vec3d(18.f, 3.f, 0.f), {0.f, 0.5f, 1.5f, 2.5f}, Vec3d(11.2f, 1.6f, 0.f)},
        {"slow", false, Vec2d(0.5f, 0.f), Vec3d(18.f, 3.f, 0.f), {0.f, 0.05f, 1.5f, 2.5f}, Vec3d(10.5f, 0.f, 0.f)},
        {"standing", false, Vec2d(0.f, 0.f), Vec3d(18.f, 3.f, 0.f), {0.f, 0.f, 1.5f, 2.5f}, start},
    };
    players(2);
    StickToPolylinePhysComponent_Template physTemplate;
    auto* phys = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_actors[1], physTemplate);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Player 1 is the one measured throughout; the row only decides whether he or player 0 is
        // the one who triggered.
        page().m_triggerPlayer = ActorRef(m_actors[row.trigger ? 1 : 0].get());
        page().m_enterPoint = Vec3d(20.f, 0.f, 0.f);
        page().m_exitPoint = row.exitPoint;
        m_actors[1]->setPos(start);
        phys->setSpeed(row.speed);
        PageSeq::PlayerTravelInfo info;
        page().initPlayerTravel(m_gm->getBorPlayer(1), info);
        ASSERT_EQ(info.m_path.GetNumPoints(), row.times.size());
        for (u32 i = 0; i < row.times.size(); ++i)
            EXPECT_NEAR(info.m_path.GetTimeAt(i32(i)), row.times[i], 1e-5f) << "point " << i;
        EXPECT_EQ(info.m_path.GetNthPoint(0), start);
        const Vec3d e = exitOf(1, Vec3d(20.f, 0.f, 0.f));
        EXPECT_EQ(info.m_path.GetNthPoint(i32(row.times.size()) - 1), e);
        if (!row.trigger) {
            EXPECT_NEAR(info.m_path.GetNthPoint(1).x, row.second.x, 1e-4f);
            EXPECT_NEAR(info.m_path.GetNthPoint(1).y, row.second.y, 1e-4f);
            EXPECT_EQ(info.m_path.GetNthPoint(2), Vec3d(row.exitPoint.x, row.exitPoint.y, 0.f));
        }
    }
    // The middle point behind the player, with the door ahead: replaced.
    page().m_exitPoint = Vec3d(0.f, 0.f, 0.f);
    phys->setSpeed(Vec2d(0.f, 0.f));
    PageSeq::PlayerTravelInfo info;
    page().initPlayerTravel(m_gm->getBorPlayer(1), info);
    EXPECT_EQ(info.m_path.GetNthPoint(2), info.m_path.GetNthPoint(3));
}

// A main camera at (0, 0) framing the plane 10 away with a right angle of
// view: half a height of 10, and twice that across on a screen of ratio 2.
class FramingCamera : public ICameraController {
public:
    Vec3d getCameraPosition() const override { return Vec3d(0.f, 0.f, 10.f); }
    f32 getCameraFocale() const override { return 1.5707964f; }
    f32 getDepth() const override { return 10.f; }
};

// The camera shows x from -20 to 20 and y from -10 to 10. A player outside is moved to the nearest
// edge on each axis by itself, so (24, 12) starts from (20, 10). The one who triggered keeps his
// place even off screen.
TEST_F(ChangePageSequenceTest, APlayerOffScreenIsFirstPulledToTheCamerasEdge) {
    struct Row {
        const char* name;
        bool trigger;
        Vec3d at;
        Vec3d pulledTo; // where his path starts
        bool teleported;
    };
    const Row rows[] = {
        {"on screen", false, Vec3d(15.f, 5.f, 0.f), Vec3d(15.f, 5.f, 0.f), false},
        {"off to the right", false, Vec3d(30.f, 5.f, 0.f), Vec3d(20.f, 5.f, 0.f), true},
        {"off to the left", false, Vec3d(-26.f, 5.f, 0.f), Vec3d(-20.f, 5.f, 0.f), true},
        {"above", false, Vec3d(5.f, 15.f, 0.f), Vec3d(5.f, 10.f, 0.f), true},
        {"above and to the right", false, Vec3d(24.f, 12.f, 0.f), Vec3d(20.f, 10.f, 0.f), true},
        {"the triggering player stays", true, Vec3d(30.f, 5.f, 0.f), Vec3d(30.f, 5.f, 0.f), false},
    };
    FramingCamera camera;
    m_cameras->setScreenRatio(2.f);
    m_cameras->registerCameraController(&camera);
    m_cameras->setMainCameraController(&camera, 0.f, 0.f);
    ASSERT_EQ(m_cameras->getMainCameraController(), &camera);
    players(2);
    page().m_enterPoint = Vec3d(0.f, 0.f, 0.f);
    page().m_exitPoint = Vec3d(0.f, 0.f, 0.f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        page().m_triggerPlayer = ActorRef(m_actors[row.trigger ? 1 : 0].get());
        m_actors[1]->setPos(row.at);
        m_actors[1]->log.clear();
        PageSeq::PlayerTravelInfo info;
        page().initPlayerTravel(m_gm->getBorPlayer(1), info);
        EXPECT_EQ(info.m_path.GetNthPoint(0), row.pulledTo);
        const std::vector<std::string> teleport{"teleport " + doorNum(row.pulledTo.x) + "," + doorNum(row.pulledTo.y) +
                                                ",0"};
        // A player already on screen must get no teleport at all, not one to the place where he
        // stands.
        EXPECT_EQ(m_actors[1]->log, row.teleported ? teleport : std::vector<std::string>{});
    }
    // The camera is a local of this test, so the manager has to forget it before it goes out of
    // scope.
    m_cameras->removeMainCameraController(&camera, 0.f, 0.f);
    m_cameras->unregisterCameraController(&camera);
}

// The time along the path does not advance evenly with the frame time. The step grows with the
// length T of the current segment and, on later segments, with the time t already spent on the
// path. The tests work out each form by hand.
TEST_F(ChangePageSequenceTest, TheTravelStepsGrowAlongThePathAndArrive) {
    players(1);
    m_actors[0]->setPos(Vec3d(10.f, 0.f, 0.f));
    page().m_triggerPlayer = ActorRef(m_actors[0].get());
    page().m_enterPoint = Vec3d(20.f, 0.f, 0.f);
    PageSeq::PlayerTravelInfo info;
    page().initPlayerTravel(m_gm->getBorPlayer(0), info);
    // First segment, no direction yet: step = dt.
    page().updatePlayerTravel(0.1f, info);
    EXPECT_NEAR(info.m_travelTime, 0.1f, 1e-6f);
    EXPECT_GT(info.m_moveDir.x, 0.99f);
    // Moving toward the look-ahead point: step = dt * (1 + 1 * T), T = 1.
    page().updatePlayerTravel(0.1f, info);
    // 0.1 + 0.1 * (1 + 1 * 1) = 0.3: the second step is twice the first.
    EXPECT_NEAR(info.m_travelTime, 0.3f, 1e-4f);
    EXPECT_FALSE(info.m_arrived);
    // At most 20 more steps, so a travel that never arrives fails the check and does not loop for
    // ever.
    for (int i = 0; i < 20 && !info.m_arrived; ++i)
        page().updatePlayerTravel(0.1f, info);
    EXPECT_TRUE(info.m_arrived);
    EXPECT_NEAR(m_actors[0]->getPos().x, exitOf(0, Vec3d(20.f, 0.f, 0.f)).x, 1e-3f);
    // A later segment of a longer path: step = dt * (1 + T) + dt * 3 * t / T.
    PageSeq::PlayerTravelInfo other;
    // With nobody set as the one who triggered, this player gets the four-point path. He has no
    // speed, so the times are 0, 0, 1.5 and 2.5.
    page().m_triggerPlayer = ActorRef();
    page().m_exitPoint = Vec3d(15.f, 3.f, 0.f);
    m_actors[0]->setPos(Vec3d(10.f, 0.f, 0.f));
    page().initPlayerTravel(m_gm->getBorPlayer(0), other);
    other.m_travelTime = 1.f; // inside segment 1 (0 .. 1.5)
    page().updatePlayerTravel(0.1f, other);
    // 1 + 0.25 + 0.2 = 1.45, just short of the 1.5 at which the segment ends, so the step is not
    // affected by the next one.
    EXPECT_NEAR(other.m_travelTime, 1.f + 0.1f * (1.f + 1.5f) + 0.1f * 3.f * 1.f / 1.5f, 1e-4f);
}

// The grace time of 0.5 s exists to let others follow. With one living player it is skipped, and
// the state right after the trigger is already the common travel.
TEST_F(ChangePageSequenceTest, AloneWithoutAFadeTheStatesRunStraightToTheExit) {
    players(1);
    trigger(0, 0.5f, 0);
    EXPECT_EQ(page().getState(), PageSeq::AllPlayersTravel) << "one living player: no grace time";
    EXPECT_FALSE(m_gm->canPauseWorldMap());
    const std::vector<PageSeq::State> states = run();
    EXPECT_EQ(states,
              (std::vector<PageSeq::State>{PageSeq::AllPlayersTravel, PageSeq::Enter, PageSeq::Done, PageSeq::Idle}));
    EXPECT_EQ(page().isFinished(), 1);
    EXPECT_EQ(m_travellers[0]->pageLog, (std::vector<std::string>{"enter", "exit", "done"}));
    EXPECT_EQ(m_destinationPtr->doneCount, 1u);
    EXPECT_NEAR(m_actors[0]->getPos().x, exitOf(0, m_destinationPtr->enter).x, 1e-3f)
        << "left at the door's enter point";
    // A destination page that is not running yet loads behind the fade.
    m_destinationPtr->setFlag(Pickable::Flag_Active, false);
    trigger(0, 0.f, 0);
    EXPECT_EQ(page().m_useFade, 1);
    EXPECT_EQ(run(), (std::vector<PageSeq::State>{PageSeq::AllPlayersTravel, PageSeq::FadeOut, PageSeq::Teleported,
                                                  PageSeq::Enter, PageSeq::Done, PageSeq::Idle}));
}

// With two living players the sequence starts in FirstPlayerTravel and takes the one who
// triggered. The second joins by triggering the same door, which leaves nobody to wait for.
TEST_F(ChangePageSequenceTest, TheGraceTimeTheFadeAndTheTeleportOntoTheDestination) {
    players(2);
    trigger(0, 0.5f, 1);
    ASSERT_EQ(page().getState(), PageSeq::FirstPlayerTravel);
    EXPECT_EQ(page().getTravellerCount(), 1u) << "the triggering player flies alone";
    EXPECT_TRUE(m_travellers[1]->pageLog.empty());
    // The second walks in during the grace time; nobody else can join.
    m_gm->updateSequences(0.05f);
    trigger(1, 0.5f, 1);
    EXPECT_EQ(page().getTravellerCount(), 2u);
    // Everybody is in, so the rest of the 0.5 s is dropped and the next state follows without
    // delay.
    EXPECT_EQ(page().m_waitTime, 0.f);
    EXPECT_EQ(m_travellers[1]->pageLog, std::vector<std::string>{"enter"});
    flowLog().clear();
    const std::vector<PageSeq::State> states = run();
    EXPECT_EQ(states,
              (std::vector<PageSeq::State>{PageSeq::FirstPlayerTravel, PageSeq::AllPlayersTravel, PageSeq::FadeOut,
                                           PageSeq::Teleported, PageSeq::Enter, PageSeq::Done, PageSeq::Idle}));
    const std::vector<std::string> f = fades();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1], "stop fade 0");
    for (u32 i = 0; i < 2; ++i) {
        const std::vector<std::string>& log = m_actors[i]->log;
        // Onto the destination door behind the black screen, then out.
        const std::string onDoor = "teleport 100,30,0";
        // The whole log in one string, shown only if the teleport is not found in it.
        std::string all;
        for (const std::string& l : log)
            all += l + "; ";
        EXPECT_NE(std::find(log.begin(), log.end(), onDoor), log.end()) << "player " << i << ": " << all;
    }
}

TEST_F(ChangePageSequenceTest, TheGraceTimeEndsAloneAndAMissingDestinationStillEnds) {
    players(2);
    // The first frame of 0.1 s is inside the grace time of 0.2 s; the second brings the total to
    // 0.25 s and ends it. Player 1 is then taken along without having triggered.
    trigger(0, 0.2f, 0);
    m_gm->updateSequences(0.1f);
    EXPECT_EQ(page().getState(), PageSeq::FirstPlayerTravel);
    m_gm->updateSequences(0.15f);
    EXPECT_EQ(page().getState(), PageSeq::AllPlayersTravel) << "the grace time ran out";
    EXPECT_EQ(page().getTravellerCount(), 2u);
    EXPECT_EQ(m_travellers[1]->pageLog, std::vector<std::string>{"enter"});
    // A missing destination: they leave toward the enter point and it ends.
    m_gm->stopAllSequences();
    // A stop sends the travellers a reset as their last page event, so the next trigger starts
    // from a clean state.
    EXPECT_EQ(m_travellers[0]->pageLog.back(), "reset");
    trigger(0, 0.f, 0, 0, false);
    const std::vector<PageSeq::State> states = run();
    EXPECT_EQ(states.back(), PageSeq::Idle);
    EXPECT_EQ(page().isFinished(), 1);
    // There is no door to answer the query for points, so the enter point given by the trigger
    // serves as the final point too.
    EXPECT_EQ(page().m_finalPoint, page().m_enterPoint);
}

// The prefetch of this actor does not report its page as loaded, so nothing but the time limit can
// end the black screen. The counts go around that limit: 150 * 0.05 = 7.5 s is too early, and 60
// more steps make 10.5 s.
TEST_F(ChangePageSequenceTest, ADestinationThatNeverLoadsIsWaitedForTenSeconds) {
    players(1);
    Actor prefetcher;
    AABBPrefetchComponent_Template prefetchTemplate;
    zoktest::addLoadedComponent<AABBPrefetchComponent>(prefetcher, prefetchTemplate);
    trigger(0, 0.f, 1);
    // Set after the trigger, which passes an empty prefetch reference.
    page().m_prefetch.setActor(prefetcher.getRef());
    for (int i = 0; i < 200 && page().getState() != PageSeq::FadeOut; ++i)
        m_gm->updateSequences(0.05f);
    ASSERT_EQ(page().getState(), PageSeq::FadeOut);
    for (int i = 0; i < 150; ++i)
        m_gm->updateSequences(0.05f);
    EXPECT_EQ(page().getState(), PageSeq::FadeOut) << "still loading after 7.5 s";
    for (int i = 0; i < 60; ++i)
        m_gm->updateSequences(0.05f);
    EXPECT_NE(page().getState(), PageSeq::FadeOut) << "the screen does not stay black for ever";
    EXPECT_FALSE(page().m_prefetch.getActor().isValid()) << "the prefetch released";
    m_gm->stopAllSequences();
}

TEST_F(ChangePageSequenceTest, EveryPlayerDeadEndsItAndStopFromEachStateReleasesTheTravellers) {
    players(1);
    trigger(0, 0.f, 1);
    // Each state is reached by running from a new trigger and then stopped there. Enter holds long
    // enough to be caught, because atPoint stays 0 here and the walk out does not end.
    const PageSeq::State stops[] = {PageSeq::AllPlayersTravel, PageSeq::FadeOut, PageSeq::Enter};
    for (PageSeq::State at : stops) {
        SCOPED_TRACE(int(at));
        if (m_gm->isPlayingSeq(&page()) < 0)
            trigger(0, 0.f, 1);
        for (int i = 0; i < 400 && page().getState() != at; ++i)
            m_gm->updateSequences(0.05f);
        ASSERT_EQ(page().getState(), at);
        flowLog().clear();
        m_travellers[0]->pageLog.clear();
        m_gm->stopAllSequences();
        // The same two events must come from each of these states: a page event with none of its
        // flags set, then the reset.
        EXPECT_EQ(m_travellers[0]->pageLog, (std::vector<std::string>{"fade", "reset"}));
        // Only a stop during FadeOut has a fade to take away, and its line ends in 1. In the other
        // two states the screen is clear, and no fade event may be sent.
        EXPECT_EQ(fades(),
                  at == PageSeq::FadeOut ? std::vector<std::string>{"stop fade 1"} : std::vector<std::string>{});
    }
}

TEST_F(ChangePageSequenceTest, ARecordedDoorIsListedOnceAndTheSkipCountStartsAgain) {
    players(1);
    Bor_PersistentGameData_Universe* universe = m_gm->getPersistentGameData();
    ASSERT_NE(universe, nullptr);
    const u32 before = universe->m_passedDoors.size();
    // The second pass goes through the same door: the list must stay at one entry more than
    // before, and the skip count of 3 must be back to 0 each time.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        m_gm->setSkipDeathCount(3);
        trigger(0, 0.f, 0, 1);
        EXPECT_TRUE(page().m_recordSourceDoor);
        EXPECT_EQ(run().back(), PageSeq::Idle);
        EXPECT_EQ(universe->m_passedDoors.size(), before + 1) << "the door is listed once";
        EXPECT_EQ(m_gm->getSkipDeathCount(), 0u);
        // run() leaves the travellers marked as arrived; this makes the second pass wait for them
        // in Enter like the first.
        for (auto* t : m_travellers)
            t->atPoint = 0;
    }
    // A door not recorded adds nothing.
    trigger(0, 0.f, 0, 0);
    EXPECT_FALSE(page().m_recordSourceDoor);
    run();
    EXPECT_EQ(universe->m_passedDoors.size(), before + 1);
}

} // namespace
