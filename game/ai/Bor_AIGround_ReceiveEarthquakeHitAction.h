#pragma once
// The normal reaction to an earthquake: on the ground the actor is thrown
// only with a probability; in the air always. The input "Ejected" tells
// the animation which.
//
// Bor_AIGround_ReceiveEarthquakeHitAction_Template adds, after the normal
// reaction's: eject chance.
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"

namespace ZOK {

class Bor_AIGround_ReceiveEarthquakeHitAction_Template : public Bor_AIGround_ReceiveNormalHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveEarthquakeHitAction_Template,
                          Bor_AIGround_ReceiveNormalHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGround_ReceiveEarthquakeHitAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIGround_ReceiveEarthquakeHitAction_Template() : m_ejectChance(0.5f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_ejectChance; // 0.5
};

class Bor_AIGround_ReceiveEarthquakeHitAction : public Bor_AIGround_ReceiveNormalHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveEarthquakeHitAction, Bor_AIGround_ReceiveNormalHitAction)

public:
    void setupHitForce() override;

    i32 isEjected() const { return m_ejected; }

private:
    i32 m_ejected = 0;
};

} // namespace ZOK
