#pragma once
// Delays an actor's death until its other components let it go. An
// EventDie sent to the actor starts the death; each update then asks every
// component of the actor keepAlive() and, once none answers yes, disables
// the actor (a disable-only death, which also takes it out of its scene's
// always-active actors) or requests its destruction. The first update of a
// death sends the EventDie to the whole actor once, so that every component
// learns of it.
//
// With the template's die-on-activation set, the actor dies as soon as it
// becomes active. A component deleted while its actor is dying requests the
// actor's destruction.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class KeepAliveComponent_Template;

class KeepAliveComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(KeepAliveComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(KeepAliveComponent, MemoryId::mId_Factory)

public:
    KeepAliveComponent() : m_dying(0), m_deathSent(0), m_disableOnly(0) {}
    // clear().
    ~KeepAliveComponent() override;

    // No instance field.
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Both flags cleared; listens for EventDie.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // EventDie: dying, with the event's disable-only flag.
    void onEvent(Event* event) override;
    // Dies at once when the template says so.
    void onBecomeActive() override;
    void Update(f32 dt) override;

    // When still dying (and the actor not already going), requests the
    // actor's destruction.
    void clear();

    const KeepAliveComponent_Template* getKeepAliveTemplate() const;
    i32 isDying() const { return m_dying; }
    i32 isDeathSent() const { return m_deathSent; }
    i32 isDisableOnly() const { return m_disableOnly; }

private:
    i32 m_dying;       // 0
    i32 m_deathSent;   // 0: the death was told to the whole actor
    i32 m_disableOnly; // 0: the kept flag of the death request
};

class KeepAliveComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(KeepAliveComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(KeepAliveComponent_Template, MemoryId::mId_Factory)

public:
    KeepAliveComponent_Template() : m_dieOnActivation(0) {}

    // One int: die on activation.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return KeepAliveComponent::GetClassCRCStatic(); }

    i32 getDieOnActivation() const { return m_dieOnActivation; }

    i32 m_dieOnActivation; // 0
};

} // namespace ZOK
