#pragma once
// Shared set-up of the bundle tests: a temporary folder as the disc, zlib bundle
// services installed for the bundle reader, and helpers to write
// bundles and file tables there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "core/bundle/BundleServices.h"
#include "core/file/File.h"
#include "core/string/String.h"
#include "support/ZlibBundleServices.h"
#include "tools/bundle_writer/BundleWriter.h"

namespace bundletest {

// Deterministic bytes that differ from file to file.
inline std::vector<u8> pattern(size_t size, u32 seed) {
    std::vector<u8> bytes(size);
    u32 x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<u8>(x);
    }
    return bytes;
}

// Text-like bytes that compress well.
inline std::vector<u8> text(size_t size, u32 seed) {
    static char const words[] = "the quick brown fox jumps over the lazy dog ";
    std::vector<u8> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<u8>(words[(i + seed) % (sizeof(words) - 1)]);
    return bytes;
}

inline std::vector<u8> readAll(ZOK::File& file) {
    std::vector<u8> out(static_cast<size_t>(file.getLength()));
    u32 count = 0;
    if (!out.empty() && (!file.read(out.data(), static_cast<u32>(out.size()), &count) || count != out.size()))
        out.clear();
    return out;
}

class DiscFolderTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zok_bundle_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
        m_previousServices = ZOK::BundleServices::get();
        ZOK::BundleServices::install(&m_zlib);
    }
    void TearDown() override {
        ZOK::BundleServices::install(m_previousServices);
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    std::string hostPath(std::string const& name) const { return m_root + "/" + name; }

    void writeBytes(std::string const& name, std::vector<u8> const& bytes) {
        ASSERT_TRUE(ZOK::tools::writeHostFile(hostPath(name), bytes));
        DVDHostReset(); // the disc forgets what it saw of an older file
    }
    void writeBundle(std::string const& name, ZOK::tools::BundleWriter const& writer) {
        std::vector<u8> bytes;
        ASSERT_TRUE(writer.build(bytes));
        writeBytes(name, bytes);
    }

    std::string m_root;
    testsupport::ZlibBundleServices m_zlib;
    ZOK::BundleServices* m_previousServices = nullptr;
};

} // namespace bundletest
