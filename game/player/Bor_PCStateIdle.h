#pragma once
// StateIdle: on the ground: stand, walk, run, sprint, crouch, roll, slide, push and corner poses. Its checks report no
// change and its update does nothing until its behaviour is built; entry starts its animation action.
#include "game/player/Bor_PCState.h"

namespace ZOK {

class StateIdle : public Bor_State {
    BOR_DECLARE_STATE(StateIdle, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateIdle)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
