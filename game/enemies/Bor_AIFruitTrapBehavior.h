#pragma once
// A fruit that hangs or rests as a platform and springs: when something
// heavier than the carry weight stays on its polyline for the carry time
// without a break, or when a hit of type 6 strikes it, the trigger action
// plays; when that action ends the trap waits again. With a carry time of 0
// the first waiting frame already springs it, loaded or not.
//
// Bor_AIFruitTrapBehavior_Template's fields, with no behaviour name in
// front: carry time (seconds), carry weight, wait and trigger actions
// (tagged action templates, owned by the template).
//
// Behaviour state only, not in checkpoints. Main thread only; nothing is
// allocated after load.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class PolylineComponent;

class Bor_AIFruitTrapBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFruitTrapBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFruitTrapBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIFruitTrapBehavior_Template() = default;
    ~Bor_AIFruitTrapBehavior_Template() override;
    Bor_AIFruitTrapBehavior_Template(const Bor_AIFruitTrapBehavior_Template&) = delete;
    Bor_AIFruitTrapBehavior_Template& operator=(const Bor_AIFruitTrapBehavior_Template&) = delete;

    // The four fields only: this kind's record has no name.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_carryTime = 0.f;                        // seconds
    f32 m_carryWeight = 1.f;                      // the heaviest user must weigh more
    AIAction_Template* m_waitAction = nullptr;    // owned
    AIAction_Template* m_triggerAction = nullptr; // owned
};

class Bor_AIFruitTrapBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFruitTrapBehavior, AIBehavior)

public:
    enum State : i32 { State_None = 0, State_Waiting = 1, State_Triggered = 2 };

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onActionFinished() override;

    // Something heavier than the carry weight stands on the polyline.
    bool isCarrying() const;

    State getState() const { return m_state; }
    f32 getCarryTimer() const { return m_carryTimer; }
    bool isStruck() const { return m_struck; }
    AIAction* getWaitAction() const { return m_wait; }
    AIAction* getTriggerAction() const { return m_trigger; }

private:
    const Bor_AIFruitTrapBehavior_Template* getTrapTemplate() const;
    // Entering the current state again does nothing.
    void setState(State state);

    State m_state = State_None;
    f32 m_carryTimer = 0.f; // seconds carried without a break
    bool m_struck = false;
    AIAction* m_wait = nullptr;
    AIAction* m_trigger = nullptr;
    PolylineComponent* m_polyline = nullptr; // may be none
};

} // namespace ZOK
