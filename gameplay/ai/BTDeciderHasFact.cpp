/*
 * Tests only the presence of keys on the blackboard, not their values, and reads it afresh at each
 * decide; validate turns down a configuration without keys.
 */
#include "gameplay/ai/BTDeciderHasFact.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

void BTDeciderHasFact_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTDecider_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_requiredFacts, flags);
    serializer->Serialize(nullptr, m_forbiddenFacts, flags);
}

BTNode* BTDeciderHasFact_Template::createBTNode() const { return new (MemoryId::mId_System) BTDeciderHasFact(); }

u32 BTDeciderHasFact_Template::getNodeClassCRC() const { return BTDeciderHasFact::GetClassCRCStatic(); }

bool BTDeciderHasFact::validate(Actor* actor) const {
    const BTDeciderHasFact_Template* tpl = DynamicCast<BTDeciderHasFact_Template>(m_template);
    // With both lists empty decide would be true whenever there is a blackboard, so at least one
    // key is demanded.
    return BTDecider::validate(actor) && tpl && (tpl->m_requiredFacts.size() || tpl->m_forbiddenFacts.size());
}

bool BTDeciderHasFact::decide(float) {
    const BTDeciderHasFact_Template* tpl = DynamicCast<BTDeciderHasFact_Template>(m_template);
    const Blackboard* facts = getBlackboard();
    if (!tpl || !facts)
        return false;
    // The first missing key settles the answer; an empty list asks nothing, so a node with
    // forbidden keys alone passes on an empty blackboard.
    for (const StringID& key : tpl->m_requiredFacts)
        if (!facts->hasFact(key))
            return false;
    for (const StringID& key : tpl->m_forbiddenFacts)
        if (facts->hasFact(key))
            return false;
    return true;
}

} // namespace ZOK
