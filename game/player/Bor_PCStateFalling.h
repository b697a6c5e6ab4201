#pragma once
// StateFalling: airborne without jump control: falling, landing, late jumps, surf jumps and updrafts. Its checks report
// no change and its update does nothing until its behaviour is built; entry starts its animation action.
#include "game/player/Bor_PCState.h"

namespace ZOK {

class StateFalling : public Bor_State {
    BOR_DECLARE_STATE(StateFalling, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateFalling)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
