// Windows onto a stream: positions from the window's start, seeks clamped
// to the window, reads stopping at its end.
#include <gtest/gtest.h>

#include <vector>

#include "soundengine/SeekableStreamPart.h"
#include "soundengine/Serializer.h"

namespace sorn_window_test {

using sorn::MemoryStream;
using sorn::SeekableStreamPart;

// Each byte holds its own index, so a value read back names its place in the file. That works up
// to 256 bytes, after which the values repeat.
std::vector<u8> windowBytes(u32 n) {
    std::vector<u8> bytes(n);
    for (u32 i = 0; i < n; ++i)
        bytes[i] = u8(i);
    return bytes;
}

TEST(SeekableStreamPartTest, SetMovesToTheWindowsStart) {
    const std::vector<u8> bytes = windowBytes(100);
    MemoryStream file(bytes.data(), bytes.size());
    // The file stands elsewhere first, so the position 20 seen below can only come from set().
    file.seek(70, 0);
    SeekableStreamPart window;
    window.set(&file, 20, 30);
    EXPECT_EQ(file.getPosition(), 20u);
    EXPECT_EQ(window.getPosition(), 0u);
    EXPECT_EQ(window.getSize(), 30u);
    EXPECT_FALSE(window.isWriting());
    u8 got[4];
    ASSERT_EQ(window.read(got, 4), 4u);
    EXPECT_EQ(got[0], 20);
    EXPECT_EQ(got[3], 23);
    EXPECT_EQ(window.getPosition(), 4u);
}

TEST(SeekableStreamPartTest, SeeksLandInsideTheWindow) {
    const std::vector<u8> bytes = windowBytes(100);
    struct Case {
        const char* name;
        u64 from;
        i64 offset;
        int origin;
        u64 position;
        bool moved;
    };
    // Origins 0, 1 and 2 count from the start, the current position and the end. A place outside
    // the window is clamped to 0 or 30 and still counts as a move: 25 + 10 gives 30. An unknown
    // origin fails and leaves position 10 as it was.
    const Case cases[] = {
        {"from the start", 7, 10, 0, 10, true},
        {"from the start past the end", 7, 40, 0, 30, true},
        {"from the current position", 10, 5, 1, 15, true},
        {"from the current position past the end", 25, 10, 1, 30, true},
        {"back before the start", 10, -100, 1, 0, true},
        {"from the end", 10, -5, 2, 25, true},
        {"an unknown origin", 10, 3, 3, 10, false},
    };
    for (const Case& c : cases) {
        MemoryStream file(bytes.data(), bytes.size());
        SeekableStreamPart window;
        window.set(&file, 20, 30);
        ASSERT_TRUE(window.seek(i64(c.from), 0));
        EXPECT_EQ(window.seek(c.offset, c.origin), c.moved) << c.name;
        EXPECT_EQ(window.getPosition(), c.position) << c.name;
        EXPECT_EQ(file.getPosition(), 20 + c.position) << c.name;
    }
}

TEST(SeekableStreamPartTest, ReadsStopAtTheWindowsEnd) {
    const std::vector<u8> bytes = windowBytes(100);
    MemoryStream file(bytes.data(), bytes.size());
    SeekableStreamPart window;
    window.set(&file, 20, 30);
    ASSERT_TRUE(window.seek(25, 0));
    u8 got[10] = {};
    // The next chunk of the file is not the window's.
    ASSERT_EQ(window.read(got, 10), 5u);
    // The window covers file bytes 20 to 49, so from position 25 its last five are 45 to 49,
    // though the file goes on to 99.
    EXPECT_EQ(got[0], 45);
    EXPECT_EQ(got[4], 49);
    EXPECT_EQ(window.read(got, 10), 0u);
    // Moved outside the window by someone else: nothing to read.
    file.seek(5, 0);
    // The window's position follows the file's own. 5 lies before the window's start at 20, and
    // this is reported as 0, not as a wrapped 5 - 20.
    EXPECT_EQ(window.getPosition(), 0u);
    EXPECT_EQ(window.read(got, 10), 0u);
}

TEST(SeekableStreamPartTest, AWindowPastItsStreamsEndReadsShort) {
    const std::vector<u8> bytes = windowBytes(100);
    MemoryStream file(bytes.data(), bytes.size());
    SeekableStreamPart window;
    // The window spans bytes 90 to 119 of a file of 100, so only 10 can be read. Position 20 is
    // inside the window and is not clamped, but it means file byte 110, so the file's refusal
    // comes through.
    window.set(&file, 90, 30);
    u8 got[30];
    EXPECT_EQ(window.read(got, 30), 10u);
    // The underlying stream refuses a place past its end.
    EXPECT_FALSE(window.seek(20, 0));
}

TEST(SeekableStreamPartTest, WithoutAStreamNothingMoves) {
    SeekableStreamPart window;
    u8 got[4];
    EXPECT_EQ(window.read(got, 4), 0u);
    EXPECT_FALSE(window.seek(0, 0));
    EXPECT_EQ(window.getPosition(), 0u);
    EXPECT_EQ(window.getSize(), 0u);
}

TEST(SeekableStreamPartTest, WritesStayInsideTheWindow) {
    MemoryStream out;
    const u8 zeros[16] = {};
    // The zeros on both sides of the window would show a byte written outside it. Of the 12 ones,
    // 8 fit and fill bytes 4 to 11.
    ASSERT_EQ(out.write(zeros, 16), 16u);
    SeekableStreamPart window;
    window.set(&out, 4, 8);
    EXPECT_TRUE(window.isWriting());
    const u8 ones[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(window.write(ones, 12), 8u);
    const std::vector<u8> want = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<u8>(out.getWritten().begin(), out.getWritten().end()), want);
}

} // namespace sorn_window_test
