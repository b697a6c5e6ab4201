#pragma once
// StateOnPedestal: standing on another player used as a pedestal. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateOnPedestal : public Bor_State {
    BOR_DECLARE_STATE(StateOnPedestal, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateOnPedestal)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
