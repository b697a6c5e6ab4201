#pragma once
// A marker component: level data places it on actors that manage spawns.
// No fields, no events, no update; its template has no fields of its own
// either (the base template's only).
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class SpawnManagerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpawnManagerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpawnManagerComponent, MemoryId::mId_Factory)

public:
    ~SpawnManagerComponent() override {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void validate(int& valid) override { valid = 1; }
};

class SpawnManagerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpawnManagerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpawnManagerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return SpawnManagerComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return SpawnManagerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
