#include "game/player/Bor_SuperPunchGauge.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_SuperPunchGauge_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    Bor_PowerUpDisplay_Template::SerializeImpl(s, flags);
    s->Serialize(nullptr, m_fxName);
    s->Serialize(nullptr, m_particleGenName);
    s->Serialize(nullptr, m_projectilePath);
    s->Serialize(nullptr, m_firstParticleOffset);
    s->Serialize(nullptr, m_nextParticleOffset);
    s->Serialize(nullptr, m_launchDistance);
    s->Serialize(nullptr, m_launchHeight);
    s->Serialize(nullptr, m_reducedLaunchDistance);
    s->Serialize(nullptr, m_reducedLaunchHeight);
    s->Serialize(nullptr, m_fadeParticleCount);
    s->Serialize(nullptr, m_followSpeedBlend);
    s->Serialize(nullptr, m_followMinSpeed);
    s->Serialize(nullptr, m_followMaxSpeed);
    s->Serialize(nullptr, m_followMinBlend);
    s->Serialize(nullptr, m_followMaxBlend);
}

} // namespace ZOK
