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
// At the pool's far end a water hands creature rises from the bottom: once
// the hero swims within its range a hand rises under him, tracks him while
// he waits there, winds up and strikes (he has the hit points for it: a
// punch, not a catch); he punches the creature dead, which sends its hand
// home, and climbs out.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {

class AnimationDependenciesMap;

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

constexpr const char* HandsTemplatePath = "world/demo/actors/abyss_hands.act";
constexpr const char* WaterHandTemplatePath = "world/demo/actors/abyss_water_hand.act";
constexpr const char* HandSkeletonPath = "world/demo/anim/abyss_water_hand.skl";
constexpr const char* HandSkeletonFile = "abyss_water_hand.skl";
constexpr const char* HandStandTrackPath = "world/demo/anim/abyss_water_hand_stand.anm";
constexpr const char* HandStandTrackFile = "abyss_water_hand_stand.anm";
constexpr const char* HandCatchTrackPath = "world/demo/anim/abyss_water_hand_catch.anm";
constexpr const char* HandCatchTrackFile = "abyss_water_hand_catch.anm";
constexpr const char* HandsName = "abyss_hands";
constexpr f32 HandsX = 18.8f;
constexpr f32 HandsDepth = 0.8f;  // below the surface
constexpr f32 HandsRange = 3.5f;  // the detection range of the placed creature
constexpr f32 HandsRadius = 0.9f; // its body, which the hero's punch reaches

Row row();
// The hand's skeleton and tracks in the animation dependencies.
void addDependencies(AnimationDependenciesMap& map);

} // namespace piranhas
} // namespace demoabyss
} // namespace ZOK
