/*
 * Drives the flow of the game: it loads the configuration, creates the players, the first screen
 * and the input manager from it, and steps them all in update. Requests that replace a screen, a
 * map or a checkpoint state are not carried out where they are made; they are left in
 * m_nextOperation, which the next update consumes before anything else. A different operation
 * displaced by a screen change waits in m_deferredOperation. World, scene and event callbacks
 * arrive between registerListeners and unregisterListeners. The small service classes at the end
 * forward world, camera and cheat calls to the current instance and fall back to neutral answers
 * without one.
 */
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/gameflow/GameManagerBootServices.h"

#include <cstdio>

#include "core/Assert.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/object/BaseObject.h"
#include "core/serialize/SerializerObject.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/config/EngineConfig.h"
#include "engine/events/EventManager.h"
#include "engine/input/ZInputManager.h"
#include "engine/resources/AliasManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameManagerUIServices.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/ui/TutorialTextComponent.h"

namespace ZOK {

namespace {

// Callers take null as "no world": postLoadInit then creates one, and destroyInternal has nothing
// to delete.
World* gameManagerWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

// The screen factory, or null.
ObjectFactory* gameManagerScreenFactory() {
    GameInterface* game = GameInterface::instance();
    return game ? &game->getScreenFactory() : nullptr;
}

// Whether the factory makes a game screen of that class id.
bool gameManagerKnowsScreen(const StringID& id) {
    // Asks by class id alone, without creating an object, so postGameScreenChange_String can
    // refuse a request before it touches any state.
    ObjectFactory* factory = gameManagerScreenFactory();
    return factory && factory->IsClassCRC(id.getId(), GameScreenBase::GetClassCRCStatic());
}

// A screen of the factory's class for that id, or null (no factory, no such
// class, or a class that is not a game screen).
GameScreenBase* gameManagerCreateScreen(const StringID& id) {
    // Passing this test also proves that the factory exists, which is why its pointer is used
    // below without another check.
    if (!gameManagerKnowsScreen(id))
        return nullptr;
    IRTTIObject* object = gameManagerScreenFactory()->CreateObjectRaw(id.getId());
    // The object's own class is checked before the static_cast, which would not notice a wrong
    // type. A rejected object is deleted here because nothing else holds it.
    if (object && !object->IsClassCRC(GameScreenBase::GetClassCRCStatic())) {
        delete object;
        return nullptr;
    }
    return static_cast<GameScreenBase*>(object);
}

} // namespace

// Only the game mode parameter factory is allocated here; players, screens and the input manager
// wait for init, which needs the configuration first. The index fields start at 0xFFFFFFFF, the
// largest u32, so getPlayer returns null for them whatever the player count is.
GameManager::GameManager()
    : m_pendingScreenId(), m_currentScreenId(), m_currentScreen(nullptr), m_nextScreen(nullptr), m_isInPause(0),
      m_pauseWithMenu(1), m_mainMenuWorld(), m_menusReady(0), m_menuSoundWorld(), m_menuSoundReady(0),
      m_returnToMainMenu(0), m_mainPlayerIndex(0xFFFFFFFFu), m_pausingPlayerIndex(0xFFFFFFFFu),
      m_padToDropOnResume(0xFFFFFFFFu), m_mapLoadPending(0), m_baseMap(), m_currentMap(), m_playerWorld(), m_world2D(),
      m_world2DReady(0), m_baseMapReady(0), m_switchedToLoadingMap(0), m_loadedScreenIsGameplay(0), m_initialized(0),
      m_preloadedMapToSwitch(), m_persistentUniverse(nullptr), m_invalidId(), m_mapJustSwitched(0),
      m_currentCheckpoint(), m_currentScene(), m_nextOperation(NextOp_None), m_waitForSystem(0), m_skipPauseCheck(0),
      m_gameModeParameterFactory(nullptr), m_checkpointArchive(nullptr), m_menuInputUseCount(0),
      m_gameplayInputUseCount(0), m_saveNotificationActor(), m_config(nullptr), m_tutorialTextActor(),
      m_listening(false) {
    m_gameModeParameterFactory = new (MemoryId::mId_Gameplay) ObjectFactory();
    if (m_gameModeParameterFactory)
        m_gameModeParameterFactory->RegisterObject<GameModeParameters>();
    setInstance(this);
    // The boot steps reach the game through it.
    GameManagerBootServices::installBootServices();
    // So do the menus, the context hints and the UI texts.
    GameManagerUIServices::install();
}

// Both this and destroyInternal null each pointer after deleting it. Running the destructor after
// destroyInternal therefore deletes nothing twice, since deleting null does nothing.
GameManager::~GameManager() {
    // The owner runs destroyInternal first; a manager deleted without it
    // still leaves no listener behind in the managers that outlive it.
    unregisterListeners();
    deleteScreens();
    for (Player*& player : m_players) {
        delete player;
        player = nullptr;
    }
    for (GameModeController*& controller : m_gameModeControllers) {
        delete controller;
        controller = nullptr;
    }
    delete m_gameModeParameterFactory;
    m_gameModeParameterFactory = nullptr;
    delete m_persistentUniverse;
    m_persistentUniverse = nullptr;
    delete m_inputManager;
    m_inputManager = nullptr;
    delete m_checkpointArchive;
    m_checkpointArchive = nullptr;
    // Only the manager that is still the registered instance clears it and removes the boot
    // services. One that was replaced leaves its successor's registration alone.
    if (instance() == this) {
        clearInstance(this);
        GameManagerBootServices::uninstallBootServices();
    }
}

// The members are serialized inside one object group. When the group cannot be opened, nothing is
// serialized and no group is closed.
void GameManager::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// postLoadInit calls this on each init, so m_listening keeps a second init from registering the
// same object twice. The world manager's listener calls are static and need no instance, unlike
// those of the scene and event managers.
void GameManager::registerListeners() {
    if (m_listening)
        return;
    WorldManager::addListener(this);
    ZOK_ASSERT_MSG(SceneManager::instance() && EventManager::instance(),
                   "the singletons record makes the scene and event managers");
    if (SceneManager* scenes = SceneManager::instance())
        scenes->addListener(this);
    if (EventManager* events = EventManager::instance())
        events->registerEvent(EventPlayerModeChanged::GetClassCRCStatic(), this);
    m_listening = true;
}

// Runs from destroyInternal and again from the destructor; the flag turns the second call into a
// no-op.
void GameManager::unregisterListeners() {
    if (!m_listening)
        return;
    WorldManager::removeListener(this);
    ZOK_ASSERT_MSG(SceneManager::instance(), "the scene manager outlives the game manager");
    if (SceneManager* scenes = SceneManager::instance())
        scenes->removeListener(this);
    ZOK_ASSERT_MSG(EventManager::instance(), "the event manager outlives the game manager");
    if (EventManager* events = EventManager::instance())
        events->unregisterEvent(EventPlayerModeChanged::GetClassCRCStatic(), this);
    m_listening = false;
}

// Deletes both screens without calling close() on the current one, unlike the regular switch in
// manageChangeGameScreen. It serves a repeated init and the teardown.
void GameManager::deleteScreens() {
    delete m_currentScreen;
    m_currentScreen = nullptr;
    delete m_nextScreen;
    m_nextScreen = nullptr;
}

namespace {

// What follows "Cannot load the game configuration: ": the path (or
// "(no path)" and the alias file) and why, as the failure record has it.
String8 configFailureText(const Path& configPath) {
    // With a path "a/b" and a recorded reason "r" the result is "a/b: r". With an empty path it is
    // "(no path): ", then the alias file, then ": r".
    const String8 path = configPath.getString8();
    String8 text(path.getLen() ? path.cStr() : "(no path)");
    text += ": ";
    if (!path.getLen()) {
        text += AliasManager::DefaultFile;
        text += ": ";
    }
    // The lookup key must match the one reportConfigFailure records under: the alias file when
    // there is no path, otherwise the path. That function therefore has to run before this one, or
    // the recorded reason is not there to be found.
    LoadFailureLog::Entry entry;
    if (LoadFailureLog::findFile(path.getLen() ? path.cStr() : AliasManager::DefaultFile, entry))
        text += entry.reason;
    else
        text += "no template of the game configuration's class";
    return text;
}

} // namespace

// Returns nothing, so the outcome shows in m_lastError, which is empty after success. On failure
// the function leaves before players, screens or input are made, with m_config null and
// m_initialized unchanged.
void GameManager::init() {
    // The configuration's path, built once per run from its alias.
    static bool s_configPathBuilt = false;
    static Path s_configPath;
    // The flag is kept apart from the path so that an alias yielding an empty path is not looked
    // up again. Both are static and so shared by all managers of the run: an alias registered
    // after the first init is not seen.
    if (!s_configPathBuilt) {
        s_configPathBuilt = true;
        ZOK_ASSERT_MSG(AliasManager::instance(), "the singletons record makes the alias manager");
        if (AliasManager* aliases = AliasManager::instance())
            s_configPath = Path(aliases->getPath(String("gameconfig")));
    }
    m_configPath = s_configPath;
    m_config = loadConfig(m_configPath);
    if (!m_config) {
        // Every reader of the configuration needs it: stop the start-up here.
        reportConfigFailure();
        m_lastError = String8("Cannot load the game configuration: ");
        m_lastError += configFailureText(m_configPath);
        std::fprintf(stderr, "%s\n", m_lastError.cStr());
        return;
    }
    m_lastError = String8();

    // A second init starts from new slots: the players of the first are
    // deleted before their slots are emptied.
    for (Player*& player : m_players) {
        delete player;
        player = nullptr;
    }
    m_players.resize(getMaxPlayerCount(), nullptr);
    // From here on the steps rely on m_config: the players take their ID infos from it,
    // postLoadInit its menus and transition time, and the input manager its file paths.
    initPlayers();
    m_afterFx.init();
    postLoadInit();
    // Must come before initInputDevices, which adds its devices to the manager made here and does
    // nothing without one.
    initInputManager();
    initInputDevices();
    m_initialized = 1;
}

void GameManager::postLoadInit() {
    if (m_config) {
        ZOK_ASSERT_MSG(UIMenuManager::instance(), "the singletons record makes the menus");
        if (UIMenuManager* menus = UIMenuManager::instance()) {
            for (const String& path : m_config->getMenuPaths())
                menus->addMenu(UIMenuManager::getMenuBaseNameFromPath(String8(path.cStr())));
        }
    }
    registerListeners();
    ZOK_ASSERT_MSG(GameInterface::instance(), "the game manager belongs to the game's hook object");
    // Without a configuration the transition lasts 2 seconds.
    if (GameInterface* game = GameInterface::instance())
        game->setScreenTransitionDuration(m_config ? m_config->getScreenTransitionDuration() : 2.f);
    deleteScreens();
    // The screen can be null when the factory does not know this class. The name is stored either
    // way, but getCurrentScreenName looks at the screen first and returns an empty string without
    // one.
    m_currentScreen = gameManagerCreateScreen(StringID("GameScreen_Initial"));
    m_currentScreenName = String8("GameScreen_Initial");
    // The player world is made only when the reference does not lead to one, so a second init
    // keeps the existing world.
    if (!gameManagerWorldOf(m_playerWorld)) {
        ZOK_ASSERT_MSG(WorldManager::instance(), "the record makes the world manager");
        if (WorldManager* worlds = WorldManager::instance()) {
            m_playerWorld = worlds->createAndLoadEmptyWorld(1);
            if (World* world = gameManagerWorldOf(m_playerWorld))
                world->setAlwaysActive(1);
        }
    }
}

// The order matters. The worlds go first, while the listeners are still registered and the players
// still exist, because onSwitchToWorld reads the players if it is called meanwhile.
void GameManager::destroyInternal() {
    ZOK_ASSERT_MSG(WorldManager::instance(), "the record releases the world manager after the game manager");
    if (WorldManager* worlds = WorldManager::instance()) {
        if (World* world = gameManagerWorldOf(m_playerWorld))
            worlds->deleteWorld(world);
        if (World* world = gameManagerWorldOf(m_world2D))
            worlds->deleteWorld(world);
    }
    // Cleared references make a later postLoadInit create a fresh player world instead of finding
    // a deleted one.
    m_playerWorld = ObjectRef();
    m_world2D = ObjectRef();
    unregisterListeners();
    deleteScreens();
    delete m_persistentUniverse;
    m_persistentUniverse = nullptr;
    for (Player*& player : m_players) {
        delete player;
        player = nullptr;
    }
    m_afterFx.end();
    for (GameModeController*& controller : m_gameModeControllers) {
        delete controller;
        controller = nullptr;
    }
    m_gameModeControllers.clear();
    delete m_gameModeParameterFactory;
    m_gameModeParameterFactory = nullptr;
    delete m_checkpointArchive;
    m_checkpointArchive = nullptr;
    delete m_inputManager;
    m_inputManager = nullptr;
    // Released near the end because the players were handed PlayerIDInfo pointers taken from the
    // configuration. They have to be gone before the template that supplied those pointers is
    // given up.
    m_configClient.freeUsedTemplates();
    m_config = nullptr;
}

Player* GameManager::allocPlayer() { return new (MemoryId::mId_Gameplay) Player(); }

// Rebuilds every slot, deleting any player already there. Slot j gets index j and pad j, and the
// same number enters the free pad list: with four slots the list becomes 0, 1, 2, 3. A slot whose
// allocation failed stays null and adds no pad, so readers of m_players must expect null.
void GameManager::initPlayers() {
    m_freePads.clear();
    const u32 count = getMaxPlayerCount();
    if (u32(m_players.size()) < count)
        m_players.resize(count, nullptr);
    for (u32 j = 0; j < count; ++j) {
        delete m_players[j];
        Player* player = allocPlayer();
        m_players[j] = player;
        if (!player)
            continue;
        player->setIndex(j);
        player->setPad(j);
        // The configuration may list fewer ID infos than there are slots. With two infos and four
        // slots, players 2 and 3 get no ID from here.
        if (m_config && j < u32(m_config->getPlayerIDInfos().size())) {
            const PlayerIDInfo* info = m_config->getPlayerIDInfos()[j];
            if (info) {
                player->setID(StringID(info->getId()));
                player->setCurrentPlayerIDInfo(info);
            }
        }
        // Room for eight pads is reserved when the list has no storage yet, which avoids growing
        // it push by push.
        if (m_freePads.capacity() == 0)
            m_freePads.reserve(8);
        m_freePads.push_back(j);
    }
}

// Both limits are needed: until init has sized the vector it can be shorter than the configured
// maximum. A valid index can still give null, for an empty slot.
Player* GameManager::getPlayer(u32 index) const {
    if (index >= getMaxPlayerCount() || index >= u32(m_players.size()))
        return nullptr;
    return m_players[index];
}

// The activity test is essential, because initPlayers gives each player a pad whether or not
// anyone is playing. Without it an idle player would be found on its default pad.
Player* GameManager::getActivePlayerOnPad(u32 padIndex) const {
    for (Player* player : m_players)
        if (player && player->isActive() && player->getPad() == padIndex)
            return player;
    return nullptr;
}

Path GameManager::getIconTexturePath1() const { return m_config ? m_config->getIconTexture1() : Path(); }
Path GameManager::getIconTexturePath2() const { return m_config ? m_config->getIconTexture2() : Path(); }

void GameManager::changePlayerIdInfoForPlayer(Player* player, const PlayerIDInfo* info) {
    if (player)
        player->setCurrentPlayerIDInfo(info);
}

// Leaves the reason in the failure log, from which init's error text is then built. A missing path
// is recorded under the alias file, as there is no other name to file it under. Without a template
// database nothing is recorded here.
void GameManager::reportConfigFailure() const {
    const String8 path = m_configPath.getString8();
    if (!path.getLen()) {
        LoadFailureLog::add(AliasManager::DefaultFile, nullptr,
                            "no alias \"gameconfig\": the game configuration has no path");
        return;
    }
    if (const TemplateDatabase* db = TemplateDatabase::instance())
        db->reportNoTemplate(m_configPath);
}

// The path is registered with m_configClient before the lookup that names this client;
// destroyInternal gives it back through freeUsedTemplates. The result is null when there is no
// database or no matching template, and init treats both as a failed start.
const GameManagerConfig_Template* GameManager::loadConfig(const Path& path) {
    m_configClient.addUsedTemplate(StringID(path.getStringID()));
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db)
        return nullptr;
    return db->getTemplate<GameManagerConfig_Template>(&m_configClient, path, false);
}

// This and the following notifications go to the current screen only. A screen waiting in
// m_nextScreen does not hear them, and without a current screen they are dropped.
void GameManager::onEndOfPlayingVideo() {
    if (m_currentScreen)
        m_currentScreen->onEndOfPlayingVideo();
}

void GameManager::onEndOfFadeIn() {
    if (m_currentScreen)
        m_currentScreen->onEndOfFadeIn();
}

void GameManager::onStartOfPlayingVideo() {
    if (m_currentScreen)
        m_currentScreen->onStartOfPlayingVideo();
}

void GameManager::onPauseOfPlayingVideo() {
    if (m_currentScreen)
        m_currentScreen->onPauseOfPlayingVideo();
}

// Both arguments are ignored; the screen learns only that the end was reached.
void GameManager::endOfLevelReached(int, int) {
    if (m_currentScreen)
        m_currentScreen->onEndOfLevelReached();
}

// Queued operations run first, so a screen switched in here is already the one updated a few lines
// below. A change posted from the screen's own update waits for the next call, which keeps a
// screen from being deleted while its update is still running.
void GameManager::update(f32 dt) {
    processNextOperation();
    updatePauseMode();
    // Without an initial screen class there is no screen to update.
    if (m_currentScreen)
        m_currentScreen->update();
    updateLoading();
    m_afterFx.update(dt);
    updateGameModes();
    updateInputManager();
    updateReturnToMainMenu();
    updatePlayersCellsView();
}

void GameManager::draw() { m_afterFx.draw(); }

void GameManager::processNextOperation() {
    const i32 operation = m_nextOperation;
    // Cleared before the operation runs, not after, so that a handler can queue a follow-up
    // operation without having it wiped.
    m_nextOperation = NextOp_None;
    switch (operation) {
    case NextOp_ChangeGameScreen:
        manageChangeGameScreen();
        break;
    case NextOp_CheckpointLoad:
        // A test's game manager may run without a music manager: here and
        // below the music calls are then skipped.
        if (MusicManager* music = MusicManager::instance())
            music->stopAll(0);
        checkpointLoad();
        break;
    case NextOp_CheckpointSave:
        checkpointSave();
        break;
    case NextOp_CheckpointLoadThenSave:
        if (MusicManager* music = MusicManager::instance())
            music->stopAll(0);
        checkpointLoad();
        checkpointSave();
        break;
    case NextOp_WaitPreloadedMap:
        checkNextPreloadedMapReady();
        break;
    case NextOp_SwitchToPreloadedMap:
        processSwitchToPreloadedMap();
        break;
    case NextOp_LoadSubMap:
        processLoadSubMap();
        break;
    default:
        break;
    }
    // The deferred operation moves up once the screen change is done and has queued nothing
    // itself. For example, with a map switch queued and then a screen change posted, the first
    // update changes the screen and the second switches the map. If the change did queue
    // something, the deferred operation keeps waiting.
    if (operation == NextOp_ChangeGameScreen && m_nextOperation == NextOp_None && m_deferredOperation != NextOp_None) {
        m_nextOperation = m_deferredOperation;
        m_deferredOperation = NextOp_None;
    }
}

// Returns 1 when the change was queued and 0 when it was refused. Without force the first pending
// request wins; with force the later one replaces it. The switch itself happens in the next
// update.
int GameManager::postGameScreenChange_String(const StringID& screenId, int force,
                                             GameScreenBase::InitializationParameters* parameters) {
    if (!force && m_pendingScreenId.isValid())
        return 0;
    if (!gameManagerKnowsScreen(screenId)) {
        // An unknown class changes nothing: no pause, nothing queued, and a
        // change already pending stays as it was.
        std::fprintf(stderr, "Unknown game screen class 0x%08X\n", screenId.getId());
        return 0;
    }
    if (!m_isInPause)
        enterPause(0);
    m_pendingScreenId = screenId;
    // Only the id is known here, so the name of an earlier request must not stay with this one.
    // postGameScreenChangeByName fills it in afterwards.
    m_pendingScreenName = String8();
    // A forced request may find a screen that was created but never switched in; it is dropped
    // here.
    delete m_nextScreen;
    m_nextScreen = gameManagerCreateScreen(screenId);
    // A map switch or checkpoint operation queued already is kept for the
    // update after the screen change.
    if (m_nextOperation != NextOp_None && m_nextOperation != NextOp_ChangeGameScreen)
        m_deferredOperation = m_nextOperation;
    // A screen change already queued is not deferred, so a second forced request leaves an
    // operation deferred by the first in place.
    m_nextOperation = NextOp_ChangeGameScreen;
    // The screen receives a clone, so the caller keeps its own parameter object and remains
    // responsible for it.
    if (parameters && m_nextScreen)
        m_nextScreen->setInitializationParameters(parameters->clone());
    return 1;
}

void GameManager::manageChangeGameScreen() {
    // Clearing the pending id lets later requests without force through again; left set, it would
    // make postGameScreenChange_String refuse them.
    if (!m_nextScreen) {
        // Nothing to switch in: the current screen stays.
        m_pendingScreenId = StringID();
        return;
    }
    // The old screen is closed and deleted before the new one is initialised, so the two are not
    // live side by side during init.
    if (m_currentScreen) {
        m_currentScreen->close();
        delete m_currentScreen;
        m_currentScreen = nullptr;
    }
    // The tutorial prompt goes at once with the screen it was shown on.
    if (Actor* actor = ActorRef(m_tutorialTextActor).getActor())
        if (TutorialTextComponent* tutorial = actor->GetComponent<TutorialTextComponent>())
            tutorial->m_forcedHideRequest = 1;
    m_currentScreenId = m_pendingScreenId;
    // Cleared before the new screen's init runs below, so that init can already post another
    // change without force.
    m_pendingScreenId = StringID();
    m_currentScreenName = m_pendingScreenName;
    m_pendingScreenName = String8();
    ZOK_ASSERT_MSG(MetronomeManager::instance() && EventDelayHandler::instance(),
                   "the start-up makes the metronomes and the game's hook object the delayed events");
    // The game metronome is reset and restarted with fixed settings, so no timing carries over
    // from the previous screen.
    if (MetronomeManager* metronomes = MetronomeManager::instance()) {
        metronomes->reset(MetronomeType_Game);
        metronomes->setTimeSignature(120, 4, 4, MetronomeType_Game);
        metronomes->start(MetronomeType_Game);
    }
    // Delayed events of the old screen never reach the new one.
    if (EventDelayHandler* delays = EventDelayHandler::instance())
        delays->reset();
    // Ownership moves to m_currentScreen. Were m_nextScreen not nulled, the next request would
    // delete the screen in use.
    m_currentScreen = m_nextScreen;
    m_nextScreen = nullptr;
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        trc->killCurrentMessage();
    // Told after m_currentScreen is set but before its init, so receivers can already ask the
    // manager about the new screen but must not expect it to be initialised.
    GameScreenBase::tellScreenChanged(*m_currentScreen);
    m_currentScreen->init();
}

int GameManager::postGameScreenChangeByName(const char* className, int force,
                                            GameScreenBase::InitializationParameters* parameters) {
    const int queued = postGameScreenChange_String(StringID(className), force, parameters);
    // Stored after the call because the call clears the name, and only on success, so a refused
    // request does not rename the one still pending.
    if (queued)
        m_pendingScreenName = String8(className);
    return queued;
}

// A screen requested by id alone has no name, so its class id is shown instead: 0xBEEF becomes
// "0x0000BEEF". That takes ten characters and the terminator, which fit the 16-byte buffer.
String8 GameManager::getCurrentScreenName() const {
    if (!m_currentScreen)
        return String8();
    if (m_currentScreenName.getLen())
        return m_currentScreenName;
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", m_currentScreen->GetObjectClassCRC());
    return String8(text);
}

// While the loading screen is up the answer is no, even if the current screen is a gameplay
// screen.
bool GameManager::isPlayableScreen() const {
    if (LoadingScreen::isUp())
        return false;
    return m_currentScreen && m_currentScreen->isGameplayScreen();
}

// Without a screen the messages are allowed, whereas canOpenMovie and canPause below answer no in
// that case.
bool GameManager::canDisplayTRCMessages() const { return !m_currentScreen || m_currentScreen->canDisplayTRCMessages(); }

bool GameManager::canOpenMovie() const { return m_currentScreen && m_currentScreen->canOpenMovie(); }

bool GameManager::canPause() const { return m_currentScreen && m_currentScreen->canPause(); }

// The request stays set while an error message is displayed and is tried again on each update
// until the message is gone. Having no adapter counts as having no error.
void GameManager::updateReturnToMainMenu() {
    if (!m_returnToMainMenu)
        return;
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    if (trc && trc->isDisplayingError())
        return;
    // Cleared before the call, so a new request made during it is not lost.
    m_returnToMainMenu = 0;
    goToTheMainMenu();
}

// A nonzero after marks the second call of a switch. That call, and one without a world, only
// clear the black screen; the checkpoint and the players are handled in the first.
void GameManager::onSwitchToWorld(World* world, int after) {
    // Both calls end a transition's black screen.
    if (EngineConfig* config = Singletons::m_this.m_config)
        config->clearToBlack = 0;
    if (after || !world)
        return;
    m_currentCheckpoint = ObjectRef();
    // The players of the world left are deactivated; the new world's
    // activates its own.
    for (u32 slot = 0; slot < getMaxPlayerCount(); ++slot) {
        Player* player = getPlayer(slot);
        if (!player || !player->isActive())
            continue;
        // The player is deactivated before the event is broadcast, so receivers deal with a player
        // whose deactivation has already been requested. Slots without an active player send no
        // event.
        deactivatePlayer(slot);
        EventPlayerActivationChanged changed;
        changed.m_player = player;
        changed.m_previouslyChanged = 1;
        changed.m_restoring = 0;
        ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
        if (EventManager* events = EventManager::instance())
            events->broadcastEvent(&changed);
    }
}

void GameManager::deactivatePlayer(u32 slot) {
    if (Player* player = getPlayer(slot))
        player->setActive(0);
}

void GameManager::onPostSceneActivation(const Scene* scene, int active) {
    if (active)
        return;
    ZOK_ASSERT_MSG(GameInterface::instance(), "the game manager belongs to the game's hook object");
    if (GameInterface* game = GameInterface::instance())
        game->onPostSceneActivation(scene, 0);
}

// Events of other classes fail the cast and are ignored.
void GameManager::onEvent(Event* event) {
    if (EventPlayerModeChanged* changed = DynamicCast<EventPlayerModeChanged>(event))
        processPlayerGameModeChanged(changed);
}

// Goes from theme id to index to path: if the music map gives 2 for the id, the path of the third
// entry in the theme list is used. An invalid or unlisted id changes nothing.
void GameManager::setMusicTheme(const StringID& id) {
    if (!id.isValid() || !m_config)
        return;
    const auto it = m_config->getMusicMap().find(id);
    if (it == m_config->getMusicMap().end())
        return;
    // Without a music manager: see processNextOperation.
    if (MusicManager* music = MusicManager::instance())
        music->addMusicFromConfigFile(Path(getMusicPath(it->second)));
}

// Each scene with a valid theme makes its own request, in list order, so a world can add several
// themes. Null scenes are skipped.
void GameManager::setMusicThemesOf(const World* world) {
    if (!world)
        return;
    const World::SceneList& scenes = world->getScenes();
    for (u32 i = 0; i < scenes.size(); ++i)
        if (scenes[i] && scenes[i]->getMusicTheme().isValid())
            setMusicTheme(scenes[i]->getMusicTheme());
}

// Returns a reference, so the fallback has to be a static string that outlives the call. A
// reference into the theme list must not be kept beyond the life of the configuration.
const String& GameManager::getMusicPath(u32 index) const {
    static const String s_empty;
    if (!m_config || index >= u32(m_config->getMusicThemes().size()))
        return s_empty;
    return m_config->getMusicThemes()[index].m_path;
}

// --- input ---

void GameManager::initInputManager() {
    // A second init keeps the existing manager and does not load the configuration files into it
    // again.
    if (m_inputManager)
        return;
    m_inputManager = new (MemoryId::mId_Gameplay) ZInputManager();
    if (m_inputManager && m_config)
        for (const Path& path : m_config->getInputConfigPaths())
            m_inputManager->load_configFile(path);
}

void GameManager::updateInputManager() {
    if (!m_inputManager)
        return;
    // Runs before the manager's own update, so a pad that changed type is already switched to its
    // new configuration in the same frame.
    updateInputConfig();
    m_inputManager->update();
}

void GameManager::removeInputListener(IInputListener* listener) {
    if (m_inputManager)
        m_inputManager->RemoveListener(listener);
}

// Here and in the two functions below, a listener added before initInputManager has run is not
// remembered for later. Callers have to add it once init is done.
void GameManager::addGamePlayInputListener(IInputListener* listener) {
    if (m_inputManager)
        m_inputManager->AddListener(listener, ZInputManager::Category_Gameplay);
}

void GameManager::addCheatInputListener(IInputListener* listener) {
    if (m_inputManager)
        m_inputManager->AddListener(listener, ZInputManager::Category_Cheat);
}

void GameManager::addMenuInputListener(IInputListener* listener) {
    if (m_inputManager)
        m_inputManager->AddListener(listener, ZInputManager::Category_Menu);
}

namespace {

// One nesting counter of an input mode: the category switches on at the
// first use and off when the last use ends; other steps change nothing.
void gameManagerStepInputMode(i32& count, int use, ZInputManager* input, ZInputManager::Category category) {
    // Calls with use 1, 1, 0, 0 take the count through 1, 2, 1, 0: the first switches the maps on,
    // the last switches them off, and the middle two only count. Each user must therefore pair its
    // calls. The count moves even without an input manager.
    if (use) {
        if (++count == 1 && input)
            input->setActionMapsActive(category, true);
    } else {
        if (--count == 0 && input)
            input->setActionMapsActive(category, false);
    }
}

} // namespace

// Menu and gameplay have separate counters, so both categories can be active together and ending
// one does not affect the other.
void GameManager::setInputModeForMenu(int use) {
    gameManagerStepInputMode(m_menuInputUseCount, use, m_inputManager, ZInputManager::Category_Menu);
}

void GameManager::setInputModeForGamePlay(int use) {
    gameManagerStepInputMode(m_gameplayInputUseCount, use, m_inputManager, ZInputManager::Category_Gameplay);
}

void GameManager::initInputDevices() {
    if (!m_inputManager)
        return;
    m_inputManager->addWiiclassic_device(4);
    m_inputManager->addWiimote_device(4);
    m_inputManager->addWiinunchuck_device(4);
}

void GameManager::updateInputConfig() {
    const InputAdapter* adapter = InputAdapter::instance();
    if (!adapter || !m_inputManager)
        return;
    for (u32 pad = 0; pad < 4; ++pad) {
        const i32 type = adapter->getPadType(pad);
        // A configuration is forced only when the type differs from the last one seen, not on
        // every update.
        if (type == m_inputPadTypes[pad])
            continue;
        // Stored even for a type with no configuration below. A pad going from classic to such a
        // type and back keeps CLASSIC in between and has it forced again on return.
        m_inputPadTypes[pad] = type;
        const char* config = nullptr;
        if (type == InputAdapter::PadType_WiiSideway)
            config = "SIDEWAY";
        else if (type == InputAdapter::PadType_WiiNunchuk)
            config = "NUNCHUCK";
        else if (type == InputAdapter::PadType_WiiClassic)
            config = "CLASSIC";
        if (config)
            m_inputManager->ForceConfigForPlayer(pad, StringID(config));
    }
}

// The instance is looked up on each call, so this object stays usable before a manager exists and
// after it is gone; without one the game counts as not paused.
bool GameManagerWorldServices::isInPause() const {
    return GameManager::instance() && GameManager::instance()->isInPause();
}

Actor* GameManagerWorldServices::getCheckpointFromIndex(ObjectRef world, u32 index, int forward) {
    return GameManager::instance() ? GameManager::instance()->getCheckpointFromIndex(world, index, forward) : nullptr;
}

bool GameManagerWorldServices::isLoadingVisible() const {
    return GameManager::instance() && GameManager::instance()->isLoadingVisible() != 0;
}

// The service is a function-local static: the installed pointer stays valid after this returns,
// and repeated calls install the same object. The camera and cheat services below work the same
// way.
void GameManagerWorldServices::installWorldServices() {
    static GameManagerWorldServices s_services;
    WorldGameServices::install(&s_services);
}

// An empty path is the answer both without a manager and while its configuration is not loaded.
Path GameManagerCameraServices::getShakeConfigPath() const {
    const GameManagerConfig_Template* config = GameManager::instance() ? GameManager::instance()->getConfig() : nullptr;
    return config ? config->getCameraConfig() : Path();
}

void GameManagerCameraServices::installCameraServices() {
    static GameManagerCameraServices s_services;
    CameraDirectorServices::install(&s_services);
}

// This and the other cheat commands are silently dropped when there is no game manager.
void GameManagerCheatServices::teleportToNextCheckpoint(int forward) {
    if (GameManager::instance())
        GameManager::instance()->teleportToNextCheckpoint(forward);
}

void GameManagerCheatServices::teleportToFirstCheckpoint(int arg) {
    if (GameManager::instance())
        GameManager::instance()->teleportToFirstCheckpoint(arg);
}

void GameManagerCheatServices::resetToLastCheckpoint() {
    if (GameManager::instance())
        GameManager::instance()->resetToLastCheckpoint();
}

void GameManagerCheatServices::removeInputListener(IInputListener* listener) {
    if (GameManager::instance())
        GameManager::instance()->removeInputListener(listener);
}

void GameManagerCheatServices::installCheatServices() {
    static GameManagerCheatServices s_services;
    CheatGameServices::install(&s_services);
}

} // namespace ZOK
