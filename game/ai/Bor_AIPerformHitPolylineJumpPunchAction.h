#pragma once
// A polyline strike with a leap: "MRK_Jump" pushes the mover up along the
// actor's up vector and forward along its facing, "MRK_Antigrav_Start"
// switches its gravity off and "MRK_Antigrav_Stop" back on; each acts on
// the update after its marker. Once it has jumped, the action ends when the
// mover sticks to a polyline again.
//
// The gravity multiplier saved at "MRK_Antigrav_Start" is restored at the
// stop marker, or at deactivation when the stop never came; an activation
// that never switched gravity off leaves the multiplier as other code set
// it (swimming sets 0). Without a mover the jump and gravity steps do
// nothing.
//
// Bor_AIPerformHitPolylineJumpPunchAction_Template's fields, after the
// polyline strike's: jump up force (200), jump forward force (0), and a
// float kept but not used (1).
//
// Main thread only.
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AIPerformHitPolylineJumpPunchAction_Template : public Bor_AIPerformHitPolylinePunchAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPolylineJumpPunchAction_Template,
                          Bor_AIPerformHitPolylinePunchAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPerformHitPolylineJumpPunchAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIPerformHitPolylineJumpPunchAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_jumpUpForce;      // along the actor's up vector
    f32 m_jumpForwardForce; // along the facing
    f32 m_unused;           // 1: read and kept
};

class Bor_AIPerformHitPolylineJumpPunchAction : public Bor_AIPerformHitPolylinePunchAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPolylineJumpPunchAction, Bor_AIPerformHitPolylinePunchAction)

public:
    Bor_AIPerformHitPolylineJumpPunchAction();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The polyline strike's, then the mover cached.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;

    StickToPolylinePhysComponent* getMover() const { return m_mover; }
    int hasJumped() const { return m_hasJumped; }
    int hasSavedGravity() const { return m_gravitySaved; }
    f32 getSavedGravityMultiplier() const { return m_savedGravityMultiplier; }

private:
    void restoreGravity();

    StickToPolylinePhysComponent* m_mover;
    f32 m_savedGravityMultiplier;
    int m_gravitySaved; // this activation switched gravity off and has not restored it
    int m_jumpRequested;
    int m_antigravStartRequested;
    int m_antigravStopRequested;
    int m_hasJumped;
};

} // namespace ZOK
