#pragma once
// A rope or vine that swings when a character hangs from it: a soft
// platform whose platform is a SwingSoftPlatform built with this kind's
// tuning. The simulation, the hang handling and the drawing are the soft
// platform component's and the swing platform's.
//
// Bor_SwingRopeComponent_Template's record, after the soft platform's:
// swing amplitude (an angle, pi/2: rope angle at which the swing force
// reverses), tension force (5), swing force (2.5), damping while hanging
// (0.95) and while free (0.95) (velocity kept per frame), hang impulse factor
// (10) and duration (0.5 s), stiff on a hanger of hang kind 0 and of kind 1
// (truth values, 1), order the hangers (1). The instance record, after the
// base's, holds the gravity angle (an angle, 0): gravity turned by it pulls
// the free rope, so that it rests at a slant. Main thread only.
#include "core/math/Angle.h"
#include "gameplay/platforms/SoftPlatformComponent.h"

namespace ZOK {

class Bor_SwingRopeComponent_Template : public SoftPlatformComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SwingRopeComponent_Template, SoftPlatformComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SwingRopeComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Angle m_swingAmplitude = Angle(1.5707964f);
    f32 m_tensionForce = 5.f;
    f32 m_swingForce = 2.5f;
    f32 m_hangingDamping = 0.95f; // velocity kept per frame
    f32 m_freeDamping = 0.95f;
    f32 m_hangImpulseFactor = 10.f;
    f32 m_hangImpulseDuration = 0.5f; // seconds
    i32 m_stiffOnHangKind0 = 1;
    i32 m_stiffOnHangKind1 = 1;
    i32 m_orderHangers = 1;
};

class Bor_SwingRopeComponent : public SoftPlatformComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SwingRopeComponent, SoftPlatformComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SwingRopeComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void createSoftPlatform() override;
    // An edited gravity angle takes effect at once.
    void postChangeProperties();

    f32 getGravityAngle() const { return m_gravityAngle.ToRadians(); }
    void setGravityAngle(f32 radians) { m_gravityAngle = Angle(radians); }

private:
    const Bor_SwingRopeComponent_Template* getRopeTemplate() const;

    Angle m_gravityAngle = Angle(0.f);
};

} // namespace ZOK
