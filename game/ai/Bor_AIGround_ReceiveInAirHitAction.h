#pragma once
// A hit taken in the air: the actor may hang without gravity for a while,
// falls, lands and recovers. Its states: 1 hanging, 2 falling, 3
// recovering on the ground; a fall of more than 3 s goes to 3 without a
// landing, and state 3 ends at the latest after 4 s.
//
// Bor_AIGround_ReceiveInAirHitAction_Template adds, after the ground
// base's: gravity multiplier, hit force, hang time, gravity ramp time,
// blocks hits.
#include "game/ai/Bor_AIGroundReceiveHitAction.h"

namespace ZOK {

class Bor_AIGround_ReceiveInAirHitAction_Template : public Bor_AIGroundReceiveHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveInAirHitAction_Template, Bor_AIGroundReceiveHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGround_ReceiveInAirHitAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIGround_ReceiveInAirHitAction_Template()
        : m_gravityMultiplier(1.f), m_hitForce(0.f), m_hangTime(0.f), m_gravityRampTime(0.f), m_blocksHits(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_gravityMultiplier; // 1
    f32 m_hitForce;          // 0
    f32 m_hangTime;          // 0
    f32 m_gravityRampTime;   // 0
    i32 m_blocksHits;        // 0
};

class Bor_AIGround_ReceiveInAirHitAction : public Bor_AIGroundReceiveHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveInAirHitAction, Bor_AIGroundReceiveHitAction)

public:
    enum EjectionState : int { Ejection_Undecided = 0, Ejection_Hanging, Ejection_Falling, Ejection_Recovering };
    static constexpr u32 StateInput = 0x8890B077u;
    static constexpr u32 HangDurationInput = 0xB04C320Bu;
    static constexpr f32 MaxFallTime = 3.f;
    static constexpr f32 MaxRecoverTime = 4.f;

    Bor_AIGround_ReceiveInAirHitAction();

    void onActorLoaded(Pickable::HotReloadType type) override;
    void validate(int&) override {}
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void updateHit(f32 dt) override;
    virtual void setupHitForce();

    EjectionState getEjectionState() const { return m_ejectionState; }
    f32 getStateTime() const { return m_stateTime; }
    f32 getHangDuration() const { return m_hangDuration; }

protected:
    void setEjectionState(EjectionState state) {
        m_ejectionState = state;
        m_stateTime = 0.f;
    }
    // Hang timer, then the ramp toward the template's gravity.
    void updateGravity(f32 dt, f32 gravityMultiplier, f32 rampTime);
    // The blocking answer of both air reactions.
    void answerBlocksHits(Event* event, i32 blocks);
    void saveMultipliers(f32 gravityMultiplier);
    void restoreMultipliers();

    StickToPolylinePhysComponent* m_airPhys;
    i32 m_firstFrame;
    f32 m_savedFriction;
    f32 m_savedGravity;
    f32 m_hangTimer;
    f32 m_rampTimer;
    EjectionState m_ejectionState;
    f32 m_hangDuration;
    f32 m_stateTime;
};

} // namespace ZOK
