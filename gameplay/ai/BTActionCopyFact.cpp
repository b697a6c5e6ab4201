/*
 * Copies one blackboard fact to another key on activation; the keys come from the template and the
 * blackboard from the node's tree.
 */
#include "gameplay/ai/BTActionCopyFact.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

void BTActionCopyFact_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    // Source is serialized before destination; swapping these two lines would swap the keys of
    // existing records.
    serializer->Serialize(nullptr, m_sourceFact);
    serializer->Serialize(nullptr, m_destinationFact);
}

BTNode* BTActionCopyFact_Template::createBTNode() const { return new (MemoryId::mId_System) BTActionCopyFact(); }

u32 BTActionCopyFact_Template::getNodeClassCRC() const { return BTActionCopyFact::GetClassCRCStatic(); }

bool BTActionCopyFact::validate(Actor*) const {
    const BTActionCopyFact_Template* tpl = DynamicCast<BTActionCopyFact_Template>(m_template);
    // Both keys must be set, since onActivate passes them on without checking them.
    return tpl && tpl->m_sourceFact.isValid() && tpl->m_destinationFact.isValid();
}

void BTActionCopyFact::onActivate() {
    const BTActionCopyFact_Template* tpl = DynamicCast<BTActionCopyFact_Template>(m_template);
    // Runs once per activation, so later changes to the source are not followed until the node is
    // activated again.
    if (Blackboard* facts = getBlackboard(); tpl && facts)
        facts->copyFact(tpl->m_sourceFact, tpl->m_destinationFact);
}

} // namespace ZOK
