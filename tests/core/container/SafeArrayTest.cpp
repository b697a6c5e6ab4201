/*
 * Exercises a growable array under the counting memory hooks, so that contents, capacity and heap
 * traffic can be checked together. Storage takes one of three forms: none, a single slot inside
 * the object at capacity 1, or a heap block. One packed word records the capacity, the inline flag
 * and the memory category. Growth, shrinking, copying and reading from an archive act on that
 * storage, while the sort, search and removal tests look mainly at the elements. With failing set,
 * an existing array that cannot get a new block must keep its old contents.
 */
#include "core/container/SafeArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/ContainerTestHooks.h"

namespace ZOK {
namespace {

using test::ContainerMemoryTest;
using test::CountingHooks;

using SafeArrayTest = ContainerMemoryTest;

// Bits 0-5 hold the category, bit 6 the inline flag and the rest the capacity. A heap block of 8
// slots in category 5 gives 8 * 128 + 5 = 1029.
constexpr u32 word(u32 capacity, bool inlineFlag, u32 category) {
    return (capacity << 7) | (inlineFlag ? 0x40u : 0u) | category;
}

template <class Array>
std::vector<u32> contents(const Array& a) {
    return std::vector<u32>(a.begin(), a.end());
}

TEST_F(SafeArrayTest, NewArrayHoldsOnlyItsCategory) {
    SafeArray<u32> a;
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
    // Category 5 is the default; the capacity and flag bits are still zero.
    EXPECT_EQ(a.getCapacityWord(), 5u);
    EXPECT_EQ(a.data(), nullptr);

    SafeArray<u32, 8, MemoryId::mId_ActorAnimMesh> b;
    EXPECT_EQ(b.getCapacityWord(), 39u);
    EXPECT_EQ(CountingHooks::totalAllocs(), 0);
}

// An empty array goes straight to N slots and doubles from there. Five pushes with N = 2 pass
// through 2, 4 and 8, while N = 8 stays at its first block.
TEST_F(SafeArrayTest, GrowthJumpsToNThenDoublesAndKeepsTheCategoryBits) {
    struct Case {
        u32 pushes;
        u32 capacity8; // N = 8
        u32 capacity2; // N = 2
    };
    const Case cases[] = {{1, 8, 2}, {2, 8, 2},   {3, 8, 4},    {5, 8, 8},
                          {8, 8, 8}, {9, 16, 16}, {17, 32, 32}, {33, 64, 64}};
    for (const Case& c : cases) {
        SafeArray<u32> a8;
        SafeArray<u32, 2, MemoryId::mId_ActorAnimMesh> a2;
        for (u32 i = 0; i < c.pushes; ++i) {
            ASSERT_TRUE(a8.push_back(i * 3));
            ASSERT_TRUE(a2.push_back(i * 3));
        }
        EXPECT_EQ(a8.capacity(), c.capacity8) << c.pushes;
        EXPECT_EQ(a8.getCapacityWord(), word(c.capacity8, false, 5)) << c.pushes;
        EXPECT_EQ(a2.capacity(), c.capacity2) << c.pushes;
        EXPECT_EQ(a2.getCapacityWord(), word(c.capacity2, false, 39)) << c.pushes;
        ASSERT_EQ(a8.size(), c.pushes);
        for (u32 i = 0; i < c.pushes; ++i) {
            EXPECT_EQ(a8[i], i * 3);
            EXPECT_EQ(a2[i], i * 3);
        }
    }
    // Every block went to the array's own category.
    EXPECT_GT(CountingHooks::allocs[5], 0);
    EXPECT_GT(CountingHooks::allocs[39], 0);
    EXPECT_EQ(CountingHooks::totalAllocs(), CountingHooks::allocs[5] + CountingHooks::allocs[39]);
}

TEST_F(SafeArrayTest, FirstGrowthAllocatesNSlots) {
    SafeArray<u64> a;
    a.push_back(1);
    EXPECT_EQ(CountingHooks::allocs[5], 1);
    EXPECT_EQ(CountingHooks::lastSize[5], 8 * sizeof(u64));
    // These eight make nine elements; the last one finds the 8 slots full, so a 16-slot block is
    // taken and the old one freed.
    for (u64 i = 0; i < 8; ++i)
        a.push_back(i);
    EXPECT_EQ(CountingHooks::allocs[5], 2);
    EXPECT_EQ(CountingHooks::lastSize[5], 16 * sizeof(u64));
    EXPECT_EQ(CountingHooks::frees, 1);
}

TEST_F(SafeArrayTest, IncreaseCapacityFollowsTheGrowthRule) {
    SafeArray<u32> a;
    EXPECT_TRUE(a.IncreaseCapacity());
    EXPECT_EQ(a.capacity(), 8u);
    // Doubling goes by the capacity, not the size, which is still 0.
    EXPECT_TRUE(a.IncreaseCapacity());
    EXPECT_EQ(a.capacity(), 16u);
    // resize takes exactly 20 slots, and the next step doubles that to 40.
    ASSERT_TRUE(a.resize(20));
    EXPECT_TRUE(a.IncreaseCapacity());
    EXPECT_EQ(a.capacity(), 40u);
}

TEST_F(SafeArrayTest, CapacityOneUsesTheInlineSlotAndZeroFreesTheStorage) {
    SafeArray<u32> a;
    for (u32 i = 0; i < 5; ++i)
        a.push_back(100 + i);
    ASSERT_EQ(CountingHooks::live, 1);

    // Four of the five elements are dropped, and the first has to be copied into the object before
    // its block is freed.
    ASSERT_TRUE(a.setCapacity(1));
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0], 100u);
    EXPECT_EQ(a.getCapacityWord(), word(1, true, 5));
    EXPECT_TRUE(a.isInlineStorage());
    EXPECT_EQ(CountingHooks::live, 0); // the heap block went back
    const char* self = reinterpret_cast<const char*>(&a);
    const char* slot = reinterpret_cast<const char*>(a.data());
    EXPECT_TRUE(slot >= self && slot < self + sizeof(a));

    // Growing out of the inline slot copies the element and frees nothing.
    const int freesBefore = CountingHooks::frees;
    ASSERT_TRUE(a.push_back(101));
    EXPECT_EQ(a.capacity(), 8u);
    EXPECT_FALSE(a.isInlineStorage());
    EXPECT_EQ(contents(a), (std::vector<u32>{100, 101}));
    EXPECT_EQ(CountingHooks::frees, freesBefore);

    // The flag bit stays set at capacity 0, so this word is 64 + 5 = 69 and differs from a new
    // array's 5. The flag alone does not mean that there is a slot to use.
    ASSERT_TRUE(a.setCapacity(0));
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.getCapacityWord(), word(0, true, 5));
    EXPECT_EQ(CountingHooks::live, 0);

    // An array of one element never takes a heap block.
    SafeArray<u32> one;
    one.setCapacity(1);
    one.push_back(7);
    EXPECT_EQ(one[0], 7u);
    // Both blocks belong to the first array: its first growth and its growth out of the inline
    // slot.
    EXPECT_EQ(CountingHooks::allocs[5], 2);
}

TEST_F(SafeArrayTest, InlineElementSurvivesABitwiseMoveOfTheArray) {
    // Arrays are themselves plain records: an array of arrays moves them bit
    // for bit, which must not leave an inline element behind.
    SafeArray<SafeArray<u32>, 2> outer;
    SafeArray<u32> inner;
    inner.setCapacity(1);
    inner.push_back(42);
    outer.push_back(inner);
    outer.push_back(inner);
    // With N = 2 the third push moves the outer array to a new block. An inner array that stored
    // the address of its inline slot would still point into the old one.
    outer.push_back(inner); // grows: the first two are copied bytewise
    for (u32 i = 0; i < outer.size(); ++i) {
        EXPECT_EQ(outer[i].size(), 1u);
        EXPECT_EQ(outer[i][0], 42u);
    }
    // The inner arrays own no heap block, so never running their destructors loses nothing.
}

TEST_F(SafeArrayTest, SetCapacityBelowTheSizeCutsTheSize) {
    SafeArray<u32> a;
    for (u32 i = 0; i < 5; ++i)
        a.push_back(i);
    // Shrinking to a heap capacity takes a new block of 3 and copies what fits, hence two
    // allocations in all.
    ASSERT_TRUE(a.setCapacity(3));
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(a.getCapacityWord(), word(3, false, 5));
    ASSERT_TRUE(a.setCapacity(3)); // same capacity: nothing happens
    EXPECT_EQ(CountingHooks::allocs[5], 2);
}

TEST_F(SafeArrayTest, ResizeGrowsToExactlyNAndNeverShrinksTheStorage) {
    SafeArray<u32> a;
    for (u32 i = 0; i < 8; ++i)
        a.push_back(i + 1);
    // Exactly 20 slots, where doubling from 8 would have led to 32. Slots 8 to 19 must read as 0.
    ASSERT_TRUE(a.resize(20));
    EXPECT_EQ(a.size(), 20u);
    EXPECT_EQ(a.capacity(), 20u);
    EXPECT_EQ(a[7], 8u);
    for (u32 i = 8; i < 20; ++i)
        EXPECT_EQ(a[i], 0u);

    ASSERT_TRUE(a.resize(4));
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(a.capacity(), 20u);
    a.clear();
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 20u);

    struct Record {
        u32 value = 77;
    };
    // New elements are constructed, not just zeroed: the member's own default of 77 must appear.
    SafeArray<Record> r;
    r.resize(3);
    EXPECT_EQ(r[2].value, 77u);
}

TEST_F(SafeArrayTest, ReserveOnlyGrows) {
    SafeArray<u32> a;
    // reserve takes exactly 5 slots; it does not round up to N = 8.
    ASSERT_TRUE(a.reserve(5));
    EXPECT_EQ(a.capacity(), 5u);
    ASSERT_TRUE(a.reserve(3));
    EXPECT_EQ(a.capacity(), 5u);
    EXPECT_EQ(CountingHooks::allocs[5], 1);
}

TEST_F(SafeArrayTest, CopyAndAssignmentTakeTheSourceCategory) {
    SafeArray<u32, 8, MemoryId::mId_ActorAnimMesh> src;
    for (u32 i = 0; i < 3; ++i)
        src.push_back(i + 10);

    SafeArray<u32, 8, MemoryId::mId_ActorAnimMesh> copy(src);
    EXPECT_EQ(contents(copy), contents(src));
    EXPECT_EQ(copy.getCapacityWord(), word(3, false, 39)); // exactly the source's size
    EXPECT_EQ(CountingHooks::allocs[39], 2);
    EXPECT_NE(copy.data(), src.data());

    SafeArray<u32, 8, MemoryId::mId_ActorAnimMesh> target;
    // Nine elements leave target with 16 slots; the assignment below still swaps them for exactly
    // 3.
    for (u32 i = 0; i < 9; ++i)
        target.push_back(i);
    target = src;
    EXPECT_EQ(contents(target), contents(src));
    EXPECT_EQ(target.capacity(), 3u);

    // Self-assignment changes nothing.
    const u32* before = target.data();
    const int allocsBefore = CountingHooks::totalAllocs();
    // An assignment that freed the target first would destroy its own source here.
    SafeArray<u32, 8, MemoryId::mId_ActorAnimMesh>& alias = target;
    target = alias;
    EXPECT_EQ(target.data(), before);
    EXPECT_EQ(contents(target), contents(src));
    EXPECT_EQ(CountingHooks::totalAllocs(), allocsBefore);

    // Assigning an empty array frees the target's storage.
    SafeArray<u32, 8, MemoryId::mId_ActorAnimMesh> empty;
    target = empty;
    EXPECT_EQ(target.size(), 0u);
    EXPECT_EQ(target.capacity(), 0u);
    EXPECT_EQ(target.data(), nullptr);
}

TEST_F(SafeArrayTest, PushBackOfItsOwnElementWhileGrowing) {
    SafeArray<u32> a;
    for (u32 i = 0; i < 8; ++i)
        a.push_back(i + 1);
    ASSERT_EQ(a.size(), a.capacity());
    a.push_back(a[3]); // the source lives in the block that growth frees
    EXPECT_EQ(a.size(), 9u);
    EXPECT_EQ(a[8], 4u);
    // There is room in the 16 slots, so nothing is reallocated, but the shift puts 8 in slot 8.
    // Reading the reference after the shift would insert 8 instead of 4.
    ASSERT_TRUE(a.insertAt(0, a[8]));
    EXPECT_EQ(a[0], 4u);
    EXPECT_EQ(a[1], 1u);
}

TEST_F(SafeArrayTest, UnorderedRemovalMovesTheLastEntryIntoTheHole) {
    SafeArray<u32> a;
    for (u32 i = 0; i < 5; ++i)
        a.push_back(i);
    // 4 jumps from the end into slot 1, so the order is lost but no other element moves.
    a.removeAtUnordered(1);
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 4, 2, 3}));
    a.removeAtUnordered(3); // the last entry itself
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 4, 2}));
    a.removeAtUnordered(0);
    EXPECT_EQ(contents(a), (std::vector<u32>{2, 4}));
    a.removeAtUnordered(7); // past the size: nothing
    EXPECT_EQ(contents(a), (std::vector<u32>{2, 4}));
    EXPECT_EQ(a.capacity(), 8u);
}

TEST_F(SafeArrayTest, OrderedRemovalAndInsertion) {
    SafeArray<u32> a;
    for (u32 i = 0; i < 5; ++i)
        a.push_back(i);
    a.removeAt(1);
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 2, 3, 4}));
    ASSERT_TRUE(a.insertAt(2, 9));
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 2, 9, 3, 4}));
    // An index equal to the size appends; the 9 tried below is beyond the size of 6 and is
    // refused.
    ASSERT_TRUE(a.insertAt(5, 8));
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 2, 9, 3, 4, 8}));
    EXPECT_FALSE(a.insertAt(9, 1));
    a.pop_back();
    EXPECT_EQ(a.back(), 4u);
}

TEST_F(SafeArrayTest, FindWithHint) {
    const u32 values32[] = {10, 20, 30, 20};
    const u16 values16[] = {10, 20, 30, 20};
    struct Case {
        u32 value;
        int hintIn;
        i32 result;
        int hintOut;
    };
    const Case cases[] = {
        {30, 2, 2, 2},  // hit at the hint
        {20, 3, 3, 3},  // the hint wins over an earlier match
        {20, 0, 1, 1},  // scan from 0, stores the index
        {30, 9, 2, 2},  // hint past the count is ignored
        {30, -1, 2, 2}, // negative hint is ignored
        {99, 2, -1, 2}, // absent: hint unchanged
    };
    // The 32-bit and 16-bit searches must agree on both the result and the hint left behind.
    for (const Case& c : cases) {
        int hint = c.hintIn;
        EXPECT_EQ(____find32(c.value, values32, 4, &hint), c.result) << c.value << " " << c.hintIn;
        EXPECT_EQ(hint, c.hintOut);
        hint = c.hintIn;
        EXPECT_EQ(____find16(u16(c.value), values16, 4, &hint), c.result);
        EXPECT_EQ(hint, c.hintOut);
    }
    EXPECT_EQ(____find32(u32(20), values32, 4, nullptr), 1);
    int hint = 3;
    // values32[3] is 20, but just two entries are searched, so the hint of 3 is dropped and the
    // scan from 0 stores 1.
    EXPECT_EQ(____find32(u32(20), values32, 2, &hint), 1); // hint not below the count
    EXPECT_EQ(hint, 1);

    SafeArray<void*> ptrs;
    int slots[3];
    for (int& s : slots)
        ptrs.push_back(&s);
    int arrayHint = 0;
    EXPECT_EQ(ptrs.find(&slots[2], &arrayHint), 2);
    EXPECT_EQ(arrayHint, 2);
    EXPECT_EQ(ptrs.find(&slots[2]), 2);
    EXPECT_EQ(ptrs.find(nullptr, &arrayHint), -1);
    EXPECT_EQ(arrayHint, 2);
}

TEST_F(SafeArrayTest, QuickSortPartitionsAroundTheFirstSlot) {
    SafeArray<int> a;
    for (int v : {5, 1, 9, 3})
        a.push_back(v);
    std::vector<std::pair<int, int>> calls;
    // The comparator records its calls. From the right, 3 < 5 stops at once; from the left, 5
    // itself stops; they are exchanged, giving 3, 1, 9, 5. Then the right scan passes 9 and stops
    // at 1, the left passes 1 and stops at 9, and the scans have crossed.
    a.quickSort([&calls](const int& x, const int& y) {
        calls.emplace_back(x, y);
        return x - y;
    });
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{1, 3, 5, 9}));
    // First partition: 5 and 3 are exchanged, later comparisons use the new
    // first slot (3), and the range splits after the second slot.
    const std::vector<std::pair<int, int>> first = {{3, 5}, {5, 5}, {9, 3}, {1, 3}, {1, 3}, {9, 3}};
    ASSERT_GE(calls.size(), first.size());
    calls.resize(first.size());
    EXPECT_EQ(calls, first);
}

// A positive result puts a after b, so larger values come first. Comparing instead of subtracting
// avoids a wrapped u32 difference.
int descending(const u32& a, const u32& b) { return a < b ? 1 : (a > b ? -1 : 0); }

// The test sets tag to ten times key, so a sort that moved keys without the rest of the record
// would show.
struct Keyed {
    u32 key;
    u32 tag;
    static int compare(const Keyed& a, const Keyed& b) { return int(a.key) - int(b.key); }
};

TEST_F(SafeArrayTest, QuickSortAgreesWithStdSort) {
    std::mt19937 rng(1234);
    for (u32 n : {0u, 1u, 2u, 3u, 17u, 256u}) {
        // A spread of 3 fills the larger arrays with repeats, which tests how the partition treats
        // values equal to its pivot.
        for (u32 spread : {3u, 1000u}) {
            SafeArray<u32> a;
            std::vector<u32> ref;
            for (u32 i = 0; i < n; ++i) {
                const u32 v = rng() % spread;
                a.push_back(v);
                ref.push_back(v);
            }
            a.quickSort(descending);
            std::sort(ref.begin(), ref.end(), [](u32 x, u32 y) { return x > y; });
            EXPECT_EQ(contents(a), ref) << n << " " << spread;
        }
    }
    // Sorted input is the worst case of a first-slot pivot (one element split
    // off per partition); the sort loops on the larger side instead of
    // nesting that deep.
    SafeArray<u32> big;
    for (u32 i = 0; i < 3000; ++i)
        big.push_back(i);
    big.quickSort();
    EXPECT_TRUE(std::is_sorted(big.begin(), big.end()));

    SafeArray<Keyed> k;
    for (u32 v : {4u, 2u, 8u, 6u})
        k.push_back(Keyed{v, v * 10});
    k.quickSort(); // uses Keyed::compare
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(k[i].key, 2 * (i + 1));
        EXPECT_EQ(k[i].tag, 20 * (i + 1));
    }
}

TEST_F(SafeArrayTest, SerializeRoundTripAndLayout) {
    SafeArray<int> src;
    for (int v : {1, -2, 0x12345678})
        src.push_back(v);
    ArchiveMemory out;
    src.serialize(out);
    ASSERT_EQ(out.getSize(), 16u);
    // A u32 count, then the elements, all big-endian whatever the host's order: 4 + 3 * 4 = 16
    // bytes.
    const u8 expected[16] = {0, 0, 0, 3, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0x12, 0x34, 0x56, 0x78};
    const std::vector<u8> written(out.getData(), out.getData() + 16);
    EXPECT_EQ(written, std::vector<u8>(expected, expected + 16));

    ArchiveMemory in(out.getData(), out.getSize());
    SafeArray<int> back;
    // Reading must replace this element, not append to it.
    back.push_back(99);
    back.serialize(in);
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(std::vector<int>(back.begin(), back.end()), (std::vector<int>{1, -2, 0x12345678}));
    EXPECT_EQ(back.capacity(), 8u); // big enough already: kept
}

TEST_F(SafeArrayTest, SerializeReadOfCountZeroKeepsTheStorage) {
    const u8 bytes[4] = {0, 0, 0, 0};
    ArchiveMemory in(bytes, 4);
    SafeArray<unsigned int> a;
    for (u32 i = 0; i < 3; ++i)
        a.push_back(i);
    // A count of zero is valid input: the size drops to 0 and the 8 slots stay for reuse.
    a.serialize(in);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 8u);
}

TEST_F(SafeArrayTest, SerializeReadOfACountBeyondTheDataLeavesTheArrayEmpty) {
    // Claims 0x7FFFFFFF elements with 4 bytes left. The count has to be checked against the
    // remaining data before memory is requested, and the old element is gone as well.
    const u8 bytes[8] = {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
    ArchiveMemory in(bytes, 8);
    SafeArray<unsigned int> a;
    a.push_back(5);
    a.serialize(in);
    EXPECT_TRUE(in.hasFailed());
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(CountingHooks::allocs[5], 1); // nothing allocated for the bad count
}

TEST_F(SafeArrayTest, FailedGrowthLeavesTheArrayAsItWas) {
    SafeArray<u32> a;
    for (u32 i = 0; i < 8; ++i)
        a.push_back(i);
    // The same address and word afterwards show that the failed calls left the storage alone.
    const u32* data = a.data();
    const u32 capWord = a.getCapacityWord();

    CountingHooks::failing = true;
    EXPECT_FALSE(a.push_back(8));
    EXPECT_FALSE(a.IncreaseCapacity());
    EXPECT_FALSE(a.resize(30));
    EXPECT_FALSE(a.reserve(30));
    EXPECT_FALSE(a.setCapacity(4)); // a smaller heap block is still a block
    EXPECT_FALSE(a.insertAt(0, 1));
    EXPECT_EQ(a.size(), 8u);
    EXPECT_EQ(a.data(), data);
    EXPECT_EQ(a.getCapacityWord(), capWord);
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Shrinking to the inline slot or to nothing needs no block.
    SafeArray<u32> b(a);
    // A constructor has no result to return, so the failed copy shows itself just by being empty.
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.capacity(), 0u);
    SafeArray<u32> c;
    c.setCapacity(1);
    c.push_back(5);
    EXPECT_FALSE(c.push_back(6));
    EXPECT_EQ(contents(c), (std::vector<u32>{5}));
    EXPECT_TRUE(c.isInlineStorage());
    // The new block must be obtained before the old contents are given up.
    c = a; // cannot be had: target unchanged
    EXPECT_EQ(contents(c), (std::vector<u32>{5}));
    CountingHooks::failing = false;

    EXPECT_TRUE(a.push_back(8));
    EXPECT_EQ(a.capacity(), 16u);
    EXPECT_EQ(a[8], 8u);
}

TEST_F(SafeArrayTest, LargestCategoryFitsTheLowBits) {
    SafeArray<u32, 4, MemoryId::mId_Archive> a;
    a.push_back(1);
    // 59 fits in six bits (at most 63), so it reaches neither the flag nor the capacity: 4 * 128 +
    // 59 = 571.
    EXPECT_EQ(a.getCapacityWord(), word(4, false, 59));
    EXPECT_EQ(a.getMemoryCategory(), 59u);
    EXPECT_EQ(CountingHooks::allocs[59], 1);
}

} // namespace
} // namespace ZOK
