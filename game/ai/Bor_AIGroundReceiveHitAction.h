#pragma once
// The ground reactions' base: the mover's unstick-force multiplier during
// the reaction, and landing detection (updateHit).
//
// Bor_AIGroundReceiveHitAction_Template adds, after the base's: unstick
// multiplier.
#include "game/ai/Bor_AIReceiveHitAction.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AIGroundReceiveHitAction_Template : public Bor_AIReceiveHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundReceiveHitAction_Template, Bor_AIReceiveHitAction_Template)

public:
    Bor_AIGroundReceiveHitAction_Template() : m_unstickMultiplier(1.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override { return nullptr; }

    f32 m_unstickMultiplier; // 1
};

class Bor_AIGroundReceiveHitAction : public Bor_AIReceiveHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundReceiveHitAction, Bor_AIReceiveHitAction)

public:
    Bor_AIGroundReceiveHitAction();

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;

    // --- added here ---
    // Landing detection: landed is set for the update in which the actor
    // touched an edge again.
    virtual void updateHit(f32 dt);

    i32 hasLanded() const { return m_landed; }

protected:
    StickToPolylinePhysComponent* m_stickPhys;
    i32 m_landed;
    i32 m_wasInAir;
    f32 m_savedUnstickMultiplier;
};

} // namespace ZOK
