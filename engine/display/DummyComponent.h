#pragma once
// A component that does nothing: it lets data name a component slot with
// no behaviour. Neither it nor its template has a field.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class DummyComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DummyComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DummyComponent, MemoryId::mId_Factory)

public:
    DummyComponent() {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class DummyComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DummyComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DummyComponent_Template, MemoryId::mId_Factory)

public:
    DummyComponent_Template() {}

    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DummyComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
