#include "game/player/states/Bor_PCStateOnPedestal.h"

namespace ZOK {

StringID StateOnPedestal::getAnimAction() const { return StringID("OnPedestal"); }

} // namespace ZOK
