/*
 * Reads or writes the fade request after the sender as a fixed sequence of unnamed fields.
 */
#include "engine/events/EventShow.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(EventShow::GetClassCRCStatic() == 0x06A5D850u, "class CRC of EventShow");

void EventShow::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_alpha);
    serializer->Serialize(nullptr, m_transitionTime);
    serializer->Serialize(nullptr, m_changeColor);
    serializer->Serialize(nullptr, m_color);
    // Swapping this call with the next would exchange the two flags in stored data unnoticed,
    // since both are i32.
    serializer->Serialize(nullptr, m_disableWhenDone);
    serializer->Serialize(nullptr, m_destroyWhenDone);
}

} // namespace ZOK
