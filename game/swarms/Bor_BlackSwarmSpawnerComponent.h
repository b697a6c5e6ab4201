#pragma once
// A point from which the dark swarm's particles appear, with its reach:
// the zone that holds it hands the swarm its actor's position and this
// radius every frame, and a spawner serves the targets (players) within
// its radius. It makes its actor known to the zone manager when loaded
// (a spawner loaded before the manager exists is never used) and
// unregisters it when destroyed.
//
// Template record (positional): radius. No instance record. Main thread
// only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_BlackSwarmSpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmSpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmSpawnerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_radius = 10.f; // the spawner's reach
};

class Bor_BlackSwarmSpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmSpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmSpawnerComponent, MemoryId::mId_Factory)

public:
    ~Bor_BlackSwarmSpawnerComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Copies the template's radius and registers with the zone manager.
    void onActorLoaded(Pickable::HotReloadType type) override;

    // The reach: 0 until loaded.
    f32 getSpawnRadius() const { return m_radius; }
    bool isRegistered() const { return m_registered; }

private:
    bool m_registered = false;
    f32 m_radius = 0.f;
};

} // namespace ZOK
