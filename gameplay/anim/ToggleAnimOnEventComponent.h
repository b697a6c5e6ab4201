#pragma once
// Switches the actor between an open and a closed animation: EventTrigger
// toggles (whatever its activation flag), EventGeneric "Open" and "Close"
// set the state and restart the animation.
//
// Template record: open and close animations (StringID). Instance record:
// startOpen (int), with scene data only (not in checkpoints).
// Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class ToggleAnimOnEventComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ToggleAnimOnEventComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ToggleAnimOnEventComponent, MemoryId::mId_Factory)

public:
    ToggleAnimOnEventComponent() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    int isOpen() const { return m_isOpen; }
    int getStartOpen() const { return m_startOpen; }
    void setStartOpen(int open) { m_startOpen = open; }

private:
    void play(const StringID& anim);

    AnimLightComponent* m_animLightComponent = nullptr;
    int m_startOpen = 1;
    int m_isOpen = 1;
};

class ToggleAnimOnEventComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(ToggleAnimOnEventComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(ToggleAnimOnEventComponent_Template, MemoryId::mId_Factory)

public:
    ToggleAnimOnEventComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ToggleAnimOnEventComponent::GetClassCRCStatic(); }

    StringID m_openAnim;
    StringID m_closeAnim;
};

} // namespace ZOK
