/*
 * Supplies CrushedByCharacter as the animation action name for this state.
 */
#include "game/player/Bor_PCStateCrushedByCharacter.h"

namespace ZOK {

StringID StateCrushedByCharacter::getAnimAction() const { return StringID("CrushedByCharacter"); }

} // namespace ZOK
