#include "game/player/states/Bor_PCStatePlayAnim.h"

namespace ZOK {

StringID StatePlayAnim::getAnimAction() const { return StringID("PlayAnim"); }

} // namespace ZOK
