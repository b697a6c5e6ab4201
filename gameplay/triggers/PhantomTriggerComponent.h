/*
 * The template builds the trigger component and reports its class CRC; the component overrides
 * just the load step, where the detector is bound, and inherits the rest of its behaviour from
 * TriggerComponent.
 */
#pragma once
// A trigger bound to its actor's phantom detector, when it has one.
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class PhantomTriggerComponent_Template : public TriggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(PhantomTriggerComponent_Template, TriggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(PhantomTriggerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class PhantomTriggerComponent : public TriggerComponent {
    ZOK_DECLARE_CLASS_CRC(PhantomTriggerComponent, TriggerComponent)
    ZOK_DECLARE_CREATE_NEW(PhantomTriggerComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
};

} // namespace ZOK
