/*
 * Tree templates are assembled in memory, sent through a write and a read, and the copy read back
 * is what the tree under test runs on. The free functions make the parts, roundTrip checks the
 * copy, and AnimTreeFixture::build joins that copy to the fixture's inputs and sub-animation set.
 * Tests then change m_inputs, call update and look at the tree's result. TestSwitch stands in as a
 * simple interior node that counts its activations, while MarkerSubAnimSet supplies track events
 * from a plain list. A tree has to be built before update, result or the leaf helpers are used,
 * since they dereference m_tree.
 */
#pragma once
// What the animation-tree tests share: a sub-animation set whose tracks hold
// marker events at given frames, a switch node that plays the child an
// integer input names, and tree templates built in memory, written by their
// own write pass and read back through a node factory.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/container/SafeArray.h"
#include "core/object/ObjectFactory.h"
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/SubAnim.h"
#include "support/Bytes.h"

namespace animtreetest {

using namespace ZOK;

typedef BlendTreeTransition_Template<AnimTreeResult> TransitionTemplate;

// Marker events are only compared as pointers here.
inline AnimMarkerEvent* marker(u32 i) {
    // The address is the identity: the same i gives the same pointer and different ones differ. i
    // must stay below 64, and the pointers must not be dereferenced, as no event object lives
    // there.
    static u64 storage[64];
    return reinterpret_cast<AnimMarkerEvent*>(&storage[i]);
}

class MarkerSubAnimSet : public SubAnimSet {
public:
    struct Marker {
        StringID anim;
        i32 frame;
        AnimMarkerEvent* event;
    };
    // The range is half-open: from 3 to 5 yields frames 3 and 4, and a following range from 5
    // starts with frame 5, so adjoining ranges do not deliver a marker twice. Matches are appended
    // in the order of m_markers, not by frame, and events already in the array stay.
    void collectTrackEvents(const SubAnim& subAnim, i32 from, i32 to,
                            SafeArray<AnimMarkerEvent*>& events) const override {
        for (const Marker& m : m_markers)
            if (m.anim == subAnim.getTemplate()->m_name && m.frame >= from && m.frame < to)
                events.push_back(m.event);
    }
    std::vector<Marker> m_markers;
};

// Plays child number "input" (an integer input, clamped to the children).
class TestSwitch_Template : public BlendTreeNodeBlend_Template<AnimTreeResult> {
    ZOK_DECLARE_CLASS_CRC(TestSwitch_Template, BlendTreeNodeBlend_Template<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(TestSwitch_Template, MemoryId::mId_Animation)

public:
    // The base part goes first and m_input last; the order is part of the written form. A new
    // field must be added here too, or the copy that the tree runs on would hold its default.
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        BlendTreeNodeBlend_Template<AnimTreeResult>::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_input);
    }
    AnimTreeNode* createNode() const override;
    StringID m_input;
};

class TestSwitch : public BlendTreeNodeBlend<AnimTreeResult> {
    ZOK_DECLARE_CLASS_CRC(TestSwitch, BlendTreeNodeBlend<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(TestSwitch, MemoryId::mId_Animation)

public:
    // The cast relies on this node having been created from a TestSwitch_Template. An input that
    // is not found counts as 0, and a value too high picks the last child: 7 with three children
    // gives 2. There must be a child, because size() - 1 would wrap on an empty list; the callers
    // check that first.
    u32 chosen(const InputList& inputs) const {
        const auto* t = static_cast<const TestSwitch_Template*>(m_template);
        const i32 i = findInputIndex(inputs, t->m_input);
        const u32 v = i < 0 ? 0 : inputs[u32(i)].getU32();
        return v < m_children.size() ? v : m_children.size() - 1;
    }
    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) override {
        if (!m_children.empty())
            m_children[chosen(inputs)]->getPlayingNodes(inputs, playing);
        playing.add(this);
    }
    // The chosen child alone receives the time, so the others stand still. Its result is collected
    // in a local object and blended in with full weight, and this node is added afterwards, which
    // puts it behind its child's entries. Without children the node adds just itself.
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override {
        if (!m_children.empty()) {
            AnimTreeResult child;
            m_children[chosen(inputs)]->updateResult(dt, inputs, &child);
            result->updateBlend(&child, 1, 1, 1.f);
        }
        static_cast<AnimTreeResult*>(result)->m_playedNodes.push_back(this);
    }
    // The activation goes to the child chosen at this moment. If the input picks another child
    // later, updateResult plays it without activating it.
    void onBecomeActive(const InputList& inputs) override {
        ++m_activations;
        if (!m_children.empty())
            m_children[chosen(inputs)]->onBecomeActive(inputs);
    }
    void onTransitionPlay() override { ++m_transitionPlays; }
    int m_activations = 0;
    int m_transitionPlays = 0;
};

// Defined down here because it needs the complete TestSwitch class, which itself uses the template
// class.
inline AnimTreeNode* TestSwitch_Template::createNode() const { return TestSwitch::CreateNewObjectStatic(); }

// Reading a tree back creates its nodes through this factory, so a test with another template type
// has to register it before calling build.
inline void registerNodes(ObjectFactory& factory) {
    factory.RegisterObject<AnimTreeNodePlayAnim_Template>();
    factory.RegisterObject<AnimTreeNodePlayAnimProceduralSmooth_Template>();
    factory.RegisterObject<AnimTreeNodePlayAnimInterpolateCursor_Template>();
    factory.RegisterObject<TestSwitch_Template>();
}

inline AnimTreeNodePlayAnim_Template* play(const char* name, const char* anim) {
    auto* t = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    t->m_name = name ? StringID(name) : StringID();
    t->m_animationName = StringID(anim);
    return t;
}

// The order of children matters: a child's position is the input value that selects it.
inline TestSwitch_Template* switchNode(const char* name, const char* input,
                                       std::initializer_list<BlendTreeNodeTemplate<AnimTreeResult>*> children) {
    auto* t = TestSwitch_Template::CreateNewObjectStatic();
    t->m_name = StringID(name);
    t->m_input = StringID(input);
    for (auto* c : children)
        t->m_children.push_back(c);
    return t;
}

inline TransitionTemplate* transition(std::initializer_list<const char*> from, std::initializer_list<const char*> to,
                                      BlendTreeNodeTemplate<AnimTreeResult>* node = nullptr, u32 blend = 0,
                                      u32 blendFromTransition = 4) {
    auto* t = TransitionTemplate::CreateNewObjectStatic();
    for (const char* f : from)
        t->m_from.push_back(StringID(f));
    for (const char* n : to)
        t->m_to.push_back(StringID(n));
    t->m_node = node;
    t->m_blend = blend;
    t->m_blendFromTransition = blendFromTransition;
    return t;
}

// The template written by its write pass and read back with the factory;
// null (with a test failure) when it does not read back whole.
inline std::unique_ptr<AnimTree_Template> roundTrip(AnimTree_Template& tree, ObjectFactory& factory) {
    const testsupport::Bytes bytes = testsupport::writeRecord(tree);
    std::unique_ptr<AnimTree_Template> back(new AnimTree_Template(&factory));
    const testsupport::ReadResult r = testsupport::readRecord(*back, bytes.data(), bytes.size());
    // These are EXPECTs because ASSERT needs a function returning void. Writing the copy again and
    // comparing bytes finds values changed by the read. Only r.failed makes the result null;
    // leftover or differing bytes fail the test but still return the copy.
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(testsupport::writeRecord(*back), bytes);
    if (r.failed)
        back.reset();
    return back;
}

// A set of sub-animations, inputs, a node factory and one tree.
class AnimTreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerNodes(m_factory);
        addAnim("idle", 0.f, 1.f, true);
        addAnim("walk", 0.f, 0.5f, true);
        addAnim("jump", 0.f, 0.25f, false);
        addAnim("land", 0.f, 0.5f, false);
        m_inputs.push_back(Input(StringID("cursor"), InputType_F32));
        m_inputs.push_back(Input(StringID("rate"), InputType_F32));
        m_inputs.push_back(Input(StringID("child"), InputType_U32));
    }
    void TearDown() override {
        m_tree.reset();
        // This is static state that outlives the fixture, so it is reset for the next test, after
        // the tree is gone.
        AnimTreeNodePlayAnim::resetScratchLeaf();
    }

    void addAnim(const char* name, f32 start, f32 stop, bool loop) {
        std::unique_ptr<SubAnim_Template> t(new SubAnim_Template());
        t->m_name = StringID(name);
        t->m_start = start;
        t->m_stop = stop;
        t->m_loop = loop ? 1 : 0;
        // The set gets a raw pointer and m_anims keeps the ownership. Moving the unique_ptr, or
        // growing the vector, leaves the template at the same address.
        m_set.addSubAnim(t.get());
        m_anims.push_back(std::move(t));
    }
    // Lets a test alter a sub-animation after it was added. The cast is valid since addAnim
    // created the object non-const. The name must be one that was added, as the lookup is
    // dereferenced unchecked.
    SubAnim_Template& anim(const char* name) {
        return const_cast<SubAnim_Template&>(*m_set.getSubAnim(StringID(name))->getTemplate());
    }

    // Writes the template, reads it back and builds a tree on it.
    AnimTree& build(AnimTree_Template& written) {
        // The tree uses the copy, so later changes to written have no effect. A second build
        // destroys the previous tree, and references to it or its nodes must not be used
        // afterwards.
        m_template = roundTrip(written, m_factory);
        m_tree.reset(new AnimTree());
        AnimTreeInitData init;
        init.m_inputs = &m_inputs;
        m_tree->init(&init, m_template.get());
        AnimTreeLoadResource load(&m_set);
        m_tree->onLoadResource(&load);
        return *m_tree;
    }
    void update(f32 dt = 1.f / 60.f) { m_tree->update(dt, m_inputs); }
    StringID currentName() const { return m_tree->getCurrentNode() ? m_tree->getCurrentNode()->getName() : StringID(); }
    const AnimTreeResult& result() const { return m_tree->getResult(); }
    // The sub-animation name of the first leaf, or the invalid id.
    StringID leafAnim(u32 i = 0) const {
        // An index past the leaves gives the invalid id, so a comparison fails instead of reading
        // out of range.
        if (i >= result().m_leaves.size())
            return StringID();
        return result().m_leaves[i].m_frameInfo->getSubAnim()->getTemplate()->m_name;
    }

    ObjectFactory m_factory;
    MarkerSubAnimSet m_set;
    std::vector<std::unique_ptr<SubAnim_Template>> m_anims;
    SafeArray<Input> m_inputs;
    std::unique_ptr<AnimTree_Template> m_template;
    // Declared last and so destroyed first, before the template, inputs and set it was built with.
    std::unique_ptr<AnimTree> m_tree;
};

} // namespace animtreetest
