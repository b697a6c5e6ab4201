#pragma once
// StateStartLevel: the hero's appearance at the start of a level. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateStartLevel : public Bor_State {
    BOR_DECLARE_STATE(StateStartLevel, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateStartLevel)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
