/*
 * Supplies Swing as the animation action name for the swing state.
 */
#include "game/player/Bor_PCStateSwing.h"

namespace ZOK {

StringID StateSwing::getAnimAction() const { return StringID("Swing"); }

} // namespace ZOK
