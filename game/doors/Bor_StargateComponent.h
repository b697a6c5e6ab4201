#pragma once
// A star gate: once an EventTrigger has armed it, it rebuilds its teleport
// area from one of its animation polylines every update and sends the first
// player whose phantom overlaps that area a Bor_EventTriggerStargate with
// the start point and the travel speed. The player hands it to the game
// manager's star-gate sequence, whose own Bor_EventTriggerStargate back to
// the gate disarms it for good. The chain of nodes the sequence flies is
// found from the gate's links (game/doors/Bor_StargateNodeComponent.h) by
// the sequence; the gate's detector and trigger, when it has them, only
// arm it.
//
// Bor_StargateComponent_Template's fields, in their order: the travel speed
// (float, 7 units a second), the bone of the gate's animation where the
// trip starts, the animation polyline outlining the teleport area (names;
// invalid: the gate's own position, no area). No instance data.
//
// The area holds at most 64 points; a longer polyline gives its first 64.
//
// Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

class AnimLightComponent;

class Bor_StargateComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StargateComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StargateComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_speed = 7.f; // units a second along the path
    StringID m_startBone;
    StringID m_areaPolyline;
};

class Bor_StargateComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StargateComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StargateComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxAreaPoints = 64;
    static constexpr u32 PhantomFilter = 4;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;

    void updateTeleportArea();
    void checkUse();
    void useDoor(ObjectRef player);

    i32 isArmed() const { return m_armed; }
    i32 isUsed() const { return m_used; }
    const PhysShapePolygon& getTeleportArea() const { return m_area; }
    // Bor_EventTriggerStargate sent to players (the demo's report).
    u32 getUsesSent() const { return m_usesSent; }

private:
    const Bor_StargateComponent_Template* getGateTemplate() const {
        return DynamicCast<Bor_StargateComponent_Template>(m_template);
    }

    AnimLightComponent* m_anim = nullptr;
    PhysShapePolygon m_area; // in the gate's frame
    i32 m_armed = 0;
    i32 m_used = 0;
    u32 m_usesSent = 0;
};

} // namespace ZOK
