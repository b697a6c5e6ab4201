#include "game/player/states/Bor_PCStateHitReceiveCrash.h"

namespace ZOK {

StringID StateHitReceiveCrash::getAnimAction() const { return StringID("HitReceiveCrash"); }

} // namespace ZOK
