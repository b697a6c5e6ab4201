#include "game/player/states/Bor_PCStateWallSlide.h"

namespace ZOK {

StringID StateWallSlide::getAnimAction() const { return StringID("WallSlide"); }

} // namespace ZOK
