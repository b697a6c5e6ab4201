#pragma once
// StateHitBase: the abstract base of the charge and release states, which
// keeps the hero moving while he attacks. Its movement step comes with the
// attack behaviour.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHitBase : public Bor_State {
    BOR_DECLARE_STATE(StateHitBase, Bor_State)

public:
    // Whether the facing follows the stick while the state runs.
    virtual bool canTurnDuringHit() const { return true; }
};

} // namespace ZOK
