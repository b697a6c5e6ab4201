#pragma once
// What the interior-node tests share: a leaf node whose progress (cursor,
// finished) the test sets, counting its activations and the time it was
// given; criteria descriptions; and a fixture whose factory makes every
// interior node kind and whose sub-animations n0 to n5 name the leaves.
#include <gtest/gtest.h>

#include <vector>

#include "core/math/PortableRand.h"
#include "engine/animation/AnimTreeNodes.h"
#include "tests/engine/animation/AnimTreeTestSupport.h"

namespace animnodetest {

using namespace ZOK;
using namespace animtreetest;

// A leaf playing the sub-animation of its own name, with the progress the
// test gives it. Activation restarts it (time 0, not finished).
class ProgressNode_Template : public AnimTreeNodeTemplate {
    ZOK_DECLARE_CLASS_CRC(ProgressNode_Template, AnimTreeNodeTemplate)
    ZOK_DECLARE_CREATE_NEW(ProgressNode_Template, MemoryId::mId_Animation)

public:
    AnimTreeNode* createNode() const override;
};

class ProgressNode : public AnimTreeNode {
    ZOK_DECLARE_CLASS_CRC(ProgressNode, AnimTreeNode)
    ZOK_DECLARE_CREATE_NEW(ProgressNode, MemoryId::mId_Animation)

public:
    void onLoadResource(BlendTreeLoadResourceBase* data) override {
        SubAnimSet* set = static_cast<AnimTreeLoadResource*>(data)->m_subAnimSet;
        m_info.setSubAnimSet(set);
        m_info.setSubAnimIndex(set->getSubAnimIndex(getName()));
    }
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override {
        AnimTreeResult* r = static_cast<AnimTreeResult*>(result);
        r->m_playedNodes.push_back(this);
        AnimTreeResultLeaf leaf;
        leaf.m_frameInfo = &m_info;
        if (m_event)
            leaf.m_events.push_back(m_event);
        r->m_leaves.push_back(leaf);
        r->m_cursor = m_cursor;
        r->m_finished = m_finished;
        m_time += dt;
        ++m_updates;
    }
    void onBecomeActive(const InputList& inputs) override {
        ++m_activations;
        m_time = 0.f;
        m_cursor = 0.f;
        m_finished = 0;
    }

    SubAnimFrameInfo m_info;
    f32 m_cursor = 0.f;
    int m_finished = 0;
    f32 m_time = 0.f;
    int m_updates = 0;
    int m_activations = 0;
    AnimMarkerEvent* m_event = nullptr;
};

inline AnimTreeNode* ProgressNode_Template::createNode() const { return ProgressNode::CreateNewObjectStatic(); }

inline ProgressNode_Template* progress(const char* name) {
    auto* t = ProgressNode_Template::CreateNewObjectStatic();
    t->m_name = StringID(name);
    return t;
}

inline CriteriaDesc criterion(const char* input, Criteria::Code code, f32 value, int orFlag = 0) {
    CriteriaDesc d;
    d.m_inputName = StringID(input);
    d.m_operator = StringID(Criteria::OperatorIds[code]);
    d.m_value = value;
    d.m_or = orFlag;
    return d;
}

// Children n0.. of a blend template.
template <class T>
T* withChildren(T* t, u32 count) {
    static const char* names[] = {"n0", "n1", "n2", "n3", "n4", "n5"};
    for (u32 i = 0; i < count; ++i)
        t->m_children.push_back(progress(names[i]));
    return t;
}

// One leaf per value: "child" == value (empty criteria for a negative one).
template <class T>
void leavesOnChild(T* t, std::initializer_list<int> values) {
    for (int v : values) {
        typename T::BlendLeaf leaf;
        if (v >= 0)
            leaf.m_criteria.push_back(criterion("child", Criteria::Code_Equal, f32(v)));
        t->m_leaves.push_back(leaf);
    }
}

inline void registerInteriorNodes(ObjectFactory& f) {
    f.RegisterObject<ProgressNode_Template>();
    f.RegisterObject<BlendTreeNodeChooseBranch_Template<AnimTreeResult>>();
    f.RegisterObject<BlendTreeNodeBlendBranches_Template<AnimTreeResult>>();
    f.RegisterObject<BlendTreeNodeAddBranch_Template<AnimTreeResult>>();
    f.RegisterObject<BlendTreeNodeBranchTransition_Template<AnimTreeResult>>();
    f.RegisterObject<AnimTreeNodePlayOnOff_Template>();
    f.RegisterObject<AnimTreeNodeMarchBlend_Template>();
    f.RegisterObject<AnimTreeNodeRandomBranch_Template>();
    f.RegisterObject<AnimTreeNodeSequence_Template>();
    f.RegisterObject<AnimTreeNodeBranchTransition_Template>();
}

class AnimNodeFixture : public AnimTreeFixture {
protected:
    void SetUp() override {
        AnimTreeFixture::SetUp();
        registerInteriorNodes(m_factory);
        for (const char* n : {"n0", "n1", "n2", "n3", "n4", "n5"})
            addAnim(n, 0.f, 1.f, false);
        m_inputs.push_back(Input(StringID("speed"), InputType_F32));
        PortableRand::reset();
    }
    void TearDown() override {
        PortableRand::reset();
        AnimTreeFixture::TearDown();
    }

    // A tree of one top-level node, played from the next update.
    AnimTree& buildOne(AnimTreeNodeTemplate* node) {
        AnimTree_Template t(&m_factory);
        t.m_nodes.push_back(node);
        AnimTree& tree = build(t);
        tree.playNode(node->m_name);
        return tree;
    }
    ProgressNode& leaf(const char* name) { return *static_cast<ProgressNode*>(m_tree->getNode(StringID(name))); }
    template <class T>
    T& node(const char* name) {
        return *static_cast<T*>(m_tree->getNode(StringID(name)));
    }
    Input& input(const char* name) { return m_inputs[u32(findInputIndex(m_inputs, StringID(name)))]; }
    void setChild(u32 v) { input("child").setValue(v); }
    void setSpeed(f32 v) { input("speed").setValue(v); }

    // The result's leaf of that sub-animation, or null.
    const AnimTreeResultLeaf* leafOf(const char* anim) const {
        for (u32 i = 0; i < result().m_leaves.size(); ++i)
            if (leafAnim(i) == StringID(anim))
                return &result().m_leaves[i];
        return nullptr;
    }
    f32 weightOf(const char* anim) const {
        const AnimTreeResultLeaf* l = leafOf(anim);
        return l ? l->m_weight : 0.f;
    }
    // The names of the result's leaves, in order.
    std::vector<StringID> leafNames() const {
        std::vector<StringID> out;
        for (u32 i = 0; i < result().m_leaves.size(); ++i)
            out.push_back(leafAnim(i));
        return out;
    }
    bool isPlaying(const char* name) const {
        return m_tree->getPlayingNodes().contains(m_tree->getNode(StringID(name)));
    }
};

} // namespace animnodetest
