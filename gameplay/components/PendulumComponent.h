#pragma once
// Swings its actor about the actor's placement angle like a simple pendulum
// under the local gravity. Only the actor's angle changes; whatever hangs
// from the actor follows it.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PendulumComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PendulumComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PendulumComponent, MemoryId::mId_Factory)

public:
    PendulumComponent() : m_angle(0.f), m_angularSpeed(0.f) {}
    ~PendulumComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // The start angle (degrees in the template) and angular speed.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Semi-implicit step: the speed first, then the angle with the new speed.
    void Update(f32 dt) override;

    f32 getAngle() const { return m_angle; }
    f32 getAngularSpeed() const { return m_angularSpeed; }

private:
    f32 m_angle;        // from the placement angle, radians
    f32 m_angularSpeed; // divided by the length to turn the angle
};

// Four floats, serialised in this order.
class PendulumComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PendulumComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PendulumComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PendulumComponent::GetClassCRCStatic(); }

    f32 m_length = 2.f;      // divides the angle step; 0 holds the angle
    f32 m_startAngle = 45.f; // degrees
    f32 m_startAngularSpeed = 0.f;
    f32 m_gravityFactor = 1.f; // times the gravity's magnitude
};

} // namespace ZOK
