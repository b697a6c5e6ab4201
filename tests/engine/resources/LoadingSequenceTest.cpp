// Loading sequences over a fake resource manager and a disc in memory: the
// list read through its cooked name, entries prefetched by extension with
// the resource manager paused, static marking, kept and released users, the
// delayed release, and loadAsync with a list that ends at once and with a
// thread that cannot start. Run it under ThreadSanitizer too
// (-DZOK_TSAN=ON).
#include "engine/resources/LoadingSequence.h"

#include <sdk/os/OS.h>

#include <string>
#include <vector>

#include "core/file/FileServer.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/ResourceTestSupport.h"
#include "engine/templates/TemplateClientHandler.h"
#include "support/Bytes.h"
#include "support/MemoryDisc.h"
#include "tools/writers/BootDataWriter.h"

namespace {

using namespace ZOK;
using namespace restest;

// What the prefetch functions saw.
struct SeqPrefetchLog {
    std::vector<std::string> calls;
    std::vector<i32> pauseCounters;
};
SeqPrefetchLog g_seqLog;

void seqRecord(const Path& path) {
    g_seqLog.calls.push_back(textOf(path));
    g_seqLog.pauseCounters.push_back(ResourceManager::instance()->getPauseCounter());
}

// "png": a texture with a logical and a physical user.
bool seqPrefetchTexture(const Path& path, PrefetchFactory::Params& params) {
    seqRecord(path);
    return ResourceManager::instance()->PrefetchResource(path, params, Resource::ResourceType_Texture);
}
// "snd": a sound resource, but no user held by the parameters.
bool seqPrefetchNoUsers(const Path& path, PrefetchFactory::Params& params) {
    seqRecord(path);
    params.m_resourceID = ResourceManager::instance()->newResourceIDFromFile(Resource::ResourceType_Sound, path);
    return true;
}
// "bad": refuses.
bool seqPrefetchRefused(const Path& path, PrefetchFactory::Params&) {
    seqRecord(path);
    return false;
}

// A thread manager whose threads never start.
class SeqNoThreadManager : public ZOK_ThreadManager {
public:
    Thread* createThread(ThreadFunction, void*, ThreadSettings&) override { return nullptr; }
};

class LoadingSequenceTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        LoadingSequence::reset();
        g_seqLog = SeqPrefetchLog();
        PrefetchFactory::clearCallbacks();
        PrefetchFactory::registerCallback("png", &seqPrefetchTexture);
        PrefetchFactory::registerCallback("snd", &seqPrefetchNoUsers);
        PrefetchFactory::registerCallback("bad", &seqPrefetchRefused);
        m_fileServer = new FileServer();
        m_fileServer->rebuildCookDepot(String("WII"));
        m_disc.install();
    }
    void TearDown() override {
        testsupport::MemoryDisc::uninstall();
        LoadingSequence::reset();
        PrefetchFactory::clearCallbacks();
        delete m_fileServer;
        ResourceFixture::TearDown();
    }

    // The list under its cooked name.
    void putList(const char* name, const std::vector<std::string>& paths) {
        m_disc.put(cooked(name), tools::writePrefetchList(paths));
    }
    std::string cooked(const char* name) {
        return textOf(m_fileServer->getCookedNamePlatform(String(name), m_fileServer->getPlatform(), 1));
    }
    Resource* find(const char* path, Resource::ResourceType type = Resource::ResourceType_Texture) {
        ResourceID id;
        return m_manager->getResourceIdFromFile(id, StringID(Path(path).getStringID()), type) ? id.getResource()
                                                                                              : nullptr;
    }
    // Spins (yielding) until the list's thread is done; bounded.
    void waitListThread() {
        for (u32 i = 0; i < 2000000 && LoadingSequence::isAsyncRunning(); ++i)
            OSYieldThread();
        ASSERT_FALSE(LoadingSequence::isAsyncRunning());
    }

    FileServer* m_fileServer = nullptr;
    testsupport::MemoryDisc m_disc;
};

TEST_F(LoadingSequenceTest, ListPrefetchesByExtensionPausedAndMarksStatic) {
    putList("bootSequence.bse",
            {"textures/a.png", "sounds/b.snd", "data/c.bad", "data/d.xyz", "textures/e.png", "textures/a.png"});
    ASSERT_TRUE(LoadingSequence::load(String("bootSequence.bse"), true, nullptr));
    EXPECT_EQ(m_disc.opened(), std::vector<std::string>{cooked("bootSequence.bse")});
    // Unknown extensions are skipped; every function ran paused.
    EXPECT_EQ(g_seqLog.calls, (std::vector<std::string>{"textures/a.png", "sounds/b.snd", "data/c.bad",
                                                        "textures/e.png", "textures/a.png"}));
    EXPECT_EQ(g_seqLog.pauseCounters, (std::vector<i32>(5, 1)));
    EXPECT_EQ(m_manager->getPauseCounter(), 0);

    // Kept: the entries that hold users (a.png, e.png), not b.snd nor the
    // second a.png, which found the resource already there...
    const auto& kept = LoadingSequence::getResources();
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& entry : kept)
        EXPECT_EQ(entry.m_params.m_userFlags, PrefetchFactory::UserFlag_Logical | PrefetchFactory::UserFlag_Physical);
    // ...which is still marked static with the others.
    ASSERT_NE(find("sounds/b.snd", Resource::ResourceType_Sound), nullptr);
    EXPECT_TRUE(find("sounds/b.snd", Resource::ResourceType_Sound)->isStatic());
    EXPECT_TRUE(find("textures/a.png")->isStatic());
    EXPECT_TRUE(find("textures/e.png")->isStatic());

    // A list that is not static marks its resources not static.
    putList("menus.bse", {"textures/e.png"});
    ASSERT_TRUE(LoadingSequence::load(String("menus.bse"), false, nullptr));
    EXPECT_FALSE(find("textures/e.png")->isStatic());
    EXPECT_EQ(LoadingSequence::getResources().size(), 2u);

    // An empty list pauses and resumes and registers nothing.
    putList("empty.bse", {});
    g_seqLog = SeqPrefetchLog();
    ASSERT_TRUE(LoadingSequence::load(String("empty.bse"), true, nullptr));
    EXPECT_TRUE(g_seqLog.calls.empty());
    EXPECT_EQ(m_manager->getPauseCounter(), 0);
    EXPECT_EQ(LoadingSequence::getResources().size(), 2u);
}

TEST_F(LoadingSequenceTest, DelayedReleaseThenEachResourceLosesItsRecordedUsers) {
    putList("bootSequence.bse", {"textures/a.png", "textures/e.png"});
    ASSERT_TRUE(LoadingSequence::load(String("bootSequence.bse"), false, nullptr));
    m_manager->flushPendingOps();
    Resource* a = find("textures/a.png");
    ASSERT_NE(a, nullptr);
    const i32 logical = a->getLogicalUserCount();
    const i32 physical = a->getPhysicalUserCount();
    EXPECT_GE(logical, 1);
    EXPECT_GE(physical, 1);

    // Still delayed: nothing is given back.
    EXPECT_TRUE(LoadingSequence::isDelayRelease());
    LoadingSequence::releaseResources();
    m_manager->flushPendingOps();
    EXPECT_EQ(LoadingSequence::getResources().size(), 2u);
    EXPECT_EQ(a->getLogicalUserCount(), logical);
    EXPECT_EQ(a->getPhysicalUserCount(), physical);

    LoadingSequence::disableDelayRelease();
    EXPECT_FALSE(LoadingSequence::isDelayRelease());
    // Held by a second user so that the object outlives its release here.
    m_manager->addUserToResourcePhysicalData(a->getID());
    m_manager->queryAddUserToResourceLogicalData(a->getID());
    m_manager->flushPendingOps();
    LoadingSequence::releaseResources();
    m_manager->flushPendingOps();
    EXPECT_TRUE(LoadingSequence::getResources().empty());
    EXPECT_EQ(a->getLogicalUserCount(), logical);
    EXPECT_EQ(a->getPhysicalUserCount(), physical);
    // A second release has nothing left to give back.
    LoadingSequence::releaseResources();
    m_manager->flushPendingOps();
    EXPECT_EQ(a->getPhysicalUserCount(), physical);
}

TEST_F(LoadingSequenceTest, MissingBadAndShortListsPrefetchNothing) {
    const testsupport::Bytes good = tools::writePrefetchList({"textures/a.png", "textures/e.png"});
    testsupport::Bytes hugeCount = good;
    hugeCount[0] = 0x10;
    testsupport::Bytes hugeText = good;
    hugeText[4] = 0x10;
    struct Case {
        const char* name;
        testsupport::Bytes bytes;
        bool present;
        bool shortRead;
    };
    std::vector<Case> cases = {{"missing", {}, false, false},
                               {"count beyond the bytes", hugeCount, true, false},
                               {"text beyond the bytes", hugeText, true, false},
                               {"read short", good, true, true}};
    for (size_t size = 0; size < good.size(); ++size)
        cases.push_back({"cut", testsupport::Bytes(good.begin(), good.begin() + size), true, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
        m_disc.remove(cooked("list.bse"));
        if (c.present)
            m_disc.put(cooked("list.bse"), c.bytes, c.shortRead);
        EXPECT_FALSE(LoadingSequence::load(String("list.bse"), true, nullptr));
        EXPECT_TRUE(g_seqLog.calls.empty());
        EXPECT_TRUE(LoadingSequence::getResources().empty());
        EXPECT_EQ(m_manager->getPauseCounter(), 0);
    }
}

TEST_F(LoadingSequenceTest, PathsInMemoryAppendTheirUsersWithoutStaticMarking) {
    Vector<Path> paths;
    paths.push_back(Path("textures/a.png"));
    paths.push_back(Path("sounds/b.snd"));
    paths.push_back(Path("data/c.bad"));
    LoadingSequence::PrefetchResourceList out;
    TemplateClientHandler handler;
    LoadingSequence::load(paths, out, &handler);
    EXPECT_EQ(g_seqLog.pauseCounters, (std::vector<i32>(3, 1)));
    EXPECT_EQ(m_manager->getPauseCounter(), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(find("textures/a.png")->isStatic());
    EXPECT_TRUE(LoadingSequence::getResources().empty());
    LoadingSequence::releaseResources(out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(out.capacity(), 0u);
}

TEST_F(LoadingSequenceTest, AsyncListThatEndsAtOnceIsNotLeftRunning) {
    putList("bootSequence.bse", {});
    ASSERT_TRUE(LoadingSequence::loadAsync(String("bootSequence.bse"), true, nullptr));
    waitListThread();
    EXPECT_TRUE(LoadingSequence::isLoaded());
    EXPECT_EQ(m_files.m_loadBundles.load(), 1);
    EXPECT_EQ(m_files.m_unloadBundles.load(), 1);
    m_threads->CheckActiveThreads();

    // A list with entries: loaded on its thread, then the resource manager
    // has queued work until it has run it.
    putList("menus.bse", {"textures/a.png"});
    ASSERT_TRUE(LoadingSequence::loadAsync(String("menus.bse"), false, nullptr));
    waitListThread();
    m_threads->CheckActiveThreads(); // the finished list thread goes with the test
    EXPECT_EQ(LoadingSequence::getResources().size(), 1u);
    EXPECT_EQ(g_seqLog.calls, std::vector<std::string>{"textures/a.png"});
    EXPECT_FALSE(LoadingSequence::isLoaded());
    m_manager->flushPendingOps();
    m_manager->updateFilesToLoad();
    m_manager->synchronize();
    EXPECT_TRUE(LoadingSequence::isLoaded());
}

TEST_F(LoadingSequenceTest, ThreadThatCannotStartLoadsOnTheCallingThread) {
    putList("bootSequence.bse", {"textures/a.png"});
    delete m_threads;
    m_threads = new SeqNoThreadManager();
    ASSERT_TRUE(LoadingSequence::loadAsync(String("bootSequence.bse"), true, nullptr));
    EXPECT_FALSE(LoadingSequence::isAsyncRunning());
    EXPECT_EQ(LoadingSequence::getResources().size(), 1u);
    EXPECT_TRUE(find("textures/a.png")->isStatic());

    // No thread manager at all: the same.
    delete m_threads;
    m_threads = nullptr;
    putList("menus.bse", {"textures/e.png"});
    ASSERT_TRUE(LoadingSequence::loadAsync(String("menus.bse"), false, nullptr));
    EXPECT_FALSE(LoadingSequence::isAsyncRunning());
    EXPECT_EQ(LoadingSequence::getResources().size(), 2u);
}

} // namespace
