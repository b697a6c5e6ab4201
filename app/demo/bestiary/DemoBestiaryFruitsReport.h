#pragma once
// The bestiary's fruit section on the frame line and in the closing report:
// the fruit trap's state and carried time, the stone man's throwing state,
// its boulder in hand and its throws, and what came of them over the run.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryfruitsreport {

// "  fruit_trap wait carry 0.35 springs 0 stoneman hold at 145.88 0.62
// boulder 1 throws 2 hit hero 0 last boulder roll at 144.60 0.50":
// fruit_trap_01's state (wait, sprung or other), the time the hero has
// stood on it and its springs so far; stoneman_01's state in its throwing
// cycle (sleep, wakeup, respawn, hold, windup, throw, or the behaviour it
// is in instead: hit, dead, other), its place, whether it holds a boulder,
// its throws so far and the hits its boulders dealt the hero; the boulder
// it threw last (roll, flight, dead or other) while it is about; each part
// left out without its actor, all empty without any.
std::string frameText(const World* world);
// "bestiary: fruit trap sprung (or waiting); stoneman_01 throws N, sent back
// N, hit hero N" (the boulders seen flying back, the hero's hit reactions to
// a boulder) once a frame saw the trap or the stone man; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiaryfruitsreport
} // namespace ZOK
