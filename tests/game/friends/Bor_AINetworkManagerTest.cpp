// The table of the actors on the waypoint network: an actor is listed once,
// a removal moves the last entry into its place, and the waypoint reported
// for a listed actor is kept with it while another actor's report is lost.
#include "game/friends/Bor_AINetworkManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ainetworktest {
namespace {

using namespace ZOK;

// Makes a reference from a bare number. No actor stands behind it, which is enough here because
// the table only compares and stores references.
ActorRef ref(u32 value) { return ActorRef(ObjectRef(value)); }

// (actor, waypoint) values in table order.
std::vector<std::pair<u32, u32>> table(const Bor_AINetworkManager& network) {
    // Flattens the table to plain numbers, so that a whole state, order included, can be compared
    // in one line.
    std::vector<std::pair<u32, u32>> out;
    const Bor_AINetworkManager::EntryList& list = network.getActors();
    for (u32 i = 0; i < list.size(); ++i)
        out.emplace_back(list[i].m_actor.getValue(), list[i].m_waypoint.getValue());
    return out;
}

class Bor_AINetworkManagerTest : public ::testing::Test {
protected:
    // A new manager for each test, so no entry is carried over. network() may be used only between
    // these two calls, while the instance exists.
    void SetUp() override { Bor_AINetworkManager::create(); }
    void TearDown() override { Bor_AINetworkManager::destroy(); }
    Bor_AINetworkManager& network() { return *Bor_AINetworkManager::instance(); }
};

TEST_F(Bor_AINetworkManagerTest, ListsEachActorOnceAndFillsALeavingPlaceWithTheLast) {
    // Taken from an empty reference and not written as a number, so the tests do not depend on how
    // an empty one is stored.
    const u32 none = ActorRef().getValue();
    network().registerActor(ref(11));
    network().registerActor(ref(12));
    network().registerActor(ref(11));
    network().registerActor(ref(13));
    network().registerActor(ref(14));
    EXPECT_EQ(table(network()), (std::vector<std::pair<u32, u32>>{{11, none}, {12, none}, {13, none}, {14, none}}))
        << "a second registration of 11 adds nothing";
    // 13 is at index 2 because the repeated 11 took no place; an unknown actor gives -1.
    EXPECT_EQ(network().find(ref(13)), 2);
    EXPECT_EQ(network().find(ref(99)), -1);

    // 12 is at index 1 of four, so 14 moves from index 3 to 1 and the order becomes 11, 14, 13.
    // The order of registration is not kept.
    network().unregisterActor(ref(12));
    EXPECT_EQ(table(network()), (std::vector<std::pair<u32, u32>>{{11, none}, {14, none}, {13, none}}))
        << "the last entry moves into the place 12 leaves";
    network().unregisterActor(ref(99));
    // 13 is now last, so the list only gets shorter.
    network().unregisterActor(ref(13));
    EXPECT_EQ(table(network()), (std::vector<std::pair<u32, u32>>{{11, none}, {14, none}}))
        << "an actor not listed is ignored; removing the last entry moves nothing";
    network().unregisterActor(ref(11));
    network().unregisterActor(ref(14));
    EXPECT_TRUE(network().getActors().empty());
}

TEST_F(Bor_AINetworkManagerTest, KeepsTheWaypointAListedActorReportsAndMovesItWithTheEntry) {
    const u32 none = ActorRef().getValue();
    network().registerActor(ref(21));
    network().registerActor(ref(22));
    network().registerActor(ref(23));
    // Reported out of table order, to show that the waypoint goes to the actor's own entry and not
    // to the next free one.
    network().updateWaypoint(ref(23), ref(501));
    network().updateWaypoint(ref(21), ref(500));
    network().updateWaypoint(ref(21), ref(502));
    network().updateWaypoint(ref(99), ref(503));
    EXPECT_EQ(table(network()), (std::vector<std::pair<u32, u32>>{{21, 502}, {22, none}, {23, 501}}))
        << "the latest report wins; an actor not listed is not added";

    // 23 moves from index 2 to 0 and brings 501 along. If only the actor were moved, it would
    // appear with the 502 that belonged to 21.
    network().unregisterActor(ref(21));
    EXPECT_EQ(table(network()), (std::vector<std::pair<u32, u32>>{{23, 501}, {22, none}}))
        << "the moved entry keeps its waypoint";
    // The entry is added at the end as a new one, so the old 502 must not come back.
    network().registerActor(ref(21));
    EXPECT_EQ(table(network()).back(), (std::pair<u32, u32>{21, none}))
        << "a new registration starts without the waypoint it had before";
}

} // namespace
} // namespace ainetworktest
