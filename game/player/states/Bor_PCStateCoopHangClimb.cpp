#include "game/player/states/Bor_PCStateCoopHangClimb.h"

namespace ZOK {

StringID StateCoopHangClimb::getAnimAction() const { return StringID("CoopHangClimb"); }

} // namespace ZOK
