/*
 * Supplies HitPrepare as the animation action name for this state.
 */
#include "game/player/Bor_PCStateHitPrepare.h"

namespace ZOK {

StringID StateHitPrepare::getAnimAction() const { return StringID("HitPrepare"); }

} // namespace ZOK
