// The movie stand-in's frame timing at the ends of its range: frames that
// last decades (a header's rate of 1 frame in 2^32 seconds) on a clock far
// along keep every due time inside the clock's range, so the waits, skips
// and pauses answer as for any slow movie.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "sdk/host/HostConfig.h"
#include "sdk/movie/bink.h"
#include "sdk/os/OS.h"

namespace {

// A preloaded fake movie as the codec holds it: every 32-bit word
// byte-reversed from the file's big-endian one.
std::vector<uint8_t> swappedMovie(uint32_t frames, uint32_t width, uint32_t height, uint32_t rate, uint32_t div) {
    std::vector<uint8_t> bytes(BINK_FAKE_HEADER_SIZE + size_t(width) * height * frames, 0x40);
    const uint32_t words[6] = {BINK_FAKE_MAGIC, frames, width, height, rate, div};
    for (int i = 0; i < 6; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[size_t(i) * 4 + size_t(b)] = uint8_t(words[i] >> (8 * b));
    return bytes;
}

class BinkTiming : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = *HostGetConfig();
        HostSetVirtualClock(1);
        HostResetVirtualClock();
    }
    void TearDown() override {
        HostResetVirtualClock();
        HostRestoreConfig(&m_saved);
    }
    HostConfig m_saved;
};

TEST_F(BinkTiming, FramesOfDecadesLateOnTheClockStayInsideItsRange) {
    struct Row {
        const char* name;
        uint32_t frames, rate, div;
        int64_t clockAt; // where the clock stands when the movie opens
    };
    const Row rows[] = {
        {"a frame in 2^32 seconds, the clock near its end", 8, 1, 0xFFFFFFFFu, INT64_MAX - 1000},
        {"a frame in 2^32 seconds, the clock at its start", 8, 1, 0xFFFFFFFFu, 0},
        {"a frame in 2^32 / 3 seconds, the clock half way", 8, 3, 0xFFFFFFFFu, INT64_MAX / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HostResetVirtualClock();
        HostAdvanceTime(row.clockAt);
        const std::vector<uint8_t> file = swappedMovie(row.frames, 4, 1, row.rate, row.div);
        BINKMEMORYSOURCE source{file.data(), uint32_t(file.size())};
        HBINK movie = BinkOpen(reinterpret_cast<const char*>(&source), BINKFROMMEMORY);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(BinkWait(movie), 0) << "the first frame is due at the open";
        BinkNextFrame(movie);
        BinkNextFrame(movie);
        EXPECT_EQ(BinkWait(movie), 1) << "the third frame is years away";
        EXPECT_EQ(BinkShouldSkip(movie), 0);
        BinkGoto(movie, row.frames, 0);
        EXPECT_EQ(BinkWait(movie), 0) << "a frame gone to is due at once";
        BinkPause(movie, 1);
        HostAdvanceTime(500);
        BinkPause(movie, 0);
        EXPECT_EQ(BinkWait(movie), 0) << "the time paused does not count";
        BinkGoto(movie, 1, 0);
        BinkNextFrame(movie);
        EXPECT_EQ(BinkWait(movie), 1) << "the second frame is years after the first";
        BinkClose(movie);
    }
}

} // namespace
