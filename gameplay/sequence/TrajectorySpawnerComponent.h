#pragma once
// Sits on a trajectory node: on EventTrajectorySpawn it spawns an actor from
// one of its template paths at its own position and starts that actor's
// trajectory follower at its node. A failed spawn, or a spawned actor
// without a follower, disables it for good.
//
// Template record: the template paths (a list). Instance record (0xC3): a
// list of paths in the same form, replaced by the template's when that one
// is not empty.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class EventTrajectorySpawn;
class TrajectoryNodeComponent;

class TrajectorySpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TrajectorySpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrajectorySpawnerComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // The spawned actor, or null.
    Actor* processTrajectorySpawn(const EventTrajectorySpawn* event);

    bool isReady() const { return m_ready != 0; }
    const Vector<Path>& getPaths() const { return m_paths; }
    Vector<Path>& getPaths() { return m_paths; }

private:
    Vector<Path> m_paths;
    i32 m_ready = 0;
    TrajectoryNodeComponent* m_node = nullptr;
    Vector<SpawneeGenerator> m_generators;
};

class TrajectorySpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TrajectorySpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrajectorySpawnerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TrajectorySpawnerComponent::GetClassCRCStatic(); }

    Vector<Path> m_paths;
};

} // namespace ZOK
