/*
 * Serializes a component template's fields inside an unnamed object group; when that group does
 * not open, SerializeImpl is not called and nothing is closed.
 */
#include "engine/actors/TemplateActorComponent.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(TemplateActorComponent::GetClassCRCStatic() == 0x5BB50D69u, "class CRC of TemplateActorComponent");

void TemplateActorComponent::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace ZOK
