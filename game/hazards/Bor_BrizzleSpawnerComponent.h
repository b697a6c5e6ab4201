#pragma once
// Releases the rescued Brizzles toward their targets. The actor is linked
// to one or more target objects; the first activating trigger starts the
// release: for every linked target a number of Brizzles, each at its own
// random moment within m_maxSpawnDelay seconds, leave the triggering
// player along a cubic Bezier curve. The curve leaves along the player's
// motion (its look direction when it stands still), with inner arms that
// grow with the player's speed, and ends at a random point within
// m_targetScatterRadius of the target, where the Brizzle is destroyed.
// Each Brizzle accelerates along the curve to its top speed.
//
// The records are built on the first update and never again, so a load
// releases once; a later trigger only changes the player the Brizzles not
// yet released leave from.
//
// Template fields, in order: the Brizzle's spawnable path, the arm length
// at the top and at the bottom activator speed, those two speeds, the
// flight's top speed and acceleration, and one float no behaviour reads.
// Instance field: the Brizzles per target (more than MaxBrizzlesPerTarget
// are capped, so a scene cannot ask for an unbounded number of records).
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Bezier4.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class LinkComponent;

class Bor_BrizzleSpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BrizzleSpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BrizzleSpawnerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_brizzlePath;
    f32 m_maxCurveDistance = 2.f;
    f32 m_minCurveDistance = 1.f;
    f32 m_maxActivatorSpeed = 5.f;
    f32 m_minActivatorSpeed = 1.f;
    f32 m_flightMaxSpeed = 5.f;
    f32 m_flightAcceleration = 10.f;
    // Kept in the data; nothing reads it.
    f32 m_unused = 0.5f;
};

class Bor_BrizzleSpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BrizzleSpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BrizzleSpawnerComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxBrizzlesPerTarget = 64;
    // Samples of the curve's length per Brizzle per frame.
    static constexpr u32 CurveSteps = 32;

    // One Brizzle: its target, its curve and where it is along it.
    struct BrizzleTarget {
        ObjectRef m_target;     // 0 once the Brizzle has arrived
        Bezier4<Vec2d> m_curve; // P0 .. P3
        ActorRef m_brizzle;     // 0 before the release and after the arrival
        f32 m_speed = 0.f;      // along the curve, units per second
        f32 m_t = 0.f;          // curve parameter
        f32 m_distance = 0.f;   // arc length travelled
        f32 m_delay = 0.f;      // seconds after the start of the release
    };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void processTrigger(ObjectRef activator);

    // The curve parameter at arc length `distance`, the length measured by
    // `steps` chords: the parameter one step beyond the chord that holds
    // the distance, 1 past the measured length, 0 for a distance of 0. A
    // step count of 0 counts as 1.
    static f32 getTatDist(const Bezier4<Vec2d>& curve, f32 distance, u32 steps);

    u32 getBrizzlesPerTarget() const { return m_brizzlesPerTarget; }
    void setBrizzlesPerTarget(u32 count);
    const Vector<BrizzleTarget, MemoryId::mId_Vector>& getTargets() const { return m_targets; }
    bool isInitialised() const { return m_initialised != 0; }
    bool isStarted() const { return m_started != 0; }
    f32 getElapsed() const { return m_elapsed; }
    const ActorRef& getActivator() const { return m_activator; }
    // Brizzles released and not yet arrived (nor destroyed by others).
    u32 getFlyingCount() const;
    // Brizzles that reached their target.
    u32 getArrivedCount() const { return m_arrived; }

    f32 m_maxSpawnDelay = 2.f;
    f32 m_targetScatterRadius = 3.f;

private:
    const Bor_BrizzleSpawnerComponent_Template* getSpawnerTemplate() const;
    void buildTargets();
    void spawnBrizzle(BrizzleTarget& record);
    int updateBrizzle(BrizzleTarget& record, f32 dt, AABB& box);

    u32 m_brizzlesPerTarget = 5;
    SpawneeGenerator m_spawneeGenerator;
    LinkComponent* m_linkComponent = nullptr;
    Vector<BrizzleTarget, MemoryId::mId_Vector> m_targets;
    i32 m_initialised = 0;
    i32 m_started = 0;
    f32 m_elapsed = 0.f;
    ActorRef m_activator;
    u32 m_arrived = 0;
};

} // namespace ZOK
