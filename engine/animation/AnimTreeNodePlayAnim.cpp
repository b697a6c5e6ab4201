/*
 * Plays one sub-animation per node and reports it as a weighted leaf. Loading resolves the name to
 * an index in the actor's set, activation rewinds the cursor, and each update places the cursor
 * from its input, sets the rate, advances time and copies one leaf into the result. The variants
 * replace only the placing step and the state it needs at activation. All nodes fill the same
 * scratch leaf, so it must be emptied before each use.
 */
#include "engine/animation/AnimTreeNodePlayAnim.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// --- templates ---

void AnimTreeNodePlayAnim_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AnimTreeNodeTemplate::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_animationName);
    serializer->Serialize(nullptr, m_mainFlag);
    serializer->Serialize(nullptr, m_eventsFlag);
    m_proceduralCursor.Serialize(serializer, flags);
    m_proceduralPlayRate.Serialize(serializer, flags);
}

AnimTreeNode* AnimTreeNodePlayAnim_Template::createNode() const {
    return AnimTreeNodePlayAnim::CreateNewObjectStatic();
}

void AnimTreeNodePlayAnimInterpolateCursor_Template::SerializeImpl(CSerializerObject* serializer,
                                                                   ESerializeFlags flags) {
    AnimTreeNodePlayAnim_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_interpolationTime);
    serializer->Serialize(nullptr, m_startCursor);
}

AnimTreeNode* AnimTreeNodePlayAnimInterpolateCursor_Template::createNode() const {
    return AnimTreeNodePlayAnimInterpolateCursor::CreateNewObjectStatic();
}

void AnimTreeNodePlayAnimProceduralSmooth_Template::SerializeImpl(CSerializerObject* serializer,
                                                                  ESerializeFlags flags) {
    AnimTreeNodePlayAnim_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_initialCursor);
    serializer->Serialize(nullptr, m_stiffness);
    serializer->Serialize(nullptr, m_damping);
}

AnimTreeNode* AnimTreeNodePlayAnimProceduralSmooth_Template::createNode() const {
    return AnimTreeNodePlayAnimProceduralSmooth::CreateNewObjectStatic();
}

// --- the scratch leaf ---

namespace {
AnimTreeResultLeaf* s_scratchLeaf = nullptr;
}

AnimTreeResultLeaf& AnimTreeNodePlayAnim::getScratchLeaf() {
    if (!s_scratchLeaf)
        s_scratchLeaf = new (MemoryId::mId_Animation) AnimTreeResultLeaf();
    return *s_scratchLeaf;
}

void AnimTreeNodePlayAnim::resetScratchLeaf() {
    delete s_scratchLeaf;
    s_scratchLeaf = nullptr;
}

bool AnimTreeNodePlayAnim::hasScratchLeaf() { return s_scratchLeaf != nullptr; }

// --- node ---

void AnimTreeNodePlayAnim::onLoadResource(BlendTreeLoadResourceBase* data) {
    const AnimTreeNodePlayAnim_Template* t = playTemplate();
    SubAnimSet* set = data ? static_cast<AnimTreeLoadResource*>(data)->m_subAnimSet : nullptr;
    // Cleared first, so a reload that fails on any test below leaves the node unresolved even if
    // an earlier load succeeded.
    m_resolved = 0;
    if (!t || !set || !t->m_animationName.isValid())
        return;
    const i32 index = set->getSubAnimIndex(t->m_animationName);
    if (index < 0)
        return; // stays unresolved: validate fails
    m_frameInfo.setSubAnimSet(set);
    m_frameInfo.setSubAnimIndex(index);
    if (t->m_proceduralCursor.hasInput())
        m_frameInfo.setIsProcedural(1);
    m_resolved = 1;
}

bool AnimTreeNodePlayAnim::validate() const {
    const AnimTreeNodePlayAnim_Template* t = playTemplate();
    return t && t->m_animationName.isValid() && m_resolved && m_frameInfo.getSubAnim();
}

void AnimTreeNodePlayAnim::onBecomeActive(const InputList& inputs) {
    // With a cursor input nothing is skipped, since setCursorPos has already placed the cursor
    // when the first update advances it. The template must be set before activation.
    m_skipTimeAdvance = playTemplate()->m_proceduralCursor.hasInput() ? 0 : 1;
    if (m_resolved)
        m_frameInfo.resetCurTime();
}

f32 AnimTreeNodePlayAnim::wrapOrClamp(f32 v) const {
    if (m_frameInfo.getIsLooped()) {
        // Subtracting the floor wraps both ways: 1.25 and -0.75 both give 0.25. A tiny negative
        // such as -1e-9 rounds up to exactly 1 and is sent to 0 by the next test, which also
        // catches NaN.
        v -= std::floor(v);
        if (!(v > 0.f) || v >= 1.f)
            v = 0.f;
        return v;
    }
    // Written as a negated comparison so that NaN gives 0 instead of passing through.
    if (!(v > 0.f))
        return 0.f;
    return v < 1.f ? v : 1.f;
}

void AnimTreeNodePlayAnim::setCursorPos(f32 dt, const InputList& inputs) {
    const ProceduralInputData& cursor = playTemplate()->m_proceduralCursor;
    if (!cursor.hasInput())
        return;
    const f32 v = cursor.getValue(m_frameInfo.calculateT(), dt, inputs);
    m_frameInfo.setProceduralCursor(wrapOrClamp(v));
}

void AnimTreeNodePlayAnim::setPlayRate(f32 dt, const InputList& inputs) {
    const ProceduralInputData& rate = playTemplate()->m_proceduralPlayRate;
    if (rate.hasInput())
        m_frameInfo.setPlayRate(rate.getValue(m_frameInfo.getPlayRate(), dt, inputs));
}

void AnimTreeNodePlayAnim::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    AnimTreeResult* r = static_cast<AnimTreeResult*>(result);
    // Recorded before the resolved test, so an unresolved node still counts as played although it
    // adds no leaf.
    r->m_playedNodes.push_back(this);
    if (!m_resolved)
        return; // no cursor to read or advance, no leaf
    // Position and rate are set before time advances, so this update already uses both.
    setCursorPos(dt, inputs);
    setPlayRate(dt, inputs);

    const AnimTreeNodePlayAnim_Template* t = playTemplate();
    AnimTreeResultLeaf& leaf = getScratchLeaf();
    // The scratch leaf still holds what the last play node put there; without this clear, its
    // events would be reported again under this animation.
    leaf.m_events.clear();
    leaf.m_frameInfo = nullptr;
    // Events are gathered only when time moves and the template asks for them; otherwise the null
    // list means the leaf carries none.
    if (!m_skipTimeAdvance)
        m_frameInfo.updateAnimTime(dt, (dt != 0.f && t->m_eventsFlag) ? &leaf.m_events : nullptr);
    else
        m_skipTimeAdvance = 0; // the first update after activation shows the first frame

    // Points into this node, so the leaf must not outlive it, and a later update of the node
    // changes what the leaf shows.
    leaf.m_frameInfo = &m_frameInfo;
    leaf.m_weight = 1.f;
    leaf.m_mainFlag = t->m_mainFlag;
    leaf.m_eventsFlag = t->m_eventsFlag;
    // The list stores a copy, which frees the scratch leaf for the next node.
    r->m_leaves.push_back(leaf);

    r->m_looped = m_frameInfo.getIsLooped();
    r->m_finished = m_frameInfo.getIsLooped() ? 0 : (m_frameInfo.isSubAnimFinished() ? 1 : 0);
    r->m_cursor = m_frameInfo.calculateT();
}

// --- interpolating variant ---

void AnimTreeNodePlayAnimInterpolateCursor::onBecomeActive(const InputList& inputs) {
    AnimTreeNodePlayAnim::onBecomeActive(inputs);
    m_elapsed = 0.f;
}

void AnimTreeNodePlayAnimInterpolateCursor::setCursorPos(f32 dt, const InputList& inputs) {
    const auto* t = static_cast<const AnimTreeNodePlayAnimInterpolateCursor_Template*>(m_template);
    const f32 target = t->m_proceduralCursor.getValue(m_frameInfo.calculateT(), dt, inputs);
    f32 v = target;
    // The target is read again on each update, so the line bends toward a moving input. From 0.5
    // to a target of 1 over 0.2 s, 0.05 s elapsed gives 0.5 + 0.25 * 0.5 = 0.625. A time of 0
    // skips the division and takes the target directly.
    if (t->m_interpolationTime != 0.f) {
        m_elapsed += dt;
        // Holds the ratio at 1 once the time is up, so the cursor then follows the input exactly
        // instead of overshooting it.
        if (m_elapsed > t->m_interpolationTime)
            m_elapsed = t->m_interpolationTime;
        v = t->m_startCursor + (m_elapsed / t->m_interpolationTime) * (target - t->m_startCursor);
    }
    m_frameInfo.setProceduralCursor(wrapOrClamp(v));
}

// --- smoothing variant ---

void AnimTreeNodePlayAnimProceduralSmooth::onBecomeActive(const InputList& inputs) {
    AnimTreeNodePlayAnim::onBecomeActive(inputs);
    m_velocity = 0.f;
    m_position = static_cast<const AnimTreeNodePlayAnimProceduralSmooth_Template*>(m_template)->m_initialCursor;
}

void AnimTreeNodePlayAnimProceduralSmooth::setCursorPos(f32 dt, const InputList& inputs) {
    const auto* t = static_cast<const AnimTreeNodePlayAnimProceduralSmooth_Template*>(m_template);
    const f32 target = t->m_proceduralCursor.getValue(m_frameInfo.calculateT(), dt, inputs);
    // A negative position means no start has been chosen: the cursor jumps to the target with no
    // speed, and the spring takes over from the next update.
    if (m_position < 0.f) {
        m_position = target;
    } else {
        // The new velocity is applied to the position within the same step. From rest at 0 with
        // target 1, stiffness 120, damping 10 and dt 0.01, acceleration is 120, velocity becomes
        // 1.2 and position 0.012.
        const f32 acceleration = (target - m_position) * t->m_stiffness - m_velocity * t->m_damping;
        m_velocity += acceleration * dt;
        m_position += m_velocity * dt;
        // Stopping at 0 also keeps the spring from producing a negative position, which the next
        // update would take as the signal to jump. The ends clamp even for a looping animation,
        // and the velocity is kept.
        if (!(m_position > 0.f))
            m_position = 0.f;
        else if (m_position > 1.f)
            m_position = 1.f;
    }
    m_frameInfo.setProceduralCursor(m_position);
}

} // namespace ZOK
