/*
 * Writes a typed fact whose value is stored as text in the template. onActivate picks the parser
 * from m_valueType and stores the result on the tree's blackboard, so the text is parsed again at
 * each activation.
 */
#include "gameplay/ai/BTActionSetFact.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/BTFactValue.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

void BTActionSetFact_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fact);
    serializer->Serialize(nullptr, m_value);
    serializer->Serialize(nullptr, m_valueType);
}

BTNode* BTActionSetFact_Template::createBTNode() const { return new (MemoryId::mId_System) BTActionSetFact(); }

u32 BTActionSetFact_Template::getNodeClassCRC() const { return BTActionSetFact::GetClassCRCStatic(); }

bool BTActionSetFact::validate(Actor*) const {
    const BTActionSetFact_Template* tpl = DynamicCast<BTActionSetFact_Template>(m_template);
    // The range test relies on the value types being consecutive from Bool to Vec3d; a new type
    // outside that range would be rejected here even with a case in onActivate.
    return tpl && tpl->m_fact.isValid() && tpl->m_valueType >= EValueType_Bool && tpl->m_valueType <= EValueType_Vec3d;
}

void BTActionSetFact::onActivate() {
    const BTActionSetFact_Template* tpl = DynamicCast<BTActionSetFact_Template>(m_template);
    Blackboard* facts = getBlackboard();
    if (!tpl || !facts)
        return;
    // Points into the template's string, so it is used just within this call.
    const char* text = tpl->m_value.cStr();
    switch (tpl->m_valueType) {
    case EValueType_Bool:
        // Emptiness alone decides: the texts "0" and "false" both store true, and an empty text
        // stores false.
        facts->setInternalFact(tpl->m_fact, !tpl->m_value.isEmpty());
        break;
    case EValueType_Int:
        facts->setInternalFact(tpl->m_fact, btvalue::parseInt(text));
        break;
    case EValueType_UInt:
        facts->setInternalFact(tpl->m_fact, btvalue::parseUInt(text));
        break;
    case EValueType_Float:
        facts->setInternalFact(tpl->m_fact, btvalue::parseFloat(text));
        break;
    case EValueType_StringID:
        // The text is turned into an identifier, so the blackboard holds a StringID rather than
        // the string itself.
        facts->setInternalFact(tpl->m_fact, StringID(text));
        break;
    case EValueType_Vec2d:
        facts->setInternalFact(tpl->m_fact, btvalue::parseVec2d(text));
        break;
    case EValueType_Vec3d:
        facts->setInternalFact(tpl->m_fact, btvalue::parseVec3d(text));
        break;
    // An unknown type leaves the blackboard untouched, including any earlier value under the key.
    default:
        break;
    }
}

} // namespace ZOK
