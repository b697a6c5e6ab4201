#include "game/player/states/Bor_PCStateJumpToPos.h"

namespace ZOK {

StringID StateJumpToPos::getAnimAction() const { return StringID("Fall"); }

} // namespace ZOK
