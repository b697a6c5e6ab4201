/*
 * Supplies StartLevel as the animation action name for this state.
 */
#include "game/player/Bor_PCStateStartLevel.h"

namespace ZOK {

StringID StateStartLevel::getAnimAction() const { return StringID("StartLevel"); }

} // namespace ZOK
