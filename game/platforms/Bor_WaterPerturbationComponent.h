#pragma once
// A swimmer that stirs the water it is in. While its perturbation point (the
// actor's position, or the point its own components answer to
// EventQueryWaterInfluence) lies in a swim region, the region's water is
// told that the actor swims in it (EventSwiming, entering 1; leaving 0, the
// old water told before the new one), an effect actor is kept floating on
// the surface above it, and, unless it asks its components for the point,
// the actor wanders around its placed position along two Perlin-noise
// curves, pulled back by (1 - dt) when a curve reaches its range. An actor
// that is a link child starts disabled and is switched by EventActivate.
//
// Bor_WaterPerturbationComponent_Template's record, in order: surface effect
// actor (a Path, empty for none), then for x and for y the wander range (2,
// 1), noise frequency (1), persistence (0.4) and octaves (4), then the
// wander speed (6, noise time per second), the radius, influence and weight
// announced to the water (1 each) and the influence-query flag (0). The
// component stores no field; nothing is kept in checkpoints. Each noise
// generator draws its offsets from a sequence of its own, restarted from the
// shared seeder when the actor becomes active. Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/PerlinNoise.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PolyLine;

class Bor_WaterPerturbationComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WaterPerturbationComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WaterPerturbationComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_surfaceFXPath;
    f32 m_wanderRangeX = 2.f;
    f32 m_wanderFrequencyX = 1.f;
    f32 m_wanderPersistenceX = 0.4f;
    u32 m_wanderOctavesX = 4;
    f32 m_wanderRangeY = 1.f;
    f32 m_wanderFrequencyY = 1.f;
    f32 m_wanderPersistenceY = 0.4f;
    u32 m_wanderOctavesY = 4;
    f32 m_wanderSpeed = 6.f; // noise time per second
    f32 m_swimRadius = 1.f;
    f32 m_swimInfluence = 1.f;
    f32 m_swimWeight = 1.f;
    i32 m_useInfluenceQuery = 0;
};

class Bor_WaterPerturbationComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WaterPerturbationComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WaterPerturbationComponent, MemoryId::mId_Factory)

public:
    ~Bor_WaterPerturbationComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    bool isInWater() const { return m_water.isValid(); }
    const ObjectRef& getWater() const { return m_water; }
    const ObjectRef& getSurfaceFX() const { return m_surfaceFX; }
    const Vec2d& getPerturbPos() const { return m_perturbPos; }
    f32 getNoiseTime() const { return m_noiseTime; }
    bool isStarted() const { return m_started; }
    const PerlinNoise& getNoiseX() const { return m_noiseX; }
    const PerlinNoise& getNoiseY() const { return m_noiseY; }
    u32 getSurfaceEdge() const { return m_surfaceEdge; }
    f32 getSurfaceRatio() const { return m_surfaceRatio; }
    // The swim announcements sent so far (entering and leaving).
    u32 getAnnouncedCount() const { return m_announced; }

private:
    const Bor_WaterPerturbationComponent_Template* getPerturbationTemplate() const;
    void updateWaterData();
    void updatePos(f32 dt);
    void updateFX();
    void querySurface(const PolyLine* water);
    void sendSwim(const ObjectRef& water, int entering);
    void dropSurfaceFX();

    SpawneeGenerator m_spawnee;
    ObjectRef m_surfaceFX;
    PerlinNoise m_noiseX;
    PerlinNoise m_noiseY;
    ObjectRef m_water;
    // What the surface query gave: the surface edge above the point and the
    // place along it (0 at its start, 1 at its end), and the rest.
    u32 m_surfaceEdge = 0xFFFFFFFFu;
    f32 m_surfaceRatio = 0.f;
    int m_nearSurface = 0;
    u32 m_closestEdge = 0xFFFFFFFFu;
    f32 m_closestRatio = 0.f;
    int m_inside = 0;
    f32 m_noiseTime = 0.f;
    bool m_started = false;
    Vec2d m_perturbPos = Vec2d(0.f, 0.f);
    u32 m_announced = 0;
};

} // namespace ZOK
