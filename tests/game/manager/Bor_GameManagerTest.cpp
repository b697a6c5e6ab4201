// The game's manager: what its constructor sets up, init and postLoadInit,
// the order of its frame, the time-attack clock, the level name and the
// medal's path test, the prologue preload, and its teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/FileManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/input/IInputDevice.h"
#include "engine/input/ZInputManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_WorldFile.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "game/manager/Bor_TRCHelper.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AssertCounter.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// --- construction, on a disc folder with or without the marker -----------------

TEST(Bor_GameManagerConstructionTest, TheMarkerPadsNameUniverseAndTheFiveListenersInOrder) {
    // The same checks run on two disc folders that differ in one empty file, so the changed marker
    // can come from nothing else.
    for (const bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "with wmunlock" : "without wmunlock");
        // Files is left out of the flags on purpose; these three alone bring no file manager, as
        // the next test asserts.
        testsupport::StartupManagers managers(testsupport::StartupManagers::Events |
                                              testsupport::StartupManagers::Worlds |
                                              testsupport::StartupManagers::Messages);
        scenetest::CookedDisc disc;
        ASSERT_TRUE(disc.setUp("/tmp/zok_wmunlock_XXXXXX"));
        if (marker) {
            // The temporary stream creates the empty file and closes it within this statement. The
            // file's presence counts, not its content, and it must be there before the manager is
            // constructed.
            std::ofstream(disc.root + "/wmunlock") << "";
            DVDHostReset();
        }
        {
            // The block ends the manager before get() is checked below and before the disc folder
            // is taken away.
            Bor_GameManager game;
            EXPECT_EQ(game.getWMUnlockMarker(), marker ? 1 : 0);
            for (u32 pad = 0; pad < 4; ++pad)
                EXPECT_EQ(game.getLastPadExtension(pad), -1);
            EXPECT_STREQ(String8(game.getName().cStr()).cStr(), "Bor_GameManager");
            EXPECT_NE(game.getPersistentGameData(), nullptr);
            EXPECT_EQ(game.getTemplate(), nullptr) << "no configuration before loadConfig";
            EXPECT_EQ(GameManager::instance(), &game);
            EXPECT_EQ(Bor_GameManager::get(), &game);

            u32 count = 0;
            const u32* classes = RecordingGameManager::globalEventClasses(count);
            const u32 expected[] = {Bor_EventGoToWorldMap::GetClassCRCStatic(), Bor_EventTakeTooth::GetClassCRCStatic(),
                                    Bor_EventWorldMapUnlock::GetClassCRCStatic(),
                                    Bor_EventEndSequence::GetClassCRCStatic(), Bor_EventFxScreen::GetClassCRCStatic()};
            // Fatal, because the loop reads expected, which holds five entries; a longer list
            // would read past its end.
            ASSERT_EQ(count, 5u);
            for (u32 i = 0; i < count; ++i) {
                // Compares the order of the classes too, not just which ones are listed.
                EXPECT_EQ(classes[i], expected[i]) << i;
                EXPECT_TRUE(EventManager::instance()->isRegistered(classes[i], &game)) << i;
            }
        }
        EXPECT_EQ(Bor_GameManager::get(), nullptr);
        disc.tearDown();
    }
}

TEST(Bor_GameManagerConstructionTest, WithoutAFileManagerTheMarkerStaysClear) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Messages);
    ASSERT_EQ(FileManager::instance(), nullptr);
    // Counts from before the construction, because it is the constructor that asserts once when it
    // finds no file manager. It then goes on and leaves the marker at 0.
    testsupport::AssertCounter asserts; // start-up always makes the file manager
    Bor_GameManager game;
    EXPECT_EQ(asserts.count(), 1);
    EXPECT_EQ(game.getWMUnlockMarker(), 0);
}

TEST(Bor_GameManagerConstructionTest, AManagerDeletedWithoutItsTeardownLeavesNoGlobalListener) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    u32 count = 0;
    const u32* classes = RecordingGameManager::globalEventClasses(count);
    // Deleted straight away without destroyInternal(), so the destructor alone has to unregister
    // the five listeners its constructor registered. The class list is fetched beforehand because
    // it is needed after the manager has gone.
    Bor_GameManager* game = new Bor_GameManager();
    delete game;
    for (u32 i = 0; i < count; ++i)
        EXPECT_EQ(EventManager::instance()->getListenerCount(classes[i]), 0u) << i;
}

// --- start-up -----------------------------------------------------------------

class Bor_GameManagerTest : public GameManagerFixture {};

// Follows init() through a readable configuration: the template is kept, the player records are
// reset from it, the input devices are added and the helper is installed.
TEST_F(Bor_GameManagerTest, InitReadsTheGameConfigurationAddsTheDevicesOnceAndInstallsTheHelper) {
    Bor_GameManagerConfig_Template config;
    // 4 and 9 differ from each other, so start and maximum hit points cannot be exchanged
    // unnoticed.
    config.m_startHitPoints = 4;
    config.m_defaultMaxHitPoints = 9;
    // Written before make() and init(), since init() reads the file.
    putBorConfig(config);
    RecordingGameManager& game = make();
    game.init();
    ASSERT_TRUE(game.isInitialized()) << game.getLastError().cStr();
    ASSERT_NE(game.getTemplate(), nullptr);
    EXPECT_EQ(game.getConfig(), game.getTemplate());
    EXPECT_EQ(game.getBorPlayer(0)->m_hitPoints, 4) << "the records are reset from the configuration";
    EXPECT_EQ(game.getBorPlayer(3)->m_maxHitPoints, 9);

    // Four of each kind, Classic Controllers first, then Wii Remotes, then
    // Nunchuks, and no device twice.
    ASSERT_NE(game.getInputManager(), nullptr);
    const auto& devices = game.getInputManager()->getDevices();
    // Fatal, since the loop below indexes twelve entries: three kinds for four pads.
    ASSERT_EQ(devices.size(), 12u);
    const u32 kinds[] = {ZClassic_wii::TypeMask, ZWiimote_wii::TypeMask, ZNunchuck_wii::TypeMask};
    // The division gives the kind and the remainder the pad. Index 6, for example, is kinds[1] on
    // pad 2, the third Wii Remote.
    for (u32 i = 0; i < 12; ++i) {
        EXPECT_EQ(devices[i]->getTypeMask(), kinds[i / 4]) << i;
        EXPECT_EQ(devices[i]->getPad(), i % 4) << i;
    }
    EXPECT_NE(std::find(flowLog().begin(), flowLog().end(), "world-map lists"), flowLog().end());
    ASSERT_NE(game.getTRCHelper(), nullptr);
    // The cast turns the game's helper into the base type the adapter stores, so both sides
    // compare the same pointer.
    EXPECT_EQ(m_trc.getHelper(), static_cast<TRCHelper*>(game.getTRCHelper()));
}

// No configuration is put on the disc. The failure shows in three ways: the manager stays
// uninitialised, its error text names the file, and init() stops before it installs the helper.
TEST_F(Bor_GameManagerTest, WithoutItsConfigurationInitStopsWithTheBasesMessage) {
    RecordingGameManager& game = make();
    game.init();
    EXPECT_FALSE(game.isInitialized());
    EXPECT_EQ(game.getTemplate(), nullptr);
    EXPECT_FALSE(game.isConfigurationLoaded());
    // Searches for the path within the text, so the wording around it may change.
    EXPECT_NE(std::string(game.getLastError().cStr()).find("config/gameconfig.gmc"), std::string::npos);
    EXPECT_EQ(game.getTRCHelper(), nullptr);
    EXPECT_EQ(m_trc.getHelper(), nullptr);
}

TEST_F(Bor_GameManagerTest, PostLoadInitSetsUpPowerUpsWorldsControllersAndTheRewardClassesOnlyWithRewards) {
    // One round without the reward manager and one with it. The checks common to both show that
    // the rest of the start-up does not depend on rewards; the last ones must follow the flag.
    for (const bool rewards : {false, true}) {
        SCOPED_TRACE(rewards ? "rewards on" : "rewards off");
        // The former round's manager has to be gone before the reward manager is added or removed
        // and the next one is made.
        m_manager.reset();
        if (rewards)
            withRewards();
        else
            withoutRewards();
        // Counts asserts in the round without rewards only. It is set just before the start-up and
        // reset after it, so the count of 1 covers the start-up alone.
        std::optional<testsupport::AssertCounter> asserts; // the record always makes the reward manager
        if (!rewards)
            asserts.emplace();
        RecordingGameManager& game = makeInitialised();
        if (asserts) {
            EXPECT_EQ(asserts->count(), 1);
        }
        asserts.reset();
        EXPECT_EQ(game.isPostLoadInitDone(), 1);
        EXPECT_TRUE(game.isConfigurationLoaded());
        EXPECT_EQ(game.getCurrentScreenName(), String8("GameScreen_Initial"));
        EXPECT_TRUE(game.getPowerUpManager().isGlobal(Bor_PowerUpManager::Swim));
        EXPECT_TRUE(game.getPowerUpManager().isPerPlayer(Bor_PowerUpManager::Heart));

        GameInterface* hooks = GameInterface::instance();
        EXPECT_EQ(hooks->getCutSceneSeenCallback(), &Bor_GameManager::cutSceneAlreadySeenCallback);
        EXPECT_EQ(hooks->getCanInterruptCutSceneCallback(), &Bor_GameManager::canInterruptCutSceneCallback);
        ASSERT_NE(game.getWorldFileExtension(), nullptr);
        EXPECT_EQ(WorldManager::instance()->getDefaultWorldFile(), &game.getWorldFile());
        // Resolves the reference and checks its class, so an invalid reference fails as well as
        // one to another kind of object.
        EXPECT_NE(DynamicCast<World>(game.getMedalWorld().getObject()), nullptr);

        // The index in the list is also the mode id, so the order in which the controllers are
        // added matters.
        auto& controllers = game.getGameModeControllers();
        ASSERT_EQ(controllers.size(), 3u);
        for (u32 i = 0; i < 3; ++i)
            EXPECT_EQ(controllers[i]->getModeId(), i);
        EXPECT_TRUE(
            game.getGameModeParameterFactory()->IsRegistered(Bor_ShooterGameModeParameters::GetClassCRCStatic()));

        const u32 triggerClasses[] = {
            Bor_RewardTrigger_Sum::GetClassCRCStatic(), Bor_RewardTrigger_SumWithTimer::GetClassCRCStatic(),
            Bor_RewardTrigger_FinishLevel::GetClassCRCStatic(), Bor_RewardTrigger_Timer::GetClassCRCStatic(),
            Bor_RewardTrigger_Event::GetClassCRCStatic()};
        for (u32 crc : triggerClasses)
            EXPECT_EQ(game.getRewardManager().getTriggerFactory().IsRegistered(crc), rewards);
        // The container template is registered with the template database and the triggers with
        // the reward manager's own factory, but both under the same condition.
        EXPECT_EQ(m_db->getClassTemplateFactory().IsRegistered(Bor_RewardContainer_Template::GetClassCRCStatic()),
                  rewards);
        EXPECT_EQ(game.getRewardManager().isInitialized(), rewards ? 1 : 0);
        // Ends this round's manager through its regular teardown, before the next round resets it.
        game.destroyInternal();
    }
}

// --- the frame ------------------------------------------------------------------

TEST_F(Bor_GameManagerTest, UpdateRunsTheBaseThenTheSequencesThenTheLaterStepsAndAZeroFrameSkipsOnlyTheSequences) {
    // The recording manager and the recording sequence write to one log, which is compared as a
    // whole: a step added, dropped or moved fails the test.
    RecordingGameManager& game = makeInitialised();
    RecordingSequence seq("seq");
    game.setSequence(&seq);
    game.update(1.f / 60.f);
    // The base's input step runs the game's input pass first (it forces
    // nothing the second time in a frame).
    const std::vector<std::string> frame = {"initial update",       "base",         "input config", "seq update",
                                            "disconnected players", "input config", "bubblizer"};
    EXPECT_EQ(flowLog(), frame);
    flowLog().clear();
    // A frame of length 0 still runs the steps of the base and of the game; the sequence update is
    // the one entry that drops out.
    game.update(0.f);
    const std::vector<std::string> zero = {"initial update",       "base",         "input config",
                                           "disconnected players", "input config", "bubblizer"};
    EXPECT_EQ(flowLog(), zero);
    // Still the single update of the first frame.
    EXPECT_EQ(seq.m_updates, 1);
    game.destroyInternal();
}

// The clock may move in one state only: the attack is active and not finished, with no pause, no
// cinematic and no sequence. Each obstacle is set alone, tried for one frame and taken away again.
TEST_F(Bor_GameManagerTest, TheTimeAttackClockStandsStillWhilePausedInACinematicOrASequenceAndStopsAt600) {
    RecordingGameManager& game = makeInitialised();
    // The same value serves as the step and as the expected time, so the checks hold whatever the
    // frame rate is.
    const f32 frame = Singletons::m_this.getFrameTime();
    game.m_timeAttackActive = 1;
    game.update(frame);
    // One free frame first, to prove that the clock does run; otherwise the unchanged times below
    // would prove nothing.
    EXPECT_FLOAT_EQ(game.m_timeAttackTime, frame);

    // A named obstacle with the code to set it and the code to remove it. The members are plain
    // function pointers, so the lambdas capture nothing and get the manager, the cinematics and
    // the sequence as arguments.
    struct Hold {
        const char* name;
        void (*on)(RecordingGameManager&, CinematicManager&, RecordingSequence&);
        void (*off)(RecordingGameManager&, CinematicManager&, RecordingSequence&);
    };
    const Hold holds[] = {
        {"paused", [](RecordingGameManager& g, CinematicManager&, RecordingSequence&) { g.enterPause(0); },
         [](RecordingGameManager& g, CinematicManager&, RecordingSequence&) { g.leavePause(0); }},
        {"a cinematic plays", [](RecordingGameManager&, CinematicManager& c, RecordingSequence&) { c.setPlaying(1); },
         [](RecordingGameManager&, CinematicManager& c, RecordingSequence&) { c.setPlaying(0); }},
        {"a sequence is listed",
         [](RecordingGameManager& g, CinematicManager&, RecordingSequence& s) { g.setSequence(&s); },
         [](RecordingGameManager& g, CinematicManager&, RecordingSequence&) { g.stopAllSequences(); }},
        {"the attack is finished",
         [](RecordingGameManager& g, CinematicManager&, RecordingSequence&) { g.m_timeAttackFinished = 1; },
         [](RecordingGameManager& g, CinematicManager&, RecordingSequence&) { g.m_timeAttackFinished = 0; }},
    };
    // Made outside the loop, so that it outlives its time in the manager's list.
    RecordingSequence seq("seq");
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        hold.on(game, *m_cinematics, seq);
        game.update(frame);
        // The expected value stays at one frame through all rows, because no row may add to the
        // clock.
        EXPECT_FLOAT_EQ(game.m_timeAttackTime, frame);
        // Without this the next row would still be held by the former obstacle and would pass for
        // the wrong reason.
        hold.off(game, *m_cinematics, seq);
    }
    // Just below the limit, so that one more frame passes it: at 1/60 of a second the sum would be
    // about 600.007, and it is cut to exactly 600.
    game.m_timeAttackTime = 599.99f;
    game.update(frame);
    EXPECT_EQ(game.m_timeAttackTime, 600.f);
    // A further frame at the limit must not move it.
    game.update(frame);
    EXPECT_EQ(game.m_timeAttackTime, 600.f);
    // With the attack switched off the clock is left as it is, neither advanced nor set back to 0.
    game.m_timeAttackActive = 0;
    game.m_timeAttackTime = 3.f;
    game.update(frame);
    EXPECT_EQ(game.m_timeAttackTime, 3.f) << "no attack runs";
    game.destroyInternal();
}

// --- level name, medal, prologue ------------------------------------------------------

TEST_F(Bor_GameManagerTest, TheFixedMapsTheLevelTagAndTheMedalThatComesOnlyForTheExactLevelPath) {
    Bor_GameManagerConfig_Template config;
    // One object is refilled and pushed three times; the list keeps three entries of their own.
    MapConfig map;
    map.m_tag = StringID("demo_level");
    map.m_path = Path("world/demo/demo_level.isc");
    config.m_maps.push_back(map);
    // The world map and the end-of-level map are found by these fixed tags, not by their place in
    // the list, so they may stand after an ordinary level.
    map.m_tag = GameIds::WorldMapTag;
    map.m_path = Path("world/worldmap.isc");
    config.m_maps.push_back(map);
    map.m_tag = GameIds::EndOfLevelMapTag;
    map.m_path = Path("world/endoflevel.isc");
    config.m_maps.push_back(map);
    putBorConfig(config);
    RecordingGameManager& game = make();
    // Asked before init(): without a configuration the answer is an empty path, not a crash.
    EXPECT_EQ(game.getWorldMap(), Path()) << "no configuration yet";
    game.init();
    ASSERT_NE(game.getTemplate(), nullptr);
    EXPECT_EQ(game.getWorldMap(), Path("world/worldmap.isc"));
    EXPECT_EQ(game.getEndLevelMap(), Path("world/endoflevel.isc"));

    // The level is given by its path, and the tag is looked up in the configured maps.
    game.setCurrentLevelName(Path("world/demo/demo_level.isc"));
    EXPECT_EQ(game.getCurrentLevelTag(), StringID("demo_level"));

    // One loaded scene and whether the medal should come for it.
    struct Row {
        const char* name;
        const char* scenePath;
        bool medal;
    };
    // The last two rows aim at shortcuts in the comparison. A test of the length alone would
    // accept demo_lever, and a test of the beginning alone would accept the path ending in isc2.
    const Row rows[] = {
        {"the level's own path", "world/demo/demo_level.isc", true},
        {"another scene", "world/demo/other.isc", false},
        {"a path of the same length", "world/demo/demo_lever.isc", false},
        {"a path that starts with the level's", "world/demo/demo_level.isc2", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The recording manager collects the medals asked for, so the list is emptied for each
        // row.
        game.medals.clear();
        Scene scene;
        scene.setPath(Path(row.scenePath));
        game.onSceneAsyncLoadFinished(&scene);
        // Fatal, because the tag is read from entry 0 below.
        ASSERT_EQ(game.medals.size(), row.medal ? 1u : 0u);
        if (row.medal) {
            EXPECT_EQ(game.medals[0], StringID("demo_level"));
        }
    }
    game.destroyInternal();
}

// The prologue is held as a reference and a ready flag. Both must be cleared when that world is
// loaded as the map or deleted, and both must survive when it happens to another world.
TEST_F(Bor_GameManagerTest, ThePrologueFlagsFollowItsLoadingAndClearWhenItLoadsOrGoes) {
    RecordingGameManager& game = makeInitialised();
    WorldManager* worlds = WorldManager::instance();
    // Two real worlds are needed: the one that is the prologue and one that only passes by.
    const ObjectRef prologue = worlds->createAndLoadEmptyWorld(1);
    const ObjectRef other = worlds->createAndLoadEmptyWorld(1);
    World* prologueWorld = DynamicCast<World>(prologue.getObject());
    World* otherWorld = DynamicCast<World>(other.getObject());

    // Set by hand, without a preload running in the base. The update asks the base and takes the
    // flag back, even in a frame of length 0.
    game.m_prologuePreload = prologue;
    game.m_prologuePreloadReady = 1;
    game.update(0.f);
    EXPECT_EQ(game.m_prologuePreloadReady, 0) << "the base has no such preloaded map";

    // The two callbacks have the same signature, so a pointer to member lets one set of checks
    // serve both.
    struct Row {
        const char* name;
        void (RecordingGameManager::*call)(World*);
    };
    const Row rows[] = {{"a map loaded", &RecordingGameManager::onMapLoaded},
                        {"a world deleted", &RecordingGameManager::onDeleteWorld}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set again for each row, because the former row ended with both cleared.
        game.m_prologuePreload = prologue;
        game.m_prologuePreloadReady = 1;
        (game.*row.call)(otherWorld);
        // The other world goes first: with the order reversed the reference would already be
        // empty, and this check could not tell anything.
        EXPECT_EQ(game.m_prologuePreload, prologue) << "another world leaves it";
        EXPECT_EQ(game.m_prologuePreloadReady, 1);
        (game.*row.call)(prologueWorld);
        EXPECT_FALSE(game.m_prologuePreload.isValid());
        EXPECT_EQ(game.m_prologuePreloadReady, 0);
    }
    // The first row went through onMapLoaded, which also tells the time attack.
    EXPECT_NE(std::find(flowLog().begin(), flowLog().end(), "time attack on map loaded"), flowLog().end());
    // The test made these worlds itself, so it deletes them before the manager's teardown.
    worlds->deleteWorld(otherWorld);
    worlds->deleteWorld(prologueWorld);
    game.destroyInternal();
}

// --- teardown ------------------------------------------------------------------------

// A checkpoint reached: the base tells the listeners of a new one; the game
// makes it current, asks for the save of the next frame and switches every
// other registered checkpoint on and this one off. Reached again it changes
// nothing unless forced (then saved again, without a second event); during
// a time attack only the map's first checkpoint counts.
TEST_F(Bor_GameManagerTest, AReachedCheckpointBecomesCurrentIsSavedAtAndSwitchesTheOthers) {
    RecordingGameManager& game = makeInitialised();
    // The event classes the checkpoints listen to, known to the actors.
    ASSERT_EQ(ActorsManager::instance(), nullptr);
    // The fixture brings no actors manager, as the assertion before shows, so this test makes one
    // and destroys it at its end.
    ActorsManager* actorsManager = ActorsManager::create();
    ASSERT_NE(actorsManager, nullptr);
    GameplayFactoryFiller::fillEventComponents(actorsManager->getEventsFactory());
    WorldManager* worlds = WorldManager::instance();
    ASSERT_NE(worlds, nullptr);
    // A reference is kept for setCurrentMap, and the world behind it is resolved once for the
    // scene and the final deletion.
    const ObjectRef mapRef = worlds->createAndLoadEmptyWorld(1);
    World* map = DynamicCast<World>(mapRef.getObject());
    ASSERT_TRUE(map && map->getRootScene());
    // The map is made current before the checkpoints are loaded into it.
    game.setCurrentMap(mapRef);
    CheckpointComponent_Template tpl;
    std::vector<Actor*> actors;
    std::vector<CheckpointComponent*> checkpoints;
    for (u32 i = 0; i < 3; ++i) {
        // Each actor joins the root scene, and the pending list is flushed, before its component
        // is loaded, so the checkpoint is loaded on an actor that is already in a scene.
        Actor* actor = new Actor();
        map->getRootScene()->registerPickable(actor);
        map->getRootScene()->flushPending(0);
        CheckpointComponent* c = zoktest::addLoadedComponent<CheckpointComponent>(*actor, tpl);
        // Numbered 0 to 2; during a time attack this index decides whether a checkpoint counts.
        c->setIndex(i);
        actors.push_back(actor);
        checkpoints.push_back(c);
    }
    // Loading the components is enough to register them with the manager; the test itself adds
    // none.
    ASSERT_EQ(game.getCheckpoints().size(), 3u);
    // Keeps the sender of each event, so the number of events and the checkpoint they name can
    // both be checked.
    struct Heard : public IEventListener {
        void onEvent(Event* e) override { senders.push_back(e->getSender()); }
        std::vector<ObjectRef> senders;
    } heard;
    // The listener is a local object, so it is unregistered again before the test ends.
    EventManager::instance()->registerEvent(EventCheckpointReached::GetClassCRCStatic(), &heard);
    // One character per checkpoint in index order, 1 for switched on. After checkpoint 1 is
    // reached the text is 101: the reached one is off, the two others are on.
    auto activeFlags = [&] {
        std::string flags;
        for (const CheckpointComponent* c : checkpoints)
            flags += c->isActiveCheckpoint() ? '1' : '0';
        return flags;
    };

    game.onReachedCheckpoint(actors[1]->getRef(), 0);
    EXPECT_EQ(heard.senders, std::vector<ObjectRef>{actors[1]->getRef()});
    EXPECT_EQ(game.getCurrentCheckpointRef(), actors[1]->getRef());
    // The save is only requested here, as the operation of the next frame.
    EXPECT_EQ(game.getNextOperation(), i32(GameManager::NextOp_CheckpointSave));
    EXPECT_EQ(activeFlags(), "101");

    // Two repeats of the checkpoint that is already current, which differ in the force argument.
    struct Case {
        const char* name;
        int force;
        i32 wantOperation;
    } again[] = {{"reached again", 0, GameManager::NextOp_None}, {"forced", 1, GameManager::NextOp_CheckpointSave}};
    for (const Case& c : again) {
        // Clears the request left by the call before, so a save found below comes from this call.
        game.setNextOperation(GameManager::NextOp_None);
        // Checkpoint 0 is switched off by hand to make the switching visible. The flags then read
        // 001: an unforced repeat leaves them so, a forced one switches checkpoint 0 on again and
        // gives 101.
        checkpoints[0]->setActiveCheckpoint(0);
        game.onReachedCheckpoint(actors[1]->getRef(), c.force);
        // Still the one event of the first time, even when forced.
        EXPECT_EQ(heard.senders.size(), 1u) << c.name;
        EXPECT_EQ(game.getNextOperation(), c.wantOperation) << c.name;
        EXPECT_EQ(activeFlags(), c.force ? "101" : "001") << c.name;
    }

    game.onReachedCheckpoint(actors[2]->getRef(), 0);
    EXPECT_EQ(game.getCurrentCheckpointRef(), actors[2]->getRef());
    // From 101, reaching checkpoint 2 switches 1 on again and 2 off.
    EXPECT_EQ(activeFlags(), "110");
    EXPECT_EQ(heard.senders.size(), 2u);

    // A time attack: only the first checkpoint (index 0) counts.
    game.setNextOperation(GameManager::NextOp_None);
    // With the attack running, checkpoint 1 is refused completely: no new current checkpoint, no
    // event, no save.
    game.m_timeAttackActive = 1;
    game.onReachedCheckpoint(actors[1]->getRef(), 0);
    EXPECT_EQ(game.getCurrentCheckpointRef(), actors[2]->getRef());
    EXPECT_EQ(heard.senders.size(), 2u);
    EXPECT_EQ(game.getNextOperation(), i32(GameManager::NextOp_None));
    // Index 0 is still accepted, so the attack's start can be the current checkpoint.
    game.onReachedCheckpoint(actors[0]->getRef(), 0);
    EXPECT_EQ(game.getCurrentCheckpointRef(), actors[0]->getRef());
    game.m_timeAttackActive = 0;

    // Undone in this order: the listener first, then the world with its scene, and the actors
    // manager last, while nothing needs it any more.
    EventManager::instance()->unregisterEvent(EventCheckpointReached::GetClassCRCStatic(), &heard);
    worlds->deleteWorld(map);
    ActorsManager::destroy();
}

TEST_F(Bor_GameManagerTest, DestroyInternalClearsTheGameStateFirstThenLetsEverythingGo) {
    RecordingGameManager& game = makeInitialised();
    // The starting point for the zeros below: one registration for each of the five classes.
    EXPECT_EQ(globalListenerCount(&game), 5u);
    // Kept as a reference, not a pointer, because the world is deleted in the next step; the
    // reference can still be asked afterwards and then leads to nothing.
    const ObjectRef medal = game.getMedalWorld();
    game.unloadGameResources();
    EXPECT_EQ(DynamicCast<World>(medal.getObject()), nullptr) << "the medal world goes with the resources";
    game.destroyInternal();
    // Fatal, because front() may not be called on an empty log.
    ASSERT_FALSE(flowLog().empty());
    // The first entry of the log shows that the game state is cleared before any other recorded
    // step of the teardown.
    EXPECT_EQ(flowLog().front(), "clear game state, universe kept");
    EXPECT_EQ(game.getPersistentGameData(), nullptr);
    EXPECT_EQ(globalListenerCount(&game), 0u);
    EXPECT_EQ(game.getTRCHelper(), nullptr);
    EXPECT_EQ(m_trc.getHelper(), nullptr);
    EXPECT_EQ(game.getTemplate(), nullptr);
    // The second call finds its pointers already cleared and must cope with that.
    game.destroyInternal();
    EXPECT_EQ(globalListenerCount(&game), 0u) << "a second teardown is harmless";
}

// --- game events and rewards without a level: the requests that spawn
// nothing, the Glets' circle, the count bound, the triggered switches and
// the bubble achievement (the Glets a level spawns are seen in the
// program's road test) ---

class Bor_GameManagerRewardsTest : public GameManagerFixture {
protected:
    // Reward actions counted in the total session of player 0.
    f32 actionCount(u32 action) {
        // Sizes the reward manager's tables before it adds the sessions up: 40 tags leave room for
        // the action number 28 asked for below.
        RewardManager::instance()->setTagCount(40);
        RewardManager::instance()->setTimerCount(4);
        RewardManager::instance()->computeRewardManager();
        const auto& tags = RewardManager::instance()->getTotalSession().players[0].tags;
        // A tag outside the table gives -1, so it cannot be taken for an action counted 0 times.
        return action < tags.size() ? tags[action].value : -1.f;
    }
};

TEST_F(Bor_GameManagerRewardsTest, GletsOnTheirCircleClockwiseFromUp) {
    const Vec3d center(10.f, 5.f, 2.f);
    struct Row {
        u32 index, count;
        f32 x, y;
    } rows[] = {
        {0, 4, 10.f, 7.f}, {1, 4, 12.f, 5.f}, {2, 4, 10.f, 3.f},
        {3, 4, 8.f, 5.f},  {0, 3, 10.f, 7.f}, {1, 3, 10.f + 2.f * std::sin(2.094395f), 5.f + 2.f * std::cos(2.094395f)},
    };
    for (const Row& row : rows) {
        const Vec3d at = Bor_GameManager::gletCirclePoint(center, 2.f, row.index, row.count);
        EXPECT_NEAR(at.x, row.x, 1e-4f) << row.index << " of " << row.count;
        EXPECT_NEAR(at.y, row.y, 1e-4f) << row.index << " of " << row.count;
        // Compared exactly, since z is copied and not computed.
        EXPECT_EQ(at.z, 2.f) << "z unchanged";
    }
}

// 64 itself still passes and anything above is cut to it. A count taken straight from an event
// could otherwise ask for two thousand million actors in one call.
TEST_F(Bor_GameManagerRewardsTest, CountsFromEventsAreBounded) {
    EXPECT_EQ(Bor_GameManager::boundedRewardCount(0), 0u);
    EXPECT_EQ(Bor_GameManager::boundedRewardCount(5), 5u);
    EXPECT_EQ(Bor_GameManager::boundedRewardCount(64), 64u);
    EXPECT_EQ(Bor_GameManager::boundedRewardCount(0x7FFFFFFFu), 64u);
}

TEST_F(Bor_GameManagerRewardsTest, RequestsThatSpawnNothing) {
    RecordingGameManager& game = makeInitialised();
    // A credited spawn for an actor that is no player's, a count of 0, and
    // a huge count without a Glet spawner: no reward and no crash.
    Bor_EventSpawnRewardGlet notAPlayer;
    // The earner is an id that belongs to no registered player, so the credited request has nobody
    // to go to.
    notAPlayer.m_numRewards = 5;
    notAPlayer.m_forPlayersOnly = 1;
    notAPlayer.m_earner = ObjectRef(0x1234u);
    Bor_EventSpawnRewardGlet none;
    none.m_numRewards = 0;
    none.m_forPlayersOnly = 0;
    Bor_EventSpawnRewardGlet huge;
    huge.m_numRewards = 0x7FFFFFFFu;
    huge.m_forPlayersOnly = 0;
    // m_forPlayersOnly keeps its default here; with no level to spawn in, no heart comes of it
    // either way.
    Bor_EventSpawnRewardHeart hearts;
    hearts.m_numRewards = 0x7FFFFFFFu;
    // The casts give the list one element type, as the events are of different classes. They are
    // sent through onEvent, so the manager's dispatch by class is tested too.
    for (Event* event : {static_cast<Event*>(&notAPlayer), static_cast<Event*>(&none), static_cast<Event*>(&huge),
                         static_cast<Event*>(&hearts)})
        game.onEvent(event);
    // Requests are counted on arrival, apart from the rewards spawned, which shows that the four
    // events were handled and not just ignored.
    EXPECT_EQ(game.getRewardRequestCount(), 4u);
    EXPECT_EQ(game.getSpawnedRewardCount(), 0u);
    EXPECT_EQ(notAPlayer.m_spawnedRewards.size(), 0u);
    EXPECT_EQ(huge.m_spawnedRewards.size(), 0u);
}

TEST_F(Bor_GameManagerRewardsTest, TheNinthTriggeredSwitchIsNotRemembered) {
    RecordingGameManager& game = makeInitialised();
    // Nine switches with the ids 101 to 109 are offered to a list that holds eight.
    for (u32 i = 1; i <= 9; ++i)
        game.setSequenceSwitchTriggered(ActorRef(ObjectRef(100u + i)));
    EXPECT_EQ(game.getTriggeredSwitchCount(), 8u);
    // The eighth is kept and the ninth dropped, so a full list turns a newcomer away and does not
    // push out an older entry.
    EXPECT_TRUE(game.wasSequenceSwitchTriggered(ActorRef(ObjectRef(108u))));
    EXPECT_FALSE(game.wasSequenceSwitchTriggered(ActorRef(ObjectRef(109u))));
}

// Bubbled actors are collected per key, and the frame step then looks at each collection. The
// calls here lead through the cases in turn: what is refused, what empties an entry, and what
// earns the action.
TEST_F(Bor_GameManagerRewardsTest, TheBubbleAchievementCountsTheMainPlayersEnabledActorsOnce) {
    RecordingGameManager& game = makeInitialised();
    ASSERT_TRUE(game.getPlayer(0) && game.getPlayer(1));
    const ObjectRef hero0(0x7001u), hero1(0x7002u);
    // Registers one hero with each player, so the manager can tell whose bubble it was.
    game.getPlayer(0)->registerActor(hero0, 0, 1, 1);
    game.getPlayer(1)->registerActor(hero1, 0, 1, 1);
    Actor* bubbled[5];
    // A reference to the pointer, so the loop fills the array itself. The actors are enabled
    // because a disabled one empties its entry.
    for (Actor*& a : bubbled) {
        a = Actor::CreateNewObjectStatic();
        a->enable();
    }
    // The second player's actors and an actor bubbled twice count nothing.
    game.bubblizerAchievement(bubbled[0]->getRef(), hero1, 7);
    game.bubblizerAchievement(bubbled[0]->getRef(), hero0, 7);
    game.bubblizerAchievement(bubbled[0]->getRef(), hero0, 7);
    game.bubblizerAchievement(bubbled[1]->getRef(), hero0, 7);
    game.bubblizerAchievement(bubbled[2]->getRef(), hero0, 7);
    // The qualified name calls the game's own step and passes by the recording class's version,
    // which the frame log shows as bubblizer.
    game.Bor_GameManager::updateBubblizerAchievement();
    ASSERT_EQ(game.getBubbledActors().size(), 1u);
    // Five calls leave three actors: the one for the second hero was refused and the repeated one
    // was not added again.
    EXPECT_EQ(game.getBubbledActors().begin()->second.size(), 3u);
    // A disabled actor empties its entry; the next frame removes it.
    bubbled[2]->disable();
    game.Bor_GameManager::updateBubblizerAchievement();
    // One disabled actor costs the entry all three, not just itself, and the emptied entry stays
    // for one more step.
    EXPECT_EQ(game.getBubbledActors().begin()->second.size(), 0u);
    game.Bor_GameManager::updateBubblizerAchievement();
    EXPECT_TRUE(game.getBubbledActors().empty());
    // Four enabled actors under one key: action 28 once, the map emptied.
    for (u32 i = 0; i < 4; ++i)
        game.bubblizerAchievement(bubbled[i == 2 ? 4 : i]->getRef(), hero0, 9);
    // The loop above took actors 0, 1, 4 and 3, because 2 is disabled by now and would have
    // emptied the entry.
    game.Bor_GameManager::updateBubblizerAchievement();
    // A second step after the reward shows that the action is not counted again, since the map was
    // emptied.
    game.Bor_GameManager::updateBubblizerAchievement();
    EXPECT_TRUE(game.getBubbledActors().empty());
    EXPECT_EQ(actionCount(28), 1.f);
    // The test made these actors itself and deletes them once the manager's map no longer refers
    // to them.
    for (Actor* a : bubbled)
        delete a;
}

} // namespace
