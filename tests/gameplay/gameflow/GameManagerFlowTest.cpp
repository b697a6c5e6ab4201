/*
 * Drives a recording game manager through start-up, frames, screen changes, queued operations,
 * world switches and its own deletion. The manager and the test screens write each step to one
 * shared log, and a test empties it just before the call it looks at, then compares the entries in
 * order. Operations and screen changes are only stored when requested; the next update runs them
 * before its usual steps. Tests that need a message adapter or an engine configuration place a
 * local object in the singletons and take it out again before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/file/LoadFailureLog.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"
#include "engine/events/EventManager.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameModeController.h"
#include "tests/gameplay/gameflow/GameFlowTestSupport.h"

namespace {

using namespace ZOK;
using namespace gameflowtest;
using Log = std::vector<std::string>;

class GameManagerFlowTest : public GameFlowFixture {
protected:
    // A manager initialised from a configuration with two menus and a
    // transition of 0.5 s, the log emptied.
    void initManager(RecordingGameManager& manager, u32 players = 0) {
        GameManagerConfig_Template config;
        config.m_menus.push_back(String("menus/main_menu.isc"));
        config.m_menus.push_back(String("menus/pause.isc"));
        config.m_screenTransitionDuration = 0.5f;
        config.m_playerIDInfos.push_back(makeIdentity("hero"));
        config.m_playerIDInfos.push_back(makeIdentity("friend"));
        putConfig(config);
        // The number of slots has to be set before init, which is where the players are made.
        manager.m_maxPlayers = players;
        manager.init();
        flowLog().clear();
    }
};

// Stands in for the system-message adapter: a test sets the error value to say whether a message
// is showing, and the call that removes a message leaves an entry in the log.
class RecordingTRC : public TRCManagerAdapter {
public:
    i32 isDisplayingError() override { return error; }
    void killCurrentMessage() override { flowLog().push_back("kill message"); }
    i32 error = 0;
};

TEST_F(GameManagerFlowTest, InitLoadsTheConfigurationAndMakesTheInitialScreen) {
    // Has to exist before the manager's init, which loads the configured menus into it.
    UIMenuManager menus;
    RecordingGameManager manager;
    EXPECT_FALSE(manager.isConfigurationLoaded());
    initManager(manager, 3);
    ASSERT_NE(manager.getConfig(), nullptr);
    EXPECT_EQ(manager.isInitialized(), 1);
    EXPECT_TRUE(manager.isConfigurationLoaded());
    EXPECT_TRUE(manager.getConfigClient().isUsedTemplate(StringID(Path(ConfigPath).getStringID())));
    EXPECT_FLOAT_EQ(m_game->getScreenTransitionDuration(), 0.5f);
    // A menu is found under its file name without folder and extension: "menus/main_menu.isc" is
    // registered as "main_menu".
    ASSERT_NE(menus.getMenu(StringID("main_menu")), nullptr);
    EXPECT_STREQ(menus.getMenu(StringID("pause"))->getFriendlyName().cStr(), "pause");
    EXPECT_EQ(manager.getCurrentGameScreen()->GetObjectClassCRC(), StringID("GameScreen_Initial").getId());
    EXPECT_STREQ(manager.getCurrentScreenName().cStr(), "GameScreen_Initial");
    EXPECT_EQ(manager.postGameScreenChangeByName("GameScreen_Menu", 0, nullptr), 1);
    // The posted change does not take effect until an update runs it, so the current name is
    // checked after this call.
    manager.update(0.f);
    EXPECT_STREQ(manager.getCurrentScreenName().cStr(), "GameScreen_Menu");
    ASSERT_NE(manager.getAfterFxHandler().getAfterFx(), nullptr);

    // Slots from allocPlayer: numbered, own pad, default identity when the
    // configuration has one; every pad free in slot order.
    ASSERT_EQ(manager.getPlayerCount(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        Player* p = manager.getPlayer(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getIndex(), i);
        EXPECT_EQ(p->getPad(), i);
        EXPECT_EQ(p->getActiveIndex(), -1);
    }
    // The configuration has two identities for three slots. Slots 0 and 1 take them in order, and
    // slot 2 is left with an invalid id.
    EXPECT_EQ(manager.getPlayer(0)->getID(), StringID("hero"));
    EXPECT_EQ(manager.getPlayer(1)->getCurrentPlayerIDInfo(), StringID("friend"));
    EXPECT_TRUE(
        manager.getPlayer(0)->getUsedTemplates().isUsedTemplate(StringID(Path("actor/hero.act").getStringID())));
    EXPECT_FALSE(manager.getPlayer(2)->getID().isValid());
    EXPECT_EQ(manager.getPlayer(3), nullptr);
    EXPECT_EQ(manager.getFreePads(), (Vector<u32>{0, 1, 2}));
    EXPECT_EQ(manager.getSavegameMaxSize(), 65536u);
    manager.destroyInternal();
}

// A second init makes new player slots: the players of the first are
// deleted, not dropped.
TEST_F(GameManagerFlowTest, ASecondInitDeletesThePlayersOfTheFirst) {
    // Counts the live players through a pointer to the manager's counter, up in the constructor
    // and down in the destructor. A player that was dropped without being deleted would leave the
    // count too high.
    struct CountedPlayer : Player {
        explicit CountedPlayer(int* live) : m_live(live) { ++*m_live; }
        ~CountedPlayer() override { --*m_live; }
        int* m_live;
    };
    struct CountingGameManager : RecordingGameManager {
        Player* allocPlayer() override { return new CountedPlayer(&live); }
        // The counter belongs to the derived class, so it is gone by the time a base destructor
        // runs. The test calls destroyInternal while the counter still exists.
        int live = 0;
    };
    CountingGameManager manager;
    initManager(manager, 3);
    EXPECT_EQ(manager.live, 3);
    manager.init();
    // Three were made anew, so without deletion the count would be 6.
    EXPECT_EQ(manager.live, 3) << "the first three are gone";
    ASSERT_NE(manager.getPlayer(0), nullptr);
    EXPECT_EQ(manager.getPlayer(0)->getIndex(), 0u);
    // Fewer slots the second time: the players past the new count go too.
    manager.m_maxPlayers = 1;
    // Only one slot is made this time. Deleting just the players whose slots are filled again
    // would leave two of the old ones alive.
    manager.init();
    EXPECT_EQ(manager.live, 1);
    EXPECT_EQ(manager.getPlayerCount(), 1u);
    manager.destroyInternal();
    EXPECT_EQ(manager.live, 0);
}

TEST_F(GameManagerFlowTest, InitStopsWithoutAConfiguration) {
    RecordingGameManager manager;
    manager.m_maxPlayers = 2;
    // Failure records are shared between tests. An old one would give the wrong reason in the
    // message checked below.
    LoadFailureLog::clear();
    manager.init(); // nothing at the configuration's path
    EXPECT_EQ(manager.getConfig(), nullptr);
    EXPECT_EQ(manager.isInitialized(), 0);
    EXPECT_EQ(manager.getPlayerCount(), 0u);
    EXPECT_EQ(manager.getCurrentGameScreen(), nullptr);
    // The line says why: the path and the failure record's reason.
    EXPECT_EQ(std::string(manager.getLastError().cStr()),
              std::string("Cannot load the game configuration: ") + ConfigPath + ": Missing file: " + ConfigPath);
    // The record of this deliberate failure must not stay behind for the tests that follow.
    LoadFailureLog::clear();
    EXPECT_TRUE(flowLog().empty()) << "neither postLoadInit nor the input manager ran";
}

TEST_F(GameManagerFlowTest, UpdateRunsItsStepsInOrderAndDrawDrawsTheFade) {
    RecordingGameManager manager;
    initManager(manager);
    manager.update(1.f / 60.f);
    // With nothing queued, the log holds just the regular steps, the screen's update coming
    // second. The same list serves as the tail of the expected logs further down.
    EXPECT_EQ(flowLog(), (Log{"pause mode", "initial update", "loading", "game modes", "input", "cells view"}));
    manager.getAfterFxHandler().startFade(Color(0, 0, 0, 1), Color(0, 0, 0, 0), 1.f, 1);
    manager.draw(); // queued through the renderer's sink: no renderer, nothing breaks
    manager.destroyInternal();
}

// Codes set during a frame against the calls of the next update: only the
// last code runs, first in the frame, and the code is clear while it runs.
TEST_F(GameManagerFlowTest, NextOperationsRunAtTheStartOfTheNextUpdate) {
    MusicManager music;
    RecordingGameManager manager;
    initManager(manager);
    // The codes are set one after the other within one frame, and the second member lists what the
    // next update must log ahead of its regular steps.
    struct Case {
        std::vector<i32> codes;
        Log first;
    } cases[] = {
        {{0}, {}},
        {{2}, {"checkpoint load"}},
        {{3}, {"checkpoint save"}},
        {{4}, {"checkpoint load", "checkpoint save"}},
        {{5}, {"preloaded ready?"}},
        {{6}, {"switch preloaded"}},
        {{7}, {"load sub-map 1001"}},
        {{2, 3}, {"checkpoint save"}},
        {{5, 0}, {}},
    };
    // In the case {2, 3} the save replaces the load, so neither the load entry nor the music stop
    // may appear. In {5, 0} the zero cancels the request.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last code " << c.codes.back());
        for (i32 code : c.codes)
            manager.setNextOperation(code);
        flowLog().clear();
        // The count runs on over all the cases, so only its growth during this update is compared.
        const u32 stops = music.getStopAllCount();
        manager.update(0.f);
        Log expected = c.first;
        for (const char* step : {"pause mode", "initial update", "loading", "game modes", "input", "cells view"})
            expected.push_back(step);
        EXPECT_EQ(flowLog(), expected);
        EXPECT_EQ(manager.getNextOperation(), 0);
        // The two codes that load a checkpoint also stop all music, exactly once. Code 4 loads and
        // then saves, and still stops it once.
        const bool loads = c.codes.back() == 2 || c.codes.back() == 4;
        EXPECT_EQ(music.getStopAllCount() - stops, loads ? 1u : 0u);
    }
    manager.destroyInternal();
}

// An operation queued while another runs waits for the next frame.
class RequeueingManager : public RecordingGameManager {
public:
    // Queues its follow-up from inside the running operation. This works because the stored code
    // is cleared before the call; clearing it afterwards would wipe out the new request.
    void checkpointLoad() override {
        RecordingGameManager::checkpointLoad();
        setNextOperation(NextOp_CheckpointSave);
    }
};

TEST_F(GameManagerFlowTest, ACodeQueuedByARunningOperationWaitsAFrame) {
    RequeueingManager manager;
    initManager(manager);
    manager.setNextOperation(GameManager::NextOp_CheckpointLoad);
    manager.update(0.f);
    EXPECT_EQ(flowLog().front(), "checkpoint load");
    EXPECT_EQ(std::count(flowLog().begin(), flowLog().end(), "checkpoint save"), 0);
    // The save is stored but has not run, which also keeps an operation that queues itself from
    // looping within one frame.
    EXPECT_EQ(manager.getNextOperation(), GameManager::NextOp_CheckpointSave);
    flowLog().clear();
    manager.update(0.f);
    EXPECT_EQ(flowLog().front(), "checkpoint save");
    manager.destroyInternal();
}

// A screen change posted while another operation waits for its update
// goes first; the waiting operation runs at the update after it instead of
// being dropped (a map switch requested just before a screen change would
// otherwise never happen).
TEST_F(GameManagerFlowTest, AScreenChangeKeepsTheOperationQueuedBeforeIt) {
    MetronomeManager metronomes;
    RecordingTRC trc;
    // The adapter is a local object, so the singleton is set back to null at the end of the test.
    // Later code would otherwise find a pointer to an object that no longer exists.
    Singletons::m_this.m_trcAdapter = &trc;
    RecordingGameManager manager;
    initManager(manager);
    manager.setNextOperation(GameManager::NextOp_CheckpointSave);
    EXPECT_EQ(manager.postGameScreenChange_String(StringID("GameScreen_Menu"), 0, nullptr), 1);
    // The screen change takes the place of the waiting code, which is remembered apart from it.
    EXPECT_EQ(manager.getNextOperation(), GameManager::NextOp_ChangeGameScreen);
    manager.update(0.f);
    EXPECT_EQ(std::count(flowLog().begin(), flowLog().end(), "checkpoint save"), 0);
    // Once the change has run, the remembered save is put back as the next operation. It runs one
    // update later, and after that nothing is left over.
    EXPECT_EQ(manager.getNextOperation(), GameManager::NextOp_CheckpointSave);
    flowLog().clear();
    manager.update(0.f);
    EXPECT_EQ(std::count(flowLog().begin(), flowLog().end(), "checkpoint save"), 1);
    EXPECT_EQ(manager.getNextOperation(), GameManager::NextOp_None);
    Singletons::m_this.m_trcAdapter = nullptr;
    manager.destroyInternal();
}

// The screen listeners hear of a screen made current before its init, so
// that what its init does to its own state comes after it; a listener
// removed hears nothing.
TEST_F(GameManagerFlowTest, TheScreenListenersHearOfTheNewScreenBeforeItsInit) {
    MetronomeManager metronomes;
    RecordingTRC trc;
    Singletons::m_this.m_trcAdapter = &trc;
    RecordingGameManager manager;
    initManager(manager);
    struct Listener : GameScreenListener {
        void onGameScreenChanged(GameScreenBase& screen) override {
            // The entry carries the class id of the screen it was told about, so the search below
            // matches only the announcement of the menu screen.
            flowLog().push_back("told " + std::to_string(screen.GetObjectClassCRC()));
        }
    } listener;
    GameScreenBase::addListener(&listener);
    EXPECT_EQ(manager.postGameScreenChange_String(StringID("GameScreen_Menu"), 0, nullptr), 1);
    flowLog().clear();
    manager.update(0.f);
    const Log& log = flowLog();
    const auto told = std::find(log.begin(), log.end(), "told " + std::to_string(StringID("GameScreen_Menu").getId()));
    const auto init = std::find(log.begin(), log.end(), "menu init");
    ASSERT_NE(told, log.end());
    // Compares positions in the log: the announcement must come before the new screen's init and,
    // by the next check, after the old screen's deletion.
    EXPECT_LT(told, init);
    EXPECT_GT(told, std::find(log.begin(), log.end(), "initial deleted")) << "told once the old screen is gone";
    // The list of listeners belongs to the screen class and not to this manager, so a local
    // listener has to leave it before it goes out of scope.
    GameScreenBase::removeListener(&listener);
    EXPECT_EQ(manager.postGameScreenChange_String(StringID("GameScreen_Play"), 0, nullptr), 1);
    flowLog().clear();
    manager.update(0.f);
    EXPECT_EQ(std::count_if(flowLog().begin(), flowLog().end(),
                            [](const std::string& step) { return step.rfind("told", 0) == 0; }),
              0);
    Singletons::m_this.m_trcAdapter = nullptr;
    manager.destroyInternal();
}

TEST_F(GameManagerFlowTest, ScreenChangesOverForcePauseParametersAndUnknownClasses) {
    MetronomeManager metronomes;
    RecordingTRC trc;
    Singletons::m_this.m_trcAdapter = &trc;
    RecordingGameManager manager;
    initManager(manager);
    const StringID menu("GameScreen_Menu"), play("GameScreen_Play");

    // First change: pause without menu, the next screen made, code 1.
    TestParameters params(7);
    EXPECT_EQ(manager.postGameScreenChange_String(menu, 0, &params), 1);
    // The pause and the making of the screen happen at the request itself; only the switch is left
    // for the update.
    EXPECT_EQ(flowLog(), (Log{"enter pause 0", "menu made"}));
    EXPECT_EQ(manager.isInPause(), 1);
    EXPECT_EQ(manager.getPendingScreenId(), menu);
    EXPECT_EQ(manager.getNextOperation(), GameManager::NextOp_ChangeGameScreen);
    auto* got = static_cast<TestParameters*>(manager.getNextGameScreen()->getInitializationParameters());
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, &params) << "the screen owns a clone";
    EXPECT_EQ(got->m_value, 7);

    // Without force a second request is refused; an unknown class changes
    // nothing even with force.
    flowLog().clear();
    // A change to the menu screen is still pending, and without force the first request stands.
    EXPECT_EQ(manager.postGameScreenChange_String(play, 0, nullptr), 0);
    // The unknown class is noticed before the pending screen is touched. Force would otherwise
    // delete the menu screen with nothing to replace it.
    EXPECT_EQ(manager.postGameScreenChange_String(StringID("GameScreen_Nobody"), 1, nullptr), 0);
    EXPECT_TRUE(flowLog().empty());
    EXPECT_EQ(manager.getPendingScreenId(), menu);

    // With force the first next screen goes before the second is made.
    EXPECT_EQ(manager.postGameScreenChange_String(play, 1, nullptr), 1);
    // The old pending screen goes before the new one is made, so there are never two next screens
    // at a time.
    EXPECT_EQ(flowLog(), (Log{"menu deleted", "play made"})) << "already in pause: no second pause";
    EXPECT_EQ(manager.getNextGameScreen()->getInitializationParameters(), nullptr);

    // Operation 1 at the next update, before the screen update.
    flowLog().clear();
    manager.update(0.f);
    // The old screen is closed and deleted and the message removed before the new one gets its
    // init. The new screen already takes part in the regular steps of the same frame, as its
    // update entry shows.
    EXPECT_EQ(flowLog(), (Log{"initial close", "initial deleted", "kill message", "play init", "pause mode",
                              "play update", "loading", "game modes", "input", "cells view"}));
    EXPECT_EQ(manager.getCurrentScreenId(), play);
    // Here the name is the class id as text, "0x" and eight capital hexadecimal digits. The buffer
    // of nine holds the digits and the end mark.
    EXPECT_STREQ(manager.getCurrentScreenName().cStr(), ("0x" +
                                                         [] {
                                                             char t[9];
                                                             std::snprintf(t, 9, "%08X",
                                                                           StringID("GameScreen_Play").getId());
                                                             return std::string(t);
                                                         }())
                                                            .c_str());
    EXPECT_FALSE(manager.getPendingScreenId().isValid());
    EXPECT_EQ(manager.getNextGameScreen(), nullptr);
    Metronome* game = metronomes.getMetronome(MetronomeType_Game);
    EXPECT_TRUE(game->isRunning());
    // The change leaves the game's metronome running at 120 with four beats to the bar.
    EXPECT_EQ(game->getTempo(), 120u);
    EXPECT_EQ(game->getBeatsPerBar(), 4u);
    EXPECT_EQ(game->getBeatUnit(), 4u);

    // Questions go to the screen.
    EXPECT_TRUE(manager.isPlayableScreen());
    EXPECT_FALSE(manager.canOpenMovie());
    EXPECT_TRUE(manager.canDisplayTRCMessages());
    flowLog().clear();
    manager.endOfLevelReached(0, 0);
    EXPECT_EQ(flowLog(), (Log{"play end of level"}));

    // Operation 1 with no next screen keeps the current one.
    manager.setNextOperation(GameManager::NextOp_ChangeGameScreen);
    flowLog().clear();
    // Called directly instead of through an update, so that the regular steps do not fill the log
    // and an empty one means that nothing happened.
    manager.processNextOperation();
    EXPECT_TRUE(flowLog().empty());
    EXPECT_EQ(manager.getCurrentGameScreen()->GetObjectClassCRC(), play.getId());
    Singletons::m_this.m_trcAdapter = nullptr;
    manager.destroyInternal();
}

// No "GameScreen_Initial" class: the manager runs without a screen.
TEST_F(GameManagerFlowTest, NoCurrentScreenAnswersTheNeutralDefaults) {
    RecordingGameManager manager;
    delete m_game;
    // The replacement has to be in place before init, since that is when the initial screen is
    // asked for. The argument false leaves that class out.
    m_game = new TestGameInterface(false);
    initManager(manager);
    EXPECT_EQ(manager.getCurrentGameScreen(), nullptr);
    // Init has run with a valid configuration, and the answer is still false: it depends on there
    // being a current screen.
    EXPECT_FALSE(manager.isConfigurationLoaded());
    EXPECT_FALSE(manager.isPlayableScreen());
    EXPECT_FALSE(manager.canOpenMovie());
    // This is the one question answered with yes when there is no screen, so system messages can
    // still be shown then.
    EXPECT_TRUE(manager.canDisplayTRCMessages());
    EXPECT_FALSE(manager.canPause());
    manager.endOfLevelReached(0, 0);
    manager.onEndOfPlayingVideo();
    manager.onStartOfPlayingVideo();
    manager.onPauseOfPlayingVideo();
    manager.onEndOfFadeIn();
    manager.update(0.f);
    // The same steps as in a normal frame, less the entry of the screen's update. The calls above
    // add nothing either.
    EXPECT_EQ(flowLog(), (Log{"pause mode", "loading", "game modes", "input", "cells view"}));
    manager.destroyInternal();
}

TEST_F(GameManagerFlowTest, ReturnToTheMainMenuWaitsForAnErrorMessage) {
    RecordingTRC trc;
    trc.error = 1;
    Singletons::m_this.m_trcAdapter = &trc;
    RecordingGameManager manager;
    initManager(manager);
    manager.requestReturnToMainMenu();
    manager.updateReturnToMainMenu();
    EXPECT_TRUE(flowLog().empty());
    // The request is kept while the message shows, so the caller need not ask again. The first
    // call after the error has gone carries it out and clears it.
    EXPECT_EQ(manager.isReturnToMainMenuRequested(), 1);
    trc.error = 0;
    manager.updateReturnToMainMenu();
    EXPECT_EQ(flowLog(), (Log{"main menu"}));
    EXPECT_EQ(manager.isReturnToMainMenuRequested(), 0);
    Singletons::m_this.m_trcAdapter = nullptr;
    flowLog().clear();
    manager.requestReturnToMainMenu();
    manager.updateReturnToMainMenu(); // no system-message adapter: at once
    EXPECT_EQ(flowLog(), (Log{"main menu"}));
    manager.destroyInternal();
}

TEST_F(GameManagerFlowTest, SceneDeactivationsGoToTheGameInterface) {
    RecordingGameManager manager;
    manager.onPostSceneActivation(nullptr, 1);
    manager.onPostSceneActivation(nullptr, 0);
    // The two calls differ only in their last argument. The value 1 is not passed on, so the list
    // holds the single 0 of the deactivation.
    EXPECT_EQ(m_game->passed, (std::vector<int>{0}));
}

// Deleting the manager without destroyInternal leaves no registration in
// the managers that outlive it.
TEST_F(GameManagerFlowTest, ADeletedManagerLeavesNoListenerBehind) {
    // Both managers are made outside the inner block, so they are still there to be asked after
    // the game manager has been deleted.
    ASSERT_NE(SceneManager::create(), nullptr);
    EventManager* events = EventManager::create();
    ASSERT_NE(events, nullptr);
    // The world manager and the worlds listen to the scenes too: the
    // manager's own entry is looked for.
    const auto listed = [](const Interface_SceneEventsListener* listener) {
        for (const Interface_SceneEventsListener* l : SceneManager::instance()->getListeners())
            if (l == listener)
                return true;
        return false;
    };
    // Kept outside the block to compare addresses after the deletion; it is never followed there.
    // The conversion to the listener type is done while the manager is still alive.
    const Interface_SceneEventsListener* listener = nullptr;
    {
        RecordingGameManager manager;
        initManager(manager);
        listener = &manager;
        // Shows that init did register the manager. Without this and the next check, the empty
        // result after the block would prove nothing.
        EXPECT_TRUE(events->isRegistered(EventPlayerModeChanged::GetClassCRCStatic(), &manager));
        EXPECT_TRUE(listed(listener));
    }
    EXPECT_EQ(events->getListenerCount(EventPlayerModeChanged::GetClassCRCStatic()), 0u);
    EXPECT_FALSE(listed(listener));
}

// Game-mode changes broadcast to the manager reach its handler.
class ModeRecordingManager : public RecordingGameManager {
public:
    void processPlayerGameModeChanged(EventPlayerModeChanged* e) override { modes.push_back(e->getMode()); }
    std::vector<u32> modes;
};

TEST_F(GameManagerFlowTest, PlayerModeChangesReachTheManagerAndItsFactoryMakesParameters) {
    ModeRecordingManager manager;
    EventTrigger trigger;
    EventPlayerModeChanged changed;
    changed.setMode(2);
    // An event of another class comes first and must be ignored: only the mode 2 of the second
    // event ends up in the list.
    manager.onEvent(&trigger);
    manager.onEvent(&changed);
    EXPECT_EQ(manager.modes, (std::vector<u32>{2u}));
    ASSERT_NE(manager.getGameModeParameterFactory(), nullptr);
    // The factory returns a plain pointer that the caller owns, hence the delete at the end.
    IRTTIObject* params = manager.getGameModeParameterFactory()->CreateObjectRaw(0xE83C2A9Bu);
    ASSERT_NE(params, nullptr);
    EXPECT_TRUE(params->IsClassCRC(GameModeParameters::GetClassCRCStatic()));
    delete params;
}

// A world switch ends the transition's black screen on both calls; the call
// before the switch deactivates every active player and tells the game.
TEST_F(GameManagerFlowTest, AWorldSwitchClearsTheBlackScreenAndDeactivatesThePlayers) {
    // Copies the fields out of the event rather than keeping its address, because the event need
    // not outlive the call.
    struct Heard : IEventListener {
        void onEvent(Event* event) override {
            if (auto* e = DynamicCast<EventPlayerActivationChanged>(event))
                changes.push_back({e->m_player, e->m_previouslyChanged, e->m_restoring});
        }
        struct Change {
            Player* player;
            i32 previouslyChanged, restoring;
        };
        std::vector<Change> changes;
    } heard;
    EventManager* events = EventManager::create();
    ASSERT_NE(events, nullptr);
    events->registerEvent(EventPlayerActivationChanged::GetClassCRCStatic(), &heard);
    EngineConfig config;
    Singletons::m_this.m_config = &config;
    RecordingGameManager manager;
    initManager(manager, 3);
    manager.getPlayer(0)->setActive(1);
    manager.getPlayer(2)->setActive(1);
    World world;

    // Set again before each call, so that every check shows that this very call cleared it.
    config.clearToBlack = 1;
    // The second argument tells the two calls of a switch apart: 1 comes after it and 0 before.
    // Only the one before may touch the players.
    manager.onSwitchToWorld(&world, 1);
    EXPECT_EQ(config.clearToBlack, 0u);
    EXPECT_TRUE(heard.changes.empty()) << "the call after the switch leaves the players";
    config.clearToBlack = 1;
    // The players stay active because there is no world to leave, yet the black screen is cleared
    // all the same.
    manager.onSwitchToWorld(nullptr, 0);
    EXPECT_EQ(config.clearToBlack, 0u);
    EXPECT_TRUE(heard.changes.empty()) << "no world: nothing to leave";

    manager.onSwitchToWorld(&world, 0);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(manager.getPlayer(i)->isActive(), 0) << i;
    // Slots 0 and 2 were activated and slot 1 never was. Three slots therefore give two events, in
    // slot order.
    ASSERT_EQ(heard.changes.size(), 2u) << "one per player that was active";
    EXPECT_EQ(heard.changes[0].player, manager.getPlayer(0));
    EXPECT_EQ(heard.changes[1].player, manager.getPlayer(2));
    for (const Heard::Change& c : heard.changes) {
        EXPECT_EQ(c.previouslyChanged, 1);
        EXPECT_EQ(c.restoring, 0);
    }
    manager.destroyInternal();
    // The listener is a local object and the event manager keeps its address, so it has to be
    // withdrawn before the test ends.
    events->unregisterEvent(EventPlayerActivationChanged::GetClassCRCStatic(), &heard);
    Singletons::m_this.m_config = nullptr;
}

TEST_F(GameManagerFlowTest, MusicThemesByIdLaterThemesWinning) {
    MusicManager music;
    GameManagerConfig_Template config;
    config.m_musicThemes.push_back({StringID("calm"), String("music/calm_a.mus")});
    config.m_musicThemes.push_back({StringID("boss"), String("music/boss.mus")});
    config.m_musicThemes.push_back({StringID("calm"), String("music/calm_b.mus")});
    putConfig(config);
    RecordingGameManager manager;
    manager.init();
    // The id "calm" stands at positions 0 and 2 of the list. The later one wins, so the path is
    // that of "calm_b".
    manager.setMusicTheme(StringID("calm"));
    // An id that is not in the list and the invalid id are both passed over. The music manager has
    // a single file at the end.
    manager.setMusicTheme(StringID("unknown"));
    manager.setMusicTheme(StringID::Invalid);
    ASSERT_EQ(music.getConfigFiles().size(), 1u);
    EXPECT_EQ(music.getConfigFiles()[0], Path("music/calm_b.mus"));
    // The three themes have positions 0 to 2. A position past the last gives an empty path.
    EXPECT_TRUE(manager.getMusicPath(3).isEmpty());
    manager.destroyInternal();
}

} // namespace
