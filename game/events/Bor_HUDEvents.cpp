/*
 * Saves and loads the two score-board events through one routine each, so the order of calls is
 * the stored layout: Event's record first, then the fields.
 */
#include "game/events/Bor_HUDEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventHUDDisplayElem::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_elementIndex);
    serializer->Serialize(nullptr, m_show);
}

void Bor_EventHUDSetText::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_itemName);
    serializer->Serialize(nullptr, m_textId);
}

} // namespace ZOK
