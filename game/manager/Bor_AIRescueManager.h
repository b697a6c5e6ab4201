#pragma once
// The registry of the friends the players can rescue in the current level.
// The game interface creates it with itself and destroys it with itself;
// the registry comes with the rescue of friends.
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AIRescueManager : public Bor_GameSingleton<Bor_AIRescueManager> {};

} // namespace ZOK
