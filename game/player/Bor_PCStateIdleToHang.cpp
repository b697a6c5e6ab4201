/*
 * Supplies IdleToHang as the animation action name for this state.
 */
#include "game/player/Bor_PCStateIdleToHang.h"

namespace ZOK {

StringID StateIdleToHang::getAnimAction() const { return StringID("IdleToHang"); }

} // namespace ZOK
