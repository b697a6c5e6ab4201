#pragma once
// The animation-tree nodes that play animations in an order over time,
// driven by the progress their play-animation leaves report (cursor,
// finished):
//
// - AnimTreeNodePlayOnOff: an on and an off state chosen by criteria, each
//   entered through its own transition animation, reversed when the wish
//   changes half-way.
// - AnimTreeNodeMarchBlend: two states (children 0 and 1) and the animation
//   that leaves each (children 2 and 3).
// - AnimTreeNodeRandomBranch: one child drawn at random, optionally a new
//   one each time it finishes.
// - AnimTreeNodeSequence: the children one after the other, with a loop
//   count.
// - AnimTreeNodeBranchTransition: the children one after the other, each
//   cross-faded into the next.
//
// Template records, after the node name: play-on-off: the on node and the
// off node (each a class CRC and its record, 0xFFFFFFFF for none), the two
// transition animations (play-animation records), the on criteria. The
// others start with the choose-branch record (march-blend appends the
// switch threshold, random-branch the repick flag) or, for the sequence,
// the blend record followed by the loop count (int), the random flag (int),
// the random loop bounds max then min (u32).
//
// Random draws come from the engine's generator (PortableRand), 0 to 32767.
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/BlendTreeNodes.h"

namespace ZOK {

typedef BlendTreeNodeChooseBranch<AnimTreeResult> AnimTreeNodeChooseBranch;
typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> AnimTreeNodeChooseBranch_Template;

extern template class BlendTreeNodeChooseBranch_Template<AnimTreeResult>;
extern template class BlendTreeNodeChooseBranch<AnimTreeResult>;
extern template class BlendTreeNodeBlendBranches_Template<AnimTreeResult>;
extern template class BlendTreeNodeBlendBranches<AnimTreeResult>;
extern template class BlendTreeNodeAddBranch_Template<AnimTreeResult>;
extern template class BlendTreeNodeAddBranch<AnimTreeResult>;
extern template class BlendTreeNodeBranchTransition_Template<AnimTreeResult>;
extern template class BlendTreeNodeBranchTransition<AnimTreeResult>;

// What a look at a child's progress gives: its updateResult with no time
// into scratch. A missing child reports finished at its end (nothing to
// wait for).
struct AnimChildProgress {
    f32 m_cursor;
    int m_finished;
};
AnimChildProgress peekAnimChild(AnimTreeNode* child, const InputList& inputs, AnimTreeResult& scratch);

// --- play on/off ---

class AnimTreeNodePlayOnOff_Template : public AnimTreeNodeTemplate {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayOnOff_Template, AnimTreeNodeTemplate)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayOnOff_Template, MemoryId::mId_Animation)

public:
    AnimTreeNodePlayOnOff_Template() : m_onNode(nullptr), m_offNode(nullptr) {}
    ~AnimTreeNodePlayOnOff_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AnimTreeNode* createNode() const override;
    u32 getCapacity() const override { return 0; }

    AnimTreeNodeTemplate* m_onNode;  // owned, or null
    AnimTreeNodeTemplate* m_offNode; // owned, or null
    AnimTreeNodePlayAnim_Template m_toOnAnim;
    AnimTreeNodePlayAnim_Template m_toOffAnim;
    Vector<CriteriaDesc> m_onCriteria;
};

class AnimTreeNodePlayOnOff : public AnimTreeNode {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayOnOff, AnimTreeNode)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayOnOff, MemoryId::mId_Animation)

public:
    enum State : int {
        State_On = 0,
        State_Off = 1,
        State_GoingOn = 2,  // playing m_toOnAnim
        State_GoingOff = 3, // playing m_toOffAnim
    };

    AnimTreeNodePlayOnOff() : m_onNode(nullptr), m_offNode(nullptr), m_state(State_Off) {}
    ~AnimTreeNodePlayOnOff() override { clear(); }

    void init(BlendTreeInitDataBase* data, const AnimTreeNodeTemplate* nodeTemplate) override;
    void onLoadResource(BlendTreeLoadResourceBase* data) override;
    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void onBecomeActive(const InputList& inputs) override;
    bool validate() const override;
    void addTransitionFrom(BlendTreeTransition<AnimTreeResult>* transition) override;
    void addTransitionTo(BlendTreeTransition<AnimTreeResult>* transition) override;

    // On when the criteria hold, off otherwise.
    State getTargetState() const;
    void setActiveAnim(const InputList& inputs);
    void updateLocalResult(f32 dt, const InputList& inputs, AnimTreeResult* result);
    State getState() const { return m_state; }

    AnimTreeNode* m_onNode;  // owned, or null
    AnimTreeNode* m_offNode; // owned, or null
    AnimTreeNodePlayAnim m_toOnAnim;
    AnimTreeNodePlayAnim m_toOffAnim;
    Vector<Criteria*> m_criteria; // owned
    State m_state;

private:
    void clear();
    void activate(AnimTreeNode* node, const InputList& inputs) {
        if (node)
            node->onBecomeActive(inputs);
    }
    AnimTreeResult m_scratch;
};

// --- march blend ---

class AnimTreeNodeMarchBlend_Template : public AnimTreeNodeChooseBranch_Template {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeMarchBlend_Template, AnimTreeNodeChooseBranch_Template)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeMarchBlend_Template, MemoryId::mId_Animation)

public:
    AnimTreeNodeMarchBlend_Template() : m_switchThreshold(0.5f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AnimTreeNode* createNode() const override;
    u32 getCapacity() const override { return 4; }

    f32 m_switchThreshold; // leaving cursor below which a change back cross-fades straight home
};

class AnimTreeNodeMarchBlend : public AnimTreeNodeChooseBranch {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeMarchBlend, AnimTreeNodeChooseBranch)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeMarchBlend, MemoryId::mId_Animation)

public:
    AnimTreeNodeMarchBlend() : m_targetLeaf(-1), m_transitionLeaf(-1) {}

    void updateActiveChild(const InputList& inputs, int immediate) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void onTransitionPlay() override;

    i32 m_targetLeaf;     // the state wanted, -1: none
    i32 m_transitionLeaf; // the leaving animation playing, -1: none
};

// --- random branch ---

class AnimTreeNodeRandomBranch_Template : public AnimTreeNodeChooseBranch_Template {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeRandomBranch_Template, AnimTreeNodeChooseBranch_Template)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeRandomBranch_Template, MemoryId::mId_Animation)

public:
    AnimTreeNodeRandomBranch_Template() : m_repickOnFinish(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AnimTreeNode* createNode() const override;

    int m_repickOnFinish;
};

class AnimTreeNodeRandomBranch : public AnimTreeNodeChooseBranch {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeRandomBranch, AnimTreeNodeChooseBranch)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeRandomBranch, MemoryId::mId_Animation)

public:
    void onBecomeActive(const InputList& inputs) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) override;
    // Criteria are never consulted.
    void updateActiveChild(const InputList& inputs, int immediate) override {}

private:
    void pick(const InputList& inputs);
};

// --- sequence ---

class AnimTreeNodeSequence_Template : public BlendTreeNodeBlend_Template<AnimTreeResult> {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeSequence_Template, BlendTreeNodeBlend_Template<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeSequence_Template, MemoryId::mId_Animation)

public:
    AnimTreeNodeSequence_Template() : m_loopCount(0), m_randomLoopCount(0), m_loopCountMax(0), m_loopCountMin(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AnimTreeNode* createNode() const override;

    int m_loopCount;       // extra plays of the whole sequence; -1: forever
    int m_randomLoopCount; // draw the loop count on activation
    u32 m_loopCountMax;    // inclusive
    u32 m_loopCountMin;
};

class AnimTreeNodeSequence : public BlendTreeNodeBlend<AnimTreeResult> {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeSequence, BlendTreeNodeBlend<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeSequence, MemoryId::mId_Animation)

public:
    AnimTreeNodeSequence() : m_current(-1), m_loops(0), m_loopsDone(0) {}

    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void onBecomeActive(const InputList& inputs) override;
    void onTransitionPlay() override;

    void setActiveLeaf(const InputList& inputs, u32 index);
    // The loop count a random sequence draws: min + (max + 1 - min) x
    // draw / 32768, or min when max is below min.
    static i32 drawLoopCount(u32 loopCountMin, u32 loopCountMax);

    i32 m_current; // child playing, -1 at creation
    i32 m_loops;   // loop count in force
    i32 m_loopsDone;

private:
    AnimTreeNode* currentChild() const {
        return (m_current >= 0 && u32(m_current) < m_children.size()) ? m_children[u32(m_current)] : nullptr;
    }
};

// --- chained cross-fades ---

class AnimTreeNodeBranchTransition_Template : public AnimTreeNodeChooseBranch_Template {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeBranchTransition_Template, AnimTreeNodeChooseBranch_Template)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeBranchTransition_Template, MemoryId::mId_Animation)

public:
    AnimTreeNode* createNode() const override;
};

class AnimTreeNodeBranchTransition : public AnimTreeNodeChooseBranch {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodeBranchTransition, AnimTreeNodeChooseBranch)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodeBranchTransition, MemoryId::mId_Animation)

public:
    void onBecomeActive(const InputList& inputs) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) override;
    void updateActiveChild(const InputList& inputs, int immediate) override {}
};

} // namespace ZOK
