#pragma once
// Gravity zones of an actor: while the actor is active each zone of the
// template is registered with the physics world as a gravity modifier at
// the actor's depth (a body inside the first matching zone of its depth
// takes that zone's force as its gravity). One zone instance per template
// zone, bound to the actor's scale, which follows EventScaleChanged.
// No per-frame work, nothing drawn.
#include "core/container/Vector.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PhysForceModifier.h"

namespace ZOK {

typedef Vector<PhysForceModifier, MemoryId::mId_Vector> PhysForceModifierArray;
typedef Vector<PhysForceModifier_Instance, MemoryId::mId_Vector> PhysForceModifierInstanceArray;

class GravityComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(GravityComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(GravityComponent, MemoryId::mId_ConfigTemplate)

public:
    GravityComponent() : m_registered(0), m_instances() {}
    // clear(): the zones leave the world first.
    ~GravityComponent() override;

    void onEvent(Event* event) override;
    // No instance field.
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    // One instance per template zone, with the actor's scale; registers
    // for EventScaleChanged.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Every instance as a gravity modifier at the actor's depth, once.
    void onBecomeActive() override;
    void onBecomeInactive() override;

    i32 isRegistered() const { return m_registered; }
    const PhysForceModifierInstanceArray& getInstances() const { return m_instances; }

private:
    void clear();
    void registerZones();
    void unregisterZones();

    i32 m_registered;
    PhysForceModifierInstanceArray m_instances; // in template order
};

class GravityComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(GravityComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(GravityComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // The zone records: a count, then each record.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return GravityComponent::GetClassCRCStatic(); }

    const PhysForceModifierArray& getModifiers() const { return m_modifiers; }
    PhysForceModifierArray& getModifiers() { return m_modifiers; }

private:
    PhysForceModifierArray m_modifiers;
};

} // namespace ZOK
