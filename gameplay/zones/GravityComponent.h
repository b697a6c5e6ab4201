#pragma once
// Gravity zones of an actor: while the actor is active each zone of the
// template is registered with the physics world as a gravity modifier at
// the actor's depth (a body inside the first matching zone of its depth
// takes that zone's force as its gravity).
#include "gameplay/zones/ForceZoneComponent.h"

namespace ZOK {

class GravityComponent : public ForceZoneComponent {
    ZOK_DECLARE_CLASS_CRC(GravityComponent, ForceZoneComponent)
    ZOK_DECLARE_CREATE_NEW(GravityComponent, MemoryId::mId_ConfigTemplate)

public:
    GravityComponent() : ForceZoneComponent(Kind_Gravity) {}
};

class GravityComponent_Template : public ForceZoneComponent_Template {
    ZOK_DECLARE_CLASS_CRC(GravityComponent_Template, ForceZoneComponent_Template)
    ZOK_DECLARE_CREATE_NEW(GravityComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return GravityComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
