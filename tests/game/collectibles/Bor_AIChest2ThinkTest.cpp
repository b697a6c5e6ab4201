// The chest's escape search and its think nodes: candidates in order of
// straightness from the way in, an occupied hiding spot neither chosen nor
// searched through, the straight-only search, the depth limit, graphs
// larger than the search's lists; a chest with no route stays and waits,
// and leaves once a spot is free; on its route it turns round when a
// player reaches its destination first, and not again before the delay.
#include <gtest/gtest.h>

#include <string>

#include "ChestTestSupport.h"

namespace chesttest {
namespace {

using namespace trajectory;
typedef Bor_AIChest2Behavior Chest;

class Bor_AIChest2ThinkTest : public ChestFixture {
protected:
    void SetUp() override {
        ChestFixture::SetUp();
        m_tpl = chestTemplate();
        m_tpl->m_thinkTime = 0.5f;
        m_tpl->m_detectorWait = 0.5f;
        m_tpl->m_turnaroundEnabled = 1;
        m_tpl->m_turnaroundDelay = 0.5f;
        m_tpl->m_minSpeed = 4.f;
        m_tpl->m_maxSpeed = 4.f;
        m_tpl->m_vulnerableSpeed = 4.f;
    }
    // The chest (not linked to any node) whose search the test calls.
    Chest* searcher() {
        m_actor = chest(m_tpl, Vec3d(0.f, 0.f, 0.f), nullptr);
        return chestOf(m_actor);
    }
    std::vector<std::string> search(Chest* c, TrajectoryNodeComponent* from, TrajectoryNodeComponent* at,
                                    int straightOnly, bool* found = nullptr) {
        Chest::NodeArray path, visited;
        visited.push_back(at);
        const bool ok = c->findPath(from, at, path, visited, 0, straightOnly);
        if (found)
            *found = ok;
        std::vector<std::string> names;
        for (TrajectoryNodeComponent* n : path)
            names.push_back(n->getActor()->getUserFriendly().cStr());
        return names;
    }
    static std::vector<std::string> route(const Chest* c) {
        std::vector<std::string> names;
        for (const ActorRef& r : c->getFollower()->getNodeList())
            names.push_back(r.getActor() ? r.getActor()->getUserFriendly().cStr() : "?");
        return names;
    }
    void run(int frames, f32 dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i)
            frame(m_actor, dt);
    }

    Bor_AIChest2Behavior_Template* m_tpl = nullptr;
    Actor* m_actor = nullptr;
};

typedef std::vector<std::string> Names;

TEST_F(Bor_AIChest2ThinkTest, CandidatesAreTriedInOrderOfStraightnessFromTheWayIn) {
    TrajectoryNodeComponent* t = node("t", Vec3d(0.f, 0.f, 0.f));
    TrajectoryNodeComponent* west = node("west", Vec3d(-4.f, 0.f, 0.f));
    TrajectoryNodeComponent* south = node("south", Vec3d(0.f, -4.f, 0.f));
    TrajectoryNodeComponent* east = node("east", Vec3d(4.f, 0.f, 0.f), chest::ThinkTimed);
    TrajectoryNodeComponent* north = node("north", Vec3d(0.f, 4.f, 0.f), chest::ThinkTimed);
    TrajectoryNodeComponent* se = node("se", Vec3d(3.f, -3.f, 0.f), chest::ThinkTimed);
    link(west, t);
    link(south, t);
    link(t, north);
    link(t, se);
    link(t, east);
    Chest* c = searcher();
    struct Row {
        const char* name;
        TrajectoryNodeComponent* from;
        Names path;
    };
    // The node the chest came from is a parent of t and a candidate too
    // unless it is the avoided node.
    const Row rows[] = {
        {"coming from the west: straight on east", west, {"east"}},
        {"coming from the south: straight on north", south, {"north"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(search(c, row.from, t, 0), row.path);
    }
    // The avoided node is never a candidate, even as the best one.
    TrajectoryNodeComponent* back = node("back", Vec3d(-8.f, 0.f, 0.f), chest::ThinkTimed);
    link(back, west);
    c->setAvoidedNode(ActorRef(east->getActor()));
    EXPECT_EQ(search(c, west, t, 0), Names{"se"});
}

TEST_F(Bor_AIChest2ThinkTest, AnOccupiedHidingSpotIsNeitherChosenNorSearchedThrough) {
    TrajectoryNodeComponent* p = node("p", Vec3d(-4.f, 0.f, 0.f));
    TrajectoryNodeComponent* t = node("t", Vec3d(0.f, 0.f, 0.f));
    TrajectoryNodeComponent* ahead = node("ahead", Vec3d(4.f, 0.f, 0.f), chest::ThinkOwnDetector, true);
    TrajectoryNodeComponent* beyond = node("beyond", Vec3d(8.f, 0.f, 0.f), chest::ThinkTimed);
    TrajectoryNodeComponent* side = node("side", Vec3d(3.f, 3.f, 0.f));
    TrajectoryNodeComponent* far = node("far", Vec3d(6.f, 6.f, 0.f), chest::ThinkLinkedDetector);
    Actor* watcher = named("watcher", Vec3d(6.f, 7.f, 0.f));
    zoktest::addLoadedComponent<PlayerDetectorComponent>(*watcher, m_detectorTpl);
    far->getLinkComponent()->getChildren().push_back(ChildEntry(ObjectPath("watcher")));
    link(p, t);
    link(t, ahead);
    link(ahead, beyond);
    link(t, side);
    link(side, far);
    Chest* c = searcher();
    Actor* player = named("player", Vec3d(4.f, 0.f, 0.f));

    EXPECT_EQ(search(c, p, t, 0), Names{"ahead"}) << "a free detector spot is chosen at once";
    occupy(ahead, player);
    EXPECT_EQ(search(c, p, t, 0), (Names{"side", "far"})) << "the linked detector's spot, through side";
    bool found = true;
    EXPECT_TRUE(search(c, p, t, 1, &found).empty()) << "straight only: the occupied spot alone is tried";
    EXPECT_FALSE(found);
    watcher->GetComponent<PlayerDetectorComponent>()->getActorsInside().push_back(ActorRef(player));
    EXPECT_TRUE(search(c, p, t, 0, &found).empty()) << "beyond is reached only through ahead";
    EXPECT_FALSE(found);
}

TEST_F(Bor_AIChest2ThinkTest, TheSearchStopsSixteenLevelsDown) {
    struct Row {
        const char* name;
        u32 plainNodes;
        bool found;
    };
    const Row rows[] = {{"15 plain nodes to the spot", 15, true}, {"16 plain nodes to the spot", 16, false}};
    u32 made = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string prefix = "c" + std::to_string(made++) + "_";
        TrajectoryNodeComponent* p = node((prefix + "p").c_str(), Vec3d(-1.f, 0.f, 0.f));
        TrajectoryNodeComponent* t = node((prefix + "t").c_str(), Vec3d(0.f, 0.f, 0.f));
        link(p, t);
        TrajectoryNodeComponent* last = t;
        for (u32 i = 0; i < row.plainNodes; ++i) {
            TrajectoryNodeComponent* n = node((prefix + std::to_string(i)).c_str(), Vec3d(f32(i + 1), 0.f, 0.f));
            link(last, n);
            last = n;
        }
        link(last, node((prefix + "spot").c_str(), Vec3d(f32(row.plainNodes + 1), 0.f, 0.f), chest::ThinkTimed));
        Chest* c = m_actor ? chestOf(m_actor) : searcher();
        bool found = !row.found;
        const Names path = search(c, p, t, 0, &found);
        EXPECT_EQ(found, row.found);
        EXPECT_EQ(path.size(), row.found ? row.plainNodes + 1 : 0u);
    }
}

// A hub with 70 dead-end children and a tree of 111 nodes: the lists of 64
// stop taking nodes, the search ends without a route and nothing leaks
// into the next search.
TEST_F(Bor_AIChest2ThinkTest, AGraphLargerThanTheSearchsListsEndsTheSearchInBoundedTime) {
    TrajectoryNodeComponent* p = node("p", Vec3d(-1.f, 0.f, 0.f));
    TrajectoryNodeComponent* hub = node("hub", Vec3d(0.f, 0.f, 0.f));
    link(p, hub);
    for (int i = 0; i < 70; ++i)
        link(hub, node(("leaf" + std::to_string(i)).c_str(), Vec3d(1.f, f32(i), 0.f)));
    Chest* c = searcher();
    bool found = true;
    EXPECT_TRUE(search(c, p, hub, 0, &found).empty());
    EXPECT_FALSE(found);

    TrajectoryNodeComponent* root = node("root", Vec3d(0.f, 100.f, 0.f));
    link(p, root);
    for (int i = 0; i < 10; ++i) {
        TrajectoryNodeComponent* branch = node(("b" + std::to_string(i)).c_str(), Vec3d(1.f, 100.f + i, 0.f));
        link(root, branch);
        for (int j = 0; j < 10; ++j)
            link(branch, node(("b" + std::to_string(i) + "_" + std::to_string(j)).c_str(),
                              Vec3d(2.f, 100.f + 10.f * i + j, 0.f)));
    }
    // A spot at the end of the last branch: past the visited list's room.
    TrajectoryNodeComponent* lastBranch = node("b9_spot_way", Vec3d(3.f, 300.f, 0.f));
    link(node("b9_end", Vec3d(2.5f, 300.f, 0.f)), lastBranch);
    EXPECT_TRUE(search(c, p, root, 0, &found).empty());
    EXPECT_FALSE(found);
    // The shared candidate buffer is given back whole each time: a second
    // search needs no more room.
    const u32 capacity = c->getCandidateCapacity();
    search(c, p, root, 0, &found);
    EXPECT_EQ(c->getCandidateCapacity(), capacity);
}

// a -> t (timed think node) -> s (a detector hiding spot); the link t -> s
// makes the chest vulnerable, so it thinks at t.
class Bor_AIChest2ThinkRoadTest : public Bor_AIChest2ThinkTest {
protected:
    void SetUp() override {
        Bor_AIChest2ThinkTest::SetUp();
        m_a = node("a", Vec3d(0.f, 0.f, 0.f));
        m_t = node("t", Vec3d(2.f, 0.f, 0.f), chest::ThinkTimed);
        m_s = node("s", Vec3d(6.f, 0.f, 0.f), chest::ThinkOwnDetector, true);
        link(m_a, m_t, LinkStraight);
        tag(link(m_t, m_s, LinkDefault), chest::TagVulnerable, "true");
        m_actor = chest(m_tpl, Vec3d(0.f, 0.f, 0.f), m_a);
        m_chest = chestOf(m_actor);
        m_chest->onActivate();
        m_player = named("player", Vec3d(-3.f, 0.f, 0.f));
    }
    TrajectoryNodeComponent *m_a = nullptr, *m_t = nullptr, *m_s = nullptr;
    Chest* m_chest = nullptr;
    Actor* m_player = nullptr;
};

TEST_F(Bor_AIChest2ThinkRoadTest, WithNoRouteTheChestStaysAndWaitsThenLeavesOnceASpotIsFree) {
    occupy(m_s, m_player);
    trigger(m_actor);
    run(45); // 2 units at 4 a second, and a few frames more
    EXPECT_EQ(m_chest->getState(), Chest::State_ThinkTimed);
    EXPECT_TRUE(m_chest->isVulnerable());
    EXPECT_TRUE(m_chest->hasThought());
    EXPECT_FALSE(m_chest->getFollower()->isActive()) << "no route: it waits at the think node";
    EXPECT_NEAR(m_actor->getPos().x, 2.f, 1e-3f);
    run(60);
    EXPECT_EQ(m_chest->getState(), Chest::State_ThinkTimed) << "its timer ran out: full searches, still none";
    EXPECT_FLOAT_EQ(m_chest->getThinkTimer(), 0.f);

    m_s->getActor()->GetComponent<PlayerDetectorComponent>()->getActorsInside().clear();
    run(2);
    EXPECT_EQ(route(m_chest), (Names{"t", "s"}));
    EXPECT_EQ(m_chest->getState(), Chest::State_Run);
    EXPECT_EQ(m_chest->getThinkType(), Chest::ThinkNone);
    run(70);
    EXPECT_NEAR(m_actor->getPos().x, 6.f, 1e-3f);
    EXPECT_EQ(m_chest->getState(), Chest::State_ThinkDetect) << "at its destination it thinks again";
}

// The first path, walked from the links, has no node list: a vulnerable
// chest with turning enabled has nothing to turn on, whatever the
// detectors hold.
TEST_F(Bor_AIChest2ThinkRoadTest, OnItsFirstPathAVulnerableChestHasNoDestinationToTurnFrom) {
    link(m_a, m_t, LinkDefault); // a second, running link first in a's list
    m_a->getLinkComponent()->getChildren().erase(m_a->getLinkComponent()->getChildren().begin());
    m_chest->setVulnerable(1);
    occupy(m_s, m_player);
    trigger(m_actor);
    run(10);
    EXPECT_EQ(m_chest->getState(), Chest::State_Run);
    EXPECT_TRUE(m_chest->getFollower()->getNodeList().empty());
    EXPECT_EQ(m_chest->getFollower()->getData().getCurrentNode(), m_a);
}

TEST_F(Bor_AIChest2ThinkRoadTest, APlayerAtTheDestinationTurnsTheVulnerableChestRoundNotBeforeTheDelay) {
    trigger(m_actor);
    run(34);
    ASSERT_EQ(route(m_chest), (Names{"t", "s"}));
    EXPECT_TRUE(m_chest->isVulnerable());
    run(1);
    EXPECT_EQ(m_chest->getState(), Chest::State_Run);
    occupy(m_s, m_player);
    run(6);
    EXPECT_EQ(route(m_chest), (Names{"t", "s"})) << "within the delay";
    int frames = 6;
    for (; frames < 60 && route(m_chest) != Names{"s", "t"}; ++frames)
        run(1);
    EXPECT_EQ(route(m_chest), (Names{"s", "t"})) << "turned round";
    EXPECT_NEAR(frames / 60.f, 0.5f, 0.1f) << "once the delay from the route's start ran out";
    EXPECT_FLOAT_EQ(m_chest->getTurnaroundTimer(), 0.5f) << "and the delay starts again";
    run(6);
    EXPECT_EQ(route(m_chest), (Names{"s", "t"})) << "t has no detector: it runs on back";
}

} // namespace
} // namespace chesttest
