#pragma once
// Starts a cut-scene sequence on its linked children when an activating
// EventTrigger arrives: the players are locked and told to prepare, and
// once every active player's character reports ready the sequence command
// goes to the untagged children and the lock is released.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/SequenceEvents.h"

namespace ZOK {

class LinkComponent;

class SequenceLauncherComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SequenceLauncherComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequenceLauncherComponent_Template, MemoryId::mId_Factory)

public:
    // sequenceEvent in an object block: sender, command, label, flag.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    EventSequenceControl m_sequenceEvent;
};

class SequenceLauncherComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SequenceLauncherComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequenceLauncherComponent, MemoryId::mId_Factory)

public:
    SequenceLauncherComponent() = default;
    // A pending launch releases its lock.
    ~SequenceLauncherComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    void setLock(int lock);
    bool arePlayersReady() const;
    // Without a link component (bad data) no command is sent.
    void playSequence();

    i32 isPending() const { return m_pending; }
    LinkComponent* getLinkComponent() const { return m_link; }

private:
    LinkComponent* m_link = nullptr;
    i32 m_pending = 0;
};

} // namespace ZOK
