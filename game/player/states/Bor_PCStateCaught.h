#pragma once
// StateCaught: held by something that carries the hero. The state only plays
// its animation and never leaves by itself: the controller's event handling
// takes the hero out again.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCaught : public Bor_State {
    BOR_DECLARE_STATE(StateCaught, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCaught)

public:
    // The caught animation's action, by its value.
    static constexpr u32 ActionCaught = 0x76D5B606u; // "Caught"

    StringID getAnimAction() const override;
};

} // namespace ZOK
