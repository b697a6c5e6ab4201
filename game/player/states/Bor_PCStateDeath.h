#pragma once
// StateDeath: dying; decides between the dead soul and a level restart. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateDeath : public Bor_State {
    BOR_DECLARE_STATE(StateDeath, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateDeath)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
