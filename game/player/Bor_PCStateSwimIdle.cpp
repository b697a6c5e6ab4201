/*
 * Supplies this state's animation action, named Swim rather than SwimIdle.
 */
#include "game/player/Bor_PCStateSwimIdle.h"

namespace ZOK {

StringID StateSwimIdle::getAnimAction() const { return StringID("Swim"); }

} // namespace ZOK
