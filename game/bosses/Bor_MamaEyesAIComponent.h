#pragma once
// An eye that Big Mama throws: a ballistic prop. At load it draws, from the
// shared generator and in this order, its launch velocity (x in [−range.x,
// range.x), y in [0, range.y), z in [0, range.z)), its spin in [−spin,
// spin), one flip draw (the raw state modulo 101 below 50 flips it) and a
// scale in [smallest, largest) set on both axes; it is kept updating off
// screen. Each frame gravity bends its velocity, the new velocity moves it
// and the spin turns it; when its animation ends it is disabled and its
// destruction requested.
//
// Bor_MamaEyesAIComponent_Template's fields, after the game AI base's:
// speed range (2, 2, 0.5), gravity (−10, units/s²), spin range (5, rad/s),
// smallest scale (0.5), largest scale (1.2). The instance serialises
// nothing of its own.
//
// Main thread only.
#include "core/math/Vec3d.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_MamaEyesAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_MamaEyesAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MamaEyesAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_MamaEyesAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Vec3d m_speedRange = Vec3d(2.f, 2.f, 0.5f);
    f32 m_gravity = -10.f; // units per second squared
    f32 m_spinRange = 5.f; // radians per second
    f32 m_minScale = 0.5f;
    f32 m_maxScale = 1.2f;
};

class Bor_MamaEyesAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MamaEyesAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MamaEyesAIComponent, MemoryId::mId_Factory)

public:
    Bor_MamaEyesAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    const Bor_MamaEyesAIComponent_Template* getEyesTemplate() const;

    void setInitSpeed();
    void move(f32 dt);
    void checkDeath();

    const Vec3d& getVelocity() const { return m_velocity; }
    f32 getSpin() const { return m_spin; }
    void setVelocity(const Vec3d& v) { m_velocity = v; }
    void setSpin(f32 spin) { m_spin = spin; }

private:
    Vec3d m_velocity = Vec3d(0.f, 0.f, 0.f);
    f32 m_spin = 2.f; // radians per second
    // The template last cast and what it was cast from.
    mutable const TemplateActorComponent* m_castFrom = nullptr;
    mutable const Bor_MamaEyesAIComponent_Template* m_castTemplate = nullptr;
};

} // namespace ZOK
