#include "game/player/states/Bor_PCStateCaught.h"

// WAITS: «Water creatures» (the water hands): what puts the hero into this
// state and takes him out again.

namespace ZOK {

StringID StateCaught::getAnimAction() const { return StringID(ActionCaught); }

} // namespace ZOK
