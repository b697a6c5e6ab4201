/*
 * Saves and loads the magnet's force, placed after the EventTrigger fields that the base call
 * handles.
 */
#include "game/events/Bor_PlayerEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventMagnetTrigger::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventTrigger::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_force);
}

} // namespace ZOK
