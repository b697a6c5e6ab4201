#pragma once
// Spawns one template at its actor's position on a TimedSpawner's clock.
// Configurable events start and stop it (an actor waiting for its start
// event stays disabled); EventTimedSpawnerDataSet retunes the clock and
// freezes it at the event's values. Completion or the stop event runs
// disable(), which by default disables the actor.
#include "core/file/Path.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/spawn/TimedSpawner.h"

namespace ZOK {

class Event;

class TimedSpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerComponent, MemoryId::mId_Factory)

public:
    TimedSpawnerComponent() {}
    ~TimedSpawnerComponent() override {}

    // The instance record: the five timing values, inline.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    // --- added operations, in slot order ---
    virtual const Path& getSpawnActorPath() const;
    virtual void declareSpawnee();
    virtual void processStartEvent(Event* event);
    virtual void processStopEvent(Event* event);
    // Disables the actor.
    virtual void disable();

    TimedSpawner& getSpawner() { return m_spawner; }
    const TimedSpawnerData& getEffectiveData() const { return m_data; }
    const TimedSpawnerData& getInstanceData() const { return m_instanceData; }
    TimedSpawnerData& getInstanceData() { return m_instanceData; }
    bool isDataOverridden() const { return m_dataOverridden; }

protected:
    // Each value from the instance when the template says so, else the
    // template's.
    void computeEffectiveData();

    TimedSpawnerData m_instanceData;
    TimedSpawnerData m_data; // what the spawner reads
    TimedSpawner m_spawner;
    bool m_dataOverridden = false;
};

// Serialised in this order: path, the five timing values inline, use
// instance data, an integer the component does not read, then the start,
// stop and spawn events (class CRC under "NAME", then the event). The
// template owns the events.
class TimedSpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerComponent_Template, MemoryId::mId_Factory)

public:
    TimedSpawnerComponent_Template() {}
    ~TimedSpawnerComponent_Template() override;
    TimedSpawnerComponent_Template(const TimedSpawnerComponent_Template&) = delete;
    TimedSpawnerComponent_Template& operator=(const TimedSpawnerComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TimedSpawnerComponent::GetClassCRCStatic(); }

    // Each takes ownership, replacing the one held.
    void setStartEvent(Event* event);
    void setStopEvent(Event* event);
    void setSpawnEvent(Event* event);

    Path m_actorPath;
    TimedSpawnerData m_data;
    i32 m_useInstanceData = 0;
    i32 m_unused = 0;
    Event* m_startEvent = nullptr;
    Event* m_stopEvent = nullptr;
    Event* m_spawnEvent = nullptr;
};

} // namespace ZOK
