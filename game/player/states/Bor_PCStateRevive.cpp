#include "game/player/states/Bor_PCStateRevive.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void StateRevive_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void StateRevive_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags) {
    s->Serialize(nullptr, m_reviveDuration);
    s->Serialize(nullptr, m_startTangentScale);
    s->Serialize(nullptr, m_apexHeight);
    s->Serialize(nullptr, m_apexTangentScale);
}

StringID StateRevive::getAnimAction() const { return StringID("Revive"); }

} // namespace ZOK
