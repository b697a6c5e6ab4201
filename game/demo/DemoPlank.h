#pragma once
// Demo content: the collision of the demo's platforms that move and turn
// (the seesaw's plank, the crate's box), one polyline owned by the actor
// that keeps to the actor's position and angle every frame, so that the
// movers standing on it tell the actor, and the hero walking into it
// pushes the actor. Its template: the half width and the half height, and
// whether the polyline is the top side alone (a plank) or the box's sides
// and top (a crate); and when it is solid: always, or only while the
// actor's state platform is open or its chain platform has appeared (then
// the actor is drawn faint while its plank is not there, half faint while
// the state platform is active).
// A plank of a dance door stays solid until the door opens; one solid
// until triggered opens for good at the first EventTrigger it is sent
// (counted as a disabling event).
// A plank solid until its actor is told to disable its collision
// (EventDisableCollision, as a force field that opens or a gate's trigger
// sends it) counts the disabling events it gets, and is drawn faint once
// it is no longer solid; an event that enables the collision makes it
// solid again.
// The demo's state platform no longer uses it (its flaps' tracks carry its
// polyline); the open-only mode stays for data that asks for it.
// WAITS: the chain platforms' own polylines from their animations (a
// PolylineComponent of animation polylines, as the spiky and the state
// platforms have), and their appearing looks from those animations (their
// tween sets only move them).
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PolyLine;

class DemoPlankComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoPlankComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoPlankComponent, MemoryId::mId_ConfigTemplate)

public:
    DemoPlankComponent() = default;
    // The polyline goes with the component.
    ~DemoPlankComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Into the physics world and out of it.
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // The points follow the actor.
    void Update(f32 dt) override;

    PolyLine* getPolyline() const { return m_polyline; }

    // Whether the plank is in the physics world now.
    bool isSolid() const { return m_registered; }
    // The disabling events it was sent (SolidUntilDisabled only).
    u32 getDisableCount() const { return m_disableCount; }

    void onEvent(Event* event) override;

private:
    void place();
    // The plank in or out of the physics world as the actor's platform
    // asks, and the actor's alpha to match.
    void follow();
    bool wantsSolid() const;

    PolyLine* m_polyline = nullptr;
    bool m_active = false;
    bool m_registered = false;
    bool m_collisionDisabled = false;
    u32 m_disableCount = 0;
};

class DemoPlankComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoPlankComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoPlankComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoPlankComponent::GetClassCRCStatic(); }

    f32 m_halfWidth = 1.f;
    f32 m_halfHeight = 0.f;
    i32 m_box = 0; // 1: left side, top and right side; 0: the top alone
    // 0: always solid; SolidWhenOpen: while the actor's
    // Bor_PlatformAIComponent is open or fully open; SolidWhenAppeared:
    // while its Bor_PlatformChainAIComponent has appeared;
    // SolidUntilDisabled: until the actor is sent EventDisableCollision;
    // SolidUntilDoorOpen: until the actor's Bor_DanceDoorComponent opens;
    // SolidUntilTriggered: until the actor is sent an EventTrigger (as an
    // activation sequence's trigger sends its links on completion).
    enum {
        SolidAlways = 0,
        SolidWhenOpen = 1,
        SolidWhenAppeared = 2,
        SolidUntilDisabled = 3,
        SolidUntilDoorOpen = 4,
        SolidUntilTriggered = 5
    };
    i32 m_solidWhen = SolidAlways;
};

} // namespace ZOK
