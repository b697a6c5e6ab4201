// The game manager's maps: loads behind the loading screen split over
// frames, the preloaded-map life cycle over its three lists, the switch to a
// preloaded map, the base, menu and menu-sound worlds, pause and unloading.
// Asynchronous scene loads are finished the way the scene manager finishes
// them (a scene made for the world, then the world manager told).
#include <gtest/gtest.h>

#include "core/file/LoadFailureLog.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "support/StartupManagers.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;

// Null once the world is deleted; the tests below use that to tell a dead reference from a live
// one.
World* worldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

// Adds a world manager, a loading screen and one readable level to the players' fixture. The level
// is an empty scene written to a file, for the loads made at once; the preloaded maps have no file
// here and are ended by finishLoad.
class GameManagerMapsTest : public PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        m_worlds = WorldManager::create();
        ASSERT_NE(m_worlds, nullptr);
        m_worlds->init();
        m_loading = new LoadingScreen();
        m_loading->setReady();
        Scene level;
        putFile("world/test/level.isc", scenetest::writeScene(level));
    }
    void TearDown() override {
        // The game manager goes first, while the loading screen and the worlds still exist.
        // Setting the pointer to null makes a later delete of m_game harmless.
        delete m_game;
        m_game = nullptr;
        delete m_loading;
        testsupport::deleteWorldManager();
        PlayersFixture::TearDown();
    }
    // The asynchronous load of the world ends with an empty scene.
    void finishLoad(ObjectRef ref, const Path& path = Path("world/test/async.isc")) {
        // The world must be alive and still loading, so a load can't be finished twice. A failed
        // ASSERT leaves this helper but not the test that called it.
        World* world = worldOf(ref);
        ASSERT_NE(world, nullptr);
        ASSERT_EQ(world->isLoading(), 1);
        Scene* scene = SceneManager::instance()->createScene(path, 1, ref);
        world->addScene(scene);
        m_worlds->onSceneAsyncLoadFinished(scene);
    }
    // Puts the three lists and the path table in one string, so a single comparison covers the
    // whole state. The path table is counted apart because it can disagree with the lists: a map
    // deleted while it loads gives "0 loading, 0 prefetching, 1 pending, 1 by path".
    std::string lists() {
        return std::to_string(m_game->getPreloadingMaps().size()) + " loading, " +
               std::to_string(m_game->getPreloadedMaps().size()) + " prefetching, " +
               std::to_string(m_game->getPendingDeletionMaps().size()) + " pending, " +
               std::to_string(m_game->getPreloadedByPathCount()) + " by path";
    }

    WorldManager* m_worlds = nullptr;
    LoadingScreen* m_loading = nullptr;
};

// One frame switches worlds and drains the resource queues; the next waits
// for readiness and ends the load: no frame does both.
TEST_F(GameManagerMapsTest, ASynchronousLoadSwitchesInOneFrameAndEndsInALaterOne) {
    const ObjectRef map =
        m_game->createAndLoadMap(Path("world/test/level.isc"), 0, 0, 0, GameManager::LevelName_MapPath);
    ASSERT_TRUE(map.isValid());
    World* world = worldOf(map);
    ASSERT_NE(world, nullptr);
    // The frame of the load: switched, still pending, hidden and still.
    EXPECT_EQ(m_worlds->getCurrentWorld(), map);
    // Pending and switched are both 1 here: the first pass is over and the wait for readiness is
    // not. The world is already current but must not update yet.
    EXPECT_EQ(m_game->isMapLoadPending(), 1);
    EXPECT_EQ(m_game->isSwitchedToLoadingMap(), 1);
    EXPECT_EQ(m_game->isMapJustSwitched(), 0);
    EXPECT_EQ(world->getUpdateFlag(), 0);
    EXPECT_TRUE(m_loading->isShown());
    EXPECT_EQ(std::string(m_game->getMapStateText().cStr()), "map switched  preload 0 loading 0 prefetching");
    // The next frame: ready, loaded, shown again.
    m_game->updateLoading();
    EXPECT_EQ(m_game->isMapLoadPending(), 0);
    EXPECT_EQ(m_game->isMapJustSwitched(), 1);
    EXPECT_EQ(world->getUpdateFlag(), 1);
    EXPECT_EQ(world->getDrawFlag(), 1);
    EXPECT_FALSE(m_loading->isShown()) << "onMapLoaded takes the loading screen down";
    EXPECT_EQ(std::string(m_game->getMapStateText().cStr()), "map loaded  preload 0 loading 0 prefetching");
}

// A loaded resource whose physical release asks for the release of the
// next one of its chain: each drain round then queues as much as it applies.
class ChainResource : public restest::FakeResource {
public:
    using FakeResource::FakeResource;
    bool isPhysicallyLoaded() const override { return true; }
    // The next release is queued, not applied, so it waits for another round of the drain. Three
    // linked resources therefore need three rounds, and a null m_next ends the chain.
    void flushPhysicalData() override {
        FakeResource::flushPhysicalData();
        if (m_next)
            ResourceManager::instance()->queryRemoveUserToResourcePhysicalData(m_next);
    }
    Resource* m_next = nullptr;
};

class ChainLoader : public restest::FakeLoader {
public:
    explicit ChainLoader(restest::FakeWorld& world) : FakeLoader(world), m_world(world) {}
    Resource* createImage(const Path& p) override {
        return new (MemoryId::mId_Resource) ChainResource(p, Resource::ResourceType_Texture, m_world);
    }
    // Passed on to the resources that createImage makes. It is a reference, so the FakeWorld has
    // to outlive the loader; the test declares it before the resource manager that gets the
    // loader.
    restest::FakeWorld& m_world;
};

// The first pass of a switch drains the resource queues; a round that
// lowers nothing (here each release queues the next one's) leaves the rest
// of the pass for a later frame, where the drain goes on and the world
// switch is not made again.
TEST_F(GameManagerMapsTest, ADrainRoundThatLowersNothingLeavesTheRestOfTheFirstPassForALaterFrame) {
    restest::FakeWorld fakes;
    restest::FakeFiles files;
    ZOK_ThreadManager* threads = new ZOK_ThreadManager();
    ResourceManager* resources = new ResourceManager(new (MemoryId::mId_Resource) ChainLoader(fakes));
    resources->setFileAccess(&files);
    ChainResource* chain[3] = {};
    for (u32 i = 0; i < 3; ++i) {
        const std::string path = "tex/chain" + std::to_string(i) + ".png";
        files.m_files.insert(path);
        const ResourceID id = resources->newResourceIDFromFile(Resource::ResourceType_Texture, Path(path.c_str()));
        chain[i] = static_cast<ChainResource*>(id.getResource());
        ASSERT_NE(chain[i], nullptr);
        // Gives the resource a user, so that the removal asked for later has one to take away.
        resources->queryAddUserToResourcePhysicalData(id);
    }
    chain[0]->m_next = chain[1];
    chain[1]->m_next = chain[2];
    // Applies the three additions now. The removal of chain[0] below is then the one operation
    // waiting when the map load starts, and the releases counted per frame come from the chain
    // alone.
    resources->flushPendingOps();
    resources->queryRemoveUserToResourcePhysicalData(chain[0]->getID());

    const ObjectRef map =
        m_game->createAndLoadMap(Path("world/test/level.isc"), 0, 0, 0, GameManager::LevelName_MapPath);
    ASSERT_TRUE(map.isValid());
    std::vector<std::string> frames;
    // Frame 0 is the createAndLoadMap call above, which already makes the first pass, so
    // updateLoading runs for frames 1 to 4.
    for (int frame = 0; frame < 5; ++frame) {
        if (frame > 0)
            m_game->updateLoading();
        frames.push_back(std::string(m_worlds->getCurrentWorld() == map ? "current" : "not current") + " switched " +
                         std::to_string(m_game->isSwitchedToLoadingMap()) + " pending " +
                         std::to_string(m_game->isMapLoadPending()) + " released " +
                         std::to_string(fakes.m_flushes.load()));
    }
    // The world is current from frame 0, but the switched flag stays 0 until the queues are empty
    // in frame 2. Readiness is looked at a frame later still, so pending drops in frame 3, and
    // frame 4 shows that nothing more happens.
    EXPECT_EQ(frames, (std::vector<std::string>{
                          "current switched 0 pending 1 released 1", // the round released one and queued one
                          "current switched 0 pending 1 released 2",
                          "current switched 1 pending 1 released 3", // the queues emptied: the pass ends
                          "current switched 1 pending 0 released 3", // ready: loaded
                          "current switched 1 pending 0 released 3",
                      }));

    // Deleted in the reverse order of creation, and before the fakes on the stack that the
    // resource manager still refers to.
    delete resources;
    delete threads;
}

// A gameplay screen that places players without a checkpoint.
class PlacingScreen : public gameflowtest::GameScreen_Play {
public:
    int placesPlayersWithoutCheckpoint() override { return 1; }
};

TEST_F(GameManagerMapsTest, AMapLoadedUnderAGameplayScreenBringsItsPlayersBack) {
    struct Case {
        const char* name;
        bool places;
        // Slot 2 is used, not 0, so that bringing back the joined player can't be mistaken for
        // bringing back the main player.
        int joinedSlot; // -1: nobody joined
        std::vector<i32> activeAfter;
    };
    const Case cases[] = {
        {"nobody joined: the main player", true, -1, {1, 0, 0, 0}},
        {"a joined player comes back alone", true, 2, {0, 0, 1, 0}},
        {"players not placed without a checkpoint", false, 2, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager per case: a player joined in one case must not count as joined in the
        // next.
        delete m_game;
        m_game = new PlayersGameManager(&m_config);
        m_game->setScreen(c.places ? new PlacingScreen() : new gameflowtest::GameScreen_Play());
        if (c.joinedSlot >= 0) {
            // Joined in an earlier map; the world switch deactivated it.
            m_game->changePlayerActivation(u32(c.joinedSlot), 0);
            // The slot is inactive but still known as joined. That is why the second case expects
            // {0, 0, 1, 0} and not the main player's {1, 0, 0, 0}.
            m_game->deactivatePlayer(u32(c.joinedSlot));
        }
        // Read before the load, to compare with the pad after it. The 0 for nobody joined is not
        // used.
        const u32 padBefore = c.joinedSlot >= 0 ? player(u32(c.joinedSlot)).getPad() : 0;
        m_game->createAndLoadMap(Path("world/test/level.isc"), 0, 0, 0, GameManager::LevelName_Keep);
        // The call above makes the switch; this second pass ends the load, and the players are
        // looked at after it.
        m_game->updateLoading();
        ASSERT_EQ(m_game->isMapLoadPending(), 0);
        std::vector<i32> active;
        for (u32 i = 0; i < 4; ++i)
            active.push_back(player(i).isActive());
        EXPECT_EQ(active, c.activeAfter);
        if (c.places && c.joinedSlot >= 0) {
            EXPECT_EQ(player(u32(c.joinedSlot)).getPad(), padBefore) << "restored on its own pad";
        }
    }
}

TEST_F(GameManagerMapsTest, AMapWhoseSceneDidNotLoadEndsItsLoadWithAMessage) {
    // The message gives why: the failure record's reason for the scene's
    // file, or that the scene did not load when the record has none.
    struct Case {
        const char* name;
        // Null adds no record, which leads to the general reason. A recorded reason is appended
        // whole after the map's path, so the path stands twice in the second message.
        const char* recorded;
        const char* message;
    } cases[] = {
        {"nothing recorded", nullptr, "Cannot load the map: world/test/gone.isc: its scene did not load"},
        {"recorded", "Missing file: world/test/gone.isc",
         "Cannot load the map: world/test/gone.isc: Missing file: world/test/gone.isc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases and outlives the game manager's loads, so it is emptied
        // before each case and once more after the last.
        LoadFailureLog::clear();
        if (c.recorded)
            LoadFailureLog::add("world/test/gone.isc", nullptr, c.recorded);
        const ObjectRef map = m_game->createMap();
        // True says that the load was started, not that the file can be read: no scene was put at
        // this path. The failure shows later, in updateLoading.
        ASSERT_TRUE(m_game->loadMap(map, Path("world/test/gone.isc"), 1, 1, 0, GameManager::LevelName_Keep));
        EXPECT_TRUE(m_loading->isShown());
        m_game->updateLoading();
        EXPECT_EQ(m_game->isMapLoadPending(), 1) << "still loading";
        worldOf(map)->setLoading(0); // the loader gave up: no scene
        m_game->updateLoading();
        EXPECT_EQ(m_game->isMapLoadPending(), 0);
        EXPECT_FALSE(m_loading->isShown());
        EXPECT_EQ(std::string(m_game->getLastError().cStr()), c.message);
        EXPECT_NE(m_worlds->getCurrentWorld(), map) << "never switched in";
    }
    LoadFailureLog::clear();
}

TEST_F(GameManagerMapsTest, AGameplayScreensMapWaitsForTheBaseMap) {
    m_config.m_baseMap = Path("world/test/base.isc");
    // Made here because the pause checks further down also look at the player world.
    m_game->makePlayerWorld();
    ASSERT_NE(worldOf(m_game->getPlayerWorld()), nullptr);
    // Set before the load, since the base map is made for a gameplay screen.
    m_game->setScreen(new gameflowtest::GameScreen_Play());
    const ObjectRef map = m_game->createAndLoadMap(Path("world/test/level.isc"), 0, 0, 0, GameManager::LevelName_Keep);
    const ObjectRef base = m_game->getBaseMap();
    ASSERT_TRUE(base.isValid()) << "made for the gameplay screen";
    // The level could be switched in by now, but the base map is still loading and holds it back.
    m_game->updateLoading();
    EXPECT_NE(m_worlds->getCurrentWorld(), map);
    finishLoad(base);
    m_game->updateLoading(); // the base map ready, then the switch
    EXPECT_EQ(m_game->isBaseMapReady(), 1);
    // Being ready does not start the base map: it stays still until the resume below sets its
    // flag.
    EXPECT_EQ(worldOf(base)->getUpdateFlag(), 0);
    EXPECT_EQ(m_worlds->getCurrentWorld(), map);
    m_game->updateLoading();
    EXPECT_EQ(m_game->isMapLoadPending(), 0);

    // Pause under the gameplay screen: the base map resumes with the map.
    GFXAdapter gfx;
    // One call must stop the level, the base map, the player world and the graphics adapter. The
    // adapter is not passed in; pauseMap reaches the one that exists at the time.
    m_game->pauseMap(1);
    EXPECT_EQ(worldOf(map)->getUpdateFlag(), 0);
    EXPECT_EQ(worldOf(base)->getUpdateFlag(), 0);
    EXPECT_EQ(worldOf(m_game->getPlayerWorld())->getUpdateFlag(), 0);
    EXPECT_EQ(gfx.isPaused(), 1);
    m_game->pauseMap(0);
    EXPECT_EQ(worldOf(map)->getUpdateFlag(), 1);
    EXPECT_EQ(worldOf(base)->getUpdateFlag(), 1);
    EXPECT_EQ(worldOf(m_game->getPlayerWorld())->getUpdateFlag(), 1);
    EXPECT_EQ(gfx.isPaused(), 0);

    // Under another screen the base map stays off after a resume.
    m_game->setScreen(new gameflowtest::GameScreen_Menu());
    // The last resume left the base map's flag at 1. A full pause and resume under the menu screen
    // must end with 0.
    m_game->pauseMap(1);
    m_game->pauseMap(0);
    EXPECT_EQ(worldOf(base)->getUpdateFlag(), 0);

    m_game->unloadGameResources();
    EXPECT_FALSE(m_game->getBaseMap().isValid());
    // The local copy of the reference shows that the world itself is deleted, and not merely
    // forgotten by the manager.
    EXPECT_EQ(worldOf(base), nullptr);
    EXPECT_FALSE(m_game->getCurrentMap().isValid());
}

TEST_F(GameManagerMapsTest, ThePreloadedMapLifeCycle) {
    enum Op { Preload, Finish, Update, Delete, DeleteAll };
    struct Step {
        Op op;
        // Read for Preload, Finish and Delete; Update and DeleteAll ignore it.
        int map; // 0 or 1: "world/test/a.isc" or "world/test/b.isc"
        // The expected text of lists() after the step; an empty string skips the check.
        const char* lists;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A map deleted while it loads can't go yet: it moves to pending and keeps its path entry, so
    // a new preload takes it back. Once prefetching, a delete removes map and entry at once.
    // DeleteAll differs in the path table: with a still loading and b prefetching, b goes, a
    // becomes pending, and the count by path falls from 2 to 0, where a single Delete would have
    // kept a's entry. A pending map survives an Update until its load has finished.
    const Case cases[] = {
        {"preload twice",
         {{Preload, 0, "1 loading, 0 prefetching, 0 pending, 1 by path"},
          {Preload, 0, "1 loading, 0 prefetching, 0 pending, 1 by path"}}},
        {"delete while loading, then preload again",
         {{Preload, 0, "1 loading, 0 prefetching, 0 pending, 1 by path"},
          {Delete, 0, "0 loading, 0 prefetching, 1 pending, 1 by path"},
          {Preload, 0, "1 loading, 0 prefetching, 0 pending, 1 by path"},
          {Finish, 0, ""},
          {Update, 0, "0 loading, 1 prefetching, 0 pending, 1 by path"}}},
        {"delete while prefetching",
         {{Preload, 0, ""},
          {Finish, 0, ""},
          {Update, 0, "0 loading, 1 prefetching, 0 pending, 1 by path"},
          {Delete, 0, "0 loading, 0 prefetching, 0 pending, 0 by path"}}},
        {"delete all",
         {{Preload, 0, ""},
          {Preload, 1, ""},
          {Finish, 1, ""},
          {Update, 0, "1 loading, 1 prefetching, 0 pending, 2 by path"},
          {DeleteAll, 0, "0 loading, 0 prefetching, 1 pending, 0 by path"}}},
        {"pending deletions flushed once loaded",
         {{Preload, 0, ""},
          {Delete, 0, ""},
          {Update, 0, "0 loading, 0 prefetching, 1 pending, 1 by path"},
          {Finish, 0, ""},
          {Update, 0, "0 loading, 0 prefetching, 0 pending, 0 by path"}}},
    };
    const Path paths[] = {Path("world/test/a.isc"), Path("world/test/b.isc")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The maps of the case before are given up through the manager that holds them, before it
        // is replaced by one with empty lists.
        m_game->deleteAllPreloadedMaps();
        m_game->flushPreloadMapPendingDelete();
        delete m_game;
        m_game = new PlayersGameManager(&m_config);
        ObjectRef refs[2];
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Preload: {
                const ObjectRef ref = m_game->preLoadMap(paths[s.map], Vector<ObjectPath>());
                EXPECT_TRUE(ref.isValid());
                // Also covers the preload after a delete: the pending world must come back under
                // its old reference, not be replaced by a second world for the same path.
                if (refs[s.map].isValid()) {
                    EXPECT_EQ(ref, refs[s.map]) << "the same map for the same path";
                }
                refs[s.map] = ref;
                break;
            }
            case Finish:
                finishLoad(refs[s.map]);
                break;
            case Update:
                m_game->updateLoading();
                break;
            case Delete:
                m_game->deletePreloadedMap(refs[s.map]);
                break;
            case DeleteAll:
                m_game->deleteAllPreloadedMaps();
                break;
            }
            if (*s.lists) {
                // The step's index is its distance from the start of the vector, which works
                // because the loop takes s by reference; a copy would have an unrelated address.
                EXPECT_EQ(lists(), s.lists) << "after step " << int(&s - c.steps.data());
            }
        }
    }
}

// A map whose world is gone, deleted once its load ended or behind the
// game manager's back, is absent: preloading its path again loads a new
// world, and the caller waiting on it sees it loaded.
TEST_F(GameManagerMapsTest, APreloadOfAPathWhoseWorldIsGoneLoadsItAgain) {
    const Path path("world/test/a.isc");
    struct Case {
        const char* name;
        bool deletedBehindTheTable;
    };
    const Case cases[] = {{"deleted while loading, flushed once loaded", false},
                          {"deleted by the world manager while prefetching", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before preloaded. Its map has the same path and would otherwise be
        // returned as this case's first one.
        m_game->deleteAllPreloadedMaps();
        m_game->flushPreloadMapPendingDelete();
        const ObjectRef first = m_game->preLoadMap(path, Vector<ObjectPath>());
        ASSERT_TRUE(first.isValid());
        if (c.deletedBehindTheTable) {
            finishLoad(first, path);
            m_game->updateLoading();
            ASSERT_TRUE(m_game->isPreloadedMapLoaded(first));
            // The world manager deletes the world directly and nothing here tells the game
            // manager, whose prefetching list and path table may still name it.
            m_worlds->deleteWorld(worldOf(first));
        } else {
            // The other way to the same end: pending while it loads, then flushed by the update
            // that follows the end of the load.
            m_game->deletePreloadedMap(first);
            finishLoad(first, path);
            m_game->updateLoading();
        }
        ASSERT_EQ(worldOf(first), nullptr);
        EXPECT_FALSE(m_game->isPreloadedMapLoaded(first)) << "a dead reference is not a loaded map";

        const ObjectRef again = m_game->preLoadMap(path, Vector<ObjectPath>());
        ASSERT_NE(worldOf(again), nullptr) << "a live world for the path";
        EXPECT_NE(again, first);
        // With the world deleted behind the table, 0 prefetching also shows that the dead
        // reference has left the list and that its path entry now serves the new world.
        EXPECT_EQ(lists(), "1 loading, 0 prefetching, 0 pending, 1 by path");
        finishLoad(again, path);
        m_game->updateLoading();
        EXPECT_TRUE(m_game->isPreloadedMapLoaded(again));
    }
}

TEST_F(GameManagerMapsTest, SwitchingToAPreloadedMapAtOnceOrAfterWaiting) {
    const ObjectRef first = m_game->preLoadMap(Path("world/test/a.isc"), Vector<ObjectPath>());
    // With 0 as second argument a map still loading is refused and no operation is set, so the
    // caller has to ask again.
    EXPECT_EQ(m_game->switchToPreloadedMap(first, 0), 0) << "still loading";
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_None);
    EXPECT_EQ(m_game->switchToPreloadedMap(ObjectRef(), 1), 0) << "in no list";
    finishLoad(first, Path("world/test/a.isc"));
    m_game->updateLoading();
    EXPECT_TRUE(m_game->isPreloadedMapLoaded(first));
    // Returning 1 means the switch is queued: the current world changes in processNextOperation.
    EXPECT_EQ(m_game->switchToPreloadedMap(first, 0), 1);
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_SwitchToPreloadedMap);
    m_game->processNextOperation();
    EXPECT_EQ(m_worlds->getCurrentWorld(), first);
    EXPECT_EQ(m_game->getCurrentMap(), first);
    // The map now belongs to the game as its current map, so it is in none of the lists and its
    // path is free for a new preload.
    EXPECT_EQ(lists(), "0 loading, 0 prefetching, 0 pending, 0 by path");

    // The wait form while the map loads: the loading screen until it is
    // ready, then the switch.
    const ObjectRef second = m_game->preLoadMap(Path("world/test/b.isc"), Vector<ObjectPath>());
    // With 1 as second argument the same situation is accepted: the wait becomes the next
    // operation.
    EXPECT_EQ(m_game->switchToPreloadedMap(second, 1), 1);
    EXPECT_TRUE(m_loading->isShown());
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_WaitPreloadedMap);
    m_game->processNextOperation();
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_WaitPreloadedMap) << "asks again next frame";
    finishLoad(second, Path("world/test/b.isc"));
    m_game->updateLoading();
    // Finding the map ready replaces the wait by the switch and takes the loading screen down. The
    // switch itself needs one more call.
    m_game->processNextOperation();
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_SwitchToPreloadedMap);
    EXPECT_FALSE(m_loading->isShown());
    m_game->processNextOperation();
    EXPECT_EQ(m_worlds->getCurrentWorld(), second);
    EXPECT_EQ(worldOf(first), nullptr) << "the world left is deleted";
}

TEST_F(GameManagerMapsTest, MenusMenuSoundAndMainMenuFollowTheConfiguration) {
    // Nothing configured: no menu ever gets ready, the menu sound is ready
    // at once, no main menu map is preloaded.
    m_game->createMainMenuWorld();
    m_game->loadMenuSound();
    m_game->loadMenus();
    m_game->mayLoadBaseMap();
    m_game->create2DWorld();
    EXPECT_FALSE(m_game->getMainMenuWorld().isValid());
    EXPECT_EQ(m_game->isMenuSoundReady(), 1);
    // With no menus configured the answer stays 0, unlike the menu sound, which counts as ready
    // when there is none to load.
    EXPECT_EQ(m_game->areMenusReady(), 0);
    EXPECT_FALSE(m_game->getBaseMap().isValid());
    EXPECT_FALSE(m_game->get2DWorld().isValid());
    EXPECT_FALSE(m_game->isMenusLoadingEnd());

    // The manager is given the configuration by address, so the old one is deleted before the
    // settings change, and the new one starts with nothing loaded.
    delete m_game;
    m_config.m_menus.push_back(String("menus/pause.isc"));
    m_config.m_menuSound = Path("sound/menu.isc");
    m_config.m_mainMenuMap = Path("world/test/mainmenu.isc");
    m_config.m_world2D = Path("world/test/2d.isc");
    m_game = new PlayersGameManager(&m_config);
    m_game->createMainMenuWorld();
    m_game->loadMenuSound();
    m_game->loadMenus();
    m_game->create2DWorld();
    EXPECT_TRUE(m_game->getMainMenuWorld().isValid());
    ASSERT_EQ(m_game->getWorldMenus().size(), 1u);
    EXPECT_EQ(m_game->isMenuSoundReady(), 0);
    // The menu, its sound and the 2D world are finished, but the main menu map is left loading.
    // The unload below then has one preload that can't be deleted yet.
    finishLoad(m_game->getWorldMenus()[0].m_world);
    finishLoad(m_game->getMenuSoundWorld());
    finishLoad(m_game->get2DWorld());
    // A single update has to notice the three finished worlds.
    m_game->updateLoading();
    EXPECT_EQ(m_game->areMenusReady(), 1);
    EXPECT_EQ(worldOf(m_game->getWorldMenus()[0].m_world)->getDrawFlag(), 0) << "shown by the menus later";
    EXPECT_EQ(m_game->isMenuSoundReady(), 1);
    EXPECT_EQ(m_game->is2DWorldReady(), 1);
    EXPECT_TRUE(m_game->isMenusLoadingEnd());

    m_game->unloadGameResources();
    EXPECT_TRUE(m_game->getWorldMenus().empty());
    EXPECT_EQ(worldOf(m_game->getMenuSoundWorld()), nullptr);
    ASSERT_EQ(m_game->getPendingDeletionMaps().size(), 1u) << "a preload still loading goes once loaded";
    // The main menu reference outlives the unload and must name the very map that waits for
    // deletion.
    EXPECT_EQ(m_game->getPendingDeletionMaps()[0], m_game->getMainMenuWorld());
}

} // namespace
