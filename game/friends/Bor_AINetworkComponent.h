#pragma once
// A waypoint of the friends' network: a shape in the world. Each frame it
// tests which actors of the network's table (Bor_AINetworkManager) overlap
// its shape; one that entered since the last frame receives a
// Bor_EventAINetworkWaypoint (the waypoint is the sender) and the table
// records the waypoint as that actor's. Staying inside sends nothing, and
// leaving sends nothing and keeps the table's entry, so an actor's waypoint
// is the last one it entered. An actor is seen only through the shape one
// of its components answers to EventQueryPhysShape (a phantom's), placed
// at the actor's own position and angle. The links of the actor's
// LinkComponent join the waypoints into the directed graph that
// Bor_AINetworkUtils::pathFind searches; a link's tag WaypointLinkType says
// how it is crossed.
//
// The template's record: the shape (a polymorphic PhysShape of the physics
// world's shape factory, in the actor's local frame, unscaled; none takes
// part in nothing). The component has no instance record and nothing of it
// is saved. It keeps its actor always active so that it updates off screen.
// Main thread only.
#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PhysShape;

class Bor_AINetworkComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AINetworkComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AINetworkComponent_Template, MemoryId::mId_Factory)

public:
    Bor_AINetworkComponent_Template() = default;
    ~Bor_AINetworkComponent_Template() override;
    Bor_AINetworkComponent_Template(const Bor_AINetworkComponent_Template&) = delete;
    Bor_AINetworkComponent_Template& operator=(const Bor_AINetworkComponent_Template&) = delete;

    // shape: its class name ("NAME"), then its fields; an invalid name holds
    // none, a class the factory does not make fails the read naming it.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Replaces (and deletes) the shape held.
    void setShape(PhysShape* shape);
    const PhysShape* getShape() const { return m_shape; }

private:
    PhysShape* m_shape = nullptr; // owned
};

class Bor_AINetworkComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AINetworkComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AINetworkComponent, MemoryId::mId_Factory)

public:
    // The actors found inside in one frame: a 33rd is ignored that frame.
    static constexpr u32 MaxActorsInside = 32;
    typedef SafeArray<ActorRef, 8, MemoryId::mId_Gameplay> ActorList;

    Bor_AINetworkComponent() = default;
    ~Bor_AINetworkComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    // scaledShape: the template's shape scaled by the actor's scale (kept
    // when of the same class, else remade by the shape factory).
    void scaleShape();

    const Bor_AINetworkComponent_Template* getTemplate() const;
    const ActorList& getActorsInside() const { return m_actorsInside; }
    const PhysShape* getScaledShape() const { return m_scaledShape; }

private:
    ActorList m_actorsInside;           // at the last update, in the order found
    int m_searchHint = 0;               // m_actorsInside's last successful search
    PhysShape* m_scaledShape = nullptr; // owned
};

} // namespace ZOK
