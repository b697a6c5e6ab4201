#pragma once
// A decider that goes on while the blackboard holds every key of
// m_requiredFacts and none of m_forbiddenFacts (whatever their types).
//
// Template record after the decider's: m_requiredFacts, m_forbiddenFacts
// (counted StringID arrays). Main thread only.
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class BTDeciderHasFact_Template : public BTDecider_Template {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasFact_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasFact_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    SafeArray<StringID, 8, MemoryId::mId_SafeArray> m_requiredFacts;
    SafeArray<StringID, 8, MemoryId::mId_SafeArray> m_forbiddenFacts;
};

class BTDeciderHasFact : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasFact, BTDecider)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasFact, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;
};

} // namespace ZOK
