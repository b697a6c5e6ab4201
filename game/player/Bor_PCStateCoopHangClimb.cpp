/*
 * Supplies CoopHangClimb as the animation action name for this state.
 */
#include "game/player/Bor_PCStateCoopHangClimb.h"

namespace ZOK {

StringID StateCoopHangClimb::getAnimAction() const { return StringID("CoopHangClimb"); }

} // namespace ZOK
