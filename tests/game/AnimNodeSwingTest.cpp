// The swinging node: its walk between the two rest poses by target and
// current child, its activation, and the one-shot that repeats; the node is
// made by the game's anim-tree registration and read back from its record.
#include "game/AnimNodeSwing_Template.h"

#include "game/registration/Bor_Registration.h"
#include "tests/engine/animation/AnimNodeTestSupport.h"

namespace {

using namespace animnodetest;

// None is a target that no child of this node answers to: activation then plays nothing, and a
// node already playing stays where it is.
enum : u32 { A = 0, B = 1, OneShot = 2, None = 7 };

// The cases below fix the role of each child: 0 rests at A, 1 rests at B, 2 goes from A to B, 3
// goes from B to A, 4 is the one-shot started from A and 5 the one-shot started from B.
class AnimNodeSwingTest : public AnimNodeFixture {
protected:
    void SetUp() override {
        AnimNodeFixture::SetUp();
        registerAnimTreeNodes(m_factory);
    }
    AnimNodeSwing& buildSwing(u32 children = 6) {
        auto* t = withChildren(AnimNodeSwing_Template::CreateNewObjectStatic(), children);
        t->m_name = StringID("swing");
        t->m_blendTime = 0.2f;
        // The last three children get 100, which is no target in these tests.
        leavesOnChild(t, {A, B, OneShot, 100, 100, 100});
        buildOne(t);
        return node<AnimNodeSwing>("swing");
    }
    ProgressNode& child(i32 i) {
        static const char* names[] = {"n0", "n1", "n2", "n3", "n4", "n5"};
        return leaf(names[i]);
    }
};

TEST_F(AnimNodeSwingTest, WalksByTargetAndCurrentChild) {
    struct Case {
        u32 target;
        i32 current;
        f32 cursor;
        int finished;
        i32 expected;
        bool crossFade;
    };
    // A transition that is turned around picks by its cursor. On child 2 with target A, 0.3 goes
    // back to rest 0 and 0.6 goes on to child 3, both with a cross-fade. A one-shot interrupts a
    // transition only near its ends: on child 2, 0.1 gives 4, 0.9 gives 5 and 0.5 waits.
    const Case cases[] = {
        {A, 0, 0.f, 0, 0, false},        {A, 1, 0.f, 0, 3, false},        {A, 2, 0.3f, 0, 0, true},
        {A, 2, 0.6f, 0, 3, true},        {A, 3, 0.5f, 0, 3, false},       {A, 3, 1.f, 1, 0, false},
        {A, 4, 1.f, 1, 0, false},        {A, 5, 1.f, 1, 3, false},        {A, 5, 0.5f, 0, 5, false},
        {B, 0, 0.f, 0, 2, true},         {B, 1, 0.f, 0, 1, false},        {B, 2, 1.f, 1, 1, false},
        {B, 5, 1.f, 1, 1, false},        {B, 3, 0.3f, 0, 1, true},        {B, 3, 0.6f, 0, 2, true},
        {B, 4, 1.f, 1, 2, false},        {OneShot, 0, 0.f, 0, 4, false},  {OneShot, 1, 0.f, 0, 5, false},
        {OneShot, 2, 0.1f, 0, 4, false}, {OneShot, 2, 0.9f, 0, 5, false}, {OneShot, 2, 0.5f, 0, 2, false},
        {OneShot, 2, 0.8f, 0, 2, false}, // single precision: not above 0.8
        {OneShot, 3, 0.1f, 0, 5, false}, {OneShot, 3, 0.9f, 0, 4, false}, {OneShot, 3, 0.5f, 0, 3, false},
        {OneShot, 3, 0.8f, 0, 4, false}, // double precision: 0.8f is above 0.8
        {OneShot, 4, 1.f, 1, 0, false},  {OneShot, 5, 1.f, 1, 1, false},  {OneShot, 5, 0.5f, 0, 5, false},
        {None, 2, 0.5f, 1, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "target " << k.target << " current " << k.current << " cursor " << k.cursor);
        AnimNodeSwing& s = buildSwing();
        // Activating with None first leaves no child chosen, so the case's current child can be
        // set by hand. With the real target set already, activation would pick a child of its own.
        setChild(None);
        update();
        s.setActiveLeaf(m_inputs, u32(k.current), 1);
        child(k.current).m_cursor = k.cursor;
        child(k.current).m_finished = k.finished;
        setChild(k.target);
        update();
        EXPECT_EQ(s.m_activeLeaf, k.expected);
        // A running blend timer is the sign of a cross-fade; the other moves switch without one.
        EXPECT_EQ(s.m_blendTimer > 0.f, k.crossFade);
        static const char* names[] = {"n0", "n1", "n2", "n3", "n4", "n5"};
        EXPECT_TRUE(isPlaying(names[k.expected])) << "the playing child is the one the walk gives";
    }
}

TEST_F(AnimNodeSwingTest, ActivationMapsTheTargetToItsFirstChild) {
    const struct {
        u32 target;
        // An expected -1 stands for no active child.
        i32 expected;
    } cases[] = {{A, 0}, {B, 2}, {OneShot, 4}, {None, -1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.target);
        AnimNodeSwing& s = buildSwing();
        setChild(k.target);
        update();
        EXPECT_EQ(s.m_activeLeaf, k.expected) << "target B starts the A to B transition";
        EXPECT_EQ(s.m_blendTimer, 0.f);
    }
    EXPECT_TRUE(buildSwing().validate());
    // The tree read its record back through the game's registration.
    EXPECT_TRUE(m_factory.IsRegistered(AnimNodeSwing_Template::GetClassCRCStatic()));
    EXPECT_TRUE(m_template->m_nodes[0]->IsClassCRC(AnimNodeSwing_Template::GetClassCRCStatic()));
}

TEST_F(AnimNodeSwingTest, TheOneShotRepeatsWhileItIsTheTarget) {
    AnimNodeSwing& s = buildSwing();
    setChild(B);
    update();
    child(2).m_finished = 1;
    update();
    EXPECT_EQ(s.m_activeLeaf, 1);
    setChild(OneShot);
    update();
    // The node rests at B, child 1, so the one-shot is child 5 and not 4.
    EXPECT_EQ(s.m_activeLeaf, 5);
    EXPECT_EQ(leafNames(), std::vector<StringID>{StringID("n5")});
    child(5).m_finished = 1;
    update();
    // A finished one-shot returns to its rest pose for one update before it starts again. The
    // repeat is thus a new activation, which the count below confirms.
    EXPECT_EQ(s.m_activeLeaf, 1);
    const int plays = child(5).m_activations;
    update();
    EXPECT_EQ(s.m_activeLeaf, 5);
    EXPECT_EQ(child(5).m_activations, plays + 1);
}

TEST_F(AnimNodeSwingTest, FewerThanSixChildrenPlayNothingForAMissingOneAndDoNotValidate) {
    AnimNodeSwing& s = buildSwing(3);
    EXPECT_FALSE(s.validate());
    setChild(A);
    update();
    setChild(OneShot);
    update();
    // The walk still names child 4, which does not exist among three children, so the result holds
    // no leaf. The next update treats it as finished and returns to rest 0.
    EXPECT_EQ(s.m_activeLeaf, 4);
    EXPECT_TRUE(result().m_leaves.empty());
    update();
    EXPECT_EQ(s.m_activeLeaf, 0) << "a missing one-shot has nothing to wait for";
}

} // namespace
