/*
 * Serializes the stargate trigger as Event's record, then the start position, then the speed, an
 * order that stored data depends on.
 */
#include "game/events/Bor_StargateEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventTriggerStargate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_startPos);
    serializer->Serialize(nullptr, m_speed);
}

} // namespace ZOK
