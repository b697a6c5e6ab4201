#pragma once
// Joining a running game: an inactive player's pad that releases any button
// but HOME joins (its player is activated), at most one per frame, while
// the engine lets players join and no loading screen, cinematic or system
// message stands in the way. Nothing here makes a player leave.
//
// Called every frame by the gameplay and world-map screens once their world
// is loaded and they are not leaving, and by the loading screen. Main
// thread only; no state.
namespace ZOK {

class Bor_JoinLeaveGameHandler {
public:
    // The player index that joined this call, or -1.
    static int update();
};

} // namespace ZOK
