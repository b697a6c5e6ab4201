/*
 * Checks the byte archive in both directions: values are stored big-endian without padding, and
 * one serialize call writes or reads depending on the archive's mode. Expected images are written
 * out by hand, so a mistake shared by writer and reader can't cancel itself out. The other half is
 * about failure: a read that doesn't fit yields zero, leaves the cursor where it was and makes
 * later reads fail too, while the first cause is kept. Growth, reserving, rewinding and patching
 * of written bytes are covered as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"

using ZOK::ArchiveMemory;
using ZOK::ReadFailureCause;

namespace {

// Copies the bytes in use, getSize() of them, and leaves out spare capacity, so growth doesn't
// affect a comparison.
std::vector<u8> bytesOf(const ArchiveMemory& a) { return std::vector<u8>(a.getData(), a.getData() + a.getSize()); }

// One scalar form: how to write it, how to read it back and compare, and the
// exact big-endian bytes.
struct ScalarCase {
    const char* name;
    std::function<void(ArchiveMemory&)> write;
    // Starts from zero and returns whether the expected value came back. That value must not be
    // zero in a new case, because a failed read also yields zero and the short-read check would
    // then see a match.
    std::function<bool(ArchiveMemory&)> readAndCheck;
    std::vector<u8> bytes;
};

// The forms differ in width, sign and entry point. Each case carries its own image, so a new form
// needs just one more entry here.
std::vector<ScalarCase> scalarCases() {
    return {
        {"u8",
         [](ArchiveMemory& a) {
             u8 v = 0xA5;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             u8 v = 0;
             a.serializeInternal(v);
             return v == 0xA5;
         },
         {0xA5}},
        {"i8",
         [](ArchiveMemory& a) {
             // Two's complement: -2 is 256 - 2 = 254, or 0xFE.
             i8 v = -2;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             i8 v = 0;
             a.serializeInternal(v);
             return v == -2;
         },
         {0xFE}},
        {"bool",
         [](ArchiveMemory& a) {
             // A bool takes one byte, with true stored as 1.
             bool v = true;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             bool v = false;
             a.serializeInternal(v);
             return v;
         },
         {0x01}},
        {"u16",
         [](ArchiveMemory& a) {
             u16 v = 0xABCD;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             u16 v = 0;
             a.serializeInternal(v);
             return v == 0xABCD;
         },
         {0xAB, 0xCD}},
        {"i16",
         [](ArchiveMemory& a) {
             // -300 is 65536 - 300 = 65236 = 0xFED4, high byte first.
             i16 v = -300;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             i16 v = 0;
             a.serializeInternal(v);
             return v == -300;
         },
         {0xFE, 0xD4}},
        {"u32 serialize",
         [](ArchiveMemory& a) {
             u32 v = 0x01020304;
             a.serialize(v);
         },
         [](ArchiveMemory& a) {
             u32 v = 0;
             a.serialize(v);
             return v == 0x01020304;
         },
         {0x01, 0x02, 0x03, 0x04}},
        {"i32",
         [](ArchiveMemory& a) {
             i32 v = -2;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             i32 v = 0;
             a.serializeInternal(v);
             return v == -2;
         },
         {0xFF, 0xFF, 0xFF, 0xFE}},
        {"u64",
         [](ArchiveMemory& a) {
             u64 v = 0x0102030405060708ull;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             u64 v = 0;
             a.serializeInternal(v);
             return v == 0x0102030405060708ull;
         },
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"i64",
         [](ArchiveMemory& a) {
             i64 v = -1;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             i64 v = 0;
             a.serializeInternal(v);
             return v == -1;
         },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"f32",
         [](ArchiveMemory& a) {
             f32 v = 1.0f;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             f32 v = 0;
             a.serializeInternal(v);
             return v == 1.0f;
         },
         {0x3F, 0x80, 0x00, 0x00}},
        {"f32 negative",
         [](ArchiveMemory& a) {
             // -2.5 is -1.25 x 2: the sign bit, exponent 127 + 1 = 128 and fraction 0.25 give
             // 0xC0200000.
             f32 v = -2.5f;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             f32 v = 0;
             a.serializeInternal(v);
             return v == -2.5f;
         },
         {0xC0, 0x20, 0x00, 0x00}},
        {"f64",
         [](ArchiveMemory& a) {
             f64 v = 1.0;
             a.serializeInternal(v);
         },
         [](ArchiveMemory& a) {
             f64 v = 0;
             a.serializeInternal(v);
             return v == 1.0;
         },
         {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"units16",
         [](ArchiveMemory& a) {
             // The swap is done within each 16-bit unit; the units themselves keep their order.
             u16 v[2] = {0x0041, 0x20AC};
             a.serializeUnits16(v, 2);
         },
         [](ArchiveMemory& a) {
             u16 v[2] = {};
             a.serializeUnits16(v, 2);
             return v[0] == 0x41 && v[1] == 0x20AC;
         },
         {0x00, 0x41, 0x20, 0xAC}},
        {"units32",
         [](ArchiveMemory& a) {
             u32 v[2] = {1, 0xA0B0C0D0};
             a.serializeUnits32(v, 2);
         },
         [](ArchiveMemory& a) {
             u32 v[2] = {};
             a.serializeUnits32(v, 2);
             return v[0] == 1 && v[1] == 0xA0B0C0D0;
         },
         {0, 0, 0, 1, 0xA0, 0xB0, 0xC0, 0xD0}},
        {"raw block",
         [](ArchiveMemory& a) {
             // A raw block has no units to swap, so its bytes are stored in the order given.
             u8 v[3] = {9, 8, 7};
             a.serializeBlock(v, 3);
         },
         [](ArchiveMemory& a) {
             u8 v[3] = {};
             a.serializeBlock(v, 3);
             return v[0] == 9 && v[1] == 8 && v[2] == 7;
         },
         {9, 8, 7}},
    };
}

} // namespace

TEST(ArchiveMemoryTest, ScalarFormsAreBigEndianAndReadBack) {
    for (const ScalarCase& c : scalarCases()) {
        SCOPED_TRACE(c.name);
        ArchiveMemory out;
        c.write(out);
        EXPECT_EQ(bytesOf(out), c.bytes);
        // After writing, the cursor stands at the end of the bytes.
        EXPECT_EQ(out.getCursor(), c.bytes.size());

        // Read from a hand-made image, not from the writer's bytes.
        ArchiveMemory in(c.bytes.data(), u32(c.bytes.size()));
        EXPECT_TRUE(c.readAndCheck(in));
        EXPECT_FALSE(in.hasFailed());
        // The read must use up exactly as many bytes as the form has, or the next field of a
        // record would be read from the wrong place.
        EXPECT_EQ(in.getBytesLeft(), 0u);

        // One byte short: the read fails and yields zero.
        ArchiveMemory shortIn(c.bytes.data(), u32(c.bytes.size() - 1));
        // For the one-byte forms this is an archive of no bytes at all. For the wider ones some
        // bytes are there, but none may be used.
        EXPECT_FALSE(c.readAndCheck(shortIn));
        EXPECT_TRUE(shortIn.hasFailed());
        // A failed read doesn't move the cursor, even if part of the value was present.
        EXPECT_EQ(shortIn.getCursor(), 0u);
    }
}

TEST(ArchiveMemoryTest, MixedRecordImage) {
    ArchiveMemory out;
    // The fields take 4 + 4 + 1 + 2 = 11 bytes. The i16 starts at the odd offset 9, which shows
    // that nothing is aligned.
    u32 a = 0xDEADBEEF;
    f32 b = 0.5f;
    u8 c = 7;
    i16 d = -1;
    out.serialize(a);
    out.serializeInternal(b);
    out.serializeInternal(c);
    out.serializeInternal(d);
    const std::vector<u8> expected = {0xDE, 0xAD, 0xBE, 0xEF, 0x3F, 0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF};
    EXPECT_EQ(bytesOf(out), expected);

    // Turns the same archive from writing to reading and goes back to its first byte, so the
    // fields must be read in the order they were written.
    out.rewindForReading();
    EXPECT_TRUE(out.isReading());
    u32 a2 = 0;
    f32 b2 = 0;
    u8 c2 = 0;
    i16 d2 = 0;
    out.serialize(a2);
    out.serializeInternal(b2);
    out.serializeInternal(c2);
    out.serializeInternal(d2);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(c2, c);
    EXPECT_EQ(d2, d);
    EXPECT_FALSE(out.hasFailed());
}

TEST(ArchiveMemoryTest, GrowthDoublesTheNeededSize) {
    ArchiveMemory a;
    EXPECT_EQ(a.getData(), nullptr);
    EXPECT_EQ(a.getCapacity(), 0u);
    // When a write doesn't fit, the capacity becomes twice the size needed, not twice the old
    // capacity. The first value needs 4 bytes and gets 8, the second fits, the third needs 12 and
    // gets 24, which holds the fifth at 20.
    const u32 expectedCapacity[5] = {8, 8, 24, 24, 24};
    for (u32 i = 0; i < 5; ++i) {
        u32 v = i;
        a.serialize(v);
        EXPECT_EQ(a.getCapacity(), expectedCapacity[i]) << "after value " << i + 1;
    }
    EXPECT_EQ(a.getSize(), 20u);
    EXPECT_EQ(a.getCursor(), 20u);
}

TEST(ArchiveMemoryTest, ReserveKeepsSizeAndBytes) {
    ArchiveMemory a;
    u32 v = 0x11223344;
    a.serialize(v);
    // An explicit reserve gives the exact number asked for, without the doubling of a growing
    // write.
    ASSERT_TRUE(a.reserve(100));
    EXPECT_EQ(a.getCapacity(), 100u);
    EXPECT_EQ(a.getSize(), 4u);
    EXPECT_EQ(bytesOf(a), (std::vector<u8>{0x11, 0x22, 0x33, 0x44}));
    // Smaller reserve: nothing changes; writes within the capacity keep it.
    a.reserve(10);
    EXPECT_EQ(a.getCapacity(), 100u);
    // 24 more values of 4 bytes bring the size from 4 to 100, which fills the capacity exactly and
    // must not cause growth.
    for (u32 i = 0; i < 24; ++i)
        a.serialize(v);
    EXPECT_EQ(a.getCapacity(), 100u);
    EXPECT_EQ(a.getSize(), 100u);
}

TEST(ArchiveMemoryTest, ArchiveFromZeroBytesIsAnEmptyReadingArchive) {
    // A null source is accepted with a size of 0. The archive is in reading mode and has not
    // failed; the first read is what fails.
    ArchiveMemory a(nullptr, 0);
    EXPECT_TRUE(a.isReading());
    EXPECT_EQ(a.getSize(), 0u);
    EXPECT_EQ(a.getCapacity(), 0u);
    EXPECT_FALSE(a.hasFailed());
    // Nonzero, so the test sees that a failed read overwrites the variable with zero.
    u32 v = 99;
    a.serialize(v);
    EXPECT_EQ(v, 0u);
    EXPECT_TRUE(a.hasFailed());
}

TEST(ArchiveMemoryTest, ConstructionCopiesTheBytes) {
    u8 source[4] = {1, 2, 3, 4};
    ArchiveMemory a(source, 4);
    // Changed before the read: an archive that kept the caller's pointer would return 0xFF020304.
    source[0] = 0xFF;
    EXPECT_NE(a.getData(), source);
    EXPECT_EQ(a.readU32(), 0x01020304u);
}

TEST(ArchiveMemoryTest, FailureIsStickyAndReadsYieldZero) {
    // One whole u32, then 2 bytes: too few for another u32 but enough for a u16, which is what
    // makes the sticky failure visible.
    const u8 image[6] = {0, 0, 0, 5, 0xAA, 0xBB};
    ArchiveMemory a(image, 6);
    EXPECT_EQ(a.readU32(), 5u);
    EXPECT_EQ(a.readU32(), 0u); // only 2 bytes left
    EXPECT_TRUE(a.hasFailed());
    EXPECT_EQ(a.getCursor(), 4u);
    // The 2 bytes that are there are not handed out after the failure.
    EXPECT_EQ(a.readU16(), 0u);
    EXPECT_EQ(a.readU8(), 0u);
    EXPECT_FALSE(a.skip(1));
    // Filled with ones to show that a refused block read clears the caller's buffer.
    u8 block[2] = {1, 1};
    EXPECT_FALSE(a.readBlock(block, 2));
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(a.getCursor(), 4u);
}

TEST(ArchiveMemoryTest, CountsAreCheckedAgainstTheBytesLeft) {
    const u8 image[8] = {};
    ArchiveMemory a(image, 8);
    // 2 x 4 is exactly the 8 bytes left, the largest request that fits. The check doesn't use up
    // any bytes.
    EXPECT_TRUE(a.hasRoomFor(2, 4));
    EXPECT_TRUE(a.hasRoomFor(0, 4));
    EXPECT_FALSE(a.hasFailed());
    // count x size overflows 32 bits: still refused.
    EXPECT_FALSE(a.hasRoomFor(0x40000001u, 4));
    EXPECT_TRUE(a.hasFailed());

    ArchiveMemory b(image, 8);
    EXPECT_FALSE(b.hasRoomFor(0xFFFFFFFFu, 2));
    u16 units[4] = {1, 1, 1, 1};
    // Four units need 8 bytes and 7 are there. The whole read is refused and the output cleared,
    // not filled with the three units that would fit.
    ArchiveMemory c(image, 7);
    EXPECT_FALSE(c.readUnits16(units, 4));
    EXPECT_TRUE(c.hasFailed());
    EXPECT_EQ(units[3], 0);

    // A writing archive has room for anything (it grows).
    ArchiveMemory w;
    EXPECT_TRUE(w.hasRoomFor(1000, 4));
}

TEST(ArchiveMemoryTest, SkipAndCursor) {
    const u8 image[8] = {0, 0, 0, 1, 0, 0, 0, 2};
    ArchiveMemory a(image, 8);
    EXPECT_TRUE(a.skip(4));
    EXPECT_EQ(a.readU32(), 2u);
    // The cursor may go back to bytes already read or skipped.
    a.setCursor(0);
    EXPECT_EQ(a.readU32(), 1u);
    // The image has 8 bytes, so 9 is beyond its end and counts as a failed read.
    a.setCursor(9);
    EXPECT_TRUE(a.hasFailed());

    ArchiveMemory b(image, 8);
    // Skipping past the end fails like a read, with one byte too many here.
    EXPECT_FALSE(b.skip(9));
    EXPECT_TRUE(b.hasFailed());
}

TEST(ArchiveMemoryTest, DirectionIsRespected) {
    // Writes on a reading archive do nothing.
    const u8 image[4] = {0, 0, 0, 7};
    ArchiveMemory r(image, 4);
    // Ignored without a failure: the size and bytes stay as they were and the read below still
    // gets 7.
    r.writeU32(0xFFFFFFFF);
    EXPECT_EQ(r.getSize(), 4u);
    EXPECT_EQ(r.readU32(), 7u);
    u32 v = 3;
    // The read before has used all 4 bytes, so this one fails and zeroes v.
    r.serializeInternalBigEngian4(v); // past the end
    EXPECT_EQ(v, 0u);
    EXPECT_TRUE(r.hasFailed());

    // The reading half of a 4-byte transfer does nothing when writing.
    ArchiveMemory w;
    u32 x = 5;
    // Neither the archive nor the variable changes, so the caller has to do the writing half
    // itself.
    w.serializeInternalBigEngian4(x);
    EXPECT_EQ(w.getSize(), 0u);
    EXPECT_EQ(x, 5u);
}

TEST(ArchiveMemoryTest, RewritingInsideTheWrittenBytes) {
    ArchiveMemory a;
    a.writeU32(0);
    a.writeU32(0xCAFEF00D);
    // Going back in a writing archive overwrites in place. This lets a size field be written as 0
    // first and filled in once the size is known, without cutting off what follows it.
    a.setCursor(0);
    a.writeU32(8); // patch a size field
    EXPECT_EQ(a.getSize(), 8u);
    EXPECT_EQ(bytesOf(a), (std::vector<u8>{0, 0, 0, 8, 0xCA, 0xFE, 0xF0, 0x0D}));
}

TEST(ArchiveMemoryTest, CreateReadingBuffer) {
    ArchiveMemory a;
    a.writeU32(1);
    // Discards what was written and switches to reading with a buffer of exactly this size, where
    // the earlier write had left a capacity of 8.
    u8* buffer = a.createReadingBuffer(4);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(a.isReading());
    EXPECT_EQ(a.getSize(), 4u);
    EXPECT_EQ(a.getCapacity(), 4u);
    EXPECT_EQ(a.getCursor(), 0u);
    const u8 fill[4] = {0x12, 0x34, 0x56, 0x78};
    // The returned pointer is the archive's own storage, so bytes put there after the call are
    // what the next read sees.
    std::memcpy(buffer, fill, 4);
    EXPECT_EQ(a.readU32(), 0x12345678u);

    // Clearing also leaves reading mode and gives up the storage, so the pointer in buffer must
    // not be used after this.
    a.clear();
    EXPECT_FALSE(a.isReading());
    EXPECT_EQ(a.getSize(), 0u);
    EXPECT_EQ(a.getData(), nullptr);
}

// The first failure of a read is kept with its cause and its byte; later
// ones (its consequences) change nothing; clear() forgets it.
TEST(ArchiveMemoryTest, TheFirstFailureKeepsItsCauseAndByte) {
    // Two u32 values, 1 and 0x1000, and one byte left over, so a third u32 can't be read and
    // 0x1000 as a count is far too large.
    const u8 bytes[] = {0, 0, 0, 1, 0, 0, 0x10, 0, 0xAA};
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*read)(ArchiveMemory&);
        ReadFailureCause cause;
        // Where the value at fault begins, which is not necessarily where the cursor stands.
        u32 offset;
        u32 detail;
    } cases[] = {
        {"a read past the end",
         [](ArchiveMemory& a) {
             a.readU32();
             a.readU32();
             // Two reads took 8 bytes and one is left, so the failure is at byte 8.
             a.readU32();
         },
         ReadFailureCause::TooShort, 8, 0},
        {"a count too large",
         [](ArchiveMemory& a) {
             a.readU32();
             // The count was read from bytes 4 to 7, so the cursor is at 8 when it is refused. The
             // offset points back at the count, 4, and the detail holds its value.
             a.hasRoomFor(a.readU32(), 1);
             a.readU32();
         },
         ReadFailureCause::BadCount, 4, 0x1000},
        {"a value found bad",
         [](ArchiveMemory& a) {
             a.readU32();
             // The arguments after the cause are the detail, 1, and how many bytes back the bad
             // value starts: the cursor is at 4, so the offset is 4 - 4 = 0. The bare call that
             // follows must not replace this.
             a.setFailed(ReadFailureCause::UnknownClass, 1, 4);
             a.setFailed();
         },
         ReadFailureCause::UnknownClass, 0, 1},
        {"a cursor beyond the data",
         [](ArchiveMemory& a) {
             a.readU8();
             // Reported at byte 1, where the cursor stood, not at the 100 asked for.
             a.setCursor(100);
         },
         ReadFailureCause::TooShort, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new archive for each case, since the first failure stays until clear().
        ArchiveMemory a(bytes, sizeof(bytes));
        EXPECT_FALSE(a.getFailure().isSet());
        c.read(a);
        EXPECT_TRUE(a.hasFailed());
        EXPECT_EQ(a.getFailure().cause, c.cause);
        EXPECT_EQ(a.getFailure().offset, c.offset);
        EXPECT_EQ(a.getFailure().detail, c.detail);
        a.clear();
        EXPECT_FALSE(a.hasFailed());
        EXPECT_FALSE(a.getFailure().isSet());
    }
}
