#pragma once
// Fakes shared by the resource tests: a resource class that records the
// order in which the loading code reads it, the loader that makes it for
// every type the loader serves, and a file access with a chosen set of
// files, their positions in the bundles and counters of the bundle calls.
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/file/Path.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/thread/LockOrder.h"
#include "core/thread/Synchronize.h"
#include <gtest/gtest.h>

#include "engine/adapters/ThreadManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceFileAccessServices.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/ResourceManager.h"

namespace restest {

using namespace ZOK;

inline std::string textOf(const Path& path) {
    String8 text;
    path.getString(text);
    return text.cStr();
}

inline std::string textOf(const String& s) { return String8(s.cStr()).cStr(); }

// What the fake resources report, shared by all of them.
struct FakeWorld {
    FakeWorld() {
        Synchronize::createEvent(&m_gateEntered, "gateEntered", 0);
        Synchronize::resetEvent(&m_gateEntered);
        Synchronize::createEvent(&m_gateOpen, "gateOpen", 0);
        Synchronize::resetEvent(&m_gateOpen);
    }
    ~FakeWorld() {
        Synchronize::destroyEvent(&m_gateEntered);
        Synchronize::destroyEvent(&m_gateOpen);
    }

    void recordLoad(const std::string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loads.push_back(name);
    }
    std::vector<std::string> loads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_loads;
    }
    void clearLoads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loads.clear();
    }

    std::mutex m_mutex;
    std::vector<std::string> m_loads; // names in read order
    std::set<std::string> m_failing;  // reads of these fail
    std::string m_gateName;           // its read waits for the gate
    ZOK_THREAD_EVENT m_gateEntered;
    ZOK_THREAD_EVENT m_gateOpen;
    // Read of m_requestFrom asks (on the reading thread) for m_requestTarget.
    std::string m_requestFrom;
    ResourceID m_requestTarget;
    std::atomic<int> m_flushes{0};
    std::atomic<int> m_destroyed{0};
};

class FakeResource : public Resource {
public:
    FakeResource(const Path& path, ResourceType type, FakeWorld& world)
        : Resource(path), m_type(type), m_world(world), m_name(textOf(path)) {}
    ~FakeResource() override { ++m_world.m_destroyed; }

    ResourceType getType() const override { return m_type; }
    void flushPhysicalData() override { ++m_world.m_flushes; }
    bool tryLoadFile() override {
        m_world.recordLoad(m_name);
        if (m_name == m_world.m_gateName) {
            Synchronize::setEvent(&m_world.m_gateEntered);
            Synchronize::waitEvent(&m_world.m_gateOpen);
        }
        if (m_name == m_world.m_requestFrom)
            ResourceManager::instance()->requestFileLoading(m_world.m_requestTarget);
        if (m_world.m_failing.count(m_name))
            return false;
        ResourceManager::instance()->addResourceAsLoaded(this);
        return true;
    }

private:
    ResourceType m_type;
    FakeWorld& m_world;
    std::string m_name;
};

class FakeLoader : public ResourceLoader {
public:
    explicit FakeLoader(FakeWorld& world) : m_world(world) {}

    Resource* make(const Path& path, Resource::ResourceType type) {
        return new (MemoryId::mId_Resource) FakeResource(path, type, m_world);
    }
    Resource* createImage(const Path& p) override { return make(p, Resource::ResourceType_Texture); }
    Resource* createSound(const Path& p) override { return make(p, Resource::ResourceType_Sound); }
    Resource* createAnimSkeletonResource(const Path& p) override {
        return make(p, Resource::ResourceType_AnimSkeleton);
    }
    Resource* createAnimPatchBankResource(const Path& p) override {
        return make(p, Resource::ResourceType_AnimPatchBank);
    }
    Resource* createAnimTrackResource(const Path& p) override { return make(p, Resource::ResourceType_AnimTrack); }
    Resource* createAnimDependenciesMapResource(const Path& p) override {
        return make(p, Resource::ResourceType_AnimDependenciesMap);
    }
    Resource* createFontResource(const Path& p) override { return make(p, Resource::ResourceType_Font); }
    Resource* createMusicPart(const Path& p) override { return make(p, Resource::ResourceType_MusicPart); }

private:
    FakeWorld& m_world;
};

// Files by name; every name not listed is missing.
class FakeFiles : public ResourceFileAccessServices {
public:
    bool isFileForcedPresent(const String& name) override { return m_forced.count(textOf(name)) != 0; }
    bool fileExists(const String& name) override { return m_files.count(textOf(name)) != 0; }
    u64 getLastTimeWriteAccess(const String& name) override {
        auto it = m_times.find(textOf(name));
        return it == m_times.end() ? 0 : it->second;
    }
    void loadBundles() override { ++m_loadBundles; }
    void unloadBundles() override { ++m_unloadBundles; }
    bool hasBundles() override { return m_hasBundles; }
    // Files in no bundle first, then by position (stable).
    void orderLoad(Vector<ResourceID>& batch) override {
        auto key = [this](const ResourceID& id) -> std::pair<int, u64> {
            if (!id.isValid())
                return {0, 0};
            auto it = m_positions.find(textOf(*id.getPath()));
            return it == m_positions.end() ? std::pair<int, u64>{0, 0} : std::pair<int, u64>{1, it->second};
        };
        std::stable_sort(batch.begin(), batch.end(),
                         [&](const ResourceID& a, const ResourceID& b) { return key(a) < key(b); });
        ++m_orderCalls;
    }

    std::set<std::string> m_files;
    std::set<std::string> m_forced;
    std::map<std::string, u64> m_times;
    std::map<std::string, u64> m_positions;
    bool m_hasBundles = false;
    std::atomic<int> m_loadBundles{0};
    std::atomic<int> m_unloadBundles{0};
    std::atomic<int> m_orderCalls{0};
};

// A manager with the fake loader and files, a thread manager for its
// loading thread, and a check that no lock was taken in the wrong order.
class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_violationsBefore = LockOrder::getViolations();
        m_threads = new ZOK_ThreadManager();
        m_manager = new ResourceManager(new (MemoryId::mId_Resource) FakeLoader(m_world));
        m_manager->setFileAccess(&m_files);
    }

    void TearDown() override {
        delete m_manager;
        delete m_threads;
        EXPECT_EQ(LockOrder::getViolations(), m_violationsBefore);
    }

    // A resource whose file exists.
    ResourceID create(const char* path, Resource::ResourceType type = Resource::ResourceType_Texture) {
        m_files.m_files.insert(Path(path).getString8().cStr());
        return m_manager->newResourceIDFromFile(type, Path(path));
    }

    void launch() { ASSERT_TRUE(m_manager->launch()); }

    // One frame that hands a batch over, the thread's read of it, and the
    // frame that publishes it.
    void loadFrames() {
        m_manager->synchronize();
        m_manager->waitLoadingBatchDone();
        m_manager->synchronize();
    }

    FakeWorld m_world;
    FakeFiles m_files;
    ZOK_ThreadManager* m_threads = nullptr;
    ResourceManager* m_manager = nullptr;
    u32 m_violationsBefore = 0;
};

} // namespace restest
