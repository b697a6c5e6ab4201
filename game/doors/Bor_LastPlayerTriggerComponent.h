#pragma once
// A trigger that fires once every living player has passed through its
// detection area, so that a level event waits for the last player; with
// delayed firing it also fires a set delay after the first actor entered,
// so that a lagging player cannot hold the others forever. It fires through
// the base trigger with its own actor as the activator: the template's
// enter event reaches the receivers as with any trigger.
//
// Bor_LastPlayerTriggerComponent_Template: the trigger's fields, then the
// delayed-firing flag (int, 1). The instance record: the trigger's, then
// the delay (float, seconds) in every pass. Every detected actor is
// recorded, players or not, and stays recorded after it leaves.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class Bor_LastPlayerTriggerComponent_Template : public TriggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_LastPlayerTriggerComponent_Template, TriggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_LastPlayerTriggerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_delayedFiring = 1;
};

class Bor_LastPlayerTriggerComponent : public TriggerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LastPlayerTriggerComponent, TriggerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LastPlayerTriggerComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The trigger's update (the check), then the delay counted down.
    void Update(f32 dt) override;
    void checkSendEvent(DetectedActorList& current) override;

    f32 getDelay() const { return m_delay; }
    void setDelay(f32 delay) { m_delay = delay; }
    f32 getTimer() const { return m_timer; }
    i32 hasFired() const { return m_fired; }
    const DetectedActorList& getEnteredActors() const { return m_entered; }
    // Fired because the delay ran out (1) or everybody was in (0).
    i32 firedByDelay() const { return m_firedByDelay; }

private:
    const Bor_LastPlayerTriggerComponent_Template* getLastPlayerTemplate() const {
        return DynamicCast<Bor_LastPlayerTriggerComponent_Template>(m_template);
    }
    bool delayedFiring() const;
    void fire(i32 byDelay);

    DetectedActorList m_entered;
    i32 m_searchIndex = 0;
    f32 m_timer = 0.f;
    i32 m_fired = 0;
    i32 m_firedByDelay = 0;
    f32 m_delay = 3.f; // seconds
};

} // namespace ZOK
