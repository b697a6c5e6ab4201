/*
 * Stores one flag after the sender for each of two frieze events.
 */
#include "engine/events/FriezeEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(EventStickOnPolyline::GetClassCRCStatic() == 0x1C166A64u, "class CRC of EventStickOnPolyline");
static_assert(EventDisableCollision::GetClassCRCStatic() == 0xE02F4F4Au, "class CRC of EventDisableCollision");

void EventStickOnPolyline::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // Only the flag is stored; the polyline, actor, edge index, weight, position and speed keep
    // their current values on reading.
    serializer->Serialize(nullptr, m_stuck);
}

void EventDisableCollision::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_disable);
}

} // namespace ZOK
