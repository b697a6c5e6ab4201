// Trajectory graphs: the child and parent queries with their excluding and
// one-way tags, the link records from either end, the segment kinds as a
// table (corners, jumps, turn-arounds, hops), and the step's hold, flip and
// reverse.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "gameplay/links/LinkComponent.h"
#include "tests/gameplay/sequence/TrajectoryTestSupport.h"

namespace trajtest {
namespace {

using namespace trajectory;

// The tests build small graphs of node actors joined by tagged links, then check them layer by
// layer. Queries on a node give its neighbours, and a link record gathers the tags of the link
// between two nodes. TrajectoryData holds up to four nodes in a row, previous, current, next and
// the one after, with the distance travelled, and TrajectorySegment works out the shape between
// the middle two. A node's move() uses that state to give a position and direction, and returns 1
// when the segment is finished. The distance is set before move(), which updates the progress from
// it.
class TrajectoryNodeTest : public TrajectoryFixture {};

// Compares component by component, so a failure names the axis. It is reported at a line in here,
// which is why the table test below adds a trace with the row's name.
void expectNear(const Vec3d& a, const Vec3d& b, f32 eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TrajectoryNodeTest, ChildAndParentQueriesSeeTheSameGraphExceptOneWayLinks) {
    TrajectoryNodeComponent* a = node("na", Vec3d(0.f, 0.f, 0.f));
    TrajectoryNodeComponent* b = node("nb", Vec3d(1.f, 0.f, 0.f));
    TrajectoryNodeComponent* c = node("nc", Vec3d(2.f, 0.f, 0.f));
    TrajectoryNodeComponent* d = node("nd", Vec3d(3.f, 0.f, 0.f));
    // Four kinds of entry leave a: excluded, plain, one-way, and one whose path names no actor.
    tag(link(a, b), TagExcluded, "true");
    link(a, c);
    tag(link(a, d), TagOneWay, "true");
    a->getLinkComponent()->getChildren().push_back(ChildEntry(ObjectPath("nobody")));

    TrajectoryNodeComponent::NodeList children;
    a->getChildNodes(children, 0);
    ASSERT_EQ(children.size(), 2u) << "the excluded link and the unresolved entry give nothing";
    EXPECT_EQ(children[0], c);
    EXPECT_EQ(children[1], d) << "a one-way link is a child";
    children.clear();
    // With 1 as the second argument the one-way link is left out too, so only the plain link to c
    // remains.
    a->getChildNodes(children, 1);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], c);

    TrajectoryNodeComponent::NodeList parents;
    c->getParentNodes(parents, 0);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], a);
    parents.clear();
    // The one-way link was a child of a above, yet gives d no parent: the tag closes only the way
    // back. The excluded link to b is closed both ways.
    d->getParentNodes(parents, 0);
    EXPECT_EQ(parents.size(), 0u) << "not walked backwards";
    b->getParentNodes(parents, 0);
    EXPECT_EQ(parents.size(), 0u);
}

TEST_F(TrajectoryNodeTest, AFullQueryListTakesNoMore) {
    TrajectoryNodeComponent* hub = node("hub", Vec3d());
    // The number of leaves has to be greater than MaxNodes for the list to overflow. If that limit
    // is raised to 70 or more, this loop has to grow with it.
    for (int i = 0; i < 70; ++i) {
        const std::string name = "leaf" + std::to_string(i);
        link(hub, node(name.c_str(), Vec3d(f32(i), 1.f, 0.f)));
    }
    TrajectoryNodeComponent::NodeList children;
    hub->getChildNodes(children, 0);
    EXPECT_EQ(children.size(), TrajectoryNodeComponent::MaxNodes);
    // Asked again with the list already full: the size must stay at the limit.
    hub->getChildNodes(children, 0);
    EXPECT_EQ(children.size(), TrajectoryNodeComponent::MaxNodes);
}

TEST_F(TrajectoryNodeTest, ALinkRecordReadsItsTagsFromEitherEnd) {
    TrajectoryNodeComponent* a = node("na", Vec3d(5.f, 0.f, 0.f));
    TrajectoryNodeComponent* b = node("nb", Vec3d(1.f, 0.f, 0.f));
    TrajectoryNodeComponent* lone = node("lone", Vec3d());
    // Stored on b while the travel goes from a to b, so init has to look at both ends. The
    // direction comes from the travel: x goes from 5 to 1, which is leftwards.
    ChildEntry& e = link(b, a); // drawn backwards
    tag(e, TagType, typeText(LinkJumpHigh).c_str());
    e.addTag(StringID(TagSpeed), String8("5"));
    tag(e, TagAnim, "run");
    tag(e, TagMidFlip, "true");
    TrajectoryLinkInfo info;
    info.init(a, b);
    EXPECT_EQ(info.m_valid, 1);
    EXPECT_EQ(info.m_leftwards, 1) << "from the travel direction";
    EXPECT_EQ(info.m_type.getId(), LinkJumpHigh);
    EXPECT_EQ(info.m_speed, 5.f);
    EXPECT_EQ(info.m_anim, StringID("run"));
    EXPECT_EQ(info.m_midFlip, 1);
    EXPECT_FALSE(info.useCurvedEnd());

    // The same record is used again on purpose: the type, speed and animation of the first link
    // must not survive when the two nodes share no link. A speed of -1 means that none is set.
    info.init(a, lone);
    EXPECT_EQ(info.m_valid, 0);
    EXPECT_EQ(info.m_type.getId(), LinkDefault);
    EXPECT_EQ(info.m_speed, -1.f);
    EXPECT_FALSE(info.m_anim.isValid());
    EXPECT_FALSE(info.useCurvedEnd()) << "no link: never curved";
    // A missing node is accepted and gives an invalid record.
    info.init(nullptr, a);
    EXPECT_EQ(info.m_valid, 0);
}

// The segment from node 1 to node 2 of a chain 0-1-2-3, by link kind.
struct SegmentRow {
    const char* name;
    u32 type;
    // Node 0 gives the incoming direction and node 3 the outgoing one, so that a kind which
    // ignores its neighbours is tested with both present.
    Vec3d p1, p2; // nodes 1 and 2 (node 0 at (-4, 0), node 3 at p2 + (0, 4))
    // For the jumps this is the straight distance between the nodes, not the length of the arc.
    f32 total;
    f32 at;    // a distance on the segment
    Vec3d pos; // the position there
    Vec3d dir; // the direction there
};

TEST_F(TrajectoryNodeTest, EachLinkKindGivesItsSegment) {
    const f32 s = std::sqrt(0.5f);
    // At half way a cubic weighs its points 1, 3, 3, 1 over 8. Low jump: x = (0 + 6 + 7.2 + 4) / 8
    // = 2.15 and y = 6 / 8 = 0.75. High jump: x = (0 + 6 + 9.6 + 4) / 8 = 2.45. The straight row
    // climbs with no change in x, and that case faces -x.
    const SegmentRow rows[] = {
        // Low jump (0,0)-(4,0): handles (2,2) and (2.4,0); t proportional to d.
        {"low jump", LinkJumpLow, Vec3d(0, 0, 0), Vec3d(4, 0, 0), 4.f, 2.f, Vec3d(2.15f, 0.75f, 0), Vec3d(1, 0, 0)},
        // High jump: handles (2,2) and (3.2,2); at half way 0.75 * 2 = 1.5 up.
        {"high jump", LinkJumpHigh, Vec3d(0, 0, 0), Vec3d(4, 0, 0), 4.f, 2.f, Vec3d(2.45f, 1.5f, 0), Vec3d(1, 0, 0)},
        {"high jump leftwards", LinkJumpHigh, Vec3d(4, 0, 0), Vec3d(0, 0, 0), 4.f, 0.f, Vec3d(4, 0, 0),
         Vec3d(-1, 0, 0)},
        // Straight kind: no corner, horizontal facing.
        {"straight", LinkStraight, Vec3d(0, 0, 0), Vec3d(0, 4, 0), 4.f, 1.f, Vec3d(0, 1, 0), Vec3d(-1, 0, 0)},
        // Turn-around: from backwards along the incoming link (pi) to the
        // chord (+y, pi/2); at half way 3pi/4.
        {"turn backwards", LinkTurnBackwards, Vec3d(0, 0, 0), Vec3d(0, 4, 0), 4.f, 2.f, Vec3d(0, 2, 0),
         Vec3d(-s, s, 0)},
    };
    for (const SegmentRow& r : rows) {
        SCOPED_TRACE(r.name);
        TrajectoryNodeComponent* n0 = node("n0", Vec3d(-4.f, 0.f, 0.f));
        TrajectoryNodeComponent* n1 = node("n1", r.p1);
        TrajectoryNodeComponent* n2 = node("n2", r.p2);
        TrajectoryNodeComponent* n3 = node("n3", r.p2 + Vec3d(0.f, 4.f, 0.f));
        link(n0, n1);
        tag(link(n1, n2), TagType, typeText(r.type).c_str());
        link(n2, n3);
        TrajectoryData data;
        data.init(n0, n1, n2, n3);
        // Built after init, as the segment takes its nodes from the travel state.
        const TrajectorySegment seg(data);
        EXPECT_EQ(seg.m_curvedStart, 0);
        EXPECT_EQ(seg.m_curvedEnd, 0);
        EXPECT_NEAR(seg.m_totalLength, r.total, 1e-4f);
        Vec3d pos, dir;
        seg.getPosAt(r.at, pos);
        seg.getDirAt(r.at, dir);
        expectNear(pos, r.pos);
        expectNear(dir, r.dir);
        // The next row makes nodes with the same names, and links find their target by name.
        // Renaming the old actors keeps a new link from resolving to a node of an earlier row.
        for (Actor* a : {n0->getActor(), n1->getActor(), n2->getActor(), n3->getActor()})
            a->setUserFriendly(String8("gone"));
    }
}

TEST_F(TrajectoryNodeTest, CurvedCornersMeetAtTheCornerMidPoint) {
    TrajectoryNodeComponent* a = node("na", Vec3d(0.f, 0.f, 0.f));
    // The last argument lets the corner begin 1 unit before b and end 1 unit after it, at (3, 0)
    // and (4, 1).
    TrajectoryNodeComponent* b = node("nb", Vec3d(4.f, 0.f, 0.f), 1.f);
    TrajectoryNodeComponent* c = node("nc", Vec3d(4.f, 4.f, 0.f));
    link(a, b);
    link(b, c);
    TrajectoryData first;
    first.init(nullptr, a, b, c);
    const TrajectorySegment one(first);
    EXPECT_EQ(one.m_curvedStart, 0) << "no previous node";
    ASSERT_EQ(one.m_curvedEnd, 1);
    // The corner (3,0) (4,0) (4,1) cut at half: (3,0) (3.5,0) (3.75,0.25).
    expectNear(one.m_endCurve.m_p0, Vec3d(3.f, 0.f, 0.f));
    // Halving the curve takes midpoints: (3, 0) and (4, 0) give (3.5, 0), (4, 0) and (4, 1) give
    // (4, 0.5), and the middle of those two is (3.75, 0.25). The first segment owns this half and
    // the next segment owns the other.
    expectNear(one.m_endCurve.m_p1, Vec3d(3.5f, 0.f, 0.f));
    expectNear(one.m_endCurve.m_p2, Vec3d(3.75f, 0.25f, 0.f));
    // The link is 4 long and its last unit belongs to the corner, which leaves 3 straight.
    EXPECT_NEAR(one.m_straightLength, 3.f, 1e-5f);
    EXPECT_NEAR(one.m_endLength, one.m_endCurve.getLength(10), 1e-6f);
    EXPECT_NEAR(one.m_totalLength, 3.f + one.m_endLength, 1e-5f);
    TrajectoryData second;
    second.init(a, b, c, nullptr);
    const TrajectorySegment two(second);
    ASSERT_EQ(two.m_curvedStart, 1);
    EXPECT_EQ(two.m_curvedEnd, 0);
    Vec3d end, start;
    // The end of one segment and the start of the next must be the same point, or a follower would
    // jump as it changes links.
    one.getPosAt(one.m_totalLength, end);
    two.getPosAt(0.f, start);
    expectNear(end, Vec3d(3.75f, 0.25f, 0.f));
    expectNear(start, end);
    // A node whose template forbids the corner.
    TrajectoryNodeComponent_Template sharp;
    sharp.m_curvedCorner = 0;
    b->setTemplate(&sharp);
    // The same travel state without a new init: the template is looked at when the segment is
    // built, so a new segment sees the changed rule.
    EXPECT_EQ(TrajectorySegment(first).m_curvedEnd, 0);
}

TEST_F(TrajectoryNodeTest, MoveHoldsFlipsOnceHopsAndReverses) {
    TrajectoryNodeComponent* a = node("na", Vec3d(0.f, 0.f, 0.f));
    TrajectoryNodeComponent* b = node("nb", Vec3d(10.f, 0.f, 0.f));
    TrajectoryNodeComponent* c = node("nc", Vec3d(20.f, 0.f, 0.f));
    tag(link(a, b), TagMidFlip, "true");
    tag(link(b, c), TagType, typeText(LinkHop).c_str());
    TrajectoryData data;
    data.init(nullptr, a, b, nullptr);
    int hold = 1, flipped = 0;
    Vec3d pos, dir;
    // The steps build on each other: move compares the new progress with the one left in data, so
    // the distances 4, 6 and 8 have to come in this order for the half-way point to be crossed
    // once, between 0.4 and 0.6.
    data.m_distance = 4.f;
    EXPECT_EQ(a->move(data, hold, pos, dir, flipped), 0);
    EXPECT_NEAR(data.m_progress, 0.4f, 1e-6f);
    EXPECT_EQ(flipped, 0);
    data.m_distance = 6.f;
    a->move(data, hold, pos, dir, flipped);
    EXPECT_EQ(flipped, 1) << "crossing half way flips";
    data.m_distance = 8.f;
    a->move(data, hold, pos, dir, flipped);
    EXPECT_EQ(flipped, 1) << "once";
    // 15 on a link of 10: with hold set the position stops at the end and the answer stays 0, so
    // the caller does not pass on to the next node.
    data.m_distance = 15.f;
    EXPECT_EQ(a->move(data, hold, pos, dir, flipped), 0) << "held at the end";
    expectNear(pos, Vec3d(10.f, 0.f, 0.f));
    hold = 0;
    // Set again, since the held call may have changed the distance. Now the segment is finished,
    // and the 5 units beyond it are not carried to the next one.
    data.m_distance = 15.f;
    EXPECT_EQ(a->move(data, hold, pos, dir, flipped), 1);
    EXPECT_EQ(data.m_distance, 0.f) << "the overshoot is dropped";
    EXPECT_EQ(data.m_progress, 1.f);

    // reverse on the straight 10 at 3.
    data.init(nullptr, a, b, c);
    data.m_distance = 3.f;
    // Brings the progress to 0.3, so that both it and the distance have something to mirror.
    a->move(data, hold, pos, dir, flipped);
    // The chain none, a, b, c is now walked from b to a with c behind it. The distance is counted
    // from the other end: 10 - 3 = 7.
    data.reverse();
    EXPECT_EQ(data.getCurrentNode(), b);
    EXPECT_EQ(data.getNextNode(), a);
    EXPECT_EQ(data.getPreviousNode(), c);
    EXPECT_NEAR(data.m_distance, 7.f, 1e-5f);
    EXPECT_NEAR(data.m_progress, 0.7f, 1e-5f);

    // The hop finishes at once and writes nothing.
    data.init(a, b, c, nullptr);
    data.m_distance = 1.f;
    // A position that no node has, so a write by the hop would be seen.
    pos = Vec3d(-1.f, -1.f, -1.f);
    EXPECT_EQ(b->move(data, hold, pos, dir, flipped), 1);
    expectNear(pos, Vec3d(-1.f, -1.f, -1.f));
}

TEST_F(TrajectoryNodeTest, ATravelStateWithoutACurrentNodeIsReset) {
    TrajectoryNodeComponent* a = node("na", Vec3d(1.f, 2.f, 0.f));
    TrajectoryData data;
    data.init(nullptr, a, nullptr, nullptr);
    EXPECT_EQ(data.getCurrentNode(), a);
    expectNear(data.m_initPos, Vec3d(1.f, 2.f, 0.f));
    // Without a current node the previous one is dropped too, so the state is wholly empty rather
    // than half filled.
    data.init(a, nullptr, nullptr, nullptr);
    EXPECT_EQ(data.getCurrentNode(), nullptr);
    EXPECT_EQ(data.getPreviousNode(), nullptr);
    // Coincident nodes: a segment of no length is at its end.
    TrajectoryNodeComponent* b = node("nb", Vec3d(1.f, 2.f, 0.f));
    link(a, b);
    data.init(nullptr, a, b, nullptr);
    int hold = 0, flipped = 0;
    Vec3d pos, dir;
    // The distance 0 is not beyond a length of 0, so the answer is 0, not finished. The progress
    // is set to 1 instead of dividing 0 by 0, which would give a NaN.
    EXPECT_EQ(a->move(data, hold, pos, dir, flipped), 0);
    EXPECT_EQ(data.m_progress, 1.f);
    EXPECT_TRUE(std::isfinite(pos.x));
}

} // namespace
} // namespace trajtest
