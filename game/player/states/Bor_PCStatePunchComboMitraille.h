#pragma once
// StatePunchComboMitraille: the rapid punch combo. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCStateHitRelease.h"

namespace ZOK {

class StatePunchComboMitraille : public StateHitRelease {
    BOR_DECLARE_STATE(StatePunchComboMitraille, StateHitRelease)
    BOR_DECLARE_STATE_CREATE(StatePunchComboMitraille)

public:
    StringID getAnimAction() const override;
    // The facing does not follow the stick during a release.
    bool canTurnDuringHit() const override { return false; }
};

} // namespace ZOK
