/*
 * Supplies Idle as the animation action name for the idle state.
 */
#include "game/player/Bor_PCStateIdle.h"

namespace ZOK {

StringID StateIdle::getAnimAction() const { return StringID("Idle"); }

} // namespace ZOK
