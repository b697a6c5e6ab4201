/*
 * Supplies Death as the animation action name for the death state.
 */
#include "game/player/Bor_PCStateDeath.h"

namespace ZOK {

StringID StateDeath::getAnimAction() const { return StringID("Death"); }

} // namespace ZOK
