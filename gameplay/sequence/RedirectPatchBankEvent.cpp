/*
 * Serialises the actor-bound fields first, then the bank changes inside one object group, skipping
 * the list when that group does not open.
 */
#include "gameplay/sequence/RedirectPatchBankEvent.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void RedirectPatchBank_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_bankChanges, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace ZOK
