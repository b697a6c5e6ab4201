/*
 * Adds the one stored field after Event's record; swapping the two calls would misread existing
 * data.
 */
#include "game/events/Bor_CreatureEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventSetSpikyFlower::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_value);
}

} // namespace ZOK
