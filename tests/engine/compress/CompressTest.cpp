/*
 * Checks the engine's zlib wrapper: the size bound for the destination, round trips, the answer of
 * 0 on failure, and where zlib gets its memory. The sample function makes repeatable input and
 * pack compresses it into a buffer trimmed to the bytes written, which the tests then expand or
 * damage. The allocation test swaps the engine's static category allocation function for one that
 * records and can refuse, and has to put the original back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/memory/Memory.h"
#include "engine/compress/Compress.h"

namespace {

using ZOK::Compress;
using ZOK::Memory;

// The same size and flag give the same bytes on each run. The compressible form repeats a 9-byte
// text; the other takes bytes from a generator with a fixed seed.
std::vector<u8> sample(size_t size, bool compressible) {
    std::vector<u8> bytes(size);
    u32 x = 12345;
    for (size_t i = 0; i < size; ++i) {
        // The multiplication wraps modulo 2^32, which is well defined for unsigned values. The top
        // byte is used below because the low bits of such a generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        bytes[i] = compressible ? static_cast<u8>("abcabdabe"[i % 9]) : static_cast<u8>(x >> 24);
    }
    return bytes;
}

// The destination gets the size bound, then shrinks to what was written. A failed compression
// answers 0 and so gives an empty vector.
std::vector<u8> pack(std::vector<u8> const& in) {
    std::vector<u8> out(Compress::computeSizeRequired(static_cast<u32>(in.size())));
    u32 const n =
        Compress::compressBuffer(out.data(), static_cast<u32>(out.size()), in.data(), static_cast<u32>(in.size()));
    out.resize(n);
    return out;
}

TEST(CompressTest, SizeRequired) {
    // The three sizes fit n + n / 10 + 13 in integer division: 1000 + 100 + 13 = 1113, while 1 + 0
    // + 13 = 14.
    EXPECT_EQ(Compress::computeSizeRequired(0), 13u);
    EXPECT_EQ(Compress::computeSizeRequired(1000), 1113u);
    EXPECT_EQ(Compress::computeSizeRequired(1), 14u);
}

TEST(CompressTest, RoundTrips) {
    struct Case {
        size_t size;
        bool compressible;
    };
    for (Case const c : {Case{0, true}, Case{1, false}, Case{1000, true}, Case{65537, false}, Case{1 << 20, true},
                         Case{300000, false}}) {
        SCOPED_TRACE(c.size);
        std::vector<u8> const in = sample(c.size, c.compressible);
        std::vector<u8> const packed = pack(in);
        // Even empty input gives a stream with a header and a checksum. For size 0 the expected
        // answer below is 0, the same as for a failure, so this check matters there.
        ASSERT_FALSE(packed.empty());
        EXPECT_EQ(packed[0] & 0x0F, 8); // a zlib stream: deflate method
        // Small inputs are left out because the fixed cost of the stream outweighs the gain; for
        // size 0 the limit would be 0 bytes.
        if (c.compressible && c.size > 100) {
            EXPECT_LT(packed.size(), c.size / 10);
        }
        // The spare byte keeps the pointer usable for size 0. The capacity passed is still exactly
        // c.size, so an exact fit has to be enough.
        std::vector<u8> out(c.size + 1, 0xCC);
        EXPECT_EQ(Compress::uncompressBuffer(out.data(), static_cast<u32>(c.size), packed.data(),
                                             static_cast<u32>(packed.size())),
                  c.size);
        out.resize(c.size);
        EXPECT_EQ(out, in);
    }
}

TEST(CompressTest, FailuresAnswerZero) {
    std::vector<u8> const in = sample(5000, false);
    std::vector<u8> const packed = pack(in);
    std::vector<u8> out(in.size());
    // Destination too small, both ways.
    EXPECT_EQ(Compress::uncompressBuffer(out.data(), static_cast<u32>(in.size() - 1), packed.data(),
                                         static_cast<u32>(packed.size())),
              0u);
    std::vector<u8> small(100);
    EXPECT_EQ(Compress::compressBuffer(small.data(), 100, in.data(), static_cast<u32>(in.size())), 0u);
    // A corrupted stream, a cut stream, no stream.
    std::vector<u8> bad = packed;
    // XOR with a nonzero constant changes the byte whatever its value was.
    bad[packed.size() / 2] ^= 0xA5;
    EXPECT_EQ(
        Compress::uncompressBuffer(out.data(), static_cast<u32>(out.size()), bad.data(), static_cast<u32>(bad.size())),
        0u);
    // The last four bytes of a zlib stream are its checksum, so data without it counts as a
    // failure.
    EXPECT_EQ(Compress::uncompressBuffer(out.data(), static_cast<u32>(out.size()), packed.data(),
                                         static_cast<u32>(packed.size() - 4)),
              0u);
    EXPECT_EQ(Compress::uncompressBuffer(out.data(), static_cast<u32>(out.size()), packed.data(), 0), 0u);
    std::vector<u8> header = packed;
    header[0] = 0x00;
    EXPECT_EQ(Compress::uncompressBuffer(out.data(), static_cast<u32>(out.size()), header.data(),
                                         static_cast<u32>(header.size())),
              0u);
}

// zlib's blocks come from the engine allocator, category 9.
Memory::MallocCategoryFunction g_original = nullptr;
std::vector<u32> g_categories;
bool g_refuse = false;

void* recording(unsigned long size, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) {
    // The category is recorded before the refusal, so refused requests are checked as well.
    g_categories.push_back(category);
    return g_refuse ? nullptr : g_original(size, category);
}

TEST(CompressTest, ZlibAllocatesThroughTheEngine) {
    std::vector<u8> const in = sample(20000, true);
    // The original has to be saved before the swap, since the recording function calls through it.
    g_original = Memory::m_mallocCategoryFunction;
    g_categories.clear();
    Memory::m_mallocCategoryFunction = recording;
    std::vector<u8> const packed = pack(in);
    std::vector<u8> out(in.size());
    u32 const produced = Compress::uncompressBuffer(out.data(), static_cast<u32>(out.size()), packed.data(),
                                                    static_cast<u32>(packed.size()));
    g_refuse = true;
    std::vector<u8> dst(Compress::computeSizeRequired(static_cast<u32>(in.size())));
    u32 const refused =
        Compress::compressBuffer(dst.data(), static_cast<u32>(dst.size()), in.data(), static_cast<u32>(in.size()));
    u32 const refusedInflate = Compress::uncompressBuffer(out.data(), static_cast<u32>(out.size()), packed.data(),
                                                          static_cast<u32>(packed.size()));
    g_refuse = false;
    // Restored before the first ASSERT: a failed one returns at once and would leave the recording
    // function installed for later tests.
    Memory::m_mallocCategoryFunction = g_original;

    EXPECT_EQ(produced, in.size());
    EXPECT_EQ(out, in);
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(refusedInflate, 0u);
    // With no entry the loop below would pass without having checked anything.
    ASSERT_FALSE(g_categories.empty());
    for (u32 c : g_categories)
        EXPECT_EQ(c, u32(ZOK::MemoryId::mId_Utility));

    void* block = ZOK::EXTcalloc(nullptr, 3, 5);
    ASSERT_NE(block, nullptr);
    ZOK::EXTfree(nullptr, block);
    ZOK::EXTfree(nullptr, nullptr);
    // In 32 bits this product wraps to 0, so an unchecked multiplication would ask for a block far
    // too small.
    EXPECT_EQ(ZOK::EXTcalloc(nullptr, 0x10000, 0x10000), nullptr); // 2^32 bytes: refused
}

} // namespace
