#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/memory/MEM_Heap.h"
#include "support/AssertCounter.h"

using namespace ZOK;

namespace {

// A heap over its own page-aligned buffer.
class TestHeap {
public:
    explicit TestHeap(u32 size) : m_memory(std::aligned_alloc(4096, size)) {
        std::memset(m_memory, 0xCD, size);
        m_heap.Create(size, m_memory, 1);
    }
    ~TestHeap() { std::free(m_memory); }
    TestHeap(const TestHeap&) = delete;
    TestHeap& operator=(const TestHeap&) = delete;

    MEM_Heap* operator->() { return &m_heap; }
    MEM_Heap& heap() { return m_heap; }

private:
    void* m_memory;
    MEM_Heap m_heap;
};

// Reads heap bookkeeping, which a sanitizer build keeps poisoned.
ZOK_HEAP_NO_ASAN u32 headerOf(const void* p) { return *reinterpret_cast<const u32*>(static_cast<const u8*>(p) - 4); }
bool inBlocks(MEM_Heap& h, const void* p) { return static_cast<const u8*>(p) < h.GetPoolBoundary(); }

} // namespace

TEST(MemHeap, PoolPageTables) {
    struct Row {
        u32 size, elements, flagWords;
    };
    const Row rows[] = {{4, 991, 31}, {16, 253, 8}, {32, 127, 4}, {64, 63, 2}, {128, 31, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(MEM_BLOCK_NB[r.size / 4 - 1], r.elements) << r.size;
        EXPECT_EQ(MEM_FLAG_FIELD_NB[r.size / 4 - 1], r.flagWords) << r.size;
    }
    // Every class: the largest count that fits with its flag words and links.
    for (u32 c = 0; c < MEM_POOL_CLASS_COUNT; ++c) {
        u32 size = 4 * (c + 1), n = MEM_BLOCK_NB[c];
        EXPECT_EQ(MEM_FLAG_FIELD_NB[c], (n + 31) / 32);
        EXPECT_LE(n * size + 4 * ((n + 31) / 32) + 8, 4096u) << size;
        EXPECT_GT((n + 1) * size + 4 * ((n + 32) / 32) + 8, 4096u) << size;
    }
}

TEST(MemHeap, SizeIndexBoundaries) {
    struct Row {
        u32 size, index;
    };
    const Row rows[] = {{16, 0},      {20, 1},      {508, 123},   {511, 123},   {512, 124},        {519, 124},
                        {520, 125},   {600, 135},   {607, 135},   {608, 136},   {1023, 187},       {1024, 188},
                        {65535, 571}, {65536, 572}, {66559, 572}, {66560, 573}, {0x4000000, 1212}, {0x7FFFFFC, 1275}};
    for (const Row& r : rows)
        EXPECT_EQ(MEM_Heap::uSizeToIndex(r.size), r.index) << r.size;
    EXPECT_EQ(MEM_Heap::uIndexToSize(135), 600u);
    EXPECT_EQ(MEM_Heap::uIndexToSize(572), 65536u);
    EXPECT_EQ(MEM_Heap::uIndexToSize(573), 66560u);
    // Each index is the inverse: its size opens the range that maps to it.
    for (u32 i = 0; i < MEM_HEAP_LIST_COUNT; ++i) {
        u32 s = MEM_Heap::uIndexToSize(i);
        EXPECT_EQ(MEM_Heap::uSizeToIndex(s), i);
        if (i > 0) {
            EXPECT_EQ(MEM_Heap::uSizeToIndex(s - 4), i - 1);
        }
    }
}

TEST(MemHeap, FreshHeapIsOneFreeBlock) {
    TestHeap h(65536);
    EXPECT_TRUE(h->bIsEmpty());
    EXPECT_EQ(h->GetTopBlockSize(), 65532u);
    EXPECT_EQ(h->GetPoolBoundary(), h->GetEnd());
    EXPECT_EQ(h->GetEnd() - h->GetBase(), 65536);
    EXPECT_TRUE(h->bCheckIntegrity());

    // Too small a range, or none, serves nothing.
    u8 tiny[24];
    MEM_Heap small;
    small.Create(12, tiny, 0);
    EXPECT_EQ(small.p_Alloc(4), nullptr);
    EXPECT_TRUE(small.bIsEmpty());
    MEM_Heap none;
    none.Create(4096, nullptr, 0);
    EXPECT_EQ(none.p_Alloc(4), nullptr);
    EXPECT_FALSE(none.bContains(tiny));
}

TEST(MemHeap, SizeLimits) {
    TestHeap h(65536);
    EXPECT_EQ(h->p_Alloc(0), nullptr);
    EXPECT_EQ(h->p_Alloc(MEM_MAX_ALLOC), nullptr);
    EXPECT_EQ(h->p_Alloc(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(h->p_AllocAlign(0, 32), nullptr);
    EXPECT_EQ(h->p_AllocAlign(MEM_MAX_ALLOC - 1, 32), nullptr);
    EXPECT_EQ(h->p_AllocAlign(64, 24), nullptr); // not a power of two
    EXPECT_EQ(h->p_Alloc(70000), nullptr);       // larger than the heap
    EXPECT_TRUE(h->bIsEmpty());
}

TEST(MemHeap, SmallRequestsUsePoolPagesLargerOnesBlocks) {
    TestHeap h(65536);
    u8* a = static_cast<u8*>(h->p_Alloc(12));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(inBlocks(h.heap(), a));
    EXPECT_EQ(h->GetPoolPageCount(), 1u);
    EXPECT_EQ(h->GetPoolBoundary(), h->GetEnd() - 4096);
    EXPECT_EQ(a, h->GetEnd() - 4096); // element 0 of page 0
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(a), 12u);
    EXPECT_EQ(h->p_Alloc(10), a + 12);              // same 12-byte page, next element
    EXPECT_EQ(h->p_Alloc(128), h->GetEnd() - 8192); // a page of its own

    void* b = h->p_Alloc(130);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(inBlocks(h.heap(), b));
    EXPECT_EQ(headerOf(b) & 0x01FFFFFFu, 136u / 4);
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(b), 132u);
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, ExactFitWinsInsideAList) {
    TestHeap h(65536);
    void* a = h->p_Alloc(600); // 604-byte block
    h->p_Alloc(200);
    void* b = h->p_Alloc(596); // 600-byte block
    h->p_Alloc(200);
    h->Free(b);
    h->Free(a); // list 600-607 now holds 604 then 600
    EXPECT_EQ(h->p_Alloc(596), b);
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(b), 596u);
    // Only the 604-byte block is left: a tail of 4 bytes is not cut off.
    EXPECT_EQ(h->p_Alloc(596), a);
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(a), 600u);
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, FirstPassSkipsNearFitsAndSplitsALargerBlock) {
    TestHeap h(512 * 1024);
    void* x = h->p_Alloc(65540); // 65544-byte block
    h->p_Alloc(200);
    u8* y = static_cast<u8*>(h->p_Alloc(65732)); // 65736-byte block
    h->p_Alloc(200);
    h->Free(x);
    h->Free(y);
    // 65544 is neither exact nor 144 bytes larger; 65736 is, and is split.
    EXPECT_EQ(h->p_Alloc(65532), y);
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(y), 65532u);
    EXPECT_EQ(h->p_Alloc(196), y + 65536); // the 200-byte tail
    EXPECT_EQ(h->p_Alloc(65536), x);       // 65540 needed: the second pass takes 65544
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, SmallTopBlockSendsSmallRequestsToTheFreeLists) {
    TestHeap h(16384);
    ASSERT_NE(h->p_Alloc(12376), nullptr); // leaves a top block of 4000 bytes
    EXPECT_EQ(h->GetTopBlockSize(), 4000u);
    void* p = h->p_Alloc(12);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(inBlocks(h.heap(), p));
    EXPECT_EQ(h->GetPoolPageCount(), 0u);
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(p), 12u);
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, TopBlockIsKeptWholeWhenAnotherBlockFits) {
    TestHeap h(65536);
    void* big = h->p_Alloc(40000);
    h->p_Alloc(200);
    h->Free(big); // a 40004-byte free block below a smaller top block
    u32 top = h->GetTopBlockSize();
    ASSERT_LT(top, 40004u);
    // The top block fits 8000 best, but the other block is taken instead.
    EXPECT_EQ(h->p_Alloc(8000), big);
    EXPECT_EQ(h->GetTopBlockSize(), top);
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, EmptyPagesAtTheBoundaryGoBackToTheBlockArea) {
    TestHeap h(65536);
    void* a = h->p_Alloc(4);  // page 0
    void* b = h->p_Alloc(8);  // page 1
    void* c = h->p_Alloc(12); // page 2, the lowest
    EXPECT_EQ(h->GetPoolPageCount(), 3u);
    h->Free(b); // page 1 empties but is not at the boundary
    EXPECT_EQ(h->GetPoolPageCount(), 3u);
    EXPECT_TRUE(h->bCheckIntegrity());
    h->Free(c); // pages 2 and then 1 return
    EXPECT_EQ(h->GetPoolPageCount(), 1u);
    EXPECT_EQ(h->GetPoolBoundary(), h->GetEnd() - 4096);
    EXPECT_TRUE(h->bCheckIntegrity());
    h->Free(a);
    EXPECT_TRUE(h->bIsEmpty());
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, FullPagesMoveBackWhenAnElementIsFreed) {
    TestHeap h(65536);
    std::vector<void*> elems;
    for (u32 i = 0; i < MEM_BLOCK_NB[31] + 1; ++i)
        elems.push_back(h->p_Alloc(128)); // fills page 0 and opens page 1
    EXPECT_EQ(h->GetPoolPageCount(), 2u);
    EXPECT_TRUE(h->bCheckIntegrity());
    void* first = elems[3];
    h->Free(first); // page 0 leaves the full list
    EXPECT_TRUE(h->bCheckIntegrity());
    EXPECT_EQ(h->p_Alloc(125), first); // lowest free element of the partly used page
    for (void* p : elems)
        h->Free(p);
    EXPECT_TRUE(h->bIsEmpty());
}

TEST(MemHeap, NeighboursCoalesceAndSpaceIsReused) {
    TestHeap h(65536);
    u8* a = static_cast<u8*>(h->p_Alloc(1000));
    u8* b = static_cast<u8*>(h->p_Alloc(1000));
    u8* c = static_cast<u8*>(h->p_Alloc(1000));
    void* guard = h->p_Alloc(1000);
    EXPECT_EQ(b, a + 1004);
    EXPECT_EQ(c, b + 1004);
    h->Free(a);
    h->Free(c);
    EXPECT_TRUE(h->bCheckIntegrity());
    EXPECT_NE(headerOf(b) & 0x40000000u, 0u); // previous block free
    h->Free(b);                               // merges with both sides
    EXPECT_TRUE(h->bCheckIntegrity());
    EXPECT_EQ(h->p_Alloc(3008), a); // one block of 3012 bytes again
    h->Free(a);
    h->Free(guard);
    EXPECT_TRUE(h->bIsEmpty());
}

// A second free asserts where asserts are on, and changes nothing.
TEST(MemHeap, SecondFreeAndStrayAddressesAreIgnored) {
    testsupport::AssertCounter asserts;
    TestHeap h(65536);
    void* block = h->p_Alloc(500);
    void* elem = h->p_Alloc(16);
    void* keep = h->p_Alloc(500);
    h->Free(block);
    h->Free(block);
    h->Free(elem);
    h->Free(elem);
    h->Free(static_cast<u8*>(keep) + 2);
    int outside = 0;
    h->Free(&outside);
    EXPECT_TRUE(h->bCheckIntegrity());
    h->Free(keep);
    EXPECT_TRUE(h->bIsEmpty());
    // The block's second free asserts. The element's page went back to the
    // block area with its last element, so its second free finds no live
    // element there: it is ignored like a stray address.
    EXPECT_EQ(asserts.count(), ZOK_ENABLE_ASSERTS ? 1 : 0);

    // An element whose page stays (another element lives on it): its second
    // free asserts too.
    void* first = h->p_Alloc(16);
    void* second = h->p_Alloc(16);
    h->Free(first);
    h->Free(first);
    EXPECT_TRUE(h->bCheckIntegrity());
    h->Free(second);
    EXPECT_TRUE(h->bIsEmpty());
    EXPECT_EQ(asserts.count(), ZOK_ENABLE_ASSERTS ? 2 : 0);
}

// A block freed once and merged with a free neighbour keeps its stale header
// inside the merged block; freeing it again must change nothing.
TEST(MemHeap, SecondFreeAfterAMergeIsIgnored) {
    enum Merge { WithPrevious, WithNext, WithBoth };
    for (Merge merge : {WithPrevious, WithNext, WithBoth}) {
        testsupport::AssertCounter asserts;
        TestHeap h(65536);
        u8* a = static_cast<u8*>(h->p_Alloc(1000));
        u8* b = static_cast<u8*>(h->p_Alloc(1000));
        u8* c = static_cast<u8*>(h->p_Alloc(1000));
        u8* live = static_cast<u8*>(h->p_Alloc(1000));
        std::memset(live, 0x5A, 1000);
        if (merge != WithNext)
            h->Free(a);
        if (merge != WithPrevious)
            h->Free(c);
        h->Free(b); // merges
        ASSERT_TRUE(h->bCheckIntegrity()) << merge;
        h->Free(b); // second free
        EXPECT_TRUE(h->bCheckIntegrity()) << merge;
        EXPECT_EQ(asserts.count(), ZOK_ENABLE_ASSERTS ? 1 : 0) << merge;
        // Nothing handed out afterwards overlaps the live block.
        std::vector<u8*> got;
        while (u8* p = static_cast<u8*>(h->p_Alloc(1000))) {
            EXPECT_TRUE(p + 1000 <= live || p >= live + 1000) << merge;
            got.push_back(p);
        }
        for (u32 i = 0; i < 1000; ++i)
            ASSERT_EQ(live[i], 0x5A) << merge;
        for (u8* p : got)
            h->Free(p);
        h->Free(live);
        if (merge == WithNext)
            h->Free(a);
        if (merge == WithPrevious)
            h->Free(c);
        EXPECT_TRUE(h->bCheckIntegrity()) << merge;
        EXPECT_TRUE(h->bIsEmpty()) << merge;
    }
}

TEST(MemHeap, AlignedBlocksOnPoolAndBlockPaths) {
    TestHeap h(256 * 1024);
    const u32 aligns[] = {8, 16, 32, 64, 128, 256, 4096};
    const u32 sizes[] = {1, 24, 100, 128, 129, 1000, 5000};
    std::vector<void*> live;
    for (u32 align : aligns) {
        for (u32 size : sizes) {
            u8* p = static_cast<u8*>(h->p_AllocAlign(size, align));
            ASSERT_NE(p, nullptr) << size << "/" << align;
            EXPECT_EQ(reinterpret_cast<uPtr>(p) % align, 0u) << size << "/" << align;
            EXPECT_GE(h->uGetUserSizeFromUserAddress(p), size);
            u32 rounded = ((size + 3) / 4 * 4 + align - 1) / align * align;
            EXPECT_EQ(!inBlocks(h.heap(), p), rounded <= 128) << size << "/" << align;
            std::memset(p, 0x5A, size);
            live.push_back(p);
            ASSERT_TRUE(h->bCheckIntegrity()) << size << "/" << align;
        }
    }
    for (void* p : live)
        h->Free(p);
    EXPECT_TRUE(h->bIsEmpty());
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, AlignedBlockLeavesItsLeadingPartFree) {
    TestHeap h(65536);
    u8* p = static_cast<u8*>(h->p_AllocAlign(1000, 64));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(headerOf(p) & 0x40000000u, 0u);
    EXPECT_GE(p - 4 - h->GetBase(), 16);
    EXPECT_LT(p - 4 - h->GetBase(), 16 + 64);
    EXPECT_EQ(h->p_Alloc(4) != nullptr, true); // pools still grow
    h->Free(p);
    EXPECT_TRUE(h->bCheckIntegrity());
}

TEST(MemHeap, PoolAlignmentNeedsAlignedPages) {
    // A heap ending off a 4096 boundary serves aligned small blocks from
    // its free lists instead.
    std::vector<u8> storage(20000);
    uPtr base = (reinterpret_cast<uPtr>(storage.data()) + 4095) & ~uPtr(4095);
    MEM_Heap h;
    h.Create(8192 + 36, reinterpret_cast<void*>(base), 0);
    u8* p = static_cast<u8*>(h.p_AllocAlign(32, 32));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uPtr>(p) % 32, 0u);
    EXPECT_LT(p, h.GetPoolBoundary());
    EXPECT_TRUE(h.bCheckIntegrity());
}

TEST(MemHeap, ReallocInPlaceOnlyShrinks) {
    TestHeap h(65536);
    u8* a = static_cast<u8*>(h->p_Alloc(1000)); // 1004-byte block
    h->p_Alloc(200);
    EXPECT_EQ(h->p_ReallocInPlace(a, 2000), nullptr);
    EXPECT_EQ(h->p_ReallocInPlace(a, 990), a); // under 16 bytes to give back
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(a), 1000u);
    EXPECT_EQ(h->p_ReallocInPlace(a, 500), a);
    EXPECT_EQ(h->uGetUserSizeFromUserAddress(a), 500u);
    EXPECT_TRUE(h->bCheckIntegrity());
    EXPECT_EQ(h->p_Alloc(496), a + 504); // the 500 bytes cut off

    // The cut-off part merges with a free block after it.
    u8* c = static_cast<u8*>(h->p_Alloc(1000));
    void* d = h->p_Alloc(1000);
    h->p_Alloc(200);
    h->Free(d);
    EXPECT_EQ(h->p_ReallocInPlace(c, 100), c);
    EXPECT_TRUE(h->bCheckIntegrity());
    EXPECT_EQ(h->p_Alloc(1900), c + 104); // 900 + 1004 bytes in one block

    u8* elem = static_cast<u8*>(h->p_Alloc(64));
    EXPECT_EQ(h->p_ReallocInPlace(elem, 32), nullptr); // pool elements never
}

TEST(MemHeap, ReallocMovesAndCopies) {
    TestHeap h(65536);
    u8* a = static_cast<u8*>(h->p_Alloc(300));
    for (int i = 0; i < 300; ++i)
        a[i] = static_cast<u8>(i);
    u8* b = static_cast<u8*>(h->p_ReallocAlign(a, 2000, 0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(b[i], static_cast<u8>(i));
    // Without the in-place permission even a shrink moves.
    u8* c = static_cast<u8*>(h->p_ReallocAlign(b, 40, 0, 0));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(inBlocks(h.heap(), c));
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(c[i], static_cast<u8>(i));
    // With it, a block shrinks where it lies (aligned ones too).
    u8* d = static_cast<u8*>(h->p_AllocAlign(3000, 64));
    EXPECT_EQ(h->p_ReallocAlign(d, 1000, 64, 1), d);
    // A request that cannot be had leaves the block as it was.
    EXPECT_EQ(h->p_ReallocAlign(c, 100000, 0, 1), nullptr);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(c[i], static_cast<u8>(i));
    h->Free(c);
    h->Free(d);
    EXPECT_TRUE(h->bIsEmpty());
}

// In a sanitizer build the heap's free memory and the slack after each block
// are poisoned: misuse inside our heap is reported like misuse of malloc.
TEST(MemHeapSanitizerDeathTest, UseAfterFreeAndOverflowAreReported) {
#ifndef ZOK_MEM_ASAN
    GTEST_SKIP() << "needs the sanitizer build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto useAfterFree = [](u32 size) {
        TestHeap h(65536);
        volatile u8* p = static_cast<u8*>(h->p_Alloc(size));
        p[0] = 1;
        h->Free(const_cast<u8*>(p));
        p[0] = 2;
    };
    EXPECT_DEATH(useAfterFree(1000), "use-after-poison"); // a block
    EXPECT_DEATH(useAfterFree(24), "use-after-poison");   // a pool element
    auto overflow = [](u32 size) {
        TestHeap h(65536);
        volatile u8* p = static_cast<u8*>(h->p_Alloc(size));
        p[size - 1] = 1; // the last byte is fine
        p[size] = 1;     // one past it is slack or free memory
    };
    EXPECT_DEATH(overflow(200), "use-after-poison");
    EXPECT_DEATH(overflow(40), "use-after-poison");
    // A shrink in place closes the bytes past the new size; a move opens
    // only the new size of the new block.
    EXPECT_DEATH(
        {
            TestHeap h(65536);
            volatile u8* p = static_cast<u8*>(h->p_Alloc(1000));
            p = static_cast<u8*>(h->p_ReallocInPlace(const_cast<u8*>(p), 200));
            p[199] = 1;
            p[600] = 1;
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            TestHeap h(65536);
            u8* p = static_cast<u8*>(h->p_Alloc(300));
            std::memset(p, 7, 300);
            volatile u8* n = static_cast<u8*>(h->p_ReallocAlign(p, 2000, 4, 0));
            if (n[299] == 7)
                n[2000] = 1;
        },
        "use-after-poison");
#endif
}

// Everything handed out stays fully usable: no false reports from the
// heap's own bookkeeping through allocation, reallocation and merges.
TEST(MemHeap, EveryHandedOutByteIsUsable) {
    TestHeap h(1u << 20);
    std::vector<std::pair<u8*, u32>> live;
    u32 seed = 12345;
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 3000; ++i) {
        u32 r = next();
        if (live.size() > 200 || (r & 3) == 0) {
            if (!live.empty()) {
                size_t k = (r >> 4) % live.size();
                h->Free(live[k].first);
                live[k] = live.back();
                live.pop_back();
            }
        } else if ((r & 3) == 1 && !live.empty()) {
            size_t k = (r >> 4) % live.size();
            u32 size = 1 + (next() >> 8) % 3000;
            if (u8* n = static_cast<u8*>(h->p_ReallocAlign(live[k].first, size, 4, r & 8))) {
                std::memset(n, 0x33, size);
                live[k] = {n, size};
            }
        } else {
            u32 size = 1 + (next() >> 8) % ((r & 16) ? 128 : 4000);
            u32 align = (r & 32) ? 64 : 4;
            if (u8* p = static_cast<u8*>(h->p_AllocAlign(size, align))) {
                std::memset(p, 0x44, size);
                live.push_back({p, size});
            }
        }
    }
    EXPECT_TRUE(h->bCheckIntegrity());
    for (auto& b : live)
        h->Free(b.first);
    EXPECT_TRUE(h->bIsEmpty());
}
