#pragma once
// The registry of the friends the players can rescue in the current level.
// The game interface creates it with itself and destroys it with itself;
// the registry comes with the rescue of friends.
#include "core/id/ObjectRef.h"
#include "core/types.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AIRescueManager : public Bor_GameSingleton<Bor_AIRescueManager> {
public:
    // The friends registered in the current level, in registration order.
    // WAITS: the rescue of friends, whose friends register here; until then
    // none is registered.
    u32 getFriendlyCount() const { return 0; }
    ObjectRef getFriendly(u32 index) const { return ObjectRef(); }
};

} // namespace ZOK
