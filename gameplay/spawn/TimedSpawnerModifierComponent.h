#pragma once
// Retunes the timed spawners linked from its actor: sends them an
// EventTimedSpawnerDataSet with its clock (the instance's or the
// template's), on EventTrigger when the template asks for it.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/spawn/TimedSpawner.h"

namespace ZOK {

class TimedSpawnerModifierComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerModifierComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerModifierComponent, MemoryId::mId_Factory)

public:
    ~TimedSpawnerModifierComponent() override {}

    // The instance record: one nested TimedSpawnerData object.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    // To every link child, tagged or not; nothing without a link component.
    virtual void sendEventToChildren();

    TimedSpawnerData& getInstanceData() { return m_instanceData; }

private:
    TimedSpawnerData m_instanceData;
};

// Serialised in this order: a nested TimedSpawnerData object, use instance
// data, send on trigger.
class TimedSpawnerModifierComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerModifierComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerModifierComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TimedSpawnerModifierComponent::GetClassCRCStatic(); }

    TimedSpawnerData m_data;
    i32 m_useInstanceData = 1;
    i32 m_sendOnTrigger = 0;
};

} // namespace ZOK
