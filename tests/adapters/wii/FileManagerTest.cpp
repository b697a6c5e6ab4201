/*
 * Runs the console file manager against a temporary host folder that plays the disc, so real files
 * and bundles go through its usual lookups. The fixture points the host disc layer at that folder,
 * creates the bundle manager and then the file manager, and undoes it all after each test. Tests
 * write loose files, bundles or a file table into the folder, then mount, register and load, and
 * open by path. Since every payload's bytes are known, a read shows which source answered. The
 * disc root, the bundle switch and the installed services are global, so they must be put back
 * before the next test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "adapters/wii/FileManager_ZOK.h"
#include "core/bundle/BundleManager.h"
#include "core/bundle/BundleServices.h"
#include "core/bundle/Filepack.h"
#include "core/file/FileOpen.h"
#include "core/file/hwFile.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "tools/bundle_writer/BundleWriter.h"

namespace {

using ZOK::BundleManager;
using ZOK::File;
using ZOK::FileManager;
using ZOK::FileManager_ZOK;
using ZOK::FileManager_ZOK_WII;
using ZOK::String;
using ZOK::String8;
using ZOK::tools::BundleWriter;

// The std::string is copied out before the temporary String8 behind the pointer is destroyed at
// the end of the return statement.
std::string text8(String const& s) { return String8(s.cStr()).cStr(); }

// Fills a repeatable pattern, so a test can rebuild the expected bytes from size and seed alone.
// The multiple of 7 on its own would repeat every 256 bytes; mixing in i >> 5 makes distant blocks
// differ too. With seed 1, byte 0 is 1, byte 1 is 8 and byte 32 is 225 ^ 1 = 224.
std::vector<u8> bytesOf(size_t size, u32 seed) {
    std::vector<u8> b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<u8>((i * 7 + seed) ^ (i >> 5));
    return b;
}

// Gives an empty vector on a failed or short read, the same as for an empty file, so callers
// compare with contents that are not empty.
std::vector<u8> readAll(File& file) {
    std::vector<u8> out(static_cast<size_t>(file.getLength()));
    u32 count = 0;
    if (!out.empty() && (!file.read(out.data(), static_cast<u32>(out.size()), &count) || count != out.size()))
        out.clear();
    return out;
}

// Holds the two managers and the folder for one test. If the folder can't be made, SetUp stops
// there and the test body is skipped, but TearDown still runs, so it has to cope with null
// managers and an empty root.
class FileManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zok_filemanager_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        // The configuration borrows the string's buffer: m_root must not change from here until
        // TearDown sets discRoot back to null.
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
        FileManager_ZOK::m_bBundleUsageEnabled.store(0);
        m_bundles.reset(new BundleManager());
        m_files.reset(new FileManager_ZOK_WII());
    }
    void TearDown() override {
        // Reverse of the order in SetUp: the file manager goes while the bundle manager still
        // exists.
        m_files.reset();
        m_bundles.reset();
        FileManager_ZOK::m_bBundleUsageEnabled.store(0);
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // Puts a file on the disc, making its folders first. The path must be relative, because
    // joining an absolute one would discard m_root. The host disc layer is reset after each write,
    // as the contents under its root have changed. A failed ASSERT_TRUE leaves just this helper;
    // the calling test carries on, marked as failed.
    void write(std::string const& rel, std::vector<u8> const& bytes) {
        std::filesystem::path p = std::filesystem::path(m_root) / rel;
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(ZOK::tools::writeHostFile(p.string(), bytes));
        DVDHostReset();
    }
    void mountMain() { m_files->mountFileDevice(String("MainDrive"), String("/"), 110, 2); }

    std::string m_root;
    std::unique_ptr<BundleManager> m_bundles;
    std::unique_ptr<FileManager_ZOK> m_files;
};

// Destroys the file manager in mid-test to see its global registrations undone; the reset in
// TearDown then finds a null pointer and does nothing.
TEST_F(FileManagerTest, IsTheSingleInstanceAndInstallsTheCoreServices) {
    EXPECT_EQ(FileManager::instance(), m_files.get());
    EXPECT_NE(ZOK::FileOpenServices::get(), nullptr);
    // Kept for comparing addresses after the manager is gone, never for calling through.
    ZOK::BundleServices* const bundleServices = ZOK::BundleServices::get();
    m_files.reset();
    EXPECT_EQ(FileManager::instance(), nullptr);
    EXPECT_EQ(ZOK::FileOpenServices::get(), nullptr);
    // The defaults are back in place of the file manager's.
    EXPECT_NE(ZOK::BundleServices::get(), bundleServices);
}

TEST_F(FileManagerTest, TranslatesThroughTheDevicesInPriorityOrder) {
    // With no device mounted the call fails and must leave the output as it was, which the marker
    // text shows.
    String out("unchanged");
    EXPECT_FALSE(m_files->TranslatePath(out, String("a/b.txt"), 2));
    EXPECT_EQ(text8(out), "unchanged");

    write("low/only_low.txt", {1});
    // Mounted with the higher number first, yet device 0 turns out to be Low: the list is kept in
    // rising order of priority, not in order of mounting.
    m_files->mountFileDevice(String("High"), String("/high/"), 110, 2);
    m_files->mountFileDevice(String("Low"), String("/low/"), 50, 2);
    ASSERT_EQ(m_files->getDeviceCount(), 2u);
    EXPECT_EQ(text8(m_files->getDevice(0)->m_name), "Low");

    // A path with a colon is never looked up.
    EXPECT_TRUE(m_files->TranslatePath(out, String("dev:/x/y.txt"), 2));
    EXPECT_EQ(text8(out), "dev:\\x\\y.txt");
    EXPECT_TRUE(m_files->TranslatePath(out, String("only_low.txt"), 2));
    EXPECT_EQ(text8(out), "\\low\\only_low.txt");
    // Found nowhere: the last device's candidate.
    EXPECT_TRUE(m_files->TranslatePath(out, String("dir/nowhere.txt"), 2));
    // The call returns true even though no such file exists, so its result is no proof that the
    // path can be opened.
    EXPECT_EQ(text8(out), "\\high\\dir\\nowhere.txt");

    m_files->getPlatformFilename(out, String("game"));
    EXPECT_EQ(text8(out), "game_WII_rls");
    EXPECT_EQ(m_files->closeFile(nullptr), 0);
}

TEST_F(FileManagerTest, OpensFromBundlesFirstThenFromTheDisc) {
    mountMain();
    // The four payloads differ in size and seed. raw and shadowed go under the same path, 3000
    // bytes in the bundle and 40 loose on the disc, so the bytes read tell which copy was opened.
    std::vector<u8> const packed = bytesOf(100000, 1);
    std::vector<u8> const raw = bytesOf(3000, 2);
    std::vector<u8> const loose = bytesOf(500, 3);
    std::vector<u8> const shadowed = bytesOf(40, 4);
    BundleWriter writer;
    // The last argument, 99, is the write time that getLastTimeWriteAccess has to return further
    // down.
    writer.addFile("zok_cooked/wii/world/level1/level1.isc.ckd", packed, true, 1, 99);
    writer.addFile("zok_cooked/wii/world/level1/raw.act.ckd", raw, false, 2);
    std::vector<u8> bundle;
    ASSERT_TRUE(writer.build(bundle));
    // Bundles are registered by bare name: "bundle" is looked for as bundle_WII.ipk.
    write("bundle_WII.ipk", bundle);
    write("zok_cooked/wii/world/loose.isc.ckd", loose);
    write("zok_cooked/wii/world/level1/raw.act.ckd", shadowed);

    // Before any registration bundles stay off: the disc answers.
    EXPECT_EQ(m_files->loadBundles(), 0u);
    EXPECT_EQ(FileManager_ZOK::m_bBundleUsageEnabled.load(), 0u);
    std::unique_ptr<File> early(m_files->openFile(String("zok_cooked/wii/world/level1/raw.act.ckd"), 2));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(readAll(*early), shadowed);
    // This entry exists in the bundle alone, so with bundles off it can't be found.
    EXPECT_EQ(m_files->openFile(String("zok_cooked/wii/world/level1/level1.isc.ckd"), 2), nullptr);
    m_files->unloadBundles();

    // No absent_WII.ipk was written, and the failure shows at registration. The load below still
    // counts one bundle, so the failed call leaves nothing behind.
    EXPECT_FALSE(m_files->registerBundle(String("absent"), 0, FileManager::BundlePriority_Normal, nullptr));
    ASSERT_TRUE(m_files->registerBundle(String("bundle"), 0, FileManager::BundlePriority_Normal, nullptr));
    EXPECT_TRUE(m_files->isBundleRegistered(String("bundle")));
    EXPECT_EQ(m_files->loadBundles(), 1u);
    EXPECT_EQ(FileManager_ZOK::m_bBundleUsageEnabled.load(), 1u);

    // A compressed entry, found whatever the case and slashes.
    File* file = m_files->openFile(String("ZOK_COOKED\\WII\\World\\Level1\\level1.isc.ckd"), 2);
    ASSERT_NE(file, nullptr);
    // The length is that of the unpacked data, 100000 bytes, not the packed size.
    EXPECT_EQ(file->getLength(), packed.size());
    EXPECT_EQ(readAll(*file), packed);
    EXPECT_EQ(m_files->closeFile(file), 0);
    // The bundle wins over the loose copy of the same name.
    std::unique_ptr<File> fromBundle(ZOK::FileOpen::openFile(String("zok_cooked/wii/world/level1/raw.act.ckd"), 2));
    // Opened through the static FileOpen, which reaches the manager by way of the service it
    // installed.
    ASSERT_NE(fromBundle, nullptr);
    EXPECT_EQ(readAll(*fromBundle), raw);
    // Handles are released as the test goes, so that held is the one open file when the bundles
    // are unloaded.
    fromBundle.reset();
    // Not in a bundle: the disc folder.
    std::unique_ptr<File> fromDisc(m_files->openFile(String("zok_cooked/wii/world/loose.isc.ckd"), 2));
    ASSERT_NE(fromDisc, nullptr);
    EXPECT_EQ(readAll(*fromDisc), loose);
    fromDisc.reset();
    EXPECT_EQ(m_files->openFile(String("zok_cooked/wii/world/missing.isc.ckd"), 2), nullptr);

    EXPECT_TRUE(m_files->fileExists(String("zok_cooked/wii/world/level1/level1.isc.ckd")));
    EXPECT_TRUE(m_files->fileExists(String("zok_cooked/wii/world/loose.isc.ckd")));
    EXPECT_FALSE(m_files->fileExists(String("zok_cooked/wii/world/missing.isc.ckd")));
    EXPECT_EQ(m_files->getFileSize(String("zok_cooked/wii/world/level1/level1.isc.ckd")), packed.size());
    // Sizes come from bundle entries: this loose file exists with 500 bytes and still reports 0,
    // so 0 doesn't mean missing.
    EXPECT_EQ(m_files->getFileSize(String("zok_cooked/wii/world/loose.isc.ckd")), 0u);
    EXPECT_EQ(m_files->getLastTimeWriteAccess(String("zok_cooked/wii/world/level1/level1.isc.ckd")), 99u);

    // Closing with an open file parks the bundle until the frame's close.
    std::unique_ptr<File> held(m_files->openFile(String("zok_cooked/wii/world/level1/raw.act.ckd"), 2));
    ASSERT_NE(held, nullptr);
    m_files->unloadBundles();
    EXPECT_EQ(m_bundles->getPendingCount(), 1u);
    // The reader goes first; only then does closing the pending bundles bring the count from 1 to
    // 0.
    held.reset();
    m_files->closePendingBundles();
    EXPECT_EQ(m_bundles->getPendingCount(), 0u);

    EXPECT_TRUE(m_files->unregisterBundle(String("bundle")));
    EXPECT_EQ(m_files->unregisterBundleTag("none"), 0);
    // Fails because this test writes no secure_fat.gf.
    EXPECT_FALSE(m_files->loadSecureFat());
    // Deleting is refused, and the next check confirms that the file is still there.
    EXPECT_FALSE(m_files->deleteFile(String("zok_cooked/wii/world/loose.isc.ckd")));
    EXPECT_TRUE(m_files->fileExists(String("zok_cooked/wii/world/loose.isc.ckd")));
}

// The level's bundle is written but never registered. Opening its file must therefore go from the
// path to the table, from there to the name lvl_a, and so to lvl_a_WII.ipk.
TEST_F(FileManagerTest, FindsFilesThroughTheGlobalFileTable) {
    mountMain();
    BundleWriter writer;
    writer.addFile("zok_cooked/wii/world/lvl_a/lvl_a.isc.ckd", bytesOf(800, 5), true);
    std::vector<u8> bundle;
    ASSERT_TRUE(writer.build(bundle));
    write("lvl_a_WII.ipk", bundle);
    // An unrelated bundle with a single one-byte entry. It is there to be registered, since
    // bundles stay off until one is; the file looked for is not in it.
    write("bundle_WII.ipk", [] {
        BundleWriter w;
        w.addFile("x.bin", {1});
        std::vector<u8> b;
        w.build(b);
        return b;
    }());
    ZOK::tools::SecureFatWriter fat;
    // The table names the bundle without its _WII.ipk ending, just as registerBundle does.
    fat.addFile("zok_cooked/wii/world/lvl_a/lvl_a.isc.ckd", {"lvl_a"});
    write("secure_fat.gf", fat.build());

    ASSERT_TRUE(m_files->loadSecureFat());
    ASSERT_TRUE(m_files->registerBundle(String("bundle"), 0, FileManager::BundlePriority_Normal, nullptr));
    m_files->loadBundles();
    std::unique_ptr<File> file(m_files->openFile(String("zok_cooked/wii/world/lvl_a/lvl_a.isc.ckd"), 2));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(*file), bytesOf(800, 5));
    file.reset();
    // Neither call has a result checked; they run here after a bundle was reached through the
    // table, with its file already closed.
    m_files->reloadBundles();
    m_files->unloadBundles();
}

} // namespace
