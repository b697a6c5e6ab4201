#pragma once
// WAITS: the walking minds on polylines and in trees (this leaf's code).
// Known by class; a read of its data fails the load (ClassShell).
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTActionStayIdle_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdle_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdle_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
