#include "game/player/states/Bor_PCStateHangToStanding.h"

namespace ZOK {

StringID StateHangToStanding::getAnimAction() const { return StringID("HangToStanding"); }

} // namespace ZOK
