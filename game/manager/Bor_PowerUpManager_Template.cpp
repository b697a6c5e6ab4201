/*
 * Reads or writes the three ammunition counts as one nested object. They are passed without names,
 * so the order of the calls is the format and has to stay.
 */
#include "game/manager/Bor_PowerUpManager_Template.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_PowerUpManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_PowerUpManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_ammoA);
    serializer->Serialize(nullptr, m_ammoB);
    serializer->Serialize(nullptr, m_ammoC);
}

} // namespace ZOK
