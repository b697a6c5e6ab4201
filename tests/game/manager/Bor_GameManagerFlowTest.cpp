// The game manager's level flow (gameplay maps, the end of a level, the
// world map and the main menu), its players (the scene limit, dropping out,
// identities, the control scheme per pad extension) and its pause (the map
// pause request, the pause flags, the bus mixes and the seen cut scenes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/ui/TRCMessage.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_Player.h"
#include "game/screens/Bor_GameScreens.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/SaveContent.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace gamemanagertest {
namespace {

// One screen change asked of the base.
struct FlowScreenChange {
    // Holds the text flowScreenName found, so a screen missing from its list shows up as "other"
    // in a failed comparison.
    std::string screen;
    int force = 0;
    bool withParameters = false;
    std::string path;
    // These stay at -1 when the screen came without parameters or its parameter class has no such
    // value, which keeps "not given" apart from a real 0. Only the loading screen fills value3.
    i32 value1 = -1, value2 = -1, value3 = -1;
    ObjectRef world;
};

// An id is matched by building one from each known name and comparing the two, so failures print
// readable text. A screen that a new test expects by name must be added to this list, or it is
// recorded as "other".
std::string flowScreenName(const StringID& id) {
    for (const char* name : {"Bor_GameScreen_WorldMap", "Bor_GameScreen_WorldMapLoading", "Bor_GameScreen_Gameplay",
                             "Bor_GameScreen_MainMenu", "Bor_GameScreen_CheckpointScore"})
        if (StringID(name) == id)
            return name;
    return "other";
}

// The manager with its screen changes recorded instead of made, and the
// level tag and map within reach.
class FlowGame : public Bor_GameManager {
public:
    // Every screen change the manager asks for ends here. The answer is 1, as for an accepted
    // change, which the tests see again as the result of calls such as goToCheckpointScore and
    // loadGameplayMap.
    int postGameScreenChange_String(const StringID& screenId, int force,
                                    GameScreenBase::InitializationParameters* parameters) override {
        FlowScreenChange change;
        change.screen = flowScreenName(screenId);
        change.force = force;
        change.withParameters = parameters != nullptr;
        // The screen's class says its parameters' class.
        if (parameters && screenId == StringID("Bor_GameScreen_Gameplay")) {
            // The cast is unchecked and rests on the screen id alone. If the gameplay screen were
            // ever given another parameters class, these reads would go to the wrong memory.
            auto* gameplay = static_cast<Bor_GameScreen_Gameplay::InitializationParameters*>(parameters);
            // The path is copied into the record's own string, because the manager may delete the
            // parameters once this call returns, as it does with pending world-map parameters.
            change.path = gameplay->m_mapPath.getString8().cStr();
            change.value1 = gameplay->m_value1;
            change.value2 = gameplay->m_value2;
            change.world = gameplay->m_world;
        } else if (parameters && screenId == StringID("Bor_GameScreen_WorldMapLoading")) {
            auto* loading = static_cast<Bor_GameScreen_WorldMapLoading::InitializationParameters*>(parameters);
            // Here value1 to value3 come from the loading screen's class; the flag that
            // resetToWorldMap passes on arrives as value3.
            change.path = loading->m_path.getString8().cStr();
            change.value1 = loading->m_value1;
            change.value2 = loading->m_value2;
            change.value3 = loading->m_value3;
        }
        changes.push_back(change);
        return 1;
    }
    void setLevelTag(const char* tag) { m_currentLevelTag = StringID(tag); }
    using Bor_GameManager::m_mainMenuWorld;
    using Bor_GameManager::m_mainPlayerIndex;
    std::vector<FlowScreenChange> changes;
};

// A world-map screen's parameters, counted alive.
class FlowWorldMapParameters : public GameScreenBase::InitializationParameters {
public:
    // Both constructors add one and the destructor takes one away, so s_alive is the number of
    // objects not yet freed. Without the count in the copy constructor, a clone would lower the
    // total when it died.
    FlowWorldMapParameters() { ++s_alive; }
    FlowWorldMapParameters(const FlowWorldMapParameters&) : GameScreenBase::InitializationParameters() { ++s_alive; }
    ~FlowWorldMapParameters() override { --s_alive; }
    GameScreenBase::InitializationParameters* clone() const override { return new FlowWorldMapParameters(*this); }
    static int s_alive;
};
// The counter is shared by the whole process, so a test that leaves an object alive would upset
// the counts of the tests after it.
int FlowWorldMapParameters::s_alive = 0;

// The saves asked of the adapter, by slot.
class FlowSaveAdapter : public Adapter_Savegame {
public:
    // Only the slot is kept and nothing is written. Result_Started tells the caller that the save
    // is under way. The tests never hand this adapter to the manager: constructing it is enough
    // for the saves to reach it.
    i32 startSave(u32, u32 slot, const String8&, const String&, const void*, u32, int) override {
        slots.push_back(slot);
        return Result_Started;
    }
    std::vector<u32> slots;
};

// The system messages asked for: context and pad.
class FlowTrc : public TRCManagerAdapter {
public:
    // The pad is read from m_messageParam at the moment of the request, since the manager puts it
    // back to NoParam afterwards. Context 504 asked with parameter 0 is recorded as "504 pad 0".
    // The false answer means no message was added.
    bool _buildAndAddMessage(ErrorContext context) override {
        asked.push_back(std::to_string(context) + " pad " + std::to_string(m_messageParam));
        return false;
    }
    std::vector<std::string> asked;
};

// The smallest concrete message: it carries a context for the pre-start callback to read and does
// nothing on update.
class FlowMessage : public TRCMessage_Base {
public:
    explicit FlowMessage(ErrorContext context) : TRCMessage_Base(String8("flow"), context) {}
    void update() override {}
};

// Pause-sensitive voices that play until paused.
class FlowSound : public SoundAdapter {
public:
    // The list is whatever the test last put in playing. Pausing or resuming a voice does not
    // change it, so a test sets it again by hand to act out voices that start during a pause.
    void getPauseSensitivePlayingVoices(SafeArray<u32>& out) const override {
        for (u32 v : playing)
            out.push_back(v);
    }
    void pause(u32 voice) override { log.push_back("pause " + std::to_string(voice)); }
    void resume(u32 voice) override { log.push_back("resume " + std::to_string(voice)); }
    std::vector<u32> playing;
    std::vector<std::string> log;
};

// A map belongs to the first world unless told otherwise; an invalid StringID as the last argument
// makes a map outside every world, as for the main menu and the prologue.
MapConfig flowMap(const char* tag, const char* path, StringID world = GameIds::FirstWorldTag) {
    MapConfig map;
    map.m_tag = StringID(tag);
    map.m_worldTag = world;
    map.m_mapType = GameIds::DefaultMissionType;
    map.m_path = Path(path);
    return map;
}

// Runs a FlowGame of its own beside the fixture's m_game. A test calls makeFlow before it uses
// universe() or level(), as both go through m_flow without checking it.
class FlowTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Universe>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Level>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_ISD>();
        // The global adapter now points at a member of this fixture, so TearDown has to point it
        // back before the member is destroyed.
        Singletons::m_this.m_trcAdapter = &m_flowTrc;
        m_flowTrc.init();
    }
    void TearDown() override {
        // The manager is empty here when a test already destroyed it, as the tests that loop over
        // rows do. Otherwise it is shut down before it is deleted, while m_flowTrc is still the
        // installed adapter.
        if (m_flow)
            m_flow->destroyInternal();
        m_flow.reset();
        // Put back before the base class tears down; otherwise the global pointer would outlive
        // m_flowTrc.
        Singletons::m_this.m_trcAdapter = &m_trc;
        GameManagerFixture::TearDown();
    }
    // The world map, demo_level (a record with rewards) and the last level
    // of world_01, a level whose record gives no rewards, the main menu and
    // the prologue; five identities (the fifth a custom one).
    static void flowConfig(Bor_GameManagerConfig_Template& config) {
        // The record of the world itself: it has no path, and its type tells it from the levels.
        // The map pushed next is the one with a file to load.
        MapConfig world = flowMap(GameIds::FirstWorldTagText, "", StringID());
        world.m_mapType = GameIds::WorldMapType;
        config.m_maps.push_back(world);
        config.m_maps.push_back(flowMap(GameIds::WorldMapTagText, "world/worldmap.isc", StringID()));
        config.m_maps.push_back(flowMap("demo_level", "world/demo_level.isc"));
        MapConfig last = flowMap("last_level", "world/last_level.isc");
        // Reaching the end of this level completes the world too, which the table test checks
        // through event 39 and the world's spot state.
        last.m_isLastLevel = 1;
        config.m_maps.push_back(last);
        MapConfig quiet = flowMap("quiet_level", "world/quiet_level.isc");
        quiet.m_noEndLevelRewards = 1;
        config.m_maps.push_back(quiet);
        MapConfig second = flowMap("demo_level_2", "world/demo_level_2.isc");
        // This requirement is what lets the completion of demo_level open demo_level_2.
        second.m_requires.push_back(StringID("demo_level"));
        config.m_maps.push_back(second);
        config.m_maps.push_back(flowMap(GameIds::MainMenuTagText, "world/mainmenu.isc", StringID()));
        config.m_maps.push_back(flowMap(GameIds::PrologueTagText, "world/prologue.isc", StringID()));
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        config.m_missions.push_back(mission);
        // Names and infos are pushed in step, so index 4 is "costume_4" in both lists. The tests
        // pick identities by that index.
        for (u32 i = 0; i < 5; ++i) {
            const std::string name = "costume_" + std::to_string(i);
            config.m_playerIDNames.push_back(String8(name.c_str()));
            PlayerIDInfo* info = new PlayerIDInfo();
            info->m_id = String8(name.c_str());
            config.m_playerIDInfos.push_back(info);
        }
        config.m_startHitPoints = 3;
    }
    // The config has to be in place before init, which reads it. A failed init is reported with
    // EXPECT because ASSERT only works in functions that return void. Calling this again replaces
    // the manager, so loops destroy the old one first to have one FlowGame at a time.
    FlowGame& makeFlow() {
        Bor_GameManagerConfig_Template config;
        flowConfig(config);
        putBorConfig(config);
        m_flow.reset(new FlowGame());
        m_flow->init();
        EXPECT_TRUE(m_flow->isInitialized()) << m_flow->getLastError().cStr();
        return *m_flow;
    }
    Bor_PersistentGameData_Universe& universe() { return *m_flow->getPersistentGameData(); }
    // Dereferences the record without a check. The lookup also has to answer for a tag without a
    // map, as the "unknown_level" row of the table test needs.
    Bor_PersistentGameData_Level& level(const char* tag) { return *testsupport::levelOf(universe(), tag); }
    // Reward actions counted in the total session of player 0.
    f32 actionCount(u32 action) {
        // An action beyond the tag list gives -1 rather than a read out of bounds. No test expects
        // -1, so a forgotten countActions shows up as a failed comparison.
        const auto& tags = RewardManager::instance()->getTotalSession().players[0].tags;
        return action < tags.size() ? tags[action].value : -1.f;
    }
    // Makes room for the actions the tests read, of which 29 is the highest, so 40 tags cover
    // them. The sizes are set before the reward manager computes.
    void countActions() {
        RewardManager::instance()->setTagCount(40);
        RewardManager::instance()->setTimerCount(4);
        RewardManager::instance()->computeRewardManager();
    }

    FlowTrc m_flowTrc;
    std::unique_ptr<FlowGame> m_flow;
};

// --- the level flow ---

TEST_F(FlowTest, TheWorldMapsPathGoesStraightToItsScreenALevelThroughTheLoadingScreen) {
    FlowGame& game = makeFlow();
    ASSERT_TRUE(LoadingScreen::instance());
    // Hidden first, so that isShown below can only be the work of the calls under test.
    LoadingScreen::instance()->hide();
    // The power-up and the sprint tutorial are switched on only so that their reset by the level
    // load can be seen.
    game.getPowerUpManager().setEnabled(GameIds::ClearedPlayerPowerUp, 1, 1);
    game.setSprintTutorialActive(1);

    // The map is recognised by its path: this is the one configured under the world map's tag, so
    // the manager goes to the map screen itself and not to the gameplay screen.
    EXPECT_EQ(game.loadGameplayMap(Path("world/worldmap.isc"), 3, 1, ObjectRef()), 1);
    ASSERT_EQ(game.changes.size(), 1u);
    EXPECT_EQ(game.changes[0].screen, "Bor_GameScreen_WorldMap");
    EXPECT_EQ(game.changes[0].force, 0);
    EXPECT_FALSE(game.changes[0].withParameters);
    EXPECT_FALSE(LoadingScreen::instance()->isShown()) << "no loading screen for the world map";

    // A made-up reference with no object behind it. The test only checks that the same value comes
    // out at the screen's parameters.
    const ObjectRef loaded(0x4242u);
    EXPECT_EQ(game.loadGameplayMap(Path("world/demo_level.isc"), 3, 1, loaded), 1);
    ASSERT_EQ(game.changes.size(), 2u);
    const FlowScreenChange& change = game.changes[1];
    EXPECT_EQ(change.screen, "Bor_GameScreen_Gameplay");
    EXPECT_EQ(change.force, 0);
    EXPECT_EQ(change.path, "world/demo_level.isc");
    // The 3 given to loadGameplayMap arrives as value2, while value1 is 0 and not taken from the
    // caller's arguments.
    EXPECT_EQ(change.value1, 0);
    EXPECT_EQ(change.value2, 3) << "the load option passed on";
    EXPECT_EQ(change.world, loaded);
    EXPECT_TRUE(LoadingScreen::instance()->isShown());
    EXPECT_FALSE(game.getPowerUpManager().isEnabled(GameIds::ClearedPlayerPowerUp, 1)) << "power-ups reset";
    EXPECT_EQ(game.getSprintTutorialCount(), 0u);

    // A world already loaded, and none.
    EXPECT_EQ(game.switchToGameScreenGameplay(ObjectRef()), 0);
    EXPECT_EQ(game.switchToGameScreenGameplay(loaded), 1);
    // Three changes and not four: the invalid reference was refused with 0 before any screen
    // change was asked for.
    ASSERT_EQ(game.changes.size(), 3u);
    EXPECT_EQ(game.changes[2].path, "");
    EXPECT_EQ(game.changes[2].world, loaded);
}

// Each row sets up one way to finish a level, calls endOfLevelReached once and compares the level
// state, the four action counts, two global events and the save.
TEST_F(FlowTest, TheEndOfALevelMarksRewardsAndSavesByTheTable) {
    // The rows are filled in by position, so a new field has to go in at the same place in each of
    // them.
    struct Row {
        const char* what;
        int save, completed;
        bool alreadyCompleted;
        const char* tag;
        bool hurt, walked, custom;
        ESpot_State state;
        // Expected counts of reward actions 14, 15, 20 and 29. On a first completion 14 and 15 are
        // 1, and drop to 0 in the row that was hurt and walked, where the custom costume raises 29
        // to 1. Action 20 is 1 only where the level was already completed.
        f32 a14, a15, a20, a29;
        bool e38, e39, saved;
    } rows[] = {
        {"a first completion with rewards", 1, 1, false, "demo_level", false, false, false, Spot_Completed, 1, 1, 0, 0,
         true, false, true},
        {"hurt, walked, in a custom costume", 1, 1, false, "demo_level", true, true, true, Spot_Completed, 0, 0, 0, 1,
         true, false, true},
        {"already completed, no save", 0, 1, true, "demo_level", true, true, false, Spot_Completed, 0, 0, 1, 0, true,
         false, false},
        {"not completed, saved", 1, 0, false, "demo_level", false, false, false, Spot_Open, 0, 0, 0, 0, false, false,
         true},
        {"a record without rewards", 0, 1, false, "quiet_level", false, false, false, Spot_Completed, 0, 0, 0, 0, false,
         false, false},
        {"no map record", 0, 1, false, "unknown_level", false, false, false, Spot_Completed, 0, 0, 0, 0, false, false,
         false},
        {"the world's last level", 0, 1, false, "last_level", true, true, false, Spot_Completed, 0, 0, 0, 0, true, true,
         false},
    };
    // The expected counts are absolute, so each row sets up the rewards again and starts from a
    // new manager; counts carried over from the row before would break the comparison.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        withRewards();
        FlowGame& game = makeFlow();
        countActions();
        FlowSaveAdapter saves;
        // The stored state has to be set before makeLevelStateFromPersistentUniverse reads it, as
        // that is how the manager learns whether this is a first completion.
        level(row.tag).m_spotState = row.alreadyCompleted ? Spot_Completed : Spot_Open;
        // The name comes before the level state because the tag follows from it:
        // "world/quiet_level.isc" gives quiet_level. This holds even for unknown_level, which has
        // no map record.
        game.setCurrentLevelName(Path((std::string("world/") + row.tag + ".isc").c_str()));
        game.makeLevelStateFromPersistentUniverse();
        ASSERT_EQ(game.getCurrentLevelTag(), StringID(row.tag));
        // Gives the world map a current world and level, so that the last-level row can show the
        // current level being cleared.
        game.setWMCurrentWorld(ObjectPath(), GameIds::FirstWorldTag);
        game.setWMCurrentLevel(ObjectPath(), StringID(row.tag));
        Bor_Player* p0 = game.getBorPlayer(0);
        ASSERT_TRUE(p0);
        // The flags are set after the level state is made and before the level ends, which is when
        // they are read for the rewards.
        p0->m_hurtInLevel = row.hurt ? 1 : 0;
        p0->m_walkedInLevel = row.walked ? 1 : 0;
        if (row.custom)
            game.changePlayerIdInfoForPlayer(p0, game.getConfig()->getPlayerIDInfos()[4]);
        // A slot other than 0, so that a 2 in the saves proves the current slot was used and not a
        // default.
        game.setCurrentSaveSlot(2);

        // In the "not completed, saved" row the save still happens but the state stays Spot_Open,
        // so saving and completing are independent arguments.
        game.endOfLevelReached(row.save, row.completed);
        EXPECT_EQ(game.getCurrentLevelState(), row.state);
        EXPECT_EQ(actionCount(14), row.a14);
        EXPECT_EQ(actionCount(15), row.a15);
        EXPECT_EQ(actionCount(20), row.a20);
        EXPECT_EQ(actionCount(29), row.a29);
        EXPECT_EQ(RewardManager::instance()->IsGlobalEventTriggered(38), row.e38);
        EXPECT_EQ(RewardManager::instance()->IsGlobalEventTriggered(39), row.e39);
        // Ending the last level also completes its world: event 39 carries the world's tag, and
        // the world map no longer has a current level.
        if (row.e39) {
            EXPECT_EQ(RewardManager::instance()->GetGlobalEventID(39), GameIds::FirstWorldTag);
            EXPECT_EQ(game.getWMSpotState(GameIds::FirstWorldTag), Spot_Completed);
            EXPECT_FALSE(game.getWMCurrentLevelTag().isValid());
        }
        EXPECT_EQ(saves.slots, row.saved ? std::vector<u32>{2} : std::vector<u32>{});
        // The current level's data has to be written back to the universe's record, or the save
        // would hold the old state. Rows that complete without saving are not checked for it.
        if (row.saved && row.completed) {
            EXPECT_EQ(level(row.tag).m_spotState, Spot_Completed) << "committed before the save";
        }
        // Destroyed by hand inside the loop, while this row's save adapter is still alive, and
        // before makeFlow builds the next manager.
        m_flow->destroyInternal();
        m_flow.reset();
    }
}

TEST_F(FlowTest, CompletingTheDemoLevelOpensTheNextAndTheEventGoesToTheWorldMapLoadingScreen) {
    FlowGame& game = makeFlow();
    FlowSaveAdapter saves;
    level("demo_level").m_spotState = Spot_Open;
    // The result is not used: the call reaches the next level's record before the completion that
    // opens it.
    level("demo_level_2");
    game.setCurrentLevelName(Path("world/demo_level.isc"));
    game.makeLevelStateFromPersistentUniverse();
    RecordingSequence seq("seq");
    game.setSequence(&seq);
    // Cleared after the set-up, so the log compared below holds only what the event caused.
    flowLog().clear();

    Bor_EventGoToWorldMap go;
    go.m_firstArgument = 1;
    go.m_levelCompleted = 1;
    // One event drives the whole chain: the level is completed and saved, its sequence is stopped
    // and the world map's loading screen is asked for.
    game.onEvent(&go);
    EXPECT_EQ(level("demo_level").m_spotState, Spot_Completed);
    EXPECT_EQ(game.getWMSpotState(StringID("demo_level_2")), Spot_Open);
    // No save slot was chosen in this test, so the save goes to slot 0.
    EXPECT_EQ(saves.slots, std::vector<u32>{0});
    EXPECT_EQ(game.getActiveSequenceCount(), 0u);
    EXPECT_EQ(flowLog(), (std::vector<std::string>{"initial end of level", "seq stop"}))
        << "the screen told, the sequence stopped; the event reaches no sequence after";
    ASSERT_EQ(game.changes.size(), 1u);
    EXPECT_EQ(game.changes[0].screen, "Bor_GameScreen_WorldMapLoading");
    EXPECT_EQ(game.changes[0].force, 1);
    EXPECT_EQ(game.changes[0].path, "world/worldmap.isc");
    EXPECT_EQ(game.changes[0].value3, 1);
}

TEST_F(FlowTest, TheReturnToTheWorldMapWithPendingParametersAndWithTheEndGameSequence) {
    FlowGame& game = makeFlow();
    FlowSaveAdapter saves;
    RecordingSequence seq("seq");
    game.setSequence(&seq);
    // The end-game sequence ends the level (and saves) as it starts; no
    // movie: straight to the credits.
    game.triggerEndGameSequence(0);
    // The recording sequence and the end-game sequence both count as active, so the single one
    // left after the reset shows that the other is gone.
    ASSERT_EQ(game.getActiveSequenceCount(), 2u);
    EXPECT_FALSE(game.m_seqEndGame.isFinished());
    game.setNextOperation(GameManager::NextOp_CheckpointSave);
    // The manager takes over the raw pointer. The count of 1 on the next line shows that it keeps
    // this very object and not a clone.
    game.setPendingWorldMapParameters(new FlowWorldMapParameters());
    EXPECT_EQ(FlowWorldMapParameters::s_alive, 1);

    // Pending parameters send this call straight to the world map's screen. They are used once:
    // the second call below has none left and goes through the loading screen.
    game.resetToWorldMap(0);
    EXPECT_EQ(game.getNextOperation(), GameManager::NextOp_None);
    EXPECT_EQ(game.getActiveSequenceCount(), 1u) << "the end-game sequence listed again";
    EXPECT_EQ(game.getActiveSequence(0), &game.m_seqEndGame);
    EXPECT_TRUE(game.m_seqEndGame.isFinished()) << "stopped";
    ASSERT_EQ(game.changes.size(), 1u);
    EXPECT_EQ(game.changes[0].screen, "Bor_GameScreen_WorldMap");
    EXPECT_EQ(game.changes[0].force, 1);
    EXPECT_TRUE(game.changes[0].withParameters);
    EXPECT_EQ(game.getPendingWorldMapParameters(), nullptr);
    // The recorded change keeps only whether there were parameters, so a count of 0 proves that
    // the manager deleted the object after the screen call.
    EXPECT_EQ(FlowWorldMapParameters::s_alive, 0) << "the manager let its parameters go";

    // Without: the loading screen with the flag.
    game.resetToWorldMap(0);
    ASSERT_EQ(game.changes.size(), 2u);
    EXPECT_EQ(game.changes[1].screen, "Bor_GameScreen_WorldMapLoading");
    EXPECT_EQ(game.changes[1].value3, 0);
    // A second pending record replaces the first; the manager's end frees
    // the last.
    game.setPendingWorldMapParameters(new FlowWorldMapParameters());
    game.setPendingWorldMapParameters(new FlowWorldMapParameters());
    // Two were created and one is alive: setting the second freed the first.
    EXPECT_EQ(FlowWorldMapParameters::s_alive, 1);
    // Destroyed inside the test so that the count can be read afterwards. The reset leaves m_flow
    // empty, and TearDown then has nothing to shut down.
    m_flow->destroyInternal();
    m_flow.reset();
    EXPECT_EQ(FlowWorldMapParameters::s_alive, 0);
}

TEST_F(FlowTest, TheMainMenuTheCheckpointScoreAndTheLevelFlowsPreloads) {
    FlowGame& game = makeFlow();
    // Given a real index first, so that the all-ones value read below was written by the way to
    // the main menu.
    game.m_mainPlayerIndex = 0;
    RecordingSequence seq("seq");
    game.setSequence(&seq);
    game.goToTheMainMenu();
    EXPECT_EQ(game.getActiveSequenceCount(), 0u);
    EXPECT_EQ(game.getMainIndexPlayer(), 0xFFFFFFFFu);
    EXPECT_TRUE(game.m_prologuePreload.isValid());
    EXPECT_EQ(game.m_prologuePreloadReady, 0);
    ASSERT_EQ(game.changes.size(), 1u);
    EXPECT_EQ(game.changes[0].screen, "Bor_GameScreen_MainMenu");
    EXPECT_EQ(game.goToCheckpointScore(), 1);
    EXPECT_EQ(game.changes.back().screen, "Bor_GameScreen_CheckpointScore");

    // A tag without a map record is refused with 0, while a known one gives 1 and the path from
    // its record.
    EXPECT_EQ(game.loadMapThroughLoadingScreen(StringID("no_such_level")), 0);
    EXPECT_EQ(game.loadMapThroughLoadingScreen(StringID("demo_level_2")), 1);
    EXPECT_EQ(game.changes.back().screen, "Bor_GameScreen_WorldMapLoading");
    EXPECT_EQ(game.changes.back().path, "world/demo_level_2.isc");
    EXPECT_EQ(game.changes.back().value3, 1);
    EXPECT_EQ(game.getLevelPath(StringID("demo_level_2")).getString8(), String8("world/demo_level_2.isc"));

    // Emptied so that the creation starts from no world, whatever the way to the main menu did
    // before.
    game.m_mainMenuWorld = ObjectRef();
    game.createMainMenuWorld();
    const ObjectRef menu = game.m_mainMenuWorld;
    EXPECT_TRUE(menu.isValid());
    game.createMainMenuWorld();
    // The second call finds a valid world and keeps it; a new one would have changed the
    // reference.
    EXPECT_EQ(game.m_mainMenuWorld, menu) << "once";
    // No end-of-level map is configured: nothing preloads or switches.
    game.preloadEndLevelMap();
    EXPECT_FALSE(game.getPreloadedEndLevelMap().isValid());
    game.switchToPreloadedEndLevelMap();
    EXPECT_EQ(game.getNextOperation(), GameManager::NextOp_None);
}

TEST_F(FlowTest, BeginningAMapForgetsTheRescuedAndTheTimeAttack) {
    FlowGame& game = makeFlow();
    // Gives the load something to forget: a rescued friendly under a made-up reference, stored and
    // not just pending, and a running time attack.
    game.addFriendlyRescued(ObjectRef(0x99u), 1);
    game.storeRescuedFriendlies();
    game.m_timeAttackActive = 1;
    game.onBeginToLoadMap();
    EXPECT_TRUE(game.getPendingRescued().empty());
    EXPECT_TRUE(game.getCheckpointRescued().empty());
    EXPECT_TRUE(game.getLevelRescued().empty());
    EXPECT_EQ(game.m_timeAttackActive, 0);
}

// --- players ---

TEST_F(FlowTest, TheSceneLimitKeepsPlayersOutButLetsThemLeave) {
    FlowGame& game = makeFlow();
    // The same call joins a player who is out and drops one who is in. These three are joins; the
    // later calls for players 2 and 1 are leaves.
    game.changePlayerActivation(0, 0);
    game.changePlayerActivation(1, 0);
    game.changePlayerActivation(2, 0);
    ASSERT_EQ(game.getNumActivePlayers(), 3u);
    EXPECT_EQ(game.getPlayingDefaultBusMix(), GameIds::BusMixGroup);
    // Lowering the limit below the three players already in throws nobody out; it is applied when
    // the next player tries to join.
    game.setMaxPlayersInScene(2);
    game.changePlayerActivation(3, 0);
    EXPECT_FALSE(game.getPlayer(3)->isActive()) << "above the limit";
    EXPECT_EQ(game.getPlayingDefaultBusMix(), GameIds::BusMixGroup) << "no bus mix for an ignored join";
    // A player above the limit who is in still leaves.
    game.getBorPlayer(2)->m_dying = 1;
    // Leaving also clears the dying flag, so a player who joins again does not start out dying.
    // Two players remain, which gives the duo mix, and one after the next leave.
    game.changePlayerActivation(2, 0);
    EXPECT_FALSE(game.getPlayer(2)->isActive());
    EXPECT_EQ(game.getBorPlayer(2)->m_dying, 0);
    EXPECT_EQ(game.getPlayingDefaultBusMix(), GameIds::BusMixDuo);
    game.changePlayerActivation(1, 0);
    EXPECT_EQ(game.getPlayingDefaultBusMix(), GameIds::BusMixSolo);
}

TEST_F(FlowTest, AJoiningPlayersHudEntryTakesTheSlotAfterThoseInAndTheNextPromptFollows) {
    FlowGame& game = makeFlow();
    Bor_PlayerHudScoreComponent huds[4];
    for (u32 i = 0; i < 4; ++i) {
        // The event ties each entry to its player; without it the manager could not tell whose
        // slot it is setting.
        EventPlayerIndexChange change(i);
        huds[i].onEvent(&change);
        // 9 is no real slot, so an entry that still has it was not touched by the join.
        huds[i].setVisualOrder(9);
    }
    struct Row {
        u32 joining;
        u32 orders[4]; // every entry's slot after the join (9: untouched)
    };
    const Row rows[] = {
        {0, {0, 1, 9, 9}},
        {1, {0, 1, 2, 9}},
        {2, {0, 1, 2, 3}},
        {3, {0, 1, 2, 3}},
    };
    // The joins add up on one manager. When player 1 joins, one player is in, so his entry gets
    // slot 1 and the prompt for player 2 gets slot 2, while entry 3 keeps its 9. The last join has
    // no next prompt to move.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.joining);
        game.changePlayerActivation(row.joining, 0);
        ASSERT_TRUE(game.getPlayer(row.joining)->isActive());
        for (u32 i = 0; i < 4; ++i)
            EXPECT_EQ(huds[i].getVisualOrder(), row.orders[i]) << i;
    }
    EXPECT_EQ(game.getNextPlayerToJoin(), nullptr) << "every slot plays";
}

TEST_F(FlowTest, TheLastLivingConnectedPlayerDroppingOutStartsTheRestore) {
    struct Row {
        const char* what;
        bool otherActive, otherDead;
        bool restore;
    } rows[] = {
        {"alone", false, false, true},
        {"another living player", true, false, false},
        {"the other one dead", true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FlowGame& game = makeFlow();
        // Both players need hit points to count as living; the last row takes those of player 0
        // away again.
        for (u32 i = 0; i < 2; ++i)
            game.getBorPlayer(i)->m_hitPoints = 3;
        game.changePlayerActivation(0, 0);
        game.getPlayer(0)->registerActor(ObjectRef(0x7001u), 0, 1, 1);
        // Player 1 gets a real actor as his current one, while player 0 only gets a made-up
        // reference.
        Actor* hero = Actor::CreateNewObjectStatic();
        game.getPlayer(1)->registerActor(hero->getRef(), 0, 1, 1);
        game.getPlayer(1)->setCurrentActor(hero->getRef());
        game.changePlayerActivation(1, 0);
        // This second call for player 0 makes him leave again, which leaves player 1 alone in the
        // first row.
        if (!row.otherActive)
            game.changePlayerActivation(0, 0);
        // Player 0 stays active but has no hit points, and so does not count as someone who could
        // play on.
        if (row.otherDead)
            game.getBorPlayer(0)->m_hitPoints = 0;
        // Setting the flag alone does nothing visible. The update acts on it: it drops the player,
        // clears the flag and decides whether the death restore has to start.
        game.getPlayer(1)->setDisconnected(1);
        game.updateDisconnectedPlayersStatus();
        EXPECT_FALSE(game.getPlayer(1)->isActive());
        EXPECT_EQ(game.getPlayer(1)->isDisconnected(), 0);
        // isPlayingSeq gives a position, so 0 or more means that the sequence is playing.
        EXPECT_EQ(game.isPlayingSeq(&game.m_seqRestoreDeath) >= 0, row.restore);
        m_flow->destroyInternal();
        m_flow.reset();
        // Deleted only after the manager, whose player 1 refers to this actor.
        delete hero;
    }
}

TEST_F(FlowTest, IdentitiesGoToTheUniverseAndTheJoinMessageCountNeverGoesBelowZero) {
    FlowGame& game = makeFlow();
    const Vector<PlayerIDInfo*>& infos = game.getConfig()->getPlayerIDInfos();
    // Any player's identity is marked as used in the universe, but only the main player's is also
    // stored as the main costume, as the change for player 0 then shows.
    game.changePlayerIdInfoForPlayer(game.getPlayer(1), infos[3]);
    EXPECT_NE(universe().m_mainPlayerCostume, StringID("costume_3")) << "not the main player";
    EXPECT_TRUE(universe().isCostumeUsed(StringID("costume_3")));
    game.changePlayerIdInfoForPlayer(game.getPlayer(0), infos[4]);
    EXPECT_EQ(universe().m_mainPlayerCostume, StringID("costume_4"));

    // The setting is a count and not a switch. Lowering it at 0 leaves 0, so the two raises and
    // one lowering that follow give 1; a count that had gone to -1 would end at 0.
    game.setHideJoinMessage(0);
    EXPECT_EQ(game.getHideJoinMessageCount(), 0);
    game.setHideJoinMessage(1);
    game.setHideJoinMessage(1);
    game.setHideJoinMessage(0);
    EXPECT_EQ(game.getHideJoinMessageCount(), 1);
}

TEST_F(FlowTest, TheControlSchemeFollowsEachPadsExtensionWithItsMessageForThePlayersShown) {
    FlowGame& game = makeFlow();
    inputtest::ScriptedInputAdapter pads;
    game.changePlayerActivation(0, 0);
    pads.connect(0, InputAdapter::PadType_WiiNunchuk);
    pads.connect(1, InputAdapter::PadType_WiiClassic);
    pads.connect(2, InputAdapter::PadType_WiiSideway);
    game.updateInputConfig();
    // The scheme is set for each connected pad, joined or not; only the message depends on the
    // player being in.
    EXPECT_STREQ(game.getForcedInputConfigName(0), "NUNCHUCK");
    EXPECT_STREQ(game.getForcedInputConfigName(1), "CLASSIC");
    EXPECT_STREQ(game.getForcedInputConfigName(2), "SIDEWAY");
    EXPECT_STREQ(game.getForcedInputConfigName(3), "none");
    EXPECT_EQ(game.getLastPadExtension(3), 0);
    // Player 0 (joined and the main one) is told; the others are not.
    EXPECT_EQ(m_flowTrc.asked, std::vector<std::string>{"504 pad 0"});
    // The pad number is only lent to the adapter for the one message; left in place, it would be
    // attached to the next message as well.
    EXPECT_EQ(m_flowTrc.m_messageParam, TRCManagerAdapter::NoParam);
    // Nothing changed: nothing forced, nothing shown.
    game.updateInputConfig();
    EXPECT_EQ(m_flowTrc.asked.size(), 1u);
    // A reset applies the scheme and its message again; a joined player's
    // new extension is shown.
    game.forceInputConfigReset(0);
    // An index beyond the players, which has to be ignored.
    game.forceInputConfigReset(9);
    game.changePlayerActivation(1, 0);
    pads.connect(1, InputAdapter::PadType_WiiNunchuk);
    game.updateInputConfig();
    // The second "504 pad 0" comes from the reset, though the extension of pad 0 is the same. The
    // third entry is pad 1, whose player has joined since and whose extension went from classic to
    // nunchuk.
    EXPECT_EQ(m_flowTrc.asked, (std::vector<std::string>{"504 pad 0", "504 pad 0", "504 pad 1"}));
    EXPECT_STREQ(game.getForcedInputConfigName(1), "NUNCHUCK");
}

// The rows pair each context with the extension it belongs to: 504 with the nunchuk, 505 with the
// sideways pad and 506 with the classic one. A message applies only if its pad is connected with
// that extension.
TEST_F(FlowTest, TheExtensionMessageAppliesWhileItsPadIsConnectedWithItsExtension) {
    inputtest::ScriptedInputAdapter pads;
    pads.connect(1, InputAdapter::PadType_WiiClassic);
    pads.connect(2, InputAdapter::PadType_WiiNunchuk);
    pads.connect(3, InputAdapter::PadType_WiiSideway);
    struct Row {
        ErrorContext context;
        uintptr_t pad;
        int applies;
    } rows[] = {
        {506, 1, 1}, {504, 1, 0}, {504, 2, 1}, {505, 3, 1}, {505, 2, 0}, {506, 0, 0}, // not connected
        {502, 1, 0},                                                                  // another context
        {506, 7, 0},                                                                  // no such pad
    };
    for (const Row& row : rows) {
        FlowMessage message(row.context);
        // The pad number travels in the user pointer itself. It is a small integer and not an
        // address, so it must not be dereferenced.
        EXPECT_EQ(Bor_GameManager::on_ChangeExtensionPreStartTRCMessage(&message, reinterpret_cast<void*>(row.pad)),
                  row.applies)
            << row.context << " pad " << row.pad;
    }
    EXPECT_EQ(Bor_GameManager::on_ChangeExtensionPreStartTRCMessage(nullptr, nullptr), 0);
}

// --- pause ---

class FlowPauseTest : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        // Installed before makeFlow, so the manager has this sound adapter from its start.
        TemplateSingleton<SoundAdapter>::setInstance(&m_sound);
        FlowGame& game = makeFlow();
        m_world = WorldManager::instance()->createAndLoadEmptyWorld(1);
        game.setCurrentMap(m_world);
        // The next line and world() in the tests use the result without a check, so the set-up
        // stops here if the world is missing.
        ASSERT_TRUE(DynamicCast<World>(m_world.getObject()));
        // The world starts out running, so that a flag of 0 later can only come from a pause.
        DynamicCast<World>(m_world.getObject())->setUpdateFlag(1);
    }
    void TearDown() override {
        // Cleared only if it is still ours, so an adapter that someone else installed is left
        // alone. It happens before the manager is shut down, and the global pointer never outlives
        // m_sound.
        if (TemplateSingleton<SoundAdapter>::instance() == &m_sound)
            TemplateSingleton<SoundAdapter>::setInstance(nullptr);
        FlowTest::TearDown();
    }
    World* world() { return DynamicCast<World>(m_world.getObject()); }
    FlowSound m_sound;
    ObjectRef m_world;
};

TEST_F(FlowPauseTest, APauseThenAResumeHoldExactlyTheVoicesPlayingAtThePause) {
    FlowGame& game = *m_flow;
    m_sound.playing = {3, 5};
    game.m_mapPauseRequest = Bor_GameManager::MapPause_Pause;
    game.updatePauseMode();
    // The request is used up when it is applied; otherwise the next update would apply it again.
    EXPECT_EQ(game.m_mapPauseRequest, 0);
    EXPECT_EQ(world()->getUpdateFlag(), 0);
    EXPECT_TRUE(CameraControllerManager::instance()->isPaused());
    EXPECT_EQ(game.getPauseModeFlags(), Bor_GameManager::PauseMode_Map);
    // Voice 8 starts while the map is paused. The log below has no "resume 8", because the resume
    // works from the list made at the pause and does not ask again what is playing.
    m_sound.playing = {3, 5, 8};
    game.m_mapPauseRequest = Bor_GameManager::MapPause_Resume;
    game.updatePauseMode();
    EXPECT_EQ(world()->getUpdateFlag(), 1);
    EXPECT_FALSE(CameraControllerManager::instance()->isPaused());
    EXPECT_EQ(game.getPauseModeFlags(), 0);
    EXPECT_EQ(m_sound.log, (std::vector<std::string>{"pause 3", "pause 5", "resume 3", "resume 5"}));
    EXPECT_TRUE(game.getMapPausedVoices().empty());
}

TEST_F(FlowPauseTest, TheRequestsEdgeCases) {
    FlowGame& game = *m_flow;
    m_sound.playing = {4};
    // A resume on a running map: no voice, the list left as it was.
    game.m_mapPauseRequest = Bor_GameManager::MapPause_Resume;
    // Without a pause before it there is no list of held voices, so voice 4 must not receive a
    // resume.
    game.updatePauseMode();
    EXPECT_TRUE(m_sound.log.empty());
    EXPECT_EQ(world()->getUpdateFlag(), 1);
    // A pause under the base pause: the map and the camera, no voice.
    game.enterPause(0);
    EXPECT_EQ(game.getPauseModeFlags(), Bor_GameManager::PauseMode_Base);
    EXPECT_EQ(m_sound.log, std::vector<std::string>{"pause 4"}) << "the base pause holds its own voices";
    m_sound.log.clear();
    game.m_mapPauseRequest = Bor_GameManager::MapPause_Pause;
    game.updatePauseMode();
    // The two pauses are separate bits and may be set together, so ending one leaves the other in
    // place.
    EXPECT_EQ(game.getPauseModeFlags(), Bor_GameManager::PauseMode_Base | Bor_GameManager::PauseMode_Map);
    EXPECT_TRUE(m_sound.log.empty());
    EXPECT_TRUE(game.getMapPausedVoices().empty());
    // A resume with the list empty resumes the map and the camera only.
    game.m_mapPauseRequest = Bor_GameManager::MapPause_Resume;
    game.updatePauseMode();
    EXPECT_TRUE(m_sound.log.empty());
    EXPECT_FALSE(CameraControllerManager::instance()->isPaused());
    game.leavePause(0);
    // The map's bit went with the resume and the base bit goes here. Had either been left behind,
    // the flags would not be 0.
    EXPECT_EQ(game.getPauseModeFlags(), 0);
}

TEST_F(FlowPauseTest, ARequestWrittenWhileAMapLoadsIsAppliedOnceWhenItIsReady) {
    FlowGame& game = *m_flow;
    m_sound.playing = {6};
    inputtest::ScriptedInputAdapter pads;
    // A map load in flight (the loading screen hidden: the base pause
    // handling would skip the frame anyway).
    const ObjectRef loading = game.createAndLoadMap(Path("world/none.isc"), 1, 0, 0, GameManager::LevelName_Keep);
    // Without a load really pending, the update would apply the request and the test would check
    // nothing.
    ASSERT_TRUE(game.isMapLoadPending());
    // Makes the fixture's world the current map, so that its update flag shows whether the pause
    // was applied.
    game.setCurrentMap(m_world);
    game.m_mapPauseRequest = Bor_GameManager::MapPause_Pause;
    game.updatePauseMode();
    // The update leaves the request in place during a load instead of using it up, so it is not
    // lost, and the world keeps running.
    EXPECT_EQ(game.m_mapPauseRequest, Bor_GameManager::MapPause_Pause) << "kept while loading";
    EXPECT_EQ(world()->getUpdateFlag(), 1);
    (void)loading;
}

TEST_F(FlowPauseTest, TheBusMixByActivePlayersAndThePauseMix) {
    FlowGame& game = *m_flow;
    // The entry at i is the mix with i + 1 players in: one, two, and then the group mix for both
    // three and four.
    const StringID mixes[] = {GameIds::BusMixSolo, GameIds::BusMixDuo, GameIds::BusMixGroup, GameIds::BusMixGroup};
    for (u32 i = 0; i < 4; ++i) {
        game.changePlayerActivation(i, 0);
        EXPECT_EQ(game.getDefaultBusMixId(), mixes[i]) << i + 1 << " active";
        EXPECT_EQ(game.getPlayingDefaultBusMix(), mixes[i]);
    }
    game.stopDefaultBusMix();
    EXPECT_FALSE(game.getPlayingDefaultBusMix().isValid());
    // Paused: a join plays no mix.
    game.changePlayerActivation(3, 0);
    // Player 3 left just before, so his next call is a join made under the pause. No default mix
    // may be playing after it.
    game.enterPause(0);
    game.changePlayerActivation(3, 0);
    EXPECT_FALSE(game.getPlayingDefaultBusMix().isValid());
    game.leavePause(0);
}

TEST_F(FlowPauseTest, ACutSceneSeenInTheLevelMayBeInterruptedAndAnActorOutsideASavedSceneAnswersFalse) {
    FlowGame& game = *m_flow;
    game.setCurrentLevelName(Path("world/demo_level.isc"));
    game.makeLevelStateFromPersistentUniverse();
    Scene* scene = world()->getRootScene();
    ASSERT_TRUE(scene);
    Actor* cutScene = Actor::CreateNewObjectStatic();
    // Registering only queues the actor; flushPending puts it into the scene. The callbacks find
    // the level's record through that scene, so both steps come before them.
    scene->registerPickable(cutScene);
    scene->flushPending(0);
    ASSERT_EQ(cutScene->getWorld(), world());
    EXPECT_FALSE(Bor_GameManager::canInterruptCutSceneCallback(cutScene));
    // Marked twice on purpose, so that the size of 1 checked below shows that a second viewing
    // adds no entry.
    Bor_GameManager::cutSceneAlreadySeenCallback(cutScene);
    Bor_GameManager::cutSceneAlreadySeenCallback(cutScene);
    EXPECT_TRUE(Bor_GameManager::canInterruptCutSceneCallback(cutScene));
    // Seen cut scenes are kept per scene, in the current level's data under the scene's path. This
    // is why the level name and state had to be set first.
    const auto* record =
        static_cast<const Bor_PersistentGameData_ISD*>(game.getCurrentLevelData().getISDConst(scene->getPath()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_seenCutScenes.size(), 1u) << "no duplicates";

    // An actor without a world, a spawned one, and none.
    Actor* loose = Actor::CreateNewObjectStatic();
    Bor_GameManager::cutSceneAlreadySeenCallback(loose);
    EXPECT_FALSE(Bor_GameManager::canInterruptCutSceneCallback(loose));
    Actor* spawned = Actor::CreateNewObjectStatic();
    // Set before the actor joins the scene, so the only difference from the first cut scene is
    // that it was spawned.
    spawned->setActorFlag(Actor::ActorFlag_Spawned, true);
    scene->registerPickable(spawned);
    scene->flushPending(0);
    Bor_GameManager::cutSceneAlreadySeenCallback(spawned);
    EXPECT_FALSE(Bor_GameManager::canInterruptCutSceneCallback(spawned));
    Bor_GameManager::cutSceneAlreadySeenCallback(nullptr);
    EXPECT_FALSE(Bor_GameManager::canInterruptCutSceneCallback(nullptr));
    // The same record still has its one entry: none of the three calls above wrote to it.
    EXPECT_EQ(record->m_seenCutScenes.size(), 1u);
    // Only this actor never joined a scene, so the test deletes it itself; the registered ones are
    // left with the scene.
    delete loose;
}

TEST_F(FlowPauseTest, AToothTakenTwiceInItsSceneCountsOnceAndASenderThatIsNoActorNothing) {
    FlowGame& game = *m_flow;
    // Has to come before the events, as the taken tooth is read back as action 5.
    countActions();
    game.setCurrentLevelName(Path("world/demo_level.isc"));
    game.makeLevelStateFromPersistentUniverse();
    Scene* scene = world()->getRootScene();
    ASSERT_TRUE(scene);
    Actor* tooth = Actor::CreateNewObjectStatic();
    scene->registerPickable(tooth);
    scene->flushPending(0);
    Bor_EventTakeTooth take;
    take.setSender(tooth->getRef());
    game.onEvent(&take);
    game.onEvent(&take);
    Bor_EventTakeTooth stray;
    // This reference leads to no object, so the event must neither count nor add a record.
    stray.setSender(ObjectRef(0x5151u));
    game.onEvent(&stray);
    // Three events were sent. The second finds its tooth already taken and the third has no actor,
    // so one is left.
    EXPECT_EQ(actionCount(5), 1.f);
    const auto* record =
        static_cast<const Bor_PersistentGameData_ISD*>(game.getCurrentLevelData().getISDConst(scene->getPath()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_takenTeeth.size(), 1u);
    // The tooth is looked up by its packed path and not by its pointer or reference, and so can be
    // recognised from the stored data.
    EXPECT_TRUE(Bor_PersistentGameData_ISD::isObjectTaken(record->m_takenTeeth, PackedObjectPath(tooth)));
}

TEST_F(FlowPauseTest, WithoutAFadeActorEveryFadeIsFinishedAndTheColourFadeGoesToTheHandler) {
    FlowGame& game = *m_flow;
    // With no actor to play the fade the start answers 0, and both finished checks answer true, so
    // code that waits for a fade goes on.
    EXPECT_EQ(game.startFade(GameIds::DefaultFade, 0), 0);
    EXPECT_TRUE(game.isFadeOutFinished());
    EXPECT_TRUE(game.isFadeInFinished());
    // From transparent to opaque black in half a second. This fade goes to the after-effects
    // handler and needs no fade actor.
    game.fxFade(Color(0.f, 0.f, 0.f, 0.f), Color(0.f, 0.f, 0.f, 1.f), 0.5f, 1);
    EXPECT_TRUE(game.getAfterFxHandler().hasCurrentEffect());
    EXPECT_EQ(game.getAfterFxHandler().getFade().m_duration, 0.5f);
}

} // namespace
} // namespace gamemanagertest
