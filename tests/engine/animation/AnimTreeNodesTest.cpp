// The animation-tree nodes that play in an order over time: play-on-off,
// march-blend, random-branch, sequence and the chained cross-fades, each
// through a tree read back from its written template.
#include "tests/engine/animation/AnimNodeTestSupport.h"

namespace {

using namespace animnodetest;

class AnimTreeNodesTest : public AnimNodeFixture {};

// The criterion speed >= 0.5 is the wish: speed 0 asks for off, speed 1 for on. A wish that
// changes during a transition must turn that same clip round, not start the opposite one, and the
// node must end in the state it came from.
TEST_F(AnimTreeNodesTest, PlayOnOffReversesItsTransitionWhenTheWishChangesHalfWay) {
    auto* t = AnimTreeNodePlayOnOff_Template::CreateNewObjectStatic();
    t->m_name = StringID("onoff");
    t->m_onNode = play("on", "walk");
    t->m_offNode = play("off", "idle");
    t->m_toOnAnim.m_animationName = StringID("land");
    t->m_toOffAnim.m_animationName = StringID("jump");
    t->m_onCriteria.push_back(criterion("speed", Criteria::Code_GreaterEqual, 0.5f));
    buildOne(t);
    AnimTreeNodePlayOnOff& n = node<AnimTreeNodePlayOnOff>("onoff");
    EXPECT_TRUE(n.validate());

    setSpeed(0.f);
    update();
    EXPECT_EQ(n.getState(), AnimTreeNodePlayOnOff::State_Off) << "no transition on activation";
    EXPECT_EQ(leafAnim(), StringID("idle"));

    setSpeed(1.f);
    // Ten updates must leave "land" unfinished, because the next part needs a transition still
    // under way. A shorter clip or a longer step would take that away.
    for (int i = 0; i < 10; ++i)
        update();
    EXPECT_EQ(n.getState(), AnimTreeNodePlayOnOff::State_GoingOn);
    EXPECT_EQ(leafAnim(), StringID("land"));
    EXPECT_TRUE(isPlaying("onoff"));

    setSpeed(0.f);
    bool sawToOff = false;
    int updates = 0;
    // Running back takes about as many updates as running forward did, ten here, so the limit of
    // 12 below leaves a small margin. The 60 just ends the loop if the state never changes. The
    // reversed flag is also checked after the update that reaches State_Off, so it is still set at
    // that point.
    while (n.getState() == AnimTreeNodePlayOnOff::State_GoingOn && updates < 60) {
        update();
        ++updates;
        sawToOff = sawToOff || leafAnim() == StringID("jump");
        EXPECT_EQ(n.m_toOnAnim.getIsReversed(), 1);
    }
    EXPECT_EQ(n.getState(), AnimTreeNodePlayOnOff::State_Off) << "back at its start: off again";
    EXPECT_LE(updates, 12);
    EXPECT_FALSE(sawToOff) << "the other transition never plays";
    update();
    EXPECT_EQ(leafAnim(), StringID("idle"));

    // The reversed flag is still set from the run back, so starting the transition again has to
    // clear it.
    setSpeed(1.f);
    update();
    EXPECT_EQ(n.getState(), AnimTreeNodePlayOnOff::State_GoingOn);
    EXPECT_EQ(n.m_toOnAnim.getIsReversed(), 0) << "a new transition runs forward";
}

class MarchBlendTest : public AnimNodeFixture {
protected:
    // Input 0 selects leaf 0 and input 1 selects leaf 1. In the four-child tree, leaf 2 plays on
    // leaving leaf 0 and leaf 3 on leaving leaf 1. The closing update makes leaf 0 active before a
    // test changes the input.
    AnimTreeNodeMarchBlend& buildMarch(u32 children) {
        auto* t = withChildren(AnimTreeNodeMarchBlend_Template::CreateNewObjectStatic(), children);
        t->m_name = StringID("march");
        t->m_blendTime = 0.1f;
        leavesOnChild(t, {0, 1, 100, 100}); // the transitions' leaves never hold
        buildOne(t);
        setChild(0);
        update();
        return node<AnimTreeNodeMarchBlend>("march");
    }
};

TEST_F(MarchBlendTest, LeavingAStatePlaysItsTransitionThenSwitchesAtOnce) {
    AnimTreeNodeMarchBlend& m = buildMarch(4);
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n0")});
    setChild(1);
    update();
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n2")}) << "the leaving animation starts at once";
    EXPECT_EQ(m.m_transitionLeaf, 2);
    update();
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n2")});
    // The end of the leaving clip is set by hand; until then n2 stays the sole leaf. The next
    // update shows n1 alone, so this switch has no cross-fade although m_blendTime is 0.1.
    leaf("n2").m_finished = 1;
    update();
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n1")});
    EXPECT_EQ(m.m_transitionLeaf, -1);

    setChild(7); // no leaf holds: the state stays
    update();
    EXPECT_EQ(m.m_targetLeaf, 1);
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n1")});

    // Without a leaving animation the state changes at once.
    AnimTreeNodeMarchBlend& two = buildMarch(2);
    setChild(1);
    update();
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n1")});
    EXPECT_EQ(two.m_activeLeaf, 1);
}

TEST_F(MarchBlendTest, ChangingBackDuringTheTransitionDependsOnItsCursor) {
    // At cursor 0.3 the node drops the transition and returns to leaf 0. At 0.7 it counts leaf 1
    // as reached and plays leaf 3, the way out of it. The turning point lies between the two
    // values and is not pinned down. In both cases n2 fades out, so it still has weight after the
    // update.
    const struct {
        f32 cursor;
        i32 active, transition;
    } cases[] = {{0.3f, 0, -1}, {0.7f, 3, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.cursor);
        AnimTreeNodeMarchBlend& m = buildMarch(4);
        setChild(1);
        update();
        leaf("n2").m_cursor = k.cursor;
        setChild(0);
        update();
        EXPECT_EQ(m.m_activeLeaf, k.active);
        EXPECT_EQ(m.m_transitionLeaf, k.transition);
        EXPECT_GT(m.m_blendTimer, 0.f) << "cross-faded";
        EXPECT_GT(weightOf("n2"), 0.f);
    }
}

TEST_F(AnimTreeNodesTest, RandomBranchDrawsFromTheEngineGeneratorAndRepicksOnFinish) {
    for (int repick : {0, 1}) {
        SCOPED_TRACE(repick);
        // These two draws predict the node's picks. The same seed is set again after buildOne,
        // right before the first update, so that draws made while building cannot shift the order.
        PortableRand::seed(5);
        const u32 first = PortableRand::drawBelow(3);
        const u32 second = PortableRand::drawBelow(3);
        const char* names[] = {"n0", "n1", "n2"};

        auto* t = withChildren(AnimTreeNodeRandomBranch_Template::CreateNewObjectStatic(), 3);
        t->m_name = StringID("random");
        t->m_repickOnFinish = repick;
        buildOne(t);
        PortableRand::seed(5);
        update();
        EXPECT_EQ(leafNames(), std::vector<StringID>{StringID(names[first])});
        EXPECT_TRUE(isPlaying(names[first]));
        leaf(names[first]).m_finished = 1;
        // The second draw may equal the first, so the count is read before the update and compared
        // with a rise of one; the active index alone could not show a restart.
        const int activations = leaf(names[second]).m_activations;
        update();
        if (repick) {
            EXPECT_EQ(node<AnimTreeNodeRandomBranch>("random").m_activeLeaf, i32(second));
            EXPECT_EQ(leaf(names[second]).m_activations, activations + 1) << "restarted even when drawn again";
            EXPECT_EQ(result().m_finished, 0);
        } else {
            EXPECT_EQ(leafNames(), std::vector<StringID>{StringID(names[first])});
            EXPECT_EQ(result().m_finished, 1);
        }
    }
}

TEST_F(AnimTreeNodesTest, SequencePlaysItsChildrenInOrderForItsLoopCount) {
    // The loop count gives the passes after the first one, so the steps are children times
    // (loopCount + 1): 1 gives 2 * 2 = 4 and 0 gives 2. With -1 the sequence is still going after
    // ten steps.
    const struct {
        int loopCount;
        int steps;
        std::vector<i32> visited;
        bool finished;
    } cases[] = {
        {1, 4, {0, 1, 0, 1}, true},
        {0, 2, {0, 1}, true},
        {-1, 10, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.loopCount);
        auto* t = withChildren(AnimTreeNodeSequence_Template::CreateNewObjectStatic(), 2);
        t->m_name = StringID("seq");
        t->m_loopCount = k.loopCount;
        buildOne(t);
        update();
        AnimTreeNodeSequence& s = node<AnimTreeNodeSequence>("seq");
        std::vector<i32> visited;
        for (int i = 0; i < k.steps; ++i) {
            visited.push_back(s.m_current);
            // The result must be unfinished before each child's end, including the last one, so
            // the finish can come from the final step alone.
            EXPECT_EQ(result().m_finished, 0);
            leaf(s.m_current == 0 ? "n0" : "n1").m_finished = 1;
            update();
        }
        EXPECT_EQ(visited, k.visited);
        EXPECT_EQ(result().m_finished != 0, k.finished);
        if (k.finished) {
            EXPECT_EQ(s.m_current, 1) << "the last child stays on its last frame";
        }
    }
}

TEST_F(AnimTreeNodesTest, SequenceRandomLoopCountStaysWithinItsBounds) {
    bool seen[5] = {};
    for (int i = 0; i < 300; ++i) {
        const i32 n = AnimTreeNodeSequence::drawLoopCount(2, 4);
        // These are ASSERTs because n indexes seen, which has room for 0 to 4; a value outside the
        // bounds must stop the test before the write. Both bounds are inclusive, and 300 draws
        // make missing one of three values practically impossible.
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 4);
        seen[n] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
    EXPECT_EQ(AnimTreeNodeSequence::drawLoopCount(3, 1), 3) << "bounds the wrong way round do not wrap";
    // The full 32-bit range has 2^32 values, a size that wraps to 0 in 32 bits. The result must
    // also not turn negative, since -1 as a loop count means going on without end.
    EXPECT_GE(AnimTreeNodeSequence::drawLoopCount(0, 0xFFFFFFFFu), 0);

    auto* t = withChildren(AnimTreeNodeSequence_Template::CreateNewObjectStatic(), 1);
    t->m_name = StringID("seq");
    t->m_randomLoopCount = 1;
    t->m_loopCountMin = 2;
    t->m_loopCountMax = 4;
    buildOne(t);
    update();
    const i32 loops = node<AnimTreeNodeSequence>("seq").m_loops;
    EXPECT_TRUE(loops >= 2 && loops <= 4) << loops;
}

// With steps of 0.05 and a blend time of 0.1, a fade spans two updates. The update that sees n0's
// end makes leaf 1 active but spends none of the fade; the next gives 0.5 to each, and the one
// after leaves n1 alone.
TEST_F(AnimTreeNodesTest, BranchTransitionChainCrossFadesEachChildIntoTheNext) {
    auto* t = withChildren(AnimTreeNodeBranchTransition_Template::CreateNewObjectStatic(), 3);
    t->m_name = StringID("chain");
    t->m_blendTime = 0.1f;
    buildOne(t);
    update(0.05f);
    AnimTreeNodeBranchTransition& c = node<AnimTreeNodeBranchTransition>("chain");
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n0")});

    leaf("n0").m_finished = 1;
    update(0.05f);
    EXPECT_EQ(c.m_activeLeaf, 1);
    EXPECT_EQ(result().m_finished, 0) << "a child's end is not the chain's";
    update(0.05f);
    EXPECT_FLOAT_EQ(weightOf("n0"), 0.5f);
    EXPECT_FLOAT_EQ(weightOf("n1"), 0.5f);
    EXPECT_TRUE(isPlaying("n1"));
    update(0.05f);
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n1")});

    leaf("n1").m_finished = 1;
    // One update notices the end of n1, then three more give 0.15, past the fade of 0.1, so n2 is
    // alone.
    update(0.05f);
    for (int i = 0; i < 3; ++i)
        update(0.05f);
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n2")});
    leaf("n2").m_finished = 1;
    update(0.05f);
    EXPECT_EQ(result().m_finished, 1) << "the last child's end is the chain's";
    EXPECT_EQ(c.m_activeLeaf, 2);
}

} // namespace
