#include "game/player/states/Bor_PCStateSwimIdle.h"

namespace ZOK {

StringID StateSwimIdle::getAnimAction() const { return StringID("Swim"); }

} // namespace ZOK
