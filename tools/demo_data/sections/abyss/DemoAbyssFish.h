#pragma once
// The abyss's fish basin: a basin dug below the ground and filled with
// water (a closed frieze of the swim region type), and in it a school of 40
// sprite fish (the lamp's atlas, 2 looks of 2 frames) on two layers, a
// rectangle 10 x 2 just under the surface. The hero walks in, swims across
// at the surface through the school's upper rows and climbs out on the far
// bank: the fish near him scatter (their rows left by more than half a
// unit) and drift back to their rows once he is past, while he goes on
// into the next row.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace fish {

constexpr const char* SchoolTemplatePath = "world/demo/actors/abyss_fish_school.act";
constexpr const char* SchoolName = "abyss_fish";
constexpr const char* PoolName = "abyss_fish_pool";
constexpr const char* FloorName = "abyss_fish_floor";

// From the row's start.
constexpr f32 Width = 24.f;
constexpr f32 PoolFromX = 4.f;
constexpr f32 PoolToX = 20.f;
constexpr f32 PoolDepth = 3.f; // below the ground's top
constexpr f32 SchoolX = 12.f;
// Cells of 1 x 0.5: 10 x 4 of them, 20 fish a layer; the rectangle's top
// 0.1 under the surface.
constexpr f32 AreaWidth = 10.f;
constexpr f32 AreaHeight = 2.f;
constexpr f32 AreaTopDepth = 0.1f;

Row row();

} // namespace fish
} // namespace demoabyss
} // namespace ZOK
