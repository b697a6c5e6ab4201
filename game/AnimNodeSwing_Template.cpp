/*
 * Picks which of six animation children plays from the target the inputs ask for and the child now
 * active. getActiveCriteria turns leaf criteria into a target, calculateNewActiveChild maps target
 * and active child to the next child, and updateActiveChild applies it through setActiveLeaf.
 * updateResult makes that choice before blending, while getPlayingNodes repeats the calculation
 * without storing it.
 */
#include "game/AnimNodeSwing_Template.h"

namespace ZOK {

AnimTreeNode* AnimNodeSwing_Template::createNode() const { return AnimNodeSwing::CreateNewObjectStatic(); }

bool AnimNodeSwing::validate() const {
    return m_children.size() >= u32(ChildCount) && BlendTreeNodeChooseBranch<AnimTreeResult>::validate();
}

u32 AnimNodeSwing::getActiveCriteria(const InputList& inputs) const {
    // The lowest leaf wins: if leaves 0 and 2 both hold, the result is 0 and the one-shot is not
    // requested.
    for (u32 i = 0; i < m_leaves.size(); ++i)
        if (leafAllHold(i))
            return i;
    return m_leaves.size();
}

i32 AnimNodeSwing::calculateNewActiveChild(const InputList& inputs, int& immediate) {
    immediate = 0;
    const i32 current = m_activeLeaf;
    const u32 target = getActiveCriteria(inputs);
    auto peek = [&](i32 index) {
        AnimTreeNode* child = (index >= 0 && u32(index) < m_children.size()) ? m_children[u32(index)] : nullptr;
        return peekAnimChild(child, inputs, m_scratch);
    };
    // Switches at once to next once the current child has finished.
    auto whenFinished = [&](i32 next) {
        // Raised even while the child is unfinished; updateActiveChild ignores a result equal to
        // the active child, so nothing switches early.
        immediate = 1;
        return peek(current).m_finished ? next : current;
    };
    switch (target) {
    case Target_A:
        switch (current) {
        case Child_RestB:
            immediate = 1;
            return Child_BToA;
        case Child_AToB:
            // At cursor 0.3 the walk returns to RestA; at 0.7 it takes the opposite transition.
            // immediate stays 0 either way.
            return peek(Child_AToB).m_cursor < 0.5f ? Child_RestA : Child_BToA;
        case Child_BToA:
        case Child_OneShotA:
            return whenFinished(Child_RestA);
        case Child_OneShotB:
            return whenFinished(Child_BToA);
        default:
            return current;
        }
    case Target_B:
        switch (current) {
        case Child_RestA:
            return Child_AToB;
        case Child_AToB:
        case Child_OneShotB:
            return whenFinished(Child_RestB);
        case Child_BToA:
            return peek(Child_BToA).m_cursor < 0.5f ? Child_RestB : Child_AToB;
        case Child_OneShotA:
            return whenFinished(Child_AToB);
        default:
            return current;
        }
    case Target_OneShot:
        immediate = 1;
        switch (current) {
        case Child_RestA:
            return Child_OneShotA;
        case Child_RestB:
            return Child_OneShotB;
        case Child_AToB: {
            const f32 cursor = peek(Child_AToB).m_cursor;
            // Cursor 0.1 fires the one-shot from A and 0.9 the one from B; at 0.5 the transition
            // keeps playing until a later call finds it past 0.8.
            return cursor < 0.2f ? Child_OneShotA : (cursor > 0.8f ? Child_OneShotB : current);
        }
        case Child_BToA: {
            // The upper bound is compared in double precision here.
            const f32 cursor = peek(Child_BToA).m_cursor;
            return cursor < 0.2f ? Child_OneShotB : (f64(cursor) > 0.8 ? Child_OneShotA : current);
        }
        case Child_OneShotA:
            // If the target is still the one-shot afterwards, the next call starts it again from
            // the rest pose.
            return whenFinished(Child_RestA);
        case Child_OneShotB:
            return whenFinished(Child_RestB);
        default:
            immediate = 0;
            return current;
        }
    default:
        return current;
    }
}

void AnimNodeSwing::updateActiveChild(const InputList& inputs, int immediate) {
    if (immediate) {
        // This path ignores the active child. Target_B enters through the A to B transition, not
        // its rest pose, and a result above 2 changes nothing.
        switch (getActiveCriteria(inputs)) {
        case Target_A:
            setActiveLeaf(inputs, Child_RestA, 1);
            break;
        case Target_B:
            setActiveLeaf(inputs, Child_AToB, 1);
            break;
        case Target_OneShot:
            setActiveLeaf(inputs, Child_OneShotA, 1);
            break;
        default:
            break;
        }
        return;
    }
    int switchAtOnce = 0;
    const i32 child = calculateNewActiveChild(inputs, switchAtOnce);
    // A negative m_activeLeaf comes back unchanged through the default cases and must not reach
    // the u32 conversion.
    if (child != m_activeLeaf && child >= 0)
        setActiveLeaf(inputs, u32(child), switchAtOnce);
}

void AnimNodeSwing::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    // Whatever the lock-choice flag says.
    updateActiveChild(inputs, 0);
    processBlend(dt, inputs, result);
    static_cast<AnimTreeResult*>(result)->m_playedNodes.push_back(this);
}

void AnimNodeSwing::getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) {
    int immediate = 0;
    const i32 child = calculateNewActiveChild(inputs, immediate);
    if (child >= 0 && u32(child) < m_children.size())
        m_children[u32(child)]->getPlayingNodes(inputs, playing);
    playing.add(this);
}

} // namespace ZOK
