#include "game/player/states/Bor_PCStateCaught.h"

// The water hands put the hero into this state (Bor_EventHandsCaught, taken
// up by the controller's pending catch) and let him go again
// (Bor_EventHandsRelease).

namespace ZOK {

StringID StateCaught::getAnimAction() const { return StringID(ActionCaught); }

} // namespace ZOK
