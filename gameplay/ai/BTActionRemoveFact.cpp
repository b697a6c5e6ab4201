/*
 * Removes the template's fact from the tree's blackboard on activation; the work is done before
 * the first update, which just reports the end.
 */
#include "gameplay/ai/BTActionRemoveFact.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

void BTActionRemoveFact_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fact);
}

BTNode* BTActionRemoveFact_Template::createBTNode() const { return new (MemoryId::mId_System) BTActionRemoveFact(); }

u32 BTActionRemoveFact_Template::getNodeClassCRC() const { return BTActionRemoveFact::GetClassCRCStatic(); }

bool BTActionRemoveFact::validate(Actor*) const {
    const BTActionRemoveFact_Template* tpl = DynamicCast<BTActionRemoveFact_Template>(m_template);
    // An unset key is rejected here because onActivate does not test it again.
    return tpl && tpl->m_fact.isValid();
}

void BTActionRemoveFact::onActivate() {
    const BTActionRemoveFact_Template* tpl = DynamicCast<BTActionRemoveFact_Template>(m_template);
    // The blackboard may be null, in which case nothing is removed and the action still finishes
    // normally.
    if (Blackboard* facts = getBlackboard(); tpl && facts)
        facts->removeFact(tpl->m_fact);
}

} // namespace ZOK
