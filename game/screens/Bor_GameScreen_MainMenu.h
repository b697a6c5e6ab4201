#pragma once
// The front end: the main-menu map, the title page, the press-start page
// (after 3 seconds at the first menu of the run), the main player taken
// from the pad that presses, the three save slots, then either a slot
// loaded (to the world map) or a new game (a fresh slot saved when saving
// is possible, the intro movie, then the prologue level). It also answers
// the system messages that concern it, the attract movies the menu map
// plays and the context icons of the slot list.
//
// Every step that talks to the save adapter waits while the adapter has an
// operation pending; a storage change during the slot states goes back to
// the slot list, which enumerates again. A failed load ends in the
// load-error state with message 620. Each state change is told to the
// screen listeners as it happens (GameScreenBase).
//
// Main thread only (the save adapter's storage callback only sets a flag).
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/ui/TRCMessage.h"
#include "engine/ui/UIMenuManager.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class Bor_GameScreen_MainMenu : public GameScreenBase, public UIMenuManager::MenuItemActionListener {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_MainMenu, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_MainMenu, MemoryId::mId_Factory)

public:
    enum State : i32 {
        State_None = -1,
        WaitMapLoaded = 0,
        ShowingTitleScreen,
        ShowingPressStart,
        PressingStart,
        ShowingMainMenu_LoadSave_Root,
        ShowingMainMenu_SaveLoad_WaitingForAction,
        ShowingMainMenu_Load_Action,
        ShowingMainMenu_Load_StartLoading,
        ShowingMainMenu_Load_WaitLoaded,
        ShowingMainMenu_Load_Error,
        ShowingMainMenu_NewGame_Action,
        ShowingMainMenu_NewGame_StartSaving,
        ShowingMainMenu_NewGame_WaitSavingProcess,
        ShowingMainMenu_NewGame_WaitPrologueLoad,
        PlayingIntroVideo,
        ShowingMainMenu_NewGame_Ready,
        ShowingMainMenu_SaveLoad_DeleteConfirm,
        ShowingMainMenu_SaveLoad_DeleteSave,
        ShowingMainMenu_SaveLoad_DeletingSave,
        ShowingMainMenu_SaveLoad_DeleteRefreshing,
        Exited,
    };
    static constexpr u32 SlotCount = 3;
    static constexpr f64 FirstTitleDelay = 3.0;

    Bor_GameScreen_MainMenu();
    // The storage callback goes, saving is switched off when neither a slot
    // was loaded nor a new game saved.
    ~Bor_GameScreen_MainMenu() override;

    void init() override;
    void close() override;
    void update() override;
    void onWorldLoaded() override;
    void onMapLoaded(ObjectRef map) override;
    int onUserSignedInOut(u32 pad, int signedIn, int third) override;
    void onEndOfPlayingVideo() override;
    void onStartOfPlayingVideo() override;
    void onPauseOfPlayingVideo() override { onEndOfPlayingVideo(); }
    void onEndOfFadeIn() override;
    int canDisplayTRCMessages() override;
    int canOpenMovie() override;
    void checkSignInOutChanges() override {}

    // The menu listener.
    void onMenuItemAction(UIComponent* item) override;
    StringID onMenuPageAction(UIMenu* menu, const StringID& inputAction, const StringID& defaultAction) override;
    bool onMenuItemOtherAction(UIComponent* item, const StringID& inputAction) override;

    // The slots.
    void fillSaveGameSlots(int forceEmpty);
    void setCanShowLoadGame(int can, u32 slot);
    int updateSelectedSlot(const StringID& itemId);
    void updatePadStatus();
    static void storageDeviceChangedCallback();
    static void onCloseTRCMessage(const StringID& answer, TRCMessage_Base* message, void* screen);

    void setState(State state);
    State getState() const { return m_state; }
    static const char* getStateName(State state);
    u32 getSelectedSlot() const { return m_selectedSlot; }
    i32 isSlotLoadable(u32 slot) const { return slot < m_slotLoadable.size() ? m_slotLoadable[slot] : 0; }
    i32 isStorageChanged() const { return m_storageChanged; }
    i32 isSaveKeptEnabled() const { return m_saveKeptEnabled; }
    i32 isVideoPlaying() const { return m_videoPlaying; }
    f64 getTitleDelay() const { return m_titleDelay; }
    // The slot item ids, by slot.
    static StringID slotItemId(u32 slot);
    // The item that runs press start on "menuStart_WII".
    static StringID pressStartItemId();
    // The extra-button action that deletes the selected slot.
    static StringID deleteActionId();
    // The last main menu made (the storage callback reaches it).
    static Bor_GameScreen_MainMenu* getCurrent() { return s_this; }
    // Whether the run's first main menu is still to show (tests reset it).
    static bool isFirstLoading() { return s_firstLoading; }
    static void resetFirstLoading() {
        s_firstLoading = true;
        s_slotListMessagePosted = false;
    }
    // The new game asked for its first level.
    i32 hasStartedNewGame() const { return m_newGameStarted; }

private:
    void enter_ShowingTitleScreen();
    void enter_Exited();
    void leave_ShowingPressStart();
    void onPressStartAction();
    void startPlayingIntroVideo();
    void startNewGameLevel();
    void onSlotLoaded();
    static void enableSaveProcess();
    static bool systemMessageShown();
    void updateState();

    State m_state = State_None;
    u32 m_playerIndex = 0;
    i32 m_storageChanged = 0;
    Vector<i32> m_slotLoadable;
    u32 m_selectedSlot = 0;
    i32 m_firstPress = 1;
    i32 m_skipIconOnce = 0;
    i32 m_saveKeptEnabled = 0;
    i32 m_videoPlaying = 0;
    i32 m_menuMusicStarted = 0;
    i32 m_mapLoadFinished = 0;
    f64 m_titleDelay = 0.0;
    f64 m_titleStart = 0.0;
    // Not in the Parts' list: the prefetch of the menu map was started, and
    // a movie reported its start since the intro was asked for.
    i32 m_prefetchStarted = 0;
    i32 m_introStarted = 0;
    i32 m_newGameStarted = 0;

    static Bor_GameScreen_MainMenu* s_this;
    static bool s_firstLoading;
    // Message 623 is posted once a run.
    static bool s_slotListMessagePosted;
};

} // namespace ZOK
