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
// (Bor_BTActionUseTeleport) and the Murkelified run
// (Bor_BTActionRunMurkelified) are built in game/friends/nodes/.
// WAITS: «Combat nodes and the robot companion», «Pedestal and dance
// nodes».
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

// Attacks the target with one of its attacks.
class Bor_BTActionHitTarget_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionHitTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionHitTarget_Template, MemoryId::mId_Factory)
};

// Reacts to a hit by its level.
class Bor_BTActionReceiveHit_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionReceiveHit_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionReceiveHit_Template, MemoryId::mId_Factory)
};

// Chooses the target to attack.
class Bor_BTActionFindAttackTarget_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionFindAttackTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionFindAttackTarget_Template, MemoryId::mId_Factory)
};

// Runs its children while the target is in attack range.
class Bor_BTDeciderTargetInRangeToAttack_Template : public ClassShell<BTDecider_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTDeciderTargetInRangeToAttack_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTDeciderTargetInRangeToAttack_Template, MemoryId::mId_Factory)
};

// Runs its children once a position to attack the target from is found.
class Bor_BTDeciderFindTargetAttackPos_Template : public ClassShell<BTDecider_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_BTDeciderFindTargetAttackPos_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTDeciderFindTargetAttackPos_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
