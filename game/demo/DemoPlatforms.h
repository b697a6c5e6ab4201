#pragma once
// The demo's platforms (demo_data --platforms), on a road of their own at
// the first level's start: a seesaw the hero jumps onto and walks across,
// then a crate he walks into and pushes along the ground; past it a state
// platform, closed until the hero punches its switch on the ledge (a hit
// trigger whose events raise the platform's activation and open counters),
// which he then jumps onto;
// and a chain of three platforms beyond it, the first always there, each
// of the others appearing as he lands on the one before; past the chain a
// spiky platform that sinks under him as he arrives and rises back once he
// has left (its occupied and vacated tween sets); and the texts the
// program's frame line and closing report show of them.
#include <string>

namespace ZOK {

class World;

namespace demo {
constexpr const char* SeesawTemplatePath = "world/demo/actors/seesaw.act";
constexpr const char* CrateTemplatePath = "world/demo/actors/crate.act";
constexpr const char* SeesawName = "seesaw";
constexpr const char* CrateName = "crate";
// The seesaw's pivot, its plank 3 long and 0.8 over the ground's top
// (y -1), out of the walkers' reach, tilting at most 0.15 rad each side;
// the crate (1 by 1) on the ground past it, its speed capped at 2.
constexpr float SeesawX = -3.f;
constexpr float SeesawY = -0.2f;
constexpr float SeesawHalfLength = 1.5f;
constexpr float SeesawMaxTilt = 0.15f;
constexpr float CrateX = 1.f;
constexpr float CrateY = -0.5f;
constexpr float CrateMaxSpeed = 2.f;
constexpr const char* StatePlatformTemplatePath = "world/demo/actors/state_platform.act";
constexpr const char* PlatformSwitchTemplatePath = "world/demo/actors/platform_switch.act";
constexpr const char* ChainRootTemplatePath = "world/demo/actors/chain_root.act";
constexpr const char* ChainPlatformTemplatePath = "world/demo/actors/chain_platform.act";
constexpr const char* StatePlatformName = "state_platform";
constexpr const char* PlatformSwitchName = "platform_switch";
constexpr const char* ChainNames[3] = {"chain_01", "chain_02", "chain_03"};
// The switch's post on the ledge, just ahead of where the hero stops there;
// the state platform's plank and the chain's (each 2 long, end to end, the state platform's
// right end at the first's left end) 2 over the ground, above the ledge
// and the pad.
constexpr float PlatformSwitchX = 8.1f;
constexpr float StatePlatformX = 10.f;
constexpr float PlatformY = 0.75f;
constexpr float PlatformHalfLength = 1.f;
constexpr float ChainX = 12.f; // the first one's centre
// The state platform's skeleton (its tracks lie beside it) and its top
// polyline.
constexpr const char* StateSkeletonPath = "world/demo/anim/state_platform.skl";
constexpr const char* StateSkeletonFile = "state_platform.skl";
constexpr const char* StateTopPolyline = "state_top";
// A chain platform's appear set pops it up by ChainPop and back, its
// disappear set dips it by as much and back, each over ChainSetTime.
constexpr float ChainPop = 0.25f;
constexpr float ChainSetTime = 0.25f;
// The spiky platform, end to end with the chain's last one (x 17 to 19),
// at the chain's height: its occupied set sinks it by SpikySink under the
// hero's weight, its vacated set raises it back once he has left.
constexpr const char* SpikyTemplatePath = "world/demo/actors/spiky_platform.act";
constexpr const char* SpikySkeletonPath = "world/demo/anim/spiky_platform.skl";
constexpr const char* SpikySkeletonFile = "spiky_platform.skl";
constexpr const char* SpikyTrackPath = "world/demo/anim/spiky_platform_stand.anm";
constexpr const char* SpikyTrackFile = "spiky_platform_stand.anm";
constexpr const char* SpikyTopPolyline = "spiky_top";
constexpr const char* SpikyName = "spiky_platform";
constexpr float SpikyX = 18.f;
constexpr float SpikySink = 0.25f;
constexpr float SpikySetTime = 0.5f;
} // namespace demo

// "seesaw tilt 0.12 loads 1  crate 1.25 speed 0.40  platform chain_02 state
// appeared  chain 110 sets -a-  spiky spiky_platform occupied users 1 y
// 0.50" (the tilt in radians, positive turned clockwise, and the loads on
// it; the crate's x and speed; the platform the hero stands on, or the
// state platform when he stands on none of the platforms, in closed,
// active, open or full, a chain platform in appeared or hidden and the
// first one in stays; whether each chain platform is there, first to last,
// and the tween set each plays, a its appear set, d its disappear set, -
// none; the spiky platform's tween set playing, occupied or vacated, or
// idle between them, the actors standing on or hanging from it and its
// height); empty without them.
std::string demoPlatformsFrameText(const World* world);
// "platforms: seesaw tilt -0.20 to 0.18; crate 1.00 to 2.35, top speed 0.62"
// from the frame lines' observations, then, when the level has the state
// platform, "; state platform reached closed active open; chain appeared 2,
// disappeared 1" (every state any state platform reached, the chain's
// appear and disappear sets played), and with the spiky platform
// "; spiky occupied 1, vacated 1" (the sets it played); empty when no frame
// line saw them.
std::string demoPlatformsReportLine();

} // namespace ZOK
