// The registry of friends to rescue: one instance between create and
// destroy, no duplicates, removal by moving the last entry, and the query
// the level's "all rescued" test asks.
#include "game/manager/Bor_AIRescueManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rescuemanagertest {
namespace {

using namespace ZOK;

// Exercises a singleton list of actor references without any real actor, since a reference is
// built here from a plain number. The fixture creates the instance before each test and destroys
// it after, and the rescue() helper dereferences the singleton, so it may be called only while an
// instance exists. Tests change the list through that helper and read it back whole, in order,
// because the order shows how a removal fills its gap.
ActorRef ref(u32 value) { return ActorRef(ObjectRef(value)); }

std::vector<u32> values(const Bor_AIRescueManager& rescue) {
    std::vector<u32> out;
    for (u32 i = 0; i < rescue.getActorCount(); ++i)
        out.push_back(rescue.getActor(i).getValue());
    return out;
}

class Bor_AIRescueManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Bor_AIRescueManager::create(); }
    void TearDown() override { Bor_AIRescueManager::destroy(); }
    Bor_AIRescueManager& rescue() { return *Bor_AIRescueManager::instance(); }
};

TEST_F(Bor_AIRescueManagerTest, OneInstanceBetweenCreateAndDestroy) {
    Bor_AIRescueManager* first = Bor_AIRescueManager::instance();
    ASSERT_NE(first, nullptr);
    Bor_AIRescueManager::create();
    EXPECT_EQ(Bor_AIRescueManager::instance(), first) << "a second create does nothing";
    Bor_AIRescueManager::destroy();
    EXPECT_EQ(Bor_AIRescueManager::instance(), nullptr);
    EXPECT_TRUE(Bor_AIRescueManager::noneRegistered()) << "no instance: nobody to walk";
    // This second destroy runs with no instance and must be harmless. The create after it proves
    // the singleton can be made again once destroyed.
    Bor_AIRescueManager::destroy();
    Bor_AIRescueManager::create();
}

// Each row registers 1, 2, 3 then applies its steps (+n registers, -n
// unregisters) and expects the list in its order.
TEST_F(Bor_AIRescueManagerTest, RegisteringAndUnregisteringKeepOneEntryEachAndMoveTheLast) {
    struct Row {
        const char* name;
        std::vector<int> steps;
        std::vector<u32> expected;
    };
    const Row rows[] = {
        {"the same actor twice keeps a single entry", {+2, +1}, {1, 2, 3}},
        {"the last entry leaves without moving the others", {-3}, {1, 2}},
        {"another entry takes the last one in its place", {-1}, {3, 2}},
        {"an actor never registered changes nothing", {-9}, {1, 2, 3}},
        {"registered again after leaving, at the end", {-2, +2}, {1, 3, 2}},
    };
    for (const Row& row : rows) {
        // A new instance for each row empties the list; entries left by the row before would
        // change the order expected here.
        Bor_AIRescueManager::destroy();
        Bor_AIRescueManager::create();
        for (u32 v : {1u, 2u, 3u})
            rescue().registerActor(ref(v));
        // For the last row, removing 2 from 1, 2, 3 moves 3 into its slot, giving 1, 3;
        // registering 2 again appends it: 1, 3, 2.
        for (int step : row.steps) {
            if (step > 0)
                rescue().registerActor(ref(u32(step)));
            else
                rescue().unregisterActor(ref(u32(-step)));
        }
        EXPECT_EQ(values(rescue()), row.expected) << row.name;
        EXPECT_FALSE(Bor_AIRescueManager::noneRegistered()) << row.name;
    }
}

TEST_F(Bor_AIRescueManagerTest, TheListGrowsToEightThenDoublesAndEmptiesBack) {
    EXPECT_TRUE(Bor_AIRescueManager::noneRegistered());
    rescue().registerActor(ref(1));
    EXPECT_EQ(rescue().getActors().capacity(), 8u);
    // Entries 2 to 8 fill the first block of eight, and the ninth forces the growth to 16.
    for (u32 v = 2; v <= 9; ++v)
        rescue().registerActor(ref(v));
    EXPECT_EQ(rescue().getActorCount(), 9u);
    EXPECT_EQ(rescue().getActors().capacity(), 16u);
    for (u32 v = 1; v <= 9; ++v)
        rescue().unregisterActor(ref(v));
    EXPECT_TRUE(Bor_AIRescueManager::noneRegistered());
}

} // namespace
} // namespace rescuemanagertest
