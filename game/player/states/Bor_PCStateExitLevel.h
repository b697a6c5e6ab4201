#pragma once
// StateExitLevel: the level-exit animation that tells the game manager when it ends. Its checks report no change and
// its update does nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateExitLevel : public Bor_State {
    BOR_DECLARE_STATE(StateExitLevel, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateExitLevel)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
