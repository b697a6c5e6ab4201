#pragma once
// Copies a fact to another key when it starts (Blackboard::copyFact: an
// absent source leaves the destination as it was), and finishes at its first
// update.
//
// Template record after the name: m_sourceFact, m_destinationFact
// (StringID). Main thread only.
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTActionCopyFact_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionCopyFact_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionCopyFact_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_sourceFact;
    StringID m_destinationFact;
};

class BTActionCopyFact : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionCopyFact, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionCopyFact, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool update(float) override { return false; }
    void onActivate() override;
};

} // namespace ZOK
