/*
 * Saves and loads the wave request after Event's record; integers and floats mix, so reordering
 * calls would read one as the other.
 */
#include "game/events/Bor_LevelObjectEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventSpawnWave::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_waveType);
    serializer->Serialize(nullptr, m_float0);
    serializer->Serialize(nullptr, m_float1);
    serializer->Serialize(nullptr, m_value);
}

} // namespace ZOK
