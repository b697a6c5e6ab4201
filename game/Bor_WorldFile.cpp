/*
 * Wraps the empty SerializeImpl in an object group, which is closed only if it opened.
 */
#include "game/Bor_WorldFile.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_WorldFile::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace ZOK
