#pragma once
// StateJumpToPos: a scripted move to a target position. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action (the falling state's).
#include "game/player/Bor_PCState.h"

namespace ZOK {

class StateJumpToPos : public Bor_State {
    BOR_DECLARE_STATE(StateJumpToPos, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateJumpToPos)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
