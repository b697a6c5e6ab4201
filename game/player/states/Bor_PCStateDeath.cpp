#include "game/player/states/Bor_PCStateDeath.h"

namespace ZOK {

StringID StateDeath::getAnimAction() const { return StringID("Death"); }

} // namespace ZOK
