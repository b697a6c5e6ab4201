// The route step: it runs while waypointChanged exists (whatever its value)
// and the target waypoint resolves, and writes the next waypoint, its
// position and the kind of the link to it; without a current waypoint or a
// route the step is the target itself, walked.
#include <gtest/gtest.h>

#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace waypointpathfindtest {
namespace {

using namespace ZOK;
using namespace friendfacts;

// The tests call the node's decide, onActivate and update directly; the tree is there to lend its
// blackboard, through which inputs go in and results are read back.
class Bor_BTActionWaypointPathFindTest : public friendstest::FriendsFixture {
protected:
    void SetUp() override {
        FriendsFixture::SetUp();
        // The node is bound to the tree before each test, so the facts a test sets on m_tree are
        // the ones the node reads.
        m_node.init(&m_tree, &m_tpl);
    }
    Blackboard& facts() { return m_tree.getBlackboard(); }
    // Stores an ObjectRef, the type the node accepts for a waypoint; an int under the same key
    // makes decide return false.
    void setRef(u32 key, Actor* a) { facts().setInternalFact<ObjectRef>(StringID(key), a->getRef()); }
    // The three facts written, as "name x y type"; "none" when nothing is.
    std::string objective() {
        ObjectRef ref;
        Vec2d pos;
        int type = -1;
        // All three facts must be present with these types, so a half-written objective also reads
        // as "none" and fails the comparison.
        if (!facts().getFact<ObjectRef>(StringID(ObjectiveWaypoint), ref) ||
            !facts().getFact<Vec2d>(StringID(ObjectivePos), pos) ||
            !facts().getFact<int>(StringID(ObjectiveLinkType), type))
            return "none";
        const Actor* a = DynamicCast<Actor>(ref.getObject());
        char text[96];
        std::snprintf(text, sizeof(text), "%s %.1f %.1f %d", a ? a->getUserFriendly().cStr() : "?", double(pos.x),
                      double(pos.y), type);
        return text;
    }

    // Declared before the node, so the tree and the template outlive it on destruction.
    BehaviorTree m_tree;
    Bor_BTActionWaypointPathFind_Template m_tpl;
    Bor_BTActionWaypointPathFind m_node;
};

TEST_F(Bor_BTActionWaypointPathFindTest, ItDecidesOnThePresenceOfAChangeAndAResolvingTarget) {
    Actor* target = waypoint("wp_target", 4, 1);
    EXPECT_FALSE(m_node.decide(0.f)) << "nothing";
    facts().setInternalFact<bool>(StringID(WaypointChanged), false);
    EXPECT_FALSE(m_node.decide(0.f)) << "no target";
    // The key exists but holds an int, so this shows that presence alone is enough for
    // WaypointChanged but not for the target.
    facts().setInternalFact<int>(StringID(TargetWaypoint), 3);
    EXPECT_FALSE(m_node.decide(0.f)) << "a target fact of another type";
    setRef(TargetWaypoint, target);
    EXPECT_TRUE(m_node.decide(0.f)) << "a change holding false still counts";
    facts().removeFact(StringID(WaypointChanged));
    EXPECT_FALSE(m_node.decide(0.f));
    EXPECT_FALSE(m_node.update(0.f)) << "it finishes in the frame it starts";
}

TEST_F(Bor_BTActionWaypointPathFindTest, TheObjectiveIsTheNextWaypointOfTheRouteAndTheKindOfItsLink) {
    Actor* first = waypoint("wp_first", 0, 0);
    Actor* second = waypoint("wp_second", 3, 0);
    Actor* third = waypoint("wp_third", 6, 1);
    link(first, "wp_second");
    link(second, "wp_third", "jump");
    // With this direct link wp_first reaches wp_third in one step, so that row expects kind 3
    // rather than a stop at wp_second.
    link(first, "wp_third", "wallrun");
    struct Row {
        const char* name;
        Actor* current; // null: none
        Actor* target;
        const char* objective;
    };
    // Kinds as expected here: 0 plain, 1 jump, 3 wallrun. No link leaves wp_third, so going from
    // there to wp_first finds no route and yields the target's own position with kind 0.
    const Row rows[] = {
        {"no current waypoint: the target, walked", nullptr, third, "wp_third 6.0 1.0 0"},
        {"the target linked straight by a wall run", first, third, "wp_third 6.0 1.0 3"},
        {"over the jump link", second, third, "wp_third 6.0 1.0 1"},
        {"the first step of a longer route", first, second, "wp_second 3.0 0.0 0"},
        {"already at the target, no cycle: the target itself", third, third, "wp_third 6.0 1.0 0"},
        {"no route back: the target itself", third, first, "wp_first 0.0 0.0 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the previous row's objective and current waypoint; otherwise an activation that
        // wrote nothing could still match old values.
        facts().clear();
        // A null current leaves the fact absent, which is the case that row tests, and avoids
        // calling getRef on null.
        if (row.current)
            setRef(CurrentWaypoint, row.current);
        setRef(TargetWaypoint, row.target);
        facts().setInternalFact<bool>(StringID(WaypointChanged), true);
        ASSERT_TRUE(m_node.decide(0.f));
        // The objective is complete after activation alone; no update is needed before reading it.
        m_node.onActivate();
        EXPECT_EQ(objective(), row.objective);
        EXPECT_TRUE(facts().hasFact(StringID(WaypointChanged))) << "left for the tree to remove";
    }
}

} // namespace
} // namespace waypointpathfindtest
