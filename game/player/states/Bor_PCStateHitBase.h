#pragma once
// StateHitBase: the abstract base of the charge and release states, which
// keeps the hero moving while he attacks, with a physics step chosen by his
// stance: the hang holds the magic box on the hang point, the climb and the
// swim run their own steps, and in the air the crush's slam or the air
// punch's lighter fall.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHitBase : public Bor_State {
    BOR_DECLARE_STATE(StateHitBase, Bor_State)

public:
    // The movement step; derived states call it first in their update.
    void update(f32 dt) override;
    // Whether the facing follows the stick while the state runs.
    virtual bool canTurnDuringHit() const { return true; }
};

} // namespace ZOK
