#pragma once
// WAITS: the walking minds on polylines and in trees (this leaf's code).
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTActionWalkToTarget_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionWalkToTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionWalkToTarget_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
