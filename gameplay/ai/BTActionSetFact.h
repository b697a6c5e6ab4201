#pragma once
// Writes a fact from its text when it starts, and finishes at its first
// update. The text is read by value type (BTFactValue.h): 1 bool (true for
// any non-empty text), 2 int, 3 unsigned, 4 float, 5 StringID of the text,
// 6 and 7 vectors; any other type writes nothing (validate reports it).
//
// Template record after the name: m_fact (StringID), m_value (String8),
// m_valueType (int, default 5). Main thread only.
#include "core/string/String8.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTActionSetFact_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionSetFact_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionSetFact_Template, MemoryId::mId_Factory)

public:
    BTActionSetFact_Template() : m_fact(), m_value(), m_valueType(5) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_fact;
    String8 m_value;
    int m_valueType;
};

class BTActionSetFact : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionSetFact, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionSetFact, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool update(float) override { return false; }
    void onActivate() override;
};

} // namespace ZOK
