#include "game/player/states/Bor_PCStateSnapDance.h"

namespace ZOK {

StringID StateSnapDance::getAnimAction() const { return StringID("SnapDance"); }

} // namespace ZOK
