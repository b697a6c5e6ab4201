#include "game/player/states/Bor_PCStateStartLevel.h"

namespace ZOK {

StringID StateStartLevel::getAnimAction() const { return StringID("StartLevel"); }

} // namespace ZOK
