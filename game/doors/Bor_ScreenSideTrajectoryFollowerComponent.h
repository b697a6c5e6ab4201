#pragma once
// A trajectory follower that the left side of the screen pushes: it moves on
// (at its template's speed) only while the left screen edge, plus its
// offset, has reached or passed it, and waits (speed target 0) while it is
// ahead. As the camera scrolls on, the edge overtakes the actor and keeps it
// just at that edge; scrolling back never moves it back.
//
// Bor_ScreenSideTrajectoryFollowerComponent_Template, after the follower's
// fields: the screen-side offset (float, world units, 1), added to the edge.
// No instance fields, no run-time state of its own.
//
// Main thread only.
#include "gameplay/sequence/TrajectoryFollowerComponent.h"

namespace ZOK {

class Bor_ScreenSideTrajectoryFollowerComponent_Template : public TrajectoryFollowerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ScreenSideTrajectoryFollowerComponent_Template, TrajectoryFollowerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ScreenSideTrajectoryFollowerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_screenSideOffset = 1.f;
};

class Bor_ScreenSideTrajectoryFollowerComponent : public TrajectoryFollowerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScreenSideTrajectoryFollowerComponent, TrajectoryFollowerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScreenSideTrajectoryFollowerComponent, MemoryId::mId_Factory)

public:
    // The follower's move, then its speed target from the screen's edge.
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    // The world x of the left screen edge at the actor's height and depth;
    // false without a renderer.
    bool leftEdgeX(f32& x) const;
};

} // namespace ZOK
