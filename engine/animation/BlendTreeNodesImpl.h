/*
 * Evaluates the interior nodes of a blend tree: each update picks or weighs the children, has each
 * weighted child write into a scratch result, and merges that into the caller's result with a
 * weight and two flags. A template reads its record and creates a node; init then binds the node
 * to that template and to its children, and has to run before the other calls. onBecomeActive
 * starts a stretch of play and updateResult advances it. getPlayingNodes reports the children the
 * inputs point to without changing weights or choices, while onTransitionPlay goes by the state
 * the last update or activation left.
 */
#pragma once
// Member definitions of BlendTreeNodes.h, included by the one source file
// that instantiates each result kind.
#include "core/serialize/SerializerObject.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/clock/FrameClock.h"

namespace ZOK {

// --- choose-branch template ---

template <class R>
void BlendTreeNodeChooseBranch_Template<R>::BlendLeaf::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The group is closed only if it was opened; otherwise the criteria keep what they held.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_criteria, flags);
        serializer->CloseObjectGroup();
    }
}

template <class R>
void BlendTreeNodeChooseBranch_Template<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base part is read first, and since every field is passed with a null name, the order of
    // these calls has to match the order of the record.
    BlendTreeNodeBlend_Template<R>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_blendTime);
    serializer->Serialize(nullptr, m_startLeaf);
    serializer->Serialize(nullptr, m_leaves, flags);
    serializer->Serialize(nullptr, m_freezeInactive);
}

template <class R>
BlendTreeNode<R>* BlendTreeNodeChooseBranch_Template<R>::createNode() const {
    return BlendTreeNodeChooseBranch<R>::CreateNewObjectStatic();
}

// --- choose-branch ---

template <class R>
void BlendTreeNodeChooseBranch<R>::clearLeaves() {
    // The leaves hold plain pointers, so the criteria must be deleted before the list is emptied.
    // Both the destructor and init come through here, which lets init run again on a used node
    // without leaking.
    for (BlendLeaf& leaf : m_leaves)
        for (Criteria* c : leaf.m_criteria)
            delete c;
    m_leaves.clear();
}

template <class R>
void BlendTreeNodeChooseBranch<R>::init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) {
    // The base init goes first because the lines below read m_children and the template.
    BlendTreeNodeBlend<R>::init(data, nodeTemplate);
    clearLeaves();
    m_blendTimer = 0.f;
    m_activeLeaf = -1;
    m_dominantLeaf = -1;
    // Leaves are sized by the children, not by the template, so any index into m_leaves is also an
    // index into m_children.
    m_leaves.resize(this->m_children.size());
    const BlendTreeNodeChooseBranch_Template<R>* t = chooseTemplate();
    // Only the shorter of the two lists is paired: with 3 children and 2 template leaves, child 2
    // keeps an empty criteria list. A description for which no criterion is created is skipped, so
    // a leaf can hold fewer criteria than its record.
    const u32 pairs = t->m_leaves.size() < m_leaves.size() ? t->m_leaves.size() : m_leaves.size();
    for (u32 i = 0; i < pairs; ++i)
        for (const CriteriaDesc& desc : t->m_leaves[i].m_criteria)
            if (Criteria* c = Criteria::createCriteria(desc, data->m_inputs))
                m_leaves[i].m_criteria.push_back(c);
}

template <class R>
bool BlendTreeNodeChooseBranch<R>::leafMatches(u32 index) const {
    return Criteria::matchCriteria(m_leaves[index].m_criteria);
}

// A leaf without criteria gives true here.
template <class R>
bool BlendTreeNodeChooseBranch<R>::leafAllHold(u32 index) const {
    for (const Criteria* c : m_leaves[index].m_criteria)
        if (!c->match())
            return false;
    return true;
}

template <class R>
void BlendTreeNodeChooseBranch<R>::updateActiveChild(const InputList& inputs, int immediate) {
    // Order is priority: if leaves 1 and 3 both match, 1 wins. Without a match the current choice
    // stays.
    for (u32 i = 0; i < m_leaves.size(); ++i)
        if (leafMatches(i)) {
            setActiveLeaf(inputs, i, immediate);
            return;
        }
}

template <class R>
void BlendTreeNodeChooseBranch<R>::setActiveLeaf(const InputList& inputs, u32 index, int immediate) {
    // Runs on each unlocked update, so choosing the same leaf again must not restart its fade or
    // its child. An immediate call goes on regardless and activates the child anew.
    if (i32(index) == m_activeLeaf && !immediate)
        return;
    const f32 blendTime = chooseTemplate()->m_blendTime;
    for (u32 i = 0; i < m_leaves.size(); ++i) {
        BlendLeaf& leaf = m_leaves[i];
        leaf.m_targetWeight = i == index ? 1.f : 0.f;
        // A fade starts from the weights of this moment, not from 0 and 1, so a choice that
        // changes in mid-fade causes no jump. The immediate path can leave m_startWeight alone,
        // since the timer becomes 0 and updateBlend does not run until a later fade has set it.
        if (blendTime == 0.f || immediate)
            leaf.m_weight = leaf.m_targetWeight;
        else
            leaf.m_startWeight = leaf.m_weight;
    }
    // Must be set before getActiveChild, which reads it. A child called back while still fading
    // out is activated again even though it has weight left.
    m_activeLeaf = i32(index);
    m_blendTimer = immediate ? 0.f : blendTime;
    if (BlendTreeNode<R>* child = getActiveChild())
        child->onBecomeActive(inputs);
}

template <class R>
void BlendTreeNodeChooseBranch<R>::onBecomeActive(const InputList& inputs) {
    const u32 start = chooseTemplate()->m_startLeaf;
    // A start leaf beyond the children is ignored: the criteria choose.
    if (start != BlendTreeNodeChooseBranch_Template<R>::NoStartLeaf && start < this->m_children.size())
        setActiveLeaf(inputs, start, 1);
    else
        updateActiveChild(inputs, 1);
}

// Moves every weight along a straight line from its start to its target. k is the finished share
// of the fade: with a blend time of 0.5 and 0.125 left, k is 0.75.
template <class R>
void BlendTreeNodeChooseBranch<R>::updateBlend(f32 dt) {
    const f32 blendTime = chooseTemplate()->m_blendTime;
    m_blendTimer = m_blendTimer - dt > 0.f ? m_blendTimer - dt : 0.f;
    const f32 k = blendTime != 0.f ? 1.f - m_blendTimer / blendTime : 1.f;
    f32 best = 0.f;
    for (u32 i = 0; i < m_leaves.size(); ++i) {
        BlendLeaf& leaf = m_leaves[i];
        // All leaves share k, so weights that summed to 1 still do. Example: leaf 2 is chosen
        // while leaves 0 and 1 stand at 0.75 and 0.25; at k 0.5 the three weigh 0.375, 0.125 and
        // 0.5.
        leaf.m_weight = leaf.m_startWeight + k * (leaf.m_targetWeight - leaf.m_startWeight);
        // The strict comparison gives a tie to the lower index, and the dominant leaf is unchanged
        // if no weight is above 0.
        if (leaf.m_weight > best) {
            best = leaf.m_weight;
            m_dominantLeaf = i32(i);
        }
    }
}

template <class R>
void BlendTreeNodeChooseBranch<R>::processLeaf(u32 index, f32 dt, const InputList& inputs,
                                               BlendTreeResultBase* result) {
    // The chosen index may lie beyond the children, and processBlend passes it on unchecked; this
    // test turns that into silence.
    if (index >= m_leaves.size() || index >= this->m_children.size())
        return;
    const BlendLeaf& leaf = m_leaves[index];
    if (leaf.m_weight == 0.f)
        return; // not updated at all: it keeps its time
    const bool chosen = i32(index) == m_activeLeaf;
    const int a = (chosen || leaf.m_weight == 1.f) ? 1 : 0;
    const int b = i32(index) == m_dominantLeaf ? 1 : 0;
    // A frozen child is still evaluated and merged while it fades out; only its time stands still.
    const f32 childDt = (chooseTemplate()->m_freezeInactive && !chosen) ? 0.f : dt;
    // The scratch is shared by all children of the node, so it has to be emptied before each one
    // writes to it.
    m_scratch.clear();
    this->m_children[index]->updateResult(childDt, inputs, &m_scratch);
    result->updateBlend(&m_scratch, a, b, leaf.m_weight);
}

template <class R>
void BlendTreeNodeChooseBranch<R>::processBlend(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    // With no fade running, updateBlend is skipped, so the dominant leaf has to be set here.
    if (m_blendTimer != 0.f)
        updateBlend(dt);
    else
        m_dominantLeaf = m_activeLeaf;
    // Tested again because updateBlend may just have used up the timer: the update that ends a
    // fade already plays the chosen child alone. Before a first choice all weights are 0, so the
    // loop below adds nothing.
    if (m_blendTimer == 0.f && m_activeLeaf >= 0) {
        processLeaf(u32(m_activeLeaf), dt, inputs, result);
        return;
    }
    for (u32 i = 0; i < m_leaves.size(); ++i)
        processLeaf(i, dt, inputs, result);
}

template <class R>
void BlendTreeNodeChooseBranch<R>::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    // With the choice locked, the criteria are not consulted here, so the leaf set on activation
    // stays.
    if (!chooseTemplate()->m_lockChoice)
        updateActiveChild(inputs, 0);
    processBlend(dt, inputs, result);
    // The cast requires that the caller pass a BlendTreeResult of the same R. The node adds itself
    // after its children have been merged.
    static_cast<BlendTreeResult<R>*>(result)->m_playedNodes.push_back(this);
}

template <class R>
void BlendTreeNodeChooseBranch<R>::getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) {
    // An unlocked node tests the criteria afresh, so it reports the child the next update would
    // choose, even if m_activeLeaf still names another. A child that is fading out is not
    // reported.
    if (chooseTemplate()->m_lockChoice && m_activeLeaf >= 0) {
        if (BlendTreeNode<R>* child = getActiveChild())
            child->getPlayingNodes(inputs, playing);
    } else {
        for (u32 i = 0; i < m_leaves.size(); ++i)
            if (leafMatches(i)) {
                this->m_children[i]->getPlayingNodes(inputs, playing);
                break;
            }
    }
    playing.add(this);
}

template <class R>
void BlendTreeNodeChooseBranch<R>::onTransitionPlay() {
    if (BlendTreeNode<R>* child = getActiveChild())
        child->onTransitionPlay();
}

// --- blend-branches ---

template <class R>
void BlendTreeNodeBlendBranches_Template<R>::BlendLeaf::Serialize(CSerializerObject* serializer,
                                                                  ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_position);
        serializer->CloseObjectGroup();
    }
}

template <class R>
void BlendTreeNodeBlendBranches_Template<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeBlend_Template<R>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_leaves, flags);
    serializer->Serialize(nullptr, m_input);
}

template <class R>
BlendTreeNode<R>* BlendTreeNodeBlendBranches_Template<R>::createNode() const {
    return BlendTreeNodeBlendBranches<R>::CreateNewObjectStatic();
}

template <class R>
void BlendTreeNodeBlendBranches<R>::init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) {
    BlendTreeNodeBlend<R>::init(data, nodeTemplate);
    const BlendTreeNodeBlendBranches_Template<R>* t = branchesTemplate();
    // Zero weights make the first updateWeights activate whichever children gain weight.
    m_weights.resize(t->m_leaves.size());
    for (f32& w : m_weights)
        w = 0.f;
    // The name is resolved once, so the input lists passed later must keep the order of the list
    // given here.
    m_inputIndex = data->m_inputs ? findInputIndex(*data->m_inputs, t->m_input) : -1;
}

// Bounds every index used on leaves, weights and children alike, as either list may be the longer
// one.
template <class R>
u32 BlendTreeNodeBlendBranches<R>::usableLeaves() const {
    const u32 leaves = branchesTemplate()->m_leaves.size();
    return leaves < this->m_children.size() ? leaves : this->m_children.size();
}

template <class R>
bool BlendTreeNodeBlendBranches<R>::readInput(const InputList& inputs, f32& v) const {
    if (m_inputIndex < 0 || u32(m_inputIndex) >= inputs.size())
        return false;
    v = inputs[u32(m_inputIndex)].getValueAsF32();
    return true;
}

namespace BlendTreeNodesDetail {

// The weight of the lower child of a segment for value v: 1 at or below
// p0, 0 at p1; a segment of no length gives the lower child everything.
inline f32 segmentWeight(f32 v, f32 p0, f32 p1) {
    // Only values below p0 need clamping, because the callers pick a segment whose upper end is
    // not below v. Example: v 2 between 1 and 3 gives the lower child 1 - 1/2 = 0.5.
    const f32 c = v > p0 ? v : p0;
    const f32 span = p1 - p0;
    return span > 0.f ? 1.f - (c - p0) / span : 1.f;
}

} // namespace BlendTreeNodesDetail

// Walks the segments upwards to the first whose upper end reaches the value, clearing the weights
// it passes. With positions 0, 1, 3: value 2 gives 0, 0.5, 0.5; value 5 gives 0, 0, 1; value -1
// gives 1, 0, 0.
template <class R>
void BlendTreeNodeBlendBranches<R>::updateWeights(const InputList& inputs, int activateAll) {
    const u32 n = usableLeaves();
    f32 v = 0.f;
    // Without an input or a second leaf the weights stay as they were, which is 0 after init.
    if (n < 2 || !readInput(inputs, v))
        return;
    const auto& leaves = branchesTemplate()->m_leaves;
    for (u32 i = 0; i + 1 < n; ++i) {
        // At or past the last position the last child takes everything. This comes before the
        // segment test, which would otherwise pass over the final segment and leave no child with
        // weight.
        if (i + 2 == n && leaves[n - 1].m_position <= v) {
            if (m_weights[n - 1] == 0.f || activateAll)
                this->m_children[n - 1]->onBecomeActive(inputs);
            m_weights[i] = 0.f;
            m_weights[n - 1] = 1.f;
            return;
        }
        if (leaves[i + 1].m_position < v) {
            m_weights[i] = 0.f;
            continue;
        }
        const f32 w = BlendTreeNodesDetail::segmentWeight(v, leaves[i].m_position, leaves[i + 1].m_position);
        // The old weights show whether a child is just coming in, so both tests must precede the
        // assignments below.
        if (w != 0.f && (m_weights[i] == 0.f || activateAll))
            this->m_children[i]->onBecomeActive(inputs);
        if (w != 1.f && (m_weights[i + 1] == 0.f || activateAll))
            this->m_children[i + 1]->onBecomeActive(inputs);
        m_weights[i] = w;
        m_weights[i + 1] = 1.f - w;
        // Leaves below i were cleared on the way up; this clears those above, which may have had
        // weight before the value dropped.
        for (u32 j = i + 2; j < m_weights.size(); ++j)
            m_weights[j] = 0.f;
        return;
    }
}

template <class R>
void BlendTreeNodeBlendBranches<R>::getResultChild(f32 dt, const InputList& inputs, u32 index, int main,
                                                   BlendTreeResultBase* result) {
    m_scratch.clear();
    this->m_children[index]->updateResult(dt, inputs, &m_scratch);
    result->updateBlend(&m_scratch, main, main, m_weights[index]);
}

template <class R>
void BlendTreeNodeBlendBranches<R>::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    updateWeights(inputs, 0);
    const u32 n = usableLeaves();
    for (u32 i = 0; i < n; ++i) {
        if (m_weights[i] == 0.f)
            continue;
        // A weight of 1, or the last leaf, plays alone. Otherwise the only other weighted leaf is
        // the next one up, so the pair is merged and the loop ends.
        if (i + 1 == n || m_weights[i] == 1.f) {
            getResultChild(dt, inputs, i, 1, result);
        } else {
            // The heavier one is main; a tie favours the lower index.
            const bool lowerMain = m_weights[i] >= m_weights[i + 1];
            getResultChild(dt, inputs, i, lowerMain ? 1 : 0, result);
            getResultChild(dt, inputs, i + 1, lowerMain ? 0 : 1, result);
        }
        break;
    }
    static_cast<BlendTreeResult<R>*>(result)->m_playedNodes.push_back(this);
}

// Works the weights out from the given inputs and stores nothing. Only the heavier neighbour is
// reported: at value 0.25 between positions 0 and 1, w is 0.75 and child 0 alone is named, though
// an update would blend both.
template <class R>
void BlendTreeNodeBlendBranches<R>::getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) {
    const u32 n = usableLeaves();
    f32 v = 0.f;
    if (n >= 2 && readInput(inputs, v)) {
        const auto& leaves = branchesTemplate()->m_leaves;
        for (u32 i = 0; i + 1 < n; ++i) {
            if (i + 2 == n && leaves[n - 1].m_position <= v) {
                this->m_children[n - 1]->getPlayingNodes(inputs, playing);
                break;
            }
            if (leaves[i + 1].m_position < v)
                continue;
            const f32 w = BlendTreeNodesDetail::segmentWeight(v, leaves[i].m_position, leaves[i + 1].m_position);
            // At exactly 0.5 both neighbours play.
            if (w >= 0.5f)
                this->m_children[i]->getPlayingNodes(inputs, playing);
            if (1.f - w >= 0.5f)
                this->m_children[i + 1]->getPlayingNodes(inputs, playing);
            break;
        }
    }
    playing.add(this);
}

template <class R>
void BlendTreeNodeBlendBranches<R>::onTransitionPlay() {
    const u32 n = usableLeaves();
    for (u32 i = 0; i < n; ++i)
        if (m_weights[i] != 0.f)
            this->m_children[i]->onTransitionPlay();
}

// --- add-branch ---

template <class R>
void BlendTreeNodeAddBranch_Template<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeBlend_Template<R>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_weights, flags);
}

template <class R>
BlendTreeNode<R>* BlendTreeNodeAddBranch_Template<R>::createNode() const {
    return BlendTreeNodeAddBranch<R>::CreateNewObjectStatic();
}

template <class R>
void BlendTreeNodeAddBranch<R>::init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) {
    BlendTreeNodeBlend<R>::init(data, nodeTemplate);
    m_previousWeights.resize(this->m_children.size());
    for (f32& w : m_previousWeights)
        w = 0.f;
}

// The constant weight stands alone when the record names no input; otherwise it is handed to the
// input's mapping together with dt.
template <class R>
f32 BlendTreeNodeAddBranch<R>::getBlendValue(u32 index, f32 dt, const InputList& inputs) const {
    const auto* t = static_cast<const BlendTreeNodeAddBranch_Template<R>*>(this->m_template);
    if (index >= t->m_weights.size())
        return 1.f;
    const BlendTreeBranchWeight& record = t->m_weights[index];
    if (record.m_input.hasInput())
        return record.m_input.getValue(record.m_weight, dt, inputs);
    return record.m_weight;
}

template <class R>
void BlendTreeNodeAddBranch<R>::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    for (u32 i = 0; i < this->m_children.size(); ++i) {
        const f32 w = getBlendValue(i, dt, inputs);
        // A child is activated when its weight leaves 0. The weight is stored below even when it
        // is 0, so a child that drops out and returns is activated again.
        if (m_previousWeights[i] == 0.f && w != 0.f)
            this->m_children[i]->onBecomeActive(inputs);
        if (w != 0.f) {
            m_scratch.clear();
            this->m_children[i]->updateResult(dt, inputs, &m_scratch);
            // Weights are merged as they come, without being scaled to a sum of 1, and every child
            // carries both flags.
            result->updateBlend(&m_scratch, 1, 1, w);
        }
        m_previousWeights[i] = w;
    }
    static_cast<BlendTreeResult<R>*>(result)->m_playedNodes.push_back(this);
}

template <class R>
void BlendTreeNodeAddBranch<R>::onBecomeActive(const InputList& inputs) {
    // This call receives no time step, so the main clock's frame time stands in for the dt that
    // getBlendValue needs.
    const f32 dt = FrameClock::main().getFrameTime();
    for (u32 i = 0; i < this->m_children.size(); ++i)
        if (getBlendValue(i, dt, inputs) != 0.f)
            this->m_children[i]->onBecomeActive(inputs);
}

template <class R>
void BlendTreeNodeAddBranch<R>::getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) {
    const f32 dt = FrameClock::main().getFrameTime();
    // Goes from the last child to the first; testing before the decrement keeps the unsigned index
    // from wrapping, also with no children.
    for (u32 i = this->m_children.size(); i-- > 0;)
        if (getBlendValue(i, dt, inputs) != 0.f)
            this->m_children[i]->getPlayingNodes(inputs, playing);
    playing.add(this);
}

template <class R>
void BlendTreeNodeAddBranch<R>::onTransitionPlay() {
    // Uses the weights stored by the last update, as no inputs are at hand to compute new ones.
    for (u32 i = 0; i < this->m_children.size(); ++i)
        if (m_previousWeights[i] != 0.f)
            this->m_children[i]->onTransitionPlay();
}

// --- two-child cross-fade ---

template <class R>
void BlendTreeNodeBranchTransition_Template<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeBlend_Template<R>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_blendDuration);
}

template <class R>
BlendTreeNode<R>* BlendTreeNodeBranchTransition_Template<R>::createNode() const {
    return BlendTreeNodeBranchTransition<R>::CreateNewObjectStatic();
}

template <class R>
void BlendTreeNodeBranchTransition<R>::onBecomeActive(const InputList& inputs) {
    m_elapsed = 0.f;
    m_started = 0;
    // Both children are activated at once, although child 1 adds nothing until the fade has moved
    // off 0.
    for (u32 i = 0; i < this->m_children.size() && i < 2; ++i)
        this->m_children[i]->onBecomeActive(inputs);
}

template <class R>
bool BlendTreeNodeBranchTransition<R>::fadeDone() const {
    const f32 duration =
        static_cast<const BlendTreeNodeBranchTransition_Template<R>*>(this->m_template)->m_blendDuration;
    // Without a positive duration m_elapsed never moves, so m_started decides: child 0 gets one
    // update, then child 1 takes over.
    if (!(duration > 0.f))
        return m_started != 0;
    // Exact equality works because updateResult stores the duration itself once the sum reaches
    // it.
    return m_elapsed == duration;
}

template <class R>
void BlendTreeNodeBranchTransition<R>::merge(u32 index, f32 dt, const InputList& inputs, int a, int b, f32 w,
                                             BlendTreeResultBase* result) {
    m_scratch.clear();
    this->m_children[index]->updateResult(dt, inputs, &m_scratch);
    result->updateBlend(&m_scratch, a, b, w);
}

// Merges with the time reached so far and advances it afterwards. With duration 1 and dt 0.25,
// child 0 plays alone first, then the pairs 0.75/0.25, 0.5/0.5 and 0.25/0.75 follow, and the fifth
// update plays child 1 alone. Fewer than two children play nothing.
template <class R>
void BlendTreeNodeBranchTransition<R>::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    const f32 duration =
        static_cast<const BlendTreeNodeBranchTransition_Template<R>*>(this->m_template)->m_blendDuration;
    if (this->m_children.size() >= 2) {
        if (fadeDone()) {
            merge(1, dt, inputs, 1, 1, 1.f, result);
        } else if (m_elapsed == 0.f) {
            merge(0, dt, inputs, 1, 1, 1.f, result);
        } else {
            const f32 w = 1.f - m_elapsed / duration;
            // At 0.5 each, the last flag goes to child 1: the test is strict here and inclusive on
            // the next line, so exactly one child has it.
            merge(0, dt, inputs, 0, w > 0.5f ? 1 : 0, w, result);
            merge(1, dt, inputs, 1, 1.f - w >= 0.5f ? 1 : 0, 1.f - w, result);
        }
        if (duration > 0.f)
            m_elapsed = m_elapsed + dt < duration ? m_elapsed + dt : duration;
        m_started = 1;
    }
    static_cast<BlendTreeResult<R>*>(result)->m_playedNodes.push_back(this);
}

template <class R>
void BlendTreeNodeBranchTransition<R>::getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) {
    // Child 1 is reported as soon as the fade has moved at all, even while child 0 still weighs
    // more.
    if (this->m_children.size() >= 2)
        this->m_children[(m_elapsed != 0.f || fadeDone()) ? 1 : 0]->getPlayingNodes(inputs, playing);
    playing.add(this);
}

} // namespace ZOK
