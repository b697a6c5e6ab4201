#include "game/player/states/Bor_PCStateHangToIdle.h"

namespace ZOK {

StringID StateHangToIdle::getAnimAction() const { return StringID("HangToIdle"); }

} // namespace ZOK
