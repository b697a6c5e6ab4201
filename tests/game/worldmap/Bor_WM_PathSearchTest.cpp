// The world map's path search (findSpot) and the lead's choice of a move
// from the stick (findMove) on small graphs of nodes and spots.
#include <string>

#include "game/screens/Bor_GameScreen_WorldMap.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "tests/game/worldmap/WorldMapTestSupport.h"

namespace worldmaptest {
namespace {

using NodeList = Bor_GameScreen_WorldMap::NodeList;

class PathSearchTest : public WorldMapFixture {
protected:
    // A chain of plain nodes n1..nCount from (1, 0) to the right, the first
    // linked from start; the last one optionally carries a spot.
    std::vector<TrajectoryNodeComponent*> chain(TrajectoryNodeComponent* start, u32 count, const char* prefix) {
        std::vector<TrajectoryNodeComponent*> nodes;
        TrajectoryNodeComponent* prev = start;
        for (u32 i = 1; i <= count; ++i) {
            const std::string name = std::string(prefix) + std::to_string(i);
            TrajectoryNodeComponent* n = node(name.c_str(), Vec3d(f32(i), 0.f, 0.f));
            link(prev, n);
            nodes.push_back(n);
            prev = n;
        }
        return nodes;
    }
    // The search from start, start listed as visited as findMove lists it.
    bool search(TrajectoryNodeComponent* from, NodeList& path, NodeList* visitedOut = nullptr) {
        NodeList visited;
        visited.push_back(from);
        const bool found = Bor_GameScreen_WorldMap::findSpot(from, path, visited, 1);
        if (visitedOut)
            *visitedOut = visited;
        return found;
    }
};

TEST_F(PathSearchTest, AChainFindsASpotFifteenLevelsDownAndNotSixteen) {
    makeGame();
    struct Row {
        const char* name;
        u32 steps; // nodes after the searched one, the last a spot
        bool found;
    } rows[] = {
        {"the spot next door", 1, true},
        {"fifteen levels down", 15, true},
        {"sixteen levels down", 16, false},
    };
    u32 index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string prefix = "r" + std::to_string(index++) + "_";
        TrajectoryNodeComponent* from = node((prefix + "from").c_str(), Vec3d(0.f, 0.f, 0.f));
        std::vector<TrajectoryNodeComponent*> nodes = chain(from, row.steps, prefix.c_str());
        levelSpot(nodes.back(), "lvl_a");
        NodeList path;
        EXPECT_EQ(search(from, path), row.found);
        if (row.found) {
            ASSERT_EQ(path.size(), row.steps);
            EXPECT_EQ(path[0], nodes.front());
            EXPECT_EQ(path[path.size() - 1], nodes.back()) << "the path ends on the spot";
        }
    }
}

TEST_F(PathSearchTest, ChildrenComeBeforeParentsAndACycleIsWalkedOnce) {
    makeGame();
    // from -> a -> spot_child; p -> from, p -> spot_parent. A cycle c1 -> c2 -> c1 hangs off a.
    TrajectoryNodeComponent* from = node("from", Vec3d(0.f, 0.f, 0.f));
    TrajectoryNodeComponent* a = node("a", Vec3d(1.f, 0.f, 0.f));
    TrajectoryNodeComponent* childSpot = node("spot_child", Vec3d(2.f, 0.f, 0.f));
    TrajectoryNodeComponent* p = node("p", Vec3d(-1.f, 0.f, 0.f));
    TrajectoryNodeComponent* parentSpot = node("spot_parent", Vec3d(-2.f, 0.f, 0.f));
    TrajectoryNodeComponent* c1 = node("c1", Vec3d(1.f, 1.f, 0.f));
    TrajectoryNodeComponent* c2 = node("c2", Vec3d(1.f, 2.f, 0.f));
    link(a, c1);
    link(c1, c2);
    link(c2, c1);
    link(a, childSpot);
    link(from, a);
    link(p, from);
    link(p, parentSpot);
    levelSpot(childSpot, "lvl_a");
    levelSpot(parentSpot, "lvl_b");
    NodeList path;
    NodeList visited;
    ASSERT_TRUE(search(from, path, &visited));
    EXPECT_EQ(names(path), "a spot_child");
    EXPECT_EQ(names(visited), "from a c1 c2 spot_child") << "the cycle is entered once, the parent never";
}

TEST_F(PathSearchTest, AFullVisitedListEndsTheSearchWithoutASpot) {
    makeGame();
    // 70 dead ends around the start, then the spot: the visited list fills
    // before the spot is reached.
    TrajectoryNodeComponent* from = node("from", Vec3d(0.f, 0.f, 0.f));
    for (u32 i = 0; i < 62; ++i)
        link(from, node(("dead" + std::to_string(i)).c_str(), Vec3d(1.f, f32(i), 0.f)));
    TrajectoryNodeComponent* target = node("target", Vec3d(-1.f, 0.f, 0.f));
    link(from, target);
    levelSpot(target, "lvl_a");
    NodeList path;
    NodeList visited;
    EXPECT_TRUE(search(from, path, &visited)) << "63 nodes fit";
    EXPECT_EQ(visited.size(), 64u);
    // One dead end more: the list is full before the spot.
    Actor* extraActor = nullptr;
    {
        TrajectoryNodeComponent* extra = node("dead62", Vec3d(1.f, 62.f, 0.f));
        extraActor = extra->getActor();
        ChildEntryList& children = from->getLinkComponent()->getChildren();
        children.insert(children.begin(), ChildEntry(ObjectPath("dead62")));
        m_links->addLink(from->getActor()->getRef(), extraActor->getRef());
    }
    path.clear();
    EXPECT_FALSE(search(from, path, &visited));
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(visited.size(), 64u) << "the list never grows past its room";
}

// The lead on spot "a" with its neighbours; the stick picks one.
class FindMoveTest : public PathSearchTest {
protected:
    void SetUp() override {
        PathSearchTest::SetUp();
        makeGame();
        level("lvl_a").m_spotState = Spot_Open;
        m_lead = node("lead", Vec3d(0.f, 0.f, 0.f));
        m_controller = new Bor_WM_ControllerComponent();
        m_controller->setTemplate(&m_controllerTpl);
        m_lead->getActor()->addComponent(m_controller);
        m_controller->onActorLoaded(Pickable::HotReload_None);
        m_start = node("a", Vec3d(0.f, 0.f, 0.f));
        levelSpot(m_start, "lvl_a");
    }
    Bor_WM_LeadAbility& lead() { return m_controller->getLeadAbility(); }
    bool move(Vec2d dir) { return lead().findMove(dir, ActorRef(m_start->getActor())); }
    std::string pathNames() const {
        std::string text;
        const Vector<ActorRef>& path = m_controller->getLeadAbility().getPath();
        for (u32 i = 0; i < path.size(); ++i)
            text +=
                (i ? " " : "") + std::string(path[i].getActor() ? path[i].getActor()->getUserFriendly().cStr() : "?");
        return text;
    }

    Bor_WM_ControllerComponent_Template m_controllerTpl;
    Bor_WM_ControllerComponent* m_controller = nullptr;
    TrajectoryNodeComponent* m_lead = nullptr;
    TrajectoryNodeComponent* m_start = nullptr;
};

TEST_F(FindMoveTest, TheStickPicksTheNearestAngleAndTiesKeepTheChildListedFirst) {
    // A child and a parent in the same direction tie: the child, listed
    // first, wins.
    TrajectoryNodeComponent* right = node("right", Vec3d(2.f, 0.f, 0.f));
    TrajectoryNodeComponent* rightSpot = node("spot_right", Vec3d(4.f, 0.f, 0.f));
    TrajectoryNodeComponent* parentRight = node("parent_right", Vec3d(3.f, 0.f, 0.f));
    TrajectoryNodeComponent* up = node("up", Vec3d(0.f, 3.f, 0.f));
    link(m_start, right);
    link(right, rightSpot);
    link(parentRight, m_start);
    link(m_start, up);
    levelSpot(rightSpot, "lvl_a");
    levelSpot(parentRight, "lvl_a");
    levelSpot(up, "lvl_a");
    ASSERT_TRUE(move(Vec2d(1.f, 0.f)));
    EXPECT_EQ(pathNames(), "a right spot_right") << "the child ties with the parent and comes first";
    ASSERT_TRUE(move(Vec2d(0.f, 1.f)));
    EXPECT_EQ(pathNames(), "a up");
    // Within the widest angle of the nearest it moves; past every one of
    // them nothing.
    EXPECT_TRUE(move(Vec2d(0.8f, 0.6f)));
    EXPECT_EQ(pathNames(), "a right spot_right");
    EXPECT_FALSE(move(Vec2d(-1.f, -0.01f)));
}

TEST_F(FindMoveTest, ClosedSpotsAndDeadEndsAreNoCandidates) {
    TrajectoryNodeComponent* closed = node("closed", Vec3d(2.f, 0.f, 0.f));
    levelSpot(closed, "lvl_b"); // lvl_a not completed: lvl_b stays closed
    TrajectoryNodeComponent* dead = node("dead", Vec3d(0.f, 2.f, 0.f));
    link(m_start, closed);
    link(m_start, dead);
    EXPECT_FALSE(move(Vec2d(1.f, 0.f))) << "a closed spot is not accessible";
    EXPECT_FALSE(move(Vec2d(0.f, 1.f))) << "a chain without a spot";
    level("lvl_b").m_spotState = Spot_Open;
    EXPECT_TRUE(move(Vec2d(1.f, 0.f)));
    EXPECT_EQ(pathNames(), "a closed");
    EXPECT_EQ(m_controller->getState(), u32(WMState_Walk)) << "a plain link walks";
}

} // namespace
} // namespace worldmaptest
