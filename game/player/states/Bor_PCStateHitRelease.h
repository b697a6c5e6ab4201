#pragma once
// StateHitRelease: every punch, crush and dash of the hero. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCStateHitBase.h"

namespace ZOK {

class StateHitRelease : public StateHitBase {
    BOR_DECLARE_STATE(StateHitRelease, StateHitBase)
    BOR_DECLARE_STATE_CREATE(StateHitRelease)

public:
    StringID getAnimAction() const override;
    // The facing does not follow the stick during a release.
    bool canTurnDuringHit() const override { return false; }
};

} // namespace ZOK
