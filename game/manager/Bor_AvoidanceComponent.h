#pragma once
// Enrols its actor in the avoidance manager while the actor is active, so
// that characters following the same player keep apart: one record in the
// manager, refreshed every frame with the actor's position (as both its
// position and its target; any offset is the follow behaviour's), the
// template's radius and margin, and the active word. The follow behaviour
// reads the manager's active list to find each follower's neighbours.
//
// Bor_AvoidanceComponent_Template's fields, in order: active (int, 0),
// radius (1.0), margin (0.1), offsetScale (1.0; the follow behaviour's
// scale of its avoidance offset, unused here). Nothing is serialised at run
// time. Main thread only; the frame's refresh allocates nothing.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_SquadMemberData;

class Bor_AvoidanceComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AvoidanceComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AvoidanceComponent, MemoryId::mId_Factory)

public:
    Bor_AvoidanceComponent() {}
    // Unregisters.
    ~Bor_AvoidanceComponent() override;
    Bor_AvoidanceComponent(const Bor_AvoidanceComponent&) = delete;
    Bor_AvoidanceComponent& operator=(const Bor_AvoidanceComponent&) = delete;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;

    // The actor's record (the manager's), filled from the template.
    void registerAvoidance();
    // The record removed once; without one nothing happens.
    void unregisterAvoidance();

    Bor_SquadMemberData* getMember() const { return m_member; }
    i32 getActive() const { return m_active; }
    void setActive(i32 active) { m_active = active ? 1 : 0; }

private:
    Bor_SquadMemberData* m_member = nullptr; // the manager's while registered
    i32 m_active = 0;
};

class Bor_AvoidanceComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AvoidanceComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AvoidanceComponent_Template, MemoryId::mId_Factory)

public:
    Bor_AvoidanceComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_AvoidanceComponent::GetClassCRCStatic(); }

    i32 m_active = 0;
    f32 m_radius = 1.f;
    f32 m_margin = 0.1f;
    f32 m_offsetScale = 1.f;
};

} // namespace ZOK
