#pragma once
// The demo's platforms (demo_data --platforms), on a road of their own at
// the first level's start: a seesaw the hero jumps onto and walks across,
// then a crate he walks into and pushes along the ground; and the texts the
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
} // namespace demo

// "seesaw tilt 0.12 loads 1  crate 1.25 speed 0.40" (the tilt in radians,
// positive turned clockwise, and the loads on it; the crate's x and speed);
// empty without them.
std::string demoPlatformsFrameText(const World* world);
// "platforms: seesaw tilt -0.20 to 0.18; crate 1.00 to 2.35, top speed 0.62"
// from the frame lines' observations; empty when no frame line saw them.
std::string demoPlatformsReportLine();

} // namespace ZOK
