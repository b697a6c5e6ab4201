/*
 * Supplies Jump as the animation action name for the jump state.
 */
#include "game/player/Bor_PCStateJump.h"

namespace ZOK {

StringID StateJump::getAnimAction() const { return StringID("Jump"); }

void StateJump::restartJump() {}

} // namespace ZOK
