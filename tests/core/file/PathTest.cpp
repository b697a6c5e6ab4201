/*
 * Checks how a path text is normalised, split into an interned directory and a name of limited
 * length, and hashed to an id, then how that form survives an archive and several threads. Most
 * tests build a path, turn it back into text with the local helpers and compare text and id with
 * what the normal form should give. Directory entries are compared by address, because equal
 * directories must share one entry. The dictionary of entries is shared by all tests and threads,
 * and its entries outlive the paths that made them.
 */
#include "core/file/Path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/id/StringID.h"
#include "core/string/String.h"
#include "core/string/String8.h"

using namespace ZOK;

namespace {

// Returns a copy, since the buffer dies with the call. TextBufferSize covers the longest text and
// its closing zero.
std::string text(Path const& p) {
    char buffer[Path::TextBufferSize];
    p.getString(buffer);
    return buffer;
}

std::string text(String const& s) {
    String8 t(s.cStr());
    return t.cStr();
}

TEST(Path, SplitsNormalisesAndHashesLikeTheNormalText) {
    // Upper case, a backslash and a doubled slash are all normalised before the split. The split
    // falls after the last slash, so the directory keeps its closing slash.
    Path p("World\\Level1//Scene.ISC");
    EXPECT_STREQ(p.getDirectory(), "world/level1/");
    EXPECT_STREQ(p.getBasename(), "scene.isc");
    EXPECT_EQ(text(p), "world/level1/scene.isc");

    Path q("world/level1/scene.isc");
    // The id hashes directory and name together in normal form, so differently written texts for
    // one file compare equal.
    EXPECT_EQ(p.getStringID(), StrToCRC("world/level1/scene.isc"));
    EXPECT_EQ(p.getStringID(), q.getStringID());
    EXPECT_TRUE(p == q);
    // The same directory is interned once.
    ASSERT_NE(p.getDirectoryEntry(), nullptr);
    EXPECT_EQ(p.getDirectoryEntry(), q.getDirectoryEntry());

    // The 8-bit and 16-bit setters agree.
    Path r(String("WORLD/Level1/scene.isc"));
    EXPECT_EQ(r.getDirectoryEntry(), p.getDirectoryEntry());
    EXPECT_EQ(r.getStringID(), p.getStringID());
}

TEST(Path, TextWithoutSlashHasNoDirectory) {
    Path p("x.act");
    // Without a slash the entry is null, not an entry for an empty directory. getDirectory still
    // returns a valid empty string.
    EXPECT_EQ(p.getDirectoryEntry(), nullptr);
    EXPECT_STREQ(p.getDirectory(), "");
    EXPECT_STREQ(p.getBasename(), "x.act");
    EXPECT_EQ(p.getStringID(), StrToCRC("x.act"));
    // The id ignores case.
    EXPECT_EQ(p.getStringID(), StrToCRC("X.ACT"));
    EXPECT_FALSE(p.isEmpty());
}

TEST(Path, EmptyAndRefusedTexts) {
    EXPECT_TRUE(Path().isEmpty());
    EXPECT_TRUE(Path::EmptyPath.isEmpty());
    EXPECT_TRUE(Path("").isEmpty());
    EXPECT_TRUE(Path(static_cast<char const*>(nullptr)).isEmpty());
    EXPECT_EQ(Path::EmptyPath.getStringID(), StrToCRC(""));

    // Setting a new text drops the old directory and name.
    Path p("a/b/c.isc");
    // If only the name were replaced, the text would become a/b/d.isc, and a cached id would still
    // belong to the old text.
    p = "d.isc";
    EXPECT_EQ(p.getDirectoryEntry(), nullptr);
    EXPECT_EQ(text(p), "d.isc");
    EXPECT_EQ(p.getStringID(), StrToCRC("d.isc"));
}

TEST(Path, LongNamesAreCutAndLongDirectoriesRefused) {
    // A name of 60 characters keeps its first 47.
    std::string name60;
    for (int i = 0; i < 60; ++i)
        name60 += char('a' + i % 26);
    Path p(("dir/" + name60).c_str());
    EXPECT_EQ(std::string(p.getBasename()), name60.substr(0, 47));
    EXPECT_STREQ(p.getDirectory(), "dir/");

    // A name with no directory and a text beyond the 512-byte set buffer.
    std::string name600(600, 'q');
    Path q(name600.c_str());
    EXPECT_EQ(std::string(q.getBasename()), std::string(47, 'q'));
    EXPECT_EQ(q.getDirectoryEntry(), nullptr);

    // A directory of exactly 255 bytes is kept; the name is cut so that the
    // whole text stays within 259 bytes.
    std::string dir255 = std::string(254, 'd') + "/";
    // 254 letters and the slash make 255 bytes. 259 - 255 leaves 4 characters for the name, so
    // abcdefghij becomes abcd, long before the 47-character limit applies.
    Path r((dir255 + "abcdefghij").c_str());
    EXPECT_EQ(std::string(r.getDirectory()), dir255);
    EXPECT_STREQ(r.getBasename(), "abcd");
    EXPECT_EQ(text(r).size(), 259u);

    // One byte more of directory: refused, the path stays empty.
    std::string dir256 = std::string(255, 'd') + "/";
    // A name that is too long is cut, but a directory is not, as a shortened one would name
    // another place. The assignment to t shows that a refused text also clears the previous path.
    Path s((dir256 + "x.isc").c_str());
    EXPECT_TRUE(s.isEmpty());
    Path t("keep/me.isc");
    t = (dir256 + "x.isc").c_str();
    EXPECT_TRUE(t.isEmpty());

    // The text always fits the 260-byte buffer.
    char buffer[Path::TextBufferSize + 16];
    // The 16 marker bytes behind the buffer show any overrun. r is the longest text: 259 bytes and
    // the closing zero fill the 260 exactly.
    std::memset(buffer, 0x5A, sizeof buffer);
    r.getString(buffer);
    for (size_t i = Path::TextBufferSize; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 0x5A);
}

TEST(Path, ChangeExtension) {
    // 43 letters leave room for a dot and three characters. When the extension does not fit, as
    // with ckdx (43 + 1 + 4 = 48), none of it is added, and the old extension is gone too.
    std::string const name43(43, 'n');
    struct Case {
        std::string path;
        char const* ext;
        std::string expected;
    } const cases[] = {
        {"a/b.isc", "ckd", "a/b.ckd"},
        {"a/b.isc", ".ckd", "a/b.ckd"},
        {"a/b", "ckd", "a/b.ckd"},
        {"a/b.c.isc", "ckd", "a/b.c.ckd"},
        {"a/b.isc", "", "a/b"},
        {"a/b.isc", ".", "a/b"},
        {"a/b.isc", nullptr, "a/b"},
        // 43 + "." + "ckd" = 47 fits; 43 + "." + "ckdx" does not.
        {"a/" + name43 + ".isc", "ckd", "a/" + name43 + ".ckd"},
        {"a/" + name43 + ".isc", "ckdx", "a/" + name43},
    };
    for (Case const& c : cases) {
        Path p(c.path.c_str());
        (void)p.getStringID();
        // The id was fetched just above and may be cached, so the change must drop it, or the
        // check below would see the hash of the old name.
        p.changeExtension(c.ext);
        EXPECT_EQ(text(p), c.expected) << c.path << " + " << (c.ext ? c.ext : "(null)");
        // The cached id follows the new name.
        EXPECT_EQ(p.getStringID(), StrToCRC(c.expected.c_str())) << c.path;
    }
}

TEST(Path, BasenameWithoutExtensionAndExtension) {
    Path p("a/b.c.isc");
    // Only the last dot separates the extension, which is returned without it. A name with no dot
    // comes back whole.
    EXPECT_EQ(text(p.getBasenameWithoutExtension()), "b.c");
    EXPECT_EQ(text(p.getExtension()), "isc");
    Path q("a/noext");
    EXPECT_EQ(text(q.getBasenameWithoutExtension()), "noext");
    EXPECT_EQ(text(q.getExtension()), "");
}

TEST(Path, CopySharesEntryAndId) {
    Path p("shared/copy/x.act");
    u32 const id = p.getStringID();
    Path q(p);
    EXPECT_EQ(q.getDirectoryEntry(), p.getDirectoryEntry());
    EXPECT_STREQ(q.getBasename(), "x.act");
    EXPECT_EQ(q.getStringID(), id);
    Path r;
    r = p;
    EXPECT_EQ(r.getDirectoryEntry(), p.getDirectoryEntry());
    EXPECT_EQ(r.getStringID(), id);
    // Releasing affects r alone: its id becomes that of the bare name, while p still gives the
    // full text below.
    r.releaseEntry();
    EXPECT_EQ(r.getDirectoryEntry(), nullptr);
    EXPECT_EQ(r.getStringID(), StrToCRC("x.act"));

    String s;
    p.getString(s);
    EXPECT_EQ(text(s), "shared/copy/x.act");
    String8 s8;
    p.getString(s8);
    EXPECT_STREQ(s8.cStr(), "shared/copy/x.act");
}

TEST(Path, ConcatenateStrings) {
    char buffer[16];
    // The result points at the closing zero, 3 + 2 = 5 characters in, so more text can be appended
    // there without measuring again.
    char* end = Path::concatenateStrings(buffer, "ab/", "cd");
    EXPECT_STREQ(buffer, "ab/cd");
    EXPECT_EQ(end, buffer + 5);
}

TEST(Path, BucketOfADirectoryId) {
    EXPECT_EQ(Path::getBucketIndex(0x12345678u), 0xCEu);
    EXPECT_EQ(Path::getBucketIndex(0xFFFFFFFFu), 0xFEu);
    EXPECT_EQ(Path::getBucketIndex(0u), 0u);
}

TEST(Path, WorkingDepotIsRemoved) {
    FileServer server;
    // This must come before the path is built. The path is not handed the server, so it finds the
    // depot through shared state.
    server.setWorkingDepot(String("d:/data/"));
    // Case and slashes differ from the depot text and it still matches. The id covers only what
    // remains after the depot is removed.
    Path p("D:\\Data\\world\\a.isc");
    EXPECT_EQ(text(p), "world/a.isc");
    EXPECT_EQ(p.getStringID(), StrToCRC("world/a.isc"));
    // A text outside the depot keeps its drive.
    Path q("e:/data/world/a.isc");
    EXPECT_EQ(text(q), "e:/data/world/a.isc");
}

// --- archive form ---

std::vector<u8> bytesOf(ArchiveMemory const& a) { return std::vector<u8>(a.getData(), a.getData() + a.getSize()); }

// Pins the format byte by byte: a 4-byte length, high byte first, then that many characters
// without a closing zero, the same for the name, then the id. Here 4 + 6 + 4 + 5 + 4 = 23 bytes.
TEST(PathArchive, HandWrittenImage) {
    // "world/a.isc": directory length, "world/", name length, "a.isc", id.
    std::vector<u8> const image = {
        0x00, 0x00, 0x00, 0x06, 'w', 'o', 'r', 'l',  'd',  '/',  0x00, 0x00,
        0x00, 0x05, 'a',  '.',  'i', 's', 'c', 0x6E, 0x24, 0x8F, 0x88,
    };
    Path p("world/a.isc");
    ArchiveMemory out;
    p.serialize(out);
    EXPECT_EQ(bytesOf(out), image);
    EXPECT_EQ(p.getStringID(), 0x6E248F88u);

    ArchiveMemory in(image.data(), u32(image.size()));
    Path q;
    q.serialize(in);
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(in.getBytesLeft(), 0u);
    EXPECT_EQ(text(q), "world/a.isc");
    EXPECT_EQ(q.getDirectoryEntry(), p.getDirectoryEntry());
    EXPECT_EQ(q.getStringID(), 0x6E248F88u);
}

TEST(PathArchive, StoredIdIsKeptAsRead) {
    // The name is x, but the id is not the hash of x. Only so can the checks tell a stored id from
    // a recomputed one.
    std::vector<u8> const image = {0, 0, 0, 0, 0, 0, 0, 1, 'x', 0x01, 0x02, 0x03, 0x04};
    ArchiveMemory in(image.data(), u32(image.size()));
    Path p;
    p.serialize(in);
    ASSERT_FALSE(in.hasFailed());
    EXPECT_EQ(p.getDirectoryEntry(), nullptr);
    EXPECT_STREQ(p.getBasename(), "x");
    EXPECT_EQ(p.getStringID(), 0x01020304u);

    // The stored id is the path's: written again, the same bytes, and the
    // path read back is equal to the one read (paths compare by id).
    ArchiveMemory out;
    p.serialize(out);
    EXPECT_EQ(bytesOf(out), image);
    ArchiveMemory again(out.getData(), out.getSize());
    Path q;
    q.serialize(again);
    ASSERT_FALSE(again.hasFailed());
    EXPECT_TRUE(q == p);
    EXPECT_FALSE(q == Path("x")) << "the text's own id is another";
}

TEST(PathArchive, RoundTrip) {
    std::string const longDir = std::string(200, 'l') + "/";
    char const* const texts[] = {"world/level1/scene.isc", "x.act", "a/b/c/d/e/f.tpl", "dir/", ""};
    ArchiveMemory archive;
    std::vector<Path> written;
    for (char const* t : texts)
        written.emplace_back(t);
    written.emplace_back((longDir + "n.isc").c_str());
    for (Path& p : written)
        p.serialize(archive);
    archive.rewindForReading();
    for (Path const& p : written) {
        // Starts with another text, so anything the read fails to replace shows up below. Paths
        // must be read in the order they were written.
        Path q("something/else.act");
        q.serialize(archive);
        ASSERT_FALSE(archive.hasFailed());
        EXPECT_EQ(text(q), text(p));
        EXPECT_EQ(q.getStringID(), p.getStringID());
        EXPECT_EQ(q.getDirectoryEntry(), p.getDirectoryEntry());
        EXPECT_TRUE(q == p);
    }
    EXPECT_EQ(archive.getBytesLeft(), 0u);
}

TEST(PathArchive, BadLengthsFailTheReadAndLeaveThePathEmpty) {
    auto be32 = [](std::vector<u8>& v, u32 x) {
        v.push_back(u8(x >> 24));
        v.push_back(u8(x >> 16));
        v.push_back(u8(x >> 8));
        v.push_back(u8(x));
    };
    // Stated lengths and the bytes really present are separate, so an image can claim more than it
    // holds. dirBytes counts the closing slash: 4 gives ddd/ and 0 gives nothing.
    auto image = [&](u32 dirLen, u32 dirBytes, u32 nameLen, u32 nameBytes, bool withId) {
        std::vector<u8> v;
        be32(v, dirLen);
        for (u32 i = 0; i + 1 < dirBytes; ++i)
            v.push_back('d');
        if (dirBytes)
            v.push_back('/');
        be32(v, nameLen);
        for (u32 i = 0; i < nameBytes; ++i)
            v.push_back('n');
        if (withId)
            be32(v, 0x11223344u);
        return v;
    };
    // The first three images hold all the bytes they state and fail on limits alone: 256 over 255,
    // 48 over 47, and 255 + 5 = 260 over 259. The zero-byte image has correct lengths, so only the
    // zero can fail it.
    struct Case {
        char const* what;
        std::vector<u8> bytes;
    } const cases[] = {
        {"directory of 256 bytes", image(256, 256, 1, 1, true)},
        {"name of 48 bytes", image(4, 4, 48, 48, true)},
        {"directory and name beyond 259", image(255, 255, 5, 5, true)},
        {"directory longer than the data", image(40, 10, 0, 0, false)},
        {"name longer than the data", image(4, 4, 30, 3, false)},
        {"huge directory length", image(0xFFFFFFF0u, 0, 0, 0, false)},
        {"missing id", image(4, 4, 3, 3, false)},
        {"zero byte in the directory", std::vector<u8>{0, 0, 0, 4, 'a', 0, 'b', '/', 0, 0, 0, 1, 'n', 1, 2, 3, 4}},
        {"no name length", std::vector<u8>{0, 0, 0, 0}},
        {"nothing", std::vector<u8>{}},
    };
    for (Case const& c : cases) {
        ArchiveMemory in(c.bytes.data(), u32(c.bytes.size()));
        // Starts as a valid path, so isEmpty below proves that the failed read cleared it.
        Path p("previous/path.isc");
        p.serialize(in);
        EXPECT_TRUE(in.hasFailed()) << c.what;
        EXPECT_TRUE(p.isEmpty()) << c.what;
        EXPECT_EQ(p.getStringID(), StrToCRC("")) << c.what;
    }
    // The limits themselves are accepted: 255 + 4 bytes.
    std::vector<u8> const edge = image(255, 255, 4, 4, true);
    ArchiveMemory in(edge.data(), u32(edge.size()));
    Path p;
    p.serialize(in);
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(text(p).size(), 259u);
}

// --- several threads interning at once ---

TEST(PathDictionary, ConcurrentInterningSharesEntries) {
    constexpr int Threads = 8;
    constexpr int OwnDirs = 64;
    constexpr int Rounds = 20;
    // Earlier tests may have filled the dictionary, so only its growth is checked: 64 shared and 8
    // * 64 own directories give 576. None of them may exist before this point.
    u32 const before = Path::getDictionaryEntryCount();

    struct Seen {
        std::vector<MapEntry const*> shared;
        std::vector<MapEntry const*> own;
        bool textsOk = true;
    };
    // Sized before the threads start and not resized later, so each thread can write to its own
    // element without a lock.
    std::vector<Seen> seen(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t, &seen] {
            Seen& mine = seen[t];
            for (int round = 0; round < Rounds; ++round) {
                for (int k = 0; k < OwnDirs; ++k) {
                    // Every thread sets the same shared directories and its
                    // own ones, interleaved.
                    std::string shared = "concurrent/shared" + std::to_string(k) + "/file.act";
                    std::string own = "concurrent/t" + std::to_string(t) + "/d" + std::to_string(k) + "/File" +
                                      std::to_string(round) + ".ISC";
                    Path a(shared.c_str());
                    Path b(own.c_str());
                    // The first round stores the entry addresses and the other 19 compare with
                    // them. An entry must keep its address although a and b are destroyed after
                    // each pass.
                    if (round == 0) {
                        mine.shared.push_back(a.getDirectoryEntry());
                        mine.own.push_back(b.getDirectoryEntry());
                    } else if (mine.shared[k] != a.getDirectoryEntry() || mine.own[k] != b.getDirectoryEntry()) {
                        mine.textsOk = false;
                    }
                    std::string expected = "concurrent/t" + std::to_string(t) + "/d" + std::to_string(k) + "/file" +
                                           std::to_string(round) + ".isc";
                    if (text(b) != expected || b.getStringID() != StrToCRC(expected.c_str()))
                        mine.textsOk = false;
                }
            }
        });
    }
    for (std::thread& th : threads)
        th.join();

    for (int t = 0; t < Threads; ++t) {
        EXPECT_TRUE(seen[t].textsOk) << "thread " << t;
        for (int k = 0; k < OwnDirs; ++k) {
            EXPECT_EQ(seen[t].shared[k], seen[0].shared[k]);
            std::string dir = "concurrent/t" + std::to_string(t) + "/d" + std::to_string(k) + "/";
            ASSERT_NE(seen[t].own[k], nullptr);
            EXPECT_EQ(std::string(seen[t].own[k]->m_directory.cStr()), dir);
            // Setting the directory again must find the worker's entry. It adds nothing, so the
            // count taken after the loop stays exact.
            EXPECT_EQ(Path((dir + "again.act").c_str()).getDirectoryEntry(), seen[t].own[k]);
        }
    }
    // One entry per distinct directory, however many threads asked.
    EXPECT_EQ(Path::getDictionaryEntryCount() - before, u32(OwnDirs + Threads * OwnDirs));
}

} // namespace
