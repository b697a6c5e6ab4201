#pragma once
// The bestiary's first section, the ground walkers: a roamer (a ground
// enemy roaming by the ground roam) on a ledge of its own over the hero's
// way, L-shaped: a high wall at its left end, a low ledge, a step one unit
// high (jumped up), a high ledge, a slope down and one up to a hole 2.5 deep
// (dropped into) whose floor runs on to the tall wall of the L, and a
// waypoint on that floor pointing back, which turns the roamer before the
// wall; back along the floor it hits the hole's side (too high to climb)
// and turns again. The hero walks under it, stops to watch it and walks on.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace roamer {

constexpr const char* RoamerTemplatePath = "world/demo/actors/bestiary_roamer.act";
constexpr const char* WaypointTemplatePath = "world/demo/actors/bestiary_waypoint.act";
constexpr const char* RoamerName = "bestiary_roamer";
constexpr const char* WaypointName = "bestiary_waypoint";
constexpr const char* WaypointId = "bestiary_back";
// From the section's start: the ledge's low part at LedgeY, its pieces'
// corners along x, the hole's floor HoleDepth below the high part.
constexpr f32 Width = 14.f;
constexpr f32 LedgeY = 4.f;
constexpr f32 WallX = 1.f;
constexpr f32 WallHeight = 3.f;
constexpr f32 StepX = 3.f;
constexpr f32 StepLean = 0.3f;
constexpr f32 StepHeight = 1.f;
constexpr f32 SlopeDownX = 4.5f;
constexpr f32 SlopeBottomX = 6.f;
constexpr f32 SlopeDrop = 0.25f; // some 9.5 degrees down, 7 up to the hole
constexpr f32 HoleX = 8.f;
constexpr f32 HoleDepth = 2.5f;
constexpr f32 TallWallX = 12.f;
constexpr f32 TallWallHeight = 5.f;
constexpr f32 WaypointX = 11.f;
constexpr f32 RoamerX = 2.f;

Section section();

} // namespace roamer
} // namespace demobestiary
} // namespace ZOK
