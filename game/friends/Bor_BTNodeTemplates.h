#pragma once
// The game's behaviour-tree node templates, in the order the behaviour-tree
// node factory registers them (registerBTNodesFactory). Each is known by
// class, with its ancestry, and default-constructible; a read of its data
// fails the load (ClassShell), until the node itself is built. The route
// step (Bor_BTActionWaypointPathFind), the follow walk
// (Bor_BTActionFollowTarget), the sprint walk
// (Bor_BTActionWalkToTargetSprintWithPlayer), the rescued friend's
// disappearance (Bor_BTActionRescuedDisappear), the stone activation
// (Bor_BTActionActivateStone), the teleport traversal
// (Bor_BTActionUseTeleport), the Murkelified run
// (Bor_BTActionRunMurkelified), the punch (Bor_BTActionHitTarget), the hit
// reaction (Bor_BTActionReceiveHit) and the attack-target nodes
// (Bor_BTActionFindAttackTarget, Bor_BTDeciderFindTargetAttackPos,
// Bor_BTDeciderTargetInRangeToAttack) are built in game/friends/nodes/.
// WAITS: «Pedestal and dance nodes».
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/BTNodeKinds.h"

namespace ZOK {

// Dances on a door until it opens.
class Bor_BTActionDanceOnDoor_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionDanceOnDoor_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionDanceOnDoor_Template, MemoryId::mId_Factory)
};

// Waits by a door for the dance that opens it.
class Bor_BTActionWaitForDanceOnDoor_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionWaitForDanceOnDoor_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionWaitForDanceOnDoor_Template, MemoryId::mId_Factory)
};

// Performs on a pedestal.
class Bor_BTActionPerformPedestal_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionPerformPedestal_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionPerformPedestal_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
