/*
 * Exercises Vector, Map and List through hooks that count or refuse their blocks, and checks the
 * bytes Map reads and writes. The allocation tests build their containers in an inner scope, read
 * the counters per memory category there, and look at the live count once the scope has destroyed
 * everything. The serialize tests go through an in-memory archive in both directions. The last
 * test makes the hook fail and expects the process to die with a message naming the category.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/ContainerTestHooks.h"
#include "core/container/List.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"

namespace ZOK {

struct AnimPoint {
    float x, y;
};
// Must be visible before the first use of Vector<AnimPoint>, because a specialization declared
// after the template was already instantiated for that type is ill-formed.
template <>
struct VectorCategory<AnimPoint> {
    static constexpr u32 value = MemoryId::mId_AnimData;
};

namespace {

using test::CountingHooks;
using StdContainersTest = test::ContainerMemoryTest;

struct Record {
    int a;
    std::string text; // a member with its own constructor and destructor
};

TEST_F(StdContainersTest, VectorStorageGoesToTheElementTypesCategory) {
    static_assert(VectorCategory<Record>::value == 13);
    static_assert(VectorCategory<u8>::value == 43);
    static_assert(VectorCategory<float>::value == 43);
    static_assert(VectorCategory<Record*>::value == 40);
    static_assert(VectorCategory<StringID>::value == 42);
    static_assert(VectorCategory<ObjectRef>::value == 40);
    static_assert(std::is_same_v<Vector<AnimPoint>, Vector<AnimPoint, MemoryId::mId_AnimData>>);

    struct Case {
        u32 category;
        int allocs;
    };
    {
        Vector<Record> records;
        for (int i = 0; i < 20; ++i)
            records.push_back(Record{i, std::string(40, char('a' + i))});
        Vector<u32> numbers(5, 7u);
        Vector<Record*> pointers;
        // The address is taken after all 20 pushes, since growth moves the records to a new block
        // and would leave an earlier pointer dangling.
        pointers.push_back(&records[0]);
        Vector<StringID> ids;
        ids.emplace_back(0x97CA628Bu);
        Vector<AnimPoint> points;
        points.push_back(AnimPoint{1, 2});
        Vector<u32, MemoryId::mId_Resource> resources{1, 2, 3};

        EXPECT_EQ(records[19].text, std::string(40, 't'));
        EXPECT_EQ(numbers.size(), 5u);
        // The number of blocks for category 13 depends on how Vector grows, so its row takes the
        // measured count and the next line only asks for more than one. The other vectors each
        // fill one block.
        const Case cases[] = {{13, int(CountingHooks::allocs[13])}, {43, 1}, {40, 1}, {42, 1}, {32, 1}, {23, 1}};
        EXPECT_GT(CountingHooks::allocs[13], 1); // grew several times
        for (const Case& c : cases)
            EXPECT_EQ(CountingHooks::allocs[c.category], c.allocs) << c.category;

        // Copied after the counters were compared, because the copy takes storage of its own.
        Vector<Record> copy(records);
        EXPECT_EQ(copy[3].text, records[3].text);
    }
    EXPECT_EQ(CountingHooks::live, 0);
}

TEST_F(StdContainersTest, MapAndListNodesHaveTheirCategories) {
    {
        Map<int, std::string> map;
        // Keys go in from 10 down to 1, so begin() giving 1 shows sorting and not insertion order.
        for (int i = 10; i > 0; --i)
            map[i] = std::to_string(i);
        EXPECT_EQ(CountingHooks::allocs[12], 10);
        EXPECT_EQ(map.begin()->first, 1);
        map.erase(5);
        EXPECT_EQ(map.size(), 9u);

        List<int> list;
        list.push_back(1);
        list.push_front(0);
        list.push_back(2);
        EXPECT_EQ(CountingHooks::allocs[16], 3);
        EXPECT_EQ(list.front(), 0);
        // 10 map nodes and 3 list nodes; the erase lowered the size, not the count of allocations.
        EXPECT_EQ(CountingHooks::totalAllocs(), 13);
    }
    EXPECT_EQ(CountingHooks::live, 0);
}

TEST_F(StdContainersTest, MapSerializeWritesAscendingKeys) {
    Map<StringID, float> map;
    map[StringID(0x97CA628Bu)] = 1.0f;
    map[StringID(0x0C75B172u)] = -2.5f;
    ArchiveMemory out;
    map.serialize(out);
    // A big-endian count of 2, then key and float pairs: 0x0C75B172 with -2.5 (C0 20 00 00),
    // 0x97CA628B with 1.0 (3F 80 00 00). That is 4 + 2 * 8 = 20 bytes, with the key inserted last
    // coming first.
    const u8 expected[] = {0, 0, 0,    2,    0x0C, 0x75, 0xB1, 0x72, 0xC0, 0x20,
                           0, 0, 0x97, 0xCA, 0x62, 0x8B, 0x3F, 0x80, 0,    0};
    ASSERT_EQ(out.getSize(), sizeof(expected));
    EXPECT_EQ(std::vector<u8>(out.getData(), out.getData() + out.getSize()),
              std::vector<u8>(expected, expected + sizeof(expected)));

    ArchiveMemory in(expected, sizeof(expected));
    Map<StringID, float> back;
    back[StringID(5u)] = 9.0f; // emptied before reading
    back.serialize(in);
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(back, map);
}

TEST_F(StdContainersTest, MapSerializeRejectsACountBeyondTheData) {
    // The count reads 0x10000000, but the 8 bytes after it hold a single pair. The entry put in
    // beforehand must be gone as well.
    const u8 bytes[] = {0x10, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    ArchiveMemory in(bytes, sizeof(bytes));
    Map<StringID, float> map;
    map[StringID(1u)] = 1.0f;
    map.serialize(in);
    EXPECT_TRUE(in.hasFailed());
    EXPECT_TRUE(map.empty());
}

void growVectorWithFailingHook() {
    Vector<u32> v;
    // Set after the container is constructed, so the refused block is the one the insertion asks
    // for.
    CountingHooks::failing = true;
    v.push_back(1);
}

void insertIntoMapWithFailingHook() {
    Map<int, int> m;
    CountingHooks::failing = true;
    m[1] = 2;
}

TEST_F(StdContainersTest, AFailedBlockStopsTheProgramInsteadOfWritingThroughNull) {
    // This style runs the statement in a freshly started child process, so the failing flag set
    // there does not reach the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(growVectorWithFailingHook(), "Out of memory: container block of 4 bytes in memory category 43");
    EXPECT_DEATH(insertIntoMapWithFailingHook(), "memory category 12");
}

} // namespace
} // namespace ZOK
