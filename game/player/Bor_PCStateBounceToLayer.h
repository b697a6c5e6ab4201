#pragma once
// StateBounceToLayer: an arc flight to an actor on another depth layer. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
#include "game/player/Bor_PCState.h"

namespace ZOK {

class StateBounceToLayer : public Bor_State {
    BOR_DECLARE_STATE(StateBounceToLayer, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateBounceToLayer)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
