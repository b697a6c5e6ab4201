/*
 * Checks that a serializer opened on a file name reads the whole file into an archive of its own,
 * and that a few engine types keep their binary form. The fixture installs an in-memory file
 * service before a test and removes it afterwards, so open() finds the byte vectors set up here
 * and touches no real disc. That service counts opens and closes, and the teardown compares them
 * with the number of opens a test expected to fail. The last three tests need no files: they write
 * into a memory archive, then read the bytes back.
 */
#include "core/serialize/SerializerObjectBinaryFile.h"
#include "core/serialize/SerializerObjectBinary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/math/AABB.h"
#include "core/math/Margin.h"
#include "core/math/Spline.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "support/MemoryFile.h"

using namespace ZOK;

namespace {

// Files held in memory, found by name; a file may deliver fewer bytes than
// asked for.
std::string nameOf(const String& s) {
    // The text is narrowed through a temporary String8; returning std::string copies it before
    // that temporary dies.
    String8 n(s.cStr());
    return n.cStr();
}

// Stands in for the disc and records how it was used. opens counts attempts, including those that
// find nothing, so a failed lookup leaves opens one ahead of closes.
struct FakeDisc : public FileOpenServices {
    std::map<std::string, std::vector<u8>> files;
    std::string shortRead; // the file whose read stops early
    int opens = 0;
    int closes = 0;
    u32 lastMode = 0;

    File* openFile(const String& name, u32 mode) override {
        ++opens;
        lastMode = mode;
        auto it = files.find(nameOf(name));
        if (it == files.end())
            return nullptr;
        // The second argument is true just for the file named in shortRead, which makes its read
        // stop early.
        return new testsupport::MemoryFile(it->second, it->first == shortRead);
    }
    int closeFile(File* file) override {
        ++closes;
        // Takes back the object that openFile made with new, so a file closed twice would be freed
        // twice.
        delete file;
        return 0;
    }
};

class BinaryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileOpenServices::install(&m_disc);
        // Eleven bytes: the count 3, the text "abc", then the big-endian int 7, which makes 4 + 3
        // + 4.
        m_disc.files["zok_cooked/wii/world/level.isc.ckd"] = {0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 7};
        m_disc.files["empty.ckd"] = {};
        m_disc.files["broken.ckd"] = {1, 2, 3, 4};
        m_disc.shortRead = "broken.ckd";
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        FileOpenServices::install(nullptr);
        EXPECT_EQ(m_disc.opens - m_disc.closes, m_openFailures) << "every opened file is given back";
    }
    FakeDisc m_disc;
    // Number of openFile calls the test expects to return null; these have no matching close.
    int m_openFailures = 0;
};

} // namespace

TEST_F(BinaryFileTest, StartsWithoutArchiveAsABinaryReader) {
    CSerializerObjectBinaryFile s;
    EXPECT_EQ(s.getArchive(), nullptr);
    EXPECT_TRUE(s.hasProperty(SerializerProperty_Binary));
    EXPECT_FALSE(s.isReading());
    EXPECT_TRUE(s.hasFailed());
}

TEST_F(BinaryFileTest, OpenForWritingIsRefusedAndOpensNothing) {
    CSerializerObjectBinaryFile s;
    // Mode 0 is turned down before the file service is asked, which is why the open count stays at
    // zero.
    EXPECT_FALSE(s.open(String("zok_cooked/wii/world/level.isc.ckd"), 0));
    EXPECT_EQ(s.getArchive(), nullptr);
    EXPECT_EQ(m_disc.opens, 0);
}

TEST_F(BinaryFileTest, ReadsTheWholeFileIntoAnOwnedArchive) {
    CSerializerObjectBinaryFile s;
    ASSERT_TRUE(s.open(String("zok_cooked/wii/world/level.isc.ckd"), 1));
    // The caller's mode 1 reaches the file service as 2; the two numberings are not the same.
    EXPECT_EQ(m_disc.lastMode, 2u);
    // The file is already closed when open() returns, so later reads are served by the archive
    // alone.
    EXPECT_EQ(m_disc.closes, 1);
    ArchiveMemory* a = s.getArchive();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isReading());
    EXPECT_EQ(a->getCursor(), 0u);
    EXPECT_EQ(a->getSize(), 11u);
    EXPECT_EQ(a->getCapacity(), 11u);
    EXPECT_TRUE(s.isReading());

    String8 text;
    int value = 0;
    // Reads follow the stored order: the text takes bytes 0 to 6 and the int takes 7 to 10, which
    // leaves the cursor at the end.
    s.Serialize(nullptr, text);
    s.Serialize(nullptr, value);
    EXPECT_TRUE(text == String8("abc"));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(s.hasFailed());
    s.Serialize(nullptr, value); // past the end
    EXPECT_TRUE(s.hasFailed());
}

TEST_F(BinaryFileTest, MissingUnreadableOrUnhookedFilesGiveNoArchive) {
    {
        CSerializerObjectBinaryFile s;
        EXPECT_FALSE(s.open(String("missing.ckd"), 1));
        EXPECT_EQ(s.getArchive(), nullptr);
        m_openFailures = 1; // nothing to give back
    }
    {
        CSerializerObjectBinaryFile s;
        EXPECT_FALSE(s.open(String("broken.ckd"), 1));
        // This file was found, so it has to be closed even though its read fell short; it adds
        // nothing to m_openFailures.
        EXPECT_EQ(s.getArchive(), nullptr);
    }
    {
        // With no service installed the open never reaches m_disc, so neither counter moves.
        FileOpenServices::install(nullptr);
        CSerializerObjectBinaryFile s;
        EXPECT_FALSE(s.open(String("zok_cooked/wii/world/level.isc.ckd"), 1));
        EXPECT_EQ(s.getArchive(), nullptr);
    }
}

TEST_F(BinaryFileTest, EmptyFileIsAnEmptyArchive) {
    CSerializerObjectBinaryFile s;
    // A file of no bytes still opens; the failure comes with the first read from it.
    ASSERT_TRUE(s.open(String("empty.ckd"), 1));
    ASSERT_NE(s.getArchive(), nullptr);
    EXPECT_EQ(s.getArchive()->getSize(), 0u);
    int v = 1;
    s.Serialize(nullptr, v);
    EXPECT_TRUE(s.hasFailed());
}

TEST_F(BinaryFileTest, OpeningAgainReplacesTheArchive) {
    CSerializerObjectBinaryFile s;
    ASSERT_TRUE(s.open(String("zok_cooked/wii/world/level.isc.ckd"), 1));
    ASSERT_TRUE(s.open(String("empty.ckd"), 1));
    EXPECT_EQ(s.getArchive()->getSize(), 0u);
    EXPECT_FALSE(s.open(String("missing.ckd"), 1));
    // A failed open also drops the archive of the previous one, so no stale data stays readable.
    EXPECT_EQ(s.getArchive(), nullptr);
    m_openFailures = 1;
}

TEST_F(BinaryFileTest, OpensADataPathByItsCookedName) {
    // Tried before any FileServer exists in this test. It must fail without a lookup on the disc,
    // or the teardown would count an open with no close.
    CSerializerObjectBinaryFile noServer;
    EXPECT_FALSE(noServer.open(Path("World/Level.isc"), 1)) << "no file server, no cooked name";

    FileServer server;
    server.rebuildCookDepot(String("WII"));
    CSerializerObjectBinaryFile s;
    ASSERT_TRUE(s.open(Path("world/level.isc"), 1));
    ASSERT_NE(s.getArchive(), nullptr);
    // The size 11 shows that world/level.isc was resolved to zok_cooked/wii/world/level.isc.ckd,
    // the one file of that length here.
    EXPECT_EQ(s.getArchive()->getSize(), 11u);
}

TEST(BinarySerializerPath, PathFieldRoundTripsThroughItsArchiveForm) {
    ArchiveMemory archive;
    {
        CSerializerObjectBinary w(&archive);
        Path p("Actor/Enemies/Crab.ACT");
        w.Serialize(nullptr, p);
        EXPECT_FALSE(w.hasFailed());
    }
    archive.rewindForReading();
    CSerializerObjectBinary r(&archive);
    Path back;
    r.Serialize(nullptr, back);
    EXPECT_FALSE(r.hasFailed());
    // The path was written in mixed case and comes back in lower case, with the same id as the
    // lower-case spelling.
    EXPECT_EQ(back.getStringID(), Path("actor/enemies/crab.act").getStringID());
    String text;
    back.getString(text);
    EXPECT_TRUE(text == String("actor/enemies/crab.act"));
}

TEST(BinarySerializerMath, BoxAndMarginAreFloatsInFieldOrder) {
    ArchiveMemory archive;
    {
        CSerializerObjectBinary w(&archive);
        AABB box(Vec2d(1.f, 2.f), Vec2d(3.f, 4.f));
        box.Serialize(&w, ESerializeFlag_DataWrite);
        Margin m(5.f, 6.f, 7.f, 8.f);
        m.Serialize(&w, ESerializeFlag_DataWrite);
    }
    // Four floats for the box and four for the margin, with no count or padding: 8 * 4 = 32.
    ASSERT_EQ(archive.getSize(), 32u);
    // 1.0f big-endian, then 2.0f: min.x, min.y first.
    const u8* b = archive.getData();
    EXPECT_EQ(b[0], 0x3F);
    EXPECT_EQ(b[1], 0x80);
    EXPECT_EQ(b[4], 0x40);
    EXPECT_EQ(b[5], 0x00);
    archive.rewindForReading();
    CSerializerObjectBinary r(&archive);
    AABB box;
    Margin m;
    box.Serialize(&r, ESerializeFlag_DataRead);
    m.Serialize(&r, ESerializeFlag_DataRead);
    EXPECT_FALSE(r.hasFailed());
    EXPECT_EQ(box.getMax().y, 4.f);
    EXPECT_EQ(m.m_left, 5.f);
    EXPECT_EQ(m.m_bottom, 8.f);
}

TEST(BinarySerializerMath, SplinePointsAreSeventeenWordsAndTruncationFails) {
    Spline spline;
    spline.AddSplinePoint(Vec3d(1.f, 2.f, 3.f), Spline::interp_linear, 0.f);
    spline.AddSplinePoint(Vec3d(4.f, 5.f, 6.f), Spline::interp_linear, 1.f);
    ArchiveMemory archive;
    {
        CSerializerObjectBinary w(&archive);
        spline.Serialize(&w, ESerializeFlag_DataWrite);
    }
    // A count word and 17 words for each of two points: 4 + 136 = 140 bytes.
    ASSERT_EQ(archive.getSize(), 4u + 2u * 17u * 4u);
    EXPECT_EQ(archive.getData()[3], 2u) << "count first";

    ArchiveMemory whole(archive.getData(), archive.getSize());
    CSerializerObjectBinary r(&whole);
    Spline back;
    back.Serialize(&r, ESerializeFlag_DataRead);
    EXPECT_FALSE(r.hasFailed());
    ASSERT_EQ(back.GetNumPoints(), 2u);
    EXPECT_EQ(back.GetNthPoint(1).y, 5.f);
    EXPECT_EQ(back.GetTimeAt(1), 1.f);

    // Leaves 135 bytes: the count, the first point whole (68 bytes) and 63 bytes of the second.
    // The read therefore fails inside the last point, and the complete first one must be dropped
    // as well.
    ArchiveMemory cut(archive.getData(), archive.getSize() - 5);
    CSerializerObjectBinary rc(&cut);
    Spline broken;
    broken.Serialize(&rc, ESerializeFlag_DataRead);
    EXPECT_TRUE(rc.hasFailed());
    EXPECT_EQ(broken.GetNumPoints(), 0u) << "a failed read leaves no half-filled points";
}
