#pragma once
// StateSnapDance: frozen in place for a dance moment. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateSnapDance : public Bor_State {
    BOR_DECLARE_STATE(StateSnapDance, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateSnapDance)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
