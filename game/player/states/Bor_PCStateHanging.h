#pragma once
// StateHanging: hanging from a ledge edge or from another player. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHanging : public Bor_State {
    BOR_DECLARE_STATE(StateHanging, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHanging)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
