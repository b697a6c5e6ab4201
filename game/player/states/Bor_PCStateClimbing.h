#pragma once
// StateClimbing: climbing along a climbable polyline (rope, liana). Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateClimbing : public Bor_State {
    BOR_DECLARE_STATE(StateClimbing, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateClimbing)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
