#pragma once
// StateHangToStanding: walking off the end of a hang edge onto a standable edge. Its checks report no change and its
// update does nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHangToStanding : public Bor_State {
    BOR_DECLARE_STATE(StateHangToStanding, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHangToStanding)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
