/*
 * Sets a mix's defaults and streams its fields in a fixed order inside an object group; m_owner is
 * not streamed, so reading leaves it as it was.
 */
#include "engine/sound/BusMix.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

BusMix::BusMix()
    : m_name(), m_priority(1), m_duration(-1.f), m_fadeInTime(1.f), m_fadeOutTime(1.f), m_buses(), m_owner() {}

void BusMix::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BusMix::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
    // The serializer works on a local variable, and the assignment after the call is what stores a
    // priority just read.
    unsigned int priority = m_priority;
    serializer->Serialize(nullptr, priority);
    m_priority = priority;
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_fadeInTime);
    serializer->Serialize(nullptr, m_fadeOutTime);
    serializer->Serialize(nullptr, m_buses, flags);
}

} // namespace ZOK
