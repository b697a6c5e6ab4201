#pragma once
// Runs its children one after the other: within one frame it runs every
// child that finishes at once, stops at the first that keeps running, skips
// children whose decide fails, and finishes when it passes the last. It
// starts again from its first child when next activated. Its class answers
// only its own CRC and BTNode's (a decider test is false for it), though it
// reuses the decider's children.
//
// BTSequence_Template's record after the name: m_childRefs, as a decider's.
// Main thread only.
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class BTSequence_Template : public BTNode_Template {
    ZOK_DECLARE_CLASS_CRC(BTSequence_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTSequence_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    Vector<BTNodeTemplate_Ref, MemoryId::mId_SafeArray> m_childRefs;
};

class BTSequence : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(BTSequence, BTNode)
    ZOK_DECLARE_CREATE_NEW(BTSequence, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float) override { return true; }
    void onActivate() override { setCurrentNode(NoChild); }
    void onDeactivate() override { setCurrentNode(NoChild); }
};

} // namespace ZOK
