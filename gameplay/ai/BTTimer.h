#pragma once
// Wraps one child and lets it start only at random intervals: each decide
// counts the wait down by the frame time, and once it is over a new wait
// is drawn and the answer is true. The count-down runs only while the
// parent asks, and is kept across activations (the first wait is drawn at
// init). Activation, deactivation, update and events go to the child.
//
// Template record after the name: m_childRef (one object holding the
// reference's object), m_minTime (float, 1 s), m_maxTime (float, 1 s).
// Main thread only.
#include "core/container/Vector.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTTimer_Template : public BTNode_Template {
    ZOK_DECLARE_CLASS_CRC(BTTimer_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTTimer_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    BTNodeTemplate_Ref m_childRef;
    float m_minTime = 1.f;
    float m_maxTime = 1.f;
};

class BTTimer : public BTNode {
    ZOK_DECLARE_CLASS_CRC(BTTimer, BTNode)
    ZOK_DECLARE_CREATE_NEW(BTTimer, MemoryId::mId_System)

public:
    ~BTTimer() override;
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override { return m_child ? m_child->update(dt) : false; }
    bool decide(float dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void onEvent(Event* event) override;

    BTNode* getChild() const { return m_child; }
    float getTimeLeft() const { return m_timeLeft; }

private:
    BTNode* m_child = nullptr; // owned
    float m_timeLeft = 0.f;
};

} // namespace ZOK
