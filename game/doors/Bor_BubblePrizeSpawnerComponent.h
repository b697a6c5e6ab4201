#pragma once
// A punchable object that creates prize bubbles: the first punch (with the
// dead-only flag, only once its actor reports dead) starts it; it then
// spawns one bubble each interval (the first one interval after the punch)
// until it has made its count, at its position + (1, 1) in the current
// world's root scene, and launches each from its own position. Later
// punches are ignored.
//
// Bor_BubblePrizeSpawnerComponent_Template's fields: the bubble's path,
// count (u32), interval (seconds), dead-only, reward number (u32; all ones:
// leave the bubble's own). No instance data. Main thread only.
#include "core/file/Path.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_BubblePrizeSpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizeSpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizeSpawnerComponent_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 KeepRewardNumber = 0xFFFFFFFFu;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_bubblePath;
    u32 m_count = 1;
    f32 m_interval = 0.2f;
    i32 m_deadOnly = 0;
    u32 m_rewardNumber = KeepRewardNumber;
};

class Bor_BubblePrizeSpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubblePrizeSpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubblePrizeSpawnerComponent, MemoryId::mId_Factory)

public:
    enum State : u32 { State_Waiting = 0, State_Spawning = 1, State_Done = 2 };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void receiveHit();
    void spawnBubble();

    u32 getState() const { return m_state; }
    u32 getSpawnedCount() const { return m_spawnedCount; }
    f32 getTimer() const { return m_timer; }
    ObjectRef getLastSpawned() const { return m_lastSpawned; }

private:
    const Bor_BubblePrizeSpawnerComponent_Template* getSpawnerTemplate() const;

    f32 m_timer = 0.f;
    SpawneeGenerator m_generator;
    u32 m_spawnedCount = 0;
    u32 m_state = State_Waiting;
    ObjectRef m_lastSpawned;
};

} // namespace ZOK
