/*
 * Builds small file tables with SecureFatWriter, parses them with GlobalFat and asks which bundle
 * holds a given path. The bytes come from memory in most tests and from the temporary disc folder
 * in the load test. A lookup joins three kinds of record: directory index to folder name, file to
 * its list of bundle ids, and bundle id to name. An empty string is the answer when that chain
 * leads to no named bundle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/bundle/GlobalFat.h"
#include "core/file/Path.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "tests/core/bundle/BundleTestSupport.h"

namespace {

using ZOK::ArchiveMemory;
using ZOK::GlobalFat;
using ZOK::Path;
using ZOK::String;
using ZOK::String8;
using ZOK::tools::SecureFatWriter;

bool parse(GlobalFat& fat, std::vector<u8> const& bytes) {
    ArchiveMemory archive(bytes.data(), static_cast<u32>(bytes.size()));
    return fat.serialize(archive);
}

// The String8 temporary lives until the return value has been built, so its characters are copied
// in time.
std::string lookup(GlobalFat const& fat, char const* path) {
    return String8(fat.findBundleContaining(Path(path)).cStr()).cStr();
}

// The table of the example: file a.isc.ckd in directory 3 (world/level1/)
// held by bundles [2, 1], bundle 1 named level1, bundle 2 unnamed.
SecureFatWriter exampleWriter() {
    SecureFatWriter w;
    w.addFileRecord(3, "a.isc.ckd", {2, 1});
    w.addFileRecord(9, "loose.ckd", {1}); // directory 9 has no record
    w.addFileRecord(3, "none.ckd", {});
    // Bundle 7 gets no record, so this file is in the table but its bundle has no name to return.
    w.addFileRecord(3, "unnamed.ckd", {7});
    w.addBundleRecord(1, "level1");
    w.addBundleRecord(4, "other");
    w.addDirectoryRecord("world/level1/", 3);
    return w;
}

// After the files come u32 bundles, each a u8 id then u32 length + name, and u32 directories, each
// u32 length + name then a u16 index. All numbers are big-endian.
TEST(GlobalFatTest, HandMadeBytesMatchTheWriter) {
    // u32 files; per file u16 dir, u32 len + name, u32 n + n bytes.
    std::vector<u8> const expected = {
        0, 0, 0, 1,                                                                  // one file
        0, 3, 0, 0, 0,   5,   'a', '.', 'c', 'k', 'd', 0, 0, 0, 2, 2, 1, 0, 0, 0, 1, // one bundle
        1, 0, 0, 0, 2,   'l', '1', 0,   0,   0,   1,                                 // one directory
        0, 0, 0, 2, 'w', '/', 0,   3,
    };
    SecureFatWriter w;
    w.addFileRecord(3, "a.ckd", {2, 1});
    w.addBundleRecord(1, "l1");
    w.addDirectoryRecord("w/", 3);
    EXPECT_EQ(w.build(), expected);
    GlobalFat fat;
    ASSERT_TRUE(parse(fat, expected));
    EXPECT_EQ(lookup(fat, "W\\A.CKD"), "l1");
}

TEST(GlobalFatTest, FindsTheFirstNamedBundleOfAPath) {
    GlobalFat fat;
    ASSERT_TRUE(parse(fat, exampleWriter().build()));
    EXPECT_EQ(fat.getFileCount(), 4u);
    // Counts the bundle records (1 and 4), not the ids that files mention.
    EXPECT_EQ(fat.getBundleCount(), 2u);
    // Bundle 2 comes first in the list but has no name, so the search goes on to bundle 1.
    EXPECT_EQ(lookup(fat, "World\\Level1\\A.isc.ckd"), "level1");
    EXPECT_EQ(lookup(fat, "world/level1/a.isc.ckd"), "level1");
    // An empty bundle list, a list with just an unnamed bundle and a missing file all give the
    // same empty answer.
    EXPECT_EQ(lookup(fat, "world/level1/none.ckd"), "");
    EXPECT_EQ(lookup(fat, "world/level1/unnamed.ckd"), "");
    EXPECT_EQ(lookup(fat, "world/level1/absent.ckd"), "");
    // An unlisted directory index: the file is keyed by its bare name.
    EXPECT_EQ(lookup(fat, "loose.ckd"), "level1");
}

// Cooked names longer than the 47 characters a Path keeps are found by their
// whole name; a name that only shares the first 47 characters is not.
TEST(GlobalFatTest, LongNamesAreLookedUpWhole) {
    std::string const longName = "a_rather_long_cooked_file_name_for_a_frieze_config_01.fcg.ckd";
    std::string const sibling = "a_rather_long_cooked_file_name_for_a_frieze_config_02.fcg.ckd";
    ASSERT_GT(longName.size(), 47u);
    ASSERT_EQ(longName.substr(0, 47), sibling.substr(0, 47));
    SecureFatWriter w;
    w.addFileRecord(3, longName.c_str(), {1});
    w.addBundleRecord(1, "level1");
    w.addDirectoryRecord("world/level1/", 3);
    GlobalFat fat;
    ASSERT_TRUE(parse(fat, w.build()));
    // Takes a String, not a Path, so the name reaches the lookup at its full 61 characters.
    auto const find = [&](std::string const& text) {
        return std::string(String8(fat.findBundleContaining(String(text.c_str())).cStr()).cStr());
    };
    EXPECT_EQ(find("World\\Level1\\" + longName), "level1");
    EXPECT_EQ(find("world/level1/" + longName), "level1");
    EXPECT_EQ(find("world/level1/" + sibling), "");
    EXPECT_EQ(find("world/level1/" + longName.substr(0, 47)), "");
}

TEST(GlobalFatTest, LaterRecordsReplaceEarlierOnes) {
    SecureFatWriter w;
    w.addFileRecord(0, "f.ckd", {1});
    w.addFileRecord(0, "f.ckd", {2});
    w.addBundleRecord(1, "first");
    w.addBundleRecord(2, "second");
    w.addBundleRecord(2, "third");
    w.addDirectoryRecord("old/", 0);
    w.addDirectoryRecord("new/", 0);
    GlobalFat fat;
    ASSERT_TRUE(parse(fat, w.build()));
    // Directory 0 ends as new/, the file's list as {2} and bundle 2 as third. Had the two lists
    // been joined, bundle 1 would answer with first.
    EXPECT_EQ(lookup(fat, "new/f.ckd"), "third");
    EXPECT_EQ(lookup(fat, "old/f.ckd"), "");
}

TEST(GlobalFatTest, EveryTruncationAndBadCountFails) {
    std::vector<u8> const good = exampleWriter().build();
    // The last cut is one byte short of the whole table, so even a half-read directory index must
    // fail.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        GlobalFat fat;
        std::vector<u8> const bytes(good.begin(), good.begin() + cut);
        EXPECT_FALSE(parse(fat, bytes));
        EXPECT_EQ(lookup(fat, "world/level1/a.isc.ckd"), "");
    }
    std::vector<u8> bad = good;
    bad[0] = 0x7F; // file count far beyond the bytes
    GlobalFat fat;
    EXPECT_FALSE(parse(fat, bad));
    bad = good;
    // Bytes 0-3 are the file count and 4-5 the directory index, so byte 6 is the top byte of the
    // length.
    bad[6] = 0xFF; // the first name's length, far beyond the bytes
    EXPECT_FALSE(parse(fat, bad));
}

using GlobalFatFileTest = bundletest::DiscFolderTest;

TEST_F(GlobalFatFileTest, LoadsFromTheDisc) {
    GlobalFat fat;
    // Nothing has been written yet; the failed load must leave the object usable for the one
    // below.
    EXPECT_FALSE(fat.load(String("secure_fat.gf")));
    writeBytes("secure_fat.gf", exampleWriter().build());
    ASSERT_TRUE(fat.load(String("secure_fat.gf")));
    EXPECT_EQ(lookup(fat, "world/level1/a.isc.ckd"), "level1");
    writeBytes("empty.gf", {});
    GlobalFat empty;
    EXPECT_FALSE(empty.load(String("empty.gf")));
}

} // namespace
