#pragma once
// Moves its actor like a free particle: no collision, only gravity, wind
// and air friction change its speed. Its angle turns towards standing
// upright against the local gravity, faster when it moves faster.
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/display/PhysComponent.h"

namespace ZOK {

class ParticlePhysComponent_Template;

class ParticlePhysComponent : public PhysComponent {
    ZOK_DECLARE_CLASS_CRC(ParticlePhysComponent, PhysComponent)
    ZOK_DECLARE_CREATE_NEW(ParticlePhysComponent, MemoryId::mId_Factory)

public:
    ~ParticlePhysComponent() override {}

    bool needsUpdate() const override { return true; }
    // Gravity, then (unless disabled) speed, position and angle; the
    // accumulated force is spent.
    void Update(f32 dt) override;
    // A teleport stops it.
    void onForceMove() override { setSpeed(Vec2d(0.f, 0.f)); }

    // The steps of Update.
    void updateCurrentGravity(const Vec2d& pos);
    // Wind (bound descendants skipped), force and gravity into the speed;
    // the air friction last.
    void calculateSpeedFromForces(f32 dt, const Vec2d& pos);
    void move(f32 dt, Vec3d& pos, f32 angle);
    // Towards the upright angle at the rate the speed gives.
    void rotate(f32 dt, const Vec2d& pos, f32& angle);
    void applyPosAndAngle(const Vec3d& pos, f32 angle);

    // The turn rate at a speed: from the min rate at the min speed up to
    // the max rate at the max speed.
    f32 getRotationRate(f32 speed) const;

private:
    const ParticlePhysComponent_Template* getParticleTemplate() const;
};

// The physics template's nine floats, then these five.
class ParticlePhysComponent_Template : public PhysComponent_Template {
    ZOK_DECLARE_CLASS_CRC(ParticlePhysComponent_Template, PhysComponent_Template)
    ZOK_DECLARE_CREATE_NEW(ParticlePhysComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ParticlePhysComponent::GetClassCRCStatic(); }

    f32 m_airFriction = 0.f;        // fraction of the speed lost per second
    f32 m_rotationMinSpeed = 1.f;   // at or below: the min rate
    f32 m_rotationMaxSpeed = 10.f;  // at or above: the max rate
    Angle m_rotationMinRate{150.f}; // radians per second
    Angle m_rotationMaxRate{250.f}; // radians per second
};

} // namespace ZOK
