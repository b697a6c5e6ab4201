// The checkpoint cut-scene: the players led to their spots and stopped
// there, the wait for all of them or its end, the dead led and revived, a
// late newcomer and a player twice, the cut-scene spawned, linked and
// played with the checkpoint reached by force, the players released when
// it ends, resume, a checkpoint gone, and a template that plays nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/ObjectPath.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/GameManagerTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

typedef Bor_GameManagerSequenceCheckpoint CheckpointSeq;

constexpr const char* CutScenePath = "cut/checkpoint_scene.act";
constexpr const char* EmptyActorPath = "cut/no_player.act";

// A hero that logs the sequence's events and answers whether it reached
// its point.
class SavingHero : public Actor {
public:
    explicit SavingHero(const char* name) : m_name(name) {}
    // The chain stops at the first type that matches, and the event then goes on to Actor whatever
    // it was. The target's x is cut to an int, so a point at x 30.0 is logged as "p0 to 30". The
    // reached query is answered but not logged, so the expected logs do not depend on how often
    // the sequence asks.
    void onEvent(Event* event) override {
        if (auto* move = DynamicCast<Bor_EventMoveToPoint>(event))
            log.push_back(m_name + " to " + std::to_string(int(move->m_point.x)));
        else if (DynamicCast<Bor_EventResetMoveToPoint>(event))
            log.push_back(m_name + " released");
        else if (auto* query = DynamicCast<Bor_EventQueryReachedMoveToPoint>(event))
            query->m_reached = reached ? 1 : 0;
        else if (auto* stop = DynamicCast<EventStopPlayer>(event))
            log.push_back(m_name + (stop->getStop() ? " stopped" : " goes"));
        Actor::onEvent(event);
    }
    std::string m_name;
    // Set by the tests in place of real walking: the hero has arrived as soon as this is true,
    // wherever its position is.
    bool reached = false;
    // One log for both heroes, so the tests can check the order between players as well as each
    // player's own events. Being static it outlives a test, which is why SetUp and the table rows
    // clear it.
    static std::vector<std::string> log;
};
std::vector<std::string> SavingHero::log;

// Builds in memory the bytes of an actor template with one component, a sequence player whose
// score is a single label of the given length in frames. The label gives the score a duration
// without any visible action. The bytes are copied out because the archive is a local.
std::vector<u8> cutSceneBytes(i32 frames) {
    tools::ActorTemplateWriter writer;
    auto* player = SequencePlayerComponent_Template::CreateNewObjectStatic();
    auto* label = Label_evtTemplate::CreateNewObjectStatic();
    label->m_length = frames;
    label->m_label = "start";
    player->addEvent(label);
    writer.add(player);
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    writer.Serialize(&serializer, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// The same serialized form without any component: the file loads as an actor, but a lookup of its
// sequence player finds nothing.
std::vector<u8> emptyActorBytes() {
    tools::ActorTemplateWriter writer;
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    writer.Serialize(&serializer, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

class CheckpointSequenceTest : public GameManagerFixture {
public:
    // The order matters: the event and template factories are filled before a cut-scene file can
    // be read back, and the files and the config are in place before init. The world comes after
    // init, then the checkpoint in its root scene, and the heroes last.
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_actorsManager = ActorsManager::create();
        ASSERT_NE(m_actorsManager, nullptr);
        GameplayFactoryFiller::fillSequenceComponents(m_actorsManager->getSequenceEventsFactory());
        m_db->getClassTemplateFactory().RegisterObject<Actor_Template>();
        m_db->getComponentTemplateFactory().RegisterObject<SequencePlayerComponent_Template>();
        // 60 frames of score last one second here, which is four test frames of 0.25 s.
        putFile(CutScenePath, cutSceneBytes(60));
        putFile(EmptyActorPath, emptyActorBytes());
        Bor_GameManagerConfig_Template config;
        // The limit of the wait for missing players. At 0.25 s a frame it is used up in the eighth
        // frame, index 7, the number the tests expect when somebody does not arrive.
        config.m_checkpointSequenceTime = 2.f;
        config.m_reviveHitPoints = 3;
        putBorConfig(config);
        m_gm = &make();
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized()) << m_gm->getLastError().cStr();
        m_world = WorldManager::instance()->createAndLoadEmptyWorld(1);
        m_gm->setCurrentMap(m_world);
        Scene* scene = world()->getRootScene();
        // The scene takes the actor over, so m_checkpoint is a plain pointer that is not deleted
        // here. It must not be used once the scene has destroyed the actor.
        m_checkpoint = new Actor();
        scene->registerPickable(m_checkpoint);
        scene->flushPending(0);
        // The x of 30 is what the heroes log as the point they are led to.
        m_checkpoint->setPos(Vec3d(30.f, 1.f, 0.f));
        zoktest::addLoadedComponent<CheckpointComponent>(*m_checkpoint, m_checkpointTemplate);
        for (u32 i = 0; i < 2; ++i)
            m_heroes[i].reset(new SavingHero(i ? "p1" : "p0"));
        putHeroesInPlay(*m_gm, m_heroes, 2);
        // Drops anything logged while the heroes were put in play, so a test's log starts with its
        // own trigger.
        SavingHero::log.clear();
    }
    // The heroes and the world are taken down while the game manager still exists; the base
    // fixture goes last.
    void TearDown() override {
        tearDownHeroWorld(*m_gm, m_heroes, 2, m_world);
        GameManagerFixture::TearDown();
    }
    World* world() const { return DynamicCast<World>(m_world.getObject()); }
    CheckpointSeq& seq() { return m_gm->m_seqCheckpoint; }
    void trigger(u32 player, const char* path = CutScenePath) {
        m_gm->triggerCheckpointSequence(m_checkpoint->getRef(), m_heroes[player]->getRef(), Path(path));
    }
    // Looked up afresh on each call, because the cut-scene's actor exists for just a part of the
    // run. Null means no actor yet, an actor already gone, or an actor without a sequence player.
    SequencePlayerComponent* cutScene() {
        Actor* actor = seq().getSequenceActor().getActor();
        return actor ? actor->GetComponent<SequencePlayerComponent>() : nullptr;
    }
    // The game manager's frame and, as the world would, the cut-scene's.
    void frame(f32 dt) {
        // The cut-scene is updated before the manager, so the manager sees its end in the same
        // frame. In the frame that spawns it there is nothing to update yet, and its first step
        // comes one frame later.
        if (SequencePlayerComponent* player = cutScene())
            player->Update(dt);
        m_gm->update(dt);
    }

    RecordingGameManager* m_gm = nullptr;
    ActorsManager* m_actorsManager = nullptr;
    ObjectRef m_world;
    Actor* m_checkpoint = nullptr;
    CheckpointComponent_Template m_checkpointTemplate;
    std::unique_ptr<SavingHero> m_heroes[2];
};

// Each row runs the whole sequence on the same manager, from the trigger to the release. The first
// part finds the frame in which the cut-scene starts, the second the frame in which the sequence
// leaves the manager's list.
TEST_F(CheckpointSequenceTest, TheCutSceneWaitsForEveryLivingPlayerOrTheEndOfTheWait) {
    struct Row {
        const char* name;
        bool p1Triggers;
        bool p0Reaches;
        bool p1Reaches;
        int playsAt; // the frame of 0.25 s at which the cut-scene starts
    };
    // A living player who has not triggered holds the cut-scene back just as one who triggered and
    // is still walking. Both cases use up the 2 s: 8 frames of 0.25 s, so index 7. With both
    // there, the first frame, index 0, is enough.
    const Row rows[] = {
        {"one of two living players: the wait runs out", false, true, false, 7},
        {"both arrived at once", true, true, true, 0},
        {"one of the two never arrives", true, true, false, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Forgets the checkpoint the row before reached; otherwise the later check on the current
        // checkpoint would pass without this row having done anything.
        m_gm->setCurrentCheckpoint(nullptr);
        SavingHero::log.clear();
        m_heroes[0]->reached = row.p0Reaches;
        m_heroes[1]->reached = row.p1Reaches;
        trigger(0);
        if (row.p1Triggers)
            trigger(1);
        EXPECT_TRUE(m_gm->isPlayerInSequence(m_heroes[0]->getRef()));
        EXPECT_EQ(m_gm->isPlayerInSequence(m_heroes[1]->getRef()), row.p1Triggers);
        // Stays -1 if the cut-scene has not started after 12 frames, 3 s, so a wait without end
        // fails the comparison instead of hanging the test.
        int playsAt = -1;
        for (int i = 0; i < 12 && playsAt < 0; ++i) {
            frame(0.25f);
            if (seq().getState() == CheckpointSeq::PlaySequence)
                playsAt = i;
        }
        EXPECT_EQ(playsAt, row.playsAt);
        ASSERT_NE(cutScene(), nullptr);
        EXPECT_TRUE(cutScene()->isPlaying());
        // The checkpoint stands in for the actor that the score knows as "spawner".
        EXPECT_EQ(cutScene()->getForcedActor(ObjectPath("spawner")), m_checkpoint->getRef());
        EXPECT_EQ(m_gm->getCurrentCheckpointRef(), m_checkpoint->getRef()) << "reached with force";
        // A player who did not trigger is not led, even though the wait counts him. A stop is
        // logged only for a player who arrived, so in the third row p1 has "to 30" and no
        // "stopped".
        std::vector<std::string> expected{"p0 to 30"};
        if (row.p1Triggers)
            expected.push_back("p1 to 30");
        if (row.p0Reaches)
            expected.push_back("p0 stopped");
        if (row.p1Triggers && row.p1Reaches)
            expected.push_back("p1 stopped");
        EXPECT_EQ(SavingHero::log, expected);
        // The cut-scene lasts its score's second; then the players go.
        const Actor* sceneActor = seq().getSequenceActor().getActor();
        ASSERT_NE(sceneActor, nullptr);
        // The cut-scene's actor must live in the checkpoint's scene.
        EXPECT_EQ(sceneActor->getScene(), m_checkpoint->getScene());
        SavingHero::log.clear();
        int endsAt = -1;
        for (int i = 0; i < 10 && endsAt < 0; ++i) {
            frame(0.25f);
            if (m_gm->isPlayingSeq(&seq()) < 0)
                endsAt = i;
        }
        // The score's second is 4 * 0.25 s, and counting from 0 the fourth frame is index 3.
        EXPECT_EQ(endsAt, 3) << "four frames of 0.25 s";
        // The release goes to the players who triggered, including the one who never arrived; a
        // player who was not led gets none.
        expected = {"p0 released"};
        if (row.p1Triggers)
            expected.push_back("p1 released");
        EXPECT_EQ(SavingHero::log, expected);
    }
}

TEST_F(CheckpointSequenceTest, TheDeadAreLedAndRevivedAndNobodyIsListedTwice) {
    // Zero hit points make player 1 dead while he stays an active player, which is the difference
    // this test is about.
    m_gm->getBorPlayer(1)->m_hitPoints = 0;
    m_heroes[0]->reached = true;
    trigger(1); // a dead player saves nothing
    EXPECT_EQ(m_gm->isPlayingSeq(&seq()), -1);
    // Triggered twice on purpose: the second call must neither list player 0 again nor send the
    // two heroes another move.
    trigger(0);
    trigger(0);
    EXPECT_EQ(SavingHero::log, (std::vector<std::string>{"p0 to 30", "p1 to 30"})) << "the dead one led, once";
    // The dead player is led to the point but does not count as being in the sequence, and the
    // list of saving players holds player 0 alone.
    EXPECT_FALSE(m_gm->isPlayerInSequence(m_heroes[1]->getRef()));
    EXPECT_EQ(seq().getSavingPlayers().size(), 1u);
    // The dead one is still an active player: the wait runs its 2 s.
    int playsAt = -1;
    for (int i = 0; i < 12 && playsAt < 0; ++i) {
        frame(0.25f);
        if (seq().getState() == CheckpointSeq::PlaySequence)
            playsAt = i;
    }
    // Player 1 has not reached the point, so nothing shortens the wait: 8 frames of 0.25 s again.
    EXPECT_EQ(playsAt, 7);
    EXPECT_EQ(m_gm->getBorPlayer(1)->m_hitPoints, 3) << "revived with the configured hit points";
}

TEST_F(CheckpointSequenceTest, ALateNewcomerIsLedAndWaitedFor) {
    // Player 0 arrives in the first frame, yet the state must hold until player 1 is there too.
    // The three frames add up to 0.75 s, well under the 2 s limit, so the start seen at the end
    // comes from player 1's arrival and not from the wait running out.
    m_heroes[0]->reached = true;
    trigger(0);
    frame(0.25f);
    EXPECT_EQ(seq().getState(), CheckpointSeq::WaitForPlayersEntry) << "player 1 lives and is not there";
    trigger(1);
    EXPECT_EQ(SavingHero::log, (std::vector<std::string>{"p0 to 30", "p0 stopped", "p1 to 30"}));
    frame(0.25f);
    EXPECT_EQ(seq().getState(), CheckpointSeq::WaitForPlayersEntry);
    m_heroes[1]->reached = true;
    frame(0.25f);
    EXPECT_EQ(seq().getState(), CheckpointSeq::PlaySequence);
    EXPECT_TRUE(seq().hasArrived(0));
    EXPECT_TRUE(seq().hasArrived(1));
}

TEST_F(CheckpointSequenceTest, ResumePlaysAPausedCutSceneOn) {
    // With player 1 out of the game nobody is waited for, and one frame takes the sequence to its
    // cut-scene.
    m_gm->deactivatePlayer(1);
    m_heroes[0]->reached = true;
    m_gm->resumeCheckpointSequence(); // nothing to resume yet
    trigger(0);
    frame(0.25f);
    ASSERT_NE(cutScene(), nullptr);
    EventSequenceControl pause;
    pause.m_state = EventSequenceControl::State_Pause;
    // The pause is sent straight to the component, so the sequence itself is still listed and
    // resume has something to play on.
    cutScene()->onEvent(&pause);
    EXPECT_FALSE(cutScene()->isPlaying());
    m_gm->resumeCheckpointSequence();
    EXPECT_TRUE(cutScene()->isPlaying());
    EXPECT_GE(m_gm->isPlayingSeq(&seq()), 0);
}

// Whatever keeps the cut-scene from playing, the sequence must finish in the same frame instead of
// waiting for an end that cannot come.
TEST_F(CheckpointSequenceTest, AGoneCheckpointOrATemplateWithoutAPlayerEndsTheRunAtOnce) {
    struct Row {
        const char* name;
        const char* path;
        bool removeCheckpoint;
    };
    // The row that removes the checkpoint has to stay last, since the rows after it would need
    // m_checkpoint again.
    const Row rows[] = {
        {"an actor without a sequence player", EmptyActorPath, false},
        {"a template that is not there", "cut/missing.act", false},
        {"no template at all", "", false},
        {"the checkpoint gone (last: it is destroyed)", CutScenePath, true},
    };
    m_gm->deactivatePlayer(1);
    m_heroes[0]->reached = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_gm->setCurrentCheckpoint(nullptr);
        SavingHero::log.clear();
        trigger(0, row.path);
        // Counted after the trigger and before the frame, so an actor spawned in that frame and
        // not removed would show up as one too many.
        const u32 actorsBefore = u32(m_checkpoint->getScene()->getActors().size());
        Actor* checkpoint = m_checkpoint;
        if (row.removeCheckpoint) {
            // Unregistering leaves the removal pending; the flush carries it out before the
            // sequence's next frame looks the checkpoint up.
            m_checkpoint->getScene()->unregisterPickable(m_checkpoint, 1);
            m_checkpoint->getScene()->flushPending(1);
        }
        frame(0.25f);
        EXPECT_EQ(m_gm->isPlayingSeq(&seq()), -1) << "finished in that frame";
        if (row.removeCheckpoint) {
            EXPECT_EQ(SavingHero::log, (std::vector<std::string>{"p0 to 30", "p0 stopped"}));
            break;
        }
        // Carries out pending removals first, so an actor the sequence has already given up is not
        // counted as left behind.
        world()->getRootScene()->flushPending(1);
        EXPECT_EQ(u32(checkpoint->getScene()->getActors().size()), actorsBefore) << "no actor left behind";
        EXPECT_EQ(m_gm->getCurrentCheckpointRef(), checkpoint->getRef()) << "the checkpoint is reached all the same";
        EXPECT_EQ(SavingHero::log, (std::vector<std::string>{"p0 to 30", "p0 stopped", "p0 released"}));
    }
}

} // namespace
