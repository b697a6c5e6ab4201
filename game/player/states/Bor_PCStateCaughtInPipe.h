#pragma once
// StateCaughtInPipe: travelling inside a pipe. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCaughtInPipe : public Bor_State {
    BOR_DECLARE_STATE(StateCaughtInPipe, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCaughtInPipe)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
