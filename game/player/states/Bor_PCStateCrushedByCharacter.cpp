#include "game/player/states/Bor_PCStateCrushedByCharacter.h"

namespace ZOK {

StringID StateCrushedByCharacter::getAnimAction() const { return StringID("CrushedByCharacter"); }

} // namespace ZOK
