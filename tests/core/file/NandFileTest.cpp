/*
 * Runs NandFile and hwFile against real host folders standing in for the storage and the disc. The
 * fixture makes a fresh temporary root for each test and points the host configuration at it, so a
 * test can write through the engine and inspect the bytes from the host side, or the other way
 * round. Faults such as short writes, a power cut or little free space are injected through the
 * NANDHost calls. The callback test at the end needs no folders and only swaps a static function
 * pointer.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>
#include <sdk/nand/NANDHost.h>

#include "core/file/NandFile.h"
#include "core/file/hwFile.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace {

namespace fs = std::filesystem;
using ZOK::NandFile;
using ZOK::String;

class NandFileTest : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/zok_nandfile_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        m_nand = m_root + "/nand";
        m_disc = m_root + "/disc";
        fs::create_directories(m_nand);
        fs::create_directories(m_disc);
        // The configuration keeps bare pointers into m_nand and m_disc, so these strings must not
        // change while a test runs. TearDown sets the pointers to null before the fixture's
        // strings are destroyed.
        HostGetConfig()->nandRoot = m_nand.c_str();
        HostGetConfig()->discRoot = m_disc.c_str();
        NANDHostReset();
        DVDHostReset();
    }
    void TearDown() override {
        HostGetConfig()->nandRoot = nullptr;
        HostGetConfig()->discRoot = nullptr;
        NANDHostReset();
        DVDHostReset();
        std::error_code ec;
        // The error_code form does not throw, so a failed cleanup does not fail the test.
        fs::remove_all(m_root, ec);
    }

    // Reads past the engine, straight from the host folder. A missing file gives an empty vector.
    std::vector<u8> hostBytes(std::string const& rel) {
        std::ifstream in(m_nand + rel, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
    }

    std::string m_root, m_nand, m_disc;
};

TEST_F(NandFileTest, TemporaryFlagPutsTheFileUnderTmp) {
    NandFile f;
    // Mode 5 creates and writes, and flag 8 puts the bare name under /tmp/. The later open spells
    // out that path and passes no flag to reach the same file.
    ASSERT_TRUE(f.open(String("slot_0.sav"), 5, 8));
    EXPECT_TRUE(f.isOpen());
    EXPECT_TRUE(fs::exists(m_nand + "/tmp/slot_0.sav"));
    EXPECT_TRUE(f.write("hello", 5));
    f.close();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(hostBytes("/tmp/slot_0.sav"), (std::vector<u8>{'h', 'e', 'l', 'l', 'o'}));

    ASSERT_TRUE(f.open(String("/tmp/slot_0.sav"), 2, 0));
    EXPECT_EQ(f.getLength(), 5u);
    EXPECT_EQ(f.seek(2, 0), 2);
    // Origin 2 counts from the end: 5 - 1 = 4.
    EXPECT_EQ(f.seek(-1, 2), 4);
    f.seek(0, 0);
    char back[8] = {0};
    u32 count = 0;
    EXPECT_TRUE(f.read(back, 5, &count));
    EXPECT_EQ(count, 5u);
    EXPECT_STREQ(back, "hello");
    f.seek(0, 0);
    // A read that gets less than asked returns false but still delivers the bytes and their count,
    // so the count must be looked at to tell a short read from an empty one.
    EXPECT_FALSE(f.read(back, 8, &count)); // only 5 there: not all bytes
    EXPECT_EQ(count, 5u);
    EXPECT_FALSE(f.write("x", 1)); // opened for reading
}

TEST_F(NandFileTest, OpenModesAndRefusals) {
    NandFile f;
    EXPECT_FALSE(f.open(String("/tmp/missing.bin"), 2, 0)); // no create bit
    EXPECT_FALSE(f.isOpen());
    // Mode 3: created owner read only, then opened for reading.
    ASSERT_TRUE(f.open(String("/tmp/ro.bin"), 3, 0));
    f.close();
    // Mode 5 asks to write, which the owner read only permission from mode 3 refuses.
    EXPECT_FALSE(f.open(String("/tmp/ro.bin"), 5, 0)); // exists, but read only
    // Paths longer than the storage's path buffer are refused.
    std::string const name(NAND_MAX_PATH - 5, 'n'); // fits alone, not after "/tmp/"
    EXPECT_FALSE(f.open(String(name.c_str()), 5, 8));
    std::string const longer(200, 'n');
    EXPECT_FALSE(f.open(String(longer.c_str()), 5, 0));
    // Null or empty writes are refused.
    ASSERT_TRUE(f.open(String("/tmp/w.bin"), 5, 0));
    // A value other than 0, so the check shows that a refused write resets the count.
    u32 count = 9;
    EXPECT_FALSE(f.write(nullptr, 4, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(f.write("abc", 0, &count));
    EXPECT_TRUE(NandFile::create("/tmp/w.bin", 5)); // exists already: success
    EXPECT_FALSE(NandFile::create(nullptr, 5));
}

// A write that stores 3 of 6 bytes is a failure with a count of 3. After the power cut nothing is
// written and the length reads 0, although 3 bytes had been accepted before.
TEST_F(NandFileTest, ShortWriteAndPowerCutAreFailures) {
    NandFile f;
    ASSERT_TRUE(f.open(String("/tmp/s.bin"), 5, 0));
    NANDHostInjectShortWrite("/tmp/s.bin", 3, 1);
    u32 count = 0;
    EXPECT_FALSE(f.write("abcdef", 6, &count));
    EXPECT_EQ(count, 3u);
    NANDHostInjectPowerCut("/tmp/s.bin", 1);
    EXPECT_FALSE(f.write("ghijkl", 6, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(f.getLength(), 0u); // storage off
    // Closed while the storage is still off; the power comes back only afterwards.
    f.close();
    NANDHostPowerOn();
}

TEST_F(NandFileTest, HomeDirAndSpaceCheck) {
    ZOK::String8 const& home = ZOK::hwFile::getNANDHomeDir();
    EXPECT_FALSE(home.isEmpty());
    EXPECT_EQ(home.cStr()[0], '/');
    // Filled with 77 so that the 0 below can only come from the call.
    u32 answer = 77;
    EXPECT_TRUE(ZOK::hwFile::checkAvailableSpace(6, 4, &answer));
    EXPECT_EQ(answer, 0u);
    // One less than the 6 asked for, so the check fails and the answer names the home space as the
    // cause.
    NANDHostSetFreeSpace(5, 100, 100, 100);
    EXPECT_FALSE(ZOK::hwFile::checkAvailableSpace(6, 4, &answer));
    EXPECT_EQ(answer, u32(NAND_CHECK_HOME_NO_SPACE));
}

TEST_F(NandFileTest, BufferToFileAndFileToBuffer) {
    std::vector<u8> data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = u8(i + 1);
    NandFile nf;
    EXPECT_TRUE(nf.bufferToFile("data.bin", data.data(), 100, 8));
    EXPECT_FALSE(nf.isOpen());
    EXPECT_EQ(hostBytes("/tmp/data.bin"), data);

    // The same bytes on the disc, read whole into a padded buffer.
    std::ofstream(m_disc + "/Data.BIN", std::ios::binary).write(reinterpret_cast<char const*>(data.data()), 100);
    ZOK::hwFile df;
    void* buffer = nullptr;
    u32 size = 0;
    ASSERT_TRUE(df.fileToBuffer("data.bin", buffer, size, 0, 0));
    EXPECT_FALSE(df.isOpen());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(reinterpret_cast<uPtr>(buffer) % 32, 0u);
    // The size reported is the padded one: 100 rounded up to a multiple of 32 is 128. A caller
    // that needs the true length has to get it elsewhere.
    EXPECT_EQ(size, 128u);
    EXPECT_EQ(std::memcmp(buffer, data.data(), 100), 0);
    for (u32 i = 100; i < 128; ++i)
        EXPECT_EQ(static_cast<u8*>(buffer)[i], 0) << i;
    // The buffer belongs to the caller, who must free it with alignedFree.
    ZOK::Memory::alignedFree(buffer);

    // Missing or empty files give no buffer.
    EXPECT_FALSE(df.fileToBuffer("none.bin", buffer, size, 0, 0));
    EXPECT_EQ(buffer, nullptr);
    std::ofstream(m_disc + "/empty.bin", std::ios::binary);
    EXPECT_FALSE(df.fileToBuffer("empty.bin", buffer, size, 0, 0));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);
}

// A save of any length reads back whole from the storage, into a buffer
// padded to 32 bytes with zeros.
TEST_F(NandFileTest, FileToBufferReadsSavesOfAnyLength) {
    // Lengths just below, at and above 32 test the rounding: 31 and 32 give 32, 33 gives 64. 4096
    // needs no padding, and 5000 becomes 5024.
    for (u32 const length : {1u, 31u, 32u, 33u, 100u, 4096u, 5000u}) {
        std::vector<u8> data(length);
        for (u32 i = 0; i < length; ++i)
            data[i] = u8(i * 7 + 3);
        NandFile writer;
        ASSERT_TRUE(writer.bufferToFile("save.bin", data.data(), length, 0)) << length;
        NandFile reader;
        void* buffer = nullptr;
        u32 size = 0;
        ASSERT_TRUE(reader.fileToBuffer("save.bin", buffer, size, 0, 0)) << length;
        EXPECT_FALSE(reader.isOpen());
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(reinterpret_cast<uPtr>(buffer) % 32, 0u);
        EXPECT_EQ(size, (length + 31) & ~31u);
        EXPECT_EQ(std::memcmp(buffer, data.data(), length), 0) << length;
        for (u32 i = length; i < size; ++i)
            EXPECT_EQ(static_cast<u8*>(buffer)[i], 0) << i;
        ZOK::Memory::alignedFree(buffer);
    }
}

int answerSeven(ZOK::FileOperation, int) { return 7; }
int answerZero(ZOK::FileOperation, int) { return 0; }

TEST(FileTest, ResultCallbackIsSwappedAndConsulted) {
    // The callback is shared by the whole process, so the previous one is kept and put back at the
    // end. The checks between are EXPECTs, which do not return early and skip that.
    ZOK::FileOperationResultCallback const original = ZOK::File::setOnFileOperationResultCallback(nullptr);
    // Without a callback the result passes through unchanged; with one, its return value replaces
    // the result, so -1 becomes 7 and later 5 becomes 0.
    EXPECT_EQ(ZOK::File::callOnResultCallback(-1, ZOK::FileOperation_Open), -1);
    EXPECT_EQ(ZOK::File::setOnFileOperationResultCallback(answerSeven), nullptr);
    EXPECT_EQ(ZOK::File::callOnResultCallback(-1, ZOK::FileOperation_Read), 7);
    // An existence test goes by the callback's answer.
    EXPECT_TRUE(ZOK::hwFile::exists(String("not/on/the/disc")));
    EXPECT_EQ(ZOK::File::setOnFileOperationResultCallback(answerZero), answerSeven);
    EXPECT_EQ(ZOK::File::callOnResultCallback(5, ZOK::FileOperation_Exists), 0);
    ZOK::File::setOnFileOperationResultCallback(original);
}

} // namespace
