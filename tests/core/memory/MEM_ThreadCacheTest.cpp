#include "core/memory/MEM_ThreadCache.h"

#include <gtest/gtest.h>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "core/Assert.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/memory/MemoryId.h"
#include "core/memory/TestManager.h"

using namespace ZOK;

namespace {

// A manager over small arenas with the per-thread caches on. Every test
// ends with the calling thread's cache given back and both heaps empty and
// whole: nothing a cache held is lost.
class ThreadCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager.emplace(1u << 20, 2u << 20);
        MEM_Manager::EnableThreadCaches();
        ASSERT_TRUE(MEM_Manager::bUsesThreadCaches());
    }
    void TearDown() override {
        MEM_Manager::FlushThreadCache();
        EXPECT_EQ(MEM_ThreadCache::HeldCount(), 0u);
        EXPECT_TRUE(heap(0)->bCheckIntegrity());
        EXPECT_TRUE(heap(1)->bCheckIntegrity());
        EXPECT_TRUE(heap(0)->bIsEmpty());
        EXPECT_TRUE(heap(1)->bIsEmpty());
        m_manager.reset();
    }

    static MEM_Heap* heap(u32 i) { return MEM_Manager::ms_pInstance->GetMainHeap(i); }
    static bool inPool(u32 i, const void* p) {
        return heap(i)->bContains(p) && static_cast<const u8*>(p) >= heap(i)->GetPoolBoundary();
    }

    std::optional<TestManager> m_manager;
};

u32 g_asserts = 0;
void countAsserts(const char*, int, const char*, const char*) { ++g_asserts; }

} // namespace

TEST_F(ThreadCacheTest, SmallBlocksComeBackFromTheCacheInTheHeapTheirFlagsPick) {
    struct Case {
        const char* name;
        u32 size, align, flags, heap;
    };
    const Case cases[] = {
        {"size rule", 24, 0, 0x00, 0},
        {"MEM2", 24, 0, MEM_FLAG_MEM2, 1},
        {"MEM1 category", 100, 16, ComputeMemFlagStrategie(100, MemoryId::mId_Actor), 0},
        {"default category", 100, 16, ComputeMemFlagStrategie(100, MemoryId::mId_Default), 1},
        {"both, no fall-back", 128, 0, MEM_FLAG_MEM1 | MEM_FLAG_MEM2 | MEM_FLAG_NO_FALLBACK, 0},
        {"aligned 64", 40, 64, MEM_FLAG_MEM2, 1},
    };
    for (const Case& c : cases) {
        void* p = MEM_Manager::p_AllocAlignExt(c.size, c.align, c.flags);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_TRUE(inPool(c.heap, p)) << c.name;
        if (c.align > 4) {
            EXPECT_EQ(reinterpret_cast<uPtr>(p) % c.align, 0u) << c.name;
        }
        std::memset(p, 0x5A, c.size);
        const u32 held = MEM_ThreadCache::HeldCount();
        MEM_Manager::Free(p);
        EXPECT_EQ(MEM_ThreadCache::HeldCount(), held + 1) << c.name;
        // The heap still counts it as allocated, and stays consistent.
        EXPECT_FALSE(heap(c.heap)->bIsEmpty()) << c.name;
        EXPECT_TRUE(heap(c.heap)->bCheckIntegrity()) << c.name;
        // The next request of that size and heap gets it back.
        EXPECT_EQ(MEM_Manager::p_AllocAlignExt(c.size, c.align, c.flags), p) << c.name;
        MEM_Manager::Free(p);
    }

    // What the caches do not serve takes the locked path: large blocks, 4
    // bytes (no room for the cache's link and tag), temporary heaps.
    void* large = MEM_Manager::p_AllocAlignExt(129, 0, 0);
    void* tiny = MEM_Manager::p_AllocAlignExt(4, 0, 0);
    const u32 held = MEM_ThreadCache::HeldCount();
    MEM_Manager::Free(large);
    MEM_Manager::Free(tiny);
    EXPECT_EQ(MEM_ThreadCache::HeldCount(), held);

    MEM_Manager::FlushThreadCache();
    EXPECT_EQ(MEM_ThreadCache::HeldCount(), 0u);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

TEST_F(ThreadCacheTest, ATemporaryHeapInAMainHeapsBlockKeepsItsBlocks) {
    const u32 size = 16 * 1024;
    void* lent = MEM_Manager::p_AllocAlignExt(size, 32, MEM_FLAG_MEM2);
    ASSERT_TRUE(MEM_Manager::CreateTempHeap(1, lent, size));
    void* small = MEM_Manager::p_AllocAlignExt(32, 0, MEM_FLAG_TEMP_HEAP_1);
    ASSERT_TRUE(MEM_Manager::ms_pInstance->GetTempHeap(1)->bContains(small));
    const u32 held = MEM_ThreadCache::HeldCount();
    MEM_Manager::Free(small);
    EXPECT_EQ(MEM_ThreadCache::HeldCount(), held);
    EXPECT_TRUE(MEM_Manager::bDestroyTempHeap(1)); // the block went back to it
    MEM_Manager::Free(lent);
}

// A host thread that never registered frees blocks the main thread made and
// allocates and frees its own; its cache holds them until it ends, and its
// end gives them all back. An engine thread gives them back when it
// unregisters.
TEST_F(ThreadCacheTest, AThreadsBlocksGoBackAtItsEndAndFreesCrossThreads) {
    std::vector<void*> made;
    for (u32 k = 0; k < 300; ++k) {
        void* p = MEM_Manager::p_AllocAlignExt(8 + k % 121, 0, k % 3);
        ASSERT_NE(p, nullptr);
        made.push_back(p);
    }
    MEM_Manager::FlushThreadCache();
    u32 heldInside = 0, heldAfterOwn = 0;
    std::thread host([&] {
        for (void* p : made)
            MEM_Manager::Free(p); // blocks of the main thread's
        heldInside = MEM_ThreadCache::HeldCount();
        std::vector<void*> own;
        for (u32 k = 0; k < 200; ++k)
            own.push_back(MEM_Manager::p_AllocAlignExt(16 + k % 100, 0, MEM_FLAG_MEM2));
        for (void* p : own)
            MEM_Manager::Free(p);
        heldAfterOwn = MEM_ThreadCache::HeldCount();
    });
    host.join();
    EXPECT_GT(heldInside, 0u);
    EXPECT_GT(heldAfterOwn, 0u);
    EXPECT_EQ(MEM_ThreadCache::HeldCount(), 0u); // this thread holds none of them
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());

    u32 heldBefore = 0, heldAfter = 0;
    std::thread engine([&] {
        uPtr words[20] = {};
        OSSetThreadSpecific(0, words);
        MEM_Manager::RegisterThread();
        void* p = MEM_Manager::p_AllocAlignExt(48, 0, 0);
        MEM_Manager::Free(p);
        heldBefore = MEM_ThreadCache::HeldCount();
        MEM_Manager::UnregisterThread();
        heldAfter = MEM_ThreadCache::HeldCount();
        OSSetThreadSpecific(0, nullptr);
    });
    engine.join();
    EXPECT_GT(heldBefore, 0u);
    EXPECT_EQ(heldAfter, 0u);
}

// A thread of the SDK's gives its cache back before its end is published:
// as soon as the join (or the wait of a detached one) returns, every block
// is in the heaps, and the manager may go while the host thread is still
// running its thread-local destructors.
void* cacheAndEnd(void* arg) {
    std::vector<void*>& made = *static_cast<std::vector<void*>*>(arg);
    for (void* p : made)
        MEM_Manager::Free(p); // into this thread's cache
    for (u32 k = 0; k < 100; ++k)
        MEM_Manager::Free(MEM_Manager::p_AllocAlignExt(24 + k % 90, 0, MEM_FLAG_MEM2));
    return MEM_ThreadCache::HeldCount() ? arg : nullptr;
}

TEST_F(ThreadCacheTest, AnSdkThreadsBlocksAreBackWhenItsEndIsSeen) {
    alignas(32) static u8 stack[0x1000];
    for (u16 attr : {u16(0), u16(OS_THREAD_ATTR_DETACH)}) {
        std::vector<void*> made;
        for (u32 k = 0; k < 200; ++k)
            made.push_back(MEM_Manager::p_AllocAlignExt(8 + k % 121, 0, k % 3));
        MEM_Manager::FlushThreadCache();
        OSThread thread;
        ASSERT_TRUE(OSCreateThread(&thread, cacheAndEnd, &made, stack + sizeof(stack), sizeof(stack), 16, attr));
        OSResumeThread(&thread);
        if (attr & OS_THREAD_ATTR_DETACH) {
            ASSERT_TRUE(OSHostWaitThreadEnd(&thread));
        } else {
            void* result = nullptr;
            ASSERT_TRUE(OSJoinThread(&thread, &result));
            EXPECT_EQ(result, &made) << "the thread cached none of its blocks";
        }
        EXPECT_TRUE(heap(0)->bIsEmpty()) << attr;
        EXPECT_TRUE(heap(1)->bIsEmpty()) << attr;
    }
}

// Several threads allocate, fill, hand blocks to each other through a shared
// pile and free what they take, checking every block's bytes: blocks never
// overlap or change under their owner, and all come back when the threads
// end.
TEST_F(ThreadCacheTest, ThreadsThatFreeEachOthersBlocksKeepThemWhole) {
    struct Block {
        u8* p;
        u32 size;
        u8 seed;
    };
    std::mutex pileLock;
    std::vector<Block> pile;
    bool ok[4] = {true, true, true, true};
    auto fill = [](const Block& b) {
        for (u32 i = 0; i < b.size; ++i)
            b.p[i] = static_cast<u8>(b.seed + i * 13);
    };
    auto whole = [](const Block& b) {
        for (u32 i = 0; i < b.size; ++i) {
            if (b.p[i] != static_cast<u8>(b.seed + i * 13))
                return false;
        }
        return true;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 rng(900 + t);
            std::vector<Block> mine;
            for (int step = 0; step < 6000; ++step) {
                const u32 op = rng() % 8;
                if (op < 4 || mine.empty()) {
                    const u32 size = rng() % 5 == 0 ? 129 + rng() % 2000 : 1 + rng() % 128;
                    const u32 flags = rng() % 3;
                    u8* p = static_cast<u8*>(MEM_Manager::p_AllocAlignExt(size, rng() % 2 ? 0 : 16, flags));
                    if (!p)
                        continue;
                    Block b{p, size, static_cast<u8>(rng())};
                    fill(b);
                    mine.push_back(b);
                } else if (op < 6) {
                    const size_t k = rng() % mine.size();
                    ok[t] = ok[t] && whole(mine[k]);
                    MEM_Manager::Free(mine[k].p);
                    mine[k] = mine.back();
                    mine.pop_back();
                } else if (op == 6) {
                    const size_t k = rng() % mine.size();
                    std::lock_guard<std::mutex> guard(pileLock);
                    pile.push_back(mine[k]);
                    mine[k] = mine.back();
                    mine.pop_back();
                } else {
                    Block b{};
                    {
                        std::lock_guard<std::mutex> guard(pileLock);
                        if (pile.empty())
                            continue;
                        b = pile.back();
                        pile.pop_back();
                    }
                    ok[t] = ok[t] && whole(b);
                    MEM_Manager::Free(b.p); // most often another thread's block
                }
            }
            for (const Block& b : mine) {
                ok[t] = ok[t] && whole(b);
                MEM_Manager::Free(b.p);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (const Block& b : pile) {
        EXPECT_TRUE(whole(b));
        MEM_Manager::Free(b.p);
    }
    for (bool b : ok)
        EXPECT_TRUE(b);
}

// The pool page a thread's cache keeps alive is what a large request lacks:
// the failing request gives the thread's blocks back and is served.
TEST_F(ThreadCacheTest, AFailingAllocationTakesBackTheThreadsCachedBlocks) {
    const u32 mem1Only = MEM_FLAG_MEM1 | MEM_FLAG_NO_FALLBACK;
    // Pool pages until the top block is too small for another, then blocks
    // from the free lists until nothing is left.
    std::vector<void*> elements;
    while (void* p = MEM_Manager::p_AllocAlignExt(64, 0, mem1Only))
        elements.push_back(p);
    ASSERT_GT(heap(0)->GetPoolPageCount(), 1u);
    // The elements of the lowest page, the one a page given back returns to
    // the block area.
    const u8* lowest = heap(0)->GetPoolBoundary();
    std::vector<void*> kept;
    for (void* p : elements) {
        if (static_cast<u8*>(p) >= lowest && static_cast<u8*>(p) < lowest + MEM_POOL_PAGE_SIZE)
            MEM_Manager::Free(p);
        else
            kept.push_back(p);
    }
    ASSERT_GT(MEM_ThreadCache::HeldCount(), 0u);
    void* big = MEM_Manager::p_AllocAlignExt(3000, 0, mem1Only);
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(MEM_ThreadCache::HeldCount(), 0u);
    MEM_Manager::Free(big);
    for (void* p : kept)
        MEM_Manager::Free(p);
}

TEST_F(ThreadCacheTest, ASecondFreeIsSeenAndIgnored) {
#if !ZOK_ENABLE_ASSERTS
    GTEST_SKIP() << "needs asserts";
#else
    const AssertHook previous = setAssertHook(countAsserts);
    g_asserts = 0;
    // A block the cache holds.
    void* p = MEM_Manager::p_AllocAlignExt(40, 0, 0);
    MEM_Manager::Free(p);
    MEM_Manager::Free(p);
    EXPECT_EQ(g_asserts, 1u);
    void* a = MEM_Manager::p_AllocAlignExt(40, 0, 0);
    void* b = MEM_Manager::p_AllocAlignExt(40, 0, 0);
    EXPECT_NE(a, b); // handed out once only
    // A block the heap holds free (a reallocation freed it there).
    void* q = MEM_Manager::p_AllocAlignExt(40, 0, 0);
    void* moved = MEM_Manager::p_ReallocAlign(q, 4000, 0);
    ASSERT_NE(moved, q);
    MEM_Manager::Free(q);
    EXPECT_EQ(g_asserts, 2u);
    setAssertHook(previous);
    MEM_Manager::Free(moved);
    MEM_Manager::Free(a);
    MEM_Manager::Free(b);
#endif
}

TEST(ThreadCacheSanitizerDeathTest, AUseOfACachedBlockIsReported) {
#ifndef ZOK_MEM_ASAN
    GTEST_SKIP() << "needs the sanitizer build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestManager manager(1u << 20, 1u << 20);
            MEM_Manager::EnableThreadCaches();
            volatile u8* p = static_cast<u8*>(MEM_Manager::p_AllocAlignExt(24, 0, 0));
            p[0] = 1;
            MEM_Manager::Free(const_cast<u8*>(p));
            p[3] = 2;
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            TestManager manager(1u << 20, 1u << 20);
            MEM_Manager::EnableThreadCaches();
            volatile u8* p = static_cast<u8*>(MEM_Manager::p_AllocAlignExt(18, 0, 0));
            p[17] = 1; // the last byte is fine
            p[18] = 1; // the element's slack is not
        },
        "use-after-poison");
#endif
}

// The C-library switch has no heaps to cache: the caches stay off.
TEST(ThreadCacheSystemAllocator, TheCachesStayOff) {
    HostConfig* config = HostGetConfig();
    const int32_t saved = config->systemAllocator;
    config->systemAllocator = 1;
    {
        TestManager manager(1u << 20, 1u << 20);
        config->systemAllocator = saved;
        MEM_Manager::EnableThreadCaches();
        EXPECT_FALSE(MEM_Manager::bUsesThreadCaches());
        void* p = MEM_Manager::p_AllocAlignExt(32, 0, 0);
        EXPECT_FALSE(MEM_Manager::bIsHeapAddress(p));
        MEM_Manager::Free(p); // ASan checks that this was a C-library free
        EXPECT_EQ(MEM_ThreadCache::HeldCount(), 0u);
    }
    config->systemAllocator = saved;
}
