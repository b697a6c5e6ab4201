#pragma once
// The super-punch gauge display's record: the effect and particle trail that
// show the gauge, and the projectile it launches.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "game/player/Bor_PowerUpDisplay.h"

namespace ZOK {

class Bor_SuperPunchGauge_Template : public Bor_PowerUpDisplay_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SuperPunchGauge_Template, Bor_PowerUpDisplay_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SuperPunchGauge_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_fxName;          // effect played on the hero while the gauge shows
    StringID m_particleGenName; // its generator whose particles form the trail
    Path m_projectilePath;
    Vec2d m_firstParticleOffset = Vec2d(0.f, 0.f);
    Vec2d m_nextParticleOffset = Vec2d(0.f, 0.f);
    f32 m_launchDistance = 0.f;
    f32 m_launchHeight = 0.f;
    f32 m_reducedLaunchDistance = 0.f;
    f32 m_reducedLaunchHeight = 0.f;
    u32 m_fadeParticleCount = 3;
    f32 m_followSpeedBlend = 1.f;
    f32 m_followMinSpeed = 0.f;
    f32 m_followMaxSpeed = 1.f;
    f32 m_followMinBlend = 0.f;
    f32 m_followMaxBlend = 1.f;
};

// The display of the gauge of a super-punch power-up; the base's hooks until its behaviour is built.
// WAITS: the gauge's behaviour.
class Bor_SuperPunchGauge : public Bor_PowerUpDisplay {
    ZOK_DECLARE_CLASS_CRC(Bor_SuperPunchGauge, Bor_PowerUpDisplay)
    ZOK_DECLARE_CREATE_NEW(Bor_SuperPunchGauge, MemoryId::mId_Gameplay)
};

} // namespace ZOK
