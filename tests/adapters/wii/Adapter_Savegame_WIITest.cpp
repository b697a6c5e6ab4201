// The console's save slots: the byte layout of the slot files and of the
// banner, start-up checks that mend only what broke, loads and saves over
// frames, and power cuts through a save and through the first creation.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "adapters/wii/Adapter_Savegame_WII.h"
#include "adapters/wii/SystemAdapter_TPL.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "core/file/hwFile.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/ui/UIMenuManager.h"
#include "sdk/dvd/DVDHost.h"
#include "sdk/host/HostConfig.h"
#include "sdk/nand/NANDHost.h"

namespace ZOK {
namespace save_wii_test {

namespace fs = std::filesystem;
typedef std::vector<u8> Bytes;

void putBe32(Bytes& b, size_t at, u32 v) {
    b[at] = u8(v >> 24);
    b[at + 1] = u8(v >> 16);
    b[at + 2] = u8(v >> 8);
    b[at + 3] = u8(v);
}

// A texture file: picture 0 is the banner texture, then `icons` icon frames;
// every texel byte is its picture number plus its offset, so that a wrong
// copy shows.
Bytes makeTpl(u32 icons) {
    const u32 pictures = 1 + icons;
    const u32 table = 12, headers = table + pictures * 8;
    u32 data = headers + pictures * TPL_TEXTURE_HEADER_SIZE;
    data = (data + 31u) & ~31u;
    Bytes b(data);
    putBe32(b, 0, TPL_VERSION);
    putBe32(b, 4, pictures);
    putBe32(b, 8, table);
    for (u32 p = 0; p < pictures; ++p) {
        const u32 header = headers + p * TPL_TEXTURE_HEADER_SIZE;
        const u32 size = p == 0 ? NAND_BANNER_TEXTURE_SIZE : NAND_BANNER_ICON_SIZE;
        putBe32(b, table + p * 8, header);
        // RGB5A3: the banner 192 x 64, the icons 48 x 48, one level each.
        const u32 w = p == 0 ? 192 : 48, h = p == 0 ? 64 : 48;
        b[header] = u8(w >> 8), b[header + 1] = u8(w);
        b[header + 2] = u8(h >> 8), b[header + 3] = u8(h);
        putBe32(b, header + 4, GX_TF_RGB5A3);
        b[header + 28] = 1;
        putBe32(b, header + 8, u32(b.size()));
        for (u32 i = 0; i < size; ++i)
            b.push_back(u8(p * 31 + i));
    }
    return b;
}

// The stored bytes of a storage path (empty when there is no file).
Bytes stored(const std::string& path) {
    char host[512];
    if (!NANDHostGetHostPath(path.c_str(), host, sizeof(host)))
        return {};
    std::ifstream in(host, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void storeHost(const std::string& path, const Bytes& bytes) {
    char host[512];
    ASSERT_TRUE(NANDHostGetHostPath(path.c_str(), host, sizeof(host)));
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The hand-written image of a new slot: "empty" in UTF-16, empty flag 1.
Bytes emptySlotFixture() {
    Bytes b(20480, 0);
    const char* name = "empty";
    for (u32 i = 0; name[i]; ++i)
        b[i * 2 + 1] = u8(name[i]);
    b[259] = 1;
    return b;
}

std::string slotPath(u32 slot) { return Adapter_Savegame_WII::getPlayerSlotPath(slot).cStr(); }
std::string bannerPath() { return Adapter_Savegame_WII::getBannerPath().cStr(); }

std::vector<int>& enableCalls() {
    static std::vector<int> calls;
    return calls;
}
void recordEnable(int on) { enableCalls().push_back(on); }

class SaveWiiTest : public ::testing::Test {
protected:
    void SetUp() override {
        char nand[] = "/tmp/zok_save_nand_XXXXXX";
        char disc[] = "/tmp/zok_save_disc_XXXXXX";
        ASSERT_NE(mkdtemp(nand), nullptr);
        ASSERT_NE(mkdtemp(disc), nullptr);
        m_nand = nand;
        m_disc = disc;
        fs::create_directories(m_disc + "/nand");
        putTpl(makeTpl(2));
        HostGetConfig()->nandRoot = m_nand.c_str();
        HostGetConfig()->discRoot = m_disc.c_str();
        NANDHostReset();
        DVDHostReset();
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        enableCalls().clear();
        TRCManagerAdapter_WII::resetExitRequest();
    }
    void TearDown() override {
        m_save.reset();
        m_trc.reset();
        NANDHostPowerOn();
        NANDHostReset();
        HostGetConfig()->nandRoot = nullptr;
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        std::error_code ec;
        fs::remove_all(m_nand, ec);
        fs::remove_all(m_disc, ec);
    }
    void putTpl(const Bytes& tpl) {
        std::ofstream out(m_disc + "/nand/nand.tpl", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(tpl.data()), std::streamsize(tpl.size()));
    }
    // A new start: a fresh message manager and save adapter.
    Adapter_Savegame_WII& boot(u32 saveCode = 0) {
        m_save.reset();
        m_trc.reset();
        m_trc = std::make_unique<TRCManagerAdapter_WII>();
        m_trc->init();
        m_save = std::make_unique<Adapter_Savegame_WII>();
        m_save->setSaveSystemEnableCallback(&recordEnable);
        m_save->setSaveCode(saveCode);
        m_save->init();
        return *m_save;
    }
    // Frames until the operation is over (the storage's worker is waited for
    // between frames, so the count of frames does not depend on timing).
    u32 runToIdle(u32 limit = 100) {
        u32 frames = 0;
        while (m_save->hasPendingOperation() && frames < limit) {
            NANDHostWaitIdle();
            m_save->update();
            ++frames;
        }
        return frames;
    }
    i32 shownContext() {
        TRCMessage_Base* m = m_trc->getCurrentMessage();
        return m ? m->m_errorContext : -1;
    }
    bool sectionFree() { return m_trc->getResetPowerSection()->owner == nullptr; }
    // The problems the adapter listed, "file: reason" each, and the list
    // emptied.
    std::vector<std::string> problems() {
        Vector<Adapter_Savegame::StorageProblem> list;
        m_save->takeStorageProblems(list);
        std::vector<std::string> out;
        for (const Adapter_Savegame::StorageProblem& p : list)
            out.push_back(std::string(p.m_file.cStr()) + ": " + p.m_reason.cStr());
        return out;
    }
    i32 save(u32 slot, const std::string& name, const Bytes& data) {
        return m_save->startSave(0, slot, String8(), String(name.c_str()), data.empty() ? nullptr : data.data(),
                                 u32(data.size()), 0);
    }
    Bytes load(u32 slot) {
        EXPECT_EQ(m_save->startLoad(0, slot, String8()), 0);
        runToIdle();
        return Bytes(m_save->getData().begin(), m_save->getData().end());
    }

    std::string m_nand, m_disc;
    std::unique_ptr<TRCManagerAdapter_WII> m_trc;
    std::unique_ptr<Adapter_Savegame_WII> m_save;
};

TEST_F(SaveWiiTest, FirstStartWritesTheSlotsAndTheBannerByteForByte) {
    Adapter_Savegame_WII& save = boot();
    EXPECT_TRUE(save.IsSaveProcessEnable());
    EXPECT_EQ(enableCalls(), std::vector<int>{1});
    EXPECT_EQ(shownContext(), -1);
    for (u32 slot = 0; slot < 3; ++slot)
        EXPECT_EQ(stored(slotPath(slot)), emptySlotFixture()) << slot;
    EXPECT_TRUE(stored("/tmp/slot_0.sav").empty());

    const Bytes banner = stored(bannerPath());
    ASSERT_EQ(banner.size(), 24736u + 2 * 4608u);
    const Bytes head(banner.begin(), banner.begin() + 10);
    EXPECT_EQ(head, (Bytes{0x5A, 0x4B, 0x42, 0x4E, 0, 0, 0, 0, 0x00, 0x0A})); // two frames at speed 2
    for (u32 i = 10; i < 32; ++i)
        EXPECT_EQ(banner[i], 0u);
    const std::string title = "Borlak Dawning", subtitle = "Velmora Entertainment";
    for (u32 i = 0; i < 32; ++i) {
        EXPECT_EQ(banner[32 + i * 2], 0u);
        EXPECT_EQ(banner[33 + i * 2], i < title.size() ? u8(title[i]) : 0u) << i;
        EXPECT_EQ(banner[96 + i * 2], 0u);
        EXPECT_EQ(banner[97 + i * 2], i < subtitle.size() ? u8(subtitle[i]) : 0u) << i;
    }
    for (u32 i = 0; i < 24576; i += 997)
        EXPECT_EQ(banner[160 + i], u8(i)) << i;
    for (u32 f = 1; f <= 2; ++f)
        for (u32 i = 0; i < 4608; i += 331)
            EXPECT_EQ(banner[24736 + (f - 1) * 4608 + i], u8(f * 31 + i)) << f << " " << i;

    for (u32 slot = 0; slot < 4; ++slot) {
        String8 name("kept");
        String display;
        int isEmpty = 0;
        EXPECT_EQ(save.getEnumeratedContent(0, slot, name, display, isEmpty), 1);
        EXPECT_TRUE(display == "empty");
        EXPECT_EQ(isEmpty, 1);
        EXPECT_STREQ(name.cStr(), "kept");
    }
    EXPECT_EQ(save.getEnumeratedContentCount(0), 3u);
}

TEST_F(SaveWiiTest, BannerSizesAndIconSpeeds) {
    struct Case {
        u32 icons;
        u16 speed;
    } cases[] = {{1, 0x0002}, {3, 0x002A}, {8, 0xAAAA}, {9, 0xAAAA}};
    for (const Case& c : cases) {
        NANDDelete(bannerPath().c_str());
        putTpl(makeTpl(c.icons));
        DVDHostReset();
        boot();
        const u32 frames = c.icons > 8 ? 8 : c.icons;
        const Bytes banner = stored(bannerPath());
        ASSERT_EQ(banner.size(), 24736u + frames * 4608u) << c.icons;
        EXPECT_EQ(u16((banner[8] << 8) | banner[9]), c.speed) << c.icons;
        // Accepted at the next start: no damaged-save message.
        boot();
        EXPECT_TRUE(m_save->IsSaveProcessEnable()) << c.icons;
        EXPECT_EQ(shownContext(), -1) << c.icons;
    }
    EXPECT_FALSE(Adapter_Savegame_WII::isAcceptedBannerSize(24736));
    EXPECT_TRUE(Adapter_Savegame_WII::isAcceptedBannerSize(29344));
    EXPECT_FALSE(Adapter_Savegame_WII::isAcceptedBannerSize(29345));
    EXPECT_FALSE(Adapter_Savegame_WII::isAcceptedBannerSize(24736 + 9 * 4608));

    // A texture file with no icon frame, or none at all: saving off.
    NANDDelete(bannerPath().c_str());
    putTpl(makeTpl(0));
    DVDHostReset();
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    fs::remove(m_disc + "/nand/nand.tpl");
    DVDHostReset();
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
}

TEST_F(SaveWiiTest, SaveThenLoadOverFramesAndTheHeaderFollows) {
    boot(0x5A0C);
    m_save->setDataChecksum(0xC0FFEE);
    const Bytes data = {1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(save(1, "Zo\xE9 1", data), 0);
    EXPECT_EQ(m_save->getLastDataSize(), 7u);
    EXPECT_EQ(m_save->getMainState(), Adapter_Savegame_WII::State_SavePending);
    EXPECT_EQ(save(2, "other", data), 4); // one at a time
    EXPECT_EQ(m_save->startLoad(0, 0, String8()), 4);
    EXPECT_EQ(runToIdle(), 22u); // eleven frames pending, eleven writing
    EXPECT_TRUE(sectionFree());

    Bytes expected(20480, 0);
    const char* name = "Zo\xE9 1";
    for (u32 i = 0; name[i]; ++i)
        expected[i * 2 + 1] = u8(name[i]);
    putBe32(expected, 260, 7);
    putBe32(expected, 264, 0x5A0C);
    putBe32(expected, 268, 0xC0FFEE);
    std::copy(data.begin(), data.end(), expected.begin() + 288);
    EXPECT_EQ(stored(slotPath(1)), expected);
    EXPECT_TRUE(stored("/tmp/slot_1.sav").empty());

    String display;
    String8 unused;
    int isEmpty = 1;
    m_save->getEnumeratedContent(0, 1, unused, display, isEmpty);
    EXPECT_TRUE(display == String(name));
    EXPECT_EQ(isEmpty, 0);
    EXPECT_EQ(load(1), data);

    // A shorter save, then a load: the new size is the one copied.
    ASSERT_EQ(save(1, "short", Bytes{9, 9}), 0);
    runToIdle();
    EXPECT_EQ(load(1), (Bytes{9, 9}));
    // An empty save writes the empty flag and loads nothing.
    ASSERT_EQ(save(1, "none", Bytes()), 0);
    runToIdle();
    EXPECT_EQ(stored(slotPath(1))[259], 1u);
    EXPECT_TRUE(load(1).empty());

    // A foreign save code is refused by the load.
    boot(0x1234);
    EXPECT_FALSE(m_save->IsSaveProcessEnable()); // and at start-up
    EXPECT_EQ(shownContext(), 607);
}

TEST_F(SaveWiiTest, BadArgumentsAreRefused) {
    boot();
    EXPECT_EQ(save(3, "x", Bytes{1}), 4);
    EXPECT_EQ(save(0, "x", Bytes(20193, 1)), 4);
    EXPECT_EQ(m_save->startLoad(0, 3, String8()), 4);
    EXPECT_FALSE(m_save->hasPendingOperation());

    // The full data area, and a name cut to 127 units.
    const Bytes full(20192, 0xAB);
    ASSERT_EQ(save(0, std::string(200, 'n'), full), 0);
    runToIdle();
    const Bytes slot = stored(slotPath(0));
    ASSERT_EQ(slot.size(), 20480u);
    EXPECT_EQ(slot[126 * 2 + 1], u8('n'));
    EXPECT_EQ(slot[127 * 2 + 1], 0u);
    EXPECT_EQ(load(0), full);

    m_save->switchSaveOff();
    EXPECT_EQ(save(0, "x", Bytes{1}), 2);
    EXPECT_EQ(m_save->startLoad(0, 0, String8()), 2);
    EXPECT_EQ(m_save->startSavegameEnumerationUpdate(0), 1);
}

TEST_F(SaveWiiTest, ALoadOfAnyOtherLengthFailsAndKeepsNoData) {
    UIMenuManager menus; // the messages' pages come down through it
    boot();
    ASSERT_EQ(save(2, "data", Bytes{1, 2, 3}), 0);
    runToIdle();
    struct Case {
        u32 length;
    } cases[] = {{20480 - 1}, {288 + 100}, {288}};
    for (const Case& c : cases) {
        Bytes bytes = stored(slotPath(2));
        bytes.resize(c.length);
        storeHost(slotPath(2), bytes);
        EXPECT_TRUE(load(2).empty()) << c.length;
        EXPECT_EQ(shownContext(), 607) << c.length;
        m_trc->killCurrentMessage();
        m_trc->update();
        m_trc->update();
        m_trc->killCurrentMessage();
    }
    // A damaged read: the storage's own error goes through the IO check.
    boot(); // (the slot is short: message 607 and saving off)
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
}

TEST_F(SaveWiiTest, ADamagedReadRaisesTheCorruptedSaveMessage) {
    boot();
    NANDHostInjectReadError(slotPath(0).c_str(), NAND_RESULT_ECC_CRIT, 1);
    EXPECT_TRUE(load(0).empty());
    EXPECT_EQ(shownContext(), 607);
}

TEST_F(SaveWiiTest, AFailedWriteKeepsTheOldSlotAndItsHeader) {
    boot();
    ASSERT_EQ(save(0, "old", Bytes{1}), 0);
    runToIdle();
    const Bytes before = stored(slotPath(0));
    NANDHostInjectShortWrite("/tmp/slot_0.sav", 100, 1);
    ASSERT_EQ(save(0, "new", Bytes{2, 2}), 0);
    runToIdle();
    EXPECT_EQ(stored(slotPath(0)), before);
    EXPECT_TRUE(sectionFree());
    String display;
    String8 unused;
    int isEmpty = 1;
    m_save->getEnumeratedContent(0, 0, unused, display, isEmpty);
    EXPECT_TRUE(display == "old");
    EXPECT_EQ(load(0), Bytes{1});
}

TEST_F(SaveWiiTest, AWriteInFlightFinishesWhenSavingIsSwitchedOff) {
    boot();
    ASSERT_EQ(save(1, "late", Bytes{4, 4}), 0);
    for (int i = 0; i < 11; ++i)
        m_save->update();
    ASSERT_EQ(m_save->getMainState(), Adapter_Savegame_WII::State_Writing);
    EXPECT_FALSE(sectionFree());
    m_save->switchSaveOff();
    runToIdle();
    EXPECT_FALSE(m_save->hasPendingOperation());
    EXPECT_TRUE(sectionFree());
    EXPECT_EQ(stored(slotPath(1))[261 + 2], 2u); // data size 2: the write went through

    // A save only pending when saving goes off is dropped.
    boot();
    ASSERT_EQ(save(1, "dropped", Bytes{5}), 0);
    m_save->switchSaveOff();
    m_save->update();
    EXPECT_FALSE(m_save->hasPendingOperation());
    EXPECT_TRUE(stored("/tmp/slot_1.sav").empty());
}

TEST_F(SaveWiiTest, AnAdapterDestroyedMidWriteWaitsForTheStoragesWorker) {
    boot();
    NANDHostHoldWorker(1);
    ASSERT_EQ(save(1, "going", Bytes{6, 6, 6}), 0);
    for (int i = 0; i < 11; ++i)
        m_save->update();
    ASSERT_EQ(m_save->getMainState(), Adapter_Savegame_WII::State_Writing);
    // The write is queued behind the hold: the adapter goes first, and the
    // worker only starts once the adapter's destruction is under way.
    std::thread release([] {
        usleep(50 * 1000);
        NANDHostHoldWorker(0);
    });
    m_save.reset();
    release.join();
    // The worker wrote from the buffer before it was freed: the temporary
    // file holds the slot's bytes.
    const Bytes written = stored("/tmp/slot_1.sav");
    ASSERT_EQ(written.size(), 20480u);
    EXPECT_EQ(written[263], 3u);
}

TEST_F(SaveWiiTest, StartUpMendsOnlyWhatBroke) {
    boot();
    ASSERT_EQ(save(0, "keep me", Bytes{7, 7, 7}), 0);
    runToIdle();
    const Bytes kept = stored(slotPath(0));

    // The banner gone: only the banner is written again.
    NANDDelete(bannerPath().c_str());
    NANDHostInjectCreateFailure("/tmp/slot_0.sav", NAND_RESULT_UNKNOWN, -1); // a rewrite would fail
    boot();
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_EQ(stored(slotPath(0)), kept);
    EXPECT_EQ(stored(bannerPath()).size(), 24736u + 2 * 4608u);
    NANDHostInjectCreateFailure("/tmp/slot_0.sav", 0, 0);

    // One slot missing with the banner there: message 607, saving off; its
    // left button recreates that slot alone.
    NANDDelete(slotPath(2).c_str());
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    EXPECT_TRUE(m_save->needsRecreate());
    EXPECT_EQ(shownContext(), 607);
    m_save->preLoad(0, 0, 0); // still broken: stays off
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    NANDHostInjectCreateFailure("/tmp/slot_0.sav", NAND_RESULT_UNKNOWN, -1);
    enableCalls().clear();
    static_cast<TRCMessage_CorruptedSave_WII*>(m_trc->getCurrentMessage())->onLeftButtonAction();
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_FALSE(m_save->needsRecreate());
    EXPECT_EQ(enableCalls(), (std::vector<int>{1, 1}));
    EXPECT_EQ(stored(slotPath(0)), kept);
    EXPECT_EQ(stored(slotPath(2)), emptySlotFixture());

    // A slot of the wrong size, or an unreadable header (a name without its
    // zero unit), is mended the same way.
    Bytes bad = emptySlotFixture();
    for (u32 i = 0; i < 256; ++i)
        bad[i] = 0x41;
    storeHost(slotPath(1), bad);
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    EXPECT_TRUE(m_save->recreate_files());
    EXPECT_EQ(stored(slotPath(1)), emptySlotFixture());
    EXPECT_EQ(stored(slotPath(0)), kept);
}

TEST_F(SaveWiiTest, AShortWriteWhileCreatingFailsTheCreation) {
    NANDHostInjectShortWrite("/tmp/slot_1.sav", 100, 1);
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    EXPECT_TRUE(m_save->needsRecreate());
    EXPECT_TRUE(stored(slotPath(1)).empty());
    EXPECT_TRUE(sectionFree());
    // The next start finishes the job.
    boot();
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    for (u32 slot = 0; slot < 3; ++slot)
        EXPECT_EQ(stored(slotPath(slot)), emptySlotFixture());
}

TEST_F(SaveWiiTest, AHandWrittenSlotReads) {
    boot();
    Bytes slot(20480, 0);
    const u16 name[] = {0x0048, 0x00E9, 0x4E16, 0}; // "Hé世"
    for (u32 i = 0; i < 4; ++i) {
        slot[i * 2] = u8(name[i] >> 8);
        slot[i * 2 + 1] = u8(name[i]);
    }
    putBe32(slot, 260, 5);
    putBe32(slot, 264, 77);
    putBe32(slot, 268, 88);
    for (u32 i = 0; i < 5; ++i)
        slot[288 + i] = u8(0xA0 + i);
    storeHost(slotPath(2), slot);
    boot(77);
    ASSERT_TRUE(m_save->hasHeader(2));
    const Adapter_Savegame_WII::Header& header = m_save->getHeader(2);
    EXPECT_EQ(header.m_name[2], 0x4E16);
    EXPECT_EQ(header.m_emptyFlag, 0u);
    EXPECT_EQ(header.m_dataSize, 5u);
    EXPECT_EQ(header.m_dataChecksum, 88u);
    EXPECT_EQ(load(2), (Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4}));
    // A data size over the data area is refused when read.
    putBe32(slot, 260, 20193);
    storeHost(slotPath(2), slot);
    boot(77);
    EXPECT_FALSE(m_save->hasHeader(2));
    EXPECT_EQ(shownContext(), 607);
}

// Each way a stored slot is refused at start-up: saving goes off, message
// 607 asks to write the files anew, and the slot is named with its cause.
TEST_F(SaveWiiTest, ARefusedSlotIsNamedWithItsCause) {
    Bytes saved(20480, 0);
    saved[1] = 's';
    putBe32(saved, 260, 3);
    saved[288] = 9;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* cause;
    } cases[] = {
        {"all zeros", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); },
         "damaged: a save of no data (a header of zeros)"},
        {"marked empty with data", [](Bytes& b) { b[259] = 1; }, "damaged: marked empty but holding data"},
        {"an empty flag of 2", [](Bytes& b) { b[259] = 2; }, "damaged: an empty flag other than 0 or 1"},
        {"a data size past the area", [](Bytes& b) { putBe32(b, 260, 20193); },
         "damaged: a data size over the data area of 20192 bytes"},
        {"a name without its end", [](Bytes& b) { std::fill(b.begin(), b.begin() + 256, 0x41); },
         "damaged: the display name has no end in its 128 units"},
        {"units after the name's end", [](Bytes& b) { b[101] = 'x'; },
         "damaged: units after the end of the display name"},
        {"a reserved byte set", [](Bytes& b) { b[280] = 1; },
         "damaged: a non-zero byte in the header's reserved bytes"},
        {"another save format", [](Bytes& b) { putBe32(b, 264, 0x1234); },
         "written by another save format (save code 0x00001234, this game's 0x00005A0C)"},
        {"cut short", [](Bytes& b) { b.resize(20000); }, "is 20000 bytes, not the save slot's 20480"},
    };
    boot(0x5A0C);
    const std::string slot1 = slotPath(1);
    for (const Case& c : cases) {
        Bytes bytes = saved;
        putBe32(bytes, 264, 0x5A0C);
        c.damage(bytes);
        storeHost(slot1, bytes);
        problems();
        boot(0x5A0C);
        EXPECT_FALSE(m_save->IsSaveProcessEnable()) << c.name;
        EXPECT_EQ(shownContext(), 607) << c.name;
        EXPECT_EQ(problems(), std::vector<std::string>{slot1 + ": " + c.cause +
                                                       "; saving is off until the save files are written anew"})
            << c.name;
        // The message's answer writes that slot anew, and only that one.
        EXPECT_TRUE(m_save->recreate_files()) << c.name;
        EXPECT_EQ(stored(slot1), emptySlotFixture()) << c.name;
        EXPECT_TRUE(problems().empty()) << c.name;
    }
    // The slot as saved reads.
    putBe32(saved, 264, 0x5A0C);
    storeHost(slot1, saved);
    boot(0x5A0C);
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_TRUE(problems().empty());
    EXPECT_EQ(load(1), (Bytes{9, 0, 0}));
}

// A folder where a slot belongs: named at start-up, and removed when the
// files are written anew (the answer to message 607).
TEST_F(SaveWiiTest, AFolderInASlotsPlaceIsNamedAndGivesWayToTheNewSlot) {
    boot();
    problems();
    NANDDelete(slotPath(2).c_str());
    ASSERT_EQ(NANDCreateDir(slotPath(2).c_str(), 0x34, 0), NAND_RESULT_OK);
    storeHost(slotPath(2) + "/inside.bin", Bytes{1, 2});
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    EXPECT_EQ(shownContext(), 607);
    EXPECT_EQ(problems(), std::vector<std::string>{slotPath(2) + ": is a folder, not a save slot; saving is off "
                                                                 "until the save files are written anew"});
    static_cast<TRCMessage_CorruptedSave_WII*>(m_trc->getCurrentMessage())->onLeftButtonAction();
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_EQ(stored(slotPath(2)), emptySlotFixture());
    EXPECT_EQ(problems(),
              std::vector<std::string>{slotPath(2) + ": was a folder, not a save slot: removed for the new slot"});
    boot();
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_TRUE(problems().empty());
}

// A folder where the banner belongs: named at start-up, and removed when
// the files are written anew (the answer to message 607), as a slot's is;
// saving is on again, and at the next start.
TEST_F(SaveWiiTest, AFolderInTheBannersPlaceIsNamedAndGivesWayToTheNewBanner) {
    boot();
    problems();
    const Bytes banner = stored(bannerPath());
    ASSERT_FALSE(banner.empty());
    NANDDelete(bannerPath().c_str());
    ASSERT_EQ(NANDCreateDir(bannerPath().c_str(), 0x34, 0), NAND_RESULT_OK);
    storeHost(bannerPath() + "/inside.bin", Bytes{1, 2});
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    EXPECT_EQ(shownContext(), 607);
    EXPECT_EQ(problems(), std::vector<std::string>{bannerPath() + ": is a folder, not the save banner; saving is off "
                                                                  "until the save files are written anew"});
    static_cast<TRCMessage_CorruptedSave_WII*>(m_trc->getCurrentMessage())->onLeftButtonAction();
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_EQ(stored(bannerPath()), banner);
    EXPECT_EQ(problems(), std::vector<std::string>{bannerPath() + ": was a folder, not the save banner: removed for "
                                                                  "the new banner"});
    boot();
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_TRUE(problems().empty());
}

// A loaded slot whose data does not match the checksum its header kept, or
// whose data the game refuses, is named with why; a slot that passes is not.
TEST_F(SaveWiiTest, ALoadedSlotWhoseDataIsRefusedIsNamed) {
    boot(0x5A0C);
    problems();
    m_save->setDataChecksum(0xC0FFEE);
    ASSERT_EQ(save(1, "one", Bytes{1, 2, 3}), 0);
    runToIdle();
    EXPECT_EQ(load(1), (Bytes{1, 2, 3}));
    EXPECT_EQ(m_save->checkDataChecksum(0xC0FFEE), 1);
    EXPECT_TRUE(problems().empty());
    EXPECT_EQ(m_save->checkDataChecksum(0xC0FFEF), 0);
    EXPECT_EQ(problems(), std::vector<std::string>{slotPath(1) + ": damaged: its data's checksum 0x00C0FFEF is not the "
                                                                 "0x00C0FFEE its header kept, so the load fails"});
    m_save->refuseLoadedData("damaged: its data does not read as a save record, so the load fails");
    EXPECT_EQ(problems(), std::vector<std::string>{slotPath(1) + ": damaged: its data does not read as a save "
                                                                 "record, so the load fails"});
}

// Without a storage at all (no root folder) saving is off, and no file is
// blamed for it: every one of them fails alike.
TEST_F(SaveWiiTest, WithoutAStorageNoFileIsNamed) {
    HostGetConfig()->nandRoot = nullptr;
    NANDHostReset();
    boot();
    EXPECT_FALSE(m_save->IsSaveProcessEnable());
    EXPECT_TRUE(problems().empty());
    HostGetConfig()->nandRoot = m_nand.c_str();
    NANDHostReset();
}

// On fresh storage, a banner picture that is missing or does not hold the
// banner's pictures is named; the slots are created all the same, the
// banner is not and saving stays off. A start with the picture back writes
// only the banner.
TEST_F(SaveWiiTest, ABannerPictureMissingOrDamagedIsNamedAndTheSlotsAreStillCreated) {
    const Bytes good = makeTpl(2);
    Bytes cut = good;
    cut.resize(200);
    // The first picture 96 wide instead of 192 (its header follows the
    // 12-byte file header and the three 8-byte table entries).
    Bytes smallBanner = good;
    smallBanner[12 + 3 * 8] = 0;
    smallBanner[12 + 3 * 8 + 1] = 96;
    struct Case {
        const char* name;
        const Bytes* tpl; // null: no file
        const char* cause;
    } cases[] = {
        {"missing", nullptr, "missing"},
        {"cut inside its pictures", &cut, "damaged: its picture table does not fit the file"},
        {"the banner picture alone", nullptr,
         "holds 1 picture(s): the save banner needs its picture and an icon frame or more"},
        {"a banner picture too small", &smallBanner,
         "damaged: its first picture holds fewer than the banner's 24576 bytes"},
    };
    const Bytes lone = makeTpl(0);
    cases[2].tpl = &lone;
    for (const Case& c : cases) {
        for (u32 slot = 0; slot < 3; ++slot)
            NANDDelete(slotPath(slot).c_str());
        NANDDelete(bannerPath().c_str());
        if (c.tpl)
            putTpl(*c.tpl);
        else
            fs::remove(m_disc + "/nand/nand.tpl");
        DVDHostReset();
        boot();
        EXPECT_FALSE(m_save->IsSaveProcessEnable()) << c.name;
        for (u32 slot = 0; slot < 3; ++slot)
            EXPECT_EQ(stored(slotPath(slot)), emptySlotFixture()) << c.name << " slot " << slot;
        EXPECT_TRUE(stored(bannerPath()).empty()) << c.name;
        EXPECT_EQ(problems(), std::vector<std::string>{std::string("nand/nand.tpl: ") + c.cause +
                                                       "; the save banner is not written and saving is off"})
            << c.name;
    }
    // The picture back: the banner is written, the slots stay as they are.
    ASSERT_EQ(save(1, "kept", Bytes{4}), 2) << "saving is off";
    putTpl(good);
    DVDHostReset();
    NANDHostInjectCreateFailure("/tmp/slot_1.sav", NAND_RESULT_UNKNOWN, -1); // a slot rewrite would fail
    boot();
    NANDHostInjectCreateFailure("/tmp/slot_1.sav", 0, 0);
    EXPECT_TRUE(m_save->IsSaveProcessEnable());
    EXPECT_EQ(stored(bannerPath()).size(), 24736u + 2 * 4608u);
    EXPECT_TRUE(problems().empty());
}

// ---- a reset while a slot is written

std::mutex g_resetLock;
std::condition_variable g_resetSignal;
std::vector<i32> g_resetExits;
Bytes g_slotAtExit;

void recordResetExit(i32 code) {
    Bytes slot = stored(slotPath(1));
    std::lock_guard<std::mutex> lock(g_resetLock);
    g_slotAtExit = slot;
    g_resetExits.push_back(code);
    g_resetSignal.notify_all();
}

TEST_F(SaveWiiTest, AResetDuringASaveWaitsForTheWrite) {
    g_resetExits.clear();
    OSHostSetExitHook(&recordResetExit);
    ZOK_ThreadManager threads;
    InputAdapter input; // its rumble pauses with the reset
    boot();
    ASSERT_NE(m_trc->getResetThread(), nullptr);
    while (!m_trc->isResetThreadWaiting())
        OSYieldThread();
    const Bytes data(500, 0x3E);
    ASSERT_EQ(save(1, "during reset", data), 0);
    for (int i = 0; i < 11; ++i)
        m_save->update();
    ASSERT_EQ(m_save->getMainState(), Adapter_Savegame_WII::State_Writing); // the section is held
    EXPECT_TRUE(OSHostPressResetButton());
    // The reset thread is parked on the section: it cannot leave before the
    // write is over.
    OSMutex* section = m_trc->getResetPowerSection();
    while (__atomic_load_n(reinterpret_cast<uintptr_t*>(&section->impl), __ATOMIC_ACQUIRE) == 0)
        OSYieldThread();
    {
        std::lock_guard<std::mutex> lock(g_resetLock);
        EXPECT_TRUE(g_resetExits.empty());
    }
    runToIdle();
    {
        std::unique_lock<std::mutex> lock(g_resetLock);
        g_resetSignal.wait(lock, [] { return !g_resetExits.empty(); });
        EXPECT_EQ(g_resetExits, std::vector<i32>{OS_HOST_EXIT_RESTART});
        ASSERT_EQ(g_slotAtExit.size(), 20480u);
        EXPECT_EQ(g_slotAtExit[260 + 2], u8(500 >> 8)); // the new slot was in place first
        EXPECT_EQ(g_slotAtExit[288], 0x3E);
    }
    m_save.reset();
    m_trc.reset(); // the parked exit ends with its thread
    OSHostSetExitHook(nullptr);
    OSSetResetCallback(nullptr);
    OSSetPowerCallback(nullptr);
}

// ---- power cuts

// Where the power goes in a file of `size` bytes. Every byte of a write goes
// to a temporary file that the next start empties, so the cuts inside one
// write fall into a few classes; each class is cut at its edges (the first
// bytes, the header's fields, the data area's start, the last bytes) and at a
// stride in between. A start takes tens of milliseconds in the sanitizer
// build: a cut at every byte would run for many minutes.
std::vector<u32> cutPoints(u32 size) {
    std::vector<u32> points = {0, 1, 2, 31, 32, 255, 256, 259, 260, 271, 272, 287, 288, 289};
    for (u32 at = 2039; at < size; at += 2039)
        points.push_back(at);
    for (u32 back : {2u, 1u, 0u})
        points.push_back(size - back);
    return points;
}

// Every slot is whole: the expected image, or for `slot` one of two images.
void expectWhole(u32 slot, const Bytes& before, const Bytes& after, const Bytes& others, const std::string& where) {
    for (u32 s = 0; s < 3; ++s) {
        const Bytes now = stored(slotPath(s));
        if (s == slot)
            EXPECT_TRUE(now == before || now == after) << where;
        else
            EXPECT_EQ(now, others) << where << " slot " << s;
    }
}

TEST_F(SaveWiiTest, APowerCutDuringASaveLeavesTheOldSlotOrTheNew) {
    boot();
    const Bytes before = stored(slotPath(1));
    const Bytes data(3000, 0x5C);
    // The image the save writes.
    Bytes after(20480, 0);
    after[1] = 'n';
    putBe32(after, 260, 3000);
    std::copy(data.begin(), data.end(), after.begin() + 288);

    u32 oldSlots = 0, newSlots = 0;
    auto cutAndRestart = [&](const std::string& where) {
        ASSERT_EQ(save(1, "n", data), 0);
        runToIdle(40); // the console goes off on the way
        NANDHostPowerOn();
        NANDHostReset();
        boot();
        EXPECT_TRUE(m_save->IsSaveProcessEnable()) << where;
        EXPECT_EQ(shownContext(), -1) << where;
        expectWhole(1, before, after, emptySlotFixture(), where);
        ++(stored(slotPath(1)) == after ? newSlots : oldSlots);
        if (stored(slotPath(1)) == after) {
            // Back to the old image for the next cut.
            storeHost(slotPath(1), before);
            boot();
        }
    };
    for (u32 at : cutPoints(20480)) {
        NANDHostInjectPowerCut("/tmp/slot_1.sav", at);
        cutAndRestart("write at byte " + std::to_string(at));
        if (HasFailure())
            return;
    }
    for (u32 step : {NAND_HOST_COMMIT_CLOSE, NAND_HOST_COMMIT_MOVE})
        for (int afterEffect = 0; afterEffect < 2; ++afterEffect) {
            NANDHostInjectCommitPowerCut("/tmp/slot_1.sav", step, afterEffect);
            cutAndRestart("commit " + std::to_string(step) + " " + std::to_string(afterEffect));
        }
    // Every cut in the write keeps the old slot; the move, once done, the new.
    EXPECT_EQ(newSlots, 1u);
    EXPECT_EQ(oldSlots, cutPoints(20480).size() + 3);
}

TEST_F(SaveWiiTest, APowerCutDuringTheFirstCreationIsMendedAtTheNextStart) {
    const u32 bannerSize = 24736 + 2 * 4608;
    struct File {
        const char* tmp;
        u32 size;
        u32 commits;
    } files[] = {{"/tmp/slot_0.sav", 20480, NAND_HOST_COMMIT_CLOSE | NAND_HOST_COMMIT_MOVE},
                 {"/tmp/slot_1.sav", 20480, NAND_HOST_COMMIT_CLOSE | NAND_HOST_COMMIT_MOVE},
                 {"/tmp/slot_2.sav", 20480, NAND_HOST_COMMIT_CLOSE | NAND_HOST_COMMIT_MOVE},
                 {"/tmp/banner.bin", bannerSize, NAND_HOST_COMMIT_SAFE_CLOSE | NAND_HOST_COMMIT_MOVE}};
    auto fresh = [&]() {
        for (u32 s = 0; s < 3; ++s)
            NANDDelete(slotPath(s).c_str());
        NANDDelete(bannerPath().c_str());
    };
    auto restartAndCheck = [&](const std::string& where) {
        m_save.reset();
        m_trc.reset();
        NANDHostPowerOn();
        // Slots already in place must not be written again.
        std::vector<std::string> guarded;
        for (u32 s = 0; s < 3; ++s)
            if (stored(slotPath(s)) == emptySlotFixture()) {
                guarded.push_back("/tmp/slot_" + std::to_string(s) + ".sav");
                NANDHostInjectCreateFailure(guarded.back().c_str(), NAND_RESULT_UNKNOWN, -1);
            }
        boot();
        for (const std::string& path : guarded)
            NANDHostInjectCreateFailure(path.c_str(), 0, 0);
        EXPECT_TRUE(m_save->IsSaveProcessEnable()) << where;
        for (u32 s = 0; s < 3; ++s)
            EXPECT_EQ(stored(slotPath(s)), emptySlotFixture()) << where << " slot " << s;
        EXPECT_EQ(stored(bannerPath()).size(), bannerSize) << where;
    };
    for (const File& f : files) {
        for (u32 at : cutPoints(f.size)) {
            fresh();
            NANDHostInjectPowerCut(f.tmp, at);
            boot();
            EXPECT_FALSE(m_save->IsSaveProcessEnable()) << f.tmp << " " << at;
            restartAndCheck(std::string(f.tmp) + " byte " + std::to_string(at));
            if (HasFailure())
                return;
        }
        for (u32 step = 1; step <= 4; step <<= 1)
            for (int afterEffect = 0; afterEffect < 2; ++afterEffect)
                if (f.commits & step) {
                    fresh();
                    NANDHostInjectCommitPowerCut(f.tmp, step, afterEffect);
                    boot();
                    restartAndCheck(std::string(f.tmp) + " commit " + std::to_string(step));
                }
    }
}

} // namespace save_wii_test
} // namespace ZOK
