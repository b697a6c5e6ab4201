#pragma once
// StateHitReceiveCrash: thrown against a wall or ceiling by a hit. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHitReceiveCrash : public Bor_State {
    BOR_DECLARE_STATE(StateHitReceiveCrash, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHitReceiveCrash)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
