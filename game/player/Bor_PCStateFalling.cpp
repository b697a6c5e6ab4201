/*
 * Supplies the falling state's animation action, named Fall rather than Falling.
 */
#include "game/player/Bor_PCStateFalling.h"

namespace ZOK {

StringID StateFalling::getAnimAction() const { return StringID("Fall"); }

} // namespace ZOK
