/*
 * Supplies HitRelease as the animation action name for this state.
 */
#include "game/player/Bor_PCStateHitRelease.h"

namespace ZOK {

StringID StateHitRelease::getAnimAction() const { return StringID("HitRelease"); }

} // namespace ZOK
