#include "game/player/states/Bor_PCStateClimbing.h"

namespace ZOK {

StringID StateClimbing::getAnimAction() const { return StringID("Climb"); }

} // namespace ZOK
