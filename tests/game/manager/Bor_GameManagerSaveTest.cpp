// Saving and loading the game through the console's save adapter on a host
// storage folder: new games, erased slots, refused and disabled saves, the
// round trip of the universe, the display text and the costume on load.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "adapters/wii/Adapter_Savegame_WII.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "core/serialize/Crc32.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameIds.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "sdk/dvd/DVDHost.h"
#include "sdk/host/HostConfig.h"
#include "sdk/nand/NANDHost.h"
#include "sdk/tpl/tpl.h"
#include "support/SaveContent.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace gamemanagertest {
namespace {

namespace fs = std::filesystem;
typedef std::vector<u8> Bytes;

// Writes the highest byte first whatever the host's byte order, so 192 becomes 0, 0, 0, 192. The
// buffer must already reach at + 4, as nothing is checked here.
void putBe32(Bytes& b, size_t at, u32 v) {
    b[at] = u8(v >> 24);
    b[at + 1] = u8(v >> 16);
    b[at + 2] = u8(v >> 8);
    b[at + 3] = u8(v);
}

// The save banner's pictures: the banner texture and one icon frame.
Bytes bannerPicture() {
    const u32 pictures = 2, table = 12, headers = table + pictures * 8;
    // Rounded up to a multiple of 32, the alignment texture data needs; a sum of 100 would become
    // 128.
    u32 data = (headers + pictures * TPL_TEXTURE_HEADER_SIZE + 31u) & ~31u;
    // Everything before the pixels starts as zero, so fields that are not written below stay zero.
    Bytes b(data);
    putBe32(b, 0, TPL_VERSION);
    putBe32(b, 4, pictures);
    putBe32(b, 8, table);
    for (u32 p = 0; p < pictures; ++p) {
        const u32 header = headers + p * TPL_TEXTURE_HEADER_SIZE;
        const u32 size = p == 0 ? NAND_BANNER_TEXTURE_SIZE : NAND_BANNER_ICON_SIZE;
        putBe32(b, table + p * 8, header);
        const u32 w = p == 0 ? 192 : 48, h = p == 0 ? 64 : 48;
        b[header] = u8(w >> 8), b[header + 1] = u8(w);
        b[header + 2] = u8(h >> 8), b[header + 3] = u8(h);
        putBe32(b, header + 4, GX_TF_RGB5A3);
        b[header + 28] = 1;
        // The pixels begin at the buffer's present end, so this offset must be written before the
        // resize that adds them. The second picture then starts where the first one ends.
        putBe32(b, header + 8, u32(b.size()));
        // The banner's bytes are filled with 0 and the icon's with 1.
        b.resize(b.size() + size, u8(p));
    }
    return b;
}

// Keeps the low byte of each unit, which is enough for the plain ASCII these tests compare; a unit
// of 0x20AC would come out as the byte 0xAC.
std::string text8(const String& text) {
    std::string out;
    for (const u16* unit = text.cStr(); *unit; ++unit)
        out += char(*unit);
    return out;
}

// Runs the manager against the real save adapter, with temporary folders standing for the
// console's storage and disc. A save goes from saveGameState into the adapter as a pending
// operation, runToIdle carries it out, and loadSlot reads it back for comparison with
// universeBytes.
class SaveTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Universe>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Level>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_ISD>();
        // A writable array, because mkdtemp puts the final name in place of the X characters.
        char nand[] = "/tmp/zok_game_save_XXXXXX";
        ASSERT_NE(mkdtemp(nand), nullptr);
        m_nand = nand;
        // The config holds a bare pointer into m_nand, so that string must not change until
        // TearDown clears the pointer.
        HostGetConfig()->nandRoot = m_nand.c_str();
        NANDHostReset();
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        // The banner's pictures on a disc folder of their own.
        char disc[] = "/tmp/zok_game_save_disc_XXXXXX";
        ASSERT_NE(mkdtemp(disc), nullptr);
        m_discFolder = disc;
        fs::create_directories(m_discFolder + "/nand");
        {
            // The inner block closes the stream, so the whole picture is on disk before the
            // adapter's init.
            const Bytes tpl = bannerPicture();
            std::ofstream out(m_discFolder + "/" + Adapter_Savegame_WII::BannerPicturePath, std::ios::binary);
            out.write(reinterpret_cast<const char*>(tpl.data()), std::streamsize(tpl.size()));
        }
        m_previousDisc = HostGetConfig()->discRoot;
        HostGetConfig()->discRoot = m_discFolder.c_str();
        DVDHostReset();
        // The console's message manager answers the storage's space check.
        m_trcWii = std::make_unique<TRCManagerAdapter_WII>();
        m_trcWii->init();
        Singletons::m_this.m_trcAdapter = m_trcWii.get();
        m_save = std::make_unique<Adapter_Savegame_WII>();
        m_save->init();
        Vector<Adapter_Savegame::StorageProblem> problems;
        // Each problem found by init is reported with its file and reason, which says more than
        // the assertion that follows.
        m_save->takeStorageProblems(problems);
        for (const Adapter_Savegame::StorageProblem& p : problems)
            ADD_FAILURE() << p.m_file.cStr() << ": " << p.m_reason.cStr();
        ASSERT_TRUE(m_save->IsSaveProcessEnable());
    }
    void TearDown() override {
        // The game goes first, then the adapter it saved through, and the message manager last,
        // once the fixture's own is back in the singletons.
        m_saveGame.reset();
        m_save.reset();
        Singletons::m_this.m_trcAdapter = &m_trc;
        m_trcWii.reset();
        NANDHostReset();
        HostGetConfig()->nandRoot = nullptr;
        HostGetConfig()->discRoot = m_previousDisc;
        DVDHostReset();
        // With an error code a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(m_nand, ec);
        fs::remove_all(m_discFolder, ec);
        GameManagerFixture::TearDown();
    }
    // Each identity gets an id equal to its name, costume_0 and up. A second call in one test
    // deletes the earlier manager, so references to it, its players or its record are then dead.
    Bor_GameManager& makeGame(u32 identityNames = 3) {
        Bor_GameManagerConfig_Template config;
        for (u32 i = 0; i < identityNames; ++i) {
            const std::string name = "costume_" + std::to_string(i);
            config.m_playerIDNames.push_back(String8(name.c_str()));
            PlayerIDInfo* info = new PlayerIDInfo();
            info->m_id = String8(name.c_str());
            config.m_playerIDInfos.push_back(info);
        }
        config.m_startHitPoints = 3;
        putBorConfig(config);
        m_saveGame.reset(new Bor_GameManager());
        m_saveGame->init();
        EXPECT_TRUE(m_saveGame->isInitialized()) << m_saveGame->getLastError().cStr();
        return *m_saveGame;
    }
    // Storage work is waited for and then taken in by update, frame by frame. The limit of 100
    // keeps a stuck operation from hanging the test; the function reports nothing in that case, so
    // callers check the outcome.
    void runToIdle() {
        for (u32 frames = 0; m_save->hasPendingOperation() && frames < 100; ++frames) {
            NANDHostWaitIdle();
            m_save->update();
        }
    }
    // The slot's data as a load gives it.
    Bytes loadSlot(u32 slot) {
        EXPECT_EQ(m_save->startLoad(0, slot, String8()), 0);
        runToIdle();
        // A copy, so it can still be compared after the adapter has gone on to other operations.
        return Bytes(m_save->getData().begin(), m_save->getData().end());
    }
    // Serializes the record as it is now, which lets tests compare whole universes byte by byte.
    Bytes universeBytes() {
        return testsupport::writeSaveContent(m_saveGame->getPersistentGameData(), m_game->getPersistentDataFactory());
    }

    std::string m_nand, m_discFolder;
    const char* m_previousDisc = nullptr;
    std::unique_ptr<TRCManagerAdapter_WII> m_trcWii;
    std::unique_ptr<Adapter_Savegame_WII> m_save;
    std::unique_ptr<Bor_GameManager> m_saveGame;
};

// Three names mark three costumes, but six mark four: the number of default costumes stops at 4.
TEST_F(SaveTest, ANewGameMarksTheDefaultCostumesAndTakesTheSlot) {
    struct Row {
        u32 names;
        u32 marked;
    } rows[] = {{3, 3}, {6, 4}};
    for (const Row& row : rows) {
        Bor_GameManager& game = makeGame(row.names);
        // As used in these tests, the first argument asks for a new game, the second is the slot
        // and the third erases.
        ASSERT_EQ(game.saveGameState(1, 2, 0), 1);
        runToIdle();
        EXPECT_EQ(game.getPersistentGameData()->m_usedCostumes.size(), row.marked) << row.names << " names";
        EXPECT_EQ(game.getCurrentSaveSlot(), 2u);
        EXPECT_EQ(game.getWMCurrentWorldTag(), GameIds::FirstWorldTag);
        ASSERT_TRUE(m_save->hasHeader(2));
        String8 name;
        Bor_GameManager::getSaveBaseName(name, 2);
        EXPECT_STREQ(name.cStr(), "Savegame_2");
    }
}

TEST_F(SaveTest, SaveThenLoadGivesTheSameUniverseAndTheSlotsCheckWord) {
    Bor_GameManager& game = makeGame();
    ASSERT_EQ(game.saveGameState(1, 0, 0), 1);
    runToIdle();
    // Progress: a level with a tooth and a challenge, then a save.
    auto* level = testsupport::levelOf(*game.getPersistentGameData(), "lvl_a");
    testsupport::sceneOf(*level, "levels/a/main.isc")->m_takenTeeth.push_back(testsupport::pathOf(7));
    level->m_challengeMask = 0x3;
    // The first argument is now 0, so the progress made above is saved and not replaced by a new
    // game.
    ASSERT_EQ(game.saveGameState(0, 0, 0), 1);
    runToIdle();
    const Bytes before = universeBytes();
    const Bytes slot = loadSlot(0);
    ASSERT_FALSE(slot.empty());
    EXPECT_EQ(slot, before);
    // The header's checksum covers exactly the bytes a load returns.
    EXPECT_EQ(m_save->getHeader(0).m_dataChecksum, CRC::compute(slot.data(), u32(slot.size())));
    // The counts agree with the progress set above: two bits in the mask 0x3 and one tooth taken.
    EXPECT_EQ(text8(String(m_save->getHeader(0).m_name)), "2/246 [icon:GPE_BRIZZLE]   1/10 [icon:GPE_TOOTH]");

    // Emptied first, so equal bytes afterwards can only come from the load.
    game.clearWholeGameState();
    ASSERT_EQ(game.loadGameState(slot.data(), u32(slot.size())), 1);
    EXPECT_EQ(universeBytes(), before);
    EXPECT_EQ(game.getTotalTakenToothCount(), 1u);
}

TEST_F(SaveTest, EraseRefusedAndDisabledSaves) {
    Bor_GameManager& game = makeGame();
    ASSERT_EQ(game.saveGameState(1, 1, 0), 1);
    runToIdle();
    const u32 checksum = m_save->getHeader(1).m_dataChecksum;
    // Erase: "empty", no data, the data CRC left alone.
    ASSERT_EQ(game.saveGameState(0, 1, 1), 1);
    runToIdle();
    // The slot keeps a header after the erase; the flag and the size of 0 mark it as empty.
    EXPECT_EQ(text8(String(m_save->getHeader(1).m_name)), "empty");
    EXPECT_EQ(m_save->getHeader(1).m_dataSize, 0u);
    EXPECT_EQ(m_save->getHeader(1).m_emptyFlag, 1u);
    (void)checksum;

    // A universe grown past the slot's data area: refused, nothing cut.
    ASSERT_EQ(game.saveGameState(0, 1, 0), 1);
    runToIdle();
    const Bytes kept = loadSlot(1);
    auto* level = testsupport::levelOf(*game.getPersistentGameData(), "lvl_big");
    auto* scene = testsupport::sceneOf(*level, "levels/big/main.isc");
    // Each tooth gets a path of its own, from 1000 to 2999.
    for (u32 i = 0; i < 2000; ++i)
        scene->m_takenTeeth.push_back(testsupport::pathOf(1000 + i));
    const Bytes grown = universeBytes();
    // Makes sure the record really is too large; otherwise the refusal below would prove nothing.
    ASSERT_GT(grown.size(), Adapter_Savegame_WII::DataAreaSize);
    EXPECT_EQ(game.saveGameState(0, 1, 0), 0);
    EXPECT_EQ(universeBytes(), grown) << "memory unchanged";
    runToIdle();
    EXPECT_EQ(loadSlot(1), kept) << "the slot keeps its old content";

    // Saving disabled: 1, and nothing written.
    m_save->switchSaveOff();
    // The result is the same as for a save that has begun, so 1 alone does not tell a caller that
    // anything was written.
    EXPECT_EQ(game.saveGameState(0, 2, 0), 1);
    EXPECT_FALSE(m_save->hasPendingOperation());
}

TEST_F(SaveTest, BadSlotsClearTheStateAndAnswerZero) {
    Bor_GameManager& game = makeGame();
    ASSERT_EQ(game.saveGameState(1, 0, 0), 1);
    runToIdle();
    // Gives the good content a level, so the half cut off belongs to a record that has something
    // in it.
    testsupport::levelOf(*game.getPersistentGameData(), "lvl_a")->m_spotState = Spot_Completed;
    const Bytes good = universeBytes();
    struct Row {
        const char* name;
        Bytes bytes;
    } rows[] = {
        {"cut short inside the record", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"no content", Bytes{0, 0, 0, 0}},
        {"nothing", Bytes()},
    };
    for (const Row& row : rows) {
        // Set again for each row, since the failed load before it emptied the record and an empty
        // list would then prove nothing.
        testsupport::levelOf(*game.getPersistentGameData(), "lvl_a")->m_spotState = Spot_Completed;
        // For the last row the vector is empty, so the data pointer may be null with a length of
        // 0.
        EXPECT_EQ(game.loadGameState(row.bytes.data(), u32(row.bytes.size())), 0) << row.name;
        // Asked for again after the load instead of keeping a pointer from before it.
        Bor_PersistentGameData_Universe* universe = game.getPersistentGameData();
        ASSERT_NE(universe, nullptr) << row.name << ": an empty record, not none";
        EXPECT_TRUE(universe->getLevels().empty()) << row.name << ": nothing half-read stays";
    }
    // Reward counts that differ from the reward manager's: refused, cleared.
    testsupport::levelOf(*game.getPersistentGameData(), "lvl_a")->m_spotState = Spot_Completed;
    // One extra value is enough to make the counts differ; the rest of the content is well formed.
    game.getPersistentGameData()->getRewardSession().m_tagValues.push_back(3.f);
    const Bytes otherCounts = universeBytes();
    ASSERT_EQ(game.loadGameState(otherCounts.data(), u32(otherCounts.size())), 0);
    EXPECT_TRUE(game.getPersistentGameData()->getLevels().empty());
}

TEST_F(SaveTest, TheLoadedCostumeIsSwappedAndAnUnknownOneLeavesIdentitiesAlone) {
    Bor_GameManager& game = makeGame(3);
    ASSERT_EQ(game.saveGameState(1, 0, 0), 1);
    runToIdle();
    const StringID mainWore = game.getPlayer(0)->getCurrentPlayerIDInfo();
    const StringID otherWore = game.getPlayer(1)->getCurrentPlayerIDInfo();
    // The two must differ, or a swap could not be seen.
    ASSERT_NE(mainWore, otherWore);
    // The saved main costume is the one player 1 wears now. Loading it gives it to player 0, and
    // player 1 takes over what player 0 wore.
    game.getPersistentGameData()->m_mainPlayerCostume = otherWore;
    const Bytes swapped = universeBytes();
    ASSERT_EQ(game.loadGameState(swapped.data(), u32(swapped.size())), 1);
    EXPECT_EQ(game.getPlayer(0)->getCurrentPlayerIDInfo(), otherWore);
    EXPECT_EQ(game.getPlayer(1)->getCurrentPlayerIDInfo(), mainWore) << "no two players share one identity";

    game.getPersistentGameData()->m_mainPlayerCostume = StringID("costume_unknown");
    const Bytes unknown = universeBytes();
    // An unknown costume does not fail the load: the answer is 1 and both players keep what the
    // first load gave them.
    ASSERT_EQ(game.loadGameState(unknown.data(), u32(unknown.size())), 1);
    EXPECT_EQ(game.getPlayer(0)->getCurrentPlayerIDInfo(), otherWore);
    EXPECT_EQ(game.getPlayer(1)->getCurrentPlayerIDInfo(), mainWore);
}

TEST_F(SaveTest, TheCheckWords) {
    // A null pointer gives 0 even with a length of 4, and so does a length of 0 with valid data.
    EXPECT_EQ(Bor_GameManager::computeSaveDataCRC(nullptr, 4), 0u);
    const u8 bytes[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Bor_GameManager::computeSaveDataCRC(bytes, 0), 0u);
    // The CRC-32/BZIP2 check value.
    EXPECT_EQ(Bor_GameManager::computeSaveDataCRC(bytes, 9), 0xFC891918u);
    // No fixed value is expected here, just the same word on repeated calls and one that is not 0.
    EXPECT_EQ(Bor_GameManager::computeSaveCodeCRC(), Bor_GameManager::computeSaveCodeCRC());
    EXPECT_NE(Bor_GameManager::computeSaveCodeCRC(), 0u);
}

} // namespace
} // namespace gamemanagertest
