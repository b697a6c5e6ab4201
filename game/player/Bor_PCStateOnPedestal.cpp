/*
 * Supplies OnPedestal as the animation action name for this state.
 */
#include "game/player/Bor_PCStateOnPedestal.h"

namespace ZOK {

StringID StateOnPedestal::getAnimAction() const { return StringID("OnPedestal"); }

} // namespace ZOK
