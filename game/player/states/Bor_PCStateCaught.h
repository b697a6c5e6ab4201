#pragma once
// StateCaught: held by something that carries the hero. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCaught : public Bor_State {
    BOR_DECLARE_STATE(StateCaught, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCaught)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
