#pragma once
// Sits on a destination actor. An EventTrigger with an activator flies that
// actor along a curve from where it stands to the teleporter in 1.25 s
// (path time 0 to 1 at 0.8 per second, lifted 4 units at the midpoint),
// its physics and controller paused and its mover disabled; then the
// traveller receives an EventTeleport to the destination. One traveller at
// a time.
#include "core/id/ObjectRef.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Spline;

class TeleporterComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TeleporterComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TeleporterComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 TimeSpeed = 0.8f;
    static constexpr f32 PathEndTime = 1.f;
    static constexpr f32 MidpointTime = 0.5f;
    static constexpr f32 MidpointLift = 4.f;

    TeleporterComponent() {}
    // A flight still running gives the traveller its controller, physics
    // and mover back (no EventTeleport), then clear.
    ~TeleporterComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    // No traveller, no path.
    void clear();

    bool isTeleporting() const { return m_teleportedActor.isValid(); }
    const ObjectRef& getTeleportedActor() const { return m_teleportedActor; }
    f32 getTimer() const { return m_timer; }
    const Spline* getPath() const { return m_path; }

private:
    void start(Actor* traveller);
    // The traveller's controller then physics unpaused, its mover enabled
    // with zero speed.
    void releaseTraveller(Actor* traveller);

    ObjectRef m_teleportedActor;
    Spline* m_path = nullptr; // owned, one per flight
    f32 m_timer = 0.f;
};

// One unsigned field (default all ones) that the component does not read.
class TeleporterComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TeleporterComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TeleporterComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TeleporterComponent::GetClassCRCStatic(); }

    u32 m_unused = 0xFFFFFFFFu;
};

} // namespace ZOK
