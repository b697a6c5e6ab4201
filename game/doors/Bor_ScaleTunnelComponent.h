#pragma once
// A box-shaped passage that resizes players progressively. While a player is
// inside the box the tunnel tells it, every update, how far along it stands
// (0 at the box's -x end, 1 at its +x end, mirrored when the tunnel is
// flipped) and the scale the tunnel stands for; the player's controller
// turns that into its own scale. A player that leaves gets one last ratio of
// exactly 0 or 1 by the side it left. The tunnel never sets a scale.
//
// Bor_ScaleTunnelComponent_Template's fields: the box (one nested object, a
// PhysShapeBox whose extent is the half size in the tunnel's frame), the
// tunnel scale (float, 0.5; relative to the player's initial world scale).
//
// Scene data only, nothing in checkpoints. Main thread only.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

class Actor;
class EventScaleChanged;

class Bor_ScaleTunnelComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScaleTunnelComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScaleTunnelComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    PhysShapeBox m_box;
    f32 m_scale = 0.5f;
};

class Bor_ScaleTunnelComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScaleTunnelComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScaleTunnelComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // The players inside get their ratio; those that left, their last one.
    void Update(f32 dt) override;

    // The template box scaled by the actor's scale, and the actor's box grown
    // to hold it.
    void updateShape();
    // 0 to 1 along the box's x; 0 for a box of no x extent (no ratio to give:
    // such a tunnel sends nothing).
    f32 calculateTFromPos(const Vec2d& pos) const;
    void processScaleChanged(EventScaleChanged* event);

    const PhysShapeBox& getBox() const { return m_box; }

    struct Inside {
        ObjectRef m_actor;
        i32 m_settled = 0;
    };
    enum : u32 { MaxInside = 32 };
    typedef FixedArray<Inside, MaxInside> InsideList;
    const InsideList& getInside() const { return m_inside; }

private:
    const Bor_ScaleTunnelComponent_Template* getTunnelTemplate() const;
    void send(Actor* actor, f32 ratio) const;

    PhysShapeBox m_box;
    InsideList m_inside;
};

} // namespace ZOK
