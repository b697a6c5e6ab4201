#pragma once
// The abyss's piranha pool: a basin dug below the ground and filled with
// water (a closed frieze of the swim region type), and a school of 20 baby
// piranhas at its surface with their brain. The hero walks in from the
// ground, swims across at the surface and climbs out on the far bank; the
// school follows him along the surface and, once he is within its attack
// range, leaps at him or dives, asking the fight manager for each bite
// (one bite is allowed: the hero has the hit points for it). Two floating
// oranges and a floating crate lie at the surface ahead of him: he bumps
// the first orange, which drifts into the second and passes the push on,
// and pushes the three to the far bank; once he is out, the oranges swim
// back home (the crate, behind them, never stands in their way).
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace piranhas {

constexpr const char* SchoolTemplatePath = "world/demo/actors/abyss_piranhas.act";
constexpr const char* SchoolName = "abyss_piranhas";
constexpr const char* PoolName = "abyss_pool";
constexpr const char* FloorName = "abyss_pool_floor";

// From the row's start.
constexpr f32 Width = 24.f;
constexpr f32 PoolFromX = 4.f;
constexpr f32 PoolToX = 20.f;
constexpr f32 PoolDepth = 3.f; // below the ground's top
constexpr f32 SchoolX = 12.f;
constexpr u32 FishCount = 20;

constexpr const char* CrateTemplatePath = "world/demo/actors/abyss_crate.act";
constexpr const char* OrangeTemplatePath = "world/demo/actors/abyss_orange.act";
constexpr const char* CrateName = "abyss_crate";
constexpr const char* OrangeNames[2] = {"abyss_orange_01", "abyss_orange_02"};
constexpr f32 CrateX = 14.f;
constexpr f32 CrateHalfSize = 0.45f;
constexpr f32 OrangeXs[2] = {8.f, 10.f};
constexpr f32 OrangeHalfSize = 0.3f;

Row row();

} // namespace piranhas
} // namespace demoabyss
} // namespace ZOK
