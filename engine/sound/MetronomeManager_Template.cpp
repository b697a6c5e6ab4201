/*
 * Reads or writes the tempo as the content of one object group; when the group does not open,
 * m_tempo keeps the value it had, 120 after construction.
 */
#include "engine/sound/MetronomeManager_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(MetronomeManager_Template::GetClassCRCStatic() == 0xB33FDC7Cu,
              "class CRC of the metronome configuration");

void MetronomeManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void MetronomeManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_tempo);
}

} // namespace ZOK
