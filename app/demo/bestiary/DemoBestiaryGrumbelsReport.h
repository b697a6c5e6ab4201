#pragma once
// The bestiary's Grumbel section on the frame line and in the closing
// report: the roaming Grumbel's state, its counter-punches and health, the
// static Grumbel's state and attacks, the hat's behaviour and its distance
// to the water's surface, and what came of them over the run.
#include <string>

namespace ZOK {

class World;

namespace demobestiarygrumbelsreport {

// "  grumbel roam at 29.10 -0.60 counter 1 health 30 static aggro attacks 0 hat float
// surface 0.00": grumbel_01's state (roam, hit, dead or other), its
// place, its counter-punches so far and its health; grumbel_static_01's state (idle,
// uturn, aggro, attack or other) and attacks so far; the hat's behaviour
// (roam, float or other) and its distance out of the water; each part
// left out without its actor, all empty without any.
std::string frameText(const World* world);
// "bestiary: grumbel_01 counter-punches N, killed by level L (or alive);
// grumbel_static_01 attacks N; hat floating (or roaming)" once a frame saw
// grumbel_01; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiarygrumbelsreport
} // namespace ZOK
