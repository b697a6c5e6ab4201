#pragma once
// A node of a chase swarm's path: a marker on a placed actor, no fields and
// no behaviour. The chase swarm (Bor_SwarmChaseAIComponent) builds its path
// from the actors carrying one, joined by their LinkComponents.
//
// Template record: the base's fields only. Instance record: the base's.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_SwarmChaseNodeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmChaseNodeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmChaseNodeComponent, MemoryId::mId_Factory)

public:
    Bor_SwarmChaseNodeComponent() {}
    ~Bor_SwarmChaseNodeComponent() override {}
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class Bor_SwarmChaseNodeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmChaseNodeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmChaseNodeComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_SwarmChaseNodeComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
