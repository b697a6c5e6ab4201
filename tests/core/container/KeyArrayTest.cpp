/*
 * Checks a map kept as two parallel arrays, keys and values, under the counting memory hooks. An
 * entry's position links its key to its value, so additions, removals and failures must keep both
 * arrays in step. Serialized data is the exception: each array carries its own count, and a key
 * may then lack a value.
 */
#include "core/container/KeyArray.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/container/ContainerTestHooks.h"

namespace ZOK {
namespace {

using test::CountingHooks;
using KeyArrayTest = test::ContainerMemoryTest;

TEST_F(KeyArrayTest, KeysStayInInsertionOrderAndLookUpWithTheLastHit) {
    KeyArray<int> map;
    const u32 keys[] = {0x97CA628B, 0x0C75B172, 0x2371CC09, 0x10};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(map.add(keys[i], i * 10));
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(map.getKeyAt(i), keys[i]); // not sorted

    EXPECT_EQ(map.find(0x2371CC09u), 2);
    EXPECT_EQ(map.find(0x10u), 3);
    EXPECT_EQ(map.find(0x5u), -1);
    int v = -1;
    EXPECT_TRUE(map.find(0x0C75B172u, v));
    EXPECT_EQ(v, 10);
    v = 123;
    // A miss leaves the out value untouched.
    EXPECT_FALSE(map.find(0x5u, v));
    EXPECT_EQ(v, 123);
    EXPECT_EQ(map.getValue(0x5u, -1), -1);

    // Duplicate keys: the remembered position is tried first.
    KeyArray<int> dup;
    // add does not look for the key first, so both entries exist.
    dup.add(7, 1);
    dup.add(7, 2);
    EXPECT_EQ(dup.getValue(7, 0), 1);
    // The last entry moves into slot 0, so a remembered position of 0 now finds value 2.
    dup.removeAtUnordered(0);
    EXPECT_EQ(dup.getValue(7, 0), 2);

    // All storage in category 5.
    EXPECT_EQ(CountingHooks::totalAllocs(), CountingHooks::allocs[5]);
}

TEST_F(KeyArrayTest, SetOverwritesOrAppends) {
    KeyArray<unsigned int> map;
    map.set(1, 100);
    map.set(2, 200);
    map.set(1, 111);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.getValue(1, 0), 111u);
    EXPECT_EQ(map.getValue(2, 0), 200u);

    KeyArray<unsigned int> copy(map);
    map.removeAtUnordered(0);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.getKeyAt(0), 2u);
    EXPECT_EQ(copy.getValue(1, 0), 111u);
    copy = map;
    EXPECT_EQ(copy.find(1u), -1);
}

TEST_F(KeyArrayTest, ValueOnlyBelowTheValueCount) {
    // Keys 3 entries, values 2 entries, each with its own count.
    const u8 bytes[] = {0, 0,   0, 3, 0, 0, 0, 0xA, 0, 0, 0,    0xB,  0,    0,
                        0, 0xC, 0, 0, 0, 2, 0, 0,   0, 5, 0xFF, 0xFF, 0xFF, 0xFF};
    // 4 + 3 * 4 bytes of keys, then 4 + 2 * 4 of values: 28 in all, big-endian.
    ArchiveMemory in(bytes, sizeof(bytes));
    KeyArray<int> map;
    map.serialize(in);
    ASSERT_FALSE(in.hasFailed());
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.getValue(0xA, 0), 5);
    // This -1 is the stored second value, not a default.
    EXPECT_EQ(map.getValue(0xB, 0), -1);
    EXPECT_EQ(map.find(0xCu), 2);
    EXPECT_EQ(map.getValue(0xC, 42), 42); // key present, no value

    ArchiveMemory out;
    map.serialize(out);
    ASSERT_EQ(out.getSize(), sizeof(bytes));
    EXPECT_EQ(0, memcmp(out.getData(), bytes, sizeof(bytes)));
}

TEST_F(KeyArrayTest, FailedGrowthAddsNothing) {
    KeyArray<int> map;
    for (u32 i = 0; i < 8; ++i)
        map.add(i, int(i));
    // The eight entries fill the storage, so one more needs a block.
    CountingHooks::failing = true;
    EXPECT_FALSE(map.add(8, 8));
    EXPECT_FALSE(map.set(9, 9));
    CountingHooks::failing = false;
    EXPECT_EQ(map.size(), 8u);
    // Keys and values are stored separately, so both counts are checked.
    EXPECT_EQ(map.getValues().size(), 8u);
    EXPECT_EQ(map.getValue(7, -1), 7);
}

} // namespace
} // namespace ZOK
