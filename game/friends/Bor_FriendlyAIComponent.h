#pragma once
// The mind of a friendly ground character (not a behaviour tree): the
// ground AI's roaming, hits, crushes, water and Murkel take-over, plus
// orders sent by level actors (Bor_EventAIOrder: walk to the sender, then
// "wait", "trigger", "exit", "pedestal" or "jump"; "goto" asks the sender
// for the next order with Bor_EventAIQueryNextOrder and walks on, refusing
// other senders until it gets there), following the closest player strictly
// within followDetectionRange while roaming, and dancing on Bor_EventDance.
// Each activity is a behaviour of the template; the component feeds it the
// order and chains the next step when it reports its end.
//
// Bor_FriendlyAIComponent_Template's fields, after the ground template's:
// the wait, trigger, exit, pedestal, jump, go-to, follow and dance
// behaviour slots (polymorphic; the go-to, follow and dance slots keep only
// their own classes), then followDetectionRange (5.0). The instance
// serialises only the AI base's record. Main thread only; the players'
// list is reused.
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class Bor_AIFriendly_GoToTargetBehavior;
class Bor_AIGroundFollowBehavior;
class Bor_AIRedWizardDanceBehavior;

class Bor_FriendlyAIComponent_Template : public Bor_GroundAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_FriendlyAIComponent_Template, Bor_GroundAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_FriendlyAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_FriendlyAIComponent_Template() {}
    ~Bor_FriendlyAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Owned, each null when the slot is empty.
    TemplateAIBehavior* m_waitBehavior = nullptr;
    TemplateAIBehavior* m_triggerBehavior = nullptr;
    TemplateAIBehavior* m_exitBehavior = nullptr;
    TemplateAIBehavior* m_pedestalBehavior = nullptr;
    TemplateAIBehavior* m_jumpBehavior = nullptr;
    TemplateAIBehavior* m_goToBehavior = nullptr;   // only a go-to is kept
    TemplateAIBehavior* m_followBehavior = nullptr; // only a ground follow is kept
    TemplateAIBehavior* m_danceBehavior = nullptr;  // only a dance is kept
    f32 m_followDetectionRange = 5.f;
};

class Bor_FriendlyAIComponent : public Bor_GroundAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FriendlyAIComponent, Bor_GroundAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FriendlyAIComponent, MemoryId::mId_Factory)

public:
    Bor_FriendlyAIComponent();
    ~Bor_FriendlyAIComponent() override {}

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;
    void updateRoam(f32 dt) override;

    void receiveOrder(const Bor_EventAIOrder* order);
    void gotoOrder(Bor_EventAIOrder& order);
    void receiveDance(Event* event);
    void startOrder(Bor_EventAIOrder& order);
    void onFinishedOrder();
    void startFollow(ObjectRef target);
    void onFinishedFollow();
    void startGoto(Bor_EventAIOrder& order);
    void onFinishedGoto();
    void startWait(Bor_EventAIOrder& order);
    void onFinishedWait() { onFinishedOrder(); }
    void startTrigger(Bor_EventAIOrder& order);
    void startExit(Bor_EventAIOrder& order);
    void onFinishedExit();
    void startPedestal(Bor_EventAIOrder& order);
    void startJump(Bor_EventAIOrder& order);

    // Whether the walk to the order's sender counts as done: an arrival
    // distance of 0, or the sender's squared distance within the arrival
    // distance itself.
    bool isWalkDone(const Bor_EventAIOrder& order) const;

    const Bor_FriendlyAIComponent_Template* getFriendlyTemplate() const;
    AIBehavior* getWaitBehavior() const { return m_waitBehavior; }
    AIBehavior* getTriggerBehavior() const { return m_triggerBehavior; }
    AIBehavior* getExitBehavior() const { return m_exitBehavior; }
    AIBehavior* getPedestalBehavior() const { return m_pedestalBehavior; }
    AIBehavior* getJumpBehavior() const { return m_jumpBehavior; }
    Bor_AIFriendly_GoToTargetBehavior* getGoToBehavior() const { return m_goToBehavior; }
    Bor_AIGroundFollowBehavior* getFollowBehavior() const { return m_followBehavior; }
    Bor_AIRedWizardDanceBehavior* getDanceBehavior() const { return m_danceBehavior; }
    i32 isPendingOrder() const { return m_pendingOrder; }
    i32 isPendingNextOrder() const { return m_pendingNextOrder; }
    i32 isOrderActive() const { return m_orderActive; }
    i32 isNextOrderLocked() const { return m_nextOrderLocked; }
    i32 hasArrived() const { return m_arrived; }
    i32 isPendingDance() const { return m_pendingDance; }
    const Bor_EventAIOrder& getCurrentOrder() const { return m_currentOrder; }
    const Bor_EventAIOrder& getNextOrder() const { return m_nextOrder; }
    AIBehavior* getOrderBehavior() const { return m_orderBehavior; }
    // Orders whose behaviour ended (or exited) since loading: the program's
    // report.
    u32 getOrdersDone() const { return m_ordersDone; }

private:
    // Asks the sender for the next order; true when it answered.
    bool askNextOrder(const ObjectRef& sender);
    static void copyOrder(Bor_EventAIOrder& to, const Bor_EventAIOrder& from);
    // The walk test of gotoOrder: done goes on at once, else the walk.
    void walkTo(Bor_EventAIOrder& order);

    AIBehavior* m_waitBehavior;
    AIBehavior* m_triggerBehavior;
    AIBehavior* m_exitBehavior;
    AIBehavior* m_pedestalBehavior;
    AIBehavior* m_jumpBehavior;
    Bor_AIFriendly_GoToTargetBehavior* m_goToBehavior;
    Bor_AIGroundFollowBehavior* m_followBehavior;
    Bor_AIRedWizardDanceBehavior* m_danceBehavior;
    i32 m_pendingOrder;
    i32 m_pendingNextOrder;
    i32 m_orderActive;
    i32 m_nextOrderLocked;
    i32 m_arrived;
    i32 m_pendingDance;
    Bor_EventAIOrder m_currentOrder;
    Bor_EventAIOrder m_nextOrder;
    AIBehavior* m_orderBehavior; // compared only
    u32 m_ordersDone;
    AIUtils::ActorList m_players;
};

} // namespace ZOK
