#pragma once
// The engine's reaction to being hit: a behaviour that only names its kind
// (the game's receive-hit behaviour derives from it).
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIReceiveHitBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIReceiveHitBehavior, AIBehavior)
};

} // namespace ZOK
