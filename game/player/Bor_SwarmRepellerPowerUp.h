#pragma once
// The swarm-repeller display's record: the repeller actor that follows the
// hero while the power-up is on, and its follow smoothing.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "game/player/Bor_PowerUpDisplay.h"

namespace ZOK {

class Bor_SwarmRepellerPowerUp_Template : public Bor_PowerUpDisplay_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmRepellerPowerUp_Template, Bor_PowerUpDisplay_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmRepellerPowerUp_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Path m_repellerActorPath;
    Vec2d m_repellerOffset = Vec2d(0.f, 0.f); // facing right, unscaled
    f32 m_followSpeedBlend = 1.f;
    f32 m_followMinSpeed = 0.f;
    f32 m_followMaxSpeed = 1.f;
    f32 m_followMinBlend = 0.f;
    f32 m_followMaxBlend = 1.f;
};

// The display of the repeller that follows the hero while the power-up is on; the base's hooks until its behaviour is
// built.
class Bor_SwarmRepellerPowerUp : public Bor_PowerUpDisplay {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmRepellerPowerUp, Bor_PowerUpDisplay)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmRepellerPowerUp, MemoryId::mId_Gameplay)
};

} // namespace ZOK
