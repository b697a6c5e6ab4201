// What an asynchronous scene load prefetches on the loader thread: the
// files its dependency list names go through the prefetch factory there, so
// the main thread's finishing slices read no actor template from disc; and
// scene files prefetched through Scene::PrefetchScene are taken by the load
// of their path.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "adapters/wii/FileManager_ZOK.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/scene/ObjectModelEnvironment.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace actortest;

// The disc's file manager, recording which thread opened which file.
class RecordingFileManager : public FileManager_ZOK_WII {
public:
    File* openFile(String const& path, u32 mode) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_opens.push_back({std::this_thread::get_id(), scenetest::textOf(path)});
        }
        return FileManager_ZOK_WII::openFile(path, mode);
    }
    // Opens of names holding `part`, on the given thread or on any other.
    int opens(const std::string& part, std::thread::id thread, bool onThread) {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto& o : m_opens)
            if (o.second.find(part) != std::string::npos && (o.first == thread) == onThread)
                ++n;
        return n;
    }
    // How many different such files were opened.
    int files(const std::string& part, std::thread::id thread, bool onThread) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::set<std::string> names;
        for (const auto& o : m_opens)
            if (o.second.find(part) != std::string::npos && (o.first == thread) == onThread)
                names.insert(o.second);
        return int(names.size());
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opens.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::thread::id, std::string>> m_opens;
};

class Announcements : public Interface_SceneEventsListener {
public:
    void onSceneAsyncLoadFinished(const Scene* s) override { scenes.push_back(s); }
    std::vector<const Scene*> scenes;
};

class ScenePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_disc.setUp("/tmp/zok_sceneprefetch_test_XXXXXX"));
        m_disc.files.reset();
        m_files = new RecordingFileManager();
        m_disc.files.reset(m_files);
        m_files->mountFileDevice(String("MainDrive"), String("/"), 110, 2);

        ASSERT_TRUE(m_objects.setUp());
        m_threads.reset(new ZOK_ThreadManager());
        // The manager installs the prefetch of dependencies itself.
        SceneManager::setDependencyLoader(nullptr);
        m_sm = SceneManager::create();
        ASSERT_NE(m_sm, nullptr);
        ASSERT_TRUE(m_sm->hasLoaderThread());
        m_sm->addListener(&m_announced);
    }
    void TearDown() override {
        if (m_sm)
            m_sm->removeListener(&m_announced);
        delete m_world;
        m_world = nullptr;
        SceneManager::destroy();
        SceneManager::setDependencyLoader(nullptr);
        m_threads.reset();
        m_objects.tearDown();
        m_disc.tearDown();
    }

    void putCooked(const char* path, const std::vector<u8>& bytes) { ASSERT_TRUE(m_disc.putCooked(path, bytes)); }

    // A level of three actors on two templates of the folder; with
    // listDependencies its dependency list names both template files, as
    // cooked levels do.
    void putLevel(const char* path, const std::string& folder, bool listDependencies) {
        const std::string walker = folder + "/walker.act";
        const std::string lamp = folder + "/lamp.act";
        putCooked(walker.c_str(), actorTemplateBytes({TestCompA_Template::CreateNewObjectStatic()}));
        putCooked(lamp.c_str(), actorTemplateBytes({TestCompB_Template::CreateNewObjectStatic()}));
        Scene level;
        for (const std::string* t : {&walker, &lamp, &walker}) {
            Actor* a = Actor::CreateNewObjectStatic();
            a->setTemplatePath(Path(t->c_str()));
            level.registerPickable(a);
        }
        level.flushPending(0);
        if (listDependencies) {
            level.getDependencyPaths().push_back(Path(walker.c_str()));
            level.getDependencyPaths().push_back(Path(lamp.c_str()));
        }
        putCooked(path, scenetest::writeScene(level));
    }

    Scene* loadAsynchronously(const char* path) {
        if (!m_world)
            m_world = World::CreateNewObjectStatic();
        m_announced.scenes.clear();
        LoadInfo info;
        info.m_mapPath = Path(path);
        info.m_asyncLoad = 1;
        info.m_ignoreCells = 1;
        info.m_worldRef = m_world->getRef();
        m_sm->preloadScene(info);
        for (int frame = 0; frame < 1000 && m_announced.scenes.empty(); ++frame) {
            while (m_sm->isLoadingInProgress())
                std::this_thread::yield();
            m_sm->updateAsynchronousLoading();
        }
        return m_announced.scenes.empty() ? nullptr : const_cast<Scene*>(m_announced.scenes.back());
    }

    scenetest::CookedDisc m_disc;
    RecordingFileManager* m_files = nullptr;
    std::unique_ptr<ZOK_ThreadManager> m_threads;
    scenetest::ObjectModelEnvironment m_objects;
    SceneManager* m_sm = nullptr;
    World* m_world = nullptr;
    Announcements m_announced;
    const std::thread::id m_main = std::this_thread::get_id();
};

TEST_F(ScenePrefetchTest, TemplatesOfTheDependencyListAreReadOnTheLoaderThread) {
    struct Case {
        const char* what;
        const char* level;
        const char* templates;
        bool listDependencies;
        int readOnMain;    // template files read on the main thread
        int readElsewhere; // on the loader thread
    };
    const Case cases[] = {
        {"a level that lists its templates", "world/test/listed.isc", "actors/listed", true, 0, 2},
        {"a level that lists nothing reads them in the finishing slices", "world/test/bare.isc", "actors/bare", false,
         2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putLevel(c.level, c.templates, c.listDependencies);
        m_files->clear();
        Scene* scene = loadAsynchronously(c.level);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getActors().size(), 3u);
        for (u32 i = 0; i < 3; ++i)
            EXPECT_NE(scene->getActors()[i]->getTemplate(), nullptr);
        EXPECT_EQ(m_files->files(".act", m_main, true), c.readOnMain);
        EXPECT_EQ(m_files->files(".act", m_main, false), c.readElsewhere);
        EXPECT_EQ(m_files->opens(".isc", m_main, true), 0);
        // The level holds the templates it prefetched until it is cleared.
        EXPECT_EQ(scene->getTemplateClient().getUsedTemplates().size(), c.listDependencies ? 2u : 0u);
    }
}

TEST_F(ScenePrefetchTest, PrefetchSceneReadsTheFileOnceForTheLoadOfItsPath) {
    putLevel("world/test/room.isc", "actors/room", false);
    PrefetchFactory::Params params;
    EXPECT_FALSE(Scene::PrefetchScene(Path::EmptyPath, params));
    m_files->clear();
    // Through the factory, as a dependency list entry would be.
    ASSERT_TRUE(PrefetchFactory::prefetch(Path("world/test/room.isc"), params));
    EXPECT_TRUE(m_sm->isScenePrefetched(Path("world/test/room.isc")));
    EXPECT_FALSE(params.m_resourceID.isValid());
    EXPECT_EQ(params.m_userFlags, 0u);
    EXPECT_TRUE(Scene::PrefetchScene(Path("world/test/room.isc"), params));
    EXPECT_EQ(m_files->opens("room.isc", m_main, true), 1);

    const Scene* scene = loadAsynchronously("world/test/room.isc");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getActors().size(), 3u);
    EXPECT_FALSE(m_sm->isScenePrefetched(Path("world/test/room.isc")));
    EXPECT_EQ(m_files->opens("room.isc", m_main, true) + m_files->opens("room.isc", m_main, false), 1);

    // No scene manager: nothing takes the request. Its worlds go first.
    delete m_world;
    m_world = nullptr;
    SceneManager::destroy();
    m_sm = nullptr;
    EXPECT_FALSE(Scene::PrefetchScene(Path("world/test/room.isc"), params));
}

} // namespace
