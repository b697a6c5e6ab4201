// The generic interior nodes: choose-branch (criteria, cross-fades, lock,
// start leaf, freeze), blend-branches (a 1D blend space), add-branch and the
// two-child cross-fade, each through a tree read back from its written
// template.
#include <cmath>

#include "tests/engine/animation/AnimNodeTestSupport.h"

namespace {

using namespace animnodetest;

typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> ChooseT;
typedef BlendTreeNodeChooseBranch<AnimTreeResult> Choose;
typedef BlendTreeNodeBlendBranches_Template<AnimTreeResult> BranchesT;
typedef BlendTreeNodeAddBranch_Template<AnimTreeResult> AddT;
typedef BlendTreeNodeBranchTransition_Template<AnimTreeResult> CrossFadeT;

class BlendTreeNodesTest : public AnimNodeFixture {
protected:
    // Leaf 0 holds for input 0 and leaf 1 for input 1; another value, such as 7, matches none.
    // Tests may still set fields on the returned template, as long as they do so before buildOne.
    ChooseT* choose(f32 blendTime) {
        ChooseT* t = withChildren(ChooseT::CreateNewObjectStatic(), 2);
        t->m_name = StringID("choose");
        t->m_blendTime = blendTime;
        leavesOnChild(t, {0, 1});
        return t;
    }
    // Leaf i gives the position of child i, so there are as many children as positions. The tests
    // list positions in rising order.
    BranchesT* branches(std::initializer_list<f32> positions, const char* input = "speed") {
        BranchesT* t = withChildren(BranchesT::CreateNewObjectStatic(), u32(positions.size()));
        t->m_name = StringID("blend");
        t->m_input = StringID(input);
        for (f32 p : positions) {
            BranchesT::BlendLeaf leaf;
            leaf.m_position = p;
            t->m_leaves.push_back(leaf);
        }
        return t;
    }
};

// Two choices are kept apart here. The events flag moves to the newly chosen child at once, while
// the main flag follows the dominant child, which changes when the weights cross.
TEST_F(BlendTreeNodesTest, ChooseBranchCrossFadesLinearlyWithTheDominantChildAndEventsOfTheChosenOne) {
    buildOne(choose(0.3f));
    leaf("n0").m_event = marker(1);
    leaf("n1").m_event = marker(2);
    setChild(0);
    update(0.1f);
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n0")});
    EXPECT_EQ(node<Choose>("choose").m_activeLeaf, 0);

    setChild(1);
    // The update that changes the choice already spends its time on the fade: 0.15 of 0.3 gives
    // 0.5 to each child.
    update(0.15f);
    Choose& c = node<Choose>("choose");
    EXPECT_FLOAT_EQ(weightOf("n0"), 0.5f);
    EXPECT_FLOAT_EQ(weightOf("n1"), 0.5f);
    EXPECT_EQ(c.m_dominantLeaf, 0) << "a tie keeps the lower index";
    const AnimTreeResultLeaf* from = leafOf("n0");
    const AnimTreeResultLeaf* to = leafOf("n1");
    EXPECT_EQ(from->m_eventsFlag, 0) << "the child fading out keeps its leaves but not its events";
    EXPECT_TRUE(from->m_events.empty());
    EXPECT_EQ(from->m_mainFlag, 1);
    EXPECT_EQ(to->m_eventsFlag, 1);
    EXPECT_EQ(to->m_events.size(), 1u);
    EXPECT_EQ(to->m_mainFlag, 0);

    update(0.1f);
    // 0.15 + 0.1 = 0.25 of 0.3 has passed, which is 5/6. The sum is not exact in floats, hence the
    // tolerance.
    EXPECT_NEAR(weightOf("n1"), 5.f / 6.f, 1e-5f);
    EXPECT_EQ(c.m_dominantLeaf, 1) << "once the weights cross";
    EXPECT_EQ(leafOf("n0")->m_mainFlag, 0);
    EXPECT_EQ(leafOf("n1")->m_mainFlag, 1);

    // The steps now add up to 0.35, more than the blend time, and the timer must stop at exactly 0
    // instead of going negative.
    update(0.1f);
    EXPECT_EQ(c.m_blendTimer, 0.f);
    // Read after the fade has ended, so a further update of n0 would show as a higher count.
    const int frozen = leaf("n0").m_updates;
    update(0.1f);
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n1")});
    EXPECT_EQ(leaf("n0").m_updates, frozen) << "a leaf of weight 0 is not updated";
    EXPECT_EQ(result().m_playedNodes.size(), 2u);
    EXPECT_EQ(result().m_playedNodes[1], &c) << "the node comes after its children";
}

TEST_F(BlendTreeNodesTest, ChooseBranchActivationByStartLeafLockAndNoMatch) {
    {
        SCOPED_TRACE("no leaf matches at the first activation");
        // Without a match there is no child to play, and the node itself is the single entry among
        // the played nodes.
        buildOne(choose(0.f));
        setChild(7);
        update();
        EXPECT_TRUE(result().m_leaves.empty());
        ASSERT_EQ(result().m_playedNodes.size(), 1u);
        EXPECT_EQ(result().m_playedNodes[0], &node<Choose>("choose"));
    }
    {
        SCOPED_TRACE("locked: the choice changes only at an activation that finds a match");
        ChooseT* t = choose(0.f);
        t->m_lockChoice = 1;
        buildOne(t);
        setChild(0);
        update();
        setChild(1);
        update();
        EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n0")});
        EXPECT_TRUE(isPlaying("n0"));
        setChild(7);
        // The flag makes the next update activate the tree again, which is when a locked node may
        // choose anew. Input 7 matches nothing, so n0 stays; the later restart with input 1 finds
        // n1.
        m_tree->m_restartRequested = 1;
        update();
        EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n0")}) << "the previous choice stays";
        setChild(1);
        m_tree->m_restartRequested = 1;
        update();
        EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n1")});
    }
    const struct {
        u32 startLeaf;
        const char* expected;
    } starts[] = {{1, "n1"}, {9, "n0"}};
    for (const auto& k : starts) {
        SCOPED_TRACE(k.startLeaf);
        ChooseT* t = choose(0.f);
        t->m_startLeaf = k.startLeaf;
        // The input asks for child 0 throughout. The lock keeps start leaf 1 in place against
        // that, while 9 is out of range for two children and leaves the choice to the criteria,
        // giving n0.
        t->m_lockChoice = 1;
        buildOne(t);
        setChild(0);
        update();
        EXPECT_EQ(leafNames(), std::vector<StringID>{StringID(k.expected)})
            << "a start leaf beyond the children is ignored";
    }
}

TEST_F(BlendTreeNodesTest, ChooseBranchFreezesTheChildrenFadingOut) {
    ChooseT* t = choose(0.3f);
    t->m_freezeInactive = 1;
    buildOne(t);
    setChild(0);
    update(0.1f);
    setChild(1);
    // Taken after the input changes but before the next update, so the time is that of the last
    // update in which n0 was the choice. After two steps of 0.1 the fade of 0.3 is still running:
    // n0 must have weight left but the same time, and n1 has received the full 0.2.
    const f32 before = leaf("n0").m_time;
    update(0.1f);
    update(0.1f);
    EXPECT_EQ(leaf("n0").m_time, before) << "blended out with no time";
    EXPECT_FLOAT_EQ(leaf("n1").m_time, 0.2f);
    EXPECT_GT(weightOf("n0"), 0.f);
}

TEST_F(BlendTreeNodesTest, BlendBranchesWeighsTheNeighboursOfTheInput) {
    // The positions are 0, 1 and 3. Input 2 lies half-way between 1 and 3 and gives 0.5 each; 2.5
    // gives (2.5 - 1) / (3 - 1) = 0.75 to child 2. Inputs outside the positions, -5 and 7, give
    // the nearest end child the full weight.
    const struct {
        f32 input;
        f32 w0, w1, w2;
        int main; // the child whose leaf keeps its main flag
        // The heavier neighbour is the one reported as playing, and with equal weights both are.
        // The main flag has one holder even then: at input 2 the lower child keeps it.
        bool playing0, playing1, playing2;
    } cases[] = {
        {2.f, 0.f, 0.5f, 0.5f, 1, false, true, true},     {-5.f, 1.f, 0.f, 0.f, 0, true, false, false},
        {7.f, 0.f, 0.f, 1.f, 2, false, false, true},      {0.25f, 0.75f, 0.25f, 0.f, 0, true, false, false},
        {2.5f, 0.f, 0.25f, 0.75f, 2, false, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.input);
        buildOne(branches({0.f, 1.f, 3.f}));
        setSpeed(k.input);
        update();
        EXPECT_FLOAT_EQ(weightOf("n0"), k.w0);
        EXPECT_FLOAT_EQ(weightOf("n1"), k.w1);
        EXPECT_FLOAT_EQ(weightOf("n2"), k.w2);
        for (const char* n : {"n0", "n1", "n2"})
            if (const AnimTreeResultLeaf* l = leafOf(n)) {
                EXPECT_EQ(l->m_mainFlag, StringID(n) == StringID(k.main == 0 ? "n0" : k.main == 1 ? "n1" : "n2")) << n;
            }
        EXPECT_EQ(isPlaying("n0"), k.playing0);
        EXPECT_EQ(isPlaying("n1"), k.playing1);
        EXPECT_EQ(isPlaying("n2"), k.playing2);
    }
}

TEST_F(BlendTreeNodesTest, BlendBranchesReactivatesChildrenGainingWeightAndSurvivesOddData) {
    buildOne(branches({0.f, 1.f, 3.f}));
    setSpeed(-5.f);
    update();
    EXPECT_EQ(leaf("n0").m_activations, 1);
    EXPECT_EQ(leaf("n1").m_activations, 0);
    // Going from -5 to 2 lifts children 1 and 2 from weight 0, so each is activated once. At 2.5
    // child 1 drops from 0.5 to 0.25 without reaching 0, and must carry on instead of starting
    // over.
    setSpeed(2.f);
    update();
    EXPECT_EQ(leaf("n1").m_activations, 1);
    EXPECT_EQ(leaf("n2").m_activations, 1);
    setSpeed(2.5f);
    update();
    EXPECT_EQ(leaf("n1").m_activations, 1) << "no restart while the weight stays above 0";
    EXPECT_EQ(leaf("n0").m_activations, 1);

    // Two leaves at one position: the lower child takes everything, no NaN.
    buildOne(branches({1.f, 1.f}));
    setSpeed(0.5f);
    update();
    EXPECT_EQ(weightOf("n0"), 1.f);
    // The distance between the two positions is 0, and dividing by it must not reach the weights.
    // The next check also demands that n1 leaves no leaf at all.
    EXPECT_FALSE(std::isnan(weightOf("n1")));
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n0")});

    // An integer input is read as a float.
    buildOne(branches({0.f, 1.f, 3.f}, "child"));
    // Input 2 falls half-way between positions 1 and 3, the same place as speed 2 above.
    setChild(2);
    update();
    EXPECT_FLOAT_EQ(weightOf("n1"), 0.5f);

    // No such input: only the node itself.
    buildOne(branches({0.f, 1.f}, "nosuchinput"));
    update();
    EXPECT_TRUE(result().m_leaves.empty());
    EXPECT_EQ(result().m_playedNodes.size(), 1u);
}

TEST_F(BlendTreeNodesTest, AddBranchAddsConstantAndInputWeights) {
    AddT* t = withChildren(AddT::CreateNewObjectStatic(), 3);
    t->m_name = StringID("add");
    BlendTreeBranchWeight full, half, driven;
    full.m_weight = 1.f;
    half.m_weight = 0.5f;
    // The constant weight keeps its default here, so with speed 0 the third child must come out at
    // weight 0.
    driven.m_input.m_inputName = StringID("speed");
    t->m_weights.push_back(full);
    t->m_weights.push_back(half);
    t->m_weights.push_back(driven);
    buildOne(t);
    setSpeed(0.f);
    update();
    EXPECT_EQ(leafNames(), (std::vector<StringID>{StringID("n0"), StringID("n1")}));
    EXPECT_FLOAT_EQ(weightOf("n0"), 1.f);
    // Weights are not scaled to a sum of 1: the first two children keep 1 and 0.5, and the third
    // joins with 0.4 later. The second child also keeps its main flag, although the first is
    // heavier.
    EXPECT_FLOAT_EQ(weightOf("n1"), 0.5f);
    EXPECT_EQ(leafOf("n1")->m_mainFlag, 1);
    EXPECT_FALSE(isPlaying("n2"));
    EXPECT_EQ(leaf("n2").m_activations, 0);

    setSpeed(0.4f);
    update();
    EXPECT_FLOAT_EQ(weightOf("n2"), 0.4f);
    EXPECT_EQ(leaf("n2").m_activations, 1) << "restarted as its weight rises from 0";
    // The weight stays at 0.4, so this update must not activate n2 again.
    update();
    EXPECT_EQ(leaf("n2").m_activations, 1);
    EXPECT_TRUE(isPlaying("n2"));
}

TEST_F(BlendTreeNodesTest, TwoChildCrossFadeWeighsAndFlagsEachUpdate) {
    // The first update shows the start of the fade, and each later one moves it by 0.0625 / 0.25,
    // a quarter. In the flag columns a is the events flag and b the main flag, followed by the
    // child's number. Events pass to child 1 as soon as the fade moves, the main flag at equal
    // weights; choose-branch differs there, keeping the lower index on a tie.
    const struct {
        f32 w0, w1;
        int a0, b0, a1, b1;
    } steps[] = {
        {1.f, 0.f, 1, 1, 0, 0},                             // child 0 alone
        {0.75f, 0.25f, 0, 1, 1, 0},                         // a quarter of the duration
        {0.5f, 0.5f, 0, 0, 1, 1},                           // half-way: child 1 is dominant
        {0.25f, 0.75f, 0, 0, 1, 1}, {0.f, 1.f, 0, 0, 1, 1}, // child 1 alone
        {0.f, 1.f, 0, 0, 1, 1},
    };
    CrossFadeT* t = withChildren(CrossFadeT::CreateNewObjectStatic(), 2);
    t->m_name = StringID("fade");
    // The default duration is checked before the test replaces it.
    EXPECT_FLOAT_EQ(t->m_blendDuration, 0.2f);
    t->m_blendDuration = 0.25f; // steps of 1/16 s add up exactly
    buildOne(t);
    for (u32 i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        SCOPED_TRACE(i);
        update(0.0625f);
        EXPECT_FLOAT_EQ(weightOf("n0"), steps[i].w0);
        EXPECT_FLOAT_EQ(weightOf("n1"), steps[i].w1);
        // A child may have no leaf at weight 0; the flags in the table are then not compared.
        if (const AnimTreeResultLeaf* l = leafOf("n0")) {
            EXPECT_EQ(l->m_eventsFlag, steps[i].a0);
            EXPECT_EQ(l->m_mainFlag, steps[i].b0);
        }
        if (const AnimTreeResultLeaf* l = leafOf("n1")) {
            EXPECT_EQ(l->m_eventsFlag, steps[i].a1);
            EXPECT_EQ(l->m_mainFlag, steps[i].b1);
        }
    }

    // No length: child 0 on the first update, child 1 alone from the second.
    for (f32 duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        CrossFadeT* z = withChildren(CrossFadeT::CreateNewObjectStatic(), 2);
        z->m_name = StringID("fade");
        z->m_blendDuration = duration;
        buildOne(z);
        update();
        EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n0")});
        update();
        EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n1")});
        EXPECT_TRUE(isPlaying("n1"));
    }

    // One child: only the node itself.
    CrossFadeT* one = withChildren(CrossFadeT::CreateNewObjectStatic(), 1);
    // A fade needs two children. With one, that child is not played either, so the result has no
    // leaves.
    one->m_name = StringID("fade");
    buildOne(one);
    update();
    EXPECT_TRUE(result().m_leaves.empty());
}

} // namespace
