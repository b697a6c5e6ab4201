#pragma once
// An order zone for the behaviour-tree friends: an actor with a
// DetectorComponent (the zone's shape is the detector's) and this
// component. Each frame, every actor that entered the detector's list
// since the last frame receives the zone's order (Bor_EventAIOrderBT,
// unless the order is 0 or BTOrder_None) and, when detectionFact is valid,
// a Bor_EventAIBTSetDetectionArea with enter = 1 naming the area (the first
// linked actor that has a detector, else the zone itself); every actor
// that left receives that message with enter = 0 and, with
// sendCancelOnLeave, a BTOrder_Cancel. A Bor_EventDisableAIOrderBT sent to
// the zone switches it off (the actors it told are told the same and
// forgotten) or on again (those inside count as entering at the next
// update). A zone without a detector logs one data warning at load and
// sends nothing.
//
// The template's record: order (BTOrder, 32-bit), detectionFact
// (StringID), sendCancelOnLeave (int). No instance record, nothing in
// checkpoints. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/events/Bor_AIOrderEvents.h"

namespace ZOK {

class DetectorComponent;

class Bor_AIBTOrderComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBTOrderComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBTOrderComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_order = 0;          // BTOrder given on entry; 0 or BTOrder_None gives none
    StringID m_detectionFact; // invalid: no area message
    i32 m_sendCancelOnLeave = 0;
};

class Bor_AIBTOrderComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBTOrderComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBTOrderComponent, MemoryId::mId_Factory)

public:
    typedef SafeArray<ActorRef, 8, MemoryId::mId_Gameplay> ActorList;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    // The entries and exits since the last update, told.
    void sendOrders();

    const Bor_AIBTOrderComponent_Template* getTemplate() const;
    const DetectorComponent* getDetector() const { return m_detector; }
    const Bor_EventAIOrderBT& getOrderEvent() const { return m_orderEvent; }
    const Bor_EventAIBTSetDetectionArea& getDetectionEvent() const { return m_detectionEvent; }
    const ActorList& getActorsNotified() const { return m_actorsNotified; }
    int isDisabled() const { return m_disabled; }

private:
    DetectorComponent* m_detector = nullptr;
    Bor_EventAIOrderBT m_orderEvent;
    Bor_EventAIBTSetDetectionArea m_detectionEvent;
    ActorList m_actorsNotified; // the detector's list at the last update
    int m_searchHint = 0;       // m_actorsNotified's last successful search
    int m_disabled = 0;
};

} // namespace ZOK
