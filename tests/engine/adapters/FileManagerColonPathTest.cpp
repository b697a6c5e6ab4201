// A path with a colon skips the device roots and goes to the disc as it is;
// whatever it says, it cannot reach a file outside the disc root.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "adapters/wii/FileManager_ZOK.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileOpen.h"
#include "core/string/String.h"

namespace {

using ZOK::String;

TEST(FileManagerColonPath, CannotLeaveTheDiscRoot) {
    char tmpl[] = "/tmp/zok_colon_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path top(tmpl);
    const std::filesystem::path disc = top / "disc";
    std::filesystem::create_directories(disc / "inside");
    std::ofstream(top / "outside.txt") << "secret";
    std::ofstream(disc / "inside" / "ok.txt") << "ok";
    std::filesystem::create_directories(disc / "dev:");
    std::ofstream(disc / "dev:" / "in.txt") << "in";
    HostGetConfig()->discRoot = strdup(disc.c_str());
    DVDHostReset();
    ZOK::FileManager_ZOK::m_bBundleUsageEnabled.store(0);
    {
        ZOK::BundleManager bundles;
        ZOK::FileManager_ZOK_WII files;
        files.mountFileDevice(String("MainDrive"), String("/inside/"), 110, 2);
        EXPECT_TRUE(files.fileExists(String("ok.txt")));
        // The colon path is looked up from the disc root itself.
        EXPECT_TRUE(files.fileExists(String("dev:/in.txt")));
        const std::string absolute = (top / "outside.txt").string();
        const std::string tries[] = {
            "dvd:/../outside.txt", "dvd:\\..\\outside.txt", "x:/inside/../../outside.txt",
            "c:" + absolute,       "dvd:" + absolute,       ":/../outside.txt",
        };
        for (const std::string& t : tries) {
            const String path(t.c_str());
            String translated;
            EXPECT_TRUE(files.TranslatePath(translated, path, 2)) << t; // passed on as it is
            EXPECT_FALSE(files.fileExists(path)) << t;
            ZOK::File* f = files.openFile(path, 2);
            EXPECT_EQ(f, nullptr) << t;
            files.closeFile(f);
        }
    }
    free(const_cast<char*>(HostGetConfig()->discRoot));
    HostGetConfig()->discRoot = nullptr;
    DVDHostReset();
    std::error_code ec;
    std::filesystem::remove_all(top, ec);
}

} // namespace
