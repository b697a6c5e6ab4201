#include "game/collectibles/Bor_AICageBehavior.h"

namespace ZOK {

i32 Bor_AICageBehavior::s_globalLocksOptOut = 0;

} // namespace ZOK
