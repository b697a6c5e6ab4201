#pragma once
// Spawns one bubble (Bor_BubbleAiComponent) each time it is triggered, at
// its own position in the world's root scene; the bubble grows there, held
// by the spawner, and floats off with the spawner's lifetime and horizontal
// float force. Un-triggers spawn nothing.
//
// Template record: the bubble actor's path. Instance record (scene data,
// 0xC3): lifetime (seconds), horizontal float force. Nothing is kept in
// checkpoints. Main thread only.
#include "core/file/Path.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_BubbleSpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubbleSpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubbleSpawnerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_bubblePath;
};

class Bor_BubbleSpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubbleSpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubbleSpawnerComponent, MemoryId::mId_Factory)

public:
    ~Bor_BubbleSpawnerComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void spawn();
    u32 getSpawned() const { return m_spawned; }

    // The instance record.
    f32 m_lifetime = 10.f;   // seconds
    f32 m_floatForce = 0.5f; // horizontal

protected:
    // A new bubble at the position, or null: the spawner's (tests give
    // their own).
    virtual Actor* makeBubble(const Vec3d& pos);

private:
    SpawneeGenerator m_generator;
    u32 m_spawned = 0;
};

} // namespace ZOK
