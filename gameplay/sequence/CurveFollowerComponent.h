#pragma once
// Moves its actor along the CurveComponent of the same actor at a constant
// speed, once or in a loop. It starts when the actor becomes active, unless
// an EventActivate with flag 0 came first: then it waits for one with the
// flag set. Without a curve on its actor it does nothing.
//
// Template record: speed (float, 1), loop (int, 0).
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class CurveComponent;

class CurveFollowerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(CurveFollowerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveFollowerComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    void start();
    f32 getDistance() const { return m_distance; }
    bool isRunning() const { return m_running != 0; }
    CurveComponent* getCurve() const { return m_curve; }

    i32 m_paused = 0; // while set the update does nothing

private:
    CurveComponent* m_curve = nullptr;
    f32 m_distance = 0.f;
    i32 m_running = 0;
    i32 m_waitsForActivation = 0;
};

class CurveFollowerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(CurveFollowerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveFollowerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return CurveFollowerComponent::GetClassCRCStatic(); }

    f32 m_speed = 1.f;
    i32 m_loop = 0;
};

} // namespace ZOK
