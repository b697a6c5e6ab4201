#pragma once
// The generic behaviour-tree node templates that the BT node factory makes.
// Each is known by class, with its ancestry, and default-constructible; a
// read of its data fails the load (ClassShell) until the node is built.
// WAITS: the walking minds on polylines and in trees.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

// Goes on while the blackboard holds a fact.
class BTDeciderHasFact_Template : public ClassShell<BTDecider_Template> {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasFact_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasFact_Template, MemoryId::mId_Factory)
};

// Goes on while a fact has a value.
class BTDeciderFactEqual_Template : public ClassShell<BTDecider_Template> {
    ZOK_DECLARE_CLASS_CRC(BTDeciderFactEqual_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderFactEqual_Template, MemoryId::mId_Factory)
};

// Goes on while a player is near.
class BTDeciderHasPlayerNear_Template : public ClassShell<BTDecider_Template> {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasPlayerNear_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasPlayerNear_Template, MemoryId::mId_Factory)
};

// Goes on while a player is behind.
class BTDeciderHasPlayerBehind_Template : public ClassShell<BTDecider_Template> {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasPlayerBehind_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasPlayerBehind_Template, MemoryId::mId_Factory)
};

// Goes on while listed actors live.
class BTDeciderHasActorsAlive_Template : public ClassShell<BTDecider_Template> {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasActorsAlive_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasActorsAlive_Template, MemoryId::mId_Factory)
};

// Runs its children one after the other.
class BTSequence_Template : public ClassShell<BTNode_Template> {
    ZOK_DECLARE_CLASS_CRC(BTSequence_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTSequence_Template, MemoryId::mId_Factory)
};

// Runs its child for a time.
class BTTimer_Template : public ClassShell<BTNode_Template> {
    ZOK_DECLARE_CLASS_CRC(BTTimer_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTTimer_Template, MemoryId::mId_Factory)
};

// Waits, then runs its child.
class BTDelay_Template : public ClassShell<BTNode_Template> {
    ZOK_DECLARE_CLASS_CRC(BTDelay_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTDelay_Template, MemoryId::mId_Factory)
};

// Plays an animation.
class BTActionPlayAnim_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionPlayAnim_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionPlayAnim_Template, MemoryId::mId_Factory)
};

// Stays idle.
class BTActionStayIdle_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdle_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdle_Template, MemoryId::mId_Factory)
};

// Stays idle, facing a target.
class BTActionStayIdleLookAt_Template : public ClassShell<BTActionStayIdle_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdleLookAt_Template, BTActionStayIdle_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdleLookAt_Template, MemoryId::mId_Factory)
};

// Jumps to the back layer.
class BTActionJumpToBack_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionJumpToBack_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionJumpToBack_Template, MemoryId::mId_Factory)
};

// Jumps to the target.
class BTActionJumpToTarget_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionJumpToTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionJumpToTarget_Template, MemoryId::mId_Factory)
};

// Removes a fact.
class BTActionRemoveFact_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionRemoveFact_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionRemoveFact_Template, MemoryId::mId_Factory)
};

// Sets a fact.
class BTActionSetFact_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionSetFact_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionSetFact_Template, MemoryId::mId_Factory)
};

// Copies a fact.
class BTActionCopyFact_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionCopyFact_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionCopyFact_Template, MemoryId::mId_Factory)
};

// Sends an event to an actor.
class BTActionSendEventToActor_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionSendEventToActor_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionSendEventToActor_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
