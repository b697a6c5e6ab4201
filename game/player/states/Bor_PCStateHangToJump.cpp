#include "game/player/states/Bor_PCStateHangToJump.h"

namespace ZOK {

StringID StateHangToJump::getAnimAction() const { return StringID("HangToJump"); }

} // namespace ZOK
