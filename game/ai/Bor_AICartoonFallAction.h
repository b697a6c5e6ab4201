#pragma once
// A cartoon fall: the creature slows to a stop in the air (its mover's
// gravity and friction multipliers set to the hang values), hangs there
// until its animation ends, then drops at the fall speed along the gravity
// with the fall gravity multiplier, and once its mover sticks to ground
// (at any point, even before hanging) it is grounded; the action ends when
// the landing animation ends. Both multipliers are given back when the
// action stops. Without a mover only the animation runs.
//
// Bor_AICartoonFallAction_Template's fields, after the action's: hang
// gravity multiplier (0), fall gravity multiplier (2), hang friction
// multiplier (20), hang speed (0.5), fall speed (10); the animation
// defaults to "FALL". The animation inputs: slowing (0xB741D858), hanging
// (0x402511AF), "Falling", "Grounded".
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class Bor_AICartoonFallAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AICartoonFallAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AICartoonFallAction_Template, MemoryId::mId_Factory)

public:
    Bor_AICartoonFallAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_hangGravityMultiplier;
    f32 m_fallGravityMultiplier;
    f32 m_hangFrictionMultiplier;
    f32 m_hangSpeed;
    f32 m_fallSpeed;
};

class Bor_AICartoonFallAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AICartoonFallAction, AIAction)

public:
    static constexpr u32 SlowingInput = 0xB741D858u;
    static constexpr u32 HangingInput = 0x402511AFu;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;
    void update(f32 dt) override;
    void updateAnimInputs() override;

    int isSlowing() const { return m_slowing; }
    int isHanging() const { return m_hanging; }
    int isDropping() const { return m_dropping; }
    int isGrounded() const { return m_grounded; }

private:
    void restoreMultipliers();

    StickToPolylinePhysComponent* m_mover = nullptr;
    f32 m_savedGravityMultiplier = 1.f;
    f32 m_savedFrictionMultiplier = 1.f;
    int m_saved = 0;
    int m_slowing = 0;
    int m_hanging = 0;
    int m_dropping = 0;
    int m_grounded = 0;
};

} // namespace ZOK
