#pragma once
// StateHangToIdle: climbing up from a hang onto the ledge. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHangToIdle : public Bor_State {
    BOR_DECLARE_STATE(StateHangToIdle, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHangToIdle)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
