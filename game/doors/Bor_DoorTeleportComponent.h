#pragma once
// The exit door of a teleport pair: when a trigger fires at it
// (EventTrigger), the character that set the trigger off is sent a
// Bor_DoorTeleport to the door's exit point, at the height at which it
// entered the trigger (along the door's up), facing out of the door, with
// the entry angle (the sending trigger's, a half turn more when it is
// flipped) and the exit angle (a half turn from the door's, a half turn
// more when the door is flipped), both in [-pi, pi], that the character
// turns its motion by. The exit point is the first point of the exit
// polyline of the door's animation, read once when the resources are ready
// and kept in the door's frame; without it the door's own position.
//
// Bor_DoorTeleportComponent_Template's one field: the exit polyline
// (StringID). The instance has no record.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class EventTrigger;

class Bor_DoorTeleportComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DoorTeleportComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DoorTeleportComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_exitPolyline;
};

class Bor_DoorTeleportComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DoorTeleportComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DoorTeleportComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void validate(int& valid) override { valid = 1; }

    // The exit point from the animation's current frame.
    void setExitPointPos();
    const Vec2d& getExitPoint() const { return m_exitPoint; }
    void triggered(const EventTrigger* trigger);
    // Angles brought into [-pi, pi] by one turn either way.
    static f32 wrapAngle(f32 angle);
    // Characters this door has teleported (for the demo's frame line).
    u32 getTeleportCount() const { return m_teleportCount; }

private:
    Vec2d m_exitPoint;
    AnimLightComponent* m_animComponent = nullptr;
    u32 m_teleportCount = 0;
};

} // namespace ZOK
