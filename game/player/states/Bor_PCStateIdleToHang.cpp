#include "game/player/states/Bor_PCStateIdleToHang.h"

namespace ZOK {

StringID StateIdleToHang::getAnimAction() const { return StringID("IdleToHang"); }

} // namespace ZOK
