#pragma once
// A trigger-driven spawner: an activating trigger makes it create a fixed
// number of actors from one template, one spawn interval apart (the first
// one interval after the trigger), each thrown away from it with a
// randomised force (EventAddForce, then Bor_EventSpawn). It then answers
// EventQueryIsDead for the whole group: dead once every actor of the last
// activation is destroyed, disabled or answers dead. A new activation
// forgets the previous group; a trigger that deactivates changes nothing.
//
// Bor_SpawnerComponent_Template's fields, in order: the spawnee's template
// path, spawn count, launch force, its variation, launch angle (relative to
// the actor's), its variation, spawn rate (per second). No instance record.
// The random values come from the shared seeder, angle first. A spawner
// whose template makes no actor retries every frame and never answers
// dead; a count of 0 spawns nothing and answers dead. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;
class EventQueryIsDead;

class Bor_SpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpawnerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_spawneePath;
    u32 m_spawnCount = 5;
    f32 m_launchForce = 1000.f;
    f32 m_launchForceVariation = 100.f;
    Angle m_launchAngle = Angle(1.5707964f);
    Angle m_launchAngleVariation = Angle(0.17453292f);
    f32 m_spawnRate = 5.f;
};

class Bor_SpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpawnerComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    bool isSpawning() const { return m_active != 0; }
    f32 getSpawnTimer() const { return m_spawnTimer; }
    const Vector<ObjectRef, MemoryId::mId_Vector>& getSpawnedActors() const { return m_spawnedActors; }

protected:
    // A new actor from the generator at the spawner's place, or null.
    virtual Actor* makeSpawnee();

private:
    const Bor_SpawnerComponent_Template* getSpawnerTemplate() const;
    f32 spawnInterval() const;
    void spawnOne();
    void processQueryIsDead(EventQueryIsDead* query) const;

    SpawneeGenerator m_spawneeGenerator;
    i32 m_active = 0;
    f32 m_spawnTimer = 0.f;
    Vector<ObjectRef, MemoryId::mId_Vector> m_spawnedActors;
};

} // namespace ZOK
