#pragma once
// The table of the actors that walk the waypoint network (players and
// friends) with the waypoint each is in. The game interface creates it
// with itself and destroys it with itself; the table comes with the
// waypoint network.
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AINetworkManager : public Bor_GameSingleton<Bor_AINetworkManager> {};

} // namespace ZOK
