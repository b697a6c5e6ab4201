#include "game/player/states/Bor_PCStateHelicopter.h"

namespace ZOK {

StringID StateHelicopter::getAnimAction() const { return StringID("Helicopter"); }

} // namespace ZOK
