/*
 * Makes a temporary folder the global disc root and builds the bundle and file managers over it,
 * so one instance must outlive all file access in a test.
 */
#pragma once
// A host folder as the disc, read through the Wii file manager, for tests
// that load sound files and movies by name.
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
#include "core/string/String.h"
#include "tools/bundle_writer/BundleWriter.h"

namespace soundtest {

class SoundTestDisc {
public:
    SoundTestDisc() {
        // A writable array, because mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/zok_sound_disc_XXXXXX";
        if (mkdtemp(tmpl))
            m_root = tmpl;
        // The configuration borrows this pointer, so m_root must stay unchanged until the
        // destructor clears it.
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
        ZOK::FileManager_ZOK::m_bBundleUsageEnabled.store(0);
        m_bundles.reset(new ZOK::BundleManager());
        m_files.reset(new ZOK::FileManager_ZOK_WII());
        m_files->mountFileDevice(ZOK::String("MainDrive"), ZOK::String("/"), 110, 2);
    }
    ~SoundTestDisc() {
        // Torn down in reverse order of construction, while the disc root is still set.
        m_files.reset();
        m_bundles.reset();
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    void write(const std::string& rel, const std::vector<u8>& bytes) {
        // rel must have no leading slash: joining an absolute path would discard m_root.
        std::filesystem::path p = std::filesystem::path(m_root) / rel;
        std::filesystem::create_directories(p.parent_path());
        EXPECT_TRUE(ZOK::tools::writeHostFile(p.string(), bytes));
        DVDHostReset();
    }

private:
    std::string m_root;
    std::unique_ptr<ZOK::BundleManager> m_bundles;
    std::unique_ptr<ZOK::FileManager_ZOK> m_files;
};

} // namespace soundtest
