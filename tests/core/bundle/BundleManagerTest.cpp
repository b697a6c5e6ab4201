/*
 * Tests the bundle manager on an emulated disc: registration, lookup, opening on demand, closing
 * and load order. Registrations are shared between threads, while loadBundles gives the calling
 * thread its own list of open bundles, which does not follow later registrations until synchronize
 * is called. Parsed headers sit in a registry that the lists share, and several tests end by
 * checking that its count is back to 0. An open file keeps its bundle, and so the header, alive
 * past unloadBundles, until the file is closed and removePendings runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sdk/os/OS.h>

#include "core/bundle/BundleFile.h"
#include "core/bundle/BundleManager.h"
#include "core/bundle/BundleServices.h"
#include "core/bundle/Filepack.h"
#include "core/bundle/FilesPosition.h"
#include "core/container/Vector.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/thread/ThreadLocalStorage.h"
#include "tests/core/bundle/BundleTestSupport.h"

namespace {

using bundletest::pattern;
using bundletest::readAll;
using ZOK::BundleFile;
using ZOK::BundleManager;
using ZOK::BundlePriority_High;
using ZOK::BundlePriority_Normal;
using ZOK::Filepack;
using ZOK::FilesPosition;
using ZOK::String;
using ZOK::String8;
using ZOK::tools::BundleWriter;
using ZOK::tools::SecureFatWriter;

// The String8 temporary lives until the returned string has copied its characters. A null bundle
// gives "(none)", so a failed lookup reads as a plain mismatch.
std::string nameOf(BundleFile const* bundle) { return bundle ? String8(bundle->getName().cStr()).cStr() : "(none)"; }

// Runs fn on a thread of its own with engine thread storage.
template <class F>
void onEngineThread(F fn) {
    // The words start at zero, so the thread begins without a bundle list, and they live on its
    // stack until fn is done. An ASSERT inside fn returns from fn alone, so the pointer to them is
    // cleared on that path too.
    std::thread t([&] {
        uPtr words[ZOK::TLS_SLOT_COUNT] = {};
        OSSetThreadSpecific(0, words);
        fn();
        OSSetThreadSpecific(0, nullptr);
    });
    // Joining here keeps whatever fn captured by reference valid for as long as the thread runs.
    t.join();
}

class BundleManagerTest : public bundletest::DiscFolderTest {
protected:
    void SetUp() override {
        DiscFolderTest::SetUp();
        // Created after the base class has set up the disc folder and destroyed before it is torn
        // down, so the manager does not outlive the folder it reads from.
        m_manager.reset(new BundleManager());
    }
    void TearDown() override {
        m_manager.reset();
        DiscFolderTest::TearDown();
    }

    // A bundle "<name>_WII.ipk" holding each path with the bytes of
    // pattern(size, seed of the bundle name).
    void makeBundle(std::string const& name, std::vector<std::string> const& paths, size_t size = 100) {
        BundleWriter writer;
        for (std::string const& p : paths)
            writer.addFile(p, contentOf(name, p, size));
        // The suffix is added here, while registration takes the bare name: "x" is registered and
        // x_WII.ipk is the file.
        writeBundle(name + "_WII.ipk", writer);
    }
    static std::vector<u8> contentOf(std::string const& bundle, std::string const& path, size_t size = 100) {
        // The bundle name is part of the seed, so the same path gets different bytes in different
        // bundles and a content check also shows which bundle served it.
        return pattern(size, static_cast<u32>(std::hash<std::string>()(bundle + path)));
    }
    bool reg(char const* name, ZOK::BundlePriority priority = BundlePriority_Normal, char const* tag = nullptr,
             int cache = 0) {
        return m_manager->registerBundle(String(name), cache, priority, tag);
    }
    std::unique_ptr<BundleManager> m_manager;
};

TEST_F(BundleManagerTest, RegistrationCountsReferences) {
    makeBundle("bundle", {"a.bin"});
    makeBundle("x", {"a.bin"});
    makeBundle("y", {"a.bin"});
    // The version follows the set of registered bundles, not the calls: v0 + 1 when "bundle"
    // enters, the same while its count goes to 2 and back to 1, and v0 + 2 when it leaves.
    u32 const v0 = m_manager->getVersion();
    EXPECT_TRUE(reg("bundle"));
    EXPECT_TRUE(reg("bundle"));
    EXPECT_EQ(m_manager->getRegisteredCount(), 1u);
    EXPECT_EQ(m_manager->getVersion(), v0 + 1);
    auto const list = m_manager->getRegisteredList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_refCount, 2u);
    EXPECT_STREQ(list[0].m_fileName.cStr(), "bundle_WII.ipk");
    EXPECT_TRUE(m_manager->isRegistered(String("bundle")));

    EXPECT_TRUE(m_manager->unregisterBundle(String("bundle")));
    EXPECT_TRUE(m_manager->isRegistered(String("bundle")));
    EXPECT_EQ(m_manager->getVersion(), v0 + 1);
    EXPECT_TRUE(m_manager->unregisterBundle(String("bundle")));
    EXPECT_FALSE(m_manager->isRegistered(String("bundle")));
    EXPECT_EQ(m_manager->getVersion(), v0 + 2);
    // The last reference is already gone, so one more call is refused and the version stays as it
    // is.
    EXPECT_FALSE(m_manager->unregisterBundle(String("bundle")));

    // A bundle whose file is not on the disc is refused.
    EXPECT_FALSE(reg("missing"));
    EXPECT_EQ(m_manager->getRegisteredCount(), 0u);
    EXPECT_EQ(m_manager->getVersion(), v0 + 2);

    // Two entries in a row with the same tag both go; the other stays.
    EXPECT_TRUE(reg("x", BundlePriority_Normal, "level"));
    EXPECT_TRUE(reg("y", BundlePriority_Normal, "level"));
    EXPECT_TRUE(reg("bundle", BundlePriority_Normal, "boot"));
    // x and y stand next to each other. If taking x out moves y into its place, a loop that steps
    // on without looking there again would miss y.
    EXPECT_EQ(m_manager->unregisterBundleTag("level"), 0);
    EXPECT_FALSE(m_manager->isRegistered(String("x")));
    EXPECT_FALSE(m_manager->isRegistered(String("y")));
    EXPECT_TRUE(m_manager->isRegistered(String("bundle")));
}

TEST_F(BundleManagerTest, LookupTakesTheLatestRegistrationAndPriorityFirst) {
    makeBundle("patch", {"p.bin"});
    makeBundle("bundle", {"shared.bin", "b.bin"});
    makeBundle("bootsequence", {"boot.bin"});
    makeBundle("menus", {"shared.bin"});
    for (char const* name : {"patch", "bundle", "bootsequence", "menus"})
        ASSERT_TRUE(reg(name));
    EXPECT_EQ(m_manager->loadBundles(), 4u);
    // bundle and menus both hold shared.bin, and menus wins because it was registered later. The
    // capital S also checks that case does not matter.
    EXPECT_EQ(nameOf(m_manager->getBundle(String("Shared.bin"))), "menus_WII.ipk");
    EXPECT_EQ(nameOf(m_manager->getBundle(String("b.bin"))), "bundle_WII.ipk");
    EXPECT_EQ(m_manager->getBundle(String("nowhere.bin")), nullptr);
    EXPECT_TRUE(m_manager->fileExists(String("boot.bin")));
    EXPECT_EQ(m_manager->fileGetSize(String("boot.bin")), 100u);
    EXPECT_EQ(m_manager->fileGetSize(String("nowhere.bin")), 0u);

    std::unique_ptr<Filepack> file(m_manager->fileOpen(String("shared.bin")));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(*file), contentOf("menus", "shared.bin"));
    // Closed before unloadBundles, because an open file would keep the bundle pending and its
    // header in the registry, and the count of 0 below would not be reached.
    file.reset();

    // A priority 1 bundle registered first still wins.
    m_manager->unloadBundles();
    // Done while the thread has no list: loadBundles keeps a list that is already there, so it
    // takes the unload above for the changed registrations to be opened from scratch.
    m_manager->unregisterBundle(String("patch"));
    makeBundle("prio", {"shared.bin"});
    ASSERT_TRUE(reg("prio", BundlePriority_High));
    m_manager->loadBundles();
    EXPECT_EQ(nameOf(m_manager->getBundle(String("shared.bin"))), "prio_WII.ipk");
    m_manager->unloadBundles();
    EXPECT_EQ(m_manager->getBundle(String("shared.bin")), nullptr); // no list: nothing
    EXPECT_EQ(m_manager->getHeaderRegistry().getCount(), 0u);
}

TEST_F(BundleManagerTest, OpensBundlesOnDemandThroughTheGlobalFileTable) {
    makeBundle("lvl_a", {"world/a/one.isc.ckd", "world/a/two.isc.ckd"});
    makeBundle("lvl_b", {"world/b/one.isc.ckd"});
    makeBundle("evil", {"secret.ckd"});
    // The folder has to exist before a bundle is written into it. sub/lvl is a real bundle that
    // holds its listed path, so the null result further down comes from its name and not from a
    // missing file.
    std::filesystem::create_directories(hostPath("sub"));
    makeBundle("sub/lvl", {"world/c/one.isc.ckd"});
    SecureFatWriter fat;
    fat.addFile("world/a/one.isc.ckd", {"lvl_a"});
    fat.addFile("world/a/two.isc.ckd", {"lvl_a"});
    fat.addFile("world/a/three.isc.ckd", {"lvl_a"}); // not in the bundle after all
    fat.addFile("world/b/one.isc.ckd", {"lvl_b"});
    fat.addFile("world/c/one.isc.ckd", {"sub/lvl"});
    fat.addFile("secret.ckd", {"../evil"});
    fat.addFile("dev.ckd", {"c:evil"});
    ASSERT_TRUE(fat.writeFile(hostPath("secure_fat.gf")));
    // The table was written straight into the host folder, so the emulated disc is reset before
    // the manager looks for it.
    DVDHostReset();

    EXPECT_TRUE(m_manager->loadSecureFat());
    // Nothing is registered, so no bundle opens, but the call is still needed: it creates the
    // thread's list, which also keeps the bundles opened on demand.
    EXPECT_EQ(m_manager->loadBundles(), 0u);
    BundleManager::BundleList* list = BundleManager::getThreadList();
    ASSERT_NE(list, nullptr);

    BundleFile* a = m_manager->getBundle(String("World/A/One.isc.ckd"));
    EXPECT_EQ(nameOf(a), "lvl_a_WII.ipk");
    EXPECT_EQ(list->m_onDemand.size(), 1u);
    // The table names lvl_a for this path as well, so the bundle already open must be found again
    // and the list must not grow.
    EXPECT_EQ(m_manager->getBundle(String("world/a/two.isc.ckd")), a);
    EXPECT_EQ(list->m_onDemand.size(), 1u);
    // Named by the table but absent from the bundle: not found, not reopened.
    EXPECT_FALSE(m_manager->fileExists(String("world/a/three.isc.ckd")));
    EXPECT_EQ(list->m_onDemand.size(), 1u);

    std::unique_ptr<Filepack> file(m_manager->fileOpen(String("world/b/one.isc.ckd")));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(*file), contentOf("lvl_b", "world/b/one.isc.ckd"));
    EXPECT_EQ(list->m_onDemand.size(), 2u);
    file.reset();

    // Names with a separator, a device or a way up are never opened.
    EXPECT_EQ(m_manager->getBundle(String("world/c/one.isc.ckd")), nullptr);
    EXPECT_EQ(m_manager->getBundle(String("secret.ckd")), nullptr);
    EXPECT_EQ(m_manager->getBundle(String("dev.ckd")), nullptr);
    EXPECT_EQ(list->m_onDemand.size(), 2u);
    m_manager->unloadBundles();
    EXPECT_EQ(m_manager->getHeaderRegistry().getCount(), 0u);
}

TEST_F(BundleManagerTest, AListedFileThatDoesNotOpenIsToldFromAMissingOne) {
    // The bundle ends where a.bin's copy ends: b.bin is listed, its bytes are
    // not there.
    BundleWriter writer;
    writer.addFile("a.bin", pattern(300, 1));
    writer.addFile("b.bin", pattern(300, 2));
    std::vector<u8> bytes;
    ASSERT_TRUE(writer.build(bytes));
    // Positions are absolute, so this keeps the 132 header bytes and the 300 bytes of a.bin, 432
    // in all. b.bin would run on to 732, while the table still lists it.
    bytes.resize(writer.getPlacements()[0].positions[0] + 300);
    writeBytes("cut_WII.ipk", bytes);
    ASSERT_TRUE(reg("cut"));
    ASSERT_EQ(m_manager->loadBundles(), 1u);

    ZOK::FilepackOpenFailure why = ZOK::FilepackOpenFailure::None;
    std::unique_ptr<Filepack> a(m_manager->fileOpen(String("a.bin"), &why));
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(why, ZOK::FilepackOpenFailure::None);
    EXPECT_EQ(m_manager->fileOpen(String("b.bin"), &why), nullptr);
    EXPECT_EQ(why, ZOK::FilepackOpenFailure::CopyOutside);
    EXPECT_EQ(m_manager->fileOpen(String("c.bin"), &why), nullptr);
    EXPECT_EQ(why, ZOK::FilepackOpenFailure::NotListed);

    String8 text;
    ASSERT_TRUE(m_manager->explainOpenFailure(String("b.bin"), text));
    EXPECT_STREQ(text.cStr(), "listed in cut_WII.ipk, but its copy lies past the end of the bundle");
    // A false result covers two cases, a file that opens and one that no bundle lists, so text is
    // to be used after a true result.
    EXPECT_FALSE(m_manager->explainOpenFailure(String("a.bin"), text)); // it opens
    EXPECT_FALSE(m_manager->explainOpenFailure(String("c.bin"), text)); // nobody lists it
    a.reset();
    m_manager->unloadBundles();
}

TEST_F(BundleManagerTest, MissingOrBadGlobalFileTableLeavesOnDemandOff) {
    EXPECT_FALSE(m_manager->loadSecureFat());
    EXPECT_EQ(m_manager->getGlobalFat(), nullptr);
    // Before this there was no file at all; now there is one of five bytes that does not load.
    // Both must leave the global table null, not half filled.
    ZOK::tools::writeHostFile(hostPath("secure_fat.gf"), {0, 0, 0, 9, 1});
    DVDHostReset();
    EXPECT_FALSE(m_manager->loadSecureFat());
    EXPECT_EQ(m_manager->getGlobalFat(), nullptr);
}

TEST_F(BundleManagerTest, ClosingWithAnOpenFileWaitsForIt) {
    makeBundle("bundle", {"a.bin"});
    ASSERT_TRUE(reg("bundle", BundlePriority_Normal, nullptr, 1));
    ASSERT_EQ(m_manager->loadBundles(), 1u);
    std::unique_ptr<Filepack> file(m_manager->fileOpen(String("a.bin")));
    ASSERT_NE(file, nullptr);
    // The open file keeps the bundle from being destroyed, so it moves from the thread's list to
    // the pending ones. removePendings has to pass over it for now, or file would lose the source
    // of its bytes.
    m_manager->unloadBundles();
    EXPECT_EQ(m_manager->getPendingCount(), 1u);
    m_manager->removePendings();
    EXPECT_EQ(m_manager->getPendingCount(), 1u);
    // The parked bundle still serves its file.
    EXPECT_EQ(readAll(*file), contentOf("bundle", "a.bin"));
    EXPECT_EQ(m_manager->getHeaderRegistry().getCount(), 1u);
    // With the file closed, the next removePendings can free the bundle, and with it goes the last
    // use of the header.
    file.reset();
    m_manager->removePendings();
    EXPECT_EQ(m_manager->getPendingCount(), 0u);
    EXPECT_EQ(m_manager->getHeaderRegistry().getCount(), 0u);
}

TEST_F(BundleManagerTest, SynchronizeFollowsRegistrationsOfOtherThreads) {
    for (char const* name : {"a", "b", "c", "d"})
        makeBundle(name, {std::string(name) + ".bin"});
    ASSERT_TRUE(reg("a"));
    ASSERT_TRUE(reg("b"));
    ASSERT_EQ(m_manager->loadBundles(), 2u);
    BundleManager::BundleList* list = BundleManager::getThreadList();
    // Index 1 is b, as the list keeps the order of registration. The pointer is kept to show that
    // synchronize leaves b open instead of opening it again.
    BundleFile* b = list->m_registered[1];

    // Registering needs no engine thread storage, so a plain thread will do. The net change is a
    // out and c in, since missing has no file and is refused.
    std::thread other([&] {
        m_manager->unregisterBundle(String("a"));
        m_manager->registerBundle(String("c"), 0, BundlePriority_Normal, nullptr);
        m_manager->registerBundle(String("missing"), 0, BundlePriority_Normal, nullptr);
    });
    other.join();
    // Not yet seen by this thread.
    EXPECT_EQ(nameOf(m_manager->getBundle(String("a.bin"))), "a_WII.ipk");
    // Up to here this thread works from the list it loaded, a and b. Now a is closed, b is kept
    // and c is added behind it, all in the same list object.
    m_manager->synchronize();
    ASSERT_EQ(list->m_registered.size(), 2u);
    EXPECT_EQ(list->m_registered[0], b);
    EXPECT_EQ(nameOf(list->m_registered[1]), "c_WII.ipk");
    EXPECT_EQ(m_manager->getBundle(String("a.bin")), nullptr);
    // One header each for b and c: closing a has to release its header too.
    EXPECT_EQ(m_manager->getHeaderRegistry().getCount(), 2u);

    // An entry that fails to open never keeps a stale bundle in line.
    std::remove(hostPath("d_WII.ipk").c_str());
    ASSERT_FALSE(reg("d"));
    makeBundle("d", {"d.bin"});
    // The file must exist for the registration to be accepted. Removing it afterwards leaves d
    // registered with nothing to open, which is what synchronize then meets.
    ASSERT_TRUE(reg("d"));
    std::remove(hostPath("d_WII.ipk").c_str());
    DVDHostReset();
    m_manager->unregisterBundle(String("c"));
    m_manager->synchronize();
    // c is unregistered and d cannot be opened, so b alone is left and no empty or old entry may
    // stand in d's place.
    ASSERT_EQ(list->m_registered.size(), 1u);
    EXPECT_EQ(list->m_registered[0], b);

    // A second loadBundles on the same thread keeps its list.
    EXPECT_EQ(m_manager->loadBundles(), 1u);
    EXPECT_EQ(BundleManager::getThreadList(), list);
    m_manager->unloadBundles();
    EXPECT_EQ(m_manager->getHeaderRegistry().getCount(), 0u);
}

TEST_F(BundleManagerTest, ThreadsShareOneParsedTable) {
    makeBundle("bundle", {"a.bin"});
    ASSERT_TRUE(reg("bundle"));
    ASSERT_EQ(m_manager->loadBundles(), 1u);
    BundleFile* mine = m_manager->getBundle(String("a.bin"));
    ASSERT_NE(mine, nullptr);
    onEngineThread([&] {
        // A list belongs to one thread, so this one starts with none and finds nothing, although
        // the bundle is registered and open elsewhere.
        EXPECT_EQ(BundleManager::getThreadList(), nullptr);
        EXPECT_EQ(m_manager->getBundle(String("a.bin")), nullptr);
        ASSERT_EQ(m_manager->loadBundles(), 1u);
        BundleFile* theirs = m_manager->getBundle(String("a.bin"));
        ASSERT_NE(theirs, nullptr);
        EXPECT_NE(theirs, mine);
        // Each thread has a BundleFile of its own, but both must point at the same header, so the
        // table is not parsed a second time.
        EXPECT_EQ(theirs->getHeader(), mine->getHeader());
        std::unique_ptr<Filepack> file(m_manager->fileOpen(String("a.bin")));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(readAll(*file), contentOf("bundle", "a.bin"));
        m_manager->unloadBundles();
    });
    // The other thread's unload must not free the header, because this thread's bundle still uses
    // it.
    EXPECT_EQ(m_manager->getHeaderRegistry().getCount(), 1u);
    // A thread without engine storage cannot keep a list: nothing opens.
    std::thread bare([&] { EXPECT_EQ(m_manager->loadBundles(), 0u); });
    bare.join();
    m_manager->unloadBundles();
}

// Points to a map on the test's stack and does not own it. It has to be set before orderLoad runs,
// as resourcePath reads through it.
std::map<uPtr, std::string>* g_resourcePaths = nullptr;

class MapResourcePaths : public ZOK::BundleResourceServices {
public:
    bool resourcePath(uPtr resource, String& path) override {
        auto const it = g_resourcePaths->find(resource);
        // An unknown resource returns false and leaves path untouched.
        if (it == g_resourcePaths->end())
            return false;
        path = String(it->second.c_str());
        return true;
    }
};

TEST_F(BundleManagerTest, OrderLoadSortsByGroupThenDiscPosition) {
    BundleWriter writer;
    // Laid out in this order: c, a, b.
    writer.addFile("c.bin", pattern(10, 1));
    writer.addFile("a.bin", pattern(20, 2));
    writer.addFile("b.bin", pattern(30, 3));
    writeBundle("bundle_WII.ipk", writer);
    ASSERT_TRUE(reg("bundle"));
    m_manager->loadBundles();
    // Resources 2 and 5 share b.bin and so have the same position, which leaves the group key to
    // separate them. loose.bin is in no bundle.
    std::map<uPtr, std::string> paths = {{1, "a.bin"}, {2, "b.bin"}, {3, "c.bin"}, {4, "loose.bin"}, {5, "b.bin"}};
    g_resourcePaths = &paths;
    MapResourcePaths resourcePaths;
    ZOK::BundleResourceServices::install(&resourcePaths);

    ZOK::Vector<FilesPosition> requests(5);
    for (u32 i = 0; i < 5; ++i)
        requests[i].m_resource = i + 1;
    requests[4].m_groupKey = 7;
    // Fills in bundle, position and length and sorts the vector in place, so the indices below
    // follow the new order: requests[1] is now resource 4.
    m_manager->orderLoad(requests);
    // Taken out before resourcePaths and paths go out of scope, because both are held by pointer.
    ZOK::BundleResourceServices::install(nullptr);
    g_resourcePaths = nullptr;

    std::vector<uPtr> order;
    for (FilesPosition const& r : requests)
        order.push_back(r.m_resource);
    // Resource 5 leads because of its group key, 7. Among the rest the position decides: loose.bin
    // at 0, c.bin at h, a.bin at h + 10 and b.bin at h + 10 + 20.
    EXPECT_EQ(order, (std::vector<uPtr>{5, 4, 3, 1, 2}));
    u64 const h = writer.getHeaderSize();
    EXPECT_EQ(requests[1].m_bundle, nullptr);
    EXPECT_EQ(requests[1].m_position, 0u);
    EXPECT_EQ(requests[2].m_position, h);
    EXPECT_EQ(requests[3].m_position, h + 10);
    EXPECT_EQ(requests[3].m_length, 20u);
    EXPECT_EQ(requests[4].m_position, h + 30);
    EXPECT_NE(requests[4].m_bundle, nullptr);
    m_manager->unloadBundles();
}

} // namespace
