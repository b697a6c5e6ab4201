/*
 * Frames an event's fields in an object group and stores the sender as a plain integer, with one
 * code path for reading and writing.
 */
#include "engine/events/Event.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(Event::GetClassCRCStatic() == 0x2E0A36E9u, "class CRC of Event");

void Event::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    SerializeImpl(serializer, flags);
    serializer->CloseObjectGroup();
}

void Event::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    // The local copy goes back into m_sender only when reading, so writing leaves the event
    // unchanged.
    unsigned int sender = m_sender.getValue();
    serializer->Serialize(nullptr, sender);
    if (serializer->isReading())
        m_sender.setValue(sender);
}

} // namespace ZOK
