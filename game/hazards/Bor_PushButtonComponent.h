#pragma once
// A push button: it goes down when a character stands on it or punches it
// from above (within 60 degrees of straight down), stays down for its hold
// time and comes back up; each time it starts going down it sends an
// EventTrigger (activated, toggling) to its linked objects through the
// event delay handler, so per-link delays apply. In charge mode it is
// filled by hits instead, a share per hit level, and goes down, and
// triggers, when the charge is full.
//
// States: 0 up, 1 going down, 2 down, 3 going up, 4 charging.
//
// Bor_PushButtonComponent_Template's fields, in order: press duration
// (seconds to go fully down, and up), hold duration, activate the children
// (the activation handler deactivates them at the start and activates them
// on the first trigger), press on stand, press on hit, charge mode, charge
// speed (per second), charge per hit level (a counted array of
// percentages, "VAL"), stay pressed.
// The instance's, in checkpoint data only (flags 4 or 8): the activator
// (an object reference), the trigger count. After a checkpoint load the
// linked objects get the trigger again as many times (at most
// MaxReplayedTriggers, so that a corrupt save cannot loop for ever).
//
// The animation input 0xB62792BA receives how far down the button is.
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/events/EventActivateHandler.h"

namespace ZOK {

class AnimatedComponent;
class HitStim;
class LinkComponent;

class Bor_PushButtonComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PushButtonComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PushButtonComponent_Template, MemoryId::mId_Factory)

public:
    Bor_PushButtonComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_pressDuration = 1.f;
    f32 m_holdDuration = 0.f;
    i32 m_activateChildren = 0;
    i32 m_pressOnStand = 1;
    i32 m_pressOnHit = 0;
    i32 m_chargeMode = 0;
    f32 m_chargeSpeed = 3.f;
    Vector<u32, MemoryId::mId_Vector> m_chargePerHitLevel; // 5, 25, 50, 100
    i32 m_stayPressed = 0;
};

class Bor_PushButtonComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_PushButtonComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PushButtonComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_Up = 0, State_GoingDown = 1, State_Down = 2, State_GoingUp = 3, State_Charging = 4 };
    static constexpr u32 PressInput = 0xB62792BAu;
    static constexpr u32 MaxReplayedTriggers = 1024;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onSceneActive() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    State getState() const { return m_state; }
    f32 getPressAmount() const { return m_pressAmount; }
    u32 getTriggerCount() const { return m_triggerCount; }
    u32 getChargePercent() const { return m_chargePercent; }
    i32 getStandCount() const { return m_standCount; }
    ObjectRef getActivator() const { return m_activator; }

private:
    const Bor_PushButtonComponent_Template* getButtonTemplate() const;
    bool getAndResetTriggered();
    void trigger(bool count);
    void processHit(HitStim* hit);
    // The press duration's step for dt: the whole way at once when the
    // duration is 0 or less.
    f32 pressStep(f32 dt) const;

    State m_state = State_Up;
    f32 m_pressAmount = 0.f;
    f32 m_holdTimer = 0.f;
    i32 m_standCount = 0;
    bool m_hitPending = false;
    ObjectRef m_activator;
    EventTrigger m_triggerEvent;
    EventActivateHandler m_activateHandler;
    u32 m_triggerCount = 0;
    u32 m_chargePercent = 0;
    LinkComponent* m_linkComponent = nullptr;
    AnimatedComponent* m_animComponent = nullptr;
};

} // namespace ZOK
