#pragma once
// Holds a BezierCurve in actor space (points and handles mapped to world
// space through the actor's initial placement, mirrored while flipped) and
// keeps the actor's box large enough for it. Read by curve drawers and
// curve-following actions.
//
// Instance record (0xC3): the curve, as one nested object. Template
// record: an int (0) and an unsigned (4) that the readers of the curve
// interpret; the component only keeps them.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/curves/BezierCurve.h"

namespace ZOK {

class BezierCurveComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(BezierCurveComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(BezierCurveComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 SamplesPerEdge = 100;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The actor's box grown over every point and handle in world space.
    void Update(f32 dt) override;

    void init();
    Vec3d actorTransform(const Vec3d& p, int isPoint) const;

    BezierCurve& getCurve() { return m_curve; }
    const BezierCurve& getCurve() const { return m_curve; }
    f32 getLength() const { return m_length; }

private:
    BezierCurve m_curve;
    f32 m_length = 0.f;
};

class BezierCurveComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(BezierCurveComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(BezierCurveComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return BezierCurveComponent::GetClassCRCStatic(); }

    i32 m_first = 0;
    u32 m_second = 4;
};

} // namespace ZOK
