// The program's failure report over the run's one record: each entry named
// once on stderr, a file of the disc worded by what the disc holds in its
// place, and every entry counted as a failure of the run.
#include "app/DataReport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "core/file/LoadFailureLog.h"

namespace {

using namespace ZOK;
namespace fs = std::filesystem;

class DataReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = *HostGetConfig();
        char tmpl[] = "/tmp/zok_report_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
        // What earlier tests left is forgotten (the record keeps a bounded
        // number of entries word for word).
        LoadFailureLog::clear();
        report::printLoadFailures();
        m_before = report::getFailureCount();
    }
    void TearDown() override {
        HostRestoreConfig(&m_saved);
        DVDHostReset();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    // What printLoadFailures writes now.
    static std::string printed() {
        testing::internal::CaptureStderr();
        report::printLoadFailures();
        return testing::internal::GetCapturedStderr();
    }

    HostConfig m_saved{};
    std::string m_root;
    u32 m_before = 0;
};

TEST_F(DataReportTest, AFileOfTheDiscIsWordedByWhatTheDiscHoldsInItsPlace) {
    fs::create_directories(m_root + "/folder.alias");
    std::ofstream(m_root + "/empty.alias").close();
    ASSERT_EQ(mkfifo((m_root + "/fifo.alias").c_str(), 0644), 0);
    std::ofstream(m_root + "/cut.alias") << "abcdef";
    const ReadFailure notOpened{ReadFailureCause::CannotOpen, 0, 0};
    struct {
        const char* file;
        ReadFailure failure;
        const char* line;
    } const cases[] = {
        {"missing.alias", notOpened, "zok: missing.alias: missing (No such file or directory)\n"},
        {"folder.alias", notOpened, "zok: folder.alias: is a directory, not the alias file\n"},
        {"fifo.alias", notOpened, "zok: fifo.alias: is a FIFO, not the alias file\n"},
        {"empty.alias",
         {ReadFailureCause::TooShort, 0, 0},
         "zok: empty.alias: is empty (0 bytes), not the alias file\n"},
        // There and whole: the reader's own cause.
        {"cut.alias",
         {ReadFailureCause::TooShort, 4, 0},
         "zok: cut.alias: damaged: the alias file does not read (too short at byte 4)\n"},
    };
    for (const auto& c : cases) {
        LoadFailureLog::add(c.file, "the alias file", c.failure, LoadFailureLog::Where::Disc);
        EXPECT_EQ(printed(), c.line) << c.file;
    }
    // A file of the bundles keeps the reader's words.
    LoadFailureLog::add("config/x.gmc", "the template", notOpened);
    EXPECT_EQ(printed(), "zok: config/x.gmc: Missing file: config/x.gmc\n");
    EXPECT_EQ(report::getFailureCount(), m_before + 6);
}

TEST_F(DataReportTest, EachFailureIsNamedOnceAndCountsOnce) {
    for (int i = 0; i < 3; ++i)
        LoadFailureLog::add("world/t.tga", nullptr, "cannot read (cut short)");
    EXPECT_EQ(printed(), "zok: world/t.tga: cannot read (cut short)\n");
    EXPECT_EQ(printed(), "");
    // The program's own findings go through the same record and are named
    // at once.
    testing::internal::CaptureStderr();
    report::fileError("bundle_WII.ipk", "damaged: its header or file table does not read");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zok: bundle_WII.ipk: damaged: its header or file table does not read\n");
    EXPECT_EQ(report::getFailureCount(), m_before + 2);
}

} // namespace
