#pragma once
// StateHangToJump: the short blend from a hang into a jump. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHangToJump : public Bor_State {
    BOR_DECLARE_STATE(StateHangToJump, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHangToJump)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
