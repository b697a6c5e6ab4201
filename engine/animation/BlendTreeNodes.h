#pragma once
// The generic interior nodes of blend trees, instantiated on the tree's
// result R like the framework:
//
// - BlendTreeNodeChooseBranch: one child chosen by criteria on the inputs
//   (the first leaf whose criteria hold), cross-faded from the previous
//   choice over m_blendTime. The base of the state-machine nodes.
// - BlendTreeNodeBlendBranches: children placed along one input's axis; the
//   two neighbours of the input's value are blended (a 1D blend space).
// - BlendTreeNodeAddBranch: every child added with its own weight, constant
//   or computed from an input.
// - BlendTreeNodeBranchTransition: child 0 cross-faded into child 1 over a
//   fixed time.
//
// Template records, after the blend record (name, children, lock choice):
// choose-branch: blend time (float seconds), start leaf (u32, 0xFFFFFFFF:
// none), the leaves (a count, then per leaf its criteria descriptions),
// freeze-inactive (int). Blend-branches: the leaves (a count, then per leaf
// its float position), the input name. Add-branch: the weights (a count,
// then per child the constant weight and a ProceduralInputData). Two-child
// cross-fade: the blend duration (float seconds).
//
// Every node keeps one scratch result into which a child's contribution is
// computed before it is merged: its storage is kept, so a warm update
// allocates nothing. Member definitions: BlendTreeNodesImpl.h, included by
// the source that instantiates each result kind.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "engine/animation/BlendTree.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

// --- choose-branch ---

template <class R>
class BlendTreeNodeChooseBranch_Template : public BlendTreeNodeBlend_Template<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeChooseBranch_Template, BlendTreeNodeBlend_Template<R>,
                          ClassCRC::hash("BlendTreeNodeChooseBranch_Template"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeChooseBranch_Template, MemoryId::mId_Animation)

public:
    static constexpr u32 NoStartLeaf = 0xFFFFFFFFu;

    // The criteria of one child, in an object.
    class BlendLeaf {
    public:
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        Vector<CriteriaDesc> m_criteria;
    };

    BlendTreeNodeChooseBranch_Template() : m_blendTime(0.f), m_startLeaf(NoStartLeaf), m_freezeInactive(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BlendTreeNode<R>* createNode() const override;

    f32 m_blendTime;            // seconds of cross-fade when the choice changes; 0: at once
    u32 m_startLeaf;            // child chosen on activation without the criteria
    Vector<BlendLeaf> m_leaves; // in child order
    int m_freezeInactive;       // children blended out are updated with no time
};

template <class R>
class BlendTreeNodeChooseBranch : public BlendTreeNodeBlend<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeChooseBranch, BlendTreeNodeBlend<R>, ClassCRC::hash("BlendTreeNodeChooseBranch"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeChooseBranch, MemoryId::mId_Animation)

public:
    // One per child: its cross-fade weights and its criteria (owned).
    class BlendLeaf {
    public:
        f32 m_startWeight = 0.f;
        f32 m_targetWeight = 0.f;
        f32 m_weight = 0.f;
        Vector<Criteria*> m_criteria;
    };

    BlendTreeNodeChooseBranch() : m_blendTimer(0.f), m_activeLeaf(-1), m_dominantLeaf(-1) {}
    ~BlendTreeNodeChooseBranch() override { clearLeaves(); }

    void init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) override;
    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void onBecomeActive(const InputList& inputs) override;
    void onTransitionPlay() override;

    virtual void processBlend(f32 dt, const InputList& inputs, BlendTreeResultBase* result);
    // The first leaf whose criteria match is chosen (no match: no change).
    virtual void updateActiveChild(const InputList& inputs, int immediate);

    // Chooses child index, cross-faded unless immediate (or no blend time).
    // An index beyond the children is chosen too: then nothing plays.
    void setActiveLeaf(const InputList& inputs, u32 index, int immediate);
    void updateBlend(f32 dt);
    void processLeaf(u32 index, f32 dt, const InputList& inputs, BlendTreeResultBase* result);

    // The leaf's criteria read with their and/or flags.
    bool leafMatches(u32 index) const;
    // Every criterion of the leaf holds (the or flags not consulted).
    bool leafAllHold(u32 index) const;
    // The chosen child, or null (none chosen, or beyond the children).
    BlendTreeNode<R>* getActiveChild() const {
        return (m_activeLeaf >= 0 && u32(m_activeLeaf) < this->m_children.size()) ? this->m_children[u32(m_activeLeaf)]
                                                                                  : nullptr;
    }
    const BlendTreeNodeChooseBranch_Template<R>* chooseTemplate() const {
        return static_cast<const BlendTreeNodeChooseBranch_Template<R>*>(this->m_template);
    }

    f32 m_blendTimer; // seconds of cross-fade left
    i32 m_activeLeaf; // -1 before the first choice
    i32 m_dominantLeaf;
    Vector<BlendLeaf> m_leaves;
    R m_scratch; // a child's contribution before it is merged

private:
    void clearLeaves();
};

// --- blend-branches ---

template <class R>
class BlendTreeNodeBlendBranches_Template : public BlendTreeNodeBlend_Template<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeBlendBranches_Template, BlendTreeNodeBlend_Template<R>,
                          ClassCRC::hash("BlendTreeNodeBlendBranches_Template"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeBlendBranches_Template, MemoryId::mId_Animation)

public:
    // The position of one child on the input's axis, in an object.
    class BlendLeaf {
    public:
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        f32 m_position = 0.f;
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BlendTreeNode<R>* createNode() const override;

    Vector<BlendLeaf> m_leaves; // ascending positions, in child order
    StringID m_input;
};

template <class R>
class BlendTreeNodeBlendBranches : public BlendTreeNodeBlend<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeBlendBranches, BlendTreeNodeBlend<R>,
                          ClassCRC::hash("BlendTreeNodeBlendBranches"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeBlendBranches, MemoryId::mId_Animation)

public:
    BlendTreeNodeBlendBranches() : m_inputIndex(-1) {}

    void init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) override;
    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void onBecomeActive(const InputList& inputs) override { updateWeights(inputs, 1); }
    void onTransitionPlay() override;

    // Weights from the input's value; a child gaining weight from 0 (every
    // weighted child with activateAll) is activated.
    void updateWeights(const InputList& inputs, int activateAll);
    void getResultChild(f32 dt, const InputList& inputs, u32 index, int main, BlendTreeResultBase* result);

    SafeArray<f32> m_weights; // one per template leaf
    i32 m_inputIndex;         // -1: no input of that name

private:
    // The leaves that have both a position and a child.
    u32 usableLeaves() const;
    // The value the positions are compared with (an integer input is read
    // as a float); false without an input.
    bool readInput(const InputList& inputs, f32& v) const;
    const BlendTreeNodeBlendBranches_Template<R>* branchesTemplate() const {
        return static_cast<const BlendTreeNodeBlendBranches_Template<R>*>(this->m_template);
    }
    R m_scratch;
};

// --- add-branch ---

// The weight of one child of an add-branch node: constant, or an input's
// mapped value when m_input names an input.
class BlendTreeBranchWeight {
public:
    BlendTreeBranchWeight() : m_weight(1.f) {}
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_weight;
    ProceduralInputData m_input;
};

template <class R>
class BlendTreeNodeAddBranch_Template : public BlendTreeNodeBlend_Template<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeAddBranch_Template, BlendTreeNodeBlend_Template<R>,
                          ClassCRC::hash("BlendTreeNodeAddBranch_Template"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeAddBranch_Template, MemoryId::mId_Animation)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BlendTreeNode<R>* createNode() const override;

    Vector<BlendTreeBranchWeight> m_weights; // in child order
};

template <class R>
class BlendTreeNodeAddBranch : public BlendTreeNodeBlend<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeAddBranch, BlendTreeNodeBlend<R>, ClassCRC::hash("BlendTreeNodeAddBranch"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeAddBranch, MemoryId::mId_Animation)

public:
    void init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) override;
    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void onBecomeActive(const InputList& inputs) override;
    void onTransitionPlay() override;

    // 1 for a child without a weight record.
    f32 getBlendValue(u32 index, f32 dt, const InputList& inputs) const;

    SafeArray<f32> m_previousWeights; // one per child

private:
    R m_scratch;
};

// --- two-child cross-fade ---

template <class R>
class BlendTreeNodeBranchTransition_Template : public BlendTreeNodeBlend_Template<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeBranchTransition_Template, BlendTreeNodeBlend_Template<R>,
                          ClassCRC::hash("BlendTreeNodeBranchTransition_Template"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeBranchTransition_Template, MemoryId::mId_Animation)

public:
    BlendTreeNodeBranchTransition_Template() : m_blendDuration(0.2f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BlendTreeNode<R>* createNode() const override;
    u32 getCapacity() const override { return 2; }

    f32 m_blendDuration; // seconds
};

template <class R>
class BlendTreeNodeBranchTransition : public BlendTreeNodeBlend<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeBranchTransition, BlendTreeNodeBlend<R>,
                          ClassCRC::hash("BlendTreeNodeBranchTransition"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeNodeBranchTransition, MemoryId::mId_Animation)

public:
    BlendTreeNodeBranchTransition() : m_elapsed(0.f), m_started(0) {}

    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void onBecomeActive(const InputList& inputs) override;
    void onTransitionPlay() override {}

    f32 m_elapsed; // seconds since activation, up to the duration
    int m_started; // an update ran since activation

private:
    // Child 1 alone: the fade has run its length (at once after the first
    // update for a duration of 0 or less).
    bool fadeDone() const;
    void merge(u32 index, f32 dt, const InputList& inputs, int a, int b, f32 w, BlendTreeResultBase* result);
    R m_scratch;
};

} // namespace ZOK
