#pragma once
// The friend the players free: a behaviour-tree character (BTAIComponent)
// whose cooked tree decides what it does. The component turns the events
// that reach the actor into blackboard facts (the keys are in
// game/friends/Bor_FriendFacts.h, with their types and writers), keeps what
// a checkpoint must bring back, registers the friend with the AI manager,
// the rescue manager and the waypoint network, detects death by squashing,
// declares the friend rescued once the tree (or the rescue) has removed the
// captivity facts, and feeds the animation inputs.
//
// A friend starts captive: held by a Murkel (the template names the
// Murkel's actor; fact heldByMurkel) or waiting for Bor_EventRescueFriendly
// (fact awaitingRescue). A punch or crush of a held friend spawns the
// Murkel at its position, hands it the same hit and frees the friend at
// once. A freed friend is reported once to the game manager with its
// teleport flag (set unless it disappears), stays always active so that it
// can follow the players, and catches up with them on
// Bor_EventTeleportUsed. Orders (Bor_EventAIOrderBT) are arbitrated by
// zone: one from the zone whose order was accepted last, or from the zone
// in force, is refused.
//
// The template's record after the tree: punchMemoryTime (float, s, 3),
// squashRadiusFactor (float, 0.6), murkelPath (Path, empty), and
// disappearWhenRescued (int, 0). Instances have no scene record; checkpoint
// and persistent saves (flags 4 or 8) hold targetWaypointPath,
// respawnPointPath (ObjectPath each), rescued and teleportFlagCleared (int
// each). Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "engine/actors/Spawner.h"
#include "gameplay/ai/BTAIComponent.h"

namespace ZOK {

class Bor_EventAIOrderBT;
class Bor_EventAIBTSetDetectionArea;
class Bor_EventDisableAIOrderBT;
class Bor_EventAINetworkWaypoint;
class Bor_EventTeleportUsed;
class Bor_EventActivateStone;
class Bor_GroundAIControllerComponent;
class EventQueryCanStickOrCollide;
class PunchStim;

class Bor_FriendlyBTAIComponent_Template : public BTAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_FriendlyBTAIComponent_Template, BTAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_FriendlyBTAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_punchMemoryTime = 3.f;     // seconds punchingPlayer is kept
    f32 m_squashRadiusFactor = 0.6f; // the squash test's margin, of the physics radius
    Path m_murkelPath;               // empty: the friend waits for the rescue event
    i32 m_disappearWhenRescued = 0;  // the friend leaves once freed
};

class Bor_FriendlyBTAIComponent : public BTAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FriendlyBTAIComponent, BTAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FriendlyBTAIComponent, MemoryId::mId_Factory)

public:
    Bor_FriendlyBTAIComponent() = default;
    ~Bor_FriendlyBTAIComponent() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeActive() override { registerObjects(); }
    void onBecomeInactive() override { unregisterObjects(); }
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }
    void updateAnimInput() override;

    void setRescued();
    void cleanFacts();
    // Spawns the Murkel at the friend, hands it the hit and frees the friend.
    void releaseMurkel(Event* hit);
    void checkSquash();
    void triggerDeath();
    void registerObjects();
    void unregisterObjects();

    void receiveOrder(Bor_EventAIOrderBT* event);
    void receiveOrderSetTargetWaypoint(Bor_EventAIOrderBT* event);
    void receiveOrderSetRespawnPoint(Bor_EventAIOrderBT* event);
    void receiveOrderSetDetectionArea(Bor_EventAIBTSetDetectionArea* event);
    void receiveDisableOrder(Bor_EventDisableAIOrderBT* event);
    void receiveWaypoint(Bor_EventAINetworkWaypoint* event);
    void receiveTeleportUsed(Bor_EventTeleportUsed* event);
    void receiveActivateStone(Bor_EventActivateStone* event);
    void receivePunch(PunchStim* stim);
    void receiveRestoreDeath();
    void receiveQueryCanStickOrCollide(EventQueryCanStickOrCollide* query);

    const Bor_FriendlyBTAIComponent_Template* getFriendTemplate() const;
    Blackboard& getFacts() { return m_behaviorTree.getBlackboard(); }
    const Blackboard& getFacts() const { return m_behaviorTree.getBlackboard(); }
    int isRescued() const { return m_rescued; }
    int isTeleportFlagCleared() const { return m_teleportFlagCleared; }
    int isRegistered() const { return m_registered; }
    ObjectRef getCurrentWaypoint() const { return m_currentWaypoint; }
    ObjectRef getLastOrderSender() const { return m_lastOrderSender; }
    ObjectRef getLastTeleportUsed() const { return m_lastTeleportUsed; }
    const ObjectPath& getRespawnPointPath() const { return m_respawnPointPath; }
    const ObjectPath& getTargetWaypointPath() const { return m_targetWaypointPath; }
    f32 getPunchTimer() const { return m_punchTimer; }
    const SpawneeGenerator& getMurkelGenerator() const { return m_murkelGenerator; }

private:
    Bor_GroundAIControllerComponent* m_groundController = nullptr;
    ObjectRef m_lastOrderSender;     // the zone whose order was accepted last
    ObjectRef m_lastTeleportUsed;    // the door or page exit last teleported through
    ObjectPath m_respawnPointPath;   // absolute, from BTOrder_SetRespawnPoint
    ObjectPath m_targetWaypointPath; // absolute, from BTOrder_SetTargetWaypoint
    f32 m_punchTimer = 0.f;          // seconds left of punchingPlayer; 0: not running
    SpawneeGenerator m_murkelGenerator;
    int m_rescued = 0;
    int m_teleportFlagCleared = 0;
    int m_registered = 0;
    ObjectRef m_currentWaypoint; // the waypoint last entered
};

} // namespace ZOK
