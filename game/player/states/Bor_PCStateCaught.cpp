#include "game/player/states/Bor_PCStateCaught.h"

namespace ZOK {

StringID StateCaught::getAnimAction() const { return StringID(ActionCaught); }

} // namespace ZOK
