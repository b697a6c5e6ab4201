#include "game/player/Bor_SwarmRepellerPowerUp.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_SwarmRepellerPowerUp_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    Bor_PowerUpDisplay_Template::SerializeImpl(s, flags);
    s->Serialize(nullptr, m_repellerActorPath);
    s->Serialize(nullptr, m_repellerOffset);
    s->Serialize(nullptr, m_followSpeedBlend);
    s->Serialize(nullptr, m_followMinSpeed);
    s->Serialize(nullptr, m_followMaxSpeed);
    s->Serialize(nullptr, m_followMinBlend);
    s->Serialize(nullptr, m_followMaxBlend);
}

} // namespace ZOK
