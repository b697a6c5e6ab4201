#pragma once
// The robot companion: a behaviour-tree character (BTAIComponent) whose
// cooked tree does everything; the component only feeds it. It declares
// faction 2 (fact hitFaction and its AI record), takes part in the waypoint
// network like the friend (the waypoint last entered is kept while inactive
// and given back to the network at the next activation), turns each
// PunchStim not its own into the hit facts of the receive-hit node (the
// later of two punches in one frame wins; hitThisFrame lives for one tree
// update, a paused frame included), answers EventInteractionQuery as
// crushable and drives its locomotion inputs: move, MoveX, MoveY,
// IsSprinting, Stance (6 while swimming) and InAir.
//
// Template: the behaviour-tree AI template's record only. Instances have no
// record of their own. Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/BTAIComponent.h"

namespace ZOK {

class Bor_EventAINetworkWaypoint;
class Bor_GroundAIControllerComponent;
class PunchStim;

class Bor_WizzetRobotAIComponent_Template : public BTAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WizzetRobotAIComponent_Template, BTAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_WizzetRobotAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_WizzetRobotAIComponent : public BTAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WizzetRobotAIComponent, BTAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WizzetRobotAIComponent, MemoryId::mId_Factory)

public:
    // The robot's faction, given to its punches and its AI record.
    static constexpr u32 RobotFaction = 2;
    static constexpr f32 StanceSwim = 6.f;

    Bor_WizzetRobotAIComponent() = default;
    ~Bor_WizzetRobotAIComponent() override { unregisterObjects(); }

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override { registerObjects(); }
    void onBecomeInactive() override { unregisterObjects(); }
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }
    void updateAnimInput() override;

    void cleanFacts();
    void receiveWaypoint(Bor_EventAINetworkWaypoint* event);
    void receivePunch(PunchStim* stim);
    void registerObjects();
    void unregisterObjects();

    Blackboard& getFacts() { return m_behaviorTree.getBlackboard(); }
    const Blackboard& getFacts() const { return m_behaviorTree.getBlackboard(); }
    int isRegistered() const { return m_registered; }
    ObjectRef getCurrentWaypoint() const { return m_currentWaypoint; }
    // Punches received since load (the demo's count).
    u32 getPunchesReceived() const { return m_punchesReceived; }

private:
    Bor_GroundAIControllerComponent* m_groundController = nullptr;
    int m_registered = 0;
    ObjectRef m_currentWaypoint;
    u32 m_punchesReceived = 0;
};

} // namespace ZOK
