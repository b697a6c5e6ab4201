#pragma once
// Lets at most one attacker strike each victim at a time. The game
// interface creates it, runs init once after start-up and update after
// every world update; the victims' records come with the arbitration
// itself, until then both hooks do nothing.
#include "core/types.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_FightManager : public Bor_GameSingleton<Bor_FightManager> {
public:
    virtual void init() {}
    virtual void update(f32 dt) {}
};

} // namespace ZOK
