#pragma once
// StateHitPrepare: charging a punch. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCStateHitBase.h"

namespace ZOK {

class StateHitPrepare : public StateHitBase {
    BOR_DECLARE_STATE(StateHitPrepare, StateHitBase)
    BOR_DECLARE_STATE_CREATE(StateHitPrepare)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
