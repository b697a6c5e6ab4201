#pragma once
// The game's manager: the engine's game flow (GameManager) with the game's
// configuration, players' hit points, power-ups, rewards and transition
// sequences. Made by the game interface (memory category 10) as
// GameManager's instance, it lives until the program ends.
//
// Construction: the "wmunlock" marker is looked up, the pad extensions are
// unknown (-1), the name is "Bor_GameManager", a fresh universe record is
// made and the manager listens to five game-wide events (go to the world
// map, take a tooth, world-map unlock, end sequence, screen fade).
// init: the base's, then the controllers' input devices, the world-map
// lists and the system-message helper. postLoadInit: the base's, then the
// power-ups, the cut-scene callbacks, the world file, the medal world, the
// three game-mode controllers and, with rewards, the reward classes.
//
// Its frame (update): the base frame, the listed sequences (none while dt
// is 0; those that pause with the game not while it is paused; a finished
// one leaves the list at once), disconnected players, input configuration,
// power-ups, rewards, the bubble achievement, then the time-attack clock.
//
// Teardown: destroyInternal, then the destructor; a manager deleted without
// destroyInternal still leaves none of its game-wide registrations behind.
//
// Main thread only.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/input/IInputListener.h"
#include "engine/resources/ResourceID.h"
#include "engine/world/WorldFile.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameManagerRestoreDeath.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "game/manager/Bor_GameManagerSequenceBounceToLayer.h"
#include "game/manager/Bor_GameManagerSequenceChangePageWithAnim.h"
#include "game/manager/Bor_GameManagerSequenceCheckpoint.h"
#include "game/manager/Bor_GameManagerSequenceEndGame.h"
#include "game/manager/Bor_GameManagerSequenceReturnTeeth.h"
#include "game/manager/Bor_GameManagerSequenceStargate.h"
#include "game/manager/Bor_GameManagerSequenceStartTimeAttack.h"
#include "game/manager/Bor_GameManagerSequenceTeleportCheat.h"
#include "game/manager/Bor_GameManagerSequenceWorldMap.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/manager/Bor_RewardManager.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

class Color;
class Bor_EventFxScreen;
class Bor_EventSpawnRewardGlet;
class Bor_EventSpawnRewardHeart;
class Bor_EventWorldMapUnlock;
class EventManager;
class Bor_GameManagerConfig_Template;
class Bor_Player;
class String8;
class Bor_TRCHelper;
class TRCMessage_Base;
class Bor_UIFadeScreenComponent;
class Bor_WorldFile;

// The game manager's ear for the cheat input category: the four faded
// checkpoint teleports.
class Bor_GameManagerCheatInput : public IInputListener {
public:
    void Receive(u32 player, f32 value, StringID const& action) override;
};

class Bor_GameManager : public GameManager {
public:
    enum : u32 { MaxPlayers = 4, MaxActiveSequences = 10 };
    static constexpr f32 TimeAttackMaxTime = 600.f;

    Bor_GameManager();
    ~Bor_GameManager() override;

    // The instance as the game's manager (null before and after it lives).
    static Bor_GameManager* get();

    // "Bor_GameManager".
    const String& getName() const { return m_text1; }

    // --- the base's operations the game overrides ---
    void onDeleteWorld(World* world) override;
    void destroyInternal() override;
    void init() override;
    Player* allocPlayer() override;
    void unloadGameResources() override;
    bool isConfigurationLoaded() const override;
    void update(f32 dt) override;
    // The checkpoint record: the power-up manager (one object), then the
    // players' scale under the checkpoint flags (4 or 8) only.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void setCurrentLevelName(const Path& path) override;
    // The universe cleared, the level emptied, every player back to its
    // start hit points without the fixed per-player power-up, and no spot
    // just completed.
    void clearWholeGameState() override;
    // The base's, then the sequences stopped, the time attack reset and
    // both level records cleared.
    void emptyCurrentLevelGameState() override;
    u32 getMaxPlayerCount() const override { return MaxPlayers; }
    void onSceneAsyncLoadFinished(const Scene* scene) override;
    void showRewards() override { m_rewardManager.displayRewards(); }
    Path getWorldMap() const override;
    Path getEndLevelMap() const override;
    // The base's handling, the first matching row of the game's events
    // (Glets, a tooth, hearts, the world map, an unlock, the end sequence,
    // the screen fade), then the event to every listed sequence.
    void onEvent(Event* event) override;
    void onDisableSequencePlayers() override { stopAllSequences(); }
    void postLoadInit() override;
    void onMapLoaded(World* world) override;
    // The base's event; then, unless the checkpoint is already current and
    // force is 0, it becomes current and, with its CheckpointComponent, the
    // next frame saves at it and the other registered checkpoints are
    // switched on and it off. During a time attack only the map's first
    // checkpoint counts.
    void onReachedCheckpoint(ObjectRef checkpoint, int force) override;
    const GameManagerConfig_Template* loadConfig(const Path& path) override;

    // --- the running level's working copies (Bor_GameManagerLevelState.cpp) ---
    // Level start: both copies from the universe's record of the level.
    void makeLevelStateFromPersistentUniverse() override;
    // The working copy and the scores into the universe.
    void commitLevelStateToPersistentUniverse() override;
    void saveCheckpointLevelState() override;
    // The snapshot back, keeping the cut scenes seen since.
    void loadCheckpointLevelState() override;
    // The base's load, then the time attack, rescued friendlies and the
    // sprint tutorial.
    void checkpointLoad() override;
    // The sub-scenes the current checkpoint links with the fixed tag, each
    // once (an ancestor covers its descendants); the base's without any.
    void checkpointLoadScene() override;
    void onCheckpointLoadUpdateRescued();
    void onCheckpointLoadUpdateSprintTutorial();
    // Friendlies: unique by reference in each of the three lists.
    struct RescuedFriendly {
        ObjectRef m_friendly;
        i32 m_teleport;
    };
    typedef Vector<RescuedFriendly> RescuedList;
    void addFriendlyRescued(ObjectRef friendly, int teleport);
    void storeRescuedFriendlies();
    void resetRescuedFriendlyTeleport(ObjectRef friendly);
    const RescuedList& getPendingRescued() const { return m_pendingRescued; }
    const RescuedList& getCheckpointRescued() const { return m_checkpointRescued; }
    const RescuedList& getLevelRescued() const { return m_levelRescued; }
    // The lists emptied (a map begins to load).
    void clearRescuedFriendlies();
    Bor_PersistentGameData_Level& getCurrentLevelData() { return m_currentLevelState; }
    const Bor_PersistentGameData_Level& getCheckpointLevelData() const { return m_checkpointLevelState; }
    u32 getCheckpointPlayerLevelScore(u32 player) const {
        return player < MaxPlayers ? m_checkpointPlayerLevelScores[player] : 0;
    }
    // The checkpoint saves that took the level copy, over the run.
    u32 getCheckpointLevelSaveCount() const { return m_checkpointLevelSaves; }
    void setSprintTutorialActive(int active) { m_sprintTutorialActive = active; }
    i32 isSprintTutorialActive() const { return m_sprintTutorialActive; }
    u32 getSprintTutorialCount() const { return m_sprintTutorialCount; }

    // --- world-map progress (Bor_GameManagerWorldMap.cpp) ---
    ESpot_State getWMSpotState(const StringID& tag);
    void setWMSpotState(const StringID& tag, ESpot_State state);
    i32 getWMSpotHasWarning(const StringID& tag);
    void setWMSpotHasWarning(const StringID& tag, int warning);
    // Closed spots whose requirements are all completed open (state 1).
    void updateWMStates();
    // A world's flag from its levels', carried up through nested worlds;
    // the climb stops at a world already visited.
    void updateWMWorldHasWarning(const StringID& worldTag);
    bool isStillUnderLockCondition(const StringID& tag);
    bool isLevelCompletedOnce(const StringID& tag);
    bool isAllGameLevelsCompleted();
    void markWorldMapNodesAsCompleted(const Vector<StringID>& tags);
    void getLevelTagsFromWorld(const StringID& worldTag, Vector<StringID>& out) const;
    void getWorldsWithWarnings(Vector<StringID>& out);
    void onWorldMapBrizzlesEarned();
    // The configured levels by world, and the levels gated by Brizzles.
    virtual void fillWorldMapWorldsList();
    ObjectPath getWMSpotObjectPath(const StringID& tag) const;
    void setWMSpotObjectPath(const StringID& tag, const ObjectPath& path) { m_wmSpotObjectPaths[tag] = path; }
    Actor* getWMSpot(const StringID& tag) const;
    // The world map's current world and level, as the persistent data
    // holds them (the empty path without it): references, so that asking
    // every frame copies nothing.
    const ObjectPath& getWMCurrentWorldObjectPath() const;
    StringID getWMCurrentWorldTag() const;
    void setWMCurrentWorld(const ObjectPath& path, const StringID& tag);
    const ObjectPath& getWMCurrentLevelObjectPath() const;
    StringID getWMCurrentLevelTag() const;
    void setWMCurrentLevel(const ObjectPath& path, const StringID& tag);
    bool isJustCompletedSpot(const StringID& tag) const { return m_seqWorldMapUnlock.isJustCompletedSpot(tag); }
    i32 isJustCompletedSpotBWorldOnly(const StringID& tag) const {
        return m_seqWorldMapUnlock.isJustCompletedSpotBWorldOnly(tag);
    }
    void resetPlayerGlobalPowers();
    bool hasCostumeBeenUsed(const StringID& id) const;
    const Map<StringID, Vector<StringID>>& getWorldMapLevels() const { return m_worldMapLevels; }
    const Vector<StringID>& getBrizzleGatedLevels() const { return m_brizzleGatedLevels; }
    void setCostumeManagerActor(ObjectRef actor) { m_costumeManagerActor = actor; }
    ObjectRef getCostumeManagerActor() const { return m_costumeManagerActor; }

    // --- the running level's progress (Bor_GameManagerLevelProgress.cpp) ---
    u32 getBrizzlesCount() const;
    u32 getTotalTakenToothCount() const;
    u32 getReturnedTeethCount() const;
    bool hasAllTeethBeenReturned() const { return getReturnedTeethCount() >= 10; }
    u32 getWMLastBrizzleCount() const;
    u32 getWMLastToothCount() const;
    u32 getBrokenCageCount() const;
    bool getIsCageBroken(u32 index) const;
    bool getIsCageBroken(Actor* cage) const;
    // The running level's taken relics, one bit per index (bits 32-63 are
    // never set: the scene records keep 32 bits).
    u64 getCurrentRelicFoundMask() const;
    bool didPassDoorToCageMap(const PackedObjectPath& door) const;
    Bor_PersistentGameData_Level* getLevelData(const StringID& tag) const;
    u32 getLevelBestTime(const StringID& tag) const;
    u32 getLevelBestGletAttack(const StringID& tag) const;
    void setIsCageBroken(Actor* cage, int broken);
    // Bit relic & 63 of the actor's root scene record; 32 to 63 record
    // nothing (the saved mask is 32 bits).
    void setIsRelicTaken(Actor* actor, u32 relic, int taken);
    void setChallengeWon(u32 challenge);
    bool isChallengeWon(u32 challenge) const;
    bool isChallengeWon(const StringID& tag, u32 challenge) const;
    void setCurrentLevelState(ESpot_State state);
    ESpot_State getCurrentLevelState() const { return m_currentLevelState.m_spotState; }
    void setCurrentLevelTimeAttackTime(u32 time);
    void setCurrentLevelBestGletAttack(u32 score) { m_currentLevelState.m_bestGletAttack = score; }
    u32 getCurrentLevelBestGletAttack() const { return m_currentLevelState.m_bestGletAttack; }
    void setIsTimeAttack(int on);
    void setTriggerTimeAttackSequence();
    virtual void onMapLoadedUpdateTimeAttack();
    void onCheckpointLoadUpdateTimeAttack();
    void setTimeAttackActors(ObjectRef hudTimer, ObjectRef flag, ObjectRef hudResults, ObjectRef chrono);
    // Each time-attack actor registers itself on load and clears its
    // reference on unload when it still names it.
    ObjectRef getTimeAttackHudTimerActor() const { return m_timeAttackHudTimerActor; }
    ObjectRef getTimeAttackFlagActor() const { return m_timeAttackFlagActor; }
    ObjectRef getTimeAttackHudResultsActor() const { return m_timeAttackHudResultsActor; }
    void setTimeAttackHudTimerActor(ObjectRef actor) { m_timeAttackHudTimerActor = actor; }
    void setTimeAttackFlagActor(ObjectRef actor) { m_timeAttackFlagActor = actor; }
    void setTimeAttackHudResultsActor(ObjectRef actor) { m_timeAttackHudResultsActor = actor; }
    void setChronoActor(ObjectRef actor) { m_chronoActor = actor; }
    virtual void spawnMedal(const StringID& levelTag);
    void setMedalActor(Actor* medal);
    Actor* getMedalActor() const;
    // The medal's stage: 1 while it shows, 2 once it has ended (0 before).
    u32 getMedalStage() const { return m_medalStage; }
    void setMedalStage(u32 stage) { m_medalStage = stage; }
    const StringID& getLastMedalPath() const { return m_lastMedalPath; }
    void enableMedalWorld(int active);
    void increaseSkipCounter();
    u32 getCurrentDeathMaxCount() const;
    void resetSkipData();
    void setSkipLevelActor(ObjectRef actor) { m_skipLevelActor = actor; }
    ObjectRef getSkipLevelActor() const { return m_skipLevelActor; }
    void skipCurrentLevel();
    u32 getSkipDeathCount() const { return m_skipDeathCount; }
    i32 isSkipDeclined() const { return m_skipDeclined; }
    void setSkipDeclined(int declined) { m_skipDeclined = declined; }
    ObjectRef getSkipCheckpoint() const { return m_skipCheckpoint; }
    void setSkipCheckpoint(ObjectRef checkpoint) { m_skipCheckpoint = checkpoint; }
    void setSkipDeathCount(u32 count) { m_skipDeathCount = count; }

    // --- saving and loading (Bor_GameManagerSave.cpp) ---
    // 1 when the write started or nothing was to be written; 0 when the
    // adapter refused it (memory is then unchanged).
    int saveGameState(int newGame, u32 slot, int erase) override;
    // 1 when the bytes replaced the whole game state; 0 when they did not
    // read whole (the state is then cleared).
    int loadGameState(const unsigned char* data, u32 size) override;
    int commitAndSaveGameState();
    static void getSaveBaseName(String8& out, u32 slot);
    static u32 computeSaveCodeCRC();
    static u32 computeSaveDataCRC(const u8* data, u32 size);
    // The text a slot shows for the universe and the running level.
    String getSaveDisplayText() const;
    u32 getCurrentSaveSlot() const { return m_currentSaveSlot; }
    void setCurrentSaveSlot(u32 slot) { m_currentSaveSlot = slot; }

    // --- the level flow (Bor_GameManagerLevelFlow.cpp) ---
    // The world map's path: the volatile power-ups reset and the world-map
    // screen at once. A level: the fixed power-up taken from every player
    // when resetPowerUps is set, the per-map info reset, the loading screen
    // shown and the gameplay screen asked for with (map, 0, loadOption,
    // world). The screen change's result.
    int loadGameplayMap(const Path& map, int loadOption, int resetPowerUps, ObjectRef world) override;
    // The gameplay screen showing a world already loaded; 0 without one.
    virtual int switchToGameScreenGameplay(ObjectRef world);
    // The volatile power-ups and the sprint tutorial reset.
    void mapLoadResetInfo();
    // The rescued friendlies forgotten and the time attack reset.
    void onBeginToLoadMap() override;
    // The base's, then (completed) the level and its spot completed, the
    // end-of-level reward actions and events, then (save) commit and save.
    void endOfLevelReached(int save, int completed) override;
    // The sequences and the music stopped, then the world map with the
    // pending parameters, or its loading screen (flag passed on).
    virtual void resetToWorldMap(int flag);
    // The sequences stopped, the prologue preloaded, no main player, the
    // main-menu screen.
    void goToTheMainMenu() override;
    int goToCheckpointScore();
    // The world-map loading screen for the tag's configured level; 0 for a
    // tag without one.
    int loadMapThroughLoadingScreen(const StringID& tag);
    // The main-menu level preloaded once.
    void createMainMenuWorld() override;
    void preloadEndLevelMap();
    void switchToPreloadedEndLevelMap();
    ObjectRef getPreloadedEndLevelMap() const { return m_preloadedEndLevelMap; }
    // The prologue's level preloaded (the frame update says when it is
    // ready).
    void preloadPrologue();
    // The configured level path of a tag (empty when it has none).
    Path getLevelPath(const StringID& tag) const;
    // The base's answer, or the world-map loading screen is current.
    int isLoadingVisible() override;
    // Parameters the next return to the world map hands to the world-map
    // screen instead of going through its loading screen; the manager owns
    // them (a second call replaces and deletes the first).
    void setPendingWorldMapParameters(GameScreenBase::InitializationParameters* parameters);
    GameScreenBase::InitializationParameters* getPendingWorldMapParameters() const {
        return m_pendingWorldMapParameters;
    }

    // --- players, activation and input configuration (Bor_GameManagerPlayers.cpp) ---
    // The base's toggle with the game's rules: a scene limit on joining,
    // the dying flag cleared, the reward timer of a joining player, the HUD
    // panels' order and, unless paused, the bus mix for the new count.
    void changePlayerActivation(u32 index, int restoring) override;
    // The base's spawn, after the previous HUD scene's actors are removed;
    // then the actors of each identity that carry the player's HUD (its
    // entry in the row, its off-screen bubble, its dead soul: the HUD scene)
    // leave the player's registered actors: they stand for the slot, not for
    // a character, so nothing that looks for a player's characters finds
    // them. They learn their player from EventPlayerIndexChange.
    void spawnPlayerActors(const StringID& screenId) override;
    const Vector<ObjectRef>& getHudActors() const { return m_hudActors; }
    // The player whose entry the HUD shows as the join prompt: the first
    // slot not in play (null when every slot plays).
    Player* getNextPlayerToJoin() const;
    // Every frame: disconnected players leave; the last living connected
    // one starts the restore sequence first.
    virtual void updateDisconnectedPlayersStatus();
    void onPlayerDisconnected(u32 index) override;
    // The base's, then the costume recorded in the universe.
    void changePlayerIdInfoForPlayer(Player* player, const PlayerIDInfo* info) override;
    // A counted request: the join message is hidden while the count is not
    // 0 (it never goes below 0).
    void setHideJoinMessage(int hide);
    i32 getHideJoinMessageCount() const { return m_hideJoinMessageCount; }
    // The most players a scene lets join (0: no limit); the scene settings
    // write it.
    void setMaxPlayersInScene(u32 count) { m_maxPlayersInScene = count; }
    u32 getMaxPlayersInScene() const { return m_maxPlayersInScene; }
    // The scene settings' enemies-crushable setting (on without a settings
    // actor): enemies consult it before taking an attack from above as a
    // crush.
    void setEnemiesCrushable(int on) { m_enemiesCrushable = on ? 1u : 0u; }
    bool areEnemiesCrushable() const { return m_enemiesCrushable != 0; }
    // A scene setting copied here that no rule of the game reads.
    void setSceneSettingsFlag(i32 value) { m_sceneSettingsFlag = value; }
    i32 getSceneSettingsFlag() const { return m_sceneSettingsFlag; }
    // Every frame: the control scheme forced for each pad whose extension
    // changed, with its system message for the players shown.
    void updateInputConfig() override;
    // The next updateInputConfig applies that player's scheme again.
    void forceInputConfigReset(u32 index);
    // The scheme last forced for a player ("CLASSIC", "NUNCHUCK",
    // "SIDEWAY"), or "none".
    const char* getForcedInputConfigName(u32 index) const;
    // The extension messages' condition: the pad (its index in pad) is
    // connected and still holds the extension the message is about.
    static int on_ChangeExtensionPreStartTRCMessage(TRCMessage_Base* message, void* pad);

    // --- pause, bus mixes, fades and cut scenes (Bor_GameManagerPause.cpp) ---
    void enterPause(int withMenu) override;
    void leavePause(int hideMenu) override;
    // The map pause request carried out once a map is ready, then the
    // base's.
    void updatePauseMode() override;
    // The solo, duo or group mix by the number of active players.
    void setDefaultBusMix() override;
    void stopDefaultBusMix() override;
    void setPauseBusMix() override;
    void stopPauseBusMix() override;
    // The default mix for the current number of active players.
    StringID getDefaultBusMixId() const;
    // The last default mix played and not stopped (invalid when none).
    const StringID& getPlayingDefaultBusMix() const { return m_playingDefaultBusMix; }
    // A colour fade through the after-effects handler.
    void fxFade(const Color& from, const Color& to, f32 duration, int flag);
    enum : i32 { PauseMode_Base = 1, PauseMode_Map = 2 };
    i32 getPauseModeFlags() const { return m_pauseModeFlags; }
    // The voices the map pause holds.
    const Vector<u32>& getMapPausedVoices() const { return m_mapPausedVoices; }
    // The cut scene's actor recorded as seen in its root scene's record of
    // the running level; nothing for an actor outside a saved scene.
    static void cutSceneAlreadySeenCallback(Actor* sequenceActor);
    // The cut scene was seen in this level's record.
    static bool canInterruptCutSceneCallback(Actor* sequenceActor);

    // --- game events and reward spawning (Bor_GameManagerRewards.cpp) ---
    // The most rewards one spawn event makes: the spawner's first pool.
    static constexpr u32 MaxRewardsPerEvent = Spawner::InitialCapacity;
    static u32 boundedRewardCount(u32 requested);
    // Point index of count (count > 0) on the circle round center, clockwise
    // from up.
    static Vec3d gletCirclePoint(const Vec3d& center, f32 radius, u32 index, u32 count);
    // The reward group and the Glet and heart spawners, once.
    // Made on the first spawn request.
    // WAITS: the game's screens, whose boot resource step makes them before
    // any level (a spawner world made before the road's level stops it).
    void createRewardResources() override;
    // Glets: one at the event's place, or N on a circle; each ejected, or
    // the first credited to the receiver standing for all N.
    void SpawnRewardGlet(Bor_EventSpawnRewardGlet* event);
    void SpawnRewardHeart(Bor_EventSpawnRewardHeart* event);
    // Action 5 for a tooth not yet taken in its root scene's record.
    void takeTooth(Actor* tooth);
    void onWorldMapUnlock(const Bor_EventWorldMapUnlock& event);
    // Up to eight switches are remembered; a level start forgets them.
    void setSequenceSwitchTriggered(const ActorRef& sw);
    bool wasSequenceSwitchTriggered(const ActorRef& sw) const;
    u32 getTriggeredSwitchCount() const { return m_triggeredSwitchCount; }
    // An actor bubbled by the main player's actor, listed under its key.
    void bubblizerAchievement(ObjectRef bubbled, ObjectRef playerActor, u32 key);
    // Four actors under one key that stay enabled earn action 28 once.
    virtual void updateBubblizerAchievement();
    const Map<u32, Vector<ActorRef>>& getBubbledActors() const { return m_bubbledActors; }
    // Spawn requests (Glets and hearts) taken, and the rewards spawned.
    u32 getRewardRequestCount() const { return m_rewardRequestCount; }
    u32 getSpawnedRewardCount() const { return m_spawnedRewardCount; }

    // --- the screen fades, through the fade-screen actor's component ---
    // The fade-screen actor registers itself when it loads.
    void setFadeScreenActor(const ActorRef& actor) { m_fadeScreenActor = actor; }
    const ActorRef& getFadeScreenActor() const { return m_fadeScreenActor; }
    // The first fade component of the fade-screen actor, or null.
    Bor_UIFadeScreenComponent* getUIFade() const;
    // The component's startFade; 0 (nothing started) without a component.
    virtual i32 startFade(const StringID& fade, int immediate);
    virtual void stopFade(int immediate);
    // The component's answers; true without a component.
    bool isFadeOutFinished() const;
    bool isFadeInFinished() const;

    // --- players' hit points ---
    // A gain is capped at the maximum; a loss (or zero) applies when forced
    // or the player is not invulnerable, and never goes below 0. A change
    // is broadcast when asked (previous value, died, revived).
    void addHitPoints(u32 index, int delta, int force, int notify);
    // Some player record needs a heart.
    bool heartNeeded() const;
    // The slot's record as the game's, or null.
    Bor_Player* getBorPlayer(u32 index) const;

    // The actor shown while a sequence waits long for a load; it registers
    // itself (none: nothing is shown).
    void setLoadNotificationActor(ObjectRef actor) { m_loadNotificationActor = actor; }
    // The loading map's title text actor, which the loading screen shows
    // (none: the loading screen shows no title).
    void setLoadingTitleActor(const ActorRef& actor) { m_loadingTitleActor = actor; }
    const ActorRef& getLoadingTitleActor() const { return m_loadingTitleActor; }
    ActorRef m_loadingTitleActor;
    ObjectRef m_loadNotificationActor;
    i32 m_loadNotificationShown = 0;

    // --- the list of running sequences ---
    // The sequence's index; an eleventh evicts the first (stopped, the last
    // moved into its slot).
    int setSequence(Bor_GameManagerSequenceBase* seq);
    // The index of a listed sequence, or -1.
    int isPlayingSeq(const Bor_GameManagerSequenceBase* seq) const;
    // Every listed sequence but the end-game one is stopped; the list is
    // emptied and the end-game sequence listed again when it was.
    void stopAllSequences();
    u32 getActiveSequenceCount() const { return m_activeSequenceCount; }
    Bor_GameManagerSequenceBase* getActiveSequence(u32 i) const {
        return i < m_activeSequenceCount ? m_activeSequences[i] : nullptr;
    }
    // The events forwarded to the listed sequences, in list order.
    void forwardEventToSequences(Event* event);

    // --- the trigger operations: start, then list (unless listed) ---
    void onHiddenAreaReached(ObjectRef entryDoor, ObjectRef exitDoor, ObjectRef player);
    void triggerRestoreDeath(ObjectRef unused);
    void triggerCheckpointSequence(ObjectRef checkpoint, ObjectRef playerActor, const Path& cutScene);
    void resumeCheckpointSequence() { m_seqCheckpoint.resume(); }
    // The faded checkpoint teleport (1 next, 2 previous, 3 first, 4 the
    // current one again); nothing while one runs.
    void triggerTeleportCheat(u32 target);
    // With cheats on the manager listens to the cheat input category (from
    // the next frame once its input manager exists); off, it stops.
    void setCheatTeleportsEnabled(int enabled);
    i32 isCheatTeleportsEnabled() const { return m_cheatTeleportsEnabled; }
    i32 isCheatInputListening() const { return m_cheatInputListening; }
    void triggerChangePageSequence(const Vec3d& exitPoint, const Vec3d& enterPoint, const Vec3d& finalPoint,
                                   int verticalEject, ObjectRef player, ActorRef sourceDoor, ActorRef destinationDoor,
                                   ActorRef checkpoint, f32 waitTime, int useFade, int recordDoor);
    void triggerBounceToLayer(Actor* bouncingPlayer, ObjectRef target, const Vec2d& targetOffset, f32 flightDuration);
    void triggerStartTimeAttackSequence(f32 flightDuration);
    // The page-change sequence is listed (the chrono ignores punches then).
    bool isPlayingChangePageSequence() const { return isPlayingSeq(&m_seqChangePage) >= 0; }
    void triggerStargateSequence(ObjectRef gate, const Vec3d& position, f32 speed);
    // Lists first, then always starts: each call adds one door run.
    void triggerScaleDoorSequence(ActorRef door, ActorRef player, f32 targetScale, int group, const Vec2d& exitPoint);
    // Nothing without a registered room door.
    void triggerChangeRoomSequence(int enterRoom);
    void triggerReturnTeeth(Player* player, Actor* receiver);
    void triggerChangePageWithAnim(ActorRef door, ActorRef destination, ActorRef checkpoint, const StringID& anim,
                                   const Vec3d& target);
    void triggerEndGameSequence(int value);
    void triggerWorldMapUnlockSequence(const ActorRef& spot);
    void triggerWorldMapTeleportSequence(const ActorRef& from, const ActorRef& to);

    // --- forwarding to listed sequences ---
    void returnTeethThrowStart();
    void returnTeethThrowFinished();
    int launchCredits();
    int canPauseDuringEndSequence() const;
    void onRestartLevelDuringEndSequence();

    // --- queries on the list ---
    bool isPlayerInSequence(ObjectRef player) const;
    u32 getNumDeadPlayers() const;
    bool canOptInOptOut() const;
    bool canPauseWorldMap() const;
    void triggerFxScreen(Bor_EventFxScreen* event);

    // --- state ---
    const Bor_GameManagerConfig_Template* getTemplate() const { return m_template; }
    // The universe record (the base keeps it; null after destroyInternal
    // or a load that failed).
    Bor_PersistentGameData_Universe* getPersistentGameData() const;
    const StringID& getCurrentLevelTag() const { return m_currentLevelTag; }
    // The level a loading map's loading-screen component asks for once its
    // sequence ends; the world-map loading screen sets it when it starts
    // the level's preload (invalid until then).
    const StringID& getLevelToLoadTag() const { return m_levelToLoadTag; }
    void setLevelToLoadTag(const StringID& tag) { m_levelToLoadTag = tag; }
    Bor_PowerUpManager& getPowerUpManager() { return m_powerUpManager; }
    Bor_RewardManager& getRewardManager() { return m_rewardManager; }
    Bor_TRCHelper* getTRCHelper() const { return m_trcHelper; }
    Bor_WorldFile* getWorldFileExtension() const { return m_worldFileExtension; }
    WorldFile& getWorldFile() { return m_worldFile; }
    ObjectRef getMedalWorld() const { return m_medalWorld; }
    i32 getWMUnlockMarker() const { return m_wmUnlockMarker; }
    i32 getLastPadExtension(u32 pad) const { return pad < MaxPlayers ? m_lastPadExtension[pad] : -1; }
    i32 isPostLoadInitDone() const { return m_postLoadInitDone; }
    f32 getPlayersScale() const { return m_playersScale; }
    void setPlayersScale(f32 scale) { m_playersScale = scale; }
    // The time attack's clock actor (none outside a time attack).
    ObjectRef getChronoActor() const { return m_chronoActor; }
    // While set, no hero may give up.
    i32 isGiveUpBlocked() const { return m_giveUpBlocked; }
    void setGiveUpBlocked(i32 blocked) { m_giveUpBlocked = blocked; }
    // Per-player collectibles held in the running level (0 past player 3).
    u32 getPlayerLevelScore(u32 player) const { return player < MaxPlayers ? m_playerLevelScores[player] : 0; }
    void setPlayerLevelScore(u32 player, u32 score) {
        if (player < MaxPlayers)
            m_playerLevelScores[player] = score;
    }

    // What the map's pause is asked to do next (1: pause, 2: resume);
    // updatePauseMode carries it out.
    enum : i32 { MapPause_None = 0, MapPause_Pause = 1, MapPause_Resume = 2 };
    i32 m_mapPauseRequest = MapPause_None;

    // Time attack (the clock runs in update).
    i32 m_timeAttackActive = 0;
    i32 m_timeAttackFinished = 0;
    i32 m_timeAttackStarted = 0;
    f32 m_timeAttackTime = 0.f;

    // The room door registered by the change-room door component.
    ObjectRef m_changeRoomDoor;
    // The world-map actor that presents newly unlocked content (the unlock
    // sequence enables it and waits for it); none by default.
    ObjectRef m_contentUnlockActor;
    // The prologue preloaded while the world map runs, and whether it is
    // loaded.
    ObjectRef m_prologuePreload;
    i32 m_prologuePreloadReady = 0;

    // The eighteen sequences, in construction order.
    Bor_GameManagerSequenceTeleportCheat m_seqTeleportCheat;
    Bor_GameManagerSequenceVictory m_seqVictory;
    Bor_GameManagerSequenceHiddenArea m_seqHiddenArea;
    Bor_GameManagerRestoreDeath m_seqRestoreDeath;
    Bor_GameManagerPlaySeqActor m_seqPlaySeqActor;
    Bor_GameManagerSequenceCheckpoint m_seqCheckpoint;
    Bor_GameManagerSequenceChangePage m_seqChangePage;
    Bor_GameManagerSequenceStargate m_seqStargate;
    Bor_GameManagerSequenceScaleDoor m_seqScaleDoor;
    Bor_GameManagerSequenceBounceToLayer m_seqBounceToLayer;
    Bor_GameManagerSequenceStartTimeAttack m_seqStartTimeAttack;
    Bor_GameManagerSequenceChangeRoom m_seqChangeRoom;
    Bor_GameManagerSequenceReturnTeeth m_seqReturnTeeth;
    Bor_GameManagerSequenceFadeAndLoadMap m_seqFadeAndLoadMap;
    Bor_GameManagerSequenceChangePageWithAnim m_seqChangePageWithAnim;
    Bor_GameManagerSequenceEndGame m_seqEndGame;
    Bor_GameManagerSequenceWorldMapUnlock m_seqWorldMapUnlock;
    Bor_GameManagerSequenceWorldMapTeleport m_seqWorldMapTeleport;

protected:
    // The five game-wide event classes, in registration order.
    static const u32* globalEventClasses(u32& count);
    void registerGlobalEvents();
    void unregisterGlobalEvents();
    // This manager registered with events for every game-wide class, or
    // unregistered from each.
    void listenToGlobalEvents(EventManager& events, bool listen);
    // The game-wide events unregistered, and the TRC helper taken off the
    // adapter (when it is still there) and deleted.
    void releaseEventsAndTRCHelper();
    // The walk of step 3 of update.
    void updateSequences(f32 dt);
    // The cheat listener added once the input manager exists.
    void updateCheatInput();
    // Step 9 of update.
    void updateTimeAttackClock();

    StringID m_currentLevelTag;
    StringID m_levelToLoadTag;
    Path m_worldMapLoadingPath;
    WorldFile m_worldFile;
    Bor_WorldFile* m_worldFileExtension = nullptr; // owned
    const Bor_GameManagerConfig_Template* m_template = nullptr;
    Bor_GameManagerSequenceBase* m_activeSequences[MaxActiveSequences] = {};
    u32 m_activeSequenceCount = 0;
    i32 m_postLoadInitDone = 0;
    ObjectRef m_medalWorld;
    // The reward Glets' and hearts' resource group and spawners.
    ResourceID m_rewardResourceGroup;
    SpawneeGenerator m_gletSpawner;
    SpawneeGenerator m_heartSpawner;
    Bor_PowerUpManager m_powerUpManager;
    f32 m_playersScale = 1.f;
    u32 m_playerLevelScores[MaxPlayers] = {};
    i32 m_giveUpBlocked = 0;
    Bor_RewardManager m_rewardManager;
    Bor_TRCHelper* m_trcHelper = nullptr; // owned
    i32 m_wmUnlockMarker = 0;
    ActorRef m_fadeScreenActor;
    enum : u32 { MaxTriggeredSwitches = 8 };
    ActorRef m_triggeredSwitches[MaxTriggeredSwitches];
    u32 m_triggeredSwitchCount = 0;
    Map<u32, Vector<ActorRef>> m_bubbledActors;
    u32 m_rewardRequestCount = 0;
    u32 m_spawnedRewardCount = 0;
    i32 m_lastPadExtension[MaxPlayers];
    // The scheme each player was last forced to (index into the names).
    i32 m_forcedInputConfig[MaxPlayers] = {-1, -1, -1, -1};
    u32 m_maxPlayersInScene = 0;
    u32 m_enemiesCrushable = 1;
    i32 m_sceneSettingsFlag = 0;
    i32 m_hideJoinMessageCount = 0;
    // The map pause: its flags and the voices it holds.
    i32 m_pauseModeFlags = 0;
    Vector<u32> m_mapPausedVoices;
    StringID m_playingDefaultBusMix;
    // The level flow's preloads and the world-map screen's pending
    // parameters (owned).
    ObjectRef m_preloadedEndLevelMap;
    GameScreenBase::InitializationParameters* m_pendingWorldMapParameters = nullptr;
    bool m_globalEventsRegistered = false;
    Bor_GameManagerCheatInput m_cheatInput;
    i32 m_cheatTeleportsEnabled = 0;
    i32 m_cheatInputListening = 0;

    // The running level: its working copy and the checkpoint's snapshot,
    // the players' scores at the checkpoint, the rescued friendlies.
    Bor_PersistentGameData_Level m_currentLevelState;
    Bor_PersistentGameData_Level m_checkpointLevelState;
    u32 m_checkpointPlayerLevelScores[MaxPlayers] = {};
    u32 m_checkpointLevelSaves = 0;
    RescuedList m_pendingRescued;
    RescuedList m_checkpointRescued;
    RescuedList m_levelRescued;
    i32 m_sprintTutorialActive = 0;
    u32 m_sprintTutorialCount = 0;
    u32 m_currentSaveSlot = 0;
    // The skip offer after repeated deaths.
    u32 m_skipDeathCount = 0;
    i32 m_skipDeclined = 0;
    ObjectRef m_skipCheckpoint;
    ObjectRef m_skipLevelActor;
    // The time attack's actors and the level's medal.
    ObjectRef m_timeAttackHudTimerActor;
    ObjectRef m_timeAttackFlagActor;
    ObjectRef m_timeAttackHudResultsActor;
    ObjectRef m_chronoActor;
    ObjectRef m_medalActor;
    u32 m_medalStage = 0;
    StringID m_lastMedalPath;
    // The world map: spot actors by tag, levels by world, Brizzle-gated
    // levels, the costume manager's actor.
    Map<StringID, ObjectPath> m_wmSpotObjectPaths;
    Map<StringID, Vector<StringID>> m_worldMapLevels;
    Vector<StringID> m_brizzleGatedLevels;
    ObjectRef m_costumeManagerActor;
    // The HUD scene's actors spawnPlayerActors made.
    Vector<ObjectRef> m_hudActors;
};

} // namespace ZOK
