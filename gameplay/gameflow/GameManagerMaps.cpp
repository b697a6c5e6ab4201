// The game manager's worlds: the map being played and the one loading, the
// base map under gameplay screens, the player, 2D, menu and menu-sound
// worlds, and maps preloaded in the background.
//
// A preloaded map moves from the preloading list (its scene loads) to the
// preloaded list (its resources are prefetched around its checkpoints,
// invisible) and is switched in from there; a deletion asked while it loads
// waits in the pending-deletion list until the load is over.
//
// A map switch is split over frames: one frame switches worlds and drains
// the resource queues, later frames wait for physical readiness, so no
// frame both switches and waits.
#include "gameplay/gameflow/GameManager.h"

#include <cstdio>

#include "core/Assert.h"
#include "core/file/LoadFailureLog.h"
#include "core/object/BaseObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// The reference is resolved afresh at each call and gives null once its object is gone or is not a
// World, so callers test the result instead of keeping a pointer from one frame to the next.
World* mapWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

bool mapListHas(const Vector<ObjectRef>& list, ObjectRef ref) {
    for (const ObjectRef& r : list)
        if (r == ref)
            return true;
    return false;
}

// Takes out the first match and keeps the order of the rest. The result tells whether the map was
// listed, so callers can test and remove in one step.
bool mapListRemove(Vector<ObjectRef>& list, ObjectRef ref) {
    for (u32 i = 0; i < u32(list.size()); ++i)
        if (list[i] == ref) {
            list.erase(list.begin() + i);
            return true;
        }
    return false;
}

// The by-path entry that names the map, searched by value.
template <class ByPath>
void mapByPathErase(ByPath& byPath, ObjectRef ref) {
    // Searching by reference rather than by path matters when a path has been preloaded again: the
    // newer world's entry stays while the older world is deleted. The loop returns right after the
    // erase because the iterator is no longer valid.
    for (auto it = byPath.begin(); it != byPath.end(); ++it)
        if (it->second == ref) {
            byPath.erase(it);
            return;
        }
}

// A keep-loaded, cell-less, asynchronous world of that path (base map, 2D
// world, menus, menu sound).
ObjectRef createKeptWorld(const Path& path) {
    // The load is only started here. Callers store the reference, and updateLoading polls the
    // world until it is ready.
    WorldManager* worlds = WorldManager::instance();
    if (!worlds)
        return ObjectRef();
    LoadInfo info;
    info.m_mapPath = path;
    info.m_forceLoadResources = 1;
    info.m_ignoreCells = 1;
    info.m_asyncLoad = 1;
    return worlds->createAndLoadWorld(info);
}

void deleteMapWorld(World* world) {
    ZOK_ASSERT_MSG(WorldManager::instance(), "the record makes the world manager");
    if (WorldManager* worlds = WorldManager::instance())
        worlds->deleteWorld(world);
}

// The scene of the world still loads.
bool mapSceneLoading(const World& world) { return world.isLoading() != 0; }

// The sum of both queues is the measure of progress for the drain loop in updateLoading.
u32 pendingResourceOps(ResourceManager& resources) {
    return resources.getAdditionQueueSize() + resources.getRemovalQueueSize();
}

} // namespace

ObjectRef GameManager::createMap() {
    WorldManager* worlds = WorldManager::instance();
    return worlds ? worlds->newWorld() : ObjectRef();
}

// A valid result means that the load was started, not that it is over: m_mapLoadPending stays set
// until updateLoading finishes the switch or gives it up. An empty result means that no world
// could be made or that loadMap returned false.
ObjectRef GameManager::createAndLoadMap(const Path& path, int async, int ignoreCells, int unloadBaseMap,
                                        LevelNameInitializationType levelName) {
    const ObjectRef map = createMap();
    if (!map.isValid())
        return ObjectRef();
    return loadMap(map, path, async, ignoreCells, unloadBaseMap, levelName) ? map : ObjectRef();
}

bool GameManager::loadMap(ObjectRef map, const Path& path, int async, int ignoreCells, int unloadBaseMap,
                          LevelNameInitializationType levelName) {
    // A map already in the preloaded list has its scene, so it neither brings up the loading
    // screen nor goes through loadWorld again below.
    const bool preloaded = mapListHas(m_preloadedMaps, map);
    LoadingScreen* loading = LoadingScreen::instance();
    if (!preloaded && !isLoadingVisible() && loading && loading->isReady())
        loading->show();
    // A test's game manager may run without a music manager: the music calls are then skipped.
    if (MusicManager* music = MusicManager::instance())
        music->stopAll(0);
    WorldManager* worlds = WorldManager::instance();
    // The running map is left before anything of the new one is recorded, so the world manager is
    // on no world while the base map is unloaded or loaded below.
    if (m_currentMap.isValid()) {
        if (worlds)
            worlds->switchToWorld(ObjectRef());
        m_currentMap = ObjectRef();
    }
    // Arms step 7 of updateLoading. Together with m_switchedToLoadingMap, cleared further down,
    // these flags say which pass the switch has reached, so a new load must reset all three or it
    // would resume in the middle of the previous one.
    m_mapLoadPending = 1;
    m_mapSwitchMade = 0;
    // mayLoadBaseMap does nothing while a base map exists, so on a gameplay screen this flag is
    // what forces a fresh one: unloaded here, loaded again just below. On any other screen the
    // base map goes whatever the flag says.
    if (unloadBaseMap)
        mayUnloadBaseMap();
    if (m_currentScreen && m_currentScreen->isGameplayScreen())
        mayLoadBaseMap();
    else
        mayUnloadBaseMap();
    m_switchedToLoadingMap = 0;
    onBeginToLoadMap();
    m_currentMap = map;
    m_currentMapPath = path;
    // LevelName_Keep matches neither test and leaves the current name alone, as processLoadSubMap
    // needs.
    if (levelName == LevelName_MapPath)
        setCurrentLevelName(path);
    else if (levelName == LevelName_Empty)
        setCurrentLevelName(Path());
    makeLevelStateFromPersistentUniverse();
    if (!preloaded && worlds) {
        LoadInfo info;
        info.m_mapPath = path;
        info.m_asyncLoad = async;
        info.m_ignoreCells = ignoreCells;
        worlds->loadWorld(map, info);
    }
    World* world = mapWorldOf(map);
    // A synchronous load has its scene by now, so the first pass of the switch is tried within
    // this call instead of on the next frame. The wait for physical readiness still falls to later
    // calls of updateLoading.
    if (world && !world->isLoadedAsynchronously()) {
        if (Scene* root = world->getRootScene())
            root->flushPending(0);
        updateLoading();
    }
    if (world && !world->usesCells())
        world->forceLoadResourcesAndDisableUnload();
    ZOK_ASSERT_MSG(InputAdapter::instance(), "start-up makes the input adapter");
    if (InputAdapter* input = InputAdapter::instance())
        input->setInputEnvironmentBits(1u);
    return m_currentMap.isValid();
}

void GameManager::reloadCurrentMap() {
    // The level-state data of the old run is freed before the reload starts. The path then comes
    // from the root scene of the world manager's current world, not from m_currentMapPath, and is
    // empty when there is no such scene.
    emptyCurrentLevelGameState();
    // Without a music manager: see loadMap.
    if (MusicManager* music = MusicManager::instance())
        music->stopAll(0);
    WorldManager* worlds = WorldManager::instance();
    World* current = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* root = current ? current->getRootScene() : nullptr;
    loadGameplayMap(root ? root->getPath() : Path(), 1, 1, ObjectRef());
}

int GameManager::isLoadingVisible() {
    LoadingScreen* loading = LoadingScreen::instance();
    return loading && loading->isVisible() ? 1 : 0;
}

// Made to be called again and again. Steps 1 to 4 each poll until their ready flag is set and then
// cost nothing; step 7 returns at the first condition not yet met and picks up from its flags on
// the next call. Nothing here blocks waiting for a world to become ready.
void GameManager::updateLoading() {
    // 1. The base map.
    if (!m_baseMapReady) {
        World* base = mapWorldOf(m_baseMap);
        World* players = mapWorldOf(m_playerWorld);
        // The base map counts as ready only together with the player world, so onBaseMapReady can
        // rely on both.
        if (base && players && base->isPhysicalReady() && players->isPhysicalReady()) {
            m_baseMapReady = 1;
            onBaseMapReady();
            // Ready but dormant: the base map stays active, yet is neither updated nor drawn until
            // enableBaseScene or pauseMap changes its flags.
            base->setAlwaysActive(1);
            base->setUpdateFlag(0);
            base->setDrawFlag(0);
        }
    }
    // 2. The menus.
    updateMenuLoading();
    // 3. The menu sound.
    if (!m_menuSoundReady) {
        World* sound = mapWorldOf(m_menuSoundWorld);
        if (sound && sound->isPhysicalReady()) {
            sound->setAlwaysActive(1);
            m_menuSoundReady = 1;
        }
    }
    // 4. The 2D world.
    if (!m_world2DReady) {
        World* world2D = mapWorldOf(m_world2D);
        if (world2D && world2D->isPhysicalReady()) {
            world2D->setActive(1);
            world2D->activeAll();
            world2D->forceLoadResourcesAndDisableUnload();
            m_world2DReady = 1;
        }
    }
    // 5. Preloads whose scene has loaded start prefetching.
    for (u32 i = 0; i < u32(m_preloadingMaps.size());) {
        // The index moves on only when the entry stays. With A, B and C listed and only B loaded,
        // A is passed at index 0, B leaves from index 1, and C, now at index 1, is looked at next.
        World* world = mapWorldOf(m_preloadingMaps[i]);
        if (!world || mapSceneLoading(*world)) {
            ++i;
            continue;
        }
        world->prefetchResource();
        m_preloadedMaps.push_back(m_preloadingMaps[i]);
        m_preloadingMaps.erase(m_preloadingMaps.begin() + i);
    }
    // 6.
    flushPreloadMapPendingDelete();
    // 7. The map switch.
    if (!m_mapLoadPending)
        return;
    m_mapJustSwitched = 0;
    const bool gameplay = m_currentScreen && m_currentScreen->isGameplayScreen();
    // A gameplay map needs its base map underneath, so the switch waits for it. Without a
    // configuration or with an empty base map path there is nothing to wait for.
    if (gameplay && !m_baseMapReady && m_config && !m_config->getBaseMap().isEmpty())
        return;
    // The system adapter of this platform is always ready: no wait.
    World* map = mapWorldOf(m_currentMap);
    if (!map || mapSceneLoading(*map))
        return;
    if (!map->getRootScene()) {
        // The map's file did not load: the load ends here rather than
        // waiting behind the loading screen for ever.
        // With why, as the failure record has it.
        const String8 mapPath = m_currentMapPath.getString8();
        // For a map "a" with no recorded failure the text reads "Cannot load the map: a: its scene
        // did not load"; a recorded failure puts its own reason at the end.
        m_lastError = String8("Cannot load the map: ");
        m_lastError += mapPath;
        m_lastError += ": ";
        LoadFailureLog::Entry entry;
        if (LoadFailureLog::findFile(mapPath.cStr(), entry))
            m_lastError += entry.reason;
        else
            m_lastError += "its scene did not load";
        std::fprintf(stderr, "%s\n", m_lastError.cStr());
        // Clearing the flag is what ends the load: later calls return before reaching this step.
        // onMapLoaded is not called for a failed map, so the loading screen is hidden here.
        m_mapLoadPending = 0;
        ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
        if (LoadingScreen* loading = LoadingScreen::instance())
            loading->hide();
        return;
    }
    if (!m_switchedToLoadingMap) {
        // First pass: the switch, then the resource queues drain. A round
        // that lowers neither count leaves the rest for a later frame.
        WorldManager* worlds = WorldManager::instance();
        // The drain below can return and bring later frames back to this pass. The flag keeps the
        // world switch to a single call however many frames the queues take.
        if (!m_mapSwitchMade && worlds)
            worlds->switchToWorld(m_currentMap);
        m_mapSwitchMade = 1;
        ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
        if (ResourceManager* resources = ResourceManager::instance()) {
            // Progress is judged on the sum. With 12 operations pending, a round that leaves 7
            // goes on to another; if that one also leaves 7, the function returns with
            // m_switchedToLoadingMap still 0 and the next frame resumes the drain. Without this
            // test a stuck operation would hold the frame for ever.
            u32 pending = pendingResourceOps(*resources);
            while (pending) {
                resources->flushPendingOps();
                resources->manageDestruction(1, 1);
                const u32 left = pendingResourceOps(*resources);
                if (left >= pending)
                    return;
                pending = left;
            }
            // Loading resumes on the loading thread where there is one.
            if (resources->isLoadingThreadRunning())
                resources->setAsyncLoadingEnabled(1);
        }
        // The map fetches its resources frozen and undrawn, so nothing of it moves or shows half
        // loaded. The last pass gives both flags back.
        map->prefetchResource();
        map->setUpdateFlag(0);
        map->setDrawFlag(0);
        m_switchedToLoadingMap = 1;
        return;
    }
    // Later passes: the map, and the player world when there is one, ready.
    World* players = mapWorldOf(m_playerWorld);
    if (!map->isPhysicalReady() || (players && !players->isPhysicalReady()))
        return;
    map->stopPrefetch();
    // Must be set before onMapLoaded, which reads it to decide whether players, checkpoint and
    // cameras are set up. Updating and drawing are turned on only after that, so the map's first
    // live frame has everything in place.
    m_loadedScreenIsGameplay = gameplay ? 1 : 0;
    onMapLoaded(map);
    ZOK_ASSERT_MSG(GameInterface::instance(), "start-up makes the game interface");
    if (GameInterface* game = GameInterface::instance())
        game->onPostSceneActivation(map->getRootScene(), 1);
    map->setUpdateFlag(1);
    map->setDrawFlag(1);
    // The running map must leave the path table, or a later preLoadMap of the same path would hand
    // back this world instead of loading a new one. For a map that was never preloaded the erase
    // finds nothing.
    m_preloadedMapsByPath.erase(map->getRootScene()->getPath());
    m_mapJustSwitched = 1;
}

// The menus become ready as a group: with 3 of 4 worlds physically ready nothing happens, and with
// the fourth all are frozen and hidden in the same call. An empty list leaves m_menusReady as it
// was.
void GameManager::updateMenuLoading() {
    u32 ready = 0;
    for (const WorldMenu& menu : m_worldMenus) {
        World* world = mapWorldOf(menu.m_world);
        if (world && world->isPhysicalReady())
            ++ready;
    }
    if (m_worldMenus.empty() || m_menusReady || ready != u32(m_worldMenus.size()))
        return;
    for (const WorldMenu& menu : m_worldMenus) {
        // No null test is needed: the count matched the list size, so each reference resolved to a
        // world in the loop above.
        World* world = mapWorldOf(menu.m_world);
        world->setUpdateFlag(0);
        world->setDrawFlag(0);
    }
    m_menusReady = 1;
}

// The common end of both ways into a map, the passes of updateLoading and
// processSwitchToPreloadedMap. The caller must have set m_loadedScreenIsGameplay for this map
// first; when it is 0, the reward session, player activation and camera steps are skipped.
void GameManager::onMapLoaded(World* world) {
    m_mapLoadPending = 0;
    ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
    if (LoadingScreen* loading = LoadingScreen::instance())
        loading->hide();
    for (Player* player : m_players)
        if (player)
            player->reset();
    CameraControllerManager* cameras = CameraControllerManager::instance();
    if (m_loadedScreenIsGameplay) {
        ZOK_ASSERT_MSG(RewardManager::instance(), "the record makes the reward manager");
        if (RewardManager* rewards = RewardManager::instance())
            rewards->Session_New();
        if (m_currentScreen)
            m_currentScreen->onMapLoaded(world ? world->getRef() : ObjectRef());
        Actor* checkpoint = getCurrentCheckpoint();
        // Players are activated only when there is somewhere to put them: the screen places them
        // itself, or a checkpoint exists. Otherwise they stay as they are and the cameras go to
        // the origin.
        const bool placed =
            (m_currentScreen && m_currentScreen->placesPlayersWithoutCheckpoint()) || checkpoint != nullptr;
        if (placed) {
            for (u32 slot = 0; slot < getMaxPlayerCount(); ++slot) {
                Player* player = getPlayer(slot);
                if (player && !player->isActive() && player->isJoined())
                    changePlayerActivation(slot, 1);
            }
            // A gameplay map never starts here without trying to activate someone. When no joined
            // player was activated, the main player is, or slot 0 when the main index is
            // 0xFFFFFFFF, the value for none.
            if (getNumActivePlayers() == 0)
                changePlayerActivation(m_mainPlayerIndex == 0xFFFFFFFFu ? 0 : m_mainPlayerIndex, 1);
            // Tested again because a screen that places its players gets this far without a
            // checkpoint; the cameras are then not moved here.
            if (checkpoint) {
                teleportToCurrentCheckpoint(1);
                if (cameras)
                    cameras->teleport(checkpoint->getPos());
            }
        } else if (cameras) {
            cameras->teleport(Vec3d::Zero);
        }
        if (cameras)
            cameras->onMapLoaded();
    }
    ZOK_ASSERT_MSG(MetronomeManager::instance(), "start-up makes the metronomes");
    if (MetronomeManager* metronome = MetronomeManager::instance()) {
        metronome->reset(MetronomeType_Game);
        metronome->setTimeSignature(120, 4, 4, MetronomeType_Game);
        metronome->start(MetronomeType_Game);
    }
}

// Only update flags change, so paused worlds are still drawn. The base map is the exception on
// resume: it runs again only under a gameplay screen, and elsewhere stays frozen.
void GameManager::pauseMap(int pause) {
    if (World* world = mapWorldOf(m_currentMap))
        world->setUpdateFlag(pause ? 0 : 1);
    if (World* base = mapWorldOf(m_baseMap))
        base->setUpdateFlag(!pause && m_currentScreen && m_currentScreen->isGameplayScreen() ? 1 : 0);
    if (World* players = mapWorldOf(m_playerWorld))
        players->setUpdateFlag(pause ? 0 : 1);
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->setPause(pause);
}

// A request made before the base map is ready is dropped, not remembered: updateLoading sets both
// flags to 0 when readiness comes, so the caller has to ask again afterwards.
void GameManager::enableBaseScene(int enable) {
    World* base = mapWorldOf(m_baseMap);
    if (!m_baseMapReady || !base)
        return;
    base->setUpdateFlag(enable);
    base->setDrawFlag(enable);
}

// Only the game manager's and the screen's records change; the caller makes the world manager
// switch. A reference that resolves to no world still becomes the current map, but the screen
// keeps the world it had.
void GameManager::swapToWorld(ObjectRef world) {
    if (World* w = mapWorldOf(world))
        if (m_currentScreen)
            m_currentScreen->setOwnWorld(w);
    m_currentMap = world;
}

// Can be called on each load: an existing base map is kept as it is. A new one is only started
// here and becomes usable through step 1 of updateLoading.
void GameManager::mayLoadBaseMap() {
    if (m_baseMap.isValid() || !m_config || m_config->getBaseMap().isEmpty())
        return;
    m_baseMap = createKeptWorld(m_config->getBaseMap());
}

void GameManager::mayUnloadBaseMap() {
    World* base = mapWorldOf(m_baseMap);
    if (!base)
        return;
    WorldManager* worlds = WorldManager::instance();
    if (worlds) {
        // Pending work is flushed first, so the walk over the sleep world sees its settled
        // contents. The waking has to come before the deletion because it compares each object's
        // world with the base map, which must still exist.
        worlds->flushPending();
        // Objects of the base map that sleep elsewhere wake before it goes.
        if (World* sleep = mapWorldOf(worlds->getSleepWorld()))
            for (Scene* scene : sleep->getScenes())
                for (Pickable* object : scene->getPickables())
                    if (object && object->getWorld() == base)
                        object->enable();
    }
    deleteMapWorld(base);
    m_baseMap = ObjectRef();
    // Back to 0 so that the next base map goes through step 1 of updateLoading and a gameplay load
    // waits for it.
    m_baseMapReady = 0;
}

void GameManager::create2DWorld() {
    if (m_world2D.isValid() || !m_config || m_config->get2DWorld().isEmpty())
        return;
    m_world2D = createKeptWorld(m_config->get2DWorld());
}

void GameManager::createMainMenuWorld() {
    if (m_mainMenuWorld.isValid() || !m_config)
        return;
    // The main menu is an ordinary preload without prefetch targets. It therefore sits in the
    // preload lists, and deleteAllPreloadedMaps takes it along with the others.
    m_mainMenuWorld = preLoadMap(m_config->getMainMenuMap(), Vector<ObjectPath>());
}

void GameManager::loadMenus() {
    if (m_config) {
        m_worldMenus.reserve(m_config->getMenuPaths().size());
        UIMenuManager* menus = UIMenuManager::instance();
        for (const String& path : m_config->getMenuPaths()) {
            WorldMenu menu;
            menu.m_world = createKeptWorld(Path(path));
            // The base name links the world to a menu the menu manager already knows. A menu not
            // known yet is still recorded, since updateMenuLoading counts the worlds and not the
            // registered menus.
            menu.m_baseName = UIMenuManager::getMenuBaseNameFromPath(String8(path.cStr()));
            if (menus)
                if (UIMenu* known = menus->getMenu(StringID(menu.m_baseName)))
                    known->setWorld(menu.m_world);
            m_worldMenus.push_back(menu);
        }
    }
    updateLoading();
}

void GameManager::loadMenuSound() {
    if (m_menuSoundWorld.isValid())
        return;
    if (!m_config || m_config->getMenuSound().isEmpty()) {
        // With no sound configured there is nothing to wait for, and leaving the flag at 0 would
        // keep isMenusLoadingEnd false for good.
        m_menuSoundReady = 1;
        return;
    }
    m_menuSoundWorld = createKeptWorld(m_config->getMenuSound());
}

bool GameManager::isMenusLoadingEnd() const {
    // A base map that is not configured counts as ready, since updateLoading would never set the
    // flag for it.
    const bool baseReady = m_baseMapReady || !m_config || m_config->getBaseMap().isEmpty();
    return baseReady && m_menusReady && m_menuSoundReady;
}

// --- preloaded maps ---

ObjectRef GameManager::preLoadMap(const Path& path, const Vector<ObjectPath>& prefetchTargets) {
    if (path.isEmpty())
        return ObjectRef();
    // One world per path: a second request gets the first world's reference, and its prefetch
    // targets are ignored in favour of those given the first time.
    auto known = m_preloadedMapsByPath.find(path);
    if (known != m_preloadedMapsByPath.end()) {
        if (mapWorldOf(known->second)) {
            // A pending deletion is cancelled: the map goes back to loading,
            // where the preload moves it on once its scene has loaded.
            if (mapListRemove(m_pendingDeletionMaps, known->second))
                m_preloadingMaps.push_back(known->second);
            return known->second;
        }
        // A world deleted behind the table counts as absent: the path is
        // preloaded afresh (handing back the dead reference would leave its
        // caller waiting for a load that never comes).
        mapListRemove(m_pendingDeletionMaps, known->second);
        mapListRemove(m_preloadingMaps, known->second);
        mapListRemove(m_preloadedMaps, known->second);
        m_preloadedMapsByPath.erase(known);
    }
    WorldManager* worlds = WorldManager::instance();
    if (!worlds)
        return ObjectRef();
    ObjectRef map = worlds->newWorld();
    World* world = mapWorldOf(map);
    if (!world)
        return ObjectRef();
    // The targets are set before the load starts, so they are in place whenever updateLoading
    // finds the scene loaded and starts the prefetch.
    world->getPrefetchTargets() = prefetchTargets;
    LoadInfo info;
    info.m_mapPath = path;
    info.m_asyncLoad = 1;
    worlds->loadWorld(map, info);
    m_preloadingMaps.push_back(map);
    m_preloadedMapsByPath[path] = map;
    return map;
}

// Stricter than being listed: the map's scene must have loaded, which put it in the preloaded
// list, and its resources must be physically ready too. A map still in the preloading list answers
// false.
bool GameManager::isPreloadedMapLoaded(ObjectRef map) const {
    World* world = mapWorldOf(map);
    return mapListHas(m_preloadedMaps, map) && world && world->isPhysicalReady();
}

// Without wait, the map must already be in the preloaded list; it is taken out and the switch
// queued whether or not its resources are ready. With wait, a map still loading is accepted as
// well, and the loading screen covers the time until checkNextPreloadedMapReady succeeds. Returns
// 0, changing nothing, for a map in neither accepted list.
int GameManager::switchToPreloadedMap(ObjectRef map, int wait) {
    if (!wait) {
        if (!mapListRemove(m_preloadedMaps, map))
            return 0;
        m_preloadedMapToSwitch = map;
        m_nextOperation = NextOp_SwitchToPreloadedMap;
        return 1;
    }
    if (!mapListHas(m_preloadedMaps, map) && !mapListHas(m_preloadingMaps, map))
        return 0;
    m_preloadedMapToSwitch = map;
    if (!checkNextPreloadedMapReady()) {
        ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
        if (LoadingScreen* loading = LoadingScreen::instance())
            loading->show();
        m_nextOperation = NextOp_WaitPreloadedMap;
    }
    return 1;
}

// A map asked for while its scene loads fails the list test until step 5 of updateLoading moves
// it, then fails the readiness test until its resources are in. On success it leaves the list, so
// deletePreloadedMap can no longer remove it between the queued switch and its execution.
int GameManager::checkNextPreloadedMapReady() {
    World* world = mapWorldOf(m_preloadedMapToSwitch);
    if (!world || !mapListHas(m_preloadedMaps, m_preloadedMapToSwitch) || !world->isPhysicalReady()) {
        // Operation 5 asks again next frame until the map is ready.
        if (world)
            m_nextOperation = NextOp_WaitPreloadedMap;
        return 0;
    }
    mapListRemove(m_preloadedMaps, m_preloadedMapToSwitch);
    // The wait showed the loading screen; the switch is queued now.
    if (m_nextOperation == NextOp_WaitPreloadedMap || m_nextOperation == NextOp_None) {
        ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
        if (LoadingScreen* loading = LoadingScreen::instance())
            loading->hide();
    }
    m_nextOperation = NextOp_SwitchToPreloadedMap;
    return 1;
}

// Does in one call what updateLoading spreads over passes, because the scene has loaded
// beforehand. The map becomes current before the teleport to its first checkpoint, and the
// gameplay flag is set before onMapLoaded reads it.
void GameManager::processSwitchToPreloadedMap() {
    World* world = mapWorldOf(m_preloadedMapToSwitch);
    if (!world)
        return;
    const ObjectRef map = m_preloadedMapToSwitch;
    swapToWorld(map);
    ZOK_ASSERT_MSG(WorldManager::instance(), "the record makes the world manager");
    if (WorldManager* worlds = WorldManager::instance())
        worlds->switchToWorld(map);
    teleportToFirstCheckpoint(0);
    world->stopPrefetch();
    m_loadedScreenIsGameplay = m_currentScreen && m_currentScreen->isGameplayScreen() ? 1 : 0;
    onMapLoaded(world);
    m_preloadedMapToSwitch = ObjectRef();
    Scene* root = world->getRootScene();
    ZOK_ASSERT_MSG(GameInterface::instance(), "start-up makes the game interface");
    if (GameInterface* game = GameInterface::instance())
        game->onPostSceneActivation(root, 1);
    world->setUpdateFlag(1);
    world->setDrawFlag(1);
    if (root)
        m_preloadedMapsByPath.erase(root->getPath());
}

// An asynchronous load that respects cells, keeps the level name and does not itself ask for the
// base map to go; loadMap still unloads it when the screen is not a gameplay one.
void GameManager::processLoadSubMap() { createAndLoadMap(m_subMapPath, 1, 0, 0, LevelName_Keep); }

void GameManager::deletePreloadedMap(ObjectRef map) {
    // A world whose scene may still be loading is not deleted on the spot. Its path entry stays,
    // which is what lets preLoadMap find it and cancel the deletion.
    if (mapListRemove(m_preloadingMaps, map)) {
        m_pendingDeletionMaps.push_back(map);
        return;
    }
    if (!mapListHas(m_preloadedMaps, map))
        return;
    if (World* world = mapWorldOf(map)) {
        mapByPathErase(m_preloadedMapsByPath, map);
        world->stopPrefetch();
        deleteMapWorld(world);
    }
    mapListRemove(m_preloadedMaps, map);
}

// Unlike a single deletion, this empties the path table at once. Maps still loading can then no
// longer be reclaimed: a new preload of such a path makes a second world while the first waits for
// its deletion.
void GameManager::deleteAllPreloadedMaps() {
    for (const ObjectRef& map : m_preloadingMaps)
        m_pendingDeletionMaps.push_back(map);
    m_preloadingMaps.clear();
    for (const ObjectRef& map : m_preloadedMaps)
        if (World* world = mapWorldOf(map)) {
            world->stopPrefetch();
            deleteMapWorld(world);
        }
    m_preloadedMaps.clear();
    m_preloadedMapsByPath.clear();
}

// A map waits here as long as its scene loads. An entry whose world is already gone is dropped
// along with its path, and the index stands still after an erase because the next entry has moved
// into its place.
void GameManager::flushPreloadMapPendingDelete() {
    for (u32 i = 0; i < u32(m_pendingDeletionMaps.size());) {
        World* world = mapWorldOf(m_pendingDeletionMaps[i]);
        if (world && mapSceneLoading(*world)) {
            ++i;
            continue;
        }
        // The path goes with the world: a later preload of it loads anew.
        mapByPathErase(m_preloadedMapsByPath, m_pendingDeletionMaps[i]);
        if (world)
            deleteMapWorld(world);
        m_pendingDeletionMaps.erase(m_pendingDeletionMaps.begin() + i);
    }
}

// Empty references and duplicates are refused, so one world is not queued twice. The deletion
// happens at the next flush, and the other preload lists are left as they are.
void GameManager::addPreloadMapPendingDelete(ObjectRef world) {
    if (world.isValid() && !mapListHas(m_pendingDeletionMaps, world))
        m_pendingDeletionMaps.push_back(world);
}

// --- unloading ---

void GameManager::unloadGameResources() {
    // Preloads that are still loading are only queued for deletion by this call;
    // flushPreloadMapPendingDelete has to run later to finish them. The current map is switched
    // away from rather than deleted here, while the base, sound and menu worlds are deleted
    // directly.
    deleteAllPreloadedMaps();
    if (m_currentMap.isValid()) {
        ZOK_ASSERT_MSG(WorldManager::instance(), "the record makes the world manager");
        if (WorldManager* worlds = WorldManager::instance())
            worlds->switchToWorld(ObjectRef());
        m_currentMap = ObjectRef();
    }
    mayUnloadBaseMap();
    if (World* sound = mapWorldOf(m_menuSoundWorld))
        deleteMapWorld(sound);
    m_menuSoundWorld = ObjectRef();
    for (const WorldMenu& menu : m_worldMenus)
        if (World* world = mapWorldOf(menu.m_world))
            deleteMapWorld(world);
    m_worldMenus.clear();
}

void GameManager::emptyCurrentLevelGameState() {
    // Also the teardown's first step (the game's clearWholeGameState): a
    // run that made no actors manager has no level-state archives to free.
    if (ActorsManager* actors = ActorsManager::instance())
        actors->freeLevelStateData();
    if (Actor* tutorial = DynamicCast<Actor>(m_tutorialTextActor.getObject()))
        tutorial->disable();
}

String8 GameManager::getMapStateText() const {
    // The state is "loading" until the first pass of the switch is complete, then "switched" until
    // the map is ready, then "loaded". A typical text is "map loading  preload 1 loading 2
    // prefetching", where the second count also includes maps whose prefetch is over.
    const char* state = "none";
    if (m_mapLoadPending)
        state = m_switchedToLoadingMap ? "switched" : "loading";
    else if (mapWorldOf(m_currentMap))
        state = "loaded";
    // The longest text, with "switched" and two ten-digit counts, takes 63 characters and the
    // terminator, so it fits.
    char text[96];
    std::snprintf(text, sizeof(text), "map %s  preload %u loading %u prefetching", state, u32(m_preloadingMaps.size()),
                  u32(m_preloadedMaps.size()));
    return String8(text);
}

} // namespace ZOK
