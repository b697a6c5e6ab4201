#pragma once
// The game's swinging node of animation trees: a six-child state machine
// that walks a character between two rest poses through directional
// transitions and fires one-shots from either rest pose.
//
// Children: 0 rest pose A, 1 rest pose B, 2 transition A to B, 3 transition
// B to A, 4 one-shot from A, 5 one-shot from B. The criteria of leaves 0, 1
// and 2 say which target the actor wants (A, B, the one-shot). The node
// waits for transitions and one-shots to finish, and turns back half-way
// when the target changes during a transition. Its record is exactly the
// choose-branch record. A node with fewer than six children plays nothing
// where it would choose a missing one, and does not validate.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/animation/AnimTreeNodes.h"

namespace ZOK {

class AnimNodeSwing_Template : public BlendTreeNodeChooseBranch_Template<AnimTreeResult> {
    ZOK_DECLARE_CLASS_CRC(AnimNodeSwing_Template, BlendTreeNodeChooseBranch_Template<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(AnimNodeSwing_Template, MemoryId::mId_Factory)

public:
    AnimTreeNode* createNode() const override;
    u32 getCapacity() const override { return 6; }
};

class AnimNodeSwing : public BlendTreeNodeChooseBranch<AnimTreeResult> {
    ZOK_DECLARE_CLASS_CRC(AnimNodeSwing, BlendTreeNodeChooseBranch<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(AnimNodeSwing, MemoryId::mId_Animation)

public:
    enum Child : i32 {
        Child_RestA = 0,
        Child_RestB = 1,
        Child_AToB = 2,
        Child_BToA = 3,
        Child_OneShotA = 4,
        Child_OneShotB = 5,
        ChildCount = 6,
    };
    enum Target : u32 {
        Target_A = 0,
        Target_B = 1,
        Target_OneShot = 2,
    };

    void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) override;
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
    void updateActiveChild(const InputList& inputs, int immediate) override;
    bool validate() const override;

    // The first leaf whose criteria all hold, or the leaf count.
    u32 getActiveCriteria(const InputList& inputs) const;
    // The child the walk goes to now (the current one when nothing
    // changes); immediate says whether it is switched to at once.
    i32 calculateNewActiveChild(const InputList& inputs, int& immediate);
};

} // namespace ZOK
