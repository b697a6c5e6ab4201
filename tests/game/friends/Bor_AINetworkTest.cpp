// The waypoint network: the greedy route search over real actors linked by
// their link components (rows of small graphs), and the waypoints' update
// on the physics world (one event per entry, the table keeping the last
// waypoint entered, a receiver that leaves the table from inside the
// event).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frieze/Frise.h"
#include "game/friends/Bor_AINetworkUtils.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace ainetworkroutetest {
namespace {

using namespace ZOK;
using friendstest::FriendsFixture;

class Bor_AINetworkTest : public FriendsFixture {};

// --- the search ------------------------------------------------------------------

struct Node {
    const char* name;
    f32 x, y;
};
struct Link {
    const char* from;
    const char* to;
    // Null stands for a link without a tag, which gives kind 0, the same as "walk".
    const char* tag; // WaypointLinkType, or null
};
// A small graph with its expected route. The names of start and goal must be among the nodes, and
// links are one way, from the first name to the second.
struct SearchRow {
    const char* name;
    std::vector<Node> nodes;
    std::vector<Link> links;
    const char* start;
    const char* goal;
    // "S:0 A:1 G:1": each waypoint and the kind of the link leaving it;
    // empty for no route.
    const char* route;
};

// Turns a route into one line of text for comparison. The goal has no link leaving it, so it
// repeats the kind of the link that led to it: S to G by "wallrun" reads "S:3 G:3".
std::string routeText(const Bor_AINetworkUtils::Route& route) {
    std::string out;
    for (u32 i = 0; i < route.size(); ++i) {
        // A waypoint that is not an Actor, such as a frieze, is shown as "F".
        const Actor* a = DynamicCast<Actor>(route[i].waypoint);
        // The waypoints are named "n" + their row name (the fixture's own
        // actors "a", "b" and "c" would answer "A", "B", "C": names ignore case).
        const std::string name = a ? std::string(a->getUserFriendly().cStr()).substr(1) : "F";
        out += (i ? " " : "") + name + ":" + std::to_string(int(route[i].type));
    }
    return out;
}

TEST_F(Bor_AINetworkTest, TheSearchFollowsTheStepsNearestTheGoalAndNamesEachLinksKind) {
    // The step nearest the goal is expanded next, whatever the length of the way so far. In the
    // greedy trap A is about 3.2 from G, B about 4.5 and C 7, so A and then B are taken before C,
    // although S, C, G is only 10 long against about 15.4. In the dead-end row D is 1.4 away and
    // goes first, leads nowhere, and A at 5 follows. Equal distances, about 7.1 each, fall back on
    // the order of the links.
    const SearchRow rows[] = {
        {"a chain, its middle link a jump",
         {{"S", 0, 0}, {"A", 1, 0}, {"B", 2, 0}, {"G", 3, 0}},
         {{"S", "A", nullptr}, {"A", "B", "jump"}, {"B", "G", "walk"}},
         "S",
         "G",
         "S:0 A:1 B:0 G:0"},
        {"the dead end nearer the goal is expanded first, then the way on",
         {{"S", 0, 0}, {"D", 9, 1}, {"A", 5, 0}, {"G", 10, 0}},
         {{"S", "D", nullptr}, {"S", "A", nullptr}, {"A", "G", "wallrun"}},
         "S",
         "G",
         "S:0 A:3 G:3"},
        {"the greedy trap: the steps nearest the goal, not the shortest route",
         {{"S", 0, 0}, {"C", 3, 0}, {"A", 9, 3}, {"B", 8, 4}, {"G", 10, 0}},
         {{"S", "C", nullptr}, {"S", "A", nullptr}, {"C", "G", nullptr}, {"A", "B", nullptr}, {"B", "G", nullptr}},
         "S",
         "G",
         "S:0 A:0 B:0 G:0"},
        {"a start that is its own goal is reached through a cycle back to it",
         {{"S", 0, 0}, {"A", 1, 0}},
         {{"S", "A", nullptr}, {"A", "S", "jump"}},
         "S",
         "S",
         "S:0 A:1 S:1"},
        {"a start that is its own goal without a cycle has no route",
         {{"S", 0, 0}, {"A", 1, 0}},
         {{"S", "A", nullptr}},
         "S",
         "S",
         ""},
        {"start linked straight to the goal: both with that link's kind",
         {{"S", 0, 0}, {"G", 4, 0}},
         {{"S", "G", "wallrun"}},
         "S",
         "G",
         "S:3 G:3"},
        {"equal distances: the step added first is expanded first",
         {{"S", 0, 0}, {"A", 5, 5}, {"B", 5, -5}, {"G", 10, 0}},
         {{"S", "A", nullptr}, {"S", "B", nullptr}, {"A", "G", nullptr}, {"B", "G", "jump"}},
         "S",
         "G",
         "S:0 A:0 G:0"},
        {"equal distances, the links the other way round",
         {{"S", 0, 0}, {"A", 5, 5}, {"B", 5, -5}, {"G", 10, 0}},
         {{"S", "B", nullptr}, {"S", "A", nullptr}, {"A", "G", nullptr}, {"B", "G", "jump"}},
         "S",
         "G",
         "S:0 B:1 G:1"},
        {"the tag in capitals names the same kind",
         {{"S", 0, 0}, {"G", 2, 0}},
         {{"S", "G", "WALLJUMP"}},
         "S",
         "G",
         "S:2 G:2"},
        {"two links to one waypoint share the first one's tag",
         {{"S", 0, 0}, {"G", 2, 0}},
         {{"S", "G", "jump"}, {"S", "G", "wallrun"}},
         "S",
         "G",
         "S:1 G:1"},
        {"an unreachable goal",
         {{"S", 0, 0}, {"A", 1, 0}, {"G", 5, 0}},
         {{"S", "A", nullptr}, {"A", "S", nullptr}},
         "S",
         "G",
         ""},
        {"a start without links", {{"S", 0, 0}, {"G", 5, 0}}, {}, "S", "G", ""},
    };
    for (const SearchRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row in a fresh room of actors (the names repeat).
        TearDown();
        // The framework's own setup has already run, so the rebuild starts with a teardown and
        // leaves the last room to the framework's final one.
        SetUp();
        Actor* start = nullptr;
        Actor* goal = nullptr;
        std::vector<Actor*> made;
        // made runs parallel to the row's nodes; the linking loop below relies on equal indexes.
        for (const Node& n : row.nodes) {
            Actor* a = waypoint(("n" + std::string(n.name)).c_str(), n.x, n.y);
            made.push_back(a);
            // Two separate tests, because in some rows one waypoint is both start and goal.
            if (std::string(n.name) == row.start)
                start = a;
            if (std::string(n.name) == row.goal)
                goal = a;
        }
        // Links are added only after all the waypoints of the row exist. The source is found by
        // its index, the target is given by name.
        for (const Link& l : row.links)
            for (size_t i = 0; i < row.nodes.size(); ++i)
                if (std::string(row.nodes[i].name) == l.from)
                    link(made[i], ("n" + std::string(l.to)).c_str(), l.tag);
        // A misspelt start or goal in a row would leave a null pointer; this stops before the
        // search receives it.
        ASSERT_TRUE(start && goal);
        Bor_AINetworkUtils::Route route;
        const bool found = Bor_AINetworkUtils::pathFind(start, goal, route);
        EXPECT_EQ(routeText(route), row.route);
        // The return value and the route must agree: true goes with a filled route, false with an
        // empty one.
        EXPECT_EQ(found, std::string(row.route) != "");
    }
}

TEST_F(Bor_AINetworkTest, ALinkToAFriezeIsFollowedOnlyWhenTheFriezeIsTheGoal) {
    Frise* frieze = Frise::CreateNewObjectStatic();
    frieze->setUserFriendly(String8("nF"));
    // 1 away from G, while A is 5 away. If the frieze counted as a step it would be expanded
    // before A.
    frieze->setPos(Vec3d(9.f, 0.f, 0.f));
    addTo(*m_root, frieze);
    Actor* s = waypoint("nS", 0, 0);
    Actor* a = waypoint("nA", 5, 0);
    Actor* g = waypoint("nG", 10, 0);
    link(s, "nF");
    link(s, "nA");
    link(a, "nG", "jump");
    Bor_AINetworkUtils::Route route;
    ASSERT_TRUE(Bor_AINetworkUtils::pathFind(s, g, route));
    EXPECT_EQ(routeText(route), "S:0 A:1 G:1") << "the frieze nearer the goal is not a step";
    link(a, "nF", "wallrun");
    // route still holds the three waypoints of the first search, so the result also shows that a
    // search replaces the old content. The start's untagged link to the frieze is used, hence kind
    // 0 and not the 3 of the link from A.
    ASSERT_TRUE(Bor_AINetworkUtils::pathFind(s, frieze, route));
    EXPECT_EQ(routeText(route), "S:0 F:0") << "the frieze as the goal is reached straight from the start";
}

TEST_F(Bor_AINetworkTest, ASearchThatNeedsMoreThan64StepsHasNoRoute) {
    // A chain of 70 waypoints: each expansion adds one step, none is ever
    // dropped, so the 65th ends the search; 60 are within reach.
    std::vector<Actor*> chain;
    for (int i = 0; i < 70; ++i) {
        const std::string name = "N" + std::to_string(i);
        chain.push_back(waypoint(name.c_str(), f32(i), 0.f));
        // Only forward links, so there is a single way through the chain and no choice that could
        // save steps.
        if (i > 0)
            link(chain[size_t(i) - 1], name.c_str());
    }
    Bor_AINetworkUtils::Route route;
    // The goal is 69 links away, more than the 64 steps allowed. The graph does connect the two
    // ends, so it is the limit that ends the search.
    EXPECT_FALSE(Bor_AINetworkUtils::pathFind(chain.front(), chain.back(), route));
    // A failed search must leave nothing behind, not even the part of the chain it went through.
    EXPECT_TRUE(route.empty());
    ASSERT_TRUE(Bor_AINetworkUtils::pathFind(chain.front(), chain[60], route));
    // 60 links join 61 waypoints, with the start and the goal both counted.
    EXPECT_EQ(route.size(), 61u);
    EXPECT_EQ(route[60].waypoint, chain[60]);
}

// --- the waypoints' update ----------------------------------------------------------

TEST_F(Bor_AINetworkTest, AnActorIsToldOnceEachTimeItEntersAndKeepsTheLastWaypoint) {
    Actor* wp = waypoint("wp", 0, 0);
    linktest::RecordingActor* hero = walker("hero", 5, 0);
    // The senders of the events, as they arrive.
    static std::vector<u32> s_senders;
    // The vector is static so that the hook can use it without a capture. It outlives the test and
    // has to be emptied before a run.
    s_senders.clear();
    hero->hook = [](linktest::RecordingActor*, Event* event) {
        if (Bor_EventAINetworkWaypoint* e = DynamicCast<Bor_EventAINetworkWaypoint>(event))
            s_senders.push_back(e->getSender().getValue());
    };
    const ActorRef heroRef(hero->getRef());
    frame();
    EXPECT_EQ(entries(hero), 0) << "outside";
    // The hero is in the network's table but has entered nothing yet, so the reference he gets
    // back is empty.
    EXPECT_FALSE(network().getWaypointFromActor(heroRef).isValid());
    moveTo(hero, 0.5f, 0);
    frame();
    EXPECT_EQ(entries(hero), 1) << "entered";
    EXPECT_EQ(network().getWaypointFromActor(heroRef), ActorRef(wp->getRef()));
    // Another place inside the same waypoint, then two frames: neither moving within it nor
    // waiting counts as entering.
    moveTo(hero, -0.5f, 0.2f);
    frame();
    frame();
    EXPECT_EQ(entries(hero), 1) << "staying inside sends nothing";
    moveTo(hero, 5, 0);
    frame();
    EXPECT_EQ(entries(hero), 1) << "leaving sends nothing";
    EXPECT_EQ(network().getWaypointFromActor(heroRef), ActorRef(wp->getRef())) << "and keeps the waypoint";
    // He counts as entering again only because the frame spent outside took him off the waypoint's
    // list of those inside.
    moveTo(hero, 0, 0);
    frame();
    EXPECT_EQ(entries(hero), 2) << "entering again";
    EXPECT_EQ(s_senders, (std::vector<u32>{wp->getRef().getValue(), wp->getRef().getValue()}))
        << "the waypoint is the sender";
}

TEST_F(Bor_AINetworkTest, EachOfTwoOverlappingWaypointsTellsTheActorAndTheLaterUpdateWins) {
    // The waypoints are 1.5 apart and the hero stands 0.8 from one and 0.7 from the other, inside
    // both.
    waypoint("first", 0, 0);
    Actor* second = waypoint("second", 1.5f, 0);
    linktest::RecordingActor* hero = walker("hero", 0.8f, 0);
    // Stands in the same place as the hero, so only the last argument can explain why he is not
    // found.
    linktest::RecordingActor* ghost = walker("ghost", 0.8f, 0, true);
    frame();
    EXPECT_EQ(entries(hero), 2);
    // Both waypoints report within one frame and the table has room for a single one, so the
    // second report overwrites the first.
    EXPECT_EQ(network().getWaypointFromActor(ActorRef(hero->getRef())), ActorRef(second->getRef()));
    EXPECT_EQ(entries(ghost), 0) << "an actor that answers no shape query is never seen";
    EXPECT_FALSE(network().getWaypointFromActor(ActorRef(ghost->getRef())).isValid());
}

TEST_F(Bor_AINetworkTest, ActorsPastThe32ndInsideOneWaypointAreIgnoredThatFrame) {
    waypoint("crowded", 0, 0);
    // All 34 stand on one spot, so distance cannot decide who is left out; the first 32 created
    // are the ones found.
    std::vector<linktest::RecordingActor*> crowd;
    for (int i = 0; i < 34; ++i)
        crowd.push_back(walker(("w" + std::to_string(i)).c_str(), 0.f, 0.f));
    // The second frame shows that the two left out are not caught up on later and that the 32 are
    // not told again.
    frame();
    frame();
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(entries(crowd[size_t(i)]), i < 32 ? 1 : 0) << i;
    EXPECT_EQ(m_waypoints[0]->getActorsInside().size(), 32u);
    // One of the 32 leaves: the 33rd is found within the 32 and told.
    moveTo(crowd[0], 9, 0);
    // With crowd[0] gone, numbers 1 to 32 fill the 32 places. Number 32 is the only newcomer and
    // number 33 is still one too many.
    frame();
    EXPECT_EQ(entries(crowd[32]), 1);
    EXPECT_EQ(entries(crowd[33]), 0);
}

TEST_F(Bor_AINetworkTest, AWaypointWithoutAShapeTakesPartInNothing) {
    // The last argument leaves the shape out. The hero stands right at its centre, where he would
    // otherwise be inside.
    waypoint("bare", 0, 0, false);
    linktest::RecordingActor* hero = walker("hero", 0, 0);
    frame();
    EXPECT_EQ(entries(hero), 0);
    EXPECT_EQ(m_waypoints[0]->getScaledShape(), nullptr);
}

TEST_F(Bor_AINetworkTest, AReceiverThatLeavesTheTableFromInsideTheEventEndsTheWalkWithinIt) {
    waypoint("wp", 0, 0);
    linktest::RecordingActor* first = walker("first", 0, 0);
    linktest::RecordingActor* second = walker("second", 0.2f, 0);
    linktest::RecordingActor* third = walker("third", -0.2f, 0);
    // The first unregisters itself and the third when told: the table
    // shrinks to one entry under the walk.
    struct Pair {
        // The actor passes this to the hook as an untyped pointer, so it has to live until the
        // last frame of the test.
        Actor* self;
        Actor* other;
    } pair{first, third};
    first->user = &pair;
    first->hook = [](linktest::RecordingActor* self, Event* event) {
        // Other events must not trigger the removal; only the waypoint's event arrives during the
        // walk over the table.
        if (!DynamicCast<Bor_EventAINetworkWaypoint>(event))
            return;
        const Pair* p = static_cast<const Pair*>(self->user);
        // The table starts as first, second, third. Removing the first moves the third to index 0;
        // removing the third then moves the second there. The walk goes on to index 1, but the
        // size is now 1, so it ends.
        Bor_AINetworkManager::instance()->unregisterActor(ActorRef(p->self->getRef()));
        Bor_AINetworkManager::instance()->unregisterActor(ActorRef(p->other->getRef()));
    };
    frame();
    EXPECT_EQ(entries(first), 1);
    EXPECT_EQ(entries(third), 0) << "unregistered before its turn: not told";
    // He was inside all the time and was missed only because his entry moved behind the walk.
    EXPECT_EQ(entries(second), 0) << "moved to the place already walked";
    EXPECT_EQ(network().getActors().size(), 1u);
    EXPECT_EQ(network().getActors()[0].m_actor, ActorRef(second->getRef()));
    // The second is now at index 0, where a new walk begins. The first is no longer in the table,
    // so his count stays at 1.
    frame();
    EXPECT_EQ(entries(second), 1) << "the entry moved into the freed place is told at the next frame";
    EXPECT_EQ(entries(first), 1);
}

} // namespace
} // namespace ainetworkroutetest
