#include "game/player/states/Bor_PCStatePunchComboMitraille.h"

namespace ZOK {

StringID StatePunchComboMitraille::getAnimAction() const { return StringID("PunchCombo"); }

} // namespace ZOK
