#pragma once
// The demo's hazards road (demo_data --launchers), on a road of its own at
// the first level's start: a short row of spiky shells (scale 2) on the
// ground left of the hero's start, of the hero's faction, so that the
// demo's punchable creatures are its enemies. One creature drops from
// high above the row onto it: the shells rest while it is far, wake
// (alert) as it falls near, thrust (attack) and punch it until it dies,
// then rest again. And the texts the program's frame line and closing
// report show of them.
//
// The row lies well left of the Glets right of the start: the Glets are
// filed with the AI under faction 0, the creatures' faction, so the row
// (faction 1) counts them as enemies and would wake for the ones lying
// on it.
#include <string>

namespace ZOK {

class World;

namespace demo {
constexpr const char* LaunchTrapTemplatePath = "world/demo/actors/launch_trap.act";
constexpr const char* LaunchCreatureTemplatePath = "world/demo/actors/launch_creature.act";
constexpr const char* LaunchTrapName = "launch_trap";
constexpr const char* LaunchCreatureName = "launch_creature";
// The row from x -22 to -18 (its actor's scale 2 either side of x -20) on
// the ground's top (y -1), its nearest Glet (the music's, at -6 2) 12
// away; the creature over its right end, 6.5 up: beyond the alert
// distance (4) when it starts falling.
constexpr float LaunchTrapX = -20.f;
constexpr float LaunchTrapY = -1.f;
constexpr float LaunchTrapScale = 2.f;
constexpr float LaunchCreatureX = -18.5f;
constexpr float LaunchCreatureY = 5.5f;
// Three of the creature's hits (40 each).
constexpr int LaunchCreatureHealth = 120;
} // namespace demo

// "shells attack 2/3 punches 4 creature -18.50 -0.50 hp 80 alive" (the most awake state any shell is in,
// rest < alert < attack, how many of the row's shells are in it, and the
// punches the row has sent since the load, then where the creature is,
// its health and whether it lives, or "creature gone"); empty without the
// trap.
std::string demoLaunchersFrameText(const World* world);
// "launchers: shells rest alert attack; most 3 of 3 alert, 2 of 3
// attacking; punches 4" from the frame lines' observations (the most
// awake state's changes, each once; the most shells seen alert and
// attacking in one frame; the punches); empty when no frame line saw the
// trap.
std::string demoLaunchersReportLine();

} // namespace ZOK
