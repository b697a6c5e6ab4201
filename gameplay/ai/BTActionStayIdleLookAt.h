#pragma once
// WAITS: the walking minds on polylines and in trees (this leaf's code).
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/BTActionStayIdle.h"

namespace ZOK {

class BTActionStayIdleLookAt_Template : public ClassShell<BTActionStayIdle_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdleLookAt_Template, BTActionStayIdle_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdleLookAt_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
