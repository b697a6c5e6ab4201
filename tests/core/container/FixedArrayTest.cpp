/*
 * Checks an array whose slots and count sit inside the object, so appending past the capacity is
 * refused rather than served by growth. The tests change small arrays and compare the live
 * elements, copied out by contents, with the expected list.
 */
#include "core/container/FixedArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZOK {
namespace {

template <class Array>
std::vector<u32> contents(const Array& a) {
    return std::vector<u32>(a.begin(), a.end());
}

TEST(FixedArrayTest, SlotsThenCountWithDefaultValues) {
    // Four slots and the count: 16 + 4 = 20 bytes, with no pointer or other hidden field.
    static_assert(sizeof(FixedArray<u32, 4>) == 4 * sizeof(u32) + sizeof(u32));
    FixedArray<u32, 4> a;
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 4u);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(a.data()[i], 0u);
    struct Record {
        int v = -3;
    };
    FixedArray<Record, 2> r;
    EXPECT_EQ(r.data()[1].v, -3);
}

TEST(FixedArrayTest, AppendingStopsAtTheCapacity) {
    // The word placed after the list would change if a refused insertion still wrote past the last
    // slot.
    struct Guarded {
        FixedArray<u32, 3> list;
        u32 after = 0xA5A5A5A5;
    } g;
    for (u32 i = 0; i < 3; ++i)
        EXPECT_TRUE(g.list.push_back(i + 1));
    EXPECT_TRUE(g.list.full());
    EXPECT_FALSE(g.list.push_back(4));
    EXPECT_FALSE(g.list.push_front(4));
    EXPECT_FALSE(g.list.insertAt(1, 4));
    EXPECT_EQ(g.list.size(), 3u);
    EXPECT_EQ(contents(g.list), (std::vector<u32>{1, 2, 3}));
    EXPECT_EQ(g.after, 0xA5A5A5A5u);
}

TEST(FixedArrayTest, InsertingAtTheFrontMovesTheLiveElementsUp) {
    FixedArray<u32, 5> a;
    a.push_back(1);
    a.push_back(2);
    ASSERT_TRUE(a.push_front(0));
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 1, 2}));
    ASSERT_TRUE(a.insertAt(2, 9));
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 1, 9, 2}));
    // a[3] is 2. The shift puts 9 in that slot, so reading the value after the shift would insert
    // 9.
    ASSERT_TRUE(a.insertAt(0, a[3])); // value taken from a slot that moves
    EXPECT_EQ(contents(a), (std::vector<u32>{2, 0, 1, 9, 2}));
    FixedArray<u32, 5> empty;
    EXPECT_FALSE(empty.insertAt(1, 0)); // past the count
}

TEST(FixedArrayTest, RemovalOrderAndCopies) {
    FixedArray<u32, 6> a;
    for (u32 i = 0; i < 5; ++i)
        a.push_back(i);
    FixedArray<u32, 6> copy(a);
    a.removeAtUnordered(1);
    EXPECT_EQ(contents(a), (std::vector<u32>{0, 4, 2, 3}));
    a.removeAt(0);
    EXPECT_EQ(contents(a), (std::vector<u32>{4, 2, 3}));
    // The size is 3, so index 3 is past the end and both removals do nothing.
    a.removeAt(3);
    a.removeAtUnordered(3);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a.find(3), 2);
    EXPECT_EQ(a.find(0), -1);
    EXPECT_EQ(contents(copy), (std::vector<u32>{0, 1, 2, 3, 4}));
    copy = a;
    EXPECT_EQ(contents(copy), (std::vector<u32>{4, 2, 3}));
    a.clear();
    EXPECT_TRUE(a.empty());
}

} // namespace
} // namespace ZOK
