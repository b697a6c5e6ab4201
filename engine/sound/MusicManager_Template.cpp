/*
 * Moves a music configuration through a serializer in one pass, the same calls for reading and
 * writing. Names are null, so the order of the calls is what tells the fields apart.
 */
#include "engine/sound/MusicManager_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(MusicManager_Template::GetClassCRCStatic() == 0x7B4F583Eu, "class CRC of the music configuration");

void MusicManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void MusicManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    m_parts.Serialize(serializer, flags);
    m_tree.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_inputs, flags);
}

} // namespace ZOK
