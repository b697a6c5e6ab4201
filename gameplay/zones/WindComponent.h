#pragma once
// Wind zones of an actor: while the actor is active each zone of the
// template is registered with the physics world as a wind force at the
// actor's depth (movers inside add up the forces of every zone they are
// in). A template without zones registers nothing.
#include "gameplay/zones/ForceZoneComponent.h"

namespace ZOK {

class WindComponent : public ForceZoneComponent {
    ZOK_DECLARE_CLASS_CRC(WindComponent, ForceZoneComponent)
    ZOK_DECLARE_CREATE_NEW(WindComponent, MemoryId::mId_ConfigTemplate)

public:
    WindComponent() : ForceZoneComponent(Kind_Wind) {}
};

class WindComponent_Template : public ForceZoneComponent_Template {
    ZOK_DECLARE_CLASS_CRC(WindComponent_Template, ForceZoneComponent_Template)
    ZOK_DECLARE_CREATE_NEW(WindComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return WindComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
