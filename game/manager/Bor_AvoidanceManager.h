#pragma once
// Keeps the characters that walk in groups from piling up on one spot. The
// game interface creates it, runs init once after start-up and update
// before every world update; the members' records come with the avoidance
// itself, until then both hooks do nothing.
#include "core/types.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AvoidanceManager : public Bor_GameSingleton<Bor_AvoidanceManager> {
public:
    virtual void init() {}
    virtual void update(f32 dt) {}
};

} // namespace ZOK
