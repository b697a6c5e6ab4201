// The animated component: its template record, inputs and input events,
// node requests, the play list its tree produces each frame with the
// animations that stopped, and the magic-box lock.
#include "engine/display/AnimatedComponent.h"

#include <cstring>

#include "engine/display/UpdateInputCriteria.h"
#include "tests/engine/display/AnimatedComponentTestSupport.h"

namespace {

using namespace animatedtest;

// Drives the component through its template, its inputs, events and node requests, and watches the
// play list and the actor that result. A test fills the template's tree first, then calls make(),
// which loads the component from that template, then frame(), which advances it by a sixtieth of a
// second unless told otherwise. Requests and input changes show in the tree's choice only after a
// frame. The recorder on the same actor collects the names of stopped animations, and
// CountingUpdater counts how often the component asks for fresh inputs.
class CountingUpdater : public IUpdateAnimInputCriteria {
public:
    void updateAnimInput() override { ++calls; }
    int calls = 0;
};

class AnimatedComponentTest : public AnimatedFixture {};

TEST_F(AnimatedComponentTest, TheTemplateRecordIsTheAnimatedLightsThenInputsAndTree) {
    AnimatedComponent_Template t;
    EXPECT_EQ(t.m_useBase, 1);
    t.m_inputs.push_back(InputDesc(StringID("speed"), InputType_F32));
    t.m_inputs.push_back(InputDesc(StringID("mode"), InputType_U32));
    // The base record needs the same m_useBase as the one inside t, or the shared leading bytes
    // would differ.
    AnimLightComponent_Template base;
    base.m_useBase = 1;
    testsupport::Bytes expected = testsupport::writeRecord(base);
    // Big-endian words after the base record: 2 inputs, then each input's name id and type (0 for
    // the float, 1 for the uint), then two zeros for a tree without nodes or transitions.
    for (u32 w : {2u, StringID("speed").getId(), 0u, StringID("mode").getId(), 1u, 0u, 0u})
        testsupport::putBE32(expected, w);
    EXPECT_EQ(testsupport::writeRecord(t), expected);
    EXPECT_EQ(testsupport::writeRecord(t, ESerializeFlag_EditWrite),
              testsupport::writeRecord(base, ESerializeFlag_EditWrite))
        << "inputs and tree only in the persistent-data passes";
    EXPECT_EQ(t.getComponentClassCRC(), AnimatedComponent::GetClassCRCStatic());
    std::unique_ptr<ActorComponent> made(t.createComponent());
    EXPECT_TRUE(made->IsClassCRC(AnimatedComponent::GetClassCRCStatic()));

    // A whole tree reads back through the node factory and writes the same bytes.
    addTree();
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    AnimatedComponent_Template back;
    // The factory must be set before reading, because the tree's nodes are created through it from
    // the record.
    back.m_tree.setNodeFactory(&m_actors->getAnimTreeNodesFactory());
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    EXPECT_FALSE(r.failed);
    // Nothing left over means the reader consumed exactly what the writer produced.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_inputs.size(), 2u);
    EXPECT_EQ(back.m_tree.m_nodes.size(), 3u);
    EXPECT_EQ(back.m_tree.m_transitions.size(), 2u);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
}

TEST_F(AnimatedComponentTest, InputsAreSetByNameAndByBothEventsAsRawWords) {
    addTree();
    make();
    ASSERT_EQ(m_anim->getInputs().size(), 2u);
    EXPECT_EQ(m_anim->findInputIndex(StringID("mode")), 1);
    EXPECT_EQ(m_anim->findInputIndex(StringID("nothing")), -1);
    EXPECT_EQ(input("speed").getF32(), 0.f);

    EventSetFloatInput f;
    f.m_input = StringID("speed");
    f.m_value = 0.75f;
    m_actor->onEvent(&f);
    EXPECT_EQ(input("speed").getF32(), 0.75f);

    EventSetUintInput u;
    u.m_input = StringID("speed");
    // These are the bits of the float 1.0, so a raw copy reads back as 1, while a numeric
    // conversion would give about a billion.
    u.m_value = 0x3F800000u;
    m_actor->onEvent(&u);
    EXPECT_EQ(input("speed").getF32(), 1.f) << "a uint on a float input keeps the raw word";

    f.m_input = StringID("mode");
    f.m_value = 1.5f;
    m_actor->onEvent(&f);
    // The expected word is the bit pattern of 1.5f, 0x3FC00000; converting the value would give 1
    // instead. memcpy reads the bits without breaking the aliasing rules.
    u32 bits;
    std::memcpy(&bits, &f.m_value, 4);
    EXPECT_EQ(input("mode").getU32(), bits);

    f.m_input = StringID("nothing");
    m_actor->onEvent(&f); // ignored
    EXPECT_EQ(input("speed").getF32(), 1.f);
}

TEST_F(AnimatedComponentTest, RequestsPlayTreeNodesWithTheTreesBlendNotTheCallers) {
    addTree();
    make();
    frame();
    EXPECT_EQ(currentNode(), StringID("move")) << "the tree's node 0 plays first";
    // setAnim only records the request. The current node stays "move" until the next frame hands
    // the request to the tree.
    m_anim->setAnim(StringID("wave"), 10);
    EXPECT_EQ(m_anim->getPendingRequest(), StringID("wave"));
    EXPECT_FALSE(m_anim->isAnimToPlayFinished()) << "a request is pending";
    frame();
    EXPECT_EQ(currentNode(), StringID("wave"));
    EXPECT_FALSE(m_anim->getPendingRequest().isValid());
    EXPECT_EQ(m_anim->getBlendFrames(), 4.f) << "the transition's blend, not the 10 asked";
    EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("wave"));
}

TEST_F(AnimatedComponentTest, TheFirstAnimationFallsBackFromRequestToDefaultToNodeZeroToTheFirstSubAnimation) {
    struct Case {
        const char* name;
        bool tree;
        const char* defaultAnim;
        const char* expected;
    };
    const Case cases[] = {
        {"the template's default", true, "wave", "wave"},
        {"the tree's node 0", true, nullptr, "move"},
        {"the set's first sub-animation", false, nullptr, "idle"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The template is shared by all the cases and addTree appends to it, so the old nodes and
        // transitions are deleted and cleared first. The vectors hold raw pointers, and clear()
        // alone would not free them.
        for (auto* n : m_tpl->m_tree.m_nodes)
            delete n;
        for (auto* t : m_tpl->m_tree.m_transitions)
            delete t;
        m_tpl->m_tree.m_nodes.clear();
        m_tpl->m_tree.m_transitions.clear();
        if (k.tree)
            addTree();
        m_tpl->m_defaultAnim = k.defaultAnim ? StringID(k.defaultAnim) : StringID();
        // No resources and no frame: the request is read as loading left it, before an update can
        // consume it.
        make(false);
        EXPECT_EQ(m_anim->getPendingRequest(), StringID(k.expected));
    }
    // A pending request is issued again.
    m_anim->setAnim(StringID("wave"), 0);
    // The last case left no tree and no default, so the fallback would be "idle"; getting "wave"
    // shows that the pending request comes first.
    m_anim->setFirstAnim();
    EXPECT_EQ(m_anim->getPendingRequest(), StringID("wave"));
}

TEST_F(AnimatedComponentTest, IsAnimToPlayFinishedWaitsForTheTransitionAndTheTreesResult) {
    addTree();
    make();
    frame();
    m_anim->setAnim(StringID("wave"), 0);
    // 40 frames are about 0.67 s, longer than the half second of the wave, which does not loop.
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(currentNode(), StringID("wave"));
    EXPECT_TRUE(m_anim->isAnimToPlayFinished()) << "the wave played out";

    m_anim->setAnim(StringID("move"), 0);
    frame();
    ASSERT_NE(m_anim->getTree().getCurrentTransition(), nullptr) << "wave to move plays a looping idle";
    for (int i = 0; i < 40; ++i)
        frame();
    // The transition's idle loops and so does not run out: after 40 frames the request for "move"
    // still counts as unfinished, until resetTransition ends the transition.
    EXPECT_FALSE(m_anim->isAnimToPlayFinished());
    m_anim->resetTransition();
    frame();
    EXPECT_EQ(m_anim->getTree().getCurrentTransition(), nullptr);
}

TEST_F(AnimatedComponentTest, TheAnimationLockHoldsAFinishedAnimationUnfinished) {
    addTree();
    make();
    frame();
    m_anim->setAnim(StringID("wave"), 0);
    for (int i = 0; i < 40; ++i)
        frame();
    // The animation must already be finished here, so that the lock alone can explain the change
    // to unfinished.
    ASSERT_TRUE(m_anim->isAnimToPlayFinished());
    EXPECT_EQ(m_anim->isAnimLocked(), 0) << "unlocked at first";
    m_anim->setAnimLock(1);
    EXPECT_FALSE(m_anim->isAnimToPlayFinished());
    frame();
    EXPECT_FALSE(m_anim->isAnimToPlayFinished()) << "the tree's frame leaves the lock";
    m_anim->setAnimLock(0);
    EXPECT_TRUE(m_anim->isAnimToPlayFinished());
}

TEST_F(AnimatedComponentTest, StoppedAnimationsAreAnnouncedOnceAndAPausedFrameKeepsTheTree) {
    addTree();
    make();
    CountingUpdater updater;
    m_anim->setUpdateAnimInput(&updater);
    frame();
    EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("idle"));
    // Drops whatever the first frame announced, so that only later stops are counted.
    m_recorder->m_changed.clear();

    // 1 is above the 0.5 threshold of "move", which starts the 0.1 s cross-fade to walk, about 6
    // frames long. The 8 extra frames below run past its end, when idle leaves the play list.
    input("speed").setValue(1.f);
    frame();
    EXPECT_EQ(m_anim->getSubAnimsToPlayCount(), 2u) << "idle and walk cross-fade";
    EXPECT_TRUE(m_recorder->m_changed.empty()) << "idle is still playing";
    for (int i = 0; i < 8; ++i)
        frame();
    ASSERT_EQ(m_recorder->m_changed.size(), 1u);
    EXPECT_EQ(m_recorder->m_changed[0], StringID("idle"));
    EXPECT_EQ(m_anim->getSubAnimsToPlayCount(), 1u);
    EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("walk"));
    // One call per running frame: the first, the one that started the fade, and the 8 after it.
    EXPECT_EQ(updater.calls, 10);

    const f32 time = m_anim->getCurTime(0);
    // A speed of 0 would choose idle if the tree were updated, so walk staying current proves that
    // a step of 0 skips it.
    input("speed").setValue(0.f);
    frame(0.f);
    EXPECT_EQ(updater.calls, 10) << "no updater in a paused frame";
    EXPECT_EQ(m_anim->getCurTime(0), time);
    EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("walk")) << "nor tree update";
    m_anim->resetCurTime();
    EXPECT_EQ(m_anim->getTree().getResult().m_leaves[0].m_frameInfo->getTime(), 0.f);
}

TEST_F(AnimatedComponentTest, ASubAnimationOnTwoLeavesIsAnnouncedOnceWhenItLeaves) {
    // "double" adds idle twice; "single" plays it once; "wave" none.
    auto* twice = BlendTreeNodeAddBranch_Template<AnimTreeResult>::CreateNewObjectStatic();
    // The add branch keeps both children, so the same sub-animation fills two entries of the play
    // list.
    twice->m_name = StringID("double");
    twice->m_children.push_back(animtreetest::play(nullptr, "idle"));
    twice->m_children.push_back(animtreetest::play(nullptr, "idle"));
    m_tpl->m_tree.m_nodes.push_back(twice);
    m_tpl->m_tree.m_nodes.push_back(animtreetest::play("single", "idle"));
    m_tpl->m_tree.m_nodes.push_back(animtreetest::play("wave", "wave"));
    make();
    frame();
    EXPECT_EQ(m_anim->getSubAnimsToPlayCount(), 2u);
    m_recorder->m_changed.clear();
    m_anim->setAnim(StringID("single"), 0);
    frame();
    // Going from two entries of idle to one is not a stop: an animation is announced when no entry
    // plays it any more.
    EXPECT_TRUE(m_recorder->m_changed.empty()) << "idle still plays";
    m_anim->setAnim(StringID("double"), 0);
    frame();
    m_anim->setAnim(StringID("wave"), 0);
    frame();
    // The recorder was not cleared since the switch to "single", so this also shows that returning
    // to "double" announced nothing. Two idle entries leaving together give one event.
    EXPECT_EQ(m_recorder->m_changed, std::vector<StringID>{StringID("idle")});
}

TEST_F(AnimatedComponentTest, TheMagicBoxLockGlidesTheSnapBoneOntoItsTarget) {
    addTree();
    make();
    frame();
    // snapPos() casts this index to unsigned, so a missing bone has to stop the test here.
    ASSERT_GE(m_anim->getSnapBoneIndex(), 0);
    const Vec2d start = snapPos();
    const f32 depth = m_actor->getDepth();
    const Vec3d target(start.x + 6.f, start.y - 3.f, depth);
    m_anim->lockMagicBox(target, AnimatedComponent::s_MagicBoxLockTimer);
    EXPECT_TRUE(m_anim->isSynchronous());
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        frame();
        // The glide is linear over six frames. At k = 3, t is 0.5 and the bone has moved by 3 in x
        // and -1.5 in y; from k = 6 on it stays on the target.
        const f32 t = k < 6 ? f32(k) / 6.f : 1.f; // a sixth a frame, then held
        EXPECT_NEAR(snapPos().x, start.x + 6.f * t, 1e-3f);
        EXPECT_NEAR(snapPos().y, start.y - 3.f * t, 1e-3f);
        // make() places the actor at x = 1, so the subtraction leaves the distance moved.
        EXPECT_NEAR(m_actor->getPos().x - 1.f, 6.f * t, 1e-3f) << "the actor moves with the bone";
        EXPECT_EQ(m_actor->getDepth(), depth);
    }

    // Released by the reset event: the actor stays where it is.
    EventReset reset;
    m_actor->onEvent(&reset);
    EXPECT_FALSE(m_anim->isMagicBoxLocked());
    const Vec3d held = m_actor->getPos();
    frame();
    EXPECT_EQ(m_actor->getPos(), held);

    // A second lock during a glide moves only the target.
    m_anim->lockMagicBox(Vec3d(held.x + 12.f, held.y, 3.f), 0.1f);
    // Taken before any frame of the new glide, so this is the point it starts from.
    const Vec2d from = snapPos();
    for (int k = 1; k <= 3; ++k)
        frame();
    m_anim->lockMagicBox(Vec3d(from.x + 6.f, from.y, 3.f), 5.f);
    frame();
    // This is the fourth of six frames, so the bone is 4/6 of the way from the original start to
    // the new target, 4 units along. The 5 seconds passed with the second lock have no effect.
    EXPECT_NEAR(snapPos().x, from.x + 6.f * 4.f / 6.f, 1e-3f) << "the glide keeps its timing";
    for (int k = 5; k <= 6; ++k)
        frame();
    EXPECT_NEAR(snapPos().x, from.x + 6.f, 1e-3f);
}

TEST_F(AnimatedComponentTest, ALockOfNoTimeSnapsAtOnceAndOneWithoutAPoseLeavesTheActor) {
    addTree();
    make();
    frame();
    const Vec2d start = snapPos();
    m_anim->lockMagicBox(Vec3d(start.x + 2.f, start.y, 3.f), 0.f);
    frame();
    EXPECT_NEAR(snapPos().x, start.x + 2.f, 1e-4f) << "no division by a time of 0";
    // Ends the first lock, so that the lock below starts afresh.
    m_anim->releaseMagicBox();

    // Nothing on the play list: the actor is not moved.
    m_anim->setAnim(StringID("ghost"), 0);
    frame();
    // The "ghost" node names an animation the set does not hold, so the list is empty and there is
    // no pose to take a snap bone from.
    ASSERT_EQ(m_anim->getSubAnimsToPlayCount(), 0u);
    const Vec3d before = m_actor->getPos();
    m_anim->lockMagicBox(Vec3d(before.x + 5.f, before.y, 3.f), 0.1f);
    for (int k = 0; k < 3; ++k)
        frame();
    EXPECT_EQ(m_actor->getPos(), before);
}

} // namespace
