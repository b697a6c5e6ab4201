#pragma once
// Drives two inputs of the actor's blend tree: "Time", the seconds since
// creation, and "AnimPos", in [0, 1], pulled up at the template's speed
// while something stands on or hangs from the actor's polylines and down
// otherwise, through a damped spring on its speed.
//
// Template record: speed, acceleration, damping (floats). Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class AnimatedComponent;
class PolylineComponent;

class PlayAnimOnTouchPolylineComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(PlayAnimOnTouchPolylineComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimOnTouchPolylineComponent, MemoryId::mId_Factory)

public:
    PlayAnimOnTouchPolylineComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Finds the animated and polyline components and feeds the former.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void onActorClearComponents() override;
    void updateAnimInput() override;

    // One step of the spring, touched or not.
    void advance(f32 dt, bool touched);

    f32 getTime() const { return m_time; }
    f32 getAnimPos() const { return m_animPos; }
    f32 getAnimSpeed() const { return m_animSpeed; }

private:
    AnimatedComponent* m_animatedComponent = nullptr;
    PolylineComponent* m_polylineComponent = nullptr;
    f32 m_time = 0.f;
    f32 m_animPos = 0.f;
    f32 m_animSpeed = 0.f;
};

class PlayAnimOnTouchPolylineComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayAnimOnTouchPolylineComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimOnTouchPolylineComponent_Template, MemoryId::mId_Factory)

public:
    PlayAnimOnTouchPolylineComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PlayAnimOnTouchPolylineComponent::GetClassCRCStatic(); }

    f32 m_speed = 1.f;
    f32 m_acceleration = 5.f;
    f32 m_damping = 1.f;
};

} // namespace ZOK
