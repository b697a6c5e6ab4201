#pragma once
// Shared by the scene tests: an in-memory file manager that records the
// bundle calls, a listener that records the scene manager's broadcasts, an
// actor that counts what the scene does to it, byte helpers, and a fixture
// that brings up the id servers, the engine object factory, the scene manager and a file server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adapters/wii/FileManager_ZOK.h"
#include "core/archive/ArchiveMemory.h"
#include "core/bundle/BundleManager.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/FileManager.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "support/MemoryFile.h"
#include "support/MemoryFileManager.h"
#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

namespace scenetest {

using namespace ZOK;

inline std::string textOf(const String& s) { return String8(s.cStr()).cStr(); }

// --- files ------------------------------------------------------------------

// Files by cooked name; bundle calls recorded.
using testsupport::MemoryFileManager;

// --- broadcasts ---------------------------------------------------------------

struct SceneEvent {
    std::string kind;
    const Scene* scene;
    BaseObject* object;
    int value;
};

class RecordingListener : public Interface_SceneEventsListener {
public:
    void onScenePreDestroy(Scene* s) override { events.push_back({"preDestroy", s, nullptr, 0}); }
    void onDeleteScene(const Scene* s) override { events.push_back({"deleted", s, nullptr, 0}); }
    void onObjectAdded(const Scene* s, BaseObject* o) override { events.push_back({"added", s, o, 0}); }
    void onObjectRemoved(const Scene* s, BaseObject* o, int destroyed) override {
        events.push_back({"removed", s, o, destroyed});
    }
    void onPostSceneActivation(const Scene* s, int active) override {
        events.push_back({"activation", s, nullptr, active});
    }
    int count(const std::string& kind) const {
        int n = 0;
        for (const SceneEvent& e : events)
            n += e.kind == kind;
        return n;
    }
    std::vector<SceneEvent> events;
};

// --- objects ------------------------------------------------------------------

// An actor that counts what is done to it and may run a hook when deleted.
class CountingActor : public Actor {
public:
    ~CountingActor() override {
        if (deleted)
            ++*deleted;
        if (onDelete)
            onDelete(this);
    }
    void onLoaded(HotReloadType type) override {
        ++loaded;
        Actor::onLoaded(type);
    }
    void onSceneActive() override { ++sceneActive; }
    void onSceneInactive() override { ++sceneInactive; }
    void loadResources() override {
        ++resourceLoads;
        Actor::loadResources();
    }
    void unloadResources() override {
        ++resourceUnloads;
        if (unloaded)
            ++*unloaded;
        Actor::unloadResources();
    }

    int* deleted = nullptr;
    int* unloaded = nullptr;
    void (*onDelete)(CountingActor*) = nullptr;
    void* user = nullptr;
    int loaded = 0;
    int sceneActive = 0;
    int sceneInactive = 0;
    int resourceLoads = 0;
    int resourceUnloads = 0;
};

// --- bytes --------------------------------------------------------------------

inline void putU32(std::vector<u8>& out, u32 v) {
    out.push_back(u8(v >> 24));
    out.push_back(u8(v >> 16));
    out.push_back(u8(v >> 8));
    out.push_back(u8(v));
}
inline void putF32(std::vector<u8>& out, f32 f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}
inline void putText(std::vector<u8>& out, const std::string& text) {
    putU32(out, u32(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}
// Path form: directory, name, id of the whole text.
inline void putPath(std::vector<u8>& out, const std::string& dir, const std::string& name) {
    putText(out, dir);
    putText(out, name);
    putU32(out, StrToCRC((dir + name).c_str()));
}

inline std::vector<u8> writeScene(Scene& scene) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    scene.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Reads bytes into the scene; whether the stream stayed sound.
inline bool readScene(Scene& scene, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    scene.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

// --- fixture ------------------------------------------------------------------

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_ids = new IdServer();
        m_objectIds = new ObjectIdServer();
        m_objectIds->setTimeFunction(&getConsoleTime); // stands in for the system adapter's clock
        ASSERT_NE(BaseObjectFactory::create(), nullptr);
        ASSERT_NE(SceneManager::create(), nullptr);
        SceneManager::instance()->addListener(&m_listener);
        m_fileServer = new FileServer();
        m_fileServer->rebuildCookDepot(String("WII"));
        m_files = new MemoryFileManager();
    }
    void TearDown() override {
        delete m_files;
        delete m_fileServer;
        SceneManager::destroy();
        BaseObjectFactory::destroy();
        delete m_objectIds;
        delete m_ids;
    }

    std::string cookedName(const char* path) { return textOf(m_fileServer->getCookedName(Path(path).getString(), 1)); }
    void putFile(const char* path, const std::vector<u8>& bytes) { m_files->files[cookedName(path)] = bytes; }

    // A pickable queued and registered at once.
    template <class T>
    T* addTo(Scene& scene, T* p) {
        scene.registerPickable(p);
        scene.flushPending(0);
        return p;
    }

    IdServer* m_ids = nullptr;
    ObjectIdServer* m_objectIds = nullptr;
    FileServer* m_fileServer = nullptr;
    MemoryFileManager* m_files = nullptr;
    RecordingListener m_listener;
};

// --- worlds for absolute object paths ----------------------------------------

// Worlds and scenes that a test owns, listed for the absolute object paths
// (install with SceneObjectPathUtils::setWorlds).
struct PathWorlds : SceneObjectPathWorlds {
    Scene* newScene(const char* path) {
        Scene* scene = Scene::CreateNewObjectStatic();
        scene->setPath(Path(path));
        m_scenes.push_back(scene);
        return scene;
    }
    // A world whose root scene is root.
    void addWorld(Scene* root) {
        World* world = World::CreateNewObjectStatic();
        world->addScene(root);
        m_worlds.push_back(world);
    }
    // Unlists them and deletes the worlds, then the scenes.
    void deleteWorldsAndScenes() {
        SceneObjectPathUtils::setWorlds(nullptr);
        for (World* world : m_worlds)
            delete world;
        for (Scene* scene : m_scenes)
            delete scene;
        m_worlds.clear();
        m_scenes.clear();
    }
    u32 getWorldCount() const override { return u32(m_worlds.size()); }
    World* getWorldAt(u32 index) const override { return m_worlds[index]; }

    std::vector<Scene*> m_scenes;
    std::vector<World*> m_worlds;
};

// --- a disc of cooked files ----------------------------------------------------

// A disc folder in a temporary directory read through the file manager and
// the bundle manager, with the file server's cooked names: the set-up of
// tests that load cooked files the way the program does.
struct CookedDisc {
    // Makes the folder (mkdtemp pattern) and the file services.
    bool setUp(const char* pattern) {
        std::string name(pattern);
        if (!mkdtemp(name.data()))
            return false;
        root = name;
        HostGetConfig()->discRoot = root.c_str();
        DVDHostReset();
        FileManager_ZOK::m_bBundleUsageEnabled.store(0);
        bundles.reset(new BundleManager());
        files.reset(new FileManager_ZOK_WII());
        files->mountFileDevice(String("MainDrive"), String("/"), 110, 2);
        fileServer.reset(new FileServer());
        fileServer->rebuildCookDepot(String("WII"));
        return true;
    }
    void tearDown() {
        fileServer.reset();
        files.reset();
        bundles.reset();
        FileManager_ZOK::m_bBundleUsageEnabled.store(0);
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        std::error_code ec;
        if (!root.empty())
            std::filesystem::remove_all(root, ec);
    }
    // Where the cooked form of a data path lies on the disc.
    std::filesystem::path cookedFile(const char* path) const {
        return std::filesystem::path(root) / textOf(fileServer->getCookedName(Path(path).getString(), 1));
    }
    bool putCooked(const char* path, const std::vector<u8>& bytes) {
        const std::filesystem::path p = cookedFile(path);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        const bool ok = bool(out);
        out.close();
        DVDHostReset();
        return ok;
    }

    std::string root;
    std::unique_ptr<BundleManager> bundles;
    std::unique_ptr<FileManager_ZOK> files;
    std::unique_ptr<FileServer> fileServer;
};

} // namespace scenetest
