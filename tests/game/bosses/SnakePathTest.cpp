// The node graph and the head's path: segment sampling on a curve and on a
// straight start, the choice of the next node (the previous node, the
// recently-left memory, the selector, the leading player, the 64 links),
// a short segment and a large step passing several nodes in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SnakeTestSupport.h"

namespace snakepathtest {

using namespace ZOK;
using snaketest::SnakeFixture;
using snaketest::TestSnake;
using Segment = Bor_BossMorayNodeComponent::Segment;

// Keeps the node events a snake or a node's child receives.
class NodeLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* r = DynamicCast<Bor_EventBossMorayNodeReached>(e))
            senders.push_back(r->getSender());
    }
    std::vector<ObjectRef> senders;
};

class SnakePathTest : public SnakeFixture {};

TEST_F(SnakePathTest, AStraightStartRunsFromTheStartCentreToTheArrivalPoint) {
    Actor& a = node(Vec2d(0.f, 0.f), 1.f);
    Actor& b = node(Vec2d(10.f, 0.f), 2.f);
    const Segment s(nullptr, &a, &b);
    EXPECT_FLOAT_EQ(s.m_straightLength, 7.f);
    f32 d = 4.f;
    Vec3d pos;
    EXPECT_FALSE(s.getPosAtDist(d, pos));
    EXPECT_FLOAT_EQ(pos.x, 4.f);
    d = 9.f;
    EXPECT_TRUE(s.getPosAtDist(d, pos)) << "past the arrival point at 1 + 7";
    EXPECT_FLOAT_EQ(d, 1.f);
}

TEST_F(SnakePathTest, ACurveAroundTheStartNodeJoinsTheIncomingAndOutgoingLines) {
    Actor& prev = node(Vec2d(0.f, -10.f), 1.f);
    Actor& a = node(Vec2d(0.f, 0.f), 1.f);
    Actor& b = node(Vec2d(10.f, 0.f), 1.f);
    const Segment s(&prev, &a, &b);
    EXPECT_FLOAT_EQ(s.m_entry.y, -1.f);
    EXPECT_FLOAT_EQ(s.m_exit.x, 1.f);
    const f32 curve = s.computeCurveLength();
    // The quadratic curve from (0, -1) over (0, 0) to (1, 0): longer than the
    // chord, shorter than the two legs.
    EXPECT_GT(curve, std::sqrt(2.f));
    EXPECT_LT(curve, 2.f);
    f32 d = 0.f;
    Vec3d pos;
    EXPECT_FALSE(s.getPosAtDist(d, pos));
    EXPECT_NEAR(pos.y, -1.f, 1e-5f);
    d = curve * 0.5f;
    EXPECT_FALSE(s.getPosAtDist(d, pos));
    EXPECT_NEAR(pos.x, 0.25f, 1e-3f) << "the curve's middle (t = 1/2 by symmetry)";
    EXPECT_NEAR(pos.y, -0.25f, 1e-3f);
    d = curve + 2.f;
    EXPECT_FALSE(s.getPosAtDist(d, pos));
    EXPECT_NEAR(pos.x, 3.f, 1e-4f);
    // The cached length gives the same answers.
    for (f32 at : {0.1f, 0.9f, 1.5f, 5.f, 20.f}) {
        f32 d1 = at, d2 = at;
        Vec3d p1, p2;
        EXPECT_EQ(s.getPosAtDist(d1, p1), s.getPosAtDistCached(d2, p2, curve)) << at;
        EXPECT_NEAR(d1, d2, 1e-4f);
        EXPECT_NEAR(p1.x, p2.x, 1e-4f);
        EXPECT_NEAR(p1.y, p2.y, 1e-4f);
    }
}

TEST_F(SnakePathTest, ASegmentShorterThanTheSumOfTheRadiiLeavesRightAfterTheCurve) {
    Actor& prev = node(Vec2d(-10.f, 0.f), 1.f);
    Actor& a = node(Vec2d(0.f, 0.f), 1.f);
    Actor& b = node(Vec2d(1.f, 0.f), 1.f);
    const Segment s(&prev, &a, &b);
    EXPECT_FLOAT_EQ(s.m_straightLength, -1.f);
    const f32 curve = s.computeCurveLength();
    f32 d = curve + 0.01f;
    Vec3d pos;
    EXPECT_TRUE(s.getPosAtDist(d, pos));
    EXPECT_NEAR(d, 1.01f, 1e-4f) << "the negative straight part gives distance back";
}

TEST_F(SnakePathTest, ANodeWhoseOnlyChildIsThePreviousNodeEndsThePath) {
    Actor& a = node(Vec2d(0.f, 0.f));
    Actor& b = node(Vec2d(5.f, 0.f));
    link(a, b);
    link(b, a);
    TestSnake& s = snake();
    const auto next = s.chooseNextNode(nodeOf(a), nodeOf(b));
    EXPECT_EQ(next.m_node, nullptr);
    const auto first = s.chooseNextNode(nullptr, nodeOf(b));
    EXPECT_EQ(first.m_node, nodeOf(a));
}

TEST_F(SnakePathTest, TheRecentlyLeftMemoryIsIgnoredWhenItWouldEmptyTheList) {
    Actor& hub = node(Vec2d(0.f, 0.f));
    Actor& a = node(Vec2d(5.f, 0.f));
    Actor& b = node(Vec2d(-5.f, 0.f));
    Actor& c = node(Vec2d(0.f, 5.f));
    link(hub, a);
    link(hub, b);
    m_snakeTpl.m_recentNodeMemory = 2;
    TestSnake& s = snake();
    // b left recently, then a: reached from a with b in memory.
    s.setCurrentNode(nodeOf(b), nodeOf(c), 0);
    ASSERT_EQ(s.getRecentNodes().size(), 1u);
    EXPECT_EQ(s.chooseNextNode(nodeOf(a), nodeOf(hub)).m_node, nodeOf(b));
    // With a third child the memory is kept and c is the one left.
    link(hub, c);
    EXPECT_EQ(s.chooseNextNode(nodeOf(a), nodeOf(hub)).m_node, nodeOf(c));
}

TEST_F(SnakePathTest, TheMemoryDropsItsOldestWhenFull) {
    Actor& a = node(Vec2d(0.f, 0.f));
    Actor& b = node(Vec2d(5.f, 0.f));
    Actor& c = node(Vec2d(9.f, 0.f));
    m_snakeTpl.m_recentNodeMemory = 2;
    TestSnake& s = snake();
    s.setCurrentNode(nodeOf(a), nodeOf(c), 0);
    s.setCurrentNode(nodeOf(b), nodeOf(c), 0);
    s.setCurrentNode(nodeOf(c), nodeOf(a), 0);
    ASSERT_EQ(s.getRecentNodes().size(), 2u);
    EXPECT_EQ(s.getRecentNodes()[0], b.getRef());
    EXPECT_EQ(s.getRecentNodes()[1], c.getRef());
}

TEST_F(SnakePathTest, ASelectorNamingANonCandidateStaysSetAndThePlayerDecides) {
    Actor& hub = node(Vec2d(0.f, 0.f));
    Actor& left = node(Vec2d(-5.f, 0.f));
    Actor& right = node(Vec2d(5.f, 0.f));
    Actor& elsewhere = node(Vec2d(0.f, 50.f));
    link(hub, left);
    link(hub, right);
    Actor& selector = actorAt(Vec2d(0.f, 0.f));
    link(selector, elsewhere);
    playerAt(0, Vec2d(20.f, 0.f));
    TestSnake& s = snake();
    s.setNodeSelector(selector.getRef());
    EXPECT_EQ(s.chooseNextNode(nullptr, nodeOf(hub)).m_node, nodeOf(right));
    EXPECT_EQ(s.getNodeSelector(), selector.getRef());
    // Naming a candidate, it wins once and is spent.
    link(selector, left);
    EXPECT_EQ(s.chooseNextNode(nullptr, nodeOf(hub)).m_node, nodeOf(left));
    EXPECT_FALSE(s.getNodeSelector().isValid());
}

TEST_F(SnakePathTest, NoLivePlayerTakesTheFirstCandidateOfTheReorderedList) {
    Actor& hub = node(Vec2d(0.f, 0.f));
    Actor& a = node(Vec2d(5.f, 0.f));
    Actor& b = node(Vec2d(-5.f, 0.f));
    Actor& c = node(Vec2d(0.f, 5.f));
    link(hub, a);
    link(hub, b);
    link(hub, c);
    TestSnake& s = snake();
    // a removed as the previous node: c takes its place at the front.
    EXPECT_EQ(s.chooseNextNode(nodeOf(a), nodeOf(hub)).m_node, nodeOf(c));
}

TEST_F(SnakePathTest, ALinkTaggedAgainstThePlayersChoiceIsSkipped) {
    Actor& hub = node(Vec2d(0.f, 0.f));
    Actor& right = node(Vec2d(5.f, 0.f));
    Actor& up = node(Vec2d(0.f, 5.f));
    ChildEntry& e = link(hub, right);
    e.addTag(StringID(BossIds::SnakeLinkNoPlayerChoiceTag), String8("1"));
    link(hub, up);
    playerAt(0, Vec2d(20.f, 0.f));
    TestSnake& s = snake();
    EXPECT_EQ(s.chooseNextNode(nullptr, nodeOf(hub)).m_node, nodeOf(up));
}

TEST_F(SnakePathTest, SeventyLinksTakeTheFirstSixtyFour) {
    Actor& hub = node(Vec2d(0.f, 0.f));
    std::vector<Actor*> children;
    for (int i = 0; i < 70; ++i) {
        children.push_back(&node(Vec2d(f32(i + 1), 0.f)));
        link(hub, *children.back());
    }
    Bor_BossMorayNodeComponent::NodeList list;
    Bor_BossMorayNodeComponent::getChildNodes(nodeOf(hub)->getLinkComponent(), list);
    ASSERT_EQ(list.size(), 64u);
    EXPECT_EQ(list[63].m_node, nodeOf(*children[63]));
    Bor_BossMorayNodeComponent::NodeComponentList named;
    Bor_BossMorayNodeComponent::getChildNodes(nodeOf(hub)->getLinkComponent(), named);
    EXPECT_EQ(named.size(), 64u);
    TestSnake& s = snake();
    EXPECT_NE(s.chooseNextNode(nullptr, nodeOf(hub)).m_node, nullptr);
}

TEST_F(SnakePathTest, ALargeStepPassesSeveralNodesInOrderEachWithItsEvent) {
    // A line of four nodes, 4 apart, radius 0.5.
    Actor& n0 = node(Vec2d(0.f, 0.f));
    Actor& n1 = node(Vec2d(4.f, 0.f));
    Actor& n2 = node(Vec2d(8.f, 0.f));
    Actor& n3 = node(Vec2d(12.f, 0.f));
    Actor& n4 = node(Vec2d(16.f, 0.f));
    link(n0, n1);
    link(n1, n2);
    link(n2, n3);
    link(n3, n4);
    NodeLog log;
    TestSnake& s = snake();
    m_snakeActor->registerEvent(Bor_EventBossMorayNodeReached::GetClassCRCStatic(), &log);
    s.setInitialNode(nodeOf(n0));
    ASSERT_EQ(log.senders.size(), 1u);
    EXPECT_EQ(s.getTargetSpeed(), 4.f) << "the node's event sets the speed";
    s.setSpeed(1.f);
    // 10 units: past n1 (3.5), n2 (7.5) and on toward n3.
    s.updateNodes(10.f);
    ASSERT_EQ(log.senders.size(), 3u);
    EXPECT_EQ(log.senders[1], n1.getRef());
    EXPECT_EQ(log.senders[2], n2.getRef());
    EXPECT_EQ(s.getCurrentNode(), n2.getRef());
    EXPECT_EQ(s.getNextNode(), n3.getRef());
    EXPECT_EQ(s.getPreviousNode(), n1.getRef());
    // The remainder carries on: 10 - 3.5 - 4 (two curves of a straight line
    // have the radii's length) leaves 2.5 past n2's entry point at 7.5.
    EXPECT_NEAR(m_snakeActor->getPos().x, 10.f, 1e-3f);
    // The end: the head stays where it was when no next node follows.
    s.updateNodes(100.f);
    EXPECT_EQ(s.getCurrentNode(), n4.getRef());
    EXPECT_FALSE(s.getNextNode().isValid());
    m_snakeActor->unregisterEvent(Bor_EventBossMorayNodeReached::GetClassCRCStatic(), &log);
}

TEST_F(SnakePathTest, TheSpeedAndTheMultiplierBlendTowardTheirTargets) {
    m_snakeTpl.m_nearMultiplier = 0.5f;
    m_snakeTpl.m_farMultiplier = 2.f;
    m_snakeTpl.m_multiplierRise = 1.f;
    m_snakeTpl.m_multiplierFall = 0.25f;
    TestSnake& s = snake();
    ASSERT_TRUE(s.useUpdateSpeedMultiplier());
    s.updateSpeedMultiplier(1.f);
    EXPECT_FLOAT_EQ(s.getTargetMultiplier(), 0.5f);
    s.blendSpeedAndMultiplier(1.f);
    EXPECT_FLOAT_EQ(s.getSpeedMultiplier(), 0.75f);
    s.updateSpeedMultiplier(1000.f);
    s.blendSpeedAndMultiplier(0.5f);
    EXPECT_FLOAT_EQ(s.getSpeedMultiplier(), 1.25f);
    s.updateSpeedMultiplier(49.f);
    EXPECT_FLOAT_EQ(s.getTargetMultiplier(), 1.f);
    s.setTargetSpeed(3.f);
    s.blendSpeedAndMultiplier(2.f);
    EXPECT_FLOAT_EQ(s.getSpeed(), 2.f) << "at the template's acceleration 1";
    Bor_EventBossMorayNodeReached reached;
    reached.m_multiplierDisabled = 1;
    s.processNodeReached(&reached);
    EXPECT_FALSE(s.useUpdateSpeedMultiplier());
    EXPECT_FLOAT_EQ(s.getAcceleration(), 1.f) << "0 in the event: the template's";
}

} // namespace snakepathtest
