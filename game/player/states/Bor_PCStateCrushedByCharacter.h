#pragma once
// StateCrushedByCharacter: flattened by another character landing on the hero. Its checks report no change and its
// update does nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCrushedByCharacter : public Bor_State {
    BOR_DECLARE_STATE(StateCrushedByCharacter, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCrushedByCharacter)

public:
    StringID getAnimAction() const override;
};

} // namespace ZOK
