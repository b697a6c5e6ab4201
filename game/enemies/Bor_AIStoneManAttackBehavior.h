#pragma once
// The stone man's throwing cycle: sleep -> wake up -> take a boulder ->
// hold it (idle) -> wind up -> throw (the launch action at the launch index)
// -> take a new boulder -> hold it ... A throw is asked by a trigger (launch
// 0) or by a launch command carrying its index; asked outside the idle hold
// it waits for the next one. An EventActivate that deactivates sends the
// stone man back to sleep from anywhere, even mid-throw; one that activates
// wakes it. The stone man's AI is told whether a boulder is in hand.
//
// A launch index at or beyond the number of launch actions comes from
// another actor's data: it is ignored (no throw) and said once in the log.
//
// Bor_AIStoneManAttackBehavior_Template's fields, after the behaviour name:
// the respawn-boulder, idle, anticipation, sleep and wake-up actions, then
// the launch actions (count, then each one); all tagged action templates,
// owned by the template; empty launch slots are skipped.
//
// Behaviour state only, not in checkpoints. Main thread only; nothing is
// allocated after load.
#include "core/container/Vector.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_StoneManAIComponent;

class Bor_AIStoneManAttackBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIStoneManAttackBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIStoneManAttackBehavior_Template, MemoryId::mId_Factory)

public:
    typedef Vector<AIAction_Template*, MemoryId::mId_ArrayPointer> LaunchList;

    Bor_AIStoneManAttackBehavior_Template() = default;
    ~Bor_AIStoneManAttackBehavior_Template() override;
    Bor_AIStoneManAttackBehavior_Template(const Bor_AIStoneManAttackBehavior_Template&) = delete;
    Bor_AIStoneManAttackBehavior_Template& operator=(const Bor_AIStoneManAttackBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_respawnBoulderAction = nullptr; // each owned, null when empty
    AIAction_Template* m_idleAction = nullptr;
    AIAction_Template* m_anticipationAction = nullptr;
    AIAction_Template* m_sleepAction = nullptr;
    AIAction_Template* m_wakeUpAction = nullptr;
    LaunchList m_launchActions; // owned; by launch index
};

class Bor_AIStoneManAttackBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIStoneManAttackBehavior, AIBehavior)

public:
    enum State : i32 {
        State_None,
        State_Sleep,
        State_WakeUp,
        State_RespawnBoulder,
        State_Idle,
        State_Anticipation,
        State_Launch,
    };

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onActionFinished() override;

    // Stores the index; winds up at once while idling, else waits for the
    // next idle. An index outside the launch actions is ignored.
    void tryToStartLaunch(u32 index);

    State getState() const { return m_state; }
    u32 getLaunchIndex() const { return m_launchIndex; }
    bool isLaunchPending() const { return m_pendingLaunch; }
    u32 getLaunchActionCount() const { return m_launchActions.size(); }
    AIAction* getLaunchAction(u32 index) const {
        return index < m_launchActions.size() ? m_launchActions[index] : nullptr;
    }
    AIAction* getRespawnBoulderAction() const { return m_respawnBoulder; }
    AIAction* getIdleAction() const { return m_idle; }
    AIAction* getAnticipationAction() const { return m_anticipation; }
    AIAction* getSleepAction() const { return m_sleep; }
    AIAction* getWakeUpAction() const { return m_wakeUp; }
    Bor_StoneManAIComponent* getStoneMan() const { return m_stoneMan; }

private:
    void setState(State state, AIAction* action);
    void startSleep();
    void startRespawn() { setState(State_RespawnBoulder, m_respawnBoulder); }
    void startIdle();

    State m_state = State_None;
    AIAction* m_respawnBoulder = nullptr;
    AIAction* m_idle = nullptr;
    AIAction* m_anticipation = nullptr;
    AIAction* m_sleep = nullptr;
    AIAction* m_wakeUp = nullptr;
    ActionList m_launchActions; // also in m_actions, which owns them
    Bor_StoneManAIComponent* m_stoneMan = nullptr;
    u32 m_launchIndex = 0;
    i32 m_activateValue = 0;
    bool m_activateReceived = false;
    bool m_pendingLaunch = false;
    bool m_badIndexLogged = false;
};

} // namespace ZOK
