#pragma once
// An uppercut: the actor is thrown straight up (state 0), may hang at the
// top (1), falls (2), lands and recovers (3). An actor that lands before
// any downward speed stays in state 0 until its end marker.
//
// Bor_AIGround_ReceiveUpperHitAction_Template adds, after the ground
// base's: gravity multiplier, up force, hang time, gravity ramp time,
// blocks hits, extra gravity, extra gravity height.
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"

namespace ZOK {

class Bor_AIGround_ReceiveUpperHitAction_Template : public Bor_AIGroundReceiveHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveUpperHitAction_Template, Bor_AIGroundReceiveHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGround_ReceiveUpperHitAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIGround_ReceiveUpperHitAction_Template()
        : m_gravityMultiplier(1.f), m_upForce(0.f), m_hangTime(0.f), m_gravityRampTime(0.f), m_blocksHits(0),
          m_extraGravity(500.f), m_extraGravityHeight(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_gravityMultiplier;  // 1
    f32 m_upForce;            // 0: along (0, 1)
    f32 m_hangTime;           // 0
    f32 m_gravityRampTime;    // 0
    i32 m_blocksHits;         // 0
    f32 m_extraGravity;       // 500
    f32 m_extraGravityHeight; // 0: none
};

// Shares the in-air reaction's states, inputs, gravity update and event
// answer; its own rising phase and landing come first.
class Bor_AIGround_ReceiveUpperHitAction : public Bor_AIGround_ReceiveInAirHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveUpperHitAction, Bor_AIGroundReceiveHitAction)

public:
    Bor_AIGround_ReceiveUpperHitAction() : m_startHeight(0.f), m_apexReached(0) {}

    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    // The ground's landing detection only.
    void updateHit(f32 dt) override { Bor_AIGroundReceiveHitAction::updateHit(dt); }
    void setupHitForce() override;

    i32 isApexReached() const { return m_apexReached; }

private:
    f32 m_startHeight;
    i32 m_apexReached;
};

} // namespace ZOK
