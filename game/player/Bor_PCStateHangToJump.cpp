/*
 * Supplies HangToJump as the animation action name for this state.
 */
#include "game/player/Bor_PCStateHangToJump.h"

namespace ZOK {

StringID StateHangToJump::getAnimAction() const { return StringID("HangToJump"); }

} // namespace ZOK
