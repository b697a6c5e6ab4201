#pragma once
// A waypoint: the actor is listed in the waypoints manager under its
// template's id, on the depth range it had when it became active, for as
// long as it stays active. A waypoint that moves to another depth keeps its
// range until it becomes inactive and active again.
//
// Template record: the waypoint id (a StringID, invalid by default). The
// component has no instance record.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class WaypointComponent_Template;

class WaypointComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(WaypointComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(WaypointComponent, MemoryId::mId_Factory)

public:
    WaypointComponent() {}
    // clear.
    ~WaypointComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Listed (once) with the template's id at the actor's depth range.
    void onBecomeActive() override;
    // Out of the list.
    void onBecomeInactive() override;
    // Out of the list while the actor is still active; not registered after.
    void clear();

    i32 isRegistered() const { return m_registered; }

private:
    const WaypointComponent_Template* getTemplate() const;

    i32 m_registered = 0; // 1 while listed in the waypoints manager
};

class WaypointComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(WaypointComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(WaypointComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return WaypointComponent::GetClassCRCStatic(); }

    StringID m_waypointId; // invalid by default
};

} // namespace ZOK
