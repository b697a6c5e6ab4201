#pragma once
// Turns hits into motion along an animation: each trigger event (a stim on
// the component's own phantom, or any other event of the template's class)
// pushes a cursor in [rest, 1] forward; the cursor slows down, falls back,
// may bounce, wait at the top, return over a timed slide or lock at the
// end. The cursor is the animation's procedural cursor; the component
// advances and evaluates the animation itself. It also starts the "Start"
// effect when the cursor leaves 0 and feeds the sound's "Speed" input.
//
// Template record: shape (class CRC and record), trigger event, reset
// event (each class CRC and record), shape offset (Vec2d), then speed per
// hit, deceleration, max speed, min speed, min and max return time, wait
// time (floats), lockAtEnd, singleHit (ints), bounce (float). Instance
// record: the rest cursor (float), with every serialisation.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class Event;
class FXControllerComponent;
class PhysPhantom;
class PhysShape;
class SoundComponent;

class EventReceivePlayAnimComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(EventReceivePlayAnimComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(EventReceivePlayAnimComponent, MemoryId::mId_Factory)

public:
    EventReceivePlayAnimComponent() {}
    ~EventReceivePlayAnimComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;

    // Takes the phantom out of the physics world and gives it back.
    void clear();
    void updateSpeed(f32 dt);
    void updatePos(f32 dt);
    void setResetTime();

    f32 getCursor() const { return m_cursor; }
    f32 getSpeed() const { return m_speed; }
    f32 getRestCursor() const { return m_restCursor; }
    void setRestCursor(f32 rest) { m_restCursor = rest; }
    u32 getHitCount() const { return m_hitCount; }
    f32 getWaitTimer() const { return m_waitTimer; }
    f32 getReturnDuration() const { return m_returnDuration; }
    int isLocked() const { return m_locked; }
    u32 getStartFxHandle() const { return m_startFxHandle; }
    const PhysPhantom* getPhantom() const { return m_phantom; }
    int isPhantomInserted() const { return m_phantomInserted; }

protected:
    AnimLightComponent* m_animLightComponent = nullptr;
    SoundComponent* m_soundComponent = nullptr;
    FXControllerComponent* m_fxControllerComponent = nullptr;
    PhysPhantom* m_phantom = nullptr;
    f32 m_returnDuration = 0.f;
    f32 m_returnTimer = 0.f;
    f32 m_returnStartCursor = 0.f;
    f32 m_speed = 0.f;
    f32 m_cursor = 0.f;
    f32 m_waitTimer = 0.f;
    u32 m_hitCount = 0;
    int m_phantomInserted = 0;
    int m_locked = 0;
    f32 m_restCursor = 0.f;
    u32 m_startFxHandle = 0xFFFFFFFFu;
};

class EventReceivePlayAnimComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(EventReceivePlayAnimComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(EventReceivePlayAnimComponent_Template, MemoryId::mId_Factory)

public:
    EventReceivePlayAnimComponent_Template() {}
    ~EventReceivePlayAnimComponent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return EventReceivePlayAnimComponent::GetClassCRCStatic(); }

    PhysShape* m_shape = nullptr;    // owned
    Event* m_triggerEvent = nullptr; // owned
    Event* m_resetEvent = nullptr;   // owned
    Vec2d m_shapeOffset = Vec2d(0.f, 0.f);
    f32 m_speedPerHit = 0.1f;
    f32 m_deceleration = 0.2f;
    f32 m_maxSpeed = 1.f;
    f32 m_minSpeed = -3.f;
    f32 m_minReturnTime = 0.f;
    f32 m_maxReturnTime = 0.f;
    f32 m_waitTime = 0.f;
    int m_lockAtEnd = 0;
    int m_singleHit = 0;
    f32 m_bounce = 0.f;
};

} // namespace ZOK
