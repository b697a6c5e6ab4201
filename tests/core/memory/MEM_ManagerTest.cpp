/*
 * Exercises the static allocation interface of MEM_Manager and checks the outcome mainly by
 * address: which main heap, temporary heap or pool a pointer lies in. The fixture builds a manager
 * over two small arenas before a test, and afterwards checks both main heaps and destroys it, so a
 * test has to give back what it took while the manager still exists. Forced flags pushed on a
 * thread steer the choice of heap until they are popped, so pushes and pops on the main thread are
 * paired. Memory lent to a temporary heap has to outlive that heap, hence the order of destroying
 * the heap first and freeing the loan after it. Two tests stand outside the fixture because they
 * need no manager at all, or one created with the C-library switch on. The last two fixture tests
 * replace fixed cases by seeded random load, from four threads and against a model of the live
 * blocks.
 */
#include <gtest/gtest.h>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/memory/MemoryId.h"
#include "core/memory/TestManager.h"

using namespace ZOK;

namespace {

// The values index the name table in whereName, so a new entry or a change of order has to be made
// in both places.
enum Where { Mem1, Mem2, Temp0, Temp1, Elsewhere };

const char* whereName(Where w) {
    static const char* names[] = {"MEM1", "MEM2", "TEMP0", "TEMP1", "elsewhere"};
    return names[w];
}

// A manager over small arenas (1 MiB and 2 MiB), fresh for each test.
class MemManagerTest : public ::testing::Test {
protected:
    // The sizes are part of the expectations below: 3 MiB fits neither heap, and 1,500,000 bytes
    // exceed MEM1's 1,048,576 but not MEM2's 2,097,152.
    void SetUp() override { m_manager.emplace(1u << 20, 2u << 20); }
    // Runs even when an ASSERT ended the test early. The heaps are reached through ms_pInstance,
    // so the checks have to come before the reset.
    void TearDown() override {
        EXPECT_TRUE(heap(0)->bCheckIntegrity());
        EXPECT_TRUE(heap(1)->bCheckIntegrity());
        m_manager.reset();
    }

    static MEM_Heap* heap(u32 i) { return MEM_Manager::ms_pInstance->GetMainHeap(i); }
    static MEM_Heap* temp(u32 i) { return MEM_Manager::ms_pInstance->GetTempHeap(i); }

    // Temporary heaps are asked first because their memory may be lent by a main heap. Such an
    // address lies in both, and asking the main heaps first would report MEM2 for a block of
    // temporary heap 1.
    static Where where(const void* p) {
        if (temp(0) && temp(0)->bContains(p))
            return Temp0;
        if (temp(1) && temp(1)->bContains(p))
            return Temp1;
        switch (MEM_Manager::uGetHeapFromAddress(p)) {
        case 0:
            return Mem1;
        case 1:
            return Mem2;
        default:
            return Elsewhere;
        }
    }
    // The pool occupies the upper end of a main heap, from GetPoolBoundary upwards, and larger
    // blocks lie below it. An address outside both main heaps gives false.
    static bool inPool(const void* p) {
        for (u32 i = 0; i < 2; ++i) {
            if (heap(i)->bContains(p))
                return static_cast<const u8*>(p) >= heap(i)->GetPoolBoundary();
        }
        return false;
    }

    // Fills a heap with flags that never fall back; returns what it took.
    static std::vector<void*> fill(u32 flags) {
        // The loop for a size ends only at a null, so the flags have to name one heap and forbid
        // falling back; otherwise the other heap would be drained as well.
        std::vector<void*> taken;
        // From large to small, so that the gaps one size leaves are used up by the next. 129 is
        // the first size above the pool's limit of 128, and after the 4-byte round not even the
        // smallest request succeeds.
        const u32 sizes[] = {65536, 4096, 512, 129, 64, 16, 4};
        for (u32 s : sizes) {
            while (void* p = MEM_Manager::p_AllocAlignExt(s, 0, flags))
                taken.push_back(p);
        }
        return taken;
    }
    static void freeAll(std::vector<void*>& blocks) {
        for (void* p : blocks)
            MEM_Manager::Free(p);
        // Emptied so that the caller's list holds no stale pointers that a second call would free
        // again.
        blocks.clear();
    }

    // Optional so that the manager's life runs from SetUp to TearDown instead of following that of
    // the fixture object.
    std::optional<TestManager> m_manager;
};

} // namespace

TEST_F(MemManagerTest, CreateLaysOneHeapOverEachArena) {
    EXPECT_TRUE(MEM_Manager_bInitHasBeenDone);
    EXPECT_EQ(heap(0)->GetEnd() - heap(0)->GetBase(), 1 << 20);
    EXPECT_EQ(heap(1)->GetEnd() - heap(1)->GetBase(), 2 << 20);
    // Address and alignment are compared as integers; requests for 32-byte alignment in the tests
    // below rely on no more than what the allocator returns.
    EXPECT_EQ(reinterpret_cast<uPtr>(heap(0)->GetBase()) % 32, 0u);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
    // The whole arena went to the heap.
    EXPECT_EQ(OSGetMEM1ArenaLo(), OSGetMEM1ArenaHi());
    EXPECT_EQ(OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi());
    // The byte past MEM2's heap is not MEM2's: it is nobody's, or MEM1's
    // when the host placed MEM1's arena right after MEM2's.
    const void* pastMem2 = heap(1)->GetEnd();
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(pastMem2), pastMem2 == heap(0)->GetBase() ? 0 : -1);
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(heap(0)->GetEnd()), heap(0)->GetEnd() == heap(1)->GetBase() ? 1 : -1);
    // A heap's range is half-open: the end address is already outside, the byte before it is the
    // last one inside.
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(heap(1)->GetEnd() - 1), 1);
}

TEST_F(MemManagerTest, WhereBlocksLand) {
    struct Case {
        u32 size, align, flags;
        Where heap;
        bool pool;
    };
    // With flags 0x00 the size decides: 128 bytes go to MEM1's pool, 129 to MEM2's block area.
    // 0x01 and 0x02 name MEM1 and MEM2, 0x04 forbids falling back, and with both heap bits set
    // (0x03) MEM1 comes first. 0x80 names temporary heap 0, which does not exist here, so 300
    // bytes end in MEM2 by size. The last case shows that alignment counts too: 100 bytes would
    // suit the pool, but an alignment of 256 sends them to the block area.
    const Case cases[] = {
        {128, 0, 0x00, Mem1, true},   {129, 0, 0x00, Mem2, false},  {4, 0, 0x00, Mem1, true},
        {5000, 0, 0x00, Mem2, false}, {64, 0, 0x02, Mem2, true},    {1000, 0, 0x01, Mem1, false},
        {200, 0, 0x03, Mem1, false},  {16, 0, 0x03, Mem1, true},    {64, 0, 0x40, Mem1, true},
        {300, 0, 0x40, Mem2, false},  {300, 0, 0x80, Mem2, false},  {64, 32, 0x02, Mem2, true},
        {128, 64, 0x05, Mem1, true},  {300, 64, 0x01, Mem1, false}, {100, 256, 0x06, Mem2, false},
    };
    std::vector<void*> live;
    for (const Case& c : cases) {
        void* p = MEM_Manager::p_AllocAlignExt(c.size, c.align, c.flags);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(where(p), c.heap) << c.size << " flags " << c.flags << " in " << whereName(where(p));
        EXPECT_EQ(inPool(p), c.pool) << c.size << " flags " << c.flags;
        // The guard also keeps the cases with align 0 away from the remainder, which would divide
        // by zero.
        if (c.align > 4) {
            EXPECT_EQ(reinterpret_cast<uPtr>(p) % c.align, 0u);
        }
        live.push_back(p);
    }
    freeAll(live);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

TEST_F(MemManagerTest, CategoriesPickTheirHeap) {
    // The categories that choose MEM1. The others up to 79 are expected to choose MEM2, so a
    // change to the category table has to be repeated here.
    const u32 mem1[] = {5, 6, 10, 18, 27, 28, 36, 39, 48, 49, 50, 51, 53, 54, 58};
    for (u32 c = 0; c < 80; ++c) {
        bool isMem1 = false;
        for (u32 m : mem1)
            isMem1 |= m == c;
        // Asked with 16 bytes and with 1 MiB to show that the size plays no part once a category
        // is given.
        EXPECT_EQ(ComputeMemFlagStrategie(16, c), isMem1 ? 0x01u : 0x02u) << c;
        EXPECT_EQ(ComputeMemFlagStrategie(1u << 20, c), isMem1 ? 0x01u : 0x02u) << c;
    }
    // A category far beyond the table gets MEM2 like an ordinary unlisted one.
    EXPECT_EQ(ComputeMemFlagStrategie(16, 0xFFFFFFFFu), 0x02u);

    void* actor = MEM_Manager::p_AllocAlignExt(1000, 0, ComputeMemFlagStrategie(1000, MemoryId::mId_Actor));
    void* tiny = MEM_Manager::p_AllocAlignExt(16, 0, ComputeMemFlagStrategie(16, MemoryId::mId_Default));
    EXPECT_EQ(where(actor), Mem1);
    EXPECT_EQ(where(tiny), Mem2); // the category wins over the size rule
    MEM_Manager::Free(actor);
    MEM_Manager::Free(tiny);

    // Forced flags win over the category.
    ASSERT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2));
    EXPECT_EQ(ComputeMemFlagStrategie(16, MemoryId::mId_SafeArray), 0x02u);
    EXPECT_TRUE(MEM_Manager::PopThreadFlags());
    // After the pop the category decides again, and this one belongs to MEM1; the 0x02 above
    // therefore came from the forced flags alone.
    EXPECT_EQ(ComputeMemFlagStrategie(16, MemoryId::mId_SafeArray), 0x01u);
}

TEST_F(MemManagerTest, SizeZeroAndHugeGiveNull) {
    EXPECT_EQ(MEM_Manager::p_AllocAlignExt(0, 0, 0), nullptr);
    EXPECT_EQ(MEM_Manager::p_AllocAlignExt(0x8000000, 0, 0), nullptr);
    EXPECT_EQ(MEM_Manager::p_AllocAlignExt(0x100000010ul, 0, 0), nullptr); // no wrap to 16
    // 64 bytes would fit easily in an empty heap, so the null is due to the alignment: 48 is not a
    // power of two.
    EXPECT_EQ(MEM_Manager::p_AllocAlignExt(64, 48, 0), nullptr);
    EXPECT_EQ(MEM_Manager::p_AllocAlignExt(3u << 20, 0, 0), nullptr); // larger than both
    // Null is accepted and ignored; the check is that the call returns and that TearDown finds the
    // heaps whole.
    MEM_Manager::Free(nullptr);
}

TEST_F(MemManagerTest, NoFallbackGivesNullWhenItsHeapIsFull) {
    std::vector<void*> mem1 = fill(MEM_FLAG_MEM1 | MEM_FLAG_NO_FALLBACK);
    // Keeps the loop below from passing merely because the list is empty.
    EXPECT_GT(mem1.size(), 10u);
    for (void* p : mem1)
        ASSERT_EQ(where(p), Mem1);
    EXPECT_EQ(MEM_Manager::p_AllocAlignExt(4, 0, 0x05), nullptr);
    // Without the no-fall-back bit the other heap serves.
    void* a = MEM_Manager::p_AllocAlignExt(4, 0, 0x01);
    // 100 bytes are within the 128 limit, so the size rule tries MEM1 first. It is full, and
    // without 0x04 the request goes on to MEM2.
    void* b = MEM_Manager::p_AllocAlignExt(100, 0, 0x00);
    EXPECT_EQ(where(a), Mem2);
    EXPECT_EQ(where(b), Mem2);
    MEM_Manager::Free(a);
    MEM_Manager::Free(b);
    freeAll(mem1);
    EXPECT_TRUE(heap(0)->bIsEmpty());
}

TEST_F(MemManagerTest, ForcedFlagStackIsBounded) {
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0u);
    // The base entry, 0, is not poppable. A refused pop returns false and leaves the level alone,
    // which is what lets the later push and pop still match.
    EXPECT_FALSE(MEM_Manager::PopThreadFlags()); // pop without push
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0u);
    EXPECT_FALSE(MEM_Manager::PopThreadFlags()); // and again: nothing below the base
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0u);

    // After an unbalanced pop, a push and a pop still pair up.
    EXPECT_TRUE(MEM_Manager::PushThreadFlags(0x02));
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0x02u);
    EXPECT_TRUE(MEM_Manager::PopThreadFlags());
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0u);

    // Seven levels above the base; the eighth push is refused.
    for (u32 f = 1; f <= 7; ++f)
        ASSERT_TRUE(MEM_Manager::PushThreadFlags(f));
    EXPECT_FALSE(MEM_Manager::PushThreadFlags(0x80));
    // The refused push changed nothing: the top is still 7, not 0x80, and the seven pops below
    // find the values in reverse order.
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 7u);
    // f is unsigned, so the loop has to stop at 1; a condition of f >= 0 would hold for ever.
    for (u32 f = 7; f >= 1; --f) {
        EXPECT_EQ(MEM_Manager::GetThreadFlags(), f);
        EXPECT_TRUE(MEM_Manager::PopThreadFlags());
    }
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0u);
    EXPECT_FALSE(MEM_Manager::PopThreadFlags());
}

TEST_F(MemManagerTest, RegisteredThreadsHaveTheirOwnFlags) {
    ASSERT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2));
    // The thread only stores its results here, and they are compared after the join, when no other
    // thread can be writing them.
    u32 onThread = 0, pushedThere = 0, unregistered = 0;
    std::thread t([&] {
        uPtr words[20] = {};
        // RegisterThread stores into the array that slot 0 points to, so the slot is set first. It
        // is cleared again before the thread returns, because the array lives on that thread's
        // stack.
        OSSetThreadSpecific(0, words);
        MEM_Manager::RegisterThread();
        onThread = ComputeMemFlagStrategie(16, MemoryId::mId_Actor);
        MEM_Manager::PushThreadFlags(MEM_FLAG_TEMP_HEAP_0);
        pushedThere = MEM_Manager::GetThreadFlags();
        MEM_Manager::UnregisterThread();
        unregistered = MEM_Manager::GetThreadFlags(); // its own record, not the main thread's
        OSSetThreadSpecific(0, nullptr);
    });
    t.join();
    EXPECT_EQ(onThread, 0x01u); // not the main thread's forced MEM2
    EXPECT_EQ(pushedThere, 0x80u);
    EXPECT_EQ(unregistered, 0u);
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0x02u);
    EXPECT_TRUE(MEM_Manager::PopThreadFlags());

    // Fifteen records beyond the main thread's; a sixteenth thread keeps the
    // value its slot holds (0) and uses a record of its own.
    std::vector<std::vector<uPtr>> storage(16, std::vector<uPtr>(20, 0));
    // Each thread is joined before the next starts, so registrations happen one at a time and it
    // is the last of the sixteen that finds no record left.
    for (int i = 0; i < 16; ++i) {
        std::thread th([&, i] {
            OSSetThreadSpecific(0, storage[i].data());
            MEM_Manager::RegisterThread(); // records stay taken: no unregister
            OSSetThreadSpecific(0, nullptr);
        });
        th.join();
    }
    u32 registered = 0;
    // The arrays outlive their threads so they can be read here. They began as zeros, and a
    // registration leaves a non-zero word behind: fifteen threads contribute one each, the
    // sixteenth contributes none.
    for (auto& words : storage) {
        for (uPtr w : words)
            registered += w != 0;
    }
    EXPECT_EQ(registered, 15u);
}

// A host thread that never registered (an alarm's, a timer's) has forced
// flags of its own: it neither reads nor changes the main thread's.
TEST_F(MemManagerTest, AHostThreadThatNeverRegisteredHasFlagsOfItsOwn) {
    ASSERT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2));
    // seen starts at a value the call would not return here, so the 0 expected below has to have
    // been written by the thread.
    u32 seen = 0xFFFFFFFFu, category = 0, pushed = 0;
    std::thread host([&] {
        seen = MEM_Manager::GetThreadFlags();
        category = ComputeMemFlagStrategie(16, MemoryId::mId_Actor);
        // Left without a pop: the entry belongs to this thread's own flags and goes no further, as
        // the main thread's unchanged 0x02 shows after the join.
        MEM_Manager::PushThreadFlags(MEM_FLAG_MEM1 | MEM_FLAG_NO_FALLBACK);
        pushed = MEM_Manager::GetThreadFlags();
    });
    host.join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(category, 0x01u);
    EXPECT_EQ(pushed, 0x05u);
    EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0x02u); // the main thread's own
    EXPECT_TRUE(MEM_Manager::PopThreadFlags());
}

TEST_F(MemManagerTest, ReallocOfNullFollowsTheSizeRule) {
    void* small = MEM_Manager::p_ReallocAlign(nullptr, 100, 0);
    void* large = MEM_Manager::p_ReallocAlign(nullptr, 200, 0);
    EXPECT_EQ(where(small), Mem1); // category 1 would have given MEM2
    EXPECT_EQ(where(large), Mem2);
    ASSERT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2));
    void* forced = MEM_Manager::p_ReallocAlign(nullptr, 100, 0);
    // Popped before the checks so that the calls below run without forced flags; the block already
    // made stays where it is.
    MEM_Manager::PopThreadFlags();
    EXPECT_EQ(where(forced), Mem2);
    // Size 0 makes the call a free, so small is not passed to Free again. The empty MEM1 at the
    // end confirms that it went back.
    EXPECT_EQ(MEM_Manager::p_ReallocAlign(small, 0, 0), nullptr); // frees
    MEM_Manager::Free(large);
    MEM_Manager::Free(forced);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

TEST_F(MemManagerTest, ReallocMovesToTheOtherHeapAndKeepsTheBlockOnFailure) {
    // Taken before MEM2 is filled, so that it ends up enclosed by a full heap.
    u8* a = static_cast<u8*>(MEM_Manager::p_AllocAlignExt(1000, 0, MEM_FLAG_MEM2));
    ASSERT_EQ(where(a), Mem2);
    for (int i = 0; i < 1000; ++i)
        a[i] = static_cast<u8>(i * 7);
    std::vector<void*> mem2 = fill(MEM_FLAG_MEM2 | MEM_FLAG_NO_FALLBACK);

    // Nothing can grow in MEM2: the block moves to MEM1.
    u8* b = static_cast<u8*>(MEM_Manager::p_ReallocAlign(a, 500000, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(where(b), Mem1);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(b[i], static_cast<u8>(i * 7));
    // The old block went back to MEM2.
    void* again = MEM_Manager::p_AllocAlignExt(996, 0, 0x06);
    // MEM2 is still full apart from the hole that a left. 996 bytes with 0x06 may not go
    // elsewhere, so they land in that hole at the same address.
    EXPECT_EQ(again, a);

    // Neither heap can hold this: null, the block unchanged.
    EXPECT_EQ(MEM_Manager::p_ReallocAlign(b, 1500000, 0), nullptr);
    // 1,500,000 bytes exceed the whole of MEM1, and MEM2 is still filled. A failed reallocation
    // must leave the old block allocated and its bytes untouched, since the caller still owns it.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(b[i], static_cast<u8>(i * 7));
    EXPECT_EQ(MEM_Manager::p_ReallocAlign(b, 0x8000000, 0), nullptr);
    // The last byte of the pattern: 999 * 7 = 6993, which is 81 modulo 256.
    EXPECT_EQ(b[999], static_cast<u8>(999 * 7));

    // again has the address a once had, so this one call covers both names.
    MEM_Manager::Free(again);
    MEM_Manager::Free(b);
    freeAll(mem2);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

TEST_F(MemManagerTest, ReallocShrinksInPlaceOnlyWhenForced) {
    void* a = MEM_Manager::p_AllocAlignExt(4000, 0, MEM_FLAG_MEM2);
    void* moved = MEM_Manager::p_ReallocAlign(a, 2000, 0);
    // Without the flag even a shrink from 4000 to 2000 bytes takes a new block and frees the old
    // one, so a is stale from here on.
    EXPECT_NE(moved, a);
    ASSERT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2 | MEM_FLAG_REALLOC_IN_PLACE));
    // With the flag forced, going from 2000 to 1000 bytes keeps the address.
    EXPECT_EQ(MEM_Manager::p_ReallocAlign(moved, 1000, 0), moved);
    MEM_Manager::PopThreadFlags();
    MEM_Manager::Free(moved);
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

TEST_F(MemManagerTest, TemporaryHeapServesItsFlagAndIsDestroyedOnlyWhenEmpty) {
    const u32 size = 64 * 1024;
    // This block becomes the temporary heap's memory. It remains an ordinary MEM2 block and is
    // freed last, after the heap over it has been destroyed.
    void* lent = MEM_Manager::p_AllocAlignExt(size, 32, MEM_FLAG_MEM2);
    ASSERT_NE(lent, nullptr);
    EXPECT_FALSE(MEM_Manager::bDestroyTempHeap(1)); // no heap yet
    ASSERT_TRUE(MEM_Manager::CreateTempHeap(1, lent, size));
    EXPECT_FALSE(MEM_Manager::CreateTempHeap(1, lent, size)); // slot taken
    ASSERT_NE(temp(1), nullptr);
    // The record lies in MEM2's memory but outside the range that the temporary heap's bContains
    // covers, or the answer would be Temp1.
    EXPECT_EQ(where(temp(1)), Mem2); // the heap record itself

    // The home-button pattern: push, one allocation, pop.
    ASSERT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_TEMP_HEAP_1));
    // The forced flag reaches the allocation through ComputeMemFlagStrategie; category 1 on its
    // own would give 0x02 and so MEM2.
    void* menu = MEM_Manager::p_AllocAlignExt(0x8000, 32, ComputeMemFlagStrategie(0x8000, 1));
    MEM_Manager::PopThreadFlags();
    EXPECT_EQ(where(menu), Temp1);
    // Refused while menu is live. A refusal leaves the heap usable, as the next allocation from it
    // shows.
    EXPECT_FALSE(MEM_Manager::bDestroyTempHeap(1));

    void* small = MEM_Manager::p_AllocAlignExt(16, 0, MEM_FLAG_TEMP_HEAP_1);
    EXPECT_EQ(where(small), Temp1);
    MEM_Manager::Free(menu);
    EXPECT_FALSE(MEM_Manager::bDestroyTempHeap(1)); // a pool page is still there
    MEM_Manager::Free(small);

    // Too large for the temporary heap: the main heaps serve.
    void* big = MEM_Manager::p_AllocAlignExt(size, 0, MEM_FLAG_TEMP_HEAP_1);
    // The heap was made from exactly this many bytes and cannot offer them all as one block. The
    // size rule then applies, and 65536 is above 128, so MEM2 serves.
    EXPECT_EQ(where(big), Mem2);
    MEM_Manager::Free(big);

    EXPECT_TRUE(MEM_Manager::bDestroyTempHeap(1));
    EXPECT_EQ(temp(1), nullptr);
    void* after = MEM_Manager::p_AllocAlignExt(16, 0, MEM_FLAG_TEMP_HEAP_1);
    EXPECT_EQ(where(after), Mem1); // an empty slot: the size rule
    MEM_Manager::Free(after);
    MEM_Manager::Free(lent);
}

TEST_F(MemManagerTest, TemporaryHeapZeroWinsOverOne) {
    // Memory from outside the arenas will do for a temporary heap too. The vectors have to stay
    // alive and keep their size until both heaps are destroyed.
    std::vector<u8> a(16384), b(16384);
    ASSERT_TRUE(MEM_Manager::CreateTempHeap(0, a.data(), 16384));
    ASSERT_TRUE(MEM_Manager::CreateTempHeap(1, b.data(), 16384));
    void* p = MEM_Manager::p_AllocAlignExt(500, 0, MEM_FLAG_TEMP_HEAP_0 | MEM_FLAG_TEMP_HEAP_1);
    // A temporary heap's flag also takes precedence over a main heap's.
    void* q = MEM_Manager::p_AllocAlignExt(500, 0, MEM_FLAG_TEMP_HEAP_1 | MEM_FLAG_MEM1);
    EXPECT_EQ(where(p), Temp0);
    EXPECT_EQ(where(q), Temp1);
    MEM_Manager::Free(p);
    MEM_Manager::Free(q);
    EXPECT_TRUE(MEM_Manager::bDestroyTempHeap(0));
    EXPECT_TRUE(MEM_Manager::bDestroyTempHeap(1));
    // Slots 0 and 1 are the only ones; the index is refused although the memory itself is free
    // again.
    EXPECT_FALSE(MEM_Manager::CreateTempHeap(2, a.data(), 16384));
}

TEST_F(MemManagerTest, ReallocOfATemporaryHeapBlockStaysWithItsOwner) {
    const u32 size = 64 * 1024;
    void* lent = MEM_Manager::p_AllocAlignExt(size, 32, MEM_FLAG_MEM2);
    ASSERT_TRUE(MEM_Manager::CreateTempHeap(1, lent, size));
    u8* p = static_cast<u8*>(MEM_Manager::p_AllocAlignExt(1000, 0, MEM_FLAG_TEMP_HEAP_1));
    ASSERT_EQ(where(p), Temp1);
    for (int i = 0; i < 1000; ++i)
        p[i] = static_cast<u8>(i ^ 0x55);

    // Within the temporary heap.
    u8* q = static_cast<u8*>(MEM_Manager::p_ReallocAlign(p, 3000, 0));
    // No flag is passed or forced here: the owner is found from the block's address, and it still
    // has room for 3000 bytes.
    ASSERT_EQ(where(q), Temp1);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(q[i], static_cast<u8>(i ^ 0x55));
    // Out of it, into the main heaps.
    u8* r = static_cast<u8*>(MEM_Manager::p_ReallocAlign(q, 100000, 0));
    // 100,000 bytes exceed the temporary heap's 65,536. The block is copied to a main heap, chosen
    // by size, and its old place is freed in the temporary heap.
    ASSERT_EQ(where(r), Mem2);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(r[i], static_cast<u8>(i ^ 0x55));
    EXPECT_TRUE(temp(1)->bCheckIntegrity());
    EXPECT_TRUE(heap(1)->bCheckIntegrity());
    EXPECT_TRUE(MEM_Manager::bDestroyTempHeap(1)); // nothing left inside
    MEM_Manager::Free(r);
    MEM_Manager::Free(lent);
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

TEST_F(MemManagerTest, BlocksFromBeforeTheManagerGoBackToTheCLibrary) {
    // Made by the C library, as every block is before start-up.
    char* p = static_cast<char*>(std::malloc(100));
    std::memset(p, 'x', 100);
    EXPECT_EQ(where(p), Elsewhere);
    // The address belongs to no heap, so the block stays with the C library even though a manager
    // now exists. Handing it to a heap would corrupt that heap.
    char* q = static_cast<char*>(MEM_Manager::p_ReallocAlign(p, 5000, 0));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(where(q), Elsewhere);
    EXPECT_EQ(q[99], 'x');
    // Shrinks and raises the alignment in one call; the first 100 bytes have to survive a move to
    // an address divisible by 256.
    char* r = static_cast<char*>(MEM_Manager::p_ReallocAlign(q, 200, 256));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(reinterpret_cast<uPtr>(r) % 256, 0u);
    EXPECT_EQ(r[0], 'x');
    EXPECT_EQ(r[99], 'x');
    MEM_Manager::Free(r); // ASan checks that this was a C-library free
    void* s = std::malloc(10);
    // The size of 0 stands for the free of s, so no Free follows.
    EXPECT_EQ(MEM_Manager::p_ReallocAlign(s, 0, 0), nullptr);
}

TEST(MemManagerNoInstance, EveryOperationUsesTheCLibrary) {
    // Precondition: no earlier test may leave a manager behind, or the calls below would be served
    // by its heaps.
    ASSERT_EQ(MEM_Manager::ms_pInstance, nullptr);
    void* p = MEM_Manager::p_AllocAlignExt(100, 0, MEM_FLAG_MEM1);
    void* q = MEM_Manager::p_AllocAlignExt(100, 512, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(reinterpret_cast<uPtr>(q) % 512, 0u);
    p = MEM_Manager::p_ReallocAlign(p, 1000, 0);
    ASSERT_NE(p, nullptr);
    MEM_Manager::Free(p);
    MEM_Manager::Free(q);
    EXPECT_FALSE(MEM_Manager::PushThreadFlags(1));
    // Has to be refused before the memory is touched, because p is far smaller than the 64 bytes
    // announced.
    EXPECT_FALSE(MEM_Manager::CreateTempHeap(0, &p, 64));
    EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(&p), -1);
    // The choice by category needs no manager: 53 is one of the MEM1 categories.
    EXPECT_EQ(ComputeMemFlagStrategie(16, 53), 0x01u);
}

// The host switch routes every main-heap block to the C library (ASan checks
// each free below against malloc); forced flags and temporary heaps keep
// working.
TEST(MemManagerSystemAllocator, EveryMainBlockIsACLibraryBlock) {
    HostConfig* config = HostGetConfig();
    const int32_t saved = config->systemAllocator;
    config->systemAllocator = 1;
    {
        TestManager manager(1u << 20, 1u << 20);
        // Restored at once, because a failing ASSERT below leaves the function early and would
        // otherwise carry the switch into later tests.
        config->systemAllocator = saved; // read once, at creation
        ASSERT_TRUE(MEM_Manager::bUsesSystemAllocator());
        // Bigger than both arenas: only the C library can serve it.
        char* big = static_cast<char*>(MEM_Manager::p_AllocAlignExt(4u << 20, 0, MEM_FLAG_MEM1));
        ASSERT_NE(big, nullptr);
        EXPECT_FALSE(MEM_Manager::bIsHeapAddress(big));
        std::memset(big, 'b', 4u << 20);
        void* aligned = MEM_Manager::p_AllocAlignExt(100, 4096, 0);
        ASSERT_NE(aligned, nullptr);
        EXPECT_EQ(reinterpret_cast<uPtr>(aligned) % 4096, 0u);
        big = static_cast<char*>(MEM_Manager::p_ReallocAlign(big, 8u << 20, 0));
        ASSERT_NE(big, nullptr);
        // The last byte of the old contents, at index 4,194,303, shows that growing to 8 MiB
        // copied the whole block.
        EXPECT_EQ(big[(4u << 20) - 1], 'b');
        EXPECT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2));
        EXPECT_TRUE(MEM_Manager::PopThreadFlags());

        // A temporary heap over lent memory still serves its flag; a block
        // that moves out of it becomes a C-library block holding its bytes.
        std::vector<u8> lent(64u << 10);
        ASSERT_TRUE(MEM_Manager::CreateTempHeap(0, lent.data(), static_cast<u32>(lent.size())));
        char* t = static_cast<char*>(MEM_Manager::p_AllocAlignExt(1000, 0, MEM_FLAG_TEMP_HEAP_0));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(MEM_Manager::bIsHeapAddress(t));
        std::memset(t, 't', 1000);
        // The forced flag asks for the temporary heap again, but 200 KiB cannot fit in its 64 KiB,
        // so the block has to leave it all the same.
        EXPECT_TRUE(MEM_Manager::PushThreadFlags(MEM_FLAG_TEMP_HEAP_0));
        char* moved = static_cast<char*>(MEM_Manager::p_ReallocAlign(t, 200u << 10, 0));
        EXPECT_TRUE(MEM_Manager::PopThreadFlags());
        ASSERT_NE(moved, nullptr);
        EXPECT_FALSE(MEM_Manager::bIsHeapAddress(moved));
        EXPECT_EQ(moved[0], 't');
        EXPECT_EQ(moved[999], 't');
        // Succeeds because the move freed t inside the heap. It also has to happen before lent
        // goes out of scope.
        EXPECT_TRUE(MEM_Manager::bDestroyTempHeap(0));

        MEM_Manager::Free(moved);
        MEM_Manager::Free(aligned);
        MEM_Manager::Free(big);
    }
    config->systemAllocator = saved;
    EXPECT_FALSE(MEM_Manager::bUsesSystemAllocator());
}

// Several threads at once: the manager lock keeps the heaps whole.
TEST_F(MemManagerTest, ConcurrentThreadsShareTheHeaps) {
    // Each thread writes only its own element, and the main thread reads them after the joins, so
    // no lock is needed.
    bool ok[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &ok] {
            std::mt19937 rng(100 + t);
            std::vector<std::pair<u8*, u32>> mine;
            bool good = true;
            for (int i = 0; i < 4000 && good; ++i) {
                if (mine.size() < 64 && rng() % 3 != 0) {
                    u32 size = 1 + rng() % (rng() % 4 == 0 ? 3000 : 128);
                    u8* p = static_cast<u8*>(MEM_Manager::p_AllocAlignExt(size, 0, rng() % 3));
                    if (!p)
                        continue;
                    // The bytes are 1 to 4 depending on the thread, so a block that overlaps
                    // another thread's shows up as a wrong value.
                    std::memset(p, t + 1, size);
                    mine.push_back({p, size});
                } else if (!mine.empty()) {
                    size_t k = rng() % mine.size();
                    auto [p, size] = mine[k];
                    for (u32 j = 0; j < size; ++j)
                        good &= p[j] == t + 1;
                    // q is null either by the coin toss or because the reallocation failed. In
                    // both cases p is still a valid block, so the same branch frees it.
                    u8* q = rng() % 2 ? nullptr : static_cast<u8*>(MEM_Manager::p_ReallocAlign(p, size * 2, 0));
                    if (q) {
                        for (u32 j = 0; j < size; ++j)
                            good &= q[j] == t + 1;
                        // The added half has undefined contents; the whole block is refilled so
                        // that the next check can cover all of its new size.
                        std::memset(q, t + 1, size * 2);
                        mine[k] = {q, size * 2};
                    } else {
                        MEM_Manager::Free(p);
                        mine.erase(mine.begin() + k);
                    }
                }
            }
            for (auto& [p, size] : mine)
                MEM_Manager::Free(p);
            ok[t] = good;
        });
    }
    for (auto& th : threads)
        th.join();
    for (bool b : ok)
        EXPECT_TRUE(b);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}

// Random allocations, frees and reallocations through every path, checked
// against a shadow model: contents survive, blocks never overlap, every
// heap stays consistent, and everything returns at the end.
TEST_F(MemManagerTest, RandomisedAgainstAShadowModel) {
    const u32 tempSize = 96 * 1024;
    // lent is kept out of live: blocks of the temporary heap lie inside it and would be reported
    // as overlaps.
    void* lent = MEM_Manager::p_AllocAlignExt(tempSize, 32, MEM_FLAG_MEM2);
    ASSERT_TRUE(MEM_Manager::CreateTempHeap(1, lent, tempSize));

    struct Block {
        u32 size;
        u32 align;
        u8 seed;
    };
    // Ordered by address, which lets overlaps look at the two neighbours of an address only.
    std::map<uPtr, Block> live;
    // A fixed seed repeats the same sequence of operations, so the step number printed on a
    // failure can be reached again.
    std::mt19937 rng(20240611u);
    auto pick = [&](u32 n) { return static_cast<u32>(rng() % n); };
    // Six in ten sizes are 1 to 128 and suit the pool, three are 129 to 4128, and one is 4097 to
    // 64096, large enough to exhaust the small arenas now and then.
    auto randomSize = [&]() -> u32 {
        u32 kind = pick(10);
        if (kind < 6)
            return 1 + pick(128);
        if (kind < 9)
            return 129 + pick(4000);
        return 4097 + pick(60000);
    };
    const u32 aligns[] = {0, 0, 0, 4, 8, 16, 64, 256};
    const u32 flagChoices[] = {0x00, 0x01, 0x02, 0x03, 0x05, 0x06, 0x40, 0x41, 0x80};

    // The byte depends on both seed and position, so shifted contents are noticed as well as
    // foreign ones. With seed 10, byte 9 is 10 + 279 = 289, stored as 33.
    auto fillBlock = [](u8* p, u32 size, u8 seed) {
        for (u32 i = 0; i < size; ++i)
            p[i] = static_cast<u8>(seed + i * 31);
    };
    auto checkBlock = [](const u8* p, u32 size, u8 seed) {
        for (u32 i = 0; i < size; ++i) {
            if (p[i] != static_cast<u8>(seed + i * 31))
                return false;
        }
        return true;
    };
    // Live blocks do not overlap each other, so the nearest at or above the address and the
    // nearest below it suffice. With a live block of 64 bytes at 1000, a new one at 1040 overlaps
    // since 1064 > 1040, while one at 1064 does not.
    auto overlaps = [&](uPtr at, u32 size) {
        auto next = live.lower_bound(at);
        if (next != live.end() && next->first < at + size)
            return true;
        if (next != live.begin()) {
            auto prev = std::prev(next);
            if (prev->first + prev->second.size > at)
                return true;
        }
        return false;
    };
    auto integrity = [&]() {
        return heap(0)->bCheckIntegrity() && heap(1)->bCheckIntegrity() && temp(1)->bCheckIntegrity();
    };

    u32 nulls = 0;
    for (int step = 0; step < 30000; ++step) {
        u32 op = pick(10);
        // Half the steps allocate, three in ten free and two in ten reallocate. An empty model
        // forces an allocation, because picking a block would otherwise take a remainder by zero.
        if (op < 5 || live.empty()) {
            u32 size = randomSize(), align = aligns[pick(8)];
            u8* p = static_cast<u8*>(MEM_Manager::p_AllocAlignExt(size, align, flagChoices[pick(9)]));
            if (!p) {
                ++nulls;
                continue;
            }
            ASSERT_EQ(align > 4 ? reinterpret_cast<uPtr>(p) % align : 0u, 0u);
            // Checked before the block is filled and entered: filling would damage the other
            // block, and once entered the block would overlap itself.
            ASSERT_FALSE(overlaps(reinterpret_cast<uPtr>(p), size)) << step;
            u8 seed = static_cast<u8>(rng());
            fillBlock(p, size, seed);
            live[reinterpret_cast<uPtr>(p)] = {size, align, seed};
        } else {
            auto it = live.begin();
            std::advance(it, pick(static_cast<u32>(live.size())));
            u8* p = reinterpret_cast<u8*>(it->first);
            // A copy, because the entry is erased before its size, seed and alignment are used for
            // the last time.
            Block b = it->second;
            ASSERT_TRUE(checkBlock(p, b.size, b.seed)) << step;
            if (op < 8) {
                MEM_Manager::Free(p);
                live.erase(it);
            } else {
                u32 size = randomSize();
                bool inPlace = pick(4) == 0;
                if (inPlace)
                    MEM_Manager::PushThreadFlags(MEM_FLAG_REALLOC_IN_PLACE);
                u8* q = static_cast<u8*>(MEM_Manager::p_ReallocAlign(p, size, b.align));
                // Popped before the result is examined, since the failure path leaves the step
                // early and the flag would stay forced for later steps.
                if (inPlace)
                    MEM_Manager::PopThreadFlags();
                if (!q) {
                    ++nulls;
                    ASSERT_TRUE(checkBlock(p, b.size, b.seed)) << step; // kept as it was
                    continue;
                }
                // The old entry goes first: q may be p itself or reuse part of its range, which
                // would count as an overlap.
                live.erase(it);
                // Only the smaller of the two sizes is preserved: from 500 to 200 bytes, 200 are
                // compared; from 200 to 500, again 200.
                u32 kept = b.size < size ? b.size : size;
                ASSERT_TRUE(checkBlock(q, kept, b.seed)) << step;
                ASSERT_EQ(b.align > 4 ? reinterpret_cast<uPtr>(q) % b.align : 0u, 0u);
                ASSERT_FALSE(overlaps(reinterpret_cast<uPtr>(q), size)) << step;
                u8 seed = static_cast<u8>(rng());
                fillBlock(q, size, seed);
                live[reinterpret_cast<uPtr>(q)] = {size, b.align, seed};
            }
        }
        if (step % 1000 == 0) {
            ASSERT_TRUE(integrity()) << step;
        }
    }
    EXPECT_GT(nulls, 0u); // the arenas are small enough to run full at times
    for (auto& [at, b] : live) {
        ASSERT_TRUE(checkBlock(reinterpret_cast<u8*>(at), b.size, b.seed));
        MEM_Manager::Free(reinterpret_cast<void*>(at));
    }
    live.clear();
    EXPECT_TRUE(integrity());
    // Destroying succeeds only if no block is left inside, so this also shows that the temporary
    // heap got everything back. lent can be freed only afterwards.
    EXPECT_TRUE(MEM_Manager::bDestroyTempHeap(1));
    MEM_Manager::Free(lent);
    EXPECT_TRUE(heap(0)->bIsEmpty());
    EXPECT_TRUE(heap(1)->bIsEmpty());
}
