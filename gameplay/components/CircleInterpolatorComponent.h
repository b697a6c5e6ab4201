#pragma once
// An interpolator whose value is 1 within the inner radius of the actor
// and falls linearly to 0 at the outer radius; it sends every frame.
//
// Template record: the interpolator's, then inner and outer radius
// (floats). Main thread only.
#include "gameplay/components/InterpolatorComponent.h"

namespace ZOK {

class CircleInterpolatorComponent : public InterpolatorComponent {
    ZOK_DECLARE_CLASS_CRC(CircleInterpolatorComponent, InterpolatorComponent)
    ZOK_DECLARE_CREATE_NEW(CircleInterpolatorComponent, MemoryId::mId_Factory)

public:
    CircleInterpolatorComponent() {}
    f32 getInputValue(f32 dt) override;

    // The value at a distance; equal radii give 1 up to the radius and 0
    // beyond it.
    static f32 valueAt(f32 dist, f32 innerRadius, f32 outerRadius);
};

class CircleInterpolatorComponent_Template : public InterpolatorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(CircleInterpolatorComponent_Template, InterpolatorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(CircleInterpolatorComponent_Template, MemoryId::mId_Factory)

public:
    CircleInterpolatorComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return CircleInterpolatorComponent::GetClassCRCStatic(); }

    f32 m_innerRadius = 1.f;
    f32 m_outerRadius = 2.f;
};

} // namespace ZOK
