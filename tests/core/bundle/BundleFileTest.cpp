/*
 * Tests the bundle reader on an emulated disc, with bundles built byte by byte or by BundleWriter.
 * A bundle's bytes go into a file in the disc folder, openBundle parses the table into a
 * SharableBundleHeader, and fileOpen hands out a Filepack whose bytes are compared with the
 * source. The header has to be loaded before a path can be found, and the bundle has to stay alive
 * while its files are in use. Head position and disc read count are checked too, because the
 * choice of copy and the work of the cache show there and not in the bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>

#include "core/bundle/BundleCache.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/Filepack.h"
#include "core/bundle/FilesPosition.h"
#include "core/bundle/SharableBundleHeader.h"
#include "core/string/String.h"
#include "tests/core/bundle/BundleTestSupport.h"

namespace {

using bundletest::DiscFolderTest;
using bundletest::pattern;
using bundletest::readAll;
using bundletest::text;
using ZOK::BundleFile;
using ZOK::Filepack;
using ZOK::SharableBundleHeader;
using ZOK::String;
using ZOK::tools::BundleWriter;

// Big-endian bytes, written by hand from the layout.
struct Bytes {
    // Grows at the end with each call, so the order of calls is the order of the fields in the
    // file.
    std::vector<u8> b;
    void u32be(u32 v) {
        // The shift goes 24, 16, 8, 0, so 0xDEADBEEF becomes DE AD BE EF. The counter is signed
        // because the loop ends when it reaches -8.
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<u8>(v >> s));
    }
    // High half first keeps the whole value big-endian: 5 becomes seven zero bytes and then 05.
    void u64be(u64 v) {
        u32be(static_cast<u32>(v >> 32));
        u32be(static_cast<u32>(v));
    }
    // Stores a 32-bit length and then 16-bit big-endian units. The length counts units, not bytes:
    // "Dir/B.bin" gives 9, followed by 18 bytes. The high byte is a fixed 0, so the path must be
    // plain ASCII.
    void path(char const* p) {
        u32be(static_cast<u32>(std::strlen(p)));
        for (char const* c = p; *c; ++c) {
            b.push_back(0);
            b.push_back(static_cast<u8>(*c));
        }
    }
    // Adds neither a length nor a closing zero, since the table holds the size of file data.
    void raw(char const* s) { b.insert(b.end(), s, s + std::strlen(s)); }
};

// Overwrites four bytes in place, big-endian, without growing the vector, so at + 4 must not
// exceed its size. put32(b, 12, 20) leaves 00 00 00 14 at 12 to 15, the fourth boot word.
void put32(std::vector<u8>& b, size_t at, u32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<u8>(v >> (24 - 8 * i));
}

// Keeps a bundle together with the header it was opened on. Members are destroyed in reverse
// order, so the bundle goes before its header. Both live on the heap, so their addresses stay the
// same when an Opened is moved.
struct Opened {
    std::unique_ptr<SharableBundleHeader> header{new SharableBundleHeader()};
    std::unique_ptr<BundleFile> bundle{new BundleFile()};
    bool ok = false;
};

// The third argument, true, makes the bundle fill the fresh header from the disc; with false the
// header must already be filled. A failed open still returns both objects, so callers check ok
// before using the bundle.
Opened openBundle(std::string const& name, bool cache = false) {
    Opened o;
    o.ok = o.bundle->openBundle(String(name.c_str()), o.header.get(), true, cache);
    return o;
}

std::vector<u8> readFile(BundleFile& bundle, char const* path) {
    std::unique_ptr<Filepack> file(bundle.fileOpen(String(path)));
    // A file that does not open yields the single byte EE, so a failed open cannot pass for a file
    // of length 0.
    return file ? readAll(*file) : std::vector<u8>{0xEE};
}

using BundleFileTest = DiscFolderTest;

// Two files laid out by hand; the writer given the same boot words must
// produce the very same bytes, and the reader must find both.
TEST_F(BundleFileTest, HandMadeBundleMatchesWriterAndReads) {
    // Built before the boot words, because the fourth of them is the header size and that depends
    // on the path lengths. Offsets in the table count from the end of the header, so they do not
    // depend on it.
    Bytes tableBytes;
    tableBytes.u32be(2);
    // "B.bin" sorts before "zok..." (upper case first): 3 raw bytes at 5.
    tableBytes.u32be(1);
    // After the copy count come the unpacked size, the stored size (0 for a raw file), a 64-bit
    // time, one 64-bit offset per copy and the path.
    tableBytes.u32be(3);
    tableBytes.u32be(0);
    tableBytes.u64be(0x0102030405060708ull);
    tableBytes.u64be(5);
    tableBytes.path("Dir/B.bin");
    tableBytes.u32be(1);
    tableBytes.u32be(5);
    tableBytes.u32be(0);
    tableBytes.u64be(77);
    tableBytes.u64be(0);
    tableBytes.path("zok_cooked/wii/a.txt.ckd");
    // The eleven boot words take 44 bytes. The table takes 4 for the count, 50 for the first entry
    // and 80 for the second, so h is 44 + 134 = 178.
    u32 const h = 44 + static_cast<u32>(tableBytes.b.size());

    Bytes file;
    u32 const boot[11] = {0xDEADBEEF, 7, 9, h, 2, 8, 0, 0, 0, 0, 0x11223344};
    for (u32 w : boot)
        file.u32be(w);
    file.b.insert(file.b.end(), tableBytes.b.begin(), tableBytes.b.end());
    file.raw("hello");
    file.raw("xyz");
    writeBytes("hand_WII.ipk", file.b);

    BundleWriter writer;
    // Added in the opposite order to the table: data is laid down in order of addition, hello at 0
    // and xyz at 5, while the writer sorts the entries by path.
    writer.addFile("zok_cooked/wii/a.txt.ckd", {'h', 'e', 'l', 'l', 'o'}, false, 1, 77);
    writer.addFile("Dir/B.bin", {'x', 'y', 'z'}, false, 1, 0x0102030405060708ull);
    // Word 3 is left to the writer, which has to work out the header size itself; the byte
    // comparison below checks it against h.
    for (u32 i = 0; i < 11; ++i)
        if (i != 3)
            writer.setBootWord(i, boot[i]);
    std::vector<u8> written;
    ASSERT_TRUE(writer.build(written));
    EXPECT_EQ(written, file.b);

    Opened o = openBundle("hand_WII.ipk");
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.header->getHeaderSize(), h);
    EXPECT_EQ(o.header->getFileCount(), 2u);
    EXPECT_EQ(readFile(*o.bundle, "zok_cooked/wii/a.txt.ckd"), (std::vector<u8>{'h', 'e', 'l', 'l', 'o'}));
    // Matched through Path: case and slashes do not matter.
    EXPECT_EQ(readFile(*o.bundle, "DIR\\b.BIN"), (std::vector<u8>{'x', 'y', 'z'}));
    EXPECT_EQ(o.bundle->fileGetSize(String("dir/b.bin")), 3u);
    EXPECT_EQ(o.bundle->fileGetLastTimeWriteAccess(String("dir/b.bin")), 0x0102030405060708ull);
    ZOK::FilesPosition position;
    ASSERT_TRUE(o.bundle->fileGetPosition(String("dir/b.bin"), position));
    // The table holds an offset, but the position returned is absolute in the bundle file: 178 + 5
    // = 183.
    EXPECT_EQ(position.m_position, h + 5u);
    EXPECT_EQ(position.m_length, 3u);
    EXPECT_FALSE(o.bundle->fileExists(String("dir/c.bin")));
    ZOK::FilepackOpenFailure why = ZOK::FilepackOpenFailure::None;
    EXPECT_EQ(o.bundle->fileOpen(String("dir/c.bin"), &why), nullptr);
    EXPECT_EQ(why, ZOK::FilepackOpenFailure::NotListed);
    // An unlisted path has size 0, just like an empty file, so it takes fileExists or the failure
    // reason to tell them apart.
    EXPECT_EQ(o.bundle->fileGetSize(String("dir/c.bin")), 0u);
}

struct RoundTripFile {
    size_t size;
    bool compressed;
    u32 copies;
};
struct RoundTripCase {
    char const* name;
    bool cache;
    std::vector<RoundTripFile> files;
};

TEST_F(BundleFileTest, RoundTripThroughWriter) {
    std::vector<RoundTripCase> const cases = {
        {"raw", false, {{0, false, 1}, {1, false, 1}, {5000, false, 1}, {200000, false, 1}}},
        {"raw_cached", true, {{1, false, 1}, {70000, false, 1}, {5000, false, 1}, {300000, false, 1}, {7, false, 1}}},
        {"compressed", false, {{0, true, 1}, {12, true, 1}, {100000, true, 1}, {40000, true, 1}}},
        {"mixed_cached", true, {{100000, true, 2}, {3000, false, 3}, {150000, false, 1}, {64, true, 1}}},
        {"copies", false, {{4096, false, 3}, {10000, true, 2}, {1, false, 4}}},
    };
    for (RoundTripCase const& c : cases) {
        SCOPED_TRACE(c.name);
        BundleWriter writer;
        std::vector<std::vector<u8>> contents;
        for (size_t i = 0; i < c.files.size(); ++i) {
            RoundTripFile const& f = c.files[i];
            // The index seeds the content, and 1000 + i is the time, so a lookup that returns a
            // neighbouring entry shows up in both.
            contents.push_back(f.compressed ? text(f.size, static_cast<u32>(i)) : pattern(f.size, static_cast<u32>(i)));
            writer.addFile("world/f" + std::to_string(i) + ".bin", contents.back(), f.compressed, f.copies, 1000 + i);
        }
        std::string const bundleName = std::string(c.name) + "_WII.ipk";
        writeBundle(bundleName, writer);
        Opened o = openBundle(bundleName, c.cache);
        ASSERT_TRUE(o.ok);
        ASSERT_EQ(o.bundle->getCache() != nullptr, c.cache);

        // Read in reverse order, so that reads jump backwards too.
        for (size_t i = c.files.size(); i-- > 0;) {
            SCOPED_TRACE(i);
            // Capitals that the stored path does not have send each lookup through the
            // case-insensitive match as well.
            String const path(("World/F" + std::to_string(i) + ".bin").c_str());
            EXPECT_EQ(o.bundle->fileGetSize(path), c.files[i].size);
            EXPECT_EQ(o.bundle->fileGetLastTimeWriteAccess(path), 1000 + i);
            std::unique_ptr<Filepack> file(o.bundle->fileOpen(path));
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(file->getLength(), c.files[i].size);
            EXPECT_EQ(readAll(*file), contents[i]);
            if (c.files[i].compressed) {
                // Inflated at open: reading again needs no disc.
                u32 const reads = DVDHostGetReadCount();
                EXPECT_EQ(file->seek(0, 0), 0);
                EXPECT_EQ(readAll(*file), contents[i]);
                EXPECT_EQ(DVDHostGetReadCount(), reads);
            }
        }
        // Each file is destroyed at the end of its pass, so a count above 0 would mean that
        // closing a file does not reach the bundle.
        EXPECT_EQ(o.bundle->getOpenFileCount(), 0u);

        // Every copy of every file holds the same bytes: open each in turn by
        // standing on it (uncached: the head is exactly where the last read
        // ended).
        if (!c.cache) {
            // contents is indexed in step with the placements, so these have to follow the order
            // of the addFile calls.
            auto const& placements = writer.getPlacements();
            for (size_t i = 0; i < placements.size(); ++i) {
                for (u64 const at : placements[i].positions) {
                    u32 got = 0;
                    // A read of 0 bytes needs no buffer but still moves the head to at, which
                    // makes that copy the nearest one when fileOpen chooses.
                    ASSERT_TRUE(o.bundle->fileRead(at, nullptr, 0, got));
                    std::unique_ptr<Filepack> file(o.bundle->fileOpen(String(placements[i].path.c_str())));
                    ASSERT_NE(file, nullptr);
                    EXPECT_EQ(file->getPosition(), at);
                    EXPECT_EQ(readAll(*file), contents[i]);
                }
            }
        }
    }
}

TEST_F(BundleFileTest, OpensTheCopyNearestTheHead) {
    BundleWriter writer;
    std::vector<u8> const data = pattern(0x100, 3);
    // Both offsets count from the end of the header. Their midpoint is 0x48800, where each copy is
    // 0x47800 away.
    writer.addFileAt("a.bin", data, {0x1000, 0x90000});
    writeBundle("copies_WII.ipk", writer);
    Opened o = openBundle("copies_WII.ipk");
    ASSERT_TRUE(o.ok);
    u64 const h = writer.getHeaderSize();

    struct Case {
        u64 head;
        u64 expected;
    };
    // At h + 0x487FF the first copy is 0x477FF away and the second 0x47801, so the first wins; one
    // byte further on they tie.
    Case const cases[] = {
        {h + 0x40000, h + 0x1000},  {h + 0x50000, h + 0x90000},
        {h + 0x48800, h + 0x90000},                  // the midpoint takes the later copy
        {h + 0x487FF, h + 0x1000},  {h, h + 0x1000}, // before the first copy
        {h + 0x90100, h + 0x90000},                  // past the last one
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.head);
        u32 got = 0;
        ASSERT_TRUE(o.bundle->fileRead(c.head, nullptr, 0, got));
        ASSERT_EQ(o.bundle->getHeadPosition(), c.head);
        std::unique_ptr<Filepack> file(o.bundle->fileOpen(String("a.bin")));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->getPosition(), c.expected);
        EXPECT_EQ(readAll(*file), data);
    }
    u64 const one[] = {5};
    // With a single copy the head does not matter: base 100 plus offset 5 gives 105, although the
    // head is at 1000.
    EXPECT_EQ(BundleFile::chooseCopy(100, one, 1, 1000), 105u);
}

TEST_F(BundleFileTest, ReadsStopAtTheEndAndSeeksAreChecked) {
    BundleWriter writer;
    std::vector<u8> const data = pattern(1000, 9);
    writer.addFile("a.bin", data);
    writer.addFile("b.bin", pattern(1000, 10)); // bytes after a.bin in the bundle
    writeBundle("end_WII.ipk", writer);
    Opened o = openBundle("end_WII.ipk");
    ASSERT_TRUE(o.ok);
    std::unique_ptr<Filepack> file(o.bundle->fileOpen(String("a.bin")));
    ASSERT_NE(file, nullptr);

    // Origin 0 is the start of the file and 1 the cursor. seek returns the new cursor, or -1 when
    // it refuses.
    EXPECT_EQ(file->seek(950, 0), 950);
    // The CC fill marks bytes that read must leave alone: 50 bytes remain from 950, so buffer[50]
    // keeps its mark although 200 were asked for.
    std::vector<u8> buffer(200, 0xCC);
    u32 count = 0;
    EXPECT_TRUE(file->read(buffer.data(), 200, &count));
    EXPECT_EQ(count, 50u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 50, data.begin() + 950));
    EXPECT_EQ(buffer[50], 0xCC);
    EXPECT_EQ(file->getCursor(), 1000u);

    // 1000 - 10 = 990. The refused seeks that follow must leave the cursor there; -991 from 990
    // would land on -1.
    EXPECT_EQ(file->seek(-10, 1), 990);
    EXPECT_EQ(file->seek(5, 2), -1);    // from the end: not supported
    EXPECT_EQ(file->seek(1001, 0), -1); // past the end
    EXPECT_EQ(file->seek(-1, 0), -1);
    EXPECT_EQ(file->seek(-991, 1), -1);
    EXPECT_EQ(file->getCursor(), 990u);
    EXPECT_EQ(file->seek(1000, 0), 1000);
    // Seeking to the length itself is allowed, and a read there succeeds with a count of 0, so the
    // end is told by the count and not by the result.
    EXPECT_TRUE(file->read(buffer.data(), 10, &count));
    EXPECT_EQ(count, 0u);

    EXPECT_FALSE(file->write(buffer.data(), 4, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(file->open(String("a.bin"), 2, 0));
    EXPECT_EQ(file->getLastTimeWriteAccess(), 0u);
    // The null buffer is refused even though the cursor is at the end, where nothing would be
    // copied.
    EXPECT_FALSE(file->read(nullptr, 4, &count));
}

TEST_F(BundleFileTest, CacheServesSmallReadsOfOneBlockWithOneRefill) {
    BundleWriter writer;
    std::vector<u8> const data = pattern(600000, 4);
    writer.addFile("big.bin", data);
    writeBundle("cache_WII.ipk", writer);
    Opened o = openBundle("cache_WII.ipk", true);
    ASSERT_TRUE(o.ok);
    ZOK::BundleCache const* cache = o.bundle->getCache();
    ASSERT_NE(cache, nullptr);
    u64 const h = writer.getHeaderSize();

    std::vector<u8> buffer(4096);
    u32 got = 0;
    u32 const before = DVDHostGetReadCount();
    // The path has 7 units, so the header is 80 + 14 = 94 bytes and this read covers 94 to 1094.
    // The next two end at 4094 and 13190, well below the window's end at 131072, and so must not
    // reach the disc.
    ASSERT_TRUE(o.bundle->fileRead(h, buffer.data(), 1000, got));
    EXPECT_EQ(got, 1000u);
    u32 const afterFirst = DVDHostGetReadCount();
    EXPECT_GT(afterFirst, before);
    // The window runs to the next 128 KB boundary of the bundle file.
    EXPECT_EQ(cache->getEnd(), 0x20000u);
    ASSERT_TRUE(o.bundle->fileRead(h + 1000, buffer.data(), 3000, got));
    ASSERT_TRUE(o.bundle->fileRead(h + 9000, buffer.data(), 4096, got)); // a skip forward stays inside
    EXPECT_EQ(DVDHostGetReadCount(), afterFirst);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin() + 9000));

    // A read before the cursor drops the window.
    ASSERT_TRUE(o.bundle->fileRead(h + 10, buffer.data(), 100, got));
    // The cursor is the end of the last read, not the start of the window: h + 10 + 100.
    EXPECT_EQ(cache->getCursor(), h + 110);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 100, data.begin() + 10));

    // A read larger than the cache bypasses it and restarts the window after it.
    std::vector<u8> large(0x30000);
    ASSERT_TRUE(o.bundle->fileRead(h + 200, large.data(), static_cast<u32>(large.size()), got));
    EXPECT_EQ(got, large.size());
    EXPECT_TRUE(std::equal(large.begin(), large.end(), data.begin() + 200));
    EXPECT_EQ(cache->getCursor(), h + 200 + large.size());
    // An end equal to the cursor is an empty window. Both stand at 94 + 200 + 196608 = 196902.
    EXPECT_EQ(cache->getEnd(), cache->getCursor());
    EXPECT_EQ(o.bundle->getHeadPosition(), h + 200 + large.size());
}

// Each case is one change to a good bundle; it must fail at the stage given,
// without a crash or a read past a buffer.
TEST_F(BundleFileTest, CorruptedBundlesFailCleanly) {
    // With OpenFails the bundle itself is refused. With FileOpenFails the table is accepted, and
    // fileOpen has to give the reason.
    enum Stage { OpenFails, FileOpenFails, ReadFails };
    // One raw file, path "a.bin": boot 0..43, count 44, K 48, size 52,
    // compressed size 56, time 60, offset 68, path length 76, units 80.
    std::vector<u8> const raw = pattern(5000, 1);
    BundleWriter rawWriter;
    rawWriter.addFile("a.bin", raw);
    std::vector<u8> goodRaw;
    ASSERT_TRUE(rawWriter.build(goodRaw));
    u32 const h = static_cast<u32>(rawWriter.getHeaderSize());
    // The fixed offsets used in the cases hold for this layout alone, so it is checked first: 80
    // bytes up to the path, then 5 units of 2 bytes.
    ASSERT_EQ(h, 80u + 10u);

    BundleWriter packedWriter;
    // The same path and a single copy make this header 90 bytes too, so the cases can use h as the
    // start of the packed stream.
    packedWriter.addFile("a.bin", text(50000, 2), true);
    std::vector<u8> goodPacked;
    ASSERT_TRUE(packedWriter.build(goodPacked));

    struct Case {
        char const* name;
        bool packed;
        Stage stage;
        std::function<void(std::vector<u8>&)> mutate;
        ZOK::FilepackOpenFailure why = ZOK::FilepackOpenFailure::None; // why the file does not open
    };
    using Why = ZOK::FilepackOpenFailure;
    // Sizes next to the true one are tried on both sides: 49999 and 50001 must both fail for 50000
    // bytes, so a stream has to inflate to exactly the listed size.
    std::vector<Case> const cases = {
        {"cut in the boot header", false, OpenFails, [](auto& b) { b.resize(30); }},
        {"cut in the table", false, OpenFails, [&](auto& b) { b.resize(h - 4); }},
        {"header size below the boot header", false, OpenFails, [](auto& b) { put32(b, 12, 20); }},
        {"header size without a table", false, OpenFails, [](auto& b) { put32(b, 12, 44); }},
        {"header size beyond the file", false, OpenFails,
         [](auto& b) { put32(b, 12, static_cast<u32>(b.size() + 1)); }},
        {"entry count beyond the table", false, OpenFails, [](auto& b) { put32(b, 44, 0xFFFFFFFF); }},
        {"two entries, one there", false, OpenFails, [](auto& b) { put32(b, 44, 2); }},
        {"copy count beyond the table", false, OpenFails, [](auto& b) { put32(b, 48, 0x10000000); }},
        {"path length beyond the table", false, OpenFails, [](auto& b) { put32(b, 76, 0x7FFFFFFF); }},
        {"data cut short", false, FileOpenFails, [](auto& b) { b.pop_back(); }, Why::CopyOutside},
        {"offset beyond the file", false, FileOpenFails, [](auto& b) { put32(b, 72, 0x7FFFFFF0); }, Why::CopyOutside},
        {"offset near 2^64", false, FileOpenFails,
         [](auto& b) {
             // The two halves make offset 0xFFFFFFFFFFFFFFF0. Added to h it wraps round to 90 - 16
             // = 74, and 74 + 5000 = 5074 would lie within the 5090 bytes of the bundle, so a
             // range check on the wrapped sum would accept it.
             put32(b, 68, 0xFFFFFFFF);
             put32(b, 72, 0xFFFFFFF0);
         },
         Why::CopyOutside},
        {"size beyond the file", false, FileOpenFails, [](auto& b) { put32(b, 52, 6000); }, Why::CopyOutside},
        {"no copy", false, FileOpenFails,
         [](auto& b) {
             // Takes out the 8 offset bytes along with the count and lowers the header size to 90
             // - 8 = 82. The table stays well formed, so the bundle opens and the lack of a copy
             // is left for fileOpen to find.
             put32(b, 48, 0);
             put32(b, 44, 1);
             b.erase(b.begin() + 68, b.begin() + 76);
             put32(b, 12, 82);
         },
         Why::NoCopy},
        {"stream corrupted", true, FileOpenFails, [&](auto& b) { b[h + 20] ^= 0x55; }, Why::InflateFailed},
        {"stream header corrupted", true, FileOpenFails, [&](auto& b) { b[h] = 0x00; }, Why::InflateFailed},
        {"unpacked size too small", true, FileOpenFails, [](auto& b) { put32(b, 52, 49999); }, Why::InflateFailed},
        {"unpacked size too large", true, FileOpenFails, [](auto& b) { put32(b, 52, 50001); }, Why::InflateFailed},
        {"unpacked size absurd", true, FileOpenFails, [](auto& b) { put32(b, 52, 0xFFFFFFFF); }, Why::ImpossibleSize},
        {"packed size beyond the file", true, FileOpenFails, [](auto& b) { put32(b, 56, 0x00FFFFFF); },
         Why::CopyOutside},
    };
    int index = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one change from piling up on another.
        std::vector<u8> bytes = c.packed ? goodPacked : goodRaw;
        c.mutate(bytes);
        std::string const name = "bad" + std::to_string(index++) + "_WII.ipk";
        writeBytes(name, bytes);
        for (bool cache : {false, true}) {
            Opened o = openBundle(name, cache);
            if (c.stage == OpenFails) {
                EXPECT_FALSE(o.ok);
                continue;
            }
            ASSERT_TRUE(o.ok);
            ZOK::FilepackOpenFailure why = Why::None;
            std::unique_ptr<Filepack> file(o.bundle->fileOpen(String("a.bin"), &why));
            EXPECT_EQ(file, nullptr);
            EXPECT_EQ(why, c.why) << ZOK::describeFilepackOpenFailure(why);
            EXPECT_EQ(o.bundle->getOpenFileCount(), 0u);
        }
    }

    // A disc read that fails is reported by the read (files large enough
    // that the disc file's own cache does not hold them already).
    BundleWriter faultWriter;
    faultWriter.addFile("a.bin", pattern(200000, 5));
    faultWriter.addFile("p.bin", pattern(200000, 6), true);
    writeBundle("fault_WII.ipk", faultWriter);
    for (bool cache : {false, true}) {
        SCOPED_TRACE(cache);
        Opened o = openBundle("fault_WII.ipk", cache);
        ASSERT_TRUE(o.ok);
        std::unique_ptr<Filepack> file(o.bundle->fileOpen(String("a.bin")));
        ASSERT_NE(file, nullptr);
        // Set after the bundle is open, because loading the header needs the disc. The fault lasts
        // until it is cleared below, so it also covers p.bin, whose stored bytes are read and
        // inflated at open.
        DVDHostInjectFault("fault_WII.ipk", DVD_HOST_FAULT_READ, -1);
        std::vector<u8> buffer(200000);
        u32 count = 0;
        EXPECT_FALSE(file->read(buffer.data(), static_cast<u32>(buffer.size()), &count));
        EXPECT_LT(count, buffer.size());
        // So is a compressed file whose stored bytes cannot be read.
        ZOK::FilepackOpenFailure why = ZOK::FilepackOpenFailure::None;
        std::unique_ptr<Filepack> packed(o.bundle->fileOpen(String("p.bin"), &why));
        EXPECT_EQ(packed, nullptr);
        EXPECT_EQ(why, ZOK::FilepackOpenFailure::CopyUnreadable);
        // Cleared before the next pass, whose openBundle has to read the header again.
        DVDHostInjectFault("fault_WII.ipk", DVD_HOST_FAULT_READ, 0);
    }
    EXPECT_FALSE(openBundle("missing_WII.ipk").ok);
}

TEST_F(BundleFileTest, SharedHeaderIsBuiltOnceAndReused) {
    BundleWriter writer;
    writer.addFile("a.bin", pattern(100, 1));
    writeBundle("shared_WII.ipk", writer);
    // Declared before the bundles that use it, so it is destroyed after them.
    SharableBundleHeader header;
    BundleFile first;
    ASSERT_TRUE(first.openBundle(String("shared_WII.ipk"), &header, true, false));
    BundleFile second;
    // false takes the header as the first bundle left it. Caching is chosen per bundle, so two
    // bundles on one header may differ in it.
    ASSERT_TRUE(second.openBundle(String("shared_WII.ipk"), &header, false, true));
    EXPECT_EQ(second.getDataBase(), writer.getHeaderSize());
    std::unique_ptr<Filepack> file(second.fileOpen(String("a.bin")));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(*file), pattern(100, 1));
    // A header never loaded has no data area: the bundle does not open.
    SharableBundleHeader empty;
    BundleFile third;
    EXPECT_FALSE(third.openBundle(String("shared_WII.ipk"), &empty, false, false));
}

} // namespace
