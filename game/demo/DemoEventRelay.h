#pragma once
// The demo's stand-in for the bounce triggers that send a player an event
// naming a runtime target: a trigger on its actor tells it (EventTrigger to
// itself) that a player entered its detector, and it sends that player a
// copy of the event its template holds, from itself, with its first linked
// actor as the target of a bounce to another layer and the template's
// offset from it.
//
// Template layout: the base, the offset (two floats), then the event by
// class CRC, made by the events' factory: an unknown class, or one that is
// no event, fails the template's read with the class named.
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Event;

class DemoEventRelayComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoEventRelayComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoEventRelayComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // Events sent so far.
    u32 getRelayed() const { return m_relayed; }

private:
    u32 m_relayed = 0;
};

class DemoEventRelayComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoEventRelayComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoEventRelayComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ~DemoEventRelayComponent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoEventRelayComponent::GetClassCRCStatic(); }

    // Takes the event.
    void setEvent(Event* event);
    const Event* getEvent() const { return m_event; }

    Vec2d m_offset = Vec2d(0.f, 0.f);

private:
    Event* m_event = nullptr; // owned
};

} // namespace ZOK
