#pragma once
// The super-punch gauge display's record: the effect and particle trail that
// show the gauge, and the projectile it launches.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Spawner.h"
#include "game/player/Bor_PowerUpDisplay.h"

namespace ZOK {

class Bor_EventSuperPunchLaunch;
class FXControllerComponent;
class ZOK_ParticleGenerator;

class Bor_SuperPunchGauge_Template : public Bor_PowerUpDisplay_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SuperPunchGauge_Template, Bor_PowerUpDisplay_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SuperPunchGauge_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_fxName;          // effect played on the hero while the gauge shows
    StringID m_particleGenName; // its generator whose particles form the trail
    Path m_projectilePath;
    Vec2d m_firstParticleOffset = Vec2d(0.f, 0.f);
    Vec2d m_nextParticleOffset = Vec2d(0.f, 0.f);
    f32 m_launchDistance = 0.f;
    f32 m_launchHeight = 0.f;
    f32 m_reducedLaunchDistance = 0.f;
    f32 m_reducedLaunchHeight = 0.f;
    u32 m_fadeParticleCount = 3;
    f32 m_followSpeedBlend = 1.f;
    f32 m_followMinSpeed = 0.f;
    f32 m_followMaxSpeed = 1.f;
    f32 m_followMinBlend = 0.f;
    f32 m_followMaxBlend = 1.f;
};

// One particle of the trail: its manual particle in the generator, where it
// is, the flip it was given last frame, its follow state and its opacity.
struct Bor_SuperPunchGaugeParticle {
    u32 m_index = 0;
    Vec3d m_pos = Vec3d(0.f, 0.f, 0.f);
    i32 m_flipped = 0;
    Vec3d m_prevTarget = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_speed = Vec3d(0.f, 0.f, 0.f);
    u8 m_alpha = 0;
};

// The ammunition of a super-punch power-up as a trail of particles that
// follows the hero, one particle per unit; while it shows, each hit or dash
// of the hero launches a projectile in the punch direction, takes the first
// particle away and spends a unit. The effect replays when the ammunition
// changes, and stops when the power-up goes off, the ammunition runs out,
// the generator is gone or the hero is reset.
class Bor_SuperPunchGauge : public Bor_PowerUpDisplay {
    ZOK_DECLARE_CLASS_CRC(Bor_SuperPunchGauge, Bor_PowerUpDisplay)
    ZOK_DECLARE_CREATE_NEW(Bor_SuperPunchGauge, MemoryId::mId_Gameplay)

public:
    static constexpr u32 InvalidHandle = 0xFFFFFFFFu;
    // The particle generator's update mode for particles placed by hand.
    static constexpr u32 ManualMode = 2;

    Bor_SuperPunchGauge();
    ~Bor_SuperPunchGauge() override;

    void validate(int& valid) override {}
    // The hero's effect controller, the projectile declared to the spawner,
    // and the reset and launch events asked of the hero's actor for the
    // hero's controller, which passes them on.
    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;

    bool isFxPlaying() const { return m_fxHandle != InvalidHandle; }
    ZOK_ParticleGenerator* getParticleGenerator() const;
    // Forgets the effect and the trail (the effect is not stopped).
    void cleanup();
    // Stops the effect, then forgets it.
    void stopFx();
    // Plays the effect and shows count particles at the hero; false (and
    // idle) when the effect or its generator is missing or too small.
    bool playFx(const StringID& name, u32 count);
    // Moves the trail after the hero.
    void updateFx(f32 dt);
    // The first particle goes, a projectile leaves, a unit is spent.
    void processLaunch(const Bor_EventSuperPunchLaunch* event);

    // The opacity of the particle at position i of a trail ramped over
    // fadeCount particles: (F - i) * 255 / F below F, else 0.
    static u8 rampAlpha(u32 i, u32 fadeCount);
    // The launch angle of a unit direction from +x, negative when its y is
    // 0 or below.
    static f32 launchAngle(const Vec2d& dir);

    const Bor_SuperPunchGauge_Template* tpl() const {
        return static_cast<const Bor_SuperPunchGauge_Template*>(m_template);
    }
    u32 getFxHandle() const { return m_fxHandle; }
    const Vector<Bor_SuperPunchGaugeParticle>& getParticles() const { return m_particles; }
    FXControllerComponent* getFxController() const { return m_fxController; }
    const SpawneeGenerator& getProjectileSpawner() const { return m_projectileSpawner; }
    // Projectiles launched since the display was made.
    u32 getLaunchCount() const { return m_launchCount; }

private:
    void applyRamp();

    u32 m_fxHandle = InvalidHandle;
    Vector<Bor_SuperPunchGaugeParticle> m_particles;
    SpawneeGenerator m_projectileSpawner;
    FXControllerComponent* m_fxController = nullptr;
    u32 m_launchCount = 0;
};

} // namespace ZOK
