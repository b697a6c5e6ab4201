#pragma once
// Removes a fact when it starts (a missing key is ignored), and finishes at
// its first update.
//
// Template record after the name: m_fact (StringID). Main thread only.
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTActionRemoveFact_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionRemoveFact_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionRemoveFact_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_fact;
};

class BTActionRemoveFact : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionRemoveFact, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionRemoveFact, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool update(float) override { return false; }
    void onActivate() override;
};

} // namespace ZOK
