#pragma once
// Force zones of an actor, the shared part of the gravity and wind
// components: while the actor is active each zone of the template is
// registered with the physics world at the actor's depth. One zone instance
// per template zone, bound to the actor's scale, which follows
// EventScaleChanged. No per-frame work, nothing drawn.
#include "core/container/Vector.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PhysForceModifier.h"

namespace ZOK {

typedef Vector<PhysForceModifier, MemoryId::mId_Vector> PhysForceModifierArray;
typedef Vector<PhysForceModifier_Instance, MemoryId::mId_Vector> PhysForceModifierInstanceArray;

class ForceZoneComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ForceZoneComponent, ActorComponent)

public:
    // clear(): the zones leave the world first, then the instances go.
    ~ForceZoneComponent() override;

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
    // Every instance with the world at the actor's depth, once.
    void onBecomeActive() override;
    void onBecomeInactive() override;

    i32 isRegistered() const { return m_registered; }
    const PhysForceModifierInstanceArray& getInstances() const { return m_instances; }

protected:
    // Gravity zones are gravity modifiers (a body takes the first matching
    // zone's force as its gravity); wind zones are wind forces (movers add
    // up every zone they are in), and a template without any registers
    // nothing.
    enum Kind : u32 { Kind_Gravity = 0, Kind_Wind = 1 };
    explicit ForceZoneComponent(Kind kind) : m_kind(kind), m_registered(0), m_instances() {}

private:
    void clear();
    void registerZones();
    void unregisterZones();

    Kind m_kind;
    i32 m_registered;
    PhysForceModifierInstanceArray m_instances; // in template order
};

class ForceZoneComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(ForceZoneComponent_Template, TemplateActorComponent)

public:
    // The zone records: a count, then each record.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const PhysForceModifierArray& getModifiers() const { return m_modifiers; }
    PhysForceModifierArray& getModifiers() { return m_modifiers; }

private:
    PhysForceModifierArray m_modifiers;
};

} // namespace ZOK
