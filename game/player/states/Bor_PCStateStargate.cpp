#include "game/player/states/Bor_PCStateStargate.h"

namespace ZOK {

StringID StateStargate::getAnimAction() const { return StringID("Stargate"); }

} // namespace ZOK
