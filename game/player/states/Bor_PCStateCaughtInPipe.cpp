#include "game/player/states/Bor_PCStateCaughtInPipe.h"

namespace ZOK {

StringID StateCaughtInPipe::getAnimAction() const { return StringID("CaughtInPipe"); }

} // namespace ZOK
