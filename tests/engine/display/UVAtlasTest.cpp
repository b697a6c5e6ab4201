// UV atlases: the atlas record and the container, read from bytes written
// by hand and through our writer, the missing-cell answers, and the
// manager's two ways to find a texture's atlas.
#include <gtest/gtest.h>

#include <string>

#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/file/LoadFailureLog.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/display/UVAtlasManager.h"
#include "support/Bytes.h"
#include "support/MemoryDisc.h"
#include "support/MemoryFileManager.h"
#include "tools/writers/AtlasWriter.h"

namespace ZOK {
namespace {

using testsupport::Bytes;

// Reads one atlas record from bytes and optionally reports whether and why it failed. The archive
// ends with this call, so its failure state has to be copied out here; the atlas is returned even
// after a failure, so that callers can check it holds no cell.
UVAtlas readAtlas(const Bytes& bytes, bool* failed = nullptr, ReadFailureCause* cause = nullptr) {
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    UVAtlas atlas;
    atlas.serialize(in);
    if (failed)
        *failed = in.hasFailed();
    if (cause)
        *cause = in.getFailure().cause;
    return atlas;
}

TEST(UVAtlasTest, TheHandWrittenRecordOfOneCell) {
    Bytes bytes;
    testsupport::putBE32(bytes, 2); // version
    testsupport::putBE32(bytes, 1); // one cell
    // A cell takes 20 bytes: its index, then u0, v0, u1 and v1. With the two header words before
    // it the record comes to 8 + 20 = 28 bytes.
    testsupport::putBE32(bytes, 3);
    testsupport::putBEF32(bytes, 0.25f);
    testsupport::putBEF32(bytes, 0.5f);
    testsupport::putBEF32(bytes, 0.75f);
    testsupport::putBEF32(bytes, 1.f);
    ASSERT_EQ(bytes.size(), 28u);
    // Set to the opposite of the expected answer, so the check passes only if readAtlas really
    // stored a result.
    bool failed = true;
    const UVAtlas atlas = readAtlas(bytes, &failed);
    EXPECT_FALSE(failed);
    ASSERT_EQ(atlas.getNumberUV(), 1u);
    // The 3 is the cell's stored index and not a position, as the atlas has a single cell.
    const UVdata& c = atlas.getUVDatabyIndex(3);
    EXPECT_EQ(c.m_uv0, Vec2d(0.25f, 0.5f));
    EXPECT_EQ(c.m_uv1, Vec2d(0.75f, 1.f));
    // Our writer gives the same bytes.
    EXPECT_EQ(tools::writeAtlasFile({{3, 0.25f, 0.5f, 0.75f, 1.f}}), bytes);
    // The record carries no name, so an atlas read straight from an archive keeps the default one.
    EXPECT_EQ(atlas.getName(), String("noname"));
}

TEST(UVAtlasTest, RecordsRoundTripInIndexOrderAndARepeatedIndexKeepsTheLastCell) {
    // An empty atlas, a single cell, a grid, and two cells given in descending order with a
    // negative index. The last case makes the writer's sorting visible: -2 has to come out before
    // 7.
    const std::vector<tools::AtlasCell> cases[] = {
        {},
        {{0, 0.f, 0.f, 0.5f, 0.5f}},
        tools::gridCells(2, 2),
        {{7, 0.1f, 0.2f, 0.3f, 0.4f}, {-2, 0.5f, 0.6f, 0.7f, 0.8f}},
    };
    for (const auto& cells : cases) {
        const Bytes bytes = tools::writeAtlasFile(cells);
        bool failed = true;
        const UVAtlas atlas = readAtlas(bytes, &failed);
        EXPECT_FALSE(failed);
        EXPECT_EQ(atlas.getNumberUV(), cells.size());
        // The lowest value, so the strict comparison below also holds for a first cell with a
        // negative index.
        i32 previous = INT32_MIN;
        for (u32 i = 0; i < atlas.getNumberUV(); ++i) {
            // Skips the version and the count, then 20 bytes for each earlier cell; the index of
            // cell 1 is at byte 28.
            const i32 index = i32(testsupport::be32At(bytes, 8 + 20 * i));
            EXPECT_GT(index, previous) << "ascending index order";
            previous = index;
        }
        for (const auto& c : cells) {
            EXPECT_EQ(atlas.getUVDatabyIndex(c.index).m_uv0, Vec2d(c.u0, c.v0));
            EXPECT_EQ(atlas.getUVDatabyIndex(c.index).m_uv1, Vec2d(c.u1, c.v1));
        }
    }
    // The same index twice in the file: the later cell stays.
    Bytes twice;
    testsupport::putBE32(twice, 2);
    testsupport::putBE32(twice, 2);
    for (f32 u : {0.1f, 0.9f}) {
        testsupport::putBE32(twice, 5);
        for (int k = 0; k < 4; ++k)
            testsupport::putBEF32(twice, u);
    }
    const UVAtlas atlas = readAtlas(twice);
    // The file says two cells but the atlas has one, so the cell count of a loaded atlas can be
    // lower than the count in its file.
    ASSERT_EQ(atlas.getNumberUV(), 1u);
    EXPECT_EQ(atlas.getUVDatabyIndex(5).m_uv0.x, 0.9f);
}

TEST(UVAtlasTest, CountsLargerThanTheBytesAndShortRecordsLeaveNoCell) {
    // Two cells: 8 header bytes and 40 bytes of cells.
    const Bytes good = tools::writeAtlasFile(tools::gridCells(2, 1));
    struct Case {
        const char* name;
        Bytes bytes;
        ReadFailureCause cause;
    };
    Bytes huge = good;
    // The high byte of the count, which becomes 0x40000002. Times 20 that is 5 x 2^32 + 40, which
    // in 32 bits wraps to 40, exactly the bytes present. A size check by 32-bit multiplication
    // would accept this count.
    huge[4] = 0x40; // a count of about a billion cells
    Bytes oneMore = good;
    // The low byte of the count. Three cells need 60 bytes and 40 are there.
    oneMore[7] = 3; // three cells said, two there
    // One byte less leaves 39 bytes for two cells that need 40.
    Bytes cut(good.begin(), good.end() - 1);
    // The expected cause depends on how far reading gets: a count that was read but does not fit
    // is BadCount, while a record ending after the version, before any count, is TooShort.
    const Case cases[] = {
        {"huge count", huge, ReadFailureCause::BadCount},
        {"one more than there", oneMore, ReadFailureCause::BadCount},
        {"cut short", cut, ReadFailureCause::BadCount}, // the count no longer fits
        {"no count", Bytes(good.begin(), good.begin() + 4), ReadFailureCause::TooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool failed = false;
        ReadFailureCause cause = ReadFailureCause::None;
        const UVAtlas atlas = readAtlas(c.bytes, &failed, &cause);
        EXPECT_TRUE(failed);
        EXPECT_EQ(cause, c.cause);
        // Whole cells that were present are not kept either: with one cell too many in the count,
        // the two good ones are absent as well.
        EXPECT_EQ(atlas.getNumberUV(), 0u);
    }
}

TEST(UVAtlasTest, AMissingCellReadsAsTheWholeTexture) {
    UVAtlas atlas = tools::makeAtlas({{1, 0.5f, 0.f, 1.f, 0.5f}});
    Vec2d uv[4];
    // The corners come in the order (u0, v0), (u0, v1), (u1, v1), (u1, v0). A missing cell spans 0
    // to 1 both ways, so a caller needs no null check to draw.
    atlas.get4UVbyIndex(9, uv);
    EXPECT_EQ(uv[0], Vec2d(0.f, 0.f));
    EXPECT_EQ(uv[1], Vec2d(0.f, 1.f));
    EXPECT_EQ(uv[2], Vec2d(1.f, 1.f));
    EXPECT_EQ(uv[3], Vec2d(1.f, 0.f));
    // The 1 finds the cell whose index is 1, although the atlas was made from a single cell.
    atlas.get4UVAt(1, uv);
    EXPECT_EQ(uv[0], Vec2d(0.5f, 0.f));
    EXPECT_EQ(uv[1], Vec2d(0.5f, 0.5f));
    EXPECT_EQ(uv[2], Vec2d(1.f, 0.5f));
    EXPECT_EQ(uv[3], Vec2d(1.f, 0.f));
    EXPECT_EQ(atlas.getUVDataAt(4).m_uv1, Vec2d(1.f, 1.f));
    EXPECT_EQ(atlas.getUVDatabyIndex(-1).m_uv0, Vec2d(0.f, 0.f));
}

TEST(UVAtlasManagerTest, TheContainerRoundTripsAndIsLookedUpByPathId) {
    // The three entries cover a grid, a single cell and an atlas without cells, which must stay
    // distinct from a texture with no atlas.
    const Bytes bytes = tools::writeAtlasContainer({
        {"world/lamp.tga", tools::gridCells(2, 2)},
        {"world/sky.tga", {{0, 0.f, 0.f, 1.f, 0.5f}}},
        {"fx/none.tga", {}},
    });
    EXPECT_EQ(testsupport::be32At(bytes, 0), 0u);
    EXPECT_EQ(testsupport::be32At(bytes, 4), 3u);
    // An entry is its key, the version, the cell count and the cells, so one without cells takes
    // 12 bytes. Reading the second key at 8 + 12 relies on the entry with the lowest key being the
    // empty one.
    EXPECT_LT(testsupport::be32At(bytes, 8), testsupport::be32At(bytes, 8 + 12)) << "keys in ascending order";

    UVAtlasManager manager;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    UVAtlasManager::serialize(in, manager.getAtlases());
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(in.getBytesLeft(), 0u);
    // The atlases were filled in by hand rather than through a load, so the mode that makes
    // getAtlas look them up is set by hand too.
    manager.setContainerMode(true);
    UVAtlas* lamp = manager.getAtlas(String("world/lamp.tga"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->getNumberUV(), 4u);
    // Cell 3 is the last one of the 2 x 2 grid, in the second column and second row, hence (0.5,
    // 0.5).
    EXPECT_EQ(lamp->getUVDatabyIndex(3).m_uv0, Vec2d(0.5f, 0.5f));
    // An atlas with no cells is still an atlas: the lookup gives a pointer here and null for the
    // unknown path below.
    ASSERT_NE(manager.getAtlas(String("fx/none.tga")), nullptr);
    EXPECT_EQ(manager.getAtlas(String("world/missing.tga")), nullptr);
    EXPECT_EQ(manager.getAtlas(String("world/lamp.tga")), lamp) << "the same atlas each time";

    // Writing it back gives the same bytes.
    ArchiveMemory out;
    // The same function writes and reads; the archive decides the direction, and one made without
    // bytes writes.
    UVAtlasManager::serialize(out, manager.getAtlases());
    EXPECT_EQ(testsupport::bytesOf(out), bytes);
}

TEST(UVAtlasManagerTest, ABadContainerLoadsNoAtlasAndSaysWhy) {
    const Bytes good = tools::writeAtlasContainer({{"a.tga", tools::gridCells(1, 1)}, {"b.tga", {}}});
    Bytes huge = good;
    huge[4] = 0x10; // the atlas count
    Bytes bigCells = good;
    // Past the 8 header bytes, the key and the version of the first entry: byte 16 is the high
    // byte of its cell count.
    bigCells[8 + 4 + 4] = 0x10; // the first atlas's cell count
    // Losing two bytes cuts into the last entry. When that is the atlas without cells, its count
    // word is itself incomplete, so the cause is TooShort and not BadCount.
    const struct {
        const char* name;
        Bytes bytes;
        ReadFailureCause cause;
    } cases[] = {
        {"atlas count", huge, ReadFailureCause::BadCount},
        {"cell count", bigCells, ReadFailureCause::BadCount},
        {"cut", Bytes(good.begin(), good.end() - 2), ReadFailureCause::TooShort},
    };
    testsupport::MemoryDisc disc;
    // Installing makes this disc the one that loads read from until uninstall, which the end of
    // the test must call because the disc is a local object.
    disc.install();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disc.put("atlascontainer", c.bytes);
        UVAtlasManager manager;
        // An atlas from before, to show that a damaged container empties the manager instead of
        // leaving old atlases beside a failed load.
        manager.getAtlases()[StringID("old.tga")] = UVAtlas();
        EXPECT_FALSE(manager.load(String("atlascontainer")));
        EXPECT_TRUE(manager.getAtlases().empty());
        EXPECT_EQ(manager.getLoadFailure().cause, c.cause);
    }
    // A container that is not there leaves what the manager holds.
    UVAtlasManager manager;
    manager.getAtlases()[StringID("old.tga")] = UVAtlas();
    // Nothing could be opened, so the failure comes before the old atlases are dropped, unlike the
    // damaged containers above.
    EXPECT_FALSE(manager.load(String("elsewhere")));
    EXPECT_EQ(manager.getAtlases().size(), 1u);
    EXPECT_EQ(manager.getLoadFailure().cause, ReadFailureCause::CannotOpen);
    testsupport::MemoryDisc::uninstall();
}

// A development file manager: loose files are read.
class LooseFileManager : public testsupport::MemoryFileManager {
public:
    // The answer can be switched while the manager exists, which lets one test play both the
    // development and the console setup.
    bool readsLooseFiles() const override { return loose; }
    bool loose = true;
};

TEST(UVAtlasManagerTest, LooseFilesGiveEachTextureItsOwnAtlasFile) {
    FileServer server;
    // The cooked names below depend on the platform chosen here, so this precedes getCookedName.
    server.rebuildCookDepot(String("wii"));
    const String cooked = server.getCookedName(String("world/t/lamp_ATL.atl"), 0);
    const std::string cookedKey = testsupport::MemoryFileManager::key(cooked);
    const Bytes bytes = tools::writeAtlasFile(tools::gridCells(2, 1));
    LooseFileManager files;
    // The file is put both in the file manager and on the disc under the same key, so that looking
    // for it and reading it agree.
    files.files[cookedKey] = bytes;
    testsupport::MemoryDisc disc;
    disc.put(cookedKey, bytes);
    disc.install();

    UVAtlasManager manager;
    manager.loadDefault(); // loose files: no container
    EXPECT_FALSE(manager.isContainerMode());
    EXPECT_EQ(UVAtlasManager::atlasPathOf(String("world/t/lamp.tga")), String("world/t/lamp_ATL.atl"));
    UVAtlas* atlas = manager.getAtlas(String("world/t/lamp.tga"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getNumberUV(), 2u);
    EXPECT_EQ(atlas->getName(), String("lamp_ATL.atl")) << "the cooked file's name without its extension";
    // The second request returns the same pointer, so the file was not turned into another atlas.
    EXPECT_EQ(manager.getAtlas(String("world/t/lamp.tga")), atlas) << "kept under the texture's id";
    EXPECT_EQ(manager.getAtlas(String("world/t/other.tga")), nullptr);

    // A texture made while the manager lives takes its atlas at creation.
    Texture texture(Path("world/t/lamp.tga"));
    // Constructing the texture does not look for an atlas; postCreate does.
    EXPECT_EQ(texture.getAtlas(), nullptr);
    texture.postCreate();
    EXPECT_EQ(texture.getAtlas(), atlas);

    // The console's answer: container mode, and the container's atlases only.
    files.loose = false;
    UVAtlasManager console;
    console.loadDefault();
    EXPECT_TRUE(console.isContainerMode());
    // The texture's own atlas file is still there, yet it is not used in container mode.
    EXPECT_EQ(console.getAtlas(String("world/t/lamp.tga")), nullptr);
    const std::string container =
        testsupport::MemoryFileManager::key(server.getCookedName(String("atlascontainer"), 0));
    // The container is the last file opened, so the failed lookup above did not go on to try an
    // atlas file.
    EXPECT_EQ(disc.opened().back(), container);
    testsupport::MemoryDisc::uninstall();
}

// On the console a container that does not read is named in the run's
// failure record by its file on the disc, with why, and the textures have no
// atlas.
TEST(UVAtlasManagerTest, AContainerThatDoesNotReadIsNamed) {
    FileServer server;
    server.rebuildCookDepot(String("wii"));
    const std::string container =
        testsupport::MemoryFileManager::key(server.getCookedName(String(UVAtlasManager::ContainerName), 0));
    const Bytes good = tools::writeAtlasContainer({{"world/t/lamp.tga", tools::gridCells(2, 2)}});
    Bytes huge = good;
    // The count was 1 and becomes 0xFFFF0001.
    huge[4] = huge[5] = 0xFF; // the atlas count, after the reserved word
    // The whole container is 100 bytes: 8 of header, 12 before the cells, and 80 of cells. Half of
    // it leaves 30 bytes for cells needing 80. A hundred zeros read as a count of 0, and the 92
    // bytes left after byte 8 are then reported as a failure too.
    struct {
        const char* name;
        Bytes bytes; // empty: no file
        std::string reason;
    } const cases[] = {
        {"missing", {}, "Missing file: " + container},
        {"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2),
         "damaged: the atlas container does not read (bad count "}, // the cell count, past the cut
        {"zeros", Bytes(good.size(), 0),
         "damaged: the atlas container does not read (" + std::to_string(good.size() - 8) +
             " bytes past its end at byte 8)"},
        {"count huge", huge, "damaged: the atlas container does not read (bad count "},
    };
    for (const auto& c : cases) {
        LooseFileManager files;
        files.loose = false;
        testsupport::MemoryDisc disc;
        // An empty byte list means the file is put nowhere, which is how the missing case arises.
        if (!c.bytes.empty()) {
            files.files[container] = c.bytes;
            disc.put(container, c.bytes);
        }
        disc.install();
        // The record is shared by the run, so it is emptied for each case; otherwise the count of
        // exactly 1 below would include earlier entries.
        LoadFailureLog::clear();
        UVAtlasManager console;
        EXPECT_FALSE(console.loadDefault()) << c.name;
        EXPECT_EQ(console.getAtlas(String("world/t/lamp.tga")), nullptr) << c.name;
        // Checked after getAtlas, so it also shows that asking for a texture of the failed
        // container adds no second entry.
        ASSERT_EQ(LoadFailureLog::getCount(), 1u) << c.name;
        LoadFailureLog::Entry e{};
        ASSERT_TRUE(LoadFailureLog::get(0, e));
        EXPECT_EQ(std::string(e.file), container) << c.name;
        EXPECT_EQ(container, "zok_cooked/wii/atlascontainer.ckd") << "the file table's name of the container";
        // rfind with position 0 tests whether the text starts with the expected reason, which
        // leaves the numbers after "bad count" open.
        EXPECT_EQ(std::string(e.reason).rfind(c.reason, 0), 0u) << c.name << ": " << e.reason;
        // Done in each round, since the disc is destroyed at the end of it.
        testsupport::MemoryDisc::uninstall();
    }
    // Leaves no failure behind for tests that run later in the same process.
    LoadFailureLog::clear();
}

} // namespace
} // namespace ZOK
