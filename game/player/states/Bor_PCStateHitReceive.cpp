#include "game/player/states/Bor_PCStateHitReceive.h"

namespace ZOK {

StringID StateHitReceive::getAnimAction() const { return StringID("HitReceive"); }

} // namespace ZOK
