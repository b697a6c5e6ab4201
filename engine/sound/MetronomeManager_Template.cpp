#include "engine/sound/MetronomeManager_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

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
