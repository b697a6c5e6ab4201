#pragma once
// A sequence switch plays a cut-scene only the first time it is triggered:
// its first activating trigger goes to the linked actor that carries a
// sequence player, every later one to its other linked actor, which does
// at once what the sequence would have led to. The game manager remembers
// the switches that fired (at most eight) until the level's state is next
// rebuilt, so that a player who retries does not see the sequence again.
//
// The targets are the first two actors of the link component, taken when
// the switch becomes active: exactly one of them must carry a sequence
// player, else the switch relays nothing. Neither the component nor its
// template has serialised fields. Main thread only.
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class LinkComponent;

class Bor_SequenceSwitchComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SequenceSwitchComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SequenceSwitchComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_SequenceSwitchComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SequenceSwitchComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SequenceSwitchComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    const ActorRef& getSequenceTarget() const { return m_sequenceTarget; }
    const ActorRef& getRepeatTarget() const { return m_repeatTarget; }

private:
    LinkComponent* m_linkComponent = nullptr;
    ActorRef m_sequenceTarget;
    ActorRef m_repeatTarget;
};

} // namespace ZOK
