#pragma once
// A decider that goes on while a fact equals the value its text gives for
// the value type (read as the set-fact action reads it; floats and vector
// components compared exactly). An absent fact, one of another type, or a
// value type outside 1 to 7 decides false.
//
// Template record after the decider's: m_fact (StringID), m_value
// (String8), m_valueType (int, 0). Main thread only.
#include "core/string/String8.h"
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class BTDeciderFactEqual_Template : public BTDecider_Template {
    ZOK_DECLARE_CLASS_CRC(BTDeciderFactEqual_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderFactEqual_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_fact;
    String8 m_value;
    int m_valueType = 0;
};

class BTDeciderFactEqual : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(BTDeciderFactEqual, BTDecider)
    ZOK_DECLARE_CREATE_NEW(BTDeciderFactEqual, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;
};

} // namespace ZOK
