#pragma once
// The bestiary's ground-walker section on the frame line and in the
// closing report: the roamer's step in its roam and its place, and what it
// did over the run.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryroamerreport {

// "  roamer roam move at 2.10 4.40": the roamer's behaviour, its step (one
// of idle, move, jump_up, drop, hit_wall, uturn, blocked, slope, pause,
// fall, other or none) and its place; empty without the roamer. Counts
// its climbs, drops, walls, waypoint pauses and u-turns.
std::string frameText(const World* world);
// "bestiary: roamer climbs 1 drops 1 walls N waypoint N u-turns N" once a
// frame saw the roamer; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiaryroamerreport
} // namespace ZOK
