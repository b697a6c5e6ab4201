// The world as the world manager drives it: its scenes, its activity, the
// frame passes and their switches, world-file settings, prefetching, and
// the game manager's pause of the current map.
#include "engine/world/World.h"
#include "engine/world/WorldGameServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/Cell.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/WorldFile.h"
#include "support/StartupManagers.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using scenetest::CountingActor;

// Points at the running fixture's m_log between SetUp and TearDown and is null outside. The
// logging helpers write through it unchecked, so none of them may be called or destroyed once
// TearDown has reset it.
std::vector<std::string>* s_log = nullptr;

class LoggingGenerator : public WorldParticleGenerator {
public:
    explicit LoggingGenerator(int id) : m_id(id) {}
    void update(f32 dt, int flag) override {
        // std::to_string prints a float with six decimals, so a step of 0.5 appears as "0.500000"
        // in the expected logs.
        s_log->push_back("update " + std::to_string(m_id) + " " + std::to_string(dt) + " " + std::to_string(flag));
    }
    void render() override { s_log->push_back("render " + std::to_string(m_id)); }

private:
    int m_id;
};

class LoggingAfterFx : public WorldAfterFx {
public:
    // The deletion is logged because the world owns its after-effects: this entry shows when the
    // world gives an object up.
    ~LoggingAfterFx() override { s_log->push_back("fx deleted"); }
    void addFxPrimitive() override { s_log->push_back("fx"); }
};

// Has nothing to serialize; its one visible effect is the log entry of applySettings, whose name
// tells which world file was applied.
class ProjectData : public Interface_WorldFile_ProjectData {
    ZOK_DECLARE_CLASS_CRC(ProjectData, Interface_WorldFile_ProjectData)

public:
    explicit ProjectData(const char* name) : m_name(name) {}
    ProjectData* CreateNewObject() const override { return new ProjectData(""); }
    void Serialize(CSerializerObject*, ESerializeFlags) override {}
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    void applySettings() override { s_log->push_back(std::string("settings ") + m_name); }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the tests pass
    // string literals.
    const char* m_name;
};

// An actor that gets ready only when told.
class SlowActor : public CountingActor {
public:
    // Writes the flag as well as returning the answer, so code that reads the flag and code that
    // calls this method see the same state.
    bool updatePhysicalReady() override {
        setFlag(Flag_PhysicalReady, ready);
        return ready;
    }
    bool ready = true;
};

// The game as the world sees it, installed while it lives: a pause flag
// and a first checkpoint.
class FakeGameServices : public WorldGameServices {
public:
    FakeGameServices() { WorldGameServices::install(this); }
    // Uninstalls by setting null rather than restoring an earlier service, so two of these must
    // not overlap: the first to go would leave the other uninstalled.
    ~FakeGameServices() override { WorldGameServices::install(nullptr); }
    bool isInPause() const override { return paused; }
    Actor* getCheckpointFromIndex(ObjectRef world, u32 index, int forward) override {
        // The three arguments are kept as one row of u32, so a test can compare a whole call at
        // once and the number of rows gives the number of calls.
        asked.push_back({world.getValue(), index, u32(forward)});
        return checkpoint;
    }
    bool paused = false;
    Actor* checkpoint = nullptr;
    std::vector<std::vector<u32>> asked;
};

class WorldTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        s_log = &m_log;
        Singletons::m_this.setFrameCount(100);
    }
    void TearDown() override {
        // Views and pending cell registrations are reached through static functions, not through
        // the fixture, so they are dealt with here before the base fixture takes its scenes and
        // managers down.
        View::deleteAll();
        Pickable::registerAllModifiedInWorldCells();
        Singletons::m_this.setFrameCount(0);
        s_log = nullptr;
        SceneFixture::TearDown();
    }
    // An actor of the scene at (x, y) with a 2x2 box.
    template <class T = CountingActor>
    T* place(Scene& scene, f32 x, f32 y) {
        T* a = new (MemoryId::mId_Actor) T();
        scene.registerPickable(a);
        scene.flushPending(0);
        // The box is relative to the position: an actor placed at (4, 2) covers 3 to 5 in x and 1
        // to 3 in y.
        a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        a->setPos(Vec3d(x, y, 0.f));
        return a;
    }

    std::vector<std::string> m_log;
};

TEST_F(WorldTest, IdentityAndInitialState) {
    World world;
    EXPECT_EQ(World::GetClassCRCStatic(), 0xC5218963u);
    EXPECT_TRUE(world.IsClassCRC(0xBFC64EFBu));
    EXPECT_EQ(world.getObjectType(), 8u);
    EXPECT_NE(world.getRef().getObject(), nullptr);
    EXPECT_EQ(world.getDrawFlag(), 1);
    EXPECT_EQ(world.getUpdateFlag(), 1);
    EXPECT_EQ(world.isActive(), 0);
    EXPECT_EQ(world.isUnloadEnabled(), 1);
    // The depth range starts inverted, minimum above maximum, so it is empty and the first
    // ordinary depth replaces both ends.
    EXPECT_EQ(world.getMinDepth(), 1e30f);
    EXPECT_EQ(world.getMaxDepth(), -1e30f);
    EXPECT_FALSE(world.usesCells());
    EXPECT_EQ(world.getRootScene(), nullptr);
    EXPECT_EQ(World::m_loadResourcesMask, 7u);
    EXPECT_EQ(World::m_fminCellXCoord, -2500.f);
    EXPECT_EQ(World::m_fmaxCellYCoord, 2500.f);
    // It listens to the scene manager until it is gone.
    const u32 listeners = SceneManager::instance()->getListeners().size();
    {
        // The outer world is already among the listeners, so the counts are compared with the
        // earlier size and not with fixed numbers.
        World other;
        EXPECT_EQ(SceneManager::instance()->getListeners().size(), listeners + 1);
    }
    EXPECT_EQ(SceneManager::instance()->getListeners().size(), listeners);
}

TEST_F(WorldTest, SubScenesFollowTheirParentDepthFirst) {
    Scene* root = new Scene();
    Scene* sub1 = new Scene();
    Scene* sub1a = new Scene();
    Scene* sub2 = new Scene();
    root->setUniqueName(String("root"));
    sub1->setUniqueName(String("sub1"));
    // Puts a sub-scene under a scene by way of an actor that holds it. The flush brings the
    // registered actor into the scene at once, so the later walk of addScene can find it.
    auto holder = [&](Scene& in, Scene* sub) {
        SubSceneActor* a = new (MemoryId::mId_Actor) SubSceneActor();
        a->setSubScene(sub);
        in.registerPickable(a);
        in.flushPending(0);
    };
    holder(*root, sub1);
    holder(*root, sub2);
    holder(*sub1, sub1a);
    holder(*sub1, sub1); // a scene that holds itself is walked once

    World world;
    world.addScene(root);
    // Adding the same root again must change nothing: the list still has four entries, not eight.
    world.addScene(root);
    ASSERT_EQ(world.getScenes().size(), 4u);
    EXPECT_EQ(world.getScenes()[0], root);
    EXPECT_EQ(world.getScenes()[1], sub1);
    // The branch below sub1 is finished before root's next holder is visited, so sub1a comes ahead
    // of sub2 although sub2 was attached first.
    EXPECT_EQ(world.getScenes()[2], sub1a);
    EXPECT_EQ(world.getScenes()[3], sub2);
    EXPECT_EQ(world.getRootScene(), root);
    EXPECT_EQ(sub1a->getWorld(), &world);
    EXPECT_STREQ(scenetest::textOf(world.getName()).c_str(), "root");

    // A deleted scene leaves the list, the last one taking its place.
    SceneManager::instance()->onSceneDestroyed(sub1);
    // The list goes from root, sub1, sub1a, sub2 to root, sub2, sub1a. Removal therefore breaks
    // the depth-first order, and an index kept across it may name another scene.
    ASSERT_EQ(world.getScenes().size(), 3u);
    EXPECT_EQ(world.getScenes()[1], sub2);

    // Object lookups go through the scenes in order.
    CountingActor* a = place(*sub2, 0.f, 0.f);
    EXPECT_EQ(world.getObject(a->getObjectId()), a);
    EXPECT_EQ(world.getObject(ObjectId()), nullptr);

    // The world does not own its scenes, so the test deletes each of them itself, including sub1,
    // which had only been reported as destroyed.
    delete sub1a;
    delete sub2;
    delete sub1;
    delete root;
}

TEST_F(WorldTest, ActivityReachesTheRootSceneUnlessLoading) {
    Scene* root = new Scene();
    World world;
    world.addScene(root);
    world.setLoading(1);
    // While loading, the world records the request in its own flag but does not pass it on, which
    // is why world and root disagree here.
    world.setActive(1);
    EXPECT_EQ(world.isActive(), 1);
    EXPECT_EQ(root->isActive(), 0);
    world.setAlwaysActive(1);
    EXPECT_EQ(world.isAlwaysActive(), 1);
    EXPECT_EQ(root->isAlwaysActive(), 0);
    // The load finishes: the always-active flag is applied again.
    world.setLoading(0);
    // Setting the value it already has is not a wasted call: it hands the root scene the flags
    // that were held back during the load, so the setter must not return early on an equal value.
    world.setAlwaysActive(world.isAlwaysActive());
    EXPECT_EQ(root->isAlwaysActive(), 1);
    EXPECT_EQ(root->isActive(), 1);
    world.setAlwaysActive(0);
    EXPECT_EQ(root->isAlwaysActive(), 0);
    EXPECT_EQ(world.isActive(), 1) << "clearing always-active leaves the activity";
    world.setActive(0);
    EXPECT_EQ(root->isActive(), 0);
    delete root;
}

TEST_F(WorldTest, UpdateAndPostDrawFollowTheirFlags) {
    const testsupport::StartupManagers startup(testsupport::StartupManagers::System);
    // Generators are only borrowed by the world. They are declared ahead of it and so are
    // destroyed after it.
    LoggingGenerator g0(0), g15(15);
    World world;
    world.setParticleGenerator(0, &g0);
    world.setParticleGenerator(15, &g15);
    // Slots run from 0 to 15. Were index 16 accepted, g0 would show up a second time in the log
    // checked below.
    world.setParticleGenerator(16, &g0); // no such slot
    world.setAfterFx(new LoggingAfterFx());
    LoadingScreen screen;

    world.update(0.5f);
    world.postDraw();
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"update 0 0.500000 1", "update 15 0.500000 1", "render 0", "render 15", "fx"}));
    m_log.clear();

    // Update flag clear: no update; the post-draw still runs on the draw flag.
    world.setUpdateFlag(0);
    world.update(0.5f);
    world.postDraw();
    EXPECT_EQ(m_log, (std::vector<std::string>{"render 0", "render 15", "fx"}));
    m_log.clear();
    world.setUpdateFlag(1);

    // The loading screen up (shown and ready) holds the after-effects back.
    screen.show();
    // Shown but not yet ready does not count as up, so this pass still logs "fx"; the pass after
    // setReady does not. Together they give the five entries expected below.
    world.postDraw();
    screen.setReady();
    EXPECT_TRUE(LoadingScreen::isUp());
    world.postDraw();
    EXPECT_EQ(m_log, (std::vector<std::string>{"render 0", "render 15", "fx", "render 0", "render 15"}));
    m_log.clear();
    screen.hide();

    // Draw flag clear, or loading: no post-draw; loading: no update either.
    world.setDrawFlag(0);
    world.postDraw();
    world.setDrawFlag(1);
    world.setLoading(1);
    // The update and draw flags are both 1 again here, so the silence of both calls comes from
    // loading alone.
    world.update(0.5f);
    world.postDraw();
    EXPECT_TRUE(m_log.empty());
    world.setLoading(0);

    // Frieze connections: the dirty flag is consumed by the update.
    world.setFriezeConnectionsDirty();
    // A step of zero length is enough to consume the flag, so the update must not skip its work
    // when no time has passed.
    world.update(0.f);
    EXPECT_EQ(world.areFriezeConnectionsDirty(), 0);

    m_log.clear();
    // Replacing the after-effects deletes the former object at once. The new one is deleted with
    // the world, after the comparison below.
    world.setAfterFx(new LoggingAfterFx());
    EXPECT_EQ(m_log, (std::vector<std::string>{"fx deleted"}));
}

TEST_F(WorldTest, AfterEffectsGoWithTheWorld) {
    {
        World world;
        EXPECT_NE(world.getAfterFx(), nullptr) << "every world starts with its after-effect groups";
        world.setAfterFx(new LoggingAfterFx());
    }
    EXPECT_EQ(m_log, (std::vector<std::string>{"fx deleted"}));
}

TEST_F(WorldTest, StartFrameFillsTheUpdateGroupsOnlyWhileTheWorldUpdates) {
    Scene* root = new Scene();
    World world;
    world.addScene(root);
    // With cells ignored, the actor can be activated although the test sets up neither a view nor
    // cell indexes.
    world.setIgnoreCells(1);
    world.setActive(1);
    CountingActor* a = place(*root, 0.f, 0.f);
    // These groups are shared by all worlds through static frame lists and keep their entries from
    // frame to frame, so the test empties them itself between checks.
    ObjectGroup* groups = World::getFrameLists().m_updateGroups;
    auto frame = [&] {
        // The counter moves first so that activity is stamped with the new frame. The lists are
        // then swapped and pending objects taken in before startFrame goes through them.
        Singletons::m_this.advanceFrame();
        world.swapActiveObjectsList();
        world.flushPending();
        world.startFrame();
    };

    frame();
    EXPECT_TRUE(a->isActive());
    ASSERT_EQ(groups[1].getElements().size(), 1u);
    EXPECT_EQ(groups[1].getElements()[0], a);
    EXPECT_EQ(world.getActiveObjects(world.getCurrentActiveList()).getObjectCount(), 1u);
    groups[1].clear();

    // Paused map: the objects go through the filling of groups that are
    // thrown away; without the game's pause nothing is filled.
    FakeGameServices game;
    // Two switches are combined: the update flag off stops the real groups from being filled,
    // while the game's pause still keeps the objects active.
    game.paused = true;
    world.setUpdateFlag(0);
    frame();
    EXPECT_TRUE(groups[1].getElements().empty());
    EXPECT_TRUE(a->isActive());
    game.paused = false;
    frame();
    EXPECT_TRUE(groups[1].getElements().empty());
    world.setUpdateFlag(1);

    // An object no longer activated becomes inactive at the next start.
    frame();
    a->disable();
    frame();
    EXPECT_FALSE(a->isActive());
    groups[1].clear();

    // A loading world does no frame work at all.
    a->enable();
    world.setLoading(1);
    // The frame counter advances inside the lambda even for a loading world, so an unchanged stamp
    // proves that the actor was not visited.
    const u32 before = a->getLastActiveFrame();
    frame();
    EXPECT_EQ(a->getLastActiveFrame(), before);
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(groups[1].getElements().empty());
    world.setLoading(0);
    // The groups hold plain pointers to actors, so they are emptied before the root scene is
    // deleted.
    groups[0].clear();
    groups[1].clear();
    delete root;
}

TEST_F(WorldTest, TheFrameCounterWrapsAndTheLoadingScreenKeepsItsFlags) {
    const testsupport::StartupManagers startup(testsupport::StartupManagers::System);
    // The frame counter and the loading screen's flags.
    Singletons::m_this.setFrameCount(0xFFFFFFFFu);
    // The counter is an unsigned 32-bit value, so one step past 0xFFFFFFFF gives 0; code comparing
    // frame numbers must allow for that.
    Singletons::m_this.advanceFrame();
    EXPECT_EQ(Singletons::m_this.getFrameCount(), 0u);
    EXPECT_FALSE(LoadingScreen::isUp());
    LoadingScreen screen;
    screen.setReady();
    EXPECT_FALSE(screen.isVisible());
    screen.show();
    EXPECT_TRUE(screen.isVisible());
    screen.hide();
    // Hiding clears the shown flag only; readiness set earlier survives it.
    EXPECT_EQ(screen.isShown(), 0u);
    EXPECT_EQ(screen.isReady(), 1u);
}

TEST_F(WorldTest, WorldFileSettingsFallBackOnTheDefaultFile) {
    World world;
    world.applyWorldFileSettings(); // none at all: nothing
    WorldFile fallback;
    fallback.setProjectData(new ProjectData("default"));
    SafeArray<LightComponent*> lights;
    const WorldFrameLists& own = World::getFrameLists();
    // Initialised by position, so the order must match the struct. The three group lists stay the
    // shared ones, and only the lights and the default world file are replaced.
    const WorldFrameLists lists = {own.m_updateGroups, own.m_update2DGroups, own.m_drawGroups, &lights, &fallback};
    World::setFrameLists(&lists);
    world.applyWorldFileSettings();
    WorldFile* file = new WorldFile();
    file->setProjectData(new ProjectData("own"));
    world.setWorldFile(file);
    world.applyWorldFileSettings();
    // The installed lists are locals of this test, so the static pointer must be reset before they
    // go out of scope.
    World::setFrameLists(nullptr);
    // One entry per call that found a file: the world's own file is used instead of the default,
    // not on top of it.
    EXPECT_EQ(m_log, (std::vector<std::string>{"settings default", "settings own"}));
}

TEST_F(WorldTest, PrefetchLoadsAroundTheFirstCheckpointOrNothing) {
    Scene* root = new Scene();
    World world;
    world.createCellIndexes();
    world.addScene(root);
    // Inside the area later prefetched around the checkpoint at the origin, which reaches about
    // 9.5 units each way; the actor at x = 400 is far outside.
    SlowActor* nearCheckpoint = place<SlowActor>(*root, 4.f, 2.f);
    CountingActor* checkpoint = place(*root, 0.f, 0.f);
    CountingActor* far = place(*root, 400.f, 0.f);

    // No target and no checkpoint: no view, nothing loaded.
    world.prefetchResource();
    EXPECT_TRUE(world.getPrefetchViews().empty());
    EXPECT_EQ(nearCheckpoint->resourceLoads, 0);
    EXPECT_TRUE(nearCheckpoint->getCellUpdateBox().isValid()) << "every pickable is registered first";
    // With no prefetch view there is no area to wait for, so the world counts as ready.
    EXPECT_TRUE(world.isPhysicalReady());

    FakeGameServices game;
    game.checkpoint = checkpoint;
    world.prefetchResource();
    ASSERT_EQ(game.asked.size(), 1u);
    // The call carries this world's reference, index 0 and forward 1. The earlier prefetch ran
    // before the services were installed and left no row.
    EXPECT_EQ(game.asked[0], (std::vector<u32>{world.getRef().getValue(), 0u, 1u}));
    ASSERT_EQ(world.getPrefetchViews().size(), 1u);
    View* view = world.getPrefetchViews()[0];
    EXPECT_STREQ(view->getName().cStr(), "Default prefetch to first checkpoint");
    EXPECT_EQ(view->isFixedCellQuery(), 1);
    EXPECT_NE(View::m_mainView, view);
    // Half the view's height at distance 23 with an opening angle of 45 degrees: 23 * tan(22.5
    // degrees) is about 9.53. At ratio 1 the half width is the same.
    const f32 h = 23.f * std::tan(0.5f * 0.785398f);
    EXPECT_FLOAT_EQ(view->getTargetAABB().m_max.y, h);
    EXPECT_FLOAT_EQ(view->getTargetAABB().m_min.x, -h) << "screen ratio 1 without a camera manager";
    EXPECT_EQ(nearCheckpoint->resourceLoads, 1);
    EXPECT_EQ(checkpoint->resourceLoads, 1);
    EXPECT_EQ(far->resourceLoads, 0);

    // The prefetch view's area must be ready.
    EXPECT_TRUE(world.isPhysicalReady());
    nearCheckpoint->ready = false;
    // Unloading makes the actor need its resources again. The readiness query then starts a new
    // load itself, taking the count from 1 to 2, so it is not a pure read.
    nearCheckpoint->unloadResources();
    EXPECT_FALSE(world.isPhysicalReady());
    EXPECT_EQ(nearCheckpoint->resourceLoads, 2) << "asked to load again";

    // Targets that resolve to nothing: skipped, and no checkpoint fallback.
    world.getPrefetchTargets().push_back(ObjectPath("nowhere|"));
    world.prefetchResource();
    EXPECT_TRUE(world.getPrefetchViews().empty());
    EXPECT_EQ(game.asked.size(), 1u);
    world.stopPrefetch();
    EXPECT_TRUE(View::m_views.empty());

    // A loading world is never ready.
    world.setLoading(1);
    // No prefetch views are left, a state that counted as ready above, so loading alone makes the
    // answer false.
    EXPECT_FALSE(world.isPhysicalReady());
    world.setLoading(0);
    delete root;
}

TEST_F(WorldTest, ForcedLoadingTurnsUnloadingOffAndActiveAllLoadsEverything) {
    Scene* root = new Scene();
    World world;
    world.addScene(root);
    CountingActor* a = place(*root, 0.f, 0.f);
    world.activeAll();
    EXPECT_EQ(a->resourceLoads, 1);
    // A lower bound, since the test does not fix what else the root scene may list as active.
    EXPECT_GE(root->getActiveObjects().getObjectCount(), 1u);
    world.forceLoadResourcesAndDisableUnload();
    EXPECT_EQ(world.isUnloadEnabled(), 0);
    world.swapActiveObjectsList();
    EXPECT_EQ(root->getActiveObjects().getObjectCount(), 0u) << "the scenes' lists are emptied";
    delete root;
}

} // namespace
