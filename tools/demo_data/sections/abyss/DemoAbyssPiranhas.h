#pragma once
// The abyss's piranha pool: a basin dug below the ground and filled with
// water (a closed frieze of the swim region type), and a school of 20 baby
// piranhas at its surface with their brain. The hero walks in from the
// ground, swims across at the surface and climbs out on the far bank; the
// school follows him along the surface and, once he is within its attack
// range, leaps at him or dives, asking the fight manager for each bite
// (one bite is allowed: the hero has the hit points for it).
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

Row row();

} // namespace piranhas
} // namespace demoabyss
} // namespace ZOK
