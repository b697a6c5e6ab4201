#pragma once
// The registry of the friends the players can rescue in the current level.
// The game interface creates it with itself and destroys it with itself;
// the registry comes with the rescue of friends.
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AIRescueManager : public Bor_GameSingleton<Bor_AIRescueManager> {
public:
    // Makes the manager unless one exists.
    static void create() { makeInstance(); }
    static void destroy() { deleteInstance(); }
};

} // namespace ZOK
