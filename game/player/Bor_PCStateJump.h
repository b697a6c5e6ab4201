#pragma once
// StateJump: the rising part of every jump, bounce and wall jump. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
#include "game/player/Bor_PCState.h"

namespace ZOK {

class StateJump : public Bor_State {
    BOR_DECLARE_STATE(StateJump, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateJump)

public:
    StringID getAnimAction() const override;
    // Starts the jump again without leaving the state: neither onExit nor
    // onEnter runs.
    void restartJump();
};

} // namespace ZOK
