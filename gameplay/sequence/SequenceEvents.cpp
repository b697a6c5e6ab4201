/*
 * Serializes a label event's template: the fields of the base event first, then the label text.
 */
#include "gameplay/sequence/SequenceEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Label_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEvent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_label);
}

} // namespace ZOK
