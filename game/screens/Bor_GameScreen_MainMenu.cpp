/*
 * Runs the title, the press-start page and the save-slot list as one state machine. updateState()
 * polls once a frame and makes most transitions; the rest come from callbacks for the loaded
 * world, menu items, closed messages and movies. Save work spans frames: one state starts an
 * operation on the save adapter, and a later one waits until nothing is pending before it reads
 * the result. Both ways out, onSlotLoaded() and startNewGameLevel(), post the next screen and mark
 * this one as leaving. m_selectedSlot and m_slotLoadable carry the player's choice between the
 * menu callbacks and the states.
 */
#include "game/screens/Bor_GameScreen_MainMenu.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/EventManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenu.h"
#include "engine/video/VideoAdapter.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/screens/Bor_GameScreen_Gameplay.h"
#include "game/screens/Bor_ScreenIds.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

namespace ZOK {

// The screen that the storage callback, which gets no user pointer, acts on. Null while no screen
// exists.
Bor_GameScreen_MainMenu* Bor_GameScreen_MainMenu::s_this = nullptr;
// Static, so it outlives the screen: the first world to load clears it, and later visits to the
// menu skip the pad task, the first title delay and the save code.
bool Bor_GameScreen_MainMenu::s_firstLoading = true;
bool Bor_GameScreen_MainMenu::s_slotListMessagePosted = false;

namespace {

Adapter_Savegame* saves() { return Adapter_Savegame::instance(); }

// Null when the object is not a World, so callers test the result before using it.
World* menuWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

f64 systemTime() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

// Pad 0's 32 button states (all released without an input adapter).
void readPad0(InputAdapter::PressStatus* buttons) {
    if (const InputAdapter* input = InputAdapter::instance())
        input->getGamePadButtons(InputAdapter::Environment_Menu, 0, buttons, InputAdapter::ButtonCount);
    else
        for (u32 b = 0; b < InputAdapter::ButtonCount; ++b)
            buttons[b] = InputAdapter::PressStatus_Released;
}

UIMenuManager* menus() { return UIMenuManager::instance(); }

void showPage(u32 priority, const char* page, UIMenuManager::MenuItemActionListener* listener) {
    if (UIMenuManager* m = menus())
        m->showMenuPage(priority, StringID(page), true, listener, 0);
}

// Asks first whether a page is up at that priority, so it can be called when nothing is shown
// there.
void hidePriority(u32 priority) {
    UIMenuManager* m = menus();
    if (m && m->getPageAt(priority).isValid())
        m->hideMenu(priority);
}

void setSlotsMenuEnabled(bool enabled) {
    if (UIMenuManager* m = menus()) {
        if (enabled)
            m->enableMenu(StringID(ScreenIds::SlotsPageText));
        else
            m->disableMenu(StringID(ScreenIds::SlotsPageText));
    }
}

bool isSlotsMenuEnabled() {
    const UIMenuManager* m = menus();
    return m && m->isEnable(StringID(ScreenIds::SlotsPageText));
}

// A missing text shows its number in brackets, so id 42 gives "[42]" and the gap can be seen on
// screen instead of an empty item.
String8 localisedText(u32 id) {
    if (const LocalisationManager* texts = LocalisationManager::instance()) {
        const String text = texts->getText(LocalisationId(id));
        if (!text.isEmpty())
            return String8(text.cStr());
    }
    String8 fallback;
    fallback.setTextFormat("[%u]", unsigned(id));
    return fallback;
}

// The menu map's scenes hand their music themes to the game manager.
void setMusicThemesOf(const World* world) {
    if (GameManager* game = GameManager::instance())
        game->setMusicThemesOf(world);
}

void playMenuMusic() {
    if (MusicManager* music = MusicManager::instance())
        music->play(2, ScreenIds::MenuMusic, 0.f, 1.f, 0xFFFFFFFFu, 0);
}

// startPlayingIntroVideo() checks for the start report right after this returns, so the movie's
// start has to be reported from within the broadcast.
void broadcastPlayMovie(int play) {
    EventManager* events = EventManager::instance();
    if (!events)
        return;
    EventPlayMovie event;
    event.m_play = play;
    events->broadcastEvent(&event);
}

} // namespace

// Slot 0 has an entry from the start and counts as loadable until the adapter or the slot list
// says otherwise.
Bor_GameScreen_MainMenu::Bor_GameScreen_MainMenu() {
    m_slotLoadable.reserve(8);
    m_slotLoadable.push_back(1);
    s_this = this;
}

// Unhooks what init() registered, because the adapter and the message manager would otherwise keep
// calling into a destroyed screen. The save process is switched off too, unless a loaded or newly
// saved game set m_saveKeptEnabled and goes on needing it.
Bor_GameScreen_MainMenu::~Bor_GameScreen_MainMenu() {
    if (Adapter_Savegame* adapter = saves()) {
        adapter->setStorageChangedCallback(nullptr);
        if (!m_saveKeptEnabled)
            adapter->disableSaveProcess();
    }
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        trc->removeListener(&Bor_GameScreen_MainMenu::onCloseTRCMessage, this);
    if (GameManager* game = GameManager::instance())
        game->setInputModeForMenu(0);
    // A newer screen may already have put itself here, and its pointer must stay.
    if (s_this == this)
        s_this = nullptr;
}

// The state's value is the index into the table, so the names must stay in the order of the enum
// and a new state needs its name at the same place. Values below 0 or above Exited give "none".
const char* Bor_GameScreen_MainMenu::getStateName(State state) {
    static const char* const names[] = {"WaitMapLoaded",
                                        "ShowingTitleScreen",
                                        "ShowingPressStart",
                                        "PressingStart",
                                        "ShowingMainMenu_LoadSave_Root",
                                        "ShowingMainMenu_SaveLoad_WaitingForAction",
                                        "ShowingMainMenu_Load_Action",
                                        "ShowingMainMenu_Load_StartLoading",
                                        "ShowingMainMenu_Load_WaitLoaded",
                                        "ShowingMainMenu_Load_Error",
                                        "ShowingMainMenu_NewGame_Action",
                                        "ShowingMainMenu_NewGame_StartSaving",
                                        "ShowingMainMenu_NewGame_WaitSavingProcess",
                                        "ShowingMainMenu_NewGame_WaitPrologueLoad",
                                        "PlayingIntroVideo",
                                        "ShowingMainMenu_NewGame_Ready",
                                        "ShowingMainMenu_SaveLoad_DeleteConfirm",
                                        "ShowingMainMenu_SaveLoad_DeleteSave",
                                        "ShowingMainMenu_SaveLoad_DeletingSave",
                                        "ShowingMainMenu_SaveLoad_DeleteRefreshing",
                                        "Exited"};
    if (state < 0 || state > Exited)
        return "none";
    return names[state];
}

// A slot past the last one gives the invalid id rather than reading beyond the table of item
// names.
StringID Bor_GameScreen_MainMenu::slotItemId(u32 slot) {
    return slot < SlotCount ? StringID(ScreenIds::SlotItemTexts[slot]) : StringID::Invalid;
}

StringID Bor_GameScreen_MainMenu::pressStartItemId() { return StringID(ScreenIds::PressStartItemText); }

StringID Bor_GameScreen_MainMenu::deleteActionId() { return StringID(UIMenuManager::Input_Extra1); }

bool Bor_GameScreen_MainMenu::systemMessageShown() {
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    return trc && trc->isDisplayingError();
}

void Bor_GameScreen_MainMenu::enableSaveProcess() {
    if (Adapter_Savegame* adapter = saves())
        adapter->enableSaveProcess();
}

// --- life ---

void Bor_GameScreen_MainMenu::init() {
    // Set directly and not through setState(), so no leave step runs and no change is told.
    m_state = State_None;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the screens run under the game's manager");
    if (!game)
        return;
    game->setFirstCheckpointOverride(ObjectPath());
    game->removePlayerActors();
    game->initPlayers();
    // The base map is inactive while the menu's own world is up; onSlotLoaded() activates it
    // again.
    if (World* base = menuWorldOf(game->getBaseMap()))
        base->setActive(0);
    game->spawnPlayerActors(Bor_GameScreen_Gameplay::GetClassCRCStatic());
    game->stopFade(1);

    // The menu's world comes from one of two places. One already held by the game manager is
    // switched to; otherwise a map is created here and the configured main menu map is loaded into
    // it.
    const ObjectRef held = game->getMainMenuWorld();
    if (World* world = menuWorldOf(held)) {
        m_ownWorld = world;
        game->switchToPreloadedMap(held, 0);
    } else {
        const ObjectRef created = game->createMap();
        m_ownWorld = menuWorldOf(created);
        if (m_ownWorld) {
            const GameManagerConfig_Template* config = game->getConfig();
            game->loadMap(created, config ? config->getMainMenuMap() : Path(), 1, 1, 1, GameManager::LevelName_Empty);
            m_ownWorld->setAlwaysActive(1);
        }
    }
    // From here onMapLoaded() returns at once. A world that is still loading hands over its music
    // themes in updateState() instead.
    m_mapLoadFinished = 1;

    setState(WaitMapLoaded);
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->teleport(Vec3d(0.f, 0.f, 1.f));

    Adapter_Savegame* adapter = saves();
    if (adapter)
        adapter->setStorageChangedCallback(&Bor_GameScreen_MainMenu::storageDeviceChangedCallback);
    m_playerIndex = game->getMainIndexPlayer();
    // This also enables the save process, as every call with a non-zero first argument does.
    setCanShowLoadGame(1, 0);
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        trc->addListener(&Bor_GameScreen_MainMenu::onCloseTRCMessage, this);
    game->setInputModeForMenu(1);
    game->stopAllSequences();
    // Has to be tested here, before onWorldLoaded() clears the flag; a later menu screen leaves
    // the save code as it is.
    if (s_firstLoading && adapter)
        adapter->setSaveCode(Bor_GameManager::computeSaveCodeCRC());
}

// Ends WaitMapLoaded: updateState() prepares the world in that state but never leaves it by
// itself. A pause still in force when the world arrives is ended as well.
void Bor_GameScreen_MainMenu::onWorldLoaded() {
    if (s_firstLoading) {
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            trc->enablePadTask();
        m_titleStart = systemTime();
        m_titleDelay = FirstTitleDelay;
        s_firstLoading = false;
    }
    setState(ShowingTitleScreen);
    GameManager* game = GameManager::instance();
    if (game && game->isInPause())
        game->leavePause(0);
}

// Acts just for a map reported before init() has set m_mapLoadFinished.
void Bor_GameScreen_MainMenu::onMapLoaded(ObjectRef map) {
    if (m_mapLoadFinished)
        return;
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        if (const Bor_GameManagerConfig_Template* config = game->getTemplate()) {
            game->startFade(config->m_loadMapFade, 0);
            game->stopFade(0);
        }
    }
    setMusicThemesOf(menuWorldOf(map));
}

// Takes down whatever the screen may have left on display, in any state. The order matters at the
// end: the movie test reads m_state, so it comes before setState(Exited) overwrites it.
void Bor_GameScreen_MainMenu::close() {
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        if (trc->isDisplayingError())
            trc->killCurrentMessage();
    if (ContextIconsManager* icons = ContextIconsManager::instance())
        if (icons->isVisible())
            icons->hide();
    if (Adapter_Savegame* adapter = saves())
        adapter->setCurrentOperationCompleteCallback(nullptr);
    if (m_state == ShowingMainMenu_NewGame_Ready || m_videoPlaying)
        broadcastPlayMovie(0);
    setState(Exited);
}

// The one way to change state after init(). Setting the current state again does nothing, so the
// enter and leave steps run once per real change. The leave step runs while m_state still holds
// the old state, the enter step after the new one is stored.
void Bor_GameScreen_MainMenu::setState(State state) {
    if (state == m_state)
        return;
    const State old = m_state;
    if (old == ShowingPressStart)
        leave_ShowingPressStart();
    m_state = state;
    // Told before the state's entry, which may change the state again.
    tellStateChanged(state);
    if (state == ShowingTitleScreen)
        enter_ShowingTitleScreen();
    else if (state == Exited)
        enter_Exited();
}

// Puts the screen back to a fresh start: slot 0 loadable, saving on, and the manager's main player
// cleared until someone presses start.
void Bor_GameScreen_MainMenu::enter_ShowingTitleScreen() {
    if (m_slotLoadable.empty())
        m_slotLoadable.push_back(1);
    else
        m_slotLoadable[0] = 1;
    enableSaveProcess();
    showPage(ScreenIds::TitlePriority, ScreenIds::TitlePageText, this);
    if (GameManager* game = GameManager::instance())
        game->setMainIndexPlayer(0xFFFFFFFFu);
}

void Bor_GameScreen_MainMenu::enter_Exited() { hidePriority(ScreenIds::MainMenuPriority); }

// Runs on every way out of the press-start state, closing included. In that case the slot page
// shown here is taken down again by enter_Exited(), which hides the same priority.
void Bor_GameScreen_MainMenu::leave_ShowingPressStart() {
    GameManager* game = GameManager::instance();
    if (game)
        m_playerIndex = game->getMainIndexPlayer();
    if (Adapter_Savegame* adapter = saves()) {
        // Result 1 marks slot 0 as not loadable for now. With any other result the slot stays
        // loadable and the save process is enabled.
        const i32 result = adapter->startSavegameEnumerationUpdateOnEveryDevice(m_playerIndex);
        if (result == 1) {
            setCanShowLoadGame(0, 0);
        } else {
            setCanShowLoadGame(1, 0);
            enableSaveProcess();
        }
    }
    hidePriority(ScreenIds::MainMenuPriority);
    hidePriority(ScreenIds::TitlePriority);
    showPage(ScreenIds::MainMenuPriority, ScreenIds::SlotsPageText, this);
    // The list is visible but takes no input until the root state has filled it and enables it.
    setSlotsMenuEnabled(false);
}

// Reached from the press-start item and from the pad poll in updateState(). The state test lets
// the first of them through and turns the second away, so the preload starts once.
void Bor_GameScreen_MainMenu::onPressStartAction() {
    if (m_state != ShowingPressStart)
        return;
    m_firstPress = 0;
    if (GameManager* game = GameManager::instance())
        m_playerIndex = game->getMainIndexPlayer();
    if (Adapter_Savegame* adapter = saves())
        adapter->preLoad(m_playerIndex, 1, 1);
    setState(ShowingMainMenu_LoadSave_Root);
    // Must follow setState(), whose leave step may mark slot 0 loadable. The forced fill then
    // blanks all the texts and marks every slot not loadable until the real contents are known.
    fillSaveGameSlots(1);
}

// --- the frame ---

void Bor_GameScreen_MainMenu::update() {
    updateState();
    updatePadStatus();
}

// One case runs per call, and a state set here gets its turn in the next frame. That gap matters
// for save work: the pending flag is read once at the top, so an operation started by a case is
// first seen a frame later, by the state that waits for it.
void Bor_GameScreen_MainMenu::updateState() {
    Bor_GameManager* game = Bor_GameManager::get();
    Adapter_Savegame* adapter = saves();
    const bool pending = adapter && adapter->hasPendingOperation();
    switch (m_state) {
    case WaitMapLoaded:
        // Two steps in separate frames: once loading is over the themes are handed on and the
        // prefetch starts, then the prefetch is stopped when the world is physically ready.
        // onWorldLoaded() makes the change of state.
        if (m_ownWorld && !m_ownWorld->isLoading()) {
            if (!m_prefetchStarted) {
                setMusicThemesOf(m_ownWorld);
                m_ownWorld->prefetchResource();
                m_prefetchStarted = 1;
            } else if (m_ownWorld->isPhysicalReady()) {
                m_ownWorld->stopPrefetch();
            }
        }
        break;
    case ShowingTitleScreen:
        if (systemTime() - m_titleStart >= m_titleDelay) {
            showPage(ScreenIds::MainMenuPriority, ScreenIds::PressStartPageText, this);
            setState(ShowingPressStart);
        }
        break;
    case ShowingPressStart: {
        // Comes before the message test, so the music starts even behind a system message. The
        // flag keeps it from being restarted every frame.
        if (!m_menuMusicStarted) {
            playMenuMusic();
            m_menuMusicStarted = 1;
        }
        if (systemMessageShown() || m_videoPlaying)
            break;
        InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
        readPad0(buttons);
        for (u32 b = 0; b < InputAdapter::ButtonCount; ++b) {
            // Acts on the release of a button, not on the press, and ignores Home.
            if (b == InputAdapter::Button_Home || buttons[b] != InputAdapter::PressStatus_JustReleased)
                continue;
            // Set before onPressStartAction(), which reads the main player's index back for the
            // preload.
            if (game)
                game->setMainIndexPlayer(0);
            onPressStartAction();
            // The pad must be let go before the list takes a choice.
            setState(PressingStart);
            if (game)
                game->forceInputConfigReset(0);
            break;
        }
        break;
    }
    case PressingStart: {
        InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
        readPad0(buttons);
        bool held = false;
        // A button just released still counts as held. Let go in frame 10, it reads JustReleased
        // there and Released in frame 11, so the list opens in frame 11 at the earliest.
        for (u32 b = 0; b < InputAdapter::ButtonCount && !held; ++b)
            held = b != InputAdapter::Button_Home && buttons[b] != InputAdapter::PressStatus_Released;
        if (!held)
            setState(ShowingMainMenu_LoadSave_Root);
        break;
    }
    // The gathering point before the list is usable. Failed loads, failed saves, finished
    // deletions and storage changes all come back here, so the slots are read again before the
    // player can choose.
    case ShowingMainMenu_LoadSave_Root: {
        if (pending)
            break;
        // The refresh may start an operation, so the frame ends here and the pending test above
        // holds the state until it is over.
        if (m_storageChanged) {
            if (adapter)
                adapter->refreshStorage(m_playerIndex);
            m_storageChanged = 0;
            break;
        }
        if (systemMessageShown())
            break;
        // Static as well, so the message is posted once per run and not on each return to the
        // list. The fill below does not wait for it to be closed.
        if (!s_slotListMessagePosted) {
            if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
                trc->addMessage(ScreenIds::SlotListOnceContext);
            s_slotListMessagePosted = true;
        }
        fillSaveGameSlots(0);
        setState(ShowingMainMenu_SaveLoad_WaitingForAction);
        setSlotsMenuEnabled(true);
        break;
    }
    case ShowingMainMenu_SaveLoad_WaitingForAction:
        // Leaving this state is enough to refuse choices, since onMenuItemAction() accepts a slot
        // in no other.
        if (pending || m_storageChanged)
            setState(ShowingMainMenu_LoadSave_Root);
        break;
    case ShowingMainMenu_Load_Action:
        if (adapter && adapter->IsSaveProcessEnable() && isSlotLoadable(m_selectedSlot))
            setState(ShowingMainMenu_Load_StartLoading);
        else
            setState(ShowingPressStart);
        break;
    case ShowingMainMenu_Load_StartLoading: {
        if (pending)
            break;
        // Tested before the game state is cleared, so a storage change costs the player nothing
        // but the way back to the list.
        if (m_storageChanged) {
            setState(ShowingMainMenu_LoadSave_Root);
            break;
        }
        if (game)
            game->clearWholeGameState();
        String8 name;
        Bor_GameManager::getSaveBaseName(name, m_selectedSlot);
        const i32 result = adapter ? adapter->startLoad(m_playerIndex, m_selectedSlot, name)
                                   : i32(Adapter_Savegame::Result_StorageError);
        // 0 means the load was started. 4 and 6 go back to the list without a message, here and in
        // the wait state, and any other result shows the load error.
        if (result == 0) {
            setState(ShowingMainMenu_Load_WaitLoaded);
            setSlotsMenuEnabled(false);
            if (UIMenuManager* m = menus())
                m->stopMenuSound();
        } else if (result == 4 || result == 6) {
            setState(ShowingMainMenu_LoadSave_Root);
        } else {
            setState(ShowingMainMenu_Load_Error);
        }
        break;
    }
    case ShowingMainMenu_Load_WaitLoaded: {
        // The result is read after the operation has ended and its messages are closed; before
        // that it could belong to an earlier operation.
        if (pending || systemMessageShown())
            break;
        const i32 result = adapter ? adapter->getLastOperationResult() : i32(Adapter_Savegame::Result_StorageError);
        if (result == 4 || result == 6)
            setState(ShowingMainMenu_LoadSave_Root);
        else if (result != 0)
            setState(ShowingMainMenu_Load_Error);
        else if (!isLeaving())
            onSlotLoaded();
        break;
    }
    case ShowingMainMenu_Load_Error:
        // This runs every frame, so the message is added just when it is not already there.
        // onCloseTRCMessage() leads out of the state.
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            if (!trc->existsMessage(ScreenIds::LoadErrorContext))
                trc->addMessage(ScreenIds::LoadErrorContext);
        break;
    case ShowingMainMenu_NewGame_Action:
        // With saving enabled, the slot is written before the game starts. Without it, the state
        // is cleared and the new game begins unsaved.
        if (adapter && adapter->IsSaveProcessEnable()) {
            setState(ShowingMainMenu_NewGame_StartSaving);
        } else {
            if (game)
                game->clearWholeGameState();
            setState(ShowingMainMenu_NewGame_WaitPrologueLoad);
        }
        break;
    case ShowingMainMenu_NewGame_StartSaving:
        if (m_storageChanged) {
            setState(ShowingMainMenu_LoadSave_Root);
            break;
        }
        // A slot that was not reported empty is never written over by a
        // new game: it goes back to the list, which offers it for loading.
        if (isSlotLoadable(m_selectedSlot)) {
            setState(ShowingMainMenu_LoadSave_Root);
            break;
        }
        if (game)
            game->clearWholeGameState();
        // The same call serves to delete a slot, with its last argument 1 instead of 0.
        if (game && game->saveGameState(1, m_selectedSlot, 0)) {
            m_saveKeptEnabled = 1;
            setState(ShowingMainMenu_NewGame_WaitSavingProcess);
            setSlotsMenuEnabled(false);
        } else {
            setState(ShowingMainMenu_LoadSave_Root);
        }
        break;
    case ShowingMainMenu_NewGame_WaitSavingProcess:
        if (pending || (game && game->isSaveNotificationDisplayed()))
            break;
        if (!adapter || adapter->getLastOperationResult() == 0)
            setState(ShowingMainMenu_NewGame_WaitPrologueLoad);
        else
            setState(ShowingMainMenu_LoadSave_Root);
        break;
    case ShowingMainMenu_NewGame_WaitPrologueLoad:
        // Waits solely for a preload that exists and is not ready. With nothing preloaded the
        // intro starts at once, and startNewGameLevel() then loads the level by its path.
        if (!game || !game->m_prologuePreload.isValid() || game->m_prologuePreloadReady)
            startPlayingIntroVideo();
        break;
    case ShowingMainMenu_NewGame_Ready:
        // The state stays Ready after the level is posted, so without this test each further frame
        // would post the screen change again.
        if (!isLeaving())
            startNewGameLevel();
        break;
    case ShowingMainMenu_SaveLoad_DeleteSave:
        // Deleting goes through the save path: the game state is cleared, then saved to the slot
        // with the last argument 1. The list is disabled while that runs.
        if (game)
            game->clearWholeGameState();
        if (game && game->saveGameState(1, m_selectedSlot, 1)) {
            setState(ShowingMainMenu_SaveLoad_DeletingSave);
            setSlotsMenuEnabled(false);
            // The slot list's own item: the confirmation message may still
            // be the page on top.
            if (UIMenuManager* m = menus())
                m->changeMenuItemFriendlyByID(StringID(ScreenIds::SlotsPageText), slotItemId(m_selectedSlot),
                                              localisedText(ScreenIds::DeletedSlotTextId));
        } else {
            setState(ShowingMainMenu_LoadSave_Root);
        }
        break;
    case ShowingMainMenu_SaveLoad_DeletingSave:
        if (!pending) {
            setState(ShowingMainMenu_SaveLoad_DeleteRefreshing);
            // The contents are read again after the deletion, so the list that the root state
            // fills no longer rests on what was read before it.
            if (adapter)
                adapter->preLoad(m_playerIndex, 1, 0);
        }
        break;
    case ShowingMainMenu_SaveLoad_DeleteRefreshing:
        if (!pending)
            setState(ShowingMainMenu_LoadSave_Root);
        break;
    // State_None, PlayingIntroVideo, DeleteConfirm and Exited have nothing to poll; a callback
    // moves the screen on, if anything does.
    default:
        break;
    }
}

// Checks the checksum first, then reads the record, and touches the rest of the game after both
// have passed. On a failure the screen goes to the load error and from there back to the list.
void Bor_GameScreen_MainMenu::onSlotLoaded() {
    Bor_GameManager* game = Bor_GameManager::get();
    Adapter_Savegame* adapter = saves();
    if (!game || !adapter)
        return;
    game->setCurrentSaveSlot(m_selectedSlot);
    const Vector<u8>& data = adapter->getData();
    const u32 size = u32(data.size());
    // Taking the address of element 0 of an empty vector is undefined, so no data gives a null
    // pointer with size 0.
    const u8* bytes = size ? &data[0] : nullptr;
    const i32 checked = adapter->checkDataChecksum(Bor_GameManager::computeSaveDataCRC(bytes, size));
    if (!checked) {
        setState(ShowingMainMenu_Load_Error);
        return;
    }
    if (!game->loadGameState(bytes, size)) {
        // Named by the adapter, which knows the slot's file.
        adapter->refuseLoadedData("damaged: its data does not read as a save record, so the load fails");
        setState(ShowingMainMenu_Load_Error);
        return;
    }
    // The prologue is needed for a new game alone. It is dropped this late because a failed load
    // returns to the list, where a new game can still be chosen.
    if (game->m_prologuePreload.isValid()) {
        game->deletePreloadedMap(game->m_prologuePreload);
        game->m_prologuePreload = ObjectRef();
        game->m_prologuePreloadReady = 0;
    }
    if (World* base = menuWorldOf(game->getBaseMap()))
        base->setActive(1);
    game->postGameScreenChangeByName("Bor_GameScreen_WorldMap", 0, nullptr);
    // Keeps the destructor from switching off the save process that the loaded game goes on using.
    m_saveKeptEnabled = 1;
    setState(Exited);
    setLeaving(1);
}

void Bor_GameScreen_MainMenu::startPlayingIntroVideo() {
    // The state and the cleared flag must both be set before the broadcast:
    // onStartOfPlayingVideo() runs inside it, tells the intro from other movies by the state, and
    // sets the flag.
    setState(PlayingIntroVideo);
    m_introStarted = 0;
    broadcastPlayMovie(1);
    // A movie that did not start (no movie actor, a file that does not
    // open) reports no start: it counts as ended at once, or the new game
    // would wait for ever.
    if (!m_introStarted && m_state == PlayingIntroVideo)
        onEndOfPlayingVideo();
}

// Starts the prologue in one of two ways. A preloaded world is passed on with the screen's
// parameters, and its level name, level state and music are set here. Otherwise the manager is
// asked to load the path, and if it declines, the gameplay screen gets the path to load by itself.
void Bor_GameScreen_MainMenu::startNewGameLevel() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    const Path path = config ? config->getLevelPath(GameIds::PrologueTag) : Path();
    m_newGameStarted = 1;
    World* prologue = menuWorldOf(game->m_prologuePreload);
    if (prologue) {
        game->mayLoadBaseMap();
        game->mapLoadResetInfo();
        Bor_GameScreen_Gameplay::InitializationParameters parameters;
        parameters.m_mapPath = path;
        parameters.m_world = game->m_prologuePreload;
        game->postGameScreenChangeByName("Bor_GameScreen_Gameplay", 0, &parameters);
        if (config)
            game->startFade(config->m_newGameFade, 0);
        if (const Scene* root = prologue->getRootScene()) {
            game->setCurrentLevelName(root->getPath());
            game->makeLevelStateFromPersistentUniverse();
        }
        if (config)
            game->setMusicTheme(config->getMapConfigMusic(GameIds::PrologueTag));
    } else if (!game->loadGameplayMap(path, 1, 0, ObjectRef())) {
        // A manager that takes no gameplay map of its own: the gameplay
        // screen loads the level itself.
        Bor_GameScreen_Gameplay::InitializationParameters parameters;
        parameters.m_mapPath = path;
        parameters.m_value2 = 1;
        game->postGameScreenChangeByName("Bor_GameScreen_Gameplay", 0, &parameters);
    }
    // Ends the polling in the Ready state, whichever way was taken.
    setLeaving(1);
}

// --- video ---

void Bor_GameScreen_MainMenu::onStartOfPlayingVideo() {
    m_introStarted = 1;
    if (MusicManager* music = MusicManager::instance())
        music->stop(2, 0.5f);
    if (m_state != PlayingIntroVideo) {
        m_videoPlaying = 1;
        if (GameManager* game = GameManager::instance())
            game->setInputModeForMenu(0);
    }
    if (m_ownWorld)
        m_ownWorld->setDrawFlag(0);
}

// After the intro the world stays hidden and the music silent, because the new game follows. After
// any other movie the music, the menu input and the drawing are all restored.
void Bor_GameScreen_MainMenu::onEndOfPlayingVideo() {
    if (m_state == PlayingIntroVideo) {
        setState(ShowingMainMenu_NewGame_Ready);
        return;
    }
    playMenuMusic();
    if (m_videoPlaying) {
        m_videoPlaying = 0;
        if (GameManager* game = GameManager::instance())
            game->setInputModeForMenu(1);
    }
    if (m_ownWorld)
        m_ownWorld->setDrawFlag(1);
}

// Clears the menu away for the intro once the fade covers it; fades in other states change
// nothing.
void Bor_GameScreen_MainMenu::onEndOfFadeIn() {
    if (m_state != PlayingIntroVideo)
        return;
    if (m_ownWorld)
        m_ownWorld->setDrawFlag(0);
    hidePriority(ScreenIds::MainMenuPriority);
}

int Bor_GameScreen_MainMenu::onUserSignedInOut(u32, int, int third) {
    if (third)
        return 0;
    return m_state != ShowingPressStart ? 1 : 0;
}

// System messages are held back during the intro, while the new level is being started and after
// the exit.
int Bor_GameScreen_MainMenu::canDisplayTRCMessages() {
    return m_state == PlayingIntroVideo || m_state == ShowingMainMenu_NewGame_Ready || m_state == Exited ? 0 : 1;
}

int Bor_GameScreen_MainMenu::canOpenMovie() {
    if (m_state != ShowingPressStart || systemMessageShown())
        return 0;
    // Nothing opens under the logo screen or over a movie already playing
    // (the program's start-up movie): the press-start page is not seen.
    const SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    const VideoAdapter* video = VideoAdapter::instance();
    return (system && system->isInSplashScreen()) || (video && video->getOpenCount() > 0) ? 0 : 1;
}

// --- menus ---

void Bor_GameScreen_MainMenu::onMenuItemAction(UIComponent* item) {
    if (m_state == Exited || m_state == ShowingMainMenu_Load_WaitLoaded || m_state == PlayingIntroVideo ||
        m_state == PressingStart || systemMessageShown())
        return;
    // During a movie the action is used up to stop it and never reaches the item.
    if (m_videoPlaying) {
        broadcastPlayMovie(0);
        return;
    }
    const StringID id = item ? item->getFriendlyId() : StringID::Invalid;
    // This way goes straight to the root state; the wait for released buttons belongs to the pad
    // poll.
    if (id == pressStartItemId())
        onPressStartAction();
    else if (m_state == ShowingMainMenu_SaveLoad_WaitingForAction && updateSelectedSlot(id))
        setState(isSlotLoadable(m_selectedSlot) ? ShowingMainMenu_Load_Action : ShowingMainMenu_NewGame_Action);
    if (GameManager* game = GameManager::instance())
        m_playerIndex = game->getMainIndexPlayer();
}

StringID Bor_GameScreen_MainMenu::onMenuPageAction(UIMenu* menu, const StringID& inputAction,
                                                   const StringID& defaultAction) {
    return UIMenuManager::onMenuPageAction_DefaultRootMenu(menu, inputAction, defaultAction);
}

// Accepts the delete input on a loadable slot while the list waits for a choice and saving is
// enabled. Nothing is deleted yet: the confirm message is posted, and onCloseTRCMessage() acts on
// its answer.
bool Bor_GameScreen_MainMenu::onMenuItemOtherAction(UIComponent* item, const StringID& inputAction) {
    const StringID id = item ? item->getFriendlyId() : StringID::Invalid;
    if (!isSlotLoadable(m_selectedSlot) || !updateSelectedSlot(id) || !isSlotLoadable(m_selectedSlot))
        return false;
    Adapter_Savegame* adapter = saves();
    if (inputAction != deleteActionId() || m_state != ShowingMainMenu_SaveLoad_WaitingForAction || !adapter ||
        !adapter->IsSaveProcessEnable())
        return false;
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        trc->addMessage(ScreenIds::DeleteConfirmContext);
    setState(ShowingMainMenu_SaveLoad_DeleteConfirm);
    return true;
}

// Registered as a static function, so the screen arrives as the user pointer given to
// addListener().
void Bor_GameScreen_MainMenu::onCloseTRCMessage(const StringID& answer, TRCMessage_Base* message, void* user) {
    Bor_GameScreen_MainMenu* screen = static_cast<Bor_GameScreen_MainMenu*>(user);
    if (!screen)
        return;
    // The load error's message has one button and closes without an
    // answer: its closing is the answer. Ignored, it would leave the screen
    // in the load-error state, posting the message again for ever.
    if (screen->m_state == ShowingMainMenu_Load_Error && message &&
        message->m_errorContext == ScreenIds::LoadErrorContext) {
        screen->setState(ShowingMainMenu_LoadSave_Root);
        return;
    }
    if (!answer.isValid())
        return;
    // The left button confirms the deletion; any other valid answer returns to the list with the
    // slot untouched.
    const bool left = answer == StringID("template_button_left");
    if (screen->m_state == ShowingMainMenu_SaveLoad_DeleteConfirm)
        screen->setState(left ? ShowingMainMenu_SaveLoad_DeleteSave : ShowingMainMenu_SaveLoad_WaitingForAction);
    else if (screen->m_state == ShowingMainMenu_Load_Error)
        screen->setState(ShowingMainMenu_LoadSave_Root);
    // Contexts 610, 613 and 614 hand the answer to hooks of the save
    // adapter that this console leaves empty.
}

// --- slots ---

int Bor_GameScreen_MainMenu::updateSelectedSlot(const StringID& itemId) {
    for (u32 slot = 0; slot < SlotCount; ++slot) {
        if (itemId == slotItemId(slot)) {
            m_selectedSlot = slot;
            return 1;
        }
    }
    return 0;
}

void Bor_GameScreen_MainMenu::setCanShowLoadGame(int can, u32 slot) {
    // Grows the list to reach the slot, with the new entries not loadable. With one entry and slot
    // 2, the size becomes 3, entry 1 is 0, and entry 2 is set below.
    if (m_slotLoadable.size() < slot + 1)
        m_slotLoadable.resize(slot + 1, 0);
    m_slotLoadable[slot] = can ? 1 : 0;
    if (can)
        enableSaveProcess();
}

// Writes each slot's text and its loadable flag together, so what the list shows and what a choice
// does agree. Forced, the texts are blank; with saving off, each slot shows the text for an empty
// one. Either way no slot is loadable.
void Bor_GameScreen_MainMenu::fillSaveGameSlots(int forceEmpty) {
    Adapter_Savegame* adapter = saves();
    // Read once before the loop, since setCanShowLoadGame() can enable saving on the way and all
    // slots must be judged alike.
    const bool saving = adapter && adapter->IsSaveProcessEnable();
    UIMenuManager* m = menus();
    for (u32 slot = 0; slot < SlotCount; ++slot) {
        // Reset for each slot: a slot the adapter says nothing about is
        // offered for loading (a failed load then shows the load error),
        // never taken for an empty one.
        int empty = 0;
        String text;
        if (forceEmpty || !saving) {
            empty = 1;
        } else {
            String8 name;
            Bor_GameManager::getSaveBaseName(name, slot);
            adapter->getEnumeratedContent(m_playerIndex, slot, name, text, empty);
        }
        String8 shown =
            empty ? (forceEmpty ? String8() : localisedText(ScreenIds::EmptySlotTextId)) : String8(text.cStr());
        if (m)
            m->changeMenuItemFriendlyByID(StringID(ScreenIds::SlotsPageText), slotItemId(slot), shown);
        setCanShowLoadGame(empty ? 0 : 1, slot);
    }
}

// Called every frame after the state's step. No icons are shown outside the slot list or while it
// is disabled, and nothing is touched while there is no main player.
void Bor_GameScreen_MainMenu::updatePadStatus() {
    if (m_playerIndex == 0xFFFFFFFFu)
        return;
    ContextIconsManager* icons = ContextIconsManager::instance();
    if (!icons)
        return;
    if (m_state == State_None || m_state == WaitMapLoaded || m_state == ShowingTitleScreen ||
        m_state == ShowingPressStart || m_state == ShowingMainMenu_NewGame_Ready || m_state == PlayingIntroVideo ||
        !isSlotsMenuEnabled()) {
        icons->hide();
        return;
    }
    EContextIcon first = ContextIconsManager::NoHint;
    const UIMenuManager* m = menus();
    const UIMenu* page = m ? m->getMenu(StringID(ScreenIds::SlotsPageText)) : nullptr;
    const UIComponent* selected = page ? page->getUIComponentSelected() : nullptr;
    // Besides choosing the icon, this keeps m_selectedSlot on the highlighted item, so the
    // selection follows the cursor before anything is pressed.
    if (selected && updateSelectedSlot(selected->getFriendlyId())) {
        Adapter_Savegame* adapter = saves();
        if (m_selectedSlot < m_slotLoadable.size() && !systemMessageShown() && adapter &&
            adapter->IsSaveProcessEnable()) {
            // Holds the icon back for one frame and then clears itself.
            if (m_skipIconOnce)
                m_skipIconOnce = 0;
            else if (isSlotLoadable(m_selectedSlot))
                first = 6;
        }
    }
    icons->show(first, 0, ContextIconsManager::NoHint, ContextIconsManager::NoHint);
}

// Just raises a flag, which the root, waiting, start-loading and start-saving states act on at a
// point where they can turn back. The states up to PressingStart ignore the change, as the slot
// list is not in use yet.
void Bor_GameScreen_MainMenu::storageDeviceChangedCallback() {
    Bor_GameScreen_MainMenu* screen = s_this;
    if (!screen)
        return;
    switch (screen->m_state) {
    case State_None:
    case WaitMapLoaded:
    case ShowingTitleScreen:
    case ShowingPressStart:
    case PressingStart:
        return;
    default:
        screen->m_storageChanged = 1;
    }
}

} // namespace ZOK
