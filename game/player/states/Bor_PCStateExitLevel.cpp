#include "game/player/states/Bor_PCStateExitLevel.h"

namespace ZOK {

StringID StateExitLevel::getAnimAction() const { return StringID("ExitLevel"); }

} // namespace ZOK
