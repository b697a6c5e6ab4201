/*
 * Supplies Caught as the animation action name for the caught state.
 */
#include "game/player/Bor_PCStateCaught.h"

namespace ZOK {

StringID StateCaught::getAnimAction() const { return StringID("Caught"); }

} // namespace ZOK
