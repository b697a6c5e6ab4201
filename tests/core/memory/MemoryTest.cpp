/*
 * Exercises the Memory hooks in two states: with no MEM_Manager, when blocks come from the C
 * library, and with a manager made by the fixture over two small arenas, when they come from its
 * main heaps. Tests that run without the fixture depend on the manager being gone again, so each
 * fixture test destroys its own. The aligned-allocation hook is shared static state and is put
 * back by the test that changes it. The last test holds WII_memcpy and WII_memset to the results
 * of the standard routines.
 */
#include <gtest/gtest.h>

#include <malloc.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "core/memory/TestManager.h"

using namespace ZOK;

namespace {

// Reads the word that starts back bytes below p. The copy through memcpy matters because p may be
// unaligned: a block asked for with alignment 1 can sit at an odd address.
uPtr wordBefore(const void* p, unsigned long back) {
    uPtr v;
    std::memcpy(&v, static_cast<const u8*>(p) - back, sizeof(v));
    return v;
}

class MemoryHooksTest : public ::testing::Test {
protected:
    void SetUp() override { m_manager.emplace(1u << 20, 1u << 20); }
    // The heaps are reached through ms_pInstance, so their integrity is checked before the manager
    // is destroyed.
    void TearDown() override {
        EXPECT_TRUE(heap(0)->bCheckIntegrity());
        EXPECT_TRUE(heap(1)->bCheckIntegrity());
        m_manager.reset();
    }

    static MEM_Heap* heap(u32 i) { return MEM_Manager::ms_pInstance->GetMainHeap(i); }

    std::optional<TestManager> m_manager;
};

struct Probe {
    double value;
    void* link;
};

} // namespace

TEST(MemoryHooks, WithoutAManagerTheCLibraryServes) {
    ASSERT_EQ(MEM_Manager::ms_pInstance, nullptr);
    void* p = Memory::malloc(100);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(malloc_usable_size(p), 100u); // a C-library block
    // The result replaces p, since a grown block may have moved. The zero-size call after it gives
    // null and ends the use of p, so no free follows.
    p = Memory::realloc(p, 5000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Memory::realloc(p, 0), nullptr);
    EXPECT_EQ(Memory::mallocCategory(0, MemoryId::mId_Actor), nullptr);

    void* a = Memory::alignedMalloc(100, 128);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uPtr>(a) % 128, 0u);
    // malloc_usable_size accepts only an address the C library handed out, so this also requires
    // that no header lies in front of the aligned block.
    EXPECT_GE(malloc_usable_size(a), 100u);
    std::memset(a, 3, 100);
    // Grows the block while lowering its alignment from 128 to 64. Byte 99 is the last of the old
    // 100, so finding 3 there shows the copy reached the end.
    void* b = Memory::alignedRealloc(a, 300, 64);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<u8*>(b)[99], 3);
    Memory::alignedFree(b);
    Memory::alignedFree(nullptr);
    Memory::free(nullptr);

    // Alignments must be powers of two: 24 is refused although it is a multiple of 8, and so are 0
    // and 3.
    EXPECT_EQ(Memory::alignedMalloc(100, 24), nullptr);
    EXPECT_EQ(Memory::alignedMalloc(100, 0), nullptr);
    EXPECT_EQ(Memory::alignedMallocCategory(100, 3, MemoryId::mId_Texture), nullptr);

    // No delete expression matches this category form of new, so the destructor is called by hand
    // and the storage goes back through Memory::free.
    Probe* probe = new (MemoryId::mId_Actor) Probe{1.5, nullptr};
    ASSERT_NE(probe, nullptr);
    probe->~Probe();
    Memory::free(probe);
}

TEST_F(MemoryHooksTest, PlainHooksAlignForTheHost) {
    void* p = Memory::malloc(20);
    void* q = Memory::mallocCategory(20, MemoryId::mId_Actor);
    void* r = Memory::mallocCategory(300, MemoryId::mId_Texture);
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(p), 1); // category 1: MEM2
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(q), 0);
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(r), 1);
    for (void* b : {p, q, r})
        EXPECT_EQ(reinterpret_cast<uPtr>(b) % MEM_HOST_MIN_ALIGN, 0u);
    void* s = Memory::realloc(r, 2000);
    EXPECT_EQ(reinterpret_cast<uPtr>(s) % MEM_HOST_MIN_ALIGN, 0u);
    Memory::free(p);
    Memory::free(q);
    // r is not freed here: the realloc took it over, and s stands for the block now.
    Memory::free(s);

    Probe* probe = new (MemoryId::mId_Actor) Probe{2.5, nullptr};
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(probe), 0);
    EXPECT_EQ(probe->value, 2.5);
    probe->~Probe();
    Memory::free(probe);
    Probe* array = new (MemoryId::mId_Texture) Probe[4];
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(array), 1);
    Memory::free(array);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

// With a manager, an aligned block is cut from a larger raw one. Just below the user address lie
// the requested size and then the raw address, one word each. With 8-byte words and alignment 64,
// a raw block at 0x1000 gives the user address 0x1040, 64 bytes on; one at 0x1030 gives 0x1080, 80
// bytes on, because the distance must exceed the 16 header bytes.
TEST_F(MemoryHooksTest, DefaultAlignedHooksKeepSizeAndBlockBeforeTheUserAddress) {
    const unsigned long aligns[] = {1, 4, 8, 32, 64, 4096};
    for (unsigned long align : aligns) {
        u8* p = static_cast<u8*>(Memory::alignedMallocCategory(100, align, MemoryId::mId_Actor));
        ASSERT_NE(p, nullptr) << align;
        EXPECT_EQ(reinterpret_cast<uPtr>(p) % align, 0u);
        uPtr size = wordBefore(p, 2 * sizeof(void*));
        uPtr raw = wordBefore(p, sizeof(void*));
        EXPECT_EQ(size, 100u);
        // The distance is strictly more than two words, even when the address right after them is
        // already aligned. For alignment 1 and 8-byte words the two bounds leave exactly 17.
        EXPECT_GT(reinterpret_cast<uPtr>(p) - raw, 2 * sizeof(void*)) << align;
        EXPECT_LE(reinterpret_cast<uPtr>(p) - raw, 2 * sizeof(void*) + align) << align;
        EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(reinterpret_cast<void*>(raw)), 0);
        Memory::alignedFree(p);
        EXPECT_TRUE(heap(0)->bIsEmpty()) << align; // the raw block went back
    }
    // 48 is not a power of two. A size of zero gives null too, not a block that holds only the
    // header.
    EXPECT_EQ(Memory::alignedMalloc(100, 48), nullptr);
    EXPECT_EQ(Memory::alignedMalloc(0, 32), nullptr);
}

TEST_F(MemoryHooksTest, DefaultAlignedReallocAlwaysMovesAndCopiesTheSmallerSize) {
    u8* p = static_cast<u8*>(Memory::alignedMalloc(100, 64));
    // The values run from 1 to 100, all different and none zero, so a shifted or missing copy
    // shows.
    for (int i = 0; i < 100; ++i)
        p[i] = static_cast<u8>(i + 1);
    u8* q = static_cast<u8*>(Memory::alignedRealloc(p, 300, 64));
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    // The new header must hold 300, because the next realloc takes the old size from it: going
    // from 300 to 50 copies 50 bytes.
    EXPECT_EQ(wordBefore(q, 2 * sizeof(void*)), 300u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(q[i], static_cast<u8>(i + 1));
    u8* r = static_cast<u8*>(Memory::alignedRealloc(q, 50, 128));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(reinterpret_cast<uPtr>(r) % 128, 0u);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(r[i], static_cast<u8>(i + 1));
    EXPECT_EQ(Memory::alignedRealloc(r, 50, 96), nullptr); // refused; r kept
    EXPECT_EQ(r[49], 50);
    // No new block: null and the old one kept.
    EXPECT_EQ(Memory::alignedRealloc(r, 3u << 20, 32), nullptr);
    // 3u << 20 is three times the size of an arena, so the request cannot be met. The old block
    // must not be released before the new one is in hand.
    EXPECT_EQ(r[0], 1);
    Memory::alignedFree(r);

    // A block from before the manager is moved by the C library.
    void* c = nullptr;
    // This block has no size or raw address in front of it, so the hook has to tell it from a
    // manager block before it reads any header.
    ASSERT_EQ(posix_memalign(&c, 64, 40), 0);
    std::memset(c, 9, 40);
    u8* d = static_cast<u8*>(Memory::alignedRealloc(c, 80, 64));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d[39], 9);
    Memory::alignedFree(d);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

namespace {
int g_calls = 0;
// A replacement hook that counts its calls. Alignments below 16 are raised to 16, since
// posix_memalign refuses those smaller than a pointer; 32 passes unchanged.
void* countingMalloc(unsigned long size, unsigned long align) {
    ++g_calls;
    void* p = nullptr;
    return posix_memalign(&p, align < 16 ? 16 : align, size) == 0 ? p : nullptr;
}
} // namespace

TEST(MemoryHooks, SettersStoreHooksAndIgnoreNull) {
    Memory::AlignedMallocFunction saved = Memory::m_alignedMallocFunction;
    Memory::setAlignedMallocFunction(countingMalloc);
    void* p = Memory::alignedMalloc(10, 32);
    EXPECT_EQ(g_calls, 1);
    Memory::setAlignedMallocFunction(nullptr); // ignored
    EXPECT_EQ(Memory::m_alignedMallocFunction, &countingMalloc);
    // Restored before the test ends, or later aligned allocations would still go through the
    // counting hook.
    Memory::setAlignedMallocFunction(saved);
    Memory::alignedFree(p);
}

TEST(MemoryCopy, CopyAndFillMatchTheStandardRoutines) {
    // The sizes sit on and beside multiples of 4 and 32, where a routine that copies in words or
    // blocks changes its path. Source and destination offsets of 0 to 3 add every mix of alignment
    // within a word.
    const unsigned long sizes[] = {0, 1, 3, 4, 5, 31, 32, 33, 63, 64, 65, 95, 96, 97, 128, 200, 1000};
    std::vector<u8> src(1200), dst(1200), ref(1200);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<u8>(i * 13 + 7);
    for (unsigned long n : sizes) {
        for (int so = 0; so < 4; ++so) {
            for (int d = 0; d < 4; ++d) {
                std::fill(dst.begin(), dst.end(), 0xEE);
                std::fill(ref.begin(), ref.end(), 0xEE);
                EXPECT_EQ(WII_memcpy(dst.data() + d, src.data() + so, n), dst.data() + d);
                std::memcpy(ref.data() + d, src.data() + so, n);
                // Whole buffers are compared, so a byte written before or after the target range
                // breaks the 0xEE filling and fails the test.
                ASSERT_EQ(dst, ref) << n << " " << so << " " << d;
            }
        }
        // Only the low byte of the value counts: 0x1A5 fills with 0xA5 and -1 with 0xFF.
        const int values[] = {0, 0x5A, 0x1A5, -1};
        for (int v : values) {
            for (int d = 0; d < 4; ++d) {
                std::fill(dst.begin(), dst.end(), 0xEE);
                std::fill(ref.begin(), ref.end(), 0xEE);
                EXPECT_EQ(WII_memset(dst.data() + d, v, n), dst.data() + d);
                std::memset(ref.data() + d, v & 0xFF, n);
                ASSERT_EQ(dst, ref) << n << " " << v << " " << d;
            }
        }
    }
}
