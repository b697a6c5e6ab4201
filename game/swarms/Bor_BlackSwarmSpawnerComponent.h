#pragma once
// A point that feeds a dark swarm, as far as its zone uses it: its spawn
// radius. It registers its actor with the zone manager when loaded and
// unregisters it when destroyed.
// WAITS: «Dark zones» (the dark swarm's particle simulation, which spawns
// from it).
//
// Template record (positional): spawn radius.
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

    f32 m_spawnRadius = 1.f;
};

class Bor_BlackSwarmSpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmSpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmSpawnerComponent, MemoryId::mId_Factory)

public:
    ~Bor_BlackSwarmSpawnerComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;

    f32 getSpawnRadius() const;

private:
    bool m_registered = false;
};

} // namespace ZOK
