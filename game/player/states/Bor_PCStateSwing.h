#pragma once
// StateSwing: hanging from a swinging object and swinging as a pendulum. Its checks report no change and its update
// does nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateSwing : public Bor_State {
    BOR_DECLARE_STATE(StateSwing, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateSwing)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
