#pragma once
// The cages' behaviour. So far only its game-wide lock: while it is set no
// player may join or leave the game (the cage's breaking sets it).
#include "core/types.h"

namespace ZOK {

class Bor_AICageBehavior {
public:
    static i32 s_globalLocksOptOut;
};

} // namespace ZOK
