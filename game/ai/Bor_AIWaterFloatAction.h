#pragma once
// A creature floating on a water surface: each frame a spring pulls it
// toward the surface point its water behaviour measured above (or below)
// it, against its vertical speed, and an angular spring turns it to the
// surface edge's angle; an actor landing on its polyline adds an impulse
// (its speed times its weight, both scaled). Out of the water the AI's
// gravity is added, since the water behaviour holds the mover's own
// gravity off. It plays its animation as AIPlayAnimAction does (a looping
// one never ends it); without a water behaviour (a Bor_AIWaterBaseBehavior)
// or a surface edge it only plays the animation.
//
// Bor_AIWaterFloatAction_Template's fields, after the action's: float
// stiffness (10), float damping (4), angle stiffness (50), angle damping
// (4), landing weight factor (5), landing speed factor (5); the animation
// defaults to "WaterFloat".
//
// Main thread only; nothing is allocated per frame.
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIPlayAnimAction.h"

namespace ZOK {

class Bor_AIWaterBaseBehavior;
class StickToPolylinePhysComponent;

class Bor_AIWaterFloatAction_Template : public AIPlayAnimAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterFloatAction_Template, AIPlayAnimAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIWaterFloatAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIWaterFloatAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_floatStiffness = 10.f;
    f32 m_floatDamping = 4.f;
    f32 m_angleStiffness = 50.f;
    f32 m_angleDamping = 4.f;
    f32 m_landingWeightFactor = 5.f;
    f32 m_landingSpeedFactor = 5.f;
};

class Bor_AIWaterFloatAction : public AIPlayAnimAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterFloatAction, AIPlayAnimAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // Finds the water behaviour and the mover; listens for landings.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onEvent(Event* event) override;
    void update(f32 dt) override;

    f32 getAngularSpeed() const { return m_angularSpeed; }
    const Vec2d& getPendingImpulse() const { return m_pendingImpulse; }
    const Bor_AIWaterBaseBehavior* getWaterBehavior() const { return m_waterBehavior; }

private:
    const Bor_AIWaterFloatAction_Template* getFloatTemplate() const;

    Bor_AIWaterBaseBehavior* m_waterBehavior = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    f32 m_angularSpeed = 0.f; // radians a second
    Vec2d m_pendingImpulse = Vec2d(0.f, 0.f);
};

} // namespace ZOK
