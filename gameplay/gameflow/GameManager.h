#pragma once
// The game-flow owner: the current game screen and the next one, the player
// slots, the worlds on screen, checkpoints, pause, input categories and the
// game-mode controllers. The game derives its own manager; the one instance
// is reachable through instance().
//
// Its frame: update runs the queued next operation, the pause handling, the
// current screen's update, the map loading, the screen fade, the game modes,
// the input manager, a pending return to the main menu and the players'
// camera views, in that order; draw draws the screen fade. Work that must not
// run in the middle of a frame is queued as a next operation (a code that a
// newer request overwrites) and runs at the start of the next update.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/boot/CheatGameServices.h"
#include "engine/camera/CameraDirectorServices.h"
#include "engine/display/AfterFxHandler.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/templates/TemplateClientHandler.h"
#include "engine/world/WorldGameServices.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class Actor;
class ArchiveMemory;
class CSerializerObject;
class Event;
class EventPlayerModeChanged;
class GameManagerConfig_Template;
class GameModeController;
class IInputListener;
class LocalisationId;
class Pickable;
class Player;
class PlayerIDInfo;
class Scene;
class World;
class ZInputManager;

class GameManager : public Interface_WorldEventsListener,
                    public Interface_SceneEventsListener,
                    public IEventListener,
                    public TemplateSingleton<GameManager> {
public:
    // Next operations (0 = none).
    enum NextOperation : i32 {
        NextOp_None = 0,
        NextOp_ChangeGameScreen = 1,
        NextOp_CheckpointLoad = 2,
        NextOp_CheckpointSave = 3,
        NextOp_CheckpointLoadThenSave = 4,
        NextOp_WaitPreloadedMap = 5,
        NextOp_SwitchToPreloadedMap = 6,
        NextOp_LoadSubMap = 7,
    };

    // What loadMap does with the level name.
    enum LevelNameInitializationType : i32 {
        LevelName_MapPath = 0, // the map's path
        LevelName_Keep = 1,    // left as it is
        LevelName_Empty = 2,   // the empty path
    };

    struct WorldMenu {
        ObjectRef m_world;
        String8 m_baseName;
    };

    // No configuration, players or screen; the game-mode parameter factory
    // holds GameModeParameters. Publishes the instance.
    GameManager();
    // Destroys the members; does not run destroyInternal, but leaves no
    // listener registration behind.
    virtual ~GameManager();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // --- virtual operations, in slot order ---
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}
    // Worlds, listeners, screens, universe, players, fade, controllers,
    // factory, checkpoint archive, input manager, configuration templates.
    virtual void destroyInternal();
    // Configuration ("gameconfig"), player slots, fade, postLoadInit, input
    // manager, then the initialised flag. Without a configuration it stops
    // with a message naming the path, the flag clear.
    virtual void init();
    virtual Player* allocPlayer();
    // Preloaded maps, the current map, the base map, the menu sound and
    // the menus go.
    virtual void unloadGameResources();
    // A current game screen exists.
    virtual bool isConfigurationLoaded() const { return m_currentScreen != nullptr; }
    virtual void onEndOfPlayingVideo();
    virtual void onEndOfFadeIn();
    virtual void onStartOfPlayingVideo();
    virtual void onPauseOfPlayingVideo();
    virtual void update(f32 dt);
    virtual void draw();
    // Queues a change to the screen of that class id (see the .cpp).
    virtual int postGameScreenChange_String(const StringID& screenId, int force,
                                            GameScreenBase::InitializationParameters* parameters);
    // The theme's music file goes to the music manager; nothing for an
    // invalid or unknown id.
    virtual void setMusicTheme(const StringID& id);
    // setMusicTheme with the theme of every scene of the world that sets
    // one, in the world's scene order (nothing for a null world).
    void setMusicThemesOf(const World* world);
    virtual void setCurrentLevelName(const Path& path) {}
    // Every actor's level-state archive goes; the tutorial text actor is
    // disabled.
    virtual void emptyCurrentLevelGameState();
    virtual u32 getSavegameMaxSize() { return 0x10000u; }
    virtual void clearWholeGameState() {}
    virtual int loadGameState(const unsigned char* data, u32 size) { return 0; }
    virtual int saveGameState(int newGame, u32 slot, int erase) { return 0; }
    virtual int loadGameplayMap(const Path& path, int a, int b, ObjectRef ref) { return 0; }
    // The configuration's main menu map is preloaded once (nothing for an
    // empty path).
    virtual void createMainMenuWorld();
    // The game's reward actors made ready to spawn (none in the base).
    virtual void createRewardResources() {}
    // A join (pad assignment, joined flag) or a leave (pad freed), then the
    // dense active indices, the activation event and the controllers.
    // restoring keeps the slot's pad when pads are held.
    virtual void changePlayerActivation(u32 slot, int restoring);
    virtual void endOfLevelReached(int a, int b);
    // A checkpoint other than the current one, or any with force set, is
    // broadcast as EventCheckpointReached (sender: the checkpoint). The
    // base does not change the current checkpoint: the game's manager does.
    virtual void onReachedCheckpoint(ObjectRef checkpoint, int force);
    virtual u32 getMaxPlayerCount() const { return 0; }
    virtual void changePlayerIdInfoForPlayer(Player* player, const PlayerIDInfo* info);
    // Removes the player actors, then spawns each identity's actors of that
    // screen into the player world and registers them with their players;
    // the controllers follow.
    virtual void spawnPlayerActors(const StringID& screenId);
    virtual void updateReturnToMainMenu();
    // Another slot than the main player's, not yet marked, is marked
    // disconnected and a pause is requested, owned by the main player.
    virtual void onPlayerDisconnected(u32 pad);
    // When pausing is allowed a pause is requested; the slot owns it when
    // nobody does.
    virtual void onPlayerReconnected(u32 pad);
    void onSceneAsyncLoadFinished(const Scene* scene) override {}
    // A deactivation (active 0) goes on to the game interface.
    void onPostSceneActivation(const Scene* scene, int active) override;
    // Shows (or, forced, hides) the save notification on platforms whose
    // system shows it through the game; nothing on this console.
    virtual void displaySaveNotification(int show, int force);
    // Nothing when already in pause; otherwise the map, rewards, input,
    // camera and sounds pause in a fixed order (see the .cpp).
    virtual void enterPause(int withMenu);
    // Undoes enterPause in the same order. While not paused the input use
    // counts are left alone, so a second resume cannot unbalance them.
    virtual void leavePause(int hideMenu);
    // Pause (non-zero): the playing pause-sensitive voices are paused and
    // kept, then the music and the game metronome; resume undoes it.
    virtual void pauseSounds(int pause);
    virtual void showRewards() {}
    virtual void goToTheMainMenu() {}
    virtual Path getWorldMap() const { return Path(); }
    virtual Path getEndLevelMap() const { return Path(); }
    // EventPlayerModeChanged: processPlayerGameModeChanged.
    void onEvent(Event* event) override;
    // The loading screen is shown and ready.
    virtual int isLoadingVisible();
    virtual void onDisableSequencePlayers() {}
    virtual void onBeginToLoadMap() {}
    virtual void setDefaultBusMix() {}
    virtual void stopDefaultBusMix() {}
    virtual void setPauseBusMix() {}
    virtual void stopPauseBusMix() {}
    // Menus to the UI menu manager, listeners, transition duration, the
    // initial screen ("GameScreen_Initial"), the player world.
    virtual void postLoadInit();
    // Once per frame: the base map, menus, menu sound and 2D world become
    // ready, preloads move on, and a pending map switch is made over two
    // frames at least (see the .cpp).
    virtual void updateLoading();
    // Once per frame: the system's pause and resume requests are carried
    // out, then the Plus button of the joined players raises the next one.
    virtual void updatePauseMode();
    // Operation 3: the current map's forced actors and the player actors
    // store their checkpoint data; the manager writes its own state into
    // the checkpoint archive. Nothing without a current world.
    virtual void checkpointSave();
    // Operation 2: the level goes back to the current checkpoint (see the
    // .cpp). Nothing without a current checkpoint.
    virtual void checkpointLoad();
    // The forced actors, then the player actors, read their checkpoint
    // data back.
    virtual void checkpointLoadScene();
    virtual void makeLevelStateFromPersistentUniverse() {}
    virtual void commitLevelStateToPersistentUniverse() {}
    virtual void saveCheckpointLevelState() {}
    virtual void loadCheckpointLevelState() {}
    // The loading screen goes, players are reset and, for a gameplay
    // screen, placed; the game metronome restarts.
    virtual void onMapLoaded(World* world);
    virtual void onBaseMapReady() {}
    // Keeps the path loaded through the configuration client and answers
    // the configuration the template database has for it (null when it has
    // none of this class).
    virtual const GameManagerConfig_Template* loadConfig(const Path& path);
    // Adds the configuration that did not load to the run's failure record:
    // no path (no alias "gameconfig"), a missing file, or a file of another
    // class (a damaged one the template database named already).
    void reportConfigFailure() const;

    // --- the steps of the frame and of the operations whose bodies come
    // with the maps, checkpoints, pause and input, and game modes ---
    // Creates the input manager when there is none and loads each input
    // configuration path of the configuration, in order.
    virtual void initInputManager();
    // The players' forced configurations (updateInputConfig), then the
    // input manager's frame.
    virtual void updateInputManager();
    // update() on every controller, in index order.
    virtual void updateGameModes();
    // updateCellsView of every active player.
    virtual void updatePlayersCellsView();
    // Operation 5: the map to switch to is prefetched and ready; then
    // operation 6 is queued and the wait's loading screen goes. 1 when so.
    virtual int checkNextPreloadedMapReady();
    // Operation 6: the map to switch to becomes the current world.
    virtual void processSwitchToPreloadedMap();
    // A new world loaded with loadMap; its handle, or the invalid one.
    virtual ObjectRef createAndLoadMap(const Path& path, int async, int ignoreCells, int unloadBaseMap,
                                       LevelNameInitializationType levelName);
    // The player that registered the event's activator changes to the
    // event's mode (notify 1); nothing when no player registered it.
    virtual void processPlayerGameModeChanged(EventPlayerModeChanged* event);
    // The controllers are offered the teleport first; otherwise the
    // checkpoint after (or before) the current one, with wrap-around.
    virtual void teleportToNextCheckpoint(int forward);
    // To the first checkpoint of the current map; save non-zero then
    // queues a save there.
    virtual void teleportToFirstCheckpoint(int save);
    // The current checkpoint actor when it resolves, else the current map's
    // first checkpoint, else null.
    virtual Actor* getCurrentCheckpoint();
    virtual void teleportToCurrentCheckpoint(int save);
    // Queues a load (operation 2).
    virtual void resetToLastCheckpoint();
    // Removes a listener of named input actions (it receives nothing more at
    // once); nothing without an input manager.
    virtual void removeInputListener(IInputListener* listener);

    // --- input ---
    // Listeners of the gameplay, cheat and menu categories; nothing without
    // an input manager.
    void addGamePlayInputListener(IInputListener* listener);
    void addCheatInputListener(IInputListener* listener);
    void addMenuInputListener(IInputListener* listener);
    // A use (non-zero) or the end of one (0) of the menu or gameplay input:
    // the category's maps go on when its count has just become 1 by an
    // increment, off when it has just become 0 by a decrement.
    void setInputModeForMenu(int use);
    void setInputModeForGamePlay(int use);
    // Four devices of each kind, in the order Classic Controller, Wii
    // Remote, Nunchuk (the order in which they evaluate actions).
    void initInputDevices();
    // For each pad whose controller type changed since the last call:
    // forces that player's configuration from the new type ("SIDEWAY",
    // "NUNCHUCK", "CLASSIC"; other types force nothing). The game may force
    // the schemes its own way.
    virtual void updateInputConfig();
    ZInputManager* getInputManager() const { return m_inputManager; }
    i32 getMenuInputUseCount() const { return m_menuInputUseCount; }
    i32 getGameplayInputUseCount() const { return m_gameplayInputUseCount; }

    // --- the world's listener (only the switch has behaviour) ---
    // Both calls clear the configuration's black-screen switch; the call
    // before a switch to a world also forgets the current checkpoint and
    // deactivates every active player, broadcasting an
    // EventPlayerActivationChanged for each (previously changed 1,
    // restoring 0).
    void onSwitchToWorld(World* world, int after) override;

    // --- operations ---
    // Runs the queued operation (the code is reset before it runs).
    void processNextOperation();
    // Operation 1: the next screen becomes current. Without a next screen
    // the current one stays and the pending id clears.
    void manageChangeGameScreen();
    bool isPlayableScreen() const;
    bool canDisplayTRCMessages() const;
    bool canOpenMovie() const;
    bool canPause() const;
    // One player per slot from allocPlayer, numbered, its pad and default
    // identity set; every pad starts free.
    void initPlayers();

    // --- maps and worlds ---
    ObjectRef createMap();
    // See the .cpp; true when a current map is set.
    bool loadMap(ObjectRef world, const Path& path, int async, int ignoreCells, int unloadBaseMap,
                 LevelNameInitializationType levelName);
    void reloadCurrentMap();
    // A world loading the path in the background (the same one for a path
    // already preloaded; a pending deletion of it is cancelled). The
    // invalid reference for the empty path.
    ObjectRef preLoadMap(const Path& path, const Vector<ObjectPath>& prefetchTargets);
    // Queues the switch to a preloaded map; wait 0 only when it is
    // prefetching, wait 1 also while it loads (operation 5 then waits).
    int switchToPreloadedMap(ObjectRef map, int wait);
    bool isPreloadedMapLoaded(ObjectRef map) const;
    // Operation 7: the sub-map path loads asynchronously.
    void processLoadSubMap();
    void deletePreloadedMap(ObjectRef map);
    void deleteAllPreloadedMaps();
    void flushPreloadMapPendingDelete();
    // Queues a world for deletion once it has finished loading (the flush
    // above deletes it); the invalid reference and one already queued are
    // ignored.
    void addPreloadMapPendingDelete(ObjectRef world);
    void swapToWorld(ObjectRef world);
    // The current map and the player world update exactly when pause is 0;
    // the base map only while resuming under a gameplay screen.
    void pauseMap(int pause);
    void enableBaseScene(int enable);
    // An empty configured path means no such world: nothing is made and
    // nothing waits for it.
    void mayLoadBaseMap();
    void mayUnloadBaseMap();
    void create2DWorld();
    void loadMenus();
    void loadMenuSound();
    void updateMenuLoading();
    // The base map, the menus and the menu sound are ready (the boot waits
    // for it).
    bool isMenusLoadingEnd() const;
    ObjectRef getBaseMap() const { return m_baseMap; }
    ObjectRef getMainMenuWorld() const { return m_mainMenuWorld; }
    ObjectRef getMenuSoundWorld() const { return m_menuSoundWorld; }
    const Vector<WorldMenu>& getWorldMenus() const { return m_worldMenus; }
    i32 isBaseMapReady() const { return m_baseMapReady; }
    i32 is2DWorldReady() const { return m_world2DReady; }
    i32 areMenusReady() const { return m_menusReady; }
    i32 isMenuSoundReady() const { return m_menuSoundReady; }
    i32 isMapLoadPending() const { return m_mapLoadPending; }
    i32 isMapJustSwitched() const { return m_mapJustSwitched; }
    i32 isSwitchedToLoadingMap() const { return m_switchedToLoadingMap; }
    ObjectRef getPreloadedMapToSwitch() const { return m_preloadedMapToSwitch; }
    const Vector<ObjectRef>& getPreloadingMaps() const { return m_preloadingMaps; }
    const Vector<ObjectRef>& getPreloadedMaps() const { return m_preloadedMaps; }
    const Vector<ObjectRef>& getPendingDeletionMaps() const { return m_pendingDeletionMaps; }
    u32 getPreloadedByPathCount() const { return u32(m_preloadedMapsByPath.size()); }
    void setSubMapPath(const Path& path) { m_subMapPath = path; }
    // The loading map the world-map loading screen preloaded last (empty:
    // none; the engine's loading screen stands in).
    const Path& getDefaultLoadingMapPath() const { return m_defaultLoadingMapPath; }
    void setDefaultLoadingMapPath(const Path& path) { m_defaultLoadingMapPath = path; }
    void setWaitForSystem(int wait) { m_waitForSystem = wait; }
    // "map <none|loading|switched|loaded>  preload <n> loading <n>
    // prefetching", for the program's frame line.
    String8 getMapStateText() const;
    // The registered checkpoint of the world nearest the index in the
    // direction (at or above it forward, at or below it backward; the
    // earliest registered wins ties), wrapping to the lowest (forward) or
    // highest index; null when the world has none.
    virtual Actor* getCheckpointFromIndex(ObjectRef world, u32 index, int forward);

    // --- checkpoints ---
    // Pairs (map world, checkpoint actor), in registration order and
    // without duplicates.
    void registerCheckpoint(ObjectRef world, ObjectRef checkpoint);
    void unregisterCheckpoint(ObjectRef world, ObjectRef checkpoint);
    const Vector<std::pair<ObjectRef, ObjectRef>>& getCheckpoints() const { return m_checkpoints; }
    // The override when it is set (the actor at that absolute path, or
    // null for another object), else the checkpoint of index 0 forward.
    Actor* getFirstCheckpoint(ObjectRef world);
    void setFirstCheckpointOverride(const ObjectPath& path) { m_firstCheckpointOverride = path; }
    const ObjectPath& getFirstCheckpointOverride() const { return m_firstCheckpointOverride; }
    ObjectRef getCurrentCheckpointRef() const { return m_currentCheckpoint; }
    // The pickable becomes the current checkpoint and its scene the
    // current scene.
    void setCurrentCheckpoint(Pickable* checkpoint);
    void setCurrentSceneReference(Scene* scene);
    // The current scene when it resolves to a scene, else null.
    Scene* getCurrentSceneReference() const;
    // The slot's active player actor goes to (position, depth; plus the
    // template's initial depth when it forces depth) by EventTeleport, the
    // camera follows when moveCamera is set, and the actor leaves its
    // binding parent and its own binding.
    void teleportPlayer(u32 slot, const Vec2d& position, f32 depth, int moveCamera);
    // The active players go to the checkpoint's spawn positions (or its
    // position without a checkpoint component, which then does not become
    // current).
    void teleportToCheckpoint(Actor* checkpoint);
    const ArchiveMemory* getCheckpointArchive() const { return m_checkpointArchive; }
    // "checkpoint <none|name>" for the program's frame line: the current
    // checkpoint actor's name.
    String8 getCheckpointText() const;

    // --- pause, tutorial and save notification ---
    u32 getPausingPlayerIndex() const { return m_pausingPlayerIndex; }
    void setPausingPlayerIndex(u32 slot) { m_pausingPlayerIndex = slot; }
    u32 getPadToDropOnResume() const { return m_padToDropOnResume; }
    void setPadToDropOnResume(u32 pad) { m_padToDropOnResume = pad; }
    void setSkipPauseCheck(int skip) { m_skipPauseCheck = skip ? 1 : 0; }
    i32 isSkipPauseCheck() const { return m_skipPauseCheck; }
    const Vector<u32>& getPausedVoices() const { return m_pausedVoices; }
    // The id of the tutorial menu.
    static StringID getTutorialMenuId() { return StringID(0x2373FE07u); }
    // The current screen's tutorial operations.
    int inTutorial();
    void showTutorial();
    void hideTutorial();
    // The tutorial text and save-notification actors, set by their
    // components; the operations on them do nothing until those components
    // exist and the actors resolve.
    void setTutorialTextActor(ObjectRef actor) { m_tutorialTextActor = actor; }
    ObjectRef getTutorialTextActor() const { return m_tutorialTextActor; }
    void setSaveNotificationActor(ObjectRef actor) { m_saveNotificationActor = actor; }
    ObjectRef getSaveNotificationActor() const { return m_saveNotificationActor; }
    void showTutorialText(const LocalisationId& id, u32 padType);
    void hideTutorialText();
    bool isSaveNotificationDisplayed() const;

    // The path of the theme, or the empty string past the list.
    const String& getMusicPath(u32 index) const;

    // --- state ---
    i32 getNextOperation() const { return m_nextOperation; }
    void setNextOperation(i32 operation) { m_nextOperation = operation; }
    const StringID& getPendingScreenId() const { return m_pendingScreenId; }
    const StringID& getCurrentScreenId() const { return m_currentScreenId; }
    GameScreenBase* getCurrentGameScreen() const { return m_currentScreen; }
    // The class name of the current screen when it is known (the initial
    // screen, or a change asked by name), else its class id in hex; empty
    // without a screen. For the program's frame line.
    String8 getCurrentScreenName() const;
    // postGameScreenChange_String by class name, the name kept for the
    // frame line.
    int postGameScreenChangeByName(const char* className, int force,
                                   GameScreenBase::InitializationParameters* parameters);
    GameScreenBase* getNextGameScreen() const { return m_nextScreen; }
    i32 isInPause() const { return m_isInPause; }
    i32 isPausedWithMenu() const { return m_pauseWithMenu; }
    i32 isInitialized() const { return m_initialized; }
    void requestReturnToMainMenu() { m_returnToMainMenu = 1; }
    // The splash screen has handed over to the main menu.
    i32 isSplashFinished() const { return m_splashFinished; }
    void setSplashFinished(int finished) { m_splashFinished = finished ? 1 : 0; }
    i32 isReturnToMainMenuRequested() const { return m_returnToMainMenu; }
    u32 getMainIndexPlayer() const { return m_mainPlayerIndex; }
    // Stores the slot; any slot but -1 is swapped with slot 0 and the two
    // exchange their pads.
    void setMainIndexPlayer(u32 index);
    // The scene's setting that lets characters land on the players and
    // crush them: off unless a scene's settings turn it on.
    bool arePlayersCrushable() const { return m_playersCrushable != 0; }
    void setPlayersCrushable(int on) { m_playersCrushable = on ? 1u : 0u; }
    const GameManagerConfig_Template* getConfig() const { return m_config; }
    const Path& getConfigPath() const { return m_configPath; }
    const TemplateClientHandler& getConfigClient() const { return m_configClient; }
    // Why the last init stopped (empty when it did not).
    const String8& getLastError() const { return m_lastError; }
    AfterFxHandler& getAfterFxHandler() { return m_afterFx; }
    ObjectFactory* getGameModeParameterFactory() const { return m_gameModeParameterFactory; }
    Vector<GameModeController*>& getGameModeControllers() { return m_gameModeControllers; }

    // The map named on the command line ("map"), set by start-up.
    void setMapToLoad(const String& map) { m_mapToLoad = map; }
    const String& getMapToLoad() const { return m_mapToLoad; }

    // The current map (a world's handle; invalid when none).
    void setCurrentMap(ObjectRef world) { m_currentMap = world; }
    ObjectRef getCurrentMap() const { return m_currentMap; }
    ObjectRef getPlayerWorld() const { return m_playerWorld; }
    ObjectRef get2DWorld() const { return m_world2D; }
    void set2DWorld(ObjectRef world) { m_world2D = world; }

    // --- what the menus, the context hints and the glyphs read ---
    // The pad that owns the menus during a pause (0xFFFFFFFF: none); the
    // UI menu manager writes it.
    u32 getMenuOwnerIndex() const { return m_menuOwnerIndex; }
    void setMenuOwnerIndex(u32 pad) { m_menuOwnerIndex = pad; }
    // The active player that plays on that pad, or null (the menus' owner
    // filter asks it).
    Player* getActivePlayerOnPad(u32 padIndex) const;
    // The configuration's two glyph texture paths (empty without one).
    Path getIconTexturePath1() const;
    Path getIconTexturePath2() const;

    // --- players ---
    // The player of slot N, or null past getMaxPlayerCount().
    Player* getPlayer(u32 index) const;
    u32 getPlayerCount() const { return u32(m_players.size()); }
    // setActive(0) on the player of that slot (nothing past the slots).
    void deactivatePlayer(u32 slot);
    const Vector<u32>& getFreePads() const { return m_freePads; }
    Player* getPlayerFromActiveIndex(u32 activeIndex) const;
    Player* getPlayerFromID(const StringID& id) const;
    bool isPlayerActor(ObjectRef actor) const;
    // The first player that registered the actor; the int is not used.
    Player* getPlayerFromActor(ObjectRef actor, int unused = 0) const;
    // The current actor of slot N while it is active, else null.
    Actor* getActivePlayer(u32 slot) const;
    // The current actor of slot N while it takes part (joined: brought back
    // after a map load), else null.
    Actor* getActiveAndPersistentPlayer(u32 slot) const;
    u32 getNumActivePlayers() const;
    u32 getNumActiveAndPersistent() const;
    // setActive(1), then the game interface's activation hook when the
    // current actor resolves.
    void activatePlayer(u32 slot);
    // Players that stay active keep their order, new ones follow in slot
    // order; inactive players get -1.
    void recomputeActiveIndices();
    // Exchanges everything that represents two slots but their index and
    // pad: actors, identities, places; activation is re-applied when exactly
    // one is active.
    void swapPlayer(u32 a, u32 b);
    // The configured identity of that id, or null.
    const PlayerIDInfo* getPlayerIDInfo(const StringID& id) const;
    const PlayerIDInfo* getPlayerIDInfoFromPlayerIndex(u32 slot) const;
    bool isPlayerIDInfoUsed(const StringID& id) const;
    // False for the per-slot default identities.
    bool isCustomPlayerIDInfo(const PlayerIDInfo* info) const;
    // Destroys every player's actors in the player world and empties their
    // lists; the controllers are told.
    void removePlayerActors();

    // --- game modes ---
    void changePlayerGameMode(Player* player, u32 mode, int notify);
    void changePlayerGameMode(u32 slot, u32 mode);
    // A mode at or past the controller count (other than -1) is ignored.
    void changePlayerGameModeWithControllers(Player* player, u32 mode, int notify);
    void playerGameModeHasChanged(Player* player);
    // 1 when every active player is in the mode (also with none active).
    i32 areAllActivePlayersInGameMode(u32 mode) const;

    ZOK_ENGINE_ALLOCATION()

protected:
    void deleteScreens();
    void registerListeners();
    void unregisterListeners();

    StringID m_pendingScreenId;
    StringID m_currentScreenId;
    GameScreenBase* m_currentScreen;
    GameScreenBase* m_nextScreen;
    i32 m_isInPause;
    i32 m_pauseWithMenu;
    String m_text1;
    Vector<u32> m_pausedVoices;
    Vector<WorldMenu> m_worldMenus;
    ObjectRef m_mainMenuWorld;
    i32 m_menusReady;
    ObjectRef m_menuSoundWorld;
    i32 m_menuSoundReady;
    i32 m_returnToMainMenu;
    u32 m_mainPlayerIndex;
    u32 m_playersCrushable = 0;
    u32 m_pausingPlayerIndex;
    u32 m_padToDropOnResume;
    i32 m_mapLoadPending;
    ObjectRef m_baseMap;
    ObjectRef m_currentMap;
    ObjectRef m_playerWorld;
    ObjectRef m_world2D;
    i32 m_world2DReady;
    i32 m_baseMapReady;
    i32 m_switchedToLoadingMap;
    String m_text2;
    i32 m_loadedScreenIsGameplay;
    i32 m_initialized;
    Vector<Player*> m_players;
    Vector<u32> m_freePads;
    ObjectRef m_preloadedMapToSwitch;
    Path m_subMapPath;
    Path m_defaultLoadingMapPath;
    Vector<ObjectRef> m_preloadingMaps;
    Vector<ObjectRef> m_preloadedMaps;
    Vector<ObjectRef> m_pendingDeletionMaps;
    IRTTIObject* m_persistentUniverse;
    StringID m_invalidId;
    i32 m_mapJustSwitched;
    Vector<std::pair<ObjectRef, ObjectRef>> m_checkpoints;
    ObjectRef m_currentCheckpoint;
    ObjectRef m_currentScene;
    i32 m_nextOperation;
    // An operation a screen change displaced from m_nextOperation: it runs
    // right after the screen change instead of being lost.
    i32 m_deferredOperation = NextOp_None;
    String m_text3;
    AfterFxHandler m_afterFx;
    i32 m_waitForSystem;
    i32 m_skipPauseCheck;
    ObjectFactory* m_gameModeParameterFactory;
    Vector<GameModeController*> m_gameModeControllers;
    ArchiveMemory* m_checkpointArchive;
    i32 m_menuInputUseCount;
    i32 m_gameplayInputUseCount;
    TemplateClientHandler m_configClient;
    ObjectRef m_saveNotificationActor;
    const GameManagerConfig_Template* m_config;
    Map<Path, ObjectRef> m_preloadedMapsByPath;
    ObjectRef m_tutorialTextActor;
    ObjectPath m_firstCheckpointOverride;

    // Not part of the manager's record: the built configuration path, what
    // start-up asked to load, the listener registrations, the last failure.
    Path m_configPath;
    String m_mapToLoad;
    bool m_listening;
    String8 m_lastError;
    String8 m_currentScreenName;
    String8 m_pendingScreenName;

    // The map being loaded (for the failure message), and whether the
    // first pass of its switch made the world switch while the resource
    // queues had not drained yet.
    Path m_currentMapPath;
    i32 m_mapSwitchMade = 0;

    // The menus' owner pad and the two menu readiness flags.
    u32 m_menuOwnerIndex = 0xFFFFFFFFu;
    i32 m_splashFinished = 0;

    // The input manager (owned) and the pad types the forced
    // configurations were last set from.
    ZInputManager* m_inputManager = nullptr;
    i32 m_inputPadTypes[4] = {0, 0, 0, 0};
};

// The world's calls to the game, answered by the game manager while one
// exists and with the world's defaults otherwise. The program installs it
// at start-up (installWorldServices).
class GameManagerWorldServices : public WorldGameServices {
public:
    bool isInPause() const override;
    Actor* getCheckpointFromIndex(ObjectRef world, u32 index, int forward) override;
    bool isLoadingVisible() const override;

    // Installs the one instance as the world's game services.
    static void installWorldServices();
};

// The camera director's question to the game: the shake library named by
// the game configuration (none before the configuration is read). The
// program installs it at start-up (installCameraServices).
class GameManagerCameraServices : public CameraDirectorServices {
public:
    Path getShakeConfigPath() const override;

    // Installs the one instance as the director's game services.
    static void installCameraServices();
};

// The cheat manager's calls to the game, forwarded to the game manager
// while one exists and skipped otherwise. The program installs it at
// start-up (installCheatServices).
class GameManagerCheatServices : public CheatGameServices {
public:
    void teleportToNextCheckpoint(int forward) override;
    void teleportToFirstCheckpoint(int arg) override;
    void resetToLastCheckpoint() override;
    void removeInputListener(IInputListener* listener) override;

    // Installs the one instance as the cheat manager's game services.
    static void installCheatServices();
};

} // namespace ZOK
