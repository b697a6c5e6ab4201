#pragma once
// Carried by the actors of an ActorPool: while its pool's owner exists it
// vetoes the actor's destruction and sends the actor back to the pool
// (EventPoolActorRecycle to the owner). EventPoolActorRegistration tells it
// its pool, or that it belongs to none.
#include "core/id/ObjectRef.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PoolActorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PoolActorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PoolActorComponent, MemoryId::mId_Factory)

public:
    ~PoolActorComponent() override {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // True when it belongs to no pool or its pool's owner is gone;
    // otherwise the actor goes back to its pool and false is answered.
    bool isActorDestructionValidated() override;
    void validate(int& valid) override { valid = 1; }

    const ObjectRef& getPoolOwner() const { return m_poolOwner; }
    i32 getPoolId() const { return m_poolId; }

private:
    ObjectRef m_poolOwner;
    i32 m_poolId = -1; // -1: not pooled
};

// No fields.
class PoolActorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PoolActorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PoolActorComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PoolActorComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
