// The loading thread with the real bundle manager: a batch is read in the
// order of the files' positions in the bundle, files on the disc outside
// any bundle first.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"
#include "tools/bundle_writer/BundleWriter.h"

namespace {

using namespace ZOK;
using namespace restest;

// Gives a test its own empty disc folder. The host configuration is process-wide, so it is cleared
// again before the folder is deleted.
class ResourceBundleOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/zok_resource_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        // The configuration keeps a bare pointer into m_root, so m_root must not be changed or
        // destroyed until TearDown has set discRoot back to null.
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
    }
    void TearDown() override {
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    std::string m_root;
};

TEST_F(ResourceBundleOrderTest, BatchFollowsTheBundlePositions) {
    FileServer server;
    server.rebuildCookDepot(String("WII"));

    tools::BundleWriter writer;
    const std::vector<u8> bytes(64, 0x5A);
    // The files are added in the order 3000, 1000, 2000, so neither the order of adding nor its
    // reverse matches the order by position.
    writer.addFileAt("zok_cooked/wii/lvl/far.png.ckd", bytes, {3000});
    writer.addFileAt("zok_cooked/wii/lvl/near.png.ckd", bytes, {1000});
    writer.addFileAt("zok_cooked/wii/lvl/middle.png.ckd", bytes, {2000});
    ASSERT_TRUE(writer.writeFile(m_root + "/level_WII.ipk"));
    std::filesystem::create_directories(m_root + "/zok_cooked/wii/lvl");
    ASSERT_TRUE(tools::writeHostFile(m_root + "/zok_cooked/wii/lvl/loose.png.ckd", bytes));
    DVDHostReset();

    BundleManager bundles;
    // The bundle is registered by its bare name, while the file on the disc is level_WII.ipk.
    ASSERT_TRUE(bundles.registerBundle(String("level"), 0, BundlePriority_Normal, nullptr));

    FakeWorld world;
    ZOK_ThreadManager threads;
    {
        // The inner scope destroys the manager, and with it the use of the loader, before the
        // world, the thread manager and the bundles declared outside it.
        ResourceManager manager(new (MemoryId::mId_Resource) FakeLoader(world));
        ASSERT_TRUE(manager.launch());
        for (const char* path : {"lvl/far.png", "lvl/loose.png", "lvl/near.png", "lvl/middle.png"})
            manager.queryAddUserToResourcePhysicalData(
                manager.newResourceIDFromFile(Resource::ResourceType_Texture, Path(path)));
        // The first call applies the queued users and hands the batch to the thread; the one after
        // the wait publishes the result.
        manager.synchronize();
        manager.waitLoadingBatchDone();
        manager.synchronize();

        // loose.png has no bundle position and leads; the others follow as 1000, 2000, 3000,
        // although far.png was requested first.
        const std::vector<std::string> expected = {"lvl/loose.png", "lvl/near.png", "lvl/middle.png", "lvl/far.png"};
        EXPECT_EQ(world.loads(), expected);
        EXPECT_EQ(manager.areBundlesInUse(), 1);
        EXPECT_EQ(manager.getErrorCount(), 0u);
    }
}

} // namespace
