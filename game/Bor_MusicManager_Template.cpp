/*
 * Passes the engine's music fields through the serializer first and the one game path last, an
 * order the stored form depends on.
 */
#include "game/Bor_MusicManager_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_MusicManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    MusicManager_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_gletMusicManagerPath);
}

} // namespace ZOK
