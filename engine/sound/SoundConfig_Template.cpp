/*
 * Reads and writes the sound configuration as three arrays in a fixed order, and looks up a bus
 * mix by name. A failed read empties all three arrays, so a user of the template finds no
 * half-read table.
 */
#include "engine/sound/SoundConfig_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(SoundConfig_Template::GetClassCRCStatic() == 0x9BB5D070u, "class CRC of the sound configuration");

void LimiterDef::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// Fields are told apart by position, since the names are null.
void LimiterDef::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_maxInstances);
    serializer->Serialize(nullptr, m_mode);
}

void SoundConfig_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void SoundConfig_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_buses, flags);
    serializer->Serialize(nullptr, m_limiters, flags);
    serializer->Serialize(nullptr, m_busMixes, flags);
    // A configuration that failed keeps nothing of what it read.
    if (serializer->isReading() && serializer->hasFailed()) {
        // A failure in the mixes also drops the buses and limiters read before it.
        m_buses.clear();
        m_limiters.clear();
        m_busMixes.clear();
    }
}

// A linear search, so the earlier of two mixes with one name wins. The pointer goes into the array
// and is good until m_busMixes changes.
const BusMix* SoundConfig_Template::findBusMix(StringID name) const {
    for (const BusMix& mix : m_busMixes)
        if (mix.m_name == name)
            return &mix;
    return nullptr;
}

} // namespace ZOK
