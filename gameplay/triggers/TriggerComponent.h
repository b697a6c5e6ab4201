#pragma once
// Turns the changes of its actor's detector list, and hits, wind, crushes
// and EventTrigger, into the configured enter and exit events, delivered
// to its own actor, the activator, the linked children (through the delay
// handler), the parent, the game manager and the global listeners. It can
// hold the children deactivated until it first fires; whether it fired,
// and who made it fire last, are checkpoint state.
//
// Deliveries are synchronous and may reach the trigger again. A firing
// nested more than MaxFiringDepth deep in the same trigger's deliveries is
// dropped with a message, so two triggers answering each other end.
#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/events/EventActivateHandler.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

class Event;
class LinkComponent;
class ObjectFactory;
class PlayerDetectorComponent;
class ShapeDetectorComponent;

// The actors manager's event factory (the serializer's own without one).
ObjectFactory* triggerEventFactory();
// A new event of the prototype's class filled with its stored fields, or
// null.
Event* cloneTriggerEvent(const Event* prototype);

class TriggerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TriggerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TriggerComponent_Template, MemoryId::mId_Factory)

public:
    TriggerComponent_Template() = default;
    ~TriggerComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    void setOnEnterEvent(Event* event);
    void setOnExitEvent(Event* event);

    i32 m_activateChildren = 0;
    i32 m_triggerOnce = 1;
    i32 m_resetOnCheckpoint = 0;
    i32 m_retriggerOnExit = 0;
    i32 m_useDetector = 1;
    i32 m_triggerOnHit = 0;
    i32 m_triggerOnWind = 0;
    i32 m_triggerOnCrush = 0;
    i32 m_sendToSelf = 1;
    i32 m_sendToChildren = 0;
    i32 m_sendToParent = 0;
    i32 m_sendToActivator = 0;
    i32 m_sendToGameManager = 0;
    i32 m_broadcast = 0;
    i32 m_perActor = 1;
    i32 m_triggerOnEventTrigger = 0;
    Event* m_onEnterEvent = nullptr; // owned
    Event* m_onExitEvent = nullptr;  // owned
    i32 m_sendWhileInside = 0;
};

class TriggerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TriggerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TriggerComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxFiringDepth = 8;

    TriggerComponent() = default;
    ~TriggerComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // replayOnCheckpoint in the placed-instance passes (0xC3); triggered and
    // lastActivator in the checkpoint passes (0x0C).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onSceneActive() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    virtual void sendEvent(ActorRef activator, int enter, int fromCheckpoint);
    virtual void checkSendEvent(DetectedActorList& current);
    void sendEvent(ActorRef activator, Event* event, int fromCheckpoint);
    void clear();

    DetectorComponent* getDetector() const { return m_detector; }
    ShapeDetectorComponent* getShapeDetector() const { return m_shapeDetector; }
    PlayerDetectorComponent* getPlayerDetector() const { return m_playerDetector; }
    LinkComponent* getLinkComponent() const { return m_link; }
    const DetectedActorList& getPreviousList() const { return m_previous; }
    const Event* getEnterEvent() const { return m_enterEvent; }
    const Event* getExitEvent() const { return m_exitEvent; }
    i32 isDisabled() const { return m_disabled; }
    i32 isTriggered() const { return m_triggered; }
    void setTriggered(i32 triggered) { m_triggered = triggered; }
    ObjectRef getLastActivator() const { return m_lastActivator; }
    i32 getReplayOnCheckpoint() const { return m_replayOnCheckpoint; }
    void setReplayOnCheckpoint(i32 replay) { m_replayOnCheckpoint = replay; }
    const EventActivateHandler& getActivationHandler() const { return m_activation; }
    u32 getDroppedFirings() const { return m_droppedFirings; }

protected:
    const TriggerComponent_Template* getTriggerTemplate() const {
        return static_cast<const TriggerComponent_Template*>(m_template);
    }

    DetectorComponent* m_detector = nullptr;
    ShapeDetectorComponent* m_shapeDetector = nullptr;
    PlayerDetectorComponent* m_playerDetector = nullptr;
    LinkComponent* m_link = nullptr;
    i32 m_disabled = 0;
    DetectedActorList m_previous;
    EventActivateHandler m_activation;
    Event* m_enterEvent = nullptr; // owned copies
    Event* m_exitEvent = nullptr;
    i32 m_triggered = 0;
    ObjectRef m_lastActivator;
    i32 m_replayOnCheckpoint = 0;
    u32 m_firingDepth = 0;
    u32 m_droppedFirings = 0;
};

} // namespace ZOK
