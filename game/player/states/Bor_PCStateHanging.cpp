#include "game/player/states/Bor_PCStateHanging.h"

namespace ZOK {

StringID StateHanging::getAnimAction() const { return StringID("Hang"); }

} // namespace ZOK
