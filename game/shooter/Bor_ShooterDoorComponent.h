#pragma once
// A door of the shooter levels: the trigger events push its opening
// animation forward (the base's behaviour); asked with Bor_EventQueryOpen it
// answers open once the animation has reached its end, exactly.
//
// Instance and template serialise exactly as the base's. Main thread only.
#include "gameplay/anim/EventReceivePlayAnimComponent.h"

namespace ZOK {

class Bor_ShooterDoorComponent : public EventReceivePlayAnimComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterDoorComponent, EventReceivePlayAnimComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterDoorComponent, MemoryId::mId_Factory)

public:
    Bor_ShooterDoorComponent() {}
    ~Bor_ShooterDoorComponent() override {}
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    bool isOpen() const { return getCursor() == 1.f; }
};

class Bor_ShooterDoorComponent_Template : public EventReceivePlayAnimComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterDoorComponent_Template, EventReceivePlayAnimComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterDoorComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterDoorComponent_Template() {}
    ~Bor_ShooterDoorComponent_Template() override {}
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterDoorComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
