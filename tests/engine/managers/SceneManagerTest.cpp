// The scene manager over a folder used as the disc: unique names, the
// synchronous load of a cooked scene written with our writers, the same
// scene loaded on the loader thread and finished over frames against a
// stepping clock, prefetched scenes, scene events, shutdown, and a stress
// run of the loader thread against a main thread that polls and
// broadcasts (run it under ThreadSanitizer too).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "adapters/wii/FileManager_ZOK.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "core/thread/LockOrder.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/SceneManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/scene/SubSceneComponent.h"
#include "engine/world/World.h"
#include "support/AllocationCounter.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/scene/ObjectModelEnvironment.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace actortest;

// Each reading of the clock moves it on by one step.
class StepClock : public SystemAdapter {
public:
    // The clock moves before it answers, so the first reading gives 100.004 and two successive
    // readings lie one step apart. Work timed between two readings thus costs 4 ms by this clock
    // whatever the machine does, which lets the slice test below state exact counts.
    f64 getTime() override {
        m_now += m_step;
        return m_now;
    }
    // The Time overload leaves its argument as it was and does not move the clock, so only the f64
    // reading counts against a time budget.
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    // Answers at once with a fixed value, so a test cannot stop at a dialog.
    i32 messageBox(String const&, String const&, u32, i32) override { return 2; }
    f64 m_now = 100.0;
    // Tests may change the step after setup: the stress test lowers it to 0.0001 so that its
    // scenes finish in fewer frames.
    f64 m_step = 0.004;
};

// One recorded call. The scene is kept as an address and compared as one, so an event can still be
// checked after its scene has been deleted. The value holds the int that came with the call, or 0
// for the calls that carry none.
struct ListenerEvent {
    std::string kind;
    const Scene* scene;
    int value;
    bool operator==(const ListenerEvent& o) const { return kind == o.kind && scene == o.scene && value == o.value; }
};

// Appends one entry per call to a plain vector without a lock, so two threads must not call it at
// the same time. The stress test, where the loader thread broadcasts too, uses a listener with
// atomic counters instead.
class Recorder : public Interface_SceneEventsListener {
public:
    void onSceneAsyncLoadFinished(const Scene* s) override { events.push_back({"asyncFinished", s, 0}); }
    void onScenePreDestroy(Scene* s) override { events.push_back({"preDestroy", s, 0}); }
    void onDeleteScene(const Scene* s) override { events.push_back({"deleted", s, 0}); }
    void onObjectAdded(const Scene* s, BaseObject*) override { events.push_back({"added", s, 0}); }
    void onObjectRemoved(const Scene* s, BaseObject*, int d) override { events.push_back({"removed", s, d}); }
    void onPostSceneActivation(const Scene* s, int a) override { events.push_back({"activation", s, a}); }
    // Counts by kind alone, over the recorder's whole life. The comparison yields 0 or 1, which is
    // added to the sum.
    int count(const char* kind) const {
        int n = 0;
        for (const ListenerEvent& e : events)
            n += e.kind == kind;
        return n;
    }
    std::vector<ListenerEvent> events;
};

// Holds the loader thread inside a scene's work until released.
struct LoaderGate {
    // Raised on the loader thread and read on the main thread. Once it is above 0, the loader is
    // known to be inside a scene's work, which the manager's in-progress answer alone does not
    // tell.
    std::atomic<int> entered{0};
    // Stays at 1 once set, so one release lets the waiting load and the later ones through.
    std::atomic<int> open{0};
};
// Points at a gate on the stack of the running test. It must be set before the first load can
// reach the gated function, and the gate must outlive the last such call; the tests clear the
// pointer when the loader is done.
LoaderGate* s_gate = nullptr;
// Counts its entry first and waits afterwards. In the other order, a test that waits for the entry
// before it opens the gate would wait forever.
void gatedDependencyLoader(const Vector<Path>&, LoadingSequence::PrefetchResourceList&, TemplateClientHandler*) {
    ++s_gate->entered;
    while (!s_gate->open.load())
        std::this_thread::yield();
}

class SceneManagerTest : public ::testing::Test {
protected:
    // Builds the environment from the disc up to the scene manager, and TearDown takes it down the
    // other way round. The manager is new for each test, so its scene name numbers start at 1
    // again.
    void SetUp() override {
        ASSERT_TRUE(m_disc.setUp("/tmp/zok_scenemgr_test_XXXXXX"));
        m_clock.reset(new StepClock());

        ASSERT_TRUE(m_objects.setUp());
        // The loader thread is started through the thread manager.
        m_threads.reset(new ZOK_ThreadManager());
        m_sm = SceneManager::create();
        ASSERT_NE(m_sm, nullptr);
        ASSERT_TRUE(m_sm->hasLoaderThread());
        // The violation count belongs to LockOrder and not to this fixture, so the value at the
        // start is kept and TearDown checks that it has not grown.
        m_violationsBefore = LockOrder::getViolations();
    }
    // The world goes first, while the scene manager still exists. The dependency loader is a
    // static setting that would carry over into the next test, so it is cleared, and only once the
    // manager has been destroyed. The lock check comes after destroy and so covers the shutdown
    // too.
    void TearDown() override {
        // The fixture owns the world. Tests that made none leave the pointer null, and deleting
        // null does nothing.
        delete m_world;
        m_world = nullptr;
        SceneManager::destroy();
        SceneManager::setDependencyLoader(nullptr);
        EXPECT_EQ(LockOrder::getViolations(), m_violationsBefore);
        m_threads.reset();
        m_objects.tearDown();
        m_clock.reset();
        m_disc.tearDown();
    }

    // A failed ASSERT returns from this helper and not from the test that called it: the failure
    // is recorded, but the test goes on to its next statement. The same holds for putLevel.
    void putCooked(const char* path, const std::vector<u8>& bytes) { ASSERT_TRUE(m_disc.putCooked(path, bytes)); }
    // Lets a test prove where a scene came from. Once the file is gone, a load that reads the path
    // again yields an empty scene, so objects found afterwards must come from a scene already in
    // memory.
    void removeCooked(const char* path) {
        std::filesystem::remove(m_disc.cookedFile(path));
        DVDHostReset();
    }

    // A level of `actors` actors (template "actors/walker.act") named a0,
    // a1 ... and `friezes` two-point friezes named f0, f1 ...
    void putLevel(const char* path, u32 actors, u32 friezes) {
        // Written again at each call with the same content, so several levels of one test share
        // this template. It holds one component, which is why the loaded actors are expected to
        // have exactly one.
        putCooked("actors/walker.act", actorTemplateBytes({TestCompA_Template::CreateNewObjectStatic()}));
        // A scene used just as the source of the bytes; it ends with this function. What the tests
        // load later are new objects read back from the file.
        Scene level;
        for (u32 i = 0; i < actors; ++i) {
            Actor* a = Actor::CreateNewObjectStatic();
            a->setTemplatePath(Path("actors/walker.act"));
            a->setUserFriendly(String8(("a" + std::to_string(i)).c_str()));
            level.registerPickable(a);
        }
        // Frieze i runs from (i, 0) to (i + 1, 0): f2, for example, goes from x = 2 to x = 3. Two
        // points give each frieze one segment.
        for (u32 i = 0; i < friezes; ++i) {
            Frise* f = Frise::CreateNewObjectStatic();
            f->getPointsList().addPoint(Vec2d(f32(i), 0.f));
            f->getPointsList().addPoint(Vec2d(f32(i) + 1.f, 0.f));
            f->setUserFriendly(String8(("f" + std::to_string(i)).c_str()));
            level.registerPickable(f);
        }
        // Registered objects are pending until the flush, so it has to come before the scene is
        // written.
        level.flushPending(0);
        putCooked(path, scenetest::writeScene(level));
    }

    // The fixture keeps a single pointer and deletes that world in TearDown, so call this at most
    // once in a test. It also has to come before infoFor when the load is meant for the world.
    World* makeWorld() {
        m_world = World::CreateNewObjectStatic();
        return m_world;
    }
    // Fills in a request for an asynchronous load without cells. The world's handle is set only if
    // makeWorld has run already. The asynchronous flag does not matter to the tests that call
    // loadSceneSynchronous, which loads before it returns.
    LoadInfo infoFor(const char* path) {
        LoadInfo info;
        info.m_mapPath = Path(path);
        info.m_asyncLoad = 1;
        info.m_ignoreCells = 1;
        if (m_world)
            info.m_worldRef = m_world->getRef();
        return info;
    }

    // Until the loader has handed its scene back (no sleeping: the loader
    // runs on its own thread).
    void waitLoaderIdle() {
        // Also returns at once when nothing has been started. A queued load must first be started
        // by an update, or there is nothing to wait for.
        while (m_sm->isLoadingInProgress())
            std::this_thread::yield();
    }
    // Frames until `count` scenes in all have been announced (one update
    // may announce several); the announced scenes in order.
    std::vector<const Scene*> framesUntilAnnounced(Recorder& r, int count) {
        // The count covers the recorder's whole life and not just this call. Waiting for the
        // loader before each update makes the number of frames depend on the step clock and not on
        // thread speed. After 1000 frames the loop gives up and the list comes back shorter, so
        // callers check its size or the scene they get.
        for (int frame = 0; frame < 1000 && r.count("asyncFinished") < count; ++frame) {
            waitLoaderIdle();
            m_sm->updateAsynchronousLoading();
        }
        std::vector<const Scene*> out;
        for (const ListenerEvent& e : r.events)
            if (e.kind == "asyncFinished")
                out.push_back(e.scene);
        return out;
    }
    // Asks for one announcement more than have been recorded so far and returns the last one. If a
    // single update announces several scenes, that is the latest of them.
    const Scene* frameUntilAnnounced(Recorder& r) {
        const std::vector<const Scene*> all = framesUntilAnnounced(r, r.count("asyncFinished") + 1);
        return all.empty() ? nullptr : all.back();
    }

    scenetest::CookedDisc m_disc;
    std::unique_ptr<StepClock> m_clock;
    std::unique_ptr<ZOK_ThreadManager> m_threads;
    scenetest::ObjectModelEnvironment m_objects;
    SceneManager* m_sm = nullptr;
    World* m_world = nullptr;
    u32 m_violationsBefore = 0;
};

// The number at the end of a name comes from one counter shared by all paths. Here the loop takes
// 1 to 4, createScene takes 5, the empty load 6 and the queued load 7.
TEST_F(SceneManagerTest, SceneNamesAreUniqueAndListingIsOnce) {
    String name;
    for (int i = 0; i < 4; ++i)
        m_sm->buildUniqueSceneName(name, Path("world/test/level.isc"));
    EXPECT_EQ(scenetest::textOf(name), "level_4");

    // The second argument decides whether the new scene is listed at once. With 0 it is not, so
    // the manager refuses to unload it until it has been registered.
    Scene* scene = m_sm->createScene(Path("world/test/level.isc"), 0, ObjectRef());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scenetest::textOf(scene->getUniqueName()), "level_5") << "the fifth name";
    EXPECT_EQ(scene->getPath(), Path("world/test/level.isc"));
    EXPECT_FALSE(m_sm->isSceneRegistered(scene));
    EXPECT_EQ(m_sm->unloadScene(scene), 0) << "an unlisted scene is left alone";

    // The second registration finds the scene in the list already and adds nothing. A double entry
    // would show as a count of 2 here and would outlive the unload below.
    m_sm->registerExistingScene(scene);
    m_sm->registerExistingScene(scene);
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 1u);
    EXPECT_EQ(m_sm->getLoadedSceneAt(0), scene);
    // Unloading deletes the scene, so the pointer must not be used after this line.
    EXPECT_EQ(m_sm->unloadScene(scene), 1);
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 0u);

    LoadInfo empty;
    // With no path there is no file stem, and the name is just the separator and the number.
    Scene* unnamed = m_sm->loadScene(empty, 1, 0, 0);
    ASSERT_NE(unnamed, nullptr) << "an empty path makes an empty, named scene";
    EXPECT_EQ(scenetest::textOf(unnamed->getUniqueName()), "_6");
    EXPECT_TRUE(unnamed->isEmpty());

    LoadInfo info = infoFor("world/test/level.isc");
    // The new name is both returned and written into the request, which is why the request cannot
    // be const. This load is left queued, so TearDown also destroys a manager that still has work
    // waiting.
    const String queued = m_sm->preloadScene(info);
    EXPECT_EQ(scenetest::textOf(queued), "level_7");
    EXPECT_EQ(scenetest::textOf(info.m_uniqueName), "level_7");
    EXPECT_EQ(m_sm->getQueuedLoadCount(), 1u);
    EXPECT_FALSE(m_sm->isLoadingInProgress()) << "queued, not started before the next update";
}

TEST_F(SceneManagerTest, SynchronousLoadReadsTheCookedSceneAndLoadsItsActors) {
    putLevel("world/test/level.isc", 3, 2);
    const LoadInfo info = infoFor("world/test/level.isc");
    Scene* scene = m_sm->loadSceneSynchronous(info, 1, 1, 1);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(m_sm->isSceneRegistered(scene));
    EXPECT_EQ(scenetest::textOf(scene->getUniqueName()), "level_1");
    EXPECT_EQ(scene->getPath(), info.m_mapPath);
    EXPECT_EQ(scene->isLoaded(), 1);
    ASSERT_EQ(scene->getActors().size(), 3u);
    ASSERT_EQ(scene->getFriezes().size(), 2u);
    // The template and the component come from walker.act and not from the scene file. A count of
    // exactly 1 in m_loaded shows that the component was told of its loading once. The cast holds
    // because that template creates a TestCompA.
    for (u32 i = 0; i < 3; ++i) {
        Actor* a = scene->getActors()[i];
        ASSERT_NE(a->getTemplate(), nullptr);
        ASSERT_EQ(a->getComponentCount(), 1u);
        EXPECT_EQ(static_cast<TestComponentBase*>(a->getComponentAt(0))->m_loaded, 1);
    }

    // A missing file still gives a listed, named, empty scene.
    Scene* missing = m_sm->loadSceneSynchronous(infoFor("world/test/none.isc"), 1, 1, 1);
    // The number goes on from level_1, so a failed read takes a name as a successful one does. The
    // scene is listed too, as the count of 2 shows.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isEmpty());
    EXPECT_EQ(scenetest::textOf(missing->getUniqueName()), "none_2");
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 2u);
}

TEST_F(SceneManagerTest, APrefetchedSceneIsTakenByTheLoadNotReadAgain) {
    putLevel("world/test/level.isc", 1, 1);
    // The manager holds the scene it read ahead and the test merely looks at it. The second call
    // below must return the same address, which shows that it reads no second copy.
    Scene* prefetched = m_sm->prefetchScene(String("world/test/level.isc"));
    ASSERT_NE(prefetched, nullptr);
    EXPECT_EQ(prefetched->getActors().size(), 1u);
    EXPECT_TRUE(m_sm->isScenePrefetched(Path("world/test/level.isc")));
    EXPECT_EQ(m_sm->prefetchScene(String("world/test/level.isc")), prefetched) << "read once";

    // The file goes: a load that read it again would find nothing.
    removeCooked("world/test/level.isc");
    // Made after the prefetch, so the scene was read without a world. The world handle checked
    // below can only have been set when the load took the scene over.
    World* world = makeWorld();
    Scene* loaded = m_sm->loadSceneSynchronous(infoFor("world/test/level.isc"), 1, 0, 0);
    // The same address means that the prefetched scene itself was handed over. The prefetched
    // entry is used up by that, as the next check shows.
    EXPECT_EQ(loaded, prefetched);
    EXPECT_FALSE(m_sm->isScenePrefetched(Path("world/test/level.isc")));
    EXPECT_EQ(loaded->getActors().size(), 1u);
    EXPECT_EQ(loaded->getWorldID(), world->getRef());

    // The same, taken by an asynchronous load (nothing is read on the loader).
    putLevel("world/test/other.isc", 2, 0);
    Scene* ahead = m_sm->prefetchScene(String("world/test/other.isc"));
    removeCooked("world/test/other.isc");
    Recorder r;
    // The manager keeps the address of a recorder that lives on the test's stack, so it has to be
    // removed before the test ends. The other tests follow the same rule.
    m_sm->addListener(&r);
    LoadInfo info = infoFor("world/test/other.isc");
    m_sm->preloadScene(info);
    EXPECT_EQ(frameUntilAnnounced(r), ahead);
    EXPECT_EQ(ahead->getActors().size(), 2u);
    // The template is there once the scene is announced: a prefetched scene skips the reading but
    // still has its actors finished.
    EXPECT_NE(ahead->getActors()[0]->getTemplate(), nullptr);
    m_sm->removeListener(&r);
}

TEST_F(SceneManagerTest, AsynchronousLoadIsFinishedInSlicesWithinTheFrameBudget) {
    // Local to the test body, so it is gone before TearDown runs. That is why the scene is
    // unloaded and the template database cleared at the end of this test and not left to the
    // fixture.
    ResourceManager rm;
    rm.setImmediateFlushMode(1);
    // The sizes are chosen to leave a remainder: seven actors at three per frame need a short
    // third slice, and 150 friezes at 100 per frame need a short second one.
    putLevel("world/test/level.isc", 7, 150);
    World* world = makeWorld();
    Recorder r;
    m_sm->addListener(&r);

    LoadInfo info = infoFor("world/test/level.isc");
    // Set to show that a name given by the caller is replaced when the load is queued.
    info.m_uniqueName = String("ignored");
    m_sm->preloadScene(info);
    m_sm->updateAsynchronousLoading(); // starts the load
    EXPECT_EQ(m_sm->getQueuedLoadCount(), 0u);
    waitLoaderIdle();
    // The loader has handed the scene back, but no update has collected it yet. The next update
    // does.
    ASSERT_EQ(m_sm->getFinishedLoadCount(), 1u);
    EXPECT_EQ(rm.getPauseCounter(), 0) << "the loader thread resumed the resource manager";

    // Collected: the scene joins its world, nothing is finished yet.
    m_sm->updateAsynchronousLoading();
    // A reference to the manager's own state, so the checks below see what each update has changed
    // without asking for it again.
    const SceneSplitOnLoad& split = m_sm->getSplitOnLoad();
    ASSERT_EQ(split.getState(), SceneSplitOnLoad::State_Processing);
    EXPECT_EQ(rm.getPauseCounter(), 1) << "paused while the scene is finished";
    // The world has its root scene from the moment it is collected, well before the scene is
    // loaded or listed. Code that reaches a scene through its world must therefore be ready for
    // one that is still loading.
    Scene* scene = world->getRootScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scenetest::textOf(scene->getUniqueName()), "level_1") << "the queued name, in lower case";
    EXPECT_EQ(scene->isLoading(), 1);
    EXPECT_FALSE(m_sm->isSceneRegistered(scene));
    ASSERT_EQ(split.getActors().size(), 7u);
    ASSERT_EQ(split.getFriezes().size(), 150u);

    // Each clock reading moves 4 ms: three actors pass the 10 ms budget.
    struct Slice {
        u32 actorIndex;
        u32 friezeIndex;
        i32 state;
    };
    // After one actor 4 ms have passed, after two 8 and after three 12, which is over the budget:
    // so 3, 6, then the last one for 7. Friezes go by number and not by time, 100 and then the
    // other 50. With the start, the collection and the announcement, the load takes eight updates.
    const Slice slices[] = {
        {3, 0, SceneSplitOnLoad::State_Processing},   {6, 0, SceneSplitOnLoad::State_Processing},
        {7, 0, SceneSplitOnLoad::State_Processing},   // actors done: no frieze in the same frame
        {7, 100, SceneSplitOnLoad::State_Processing}, // 100 friezes per frame
        {7, 150, SceneSplitOnLoad::State_Finished},
    };
    for (const Slice& s : slices) {
        m_sm->updateAsynchronousLoading();
        EXPECT_EQ(split.getActorIndex(), s.actorIndex);
        EXPECT_EQ(split.getFriezeIndex(), s.friezeIndex);
        EXPECT_EQ(split.getState(), s.state);
        EXPECT_EQ(r.count("asyncFinished"), 0);
    }
    for (u32 i = 0; i < 7; ++i)
        EXPECT_NE(scene->getActors()[i]->getTemplate(), nullptr);

    // Announced at the next update.
    m_sm->updateAsynchronousLoading();
    EXPECT_EQ(split.getState(), SceneSplitOnLoad::State_Idle);
    ASSERT_EQ(r.count("asyncFinished"), 1);
    EXPECT_EQ(r.events.back().scene, scene);
    EXPECT_EQ(scene->isLoading(), 0);
    // A scene enters the manager's list as late as its announcement, so unloadScene can take it
    // from here on and not during the slices.
    EXPECT_TRUE(m_sm->isSceneRegistered(scene));
    EXPECT_EQ(rm.getPauseCounter(), 0);

    m_sm->removeListener(&r);
    EXPECT_EQ(m_sm->unloadScene(scene), 1);
    m_objects.db->clear(); // the templates give their groups back while the manager runs
}

TEST_F(SceneManagerTest, AnEmptySceneIsAnnouncedAtTheNextUpdate) {
    World* world = makeWorld();
    Recorder r;
    m_sm->addListener(&r);
    LoadInfo info = infoFor("world/test/none.isc");
    m_sm->preloadScene(info);
    m_sm->updateAsynchronousLoading();
    waitLoaderIdle();
    m_sm->updateAsynchronousLoading();
    // With no objects to finish, the update that collects the scene goes straight to the finished
    // state. The announcement still waits for the update after it, so three updates are the least
    // an asynchronous load takes here: start, collect, announce.
    EXPECT_EQ(m_sm->getSplitOnLoad().getState(), SceneSplitOnLoad::State_Finished);
    ASSERT_NE(world->getRootScene(), nullptr);
    EXPECT_EQ(r.count("asyncFinished"), 0);
    m_sm->updateAsynchronousLoading();
    ASSERT_EQ(r.count("asyncFinished"), 1);
    EXPECT_EQ(r.events.back().scene, world->getRootScene());
    EXPECT_TRUE(world->getRootScene()->isEmpty());
    m_sm->removeListener(&r);
}

TEST_F(SceneManagerTest, LoadsWaitForTheLoaderOneAtATime) {
    LoaderGate gate;
    // Set before the gated function is installed, since the loader thread follows this pointer as
    // soon as it enters that function.
    s_gate = &gate;
    SceneManager::setDependencyLoader(&gatedDependencyLoader);
    putLevel("world/test/a.isc", 0, 1);
    putLevel("world/test/b.isc", 0, 1);
    makeWorld();
    Recorder r;
    m_sm->addListener(&r);

    LoadInfo a = infoFor("world/test/a.isc");
    LoadInfo b = infoFor("world/test/b.isc");
    m_sm->preloadScene(a);
    m_sm->preloadScene(b);
    // Takes the first request out of the queue and gives it to the loader; the second one stays,
    // hence a queue length of 1.
    m_sm->updateAsynchronousLoading();
    EXPECT_TRUE(m_sm->isLoadingInProgress());
    EXPECT_EQ(m_sm->getQueuedLoadCount(), 1u);
    // The in-progress answer is already true before the loader thread reaches the scene's work.
    // Waiting for the entry makes sure that the following calls really meet a busy loader.
    while (gate.entered.load() == 0)
        std::this_thread::yield();
    // While the loader works, updates start nothing and a direct hand-over
    // is queued rather than replacing the scene in the loader.
    m_sm->updateAsynchronousLoading();
    EXPECT_EQ(m_sm->getQueuedLoadCount(), 1u);
    LoadInfo c = infoFor("world/test/a.isc");
    m_sm->loadSceneAsynchronous(c);
    EXPECT_EQ(m_sm->getQueuedLoadCount(), 2u);

    gate.open = 1;
    const std::vector<const Scene*> announced = framesUntilAnnounced(r, 3);
    // The dependency loader runs once per load, also for the path that is loaded a second time.
    EXPECT_EQ(gate.entered.load(), 3);
    ASSERT_EQ(announced.size(), 3u);
    // The announcements come in the order of the requests, with the direct hand-over last because
    // it joined the end of the queue.
    EXPECT_EQ(announced[0]->getPath(), Path("world/test/a.isc"));
    EXPECT_EQ(announced[1]->getPath(), Path("world/test/b.isc"));
    EXPECT_EQ(announced[2]->getPath(), Path("world/test/a.isc"));
    // Loading a.isc twice gives two listed scenes; the manager does not merge loads of one path.
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 3u);
    m_sm->removeListener(&r);
    s_gate = nullptr;
}

TEST_F(SceneManagerTest, ScenesReadTwiceInOneAsynchronousLoadAreCloned) {
    putLevel("world/test/level.isc", 0, 0);
    putLevel("world/test/room.isc", 2, 1);
    // Static because the lambda below has to convert to a plain function pointer and so cannot
    // capture anything. Statics keep their content between runs in one process, hence the clear.
    static std::filesystem::path roomFile;
    static std::vector<Scene*> rooms;
    roomFile = m_disc.cookedFile("world/test/room.isc");
    rooms.clear();
    // On the loader thread, inside the level's load: the room twice, the
    // file gone before the second.
    SceneManager::setDependencyLoader(
        [](const Vector<Path>&, LoadingSequence::PrefetchResourceList&, TemplateClientHandler*) {
            LoadInfo room;
            room.m_mapPath = Path("world/test/room.isc");
            // With zeros for the flags the scene is not left to the manager, and the test deletes
            // both rooms itself at the end. The vector has no lock: the loader thread fills it,
            // and the main thread reads it only after the announcement.
            rooms.push_back(SceneManager::instance()->loadScene(room, 0, 0, 0));
            std::filesystem::remove(roomFile);
            rooms.push_back(SceneManager::instance()->loadScene(room, 0, 0, 0));
        });
    Recorder r;
    m_sm->addListener(&r);
    LoadInfo info = infoFor("world/test/level.isc");
    m_sm->preloadScene(info);
    ASSERT_NE(frameUntilAnnounced(r), nullptr);
    // Exactly two entries also show that the loads made inside this function did not call it
    // again; if they did, it would call itself without end.
    ASSERT_EQ(rooms.size(), 2u);
    for (Scene* room : rooms) {
        EXPECT_EQ(room->getActors().size(), 2u);
        EXPECT_EQ(room->getFriezes().size(), 1u);
        EXPECT_EQ(room->getPath(), Path("world/test/room.isc"));
    }
    EXPECT_NE(rooms[0]->getActors()[0], rooms[1]->getActors()[0]) << "a copy, not the same objects";
    // The second room's actors can still be found by name, so its objects are registered as those
    // of a scene read from the file would be.
    EXPECT_EQ(rooms[1]->getPickableFromUserFriendly(String8("a1"))->getUserFriendly(), String8("a1"));
    for (Scene* room : rooms)
        delete room;
    m_sm->removeListener(&r);
}

// Takes another listener out of the manager from inside a broadcast. With no victim it only
// counts, which is how the second one is used.
class Remover : public Interface_SceneEventsListener {
public:
    void onPostSceneActivation(const Scene*, int) override {
        ++calls;
        if (victim)
            SceneManager::instance()->removeListener(victim);
    }
    Interface_SceneEventsListener* victim = nullptr;
    int calls = 0;
};

TEST_F(SceneManagerTest, ListenersHearSceneEventsInOrder) {
    putLevel("world/test/level.isc", 1, 1);
    World* world = makeWorld();
    Recorder r;
    m_sm->addListener(&r);
    m_sm->addListener(&r);
    LoadInfo info = infoFor("world/test/level.isc");
    m_sm->preloadScene(info);
    const Scene* scene = frameUntilAnnounced(r);
    ASSERT_NE(scene, nullptr);
    // The world is made active only after the announcement, so the activation event comes after
    // the load and carries the value 1.
    world->setActive(1);
    Scene* root = world->getRootScene();
    ASSERT_EQ(root, scene);
    Actor* extra = Actor::CreateNewObjectStatic();
    // Neither call takes effect before the flush that follows it. With a single flush at the end,
    // the addition and the removal would meet in the same pass, so each is flushed on its own.
    root->registerPickable(extra);
    root->flushPending(0);
    root->unregisterPickable(extra, 1);
    root->flushPending(0);
    EXPECT_EQ(m_sm->unloadScene(root), 1);

    // The destruction removes the scene's actor, then its frieze.
    const std::vector<ListenerEvent> expected = {
        {"asyncFinished", scene, 0}, {"activation", scene, 1}, {"added", scene, 0},   {"removed", scene, 1},
        {"preDestroy", scene, 0},    {"removed", scene, 1},    {"removed", scene, 1}, {"deleted", scene, 0},
    };
    // The scene's own two objects cause no "added" events while they are loaded; the one in the
    // list is the extra actor. The scene has been deleted by now, and the comparison uses its
    // address without following it.
    EXPECT_EQ(r.events, expected) << "each event once, in order";
    m_sm->removeListener(&r);

    // A listener removed by an earlier one during a broadcast is not called.
    Remover first;
    Remover second;
    first.victim = &second;
    m_sm->addListener(&first);
    m_sm->addListener(&second);
    // The manager passes the scene pointer on as it is. Null will do here because neither listener
    // looks at it.
    m_sm->broadcastPostSceneActivation(nullptr, 1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    m_sm->removeListener(&first);
}

// The game's listeners, some twenty, are told of an object added or
// removed without memory taken (the list is copied on the stack), each
// once, in order of registration.
TEST_F(SceneManagerTest, AnObjectAddedOrRemovedIsToldToTheGamesListenersWithoutMemory) {
    // Sized once and not changed while registered: the manager holds the addresses of the
    // elements, and growth would move them.
    std::vector<Recorder> listeners(24);
    for (Recorder& r : listeners)
        m_sm->addListener(&r);
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    // Counting covers the two broadcasts alone, since registering the listeners may take memory.
    benchsupport::s_counting = true;
    m_sm->broadcastObjectAdded(nullptr, nullptr);
    m_sm->broadcastObjectRemoved(nullptr, nullptr, 1);
    benchsupport::s_counting = false;
    // (The recorders' own lists are the C library's: not counted.)
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    for (const Recorder& r : listeners) {
        EXPECT_EQ(r.count("added"), 1);
        EXPECT_EQ(r.count("removed"), 1);
    }
    for (Recorder& r : listeners)
        m_sm->removeListener(&r);
}

TEST_F(SceneManagerTest, ShutdownStopsTheLoaderAndDeletesEveryHeldScene) {
    LoaderGate gate;
    s_gate = &gate;
    SceneManager::setDependencyLoader(&gatedDependencyLoader);
    putLevel("world/test/level.isc", 1, 1);
    Recorder r;
    m_sm->addListener(&r);
    // Made on the main thread while the gate is closed. If prefetching called the dependency
    // loader, this line would never return.
    m_sm->prefetchScene(String("world/test/level.isc"));
    Scene* listed = m_sm->createScene(Path("world/test/x.isc"), 1, ObjectRef());
    ASSERT_NE(listed, nullptr);
    LoadInfo info = infoFor("world/test/other.isc");
    m_sm->preloadScene(info);
    m_sm->updateAsynchronousLoading();
    while (gate.entered.load() == 0)
        std::this_thread::yield();
    LoadInfo queued = infoFor("world/test/more.isc");
    // This request does not get past the queue. No scene is made for it, so it adds no "deleted"
    // event: three events are expected for four paths.
    m_sm->preloadScene(queued);

    // The loader is inside a scene: shutdown lets it finish, then deletes
    // the listed, the read and the prefetched scene.
    std::thread opener([&gate] { gate.open = 1; });
    // Blocks the main thread until the loader is done, so the gate has to be opened from another
    // thread. It makes no difference whether that happens before or after the shutdown begins.
    m_sm->shutdown();
    // The opener writes to a gate on this stack, so it has to be finished before the test returns.
    opener.join();
    EXPECT_FALSE(m_sm->hasLoaderThread());
    EXPECT_EQ(r.count("deleted"), 3);
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 0u);
    EXPECT_EQ(m_sm->getQueuedLoadCount(), 0u);
    EXPECT_FALSE(m_sm->isLoadingInProgress());
    m_sm->removeListener(&r);
    s_gate = nullptr;
}

// A level holding an external sub-scene, read on the loader thread for a
// world that uses cells and is current: the holder's box changes there
// (its content arrives), but only the main thread uses the class-wide list
// of objects to register in cells. The holder is queued once its load ends
// on the main thread. The second part loads it again while the main thread
// keeps moving an object of that world and walking the list (run it under
// ThreadSanitizer).
TEST_F(SceneManagerTest, ASubSceneLoadedOnTheLoaderThreadLeavesTheCellListToTheMainThread) {
    // The holder's component is read from a cooked file and its template from another. The
    // factories have to know both classes before the first of these files is loaded.
    m_objects.actors->getComponentsFactory().RegisterObject<SubSceneComponent>();
    m_objects.db->getComponentTemplateFactory().RegisterObject<SubSceneComponent_Template>();
    putCooked("actors/subscene.act", actorTemplateBytes({SubSceneComponent_Template::CreateNewObjectStatic()}));
    putLevel("world/test/room.isc", 2, 0);
    {
        Scene level;
        SubSceneActor* holder = SubSceneActor::CreateNewObjectStatic();
        holder->setTemplatePath(Path("actors/subscene.act"));
        holder->addComponent(SubSceneComponent::CreateNewObjectStatic());
        holder->setUserFriendly(String8("holder"));
        holder->setSubScenePath(Path("world/test/room.isc"));
        holder->setLocalInitialPos(Vec3d(30.f, 0.f, 0.f));
        level.registerPickable(holder);
        level.flushPending(0);
        putCooked("world/test/holder.isc", scenetest::writeScene(level));
    }
    World* world = makeWorld();
    // The cells come first, then the activation, so that the world is current and uses cells
    // before any object or load reaches it.
    world->createCellIndexes();
    world->setActive(1);
    // An object of the world that the main thread moves.
    Scene* base = Scene::CreateNewObjectStatic();
    world->addScene(base);
    Actor* mover = Actor::CreateNewObjectStatic();
    base->registerPickable(mover);
    base->flushPending(0);
    // A mover that stayed out of the cells would not reach the shared list when moved, and the
    // rounds below would test nothing.
    ASSERT_TRUE(mover->isAllowedInCells());
    // Empties the list of what the setup put there. What is found in it after the loader has run
    // can then be laid to the loader alone.
    Pickable::registerAllModifiedInWorldCells();
    Recorder r;
    m_sm->addListener(&r);

    LoadInfo info = infoFor("world/test/holder.isc");
    // infoFor asks for a load without cells, which would leave out the very thing this test is
    // about.
    info.m_ignoreCells = 0;
    m_sm->preloadScene(info);
    m_sm->updateAsynchronousLoading();
    waitLoaderIdle();
    ASSERT_EQ(m_sm->getFinishedLoadCount(), 1u);
    EXPECT_TRUE(Pickable::getModifiedList().empty()) << "nothing queued from the loader thread";

    const Scene* loaded = frameUntilAnnounced(r);
    ASSERT_NE(loaded, nullptr);
    SubSceneActor* holder = static_cast<SubSceneActor*>(loaded->getPickableFromUserFriendly(String8("holder")));
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->getSubScene(), nullptr);
    EXPECT_EQ(holder->getSubScene()->getActors().size(), 2u);
    // The search gives an index, so 0 or more means found. The list was empty just before the
    // frames that finished the load.
    EXPECT_GE(Pickable::getModifiedList().find(holder->getRef()), 0) << "queued by its load's end";
    Pickable::registerAllModifiedInWorldCells();
    EXPECT_TRUE(holder->getCellUpdateBox().isValid()) << "registered in the cells";
    // Listeners receive the scene as const, while unloading needs to change it, hence the cast.
    EXPECT_EQ(m_sm->unloadScene(const_cast<Scene*>(loaded)), 1);

    for (int round = 0; round < 4; ++round) {
        LoadInfo again = infoFor("world/test/holder.isc");
        again.m_ignoreCells = 0;
        m_sm->preloadScene(again);
        m_sm->updateAsynchronousLoading();
        f32 x = 0.f;
        // Keeps the main thread busy on the list for as long as the loader works, without
        // yielding, so that the two really overlap. The position climbs to 101 and then starts
        // again at 0, so each pass moves the object.
        while (m_sm->isLoadingInProgress()) {
            x = x > 100.f ? 0.f : x + 1.f;
            mover->setPos(Vec3d(x, 0.f, 0.f));
            Pickable::registerAllModifiedInWorldCells();
        }
        const Scene* next = frameUntilAnnounced(r);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(m_sm->unloadScene(const_cast<Scene*>(next)), 1);
    }
    m_sm->removeListener(&r);
    // The last rounds may have left the mover in the list, so it is worked off while the mover's
    // scene still exists.
    Pickable::registerAllModifiedInWorldCells();
    delete base;
    m_objects.db->clear();
}

// --- stress ----------------------------------------------------------------------

// The loader thread's work broadcasts and queries the manager; the main
// thread polls, broadcasts, adds and removes listeners, and its listener
// queries the loader and queues the next load from inside the announcement
// (a call that takes the loader's lock).
class SceneManagerStressTest : public SceneManagerTest {
protected:
    // The flag is read while the object model is set up, so it has to be changed before the base
    // class does its work.
    void SetUp() override {
        // Actors read on the loader thread register with the actors manager,
        // which the main thread uses too: left out here.
        m_objects.withActorsManager = false;
        SceneManagerTest::SetUp();
    }
};

// The counters touched by the announcement are plain, since the main thread's update makes that
// call. Additions are also broadcast from the loader thread, so they are counted in an atomic.
struct StressListener : public Interface_SceneEventsListener {
    void onSceneAsyncLoadFinished(const Scene* scene) override {
        SceneManager* sm = SceneManager::instance();
        ++announced;
        sm->isLoadingInProgress();
        sm->hasQueuedLoads();
        // Each announcement queues one more load until the total is reached. Starting from the two
        // queued by the test, the 1st announcement queues the 3rd load and the 38th the 40th; the
        // last two queue none.
        if (queued < total) {
            // Works on a copy because queueing writes the generated name into the request.
            LoadInfo next = info;
            sm->preloadScene(next);
            ++queued;
        }
        // Deletes the scene from inside its own announcement, so the manager must not use it after
        // this call. Each success gives 1, and the sum is compared with the number of loads.
        unloaded += sm->unloadScene(const_cast<Scene*>(scene));
    }
    void onObjectAdded(const Scene*, BaseObject*) override { ++added; }
    void onPostSceneActivation(const Scene*, int) override { ++activations; }
    LoadInfo info;
    int total = 0;
    int queued = 0;
    int announced = 0;
    int unloaded = 0;
    std::atomic<int> added{0};
    std::atomic<int> activations{0};
};

std::atomic<int> s_loaderBroadcasts{0};
// Runs on the loader thread in the middle of a load. It broadcasts three times and then asks
// questions whose answers do not matter: the calls are there to meet the main thread's calls at
// the manager's locks.
void broadcastingDependencyLoader(const Vector<Path>&, LoadingSequence::PrefetchResourceList&, TemplateClientHandler*) {
    SceneManager* sm = SceneManager::instance();
    for (int i = 0; i < 3; ++i)
        sm->broadcastObjectAdded(nullptr, nullptr);
    sm->isLoadingInProgress();
    sm->getQueuedLoadCount();
    ++s_loaderBroadcasts;
}

TEST_F(SceneManagerStressTest, LoaderAndMainThreadNeitherDeadlockNorRace) {
    putLevel("world/test/level.isc", 4, 6);
    makeWorld();
    SceneManager::setDependencyLoader(&broadcastingDependencyLoader);
    s_loaderBroadcasts = 0;
    // At 0.1 ms per reading a scene's four actors stay far below the 10 ms budget, so slicing does
    // not stretch the run.
    m_clock->m_step = 0.0001;

    StressListener listener;
    listener.info = infoFor("world/test/level.isc");
    listener.total = 40;
    m_sm->addListener(&listener);
    // With two loads queued, one can be waiting while the other is in the loader, so the loader
    // gets its next scene quickly.
    for (int i = 0; i < 2; ++i) {
        LoadInfo first = listener.info;
        m_sm->preloadScene(first);
        ++listener.queued;
    }

    // Overrides nothing. Adding and removing it in each frame changes the listener list while the
    // loader thread may be broadcasting over it.
    class Transient : public Interface_SceneEventsListener {
    } transient;
    int frames = 0;
    // The frame limit ends a run in which the announcements stop coming; the count check below
    // then fails instead of the loop going on.
    while (listener.announced < listener.total && frames < 5000000) {
        m_sm->updateAsynchronousLoading();
        m_sm->broadcastPostSceneActivation(nullptr, 0);
        m_sm->addListener(&transient);
        m_sm->isLoadingInProgress();
        m_sm->removeListener(&transient);
        std::this_thread::yield();
        ++frames;
    }
    EXPECT_EQ(listener.announced, listener.total);
    EXPECT_EQ(listener.unloaded, listener.total);
    EXPECT_EQ(s_loaderBroadcasts.load(), listener.total);
    // 40 loads at three broadcasts each make 120. Equality also shows that finishing a scene tells
    // no listener of added objects.
    EXPECT_EQ(listener.added.load(), 3 * listener.total);
    EXPECT_GE(listener.activations.load(), frames);
    EXPECT_EQ(LockOrder::getViolations(), m_violationsBefore)
        << "no call made under the manager lock took the loader lock";
    m_sm->removeListener(&listener);
}

} // namespace
