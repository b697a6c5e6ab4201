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

// Once the creature is dead the hero walks right. A bullet launcher (the
// hero's look, its arm the bone the bullet is made at) stands in the air
// right of the start, facing right; its timer, started by the first
// trigger the hero walks through and stopped by the second, makes a bullet
// every LaunchTimerInterval seconds, held at the arm while the open
// animation (the jump pose) plays and let go, flying right above the road,
// as the close animation (the fall pose) starts.
constexpr const char* LaunchLauncherTemplatePath = "world/demo/actors/launch_launcher.act";
constexpr const char* LaunchBulletTemplatePath = "world/demo/actors/launch_bullet.act";
constexpr const char* LaunchOnTemplatePath = "world/demo/actors/launch_on.act";
constexpr const char* LaunchOffTemplatePath = "world/demo/actors/launch_off.act";
constexpr const char* LaunchLauncherName = "launch_launcher";
constexpr const char* LaunchOnName = "launch_on";
constexpr const char* LaunchOffName = "launch_off";
constexpr float LaunchLauncherX = 0.f;
constexpr float LaunchLauncherY = 1.2f;
constexpr float LaunchOnX = -4.5f;
constexpr float LaunchOffX = 3.f;
constexpr float LaunchTimerInterval = 1.f;

// At the road's end a Brizzle spawner, linked to one target, releases
// five Brizzles (small flying lamps with no behaviour of their own) from
// the hero when he walks into its box; each flies its own curve to a point
// round the target, where it is destroyed. All short of x 10, where the
// first level's road fades the screen out.
constexpr const char* LaunchSpawnerTemplatePath = "world/demo/actors/launch_brizzle_spawner.act";
constexpr const char* LaunchTargetTemplatePath = "world/demo/actors/launch_brizzle_target.act";
constexpr const char* LaunchBrizzleTemplatePath = "world/demo/actors/launch_brizzle.act";
constexpr const char* LaunchSpawnerName = "launch_brizzle_spawner";
constexpr const char* LaunchTargetName = "launch_brizzle_target";
constexpr float LaunchSpawnerX = 4.5f;
constexpr float LaunchTargetX = 8.5f;
constexpr float LaunchTargetY = 1.5f;
constexpr unsigned LaunchBrizzles = 5;
} // namespace demo

// "shells attack 2/3 punches 4 creature -18.50 -0.50 hp 80 alive" (the most awake state any shell is in,
// rest < alert < attack, how many of the row's shells are in it, and the
// punches the row has sent since the load, then where the creature is,
// its health and whether it lives, or "creature gone"); empty without the
// trap.
std::string demoLaunchersFrameText(const World* world);
// "launcher closed bullets 2" (the launcher's state, closed, opening,
// firing, open or closing, and the bullets it has made); empty without it.
std::string demoLauncherFrameText(const World* world);
// "brizzles flying 3 arrived 2" (the spawner's Brizzles released and not
// yet arrived, and those destroyed at their curve's end, t >= 1); empty
// without the spawner.
std::string demoBrizzlesFrameText(const World* world);
// "launchers: shells rest alert attack; most 3 of 3 alert, 2 of 3
// attacking; punches 4; bullets 3 every 1.00 s; brizzles 5 of 5 arrived"
// from the frame lines' observations (the most awake state's changes,
// each once; the most shells seen alert and attacking in one frame; the
// punches; the launcher's bullets and the shortest and longest time
// between two, "every T s" when they are within a frame of each other;
// the Brizzles arrived of those the spawner made records for); empty
// when no frame line saw the trap.
std::string demoLaunchersReportLine();

} // namespace ZOK
