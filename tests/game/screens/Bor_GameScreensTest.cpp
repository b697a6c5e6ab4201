// The game's screens on the real game manager: the splash's steps and its
// one prologue preload a run, the main menu's title delay, press start and
// slot states against a scripted save adapter (the empty flag reset for
// each slot, a loaded slot whose checksum or data is refused, a new game
// that never writes over a listed slot, an intro movie that cannot start),
// the level statistics texts, the gameplay screen's pause page and sign-in
// check, the pause choices and the joining of players.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/adapters/Adapter_Savegame.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/WorldManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/TRCMessage.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "game/manager/Bor_Player.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/Bor_JoinLeaveGameHandler.h"
#include "game/screens/Bor_Pause_MenuItemActionListener.h"
#include "game/screens/Bor_ScreenIds.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// A save adapter whose answers the test sets: per slot whether the
// enumeration writes the empty flag and which value, the load's result, the
// last result, the checksum check, the loaded bytes.
class ScriptedSaves : public Adapter_Savegame {
public:
    i32 getEnumeratedContent(u32, u32 index, String8&, String& text, int& isEmpty) override {
        ++enumerations;
        if (index < 3 && writesFlag[index]) {
            isEmpty = emptyFlag[index];
            text = String("saved");
        }
        return 1;
    }
    i32 startLoad(u32, u32 slot, const String8&) override {
        loads.push_back(slot);
        return loadResult;
    }
    i32 startSave(u32, u32 slot, const String8&, const String&, const void*, u32 size, int) override {
        saves.push_back(slot);
        return 0;
    }
    bool hasPendingOperation() override { return pending; }
    i32 checkDataChecksum(u32) override { return checksumOk; }
    void setLastResult(i32 result) { m_lastOperationResult = result; }
    void setData(std::vector<u8> bytes) { m_data.assign(bytes.begin(), bytes.end()); }

    bool writesFlag[3] = {true, true, true};
    int emptyFlag[3] = {1, 1, 1};
    i32 loadResult = 0;
    bool pending = false;
    i32 checksumOk = 1;
    int enumerations = 0;
    std::vector<u32> loads;
    std::vector<u32> saves;
};

class Bor_GameScreensTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        Bor_GameScreen_MainMenu::resetFirstLoading();
        Bor_GameScreen_SplashScreenBase::resetPreloadStarted();
        m_saves.reset(new ScriptedSaves());
        m_game = &makeInitialised();
        if (GameInterface* game = GameInterface::instance()) {
            game->getScreenFactory().RegisterObject<Bor_GameScreen_MainMenu>();
            game->getScreenFactory().RegisterObject<Bor_GameScreen_Gameplay>();
        }
    }
    void TearDown() override {
        m_game->destroyInternal();
        m_saves.reset();
        GameManagerFixture::TearDown();
    }
    RecordingGameManager* m_game = nullptr;
    std::unique_ptr<ScriptedSaves> m_saves;
};

using MainMenu = Bor_GameScreen_MainMenu;

// --- the main menu's slots ---------------------------------------------------------

TEST_F(Bor_GameScreensTest, TheEmptyFlagIsResetForEachSlotSoAnUnansweredSlotIsOfferedForLoading) {
    MainMenu menu;
    // Slot 0 empty; the adapter says nothing of slot 1; slot 2 holds a save.
    m_saves->writesFlag[1] = false;
    m_saves->emptyFlag[2] = 0;
    menu.fillSaveGameSlots(0);
    EXPECT_EQ(menu.isSlotLoadable(0), 0);
    EXPECT_EQ(menu.isSlotLoadable(1), 1) << "not carried over from slot 0";
    EXPECT_EQ(menu.isSlotLoadable(2), 1);
    // Forced empty, or with saving off, nothing is loadable.
    menu.fillSaveGameSlots(1);
    for (u32 slot = 0; slot < 3; ++slot)
        EXPECT_EQ(menu.isSlotLoadable(slot), 0) << slot;
    m_saves->disableSaveProcess();
    m_saves->emptyFlag[0] = 0;
    menu.fillSaveGameSlots(0);
    EXPECT_EQ(menu.isSlotLoadable(0), 0);
    EXPECT_EQ(m_saves->enumerations, 3) << "saving off enumerates nothing";
}

TEST_F(Bor_GameScreensTest, TheLoadStartResultsLeadToTheirStates) {
    struct Case {
        i32 result;
        MainMenu::State expected;
    };
    for (const Case c :
         {Case{0, MainMenu::ShowingMainMenu_Load_WaitLoaded}, Case{4, MainMenu::ShowingMainMenu_LoadSave_Root},
          Case{6, MainMenu::ShowingMainMenu_LoadSave_Root}, Case{7, MainMenu::ShowingMainMenu_Load_Error}}) {
        MainMenu menu;
        m_saves->loadResult = c.result;
        menu.setState(MainMenu::ShowingMainMenu_Load_StartLoading);
        menu.update();
        EXPECT_EQ(menu.getState(), c.expected) << "result " << c.result;
    }
    // A pending operation holds the step.
    MainMenu menu;
    m_saves->pending = true;
    m_saves->loads.clear();
    menu.setState(MainMenu::ShowingMainMenu_Load_StartLoading);
    menu.update();
    EXPECT_TRUE(m_saves->loads.empty());
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_Load_StartLoading);
}

TEST_F(Bor_GameScreensTest, ACompletedLoadIsCheckedAndAWrongChecksumOrUnreadableDataIsALoadError) {
    struct Case {
        i32 lastResult;
        i32 checksumOk;
        bool goodData;
        MainMenu::State expected;
    };
    const std::vector<Case> cases = {
        {4, 1, true, MainMenu::ShowingMainMenu_LoadSave_Root},
        {Adapter_Savegame::Result_DataDamaged, 1, true, MainMenu::ShowingMainMenu_Load_Error},
        {0, 0, true, MainMenu::ShowingMainMenu_Load_Error},
        {0, 1, false, MainMenu::ShowingMainMenu_Load_Error},
    };
    for (const Case& c : cases) {
        MainMenu menu;
        m_saves->setLastResult(c.lastResult);
        m_saves->checksumOk = c.checksumOk;
        m_saves->setData(c.goodData ? std::vector<u8>{} : std::vector<u8>{1, 2, 3});
        menu.setState(MainMenu::ShowingMainMenu_Load_WaitLoaded);
        menu.update();
        EXPECT_EQ(menu.getState(), c.expected) << c.lastResult << " " << c.checksumOk << " " << c.goodData;
        EXPECT_EQ(m_game->getPendingScreenId().isValid() &&
                      m_game->getPendingScreenId() == Bor_GameScreen_WorldMap::GetClassCRCStatic(),
                  false);
    }
}

// The console's load-error message: one button on the page
// "TRCMessage_OneButton", which closes it with no answer. Context 999 is
// another message on that page.
class OneButtonMessages : public TRCManagerAdapter {
public:
    bool _buildAndAddMessage(ErrorContext context) override {
        if (context != ScreenIds::LoadErrorContext && context != 999)
            return false;
        auto* m = new TRCMessage_OneButton(String8("TRCMessage_OneButton"), context);
        m->m_buttonText = "ok";
        pushMessage(m);
        built.push_back(context);
        return true;
    }
    // Validates the message on screen, as the menu manager does on A.
    void answer() {
        auto* shown = static_cast<TRCMessage_OneButton*>(getCurrentMessage());
        ASSERT_TRUE(shown && isDisplayingError());
        shown->onMenuPageAction(nullptr, StringID(TRCMessage_Base::ValidateAction), StringID::Invalid);
    }
    std::vector<i32> built;
};

TEST_F(Bor_GameScreensTest, TheLoadErrorMessageShowsOnceAndItsButtonReturnsToTheSlotList) {
    OneButtonMessages messages;
    TRCManagerAdapter* previous = Singletons::m_this.m_trcAdapter;
    Singletons::m_this.m_trcAdapter = &messages;
    messages.init();
    m_menus->addMenu(String8("TRCMessage_OneButton"));
    const StringID page("TRCMessage_OneButton");
    MainMenu menu;
    // As init does.
    messages.addListener(&MainMenu::onCloseTRCMessage, &menu);
    auto frames = [&](u32 count) {
        for (u32 i = 0; i < count; ++i) {
            Singletons::m_this.advanceFrame();
            menu.update();
            messages.update();
        }
    };
    // Another message on the same page is up first: its closing is not the
    // load error's answer.
    messages.addMessage(999);
    menu.setState(MainMenu::ShowingMainMenu_Load_Error);
    frames(3);
    ASSERT_TRUE(messages.isDisplayingError());
    EXPECT_EQ(messages.getCurrentMessage()->m_errorContext, 999);
    messages.answer();
    frames(3);
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_Load_Error);
    // Then message 620: posted once, on screen, held until answered.
    ASSERT_TRUE(messages.isDisplayingError());
    EXPECT_EQ(messages.getCurrentMessage()->m_errorContext, ScreenIds::LoadErrorContext);
    EXPECT_EQ(m_menus->getPageAt(messages.getCurrentMessage()->getPagePriority()), page);
    frames(30);
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_Load_Error);
    EXPECT_EQ(messages.built, (std::vector<i32>{999, ScreenIds::LoadErrorContext}));
    // Its button: back to the slot list, which is listed again; the message
    // is not posted again.
    messages.answer();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_LoadSave_Root);
    frames(3);
    EXPECT_FALSE(messages.isDisplayingError());
    EXPECT_EQ(m_menus->getPageAt(1), StringID::Invalid);
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction);
    EXPECT_EQ(messages.built, (std::vector<i32>{999, ScreenIds::LoadErrorContext}));
    messages.removeListener(&MainMenu::onCloseTRCMessage, &menu);
    Singletons::m_this.m_trcAdapter = previous;
    Singletons::m_this.setFrameCount(0);
}

TEST_F(Bor_GameScreensTest, ANewGameNeverWritesOverAListedSlotAndSavesAnEmptyOne) {
    MainMenu menu;
    m_saves->emptyFlag[1] = 0;
    menu.fillSaveGameSlots(0);
    // Slot 1 holds a save: the new-game step goes back to the list.
    ASSERT_TRUE(menu.updateSelectedSlot(MainMenu::slotItemId(1)));
    menu.setState(MainMenu::ShowingMainMenu_NewGame_StartSaving);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_LoadSave_Root);
    EXPECT_TRUE(m_saves->saves.empty());
    // Slot 0 is empty: saved.
    ASSERT_TRUE(menu.updateSelectedSlot(MainMenu::slotItemId(0)));
    menu.setState(MainMenu::ShowingMainMenu_NewGame_StartSaving);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_NewGame_WaitSavingProcess);
    EXPECT_EQ(m_saves->saves, std::vector<u32>{0u});
    EXPECT_EQ(menu.isSaveKeptEnabled(), 1);
    // The write finished: on to the prologue.
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_NewGame_WaitPrologueLoad);
}

// The deleted slot's text goes to the slot list's item even while the
// confirmation is the page on top; once the slots are read again the slot
// is empty and no longer loadable.
TEST_F(Bor_GameScreensTest, ADeletedSlotShowsItsTextOnTheSlotListAndIsNoLongerLoadable) {
    const StringID slots(ScreenIds::SlotsPageText);
    const StringID confirm("TRCMessage_TwoButtons");
    m_menus->addMenu(String8(ScreenIds::SlotsPageText));
    std::deque<uitest::PlacedItem> items;
    for (const char* id : ScreenIds::SlotItemTexts) {
        items.emplace_back(id, 0.f, 0.f, slots);
        m_menus->getMenu(slots)->addUIComponent(items.back().item);
    }
    m_menus->addMenu(String8("TRCMessage_TwoButtons"));
    m_menus->showMenuPage(ScreenIds::MainMenuPriority, slots, true, nullptr, 0);
    MainMenu menu;
    m_saves->emptyFlag[1] = 0;
    menu.fillSaveGameSlots(0);
    EXPECT_EQ(items[1].item->getText(), String8("saved"));
    ASSERT_TRUE(menu.updateSelectedSlot(MainMenu::slotItemId(1)));
    ASSERT_EQ(menu.isSlotLoadable(1), 1);
    // The confirmation is up, over the list: a system message's page is on
    // level 1, above the menus' (the lower level is the one on top).
    const u32 messageLevel = 1;
    ASSERT_LT(messageLevel, ScreenIds::MainMenuPriority);
    m_menus->showMenuPage(messageLevel, confirm, true, nullptr, 0);
    ASSERT_EQ(m_menus->getCurrentMenuID(), confirm);
    menu.setState(MainMenu::ShowingMainMenu_SaveLoad_DeleteSave);
    menu.update();
    ASSERT_EQ(menu.getState(), MainMenu::ShowingMainMenu_SaveLoad_DeletingSave);
    EXPECT_EQ(items[1].item->getText(), String8("[4499]")) << "the deleted text, on the slot list";
    EXPECT_EQ(items[0].item->getText(), String8("[3712]"));
    // The message goes; the erase and the new read of the slots end.
    m_menus->showMenuPage(messageLevel, confirm, false, nullptr, 0);
    m_saves->emptyFlag[1] = 1;
    for (int i = 0; i < 10 && menu.getState() != MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction; ++i) {
        menu.update();
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            trc->update();
    }
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction);
    EXPECT_EQ(menu.isSlotLoadable(1), 0);
    EXPECT_EQ(items[1].item->getText(), String8("[3712]"));
}

TEST_F(Bor_GameScreensTest, WithSavingOffANewGameRunsUnsaved) {
    MainMenu menu;
    m_saves->disableSaveProcess();
    menu.setState(MainMenu::ShowingMainMenu_NewGame_Action);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_NewGame_WaitPrologueLoad);
    EXPECT_TRUE(m_saves->saves.empty());
    // A loadable slot cannot be loaded: back to press start.
    menu.setState(MainMenu::ShowingMainMenu_Load_Action);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingPressStart);
}

TEST_F(Bor_GameScreensTest, AnIntroMovieThatCannotStartEndsAtOnceAndTheNewGameAsksForItsLevel) {
    MainMenu menu;
    // No preloaded prologue and no movie actor.
    menu.setState(MainMenu::ShowingMainMenu_NewGame_WaitPrologueLoad);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_NewGame_Ready);
    menu.update();
    EXPECT_EQ(menu.hasStartedNewGame(), 1);
    EXPECT_EQ(m_game->getPendingScreenId(), StringID(Bor_GameScreen_Gameplay::GetClassCRCStatic()));
    EXPECT_EQ(menu.isLeaving(), 1);
    menu.update();
    EXPECT_EQ(menu.canDisplayTRCMessages(), 0);
}

// The screen's listeners are told of each state as it is entered, also of
// one left within the same update: the intro movie that cannot start.
TEST_F(Bor_GameScreensTest, TheMainMenuTellsItsListenersEveryStateEvenOneLeftWithinAnUpdate) {
    struct Recorder : GameScreenListener {
        std::vector<i32> states;
        const GameScreenBase* screen = nullptr;
        void onGameScreenStateChanged(GameScreenBase& s, i32 state) override {
            screen = &s;
            states.push_back(state);
        }
    } recorder, second;
    GameScreenBase::addListener(&recorder);
    GameScreenBase::addListener(&second);
    GameScreenBase::addListener(&recorder); // once only
    MainMenu menu;
    menu.setState(MainMenu::ShowingMainMenu_NewGame_WaitPrologueLoad);
    menu.setState(MainMenu::ShowingMainMenu_NewGame_WaitPrologueLoad); // no change, nothing told
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_NewGame_Ready);
    const std::vector<i32> wanted = {MainMenu::ShowingMainMenu_NewGame_WaitPrologueLoad, MainMenu::PlayingIntroVideo,
                                     MainMenu::ShowingMainMenu_NewGame_Ready};
    EXPECT_EQ(recorder.states, wanted);
    EXPECT_EQ(second.states, wanted);
    EXPECT_EQ(recorder.screen, &menu);
    // A listener removed is told nothing more.
    GameScreenBase::removeListener(&second);
    menu.close();
    EXPECT_EQ(recorder.states.back(), MainMenu::Exited);
    EXPECT_EQ(second.states, wanted);
    GameScreenBase::removeListener(&recorder);
}

TEST_F(Bor_GameScreensTest, TheStorageCallbackMarksOnlyThePagesPastPressStart) {
    MainMenu menu;
    for (MainMenu::State s : {MainMenu::WaitMapLoaded, MainMenu::ShowingTitleScreen, MainMenu::ShowingPressStart}) {
        menu.setState(s);
        MainMenu::storageDeviceChangedCallback();
        EXPECT_EQ(menu.isStorageChanged(), 0) << MainMenu::getStateName(s);
    }
    menu.setState(MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction);
    MainMenu::storageDeviceChangedCallback();
    EXPECT_EQ(menu.isStorageChanged(), 1);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_LoadSave_Root);
}

TEST_F(Bor_GameScreensTest, TheFirstMainMenuOfTheRunWaitsThreeSecondsOnItsTitleALaterOneNot) {
    {
        MainMenu first;
        first.onWorldLoaded();
        EXPECT_EQ(first.getState(), MainMenu::ShowingTitleScreen);
        EXPECT_DOUBLE_EQ(first.getTitleDelay(), 3.0);
    }
    MainMenu later;
    later.onWorldLoaded();
    EXPECT_DOUBLE_EQ(later.getTitleDelay(), 0.0);
    later.update();
    EXPECT_EQ(later.getState(), MainMenu::ShowingPressStart);
}

TEST_F(Bor_GameScreensTest, PressStartTakesAReleasedButtonButHomeAndWaitsForEveryButtonToBeLetGo) {
    inputtest::ScriptedInputAdapter pads;
    MainMenu menu;
    menu.setState(MainMenu::ShowingPressStart);
    pads.setButton(0, InputAdapter::Button_Home, InputAdapter::PressStatus_JustReleased);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingPressStart) << "HOME alone";
    pads.setButton(0, InputAdapter::Button_A, InputAdapter::PressStatus_JustReleased);
    pads.setButton(0, InputAdapter::Button_B, InputAdapter::PressStatus_Pressed);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::PressingStart);
    EXPECT_EQ(m_game->getMainIndexPlayer(), 0u);
    pads.setButton(0, InputAdapter::Button_A, InputAdapter::PressStatus_Released);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::PressingStart) << "B still held";
    pads.setButton(0, InputAdapter::Button_B, InputAdapter::PressStatus_Released);
    pads.setButton(0, InputAdapter::Button_Home, InputAdapter::PressStatus_Pressed);
    menu.update();
    EXPECT_EQ(menu.getState(), MainMenu::ShowingMainMenu_LoadSave_Root) << "HOME does not count";
}

// --- the splash ----------------------------------------------------------------------

TEST_F(Bor_GameScreensTest, ASplashWithoutAWorldChangesAtItsFirstUpdate) {
    Bor_GameScreen_Framework splash;
    splash.update();
    EXPECT_EQ(splash.hasChangedScreen(), 1);
    EXPECT_EQ(m_game->getPendingScreenId(), StringID(Bor_GameScreen_MainMenu::GetClassCRCStatic()));
    EXPECT_EQ(m_game->isSplashFinished(), 1);
}

TEST_F(Bor_GameScreensTest, ASplashWithoutAMovieGoesThroughItsStepsInTwoFramesAndPreloadsOncePerRun) {
    WorldManager* worlds = WorldManager::instance();
    ASSERT_NE(worlds, nullptr);
    World* world = DynamicCast<World>(worlds->newWorld().getObject());
    ASSERT_NE(world, nullptr);
    {
        Bor_GameScreen_Framework splash;
        splash.setOwnWorld(world);
        splash.onSwitchToWorld(world, 1);
        EXPECT_EQ(splash.getMovieComponent(), nullptr);
        splash.update();
        EXPECT_EQ(splash.getStep(), 1);
        EXPECT_EQ(splash.isLoaded(), 1);
        splash.update();
        EXPECT_EQ(splash.getStep(), 2);
        EXPECT_EQ(splash.hasChangedScreen(), 0) << "the menus are not loaded: the prologue is not ready";
    }
    EXPECT_FALSE(Bor_GameScreen_SplashScreenBase::isPreloadStarted());
    worlds->deleteWorld(world);
}

// --- the level statistics ---------------------------------------------------------

TEST(Bor_LevelStatsTextsTest, TheTextsCountTheSessionsPlayersAndShowMinutesAndSeconds) {
    const u32 glets[4] = {3, 4, 5, 6};
    struct Case {
        bool inSession[4];
        u32 seconds;
        const char* glets;
        const char* time;
    };
    const Case cases[] = {
        {{true, false, true, false}, 754, "8", "12:34"},
        {{true, true, true, true}, 59, "18", "00:59"},
        {{false, false, false, false}, 3600, "0", "60:00"},
    };
    for (const Case& c : cases) {
        const Bor_GameScreen_LevelStats::Texts t =
            Bor_GameScreen_LevelStats::makeTexts(glets, c.inSession, 7, c.seconds, 2);
        EXPECT_STREQ(t.glets.cStr(), c.glets);
        EXPECT_STREQ(t.time.cStr(), c.time);
        EXPECT_STREQ(t.teeth.cStr(), "7");
        EXPECT_STREQ(t.cages.cStr(), "2");
    }
}

// --- the gameplay screen and the pause choices ------------------------------------

class ChoiceItem : public UIComponent {
public:
    // Loaded without a template or an actor: the friendly name is its id.
    explicit ChoiceItem(const char* id) {
        setFriendly(String8(id));
        if (UIMenuManager::instance())
            onActorLoaded(Pickable::HotReloadType(0));
    }
};

TEST_F(Bor_GameScreensTest, RestartThenBackRestartsNothingAndWithoutConfirmationExitActsAtOnce) {
    Bor_GameScreen_Gameplay screen;
    ChoiceItem restart("restart"), back("confirm_no"), exit("exit");
    screen.onMenuItemAction(&restart);
    EXPECT_EQ(screen.isRestartChosen(), 1);
    flowLog().clear();
    screen.onMenuItemAction(&back);
    EXPECT_EQ(screen.isRestartChosen(), 1) << "still chosen, nothing restarted";
    for (const std::string& line : flowLog())
        EXPECT_EQ(line.find("reset to world map"), std::string::npos);
    Bor_GameScreen_Gameplay::s_noConfirmation = 1;
    screen.onMenuItemAction(&exit);
    Bor_GameScreen_Gameplay::s_noConfirmation = 0;
    bool reset = false;
    for (const std::string& line : flowLog())
        reset |= line == "reset to world map 1";
    EXPECT_TRUE(reset) << "exit goes back to the world map at once";
}

// The skip-level offer's actor is enabled with the gameplay screen's world
// and disabled when the screen closes.
TEST_F(Bor_GameScreensTest, TheGameplayScreenEnablesTheSkipLevelActorAndItsCloseDisablesIt) {
    Actor skip;
    skip.disable();
    m_game->setSkipLevelActor(skip.getRef());
    Bor_GameScreen_Gameplay screen;
    screen.onWorldLoaded();
    EXPECT_EQ(skip.isEnabled(), 1);
    screen.close();
    EXPECT_EQ(skip.isEnabled(), 0);
    m_game->setSkipLevelActor(ObjectRef());
}

TEST_F(Bor_GameScreensTest, ASignInChangeAsksForTheMainMenuOnceAndStopsJoins) {
    Bor_GameScreen_Gameplay screen;
    screen.onUserSignedInOut(0, 0, 0);
    EXPECT_EQ(screen.hasSignInOutChanged(), 1);
    screen.checkSignInOutChanges();
    screen.checkSignInOutChanges();
    EXPECT_EQ(screen.getMainMenuRequests(), 1u);
    EXPECT_EQ(screen.isLeaving(), 1);
    EXPECT_EQ(screen.canPause(), 0) << "not ready";
}

TEST_F(Bor_GameScreensTest, ThePauseListenerIgnoresTheChoiceThatOpenedItsPage) {
    Bor_Pause_MenuItemActionListener listener;
    ChoiceItem resume("resume");
    ASSERT_FALSE(Bor_Pause_MenuItemActionListener::isPageStable());
    listener.onMenuItemAction(&resume);
    EXPECT_FALSE(listener.getLastChosenItem().isValid());
}

// --- joining --------------------------------------------------------------------------

TEST_F(Bor_GameScreensTest, APadReleasingAButtonJoinsItsPlayerAndHomeNeverJoins) {
    inputtest::ScriptedInputAdapter pads;
    m_game->changePlayerActivation(0, 0);
    ASSERT_TRUE(m_game->getPlayer(0)->isActive());
    m_game->getBorPlayer(0)->m_hitPoints = 3;
    // Each player listens to the pad of its own number.
    for (u32 i = 0; i < 4; ++i)
        m_game->getPlayer(i)->setPad(i);
    pads.setButton(1, InputAdapter::Button_Home, InputAdapter::PressStatus_JustReleased);
    EXPECT_EQ(Bor_JoinLeaveGameHandler::update(), -1);
    pads.setButton(2, InputAdapter::Button_A, InputAdapter::PressStatus_JustReleased);
    pads.setButton(3, InputAdapter::Button_B, InputAdapter::PressStatus_JustReleased);
    EXPECT_EQ(Bor_JoinLeaveGameHandler::update(), 2) << "one join an update, the lowest player first";
    EXPECT_EQ(m_game->getNumActivePlayers(), 2u);
    // The activation hands the joining player the first free pad (1) and
    // swaps slots with the player holding it: player 2 reads pad 1 now and
    // player 1 pad 2, whose release is still there, so the next update
    // joins player 1; then player 3 on its own pad 3; then nobody.
    EXPECT_EQ(m_game->getPlayer(2)->getPad(), 1u);
    EXPECT_EQ(m_game->getPlayer(1)->getPad(), 2u);
    EXPECT_EQ(Bor_JoinLeaveGameHandler::update(), 1);
    EXPECT_EQ(m_game->getPlayer(1)->getPad(), 2u) << "it held the first free pad itself";
    EXPECT_EQ(Bor_JoinLeaveGameHandler::update(), 3);
    EXPECT_EQ(m_game->getPlayer(3)->getPad(), 3u);
    EXPECT_EQ(Bor_JoinLeaveGameHandler::update(), -1) << "every pad's player has joined";
    EXPECT_EQ(m_game->getNumActivePlayers(), 4u);
}

} // namespace
