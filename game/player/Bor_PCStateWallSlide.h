#pragma once
// StateWallSlide: sliding down a wall. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
#include "game/player/Bor_PCState.h"

namespace ZOK {

class StateWallSlide : public Bor_State {
    BOR_DECLARE_STATE(StateWallSlide, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateWallSlide)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
