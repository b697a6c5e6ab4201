#include "game/player/states/Bor_PCStateSwing.h"

namespace ZOK {

StringID StateSwing::getAnimAction() const { return StringID("Swing"); }

} // namespace ZOK
