#pragma once
// An interpolator whose value is 1 inside an inner box and falls linearly
// to 0 at an outer box around the actor (both scaled by the actor and
// turned by the template's angle plus the actor's). Once the point is
// inside the inner box, or outside the outer one, one last value is sent
// and then nothing until it moves on.
//
// Template record: the interpolator's, then inner box, outer box (AABB
// object blocks), angle (Angle). Main thread only.
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "gameplay/components/InterpolatorComponent.h"

namespace ZOK {

class BoxInterpolatorComponent : public InterpolatorComponent {
    ZOK_DECLARE_CLASS_CRC(BoxInterpolatorComponent, InterpolatorComponent)
    ZOK_DECLARE_CREATE_NEW(BoxInterpolatorComponent, MemoryId::mId_Factory)

public:
    BoxInterpolatorComponent() {}

    // The boxes grow the actor's relative bounding box, then the base step.
    void Update(f32 dt) override;
    bool canUpdate() const override;
    f32 getInputValue(f32 dt) override;

    f32 getBoxValue() const { return m_boxValue; }

private:
    // The tracked point in the boxes' frame, and the two boxes scaled by
    // the actor with their corners in order.
    void geometry(Vec2d& p, AABB& inner, AABB& outer) const;

    f32 m_boxValue = 0.f;
};

class BoxInterpolatorComponent_Template : public InterpolatorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(BoxInterpolatorComponent_Template, InterpolatorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(BoxInterpolatorComponent_Template, MemoryId::mId_Factory)

public:
    BoxInterpolatorComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return BoxInterpolatorComponent::GetClassCRCStatic(); }

    AABB m_innerBox;
    AABB m_outerBox;
    Angle m_angle;
};

} // namespace ZOK
