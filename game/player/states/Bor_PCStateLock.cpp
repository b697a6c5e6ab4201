#include "game/player/states/Bor_PCStateLock.h"

namespace ZOK {

StringID StateLock::getAnimAction() const { return StringID("Lock"); }

} // namespace ZOK
