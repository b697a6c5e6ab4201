#pragma once
// Hands the owner's rigid move (see ObjectControllerComponentUtils) to the
// dynamic friezes among its link children, resolved relative to the owner;
// actors among the children are left alone. Its template adds no field to
// the link template; its instance record is the link record.
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

class FriezeControllerComponent : public LinkComponent {
    ZOK_DECLARE_CLASS_CRC(FriezeControllerComponent, LinkComponent)
    ZOK_DECLARE_CREATE_NEW(FriezeControllerComponent, MemoryId::mId_Factory)

public:
    FriezeControllerComponent() {}

    bool needsUpdate() const override { return true; }
    // updateLinkees(0): the friezes record the transform and apply it by
    // their own means.
    void Update(f32 dt) override;
    void updateLinkees(int apply);
};

class FriezeControllerComponent_Template : public LinkComponent_Template {
    ZOK_DECLARE_CLASS_CRC(FriezeControllerComponent_Template, LinkComponent_Template)
    ZOK_DECLARE_CREATE_NEW(FriezeControllerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return FriezeControllerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
