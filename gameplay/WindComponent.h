#pragma once
// Wind zones of an actor: while the actor is active each zone of the
// template is registered with the physics world as a wind force at the
// actor's depth (movers inside add up the forces of every zone they are
// in). A template without zones registers nothing. One zone instance per template
// zone, bound to the actor's scale, which follows EventScaleChanged.
// No per-frame work, nothing drawn.
#include "core/container/Vector.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/GravityComponent.h"

namespace ZOK {

class WindComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(WindComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(WindComponent, MemoryId::mId_ConfigTemplate)

public:
    WindComponent() : m_instances(), m_registered(0) {}
    // clear(): the zones leave the world first, then the instances go.
    ~WindComponent() override;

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
    // Every instance as a wind force at the actor's depth, once; nothing
    // (and still unregistered) without instances.
    void onBecomeActive() override;
    void onBecomeInactive() override;

    i32 isRegistered() const { return m_registered; }
    const PhysForceModifierInstanceArray& getInstances() const { return m_instances; }

private:
    void clear();
    void registerZones();
    void unregisterZones();

    PhysForceModifierInstanceArray m_instances; // in template order
    i32 m_registered;
};

class WindComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(WindComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(WindComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // The zone records: a count, then each record.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return WindComponent::GetClassCRCStatic(); }

    const PhysForceModifierArray& getModifiers() const { return m_modifiers; }
    PhysForceModifierArray& getModifiers() { return m_modifiers; }

private:
    PhysForceModifierArray m_modifiers;
};

} // namespace ZOK
