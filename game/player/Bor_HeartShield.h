#pragma once
// The heart-shield display's record: the heart actor that follows the hero
// while the heart power-up is on, and its follow smoothing.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "game/player/Bor_PowerUpDisplay.h"

namespace ZOK {

class Bor_HeartShield_Template : public Bor_PowerUpDisplay_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_HeartShield_Template, Bor_PowerUpDisplay_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_HeartShield_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Path m_heartActorPath;                 // empty: no heart is ever spawned
    StringID m_disappearBehavior;          // asked of the heart when it goes without haste
    Vec2d m_heartOffset = Vec2d(0.f, 0.f); // facing right, unscaled
    f32 m_followSpeedBlend = 1.f;
    f32 m_followMinSpeed = 0.f;
    f32 m_followMaxSpeed = 1.f;
    f32 m_followMinBlend = 0.f;
    f32 m_followMaxBlend = 1.f;
};

// The display of the heart that follows the hero while the heart power-up is on; the base's hooks until its behaviour
// is built.
class Bor_HeartShield : public Bor_PowerUpDisplay {
    ZOK_DECLARE_CLASS_CRC(Bor_HeartShield, Bor_PowerUpDisplay)
    ZOK_DECLARE_CREATE_NEW(Bor_HeartShield, MemoryId::mId_Gameplay)
};

} // namespace ZOK
