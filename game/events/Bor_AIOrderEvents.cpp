#include "game/events/Bor_AIOrderEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventAIOrder::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventGeneric::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_distance);
    serializer->Serialize(nullptr, m_duration);
    serializer->SerializeEnum(nullptr, m_waitMode);
}

} // namespace ZOK
