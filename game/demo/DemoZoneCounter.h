#pragma once
// The demo's zone: a phantom detector and a phantom trigger that sends its
// enter and exit EventTrigger to its own actor, where this component counts
// them (an activated trigger is an entry, a cleared one an exit), and the
// entries of players' actors among them. The frame line shows the zone's
// list size and the counts.
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;

class DemoZoneCounterComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoZoneCounterComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoZoneCounterComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    u32 getEntered() const { return m_entered; }
    u32 getLeft() const { return m_left; }
    u32 getEnteredByPlayers() const { return m_enteredByPlayers; }

private:
    u32 m_entered = 0;
    u32 m_left = 0;
    u32 m_enteredByPlayers = 0;
};

class DemoZoneCounterComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoZoneCounterComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoZoneCounterComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoZoneCounterComponent::GetClassCRCStatic(); }
};

// "zone n inside, e entered (p by a player), l left" for the zone actor.
String8 demoZoneFrameText(const Actor& zone);

} // namespace ZOK
