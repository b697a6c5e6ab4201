/*
 * Runs play nodes inside small animation trees and checks the cursor, leaves and events that come
 * out of each update. Most tests build a tree of one node through single(), set inputs by name,
 * call update() with a time step and then read the tree's result and the node's frame info. The
 * order matters, because a plain node spends its first update after a start on the start frame, so
 * a test that needs movement updates twice. The last two tests use two states joined by
 * transitions, one to follow the hand-over and one to count allocations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

#include "tests/engine/animation/AnimTreeTestSupport.h"

using namespace ZOK;
using namespace animtreetest;

namespace {

// The accessors look the node up by name on each call, so they follow the current tree when a test
// builds several in a loop.
class PlayAnimTest : public AnimTreeFixture {
protected:
    // A tree of one play node (or variant) named "p", made current.
    // Answers the template the tree was built from (read back).
    template <class T>
    T* single(const char* anim, std::function<void(T&)> setup = nullptr) {
        T* p = T::CreateNewObjectStatic();
        p->m_name = StringID("p");
        p->m_animationName = StringID(anim);
        // The settings have to be made before build(), since the tree runs from the template that
        // is read back and not from this object.
        if (setup)
            setup(*p);
        AnimTree_Template t(&m_factory);
        t.m_nodes.push_back(p);
        AnimTree& tree = build(t);
        tree.playNode(StringID("p"));
        // The template was given a single node, so index 0 is the read-back copy of p, and tests
        // can check its defaults after the trip.
        return static_cast<T*>(m_template->m_nodes[0]);
    }
    AnimTreeNodePlayAnim& node() { return *static_cast<AnimTreeNodePlayAnim*>(m_tree->getNode(StringID("p"))); }
    const SubAnimFrameInfo& cursor() { return node().getFrameInfo(); }
    // The name must be one that m_inputs already holds, because the index found is used directly.
    void setInput(const char* name, f32 v) { m_inputs[u32(findInputIndex(m_inputs, StringID(name)))].setValue(v); }
};

void proceduralCursor(AnimTreeNodePlayAnim_Template& t) {
    // cursor input 0..1 mapped onto 0..2.5
    t.m_proceduralCursor.m_inputName = StringID("cursor");
    t.m_proceduralCursor.m_outMax = 2.5f;
}

} // namespace

TEST_F(PlayAnimTest, TheFirstUpdateShowsTheStartFrameAndTheNextAdvances) {
    single<AnimTreeNodePlayAnim_Template>("idle");
    update(0.1f);
    ASSERT_EQ(result().m_leaves.size(), 1u);
    const AnimTreeResultLeaf& leaf = result().m_leaves[0];
    // The leaf points at the node's own frame info, so the two cannot drift apart between updates.
    EXPECT_EQ(leaf.m_frameInfo, &cursor());
    EXPECT_EQ(leaf.m_weight, 1.f);
    EXPECT_EQ(leaf.m_mainFlag, 1);
    EXPECT_EQ(leaf.m_eventsFlag, 1);
    // The step of 0.1 has been given but not used: the first update shows the start of the
    // animation.
    EXPECT_EQ(cursor().getTime(), 0.f);
    EXPECT_EQ(result().m_looped, 1);
    update(0.1f);
    EXPECT_FLOAT_EQ(cursor().getTime(), 0.1f);
    EXPECT_FLOAT_EQ(result().m_cursor, 0.1f);
    EXPECT_EQ(result().m_finished, 0);
    // A restart goes back to the start and skips one advance again.
    m_tree->m_restartRequested = 1;
    update(0.1f);
    EXPECT_EQ(cursor().getTime(), 0.f);
}

TEST_F(PlayAnimTest, AProceduralCursorWrapsOnLoopingAnimationsAndClampsOtherwise) {
    struct {
        const char* name;
        const char* anim;
        f32 input; // x 2.5
        f32 position;
        f32 time;
        int finished;
    } rows[] = {
        {"looping 1.25 shows 0.25", "idle", 0.5f, 0.25f, 0.25f, 0},
        {"looping 1.0 shows 0", "idle", 0.4f, 0.f, 0.f, 0},
        {"non-looping 1.25 clamps to 1", "land", 0.5f, 1.f, 0.5f, 1},
        {"non-looping 0.5 is halfway", "land", 0.1f, 0.25f, 0.125f, 0},
    };
    for (const auto& row : rows) {
        single<AnimTreeNodePlayAnim_Template>(row.anim, proceduralCursor);
        setInput("cursor", row.input);
        update(0.f); // a procedural cursor takes effect at once, even at dt 0
        EXPECT_FLOAT_EQ(cursor().getProceduralCursor(), row.position) << row.name;
        EXPECT_FLOAT_EQ(cursor().getTime(), row.time) << row.name;
        EXPECT_EQ(result().m_finished, row.finished) << row.name;
        EXPECT_EQ(cursor().getIsProcedural(), 1) << row.name;
    }
}

TEST_F(PlayAnimTest, TheInterpolatingVariantMovesLinearlyFromItsStartCursor) {
    auto* t = single<AnimTreeNodePlayAnimInterpolateCursor_Template>(
        "idle", [](AnimTreeNodePlayAnimInterpolateCursor_Template& p) {
            p.m_proceduralCursor.m_inputName = StringID("cursor");
        });
    EXPECT_FLOAT_EQ(t->m_interpolationTime, 0.2f);
    EXPECT_FLOAT_EQ(t->m_startCursor, 0.5f);
    setInput("cursor", 0.9f);
    // From 0.5 to 0.9 in 0.2 seconds takes four steps of 0.05, each moving the cursor by 0.1. The
    // fifth update shows that it then stays on the target. Unlike time-driven playback, the very
    // first update already moves.
    const f32 expected[] = {0.6f, 0.7f, 0.8f, 0.9f, 0.9f};
    for (f32 e : expected) {
        update(0.05f);
        EXPECT_NEAR(cursor().getProceduralCursor(), e, 1e-5f);
    }
    EXPECT_NEAR(cursor().getTime(), 0.9f, 1e-5f);
}

TEST_F(PlayAnimTest, TheSmoothingVariantSnapsFirstThenFollowsItsSpringWithinTheRange) {
    auto* t = single<AnimTreeNodePlayAnimProceduralSmooth_Template>(
        "land", [](AnimTreeNodePlayAnimProceduralSmooth_Template& p) {
            p.m_proceduralCursor.m_inputName = StringID("cursor");
        });
    // An initial cursor of -1 lies outside the 0 to 1 range and makes the first update take the
    // input as it is, here 0.8, with no spring movement.
    EXPECT_EQ(t->m_initialCursor, -1.f);
    EXPECT_EQ(t->m_stiffness, 120.f);
    EXPECT_EQ(t->m_damping, 10.f);
    auto& smooth = static_cast<AnimTreeNodePlayAnimProceduralSmooth&>(node());
    setInput("cursor", 0.8f);
    update(1.f / 60.f);
    EXPECT_FLOAT_EQ(smooth.getPosition(), 0.8f);
    setInput("cursor", 0.2f);
    update(1.f / 60.f);
    // a = (0.2 - 0.8) x 120 = -72; v = -1.2; position 0.8 - 0.02.
    EXPECT_NEAR(smooth.getPosition(), 0.78f, 1e-5f);
    setInput("cursor", 1.f);
    f32 highest = 0.f;
    // Four seconds is enough for the spring to settle. Critical damping for a stiffness of 120
    // would be about 21.9, so with 10 the spring would swing past 1 if the position were not held
    // within the range.
    for (int i = 0; i < 240; ++i) {
        update(1.f / 60.f);
        EXPECT_GE(smooth.getPosition(), 0.f);
        EXPECT_LE(smooth.getPosition(), 1.f);
        highest = std::max(highest, smooth.getPosition());
    }
    EXPECT_NEAR(smooth.getPosition(), 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(cursor().getProceduralCursor(), smooth.getPosition());
}

TEST_F(PlayAnimTest, ARateInputDrivesThePlayRate) {
    single<AnimTreeNodePlayAnim_Template>("idle", [](AnimTreeNodePlayAnim_Template& p) {
        p.m_proceduralPlayRate.m_inputName = StringID("rate");
        p.m_proceduralPlayRate.m_outMax = 4.f;
    });
    setInput("rate", 0.5f); // rate 2
    update(0.1f);
    // The first update showed the start frame, so a single step counts: 0.1 seconds at rate 2
    // gives 0.2.
    update(0.1f);
    EXPECT_FLOAT_EQ(cursor().getPlayRate(), 2.f);
    EXPECT_FLOAT_EQ(cursor().getTime(), 0.2f);
}

TEST_F(PlayAnimTest, MarkerEventsAreCollectedOnlyWithAStepAndTheEventsFlag) {
    m_set.m_markers.push_back({StringID("walk"), 3, marker(3)});
    m_set.m_markers.push_back({StringID("walk"), 10, marker(10)});
    struct {
        const char* name;
        int eventsFlag;
        f32 dt;
        u32 events;
    } rows[] = {
        {"six frames cross the marker at 3", 1, 0.1f, 1},
        {"a zero step collects nothing", 1, 0.f, 0},
        {"without the events flag", 0, 0.1f, 0},
    };
    for (const auto& row : rows) {
        const int flag = row.eventsFlag;
        single<AnimTreeNodePlayAnim_Template>("walk",
                                              [flag](AnimTreeNodePlayAnim_Template& p) { p.m_eventsFlag = flag; });
        update(0.1f); // the start frame
        update(row.dt);
        ASSERT_EQ(result().m_leaves.size(), 1u) << row.name;
        EXPECT_EQ(result().m_leaves[0].m_events.size(), row.events) << row.name;
        if (row.events) {
            EXPECT_EQ(result().m_leaves[0].m_events[0], marker(3)) << row.name;
        }
    }
}

TEST_F(PlayAnimTest, TwoStatesAndATransitionPlayTheirCursorsAndHandOver) {
    m_set.m_markers.push_back({StringID("jump"), 5, marker(5)});
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(play("stand", "idle"));
    t.m_nodes.push_back(play("go", "walk"));
    t.m_transitions.push_back(transition({"stand"}, {"go"}, play("takeOff", "jump"), 6));
    AnimTree& tree = build(t);
    tree.playNode(StringID("stand"));
    for (int i = 0; i < 3; ++i)
        update();
    EXPECT_EQ(leafAnim(), StringID("idle"));
    tree.playNode(StringID("go"));
    update();
    EXPECT_EQ(tree.m_blendFrames, 6u);
    EXPECT_EQ(leafAnim(), StringID("jump"));
    // Events are counted just while the transition is current, because the update that ends it
    // already shows the walk state.
    u32 events = 0;
    int updates = 1;
    while (tree.getCurrentTransition()) {
        update();
        ++updates;
        if (tree.getCurrentTransition())
            events += result().m_leaves[0].m_events.size();
    }
    // The count starts at 1 for the update after playNode, and the last of the 16 is the hand-over
    // itself.
    EXPECT_EQ(updates, 16);
    EXPECT_EQ(events, 1u);
    EXPECT_EQ(leafAnim(), StringID("walk"));
    // The hand-over shows the state's first frame, then it runs.
    EXPECT_EQ(result().m_leaves[0].m_frameInfo->getTime(), 0.f);
    update();
    EXPECT_GT(result().m_leaves[0].m_frameInfo->getTime(), 0.f);
}

TEST_F(PlayAnimTest, AWarmUpdateAllocatesNothing) {
    m_set.m_markers.push_back({StringID("walk"), 2, marker(2)});
    m_set.m_markers.push_back({StringID("jump"), 4, marker(4)});
    AnimTree_Template t(&m_factory);
    t.m_nodes.push_back(play("stand", "idle"));
    t.m_nodes.push_back(play("go", "walk"));
    t.m_transitions.push_back(transition({"stand"}, {"go"}, play("takeOff", "jump"), 6));
    t.m_transitions.push_back(transition({"go"}, {"stand"}, nullptr, 3));
    AnimTree& tree = build(t);
    // Forty updates outlast the transition into "go", so each cycle ends in that state and the
    // next one begins with the transition back to "stand".
    auto cycle = [&] {
        tree.playNode(StringID("stand"));
        for (int i = 0; i < 5; ++i)
            update();
        tree.playNode(StringID("go"));
        for (int i = 0; i < 40; ++i)
            update();
    };
    // Two warm-up rounds are needed: the first starts with no current state, so the way from "go"
    // back to "stand" is first used in the second round.
    cycle(); // warm: the result, the scratch leaf and their event arrays take their storage
    cycle();
    benchsupport::installCountingHooks();
    // The counter is cleared after the hooks are installed and before counting starts, so setup
    // work is not included.
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    cycle();
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    // The counter sees the engine's allocations: building a tree makes some.
    benchsupport::s_counting = true;
    AnimTree other;
    AnimTreeInitData init;
    init.m_inputs = &m_inputs;
    other.init(&init, m_template.get());
    benchsupport::s_counting = false;
    EXPECT_GT(benchsupport::s_allocations, 0u);
}
