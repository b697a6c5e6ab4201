#pragma once
// The screen of a level being played. It loads the level (or adopts one
// preloaded behind the intro or a loading screen and switches to it once
// the fade-out has finished), prepares the players when the level's world
// is ready (spawned, in game mode 0, the game manager placing them at the
// checkpoint), offers the pause pages by level and the tutorial page, lets
// inactive pads join, and tears the level's own actors down when it closes.
// Its pause-menu choices (restart, exit, quit) act on the confirm item, or
// at once when the configuration asks for no confirmation.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/Bor_Pause_MenuItemActionListener.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class Bor_GameScreen_Gameplay : public GameScreenBase, public Bor_Pause_MenuItemActionListener {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_Gameplay, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_Gameplay, MemoryId::mId_Factory)

public:
    // What the screen starts from: the map to load, the object the players
    // start at (the checkpoint), two ints (the second is the map load's
    // option when the screen loads the map itself) and a world already
    // preloaded for the level (invalid: the path is loaded).
    class InitializationParameters : public GameScreenBase::InitializationParameters {
    public:
        GameScreenBase::InitializationParameters* clone() const override {
            return new (MemoryId::mId_Gameplay) InitializationParameters(*this);
        }

        Path m_mapPath;
        ObjectPath m_objectPath;
        i32 m_value1 = 0;
        i32 m_value2 = 0;
        ObjectRef m_world;

        ZOK_ENGINE_ALLOCATION()
    };

    // The boot's map argument becomes this screen's parameters (the game's
    // start-up installs it).
    static void installMapParameters();

    // Input leaves gameplay mode.
    ~Bor_GameScreen_Gameplay() override;

    void init() override;
    void close() override;
    void update() override;
    void onWorldLoaded() override;
    void onMapLoaded(ObjectRef map) override;
    int canPause() override;
    void showPauseMenu(int show) override;
    int inTutorial() override;
    void showTutorial() override;
    void hideTutorial() override;
    void checkSignInOutChanges() override;
    int isGameplayScreen() override { return 1; }

    // The pause listener's gameplay choices.
    void onMenuItemAction(UIComponent* item) override;
    void pause_showWorldMap() override;
    void pause_addPlayer() override;

    // Spawns the level's Glet music manager when a path is configured.
    void createGletMusicManager();

    i32 isReady() const { return m_ready; }
    i32 isMapPreloaded() const { return m_mapWasPreloaded; }
    i32 isMenuToWorldMapEnabled() const { return m_menuToWorldMapEnabled; }
    i32 isRestartChosen() const { return m_restartChosen; }
    i32 isExitChosen() const { return m_exitChosen; }
    i32 isQuitChosen() const { return m_quitChosen; }
    // The page the last showPauseMenu(1) chose (invalid when none).
    const StringID& getPausePage() const { return m_pausePage; }
    // How many times the sign-in check asked for the main menu.
    u32 getMainMenuRequests() const { return m_mainMenuRequests; }
    // The player who joined in the last update, or -1.
    i32 getLastJoined() const { return m_lastJoined; }

    // Set by a test or the configuration: choices act without the confirm
    // item.
    static i32 s_noConfirmation;

private:
    const InitializationParameters* parameters() const;

    i32 m_ready = 0;
    Path m_gletMusicManagerPath;
    i32 m_restartChosen = 0;
    i32 m_exitChosen = 0;
    i32 m_quitChosen = 0;
    i32 m_menuToWorldMapEnabled = 1;
    i32 m_mapWasPreloaded = 0;
    StringID m_pausePage;
    u32 m_mainMenuRequests = 0;
    i32 m_lastJoined = -1;
};

} // namespace ZOK
