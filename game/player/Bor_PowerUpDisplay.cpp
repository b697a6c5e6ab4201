#include "game/player/Bor_PowerUpDisplay.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_PowerUpDisplay_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_PowerUpDisplay_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_powerUpId);
}

void Bor_PowerUpDisplay::init(Actor* actor, u32 playerIndex, const Bor_PowerUpDisplay_Template* tpl) {
    m_actor = actor;
    m_playerIndex = playerIndex;
    m_template = tpl;
}

} // namespace ZOK
