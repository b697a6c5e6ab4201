#pragma once
// Sends its own copy of the template's event (sender: the tree's actor) when
// it starts: to the tree's actor without m_targetActorFact, else to the
// actor that ObjectRef fact names (nothing when it does not resolve); it
// finishes at its first update.
//
// Template record after the name: m_targetActorFact (StringID), m_event
// (the event's class CRC under "NAME", then its fields; the events
// factory makes it). Main thread only.
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTActionSendEventToActor_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionSendEventToActor_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionSendEventToActor_Template, MemoryId::mId_Factory)

public:
    ~BTActionSendEventToActor_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_targetActorFact;
    Event* m_event = nullptr; // owned
};

class BTActionSendEventToActor : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionSendEventToActor, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionSendEventToActor, MemoryId::mId_System)

public:
    ~BTActionSendEventToActor() override;
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor*) const override { return m_event != nullptr; }
    bool update(float) override { return false; }
    void onActivate() override;

private:
    Event* m_event = nullptr; // owned
};

} // namespace ZOK
