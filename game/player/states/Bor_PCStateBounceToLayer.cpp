#include "game/player/states/Bor_PCStateBounceToLayer.h"

namespace ZOK {

StringID StateBounceToLayer::getAnimAction() const { return StringID("BounceToLayer"); }

} // namespace ZOK
