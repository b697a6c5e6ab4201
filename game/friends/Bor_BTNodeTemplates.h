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
// (Bor_BTActionRunMurkelified), the pedestal (Bor_BTActionPerformPedestal)
// and the dance on a door with its wait (Bor_BTActionDanceOnDoor,
// Bor_BTActionWaitForDanceOnDoor) are built in game/friends/nodes/.
// WAITS: «Combat nodes and the robot companion».
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/BTNodeKinds.h"

namespace ZOK {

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
