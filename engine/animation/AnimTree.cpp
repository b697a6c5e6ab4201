/*
 * Merges animation results up the blend tree and ends transitions. A parent's result absorbs a
 * source through updateBlend, which scales and filters the source's leaves before copying them;
 * progress comes from the active branch alone. Leaf slots are recycled: clearing the list resets
 * its count, and later pushes overwrite the old leaves. AnimTree checks the finished flag after
 * the base update to drop a running transition.
 */
#include "engine/animation/AnimTree.h"

#include "core/container/Vector.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/BlendTreeImpl.h"

namespace ZOK {

template class BlendTreeNodeTemplate<AnimTreeResult>;
template class BlendTreeNodeBlend_Template<AnimTreeResult>;
template class BlendTreeTransition_Template<AnimTreeResult>;
template class BlendTreeTemplate<AnimTreeResult>;
template class BlendTreeNode<AnimTreeResult>;
template class BlendTreeNodeBlend<AnimTreeResult>;
template class BlendTreeTransition<AnimTreeResult>;
template class BlendTree<AnimTreeResult>;

// --- leaves ---

AnimTreeResultLeaf::AnimTreeResultLeaf(const AnimTreeResultLeaf& other)
    : m_frameInfo(other.m_frameInfo), m_weight(other.m_weight), m_mainFlag(other.m_mainFlag),
      m_eventsFlag(other.m_eventsFlag) {
    for (AnimMarkerEvent* e : other.m_events)
        m_events.push_back(e);
}

AnimTreeResultLeaf& AnimTreeResultLeaf::operator=(const AnimTreeResultLeaf& other) {
    // Without this check, clearing the events below would also empty the list about to be copied.
    if (&other == this)
        return *this;
    m_frameInfo = other.m_frameInfo;
    m_events.clear();
    for (AnimMarkerEvent* e : other.m_events)
        m_events.push_back(e);
    m_weight = other.m_weight;
    m_mainFlag = other.m_mainFlag;
    m_eventsFlag = other.m_eventsFlag;
    return *this;
}

void AnimTreeResultLeaf::updateBlend(int a, int b, f32 w) {
    m_weight *= w;
    if (!a)
        m_eventsFlag = 0;
    if (!b)
        m_mainFlag = 0;
    // Tests the stored flag, not a: a leaf already marked 0 loses its events even in the active
    // branch.
    if (!m_eventsFlag)
        m_events.clear();
}

void AnimTreeResultLeafList::push_back(const AnimTreeResultLeaf& leaf) {
    // A slot left by an earlier, longer list is assigned over; the vector grows only when none
    // remains.
    if (m_count < m_leaves.size())
        m_leaves[m_count] = leaf;
    else
        m_leaves.push_back(leaf);
    ++m_count;
}

// --- result ---

void AnimTreeResult::updateBlend(BlendTreeResultBase* source, int a, int b, f32 w) {
    AnimTreeResult* s = static_cast<AnimTreeResult*>(source);
    for (AnimTreeNode* node : s->m_playedNodes)
        m_playedNodes.push_back(node);
    for (u32 i = 0; i < s->m_leaves.size(); ++i) {
        AnimTreeResultLeaf& leaf = s->m_leaves[i];
        // Blends the source's own leaf in place, then copies it. Weights 0.5 and 0.25 on two
        // levels leave 0.125. Merging the same source again without refilling it would apply w
        // twice.
        leaf.updateBlend(a, b, w);
        m_leaves.push_back(leaf);
    }
    if (a) {
        m_cursor = s->m_cursor;
        m_finished = s->m_finished;
        m_looped = s->m_looped;
    }
}

void AnimTreeResult::clear() {
    BlendTreeResult<AnimTreeResult>::clear();
    m_leaves.clear();
    m_cursor = 0.f;
    m_finished = 0;
    m_looped = 0;
}

// --- template and tree ---

AnimTree_Template::AnimTree_Template() {
    // Tests and tools may read a tree without the program's managers; such a
    // template is given its factory by the caller.
    if (ActorsManager* actors = ActorsManager::instance())
        m_nodeFactory = &actors->getAnimTreeNodesFactory();
}

// A looping main animation reports finished as 0, so it never cuts its transition short here.
void AnimTree::updateTransitions(f32 dt, const InputList& inputs) {
    BlendTree<AnimTreeResult>::updateTransitions(dt, inputs);
    // The transition's main animation reached its end: hand over to the
    // current node in this same update, without a node callback.
    if (m_currentTransition && m_result.m_finished)
        m_currentTransition = nullptr;
}

} // namespace ZOK
