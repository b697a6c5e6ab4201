// The game's checkpoint through the real game manager, persistent universe
// and a save adapter that, like the console's, takes one write at a time:
// an end-of-level checkpoint without presentation commits, saves slot 0
// once, marks the spot completed (4), reports the end of the level and the
// checkpoint, and leaves the join messages shown; another camera mode
// makes a reach do nothing; a presentation ranks players 0, 1 and 3 by
// their Glets, starts the sequence and the score screen, ignores a second
// reach and ends with the sequence; the spawn points' record, with a count
// past the bytes left or above the bound failing the read; the template's
// order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "game/Bor_PersistentGameData.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_Player.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/SaveContent.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace gamemanagertest {
namespace {

// One write at a time, as the console's adapter: a second start while the
// first is pending is refused.
class OneWriteSaves : public Adapter_Savegame {
public:
    // The list is both the record and the pending flag. Nothing empties it, so after the first
    // start any later one gets Result_StorageError and its slot is not added.
    i32 startSave(u32, u32 slot, const String8&, const String&, const void*, u32, int) override {
        if (!slots.empty())
            return Result_StorageError;
        slots.push_back(slot);
        return Result_Started;
    }
    std::vector<u32> slots;
};

// The manager with the score screen's request kept instead of made.
class CheckpointGame : public Bor_GameManager {
public:
    // The base class is not called, so no screen change begins. Returning 1 gives the caller an
    // ordinary answer, and the presentation test reads the kept name from screens.
    int postGameScreenChange_String(const StringID& screen, int, GameScreenBase::InitializationParameters*) override {
        screens.push_back(screen);
        return 1;
    }
    // The flag is kept in the text: a nonzero flag gives "world map" and 0 gives "world map 0". A
    // test that expects "world map" therefore checks the argument as well as the call.
    void resetToWorldMap(int flag) override { endings.push_back(flag ? "world map" : "world map 0"); }
    void goToTheMainMenu() override { endings.push_back("main menu"); }
    std::vector<StringID> screens;
    std::vector<std::string> endings;
};

// What the HUD is told, in order: "text NAME VALUE" and "elem INDEX SHOW".
class HudLog final : public IEventListener {
public:
    // Listening starts here, so events sent before a HudLog is built are not in lines. The event
    // manager must already exist; unlike the destructor, this does not check for it.
    HudLog() {
        EventManager::instance()->registerEvent(Bor_EventHUDSetText::GetClassCRCStatic(), this);
        EventManager::instance()->registerEvent(Bor_EventHUDDisplayElem::GetClassCRCStatic(), this);
    }
    ~HudLog() {
        // The singleton may already be gone when the log dies, hence the test. While it lives,
        // both registrations must be taken back, or it would go on calling a destroyed listener.
        if (EventManager* events = EventManager::instance()) {
            events->unregisterEvent(Bor_EventHUDSetText::GetClassCRCStatic(), this);
            events->unregisterEvent(Bor_EventHUDDisplayElem::GetClassCRCStatic(), this);
        }
    }
    // Anything other than these two event classes is ignored. A display event with index 2 and
    // show 1 becomes "elem 2 1", and the later hide becomes "elem 2 0".
    void onEvent(Event* e) override {
        if (auto* t = DynamicCast<Bor_EventHUDSetText>(e))
            lines.push_back(std::string("text ") + t->m_itemName.cStr() + " " + t->m_textId.cStr());
        else if (auto* d = DynamicCast<Bor_EventHUDDisplayElem>(e))
            lines.push_back("elem " + std::to_string(d->m_elementIndex) + " " + std::to_string(d->m_show));
    }
    std::vector<std::string> lines;
};

// Supplies one configured level, a camera view and the save adapter, with players added on demand.
// A test first fills m_tpl, then calls checkpoint(), then hero() for each player, and last sends
// the reach.
class GameCheckpointTest : public GameManagerFixture {
public:
    // The order matters: the configuration and the persistent classes are in place before the
    // manager's init, and the level's spot is opened in the persistent data before the level state
    // is made from it. That is why a test starts at Spot_Open.
    void SetUp() override {
        GameManagerFixture::SetUp();
        Bor_GameManagerConfig_Template config;
        MapConfig level;
        level.m_tag = StringID("demo_level");
        level.m_worldTag = GameIds::FirstWorldTag;
        level.m_mapType = GameIds::DefaultMissionType;
        level.m_path = Path("world/demo_level.isc");
        config.m_maps.push_back(level);
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        config.m_missions.push_back(mission);
        config.m_useSaveSystem = 1;
        putBorConfig(config);
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Universe>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Level>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_ISD>();
        m_gm.reset(new CheckpointGame());
        m_gm->init();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can take an
        // initialized manager for granted.
        ASSERT_TRUE(m_gm->isInitialized()) << m_gm->getLastError().cStr();
        testsupport::levelOf(*m_gm->getPersistentGameData(), "demo_level")->m_spotState = Spot_Open;
        // This is the path of the map entry configured above. The tests then ask for the same
        // level's spot by that entry's tag, demo_level.
        m_gm->setCurrentLevelName(Path("world/demo_level.isc"));
        m_gm->makeLevelStateFromPersistentUniverse();
        m_gm->setCurrentSaveSlot(0);
        m_view = View::createView("checkpoint_main", 1, 0);
        m_view->createCamera();
        // Nothing hands the adapter to the manager. Constructing it is enough for the manager's
        // saves to arrive there, so it has to stay alive for the whole test.
        m_saves = std::make_unique<OneWriteSaves>();
    }
    // The checkpoint goes while the manager still lives, because destroying it during a
    // presentation calls back to lower the join message count. The players then let go of their
    // actors before m_heroes frees those.
    void TearDown() override {
        m_saves.reset();
        m_checkpoint.reset();
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = m_gm->getBorPlayer(i)) {
                p->setCurrentActor(ObjectRef());
                p->setActive(0);
            }
        m_heroes.clear();
        m_gm->stopAllSequences();
        m_gm->destroyInternal();
        m_gm.reset();
        View::deleteView(m_view);
        GameManagerFixture::TearDown();
    }
    // Each call replaces the previous checkpoint, and references to the old component die with it.
    // The component is loaded from m_tpl here, so a test sets its template fields first. The
    // position (10, 0) is also the spawn position expected when no points are cached.
    Bor_CheckpointComponent& checkpoint() {
        m_checkpoint = std::make_unique<Actor>();
        m_checkpoint->setPos(Vec3d(10.f, 0.f, 0.f));
        return *zoktest::addLoadedComponent<Bor_CheckpointComponent>(*m_checkpoint, m_tpl);
    }
    // Makes player index active with a new actor and stores glets as the level score, the number
    // the ranking sorts by. Calling it again for the same index moves the player to the new actor;
    // the old one stays in m_heroes until that is cleared.
    Actor& hero(u32 index, u32 glets) {
        m_heroes.push_back(std::make_unique<Actor>());
        Actor& a = *m_heroes.back();
        Bor_Player& p = *m_gm->getBorPlayer(index);
        p.setActive(1);
        p.m_hitPoints = 5;
        p.registerActor(a.getRef(), 0, 0, 1);
        p.setCurrentActor(a.getRef());
        m_gm->setPlayerLevelScore(index, glets);
        RewardManager::instance()->Action_AddPlayer(index);
        return a;
    }

    std::unique_ptr<CheckpointGame> m_gm;
    Bor_CheckpointComponent_Template m_tpl;
    std::unique_ptr<Actor> m_checkpoint;
    // Held by pointer so that the Actor references returned by hero() stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<Actor>> m_heroes;
    // Not owned through a smart pointer: SetUp creates the view and TearDown must give it to
    // View::deleteView.
    View* m_view = nullptr;
    std::unique_ptr<OneWriteSaves> m_saves;
};

TEST_F(GameCheckpointTest, TheTemplatesOrderAndDefaults) {
    Bor_CheckpointComponent_Template defaults;
    EXPECT_TRUE(defaults.m_sequencePath.isEmpty());
    EXPECT_EQ(defaults.m_isLevelEnd, 0);
    // The presentation test that leaves the delays alone relies on this value: its two updates of
    // 0.5 add up to exactly 1.
    EXPECT_EQ(defaults.m_firstStepDelay, 1.f);
    EXPECT_EQ(defaults.m_stepDelay, 1.f);
    EXPECT_EQ(defaults.m_extraDelay, 1.f);
    // The engine's field, then the path, the flag and the three times,
    // then the four counted lists.
    Bor_CheckpointComponent_Template tpl;
    tpl.m_canSpawnPlayer = 0;
    tpl.m_isLevelEnd = 1;
    tpl.m_firstStepDelay = 2.f;
    // Four different bytes in the id make the byte order visible in the written record.
    tpl.m_rankBones.push_back(StringID(0x01020304u));
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    tpl.Serialize(&w, ESerializeFlag_DataWrite);
    const testsupport::Bytes bytes = testsupport::bytesOf(out);
    // The tail: the bone list (count 1, the id), the podium paths (count 0).
    ASSERT_GE(bytes.size(), 12u);
    // Three big-endian words of four bytes make up the 12: the count 0, 0, 0, 1, then the id 1, 2,
    // 3, 4, then the count 0 of the empty podium list. The size check above keeps end() - 12
    // inside the buffer.
    const testsupport::Bytes tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ(tail, (testsupport::Bytes{0, 0, 0, 1, 1, 2, 3, 4, 0, 0, 0, 0}));
    // Read into a new template, so the values checked below must come from the bytes and not from
    // the object that was written.
    Bor_CheckpointComponent_Template back;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary r(&in);
    back.Serialize(&r, ESerializeFlag_DataRead);
    ASSERT_FALSE(r.hasFailed());
    EXPECT_EQ(back.m_isLevelEnd, 1);
    EXPECT_EQ(back.m_firstStepDelay, 2.f);
    ASSERT_EQ(back.m_rankBones.size(), 1u);
    EXPECT_EQ(back.m_canSpawnPlayer, 0);
}

TEST_F(GameCheckpointTest, AnEndOfLevelCheckpointWithoutPresentationCommitsSavesOnceAndReportsTheEnd) {
    // With the end flag set and the sequence path left empty, the reach skips the presentation and
    // finishes the level within the call. That is why no Update is needed before the checks.
    m_tpl.m_isLevelEnd = 1;
    Bor_CheckpointComponent& c = checkpoint();
    Actor& h = hero(0, 4);
    c.checkpointReached(h.getRef());
    EXPECT_EQ(m_saves->slots, std::vector<u32>{0}) << "slot 0, written once";
    // The completed state is looked for in three places: the world map spot, the running level
    // state and the persistent universe. The last shows that the result was committed and does not
    // live in the level state alone.
    EXPECT_EQ(m_gm->getWMSpotState(StringID("demo_level")), Spot_Completed);
    EXPECT_EQ(m_gm->getCurrentLevelState(), Spot_Completed) << "the end of the level reported";
    EXPECT_EQ(testsupport::levelOf(*m_gm->getPersistentGameData(), "demo_level")->m_spotState, Spot_Completed)
        << "committed to the universe";
    EXPECT_EQ(m_gm->getCurrentCheckpointRef(), m_checkpoint->getRef()) << "then the checkpoint reported";
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_None);
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 0) << "no presentation: the join messages stay";
    // It can be reached again.
    c.checkpointReached(h.getRef());
    // The score state is still Score_None after the first reach, so nothing blocks the second and
    // it is counted. During a presentation the count would stay at 1.
    EXPECT_EQ(c.getReachCount(), 2u);
}

TEST_F(GameCheckpointTest, InAnotherCameraModeAReachDoesNothing) {
    m_tpl.m_isLevelEnd = 1;
    Bor_CheckpointComponent& c = checkpoint();
    Actor& h = hero(0, 4);
    // The mode is changed after the checkpoint is loaded and the player is set up, so it is the
    // mode at the moment of the reach that decides.
    m_view->getCamera()->setMode(Camera::Mode_Sequence);
    c.checkpointReached(h.getRef());
    EXPECT_TRUE(m_saves->slots.empty());
    EXPECT_EQ(m_gm->getCurrentLevelState(), Spot_Open);
    EXPECT_FALSE(m_gm->getCurrentCheckpointRef().isValid());
    // The reach is dropped before it is even counted, and so before any save, level state or
    // checkpoint report.
    EXPECT_EQ(c.getReachCount(), 0u);
}

TEST_F(GameCheckpointTest, APresentationRanksTheActivePlayersByGletsAndEndsWithItsSequence) {
    // A sequence path is what selects the presentation. m_isLevelEnd keeps its default 0, so the
    // reach must not start a save.
    m_tpl.m_sequencePath = Path("world/demo/actors/seq_rank.act");
    Bor_CheckpointComponent& c = checkpoint();
    Actor& first = hero(0, 12);
    hero(1, 30);
    // Player 2 is left out on purpose: the ranking must skip the gap and still keep real player
    // indices, giving {1, 30}, {0, 12}, {3, 5}.
    hero(3, 5);
    c.checkpointReached(first.getRef());
    ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_Start);
    const std::vector<Bor_CheckpointComponent::RankEntry> ranking(c.getRanking().begin(), c.getRanking().end());
    EXPECT_EQ(ranking, (std::vector<Bor_CheckpointComponent::RankEntry>{{1, 30}, {0, 12}, {3, 5}}));
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 1);
    // A result of 0 or more means that the sequence is playing, so 0 is a valid answer and must
    // not be read as false.
    EXPECT_GE(m_gm->isPlayingSeq(&m_gm->m_seqCheckpoint), 0) << "the checkpoint sequence";
    ASSERT_FALSE(m_gm->screens.empty());
    EXPECT_EQ(m_gm->screens.back(), StringID("Bor_GameScreen_CheckpointScore"));
    EXPECT_TRUE(m_saves->slots.empty()) << "not an end of level";
    // A second reach while it runs is ignored.
    c.checkpointReached(first.getRef());
    // Unlike a reach after a checkpoint without presentation, this one is not counted, and no
    // second presentation begins.
    EXPECT_EQ(c.getReachCount(), 1u);
    EXPECT_EQ(c.getPresentationCount(), 1u);
    // The ceremony does not wait on the sequence: without podiums its first
    // step cannot play, so the steps end once the first delay is reached.
    m_gm->stopAllSequences();
    // The default first delay is 1. After 0.5 the state is unchanged; the second 0.5 reaches the
    // delay exactly, and with no podium to play the state goes straight to Score_ContinueDelay
    // without passing through Score_StepAnim.
    c.Update(0.5f);
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_Start);
    c.Update(0.5f);
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_ContinueDelay);
    EXPECT_FALSE(c.areScoresShown());
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 1) << "until the press";
}

TEST_F(GameCheckpointTest, DestroyedDuringAPresentationItLowersTheJoinMessageRequest) {
    m_tpl.m_sequencePath = Path("world/demo/actors/seq_rank.act");
    Bor_CheckpointComponent& c = checkpoint();
    c.checkpointReached(hero(0, 1).getRef());
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 1);
    // Destroying the actor destroys its component, and the reference c is dead from here on. The
    // request raised by the reach must be taken back at that point, or the join messages would
    // stay hidden with no one left to show them.
    m_checkpoint.reset();
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 0);
}

TEST_F(GameCheckpointTest, TheSpawnPointsAreCheckpointDataAndABadCountFailsTheRead) {
    Bor_CheckpointComponent& c = checkpoint();
    c.getSpawnPoints().push_back(Vec2d(1.f, 2.f));
    c.getSpawnPoints().push_back(Vec2d(3.f, 4.f));
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    // The same flag, ESerializeFlag_Checkpoint, serves for writing here and for reading below; the
    // serializer's archive decides the direction.
    c.Serialize(&w, ESerializeFlag_Checkpoint);
    const testsupport::Bytes bytes = testsupport::bytesOf(out);
    // The engine checkpoint's active flag, then the count and the points.
    const testsupport::Bytes tail(bytes.end() - 20, bytes.end());
    // The 20 bytes are a 4-byte count and two points of 8 bytes. As big-endian floats, 1 is
    // 3F800000, 2 is 40000000, 3 is 40400000 and 4 is 40800000.
    EXPECT_EQ(tail,
              (testsupport::Bytes{0, 0, 0, 2, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0, 0x40, 0x80, 0, 0}));
    // This component has neither an actor nor a template, so reading the record must not depend on
    // either.
    Bor_CheckpointComponent back;
    {
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary r(&in);
        back.Serialize(&r, ESerializeFlag_Checkpoint);
        ASSERT_FALSE(r.hasFailed());
        ASSERT_EQ(back.getSpawnPoints().size(), 2u);
        EXPECT_EQ(back.getSpawnPoints()[1], Vec2d(3.f, 4.f));
    }
    struct Row {
        const char* name;
        u32 count;
    };
    // The two rows reach the failure by different limits. A count of 3 needs 24 bytes where 16 are
    // left. A count of 17 has all of its 136 bytes present, so it can fail on the bound alone.
    for (const Row& row : {Row{"a count past the bytes left", 3}, Row{"a count above the bound", 17}}) {
        // Everything before the count is kept as it was written, so the engine's part still reads
        // well and the failure must come from the count.
        testsupport::Bytes bad(bytes.begin(), bytes.end() - 20);
        testsupport::putBE32(bad, row.count);
        // Appends 34 floats, enough for 17 points. In the row with count 3 those after the first
        // four are cut off again below.
        for (int i = 0; i < 17 * 2; ++i)
            testsupport::putBE32(bad, row.count == 3 && i >= 4 ? 0 : 0x3F800000u);
        // The size works out as the prefix, 4 bytes of count and 16 bytes of points, the same
        // length as the good record, while the count claims one point more.
        if (row.count == 3)
            bad.resize(bytes.size() - 20 + 4 + 2 * 8); // two points only
        ArchiveMemory in(bad.data(), u32(bad.size()));
        CSerializerObjectBinary r(&in);
        back.Serialize(&r, ESerializeFlag_Checkpoint);
        EXPECT_TRUE(r.hasFailed()) << row.name;
        EXPECT_EQ(r.getReadFailure().cause, ReadFailureCause::BadCount) << row.name;
        // back still held two points from the good read when the first row began. A refused count
        // must leave the list empty, not keep the old points or a part of the new ones.
        EXPECT_EQ(back.getSpawnPoints().size(), 0u) << row.name;
    }
}

// --- the score ceremony -----------------------------------------------------------------

// Three players and their podiums (each an actor with a light component
// whose step the test ends), a HUD log and scripted pads.
class CeremonyTest : public GameCheckpointTest {
public:
    // Delays of 0.5 and 0.25 are exact in binary, so sums such as 0.25 + 0.25 reach them without
    // rounding and the tests can name the very update in which a state changes.
    void SetUp() override {
        GameCheckpointTest::SetUp();
        m_tpl.m_sequencePath = Path("world/demo/actors/seq_rank.act");
        m_tpl.m_firstStepDelay = 0.5f;
        m_tpl.m_stepDelay = 0.25f;
        for (u32 i = 0; i < 4; ++i) {
            m_tpl.m_podiumActorPaths.push_back(Path("world/demo/actors/podium.act"));
            m_tpl.m_rankAnims.push_back(StringID("running"));
        }
        // An input adapter that already exists is left in place, and m_pads then stays null;
        // press() asserts on that.
        if (!InputAdapter::instance())
            m_pads = std::make_unique<inputtest::ScriptedInputAdapter>();
    }
    // The log goes first, before the base TearDown destroys the checkpoint and so causes its hide
    // events. The podium actors hold the light components, so they go before the controlled
    // animations attached to those.
    void TearDown() override {
        m_hud.reset();
        m_podiums.clear();
        m_anims.clear();
        m_pads.reset();
        GameCheckpointTest::TearDown();
    }
    // The checkpoint with a podium for each listed player index.
    Bor_CheckpointComponent& ceremony(std::initializer_list<u32> podiumsFor) {
        // Podiums are handed over directly with setSpawnedActor, under the player's index and not
        // the rank. A player left out of the list has no podium, which is how tests make a step
        // that cannot play. The HUD log is made last and starts empty.
        Bor_CheckpointComponent& c = checkpoint();
        for (u32 index : podiumsFor) {
            m_podiums.push_back(std::make_unique<Actor>());
            Actor& podium = *m_podiums.back();
            auto* light = new AnimLightComponent();
            light->setTemplate(&m_lightTpl);
            podium.addComponent(light);
            m_anims.push_back(std::make_unique<doortest::ControlledAnim>());
            m_anims.back()->attach(*light);
            // Positions in m_podiums follow the order of the list, not the player index: for {0,
            // 2}, player 2 has position 1. An entry means something only for players named in the
            // latest call.
            m_podiumOf[index] = m_podiums.size() - 1;
            c.setSpawnedActor(index, ActorRef(&podium));
        }
        m_hud = std::make_unique<HudLog>();
        return c;
    }
    Actor& podium(u32 playerIndex) { return *m_podiums[m_podiumOf[playerIndex]]; }
    AnimLightComponent& podiumAnim(u32 playerIndex) { return *podium(playerIndex).GetComponent<AnimLightComponent>(); }
    // Marks the player's podium animation as finished. The checkpoint notices at its next Update,
    // so the state does not change in this call.
    void endStep(u32 playerIndex) { m_anims[m_podiumOf[playerIndex]]->play(true); }
    // Sets button 0 of the pad. The status stays as set over later updates, which the continue
    // prompt test uses to have two pads pressed in the same update.
    void press(u32 pad, InputAdapter::PressStatus status = InputAdapter::PressStatus_JustPressed) {
        ASSERT_NE(m_pads, nullptr);
        m_pads->setButton(pad, 0, status);
    }
    // Runs the ceremony of three players (40, 10, 25 Glets) to its steps.
    Bor_CheckpointComponent& threePlayers() {
        // The ranking comes out as player 0 with 40, player 2 with 25 and player 1 with 10. On
        // return the state is still Score_Start, since no time has passed.
        Bor_CheckpointComponent& c = ceremony({0, 1, 2});
        Actor& first = hero(0, 40);
        hero(1, 10);
        hero(2, 25);
        c.checkpointReached(first.getRef());
        return c;
    }
    std::vector<std::string>& hud() { return m_hud->lines; }

    AnimLightComponent_Template m_lightTpl;
    std::vector<std::unique_ptr<Actor>> m_podiums;
    std::vector<std::unique_ptr<doortest::ControlledAnim>> m_anims;
    size_t m_podiumOf[4] = {};
    std::unique_ptr<HudLog> m_hud;
    std::unique_ptr<inputtest::ScriptedInputAdapter> m_pads;
};

TEST_F(CeremonyTest, TheRankingPutsTheMostGletsFirstAndKeepsThePlayerOrderOnTies) {
    struct Row {
        const char* name;
        u32 glets[3];
        std::vector<Bor_CheckpointComponent::RankEntry> ranking;
    };
    // The tie row needs a sort that keeps equal entries in order: from 7, 9, 7 player 1 comes
    // first, then player 0 before player 2.
    const Row rows[] = {
        {"40, 10, 25", {40, 10, 25}, {{0, 40}, {2, 25}, {1, 10}}},
        {"a tie keeps the player order", {7, 9, 7}, {{1, 9}, {0, 7}, {2, 7}}},
        {"all equal", {3, 3, 3}, {{0, 3}, {1, 3}, {2, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_heroes.clear();
        // No podiums are needed, because the ranking is settled within the reach itself and no
        // Update follows.
        Bor_CheckpointComponent& c = ceremony({});
        Actor& first = hero(0, row.glets[0]);
        hero(1, row.glets[1]);
        hero(2, row.glets[2]);
        c.checkpointReached(first.getRef());
        EXPECT_EQ(std::vector<Bor_CheckpointComponent::RankEntry>(c.getRanking().begin(), c.getRanking().end()),
                  row.ranking);
        // The sequence and the checkpoint are both ended here, so the next row starts a
        // presentation of its own.
        m_gm->stopAllSequences();
        m_checkpoint.reset();
    }
}

TEST_F(CeremonyTest, ThePodiumsStandAtTheirPlayersFrozenAndTheFourthIsFlipped) {
    // The Glets rise with the player index, so the ranks run the other way. A flip chosen by
    // player index would land on player 3; one chosen by rank lands on player 0.
    Bor_CheckpointComponent& c = ceremony({0, 1, 2, 3});
    Actor& first = hero(0, 1);
    hero(1, 2);
    hero(2, 3);
    hero(3, 4);
    c.checkpointReached(first.getRef());
    // Ranks: 3 (4 Glets), 2, 1, 0: player 0 is fourth.
    EXPECT_EQ(podium(0).isFlipped(), 1);
    for (u32 i = 1; i < 4; ++i)
        EXPECT_EQ(podium(i).isFlipped(), 0) << i;
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_FALSE(m_heroes[i]->isEnabled()) << "frozen out of play " << i;
        ASSERT_EQ(podiumAnim(i).getSubAnimsToPlayCount(), 1u);
        // The animation is already queued at the reach, but with play rate 0. The rate becomes 1
        // when that podium's step begins, as the next test checks.
        EXPECT_EQ(podiumAnim(i).getSubAnimToPlay(0).m_cursor.getPlayRate(), 0.f) << "waits on its first frame";
    }
}

TEST_F(CeremonyTest, TheStepsPlayFromTheLastRankUpAndTellTheHudInOrder) {
    Bor_CheckpointComponent& c = threePlayers();
    // The first step waits for its delay, reached exactly.
    c.Update(0.25f);
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_Start);
    c.Update(0.25f);
    ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_StepAnim);
    // Ranks count from 0, so 2 is the third and last of the three players.
    EXPECT_EQ(c.getCurrentRank(), 2);
    EXPECT_EQ(c.getStepPodium(), ActorRef(&podium(1))) << "rank 3: player 1 (10 Glets)";
    EXPECT_EQ(podiumAnim(1).getSubAnimToPlay(0).m_cursor.getPlayRate(), 1.f);
    c.Update(0.1f);
    EXPECT_TRUE(hud().empty()) << "nothing until the podium's animation ends";
    // Player indices in the order of their steps, from the fewest Glets to the most: 10, 25, 40.
    const u32 order[] = {1, 2, 0};
    for (u32 step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_StepAnim);
        // Each round ends the animation, lets one update show the score, then waits out the step
        // delay of 0.25. That wait starts the next step, or leads to Score_ContinueDelay after the
        // third.
        endStep(order[step]);
        c.Update(0.1f);
        EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_Shown);
        c.Update(0.25f);
    }
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_ContinueDelay);
    // The counter names count ranks from 1 and the elements from 0, so third place is GletCounter3
    // with element 2. The text comes before its element is shown, and the three hides follow once
    // all steps are done.
    const std::vector<std::string> expected = {"text GletCounter3 10",
                                               "elem 2 1",
                                               "text GletCounter2 25",
                                               "elem 1 1",
                                               "text GletCounter1 40",
                                               "elem 0 1",
                                               "elem 0 0",
                                               "elem 1 0",
                                               "elem 2 0"};
    EXPECT_EQ(hud(), expected);
    EXPECT_FALSE(c.areScoresShown());
}

TEST_F(CeremonyTest, AStepThatCannotPlayEndsTheStepsInsteadOfHanging) {
    struct Row {
        const char* name;
        std::initializer_list<u32> podiums;
        bool destroyMidStep;
        u32 scoresShown;
    };
    // Steps run through players 1, 2, 0. Without podium 1 no score appears; without podium 0 the
    // first two do; and a podium lost in the middle of the first step leaves none.
    const Row rows[] = {
        {"no podium for the first step", {0, 2}, false, 0},
        {"no podium for a later step", {1, 2}, false, 2},
        {"the podium destroyed during its step", {0, 1, 2}, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_heroes.clear();
        m_podiums.clear();
        m_anims.clear();
        Bor_CheckpointComponent& c = ceremony(row.podiums);
        Actor& first = hero(0, 40);
        hero(1, 10);
        hero(2, 25);
        c.checkpointReached(first.getRef());
        c.Update(0.5f);
        if (row.destroyMidStep) {
            ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_StepAnim);
            // The slot is emptied but stays in the vector, so the positions of the other podiums
            // still hold. The loop below has to test for null because of this.
            m_podiums[m_podiumOf[1]].reset();
            c.Update(0.1f);
        }
        // The limit of 20 frames, 5 seconds in all, turns a ceremony that hangs into a failed
        // check instead of an endless loop.
        for (int frame = 0; frame < 20 && c.getScoreState() != Bor_CheckpointComponent::Score_ContinueDelay; ++frame) {
            for (u32 i : row.podiums)
                if (m_podiums[m_podiumOf[i]])
                    endStep(i);
            c.Update(0.25f);
        }
        EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_ContinueDelay);
        u32 shown = 0;
        // rfind with position 0 matches at the start of the line alone, so this counts the score
        // texts and leaves out the "elem" lines.
        for (const std::string& line : hud())
            shown += line.rfind("text ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(shown, row.scoresShown);
        // Elements are hidden for all three ranked players, even those whose score was never
        // shown, so the last line is the same in each row.
        EXPECT_EQ(hud().back(), "elem 2 0") << "the scores hidden";
        m_gm->stopAllSequences();
        m_checkpoint.reset();
    }
}

TEST_F(CeremonyTest, TheContinuePromptShowsAfterASecondAndThenThePressEndsTheLevelOnce) {
    Bor_CheckpointComponent& c = threePlayers();
    c.Update(0.5f);
    for (u32 i : {1u, 2u, 0u}) {
        endStep(i);
        c.Update(0.1f);
        c.Update(0.25f);
    }
    ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_ContinueDelay);
    hud().clear();
    // Pad 2 stays pressed from here on. It must have no effect during the delay, nor in the first
    // half second of the prompt.
    press(2); // too early: not read
    c.Update(0.5f);
    EXPECT_TRUE(hud().empty());
    // This completes one second since the steps ended, which brings up the prompt, elements 4 and
    // 6.
    c.Update(0.5f);
    EXPECT_EQ(hud(), (std::vector<std::string>{"elem 4 1", "elem 6 1"}));
    ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_WaitButton);
    c.Update(0.5f);
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_WaitButton) << "the prompt not up a second yet";
    EXPECT_TRUE(m_gm->endings.empty());
    hud().clear();
    // With pad 2 still set, the update that completes the prompt's second finds two pressed pads.
    // The level must still end once.
    press(1);
    c.Update(0.5f);
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_None);
    // The press hides the scores and the prompt, once.
    EXPECT_EQ(hud(), (std::vector<std::string>{"elem 0 0", "elem 1 0", "elem 2 0", "elem 4 0", "elem 6 0"}));
    // The plain "world map" also shows that the flag passed to resetToWorldMap was not 0.
    EXPECT_EQ(m_gm->endings, std::vector<std::string>{"world map"}) << "two pads, one ending";
    EXPECT_EQ(c.getLevelEndPresses(), 1u);
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 0);
    // Both pads still read as just pressed, but the state is Score_None, so no further ending may
    // follow.
    c.Update(0.5f);
    EXPECT_EQ(m_gm->endings.size(), 1u);
}

TEST_F(CeremonyTest, AHeldButtonIsNotAPressAndWithoutTheSaveSystemThePressGoesToTheMainMenu) {
    // The manager gives out its configuration as const. The cast changes it in place after init,
    // so the choice of ending must read the switch when the press comes.
    Bor_GameManagerConfig_Template* config = const_cast<Bor_GameManagerConfig_Template*>(m_gm->getTemplate());
    ASSERT_NE(config, nullptr);
    config->m_useSaveSystem = 0;
    Bor_CheckpointComponent& c = ceremony({});
    c.checkpointReached(hero(0, 3).getRef());
    // Three seconds cover the whole way: 0.5 for the first delay, 1 until the prompt and 1 until
    // presses are read. What follows therefore tests the button status and not the timing.
    for (int i = 0; i < 6; ++i)
        c.Update(0.5f);
    ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_WaitButton);
    press(0, InputAdapter::PressStatus_Pressed);
    c.Update(0.5f);
    EXPECT_TRUE(m_gm->endings.empty());
    press(0);
    c.Update(0.5f);
    EXPECT_EQ(m_gm->endings, std::vector<std::string>{"main menu"});
}

TEST_F(CeremonyTest, DestroyedDuringTheStepsItHidesTheScores) {
    // Exactly the first delay, so the first step has begun but no score is up yet. The destruction
    // hides the elements of all three ranked players regardless.
    threePlayers().Update(0.5f);
    m_checkpoint.reset();
    EXPECT_EQ(hud(), (std::vector<std::string>{"elem 0 0", "elem 1 0", "elem 2 0"}));
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 0);
}

TEST_F(CeremonyTest, DestroyedWhileThePromptStandsItHidesThePromptToo) {
    Bor_CheckpointComponent& c = ceremony({});
    c.checkpointReached(hero(0, 3).getRef());
    for (int i = 0; i < 6 && c.getScoreState() != Bor_CheckpointComponent::Score_WaitButton; ++i)
        c.Update(0.5f);
    ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_WaitButton);
    hud().clear();
    m_checkpoint.reset();
    // One ranked player means one score element, 0, followed by the two prompt elements. With
    // three players there would be elements 0 to 2.
    EXPECT_EQ(hud(), (std::vector<std::string>{"elem 0 0", "elem 4 0", "elem 6 0"}));
}

TEST_F(CeremonyTest, TheSpawnPointsComeFromTheCacheOrTheCheckpoint) {
    Bor_CheckpointComponent& c = checkpoint();
    // No animation component and no cache: the engine's position.
    EXPECT_EQ(c.getPlayerSpawnPos(0), Vec2d(10.f, 0.f));
    c.getSpawnPoints().push_back(Vec2d(1.f, 1.f));
    c.getSpawnPoints().push_back(Vec2d(2.f, 2.f));
    c.getSpawnPoints().push_back(Vec2d(3.f, 3.f));
    struct Row {
        u32 index;
        Vec2d expected;
    };
    // Three points are cached, so index 5 is past the end and gets the last one, (3, 3), not the
    // checkpoint's own position.
    for (const Row& row : {Row{0, Vec2d(1.f, 1.f)}, Row{1, Vec2d(2.f, 2.f)}, Row{5, Vec2d(3.f, 3.f)}})
        EXPECT_EQ(c.getPlayerSpawnPos(row.index), row.expected) << row.index;
}

} // namespace
} // namespace gamemanagertest
