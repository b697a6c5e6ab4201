#pragma once
// Makes a friendly character wait where its order took it: the idle action,
// with the fidget action every fidgetDelayMin to fidgetDelayMax seconds of
// idling (drawn from the shared seeder), until a player comes strictly
// within the order's range (wait mode 1) or an EventTrigger arrives (wait
// mode 2); mode 0 waits until the owner switches. With triggerTarget set it
// tells the order giver that the order is being processed as it starts.
//
// Bor_AIFriendly_WaitBehavior_Template's fields: the name, the idle and
// fidget action slots, triggerTarget (int, 0), fidgetDelayMin (10 s),
// fidgetDelayMax (15 s). Main thread only; the players' list is reused.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class Bor_AIFriendly_WaitBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFriendly_WaitBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFriendly_WaitBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIFriendly_WaitBehavior_Template() {}
    ~Bor_AIFriendly_WaitBehavior_Template() override;
    Bor_AIFriendly_WaitBehavior_Template(const Bor_AIFriendly_WaitBehavior_Template&) = delete;
    Bor_AIFriendly_WaitBehavior_Template& operator=(const Bor_AIFriendly_WaitBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idleAction = nullptr;   // owned
    AIAction_Template* m_fidgetAction = nullptr; // owned
    i32 m_triggerTarget = 0;
    f32 m_fidgetDelayMin = 10.f; // seconds
    f32 m_fidgetDelayMax = 15.f; // seconds
};

class Bor_AIFriendly_WaitBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFriendly_WaitBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFriendly_WaitBehavior, MemoryId::mId_Factory)

public:
    Bor_AIFriendly_WaitBehavior()
        : m_idleAction(nullptr), m_fidgetAction(nullptr), m_orderGiver(), m_waitMode(0), m_range(0.f),
          m_fidgetCountdown(0.f) {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    // An order's wait mode and range; any other event: mode 1 within 3.0.
    void setData(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void setRandomActionCounter();
    void triggerTarget();

    const Bor_AIFriendly_WaitBehavior_Template* getWaitTemplate() const;
    AIAction* getIdleAction() const { return m_idleAction; }
    AIAction* getFidgetAction() const { return m_fidgetAction; }
    const ObjectRef& getOrderGiver() const { return m_orderGiver; }
    i32 getWaitMode() const { return m_waitMode; }
    f32 getRange() const { return m_range; }
    f32 getFidgetCountdown() const { return m_fidgetCountdown; }

private:
    AIAction* m_idleAction;
    AIAction* m_fidgetAction;
    ObjectRef m_orderGiver;
    i32 m_waitMode;
    f32 m_range;
    f32 m_fidgetCountdown; // seconds; 0: none pending
    AIUtils::ActorList m_players;
};

} // namespace ZOK
