#include "engine/sound/SoundModifier.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(SoundModifier::GetClassCRCStatic() == 0x73500C15u, "class CRC of SoundModifier");

void SoundModifier::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace ZOK
