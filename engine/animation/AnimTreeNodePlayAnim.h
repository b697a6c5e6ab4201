#pragma once
// The leaf of every animation tree: plays one named sub-animation of the
// actor through its own cursor and reports it as one leaf of the result.
// The cursor runs freely at the sub-animation's rate, at a rate driven by an
// input, or at a position computed from an input (procedural cursor). Two
// variants change how that position follows its input: one moves linearly
// from a start position over a fixed time, the other follows it through a
// damped spring.
//
// Template records, after the node name: animation name (StringID), main
// flag and events flag (ints), then the procedural cursor and the procedural
// play rate (each a ProceduralInputData in an object). The interpolating
// variant appends the interpolation time (seconds) and the start cursor; the
// smoothing variant the initial cursor (negative: start at the input's
// value), the stiffness and the damping (floats).
//
// A node whose animation is not in the actor's set neither reads nor
// advances its cursor, and adds no leaf: there is nothing a consumer could
// play.
#include "engine/animation/AnimTree.h"
#include "engine/animation/SubAnim.h"

namespace ZOK {

class AnimTreeNodePlayAnim_Template : public AnimTreeNodeTemplate {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayAnim_Template, AnimTreeNodeTemplate)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayAnim_Template, MemoryId::mId_Animation)

public:
    AnimTreeNodePlayAnim_Template() : m_animationName(), m_mainFlag(1), m_eventsFlag(1) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AnimTreeNode* createNode() const override;

    StringID m_animationName;
    int m_mainFlag;
    int m_eventsFlag;                         // collect the marker events the cursor crosses
    ProceduralInputData m_proceduralCursor;   // named input: procedural-cursor mode (0 to 1)
    ProceduralInputData m_proceduralPlayRate; // named input: drives the play rate
};

class AnimTreeNodePlayAnimInterpolateCursor_Template : public AnimTreeNodePlayAnim_Template {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayAnimInterpolateCursor_Template, AnimTreeNodePlayAnim_Template)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayAnimInterpolateCursor_Template, MemoryId::mId_Animation)

public:
    AnimTreeNodePlayAnimInterpolateCursor_Template() : m_interpolationTime(0.2f), m_startCursor(0.5f) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AnimTreeNode* createNode() const override;

    f32 m_interpolationTime; // seconds from the start cursor to the input's value; 0: at once
    f32 m_startCursor;       // the position when the node becomes active
};

class AnimTreeNodePlayAnimProceduralSmooth_Template : public AnimTreeNodePlayAnim_Template {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayAnimProceduralSmooth_Template, AnimTreeNodePlayAnim_Template)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayAnimProceduralSmooth_Template, MemoryId::mId_Animation)

public:
    AnimTreeNodePlayAnimProceduralSmooth_Template() : m_initialCursor(-1.f), m_stiffness(120.f), m_damping(10.f) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AnimTreeNode* createNode() const override;

    f32 m_initialCursor; // the position when the node becomes active; negative: the input's value
    f32 m_stiffness;     // spring constant toward the input's value
    f32 m_damping;       // on the cursor's speed
};

class AnimTreeNodePlayAnim : public AnimTreeNode {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayAnim, AnimTreeNode)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayAnim, MemoryId::mId_Animation)

public:
    AnimTreeNodePlayAnim() : m_skipTimeAdvance(1), m_resolved(0) {}

    // Resolves the animation name in the set carried by data.
    void onLoadResource(BlendTreeLoadResourceBase* data) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    // Restarts the cursor; the first update after shows the start frame
    // unless a procedural cursor places it.
    void onBecomeActive(const InputList& inputs) override;
    // The animation name is valid and was found.
    bool validate() const override;
    virtual void setCursorPos(f32 dt, const InputList& inputs);
    virtual void setPlayRate(f32 dt, const InputList& inputs);

    void setReverse(int reverse) { m_frameInfo.setReverse(reverse); }
    int getIsReversed() const { return m_frameInfo.getIsReversed(); }
    const SubAnimFrameInfo& getFrameInfo() const { return m_frameInfo; }
    bool isResolved() const { return m_resolved != 0; }

    // The one scratch leaf every play node fills before copying it into a
    // result (made on first use, keeping its storage). Trees are never
    // updated concurrently. The reset frees it (the teardown, tests).
    static AnimTreeResultLeaf& getScratchLeaf();
    static void resetScratchLeaf();
    static bool hasScratchLeaf();

protected:
    const AnimTreeNodePlayAnim_Template* playTemplate() const {
        return static_cast<const AnimTreeNodePlayAnim_Template*>(m_template);
    }
    // Wraps a position into [0, 1) for a looping animation (a result at or
    // beyond an end becomes 0), clamps it to [0, 1] otherwise.
    f32 wrapOrClamp(f32 v) const;

    SubAnimFrameInfo m_frameInfo;
    int m_skipTimeAdvance;
    int m_resolved;
};

class AnimTreeNodePlayAnimInterpolateCursor : public AnimTreeNodePlayAnim {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayAnimInterpolateCursor, AnimTreeNodePlayAnim)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayAnimInterpolateCursor, MemoryId::mId_Animation)

public:
    AnimTreeNodePlayAnimInterpolateCursor() : m_elapsed(0.f) {}
    void onBecomeActive(const InputList& inputs) override;
    void setCursorPos(f32 dt, const InputList& inputs) override;

private:
    f32 m_elapsed; // seconds since activation, up to the interpolation time
};

class AnimTreeNodePlayAnimProceduralSmooth : public AnimTreeNodePlayAnim {
    ZOK_DECLARE_CLASS_CRC(AnimTreeNodePlayAnimProceduralSmooth, AnimTreeNodePlayAnim)
    ZOK_DECLARE_CREATE_NEW(AnimTreeNodePlayAnimProceduralSmooth, MemoryId::mId_Animation)

public:
    AnimTreeNodePlayAnimProceduralSmooth() : m_velocity(0.f), m_position(0.f) {}
    void onBecomeActive(const InputList& inputs) override;
    void setCursorPos(f32 dt, const InputList& inputs) override;

    f32 getPosition() const { return m_position; }

private:
    f32 m_velocity;
    f32 m_position;
};

} // namespace ZOK
