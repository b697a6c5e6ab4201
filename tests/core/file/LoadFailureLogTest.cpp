/*
 * Checks the log of files that failed to load, which is static and shared by the whole process.
 * Each add words a reason from its cause or takes it as given, and stores an entry unless the same
 * file and reason are already there. The tests then read entries back by index or by file name,
 * and compare the count of failures with the count of distinct files. The rest covers the limits:
 * a full log, texts too long or empty, and several threads adding at once.
 */
#include "core/file/LoadFailureLog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace ZOK;

namespace {

class LoadFailureLogTest : public ::testing::Test {
protected:
    // Cleared on both sides of a test, since entries left in the shared log would shift the
    // indices and counts that the tests rely on.
    void SetUp() override { LoadFailureLog::clear(); }
    void TearDown() override { LoadFailureLog::clear(); }

    // Uses EXPECT because ASSERT needs a function returning void. On a bad index the caller gets
    // the zeroed entry and the test goes on, marked as failed.
    static LoadFailureLog::Entry entry(u32 index) {
        LoadFailureLog::Entry e{};
        EXPECT_TRUE(LoadFailureLog::get(index, e)) << index;
        return e;
    }
};

// A file that cannot be opened is reported as missing by name, and what it was is left out. The
// other causes give "damaged:", the thing read, the cause and the byte position, with a bad count
// printed before the position. A null thing becomes "the file". The count 4000000000 is above the
// signed 32-bit range, so it also shows unsigned printing.
TEST_F(LoadFailureLogTest, AFailedReadIsWordedByItsCause) {
    struct {
        const char* name;
        ReadFailure failure;
        const char* what;
        const char* reason;
    } const cases[] = {
        {"not opened", {ReadFailureCause::CannotOpen, 0, 0}, "the atlas container", "Missing file: a/file.bin"},
        {"cut short",
         {ReadFailureCause::TooShort, 12, 0},
         "the frieze configuration",
         "damaged: the frieze configuration does not read (too short at byte 12)"},
        {"count too large",
         {ReadFailureCause::BadCount, 4, 4000000000u},
         "the template",
         "damaged: the template does not read (bad count 4000000000 at byte 4)"},
        {"no what",
         {ReadFailureCause::BadValue, 7, 0},
         nullptr,
         "damaged: the file does not read (bad value at byte 7)"},
    };
    for (const auto& c : cases) {
        LoadFailureLog::clear();
        LoadFailureLog::add("a/file.bin", c.what, c.failure);
        ASSERT_EQ(LoadFailureLog::getCount(), 1u) << c.name;
        const LoadFailureLog::Entry e = entry(0);
        EXPECT_STREQ(e.file, "a/file.bin") << c.name;
        EXPECT_STREQ(e.reason, c.reason) << c.name;
        EXPECT_EQ(e.cause, c.failure.cause) << c.name;
        EXPECT_EQ(e.where, LoadFailureLog::Where::Cooked) << c.name;
    }
}

TEST_F(LoadFailureLogTest, TheSameFailureAgainCountsOnceAndFilesAreCountedApart) {
    // A resource tried again each frame fails the same way each time.
    for (int i = 0; i < 3; ++i)
        LoadFailureLog::add("textures/walker.tga", nullptr, "cannot read (cut short)");
    // File and reason together make an entry, so three equal adds leave one. Two reasons for
    // walker.tga and one for common.alias then make 3 entries in 2 files.
    EXPECT_EQ(LoadFailureLog::getCount(), 1u);
    // The same file for another reason is another entry, not another file.
    LoadFailureLog::add("textures/walker.tga", nullptr, "Missing file: textures/walker.tga");
    LoadFailureLog::add("common.alias", "the alias file", ReadFailure{ReadFailureCause::TooShort, 4, 0},
                        LoadFailureLog::Where::Disc);
    EXPECT_EQ(LoadFailureLog::getCount(), 3u);
    EXPECT_EQ(LoadFailureLog::getFileCount(), 2u);
    EXPECT_TRUE(LoadFailureLog::hasFile("common.alias"));
    // Names are compared whole; the start of a logged name is no match, and null is answered with
    // false.
    EXPECT_FALSE(LoadFailureLog::hasFile("common"));
    EXPECT_FALSE(LoadFailureLog::hasFile(nullptr));
    // A file's first reason is the one found.
    LoadFailureLog::Entry found{};
    ASSERT_TRUE(LoadFailureLog::findFile("textures/walker.tga", found));
    EXPECT_STREQ(found.reason, "cannot read (cut short)");
    EXPECT_FALSE(LoadFailureLog::findFile("common", found));
    EXPECT_FALSE(LoadFailureLog::findFile(nullptr, found));
    // In the order they came, with where and what kept.
    EXPECT_STREQ(entry(1).reason, "Missing file: textures/walker.tga");
    EXPECT_EQ(entry(2).where, LoadFailureLog::Where::Disc);
    EXPECT_STREQ(entry(2).what, "the alias file");
    LoadFailureLog::Entry past{};
    EXPECT_FALSE(LoadFailureLog::get(3, past));
}

// All names differ, so both counts reach Capacity + 5, while get() serves indices up to Capacity -
// 1. The five failures beyond that are counted but cannot be read back.
TEST_F(LoadFailureLogTest, PastItsCapacityFailuresAreStillCounted) {
    for (u32 i = 0; i < LoadFailureLog::Capacity + 5; ++i)
        LoadFailureLog::add(("file_" + std::to_string(i)).c_str(), nullptr, "cannot read");
    EXPECT_EQ(LoadFailureLog::getCount(), LoadFailureLog::Capacity + 5);
    EXPECT_EQ(LoadFailureLog::getFileCount(), LoadFailureLog::Capacity + 5);
    LoadFailureLog::Entry e{};
    EXPECT_TRUE(LoadFailureLog::get(LoadFailureLog::Capacity - 1, e));
    EXPECT_FALSE(LoadFailureLog::get(LoadFailureLog::Capacity, e));
}

TEST_F(LoadFailureLogTest, LongTextsAreCutAndEmptyOnesNamed) {
    const std::string longName(LoadFailureLog::FileChars * 2, 'x');
    LoadFailureLog::add(longName.c_str(), nullptr, "");
    LoadFailureLog::add("", nullptr, "cannot read");
    const LoadFailureLog::Entry cut = entry(0);
    // One character of FileChars goes to the terminator.
    EXPECT_EQ(std::string(cut.file), longName.substr(0, LoadFailureLog::FileChars - 1));
    EXPECT_STREQ(cut.reason, "does not read");
    EXPECT_STREQ(entry(1).file, "(unnamed file)");
}

// A save slot is named by its storage path with the host file behind it;
// a build folder some directories deep still names the whole file.
TEST_F(LoadFailureLogTest, AStorageFileWithADeepHostPathIsNamedWhole) {
    std::string host;
    // Each round adds 15 characters, so the loop ends after 20 rounds at exactly 300.
    while (host.size() < 300)
        host += "/a_build_folder";
    // 40 characters of storage path, the host path of 300 + 40, and 3 for the space and brackets
    // make 383. With the terminator, FileChars has to be at least 384 for this name to survive
    // uncut.
    const std::string file =
        "/title/00010000/5a4f4b45/data/slot_1.sav (" + host + "/title/00010000/5a4f4b45/data/slot_1.sav)";
    LoadFailureLog::add(file.c_str(), nullptr, "damaged: a save of no data (a header of zeros)",
                        LoadFailureLog::Where::Storage);
    EXPECT_EQ(std::string(entry(0).file), file);
}

// 200 adds over 10 names must leave 10 entries, which holds only if looking for an equal entry and
// inserting a new one happen as one step between threads.
TEST_F(LoadFailureLogTest, ThreadsAddingTheSameFailuresCountEachOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                LoadFailureLog::add(("file_" + std::to_string(i % 10)).c_str(), nullptr, "cannot read");
        });
    // All threads are joined before the counts are read, and a std::thread destroyed while still
    // joinable would end the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(LoadFailureLog::getCount(), 10u);
    EXPECT_EQ(LoadFailureLog::getFileCount(), 10u);
}

} // namespace
