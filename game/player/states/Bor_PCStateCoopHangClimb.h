#pragma once
// StateCoopHangClimb: climbing onto another player who hangs, or onto a rope from another player. Its checks report no
// change and its update does nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCoopHangClimb : public Bor_State {
    BOR_DECLARE_STATE(StateCoopHangClimb, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCoopHangClimb)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
