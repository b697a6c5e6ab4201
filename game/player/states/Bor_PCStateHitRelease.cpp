#include "game/player/states/Bor_PCStateHitRelease.h"

namespace ZOK {

StringID StateHitRelease::getAnimAction() const { return StringID("HitRelease"); }

} // namespace ZOK
