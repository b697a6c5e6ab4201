#pragma once
// The friend's one-shot route step: when the fact waypointChanged exists
// (any value) and targetWaypoint names an actor, it plans the route from
// currentWaypoint to targetWaypoint (Bor_AINetworkUtils::pathFind) and
// writes the next step as three facts: objectivePos (Vec2d, the next
// waypoint's position), objectiveWaypoint (ObjectRef) and
// objectiveLinkType (int, a WaypointLinkType: 0 walk, 1 jump, 2 wall jump,
// 3 wall run). Without a current waypoint or a route the step is the
// target itself, walked. It finishes in the frame it starts and leaves
// waypointChanged for the tree to remove (a decider's facts to remove), so
// that it runs once per change. The fact keys are in
// game/friends/Bor_FriendFacts.h.
//
// Template record: the node's name only. Main thread only.
#include "game/friends/Bor_AINetworkUtils.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class Bor_BTActionWaypointPathFind_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionWaypointPathFind_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionWaypointPathFind_Template, MemoryId::mId_Factory)

public:
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;
};

class Bor_BTActionWaypointPathFind : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionWaypointPathFind, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionWaypointPathFind, MemoryId::mId_System)

public:
    bool update(float) override { return false; }
    bool decide(float dt) override;
    void onActivate() override;

    // The three facts from the waypoint and the link kind.
    void setObjective(Pickable* waypoint, WaypointLinkType type);
};

} // namespace ZOK
