#pragma once
// A sleeper: plays its sleep action (its mover held off, when asked) until
// a trigger wakes it, then plays the wake-up action (the mover back on) and
// reports the behaviour finished when that ends. A second trigger while
// waking changes nothing; a sleeper without a wake-up action finishes at
// the first trigger.
//
// Bor_AISleepBehavior_Template's fields, after the behaviour name: sleep
// and wake-up actions (tagged action templates), disable physics while
// asleep, wake on trigger.
//
// Main thread only.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AISleepBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AISleepBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AISleepBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AISleepBehavior_Template() = default;
    ~Bor_AISleepBehavior_Template() override;
    Bor_AISleepBehavior_Template(const Bor_AISleepBehavior_Template&) = delete;
    Bor_AISleepBehavior_Template& operator=(const Bor_AISleepBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_sleepAction = nullptr;  // owned
    AIAction_Template* m_wakeUpAction = nullptr; // owned
    i32 m_disablePhysicsWhileAsleep = 0;
    i32 m_wakeOnTrigger = 1;
};

class Bor_AISleepBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AISleepBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;
    void onEvent(Event* event) override;
    void onActionFinished() override;

    void wakeUp();

    AIAction* getSleepAction() const { return m_sleepAction; }
    AIAction* getWakeUpAction() const { return m_wakeUpAction; }

private:
    const Bor_AISleepBehavior_Template* getSleepTemplate() const;

    AIAction* m_sleepAction = nullptr;
    AIAction* m_wakeUpAction = nullptr;
    StickToPolylinePhysComponent* m_stickPhys = nullptr;
};

} // namespace ZOK
