// The sound engine's file streams over the console's file manager: a host
// folder as the disc. A file rewritten in place after the opening tells the
// bytes a stream took from its cache (the old ones) from those it read from
// the file (the new ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/string/String.h"
#include "soundengine/ReadFileStream.h"
#include "soundengine/SimpleCacheReadFileStream.h"
#include "soundengine/StreamingThread.h"
#include "support/AssertCounter.h"
#include "tests/adapters/wii/SoundTestDisc.h"

using namespace ZOK;

namespace {

std::vector<u8> soundStreamPattern(u32 size, u8 salt) {
    std::vector<u8> bytes(size);
    for (u32 i = 0; i < size; ++i)
        bytes[i] = u8((i * 7 + i / 251 + salt) & 0xFF);
    return bytes;
}

class SoundFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_disc.reset(new soundtest::SoundTestDisc());
        ASSERT_TRUE(SimpleCacheReadFileStream::allocateStaticCache(8192));
    }
    void TearDown() override {
        SimpleCacheReadFileStream::freeStaticCache();
        m_disc.reset();
    }
    // Writes the file, and remembers where the disc keeps it.
    void writeFile(const char* name, u32 size) {
        m_disc->write(name, soundStreamPattern(size, 0));
        m_hostPaths[name] = std::string(HostGetConfig()->discRoot) + "/" + name;
    }
    // The same size, other bytes, without telling the disc.
    void rewriteInPlace(const char* name) {
        std::fstream f(m_hostPaths[name], std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(0, std::ios::end);
        const u32 size = u32(f.tellg());
        const std::vector<u8> other = soundStreamPattern(size, 100);
        f.seekp(0);
        f.write(reinterpret_cast<const char*>(other.data()), std::streamsize(size));
    }

    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::map<std::string, std::string> m_hostPaths;
};

TEST_F(SoundFileStreamTest, ASmallFileIsReadWholeIntoTheCacheByOpen) {
    writeFile("snd/small.wav", 5000);
    SimpleCacheReadFileStream s;
    ASSERT_TRUE(s.open(String("snd/small.wav")));
    EXPECT_EQ(s.getSize(), 5000u);
    EXPECT_EQ(s.getCachedSize(), 5000u);
    rewriteInPlace("snd/small.wav");
    std::vector<u8> out(6000, 0xEE);
    EXPECT_EQ(s.read(out.data(), 6000), 5000u);
    out.resize(5000);
    EXPECT_EQ(out, soundStreamPattern(5000, 0));
    EXPECT_EQ(s.read(out.data(), 10), 0u);
}

TEST_F(SoundFileStreamTest, ALargeFileReadsPastTheCacheFromTheFile) {
    writeFile("snd/large.wav", 20000);
    SimpleCacheReadFileStream s;
    ASSERT_TRUE(s.open(String("snd/large.wav")));
    EXPECT_EQ(s.getCachedSize(), 8192u);
    const std::vector<u8> bytes = soundStreamPattern(20000, 0);
    // 8192 bytes from the cache and 1808 from the file.
    std::vector<u8> out(10000);
    ASSERT_EQ(s.read(out.data(), 10000), 10000u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin()));
    // Back into the cached part, and out of it again: the file stands at
    // the end of the cached part.
    ASSERT_TRUE(s.seek(100, 0));
    std::vector<u8> again(8192);
    ASSERT_EQ(s.read(again.data(), 8192), 8192u);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin() + 100));
    // A relative seek past the cache, and one back into it.
    ASSERT_TRUE(s.seek(1000, 1));
    EXPECT_EQ(s.getPosition(), 9292u);
    u8 one = 0;
    ASSERT_EQ(s.read(&one, 1), 1u);
    EXPECT_EQ(one, bytes[9292]);
    ASSERT_TRUE(s.seek(-9000, 1));
    std::vector<u8> across(200);
    ASSERT_EQ(s.read(across.data(), 200), 200u);
    EXPECT_TRUE(std::equal(across.begin(), across.end(), bytes.begin() + 293));
    EXPECT_FALSE(s.seek(0, 2));
    EXPECT_FALSE(s.seek(20001, 0));
    EXPECT_EQ(s.getPosition(), 493u);
    // The tail: what is left.
    ASSERT_TRUE(s.seek(19990, 0));
    EXPECT_EQ(s.read(out.data(), 100), 10u);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 10, bytes.begin() + 19990));
}

TEST_F(SoundFileStreamTest, OneStreamHoldsTheCacheAtATime) {
    writeFile("snd/a.wav", 300);
    writeFile("snd/b.wav", 400);
    testsupport::AssertCounter asserts;
    {
        SimpleCacheReadFileStream first;
        ASSERT_TRUE(first.open(String("snd/a.wav")));
        SimpleCacheReadFileStream second;
        // Asserted; release builds read the second file without the cache.
        ASSERT_TRUE(second.open(String("snd/b.wav")));
        EXPECT_EQ(asserts.count(), 1);
        EXPECT_EQ(second.getCachedSize(), 0u);
        std::vector<u8> out(400);
        EXPECT_EQ(second.read(out.data(), 400), 400u);
        EXPECT_EQ(out, soundStreamPattern(400, 0));
        first.close();
        // Closed, the first gives the cache back.
        ASSERT_TRUE(second.open(String("snd/b.wav")));
        EXPECT_EQ(second.getCachedSize(), 400u);
    }
    EXPECT_EQ(asserts.count(), 1);
    // A missing file opens nothing.
    SimpleCacheReadFileStream missing;
    EXPECT_FALSE(missing.open(String("snd/none.wav")));
    EXPECT_EQ(missing.getSize(), 0u);
}

TEST_F(SoundFileStreamTest, AReadFileStreamOpensAtItsFirstReadWhereItWasSeeked) {
    writeFile("music/a.wav", 10000);
    writeFile("music/b.wav", 6000);
    ReadFileStream s;
    EXPECT_EQ(s.read(nullptr, 0), 0u);
    EXPECT_FALSE(s.seek(0, 0)) << "no file";
    s.setPendingName(String("music/a.wav"));
    EXPECT_TRUE(s.seek(4096, 0));
    EXPECT_EQ(s.getPosition(), 4096u);
    EXPECT_FALSE(s.isOpen()) << "nothing opens before the first read";
    EXPECT_EQ(s.getSize(), 0u);
    std::vector<u8> out(100);
    ASSERT_EQ(s.read(out.data(), 100), 100u);
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.getSize(), 10000u);
    const std::vector<u8> a = soundStreamPattern(10000, 0);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), a.begin() + 4096));
    EXPECT_EQ(s.getPosition(), 4196u);
    EXPECT_TRUE(s.seek(-196, 1));
    EXPECT_EQ(s.getPosition(), 4000u);
    EXPECT_FALSE(s.seek(0, 2));
    // Closed, then reopened by a new name, from its start.
    s.close();
    EXPECT_EQ(s.read(out.data(), 100), 0u);
    s.setPendingName(String("music/b.wav"));
    ASSERT_EQ(s.read(out.data(), 100), 100u);
    EXPECT_EQ(s.getSize(), 6000u);
    const std::vector<u8> b = soundStreamPattern(6000, 0);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), b.begin()));
    // A name that does not open leaves the stream without a file.
    s.setPendingName(String("music/none.wav"));
    EXPECT_EQ(s.read(out.data(), 100), 0u);
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.getSize(), 0u);
}

TEST_F(SoundFileStreamTest, AReadFileStreamsNameDoesNotChangeUnderAPendingRequest) {
    writeFile("music/a.wav", 1000);
    sorn::StreamingThread streamer; // never started: the request stays pending
    ReadFileStream s;
    s.setPendingName(String("music/a.wav"), &streamer);
    std::vector<u8> out(100);
    sorn::StreamingRequest* r = streamer.addReadRequest(&s, 0, 100, out.data());
    ASSERT_NE(r, nullptr);
    {
        testsupport::AssertCounter asserts;
        s.setPendingName(String("music/b.wav"), &streamer);
        EXPECT_EQ(asserts.count(), 1);
    }
    EXPECT_TRUE(streamer.withdrawReadRequest(r));
    streamer.processPass();
    EXPECT_FALSE(streamer.hasOpenRequestOn(&s));
}

} // namespace
