// The waypoint network's table: each actor once, a removal moving the last
// entry into its place, and the waypoint of a listed actor only.
#include <gtest/gtest.h>

#include <memory>

#include "game/friends/Bor_AINetworkManager.h"

namespace {

using namespace ZOK;

class AINetworkTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bor_AINetworkManager::create();
        for (auto& a : m_actors)
            a = std::make_unique<Actor>();
    }
    void TearDown() override { Bor_AINetworkManager::destroy(); }
    Bor_AINetworkManager& table() { return *Bor_AINetworkManager::instance(); }
    ActorRef ref(u32 i) const { return ActorRef(m_actors[i].get()); }
    std::unique_ptr<Actor> m_actors[4];
};

TEST_F(AINetworkTableTest, AnActorIsListedOnceAndARemovalMovesTheLastIntoItsPlace) {
    table().registerActor(ref(0));
    table().registerActor(ref(1));
    table().registerActor(ref(0));
    table().registerActor(ref(2));
    ASSERT_EQ(table().getActors().size(), 3u) << "the second registration of actor 0 is ignored";
    table().unregisterActor(ref(3));
    EXPECT_EQ(table().getActors().size(), 3u) << "an actor never listed changes nothing";
    table().unregisterActor(ref(0));
    ASSERT_EQ(table().getActors().size(), 2u);
    EXPECT_EQ(table().getActors()[0].m_actor, ref(2)) << "the last entry took the first's place";
    EXPECT_EQ(table().getActors()[1].m_actor, ref(1));
    table().unregisterActor(ref(1));
    ASSERT_EQ(table().getActors().size(), 1u) << "the last entry goes without a move";
    EXPECT_EQ(table().getActors()[0].m_actor, ref(2));
}

TEST_F(AINetworkTableTest, TheWaypointIsKeptForAListedActorOnly) {
    table().registerActor(ref(0));
    table().updateWaypoint(ref(0), ref(3));
    table().updateWaypoint(ref(1), ref(3));
    ASSERT_EQ(table().getActors().size(), 1u) << "a waypoint does not list its actor";
    EXPECT_EQ(table().getActors()[0].m_waypoint, ref(3));
    EXPECT_EQ(table().find(ref(1)), -1);
}

} // namespace
