#include "game/enemies/Bor_AIGroundBaseMovementAttackBehavior.h"

namespace ZOK {

// The base's operations are its header's; this source keeps the kind's
// one-header, one-source shape for the attack behaviours built on it.

} // namespace ZOK
