/*
 * Reads and writes the description of a music part, and the array of parts that makes a set, each
 * inside its own object group. When a group does not open, the fields keep the values they had.
 */
#include "engine/sound/MusicPart_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void MusicPart_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The names are null, so moving or retyping a call changes the format of existing data.
void MusicPart_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_file);
    serializer->Serialize(nullptr, m_bars);
    serializer->Serialize(nullptr, m_beatsPerBar);
    serializer->Serialize(nullptr, m_prefetch);
}

void MusicPartSet_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void MusicPartSet_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_parts, flags);
}

} // namespace ZOK
