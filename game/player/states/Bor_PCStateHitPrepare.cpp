#include "game/player/states/Bor_PCStateHitPrepare.h"

namespace ZOK {

StringID StateHitPrepare::getAnimAction() const { return StringID("HitPrepare"); }

} // namespace ZOK
