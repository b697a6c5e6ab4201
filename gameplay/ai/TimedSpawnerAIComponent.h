#pragma once
// An AI that spawns actors on a timed spawner's clock and shows what it
// does with six behaviours: inactive (stopped), active (running), pre-spawn
// (started m_preSpawnTime before each spawn), spawn (restarted at every
// spawn), receive hit (the clock is frozen meanwhile) and death. Start and
// stop events of the spawner template's classes switch it on and off; an
// EventTrigger of those classes counts by its activation flag.
//
// TimedSpawnerAIComponent_Template's fields: the AI component template's,
// the six behaviours (each its class CRC under "NAME", then its fields) in
// the order inactive, active, pre-spawn, spawn, receive hit, death; then a
// whole TimedSpawnerComponent_Template as one object (spawnee path, default
// clock, use-instance-data flag, reuse-spawnee flag, start, stop and
// spawnee events); then m_preSpawnTime.
//
// Instance data, in every mode: the AI component's, then the instance clock
// as one object (initial delay, interval, spawns per burst, bursts, burst
// delay), copied into the clock the spawner reads every frame when the
// template selects instance data.
//
// Main thread only; a frame copies the five clock values and allocates
// nothing (spawns come from the spawner's pools).
#include "gameplay/ai/AIComponent.h"
#include "gameplay/spawn/TimedSpawner.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"

namespace ZOK {

class TimedSpawnerAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerAIComponent_Template, MemoryId::mId_Factory)

public:
    TimedSpawnerAIComponent_Template();
    ~TimedSpawnerAIComponent_Template() override;
    TimedSpawnerAIComponent_Template(const TimedSpawnerAIComponent_Template&) = delete;
    TimedSpawnerAIComponent_Template& operator=(const TimedSpawnerAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_inactiveBehavior; // owned, each may be null
    TemplateAIBehavior* m_activeBehavior;
    TemplateAIBehavior* m_preSpawnBehavior;
    TemplateAIBehavior* m_spawnBehavior;
    TemplateAIBehavior* m_receiveHitBehavior; // a receive-hit kind
    TemplateAIBehavior* m_deathBehavior;
    TimedSpawnerComponent_Template m_spawnerTemplate;
    f32 m_preSpawnTime; // seconds before a spawn at which the pre-spawn behaviour starts
};

class TimedSpawnerAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerAIComponent, MemoryId::mId_ConfigTemplate)

public:
    TimedSpawnerAIComponent();

    // The AI component's instance data, then the instance clock.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;

    // --- added here, in slot order ---
    virtual void processHit(HitStim* stim);

    TimedSpawner& getSpawner() { return m_spawner; }
    const TimedSpawner& getSpawner() const { return m_spawner; }
    const TimedSpawnerData& getSpawnerData() const { return m_spawnerData; }
    TimedSpawnerData& getInstanceSpawnerData() { return m_instanceSpawnerData; }
    AIBehavior* getInactiveBehavior() const { return m_inactiveBehavior; }
    AIBehavior* getActiveBehavior() const { return m_activeBehavior; }
    AIBehavior* getPreSpawnBehavior() const { return m_preSpawnBehavior; }
    AIBehavior* getSpawnBehavior() const { return m_spawnBehavior; }
    AIBehavior* getReceiveHitBehavior() const { return m_receiveHitBehavior; }
    AIBehavior* getDeathBehavior() const { return m_deathBehavior; }
    // Seconds to the next spawn, as the pre-spawn test computes it.
    f32 getTimeToNextSpawn() const;

    // Spawn behaviours (re)started at a spawn since the program started.
    static u32 s_spawnBehaviorStarts;

protected:
    const TimedSpawnerAIComponent_Template* getSpawnerTemplate() const;

    TimedSpawner m_spawner;
    TimedSpawnerData m_spawnerData;
    TimedSpawnerData m_instanceSpawnerData;
    AIBehavior* m_inactiveBehavior;
    AIBehavior* m_activeBehavior;
    AIBehavior* m_preSpawnBehavior;
    AIBehavior* m_spawnBehavior;
    AIBehavior* m_receiveHitBehavior;
    AIBehavior* m_deathBehavior;
};

} // namespace ZOK
