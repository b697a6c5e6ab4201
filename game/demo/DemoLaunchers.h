#pragma once
// The demo's hazards road (demo_data --launchers), on a road of its own at
// the first level's start: a short row of spiky shells (scale 2) on the
// ground right of the hero's start, of the hero's faction, so that the
// demo's punchable creatures are its enemies. One creature drops from
// high above the row onto it: the shells rest while it is far, wake
// (alert) as it falls near, thrust (attack) and punch it until it dies,
// then rest again. And the texts the program's frame line and closing
// report show of them.
#include <string>

namespace ZOK {

class World;

namespace demo {
constexpr const char* LaunchTrapTemplatePath = "world/demo/actors/launch_trap.act";
constexpr const char* LaunchCreatureTemplatePath = "world/demo/actors/launch_creature.act";
constexpr const char* LaunchTrapName = "launch_trap";
constexpr const char* LaunchCreatureName = "launch_creature";
// The row from x -3 to 1 (its actor's scale 2 either side of x -1) on the
// ground's top (y -1); the creature over its right end, 2.5 up, under
// the ledge above the start.
constexpr float LaunchTrapX = -1.f;
constexpr float LaunchTrapY = -1.f;
constexpr float LaunchTrapScale = 2.f;
constexpr float LaunchCreatureX = 0.5f;
constexpr float LaunchCreatureY = 1.5f;
// Three of the creature's hits (40 each).
constexpr int LaunchCreatureHealth = 120;
} // namespace demo

// "shells attack 2/3 punches 4" (the most awake state any shell is in,
// rest < alert < attack, how many of the row's shells are in it, and the
// punches the row has sent since the load); empty without the trap.
std::string demoLaunchersFrameText(const World* world);
// "launchers: shells rest alert attack; most 3 of 3 alert, 2 of 3
// attacking; punches 4" from the frame lines' observations (the most
// awake state's changes, each once; the most shells seen alert and
// attacking in one frame; the punches); empty when no frame line saw the
// trap.
std::string demoLaunchersReportLine();

} // namespace ZOK
