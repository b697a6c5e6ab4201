#pragma once
// StatePlayAnim: playing an animation asked for by an event. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
#include "game/player/Bor_PCState.h"

namespace ZOK {

class StatePlayAnim : public Bor_State {
    BOR_DECLARE_STATE(StatePlayAnim, Bor_State)
    BOR_DECLARE_STATE_CREATE(StatePlayAnim)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
